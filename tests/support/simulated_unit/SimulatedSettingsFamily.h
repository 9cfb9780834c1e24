#pragma once

#include "support/simulated_unit/SimulatedUnit.h"

#include "app/usb/protocol/MessageCatalogue.h"

#include <mutex>

namespace malvor::test
{
/** The unit's settings and front-panel state, as the unit keeps them, and how it answers
    the program's settings requests: a READ with its whole state of the family, an UPDATE
    with the changed state echoing the request's id (the answer the program's receivers
    tell from the unit's own changes), a reset of the settings with the I/O settings and
    the global EQ at their defaults under the reset's id. It also makes the reports a unit
    sends on its own: changes made on the unit (no request id), CPU load and diagnostics.

    The state is kept in the messages the unit reports; every operation may be called from
    any thread. */
class SimulatedSettingsFamily
{
public:
    struct State
    {
        malvor_protobuf_v2::IOSettingsMessage io;
        malvor_protobuf_v2::GeneralSettingsMessage general;
        malvor_protobuf_v2::GlobalEQMessage eq;
        malvor_protobuf_v2::GlobalTempoMessage tempo;
        malvor_protobuf_v2::MIDISettingsMessage midi;
        malvor_protobuf_v2::MasterVolumeMessage masterVolume;
        malvor_protobuf_v2::TunerMessage tuner;
        malvor_protobuf_v2::ModeMessage mode;
        malvor_protobuf_v2::ShowGigViewMessage gigView;
        bool tunerShown = false;
        malvor_protobuf_v2::CPULoadMessage cpuLoad;
        malvor_protobuf_v2::DiagnosticsMessage diagnostics;
    };

    /** A unit just out of its box: ports, EQ, settings and front panel at their defaults,
        a CPU load of 4 chains by 8 slots, diagnostics of every part. */
    static State factoryState();

    SimulatedSettingsFamily() = default;

    /** Installs the family's answers for every settings type (after the connection
        script, whose boot-read answers they replace). */
    void teach (SimulatedUnit& unit);

    State state() const;
    void setState (const State& state);
    /** How many settings resets the unit has done. */
    int resets() const;

    /** A change made on the unit, reported without a request id: the family's whole
        current state of that type. */
    static UnitFrame report (int type, const State& state);
    /** A report of the type that answers the given request id. */
    static UnitFrame answer (int type, const State& state, std::optional<std::uint64_t> requestId);

private:
    std::vector<UnitFrame> handle (int type, const UnitFrame& request);
    std::vector<UnitFrame> applyUpdate (int type, const UnitFrame& request);

    mutable std::mutex mutex;
    State current = factoryState();
    int resetCount = 0;
};
} // namespace malvor::test
