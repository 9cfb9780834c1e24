// The state machine over a recording context: the transition table with each state's
// entry actions, the requests judged before their state is built, the version
// verdicts, the boot reads and the module statistics.
#include "FakeDeviceContext.h"

#include "support/simulated_unit/UnitConnection.h"

#include "app/usb/DeviceStates.h"
#include "app/usb/DeviceVersion.h"
#include "app/usb/StateHandler.h"
#include "app/usb/protocol/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

using namespace velmo::malvor::usb;
using namespace malvor::test;
namespace pb = malvor_protobuf_v2;

namespace
{
/** How the machine gets from Undefined to each state. */
const std::map<int, std::vector<int>> pathTo {
    { 0, {} },           { 1, { 1 } },          { 2, { 1, 2 } },          { 3, { 1, 3 } },
    { 4, { 1, 2, 4 } },  { 5, { 1, 2, 4, 5 } }, { 6, { 1, 2, 4, 5, 6 } }, { 7, { 1, 2, 4, 5, 6, 7 } },
    { 8, { 1, 2, 4, 5, 6, 7, 8 } }, { 9, { 9 } },
};

// Targets each state lets through, by current state. No state lists itself, 9 can be entered from
// all the others and left only for 0, and ids outside 0 to 9 appear nowhere, so they are refused.
const std::map<int, std::set<int>> accepts {
    { 0, { 1, 9 } },    { 1, { 2, 3, 9 } }, { 2, { 3, 4, 9 } }, { 3, { 0, 9 } }, { 4, { 0, 5, 9 } },
    { 5, { 4, 6, 9 } }, { 6, { 4, 7, 9 } }, { 7, { 4, 8, 9 } }, { 8, { 4, 9 } }, { 9, { 0 } },
};

// Expected record of entering a state: frame types in sending order and the number of resetSession
// calls. A value-initialised Entry stands for a refused request.
struct Entry
{
    std::vector<int> frames;
    int resets;
};

Entry entryOf (int id)
{
    using T = MalvorMessageType;
    switch (id)
    {
        case 1: return { { T::ResetCommsBuffers }, 1 };
        case 2: return { { T::Version }, 0 };
        case 3: return { {}, 1 };
        case 4: return { { T::CPULoad, T::Connection }, 1 };
        case 5: return { { T::Connection, T::ModelRepo }, 0 };
        case 6: return { { T::ModuleStats }, 0 };
        case 7: return { bootReadTypes(), 0 };
        case 9: return { {}, 1 };
        // Covers 0 and 8, which send nothing and reset nothing; 0 still clears the session id,
        // which the transition test checks on its own.
        default: return { {}, 0 };
    }
}

struct Machine
{
    Machine()
    {
        context.handler = &handler;
    }

    // Goes straight to the handler, bypassing the context, so context.requests holds what the
    // states asked for and not what the test did.
    void request (int id)
    {
        handler.requestState (id);
        handler.applyRequestedStates();
    }

    // Applies one step at a time, because a state is entered only from one that accepts it: 5
    // means 1, 2, 4, 5. What the steps record stays until forget(). A failed ASSERT_EQ leaves this
    // helper but not the calling test.
    void reach (int id)
    {
        for (const auto step : pathTo.at (id))
            request (step);
        ASSERT_EQ (handler.getCurrentStateId(), id);
    }

    /** Session data that entry actions may clear. */
    void fillSession()
    {
        context.session.setSessionId ("kept");
        context.session.setModelRepoPayload (std::make_shared<const juce::MemoryBlock> ("ab", 2));
        context.session.setModuleStats (std::make_shared<const velmo::malvor::dsp::StatsConfiguration>());
        // Reset and one next() leave the counter at 1 however many ids the path used up, the base
        // for the counter values expected after entry.
        context.counter.reset();
        context.counter.next();
        context.forget();
    }

    // Hands the record to the state that is current now; transitions it asks for take effect
    // afterwards, in applyRequestedStates. Tests that need raw or malformed bytes build their
    // record themselves.
    void receive (int type, const google::protobuf::Message& message)
    {
        DeviceMessage record ("/dev/fake");
        record.setType (type).setPayload (message);
        handler.getCurrentState().handleMessage (record);
        handler.applyRequestedStates();
    }

    // Must stay declared before handler: members are built in this order, and handler is
    // constructed from context.
    FakeDeviceContext context;
    StateHandler handler { context };
};
} // namespace

