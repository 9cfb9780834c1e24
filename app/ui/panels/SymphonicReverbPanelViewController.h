#pragma once

#include "app/ui/panels/TapPadPanelViewController.h"

#include <vector>

namespace velmo::malvor::common
{
/** The symphonic reverb's panel (8043): the reverb column (mix, decay, pre-delay, MR level and
    pan), a pad of three thumbs whose height is a signal's level and whose place across its pan
    (layer A, layer B and MR), the two layer sub-panels under the pad, the pitch column (key,
    scale, tuning, quantize) and, as its second section, the global settings sub-panel. A layer
    switched off dims its thumb; with both off the pitch column is masked. While shown it is a
    big panel (467, in the gig view 636; collapsed 32). Message thread. */
class SymphonicReverbPanelViewController final : public TapPadPanelViewController
{
public:
    static constexpr unsigned long layerAActiveParameter = 9;
    static constexpr unsigned long layerBActiveParameter = 14;
    static constexpr int expandedHeight = 467;

    SymphonicReverbPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                        const juce::String& viewFile);
    SymphonicReverbPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                        const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~SymphonicReverbPanelViewController() override;

    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    void connectToModel() override;
    unsigned long getNumberOfPages() override;
    /** The section buttons; then the section's page, both hidden in the gig view while its
        parameter editor is off. */
    void rebuildParameterViews() override;
    void onParameterEditorVisibilityChanged() override;

    /** The pad's thumbs: layer A, layer B, MR (level up, pan across, the layer's switch). */
    const std::vector<PadThumb>& getTapSliders() const noexcept { return tapSliders; }

    void setupTapSliders();
    /** Puts each thumb where its parameters say, dimmed while its layer is off. */
    void updateTapSliders();
    void updatePitchDisabledMask();
    void createKeyScaleControls();
    void createSliderControls();
    void createQuantizeControl();

protected:
    std::optional<PadThumb> thumbOf (juce::Component& sender) const override;

private:
    void setupController();
    void layoutGigview();

    std::vector<PadThumb> tapSliders;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SymphonicReverbPanelViewController)
};
} // namespace velmo::malvor::common
