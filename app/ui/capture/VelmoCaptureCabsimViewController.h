#pragma once

#include "app/ui/eq/EqResponseCalculator.h"
#include "app/ui/layout/EqResponse.h"
#include "app/ui/shell/BaseMalvorViewController.h"

#include <memory>
#include <vector>

namespace velmo::mvc
{
class ArrayModelNode;
}

namespace velmo::malvor::modelRepo
{
class Model;
class Parameter;
}

namespace velmo::malvor::common
{
/** The capture wizard's cabinet step: the cabinet the unit runs behind the captured device,
    with two microphone channels (IR, bypass, phase, level, pan, distance and position each),
    the cabinet chooser with its special-preset overlay, the microphone pads and, on page 2,
    the high-pass and low-pass filters on a response graph with the output level. Element i of
    the capture model "velmoCapture" holds parameter i of the cabinet model "cabsimUUID" names
    (left channel 0..6, right 8..14, filters 16 and 17, output 18). Every edit goes to the unit
    as a capture cabinet parameter; switches and IRs change only when the unit reports them
    back, drags are written into the elements first. Message thread. */
class VelmoCaptureCabsimViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>,
                                               public layout::EqResponse::DataSource,
                                               public layout::EqResponse::StateSource
{
public:
    static constexpr const char* defaultChildType = "velmoCaptureCabsimViewController";
    /** The element of a channel's first parameter. */
    static constexpr int leftChannel = 0, rightChannel = 8;
    static constexpr int highPassElement = 16, lowPassElement = 17, outputElement = 18;
    static constexpr const char* missingIrText = "Missing IR File";
    static constexpr const char* loadCustomIrText = "Load custom IR...";

    VelmoCaptureCabsimViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                      const juce::String& viewFile);
    VelmoCaptureCabsimViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                      const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~VelmoCaptureCabsimViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidLayout() override;
    void connectToModel() override;

    // The response graph's questions and reports.
    int getNumberOfBands() override { return 2; }
    bool isBandOff (int) override { return false; }
    bool isBandSelected (int) override { return false; }
    bool isBandGainAdjustable (int) override { return false; }
    juce::Point<float> getBandPoint (int band) override;
    std::vector<juce::Point<float>> getResponseData() override;
    void setGraphSize (int width, int height) override;
    void setSelectedBand (int band, bool refresh) override;

    /** Drops every child and makes the knobs of the cabinet's parameters again. */
    void createKnobChildren();
    /** The factory IRs of the cabinet: those whose second "_" token is that of its IR
        parameter's default. */
    void collectCabIrs();
    /** The channel's IR button text, alert icon and microphone masks. */
    void updateIrButton (int channel);
    void updateBypassViews (int channel);
    void updatePhaseViews (int channel);
    /** Band 0 the high-pass filter, band 1 the low-pass; off when its value reads "OFF". */
    void updateFilterBand (int band);
    void refreshGraph();
    void updatePageViews();
    /** The cabinet's bypass switch: on while "cabsimActive" is false or missing. */
    void updateModelBypassButton();
    /** Takes the cabinet model again and, when there is one, lists its subcategory's models. */
    void fillComboBox();
    void updatePresetOverlay();
    /** The numbered factory IRs (the last of cabIrs first) and the user IR's item. */
    void fillIrMenu (juce::PopupMenu& menu, int tag) const;
    /** What a choice of the IR menu does: a number sends that IR; the caret goes up. */
    void takeIrMenuChoice (int tag, int choice);
    /** Writes and sends a channel's microphone position (1 - x) and distance (y). */
    void setMicrophone (int channel, juce::Point<float> sliderPosition);
    /** Writes and sends the selected filter's frequency at the normalised graph x. */
    void setFilterFromGraph (double x);
    void openSpecialPresets();

    const std::vector<std::shared_ptr<velmo::mvc::ModelNode>>& getCabIrs() const noexcept { return cabIrs; }
    std::shared_ptr<modelRepo::Model> getCabModel() const noexcept { return cabModel; }
    const EqResponseCalculator& getEqCalculator() const noexcept { return *eqCalculator; }
    bool isPresetHovered() const noexcept { return presetHovered; }

    /** The "_"-separated token at the index; empty when there is none. */
    static juce::String irToken (const juce::String& irName, int index);
    /** "G-Cab " for a guitar cabinet's subcategory (12, 32), else "B-Cab ". */
    static juce::String categoryWord (int subCategoryId);

private:
    std::shared_ptr<velmo::mvc::ModelNode> element (int index) const;
    juce::var elementValue (int index) const;
    /** The cabinet model's parameter whose "index" is the index; null when there is none. */
    modelRepo::Parameter* parameterOf (int index) const;
    std::shared_ptr<modelRepo::Model> lookUpModel (int id) const;
    void sendCabParameter (unsigned long index, float value);
    int subCategoryId() const;
    static juce::String side (int channel) { return channel == rightChannel ? "right" : "left"; }

    bool presetHovered = false;
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> cabIrs;
    std::shared_ptr<velmo::mvc::ArrayModelNode> captureModel;
    std::shared_ptr<modelRepo::Model> cabModel;
    std::unique_ptr<EqResponseCalculator> eqCalculator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoCaptureCabsimViewController)
};
} // namespace velmo::malvor::common
