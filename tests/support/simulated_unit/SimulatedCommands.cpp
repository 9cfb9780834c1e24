/*
 * Answers a READ of the looper with the status a test has set, and builds the same status as an
 * unasked report. Both work on a copy taken under the mutex, so the stored status keeps the action
 * and id it was set with.
 */
#include "support/simulated_unit/SimulatedCommands.h"

namespace malvor::test
{
namespace pb = malvor_protobuf_v2;
using velmo::malvor::usb::MalvorMessageType;

void SimulatedLooper::teach (SimulatedUnit& unit)
{
    unit.answer (MalvorMessageType::Looper, taught.guard ([this] (const UnitFrame& request) -> std::vector<UnitFrame>
    {
        const auto asked = request.parsed<pb::LooperMessage>();
        if (asked.action() != pb::MessageAction::READ)
            return {};
        const std::lock_guard lock (mutex);
        auto answer = status;
        answer.set_action (pb::MessageAction::UPDATE);
        // The asker's id is returned so the answer can be matched; report sets none.
        answer.set_request_id (asked.request_id());
        return { UnitFrame::of (MalvorMessageType::Looper, answer) };
    }));
}

void SimulatedLooper::setStatus (const pb::LooperMessage& message)
{
    const std::lock_guard lock (mutex);
    status = message;
}

UnitFrame SimulatedLooper::report() const
{
    const std::lock_guard lock (mutex);
    auto unasked = status;
    unasked.set_action (pb::MessageAction::UPDATE);
    return UnitFrame::of (MalvorMessageType::Looper, unasked);
}
} // namespace malvor::test
