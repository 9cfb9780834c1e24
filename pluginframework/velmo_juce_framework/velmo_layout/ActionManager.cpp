/*
 * Keeps action targets in two places that share ownership: a tree with one node per path segment,
 * used to resolve paths, and a flat list, used to spot duplicates and to remove by path.
 * registerTarget grows the tree and fills both, while unregisterTarget prunes a whole subtree from
 * both. createAction resolves a path through findTargetNode and binds a new action to the target
 * found there, and loadActions calls it for the children of a value tree. Targets therefore have
 * to be registered before the actions that name them are loaded.
 */
#include "velmo_layout/ActionManager.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/IdentifierCache.h"

#include <algorithm>
#include <cstring>

namespace velmo::layout
{
namespace
{
// Empty pieces are dropped, so "/a//b/" and "a/b" both give a, b, while "/" gives no segments at
// all.
juce::StringArray segmentsOf (const juce::String& path)
{
    juce::StringArray segments;
    segments.addTokens (path, "/", "");
    segments.removeEmptyStrings();
    return segments;
}

/** Calls the function with each segment segmentsOf would give, in order, until it answers
    false; false then. */
template <typename Function>
bool forEachSegment (const juce::String& path, Function&& function)
{
    // '/' is one byte in UTF-8 and never part of a longer character.
    const char* start = path.toRawUTF8();
    for (const char* end = start;; ++end)
    {
        if (*end != '/' && *end != '\0')
            continue;
        // An empty run between two slashes is skipped. The call comes before the end-of-text check
        // below, so that a last segment without a closing slash is still delivered.
        if (end > start && ! function (juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (end))))
            return false;
        if (*end == '\0')
            return true;
        start = end + 1;
    }
}

/** Whether the path lies at or below the base path, segment by segment. */
bool isAtOrBelow (const juce::StringArray& path, const juce::StringArray& base)
{
    if (path.size() < base.size())
        return false;
    // Whole segments are compared, so "/ab" is not below "/a". An empty base has nothing to
    // compare and matches every path.
    for (int i = 0; i < base.size(); ++i)
        if (path[i] != base[i])
            return false;
    return true;
}

/** A path written the one way segmentsOf reads it back: "/", or "/" before each segment,
    none of them empty. */
bool isPlainPath (const juce::String& path)
{
    // '/' is one byte in UTF-8 and never part of a longer character.
    const char* text = path.toRawUTF8();
    const auto size = std::strlen (text);
    if (size == 1)
        return text[0] == '/';
    // "/a/b" passes; "a/b", "/a/" and "/a//b" do not, nor does an empty text, and their callers
    // have to split them instead.
    return size > 1 && text[0] == '/' && text[size - 1] != '/' && std::strstr (text, "//") == nullptr;
}

/** isAtOrBelow for two plain paths, without splitting them. */
bool isPlainPathAtOrBelow (const juce::String& path, const juce::String& base)
{
    const char* baseText = base.toRawUTF8();
    const auto baseSize = std::strlen (baseText);
    if (baseSize == 1)
        return true; // "/"
    const char* pathText = path.toRawUTF8();
    // The byte after the shared prefix must end a segment: for the base "/a", "/a/b" has '/' there
    // and matches, while "/ab" has 'b' and does not. Reading it is in bounds because the prefix
    // matched in full.
    return std::strncmp (pathText, baseText, baseSize) == 0 && (pathText[baseSize] == '\0' || pathText[baseSize] == '/');
}

/** Splits at every comma without trimming; an empty text gives no pieces. */
juce::StringArray splitAtCommas (const juce::String& text)
{
    juce::StringArray pieces;
    if (text.isEmpty())
        return pieces;
    int from = 0;
    for (;;)
    {
        // Empty pieces are kept: "x,,y" gives three pieces and "x," gives two, the last one empty.
        const int comma = text.indexOfChar (from, ',');
        if (comma < 0)
        {
            pieces.add (text.substring (from));
            return pieces;
        }
        pieces.add (text.substring (from, comma));
        from = comma + 1;
    }
}

juce::Identifier identifierOf (const juce::String& text)
{
    return velmo::IdentifierCache::get (text);
}
} // namespace

