/*
 * Builds the controls of one voice and keeps the column's visible parts in step with the block's
 * parameters. connectToModel derives the voice from the container name, and the parameter indices
 * computed later rest on it, so it has to run before viewDidAppear; without a valid voice both
 * return early. viewDidAppear creates the child controllers once and then brings visibility and
 * texts up to date. After that parameterRefreshCallback sends each observed change to the update
 * methods concerned, which read the current values afresh instead of keeping a state of their own.
 */
#include "app/ui/panels/synth/MultivoicerVoicePanelViewController.h"

#include "app/ui/panels/MinivoicerPanelViewController.h"
#include "app/ui/panels/parameters/MonosynthSwitchViewController.h"
#include "app/ui/panels/parameters/TwoToneSliderViewController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/TextLabel.h"

namespace velmo::malvor::common
{
namespace
{
    /** The trailing number of a container name; -1 without one. */
    int trailingNumber (const juce::String& name)
    {
        // Walks back from the end over the digits: for "voiceView1" start goes from 10 to 9, and
        // the rest, "1", gives 1. If start never moves, the name has no trailing number.
        int start = name.length();
        while (start > 0 && juce::CharacterFunctions::isDigit (name[start - 1]))
            --start;
        return start == name.length() ? -1 : name.substring (start).getIntValue();
    }
} // namespace

MultivoicerVoicePanelViewController::MultivoicerVoicePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                          const juce::Identifier& identifier, const juce::String& viewFile)
    : MonosynthBaseViewController (manager, parent, identifier, viewFile)
{
}

MultivoicerVoicePanelViewController::MultivoicerVoicePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                          const juce::Identifier& identifier, const juce::String& viewFile,
                                                                          std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : MonosynthBaseViewController (manager, parent, identifier, viewFile, std::move (definition))
{
}

MultivoicerVoicePanelViewController::~MultivoicerVoicePanelViewController() = default;

juce::String MultivoicerVoicePanelViewController::getNoteText (int note)
{
    // Notes above 127 are cut off here; negative ones are passed on to getNoteName.
    return note > 127 ? juce::String() : MinivoicerPanelViewController::getNoteName (note);
}

void MultivoicerVoicePanelViewController::connectToModel()
{
    MonosynthBaseViewController::connectToModel();
    const int number = trailingNumber (container);
    // Container numbers count from 1 and voices from 0: 1 to 4 become 0 to 3, while 0, 5 or no
    // number gives -1.
    voiceIndex = number >= 1 && number <= numVoices ? number - 1 : -1;
    if (voiceIndex < 0)
    {
        VELMO_LOG_ERROR ("Multivoicer voice column: the container \"" + container + "\" names no voice; the column stays empty");
        return;
    }
    // The callback uses voiceIndex unchecked, so it may only be installed after the early return
    // above.
    parameterRefreshCallback = [this] (unsigned long index, bool)
    {
        if (index == midiChannelParameter)
        {
            // This also refreshes the pitch control, so a MIDI change needs no separate call for
            // it.
            updateVoiceHeader();
            updateVoiceMask();
        }
        else if (index == padViewParameter)
            updateSliderPage();
        else if (index == scaleParameter)
            updatePitchControl();
        else if (index == firstNoteParameter + (unsigned long) voiceIndex)
            updateNoteLabel();
        else if (index == voiceParameter (firstActiveParameter))
            updateVoiceMask();
    };
    // For voice 2 the last two indices are 52 + 2 = 54 and 6 * 2 + 5 = 17. Indices beyond the
    // block's parameter list are skipped.
    for (auto index : { midiChannelParameter, padViewParameter, scaleParameter, firstNoteParameter + (unsigned long) voiceIndex,
                        voiceParameter (firstActiveParameter) })
        if (index < parameterValues.size())
            observeParameterValue (index);
}

void MultivoicerVoicePanelViewController::viewDidAppear()
{
    MonosynthBaseViewController::viewDidAppear();
    if (voiceIndex < 0)
        return;
    // The controls are built before the updates decide what is shown. On a later appearance they
    // already exist, and the updates only catch up with the current values.
    buildColumn();
    updateVoiceHeader();
    updateSliderPage();
    updateVoiceMask();
    updateNoteLabel();
}

