/*
 * Decides which component gets keyboard focus when the user steps forwards or backwards, and lets
 * components override that order through their properties. Requests in both directions end in
 * getNextComponentForDirection, which climbs from the current component to the nearest focus
 * container or component with a "focusTraversal" property. That property picks a strategy; without
 * it, defaultStep walks the flattened list that collect builds, the same list getAllComponents
 * filters. A null result means there is nowhere to go.
 */
#include "velmo_layout/Tree.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace velmo::layout
{
namespace
{
// One value shared by all trees: getNextComponentForDirection overwrites it on each call, so it
// tells the direction of the latest request, whichever tree made it.
NavigationDirection lastDirection = NavigationDirection::next;

// JUCE reports 0 when no explicit order is set. Turning that into the largest int sorts such
// components last: orders 0, 2, 1 come out as 1, 2, 0.
int focusOrderOf (const juce::Component* component)
{
    const int order = component->getExplicitFocusOrder();
    return order > 0 ? order : std::numeric_limits<int>::max();
}

// JUCE's keyboard focus order: visible, enabled children sorted by explicit order,
// always-on-top first, then y, then x (ties keep child order), depth first, not into
// keyboard focus containers.
void collect (juce::Component* parent, std::vector<juce::Component*>& out)
{
    if (parent == nullptr)
        return;
    std::vector<juce::Component*> local;
    for (auto* child : parent->getChildren())
        if (child->isVisible() && child->isEnabled())
            local.push_back (child);
    std::stable_sort (local.begin(), local.end(), [] (const juce::Component* a, const juce::Component* b) {
        const auto key = [] (const juce::Component* c) {
            return std::make_tuple (focusOrderOf (c), c->isAlwaysOnTop() ? 0 : 1, c->getY(), c->getX());
        };
        return key (a) < key (b);
    });
    for (auto* child : local)
    {
        out.push_back (child);
        if (! child->isKeyboardFocusContainer())
            collect (child, out);
    }
}

// isParentOf accepts any depth of nesting but not the container itself, so a container is never a
// candidate within its own scope.
bool isFocusable (juce::Component* component, juce::Component* container)
{
    return component != nullptr && component->getWantsKeyboardFocus() && component->isEnabled()
           && container != nullptr && container->isParentOf (component);
}

// The search starts at the parent, so a component that is itself a container is placed in the
// enclosing one. If no ancestor is a container, the topmost one stands in for it.
juce::Component* keyboardFocusContainerOf (juce::Component* component)
{
    auto* top = component;
    for (auto* c = component->getParentComponent(); c != nullptr; c = c->getParentComponent())
    {
        if (c->isKeyboardFocusContainer())
            return c;
        top = c;
    }
    return top;
}

bool hasFocusStrategyParent (juce::Component* component)
{
    auto* parent = component->getParentComponent();
    return parent != nullptr && parent->getProperties().contains ("focusControlStrategy");
}
} // namespace

Tree::TreeComponentTraverser::TreeComponentTraverser (Tree& owner) : tree (owner) {}

Tree::TreeComponentTraverser::~TreeComponentTraverser() = default;

NavigationDirection Tree::TreeComponentTraverser::getLastDirection() noexcept
{
    return lastDirection;
}

std::vector<juce::Component*> Tree::TreeComponentTraverser::getAllComponents (juce::Component* parent)
{
    std::vector<juce::Component*> all;
    collect (parent, all);
    // Filtering comes after collecting, so focusable children of a component that doesn't want
    // focus are kept.
    all.erase (std::remove_if (all.begin(), all.end(), [parent] (juce::Component* c) { return ! isFocusable (c, parent); }),
               all.end());
    return all;
}

juce::Component* Tree::TreeComponentTraverser::getDefaultComponent (juce::Component* parent)
{
    const auto all = getAllComponents (parent);
    return all.empty() ? nullptr : all.front();
}

juce::Component* Tree::TreeComponentTraverser::getNextComponent (juce::Component* current)
{
    return getNextComponentForDirection (current, NavigationDirection::next);
}

juce::Component* Tree::TreeComponentTraverser::getPreviousComponent (juce::Component* current)
{
    return getNextComponentForDirection (current, NavigationDirection::previous);
}

juce::Component* Tree::TreeComponentTraverser::defaultStep (juce::Component* current, NavigationDirection direction)
{
    if (current == nullptr)
        return nullptr;
    auto* container = keyboardFocusContainerOf (current);
    std::vector<juce::Component*> all;
    collect (container, all);

    auto* from = current;
    // With A, B, C listed and B not focusable, next from A moves to B, rejects it and returns C.
    // There is no wrap-around: running off either end gives null, as does a current component that
    // is hidden or disabled and so not listed.
    for (;;)
    {
        const auto position = std::find (all.begin(), all.end(), from);
        if (position == all.end())
            return nullptr;
        juce::Component* neighbour = nullptr;
        if (direction == NavigationDirection::next)
        {
            if (std::next (position) == all.end())
                return nullptr;
            neighbour = *std::next (position);
        }
        else
        {
            if (position == all.begin())
                return nullptr;
            neighbour = *std::prev (position);
        }
        if (! hasFocusStrategyParent (neighbour) && isFocusable (neighbour, container))
            return neighbour;
        from = neighbour;
    }
}

juce::Component* Tree::TreeComponentTraverser::getNextComponentForDirection (juce::Component* current, NavigationDirection direction)
{
    lastDirection = direction;
    if (current == nullptr)
        return nullptr;

    // A focus container stops the climb even without the property, so a strategy set further out
    // doesn't reach inside it.
    juce::Component* carrier = nullptr;
    for (auto* c = current; c != nullptr; c = c->getParentComponent())
    {
        if (c->isFocusContainer() || c->getProperties().contains ("focusTraversal"))
        {
            carrier = c;
            break;
        }
    }
    if (carrier == nullptr || ! carrier->getProperties().contains ("focusTraversal"))
        return defaultStep (current, direction);

    switch (static_cast<int> (carrier->getProperties()["focusTraversal"]))
    {
        case 1: // sibling
        {
            if (direction == NavigationDirection::next)
            {
                // Going forwards, steps are repeated until one lands outside the carrier, which
                // skips the rest of its contents.
                auto* step = defaultStep (current, direction);
                while (step != nullptr && carrier->isParentOf (step))
                    step = defaultStep (step, direction);
                return step;
            }
            auto* step = defaultStep (carrier, direction);
            if (step == current)
                step = defaultStep (current, direction);
            if (step == nullptr)
                return nullptr;
            // Going backwards, a landing deep inside a neighbouring group is answered with the
            // group itself: the first ancestor whose own parent also holds the carrier.
            for (auto* c = step->getParentComponent(); c != nullptr; c = c->getParentComponent())
            {
                auto* parent = c->getParentComponent();
                if (parent != nullptr && parent->isParentOf (carrier))
                    return c;
            }
            return defaultStep (current, direction);
        }
        case 2: // parent
            return current->getParentComponent();
        case 3: // parent-next
        {
            // Each call moves up one level and looks up the strategy again, so the recursion
            // climbs out of the carrier and ends at the top at the latest.
            auto* parent = current->getParentComponent();
            return parent != nullptr ? getNextComponentForDirection (parent, direction) : nullptr;
        }
        case 4: // explicit
        {
            const auto target = carrier->getProperties()[direction == NavigationDirection::previous
                                                              ? "focusTraversal::Explicit::previous"
                                                              : "focusTraversal::Explicit::next"]
                                    .toString();
            if (target.isNotEmpty() && tree.isLoaded())
                if (auto found = tree.findComponent (juce::Identifier (target)))
                    return found.get();
            return defaultStep (current, direction);
        }
        // An unknown value means default order, yet the property still shields this subtree from
        // strategies set higher up.
        default:
            return defaultStep (current, direction);
    }
}
} // namespace velmo::layout
