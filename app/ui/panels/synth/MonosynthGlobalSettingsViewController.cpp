/*
 * Fills the panel's slots with parameter controls and shows the amplifier's bipolar decay/attack
 * value in three places: a picture, a draggable handle and a knob. Dragging or double-clicking the
 * handle writes the parameter, and the refresh callback then updates those three from the
 * parameter's value. A second observed parameter dims a fixed set of slots. Controls are created
 * when the view appears and are looked up by slot name afterwards, so updates that arrive earlier
 * skip the slots still empty.
 */
#include "app/ui/panels/synth/MonosynthGlobalSettingsViewController.h"

#include "app/modelRepo/Parameter.h"
#include "app/ui/layout/AmplifierVisualisationHandle.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "velmo_layout/AmplifierVisualisation.h"
#include "velmo_layout/MultiTextLabel.h"

namespace velmo::malvor::common
{
namespace
{
    /** The slots the dimming parameter dims: those of parameters 1, 34, 37 and 36. */
    constexpr unsigned long dimmedSlots[] { 1, 3, 4, 5 };
    const char* const handleId = "amplifierVisualisationHandle";

    // Slot 3 becomes "parameter3", and slotControl looks for its controller as
    // "parameter3ViewController".
    juce::String slotName (unsigned long slot) { return "parameter" + juce::String ((int) slot); }
} // namespace

MonosynthGlobalSettingsViewController::MonosynthGlobalSettingsViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                              const juce::Identifier& identifier, const juce::String& viewFile)
    : MonosynthBaseViewController (manager, parent, identifier, viewFile)
{
}

MonosynthGlobalSettingsViewController::MonosynthGlobalSettingsViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                              const juce::Identifier& identifier, const juce::String& viewFile,
                                                                              std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : MonosynthBaseViewController (manager, parent, identifier, viewFile, std::move (definition))
{
}

MonosynthGlobalSettingsViewController::~MonosynthGlobalSettingsViewController() = default;

unsigned long MonosynthGlobalSettingsViewController::getParametersPerPage() { return 10; }

void MonosynthGlobalSettingsViewController::connectToModel()
{
    MonosynthBaseViewController::connectToModel();
    // Handles the two parameters observed below and ignores other indices.
    parameterRefreshCallback = [this] (unsigned long index, bool)
    {
        if (index == dimmingParameter)
            updateDependentMasks();
        else if (index == amplifierEnvelopeParameter)
        {
            updateAmplifierVisualisation();
            updateAmpEnvelopeKnob();
        }
    };
    observeParameterValue (amplifierEnvelopeParameter);
    observeParameterValue (dimmingParameter);
}

void MonosynthGlobalSettingsViewController::registerActions()
{
    MonosynthBaseViewController::registerActions();
    registerAction ("ampHandlerDragged", [this] (const ActionArguments&)
    {
        auto handle = findComponent<layout::AmplifierVisualisationHandle> (handleId);
        // The handle works in positions from 0 to 1 and the parameter from -100 to 100, so 0.75 is
        // written as 50. The size test skips blocks without the parameter.
        if (handle != nullptr && amplifierEnvelopeParameter < parameterValues.size())
            setParameterValue (amplifierEnvelopeParameter, juce::var ((double) sliderRange.convertFrom0to1 (handle->getValue())));
    });
    registerAction ("ampHandlerDoubleClicked", [this] (const ActionArguments&)
    {
        // Zero is the middle of the bipolar range and puts the handle at position 0.5.
        if (amplifierEnvelopeParameter < parameterValues.size())
            setParameterValue (amplifierEnvelopeParameter, juce::var (0));
    });
}

void MonosynthGlobalSettingsViewController::viewDidLayout()
{
    MonosynthBaseViewController::viewDidLayout();
    // Gives the picture and the handle their value again after each layout pass.
    updateAmplifierVisualisation();
}

// Null for an empty slot and also for a child that is not a parameter controller, so callers must
// test the result.
std::shared_ptr<ParameterViewController> MonosynthGlobalSettingsViewController::slotControl (unsigned long slot) const
{
    return std::dynamic_pointer_cast<ParameterViewController> (findChild (juce::Identifier (slotName (slot) + "ViewController")));
}

