#pragma once

#include "app/ui/layout/EqGraph.h"
#include "app/ui/panels/ModelPanelViewController.h"

namespace velmo::malvor::common
{
/** The panel of the Odrins amplifiers (repository ids 1139 to 1141): the model panel with the
    EQ graph "eqGraph" of its five faders (parameters 10 to 14), redrawn on every parameter
    change. The faders' name labels sit lower while an expression assignment is selected on the
    grid, as the panel was built. Message thread. */
class OdrinsAmpPanelViewController : public ModelPanelViewController, public layout::EqGraph::DataSource
{
public:
    static constexpr const char* defaultChildType = "odrinsAmpPanelViewController";
    static constexpr const char* defaultChildDefinition = "odrinsAmpPanelViewController.xml";
    /** The EQ graph component of the panel's view. */
    static constexpr const char* eqGraphId = "eqGraph";
    static constexpr unsigned long firstFader = 10;
    static constexpr unsigned long numFaders = 5;
    static constexpr int faderLabelYWithExpression = 197;
    static constexpr int faderLabelYPlain = 187;

    OdrinsAmpPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                  const juce::String& viewFile);
    OdrinsAmpPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                  const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~OdrinsAmpPanelViewController() override;

    void viewDidLoad() override;
    void rebuildParameterViews() override;

    std::vector<EqResponseCalculator::Band> getEqBands() override;

    /** Where the fader name labels sit, in pixels from the top of their views. */
    int getFaderLabelY() const noexcept { return faderLabelY; }

private:
    void setupCallbacks();
    /** Rebuilds the "eqGraph" curve; nothing before the view loads or without the graph. */
    void refreshEqGraph();
    void placeFaderLabels();

    int faderLabelY = faderLabelYPlain;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OdrinsAmpPanelViewController)
};
} // namespace velmo::malvor::common
