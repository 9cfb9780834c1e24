#pragma once

#include "app/ui/eq/EqResponseCalculator.h"
#include "app/ui/layout/EqResponse.h"
#include "app/ui/panels/BasePanelViewController.h"

#include <memory>
#include <vector>

namespace velmo::malvor::common
{
class ParametricEqBandViewController;

/** The panel of the parametric EQs (repository ids 4000, eight bands, and 4001, three): the
    bands' summed response on the "eqResponse" graph, one handle per band that the user
    selects, drags (frequency and gain), double-clicks (band on or off) and scrolls over (Q);
    under it the strip of the selected band (a ParametricEqBandViewController in
    "pointContainer", made again whenever the slot's "selectedEqBand" changes) and the output
    knob; in the header "RESET", which writes every band parameter's default and leaves the
    output as it is.

    Parameters: the block's parameters but the last two, in order. Band b owns 5b (gain, dB),
    5b + 1 (frequency, Hz), 5b + 2 (Q), 5b + 3 (filter type, step 0 to 4) and 5b + 4 (on); the
    list's last entry is the output. A block with fewer parameters than its bands need leaves
    the bands it cannot hold off, and nothing reads or writes past the list.

    In expression-assignment mode the box "bandBypassButtonContainer" stands beside the
    selected band's handle and assigns pedal 1 to the band's on switch or clears it; a press
    on the selected handle swaps the pedal between 1 and 2. Message thread. */
class ParametricEqPanelViewController : public BasePanelViewController,
                                        public layout::EqResponse::DataSource,
                                        public layout::EqResponse::StateSource
{
public:
    static constexpr const char* defaultChildType = "parametricEqPanelViewController";
    static constexpr const char* defaultChildDefinition = "parametricEqPanelViewController.xml";
    static constexpr const char* eqResponseId = "eqResponse";
    static constexpr const char* bandControllerName = "parametricEqBandViewController";
    static constexpr const char* bandControllerDefinition = "parametricEqBandViewController.xml";
    static constexpr const char* bandContainerId = "pointContainer";
    static constexpr const char* outputKnobName = "outputContainerViewController";
    static constexpr const char* outputContainerId = "outputContainer";
    static constexpr const char* knobViewFile = "parametricEqKnobView.xml";
    static constexpr const char* bandBypassBoxId = "bandBypassButtonContainer";
    static constexpr const char* bandBypassButtonId = "bandBypassButton";
    /** The box stands this far right of the selected handle, or this far left of it when the
        handle is nearer than that to the graph's right edge. */
    static constexpr int bandBypassBoxGap = 20;
    static constexpr int bandBypassBoxFlip = 85;

    /** A band's parameters, by their place in the band. */
    enum BandParameter : unsigned long
    {
        gainParameter = 0,
        frequencyParameter = 1,
        qParameter = 2,
        typeParameter = 3,
        onParameter = 4,
        parametersPerBand = 5
    };
    static unsigned long bandParameter (int band, BandParameter which) noexcept
    {
        return (unsigned long) band * parametersPerBand + (unsigned long) which;
    }
    /** 8 bands for model 4000, 3 for any other. */
    static int bandCountFor (int modelId) noexcept { return modelId == 4000 ? 8 : 3; }
    /** The Q a wheel turn of delta gives from q: at least one step of the parameter's "steps"
        (none when it has fewer than two), in the wheel's direction, within min to max. */
    static double wheelQ (const modelRepo::Parameter& parameter, double q, double delta);

    ParametricEqPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                     const juce::String& viewFile);
    ParametricEqPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                     const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~ParametricEqPanelViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    unsigned long getNumberOfPages() override { return 1; }

    //==============================================================================
    // The graph's questions.
    int getNumberOfBands() override { return numBands; }
    bool isBandOff (int band) override;
    bool isBandSelected (int band) override { return band == getSelectedEqBand(); }
    bool isBandGainAdjustable (int band) override;
    juce::Point<float> getBandPoint (int band) override;
    std::vector<juce::Point<float>> getResponseData() override { return calculator->getResponsePoints(); }
    bool isBandOnExpression (int band) override { return getBandPedal (band) != noPedal; }
    bool isBandOnExpression2 (int band) override { return getBandPedal (band) == 2; }

    /** The graph measures width x height: the calculator's grid spans band 1's frequency
        range and band 1's gain range over it. */
    void setGraphSize (int width, int height) override;
    /** Writes "selectedEqBand"; with toggleBypass also flips that band's on switch. */
    void setSelectedBand (int band, bool toggleBypass) override;

    //==============================================================================
    /** The slot's "selectedEqBand"; 0 without a slot. */
    int getSelectedEqBand() const;
    /** Hands band b's on switch, type, gain, frequency and Q to the calculator; a band the
        list cannot hold is left off. */
    void updateBand (int band);
    /** The graph reads every band and the curve again. */
    void refreshResponseStates();
    /** Drops the strip of the band selected before and makes the strip of the selected one. */
    void rebuildBandController();
    /** With program parameters: the box shows in assignment mode only, beside the selected
        band's handle, tagged with its on switch and toggled while a pedal is on it. */
    void updateBandExpressionOverlay();
    /** A drag of the selected band to the graph's normalised (x, y), y from the top: x picks
        the grid frequency (an x outside 0 to 1 takes the grid's end; nothing while the grid
        is empty), 1 - y the gain's place in its range; both are written, for every type. */
    void moveSelectedBand (double x, double y);
    /** A wheel turn of delta over the graph changes the Q of the band under the pointer;
        nothing when the pointer is over none. */
    void turnBandQ (double delta);

    const EqResponseCalculator& getCalculator() const noexcept { return *calculator; }
    std::shared_ptr<ParametricEqBandViewController> getBandController() const noexcept { return bandController; }

private:
    void setupController();
    void updateDisabledMask();
    /** Whether the list holds all five parameters of the band. */
    bool hasBand (int band) const noexcept;
    /** The pedal on the band's on switch; none without program parameters. */
    int getBandPedal (int band) const;
    std::shared_ptr<layout::EqResponse> getResponse() const;
    void makeOutputKnob();

    int numBands = 3;
    std::unique_ptr<EqResponseCalculator> calculator;
    std::shared_ptr<ParametricEqBandViewController> bandController;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParametricEqPanelViewController)
};
} // namespace velmo::malvor::common
