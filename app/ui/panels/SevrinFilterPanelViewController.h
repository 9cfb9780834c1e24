#pragma once

#include "app/ui/panels/BasePanelViewController.h"

#include <map>
#include <vector>

namespace velmo::malvor::common
{
/** The Sevrin panel's distortion section (section 0): the low, mid and high bands' switches
    over their knobs. A band that is off, or every band while the section switch (parameter 39)
    is off or the block bypassed, is greyed out; touching a band's control or switch selects
    the band in the grid's "selectedSevrinEqBand" (shared with the graph), whose knobs then
    take the highlight colour and whose switch and label the selected styles. A switch that
    shows "on" means the band is off. Message thread. */
class SevrinFilterPanelViewController : public BasePanelViewController
{
public:
    static constexpr const char* defaultChildType = "sevrinFilterPanelViewController";
    static constexpr const char* selectedKnobColour = "FF87DAFF";
    static constexpr unsigned long sectionSwitch = 39;
    static constexpr unsigned long firstBandSwitch = 34;
    static constexpr int numViews = 9;

    /** Band switch parameter to band. */
    static const std::map<unsigned long, int> switchBandTable;
    /** Band to its parameters. */
    static const std::map<int, std::vector<unsigned long>> bandParameterTable;
    /** Parameter view n shows parameter viewParameterTable[n]; view 9 stays hidden. */
    static const std::vector<unsigned long> viewParameterTable;

    /** The band whose parameters hold the index; -1 for none. */
    static int bandOfParameter (unsigned long index);

    SevrinFilterPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                     const juce::String& viewFile);
    SevrinFilterPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                     const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~SevrinFilterPanelViewController() override;

    void registerActions() override;
    void viewDidAppear() override;
    void connectToModel() override;
    unsigned long getNumberOfPages() override { return 0; }
    unsigned long getParametersPerPage() override { return 10; }
    bool showsHeaderButtons() override { return false; }
    bool showsBypassControls() override { return false; }
    bool placesCategoryAndModelName() override { return false; }

    /** The grid's "selectedSevrinEqBand", 0 without one. */
    int getSelectedBand() const;

private:
    void setupController();
    bool flagOf (unsigned long index) const;
    /** Parameter-action guard: the tag when it is one of the panel's parameters. */
    std::optional<unsigned long> parameterOf (const ActionArguments& arguments) const;

    void selectBandOf (unsigned long index);
    void updateKnobColours();
    void updateBandStyles();
    void updateBandMask (unsigned long switchIndex, bool on);
    void updateAllMasks();
    void updateSceneModeIcon (int band);
    void updateBandSwitch (unsigned long switchIndex, bool on);
    void makeParameterViews();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SevrinFilterPanelViewController)
};
} // namespace velmo::malvor::common
