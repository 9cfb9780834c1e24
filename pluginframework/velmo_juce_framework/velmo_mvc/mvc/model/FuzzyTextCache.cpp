/*
 * Keeps the texts of model nodes between searches, in two layers: an entry per node, and one
 * prepared list for the last search. A search calls preparedTextsOf with the lock held; it finds
 * the entries, reads the stale ones and gathers the distinct texts for scoring. Observers on the
 * nodes mark entries stale and invalidate the prepared list, and a node's destruction removes its
 * entry. Observers hold the cache weakly, so it has to be owned by a shared_ptr, as forNames
 * arranges.
 */
#include "velmo_mvc/mvc/model/FuzzyTextCache.h"

#include "velmo_core/utils/FuzzyMatch.h"
#include "velmo_mvc/mvc/observers/ModelObservable.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

#include <map>

namespace velmo::mvc
{
// The key is the exact list, order included: title then author uses a different cache from author
// then title, because texts are stored by position.
std::shared_ptr<FuzzyTextCache> FuzzyTextCache::forNames (const std::vector<juce::String>& propertyNames)
{
    static std::mutex cachesLock;
    static std::map<std::vector<juce::String>, std::shared_ptr<FuzzyTextCache>> caches;

    const std::lock_guard<std::mutex> held (cachesLock);
    auto& cache = caches[propertyNames];
    if (cache == nullptr)
        cache = std::make_shared<FuzzyTextCache> (propertyNames);
    return cache;
}

FuzzyTextCache::FuzzyTextCache (std::vector<juce::String> propertyNames) : names (std::move (propertyNames))
{
    identifiers.reserve (names.size());
    // An empty name gets a null identifier rather than being left out, so identifiers and names
    // share the same indices.
    for (const auto& name : names)
        identifiers.push_back (name.isNotEmpty() ? juce::Identifier (name) : juce::Identifier());
}

FuzzyTextCache::Entry& FuzzyTextCache::entryOf (ModelNode& node)
{
    // Pointers to map elements survive rehashing, which lets lastEntries and heldEntry keep them
    // until the entry is erased.
    auto [found, made] = entries.try_emplace (&node);
    if (made)
        watchDestruction (node);
    return found->second;
}

const std::vector<FuzzyTextCache::Entry*>& FuzzyTextCache::entriesOf (const std::vector<std::shared_ptr<ModelNode>>& models)
{
    // Compares addresses position by position, so the same nodes in another order count as a new
    // list.
    bool same = lastModels.size() == models.size();
    for (size_t i = 0; same && i < models.size(); ++i)
        same = lastModels[i] == models[i].get();
    if (same)
        return lastEntries;

    preparedListChanged();
    lastModels.resize (models.size());
    lastEntries.resize (models.size());
    for (size_t i = 0; i < models.size(); ++i)
    {
        lastModels[i] = models[i].get();
        lastEntries[i] = models[i] != nullptr ? &entryOf (*models[i]) : nullptr;
    }
    return lastEntries;
}

const std::vector<juce::String>& FuzzyTextCache::textsOf (ModelNode& node, Entry& entry)
{
    if (entry.textsValid)
        return entry.texts;

    entry.texts.resize (names.size());
    bool keep = true;
    for (size_t p = 0; p < names.size(); ++p)
    {
        const auto* info = node.getPropertyInfoAt (node.getPropertySlot (identifiers[p]));
        // One getter makes the whole entry stale again: with a plain title and a computed rating,
        // both are read at the next search.
        keep = keep && (info == nullptr || ! info->getter);
        entry.texts[p] = info != nullptr ? info->getValue().toString() : juce::String();
    }
    // Observers stay on the node after an invalidation, so they are added once per entry and not
    // at every read.
    if (! entry.textsObserved)
        observeTexts (node, entry);
    entry.textsValid = keep;
    return entry.texts;
}

const FuzzyTextCache::PreparedList& FuzzyTextCache::preparedTextsOf (const std::vector<std::shared_ptr<ModelNode>>& models,
                                                                     bool throughProperty, const juce::Identifier& holderProperty)
{
    // Has to come before the check below, because a different list clears preparedValid.
    const auto& listEntries = entriesOf (models);
    if (preparedValid && preparedThroughProperty == throughProperty && (! throughProperty || preparedHolder == holderProperty))
        return prepared;

    // Observers raise this counter when a node changes, so comparing it at the end reveals changes
    // made during the reading.
    const auto changesBefore = changes;
    bool keep = true;
    prepared.lower.clear();
    prepared.shapes.clear();
    // The leading 0 is the start of the first text, and it keeps getNumDistinctTexts at 0 for an
    // empty list, where an empty vector would wrap around.
    prepared.offsets.assign (1, 0);
    prepared.textOf.clear();
    prepared.textOf.reserve (models.size() * names.size());
    const std::vector<juce::String> noTexts;

    struct TextHash
    {
        size_t operator() (const juce::String& text) const noexcept { return (size_t) text.hashCode64(); }
    };
    std::unordered_map<juce::String, std::uint32_t, TextHash> distinct;

    for (size_t i = 0; i < models.size(); ++i)
    {
        const std::vector<juce::String>* texts = &noTexts;
        if (auto* entry = listEntries[i])
        {
            if (throughProperty)
            {
                Entry* searchedEntry = nullptr;
                auto* searched = searchedNodeOf (*models[i], *entry, holderProperty, searchedEntry);
                keep = keep && entry->heldValid;
                if (searched != nullptr && searchedEntry != nullptr)
                {
                    texts = &textsOf (*searched, *searchedEntry);
                    keep = keep && searchedEntry->textsValid;
                }
            }
            else
            {
                texts = &textsOf (*models[i], *entry);
                keep = keep && entry->textsValid;
            }
        }

        for (size_t p = 0; p < names.size(); ++p)
        {
            if (p >= texts->size() || (*texts)[p].isEmpty())
            {
                prepared.textOf.push_back (PreparedList::noText);
                continue;
            }
            // The number offered is the count so far, which is the next free index. Texts Bass,
            // Lead, Bass give 0, 1, 0 and are prepared twice, not three times. The comparison is
            // case-sensitive, so bass would be a fourth text with its own index.
            auto [found, isNew] = distinct.try_emplace ((*texts)[p], (std::uint32_t) prepared.getNumDistinctTexts());
            if (isNew)
            {
                FuzzyQuery::prepare ((*texts)[p], prepared.lower, prepared.shapes);
                prepared.offsets.push_back ((std::uint32_t) prepared.lower.size());
            }
            prepared.textOf.push_back (found->second);
        }
    }

    // A getter read above may have changed a node of the list: then the texts are read again next time.
    preparedValid = keep && changes == changesBefore;
    preparedThroughProperty = throughProperty;
    preparedHolder = holderProperty;
    return prepared;
}

// Gives the model itself when it lacks the property or holds itself there, the held node when
// there is one, and null with a null entry when the property is declared but empty. The caller
// then records no text for that model.
ModelNode* FuzzyTextCache::searchedNodeOf (ModelNode& model, Entry& entry, const juce::Identifier& holderProperty, Entry*& searchedEntry)
{
    if (! entry.heldValid)
    {
        const auto slot = model.getPropertySlot (holderProperty);
        const auto* info = model.getPropertyInfoAt (slot);
        entry.declaresHolder = slot != PropertySlots::notFound;
        entry.held = nullptr;
        entry.heldEntry = nullptr;
        if (info != nullptr)
            if (const auto* holder = PropertyTypeModel::getHolder (info->getValue()))
                entry.held = holder->node.get();
        if (entry.held != nullptr && entry.held != &model)
            entry.heldEntry = &entryOf (*entry.held);
        if (! entry.heldObserved)
            observeHolder (model, entry, holderProperty);
        // A getter may hand out a node of its own each time: such a holder is read at every search.
        entry.heldValid = info == nullptr || ! info->getter;
    }
    if (! entry.declaresHolder || entry.held == &model)
    {
        searchedEntry = &entry;
        return &model;
    }
    searchedEntry = entry.heldEntry;
    return entry.held;
}

void FuzzyTextCache::observeTexts (ModelNode& node, Entry& entry)
{
    entry.textsObserved = true;
    juce::StringArray observed;
    for (const auto& name : names)
        if (name.isNotEmpty() && node.hasProperty (name))
            observed.add (name);
    invalidateOnChange (node, observed, &Entry::textsValid);
}

void FuzzyTextCache::observeHolder (ModelNode& node, Entry& entry, const juce::Identifier& holderProperty)
{
    entry.heldObserved = true;
    if (node.hasProperty (holderProperty.toString()))
        invalidateOnChange (node, juce::StringArray (holderProperty.toString()), &Entry::heldValid);
}

// The member pointer selects which flag to clear, so the same code serves textsValid and
// heldValid.
void FuzzyTextCache::invalidateOnChange (ModelNode& node, const juce::StringArray& properties, bool Entry::*valid)
{
    if (properties.isEmpty())
        return;

    // The weak pointer keeps the node's observers from prolonging the cache's life, and the node's
    // address serves only as a look-up key.
    std::weak_ptr<FuzzyTextCache> weak = weak_from_this();
    const auto* key = &node;
    const auto invalidate = [weak, key, valid] {
        if (auto cache = weak.lock())
        {
            const std::lock_guard<std::recursive_mutex> held (cache->lock);
            // Uses find, so a late notification cannot bring back an entry that forget has erased.
            if (auto found = cache->entries.find (key); found != cache->entries.end())
                found->second.*valid = false;
            cache->preparedListChanged();
        }
    };
    // At the first commit of a transaction and again once all its values are in.
    node.addObservers ({ ModelObserverSpec (properties, ModelObserverSpec::didChangeImmediate, invalidate),
                         ModelObserverSpec (properties, ModelObserverSpec::didChange, invalidate) });
}

void FuzzyTextCache::watchDestruction (ModelNode& node)
{
    std::weak_ptr<FuzzyTextCache> weak = weak_from_this();
    const auto* key = &node;
    node.observable->addDestroyObserver (ModelObserverSpec ([weak, key] {
                                             if (auto cache = weak.lock())
                                                 cache->forget (key);
                                         }),
                                         0);
}

void FuzzyTextCache::forget (const ModelNode* node)
{
    // A held node outlives every holder that holds it (the holder's value shares it), so no
    // kept holder points at a node that goes.
    const std::lock_guard<std::recursive_mutex> held (lock);
    entries.erase (node);
    preparedListChanged();
    // The remembered list may contain the erased entry's pointer, and a new node could be created
    // at the same address and wrongly match the old list. Clearing both vectors forces entriesOf
    // to rebuild them.
    lastModels.clear();
    lastEntries.clear();
}
} // namespace velmo::mvc
