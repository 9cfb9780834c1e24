/*
 * Copies the looper fields of an update into the "looper" model and then posts a notification for
 * the part that changed. The status block, the single state, the switches and the update type are
 * handled independently, so one message may carry several of them and post several notifications.
 * Values are set one by one without a transaction, and the status and state notifications follow
 * their writes so that observers read the new values.
 */
#include "app/usb/receivers/LooperMessageReceiver.h"

#include "app/core/NotificationService.h"
#include "app/core/constants/NotificationNames.h"
#include "app/usb/receivers/SettingsModels.h"

namespace velmo::malvor::usb
{
namespace
{
// Does nothing when no notification service exists, and does not create one.
void post (const juce::String& name)
{
    if (auto* service = NotificationService::getInstanceWithoutCreating())
        service->sendNotification (mvc::Notification().setName (name));
}

// The unsigned words are read back as signed: all bits set is -1, which number returns as -1 and
// flag reads as false, while 1 gives true.
bool flag (std::uint32_t value) { return static_cast<std::int32_t> (value) > 0; }
juce::int64 number (std::uint32_t value) { return static_cast<std::int32_t> (value); }
} // namespace

int LooperMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::LooperMessage& message)
{
    if (! modelsFetched)
    {
        // Set before the lookup, so it is tried once only; a model missing then stays missing for
        // this receiver.
        modelsFetched = true;
        looper = settings::subModel (settings::subModel (settings::mainModelOr (givenMain), "grid"), "looper");
    }

    // The target test stands last, so a missing model is logged only for an update that would have
    // written to it.
    if (message.action() != MessageAction::UPDATE || ! hasTarget (looper != nullptr, "looper"))
        return handled;

    auto& l = *looper;
    if (message.has_status())
    {
        // Presence is tested for the block only, so each of its values is written, including those
        // the unit left at their defaults.
        const auto& s = message.status();
        l.set ("state", number (s.state()));
        l.set ("progress", static_cast<double> (s.progress()));
        l.set ("undoProgress", static_cast<double> (s.undo_progress()));
        l.set ("duplicateCycle", number (s.duplicate_cycle()));
        l.set ("numDuplicateCycles", number (s.num_duplicate_cycles()));
        l.set ("oneShotStopped", flag (s.one_shot_stopped()));
        l.set ("redoAvailable", flag (s.redo_available()));
        l.set ("loopLength", number (s.loop_length()));
        l.set ("freeSamples", number (s.free_samples()));
        l.set ("inReverse", flag (s.in_reverse()));
        l.set ("oneShot", flag (s.one_shot()));
        l.set ("halfSpeed", flag (s.half_speed()));
        l.set ("fixedDuplicateCycles", flag (s.fixed_duplicate_cycles()));
        l.set ("armed", flag (s.armed()));
        l.set ("waitingForCycle", flag (s.waiting_for_cycle()));
        l.set ("undoCount", number (s.undo_count()));
        l.set ("maxWriteDisplacement", static_cast<double> (s.max_write_displacement()));
        l.set ("minWriteDisplacement", static_cast<double> (s.min_write_displacement()));
        l.set ("eventsWaitingForQuantize", number (s.events_waiting_for_quantize()));
        l.set ("currentClock", number (s.current_clock()));
        l.set ("transition", number (s.transition()));
        l.set ("action", number (s.action()));
        post (notifications::didUpdateLooperStatusNotification);
    }

    if (message.has_state())
    {
        // This goes to "currentState", apart from the "state" that the status block writes.
        l.set ("currentState", number (message.state()));
        post (notifications::didUpdateLooperStateNotification);
    }

    if (message.has_one_shot_play())
        l.set ("oneShotPlay", message.one_shot_play());
    if (message.has_sync_start_waiting())
        l.set ("syncStartWaiting", message.sync_start_waiting());
    if (message.has_quantize_enabled())
        l.set ("quantizeEnabled", message.quantize_enabled());

    // Comes last, so the writes above are done before the button or meter observers are told;
    // other update types post nothing.
    if (message.has_update_type())
    {
        if (message.update_type() == malvor_protobuf_v2::LooperUpdateType::BUTTONS)
            post (notifications::didUpdateLooperButtonsNotification);
        else if (message.update_type() == malvor_protobuf_v2::LooperUpdateType::METER)
            post (notifications::didUpdateLooperMeterNotification);
    }
    return handled;
}
} // namespace velmo::malvor::usb
