/*
 * Turns a component's bounds into numbers that expressions can read by name, and calls back when
 * one of them changes. The constructor registers for move and resize events and tries to bind a
 * value under the component's name. After that, the first listener for an anchor adds a member
 * holding the current number, each move or resize rewrites the members that differ and then runs
 * their listeners, and removing the last listener takes the member away. The table of tracked
 * anchors and the members of the published value therefore have to change together.
 */
#include "velmo_layout/ComponentAnchors.h"

#include "velmo_core/utils/IdentifierCache.h"
#include "velmo_mvc/mvc/vlang/MVCVarEnvironment.h"

#include <cmath>

namespace velmo::mvc
{
namespace
{
// JUCE gives positions relative to the parent, so siblings read each other's anchors in one shared
// coordinate space.
float leftOf (const juce::Component& c) { return static_cast<float> (c.getX()); }
float centreXOf (const juce::Component& c) { return ComponentAnchors::centreOf (c.getX(), c.getWidth()); }
float rightOf (const juce::Component& c) { return static_cast<float> (c.getX() + c.getWidth()); }
float widthOf (const juce::Component& c) { return static_cast<float> (c.getWidth()); }
float topOf (const juce::Component& c) { return static_cast<float> (c.getY()); }
float centreYOf (const juce::Component& c) { return ComponentAnchors::centreOf (c.getY(), c.getHeight()); }
float bottomOf (const juce::Component& c) { return static_cast<float> (c.getY() + c.getHeight()); }
float heightOf (const juce::Component& c) { return static_cast<float> (c.getHeight()); }

// Names such as "fromRight" and "fromPrevBottom" have no entry, because a getter sees only the
// component itself, not its parent or the sibling before it.
const std::unordered_map<juce::Identifier, ComponentAnchors::Getter, velmo::vlang::IdentifierHash>& readableAnchors()
{
    static const std::unordered_map<juce::Identifier, ComponentAnchors::Getter, velmo::vlang::IdentifierHash> table {
        { "left", leftOf },    { "x", leftOf },       { "centreX", centreXOf }, { "right", rightOf },   { "w", widthOf },
        { "top", topOf },      { "y", topOf },        { "centreY", centreYOf }, { "bottom", bottomOf }, { "h", heightOf },
    };
    return table;
}
} // namespace

ComponentAnchors::ComponentAnchors (vlang::MVCVarEnvironment* environmentToUse, juce::Component& owner)
    : environment (environmentToUse), component (&owner)
{
    tracked.max_load_factor (1.0f);
    owner.addComponentListener (this);

    const auto name = owner.getName();
    // Made before the early returns below, so a component that is not bound still has a value for
    // addAnchorListener to fill.
    published = std::make_shared<velmo::vlang::Value> (juce::var (name), true);

    // The first component of a name wins; a component never shadows a name already bound.
    if (environment == nullptr || name.isEmpty())
        return;
    const auto id = velmo::IdentifierCache::get (name);
    if (environment->lookupValue (id) != nullptr)
        return;
    declared = environment->declareValue (id, published);
    if (declared)
        boundName = id;
}

ComponentAnchors::~ComponentAnchors()
{
    // The pointer turns null if the component was deleted first, and then there is nothing to
    // unregister from.
    if (component != nullptr)
        component->removeComponentListener (this);

    // The environment is held as a plain pointer, so once the name is declared it must outlive
    // this object.
    if (declared && environment != nullptr && ! environment->scopes.empty())
    {
        // Only the binding this object made: another one under that name is left alone.
        auto& declarations = environment->scopes.back()->declarations;
        if (auto found = declarations.find (boundName); found != declarations.end() && found->second == published)
        {
            declarations.erase (found);
            velmo::vlang::VarEnvironment::noteBindingsChanged();
        }
    }

    tracked.clear();
    published.reset();
}

void ComponentAnchors::addAnchorListener (const juce::Identifier& anchorName, const Listener& listener)
{
    if (listener == nullptr)
        return;

    if (auto found = tracked.find (anchorName); found != tracked.end())
    {
        // Listeners are compared by pointer, so adding the same one twice has no effect, while two
        // separate objects wrapping the same function both stay.
        auto& listeners = found->second.listeners;
        if (std::find (listeners.begin(), listeners.end(), listener) == listeners.end())
            listeners.push_back (listener);
        return;
    }

    const auto getter = findGetter (anchorName);
    if (getter == nullptr || component == nullptr)
        return;

    // The member starts with the present number and the listener is not called for it; only later
    // changes are reported.
    published->setMember (anchorName, std::make_shared<velmo::vlang::Value> (juce::var (getter (*component)), true));
    tracked.emplace (anchorName, Entry { anchorName, getter, { listener } });
}

void ComponentAnchors::removeAnchorListener (const juce::Identifier& anchorName, const Listener& listener)
{
    if (listener == nullptr)
        return;
    auto found = tracked.find (anchorName);
    if (found == tracked.end())
        return;

    auto& listeners = found->second.listeners;
    listeners.erase (std::remove (listeners.begin(), listeners.end(), listener), listeners.end());
    if (listeners.empty())
    {
        published->members.erase (anchorName);
        tracked.erase (found);
    }
}

// Only anchors whose number changed are reported: moving a 100 wide component from x 10 to 20
// takes "right" from 110 to 120 but leaves "w" alone. Every changed member is stored before the
// first listener runs, so a listener reading several anchors sees them all new. One that tracks
// two changed anchors runs twice.
void ComponentAnchors::componentMovedOrResized (juce::Component& moved, bool wasMoved, bool wasResized)
{
    if (! wasMoved && ! wasResized)
        return;

    // The listeners to call are gathered first: a listener lays its own component out again,
    // which must not find this table half walked.
    std::vector<Listener> toCall;
    for (auto& [name, entry] : tracked)
    {
        const auto member = published->getMember (name);
        auto* stored = member != nullptr ? member->getVar() : nullptr;
        if (stored == nullptr)
            continue;

        const auto value = entry.getter (moved);
        const auto old = static_cast<float> (static_cast<double> (*stored));
        if (stored->isDouble() && ! std::isnan (old) && old == value)
            continue;

        *stored = juce::var (value);
        toCall.insert (toCall.end(), entry.listeners.begin(), entry.listeners.end());
    }

    // The list holds shared copies, so a listener removed by an earlier one stays alive and is
    // still called in this round.
    for (const auto& listener : toCall)
        if (*listener)
            (*listener)();
}

const juce::StringArray& ComponentAnchors::getAnchorNames()
{
    static const juce::StringArray names { "x", "left", "centreX", "right", "fromPrevRight", "fromRight", "w",
                                           "y", "top", "centreY", "bottom", "fromPrevBottom", "fromBottom", "h" };
    return names;
}

// Case matters, and true does not mean readable: "fromRight" passes here, yet findGetter returns
// null for it.
bool ComponentAnchors::isAnchorProperty (const juce::String& name)
{
    return getAnchorNames().contains (name);
}

// A start of 10 and a size of 25 give 10 + 12 = 22, never 22.5.
float ComponentAnchors::centreOf (int start, int size) noexcept
{
    return static_cast<float> (start + size / 2); // the division rounds toward zero
}

ComponentAnchors::Getter ComponentAnchors::findGetter (const juce::Identifier& anchorName)
{
    const auto& table = readableAnchors();
    const auto found = table.find (anchorName);
    return found != table.end() ? found->second : nullptr;
}
} // namespace velmo::mvc