// Tries 130 pairs, ten starting states with thirteen targets, each on a fresh machine so nothing
// carries over. -1, 10 and 99 are no states at all and must be refused like a forbidden
// transition.
TEST (StateMachine, EveryRequestInEveryStateIsJudgedBeforeItsStateIsBuilt)
{
    for (int from = 0; from <= 9; ++from)
        for (const int to : { -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 99 })
        {
            SCOPED_TRACE (testing::Message() << from << " -> " << to);
            Machine m;
            m.reach (from);
            m.fillSession();
            m.request (to);

            const bool entered = to != from && accepts.at (from).contains (to);
            EXPECT_EQ (m.handler.getCurrentStateId(), entered ? to : from);
            const auto entry = entered ? entryOf (to) : Entry {};
            EXPECT_EQ (m.context.sentTypes(), entry.frames);
            EXPECT_EQ (m.context.resets, entry.resets);

            const auto& session = m.context.session;
            const auto sessionId = session.getSessionId();
            // Entering 0, 3 or 9 ends the session; 1 opens a new one with 32 lower-case hex
            // digits. In the remaining cases, refusals among them, the id set by fillSession must
            // survive.
            if (entered && (to == 0 || to == 3 || to == 9))
                EXPECT_TRUE (sessionId.isEmpty());
            else if (entered && to == 1)
                EXPECT_TRUE (sessionId.length() == 32 && sessionId.containsOnly ("0123456789abcdef")) << sessionId;
            else
                EXPECT_EQ (sessionId, "kept");
            // Entry to 4 drops both the model repository and the statistics. 5 and 6 drop only the
            // one they ask for on entry: 5 sends ModelRepo, 6 sends ModuleStats.
            EXPECT_EQ (session.getModelRepoPayload() == nullptr, entered && (to == 4 || to == 5));
            EXPECT_EQ (session.getModuleStats() == nullptr, entered && (to == 4 || to == 6));
            // The counter stood at 1; resets set it to 0, requests with an id take the next.
            const std::map<int, std::uint64_t> counterAfter { { 1, 1 }, { 3, 0 }, { 4, 0 }, { 7, 2 }, { 9, 0 } };
            // States 0, 2, 5, 6 and 8 are not in the map because entering them leaves the counter
            // at 1, as a refusal does. Entering 1 also ends at 1, but by a reset to 0 and one new
            // id.
            const auto found = counterAfter.find (to);
            EXPECT_EQ (m.context.counter.current(), entered && found != counterAfter.end() ? found->second : 1u);
        }
}

TEST (StateMachine, RefusedRequestsQueuedInOnePassLeaveNoTrace)
{
    {
        SCOPED_TRACE ("3 then 4 in VersionValidating");
        Machine m;
        m.reach (2);
        m.context.forget();
        // Both are queued before one pass. 2 would accept either, but 3 is entered first and
        // accepts only 0 and 9, so 4 is judged against 3 and refused.
        m.handler.requestState (3);
        m.handler.requestState (4);
        m.handler.applyRequestedStates();
        EXPECT_EQ (m.handler.getCurrentStateId(), 3);
        EXPECT_TRUE (m.context.sent.empty()) << "no CPU-load DELETE, no connection false";
        EXPECT_EQ (m.context.resets, 1) << "Invalid's own reset only";
    }
    {
        SCOPED_TRACE ("connected false in SessionValidating");
        Machine m;
        m.reach (1);
        m.context.forget();
        // The state does ask for 4, which is why it shows in requests, but 1 accepts only 2, 3 and
        // 9.
        pb::ConnectionMessage off;
        off.set_connected (false);
        m.receive (MalvorMessageType::Connection, off);
        EXPECT_EQ (m.context.requests, std::vector<int> { 4 });
        EXPECT_EQ (m.handler.getCurrentStateId(), 1);
        EXPECT_TRUE (m.context.sent.empty());
        EXPECT_EQ (m.context.resets, 0);
    }
    {
        SCOPED_TRACE ("disconnect with error while Disconnected");
        Machine m;
        m.reach (4);
        m.context.forget();
        // 4 does not accept itself, so the first request is dropped without its entry frames or
        // reset; 9 is then judged from 4 and entered.
        m.handler.requestState (4);
        m.handler.requestState (9);
        m.handler.applyRequestedStates();
        EXPECT_EQ (m.handler.getCurrentStateId(), 9);
        EXPECT_TRUE (m.context.sent.empty());
        EXPECT_EQ (m.context.resets, 1) << "Failed's own reset only";
    }
}

