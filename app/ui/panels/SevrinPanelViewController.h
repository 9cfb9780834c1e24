#pragma once

#include "app/ui/panels/ModelPanelViewController.h"

namespace velmo::malvor::common
{
/** The panel of the Sevrin block (repository id 3008): the model panel with its header and
    four sub-panels (EQ graph, filter, cabinet simulation, parametric EQ). A change of the
    parameters that shape the filter and the EQ (37, 39, 40) refreshes the panel's first three
    items; the gig view's change refreshes the whole panel. Message thread. */
class SevrinPanelViewController : public ModelPanelViewController
{
public:
    static constexpr const char* defaultChildType = "sevrinPanelViewController";
    static constexpr const char* defaultChildDefinition = "sevrinPanelViewController.xml";
    static constexpr int numRefreshedItems = 3;

    SevrinPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                               const juce::String& viewFile);
    SevrinPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                               const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~SevrinPanelViewController() override;

    /** Whether a change of that parameter refreshes the items. */
    static bool refreshesItemsFor (unsigned long parameterIndex) noexcept;

protected:
    /** Refreshes the item: the sub-panel at that position among the panel's child panels. */
    virtual void refreshItem (int item);
    /** Refreshes the whole panel. */
    virtual void refreshPanel();

private:
    void prepareCallbacks();
    std::vector<std::shared_ptr<BasePanelViewController>> childPanels() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SevrinPanelViewController)
};
} // namespace velmo::malvor::common
