/*
 * Helpers that turn a parameter's scene mode and pedal into style names, apply a named skin style
 * to a component, and tell whether the organ's group switches are all off. They keep no state of
 * their own, so the organ's sections can share them.
 */
#include "app/ui/panels/synth/DrawbarOrganGroups.h"

#include "app/program/ProgramNodes.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Style.h"

namespace velmo::malvor::common
{
void applyNamedStyle (velmo::mvc::ViewController& owner, juce::Component* component, const juce::String& type, const juce::String& name)
{
    auto* node = dynamic_cast<velmo::layout::NodeComponent*> (component);
    auto* factory = owner.getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    // A null component also ends here, since dynamic_cast of a null pointer gives null; callers
    // can pass a lookup's result unchecked.
    if (node == nullptr || skin == nullptr)
        return;
    if (auto found = skin->getStyle (type, name))
    {
        node->setStyle (*found);
        component->repaint();
    }
}

juce::String drawbarLookSuffix (const program::Parameter* parameter)
{
    if (parameter == nullptr)
        return {};
    if (parameter->get<bool> ("sceneMode"))
        return "White";
    return parameter->hasNoExpression() ? juce::String() : juce::String ("Green");
}

juce::String highlightStyleFor (const program::Parameter* parameter)
{
    // The pedal is tested first, so a parameter with both a pedal and scene mode gets the pedal's
    // style.
    if (parameter != nullptr && ! parameter->hasNoExpression())
        return "drawbarTextHighlightExpressionAssigned";
    if (parameter != nullptr && parameter->get<bool> ("sceneMode"))
        return "drawbarTextHighlightSceneAssigned";
    return "drawbarTextHighlight";
}

bool areAllDrawbarGroupsOff (const BasePanelViewController::ParameterValues& values)
{
    // Stops at the first switch that is on: with 25 off and 26 on, 27 is not read. An empty list
    // gives true.
    for (auto index : drawbarGroupParameters)
        if (index < values.size() && values[index] != nullptr && (bool) values[index]->get ("value"))
            return false;
    return true;
}
} // namespace velmo::malvor::common
