/*
 * Sends undo and redo requests to the unit and confirms them only when its answer comes back. A
 * request takes a fresh id, goes into the pending list and is then sent; replyReceived matches the
 * answer by id, removes the entry and posts the toast. One timer serves the whole list: armTimer
 * sets it for the oldest entry, and expireRequests drops the entries that have waited too long.
 * The undo and redo counts are read from the model and never changed here.
 */
#include "app/state/UndoRedoStateController.h"

#include "app/state/StateServices.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/UndoRedoMessageSender.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::common
{
UndoRedoStateController::UndoRedoStateController (UsbController& usb) : usbController (usb) { registerShortcuts(); }

UndoRedoStateController::~UndoRedoStateController()
{
    // The timer's callback walks the pending list through the owner, so it is stopped before
    // anything is torn down. The shortcuts go next because their actions capture this.
    replyTimer.stopTimer();
    if (auto* shortcuts = services::shortcuts())
        shortcuts->unregisterShortcuts (*this);
}

mvc::ModelNode* UndoRedoStateController::getUndoRedoModel() const
{
    auto* models = services::models();
    return models != nullptr ? models->getUndoRedoModel() : nullptr;
}

bool UndoRedoStateController::canUndo() const
{
    auto* model = getUndoRedoModel();
    return model != nullptr && model->get<int> ("undoFrames") > 0;
}

bool UndoRedoStateController::canRedo() const
{
    auto* model = getUndoRedoModel();
    return model != nullptr && model->get<int> ("redoFrames") > 0;
}

bool UndoRedoStateController::undo() { return canUndo() && request (true); }

bool UndoRedoStateController::redo() { return canRedo() && request (false); }

// Returns true when the message was sent, not when the unit has acted on it. Without a request id
// nothing is queued or sent.
bool UndoRedoStateController::request (bool isUndo)
{
    // The counts change only with the unit's answer, which carries this id: it waits in the
    // list before the message goes, so however soon the answer comes, it finds it.
    const auto id = usbController.nextRequestId();
    if (! id.has_value())
        return false;
    pending.push_back ({ *id, isUndo, juce::Time::getMillisecondCounter() });

    const UndoRedoMessageSender sender (&usbController);
    if (! (isUndo ? sender.undo (*id) : sender.redo (*id)))
    {
        // The message did not go out, so no answer can come; the reserved entry is taken back, or
        // it would later be logged as unanswered.
        const auto reserved = std::find_if (pending.begin(), pending.end(), [&id] (const Pending& p) { return p.requestId == *id; });
        if (reserved != pending.end())
            pending.erase (reserved);
        return false;
    }
    armTimer();
    return true;
}

// Id 0 is a report the unit made by itself and confirms nothing. An id no longer in the list, such
// as one that has expired, is ignored too, so a late answer gives no toast.
void UndoRedoStateController::replyReceived (std::uint64_t requestId)
{
    if (requestId == 0)
        return;
    const auto found = std::find_if (pending.begin(), pending.end(), [requestId] (const Pending& p) { return p.requestId == requestId; });
    if (found == pending.end())
        return;

    // Copied before the erase, which invalidates the iterator.
    const bool wasUndo = found->isUndo;
    pending.erase (found);
    armTimer();
    services::postToast ("UndoRedo", wasUndo ? "Action undone." : "Action redone.");
}

void UndoRedoStateController::expireRequests()
{
    const auto now = juce::Time::getMillisecondCounter();
    for (auto it = pending.begin(); it != pending.end();)
    {
        // Unsigned subtraction keeps the age right when the millisecond counter wraps: sent at
        // 4294967290 and checked at 10 gives 16.
        if (now - it->sentAtMs >= (juce::uint32) replyTimeoutMs)
        {
            VELMO_LOG_WARN ("no answer from the unit to " << (it->isUndo ? "undo" : "redo") << " request " << (juce::int64) it->requestId
                                                          << " within " << replyTimeoutMs << " ms");
            it = pending.erase (it);
        }
        else
        {
            ++it;
        }
    }
    // A JUCE timer keeps repeating at its last interval, so it is set again for the oldest entry
    // left, or stopped when none is.
    armTimer();
}

void UndoRedoStateController::armTimer()
{
    if (pending.empty())
    {
        replyTimer.stopTimer();
        return;
    }
    // Entries are appended as they are sent and erasing keeps their order, so the front one is due
    // first. Sent 500 ms ago, it leaves 1500 ms; an overdue one gives 1 ms, so that it expires on
    // the next tick.
    const auto elapsed = (int) (juce::Time::getMillisecondCounter() - pending.front().sentAtMs);
    replyTimer.startTimer (juce::jmax (1, replyTimeoutMs - elapsed));
}

void UndoRedoStateController::registerShortcuts()
{
    auto* shortcuts = services::shortcuts();
    if (shortcuts == nullptr)
        return;

    auto undoShortcut = ShortcutsService::getShortcut (6);
    auto redoShortcut = ShortcutsService::getShortcut (7);
    undoShortcut.setAction ([this] { return undo(); });
    redoShortcut.setAction ([this] { return redo(); });
    shortcuts->registerShortcuts (*this, { undoShortcut, redoShortcut });
}
} // namespace velmo::malvor::common
