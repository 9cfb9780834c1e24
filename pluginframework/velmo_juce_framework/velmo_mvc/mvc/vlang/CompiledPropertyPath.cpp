/*
 * Turns a reference text into a form, a list of steps and a property name, then follows those
 * steps through a live model. compile does the text work once; locate walks the links on each call
 * and gives raw pointers, and resolve calls locate and adds shared ownership of the node. Between
 * calls the one thing remembered is the slot last found, together with the slot table it came
 * from.
 */
#include "velmo_mvc/mvc/vlang/CompiledPropertyPath.h"

#include "velmo_mvc/mvc/collections/CollectionModelNode.h"

namespace velmo::mvc::vlang
{
namespace
{
/** The steps of a "/"-separated model path, read the way ModelNode::findSubModel reads it. */
void compileModelPath (CompiledPropertyPath& compiled, const juce::String& path)
{
    compiled.fromRoot = path.startsWithChar ('/');

    juce::StringArray pieces;
    pieces.addTokens (path, "/", {});

    for (auto& piece : pieces)
    {
        if (piece.isEmpty())
            continue;

        // A piece can hold a name, indices or both: "items[2][0]" gives the steps items, 2 and 0,
        // while "[3]" has no name step and indexes the node reached so far.
        const auto open = piece.indexOfChar ('[');
        if (open != 0)
            compiled.steps.push_back ({ juce::Identifier (open < 0 ? piece : piece.substring (0, open)), -1 });
        if (open < 0)
            continue;

        for (int i = open; i < piece.length() && piece[i] == '[';)
        {
            const auto close = piece.indexOfChar (i, ']');
            const auto index = close < 0 ? -1 : piece.substring (i + 1, close).getIntValue();
            // Step uses -1 to mark a named sub-model, so a negative index must never be stored as
            // a step. The whole path is given up instead, and locate returns nothing for it.
            if (index < 0)
            {
                compiled.unreachable = true;
                return;
            }
            compiled.steps.push_back ({ {}, index });
            i = close + 1;
        }
    }
}
} // namespace

std::shared_ptr<const CompiledPropertyPath> CompiledPropertyPath::compile (const juce::String& reference)
{
    auto compiled = std::make_shared<CompiledPropertyPath>();
    compiled->source = reference;

    if (reference.isEmpty())
        return compiled;

    juce::StringArray pieces;
    pieces.addTokens (reference, ":", {});
    // Goes backwards so that a removal does not shift pieces still to be checked. Blank pieces do
    // not count: ":gain" is left with one piece and becomes an own property.
    for (int i = pieces.size(); --i >= 0;)
        if (pieces[i].trim().isEmpty())
            pieces.remove (i);

    if (pieces.size() == 1)
    {
        if (! pieces[0].containsChar ('/'))
        {
            compiled->form = Form::ownProperty;
            compiled->propertyName = pieces[0];
        }
        return compiled;
    }

    if (pieces.size() == 2 || pieces.size() == 3)
    {
        // The last piece is the property and the one before it the path, so "x:a/b:gain" and
        // "a/b:gain" compile to the same steps.
        compiled->form = Form::modelPath;
        compiled->propertyName = pieces[pieces.size() - 1];
        compileModelPath (*compiled, pieces[pieces.size() - 2]);
    }

    return compiled;
}

int CompiledPropertyPath::findSlot (const ModelNode& node) const
{
    if (node.propertyInfos.empty())
        return PropertySlots::notFound;

    // The cached slot counts only for the table it was found in, so a node with another table
    // causes a new lookup. A failed lookup is remembered too.
    const auto* slots = &node.propertyInfos.getSlots();
    if (found.slots != slots)
        found = { slots, slots->find (propertyName) };
    return found.slot;
}

std::optional<CompiledPropertyPath::Location> CompiledPropertyPath::locate (ModelNode& from) const
{
    // Here a missing property means no location, whereas a model path whose node exists still
    // gives a location, with a null info.
    if (form == Form::ownProperty)
    {
        const auto slot = findSlot (from);
        if (slot == PropertySlots::notFound)
            return std::nullopt;
        return Location { &from, nullptr, from.propertyInfos.withDefinition (slot) };
    }

    if (form != Form::modelPath || unreachable)
        return std::nullopt;

    // Raw pointers down the path; the node at its end is shared only by resolve.
    ModelNode* current = fromRoot ? from.root : &from;
    const std::shared_ptr<ModelNode>* holder = nullptr;

    for (const auto& step : steps)
    {
        if (step.itemIndex < 0)
        {
            auto link = current->subModels.find (step.subModel);
            if (link == current->subModels.end())
            {
                // A sub-model may be created by the walk itself. The link is then looked up again,
                // because holder has to point at the shared pointer stored in the map, not at the
                // returned one.
                if (current->makeSubModelOnDemand (step.subModel.toString()) == nullptr)
                    return std::nullopt;
                link = current->subModels.find (step.subModel);
                if (link == current->subModels.end())
                    return std::nullopt;
            }
            holder = &link->second;
        }
        else
        {
            auto* collection = dynamic_cast<CollectionModelNode*> (current);
            if (collection == nullptr || step.itemIndex >= collection->getNumItems())
                return std::nullopt;
            // Points into the collection's own storage, so a Location should be used before the
            // model's links or items change.
            holder = &collection->items[(size_t) step.itemIndex];
        }

        if (*holder == nullptr)
            return std::nullopt;
        current = holder->get();
    }

    return Location { current, holder, current->getPropertyInfoAt (findSlot (*current)) };
}

std::optional<ModelNodePropertyData> CompiledPropertyPath::resolve (ModelNode& from) const
{
    const auto location = locate (from);
    if (! location.has_value())
        return std::nullopt;

    // There is no holder when no step was taken, as for "/:gain", which ends at the root itself.
    // That node must already be owned by a shared pointer for shared_from_this to work.
    auto node = location->holder != nullptr ? *location->holder : location->node->shared_from_this();
    auto definition = location->info != nullptr ? location->info->getDefinition() : nullptr;
    return ModelNodePropertyData ({ std::move (node), propertyName, std::move (definition) });
}
} // namespace velmo::mvc::vlang