ActionManager::ActionManager (LayoutClock& layoutClock) : clock (layoutClock) {}

bool ActionManager::hasTarget (const juce::Identifier& path) const
{
    return std::any_of (targets.begin(), targets.end(), [&path] (const auto& t) { return t->id == path; });
}

void ActionManager::registerTarget (const juce::Identifier& path, Target::Dispatcher dispatcher)
{
    if (hasTarget (path))
    {
        VELMO_LOG_WARN ("Target: " << path.toString() << " already registered (hasTarget(identifier))");
        return;
    }

    if (root == nullptr)
        root = std::make_shared<TargetNode>();

    auto* node = root.get();
    for (const auto& segment : segmentsOf (path.toString()))
    {
        // The lookup inserts an empty entry for a new name, which is filled at once. Nodes on the
        // way to the path are created without a target of their own.
        auto& child = node->children[segment];
        if (child == nullptr)
        {
            child = std::make_shared<TargetNode>();
            // A plain pointer is enough here, since the parent owns the child through its map; a
            // shared one would form a cycle.
            child->parent = node;
        }
        node = child.get();
    }

    // Catches what the comparison of identifiers above cannot: "/a" and "/a/" are different
    // identifiers but lead to the same node.
    if (node->target != nullptr)
    {
        VELMO_LOG_ERROR ("Target " << path.toString() << " already registered (nodeToInit has target).");
        return;
    }

    node->target = std::make_shared<Target> (Target { path, std::move (dispatcher) });
    targets.push_back (node->target);
}

void ActionManager::unregisterTarget (const juce::Identifier& path)
{
    const auto segments = segmentsOf (path.toString());

    if (root != nullptr)
    {
        // The root has no segments, so the walk below would remove nothing. Dropping the tree does
        // it, and the next registration starts a new one.
        if (path.toString() == "/")
        {
            root.reset();
        }
        else
        {
            auto* node = root.get();
            for (int i = 0; i < segments.size() && node != nullptr; ++i)
            {
                const auto child = node->children.find (segments[i]);
                if (child == node->children.end())
                    node = nullptr; // nothing registered at the path
                else if (i == segments.size() - 1)
                    node->children.erase (child); // the path's node and its whole subtree
                else
                    node = child->second.get();
            }
        }
    }

    // The targets at and below the path left the tree with it.
    const auto& pathText = path.toString();
    // Two plain paths can be compared as text. If either one is written differently, both are
    // compared by their segments, so that "/a/" still covers "/a/b".
    const bool plainPath = isPlainPath (pathText);
    targets.erase (std::remove_if (targets.begin(), targets.end(),
                                   [&] (const auto& t) {
                                       if (t->id == path)
                                           return true;
                                       const auto& id = t->id.toString();
                                       if (plainPath && isPlainPath (id))
                                           return isPlainPathAtOrBelow (id, pathText);
                                       return isAtOrBelow (segmentsOf (id), segments);
                                   }),
                   targets.end());
}

void ActionManager::removeAllTargets()
{
    // The nodes hold their targets too, so paths keep resolving after this call.
    targets.clear();
}

