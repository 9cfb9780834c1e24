/*
 * Routes a message from the unit to the one receiver stored for its type. The types that may have
 * a receiver stand in a fixed list, which the compiler checks against the message catalogue, and
 * registration refuses a type outside it. Lookup and dispatch read only the map that registration
 * fills, so a listed type without a stored receiver is passed over quietly.
 */
#include "app/usb/receivers/MessageReceiverRegistry.h"

#include "app/usb/protocol/MessageCatalogue.h"
#include "velmo_core/logmessage/Logger.h"

#include <algorithm>
#include <array>

namespace velmo::malvor::usb
{
namespace
{
using T = MalvorMessageType;

// The types that arrive from the unit and are handled on the application side; the
// others are taken by the device's own states, the sender thread, or nobody.
constexpr std::array receivedTypes {
    T::Grid, T::SetlistPosition, T::IOSettings, T::File, T::IOMeter, T::Tuner, T::Diagnostics,
    T::MIDISettings, T::GeneralSettings, T::GridMove, T::Scene, T::Mode, T::RecallPreset,
    T::MasterVolume, T::CloudLogin, T::DefaultParameters, T::RecentsFavorites, T::UndoRedo,
    T::SceneCopy, T::SceneLabel, T::ShowGigView, T::CPULoad, T::Looper, T::ProductForward,
    T::BackupsForward, T::LogsForward, T::GlobalTempo, T::PresetDirty, T::VelmoCapture,
    T::GlobalEQ, T::LocalBackup, T::CloudBackup, T::CompilerInhibitedModules, T::Logs,
    T::ProcessDownloadsQueue, T::CloudProduct, T::Confirmation, T::SceneColor, T::NewModels,
    T::SuspendConnection, T::PinnedModels, T::GenericError, T::BulkOperation, T::Updater,
    T::UpdaterForward, T::VelmoCapture2, T::ModelPreset,
};

// A type added or dropped stops the build until this count is changed too.
static_assert (receivedTypes.size() == 47);

// Looks up every received type among the catalogue's entries; a single type without an entry makes
// the result false and so stops the build.
constexpr bool allInCatalogue()
{
    // By the entries' numbers: sanitizer builds do not fold a pointer test into a constant.
    for (auto type : receivedTypes)
    {
        bool listed = false;
        for (const auto& entry : MessageCatalogue::entries)
            listed = listed || entry.type == type;
        if (! listed)
            return false;
    }
    return true;
}

static_assert (allInCatalogue());
} // namespace

bool MessageReceiverRegistry::isReceivedType (int messageType) noexcept
{
    return std::find (receivedTypes.begin(), receivedTypes.end(), messageType) != receivedTypes.end();
}

bool MessageReceiverRegistry::add (int messageType, std::unique_ptr<MessageReceiver> receiver)
{
    if (receiver == nullptr || ! isReceivedType (messageType))
    {
        VELMO_LOG_ERROR ("NO RECEIVER REGISTERED FOR MESSAGE TYPE " << messageType
                         << (receiver == nullptr ? ": the receiver is missing" : ": the type is not received"));
        return false;
    }
    // Replacing a receiver destroys the old one here, so a pointer that find gave out earlier for
    // this type must not be used afterwards.
    receivers[messageType] = std::move (receiver);
    return true;
}

MessageReceiver* MessageReceiverRegistry::find (int messageType) const noexcept
{
    const auto found = receivers.find (messageType);
    return found != receivers.end() ? found->second.get() : nullptr;
}

int MessageReceiverRegistry::dispatch (const DeviceMessage& message) const
{
    // The receiver is borrowed from the map and must stay stored until its call returns.
    if (auto* receiver = find (message.getType()))
        return receiver->handleMessage (message);
    return MessageReceiver::handled;
}
} // namespace velmo::malvor::usb
