/*
 * Turns a catalogue tree into categories, subcategories and models, and keeps the models in
 * display order. A build runs top down: the repository creates one category per table row, the
 * category picks the catalogue elements its row names, and the subcategory creates the models,
 * marks replaced ones and sorts. Hidden catalogue elements become subcategories that belong to no
 * category. All levels share the one index the repository owns, so its pointer has to be set
 * before a level is filled. Plug-in models enter only the index during a build and reach a list
 * through addPluginModels. A stop request leaves the tree partly filled and the repository
 * reporting itself as not built.
 */
#include "app/modelRepo/Repository.h"

#include "app/core/constants/ModelCategoryTable.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include <cstring>
#include <unordered_set>

namespace velmo::malvor::modelRepo
{
namespace
{
    const juce::Identifier modelsElement { "Models" };
    const juce::Identifier categoryElement { "Category" };
    const juce::Identifier modelElement { "Model" };
    const juce::Identifier idAttribute { "id" };
    const juce::Identifier hiddenAttribute { "hidden" };
    const juce::Identifier nameAttribute { "name" };
    const juce::Identifier blacklistAttribute { "blacklist" };

    // An empty function means "never stop"; sortModels and reorder pass one to run to the end.
    bool stopRequested (const std::function<bool()>& shouldStop) { return shouldStop && shouldStop(); }

    template <typename Node>
    std::shared_ptr<Node> createNode (const char* documentName)
    {
        // The result is empty when there is no factory and also when the node it made is not a
        // Node, because the cast then fails. Callers test for null before use.
        if (auto* factory = mvc::ModelFactory::getInstance())
            return std::dynamic_pointer_cast<Node> (factory->createModel (juce::String (documentName)));
        return {};
    }

    int intOf (const mvc::ModelNode& node, const char* name) { return static_cast<int> (node.get (name)); }

    /** Byte order of the UTF-8 texts, unsigned, the shorter first when it starts the longer. */
    bool nameBytesBefore (const juce::String& a, const juce::String& b)
    {
        // Only the common length is compared, then the lengths decide: "Amp" and "Amp 2" agree
        // over 3 bytes, and 3 < 5 puts "Amp" first. The order is case-sensitive, so "Zed" goes
        // before "amp".
        const auto* pa = a.toRawUTF8();
        const auto* pb = b.toRawUTF8();
        const auto la = std::strlen (pa);
        const auto lb = std::strlen (pb);
        const auto result = std::memcmp (pa, pb, std::min (la, lb));
        return result != 0 ? result < 0 : la < lb;
    }

