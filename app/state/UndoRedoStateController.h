#pragma once

#include "app/state/IUndoRedoStateController.h"
#include "app/state/MalvorStateController.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <vector>

namespace velmo::malvor::common
{
class UsbController;

/** Sends undo and redo to the unit and binds ctrl+Z and ctrl+shift+Z. A request is confirmed
    with its toast when the unit's UndoRedo answer with the request's id arrives; a request
    the unit leaves unanswered for replyTimeoutMs gives a WARN line and no toast. */
class UndoRedoStateController : public MalvorStateController, public IUndoRedoStateController
{
public:
    static constexpr int replyTimeoutMs = 2000;

    explicit UndoRedoStateController (UsbController& usbController);
    ~UndoRedoStateController() override;

    mvc::ModelNode* getUndoRedoModel() const override;
    bool canUndo() const override;
    bool undo() override;
    bool canRedo() const override;
    bool redo() override;

    /** The unit's UndoRedo message with this request id (0: a report of its own) has arrived. */
    void replyReceived (std::uint64_t requestId);
    size_t getNumPendingRequests() const noexcept { return pending.size(); }

private:
    struct Pending
    {
        std::uint64_t requestId;
        bool isUndo;
        juce::uint32 sentAtMs;
    };

    struct ReplyTimer : juce::Timer
    {
        explicit ReplyTimer (UndoRedoStateController& o) : owner (o) {}
        void timerCallback() override { owner.expireRequests(); }
        UndoRedoStateController& owner;
    };

    void registerShortcuts();
    bool request (bool isUndo);
    void expireRequests();
    void armTimer();

    UsbController& usbController;
    std::vector<Pending> pending;
    ReplyTimer replyTimer { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UndoRedoStateController)
};
} // namespace velmo::malvor::common
