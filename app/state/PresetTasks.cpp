/*
 * Carries out two user actions on presets by sending requests to the unit. Saving sends the
 * current preset's slot and instrument, and keeps the slot and the send result in the task to be
 * read after execute. Creating looks for a slot without a saved preset, first in the current
 * folder and then in all folders, and points the setlist there; when none is found it posts a
 * notification instead. The spinner is posted just before each send.
 */
#include "app/state/PresetTasks.h"

#include "app/core/constants/NotificationNames.h"
#include "app/state/GlobalSpinnerOptions.h"
#include "app/state/ICurrentPresetState.h"
#include "app/state/IPresetsQueries.h"
#include "app/state/StateServices.h"
#include "app/usb/records/DataRecords.h"
#include "app/usb/senders/FileMessageSender.h"
#include "app/usb/senders/SetlistPositionMessageSender.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

namespace velmo::malvor::common
{
namespace
{
    void showSpinner (int ms)
    {
        GlobalSpinnerOptions::Ptr options (new GlobalSpinnerOptions());
        options->withDelayMs (ms);
        // The var shares ownership of the reference-counted options, so they outlive the local
        // pointer.
        services::post (notifications::showSpinnerNotification, juce::var (options.get()));
    }
} // namespace

//==============================================================================
SaveGridToPresetTask::SaveGridToPresetTask (usb::DataSender* sender, ICurrentPresetState* current)
    : dataSender (sender), currentPreset (current)
{
}

void SaveGridToPresetTask::execute()
{
    auto preset = currentPreset != nullptr ? currentPreset->getCurrentPresetModel() : nullptr;
    // Without a named preset nothing goes out: sent stays false and no spinner is shown.
    if (preset == nullptr || preset->get ("name").toString().isEmpty())
        return;

    usb::FileData record;
    index = preset->get<int> ("index");
    record.index = index;
    record.instrument = mvc::indexOfEnumValue (preset->getPropertyDefinition ("instrument"), preset->get ("instrument").toString());
    folderKey = preset->get ("folderKey").toString();

    showSpinner (500);
    sent = FileMessageSender (dataSender).addUserFile (0, folderKey, record);
}

//==============================================================================
CreateNewPresetTask::CreateNewPresetTask (usb::DataSender* sender, ICurrentPresetState* current, IPresetsQueries* queries)
    : dataSender (sender), currentPreset (current), presets (queries)
{
}

void CreateNewPresetTask::execute()
{
    // The wider search runs only when the first returns false. Without queries both do, which ends
    // in the no-space notification.
    if (createInCurrentFolder() || createInAnyFolder())
        return;
    services::post (notifications::createNewPresetNoSpaceNotification);
}

bool CreateNewPresetTask::createInFolder (const std::shared_ptr<mvc::ModelNode>& folder)
{
    // A null folder and a node that is no collection both fail this cast, so callers need not
    // check for either.
    auto* items = dynamic_cast<mvc::CollectionModelNode*> (folder.get());
    if (items == nullptr)
        return false;
    for (int position = 0; position < items->getNumItems(); ++position)
    {
        // The first position that is empty or holds an unsaved item wins: with 0 and 1 saved and 2
        // empty, position 2 is sent.
        auto item = items->getItemUnchecked (position);
        if (item != nullptr && item->get<bool> ("isSaved"))
            continue;
        showSpinner (1000);
        SetlistPositionMessageSender (dataSender).updateSetlist (folder->get ("folderKey").toString(), (std::uint32_t) position);
        return true;
    }
    return false;
}

bool CreateNewPresetTask::createInCurrentFolder()
{
    if (presets == nullptr)
        return false;
    auto preset = currentPreset != nullptr ? currentPreset->getCurrentPresetModel() : nullptr;
    auto key = preset != nullptr ? preset->get ("folderKey").toString() : juce::String();
    const bool factory = currentPreset != nullptr && currentPreset->isCurrentPresetFactory();
    // With no folder key, or with a factory preset loaded, the search moves to the root folder of
    // the user presets.
    if (key.isEmpty() || factory)
    {
        auto root = presets->getUserPresetsRootFolder();
        key = root != nullptr ? root->get ("folderKey").toString() : juce::String();
    }
    auto folder = presets->getPresetsFolder (key);
    return folder != nullptr && createInFolder (folder);
}

bool CreateNewPresetTask::createInAnyFolder()
{
    if (presets == nullptr)
        return false;
    for (const auto& folder : presets->getAllPresetsFolders())
        if (createInFolder (folder))
            return true;
    return false;
}
} // namespace velmo::malvor::common
