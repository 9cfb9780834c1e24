#pragma once

#include "app/ui/panels/BasePanelViewController.h"

namespace velmo::malvor::program
{
class SplitControlPoint;
}

namespace velmo::malvor::common
{
/** The panel of a chain pair's split and mix points: its two tabs select the splitter or the
    mixer of the pair, five buttons place both points at once (when the preset's fit check
    accepts it), and the splitter's or mixer's parameters show as knobs and switches. The panel
    edits what the selected point chose at construction (a split point the splitter, a mix
    point the mixer); its tabs and quick types only move the grid's selection, and an unplaced
    point disables it. Message thread. */
class SplitterMixerPanelViewController final : public BasePanelViewController
{
public:
    SplitterMixerPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                      const juce::String& viewFile);
    SplitterMixerPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                      const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~SplitterMixerPanelViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    bool showsHeaderExtras() override;

    void connectToSelectedPoint();
    /** Selects the pair's split (or mix) point: its column on the even chain when it is placed,
        else the unplaced home (-3 split, -2 mix) on the odd chain. */
    void selectSplitMixPoint (bool split);
    /** Places both points as the quick type (0 to 4) gives, when the fit check accepts it. */
    void setQuickSplitMixType (int type);
    void updateSectionButton (const juce::String& buttonId, const juce::String& caption, bool selected);
    void updateDisabledState();
    void updateBypassSceneModeIcon();

    /** " 1/2" for the first pair, " 3/4" for the second. */
    juce::String getPairLabel() const;
    /** Whether an unplaced split or mix point is selected (the panel is disabled then). */
    bool isUnplacedPointSelected() const;
    std::shared_ptr<program::SplitControlPoint> getSplitControlPoint() const noexcept { return splitControlPoint; }

private:
    std::shared_ptr<program::SplitControlPoint> splitControlPoint;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SplitterMixerPanelViewController)
};
} // namespace velmo::malvor::common
