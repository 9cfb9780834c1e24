/*
 * Ties the unit's message types to the receiver classes that handle them and hands the pairs to
 * DeviceStateController. families() is the one table: registration takes type and maker from it,
 * while removal and the type list take only the types, so the three cannot drift apart. The table
 * holds makers, not receivers; a receiver is built when a maker is called. A new message family
 * needs its include and one line in families().
 */
#include "app/state/UnitReceivers.h"

#include "app/state/DeviceStateController.h"
#include "app/state/UndoRedoReplyReceiver.h"
#include "app/usb/receivers/BackupsForwardMessageReceiver.h"
#include "app/usb/receivers/CPULoadMessageReceiver.h"
#include "app/usb/receivers/CloudBackupMessageReceiver.h"
#include "app/usb/receivers/CloudLoginMessageReceiver.h"
#include "app/usb/receivers/CloudProductMessageReceiver.h"
#include "app/usb/receivers/LogsForwardMessageReceiver.h"
#include "app/usb/receivers/LogsMessageReceiver.h"
#include "app/usb/receivers/ProcessDownloadsQueueMessageReceiver.h"
#include "app/usb/receivers/ProductForwardMessageReceiver.h"
#include "app/usb/receivers/UpdaterForwardMessageReceiver.h"
#include "app/usb/receivers/UpdaterMessageReceiver.h"
#include "app/usb/receivers/DiagnosticsMessageReceiver.h"
#include "app/usb/receivers/GeneralSettingsMessageReceiver.h"
#include "app/usb/receivers/GlobalEQMessageReceiver.h"
#include "app/usb/receivers/GlobalTempoMessageReceiver.h"
#include "app/usb/receivers/GridMessageReceiver.h"
#include "app/usb/receivers/GridMoveMessageReceiver.h"
#include "app/usb/receivers/IOMeterMessageReceiver.h"
#include "app/usb/receivers/IOSettingsMessageReceiver.h"
#include "app/usb/receivers/LooperMessageReceiver.h"
#include "app/usb/receivers/MIDISettingsMessageReceiver.h"
#include "app/usb/receivers/MasterVolumeMessageReceiver.h"
#include "app/usb/receivers/ModeMessageReceiver.h"
#include "app/usb/receivers/SceneColorMessageReceiver.h"
#include "app/usb/receivers/SceneCopyMessageReceiver.h"
#include "app/usb/receivers/SceneLabelMessageReceiver.h"
#include "app/usb/receivers/SceneMessageReceiver.h"
#include "app/usb/receivers/ShowGigViewMessageReceiver.h"
#include "app/usb/receivers/TunerMessageReceiver.h"
#include "app/usb/receivers/VelmoCapture2MessageReceiver.h"
#include "app/usb/receivers/VelmoCaptureMessageReceiver.h"
// library
#include "app/usb/receivers/BulkOperationMessageReceiver.h"
#include "app/usb/receivers/CompilerInhibitedModulesMessageReceiver.h"
#include "app/usb/receivers/ConfirmationMessageReceiver.h"
#include "app/usb/receivers/DefaultParametersMessageReceiver.h"
#include "app/usb/receivers/FileMessageReceiver.h"
#include "app/usb/receivers/GenericErrorMessageReceiver.h"
#include "app/usb/receivers/LocalBackupMessageReceiver.h"
#include "app/usb/receivers/ModelPresetMessageReceiver.h"
#include "app/usb/receivers/NewModelsMessageReceiver.h"
#include "app/usb/receivers/PinnedModelsMessageReceiver.h"
#include "app/usb/receivers/PresetDirtyMessageReceiver.h"
#include "app/usb/receivers/RecallPresetMessageReceiver.h"
#include "app/usb/receivers/RecentsFavoritesMessageReceiver.h"
#include "app/usb/receivers/SetlistPositionMessageReceiver.h"
#include "app/usb/receivers/SuspendConnectionMessageReceiver.h"

#include <utility>

namespace velmo::malvor::common
{
namespace
{
    using Maker = DeviceStateController::ReceiverMaker;

    // Makes one table entry: the message type and a function that builds a new R on every call.
    // The lambda captures nothing and passes no arguments, so R must be default constructible, and
    // the receivers it makes share nothing through it. The type parameter is a plain int, so the
    // MalvorMessageType values have to convert to int implicitly.
    template <typename R>
    std::pair<int, Maker> of (int type)
    {
        // Over the application's main model, looked up when a message arrives.
        return { type, [] { return std::make_unique<R>(); } };
    }