TEST (StateMachine, SessionValidatingOpensASessionAndChecksTheEcho)
{
    Machine m;
    m.reach (1);
    ASSERT_EQ (m.context.sent.size(), 1u);
    const auto opened = m.context.sent[0].parsed<pb::ResetCommsBuffersMessage>();
    EXPECT_EQ (opened.request_id(), 1u);
    EXPECT_EQ (juce::String (opened.session_id()), m.context.session.getSessionId());

    struct Case
    {
        const char* name;
        std::optional<std::string> echo;
        int next;
    };
    // Id of the first machine's session, used as a marker: each machine opens its own session, so
    // for the exact case the loop sends the id of again's session instead. The other texts go out
    // as written.
    const auto id = opened.session_id();
    for (const auto& c : { Case { "exact", id, 2 },
                           Case { "upper case", juce::String (id).toUpperCase().toStdString(), 3 },
                           Case { "another", std::string (32, 'a'), 3 },
                           Case { "missing", std::nullopt, 3 } })
    {
        SCOPED_TRACE (c.name);
        Machine again;
        again.reach (1);
        pb::ResetCommsBuffersMessage echo;
        // Not the id 1 that was sent: the exact case still reaches 2, so the echo is judged by its
        // session id and not by its request id.
        echo.set_request_id (77);
        if (c.echo)
            echo.set_session_id (c.echo == id ? again.context.session.getSessionId().toStdString() : *c.echo);
        again.receive (MalvorMessageType::ResetCommsBuffers, echo);
        EXPECT_EQ (again.handler.getCurrentStateId(), c.next);
    }
}

