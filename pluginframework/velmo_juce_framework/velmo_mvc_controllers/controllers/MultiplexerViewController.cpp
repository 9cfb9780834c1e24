/*
 * Reads a list of page definitions and, at run time, switches between the controllers made from
 * them. applyTo copies the pages and fade settings from the definition into the controller, after
 * which setSelectedIndex creates a page when it is first wanted and caches it. The position in the
 * definition list, the cache key and the selected index are one and the same number, so list
 * positions must not shift. When the view unloads, the selection is cleared and cached pages are
 * dropped unless their definition keeps them in memory.
 */
#include "velmo_mvc_controllers/controllers/MultiplexerViewController.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"

namespace velmo::mvc
{
// An absent property leaves the field as it was. That lets this run more than once on the same
// object, and lets a copied definition keep the values it is not told to change.
void MultiplexerViewControllerDefinition::parseAttributes (juce::ValueTree tree, juce::ValueTree parentTree)
{
    ViewControllerDefinition::parseAttributes (tree, parentTree);

    if (tree.hasProperty ("animated"))
        animated = static_cast<bool> (tree["animated"]);
    if (tree.hasProperty ("animationDuration"))
        animationDuration = static_cast<double> (tree["animationDuration"]);
}

bool MultiplexerViewControllerDefinition::parseChildren (juce::ValueTree tree, juce::ValueTree parentTree)
{
    if (! ViewControllerDefinition::parseChildren (tree, parentTree))
        return false;

    // The attributes are read again after the base has handled the children, so values on this
    // element stand over any that step may have set.
    parseAttributes (tree, parentTree);

    auto* factory = ViewControllerFactory::getInstance();

    for (const auto& element : tree.getChildWithName ("multiplexedChildren"))
    {
        const auto file = element["definition"].toString();

        // A page that cannot be read keeps its place, empty, so the pages after it keep their
        // indices; selecting it selects nothing.
        if (file.isEmpty())
        {
            VELMO_LOG_ERROR ("VIEW CONTROLLER DEF CONTAINS UNDEFINED CHILD");
            multiplexedChildren.emplace_back();
            continue;
        }

        auto shared = factory->getDefinition (file);

        if (shared == nullptr)
        {
            multiplexedChildren.emplace_back();
            continue;
        }

        // One property is the "definition" itself; more than one means that this page overrides
        // something. The overrides go into a copy, because the factory's definition is shared with
        // other users of the same file.
        if (element.getNumProperties() > 1)
        {
            auto copy = factory->makeDefinition (shared->type, shared);

            if (copy == nullptr)
            {
                multiplexedChildren.emplace_back();
                continue;
            }

            copy->parseAttributes (element, tree);
            multiplexedChildren.push_back (std::move (copy));
        }
        else
        {
            multiplexedChildren.push_back (std::move (shared));
        }
    }

    return true;
}

// A controller of another type receives the base settings only. The page count is taken from the
// same list as the definitions, so an index below it is a valid position in both.
void MultiplexerViewControllerDefinition::applyTo (Manager& manager, const std::shared_ptr<ViewController>& controller) const
{
    if (auto* multiplexer = dynamic_cast<MultiplexerViewController*> (controller.get()))
    {
        multiplexer->animated = animated;
        multiplexer->animationDuration = animationDuration;
        multiplexer->childDefinitions = multiplexedChildren;
        multiplexer->childCount = multiplexedChildren.size();
    }

    ViewControllerDefinition::applyTo (manager, controller);
}

//==============================================================================
MultiplexerViewController::~MultiplexerViewController() = default;

// An index out of range, or the one already selected, is ignored. noSelection is the largest
// size_t, so it is out of range too and cannot be used to clear the selection.
void MultiplexerViewController::setSelectedIndex (size_t index)
{
    if (index >= childCount || index == selectedIndex)
        return;

    std::shared_ptr<ViewController> child;

    if (const auto cached = childCache.find (index); cached != childCache.end())
    {
        child = cached->second;
    }
    else
    {
        child = ViewControllerFactory::getInstance()->createWithDefinition (childDefinitions[index], manager, this, {});

        // A page the factory does not make (one meant for the other build, say) is neither
        // added nor cached, and selects nothing: a later request tries again.
        if (child == nullptr)
            return;

        addChild (child);
        childCache[index] = child;
    }

    // Set before the views are switched, so a nested request for the same index returns at once.
    selectedIndex = index;

    if (child == currentChild)
        return;

    auto previous = currentChild;
    currentChild = child;

    // The first selection has no page to fade from, so it attaches directly even when animation is
    // on.
    if (previous == nullptr)
    {
        currentChild->loadViewIfNeeded();
        currentChild->attachView (false);
    }
    else if (animated && animationDuration > 0.0)
    {
        transitionBetweenChildren (previous, currentChild, animationDuration);
    }
    else
    {
        // The old page's view is unloaded before the new one loads, so the two are not loaded side
        // by side here as they may be for a fade.
        previous->unloadView();
        currentChild->loadViewIfNeeded();
        currentChild->attachView (false);
    }
}

// The first page with a matching name wins. Empty places are skipped, and an unknown name leaves
// the selection as it is.
void MultiplexerViewController::setSelectedChild (const juce::Identifier& identifier)
{
    for (size_t i = 0; i < childDefinitions.size(); ++i)
    {
        if (childDefinitions[i] != nullptr && childDefinitions[i]->name == identifier.toString())
        {
            setSelectedIndex (i);
            return;
        }
    }
}

void MultiplexerViewController::viewDidUnload()
{
    for (size_t i = 0; i < childDefinitions.size(); ++i)
    {
        if (childDefinitions[i] != nullptr && childDefinitions[i]->keepInMemory)
            continue;

        if (const auto cached = childCache.find (i); cached != childCache.end())
        {
            // The local pointer keeps the child alive between its removal from the cache and
            // removeChild.
            auto child = cached->second;
            childCache.erase (cached);
            removeChild (child);
        }
    }

    // Clearing both makes the next selection take the first-time path, and lets the index that was
    // showing be selected again. A page kept in memory is then found in the cache rather than
    // created.
    currentChild.reset();
    selectedIndex = noSelection;
}
} // namespace velmo::mvc
