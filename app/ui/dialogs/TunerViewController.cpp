/*
 * Runs the tuner dialog: it shows the measured pitch as note names, arrows and a deviation, and
 * lets the user set the reference frequency, the input and muting. The state lives in the "tuner"
 * submodel, whose property observers refresh the widgets. Edits of frequency, input and mute are
 * written to that model first and then sent over USB when a controller exists, so they are kept
 * without one. The reference is stored and sent as an offset from referenceFrequency, and that
 * same offset shapes the note table the meter reading is matched against. The models are fetched
 * during construction, before observers are connected and the view is loaded.
 */
#include "app/ui/dialogs/TunerViewController.h"

#include "app/state/MainStateController.h"
#include "app/ui/dialogs/DialogModels.h"
#include "app/ui/settings/MissingWindowLayout.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/TunerMessageSender.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/NumberEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tuner.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
    // Indexed by note modulo 12, so the order from C upwards must stay as it is.
    const char* const noteNames[12] { "C", "C#/Db", "D", "D#/Eb", "E", "F", "F#/Gb", "G", "G#/Ab", "A", "A#/Bb", "B" };
    const char* const arrows[] { "tunerArrowLeftRed", "tunerArrowRightRed", "tunerArrowLeftGreen", "tunerArrowRightGreen" };
    // Layout names of the labels shown and hidden together, depending on whether the meter reading
    // has a note.
    const char* const noteLabels[] { "zeroLabel", "semiToneLowerLabel", "actualNoteLabel", "semiToneHigherLabel" };

    // Null when there is no main state controller or it holds no USB controller; callers then skip
    // sending and leave the edit in the model.
    UsbController* connectedUnit()
    {
        auto* main = getMainStateController();
        return main != nullptr ? main->getUsbController() : nullptr;
    }

    // A label the layout lacks is skipped. The text is set without notification, so a refresh from
    // the model is not taken for a user edit.
    void setLabel (const std::shared_ptr<velmo::layout::TextLabel>& label, const juce::String& text)
    {
        if (label != nullptr)
            label->setText (text, juce::dontSendNotification);
    }
} // namespace

TunerViewController::TunerViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                          const juce::Identifier& identifier, const juce::String& viewFile)
    : MalvorDialogViewController (manager, parent, identifier, viewFile)
{
    fetchModels();
}

TunerViewController::TunerViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                          const juce::Identifier& identifier, const juce::String& viewFile,
                                          std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : MalvorDialogViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    fetchModels();
}

TunerViewController::~TunerViewController() = default;

// Keys are the port numbers stored in "inputPort" and sent to the unit, so they must not be
// renumbered; 6 and 7 have no entry. The map is ordered, which also gives the input menu its
// order.
const std::map<int, juce::String>& TunerViewController::getTunerInputNames()
{
    static const std::map<int, juce::String> names { { 1, "Input 1" },  { 2, "Input 2" },  { 3, "Input 1/2" }, { 4, "Return 1" },
                                                     { 5, "Return 2" }, { 8, "USB 5" },    { 9, "USB 6" } };
    return names;
}

// Gives the name without an octave: 9 and 21 both yield "A", since 21 % 12 = 9. A note outside 0
// to numNotes - 1 gives an empty string, which lets updateMeter ask for the neighbours of the
// first and last note.
juce::String TunerViewController::getNoteName (int note)
{
    return note >= 0 && note < (int) numNotes ? juce::String (noteNames[note % 12]) : juce::String();
}

// tunerModel stays null when there is no main model. The note table starts at offset 0 and is
// refilled by updateFrequency once the stored offset is read.
void TunerViewController::fetchModels()
{
    auto main = dialogMainModel (*this);
    tunerModel = main != nullptr ? main->getSubModel ("tuner") : nullptr;
    BottomBarViewController::fillNoteFrequencies (noteFrequencies, 0.0f);
}

