/*
 * Answers the model browser's questions about the main model: which category and slot are
 * selected, which model a list row stands for, and which neighbour comes next in a given
 * direction. Selections are read from the main model's "grid" node on each call, while placement
 * and audition questions go to the grid controller through getGrid(). A replaced model found for
 * the slot is slipped into its successor's subcategory as an extra row, so row counts, row lookups
 * and neighbour searches all go through the same helpers. Browser toggles are written back as node
 * properties.
 */
#include "app/ui/modelBrowser/DeviceBrowserState.h"

#include "app/modelRepo/Model.h"
#include "app/program/ProgramNodes.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

namespace velmo::malvor::common
{
namespace
{
    // Repository ids that stand for capture rows: getModelAtIndexPath picks the second for a
    // capture whose "version" is 2 and the first for all others.
    constexpr int version1CaptureModel = 14000;
    constexpr int version2CaptureModel = 14001;
    // The answer of the neighbour searches when nothing is found; callers compare against it to go
    // on to the next subcategory.
    const IndexPath none {};

    int intOf (const mvc::ModelNode* node, const juce::String& property, int fallback = 0)
    {
        return node != nullptr && node->hasProperty (property) ? static_cast<int> (node->get (property)) : fallback;
    }

    bool boolOf (const mvc::ModelNode* node, const juce::String& property)
    {
        return node != nullptr && node->hasProperty (property) && static_cast<bool> (node->get (property));
    }

    std::shared_ptr<modelRepo::Model> sharedOf (modelRepo::Model* model)
    {
        // Joins the ownership the model already has instead of starting a second count, so the
        // model must be held by a shared_ptr. The cast restores the type, and null stays null.
        return model != nullptr ? std::dynamic_pointer_cast<modelRepo::Model> (model->shared_from_this()) : nullptr;
    }