void MonosynthGlobalSettingsViewController::viewDidAppear()
{
    MonosynthBaseViewController::viewDidAppear();
    for (unsigned long slot = 0; slot < std::size (slotParameters); ++slot)
    {
        // The slot number is the place in the panel and the index is the parameter shown there;
        // the two are not interchangeable.
        const auto index = slotParameters[slot];
        // A block without the parameter leaves its slot empty.
        if (index >= parameterValues.size() || slotControl (slot) != nullptr)
            continue;
        auto* parameter = parameterValues[index]->getRepositoryParameter();
        if (parameter == nullptr)
            continue;
        createParameterViewController (slot, *parameter);
        if (auto control = slotControl (slot))
        {
            // The accent is set before the refresh so that the refresh runs with the colour in
            // place. Slots from firstAccentSlot on get the accent colour, earlier ones the
            // default.
            control->setAccentColourOverride (juce::Colour::fromString (slot >= firstAccentSlot ? accentKnobColour : defaultKnobColour));
            control->refreshControl (true);
        }
    }
    // These follow the loop because the knob and the masks belong to controls it has just created.
    updateAmplifierVisualisation();
    updateAmpEnvelopeKnob();
    updateDependentMasks();
}

void MonosynthGlobalSettingsViewController::updateAmplifierVisualisation()
{
    const auto value = valueOf (amplifierEnvelopeParameter);
    if (value.isVoid())
        return;
    const float v = (float) (double) value;
    // Limited first so that the position stays within 0 to 1: -100 gives 0, 0 gives 0.5, and a
    // value of 120 is drawn at 1.
    const float position = sliderRange.convertTo0to1 (juce::jlimit (-100.0f, 100.0f, v));
    if (auto picture = findComponent<velmo::layout::AmplifierVisualisation> ("synthAmplifierVisualization"))
        picture->setValue (position);
    if (auto handle = findComponent<layout::AmplifierVisualisationHandle> (handleId))
    {
        handle->setValue (position);
        handle->setValueText (juce::String (juce::roundToInt (getDecayAttackDisplay (v).time)) + " ms");
        handle->repaint();
    }
}

void MonosynthGlobalSettingsViewController::updateAmpEnvelopeKnob()
{
    const auto value = valueOf (amplifierEnvelopeParameter);
    // The amplifier's knob is expected in the first accent slot. If the slot order changes so that
    // another knob lands there, that knob would get the envelope's label and time.
    auto knob = std::dynamic_pointer_cast<KnobViewController> (slotControl (firstAccentSlot));
    if (value.isVoid() || knob == nullptr)
        return;
    // Replaces the raw -100 to 100 value with a label and a time in whole milliseconds, in both
    // the value label and the editor.
    const auto display = getDecayAttackDisplay ((float) (double) value);
    const juce::String time (juce::roundToInt (display.time));
    knob->setLabelText (ParameterViewController::nameLabelId, display.label, false);
    if (auto* label = dynamic_cast<velmo::layout::MultiTextLabel*> (componentOf (*knob, KnobViewController::valueLabelId)))
    {
        // Edits a copy and sets it back. The number and its unit need two items: a single item is
        // duplicated so the unit takes over its look, and an empty list gets two default ones.
        // Items past the second are kept.
        auto items = label->getTextItems();
        if (items.empty())
            items.resize (2);
        else if (items.size() < 2)
            items.push_back (items.front());
        items[0].text = time;
        items[1].text = " ms";
        label->setTextItems (items);
    }
    if (auto* editor = dynamic_cast<juce::TextEditor*> (componentOf (*knob, KnobViewController::editorId)))
        editor->setText (time, juce::dontSendNotification);
}

void MonosynthGlobalSettingsViewController::updateDependentMasks()
{
    const auto value = valueOf (dimmingParameter);
    // A block without the parameter is not dimmed. The cast truncates, so 0.5 counts as 0 and
    // leaves the slots undimmed, while 1 dims them.
    const bool dim = ! value.isVoid() && (int) (double) value > 0;
    for (auto slot : dimmedSlots)
        if (auto control = slotControl (slot))
            control->setDisabledMaskVisible (dim);
}
} // namespace velmo::malvor::common
