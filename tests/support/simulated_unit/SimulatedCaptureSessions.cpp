/*
 * Plays the unit's side of two capture dialogs, each with its own message type and session.
 * Answers installed by teach lock the shared state, update the session from the request's fields
 * and return the frames the unit sends back, mostly echoes of what was set. Tests set refusals and
 * capture errors beforehand and read the sessions as copies afterwards. Reports the unit makes by
 * itself, such as a finished download, are sent by separate calls and leave the sessions as they
 * are.
 */
#include "support/simulated_unit/SimulatedCaptureSessions.h"

#include "app/usb/protocol/MessageCatalogue.h"

#include <mutex>

namespace malvor::test
{
namespace pb = malvor_protobuf_v2;
using velmo::malvor::usb::MalvorMessageType;
using velmo::malvor::usb::MessageAction;

// The state behind both dialogs, owned jointly by the SimulatedCaptureSessions and the answers
// taught to units, so an answer that runs after the test's object has gone still finds it. The
// mutex is taken by the taught answers and the public methods; the helper functions below expect
// it to be held.
struct SimulatedCaptureSessions::Shared
{
    mutable std::mutex mutex;
    Session first, second;
    std::optional<std::string> refusal;
    std::optional<int> captureError;
    bool runsFirstCapture = false;
    // True from a second-dialog update with state 3 until the next update, whatever that one
    // contains.
    bool awaitingJobId = false;
};

namespace
{
// Takes the message by value because it overwrites the action: whatever the program asked, the
// unit reports back with UPDATE.
template <typename T> UnitFrame frameOf (int type, T message)
{
    message.set_action (MessageAction::UPDATE);
    return UnitFrame::of (type, message);
}

template <typename T> void addPorts (T& message, const std::map<int, float>& ports)
{
    for (const auto& [index, value] : ports)
    {
        auto* parameter = message.add_parameters ();
        parameter->set_index (index);
        parameter->set_value (value);
    }
}

// Merges by index: ports the request does not name keep their values.
void takePorts (SimulatedCaptureSessions::Session& session,
                const google::protobuf::RepeatedPtrField<pb::VelmoCaptureParameter>& parameters)
{
    for (const auto& parameter : parameters)
        session.ports[parameter.index ()] = parameter.value ();
}

// Merges a model into the session. A hash of 0 leaves the stored one, and a parameter without
// values is skipped. Only the first value of a parameter is kept, as text: a float 0.25 becomes
// "0.250000".
void takeModel (SimulatedCaptureSessions::Session& session, const Model& model)
{
    if (model.hash () != 0)
        session.cabinetHash = model.hash ();
    for (const auto& parameter : model.params ())
        if (parameter.param_values_size () > 0)
        {
            const auto& value = parameter.param_values (0);
            session.cabinetParameters[parameter.index ()] =
                value.has_string_value () ? value.string_value () : std::to_string (value.float_value ());
        }
}

void takeSaveInfo (SimulatedCaptureSessions::Session& session, const pb::VelmoCaptureSaveInfo& info)
{
    session.savedName = info.name ();
    session.savedDevice = info.device ();
    session.savedInstrument = info.instrument ();
}

// Resets only the ports. Whatever else the session has gathered, such as its states or saved
// names, carries over to the next opening, and opened tells how many there were.
void openSession (SimulatedCaptureSessions::Session& session)
{
    session.open = true;
    ++session.opened;
    session.ports = SimulatedCaptureSessions::openingPorts ();
}

// Handles an update field by field, so one request can bring several frames, in this order: the
// dialog's answers, one echo of all settings, the state, then the progress or error of a capture.
// Other actions get no answer. Settings and states are taken even when no dialog is open.
std::vector<UnitFrame> answerFirst (SimulatedCaptureSessions::Shared& unit, const pb::VelmoCaptureMessage& request)
{
    if (request.action () != MessageAction::UPDATE)
        return {};

    auto& session = unit.first;
    std::vector<UnitFrame> answers;
    const auto answer = [&answers] (pb::VelmoCaptureMessage message)
    { answers.push_back (frameOf (MalvorMessageType::VelmoCapture, message)); };
    const auto refuse = [&]
    {
        pb::VelmoCaptureMessage refusal;
        refusal.set_show_dialog_fail_reason (*unit.refusal);
        answer (refusal);
    };

    // Asking whether the dialog may open does not open the session; only show_dialog below does.
    if (request.has_try_to_show_dialog () && request.try_to_show_dialog ())
    {
        if (unit.refusal.has_value ())
            refuse ();
        else
        {
            pb::VelmoCaptureMessage asking;
            asking.set_try_to_show_dialog (true);
            answer (asking);
        }
    }

    if (request.has_show_dialog ())
    {
        pb::VelmoCaptureMessage shown;
        if (request.show_dialog () && unit.refusal.has_value ())
            refuse ();
        else if (request.show_dialog ())
        {
            openSession (session);
            shown.set_show_dialog (true);
            addPorts (shown, session.ports);
            answer (shown);
        }
        else
        {
            session.open = false;
            shown.set_show_dialog (false);
            answer (shown);
        }
    }

    // Collects all changed settings so that they go back in a single frame.
    pb::VelmoCaptureMessage echo;
    if (request.parameters_size () > 0)
    {
        takePorts (session, request.parameters ());
        *echo.mutable_parameters () = request.parameters ();
    }
    // Stores the value in the session and echoes what was stored, so the two cannot differ.
    if (request.has_toggle_ab_model ())
        echo.set_toggle_ab_model (*(session.abCompared = request.toggle_ab_model ()));
    if (request.has_model_ab_bypass ())
        echo.set_model_ab_bypass (*(session.cabinetBypassed = request.model_ab_bypass ()));
    if (request.has_model_ab ())
    {
        takeModel (session, request.model_ab ());
        *echo.mutable_model_ab () = request.model_ab ();
    }
    if (request.has_model_ab_preset ())
    {
        // The preset's value is remembered and its hash turned into a model. That model replaces
        // the echo of a model_ab sent in the same request, and is merged into the session after
        // it.
        session.presetLoaded = request.model_ab_preset ().value ();
        *echo.mutable_model_ab () = SimulatedCaptureSessions::presetModel (request.model_ab_preset ().hash ());
        takeModel (session, echo.model_ab ());
    }
    if (request.has_save_info ())
    {
        takeSaveInfo (session, request.save_info ());
        *echo.mutable_save_info () = request.save_info ();
    }
    // The action is set only later, in frameOf, so an echo without settings has size 0 and is not
    // sent. A switch set to false still counts, because the field is present.
    if (echo.ByteSizeLong () > 0)
        answer (echo);

    if (request.has_state ())
    {
        // Only states the program asks for are recorded; the steps the unit reports by itself
        // below are not.
        session.states.push_back (request.state ());
        pb::VelmoCaptureMessage state;
        state.set_state (request.state ());
        answer (state);
        if (request.state () == SimulatedCaptureSessions::captureState)
        {
            // Progress reaches 100 even when the capture is set to fail; the error follows as a
            // third frame.
            for (int progress : {50, 100})
            {
                pb::VelmoCaptureMessage running;
                running.set_progress (progress);
                answer (running);
            }
            if (unit.captureError.has_value ())
            {
                pb::VelmoCaptureMessage failed;
                failed.set_error_id (*unit.captureError);
                answer (failed);
            }
        }
        else if (request.state () == SimulatedCaptureSessions::firstWizardStart && unit.runsFirstCapture)
        {
            // The wizard's start: calibration, recording, sanity check, training, then ready,
            // or the error after the recording.
            for (int step : {8, 10})
            {
                pb::VelmoCaptureMessage running;
                running.set_state (step);
                answer (running);
            }
            if (unit.captureError.has_value ())
            {
                pb::VelmoCaptureMessage failed;
                failed.set_state (16);
                failed.set_error_id (*unit.captureError);
                answer (failed);
                // Leaves out states 12 and 13: a failing run reports 8, 10 and 16.
                return answers;
            }
            // A run without an error goes on with state 12 at progress 50 and ends with state 13
            // at 100.
            for (int step : {12, 13})
            {
                pb::VelmoCaptureMessage running;
                running.set_state (step);
                running.set_progress (step == 13 ? 100 : 50);
                answer (running);
            }
        }
    }
    return answers;
}

// Works like answerFirst for the second dialog, but CREATE also has a meaning here, as the save.
// An update is answered in the order dialog, restart, then one echo with the state and settings. A
// job id is only stored and gets no answer of its own.
std::vector<UnitFrame> answerSecond (SimulatedCaptureSessions::Shared& unit, const pb::VelmoCapture2Message& request)
{
    auto& session = unit.second;
    if (request.action () == MessageAction::CREATE)
    {
        // The save: the unit stores the downloaded capture under the information it was
        // given at the start and reports it saved.
        if (!session.open)
            return {};
        // Counts only saves made while the session is open; a save outside it changes nothing and
        // gets no answer.
        ++session.saves;
        pb::VelmoCapture2Message saved;
        auto* info = saved.mutable_save_info ();
        // Comes from the last save information received, and is empty when none was.
        info->set_name (session.savedName);
        info->set_device (session.savedDevice);
        info->set_instrument (session.savedInstrument);
        return {frameOf (MalvorMessageType::VelmoCapture2, saved)};
    }
    if (request.action () != MessageAction::UPDATE)
        return {};

    // Read and cleared before this request's own state is handled, so the job id must come in the
    // very next update after state 3. State 3 and the job id in one message do not count, and
    // neither does a job id after another update in between. A save returns above and leaves the
    // flag alone.
    const bool jobMayFollow = std::exchange (unit.awaitingJobId, false);
    std::vector<UnitFrame> answers;
    const auto answer = [&answers] (pb::VelmoCapture2Message message)
    { answers.push_back (frameOf (MalvorMessageType::VelmoCapture2, message)); };

    if (request.has_open_dialog ())
    {
        pb::VelmoCapture2Message opened;
        if (request.open_dialog () && unit.refusal.has_value ())
        {
            // A refusal travels as an error id with its text, unlike the first dialog's fail
            // reason.
            opened.set_error_id (-1);
            opened.set_error_string (*unit.refusal);
        }
        else if (request.open_dialog ())
        {
            openSession (session);
            opened.set_state (1);
            addPorts (opened, session.ports);
        }
        else
        {
            session.open = false;
            // Reported to the program only: opening and closing through open_dialog add nothing to
            // the session's states.
            opened.set_state (6);
        }
        answer (opened);
    }

    if (request.has_job_id ())
    {
        session.jobId = request.job_id ();
        session.jobIdAfterState3 = jobMayFollow;
    }

    if (request.has_start_from_scratch ())
    {
        ++session.restarts;
        // A restart forgets the job and records state 1, but leaves the ports, the model and the
        // open flag as they are.
        session.jobId.clear ();
        session.states.push_back (1);
        pb::VelmoCapture2Message restarted;
        restarted.set_start_from_scratch (true);
        restarted.set_state (1);
        answer (restarted);
    }

    pb::VelmoCapture2Message echo;
    if (request.has_state ())
    {
        session.states.push_back (request.state ());
        // The state also opens or closes the session: 0 and 6 close it, any other value opens it.
        // Unlike openSession, this neither resets the ports nor counts an opening.
        session.open = request.state () != 0 && request.state () != 6;
        unit.awaitingJobId = request.state () == 3;
        echo.set_state (request.state ());
    }
    if (request.parameters_size () > 0)
    {
        takePorts (session, request.parameters ());
        *echo.mutable_parameters () = request.parameters ();
    }
    if (request.has_cabsim_bypass ())
        echo.set_cabsim_bypass (*(session.cabinetBypassed = request.cabsim_bypass ()));
    if (request.has_cabsim ())
    {
        takeModel (session, request.cabsim ());
        *echo.mutable_cabsim () = request.cabsim ();
    }
    if (request.has_cabsim_model_preset ())
    {
        // As in the first dialog, the preset's model takes the place of a cabsim model echoed from
        // the same request.
        session.presetLoaded = request.cabsim_model_preset ().value ();
        *echo.mutable_cabsim () = SimulatedCaptureSessions::presetModel (request.cabsim_model_preset ().hash ());
        takeModel (session, echo.cabsim ());
    }
    // The information the capture is saved under, kept for the save; only a save reports it.
    if (request.has_save_info ())
        takeSaveInfo (session, request.save_info ());
    if (echo.ByteSizeLong () > 0)
        answer (echo);
    return answers;
}
} // namespace

SimulatedCaptureSessions::SimulatedCaptureSessions () : shared (std::make_shared<Shared> ()) {}

// The answers capture the shared state and not this object, so the unit may outlive it. Units
// taught by the same object share the same two sessions.
void SimulatedCaptureSessions::teach (SimulatedUnit& unit) const
{
    unit.answer (MalvorMessageType::VelmoCapture,
                 [state = shared] (const UnitFrame& request)
                 {
                     const std::lock_guard lock (state->mutex);
                     return answerFirst (*state, request.parsed<pb::VelmoCaptureMessage> ());
                 });
    unit.answer (MalvorMessageType::VelmoCapture2,
                 [state = shared] (const UnitFrame& request)
                 {
                     const std::lock_guard lock (state->mutex);
                     return answerSecond (*state, request.parsed<pb::VelmoCapture2Message> ());
                 });
}

// Applies to both dialogs from the next request on; an empty optional lets them open again.
void SimulatedCaptureSessions::refuseOpening (std::optional<std::string> reason)
{
    const std::lock_guard lock (shared->mutex);
    shared->refusal = std::move (reason);
}

void SimulatedCaptureSessions::runFirstCaptureOnStart (bool run)
{
    const std::lock_guard lock (shared->mutex);
    shared->runsFirstCapture = run;
}

void SimulatedCaptureSessions::failCaptureWith (std::optional<int> errorId)
{
    const std::lock_guard lock (shared->mutex);
    shared->captureError = errorId;
}

// Returns a copy made under the lock, which later requests do not change.
SimulatedCaptureSessions::Session SimulatedCaptureSessions::first () const
{
    const std::lock_guard lock (shared->mutex);
    return shared->first;
}

SimulatedCaptureSessions::Session SimulatedCaptureSessions::second () const
{
    const std::lock_guard lock (shared->mutex);
    return shared->second;
}

void SimulatedCaptureSessions::reportRunningJob (SimulatedUnit& unit) const
{
    pb::VelmoCapture2Message report;
    {
        // The lock ends before the send, so the unit is not called with the mutex held, which its
        // answers need too.
        const std::lock_guard lock (shared->mutex);
        // Without any recorded state the field stays unset, while the job id is set even when
        // empty.
        if (!shared->second.states.empty ())
            report.set_state (shared->second.states.back ());
        report.set_job_id (shared->second.jobId);
    }
    unit.send (frameOf (MalvorMessageType::VelmoCapture2, report));
}

// Sends state 4 without recording it or opening a session, so a save that follows still needs an
// open one.
void SimulatedCaptureSessions::reportCaptureDownloaded (SimulatedUnit& unit) const
{
    pb::VelmoCapture2Message report;
    report.set_state (4);
    unit.send (frameOf (MalvorMessageType::VelmoCapture2, report));
}

const std::map<int, float>& SimulatedCaptureSessions::openingPorts ()
{
    // Input 1 at half level with its meter, a line-level input 2 with phantom power off,
    // headphones at 0.75 and input 1's impedance 1M (position 7 of 8).
    static const std::map<int, float> ports{{0, 0.5f}, {1, 0.125f}, {7, 0.0f}, {9, 0.0f}, {12, 0.75f}, {13, 0.875f}};
    return ports;
}

// The same model for every preset apart from its hash. Through takeModel it leaves parameter 1 as
// "0.250000" and parameter 2 as "ir/plate" in the session.
Model SimulatedCaptureSessions::presetModel (std::uint32_t hash)
{
    Model model;
    model.set_hash (hash);
    auto* level = model.add_params ();
    level->set_index (1);
    level->add_param_values ()->set_float_value (0.25f);
    auto* response = model.add_params ();
    response->set_index (2);
    response->add_param_values ()->set_string_value ("ir/plate");
    return model;
}
} // namespace malvor::test