    /** Whether model a goes before entry b. Not a strict weak ordering: the plug-in rule for
        cabinets can order three models in a circle. */
    bool goesBefore (const Model& a, const Model& b, const SubCategory::ModelSet* pinsTakenAsCleared)
    {
        // A pin cleared through a transaction that has not run yet still reads as its old number.
        // Models in the set count as 0 here whatever the property says.
        const auto pinOf = [pinsTakenAsCleared] (const Model& m)
        { return pinsTakenAsCleared != nullptr && pinsTakenAsCleared->count (&m) > 0 ? 0 : intOf (m, "pinned"); };
        const auto pa = pinOf (a);
        const auto pb = pinOf (b);
        // The larger pin number goes first: pins 5, 2 and 0 come out in that order. Names matter
        // only between equal pins, which includes two unpinned models.
        if (pa != pb)
            return pa > pb;

        const auto nameA = a.get ("name").toString();
        const auto nameB = b.get ("name").toString();

        // Both models have to sit in a plug-in subcategory for this rule. A mixed pair falls
        // through to the byte order of the names.
        if (a.getPluginSubCategory() != nullptr && b.getPluginSubCategory() != nullptr)
        {
            // A plug-in model defined in a hidden subcategory has no category: it counts as index 0.
            auto* categoryA = a.getSubCategory() != nullptr ? a.getSubCategory()->getCategory() : nullptr;
            auto* categoryB = b.getSubCategory() != nullptr ? b.getSubCategory()->getCategory() : nullptr;
            const auto ca = categoryA != nullptr ? categoryA->getIndex() : 0;
            const auto cb = categoryB != nullptr ? categoryB->getIndex() : 0;
            if (ca != cb)
                return ca < cb;
            // Natural order reads digits as numbers, so "Amp 2" goes before "Amp 10", and it
            // ignores case here. Equal names answer false both ways, which keeps the model already
            // in the sequence in front.
            if (nameA.compareNatural (nameB, false) >= 0)
                return false;
            // The subcategory id is asked only after the name test has passed, so a cabinet goes
            // first only with both the smaller name and the smaller id. Take "A" in subcategory 33
            // and "B" in 12: neither goes before the other, and the one inserted first stays
            // first. A category can only have been reached through its subcategory, so
            // getSubCategory() is not null here.
            if (categoryA != nullptr && categoryB != nullptr && categoryA->isCab() && categoryB->isCab())
                return a.getSubCategory()->getId() < b.getSubCategory()->getId();
            return true;
        }

        return nameBytesBefore (nameA, nameB);
    }
} // namespace

//==============================================================================
SubCategory::SubCategory (std::shared_ptr<const mvc::ModelDefinition> definition)
    : mvc::ModelNode (std::move (definition)),
      models (getSubModel<mvc::ListModelNode> ("models")),
      hiddenModels (getSubModel<mvc::ListModelNode> ("hiddenModels"))
{
}

SubCategory::~SubCategory() = default;

std::shared_ptr<SubCategory> SubCategory::create()
{
    return createNode<SubCategory> ("modelRepoSubCategory.xml");
}

void SubCategory::buildFromCatalogue (const juce::ValueTree& element, const std::function<bool()>& shouldStop)
{
    // The caller sets the index pointer before this call, since each model made below is entered
    // in it.
    if (cache == nullptr || ! element.hasType (categoryElement))
    {
        VELMO_LOG_ERROR ("INVALID MODEL REPO SUB-CATEGORY DATA");
        return;
    }

    set ("id", element.getProperty (idAttribute));
    set ("hidden", element.getProperty (hiddenAttribute));
    // Two names are changed for the node only. Category::buildFromCatalogue matches the table
    // against the name in the catalogue element, so the table has to hold "IRLoaders" and not "IR
    // Loader".
    auto name = element.getProperty (nameAttribute).toString();
    if (name == "IRLoaders")
        name = "IR Loader";
    else if (name == "Loopers")
        name = "Looper";
    set ("name", name);

    // Counts the models made, wherever they end up. Hidden and plug-in models use up an index too,
    // so the indexes within one list can have gaps.
    int created = 0;
    for (const auto& child : element)
    {
        // Stopping here skips the marking and sorting below: the lists stay in catalogue order and
        // the visible sequence is not built.
        if (stopRequested (shouldStop))
            return;
        // A blacklisted model is never created, so it takes no index and cannot be found by id.
        if (! child.hasType (modelElement) || static_cast<bool> (child.getProperty (blacklistAttribute)))
            continue;

        auto model = createNode<Model> ("modelRepoModel.xml");
        if (model == nullptr)
            continue;
        model->subCategory = this;
        model->set ("index", created);
        model->buildFromCatalogue (child, shouldStop);

        // Both ids are read after the model has taken in its element. If an id occurs twice, the
        // later model takes the place in the id index, while the earlier one stays in the list it
        // was added to.
        const auto id = intOf (*model, "id");
        const auto pluginId = intOf (*model, "pluginId");
        cache->modelsById[id] = model;
        // -1 means the model belongs to no plug-in. Any other plug-in id keeps the model out of
        // both lists, so getNumModels does not count it here.
        if (pluginId != -1)
            cache->modelsByPluginId[pluginId].push_back (model);
        else if (model->isHidden())
            hiddenModels->addListItem (model, nullptr);
        else
            models->addListItem (model, nullptr);
        ++created;
    }

    // Marking has to come first, because the visible sequence leaves out models that carry a
    // replacing id. The sequence and the lists are then built by the same insertion from the same
    // item order.
    markReplacedModels (shouldStop);
    rebuildVisibleModels (shouldStop);
    sortModelList (models, nullptr);
    sortModelList (hiddenModels, nullptr);
}

void SubCategory::markReplacedModels (const std::function<bool()>& shouldStop)
{
    if (cache == nullptr || models == nullptr)
        return;
    for (const auto& item : models->getItems())
    {
        if (stopRequested (shouldStop))
            return;
        auto* model = dynamic_cast<Model*> (item.get());
        if (model == nullptr)
            continue;
        // The mark is written on the replaced model and names the replacing one: if model 40 lists
        // 7, model 7 gets "replaced" = 40. When two models list the same id, the later one in the
        // list wins.
        const auto replacing = intOf (*model, "id");
        for (auto replacedId : model->getReplacedModels())
        {
            // Ids start at 1 for this purpose; 0 and negative entries name no model and are passed
            // over without a log line.
            if (replacedId < 1)
                continue;
            // The index covers the whole repository, so the replaced model may sit in another
            // subcategory. It must already have been read at this point; otherwise the id is
            // logged and skipped.
            if (auto found = cache->modelsById.find (replacedId); found != cache->modelsById.end())
                found->second->set ("replaced", replacing);
            else
                VELMO_LOG_ERROR ("CANNOT FIND MODEL WITH UUID: " << replacedId);
        }
    }
}

int SubCategory::getNumModels (bool fromVisibleSequence) const
{
    // The two counts can differ: the visible sequence has no replaced models, the list still has
    // them. An index from one must not be used with the other.
    if (fromVisibleSequence)
        return (int) visibleModels.size();
    return models != nullptr ? models->getNumItems() : 0;
}

std::shared_ptr<Model> SubCategory::getModel (int index, bool fromVisibleSequence) const
{
    if (fromVisibleSequence)
    {
        if (index < 0 || index >= (int) visibleModels.size())
        {
            VELMO_LOG_ERROR ("INVALID MODEL REPO SUB-CATEGORY MODEL");
            return {};
        }
        return visibleModels[(size_t) index];
    }
    return models != nullptr ? std::dynamic_pointer_cast<Model> (models->getListItem (index)) : nullptr;
}

std::shared_ptr<Model> SubCategory::findModel (int id) const
{
    if (cache == nullptr)
    {
        VELMO_LOG_ERROR ("INVALID MODEL REPO SUB-CATEGORY DATA");
        return {};
    }
    if (auto found = cache->modelsById.find (id); found != cache->modelsById.end())
        return found->second;
    return {};
}

bool SubCategory::isHidden() const { return static_cast<bool> (get ("hidden")); }
int SubCategory::getId() const { return intOf (*this, "id"); }
// The four cabinet ids divide in two ways: guitar (12, 32) or bass (21, 33), and mono (12, 21) or
// stereo (32, 33). A further cabinet id has to be added here and to one test of each pair.
bool SubCategory::isCab() const { const auto id = getId(); return id == 12 || id == 21 || id == 32 || id == 33; }
bool SubCategory::isGuitarCab() const { const auto id = getId(); return id == 12 || id == 32; }
bool SubCategory::isBassCab() const { const auto id = getId(); return id == 21 || id == 33; }
bool SubCategory::isMonoCab() const { const auto id = getId(); return id == 12 || id == 21; }
bool SubCategory::isStereoCab() const { const auto id = getId(); return id == 32 || id == 33; }
bool SubCategory::isFxLoop() const { return getId() == 13; }
bool SubCategory::isCapture() const { return getId() == 14; }
bool SubCategory::isMorph() const { return getId() == 26; }
bool SubCategory::isLooper() const { return getId() == 27; }

//==============================================================================
void SubCategory::insertOrdered (const std::shared_ptr<Model>& model, std::vector<std::shared_ptr<Model>>& sequence)
{
    insertOrdered (model, sequence, nullptr);
}

void SubCategory::insertOrdered (const std::shared_ptr<Model>& model, std::vector<std::shared_ptr<Model>>& sequence,
                                 const ModelSet* pinsTakenAsCleared)
{
    // An upper-bound search written out: the order test is not a strict weak ordering, and
    // this exact procedure fixes where each model lands.
    size_t first = 0;
    // A trace with 5 entries: mid is 2, and "not before" gives first 3, len 2. Then mid is 4, and
    // "before" gives len 1. Then mid is 3, and "not before" gives first 4, len 0, so the model is
    // inserted at position 4.
    size_t len = sequence.size();
    while (len != 0)
    {
        const auto half = len / 2;
        const auto mid = first + half;
        // Only "new before existing" is asked, never the reverse. A tie therefore moves to the
        // right and keeps the order of insertion.
        if (goesBefore (*model, *sequence[mid], pinsTakenAsCleared))
        {
            len = half;
        }
        else
        {
            first = mid + 1;
            len = len - half - 1;
        }
    }
    sequence.insert (sequence.begin() + (std::ptrdiff_t) first, model);
}

void SubCategory::rebuildVisibleModels (const std::function<bool()>& shouldStop)
{
    rebuildVisibleModels (shouldStop, nullptr);
}

void SubCategory::rebuildVisibleModels (const std::function<bool()>& shouldStop, const ModelSet* pinsTakenAsCleared)
{
    // Cleared before the null test, so a missing list leaves an empty sequence and not an old one.
    // A stop in the loop leaves the models inserted so far.
    visibleModels.clear();
    if (models == nullptr)
        return;
    for (const auto& item : models->getItems())
    {
        if (stopRequested (shouldStop))
            return;
        // A replaced id below 1 means that nothing replaces the model.
        if (auto model = std::dynamic_pointer_cast<Model> (item); model != nullptr && model->getReplaced() < 1)
            insertOrdered (model, visibleModels, pinsTakenAsCleared);
    }
}

void SubCategory::sortModelList (const std::shared_ptr<mvc::ListModelNode>& list, mvc::ModelTransaction* transaction)
{
    sortModelList (list, transaction, nullptr);
}

void SubCategory::sortModelList (const std::shared_ptr<mvc::ListModelNode>& list, mvc::ModelTransaction* transaction,
                                 const ModelSet* pinsTakenAsCleared)
{
    if (list == nullptr)
        return;
    std::vector<std::shared_ptr<Model>> ordered;
    ordered.reserve ((size_t) list->getNumItems());
    for (const auto& item : list->getItems())
        if (auto model = std::dynamic_pointer_cast<Model> (item))
            insertOrdered (model, ordered, pinsTakenAsCleared);

    // The new order is complete before the list is emptied, and its shared pointers keep the
    // models alive in between. Items that are not models are not put back.
    list->clearListItems (transaction, {});
    for (auto& model : ordered)
        list->addListItem (model, transaction);
}

void SubCategory::sortModels (mvc::ModelTransaction* transaction)
{
    // The visible sequence is a plain vector and changes at once; only the two list changes go
    // through the transaction.
    rebuildVisibleModels ({});
    sortModelList (models, transaction);
    sortModelList (hiddenModels, transaction);
}

void SubCategory::reorder (const ModelSet* pinsTakenAsCleared)
{
    rebuildVisibleModels ({}, pinsTakenAsCleared);
    sortModelList (models, nullptr, pinsTakenAsCleared);
    sortModelList (hiddenModels, nullptr, pinsTakenAsCleared);
}

void SubCategory::addPluginModels (int pluginId)
{
    if (cache != nullptr)
    {
        if (auto found = cache->modelsByPluginId.find (pluginId); found != cache->modelsByPluginId.end())
        {
            for (auto& model : found->second)
            {
                // Has to be set before the reorder below, because the order test uses the plug-in
                // rule only for models that have this pointer. The model's own subcategory stays
                // as it was, and the plug-in rule takes the category from it.
                model->pluginSubCategory = this;
                (model->isHidden() ? hiddenModels : models)->addListItem (model, nullptr);
            }
        }
    }
    reorder (nullptr);
}

//==============================================================================
Category::Category (std::shared_ptr<const mvc::ModelDefinition> definition)
    : mvc::ModelNode (std::move (definition)), subCategories (getSubModel<mvc::ListModelNode> ("subCategories"))
{
}

Category::~Category() = default;

void Category::buildFromCatalogue (const juce::ValueTree& root, const std::function<bool()>& shouldStop)
{
    if (! root.hasType (modelsElement))
    {
        VELMO_LOG_ERROR ("INVALID MODEL REPO CATEGORY DATA");
        return;
    }

    const auto ownName = get ("name").toString();
    const juce::StringArray* names = nullptr;
    for (const auto& [key, row] : getModelCategories())
    {
        if (stopRequested (shouldStop))
            return;
        // The pointer into the row is used after this loop, so the table must outlive it:
        // getModelCategories has to give a reference to a lasting table, not a temporary copy.
        if (row.name == ownName)
        {
            names = &row.subCategoryNames;
            break;
        }
    }
    if (names == nullptr || names->isEmpty())
    {
        VELMO_LOG_ERROR ("INVALID MODEL REPO SUB-CATEGORIES DATA");
        return;
    }

    int created = 0;
    for (const auto& child : root)
    {
        if (stopRequested (shouldStop))
            return;
        // Hidden elements are left to the second pass in Repository::buildFromCatalogue. The name
        // comparison is case-sensitive.
        if (! child.hasType (categoryElement) || static_cast<bool> (child.getProperty (hiddenAttribute))
            || ! names->contains (child.getProperty (nameAttribute).toString()))
            continue;
        if (auto subCategory = createSubCategory (created))
        {
            subCategory->buildFromCatalogue (child, shouldStop);
            ++created;
        }
    }
}

std::shared_ptr<SubCategory> Category::createSubCategory (int index)
{
    auto subCategory = SubCategory::create();
    if (subCategory == nullptr || subCategories == nullptr)
        return {};
    // The index and the parent are set here so that the caller can fill the subcategory straight
    // away.
    subCategory->cache = cache;
    subCategory->category = this;
    subCategory->set ("index", index);
    // Only the first subcategory starts open: index 0 gives false, index 1 gives true. In the
    // plug-in category index 0 starts collapsed as well.
    subCategory->set ("collapsed", index != 0 || isPlugins());
    subCategories->addListItem (subCategory, nullptr);
    return subCategory;
}

int Category::getNumSubCategories() const { return subCategories != nullptr ? subCategories->getNumItems() : 0; }

std::shared_ptr<SubCategory> Category::getSubCategory (int index) const
{
    return subCategories != nullptr ? std::dynamic_pointer_cast<SubCategory> (subCategories->getListItem (index)) : nullptr;
}

int Category::getIndex() const { return intOf (*this, "index"); }
// These four tests compare the name taken from the category table, so renaming a table row changes
// their answers.
bool Category::isPlugins() const { return get ("name").toString() == "PLUGINS"; }
bool Category::isCapture() const { return get ("name").toString() == "VELMO CAPTURE"; }
bool Category::isCab() const { return get ("name").toString() == "CAB"; }
bool Category::isMorph() const { return get ("name").toString() == "MORPH"; }

std::shared_ptr<Model> Category::findModel (int id) const
{
    if (cache == nullptr)
    {
        VELMO_LOG_ERROR ("INVALID MODEL REPO CATEGORY DATA");
        return {};
    }
    if (auto found = cache->modelsById.find (id); found != cache->modelsById.end())
        return found->second;
    return {};
}

//==============================================================================
Repository::Repository (std::shared_ptr<const mvc::ModelDefinition> definition)
    : mvc::ModelNode (std::move (definition)),
      categories (getSubModel<mvc::ListModelNode> ("categories")),
      hiddenCategories (getSubModel<mvc::ListModelNode> ("hiddenCategories")),
      cache (std::make_unique<Cache>())
{
}

Repository::~Repository() = default;

void Repository::clearCache()
{
    // Dropping the tree also makes isBuilt() false until a build runs to its end.
    catalogue = juce::ValueTree();
    cache->clear();
}

void Repository::buildFromCatalogue (const juce::ValueTree& root, const std::function<bool()>& stopFunction)
{
    // Once asked to stop, every level below sees the request, whatever the function answers next.
    bool stopped = false;
    // Holds references to two locals of this call, so no level may keep the function after the
    // build returns.
    const std::function<bool()> shouldStop = [&stopped, &stopFunction]
    {
        if (! stopped && stopFunction && stopFunction())
            stopped = true;
        return stopped;
    };

    clearCache();
    resetToDefault (true, nullptr);

    if (! root.hasType (modelsElement) || categories == nullptr || hiddenCategories == nullptr)
    {
        VELMO_LOG_ERROR ("INVALID MODEL REPO DATA");
        return;
    }

    int row = 0;
    for (const auto& [key, info] : getModelCategories())
    {
        if (stopRequested (shouldStop))
            return;
        auto category = createNode<Category> ("modelRepoCategory.xml");
        if (category == nullptr)
            return;
        category->cache = cache.get();
        categories->addListItem (category, nullptr);
        category->set ("index", row);
        // Must be set before the category is filled, because Category::buildFromCatalogue finds
        // its table row by this name.
        category->set ("name", info.name);
        category->set ("iconName", info.iconName);
        category->set ("outlineColour", info.outlineColour);
        category->set ("backgroundColour", info.backgroundColour);
        category->set ("pluginTextColour", info.pluginTextColour);
        // The row with key 0 gets its category node but collects no subcategories from the
        // catalogue.
        if (key != 0)
            category->buildFromCatalogue (root, shouldStop);
        ++row;
    }

    // The second pass takes the hidden elements the categories skipped. Their subcategories get no
    // category pointer, so getCategory() is null for them, but their models are in the shared
    // index like the others.
    int hiddenCount = 0;
    for (const auto& child : root)
    {
        if (stopRequested (shouldStop))
            return;
        if (! child.hasType (categoryElement) || ! static_cast<bool> (child.getProperty (hiddenAttribute)))
            continue;
        auto subCategory = SubCategory::create();
        if (subCategory == nullptr)
            return;
        subCategory->cache = cache.get();
        hiddenCategories->addListItem (subCategory, nullptr);
        subCategory->set ("index", hiddenCount);
        subCategory->buildFromCatalogue (child, shouldStop);
        ++hiddenCount;
    }

    // A stop inside the last subcategory ends only that subcategory's reading.
    if (stopped)
        return;
    // Comes last because a valid tree here is what isBuilt() reports. Copying a ValueTree shares
    // its data, so later changes to the caller's tree show up here too.
    catalogue = root;
}

int Repository::getNumCategories() const { return categories != nullptr ? categories->getNumItems() : 0; }

std::shared_ptr<Category> Repository::getCategory (int index) const
{
    return categories != nullptr ? std::dynamic_pointer_cast<Category> (categories->getListItem (index)) : nullptr;
}

std::shared_ptr<Model> Repository::getModel (int id) const
{
    if (auto found = cache->modelsById.find (id); found != cache->modelsById.end())
        return found->second;
    return {};
}

bool Repository::hasModel (int id) const { return cache->modelsById.count (id) > 0; }

std::vector<std::shared_ptr<Model>> Repository::getAllModels() const
{
    std::vector<std::shared_ptr<Model>> result;
    std::unordered_set<const Model*> seen;
    const auto add = [&] (const std::shared_ptr<Model>& model)
    {
        // A plug-in model is entered in both indexes, so the set lets it through once. The order
        // of the result follows the hash maps and must not be relied on.
        if (model != nullptr && seen.insert (model.get()).second)
            result.push_back (model);
    };
    for (const auto& [id, model] : cache->modelsById)
        add (model);
    for (const auto& [pluginId, list] : cache->modelsByPluginId)
        for (const auto& model : list)
            add (model);
    return result;
}

void Repository::unpinAllModels (mvc::ModelTransaction* transaction)
{
    // Walks the table's categories only; subcategories in hiddenCategories keep their pins.
    for (int c = 0; c < getNumCategories(); ++c)
    {
        auto category = getCategory (c);
        if (category == nullptr)
            continue;
        for (int s = 0; s < category->getNumSubCategories(); ++s)
        {
            auto subCategory = category->getSubCategory (s);
            if (subCategory == nullptr)
                continue;

            // The caller performs the transaction later; the new order already counts these
            // pins as cleared.
            SubCategory::ModelSet cleared;
            for (auto& model : subCategory->visibleModels)
            {
                model->set ("pinned", 0, transaction);
                cleared.insert (model.get());
            }
            // Must stay outside the loop above: it clears and refills visibleModels, which that
            // loop is iterating over. With pins 3 and 1 in the set, both models are now ordered by
            // name although the properties may still read 3 and 1.
            subCategory->reorder (&cleared);
        }
    }
}

void Repository::sortUnsortedCategory()
{
    // -1 means that no category is waiting to be sorted.
    const auto unsorted = get<int> ("unsortedCategory");
    if (unsorted == -1)
        return;
    // An index that names no category is dropped.
    if (auto category = getCategory (unsorted))
    {
        for (int s = 0; s < category->getNumSubCategories(); ++s)
        {
            if (auto subCategory = category->getSubCategory (s))
                subCategory->reorder (nullptr);
        }
    }
    // Reset even when the index named no category, so the same index is not tried again on the
    // next call.
    set ("unsortedCategory", -1);
}
} // namespace velmo::malvor::modelRepo
