#pragma once

#include "app/ui/panels/ModelPanelViewController.h"

#include <array>

namespace velmo::malvor::common
{
/** The panel of the Sevrin block (repository id 3008), 785 by 536: a top bar with the panel
    base's header controls and three section buttons, the EQ graph child in "eqGraphView" and
    one section child in "modelPanelContainer": the distortion's filter section (0), the
    Sevrin cabinet (1) or the six-band EQ (2). The selected section lives in the grid's
    "selectedSevrinSection"; a double click on a section button switches that section's
    enable parameter (39, 40, 37), whose value a section button's disabled mask shows. The
    panel shrinks in the gig view and grows to the cabinet's expanded height while the
    cabinet's IR list is open. A child whose document the panel's definition does not name
    is left out. Message thread. */
class SevrinPanelViewController : public ModelPanelViewController
{
public:
    static constexpr const char* defaultChildType = "sevrinPanelViewController";
    static constexpr const char* defaultChildDefinition = "sevrinPanelViewController.xml";
    static constexpr int numRefreshedItems = 3;
    static constexpr int panelHeight = 536;
    static constexpr int collapsedHeight = 48;
    static constexpr int graphY = 49;
    static constexpr int containerY = 290;
    /** In the gig view, while it shows the parameter editor. */
    static constexpr int gigviewY = 22;
    static constexpr int gigviewHeight = 294;

    static constexpr const char* filterChildId = "sevrinFilterPanelViewController";
    static constexpr const char* cabinetChildId = "sevrinCabsimPanelViewController";
    static constexpr const char* eqChildId = "sevrinParametricEqViewController";
    static constexpr const char* graphChildId = "sevrinEqGraphViewController";

    SevrinPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                               const juce::String& viewFile);
    SevrinPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                               const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~SevrinPanelViewController() override;

    void registerActions() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;
    void viewDidLayout() override;
    void connectToModel() override;
    PanelTitle getPanelTitle() override;
    unsigned long getNumberOfPages() override { return 0; }

    /** Whether a change of that parameter refreshes the items. */
    static bool refreshesItemsFor (unsigned long parameterIndex) noexcept;
    /** The parameter that switches the section on: 39, 40, 37; 39 for any other section. */
    static unsigned long sectionParameter (int section) noexcept;
    /** The section's title after "Sevrin"; empty for an unknown section. */
    static juce::String sectionSubtitle (int section);

    /** The grid's "selectedSevrinSection", 0 without one. */
    int getSelectedSection() const;

protected:
    /** Refreshes the item: section i's disabled mask, shown while its enable parameter is off. */
    virtual void refreshItem (int item);
    /** Lays the containers out for the IR list, the gig view or the plain panel. */
    virtual void refreshPanel();

private:
    void prepareCallbacks();
    bool readFlag (unsigned long index) const;
    bool readGridFlag (const char* property) const;
    void selectSectionButton (int section);
    void showSection (int section);
    void updateSceneModeIcon (int section);
    /** Gets or makes the child of that identifier, when the panel's definition names it. */
    std::shared_ptr<velmo::mvc::ViewController> showChild (const juce::String& id);
    void removeChildNamed (const juce::String& id);
    void expandForIrList();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SevrinPanelViewController)
};
} // namespace velmo::malvor::common
