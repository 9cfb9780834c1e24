#pragma once
// The model repository: the fixed categories of the category table, the subcategories the
// catalogue's "Category" elements become, their models, and an index of every model by id.
// Built from the catalogue on the builder thread, then read on the message thread; the fit
// check's workers only read the index.

#include "app/modelRepo/Model.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velmo::malvor::modelRepo
{
class Category;

/** The repository's index of models by id and by plug-in id. */
struct Cache
{
    std::unordered_map<int, std::shared_ptr<Model>> modelsById;
    std::unordered_map<int, std::vector<std::shared_ptr<Model>>> modelsByPluginId;

    void clear()
    {
        modelsById.clear();
        modelsByPluginId.clear();
    }
};

class SubCategory : public mvc::ModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "modelRepoSubCategory" };
    using ModelSet = std::unordered_set<const Model*>;

    explicit SubCategory (std::shared_ptr<const mvc::ModelDefinition> definition);
    ~SubCategory() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    /** A new subcategory from its definition; empty when the factory makes none. */
    static std::shared_ptr<SubCategory> create();

    /** Fills the subcategory from one catalogue "Category" element. */
    void buildFromCatalogue (const juce::ValueTree& element, const std::function<bool()>& shouldStop);
    /** Marks, on each model its listed models replace, the id of the replacing model. */
    void markReplacedModels (const std::function<bool()>& shouldStop);

    int getNumModels (bool fromVisibleSequence) const;
    std::shared_ptr<Model> getModel (int index, bool fromVisibleSequence) const;
    /** Any model of the repository by id (the index is shared). */
    std::shared_ptr<Model> findModel (int id) const;
    Category* getCategory() const noexcept { return category; }
    std::shared_ptr<mvc::ListModelNode> getModels() const { return models; }
    std::shared_ptr<mvc::ListModelNode> getHiddenModels() const { return hiddenModels; }
    const std::vector<std::shared_ptr<Model>>& getVisibleModels() const noexcept { return visibleModels; }

    bool isHidden() const;
    int getId() const;
    bool isCab() const;
    bool isGuitarCab() const;
    bool isBassCab() const;
    bool isMonoCab() const;
    bool isStereoCab() const;
    bool isFxLoop() const;
    bool isCapture() const;
    bool isMorph() const;
    bool isLooper() const;

    //==============================================================================
    // Model order: pinned first (most recent first), then by name; plug-in models grouped by
    // their category. The test is not a strict weak ordering, so the sequence is built by this
    // one insertion procedure and never by a library sort.
    void rebuildVisibleModels (const std::function<bool()>& shouldStop);
    void sortModelList (const std::shared_ptr<mvc::ListModelNode>& list, mvc::ModelTransaction* transaction);
    static void insertOrdered (const std::shared_ptr<Model>& model, std::vector<std::shared_ptr<Model>>& sequence);
    void sortModels (mvc::ModelTransaction* transaction);
    /** Collects, on a new plug-in subcategory, the models of that plug-in. */
    void addPluginModels (int pluginId);
    /** Rebuilds the visible sequence and re-orders both lists, without a transaction, taking
        the pins of the given models as 0 (null: every pin as it stands). */
    void reorder (const ModelSet* pinsTakenAsCleared);

    Cache* cache = nullptr;
    Category* category = nullptr;
    std::shared_ptr<mvc::ListModelNode> models;
    std::shared_ptr<mvc::ListModelNode> hiddenModels;
    std::vector<std::shared_ptr<Model>> visibleModels;

private:
    void rebuildVisibleModels (const std::function<bool()>& shouldStop, const ModelSet* pinsTakenAsCleared);
    void sortModelList (const std::shared_ptr<mvc::ListModelNode>& list, mvc::ModelTransaction* transaction,
                        const ModelSet* pinsTakenAsCleared);
    static void insertOrdered (const std::shared_ptr<Model>& model, std::vector<std::shared_ptr<Model>>& sequence,
                               const ModelSet* pinsTakenAsCleared);

    JUCE_LEAK_DETECTOR (SubCategory)
};

class Category : public mvc::ModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "modelRepoCategory" };

    explicit Category (std::shared_ptr<const mvc::ModelDefinition> definition);
    ~Category() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    /** Adds the subcategories this category's table row collects, in catalogue order. */
    void buildFromCatalogue (const juce::ValueTree& root, const std::function<bool()>& shouldStop);
    std::shared_ptr<SubCategory> createSubCategory (int index);
    int getNumSubCategories() const;
    std::shared_ptr<SubCategory> getSubCategory (int index) const;
    int getIndex() const;
    bool isPlugins() const;
    bool isCapture() const;
    bool isCab() const;
    bool isMorph() const;
    std::shared_ptr<Model> findModel (int id) const;

    Cache* cache = nullptr;
    std::shared_ptr<mvc::ListModelNode> subCategories;

private:
    JUCE_LEAK_DETECTOR (Category)
};

class Repository : public mvc::ModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "modelRepoRepository" };

    explicit Repository (std::shared_ptr<const mvc::ModelDefinition> definition);
    ~Repository() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    /** Rebuilds everything from the catalogue tree. The node is written directly, without
        transactions, so it is built while it is not yet part of the model tree. */
    void buildFromCatalogue (const juce::ValueTree& root, const std::function<bool()>& shouldStop);
    void clearCache();
    /** True once a build ran to its end. */
    bool isBuilt() const { return catalogue.isValid(); }
    const juce::ValueTree& getCatalogue() const noexcept { return catalogue; }

    int getNumCategories() const;
    std::shared_ptr<Category> getCategory (int index) const;
    std::shared_ptr<Model> getModel (int id) const;
    bool hasModel (int id) const;
    std::vector<std::shared_ptr<Model>> getAllModels() const;
    std::shared_ptr<mvc::ListModelNode> getHiddenCategories() const { return hiddenCategories; }

    /** Clears the pins of every visible model (through the transaction) and re-orders. */
    void unpinAllModels (mvc::ModelTransaction* transaction);
    /** Re-orders the category that "unsortedCategory" names, then clears it. */
    void sortUnsortedCategory();

    std::shared_ptr<mvc::ListModelNode> categories;
    std::shared_ptr<mvc::ListModelNode> hiddenCategories;
    std::unique_ptr<Cache> cache;
    juce::ValueTree catalogue;

private:
    JUCE_LEAK_DETECTOR (Repository)
};
} // namespace velmo::malvor::modelRepo
