/*
 * Presents a parameter as a number editor with a three-part label of name, value and units.
 * Refreshes push the model's value into the editor and rebuild the label; the focus actions hide
 * the label while the user types and bring it back afterwards. The pedal number lives in the
 * view's assignment marker, from which it is read back.
 */
#include "app/ui/panels/parameters/NumberEditorViewController.h"

#include "app/modelRepo/Parameter.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/ExpAssignmentMarker.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/NumberEditor.h"

namespace velmo::malvor::common
{
NumberEditorViewController::NumberEditorViewController (ModelType type, unsigned long index, velmo::mvc::Manager& manager,
                                                        velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                                        const juce::String& viewFile)
    : ParameterViewController (type, index, manager, parent, identifier, viewFile)
{
    setupController();
}

NumberEditorViewController::~NumberEditorViewController() = default;

void NumberEditorViewController::setupController()
{
    parameterRefreshCallback = [this] (unsigned long, bool)
    {
        auto editor = findComponent<velmo::layout::NumberEditor> (editorId);
        // A drag in progress keeps the editor's own value, while the label below still follows the
        // parameter.
        if (editor != nullptr && editor->getThumbBeingDragged() < 0)
        {
            const auto value = readValue (0, useDefault());
            // A void value leaves the last number standing instead of turning into 0. No
            // notification is sent, so the refresh does not come back as an edit.
            if (! value.isVoid())
                editor->setValue ((double) value, juce::dontSendNotification);
        }
        updateValueLabel();
    };
    controlRefreshCallback = [this]
    {
        setComponentVisible ("expressionLine", isAssigningThis());
        showPedalMarker ("expAssignmentMarker", "expAssignmentLabel");
        updateSceneModeState();
        updateValueLabel();
    };
    expressionNumberCallback = [this]
    {
        auto* marker = dynamic_cast<layout::ExpAssignmentMarker*> (viewComponent ("expAssignmentMarker"));
        return marker != nullptr ? marker->getExpression() : noPedal;
    };
}

void NumberEditorViewController::updateValueLabel()
{
    auto label = findComponent<velmo::layout::MultiTextLabel> (valueLabelId);
    // The display text is asked for value 0, so there must be at least one value.
    if (label == nullptr || parameterValues.empty())
        return;
    const auto [text, units] = getParameterDisplayText (0, useDefault());
    auto items = label->getTextItems();
    // Makes room for the three parts and keeps extra items the view defines. For a name "Time", a
    // value "350" and units "ms" the parts become "Time ", "350" and " ms".
    items.resize (std::max<size_t> (items.size(), 3));
    items[0].text = (repositoryParameter != nullptr ? repositoryParameter->get ("name").toString() : juce::String()) + " ";
    items[1].text = text;
    items[2].text = " " + units;
    items[0].colour = layout::paletteColour (9);
    items[1].colour = layout::paletteColour (14);
    items[2].colour = layout::paletteColour (9);
    // The items were edited in a local copy, so they have to be handed back to the label.
    label->setTextItems (items);
}

// The editor's text box is a child Label, and it is that label, not the editor, that knows whether
// typing is under way.
bool NumberEditorViewController::isTypingIntoEditor() const
{
    auto editor = findComponent<velmo::layout::NumberEditor> (editorId);
    if (editor == nullptr)
        return false;
    for (auto* child : editor->getChildren())
        if (auto* box = dynamic_cast<juce::Label*> (child); box != nullptr && box->isBeingEdited())
            return true;
    return false;
}

void NumberEditorViewController::registerActions()
{
    ParameterViewController::registerActions();
    registerAction ("showKnobEditor", [this] (const ActionArguments&)
    {
        // Named steps are chosen, not typed. Without a repository parameter this is false and the
        // label gives way to the editor.
        const bool namedSteps = repositoryParameter != nullptr && repositoryParameter->get<int> ("steps") > 0
                                && ! repositoryParameter->getStepNames().isEmpty();
        if (! namedSteps)
            showValueEditor (true);
    });
    registerAction ("editorFocusGained", [this] (const ActionArguments&)
    {
        // Focus can arrive without the text box being opened; the label is then left showing.
        if (isTypingIntoEditor())
            showValueEditor (true);
    });
    registerAction ("editorFocusLost", [this] (const ActionArguments&) { showValueEditor (false); });
}

// Only the label is switched; the editor's own visibility is not changed here.
void NumberEditorViewController::showValueEditor (bool show) { setComponentVisible (valueLabelId, ! show); }

void NumberEditorViewController::viewDidLoad()
{
    ParameterViewController::viewDidLoad();
    setComponentVisible (containerId, true);
    attachMainControl();
}

void NumberEditorViewController::attachMainControl()
{
    auto editor = findComponent<velmo::layout::NumberEditor> (editorId);
    if (editor == nullptr)
        return;
    // The general setup comes first, as the range and double-click value set below are meant to
    // replace it when a repository parameter exists.
    setupSliderRangeAndDefault (*editor, 0);
    if (repositoryParameter == nullptr)
        return;
    const auto range = repositoryParameter->getRange();
    // The editor moves in whole numbers. An end below the start is raised to it, so 10 to 5
    // becomes 10 to 10.
    editor->setRange (range.getStart(), std::max (range.getStart(), range.getEnd()), 1.0);
    editor->setDoubleClickReturnValue (true, (double) repositoryParameter->get ("defaultValue"));
}

// The scene icon gives way while this parameter is being assigned to a pedal.
void NumberEditorViewController::updateSceneModeIndicator (bool shown) { setComponentVisible (sceneIconId, shown && ! isAssigningThis()); }
} // namespace velmo::malvor::common
