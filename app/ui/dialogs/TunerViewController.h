#pragma once

#include "app/ui/shell/BottomBarViewController.h"
#include "app/ui/shell/MalvorDialogViewController.h"

#include <map>

namespace velmo::malvor::common
{
/** The tuner dialog ("tunerWindow.xml"): the note nearest to the frequency the unit measures
    with its deviation in cents (or the frequency in hertz), the tuner's input, the reference
    frequency, the mute while tuning and the footer's live tuner. Every change goes to the unit
    as a tuner message; the unit's readings come back through the "tuner" model. Message
    thread. */
class TunerViewController : public MalvorDialogViewController
{
public:
    static constexpr const char* defaultChildType = "tunerViewController";
    static constexpr size_t numNotes = (size_t) BottomBarViewController::numNotes;
    static constexpr float referenceFrequency = 440.0f;

    TunerViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                         const juce::String& viewFile);
    TunerViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                         const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~TunerViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void connectToModel() override;

    /** The inputs the unit's tuner can listen to, by their number, with their menu texts. */
    static const std::map<int, juce::String>& getTunerInputNames();
    /** "C", "C#/Db" ... "B" by note number (no octave); empty outside 0 to 107. */
    static juce::String getNoteName (int note);
    /** The entered reference (absolute hertz) as the offset from 440 Hz the model and the unit
        keep, snapped to the offset range. */
    float offsetForReference (float reference) const;

    const juce::NormalisableRange<float>& getFrequencyRange() const noexcept { return frequencyRange; }
    bool areHoverIconsShown() const noexcept { return hoverIconsShown; }
    const std::shared_ptr<velmo::mvc::ModelNode>& getTunerModel() const noexcept { return tunerModel; }
    /** The equal-tempered frequency of note n for the current reference (note 69 is the reference). */
    float getNoteFrequency (size_t note) const { return noteFrequencies.at (note); }

    void updateInputButton();
    void updateFrequency();
    void updateMuteButton();
    void updateMeter();
    void updateHzCentButton();
    void updateLiveTunerSwitch (bool visible);
    void updateFrequencyEditorIcons();

    /** The cents readout: "+" when the deviation rounds above zero (to a tenth below one
        cent), then the deviation with two decimals. */
    static juce::String centsText (float cents);

private:
    void fetchModels();
    void showInputMenu (juce::Component* source);
    void setInputButtonsState (juce::Button::ButtonState state);
    void setFrequency (const juce::var& value);
    void setMute();

    juce::NormalisableRange<float> frequencyRange { 0.0f, 1.0f, 0.0f, 1.0f, false };
    bool hoverIconsShown = false;
    std::shared_ptr<velmo::mvc::ModelNode> tunerModel;
    BottomBarViewController::NoteFrequencies noteFrequencies {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TunerViewController)
};
} // namespace velmo::malvor::common
