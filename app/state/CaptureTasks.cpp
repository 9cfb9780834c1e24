// The captures section's two jobs: the cloud upload and the audition on the grid.
#include "app/state/AuditionCaptureOnGridTask.h"
#include "app/state/UploadCapturesTask.h"

#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/CloudProductMessageSender.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace velmo::malvor::common
{
namespace
{
    constexpr int captureFileType = 2;

    juce::String textOf (const mvc::ModelNode* node, const char* property)
    {
        return node != nullptr && node->hasProperty (property) ? node->get (property).toString() : juce::String();
    }

    std::shared_ptr<mvc::ModelNode> transferStateOf (MainStateController* main)
    {
        auto* model = main != nullptr ? main->getMainModel() : nullptr;
        auto directory = model != nullptr ? model->getSubModel ("directory") : nullptr;
        return directory != nullptr ? directory->getSubModel ("cloudTransferState") : nullptr;
    }
} // namespace

UploadCapturesTask::UploadCapturesTask (MainStateController* controller, std::vector<DirectoryUtils::FolderModelPair> captures,
                                        std::shared_ptr<mvc::ListModelNode> selection)
    : mainStateController (controller), items (std::move (captures)), selectedPaths (std::move (selection))
{
}

UploadCapturesTask::~UploadCapturesTask()
{
    selectedPaths.reset();
    items.clear();
}

void UploadCapturesTask::execute()
{
    markUploadStarted();
    const auto groups = groupByFolder();
    if (mainStateController != nullptr)
        for (const auto& [folderKey, keys] : groups)
            CloudProductMessageSender (mainStateController->getUsbController()).uploadProducts (keys, folderKey, captureFileType);
    if (selectedPaths != nullptr)
        selectedPaths->clearListItems (nullptr);
}

void UploadCapturesTask::markUploadStarted()
{
    auto state = transferStateOf (mainStateController);
    if (state == nullptr)
        return;
    state->set ("isUploading", true, nullptr);
    state->set ("transferredFileType", captureFileType, nullptr);
    if (auto transferred = state->getSubModel<mvc::ListModelNode> ("cloudItemsTransferred"))
        transferred->clearListItems (nullptr);
}

UploadCapturesTask::KeysByFolder UploadCapturesTask::groupByFolder()
{
    auto state = transferStateOf (mainStateController);
    auto transferred = state != nullptr ? state->getSubModel<mvc::ListModelNode> ("cloudItemsTransferred") : nullptr;
    KeysByFolder groups;
    groups.max_load_factor (1.0f);
    for (const auto& pair : items)
    {
        if (pair.item == nullptr)
            continue;
        groups[textOf (pair.folder.get(), "folderKey")].push_back (textOf (pair.item.get(), "key"));
        if (transferred == nullptr)
            continue;
        if (auto reference = mvc::ModelFactory::getInstance()->createModel ("cloudTransferStateFileReferenceModel.xml"))
        {
            reference->set ("model", mvc::PropertyTypeModel::makeValue (pair.item), nullptr);
            transferred->addListItem (reference, nullptr);
        }
    }
    return groups;
}

//==============================================================================
void AuditionCaptureOnGridTask::execute()
{
    auto* grid = mainStateController != nullptr ? mainStateController->getGridStateController() : nullptr;
    if (grid == nullptr || item == nullptr)
        return;
    const auto key = textOf (item, "key");
    const int version = item->hasProperty ("version") ? (int) item->get ("version") : 0;
    grid->enableCaptureAuditioning (key, version);
    grid->showGrid();
}
} // namespace velmo::malvor::common
