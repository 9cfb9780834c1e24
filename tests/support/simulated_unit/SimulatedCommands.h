#pragma once

#include "support/simulated_unit/FamilyAnswers.h"
#include "support/simulated_unit/SimulatedUnit.h"

#include "app/usb/protocol/MessageCatalogue.h"

#include <mutex>

namespace malvor::test
{
/** The unit's looper as the grid's commands meet it: a READ is answered with the looper's
    status, current state and flags as the test set them; a press of a looper button (a
    parameter written into the looper block, which the grid family answers) is counted by
    the grid family's frames. Every operation may be called from any thread. */
class SimulatedLooper
{
public:
    void teach (SimulatedUnit& unit);
    void setStatus (const malvor_protobuf_v2::LooperMessage& message);
    /** The looper's report as the unit would send it unasked. */
    UnitFrame report() const;

private:
    mutable std::mutex mutex;
    malvor_protobuf_v2::LooperMessage status;
    /** Last: it ends first, before the state its answers use. */
    FamilyAnswers taught;
};
} // namespace malvor::test