TEST (StateMachine, VersionVerdicts)
{
    // requests is what the state asks for, in order; state is where the machine ends. They part
    // when a later request is refused: in the row without an endpoint 3 and 4 are both asked for,
    // 3 is entered first, and 3 does not accept 4.
    struct Case
    {
        const char* name;
        int type;
        std::function<void (pb::VersionMessage&, pb::GenericErrorMessage&)> fill;
        int deviceVersion;
        std::vector<int> requests;
        int state;
    };
    const auto update = [] (pb::VersionMessage& v) { v.set_action (MessageAction::UPDATE); };
    const auto pm = [update] (pb::VersionMessage& v)
    {
        update (v);
        v.set_device_type (pb::VersionMessage::PM);
        v.set_cloud_endpoint ("prod");
    };
    const int V = MalvorMessageType::Version, E = MalvorMessageType::GenericError;
    // In the last three rows malvor_control_version_valid stays unset, and kipos_git_hash is
    // measured against 4.2.0 instead. 4.2.0-abc does not count as older and stays in 2; 4.1.9 is
    // older and leads to 3; 4.10.0 is newer, as 10 is compared with 2 as a number, and also waits
    // in 2.
    const std::vector<Case> cases {
        { "unit newer than supported", E, [] (auto&, auto& e) { e.set_error_code (pb::GenericErrorMessage::VERSION_IS_NEWER); }, 1, { 3 }, 3 },
        { "unit older than required", E, [] (auto&, auto& e) { e.set_error_code (pb::GenericErrorMessage::VERSION_IS_OLDER); }, 2, { 3 }, 3 },
        { "another error", E, [] (auto&, auto& e) { e.set_error_code (pb::GenericErrorMessage::CLOUD_LOGIN_FAILED); }, 0, {}, 2 },
        { "error without code", E, [] (auto&, auto&) {}, 0, {}, 2 },
        { "CREATE", V, [] (auto& v, auto&) { v.set_action (MessageAction::CREATE); }, 1, { 3 }, 3 },
        { "DELETE", V, [] (auto& v, auto&) { v.set_action (MessageAction::DELETE); }, 0, {}, 2 },
        { "valid", V, [pm] (auto& v, auto&) { pm (v); v.set_malvor_control_version_valid (true); }, 3, { 4 }, 4 },
        { "refused", V, [pm] (auto& v, auto&) { pm (v); v.set_malvor_control_version_valid (false); }, 0, { 3 }, 3 },
        { "no endpoint", V, [update] (auto& v, auto&) { update (v); v.set_device_type (pb::VersionMessage::UDRA); v.set_malvor_control_version_valid (true); }, 3, { 3, 4 }, 3 },
        { "unknown device type", V, [update] (auto& v, auto&) { update (v); v.set_device_type (static_cast<pb::VersionMessage::DeviceType> (7)); v.set_malvor_control_version_valid (true); }, 3, { 3, 4 }, 3 },
        { "no device type", V, [update] (auto& v, auto&) { update (v); v.set_malvor_control_version_valid (true); }, 3, { 4 }, 4 },
        { "no verdict, 4.2.0-abc", V, [pm] (auto& v, auto&) { pm (v); v.set_kipos_git_hash ("4.2.0-abc"); }, 0, {}, 2 },
        { "no verdict, 4.1.9", V, [pm] (auto& v, auto&) { pm (v); v.set_kipos_git_hash ("4.1.9"); }, 1, { 3 }, 3 },
        { "no verdict, 4.10.0", V, [pm] (auto& v, auto&) { pm (v); v.set_kipos_git_hash ("4.10.0"); }, 0, {}, 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Machine m;
        m.reach (2);
        m.context.forget();
        pb::VersionMessage version;
        pb::GenericErrorMessage error;
        c.fill (version, error);
        if (c.type == V)
            m.receive (V, version);
        else
            m.receive (E, error);
        EXPECT_EQ (m.context.session.deviceVersion, c.deviceVersion);
        EXPECT_EQ (m.context.requests, c.requests);
        EXPECT_EQ (m.handler.getCurrentStateId(), c.state);
    }
}

TEST (StateMachine, VersionValidatingStoresTheUnitsFactsAndAnswersItsQuestion)
{
    Machine m;
    m.reach (2);
    m.context.forget();

    pb::VersionMessage question;
    question.set_action (MessageAction::READ);
    // A READ is the unit asking: the state answers with an UPDATE carrying its own version and
    // stays in 2, so the facts below still reach the same state.
    m.receive (MalvorMessageType::Version, question);
    ASSERT_EQ (m.context.sent.size(), 1u);
    const auto answer = m.context.sent[0].parsed<pb::VersionMessage>();
    EXPECT_EQ (m.context.sent[0].type, MalvorMessageType::Version);
    EXPECT_EQ (answer.action(), MessageAction::UPDATE);
    EXPECT_EQ (answer.malvor_control_version(), "4.2.0");
    EXPECT_EQ (answer.request_id(), 2u) << "the session's first id went to the echo request";

    pb::VersionMessage facts;
    facts.set_action (MessageAction::UPDATE);
    facts.set_device_type (pb::VersionMessage::UDRA);
    facts.set_is_ess (true);
    facts.set_cloud_endpoint ("prod");
    facts.set_custom_name ("Stage Left");
    facts.set_linux_kernel_version ("5.15");
    facts.set_kipos_git_hash ("4.2.1");
    facts.set_kipwireless_fw_version ("w");
    facts.set_uboot_version ("u");
    facts.set_app_fw_version ("a");
    facts.set_bootloader_fw_version ("b");
    facts.set_device_serial_number ("s");
    facts.set_mac_address ("m");
    facts.set_kipcoder_fw_app ("ka");
    facts.set_kipcoder_fw_bootloader ("kb");
    m.receive (MalvorMessageType::Version, facts);

    const auto& session = m.context.session;
    EXPECT_EQ (session.deviceType, 1);
    EXPECT_TRUE (session.isEss);
    EXPECT_EQ (session.getCloudEndpoint(), juce::String ("prod"));
    // Positions count here: index 0 is the custom name and index 2 the kipos_git_hash, which the
    // checks after the rename and the boot test rely on.
    const DeviceSession::VersionStrings expected { "Stage Left", "5.15", "4.2.1", "w", "u", "a", "b", "s", "m", "ka", "kb" };
    EXPECT_EQ (session.getVersionStrings(), expected);
    EXPECT_EQ (m.handler.getCurrentStateId(), 2) << "no verdict, and not older than 4.2.0";

    // A later update replaces only what it carries.
    pb::VersionMessage rename;
    rename.set_action (MessageAction::UPDATE);
    rename.set_custom_name ("Stage Right");
    m.receive (MalvorMessageType::Version, rename);
    EXPECT_EQ (session.getVersionStrings()[0], "Stage Right");
    EXPECT_EQ (session.getVersionStrings()[2], "4.2.1");
}

// Builds the state directly on a context without a handler, so the frames come from its
// constructor alone and no transition can follow. The version strings must be set before that, as
// the constructor already sends.
TEST (StateMachine, BootingSendsTheTwentyEightReadsInOrder)
{
    // The content version is compared with the unit's version after its suffix is cut: 3.1.0-rc1
    // becomes 3.1.0, equal to the first value, so factory content is omitted; 3.1.1 differs, so it
    // is not.
    for (const auto& [content, omitted] : { std::pair { "3.1.0", true }, std::pair { "3.1.1", false } })
    {
        SCOPED_TRACE (content);
        FakeDeviceContext context ({ "4.2.0", [c = juce::String (content)] { return c; } });
        auto strings = context.session.getVersionStrings();
        strings[2] = "3.1.0-rc1";
        context.session.setVersionStrings (strings);

        DeviceBootingState booting (context);
        ASSERT_EQ (context.sentTypes(), bootReadTypes());
        const auto& sent = context.sent;

        const auto cpu = sent[0].parsed<pb::CPULoadMessage>();
        EXPECT_EQ (cpu.action(), MessageAction::CREATE);
        EXPECT_TRUE (cpu.has_request_id());
        EXPECT_EQ (cpu.request_id(), 1u);

        for (std::size_t i = 1; i < sent.size(); ++i)
        {
            SCOPED_TRACE (i);
            // Field 1 is the action everywhere: READ, and no request id.
            EXPECT_EQ (sent[i].payload.substr (0, 2), std::string ("\x08\x03", 2));
            EXPECT_FALSE (sent[i].parsed<pb::UndoRedoMessage>().has_request_id());
        }

        const auto files = sent[8].parsed<pb::FileMessage>();
        EXPECT_TRUE (files.has_omit_factory_content());
        EXPECT_EQ (files.omit_factory_content(), omitted);

        const auto products = sent[10].parsed<pb::CloudProductMessage>();
        // The sub-message is present though empty: protobuf writes its tag with length 0, so
        // presence survives without any contents.
        EXPECT_TRUE (products.has_cloud_transfer_state());
        EXPECT_EQ (products.cloud_transfer_state().ByteSizeLong(), 0u);

        // Frames 11 to 16 are recents for types 0, 1 and 2, then favorites for the same three: k =
        // 4 is frame 15, favorites, type 1.
        for (int k = 0; k < 6; ++k)
        {
            const auto recents = sent[11 + (std::size_t) k].parsed<pb::RecentsFavoritesMessage>();
            EXPECT_EQ (recents.is_favorites(), k >= 3);
            EXPECT_EQ (static_cast<int> (recents.type()), k % 3);
        }
    }
}

TEST (StateMachine, BootingEndsAtAnyUpdaterMessage)
{
    // Empty, malformed and well-formed payloads must all end booting, so the type alone decides.
    for (const auto& payload : { std::string(), malformedPayload, std::string ("\x08\x01", 2) })
    {
        Machine m;
        m.reach (7);
        DeviceMessage record ("/dev/fake");
        record.setType (MalvorMessageType::Updater);
        juce::MemoryBlock frame (payload.data(), payload.size());
        // The explicit length matters: without it the string would end at the first zero byte and
        // the trailer would be one byte, not eight. The message type sits in its first byte.
        const std::string trailer ("\x3c\0\0\0\0\0\0\0", 8);
        frame.append (trailer.data(), trailer.size());
        ASSERT_TRUE (record.decodeTrailer (frame) && record.decodePayload (frame));
        m.handler.getCurrentState().handleMessage (record);
        m.handler.applyRequestedStates();
        EXPECT_EQ (m.handler.getCurrentStateId(), 8);
        // A malformed payload counts as no error here, unlike for the pairs listed in
        // PayloadsThatDoNotParseFailTheUnit.
        EXPECT_EQ (m.context.errorCode, 0);
    }
}

TEST (StateMachine, InitializingBuildsTheModuleStatistics)
{
    Machine m;
    m.reach (6);
    DeviceMessage record ("/dev/fake");
    const auto bytes = UnitConnection::moduleStatsFixture();
    juce::MemoryBlock frame (bytes.data(), bytes.size());
    const std::string trailer ("\x23\0\0\0\0\0\0\0", 8);
    frame.append (trailer.data(), trailer.size());
    ASSERT_TRUE (record.decodeTrailer (frame) && record.decodePayload (frame));
    m.handler.getCurrentState().handleMessage (record);
    m.handler.applyRequestedStates();
    ASSERT_EQ (m.handler.getCurrentStateId(), 7);

    const auto stats = m.context.session.getModuleStats();
    ASSERT_NE (stats, nullptr);
    ASSERT_EQ (stats->stats.size(), 2u);
    const auto& amp = stats->stats.at (25000);
    EXPECT_EQ (amp.cpuPercent, 12.5f) << "the later item wins";
    EXPECT_EQ (amp.dmHeapBytes, 1024u);
    EXPECT_EQ (amp.pmcoBytes, 64u);
    EXPECT_EQ (amp.latency, 3);
    EXPECT_TRUE (amp.hasSidechain);
    ASSERT_EQ (stats->coreStats.size(), 4u);
    for (const auto& core : stats->coreStats)
    {
        EXPECT_EQ (core.cpuPercent, 96.0f);
        EXPECT_EQ (core.sdHeapBytes, 16777216u);
        EXPECT_EQ (core.singletons, 1);
        EXPECT_TRUE (core.reusePmco);
    }
    // Relations are seen from the keyed model: for 25000, 25001 is smaller while 25002 and 25003
    // are larger, and nothing is smaller than 25001.
    EXPECT_EQ (stats->sizeRelations.at (25000).smallerModels, (std::set<std::uint32_t> { 25001 }));
    EXPECT_EQ (stats->sizeRelations.at (25000).largerModels, (std::set<std::uint32_t> { 25002, 25003 }));
    EXPECT_TRUE (stats->sizeRelations.at (25001).smallerModels.empty());
    EXPECT_TRUE (stats->validIds.at (25000));
}

// Each pair is a state and a type whose payload it has to parse. The failure arrives as fail (2),
// the fake stores the code and requests 9, and since states 0 to 8 all accept 9, the machine ends
// there.
TEST (StateMachine, PayloadsThatDoNotParseFailTheUnit)
{
    struct Case
    {
        int state;
        int type;
    };
    using T = MalvorMessageType;
    for (const auto& c : { Case { 1, T::ResetCommsBuffers }, Case { 1, T::Connection }, Case { 2, T::Version },
                           Case { 2, T::GenericError }, Case { 4, T::Version }, Case { 5, T::ModelRepo },
                           Case { 6, T::ModuleStats }, Case { 7, T::Connection }, Case { 8, T::Version } })
    {
        SCOPED_TRACE (testing::Message() << "state " << c.state << ", type " << c.type);
        Machine m;
        m.reach (c.state);
        juce::MemoryBlock frame (malformedPayload.data(), malformedPayload.size());
        // Eight chars with the type first; the cast is needed because braces do not allow
        // narrowing an int variable to char.
        const std::string trailer { static_cast<char> (c.type), 0, 0, 0, 0, 0, 0, 0 };
        frame.append (trailer.data(), trailer.size());
        DeviceMessage record ("/dev/fake");
        ASSERT_TRUE (record.decodeTrailer (frame) && record.decodePayload (frame));
        m.handler.getCurrentState().handleMessage (record);
        m.handler.applyRequestedStates();
        EXPECT_EQ (m.context.errorCode, 2);
        EXPECT_EQ (m.handler.getCurrentStateId(), 9);
    }
}

TEST (VersionFunctions, CutAndCompareNaturally)
{
    EXPECT_EQ (stripVersionSuffix ("3.2.1-beta"), "3.2.1");
    EXPECT_EQ (stripVersionSuffix ("3.2.1"), "3.2.1");
    EXPECT_EQ (stripVersionSuffix ("-x"), "");
    // The first argument is the one asked about. Parts are compared as numbers: 10 beats 9, where
    // plain text order would put 4.10.0 before 4.9.0. Equal versions are not newer.
    EXPECT_TRUE (isVersionNewer ("4.10.0", "4.9.0"));
    EXPECT_FALSE (isVersionNewer ("4.9.0", "4.10.0"));
    EXPECT_FALSE (isVersionNewer ("4.2.0", "4.2.0"));
    EXPECT_TRUE (versionsDiffer ("4.2.0", "4.2.1"));
    EXPECT_FALSE (versionsDiffer ("4.2.0", "4.2.0"));
}