void TunerViewController::registerActions()
{
    MalvorDialogViewController::registerActions();
    registerAction ("showInputMenu", [this] (const ActionArguments& arguments) { showInputMenu (arguments.source); });
    registerAction ("highlightInputButtons", [this] (const ActionArguments&) { setInputButtonsState (juce::Button::buttonOver); });
    registerAction ("unhighlightInputButtons", [this] (const ActionArguments&) { setInputButtonsState (juce::Button::buttonNormal); });
    registerAction ("setFrequency", [this] (const ActionArguments& arguments) { setFrequency (arguments.value); });
    registerAction ("setMute", [this] (const ActionArguments&) { setMute(); });
    // Goes through the main state controller instead of the model; the switch itself is set from
    // "liveTunerVisible" by updateLiveTunerSwitch.
    registerAction ("toggleLiveTuner", [] (const ActionArguments&) {
        if (auto* main = getMainStateController())
            main->toggleLiveTunerVisible();
    });
    // Flips the property and leaves the button text to its observer. The reading in "zeroLabel"
    // takes the new unit on the next updateMeter.
    registerAction ("setShowCentsOrHz", [this] (const ActionArguments&) {
        if (tunerModel != nullptr)
            tunerModel->set ("showHertzValue", ! readModelBool (tunerModel.get(), "showHertzValue"));
    });
    registerAction ("showHoverIcons", [this] (const ActionArguments&) {
        hoverIconsShown = true;
        updateFrequencyEditorIcons();
    });
    registerAction ("showNormalIcons", [this] (const ActionArguments&) {
        hoverIconsShown = false;
        updateFrequencyEditorIcons();
    });
}

void TunerViewController::connectToModel()
{
    MalvorDialogViewController::connectToModel();
    // The observers are built on *tunerModel, so without the model none may be registered.
    if (tunerModel == nullptr)
        return;
    const auto watch = [this] (const char* property, std::function<void()> callback) {
        registerPropertyObserver (ModelObservation::ofProperties (*tunerModel, { property }, std::move (callback)));
    };
    watch ("inputPort", [this] { updateInputButton(); });
    watch ("frequencyOffset", [this] { updateFrequency(); });
    watch ("mute", [this] { updateMuteButton(); });
    watch ("meter", [this] { updateMeter(); });
    watch ("liveTunerVisible", [this] { updateLiveTunerSwitch (readModelBool (tunerModel.get(), "liveTunerVisible")); });
    watch ("showHertzValue", [this] { updateHzCentButton(); });
}

void TunerViewController::viewDidLoad()
{
    MalvorDialogViewController::viewDidLoad();
    // When this reports true, the rest of the setup is skipped.
    if (closeWindowWithoutLayout (*this, "tuner"))
        return;
    if (auto property = tunerModel != nullptr ? tunerModel->getPropertyDefinition ("frequencyOffset") : nullptr)
    {
        const auto min = property->getAttribute ("min");
        const auto max = property->getAttribute ("max");
        // The range held so far is replaced only if both limits exist and max is above min; limits
        // of 5 and 5, for example, are ignored. The comparison is done in float because the range
        // is stored in float.
        if (! min.isVoid() && ! max.isVoid() && (float) (double) max > (float) (double) min)
            frequencyRange = juce::NormalisableRange<float> ((float) (double) min, (float) (double) max, 0.0f, 1.0f);
    }
    if (auto editor = findInView<velmo::layout::NumberEditor> ("freqEditor"))
    {
        // The model's limits are offsets while the editor shows absolute frequencies, hence the
        // added referenceFrequency. Limits of -10 and 10 let the editor run from 10 below the
        // reference to 10 above it.
        editor->setRange (frequencyRange.start + referenceFrequency, frequencyRange.end + referenceFrequency, 0.1);
        editor->setDoubleClickReturnValue (true, referenceFrequency, juce::ModifierKeys::altModifier);
    }
}

void TunerViewController::viewDidAppear()
{
    MalvorDialogViewController::viewDidAppear();
    updateLiveTunerSwitch (readModelBool (tunerModel.get(), "liveTunerVisible"));
    updateInputButton();
    // Must come before updateMeter, which looks up the note in the table refilled here.
    updateFrequency();
    updateMuteButton();
    updateMeter();
    updateHzCentButton();
    updateFrequencyEditorIcons();
}

void TunerViewController::viewWillDisappear()
{
    MalvorDialogViewController::viewWillDisappear();
    if (auto* main = getMainStateController())
        main->setTunerSelected (false);
}

void TunerViewController::updateLiveTunerSwitch (bool visible)
{
    if (auto live = findInView<velmo::layout::Switch> ("liveTunerSwitch"))
        live->setState (visible);
}

