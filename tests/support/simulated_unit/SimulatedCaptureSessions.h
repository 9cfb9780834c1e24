#pragma once

#include "support/simulated_unit/SimulatedUnit.h"

#include "app/usb/protocol/MessageCatalogue.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace malvor::test
{
/** The unit's side of the capture wizard, both versions, taught to a simulated unit: it
    opens a session on the program's request (or refuses to), takes states, ports, the A/B
    comparison with its cabinet or IR model and the save information, and answers each as
    the unit reports them back.

    First version: a try to open is answered with a try of the unit's own, which the
    program confirms by opening; the session opens with the unit's port levels. In the
    capture state the unit reports progress 50 and 100, then the error set for it.
    Second version: opening answers state 1 with the port levels; state 6 closes; after
    state 3 the unit takes the cloud job's id, which it reports again on request, as to a
    control that lost it. The save information is kept, not echoed: a save (CREATE) reports
    it back as the capture saved. A refusal is `show_dialog_fail_reason` (first version) or
    `error_id` -1 with the reason (second).

    May be used from any thread; the answers run on the program's writing thread. */
class SimulatedCaptureSessions
{
public:
    /** What the unit holds of one version's session, as the program set it. */
    struct Session
    {
        bool open = false;
        int opened = 0;
        /** Every state the program sent, in order. */
        std::vector<int> states;
        std::map<int, float> ports;
        std::optional<bool> abCompared; // first version's toggle
        std::optional<bool> cabinetBypassed;
        std::uint32_t cabinetHash = 0;
        /** The comparison model's parameters, numbers and texts in text form. */
        std::map<std::uint32_t, std::string> cabinetParameters;
        std::string presetLoaded;
        std::string savedName;
        int savedDevice = 0;
        int savedInstrument = 0;
        std::string jobId;
        /** The job id came as the next capture request after state 3. */
        bool jobIdAfterState3 = false;
        int restarts = 0;
        /** Second version: the saves asked for (a CREATE message). */
        int saves = 0;
    };

    static constexpr int captureState = 4;
    /** The state the first version's wizard starts its capture with. */
    static constexpr int firstWizardStart = 7;

    SimulatedCaptureSessions ();

    /** Answers both capture message types on the unit. */
    void teach (SimulatedUnit& unit) const;

    /** Opening is refused with this reason from now on; none opens again. */
    void refuseOpening (std::optional<std::string> reason);
    /** A requested state 7 runs the first version's capture to the end: states 8, 10, 12
        and 13 (ready), or 16 with the error set by failCaptureWith. Off at first. */
    void runFirstCaptureOnStart (bool run);
    /** The first version's capture ends with this error id (1, 2 or 4); none succeeds. */
    void failCaptureWith (std::optional<int> errorId);

    Session first () const;
    Session second () const;

    /** The unit tells the program the second version's state and running job. */
    void reportRunningJob (SimulatedUnit& unit) const;
    /** The unit has downloaded the trained capture: it reports the A/B comparison (state 4,
        the reference selected). */
    void reportCaptureDownloaded (SimulatedUnit& unit) const;

    /** The port levels the unit reports when a session opens, by port index. */
    static const std::map<int, float>& openingPorts ();
    /** The parameters of every stored preset the unit loads into the comparison model:
        parameter 1 at 0.25 and parameter 2 as the text "ir/plate". */
    static Model presetModel (std::uint32_t hash);

    /** The sessions and settings, shared with the answers taught to units. */
    struct Shared;

private:
    std::shared_ptr<Shared> shared;
};
} // namespace malvor::test
