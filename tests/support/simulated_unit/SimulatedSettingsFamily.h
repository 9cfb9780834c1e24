#pragma once

#include "support/simulated_unit/FamilyAnswers.h"
#include "support/simulated_unit/SimulatedUnit.h"

#include "app/usb/protocol/MessageCatalogue.h"

#include <functional>
#include <mutex>
#include <optional>

namespace malvor::test
{
/** The unit's settings and front-panel state, as the unit keeps them, and how it answers
    the program's settings requests: a READ with its whole state of the family, an UPDATE
    with the changed state echoing the request's id (the answer the program's receivers
    tell from the unit's own changes), a reset of the settings with the I/O settings and
    the global EQ at their defaults under the reset's id. It also makes the reports a unit
    sends on its own: changes made on the unit (no request id), CPU load and diagnostics.

    The gig view's footswitch presses (GigViewButton) act as the unit's own footswitches: in
    a mode with a scene part, a press of a footswitch of that part recalls the scene it
    stands for on the selected page (page × footswitches + footswitch), reported as the
    unit reports a scene change (through the scene recall when one is set, so that the grid
    family keeps the scene too); other presses change nothing.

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
        /** The footswitches of one page and of one row (8 and 4; the smaller unit 4 and 2). */
        int footswitches = 8;
        int footswitchesPerRow = 4;
    };

    /** What a footswitch press that recalls a scene reports: the scene's report. */
    using SceneRecall = std::function<UnitFrame (std::uint32_t scene)>;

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
    /** Where a footswitch press's scene goes (SimulatedGridFamily::reportScene, say); none: a
        plain scene report of the family's own. */
    void setSceneRecall (SceneRecall recall);
    /** The scene a press of the footswitch recalls in the state's mode and page; none when
        the footswitch is not one of the mode's scene part. */
    static std::optional<std::uint32_t> sceneOfFootswitch (const State& state, std::uint64_t footswitch);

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
    SceneRecall sceneRecall;
    /** Last: it ends first, before the state its answers use. */
    FamilyAnswers taught;
};
} // namespace malvor::test
