/*
 * Reads a definition document, held as a ValueTree, into plain members, and later turns those
 * members into the parts of a live controller. In the reading phase parseChildren calls
 * parseAttributes, then loads child documents through the factory, which re-enters parseChildren
 * for each, so a tree of definitions grows by recursion. In the second phase applyTo fills one
 * controller and asks the factory for its children, whose creators can run applyTo for the level
 * below. Reading keeps binding text only as parsed items; they reach a controller in applyTo.
 */
#include "velmo_mvc_controllers/controllers/ViewControllerDefinition.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/behaviours/VLangBehaviour.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"
#include "velmo_mvc_controllers/controls/Control.h"
#include "velmo_mvc_controllers/controls/ControlFactory.h"
#include "velmo_mvc/mvc/model/BehaviourDefinition.h"

namespace velmo::mvc
{
namespace
{
// Leans on juce::var's conversion: text counts as true when it is "true" or "yes" in either case,
// or starts with a nonzero integer, so "1" is true while "0.5" and "shown" are false.
bool toBool (const juce::var& value)
{
    return static_cast<bool> (value);
}
} // namespace

void ViewControllerDefinition::parseAttributes (juce::ValueTree tree, juce::ValueTree parentTree)
{
    // Inherited values replace the document's own before anything is read.
    // Tokens are taken as written (" b" looks for " b"); an empty one names nothing.
    for (const auto& token : juce::StringArray::fromTokens (tree["inheritedAttributes"].toString(), ",", {}))
        if (token.isNotEmpty() && parentTree.isValid() && parentTree.hasProperty (token))
            tree.setProperty (token, parentTree[juce::Identifier (token)], nullptr);

    if (tree.hasProperty ("name"))
        name = tree["name"].toString();

    if (tree.hasProperty ("layout"))
    {
        layout = tree["layout"].toString();

        // The raw text stays in layout as well; the parsed items are stored beside it under the
        // attribute's name.
        if (auto items = vlang::DynamicBindingParser::parse (layout, true))
            dynamicAttributes[juce::Identifier ("layout")] = std::move (*items);
    }

    if (tree.hasProperty ("view"))
        view = tree["view"].toString();
    if (tree.hasProperty ("attachedModelPath"))
        attachedModelPath = tree["attachedModelPath"].toString();
    if (tree.hasProperty ("build"))
        build = tree["build"].toString();

    // The check keeps the default of true: a missing property would read as a void value, which
    // converts to false and would hide the controller.
    if (tree.hasProperty ("visible"))
    {
        const auto text = tree["visible"].toString();

        if (auto items = vlang::DynamicBindingParser::parse (text, true))
            dynamicAttributes[juce::Identifier ("visible")] = std::move (*items);

        // Binding text usually converts to false, so such a controller starts hidden and the
        // parent's applyTo asks for the live value.
        visible = toBool (tree["visible"]);
    }

    if (tree.hasProperty ("keepInMemory"))
        keepInMemory = toBool (tree["keepInMemory"]);
    if (tree.hasProperty ("lazyLoad"))
        lazyLoad = toBool (tree["lazyLoad"]);
    if (tree.hasProperty ("rootCompName"))
        rootCompName = tree["rootCompName"].toString();

    // Runs last so that the inherited values are exposed too; leaving the attribute out means
    // exposing everything on the root.
    if (! tree.hasProperty ("exposeVLangAttributes") || toBool (tree["exposeVLangAttributes"]))
        for (int i = 0; i < tree.getNumProperties(); ++i)
        {
            const auto attribute = tree.getPropertyName (i);
            exposedAttributes.set (attribute, tree[attribute].toString());
        }
}

bool ViewControllerDefinition::parseChildren (juce::ValueTree tree, juce::ValueTree parentTree)
{
    type = tree.getType();
    parseAttributes (tree, parentTree);

    // With no "children" element the lookup gives an invalid tree, which has nothing to iterate,
    // so the section is optional.
    for (const auto& element : tree.getChildWithName ("children"))
    {
        const auto file = element["definition"].toString();

        if (file.isEmpty())
        {
            VELMO_LOG_ERROR ("VIEW CONTROLLER DEF CONTAINS UNDEFINED CHILD");
            return false;
        }

        // This tree already holds its own inherited values, so an attribute can pass down several
        // levels when each level names it. Each element gets a definition of its own, even when
        // two elements use the same file.
        auto child = ViewControllerFactory::getInstance()->loadDefinition (file, tree, element);

        if (child == nullptr)
            return false;

        // The name is copied into the pair before the pointer is moved, because a pair builds its
        // first member first. Children without a name compare equal to each other.
        if (findChild (child->name) == nullptr)
            children.emplace_back (child->name, std::move (child));
    }

    for (const auto& element : tree.getChildWithName ("controls"))
    {
        auto control = ControlFactory::getInstance()->parseDefinition (element, tree);

        if (control == nullptr)
            return false;

        controls.push_back (std::move (control));
    }

    for (const auto& element : tree.getChildWithName ("behaviours"))
    {
        auto id = element["id"].toString();

        // A random id keeps unnamed behaviours from replacing one another in the map; with a
        // repeated explicit id the later one wins.
        if (id.isEmpty())
            id = juce::Uuid().toString();

        behaviours[juce::Identifier (id)] = BehaviourDefinition::create (element, id);
    }

    return true;
}

std::shared_ptr<ViewControllerDefinition> ViewControllerDefinition::findChild (const juce::String& childName) const
{
    for (const auto& [entryName, entry] : children)
        if (entryName == childName)
            return entry;

    return {};
}

void ViewControllerDefinition::applyTo (Manager& manager, const std::shared_ptr<ViewController>& controller) const
{
    if (controller == nullptr)
        return;

    if (rootCompName.isNotEmpty())
        controller->setRootComponentName (rootCompName);

    // Goes straight into the list, not through addControl, so no connect call is made here.
    for (const auto& control : controls)
        if (control != nullptr)
            if (auto made = ControlFactory::getInstance()->createControl (control, *controller))
                controller->controls.push_back (std::move (made));

    for (const auto& [attribute, items] : dynamicAttributes)
    {
        auto record = std::make_unique<ViewController::DynamicAttribute>();
        record->items = items;
        controller->dynamicAttributes[attribute] = std::move (record);
    }

    controller->createBindings();

    if (controller->getAttachedModel() != nullptr)
    {
        for (const auto& [id, behaviourDefinition] : behaviours)
        {
            if (behaviourDefinition == nullptr)
            {
                VELMO_LOG_ERROR ("MISSING DEFINITION FOR MODEL BEHAVIOUR " << id.toString());
                // The null entry stays in the map, so code that reads behaviours must expect null
                // values.
                controller->behaviours[id] = nullptr;
                continue;
            }

            auto behaviour = std::make_shared<vlang::VLangBehaviour> (controller->getEnvironment(), true);

            if (! behaviour->setCode (behaviourDefinition->code))
                VELMO_LOG_ERROR ("INVALID CODE FOR MODEL BEHAVIOUR " << id.toString());

            behaviour->referencedAddObs();
            behaviour->observersAdded = true;
            controller->behaviours[id] = std::move (behaviour);
        }
    }

    controller->setContainer (view);

    // Laziness flows downwards: a controller with lazyLoad false under a lazy parent still ends up
    // lazy.
    const auto* above = controller->getParent();
    controller->setLazy (lazyLoad || (above != nullptr && above->isLazy()));

    // A hidden controller loads its view when it is shown, not before.
    if (! controller->isLazy() && visible)
        controller->loadViewIfNeeded();

    // Children come in document order, so their views stack in the order the document gives.
    for (const auto& [childName, childDefinition] : children)
    {
        // The empty name means the shared definition is used without a copy. Null comes back for
        // an unregistered type or a build that does not match, and the remaining children are
        // still made.
        auto child = ViewControllerFactory::getInstance()->createWithDefinition (childDefinition, manager, controller.get(), {});

        if (child == nullptr)
            continue;

        controller->addChild (child);
        child->setLazy (child->isLazy() || controller->isLazy());

        bool shown = childDefinition->visible;

        // A true flag is taken as it is; the binding is consulted only for a false one, and
        // without a value the child stays hidden.
        if (! shown)
            if (auto value = child->getDynamicAttributeValue ("visible"))
                shown = static_cast<bool> (*value);

        // A child shown only by its binding skipped loading in its own applyTo, so its view is
        // loaded here before it is attached.
        if (shown && ! child->isLazy())
        {
            child->loadViewIfNeeded();
            child->attachView (false);
        }
    }
}
} // namespace velmo::mvc
