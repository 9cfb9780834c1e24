#pragma once

#include "app/ui/modelBrowser/DeviceBrowserListsState.h"
#include "app/ui/modelBrowser/DeviceBrowserScrollState.h"
#include "app/ui/modelBrowser/DeviceBrowserState.h"
#include "app/ui/shell/BaseMalvorViewController.h"

#include <memory>
#include <vector>

namespace velmo::malvor::common
{
class GridStateController;
namespace layout
{
    class ModelListCell;
}

/** The model browser beside the grid: keeps its state, its quick scroll and its lists in step
    with the selected slot, the repository, the captures, the cloud state and auditions. It
    reveals the slot's model (its category, capture folder or plug-in), dims the models that do
    not fit the slot or would reuse an FX-loop port, and shows a running fit check as busy.
    Rebuilds of the lists are coalesced; marks of one model or capture touch its cell only.
    Message thread. */
class DeviceBrowserViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "deviceBrowserViewController";
    static constexpr const char* defaultChildDefinition = "deviceBrowserViewController.xml";

    DeviceBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                 const juce::String& viewFile);
    DeviceBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                 const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~DeviceBrowserViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    /** The list and scroll states let go of the view's lists while those still exist. */
    void viewWillUnload() override;
    void viewDidUnload() override;
    void viewWillDisappear() override;
    void viewDidLayout() override;
    void connectToModel() override;
    void disconnectFromModel() override;

    // Slot, captures and plug-ins.
    void connectToSlotModels();
    void disconnectFromSlotModels();
    void connectToCapturesModels();
    void disconnectFromCapturesModels();
    void updatePlugins();
    void disconnectFromPluginModels();
    void rebuildCapturesList();
    void revealCaptureOfSlotModel (const std::shared_ptr<program::Model>& slotModel);
    void revealPluginOfSlotModel (int pluginId);
    void showCaptureBrowserFolder (bool animated);

    // The browser as a whole.
    void updateBrowser();
    void showSlotSelection (bool animated);
    void updateSlotSelection();
    void scheduleDeviceListRebuild();
    void refreshLegacyModel();
    void updateBrowserDisabledState();
    void rebuildDeviceList();

    // Cell states.
    void updateDeviceStates();
    void updateCaptureCellStates (velmo::layout::MultiList& list, const IndexPath& slot);
    void updatePluginCellStates (velmo::layout::MultiList& list, const modelRepo::Model* slotModel, const IndexPath& slot);
    void updateCategoryCellStates (velmo::layout::MultiList& list, const modelRepo::Model* slotModel, const IndexPath& slot);
    void updateModelCellState (const modelRepo::Model* model, velmo::layout::ListCell* cell, const IndexPath& slot);

    DeviceBrowserState* getDeviceBrowserState() const noexcept { return deviceBrowserState.get(); }
    DeviceBrowserListsState* getListsState() const noexcept { return listsState.get(); }
    DeviceBrowserScrollState* getScrollState() const noexcept { return scrollState.get(); }
    std::shared_ptr<velmo::mvc::ViewController> getFilterDevicesModal() const { return filterDevicesModal.lock(); }
    /** How many times the lists were rebuilt, coalesced or not. */
    int getNumDeviceListRebuilds() const noexcept { return deviceListRebuilds; }
    /** How many full refreshes ran for the shown category. */
    int getNumBrowserUpdates() const noexcept { return browserUpdates; }
    /** How many model observers the browser holds now. */
    size_t getNumModelObservers() const;

private:
    GridStateController* grid() const;
    mvc::ModelNode* mainModel() const;
    std::shared_ptr<mvc::ModelNode> gridModel() const;
    std::shared_ptr<modelRepo::Repository> repository() const;
    std::shared_ptr<modelRepo::Category> shownCategory() const;
    bool isCaptureCategoryShown() const;
    bool isPluginsCategoryShown() const;
    bool isApplicationSuspended() const;
    void setGridFlag (const juce::String& name, bool value) const;
    velmo::layout::MultiList* multiList() const;
    void updateQuickScrollVisibility() const;
    void refreshCapturesAndLibrary();
    void observe (const std::shared_ptr<mvc::ModelNode>& node, const juce::StringArray& properties, std::uint8_t event,
                  std::function<void()> callback);
    void observeNode (const std::shared_ptr<mvc::ModelNode>& node);
    void observeRepositoryMarks();
    void onCaptureFolderCollapsed (size_t position, const std::shared_ptr<mvc::ModelNode>& folder);
    void onCapturePinned (const std::shared_ptr<mvc::ModelNode>& capture);
    void onSlotModelIdChanged();
    void onFiltersChanged();
    void onCaptureViewChanged();
    void onSidebarCollapsed();
    /** Applies the cell's state when the lists make it later (the rows beyond the view). */
    void applyStateToNewCell (velmo::layout::ListCell& cell);
    void updateHeaderViews();
    /** Fit and name of the made rows, the slot's row current; answers that row, -1 for none. */
    int updateSubCategoryRows (velmo::layout::CollapsableList& list, const modelRepo::SubCategory& sub, const modelRepo::Model* slotModel,
                               const IndexPath& slot, bool auditioning);

    velmo::mvc::Controller::AsyncMethod<&DeviceBrowserViewController::rebuildDeviceList> rebuildDeviceListMethod;
    std::unique_ptr<DeviceBrowserState> deviceBrowserState;
    std::unique_ptr<DeviceBrowserScrollState> scrollState;
    std::unique_ptr<DeviceBrowserListsState> listsState;
    velmo::mvc::Controller::AsyncMethod<&DeviceBrowserViewController::updateBrowserDisabledState> updateBrowserDisabledStateMethod;
    std::weak_ptr<velmo::mvc::ViewController> filterDevicesModal;

    /** Nodes observed by the slot, capture and plug-in connections, dropped with them. */
    std::vector<std::weak_ptr<mvc::ModelNode>> slotNodes, captureNodes, pluginNodes;
    std::vector<std::weak_ptr<mvc::ModelNode>>* collecting = nullptr;
    /** Repository nodes observed for the marks and collapsed flags. */
    std::vector<std::weak_ptr<mvc::ModelNode>> repositoryNodes;
    int deviceListRebuilds = 0;
    int browserUpdates = 0;
    bool updatingStates = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceBrowserViewController)
};
} // namespace velmo::malvor::common
