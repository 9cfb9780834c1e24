#pragma once

#include "app/ui/eq/SevrinEqCurves.h"
#include "app/ui/panels/BasePanelViewController.h"

#include <array>

namespace velmo::malvor::common
{
/** The three-band graph over the Sevrin panel's sections: the low band's low-pass, the mid
    band's band-pass at 400 Hz and the high band's high-pass, each shifted by its level, and
    the filled sum of the bands that are on; nodes L, M and H drag the bands' frequency and
    level (M only up and down), select the band in the grid's "selectedSevrinEqBand" and switch
    it on or off on a double click. Masked while the block is bypassed or the distortion
    section (parameter 39) is off. Message thread. */
class SevrinEqGraphViewController : public BasePanelViewController
{
public:
    static constexpr const char* defaultChildType = "sevrinEqGraphViewController";
    static constexpr const char* graphId = "analyserGraph";
    static constexpr const char* eqId = "GraphicalEQ";
    static constexpr unsigned long sectionSwitch = 39;
    static constexpr unsigned long firstBandSwitch = 34;
    static constexpr float midFrequency = 400.0f;

    /** One band: its node, curve, frequency and level parameters (none: the fixed 400 Hz). */
    struct BandRow
    {
        int band;
        const char* node;
        const char* curve;
        int frequencyParameter;
        unsigned long levelParameter;
    };
    static constexpr std::array<BandRow, 3> bandNodeTable { { { 0, "lowFilterNode", "lowPassCurve", 0, 2 },
                                                               { 1, "midFilterNode", "bandPassCurve", -1, 4 },
                                                               { 2, "highFilterNode", "highPassCurve", 6, 7 } } };

    /** The band a parameter moves: 0 for 0, 2, 34; 1 for 4, 35; 2 for 6, 7, 36; -1 otherwise. */
    static int bandOfParameter (unsigned long index) noexcept;

    SevrinEqGraphViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                 const juce::String& viewFile);
    SevrinEqGraphViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                 const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~SevrinEqGraphViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    void connectToModel() override;
    unsigned long getNumberOfPages() override { return 0; }
    bool showsHeaderButtons() override { return false; }
    bool showsBypassControls() override { return false; }
    bool placesCategoryAndModelName() override { return false; }

    const SevrinEqCurves& getCurves() const noexcept { return curves; }

private:
    void setupController();
    double valueOf (unsigned long index) const;
    bool flagOf (unsigned long index) const;
    juce::Range<double> rangeOf (unsigned long index) const;
    /** The value held in the parameter's range. */
    double clampToRange (unsigned long index, double value) const;
    void writeClamped (unsigned long index, double value);
    std::pair<float, float> nodeValues (int band) const;

    void setupAxes();
    void updateNodeRanges();
    void updateNodePosition (int band);
    void updateBandCurve (int band);
    void updateResultantCurve();
    void updateBandVisibility (int band);
    void updateSelectedNode();
    void updateDisabledMask();
    void refreshBand (int band);
    /** The grid's "selectedSevrinEqBand", 0 without one. */
    int selectedBand() const;

    SevrinEqCurves curves;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SevrinEqGraphViewController)
};
} // namespace velmo::malvor::common
