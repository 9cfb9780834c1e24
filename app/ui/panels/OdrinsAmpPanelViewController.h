#pragma once

#include "app/ui/eq/EqResponseCalculator.h"
#include "app/ui/layout/EqGraph.h"
#include "app/ui/panels/ModelPanelViewController.h"

#include <memory>

namespace velmo::malvor::common
{
/** The panel of the Odrins amplifiers (repository ids 1139 to 1141): the model panel with the
    EQ graph "eqGraph" of its five faders (parameters 10 to 14), redrawn on every parameter
    change. The graph shows the response of five peak bands at the faders' frequencies (80,
    240, 750, 2200 and 6600 Hz, Q 1), each fader's normalised value spanning -12 to +12 dB;
    a fader the block lacks leaves its band off. The faders' name labels sit lower while an
    expression assignment is selected on the grid, as the panel was built. Message thread. */
class OdrinsAmpPanelViewController : public ModelPanelViewController,
                                     public layout::EqGraph::DataSource,
                                     public layout::EqGraph::StateSource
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
    static constexpr float bandFrequencies[numFaders] { 80.0f, 240.0f, 750.0f, 2200.0f, 6600.0f };
    static constexpr float bandQ = 1.0f;
    /** A fader's full travel in dB, each side of 0. */
    static constexpr float gainSpanDb = 12.0f;

    OdrinsAmpPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                  const juce::String& viewFile);
    OdrinsAmpPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                  const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~OdrinsAmpPanelViewController() override;

    void viewDidLoad() override;
    void rebuildParameterViews() override;

    std::vector<juce::Point<float>> getResponseData (const layout::EqGraph& graph) override;
    void setGraphSize (layout::EqGraph& graph, float width, float height) override;

    const EqResponseCalculator& getEqCalculator() const noexcept { return *eqCalculator; }

    /** Where the fader name labels sit, in pixels from the top of their views. */
    int getFaderLabelY() const noexcept { return faderLabelY; }

private:
    void setupCallbacks();
    /** Takes the five faders' values into the bands. */
    void updateEqBands();
    /** Rebuilds the "eqGraph" curve; nothing before the view loads or without the graph. */
    void refreshEqGraph();
    void placeFaderLabels();

    int faderLabelY = faderLabelYPlain;
    std::unique_ptr<EqResponseCalculator> eqCalculator = std::make_unique<EqResponseCalculator> (0, (std::size_t) numFaders);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OdrinsAmpPanelViewController)
};
} // namespace velmo::malvor::common
