#pragma once

#include "app/ui/layout/EqGraph.h"
#include "app/ui/panels/ModelPanelViewController.h"

#include <vector>

namespace velmo::malvor::common
{
/** The panel of the Odrins amplifiers (repository ids 1139 to 1141): the model panel on two
    pages. Page 1 shows parameters 0 to 9 (one of kind 15 gets no view); page 2
    ("fadersView") the amplifier's five-band EQ, parameters 10 to 14, as faders with the
    thumbs "1" to "5" over the "eqGraph" curve that joins the bands' levels. The curve is
    drawn again on every parameter change and whenever the graph's size changes. The faders'
    name labels sit lower when the panel is made while an expression assignment is selected
    on the grid. Message thread. */
class OdrinsAmpPanelViewController : public ModelPanelViewController,
                                     public layout::EqGraph::DataSource,
                                     public layout::EqGraph::StateSource
{
public:
    static constexpr const char* defaultChildType = "odrinsAmpPanelViewController";
    static constexpr const char* defaultChildDefinition = "odrinsAmpPanelViewController.xml";
    /** The EQ graph component of the panel's view. */
    static constexpr const char* eqGraphId = "eqGraph";
    static constexpr const char* fadersViewId = "fadersView";
    static constexpr unsigned long firstFader = 10;
    static constexpr unsigned long numFaders = 5;
    static constexpr unsigned long numFirstPageViews = 10;
    static constexpr int faderLabelYWithExpression = 197;
    static constexpr int faderLabelYPlain = 187;
    /** The curve's points stand at these x positions in the graph, one per fader. */
    static constexpr float firstPointX = 32.0f;
    static constexpr float pointSpacing = 180.0f;

    OdrinsAmpPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                  const juce::String& viewFile);
    OdrinsAmpPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                  const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~OdrinsAmpPanelViewController() override;

    void viewDidLoad() override;
    void viewDidLayout() override;
    void rebuildParameterViews() override;

    /** The five points (32 + 180 i, h - n h) of the panel's own graph of height h, n fader i's
        normalised value; a fader the block lacks has no point. */
    std::vector<juce::Point<float>> getResponseData (const layout::EqGraph& graph) override;
    void setGraphSize (layout::EqGraph& graph, float width, float height) override;

    /** Where the fader name labels sit, in pixels from the top of their views. */
    int getFaderLabelY() const noexcept { return faderLabelY; }

private:
    void setupCallbacks();
    /** Rebuilds the "eqGraph" curve; nothing before the view loads or without the graph. */
    void refreshEqGraph();
    std::shared_ptr<layout::EqGraph> getGraph() const;
    void showFaders (bool shown);
    void placeFaderLabels();

    int faderLabelY = faderLabelYPlain;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OdrinsAmpPanelViewController)
};
} // namespace velmo::malvor::common
