#pragma once

#include "app/ui/eq/EqResponseCalculator.h"
#include "app/ui/layout/EqGraph.h"
#include "app/ui/panels/BasePanelViewController.h"

#include <array>
#include <memory>
#include <vector>

namespace velmo::malvor::common
{
/** The panel of the graphic EQs (repository ids 4002, 4005, 4006, 4007 and 4009): nine band
    gain faders over the bands' summed response ("eqGraph", 65 Hz to 16 kHz), the high-pass
    and low-pass knobs over the curve of those two filters ("hpfLpfGraph", 45 Hz to 20 kHz;
    a filter whose knob reads "OFF" drops out of it), the further knobs and the switch, and
    the header with "RESET", which loads the block's default model preset into the slot.

    Parameters: the block's parameters but the last two, in order; view i shows parameter i:
    0 the high pass (knob), 1 to 9 the bands' gains (faders), 10 the low pass (knob), 11 a
    two-way switch, 12 and after knobs; a hidden parameter gets no view. Model 4002 has no
    filter curve: its knobs are plain and its layout moves them beside the faders. Model
    4007's switch picks one of two sets of fader labels.

    The bands sit at fixed frequencies (a low shelf at 65 Hz, peaks at 125 Hz to 8 kHz, a high
    shelf at the last band), Q 0.7071; only their gains follow the faders.

    A subclass (the Sevrin EQ) answers getNumberOfBands and getNumberOfBandViews with its own
    counts, and showsBypassControls with false when the panel that holds it carries the
    bypass header: the bypass, pedal and scene-mode parts of this class then stay out. The
    calculators are made when the panel connects to its model, so that the counts are the
    subclass's. Message thread. */
class GraphicEqPanelViewController : public BasePanelViewController,
                                     public layout::EqGraph::DataSource,
                                     public layout::EqGraph::StateSource
{
public:
    static constexpr const char* defaultChildType = "graphicEqPanelViewController";
    static constexpr const char* defaultChildDefinition = "graphicEqPanelViewController.xml";
    static constexpr const char* eqGraphId = "eqGraph";
    static constexpr const char* filterGraphId = "hpfLpfGraph";
    static constexpr const char* sevrinBackgroundId = "sevrinEQBackground";
    static constexpr unsigned long highPassParameter = 0;
    static constexpr unsigned long firstBandParameter = 1;
    static constexpr unsigned long lowPassParameter = 10;
    static constexpr unsigned long modSwitchParameter = 11;
    /** The frequency table bounds the bands. */
    static constexpr std::size_t maxBands = 9;
    static constexpr std::array<float, maxBands> bandFrequencies { 65.0f, 125.0f, 250.0f, 500.0f, 1000.0f, 2000.0f, 4000.0f, 8000.0f, 16000.0f };
    static constexpr float bandQ = 0.7071f;
    static constexpr float filterQ = 0.1f;
    /** The display text of a filter frequency that switches the filter off. */
    static constexpr const char* filterOffText = "OFF";

    /** Model 4007's label of fader k (1 to 9) for the switch's value. */
    static juce::String getModSwitchLabel (int switchValue, int fader);

    GraphicEqPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                  const juce::String& viewFile);
    GraphicEqPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                  const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~GraphicEqPanelViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    unsigned long getParametersPerPage() override { return 13; }

    /** The curve of the graph: the bands' for "eqGraph", the filters' for any other. */
    std::vector<juce::Point<float>> getResponseData (const layout::EqGraph& graph) override;
    /** Rebuilds that graph's calculator for its size and draws its curve again. */
    void setGraphSize (layout::EqGraph& graph, float width, float height) override;

    //==============================================================================
    // Operations a subclass overrides, in this order.
    /** The graph's bands, at most maxBands: nine here. */
    virtual std::size_t getNumberOfBands();
    /** The parameter views to make: one per list entry here. */
    virtual unsigned long getNumberOfBandViews();

    //==============================================================================
    /** Model 4007 only: the faders' labels from the switch (logged). */
    void updateModSwitchLabels();
    /** Model 4002: the knobs move into one column at the right and parameter 12's view hides;
        the faders take the middle of the room left, or, beside a switch, keep their place. */
    void layoutWithoutFilterGraph();
    bool hasFilterGraph() const;
    /** The Sevrin block's EQ section: six faders in "sevrinEQBackground", bands from parameter 8,
        no graph, and "RESET" writes the bands' defaults only. */
    bool isSevrinEq() const;
    /** The parameter of band b. */
    unsigned long bandParameter (std::size_t band) const;

    const EqResponseCalculator* getBandCalculator() const noexcept { return bandCalculator.get(); }
    const EqResponseCalculator* getFilterCalculator() const noexcept { return filterCalculator.get(); }

private:
    void setupController();
    void prepareCalculators();
    void updateBandGain (std::size_t band);
    /** Filter 0 (high pass, parameter 0) or 1 (low pass, parameter 10): on unless its knob
        reads "OFF", at the parameter's frequency. */
    void updateFilterBand (std::size_t filter);
    void refreshGraph (const char* graphId);
    void updateDisabledMask();
    void makeParameterViews();
    void writeSwitch (const ActionArguments& arguments, juce::var value);
    int modelId() const;

    std::unique_ptr<EqResponseCalculator> bandCalculator;
    std::unique_ptr<EqResponseCalculator> filterCalculator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphicEqPanelViewController)
};
} // namespace velmo::malvor::common