    /** (a mod n) taken non-negative. */
    int wrap (int a, int n) { return ((a % n) + n) % n; }
} // namespace

DeviceBrowserState::DeviceBrowserState (mvc::ViewController* ownerController)
    : DeviceBrowserState (ownerController,
                          getMainStateController() != nullptr ? getMainStateController()->getMainModel() : nullptr,
                          getMainStateController() != nullptr ? getMainStateController()->getDirectoryStateController() : nullptr,
                          getMainStateController() != nullptr ? getMainStateController()->getGridStateController() : nullptr)
{
    // Set once the other constructor has run. From here on getGrid() checks the stored grid
    // against the current unit; objects built from given pointers skip that check.
    followsUnit = true;
}

DeviceBrowserState::DeviceBrowserState (mvc::ViewController* ownerController, mvc::ModelNode* main, DirectoryStateController* directoryState,
                                        GridStateController* gridState)
    : owner (ownerController), mainModel (main), directory (directoryState), grid (gridState)
{
    capturesList = std::make_unique<CapturesList> (mainModel, directory);
    const auto repository = getRepository();
    pluginsList = std::make_unique<PluginsList> (repository != nullptr ? repository->getCategory (0) : nullptr);
    // Comes last because the lookup reads the main model and the grid. The result is kept, so the
    // extra legacy row does not by itself follow a later change of slot.
    legacyModel = findLegacyModel();
}

DeviceBrowserState::~DeviceBrowserState() = default;

//==============================================================================
mvc::ModelNode* DeviceBrowserState::getGridModel() const
{
    // The returned pointer owns nothing and is good only while the main model keeps its "grid"
    // node.
    return mainModel != nullptr ? mainModel->getSubModel ("grid").get() : nullptr;
}

std::shared_ptr<modelRepo::Repository> DeviceBrowserState::getRepository() const
{
    return mainModel != nullptr ? mainModel->getSubModel<modelRepo::Repository> ("modelRepoRepository") : nullptr;
}

bool DeviceBrowserState::isLibraryMode() const { return boolOf (getGridModel(), "captureLibrarySelectedDeviceBrowser"); }

std::shared_ptr<modelRepo::Category> DeviceBrowserState::getSelectedCategory() const
{
    const auto* gridModel = getGridModel();
    const auto repository = getRepository();
    if (gridModel == nullptr || repository == nullptr)
        return nullptr;
    // A missing "selectedDevice" reads as 0 and so selects the first category; an index outside
    // the repository gives null.
    const int index = intOf (gridModel, "selectedDevice");
    if (index < 0 || index >= repository->getNumCategories())
        return nullptr;
    return repository->getCategory (index);
}

std::shared_ptr<mvc::ModelNode> DeviceBrowserState::getSelectedGridSlot() const
{
    // Used for both levels, the chain in the grid and the slot in the chain. A null array fails
    // the cast and gives null, so a missing chain needs no check before the second call.
    const auto elementOf = [] (const mvc::ModelNode* array, juce::int64 index) -> std::shared_ptr<mvc::ModelNode>
    {
        const auto* collection = dynamic_cast<const mvc::ArrayModelNode*> (array);
        if (collection == nullptr || index < 0 || index >= (juce::int64) collection->getItems().size())
            return nullptr;
        return collection->getItems()[(size_t) index];
    };
    const auto* gridModel = getGridModel();
    if (gridModel == nullptr)
        return nullptr;
    const auto slot = IndexPath::fromVar (gridModel->get ("selectedSlot"));
    const auto chain = elementOf (gridModel, slot.first);
    return elementOf (chain.get(), slot.second);
}

GridStateController* DeviceBrowserState::getGrid() const
{
    // The unit's grid goes with the unit, before its other state: once it is gone (while the
    // unit's state is taken down, or for another unit), there is no grid to ask.
    if (followsUnit)
    {
        auto* unit = getMainStateController();
        // The stored pointer is only compared here, not followed, because the grid it names may
        // already be gone.
        if (unit == nullptr || unit->getGridStateController() != grid)
            return nullptr;
    }
    return grid;
}

std::shared_ptr<program::Model> DeviceBrowserState::getSelectedSlotModel() const
{
    // Goes through the grid controller's program, whereas getSelectedGridSlot reads the model
    // nodes. A negative chain or slot index means no selection and gives null.
    auto* grid = getGrid();
    if (grid == nullptr)
        return nullptr;
    const auto slot = grid->getSelectedSlot();
    if (slot.first < 0 || slot.second < 0)
        return nullptr;
    const auto program = grid->getProgram();
    if (program == nullptr)
        return nullptr;
    const auto chain = program->getChain ((int) slot.first);
    return chain != nullptr ? chain->getModel ((int) slot.second) : nullptr;
}

//==============================================================================
std::shared_ptr<modelRepo::Model> DeviceBrowserState::findLegacyModel() const
{
    // An explicit "modelToReplace" wins. A missing or non-positive value falls back to the
    // repository id of the model in the selected slot, and 0 then means there is none.
    int id = intOf (getGridModel(), "modelToReplace");
    if (id < 1)
    {
        const auto slotModel = getSelectedSlotModel();
        id = slotModel != nullptr && slotModel->hasValidId() && slotModel->getRepositoryModel() != nullptr
                 ? intOf (slotModel->getRepositoryModel(), "id")
                 : 0;
    }
    const auto repository = getRepository();
    if (id < 1 || repository == nullptr || ! repository->hasModel (id))
        return nullptr;
    auto model = repository->getModel (id);
    // A model that has not been replaced is already listed normally and must not be added a second
    // time.
    return model != nullptr && model->isReplaced() ? model : nullptr;
}

// Pairs the legacy model with the row it takes, which is the position of its replacement. For
// models with ids 10, 11 and 12 and a legacy model replaced by 11, the result is row 1. The same
// true argument is used wherever models are counted or fetched here, so that the indexes agree.
std::optional<std::pair<std::shared_ptr<modelRepo::Model>, int>> DeviceBrowserState::findLegacyInsertion (const modelRepo::SubCategory* subCategory) const
{
    if (legacyModel == nullptr || subCategory == nullptr)
        return std::nullopt;
    const int replacement = legacyModel->getReplaced();
    for (int i = 0; i < subCategory->getNumModels (true); ++i)
        if (auto model = subCategory->getModel (i, true); model != nullptr && intOf (model.get(), "id") == replacement)
            return std::make_pair (legacyModel, i);
    return std::nullopt;
}

int DeviceBrowserState::getNumSubCategoryRows (const modelRepo::SubCategory* subCategory) const
{
    if (subCategory == nullptr)
        return 0;
    // One row more than the subcategory has models when the legacy model is slipped in.
    return subCategory->getNumModels (true) + (findLegacyInsertion (subCategory).has_value() ? 1 : 0);
}

std::shared_ptr<modelRepo::Model> DeviceBrowserState::getSubCategoryModel (const modelRepo::SubCategory* subCategory, int row) const
{
    if (subCategory == nullptr || row < 0 || row >= getNumSubCategoryRows (subCategory))
        return nullptr;
    const auto insertion = findLegacyInsertion (subCategory);
    // Rows above the inserted one keep their index and rows below it shift by one. With the legacy
    // model at row 1, row 0 is model 0, row 1 the legacy model and row 2 model 1, the replacement.
    if (! insertion.has_value() || row < insertion->second)
        return subCategory->getModel (row, true);
    if (row == insertion->second)
        return insertion->first;
    return subCategory->getModel (row - 1, true);
}

juce::String DeviceBrowserState::getModelDisplayName (const modelRepo::Model* model)
{
    if (model == nullptr)
        return {};
    auto name = model->hasProperty ("name") ? model->get ("name").toString() : juce::String();
    // The suffix tells the legacy row from its replacement, which stands directly below it.
    if (model->isReplaced())
        name << " (Legacy)";
    return name;
}

//==============================================================================
std::pair<std::shared_ptr<modelRepo::Model>, juce::String> DeviceBrowserState::getModelAtIndexPath (const IndexPath& indexPath) const
{
    const auto category = getSelectedCategory();
    if (category == nullptr || indexPath.first < 0 || indexPath.second < 0)
        return {};
    if (category->isCapture())
    {
        const int section = (int) indexPath.first;
        const auto* captures = capturesList->getSection (section);
        // Subfolders occupy the first rows of a section. With 2 of them, row 5 is capture 3, while
        // row 1 gives -1 and so an empty result, since a folder has no model.
        const auto row = indexPath.second - capturesList->getNumSubfolders (section);
        if (captures == nullptr || row < 0 || row >= (juce::int64) captures->items.size())
            return {};
        const auto& item = captures->items[(size_t) row];
        // An item may be a reference to a capture kept elsewhere. The version is read from the
        // resolved node, or from the item itself when nothing resolves, but the key returned is
        // always the item's own.
        auto resolved = directory != nullptr ? directory->resolveReference (item) : item;
        if (resolved == nullptr)
            resolved = item;
        const auto repository = getRepository();
        const int id = intOf (resolved.get(), "version") == 2 ? version2CaptureModel : version1CaptureModel;
        return { repository != nullptr ? repository->getModel (id) : nullptr, item->get ("key").toString() };
    }
    const auto subCategory = category->getSubCategory ((int) indexPath.first);
    // Other categories have no capture key, so the second half of the pair stays empty. The legacy
    // row is included.
    return { getSubCategoryModel (subCategory.get(), (int) indexPath.second), {} };
}

bool DeviceBrowserState::canPlaceModel (const modelRepo::Model* model) const
{
    auto* grid = getGrid();
    // Without a grid or a model nothing can be placed, so the neighbour searches then find no
    // candidate.
    return grid != nullptr && model != nullptr && grid->modelFitsAtSlot (model, grid->getSelectedSlot());
}

IndexPath DeviceBrowserState::findAdjacentModel (int direction) const
{
    const auto slotModel = getSelectedSlotModel();
    auto* grid = getGrid();
    if (slotModel == nullptr || slotModel->getRepositoryModel() == nullptr || grid == nullptr)
        return none;
    const bool auditioning = grid->isAuditioning();
    // During an audition the search starts from what is being auditioned, in its own category, and
    // not from the model placed in the slot or the category selected in the browser.
    const auto category = auditioning ? grid->getAuditioningCategory() : getSelectedCategory();
    if (category == nullptr)
        return none;

    if (category->isCapture())
        return findAdjacentCapture (direction, auditioning ? grid->getAuditioningCaptureKey() : slotModel->getCaptureKey());
    // Plug-ins have their own search because it skips collapsed subcategories, which the loop
    // below does not.
    if (category->isPlugins())
        return findAdjacentPluginModel (direction);

    const auto current = auditioning ? grid->getAuditioningModel() : sharedOf (slotModel->getRepositoryModel());
    // Only the subcategory holding the current model can give a result, so the search stays inside
    // it and never crosses into the next one.
    for (int i = 0; i < category->getNumSubCategories(); ++i)
    {
        const auto found = findAdjacentInSubCategory ({ category->getSubCategory (i), i, 0, 0, current, direction });
        if (found != none)
            return found;
    }
    return none;
}

IndexPath DeviceBrowserState::findAdjacentCapture (int direction, const juce::String& captureKey) const
{
    const int section = capturesList->getFirstExpandedSection();
    if (captureKey.isEmpty() || section < 0)
        return none;
    const auto* captures = capturesList->getSection (section);
    if (captures == nullptr || captures->items.empty())
        return none;
    const int count = (int) captures->items.size();
    const int folders = capturesList->getNumSubfolders (section);
    // Steps with wrap-around, then adds the subfolder rows back to get a list row. With 3 captures
    // and 2 folders, direction 1 from the last gives capture 0, row 2; direction -1 from the first
    // gives capture 2, row 4. A lone capture finds itself.
    for (int k = 0; k < count; ++k)
        if (captures->items[(size_t) k]->get ("key").toString() == captureKey)
            return { section, folders + wrap (k + direction, count) };
    return none;
}

IndexPath DeviceBrowserState::findAdjacentPluginModel (int direction) const
{
    const auto slotModel = getSelectedSlotModel();
    const auto* group = pluginsList->getGroup (0);
    if (slotModel == nullptr || group == nullptr)
        return none;
    const auto current = sharedOf (slotModel->getRepositoryModel());
    for (size_t i = 0; i < group->subCategories.size(); ++i)
    {
        const auto& subCategory = group->subCategories[i];
        // Collapsed subcategories are passed over, so a current model inside one has no neighbour.
        // The section returned is the position within the group, with collapsed ones counted.
        if (boolOf (subCategory.get(), "collapsed"))
            continue;
        const auto found = findAdjacentInSubCategory ({ subCategory, (juce::int64) i, 0, 0, current, direction });
        if (found != none)
            return found;
    }
    return none;
}

// Takes the search by value, as count and position are filled in on its own copy. Rows are used
// throughout, so the legacy model can be both the start and a result.
IndexPath DeviceBrowserState::findAdjacentInSubCategory (AdjacentSearch search) const
{
    search.count = getNumSubCategoryRows (search.subCategory.get());
    if (search.count == 0 || search.current == nullptr)
        return none;
    for (search.position = 0; search.position < search.count; ++search.position)
    {
        if (getSubCategoryModel (search.subCategory.get(), search.position) != search.current)
            continue;
        // Starts at 1 and stops before count, so the current model is never its own neighbour.
        // From position 3 of 4 with direction 1 the candidates are 0, 1 and 2, and the first that
        // fits the selected slot wins.
        for (int k = 1; k < search.count; ++k)
        {
            const int candidate = wrap (search.position + k * search.direction, search.count);
            const auto model = getSubCategoryModel (search.subCategory.get(), candidate);
            if (model != nullptr && canPlaceModel (model.get()))
                return { search.section, candidate };
        }
    }
    return none;
}

//==============================================================================
std::optional<int> DeviceBrowserState::getToggleTarget (const modelRepo::Category& category, int tag, bool isInstrumentToggle) const
{
    // Outside cabs the tag of an instrument toggle is itself the subcategory index to open, and
    // the other toggle has no effect.
    if (! category.isCab())
        return isInstrumentToggle ? std::optional<int> (tag) : std::nullopt;
    for (int i = 0; i < category.getNumSubCategories(); ++i)
    {
        const auto subCategory = category.getSubCategory (i);
        if (subCategory == nullptr || boolOf (subCategory.get(), "collapsed"))
            continue;
        // For cabs the index combines two choices: bit 0 belongs to the plain toggle and bit 1 to
        // the instrument one. Only the first open subcategory is considered.
        const int shown = intOf (subCategory.get(), "index");
        // Flips bit 0 and keeps the instrument half: 2 becomes 3, and 3 becomes 2.
        if (! isInstrumentToggle)
            return shown ^ 1;
        // Changes over only when the tag names the other half. With 1 shown, tag 1 gives 1 ^ 2 =
        // 3, and 3 / 2 matches, so 3 opens. With 3 shown, tag 1 is already in force and nothing
        // changes.
        if (((shown ^ 2) / 2) == tag)
            return shown ^ 2;
        return std::nullopt;
    }
    return std::nullopt;
}

void DeviceBrowserState::applyBrowserToggle (int tag, bool isInstrumentToggle)
{
    const auto category = getSelectedCategory();
    if (category == nullptr)
        return;
    if (category->isCapture())
    {
        // For captures the instrument toggle switches between library and folders by writing the
        // property that isLibraryMode reads; tag 1 means the library. The other toggle is ignored.
        if (isInstrumentToggle)
            if (auto* gridModel = getGridModel())
                gridModel->set ("captureLibrarySelectedDeviceBrowser", tag == 1);
        return;
    }
    const auto target = getToggleTarget (*category, tag, isInstrumentToggle);
    if (! target.has_value())
        return;
    // Expands the subcategory whose "index" equals the target and collapses the rest in the same
    // pass, so getToggleTarget finds the new one open next time. Without a target this point is
    // not reached and the collapsed states stay as they are.
    for (int i = 0; i < category->getNumSubCategories(); ++i)
        if (auto subCategory = category->getSubCategory (i))
            subCategory->set ("collapsed", intOf (subCategory.get(), "index") != *target);
}
} // namespace velmo::malvor::common
