#pragma once

#include "velmo_mvc/mvc/collections/ListModelDefinition.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_vlang/core/IdentifierHash.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmo::mvc
{
/** A variable-length ordered list of item models, normally all made from the element
    definition its definition names. Every change is made at once (no transaction: the list
    changes and its collection observers hear of it on the spot) or recorded in a transaction,
    which makes a list transaction item when performed, so the change can be undone.
    Look-ups by property value can be sped up by search maps. */
class ListModelNode : public CollectionModelNode
{
public:
    class SearchMap;
    class ListTransactionItem;
    class ListAppendTransactionItem;
    class ListChangeTransactionItem;

    static inline const juce::Identifier typeIdentifier { "listModel" };

    using Items = std::vector<std::shared_ptr<ModelNode>>;
    using Predicate = std::function<bool (std::shared_ptr<ModelNode>)>;
    using KeyFunction = std::function<std::vector<juce::var> (const juce::var&)>;

    explicit ListModelNode (std::shared_ptr<const ListModelDefinition> definition);
    ~ListModelNode() override;

    juce::Identifier getTypeIdentifier() const override { return typeIdentifier; }

    std::shared_ptr<const ListModelDefinition> getListDefinition() const { return listDefinition; }

    //==============================================================================
    /** Appends the item. */
    void addListItem (std::shared_ptr<ModelNode> item, ModelTransaction* transaction);
    /** Inserts the item before the one now at the index (0 to the item count). */
    void addListItem (int index, std::shared_ptr<ModelNode> item, ModelTransaction* transaction);
    /** Removes the item at the index (0 to the item count less one). */
    void removeListItem (int index, ModelTransaction* transaction);
    /** Removes this very node. Done at once: whether it was found; recorded: always true. */
    bool removeListItem (std::shared_ptr<ModelNode> item, ModelTransaction* transaction);
    /** Removes every item (empty tag) or the items whose definition carries the tag, last first. */
    void clearListItems (ModelTransaction* transaction, const juce::Identifier& tag = {});

    //==============================================================================
    std::shared_ptr<ModelNode> getListItem (int index) const;
    const Items& getItems() const override { return items; }

    std::shared_ptr<ModelNode> findListItem (const Predicate& predicate) const;
    std::optional<std::pair<int, std::shared_ptr<ModelNode>>> findListItemWithIndex (const Predicate& predicate) const;
    /** Through the flat search map of the property when there is one (no scan), else a scan in list order. */
    std::shared_ptr<ModelNode> findListItemByProperty (const juce::Identifier& property, const juce::var& value) const;
    std::vector<std::shared_ptr<ModelNode>> findListItemsByProperty (const juce::Identifier& property, const juce::var& value) const;

    //==============================================================================
    /** Builds a search map on the property; one already there under that name is replaced. */
    void addSearchMap (const juce::Identifier& property, bool recursive, KeyFunction keyFunction = {});
    bool removeSearchMap (const juce::Identifier& property, bool recursive);
    SearchMap* getSearchMap (const juce::Identifier& property, bool recursive) const;

    /** Tells the chosen phase-5 collection observers of every current item as if just inserted (or removed). */
    void replayItemsInserted (const std::vector<unsigned long>& observerIds);
    void replayItemsRemoved (const std::vector<unsigned long>& observerIds);

    //==============================================================================
    void copyFrom (const ModelNode& other, bool deep, ModelTransaction* transaction) override;
    void resetToDefault (bool deep, ModelTransaction* transaction) override;
    void writeElementsState (juce::ValueTree& state, const juce::Identifier& tag) const override;
    bool readElementsState (const juce::ValueTree& state, const juce::Identifier& tag, ModelTransaction* transaction) override;

    //==============================================================================
    // Collection notifications, to this list's collection observers of one phase.
    void notifyItemsChanged (int phase);
    void notifyItemInserted (int index, int phase);
    void notifyItemRemoved (int index, int phase);
    void firePendingItemsChanged (int phase);

private:
    void buildInitialItems();
    void insertDirect (int index, std::shared_ptr<ModelNode> item);
    void removeDirect (int index);
    /** Calls the chosen callback of the chosen phase-5 collection observers once per current item. */
    void replayItems (const std::vector<unsigned long>& observerIds, std::function<void (int)> ModelObserverSpec::*which);
    std::shared_ptr<const ModelDefinition> loadElementDefinition() const;

    // Used by the transaction items.
    void markCollectionObserversPending (int phase);
    void insertItemWithNotifications (int index, std::shared_ptr<ModelNode> item);
    void eraseItemWithNotifications (int index);

    using SearchMaps = std::unordered_map<juce::Identifier, std::unique_ptr<SearchMap>, velmo::vlang::IdentifierHash>;

    std::shared_ptr<const ListModelDefinition> listDefinition;
    SearchMaps flatSearchMaps;
    SearchMaps recursiveSearchMaps;
};
} // namespace velmo::mvc