    // Builds the table anew on every call, so a caller owns its copy and may move parts out of it,
    // as registerUnitReceivers does. The list holds 47 entries, and no message type occurs twice;
    // keep it so, since registration and removal both go by the type.
    std::vector<std::pair<int, Maker>> families()
    {
        using T = usb::MalvorMessageType;
        // The entry for UndoRedo names UndoRedoReplyReceiver, not the UndoRedoMessageReceiver it
        // derives from: it updates the model in the same way and then reports the request id,
        // which is what lets a pending undo or redo be confirmed. Putting the base class here
        // would still fill the model, but no request would be answered. The order of the entries
        // is only the order in which they are registered.
        return {
            // settings and front panel
            of<usb::IOSettingsMessageReceiver> (T::IOSettings),
            of<usb::GeneralSettingsMessageReceiver> (T::GeneralSettings),
            of<usb::GlobalEQMessageReceiver> (T::GlobalEQ),
            of<usb::GlobalTempoMessageReceiver> (T::GlobalTempo),
            of<usb::LooperMessageReceiver> (T::Looper),
            of<usb::MIDISettingsMessageReceiver> (T::MIDISettings),
            of<usb::MasterVolumeMessageReceiver> (T::MasterVolume),
            of<usb::TunerMessageReceiver> (T::Tuner),
            of<usb::ModeMessageReceiver> (T::Mode),
            of<usb::ShowGigViewMessageReceiver> (T::ShowGigView),
            of<usb::CPULoadMessageReceiver> (T::CPULoad),
            of<usb::DiagnosticsMessageReceiver> (T::Diagnostics),
            // grid, scenes, undo, moves and meters
            of<usb::GridMessageReceiver> (T::Grid),
            of<usb::GridMoveMessageReceiver> (T::GridMove),
            of<usb::SceneMessageReceiver> (T::Scene),
            of<usb::SceneColorMessageReceiver> (T::SceneColor),
            of<usb::SceneLabelMessageReceiver> (T::SceneLabel),
            of<usb::SceneCopyMessageReceiver> (T::SceneCopy),
            of<usb::UndoRedoReplyReceiver> (T::UndoRedo),
            of<usb::IOMeterMessageReceiver> (T::IOMeter),
            // capture
            of<usb::VelmoCaptureMessageReceiver> (T::VelmoCapture),
            of<usb::VelmoCapture2MessageReceiver> (T::VelmoCapture2),
            // cloud traffic: forwarded requests, sign-in, backups, updater, logs
            of<usb::ProductForwardMessageReceiver> (T::ProductForward),
            of<usb::BackupsForwardMessageReceiver> (T::BackupsForward),
            of<usb::LogsForwardMessageReceiver> (T::LogsForward),
            of<usb::UpdaterForwardMessageReceiver> (T::UpdaterForward),
            of<usb::CloudLoginMessageReceiver> (T::CloudLogin),
            of<usb::CloudBackupMessageReceiver> (T::CloudBackup),
            of<usb::CloudProductMessageReceiver> (T::CloudProduct),
            of<usb::UpdaterMessageReceiver> (T::Updater),
            of<usb::LogsMessageReceiver> (T::Logs),
            of<usb::ProcessDownloadsQueueMessageReceiver> (T::ProcessDownloadsQueue),
            // library: files, favourites, bulk operations, questions, backups, preset library
            of<usb::BulkOperationMessageReceiver> (T::BulkOperation),
            of<usb::CompilerInhibitedModulesMessageReceiver> (T::CompilerInhibitedModules),
            of<usb::ConfirmationMessageReceiver> (T::Confirmation),
            of<usb::DefaultParametersMessageReceiver> (T::DefaultParameters),
            of<usb::FileMessageReceiver> (T::File),
            of<usb::GenericErrorMessageReceiver> (T::GenericError),
            of<usb::LocalBackupMessageReceiver> (T::LocalBackup),
            of<usb::ModelPresetMessageReceiver> (T::ModelPreset),
            of<usb::NewModelsMessageReceiver> (T::NewModels),
            of<usb::PinnedModelsMessageReceiver> (T::PinnedModels),
            of<usb::PresetDirtyMessageReceiver> (T::PresetDirty),
            of<usb::RecallPresetMessageReceiver> (T::RecallPreset),
            of<usb::RecentsFavoritesMessageReceiver> (T::RecentsFavorites),
            of<usb::SetlistPositionMessageReceiver> (T::SetlistPosition),
            of<usb::SuspendConnectionMessageReceiver> (T::SuspendConnection),
        };
    }
} // namespace

// Only classes are registered here; no receiver is built and no unit is needed yet. Because units
// make their receivers from these classes on their first connect, this has to run before that
// connect.
void registerUnitReceivers()
{
    // The loop keeps the temporary table alive until it ends. The entries are bound as non-const
    // references, so that each maker can be moved out rather than copied; the emptied table is
    // then thrown away.
    for (auto& [type, make] : families())
        DeviceStateController::registerReceiverClass (type, std::move (make));
}

// The counterpart of registerUnitReceivers, walking the same types in the same order. Only the
// type is passed, so the removal does not depend on which class was registered for it.
void unregisterUnitReceivers()
{
    // The types come as a separate vector of ints, so nothing here touches the makers.
    for (const auto type : getUnitReceiverTypes())
        DeviceStateController::unregisterReceiverClass (type);
}

// Derived from families() on each call rather than kept as a second list, so a line added to the
// table shows up here by itself. The result follows the table's order, beginning with IOSettings
// and ending with SuspendConnection.
std::vector<int> getUnitReceiverTypes()
{
    std::vector<int> types;
    // The table is built in full, makers included, and only the first half of each pair is kept.
    for (const auto& entry : families())
        types.push_back (entry.first);
    return types;
}
} // namespace velmo::malvor::common
