/*
 * Turns a catalogue tree into entries found by model name, model id and parameter name. The
 * constructor walks the models in catalogue order and builds each entry from the model alone or,
 * for a clone, by merging the model over an entry built earlier. Both ways work on copies, settle
 * the parameter names before using them as keys, and end with the two pseudo-parameters. The map
 * by name owns the entries, and the map by id only points to them.
 */
#include "app/directory/ModelParameterMap.h"

#include "velmo_core/logmessage/Logger.h"

#include <algorithm>
#include <vector>

namespace velmo::malvor::common
{
namespace
{
    const juce::Identifier categoryType { "Category" };
    const juce::Identifier modelType { "Model" };
    const juce::Identifier parameterType { "Parameter" };
    const juce::Identifier nameProperty { "name" };
    const juce::Identifier idProperty { "id" };
    const juce::Identifier clonesProperty { "clones" };
    const juce::Identifier replacesProperty { "replaces" };
    const juce::Identifier indexProperty { "index" };

    bool isPseudoName (const juce::String& name)
    {
        return name == ModelParameterMap::bypassName || name == ModelParameterMap::muteBypassName;
    }

    // Goes through text, so the number 12 and the string " 12 " both read as 12; a missing or
    // non-numeric property reads as 0.
    int intOf (const juce::ValueTree& tree, const juce::Identifier& property)
    {
        return tree.getProperty (property).toString().trim().getIntValue();
    }

    /** A pseudo-parameter's tree: a copy of one made once for each name, at that index. */
    juce::ValueTree makePseudoParameter (const juce::String& name, int index)
    {
        static const auto prototypeOf = [] (const juce::String& pseudoName)
        {
            juce::ValueTree parameter (parameterType);
            parameter.setProperty (nameProperty, pseudoName, nullptr);
            parameter.setProperty ("type", "float", nullptr);
            parameter.setProperty ("defaultValue", "0.f", nullptr);
            parameter.setProperty ("min", "0.f", nullptr);
            parameter.setProperty ("max", "1.f", nullptr);
            return parameter;
        };
        // Made on the first call and only ever copied: a ValueTree is a handle to a shared node,
        // so without the copy all models would write their index into one node, which can have
        // only one parent.
        static const juce::ValueTree bypass = prototypeOf (ModelParameterMap::bypassName);
        static const juce::ValueTree muteBypass = prototypeOf (ModelParameterMap::muteBypassName);
        auto parameter = (name == ModelParameterMap::bypassName ? bypass : name == ModelParameterMap::muteBypassName ? muteBypass : prototypeOf (name)).createCopy();
        parameter.setProperty (indexProperty, index, nullptr);
        return parameter;
    }

    /** The entry shares the parameter's tree with the entry's model tree, itself a copy. */
    void enter (ModelParameterInfo& info, const juce::ValueTree& parameter, int index)
    {
        // Keyed by the name the tree bears now; a later rename would not move the key. If a name
        // comes twice, the later parameter takes the entry.
        info.parameters.insert_or_assign (parameter.getProperty (nameProperty).toString(), ParameterEntry { index, parameter });
    }

    // The caller passes the first index after the real parameters: with three of them, BYPASS gets
    // 3 and MUTEBYPASS 4.
    void appendPseudoParameters (ModelParameterInfo& info, int firstIndex)
    {
        int index = firstIndex;
        for (const auto& name : { ModelParameterMap::bypassName, ModelParameterMap::muteBypassName })
        {
            auto parameter = makePseudoParameter (name, index);
            info.modelTree.appendChild (parameter, nullptr);
            enter (info, parameter, index++);
        }
    }

