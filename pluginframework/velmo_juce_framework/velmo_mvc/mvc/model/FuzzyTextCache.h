#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace velmo::mvc
{
/** The texts a fuzzy search reads from model nodes, kept between searches: per node the text
    of each searched property and, for a search through a model property, the node held there.
    A node's entry is read from the node once and then kept true by observers on the node: a
    change of a searched property (or of the holding property) marks the entry to be read
    again, and the node's destruction drops it. The last list of nodes searched is kept with
    its entries in order, so a search over the same list again (the next keystroke) finds every
    entry without a look-up and reads no node. A property that answers through a getter is
    never kept: it is read at every search. One cache per list of searched property names,
    shared by every search over those names. */
class FuzzyTextCache : public std::enable_shared_from_this<FuzzyTextCache>
{
public:
    /** The cache of searches over these names, made on first use. */
    static std::shared_ptr<FuzzyTextCache> forNames (const std::vector<juce::String>& propertyNames);

    explicit FuzzyTextCache (std::vector<juce::String> propertyNames);

    /** One node's texts, in the order of the names (empty for a property the node lacks). */
    struct Entry
    {
        std::vector<juce::String> texts;
        bool textsValid = false;
        bool textsObserved = false;
        /** For searches through a model property: the node held there (null for none) and
            whether the node declares that property at all. */
        ModelNode* held = nullptr;
        /** The held node's own entry; a held node outlives its holders' hold on it. */
        struct Entry* heldEntry = nullptr;
        bool declaresHolder = false;
        bool heldValid = false;
        bool heldObserved = false;
    };

    /** The texts of the node, read from it when not kept. */
    const std::vector<juce::String>& textsOf (ModelNode& node, Entry& entry);
    /** The node whose texts are searched for the model: the model itself, or the node held in
        its property when it declares it (null when it holds none); searchedEntry is set to that
        node's entry. */
    ModelNode* searchedNodeOf (ModelNode& model, Entry& entry, const juce::Identifier& holderProperty, Entry*& searchedEntry);

    /** The entries of the models, in their order (null for an empty model), made when missing. */
    const std::vector<Entry*>& entriesOf (const std::vector<std::shared_ptr<ModelNode>>& models);
    /** The entry of one node, made when missing. */
    Entry& entryOf (ModelNode& node);

    /** The searched texts of the last list, each distinct text read once for scoring
        (FuzzyQuery::prepare): distinct text d spans offsets[d] to offsets[d + 1] of lower and
        shapes, and text p of model i is distinct text textOf[i * names + p], or noText where
        the model, the node it searches or the property is missing or the text is empty. Texts
        repeat (authors, categories), so a keystroke scores each distinct one once. */
    struct PreparedList
    {
        static constexpr std::uint32_t noText = 0xffffffffu;

        std::vector<juce::juce_wchar> lower;
        std::vector<std::uint8_t> shapes;
        std::vector<std::uint32_t> offsets;
        std::vector<std::uint32_t> textOf;

        size_t getNumDistinctTexts() const noexcept { return offsets.size() - 1; }
    };

    /** The prepared texts of the models, searched through holderProperty when
        throughProperty is set. Kept while no searched text, holder or node of the list changes,
        so the next keystroke over the same list reads nothing else; read afresh otherwise, and
        at every search of a list holding a property that answers through a getter. */
    const PreparedList& preparedTextsOf (const std::vector<std::shared_ptr<ModelNode>>& models, bool throughProperty,
                                         const juce::Identifier& holderProperty);

    /** Held while a search reads or fills the cache; observers take it too (a getter read by a
        search may change a node, so the same thread may take it again). */
    std::recursive_mutex& getLock() noexcept { return lock; }

private:
    void observeTexts (ModelNode& node, Entry& entry);
    void observeHolder (ModelNode& node, Entry& entry, const juce::Identifier& holderProperty);
    /** Observers that mark the node's entry to be read again when one of the properties changes. */
    void invalidateOnChange (ModelNode& node, const juce::StringArray& properties, bool Entry::*valid);
    void watchDestruction (ModelNode& node);
    void forget (const ModelNode* node);
    /** Something a prepared list may hold has changed. */
    void preparedListChanged() noexcept
    {
        ++changes;
        preparedValid = false;
    }

    const std::vector<juce::String> names;
    std::vector<juce::Identifier> identifiers;
    std::unordered_map<const ModelNode*, Entry> entries;
    std::vector<const ModelNode*> lastModels;
    std::vector<Entry*> lastEntries;
    PreparedList prepared;
    bool preparedValid = false, preparedThroughProperty = false;
    juce::Identifier preparedHolder;
    juce::uint64 changes = 0;
    std::recursive_mutex lock;
};
} // namespace velmo::mvc