void MultivoicerVoicePanelViewController::addSlider (unsigned long index, const juce::String& container, const juce::String& title, bool flag)
{
    // The identifier is derived from the container, so it is unique per row and lets findChild
    // recognise a control that was already added.
    const juce::Identifier id (container + "ViewController");
    // A second appearance finds the control already there.
    if (index >= parameterValues.size() || findChild (id) != nullptr)
        return;
    auto slider = std::make_shared<TwoToneSliderViewController> (modelType, index, getManager(), this, id, sliderViewFile, sliderStyles, flag, false);
    slider->setContainer (container);
    addAndShowChild (slider, {});
    slider->setLabelText (ParameterViewController::nameLabelId, title, false);
}

void MultivoicerVoicePanelViewController::buildColumn()
{
    // The voices' parameters lie in strides of six starting at 5: voice 0 uses 5 to 10 and voice 1
    // uses 11 to 16. For voice 1 the LEVEL row (offset 6) is therefore parameter 12.
    for (const auto& row : sliderRows)
        addSlider (voiceParameter (row.offset), row.container, row.title, row.flag);
    // Semitones lie outside the six-parameter stride, in a consecutive run of one per voice: 40 to
    // 43.
    addSlider (firstSemitoneParameter + (unsigned long) voiceIndex, "semitoneSliderContainer", "SEMITONES", true);

    const juce::String title ("VOICE " + juce::String (voiceIndex + 1));
    const juce::Identifier switchId ("activeSwitchContainerViewController");
    const auto active = voiceParameter (firstActiveParameter);
    // Same guard as in addSlider: no switch without its parameter, and no second one on a later
    // appearance.
    if (active < parameterValues.size() && findChild (switchId) == nullptr)
    {
        auto toggle = std::make_shared<MonosynthSwitchViewController> (modelType, active, getManager(), this, switchId,
                                                                       "monosynthOnOffButtonView.xml", title);
        toggle->setContainer ("activeSwitchContainer");
        addAndShowChild (toggle, {});
    }
    // The label always receives the title, though updateVoiceHeader shows it only while the voices
    // follow MIDI.
    if (auto* label = dynamic_cast<juce::Label*> (headerComponent ("voiceLabel")))
        label->setText (title, juce::dontSendNotification);
}

void MultivoicerVoicePanelViewController::updateVoiceHeader()
{
    const bool midi = roundedValueOf (midiChannelParameter) != 0;
    showComponent ("activeSwitchContainer", ! midi);
    showComponent ("voiceLabel", midi);
    showComponent ("noteLabel", midi);
    // The pitch sliders depend on the MIDI channel as well as on the scale, so they must follow
    // each change of the header.
    updatePitchControl();
}

void MultivoicerVoicePanelViewController::updatePitchControl()
{
    const bool midi = roundedValueOf (midiChannelParameter) != 0;
    const bool scale = roundedValueOf (scaleParameter) != 0;
    // At most one of the two pitch sliders is visible: semitones without a scale, the interval
    // with one, and neither while a MIDI channel is set.
    showComponent ("semitoneSliderContainer", ! midi && ! scale);
    showComponent ("intervalSliderContainer", ! midi && scale);
}

void MultivoicerVoicePanelViewController::updateSliderPage()
{
    const bool levelPan = roundedValueOf (padViewParameter) != 0;
    showComponent ("levelSliderContainer", levelPan);
    showComponent ("panSliderContainer", levelPan);
    showComponent ("detuneSliderContainer", ! levelPan);
    showComponent ("delaySliderContainer", ! levelPan);
}

void MultivoicerVoicePanelViewController::updateVoiceMask()
{
    const bool active = roundedValueOf (voiceParameter (firstActiveParameter)) != 0;
    const bool midi = roundedValueOf (midiChannelParameter) != 0;
    // While the voices follow MIDI the on/off switch is hidden, so an inactive voice must not be
    // masked then; the user could not switch it on from this column.
    showComponent ("disabledMask", ! active && ! midi);
}

void MultivoicerVoicePanelViewController::updateNoteLabel()
{
    const auto value = valueOf (firstNoteParameter + (unsigned long) voiceIndex);
    // The value is rounded down, so 59.9 still shows note 59. A missing value becomes -1 and is
    // shown like any negative note.
    const int note = value.isVoid() ? -1 : (int) std::floor ((double) value);
    if (auto* label = dynamic_cast<juce::Label*> (headerComponent ("noteLabel")))
        label->setText (getNoteText (note), juce::dontSendNotification);
}
} // namespace velmo::malvor::common
