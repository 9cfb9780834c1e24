/*
 * Binds a knob, its value label and its inline text editor to one element of the capture model.
 * The element stores the value normalised to 0..1, while the parameter supplies the range, the
 * texts and the conversion both ways. Knob and text edits arrive as actions and end in setValue,
 * which stores the normalised value and sends it to the unit. The observer on the element's
 * "value" then updates all three controls through refreshValue, so a change from elsewhere takes
 * the same path.
 */
#include "app/ui/capture/VelmoCaptureCabsimParameterViewController.h"

#include "app/modelRepo/Parameter.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/panels/parameters/OutOfRangeToast.h"
#include "app/usb/UsbController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Knobs.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"

namespace velmo::malvor::common
{
namespace
{
// These are palette indices for layout::paletteColour, not colour values.
constexpr int valueColour = 14;
constexpr int unitsColour = 9;

std::shared_ptr<velmo::mvc::CollectionModelNode> findCaptureModel()
{
    // The result is also null when the model exists but is not a collection, so callers have one
    // case to test.
    return std::dynamic_pointer_cast<velmo::mvc::CollectionModelNode> (getCurrentMainModelNode ("velmoCapture"));
}

/** The element of the parameter's "index" (0 when missing) in the capture model; none outside it. */
std::optional<int> elementIn (const velmo::mvc::CollectionModelNode* capture, const modelRepo::Parameter* parameter)
{
    if (parameter == nullptr || capture == nullptr)
        return std::nullopt;
    const auto index = parameter->get ("index");
    const auto element = index.isVoid() ? 0 : static_cast<int> (index);
    // Valid elements run from 0 to the item count less one: with 8 items, 7 is accepted, while 8
    // and -1 give no element.
    if (element < 0 || element >= capture->getNumItems())
        return std::nullopt;
    return element;
}
} // namespace

// The capture model is looked up once and kept, so this instance stays with the same model for
// life. The static elementOf looks up the current one on each call.
VelmoCaptureCabsimParameterViewController::VelmoCaptureCabsimParameterViewController (const modelRepo::Parameter* parameterToShow, int colour,
                                                                                      velmo::mvc::Manager& manager,
                                                                                      velmo::mvc::ViewController* parent,
                                                                                      const juce::String& identifier,
                                                                                      const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, juce::Identifier (identifier), viewFile),
      parameter (parameterToShow),
      captureModel (findCaptureModel()),
      knobColour (colour)
{
}

VelmoCaptureCabsimParameterViewController::~VelmoCaptureCabsimParameterViewController()
{
    // The editor keeps a plain pointer to its listener and may outlive this object, so the
    // listener has to be removed here.
    if (auto editor = findInView<juce::TextEditor> ("knobValue"))
        editor->removeListener (this);
}

std::optional<int> VelmoCaptureCabsimParameterViewController::elementOf (const modelRepo::Parameter* parameter)
{
    return elementIn (findCaptureModel().get(), parameter);
}

// The index is checked before the unchecked access. A non-null result also proves that the
// parameter and the capture model are non-null, which callers rely on when they use the parameter
// without testing it.
std::shared_ptr<velmo::mvc::ModelNode> VelmoCaptureCabsimParameterViewController::elementNode() const
{
    const auto element = elementIn (captureModel.get(), parameter);
    return element.has_value() ? captureModel->getItemUnchecked (*element) : nullptr;
}

std::shared_ptr<VelmoCaptureCabsimParameterViewController>
    VelmoCaptureCabsimParameterViewController::addTo (velmo::mvc::ViewController& owner, const modelRepo::Parameter* parameter, int knobColour,
                                                      const juce::String& container, const juce::String& viewFile)
{
    if (parameter == nullptr)
    {
        VELMO_LOG_ERROR ("Capture knob: no parameter for " << container);
        return nullptr;
    }
    // Checked before construction, so a knob that could never show or store a value is not made.
    // The caller gets null and the log names the parameter.
    if (! elementOf (parameter).has_value())
    {
        VELMO_LOG_ERROR ("Capture knob: the parameter " << parameter->get ("name").toString() << " has the index "
                                                        << parameter->get ("index").toString() << ", which the capture model has no element for");
        return nullptr;
    }
    auto made = std::make_shared<VelmoCaptureCabsimParameterViewController> (parameter, knobColour, owner.getManager(), &owner,
                                                                             container + "ViewController", viewFile);
    // The container is set before the child is shown, so it is known by the time the view is
    // placed.
    made->setContainer (container);
    owner.addAndShowChild (made, {});
    return made;
}

// Needs both an element and a range with some width: 0 to 10 can be set, 5 to 5 cannot. The
// element test comes first because it also guards the use of the parameter.
bool VelmoCaptureCabsimParameterViewController::canSetValues() const
{
    if (elementNode() == nullptr)
        return false;
    const auto range = parameter->getRange();
    return range.getEnd() > range.getStart();
}

bool VelmoCaptureCabsimParameterViewController::hasNamedSteps() const
{
    // Both conditions are needed: a parameter with steps but no names can still be typed in.
    return parameter != nullptr && static_cast<int> (parameter->get ("steps")) >= 1 && ! parameter->getStepNames().isEmpty();
}

//==============================================================================
void VelmoCaptureCabsimParameterViewController::registerActions()
{
    registerAction ("showKnobEditor", [this] (const ActionArguments&) {
        // A named step is chosen on the knob; typing one would only miss.
        if (! hasNamedSteps())
            showKnobEditor (true);
    });
    registerAction ("setParameterValue", [this] (const ActionArguments& arguments) {
        if (! canSetValues())
            return;
        // A slider source gives its value in the parameter's own units, as does the action's value
        // used for other sources. The conversion to 0..1 is left to setValue.
        auto* knob = dynamic_cast<juce::Slider*> (arguments.source);
        setValue (knob != nullptr ? knob->getValue() : static_cast<double> (arguments.value));
    });
    registerAction ("setParameterValueFromText", [this] (const ActionArguments& arguments) {
        auto* editor = dynamic_cast<juce::TextEditor*> (arguments.source);
        const auto text = editor != nullptr ? editor->getText() : arguments.value.toString();
        const auto typed = canSetValues() ? parameter->getValueForText (text) : juce::var();
        // A void result covers text the parameter rejects as well as a knob that cannot be set.
        // The stored value is put back into the controls before the toast names the limits, so the
        // rejected text does not remain.
        if (typed.isVoid())
        {
            refreshValue();
            if (parameter != nullptr)
                postOutOfRangeToast (*this, parameter->getMinText(), parameter->getMaxText());
            return;
        }
        setValue (static_cast<double> (typed));
    });
}

void VelmoCaptureCabsimParameterViewController::connectToModel()
{
    // Without an element there is nothing to observe, and the knob stays as viewDidLoad set it up.
    if (auto node = elementNode())
        registerPropertyObserver (ModelObservation::ofProperties (*node, { "value" }, [this] { refreshValue(); }));
}

void VelmoCaptureCabsimParameterViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    if (auto editor = findInView<juce::TextEditor> ("knobValue"))
        editor->addListener (this);
    if (auto knob = findInView<juce::Slider> ("knob"); knob != nullptr && parameter != nullptr)
    {
        auto range = modelRepo::makeParameterRange (*parameter);
        if (! canSetValues())
        {
            // A range without width would put the knob at no angle at all: it shows its
            // start, greyed out, and takes no gestures.
            range = juce::NormalisableRange<double> (range.start, range.start + 1.0);
            knob->setEnabled (false);
        }
        knob->setNormalisableRange (range);
        const auto fallback = parameter->get ("defaultValue");
        // The default is in the range's units, with 0 when none is given. Besides the double
        // click, JUCE resets the slider on a single click with the alt key held.
        knob->setDoubleClickReturnValue (true, fallback.isVoid() ? 0.0 : static_cast<double> (fallback), juce::ModifierKeys::altModifier);
    }
    if (auto label = findInView<velmo::layout::MultiTextLabel> ("label"))
    {
        // Slot 0 is the value and slot 1 its units. Only the colours are set here; refreshValue
        // fills in the texts and keeps the colours.
        std::vector<velmo::layout::MultiTextLabel::TextItem> items (2);
        items[0].colour = layout::paletteColour (valueColour);
        items[1].colour = layout::paletteColour (unitsColour);
        label->setTextItems (items);
    }
    if (auto name = findInView<velmo::layout::TextLabel> ("name"))
        name->setText (parameter != nullptr ? parameter->get ("name").toString() : juce::String(), juce::dontSendNotification);
}

void VelmoCaptureCabsimParameterViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    // The observer reports changes only, so the value already in the model is drawn here.
    refreshValue();
    if (auto knob = findInView<juce::Slider> ("knob"))
        if (auto* node = dynamic_cast<velmo::layout::NodeComponent*> (knob.get()))
            if (auto* style = node->getComponentStyle())
            {
                // The colour arrives as a signed int. The cast keeps its bits, so an opaque ARGB
                // colour, which is negative as an int, comes through intact.
                style->setColour ("trackColour", juce::Colour ((juce::uint32) knobColour));
                knob->repaint();
            }
}

//==============================================================================
void VelmoCaptureCabsimParameterViewController::refreshValue()
{
    auto node = elementNode();
    if (node == nullptr)
        return;
    // The model holds 0..1 and the controls show the parameter's units: on a linear range of 0 to
    // 10, a stored 0.5 is shown as 5.
    const auto value = static_cast<double> (parameter->convertFrom0to1 (node->get ("value")));
    // No notification is sent, and the editor below is also set silently. Otherwise a refresh
    // would look like a user edit and lead back into setValue.
    if (auto knob = findInView<juce::Slider> ("knob"))
        knob->setValue (value, juce::dontSendNotification);
    const auto [text, units] = parameter->getText (value, true);
    if (auto editor = findInView<juce::TextEditor> ("knobValue"))
        editor->setText (text, false);
    if (auto label = findInView<velmo::layout::MultiTextLabel> ("label"))
    {
        auto items = label->getTextItems();
        // Guarantees that both slots exist before they are written, while existing items keep
        // their colours.
        items.resize (std::max<size_t> (items.size(), 2));
        items[0].text = text;
        items[1].text = " " + units;
        label->setTextItems (items);
    }
}

