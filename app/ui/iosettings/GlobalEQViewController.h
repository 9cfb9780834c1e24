#pragma once

#include "app/ui/eq/EqResponseCalculator.h"
#include "app/ui/layout/EqResponse.h"
#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"

#include <memory>

namespace velmo::malvor::common
{
class GlobalEQSettingViewController;

/** The global EQ page of the I/O settings window: the response curve of the unit's five-band
    output EQ on the "eqResponse" graph (a handle per band to select, drag for frequency and
    gain, double-click for on and off, scroll over for Q), and under it the selected band's
    type menu, on switch, gain, frequency and Q, the output level and the two output
    assignments (rows of GlobalEQSettingViewController).

    Everything lives in the global EQ of the unit's settings (taken when the page is made;
    none without a unit): element p of its 25 holds the unit's parameter p as 0 to 1 (band b
    owns 5b gain, 5b + 1 frequency, 5b + 2 Q, 5b + 3 type as number / 4, 5b + 4 on), and its
    own "gain", "frequency" and "q" show the selected band in their units for the knobs.
    Every edit is written there and sent to the unit at once as one parameter: the bands
    0 to 24, the output 25 and the assignments 26 and 27. The ranges map a value in its units
    to 0 to 1; the frequency is skewed so that the middle reads about 2 kHz. The calculator is
    brought up to date band by band from the model, so an element's change recomputes only
    its own band. Message thread. */
class GlobalEQViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>,
                                     public layout::EqResponse::DataSource,
                                     public layout::EqResponse::StateSource
{
public:
    static constexpr int numBands = 5;
    static constexpr int parametersPerBand = 5;
    static constexpr int outputParameter = 25, out12Parameter = 26, out34Parameter = 27;
    /** The global EQ's model in the unit's catalogue, for the knobs' reset values. */
    static constexpr int repositoryModelId = 4004;

    GlobalEQViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                            const juce::String& viewFile);
    GlobalEQViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                            const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~GlobalEQViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;

    //==============================================================================
    // The graph's questions.
    int getNumberOfBands() override { return numBands; }
    /** A band is off while its on value is exactly 0. */
    bool isBandOff (int band) override;
    bool isBandSelected (int band) override { return band == getSelectedBand(); }
    /** Every type but the high and low pass has a gain to drag. */
    bool isBandGainAdjustable (int band) override;
    juce::Point<float> getBandPoint (int band) override;
    std::vector<juce::Point<float>> getResponseData() override { return responseCalculator->getResponsePoints(); }

    /** The graph measures width x height: 20 Hz to 20 kHz over -12 to 12 dB. */
    void setGraphSize (int width, int height) override;
    /** Writes "selectedBand"; with toggleBypass also turns that band on or off. */
    void setSelectedBand (int band, bool toggleBypass) override;

    //==============================================================================
    /** The value of element 5b + k; 0 when it has none. */
    double getBandParameterValue (int band, int parameter) const;
    /** "selectedBand"; 0 without one. */
    int getSelectedBand() const;
    /** The band's type number: the integer part of its type value times 4. */
    int getBandType (int band) const;
    /** Hands band b's on switch, type, gain, frequency and Q to the calculator. */
    void updateCalculatorBand (int band);
    /** The graph reads every band and the curve again. */
    void refreshResponse();
    /** The type button, the captions of the band's cells, its on switch and the masks. */
    void updateSelectedBandControls();
    /** The knobs' values for the selected band (a pass filter shows the default gain and Q)
        and their reset values. */
    void updateSettingControllers();
    /** Turns the selected band on (from exactly 0) or off (from any other value) and sends it. */
    void toggleSelectedBandBypass();
    /** A drag of the selected band to the graph's normalised (x, y), y from the top: x picks
        the grid frequency, 1 - y the gain's place in its range; frequency is sent first. */
    void moveSelectedBand (double x, double y);
    /** A wheel turn of delta over a handle moves that band's Q value by an eighth per unit
        (at least a tiny step, upwards for 0); nothing when the pointer is over none. */
    void turnBandQ (double delta);
    /** Writes the value into the element that carries the parameter and sends it. */
    void writeAndSend (int parameter, double value);
    /** Sends one parameter of the global EQ; nothing without a unit. */
    void sendParameter (int parameter, double value) const;
    /** The typed row of that name; logs and answers null when there is none or it is of
        another class. */
    std::shared_ptr<GlobalEQSettingViewController> findSettingController (const juce::String& name) const;

    const juce::NormalisableRange<double>& getGainRange() const noexcept { return gainRange; }
    const juce::NormalisableRange<double>& getFrequencyRange() const noexcept { return frequencyRange; }
    const juce::NormalisableRange<double>& getQRange() const noexcept { return qRange; }
    const juce::NormalisableRange<double>& getOutputRange() const noexcept { return outputRange; }
    const EqResponseCalculator* getResponseCalculator() const noexcept { return responseCalculator.get(); }
    const std::shared_ptr<velmo::mvc::ArrayModelNode>& getGlobalEQModel() const noexcept { return globalEQModel; }

private:
    void createResponseCalculator();
    std::shared_ptr<layout::EqResponse> getResponse() const;
    /** The element whose "index" is the parameter; before the unit has reported it, the
        element at that place. */
    std::shared_ptr<velmo::mvc::ModelNode> elementFor (int parameter) const;
    void showTypeMenu();
    void updateMasks();

    juce::NormalisableRange<double> gainRange { -12.0, 12.0, 0.0, 1.0 };
    juce::NormalisableRange<double> frequencyRange { 20.0, 20000.0, 0.0, static_cast<double> (0.3f) };
    juce::NormalisableRange<double> qRange { 0.1, 10.0, 0.0, 1.0 };
    juce::NormalisableRange<double> outputRange { -20.0, 20.0, 0.0, 1.0 };
    std::unique_ptr<EqResponseCalculator> responseCalculator;
    std::shared_ptr<velmo::mvc::ArrayModelNode> globalEQModel = currentGlobalEQ();
    std::shared_ptr<bool> aliveToken = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalEQViewController)
};
} // namespace velmo::malvor::common
