/*
 * Keeps a sort selector's controls and its two-coloured label in step with one model property. The
 * constructor with a definition binds the property; connectToModel then observes it, and both a
 * change and the loading of the view run the same two updates. updateComboBoxes goes first,
 * because updateMultiLabelHilight reads which combo box is visible. Unbound, the selector observes
 * nothing and shows an empty value.
 */
#include "app/ui/directory/SortModeViewController.h"

#include "app/ui/directory/SortModeViewControllerDefinition.h"
#include "app/ui/layout/ApplicationColours.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/MultiTextLabel.h"

namespace velmo::malvor::common
{
SortModeViewController::SortModeViewController (velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController,
                                                const juce::Identifier& identifierToUse, const juce::String& viewFileToUse)
    : BaseMalvorViewController (managerToUse, parentController, identifierToUse, viewFileToUse)
{
}

SortModeViewController::SortModeViewController (velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController,
                                                const juce::Identifier& identifierToUse, const juce::String& viewFileToUse,
                                                std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definitionToUse)
    : BaseMalvorViewController (managerToUse, parentController, identifierToUse, viewFileToUse, definitionToUse)
{
    if (auto sortMode = std::dynamic_pointer_cast<const SortModeViewControllerDefinition> (definitionToUse))
        bind (sortMode->property);
}

// Resolves a reference relative to the attached model, splitting at the last colon: "a:b:mode"
// gives the submodel "a:b" and the property "mode", while plain "mode" is looked up on the
// attached model itself. node and propertyName are set together once the property is known to
// exist, so a non-null node implies a usable name.
void SortModeViewController::bind (const juce::String& reference)
{
    auto attached = getAttachedModel();
    if (attached == nullptr || reference.isEmpty())
        return;
    auto owner = attached;
    auto name = reference;
    if (reference.containsChar (':'))
    {
        owner = attached->findSubModel (reference.upToLastOccurrenceOf (":", false, false));
        name = reference.fromLastOccurrenceOf (":", false, false);
    }
    if (owner == nullptr || ! owner->hasProperty (name))
        return;
    node = owner;
    propertyName = name;
}

juce::String SortModeViewController::getValue() const
{
    return node != nullptr ? node->get (propertyName).toString() : juce::String();
}

void SortModeViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    // The model observer reports value changes alone; this action lets the highlight be redrawn by
    // name at other times, such as when the pointer enters or leaves.
    registerAction ("updateMultiLabelHilight", [this] (const ActionArguments&) { updateMultiLabelHilight(); });
}

void SortModeViewController::connectToModel()
{
    BaseMalvorViewController::connectToModel();
    if (node == nullptr)
        return;
    observeModel (node, velmo::mvc::ModelObserverSpec (juce::StringArray (propertyName), velmo::mvc::ModelObserverSpec::didChangeLate, [this]
                  {
                      updateComboBoxes();
                      updateMultiLabelHilight();
                  }), 0);
}

void SortModeViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    updateComboBoxes();
    updateMultiLabelHilight();
}

void SortModeViewController::updateComboBoxes()
{
    // Without a bound property the controls keep the visibility they already have.
    if (node == nullptr || ! isViewLoaded())
        return;
    const bool banks = getValue() == "Banks";
    // Both popups are closed before the boxes are swapped, so that no open list stays behind for a
    // box that is about to be hidden.
    for (const char* name : { "sortModeComboBox", "sortModeComboBoxWithButton" })
        if (auto* box = dynamic_cast<juce::ComboBox*> (getComponent (name).get()))
            box->hidePopup();
    // "Banks" shows the plain box alone; another value, say "Name", shows the other box together
    // with the direction button.
    if (auto plain = getComponent ("sortModeComboBox"))
        plain->setVisible (banks);
    if (auto withButton = getComponent ("sortModeComboBoxWithButton"))
        withButton->setVisible (! banks);
    if (auto direction = getComponent ("sortModeIsDescendingButton"))
        direction->setVisible (! banks);
}

void SortModeViewController::updateMultiLabelHilight()
{
    if (! isViewLoaded())
        return;
    // The hidden box is left out, and passing true to isMouseOver counts the pointer over a box's
    // child components as well.
    bool hovered = false;
    for (const char* name : { "sortModeComboBox", "sortModeComboBoxWithButton" })
        if (auto box = getComponent (name); box != nullptr && box->isVisible() && box->isMouseOver (true))
            hovered = true;
    // Both boxes get the arrow, so the hidden one already matches if a value change brings it into
    // view.
    for (const char* name : { "sortModeComboBox", "sortModeComboBoxWithButton" })
        if (auto* box = dynamic_cast<velmo::layout::NodeComponent*> (getComponent (name).get()))
            box->setNodeProperty ("arrowImage", hovered ? "comboBoxArrowOn.svg" : "comboBoxArrow.svg", true);
    if (auto* label = dynamic_cast<velmo::layout::MultiTextLabel*> (getComponent ("sortModeMultiLabel").get()))
    {
        // The label is rebuilt from two items so that prefix and value can have separate colours,
        // both of which change on hover.
        velmo::layout::MultiTextLabel::TextItem prefix, value;
        prefix.text = "Sort by: ";
        prefix.colour = layout::paletteColour (hovered ? 10 : 9);
        value.text = getValue();
        value.colour = layout::paletteColour (hovered ? 14 : 11);
        label->setTextItems ({ prefix, value });
    }
}
} // namespace velmo::malvor::common