    /** The model's own "Parameter" children numbered from 0, then the pseudo-parameters. */
    std::unique_ptr<ModelParameterInfo> makePlainEntry (const juce::ValueTree& model)
    {
        auto info = std::make_unique<ModelParameterInfo>();
        info->modelTree = model.createCopy();
        info->parameters.reserve ((size_t) info->modelTree.getNumChildren() + 2);
        ModelParameterMap::makeParameterNamesUnique (info->modelTree);

        int index = 0;
        for (auto child : info->modelTree)
        {
            // Children of other types stay in the tree but take no index, so the parameters are
            // numbered without gaps.
            if (! child.hasType (parameterType))
                continue;
            child.setProperty (indexProperty, index, nullptr);
            enter (*info, child, index++);
        }
        appendPseudoParameters (*info, index);
        return info;
    }

    /** The original's parameters (each overridden by the clone's parameter that "replaces" its
        index) at their indexes, then the clone's other parameters after them. Without an
        original only the latter remain, as the unit's repository keeps such a model. */
    std::unique_ptr<ModelParameterInfo> makeCloneEntry (const juce::ValueTree& model, const ModelParameterInfo* original)
    {
        auto own = model.createCopy();
        ModelParameterMap::makeParameterNamesUnique (own);

        juce::ValueTree tree (modelType);
        tree.setProperty (idProperty, model.getProperty (idProperty), nullptr);
        tree.setProperty (nameProperty, model.getProperty (nameProperty), nullptr);

        int appended = 0;
        if (original != nullptr)
        {
            // By index, so that the clone's tree keeps the original's order.
            std::vector<const ParameterEntry*> entries;
            // The original's pseudo-parameters are left out, since the clone gets its own pair
            // after the parameters it adds.
            for (const auto& [name, entry] : original->parameters)
                if (! isPseudoName (name))
                    entries.push_back (&entry);
            std::sort (entries.begin(), entries.end(), [] (auto* a, auto* b) { return a->index < b->index; });

            for (const auto* entry : entries)
            {
                // A copy, since the overrides below must not reach the original's entry and a node
                // can't sit under two parents.
                auto parameter = entry->parameterTree.createCopy();
                for (const auto& child : own)
                {
                    if (! child.hasType (parameterType) || ! child.hasProperty (replacesProperty)
                        || intOf (child, replacesProperty) != entry->index)
                        continue;
                    // Merged property by property: what the replacement doesn't set keeps the
                    // original's value. If several children replace the same index, the last one
                    // wins for each property they share.
                    for (int i = 0; i < child.getNumProperties(); ++i)
                        if (const auto property = child.getPropertyName (i); property != replacesProperty)
                            parameter.setProperty (property, child.getProperty (property), nullptr);
                }
                // Set after the merge, which may have copied over an "index" of the replacement's
                // own.
                parameter.setProperty (indexProperty, entry->index, nullptr);
                tree.appendChild (parameter, nullptr);
                ++appended;
            }
        }

        int next = appended;
        for (const auto& child : own)
        {
            // Replacing parameters are not appended, so one whose index the original lacks is
            // dropped.
            if (! child.hasType (parameterType) || child.hasProperty (replacesProperty))
                continue;
            auto parameter = child.createCopy();
            parameter.setProperty (indexProperty, next++, nullptr);
            tree.appendChild (parameter, nullptr);
        }

        auto info = std::make_unique<ModelParameterInfo>();
        info->modelTree = tree;
        // Needed a second time because a merged or added parameter may bear the name of an
        // inherited one. It comes before the entries are made, as the names are their keys.
        ModelParameterMap::makeParameterNamesUnique (info->modelTree);
        for (const auto& child : info->modelTree)
            enter (*info, child, intOf (child, indexProperty));
        // The size is read before the call adds anything: three inherited and two added
        // parameters, all named differently, give BYPASS 5 and MUTEBYPASS 6.
        appendPseudoParameters (*info, static_cast<int> (info->parameters.size()));
        return info;
    }
} // namespace

ModelParameterMap::ModelParameterMap (const juce::ValueTree& catalogue)
{
    models.max_load_factor (1.0f);

    for (const auto& category : catalogue)
    {
        if (! category.hasType (categoryType))
            continue;
        for (const auto& model : category)
        {
            if (! model.hasType (modelType))
                continue;
            const auto key = model.getProperty (nameProperty).toString();
            // The first model of a name wins, and a repeat is not entered by id either. The check
            // also ensures that the emplace below takes the entry; otherwise the map by id would
            // be left pointing to a freed one.
            if (models.count (key) > 0)
                continue;

            std::unique_ptr<ModelParameterInfo> info;
            if (model.hasProperty (clonesProperty))
            {
                const auto originalId = intOf (model, clonesProperty);
                // Finds only models already entered. An original that is itself a clone has been
                // merged by now, so chains of clones work when each follows its original.
                const auto found = modelsById.find (originalId);
                if (found == modelsById.end())
                    VELMO_LOG_ERROR ("Model parameter map: model " << key.quoted() << " clones " << originalId
                                                                   << ", which no earlier model is");
                info = makeCloneEntry (model, found != modelsById.end() ? found->second : nullptr);
            }
            else
            {
                info = makePlainEntry (model);
            }

            // Done before the move, which empties info; the pointer stays good because moving a
            // unique_ptr leaves its object in place. The first model of an id keeps it, and a
            // model without one counts as id 0.
            modelsById.try_emplace (intOf (info->modelTree, idProperty), info.get());
            models.emplace (key, std::move (info));
        }
    }
}

const ModelParameterInfo* ModelParameterMap::findModel (const juce::String& modelName) const
{
    const auto found = models.find (modelName);
    return found != models.end() ? found->second.get() : nullptr;
}

const ModelParameterInfo* ModelParameterMap::findModelById (int modelId) const
{
    const auto found = modelsById.find (modelId);
    return found != modelsById.end() ? found->second : nullptr;
}

const ParameterEntry* ModelParameterMap::findParameter (const juce::String& modelName, const juce::String& parameterName) const
{
    const auto* model = findModel (modelName);
    return model != nullptr ? model->findParameter (parameterName) : nullptr;
}

void ModelParameterMap::makeParameterNamesUnique (juce::ValueTree& modelTree)
{
    // These are handles to the children, not copies: renaming through them changes modelTree
    // itself.
    std::vector<juce::ValueTree> parameters;
    parameters.reserve ((size_t) modelTree.getNumChildren());
    for (const auto& child : modelTree)
        if (child.hasType (parameterType))
            parameters.push_back (child);

    // Most models name each parameter once: nothing to rename then. Told by the names'
    // hashes: two equal ones (a clash, or rarely two names sharing a hash) take the long way.
    {
        std::vector<juce::uint64> hashes;
        hashes.reserve (parameters.size());
        bool pseudo = false;
        for (const auto& parameter : parameters)
        {
            const auto& name = parameter.getProperty (nameProperty);
            pseudo = pseudo || (name.isString() && isPseudoName (name.toString()));
            hashes.push_back (name.toString().hash());
        }
        std::sort (hashes.begin(), hashes.end());
        if (! pseudo && std::adjacent_find (hashes.begin(), hashes.end()) == hashes.end())
            return;
    }

    // How many parameters bear each name, kept up to date as names change.
    std::unordered_map<juce::String, int> counts;
    for (const auto& parameter : parameters)
        ++counts[parameter.getProperty (nameProperty).toString()];

    for (const auto& parameter : parameters)
    {
        const auto name = parameter.getProperty (nameProperty).toString();
        auto count = counts[name];
        // Counted as a clash with the pseudo-parameter appended later, so a single "BYPASS"
        // becomes "BYPASS_1".
        if (count == 1 && isPseudoName (name))
            count = 2;
        if (count <= 1)
            continue;

        // Renames every current bearer of the name, the first included: two parameters "Gain"
        // become "Gain_1" and "Gain_2". When the outer loop reaches the second, it reads the new
        // name with a count of 1 and leaves it alone.
        int number = 1;
        for (auto other : parameters)
        {
            if (other.getProperty (nameProperty).toString() != name)
                continue;
            const auto renamed = name + "_" + juce::String (number++);
            other.setProperty (nameProperty, renamed, nullptr);
            --counts[name];
            ++counts[renamed];
        }
    }
}
} // namespace velmo::malvor::common