void TunerViewController::updateInputButton()
{
    // An input the table does not know shows an empty button.
    const auto& names = getTunerInputNames();
    const auto found = names.find (readModelInt (tunerModel.get(), "inputPort"));
    if (auto button = findInView<juce::Button> ("inputButton"))
        button->setButtonText (found != names.end() ? found->second : juce::String());
}

void TunerViewController::updateFrequency()
{
    const auto offset = static_cast<float> (readModelDouble (tunerModel.get(), "frequencyOffset"));
    if (auto editor = findInView<velmo::layout::NumberEditor> ("freqEditor"))
        editor->setValue (juce::dontSendNotification, (double) (referenceFrequency + offset));
    // Keeps the note table in step with the shown reference, so later meter readings are judged
    // against the new tuning.
    BottomBarViewController::fillNoteFrequencies (noteFrequencies, offset);
}

void TunerViewController::updateMuteButton()
{
    const bool muted = readModelBool (tunerModel.get(), "mute");
    if (auto button = findInView<juce::Button> ("muteButton"))
    {
        button->setToggleState (muted, juce::dontSendNotification);
        button->setTooltip (muted ? "Muted" : "Mute");
    }
}

// Formats the deviation with two decimals and a plus sign for positive values. Below 1 cent the
// sign is decided on the value rounded to one decimal: 0.04 rounds to 0 and shows "0.04", while
// 0.06 rounds to 0.1 and shows "+0.06". Negative values bring their own minus.
juce::String TunerViewController::centsText (float cents)
{
    const float sign = std::abs (cents) < 1.0f ? std::round (cents * 10.0f) / 10.0f : cents;
    return juce::String (sign > 0.0f ? "+" : "") + juce::String (cents, 2);
}

// Turns the measured frequency into a note, a deviation in cents and a position through the shared
// table. Arrows are hidden and labels switched before the early return, so a reading without a
// note leaves nothing from the previous one on screen.
void TunerViewController::updateMeter()
{
    const auto meter = static_cast<float> (readModelDouble (tunerModel.get(), "meter"));
    const auto reading = BottomBarViewController::readTuning (noteFrequencies, meter);
    auto tuner = findInView<velmo::layout::Tuner> ("tuner");
    if (tuner != nullptr)
        tuner->setActive (reading.hasNote());
    for (const auto* arrow : arrows)
        setComponentVisible (arrow, false);
    for (const auto* label : noteLabels)
        setComponentVisible (label, reading.hasNote());
    if (! reading.hasNote())
        return;

    const float c = reading.cents;
    if (tuner != nullptr)
        tuner->setTuning (reading.inTune, reading.position);
    // The left red arrow means sharp and the right one flat, from 2 cents on: 3.1 shows the left,
    // -2.0 the right, 1.9 neither. The green pair depends on inTune alone.
    setComponentVisible ("tunerArrowLeftRed", c >= 2.0f);
    setComponentVisible ("tunerArrowRightRed", c <= -2.0f);
    setComponentVisible ("tunerArrowLeftGreen", reading.inTune);
    setComponentVisible ("tunerArrowRightGreen", reading.inTune);

    const auto k = reading.note;
    setLabel (findInView<velmo::layout::TextLabel> ("zeroLabel"),
              readModelBool (tunerModel.get(), "showHertzValue") ? juce::String (meter, 1) + " Hz" : centsText (c));
    // Overrides the common label visibility set above: the first note has no lower neighbour and
    // the last no higher one.
    setComponentVisible ("semiToneLowerLabel", k > 0);
    setLabel (findInView<velmo::layout::TextLabel> ("semiToneLowerLabel"), getNoteName (k - 1));
    setComponentVisible ("semiToneHigherLabel", k < (int) numNotes - 1);
    setLabel (findInView<velmo::layout::TextLabel> ("semiToneHigherLabel"), getNoteName (k + 1));
    setLabel (findInView<velmo::layout::TextLabel> ("actualNoteLabel"), getNoteName (k));
}

void TunerViewController::updateHzCentButton()
{
    if (auto button = findInView<juce::Button> ("hzCentButton"))
        button->setButtonText (readModelBool (tunerModel.get(), "showHertzValue") ? "Hz" : "Cents");
}