std::shared_ptr<ActionManager::TargetNode> ActionManager::findTargetNode (const juce::String& path, const juce::String& startPath) const
{
    const auto childNamed = [] (TargetNode* node, const juce::String& name) -> TargetNode* {
        const auto found = node->children.find (name);
        return found == node->children.end() ? nullptr : found->second.get();
    };

    // One of the two must start at the root. An absolute path makes the start path irrelevant, and
    // it is then not looked at.
    if (! path.startsWith ("/") && ! startPath.startsWith ("/"))
    {
        VELMO_LOG_ERROR ("Path is not absolute: " << startPath);
        return {};
    }
    if (root == nullptr)
    {
        VELMO_LOG_ERROR ("Could not find the given target.");
        return {};
    }

    auto* node = root.get();
    if (! path.startsWith ("/"))
    {
        // Names in the start path are looked up literally; ".." is given its meaning in the second
        // walk alone.
        const bool found = forEachSegment (startPath, [&] (const juce::String& segment) {
            node = childNamed (node, segment);
            return node != nullptr;
        });
        if (! found)
        {
            VELMO_LOG_ERROR ("Could not find start path.");
            return {};
        }
    }

    // For the start path "/a/b" and the path "../c" the walk begins at b, goes up to a and ends at
    // c. It stops at the first missing name, so a null node is not followed.
    const bool found = forEachSegment (path, [&] (const juce::String& segment) {
        if (segment == "..")
        {
            // At the root ".." stays where it is, so surplus steps up do no harm.
            if (node->parent != nullptr)
                node = node->parent;
            return true;
        }
        node = childNamed (node, segment);
        return node != nullptr;
    });
    if (! found)
    {
        VELMO_LOG_ERROR ("Could not find the given target.");
        return {};
    }

    // The walk used plain pointers, but the caller gets shared ownership. That is held by the root
    // member or by the parent's map, which is searched for the node.
    if (node == root.get())
        return root;
    for (const auto& [name, child] : node->parent->children)
        if (child.get() == node)
            return child;
    return {};
}

std::shared_ptr<Action> ActionManager::createAction (const juce::Identifier& actionId,
                                                     const juce::String& targetPath,
                                                     int maxUpdateRateMs,
                                                     const juce::String& startPath)
{
    const auto node = findTargetNode (targetPath, startPath);
    // A node may exist without a target: registering "/a/b" alone also creates a node for "/a".
    if (node == nullptr || node->target == nullptr)
    {
        VELMO_LOG_ERROR ("Cannot find path" << targetPath);
        return {};
    }
    return std::make_shared<Action> (actionId, node->target, maxUpdateRateMs, clock);
}

bool loadActions (ActionDispatcher& table, ActionManager& manager, const juce::String& startPath, const juce::ValueTree& actionsTree)
{
    static const juce::Identifier actionsType ("actions"), actionType ("action"), idAttribute ("id"),
        targetAttribute ("target"), rateAttribute ("maxUpdateRateMs"), eventAttribute ("event");

    // Cleared before any check, so that every false result leaves an empty table rather than the
    // previous actions.
    table.clear();
    if (! actionsTree.isValid() || actionsTree.getType() != actionsType)
        return false;

    const auto& eventNames = Action::getEventNames();
    for (const auto& child : actionsTree)
    {
        if (child.getType() != actionType)
        {
            VELMO_LOG_ERROR ("Invalid actions data.");
            table.clear();
            return false;
        }

        auto targetPath = child[targetAttribute].toString();
        // Without a target the action goes to the start path itself, which then has to be
        // absolute.
        if (targetPath.isEmpty())
            targetPath = startPath;
        const int rate = child.hasProperty (rateAttribute) ? static_cast<int> (child[rateAttribute]) : -1;
        auto action = manager.createAction (identifierOf (child[idAttribute].toString()), targetPath, rate, startPath);
        if (action == nullptr)
        {
            VELMO_LOG_ERROR ("Cannot create action");
            table.clear();
            return false;
        }

        // An empty event attribute gives no pieces, so the action is created but listed under no
        // event.
        for (const auto& piece : splitAtCommas (child[eventAttribute].toString()))
        {
            // The position in the name list becomes the event type, so the list and the enum must
            // keep the same order.
            const int eventId = eventNames.indexOf (piece); // exact, case-sensitive
            if (eventId < 0)
            {
                VELMO_LOG_ERROR ("Invalid action event type.");
                // Also drops the actions that earlier children have already added, so that a
                // partly filled table is not left behind.
                table.clear();
                return false;
            }
            // The same action object is listed under each of its events, not a copy for each.
            table.addAction (static_cast<Action::EventType> (eventId), action);
        }
    }
    return true;
}
} // namespace velmo::layout