void VelmoCaptureCabsimParameterViewController::setValue (double value)
{
    auto node = elementNode();
    if (node == nullptr)
        return;
    const auto element = elementIn (captureModel.get(), parameter);
    const auto normalised = static_cast<double> (parameter->convertTo0to1 (value));
    // Writing the property triggers the observer, which redraws the controls, so no refresh is
    // called here.
    node->set ("value", normalised);
    auto* main = getMainStateController();
    // The unit receives the element number and the normalised value, not the displayed one.
    // Dereferencing the element is valid because a non-null node came from the same index check.
    if (auto* usb = main != nullptr ? main->getUsbController() : nullptr)
        usb->updateCaptureCabIRParameter ((unsigned long) *element, static_cast<float> (normalised));
}

// The editor and the label take turns: showing one hides the other.
void VelmoCaptureCabsimParameterViewController::showKnobEditor (bool show)
{
    auto editor = findInView<juce::TextEditor> ("knobValue");
    if (editor != nullptr)
        editor->setVisible (show);
    if (auto label = findInView ("label"))
        label->setVisible (! show);
    if (show && editor != nullptr)
    {
        // Comes after setVisible, since a hidden component cannot take the focus. Selecting the
        // whole text lets the first key typed replace the old value.
        editor->grabKeyboardFocus();
        editor->setHighlightedRegion ({ 0, editor->getTotalNumChars() });
    }
}

// Return, escape and loss of focus only close the editor; typed text is applied through the
// "setParameterValueFromText" action. Hiding the editor can itself cause a loss of focus, and the
// repeated call changes nothing.
void VelmoCaptureCabsimParameterViewController::textEditorReturnKeyPressed (juce::TextEditor&) { showKnobEditor (false); }
void VelmoCaptureCabsimParameterViewController::textEditorEscapeKeyPressed (juce::TextEditor&) { showKnobEditor (false); }
void VelmoCaptureCabsimParameterViewController::textEditorFocusLost (juce::TextEditor&) { showKnobEditor (false); }
} // namespace velmo::malvor::common