void TunerViewController::updateFrequencyEditorIcons()
{
    // The icons are raised without taking focus and let mouse clicks through, so they do not block
    // what lies beneath them.
    const auto place = [this] (const char* name, bool visible) {
        if (auto icon = findInView (name))
        {
            icon->toFront (false);
            icon->setInterceptsMouseClicks (false, false);
            icon->setVisible (visible);
        }
    };
    place ("tempoEditUp", ! hoverIconsShown);
    place ("tempoEditDown", ! hoverIconsShown);
    place ("tempoEditUpN100", hoverIconsShown);
    place ("tempoEditDownN100", hoverIconsShown);
}

// Treats the two input buttons as one control. While either is toggled on, both stay down whatever
// state is asked for, so moving the mouse away does not release them.
void TunerViewController::setInputButtonsState (juce::Button::ButtonState state)
{
    auto input = findInView<juce::Button> ("inputButton");
    auto caret = findInView<juce::Button> ("inputMenuButton");
    const bool open = (input != nullptr && input->getToggleState()) || (caret != nullptr && caret->getToggleState());
    for (const auto& button : { input, caret })
        if (button != nullptr)
            button->setState (open ? juce::Button::buttonDown : state);
}

// Converts an absolute reference to an offset held within frequencyRange. With limits of -10 and
// 10, an entry 25 above referenceFrequency gives 10. The range has no step, so values inside it
// pass unrounded.
float TunerViewController::offsetForReference (float reference) const
{
    return frequencyRange.snapToLegalValue (reference - referenceFrequency);
}

// Takes the absolute frequency from the editor; a void value changes nothing. The model and the
// unit both receive the limited offset. The closing refresh is called directly, so it runs even if
// the stored offset stays the same.
void TunerViewController::setFrequency (const juce::var& value)
{
    if (value.isVoid() || tunerModel == nullptr)
        return;
    const float offset = offsetForReference (static_cast<float> (static_cast<double> (value)));
    tunerModel->set ("frequencyOffset", (double) offset);
    if (auto* usb = connectedUnit())
        TunerMessageSender (usb).updateFrequency (offset);
    // An entry beyond the range shows the reference it was kept to.
    updateFrequency();
}

// Inverts the model's value, not the button's toggle state, so the model decides what the next
// click does.
void TunerViewController::setMute()
{
    if (tunerModel == nullptr)
        return;
    const bool muted = ! readModelBool (tunerModel.get(), "mute");
    tunerModel->set ("mute", muted);
    if (auto* usb = connectedUnit())
        TunerMessageSender (usb).updateMute (muted);
}

void TunerViewController::showInputMenu (juce::Component* source)
{
    auto input = findInView<juce::Button> ("inputButton");
    if (input == nullptr)
        return;
    auto caret = findInView<juce::Button> ("inputMenuButton");
    // The menu is attached to the input button, so a click on the caret first copies its toggle
    // state there.
    if (source != nullptr && source->getName() == "inputMenuButton" && caret != nullptr)
        input->setToggleState (caret->getToggleState(), juce::dontSendNotification);

    const auto options = getDefaultMenuOptions().withTargetComponent (input.get());
    // The menu's callbacks can run after this controller is gone; they lock this pointer before
    // touching any member.
    std::weak_ptr<velmo::mvc::ViewController> weak = weak_from_this();
    showToggleButtonMenu (
        *input, options, "malvorMenu",
        [this, weak] (juce::PopupMenu& menu) {
            const int current = readModelInt (tunerModel.get(), "inputPort");
            for (const auto& [key, text] : getTunerInputNames())
            {
                juce::PopupMenu::Item item (text);
                // The key is copied into the action, because the loop variable does not outlive
                // the loop.
                item.setEnabled (true).setTicked (key == current).setAction ([weak, this, key = key] {
                    if (weak.lock() == nullptr || tunerModel == nullptr)
                        return;
                    tunerModel->set ("inputPort", key);
                    if (auto* usb = connectedUnit())
                        TunerMessageSender (usb).updateInputPort (key);
                });
                menu.addItem (item);
            }
        },
        [weak, this] (int) {
            // Runs when the menu closes, with or without a choice, and releases the caret so that
            // setInputButtonsState no longer counts it as open.
            if (weak.lock() == nullptr)
                return;
            if (auto button = findInView<juce::Button> ("inputMenuButton"))
                button->setToggleState (false, juce::dontSendNotification);
        });
}
} // namespace velmo::malvor::common
