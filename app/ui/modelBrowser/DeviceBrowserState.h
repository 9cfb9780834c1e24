#pragma once

#include "app/modelRepo/Repository.h"
#include "app/ui/modelBrowser/CapturesList.h"
#include "app/ui/modelBrowser/PluginsList.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <memory>
#include <optional>
#include <utility>

namespace velmo::mvc
{
class ViewController;
}

namespace velmo::malvor::program
{
class Model;
}

namespace velmo::malvor::common
{
class DirectoryStateController;
class GridStateController;

/** The model browser's state: its captures list and plug-in list, the legacy model the lists
    show next to its replacement, and the answers the browser's views ask of the repository:
    the selected category, the model a row shows, the next or previous model that fits, and
    what the header toggles change. Reads the model tree afresh on every call. Answers for
    missing nodes, rows or sections are empty, or (-1, -1) for index paths. Message thread. */
class DeviceBrowserState
{
public:
    /** The working record of the search for the next or previous model. */
    struct AdjacentSearch
    {
        std::shared_ptr<modelRepo::SubCategory> subCategory;
        juce::int64 section = -1;
        int position = 0;
        int count = 0;
        std::shared_ptr<modelRepo::Model> current;
        int direction = 1;
    };

    /** Over the current unit's main model, directory and grid. */
    explicit DeviceBrowserState (mvc::ViewController* owner);
    /** Over the given models and state controllers (the grid's may be null: no slot, no
        audition, nothing fits). */
    DeviceBrowserState (mvc::ViewController* owner, mvc::ModelNode* mainModel, DirectoryStateController* directory, GridStateController* grid);
    ~DeviceBrowserState();

    std::shared_ptr<modelRepo::Category> getSelectedCategory() const;
    std::shared_ptr<mvc::ModelNode> getSelectedGridSlot() const;
    std::shared_ptr<program::Model> getSelectedSlotModel() const;

    std::shared_ptr<modelRepo::Model> findLegacyModel() const;
    void setLegacyModel (std::shared_ptr<modelRepo::Model> model) { legacyModel = std::move (model); }
    const std::shared_ptr<modelRepo::Model>& getLegacyModel() const noexcept { return legacyModel; }
    std::optional<std::pair<std::shared_ptr<modelRepo::Model>, int>> findLegacyInsertion (const modelRepo::SubCategory* subCategory) const;
    /** The subcategory's row count with the legacy row. */
    int getNumSubCategoryRows (const modelRepo::SubCategory* subCategory) const;
    std::shared_ptr<modelRepo::Model> getSubCategoryModel (const modelRepo::SubCategory* subCategory, int row) const;
    static juce::String getModelDisplayName (const modelRepo::Model* model);

    std::pair<std::shared_ptr<modelRepo::Model>, juce::String> getModelAtIndexPath (const IndexPath& indexPath) const;
    IndexPath findAdjacentModel (int direction) const;
    /** The capture after (or before) the one of that key in the first expanded section,
        wrapping within its captures. */
    IndexPath findAdjacentCapture (int direction, const juce::String& captureKey) const;
    void applyBrowserToggle (int tag, bool isInstrumentToggle);
    bool canPlaceModel (const modelRepo::Model* model) const;

    CapturesList& getCapturesList() noexcept { return *capturesList; }
    const CapturesList& getCapturesList() const noexcept { return *capturesList; }
    PluginsList& getPluginsList() noexcept { return *pluginsList; }
    mvc::ViewController* getOwner() const noexcept { return owner; }
    std::shared_ptr<modelRepo::Repository> getRepository() const;
    bool isLibraryMode() const;
    mvc::ModelNode* getGridModel() const;
    mvc::ModelNode* getMainModel() const noexcept { return mainModel; }
    DirectoryStateController* getDirectory() const noexcept { return directory; }
    /** The grid's state controller while it lives (none once the unit's state is taken down). */
    GridStateController* getGrid() const;

private:
    IndexPath findAdjacentPluginModel (int direction) const;
    IndexPath findAdjacentInSubCategory (AdjacentSearch search) const;
    std::optional<int> getToggleTarget (const modelRepo::Category& category, int tag, bool isInstrumentToggle) const;

    mvc::ViewController* owner = nullptr;
    mvc::ModelNode* mainModel = nullptr;
    DirectoryStateController* directory = nullptr;
    GridStateController* grid = nullptr;
    bool followsUnit = false;
    std::unique_ptr<PluginsList> pluginsList;
    std::unique_ptr<CapturesList> capturesList;
    std::shared_ptr<modelRepo::Model> legacyModel;
};
} // namespace velmo::malvor::common
