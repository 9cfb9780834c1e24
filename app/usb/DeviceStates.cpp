/*
 * Drives a unit's connection from handshake to normal running: a state's constructor sends what
 * that phase needs, and its handleMessage turns replies into session data and a request for the
 * next state. The successful path is Undefined, SessionValidating, VersionValidating,
 * Disconnected, Building, Initializing, Booting, Connected. States hold nothing beyond their id
 * and context; results go into the DeviceSession, and are stored before the next state is
 * requested. From Building to Connected, shared rules look at a message before the state does. A
 * payload that does not parse makes the context fail with code 2.
 */
#include "app/usb/DeviceStates.h"

#include "app/usb/DeviceSession.h"
#include "app/usb/DeviceVersion.h"
#include "app/usb/protocol/MessageCatalogue.h"

#include <initializer_list>
#include <optional>

namespace velmo::malvor::usb
{
namespace
{
namespace pb = malvor_protobuf_v2;
using Type = MalvorMessageType;
using Action = MessageAction;

/** The unit's system version below which it is too old for this application. */
const char* const oldestAcceptedUnitVersion = "4.2.0";

bool isOneOf (int id, std::initializer_list<int> ids)
{
    for (const auto candidate : ids)
        if (candidate == id)
            return true;
    return false;
}

juce::String textOf (const std::string& utf8)
{
    // The length is passed explicitly, so the conversion does not depend on a terminating zero.
    return juce::String::fromUTF8 (utf8.data(), static_cast<int> (utf8.size()));
}

void send (DeviceContext& context, int type, const google::protobuf::Message& message)
{
    // The context makes the record, and only the type and the serialised payload are filled in
    // here.
    auto record = context.createMessage();
    record.setType (type).setPayload (message);
    context.sendMessage (record);
}

/** A request of the type with only its action set. */
template <int type>
void sendAction (DeviceContext& context, Action::Enum action = Action::READ)
{
    MessageClassT<type> message;
    message.set_action (action);
    send (context, type, message);
}

/** The message's payload as its type's class; a payload that does not parse fails the
    unit with "Message Parser Failed". */
template <int type>
std::optional<MessageClassT<type>> parse (DeviceContext& context, const DeviceMessage& record)
{
    MessageClassT<type> message;
    if (record.parsePayload (message))
        return message;
    // The failure is reported here, so callers only have to stop when they get nullopt.
    context.fail (2);
    return std::nullopt;
}

void applyDisconnectRule (DeviceContext& context, const DeviceMessage& record)
{
    // Only an explicit connected = false counts. A message without the field, or with true,
    // changes nothing.
    if (const auto message = parse<Type::Connection> (context, record))
        if (message->has_connected() && ! message->connected())
            context.requestState (DeviceStateId::Disconnected);
}

void applyCustomNameRule (DeviceContext& context, const DeviceMessage& record)
{
    // Other actions are ignored even when they carry a name; only an UPDATE reports a name to
    // keep.
    if (const auto message = parse<Type::Version> (context, record))
        if (message->action() == Action::UPDATE && message->has_custom_name())
            context.getDeviceSession().applyCustomName (*message);
}

/** The rules every state from Building to Connected follows; true when the message
    was one of theirs. */
bool applyConnectedRules (DeviceContext& context, const DeviceMessage& record)
{
    // True means the type was handled, not that the content was good: a Version message that fails
    // to parse also returns true, so the calling state does not look at it again.
    switch (record.getType())
    {
        case Type::Version: applyCustomNameRule (context, record); return true;
        case Type::Connection: applyDisconnectRule (context, record); return true;
        default: return false;
    }
}

void emptySessionId (DeviceContext& context)
{
    // With the id empty, the check in SessionValidating can match no echo until a new id has been
    // set.
    context.getDeviceSession().setSessionId ({});
}

dsp::StatsConfiguration::ModuleValues valuesOf (const pb::ModuleStatsItem& item)
{
    // Fields the unit left out read as their protobuf defaults, so an absent number arrives as 0
    // and an absent flag as false.
    dsp::StatsConfiguration::ModuleValues values;
    values.cpuPercent = item.cpu_percent();
    values.dmHeapBytes = item.dm_heap_bytes();
    values.pmHeapBytes = item.pm_heap_bytes();
    values.sdHeapBytes = item.sd_heap_bytes();
    values.dmdaBytes = item.dmda_bytes();
    values.pmdaBytes = item.pmda_bytes();
    values.pmcoBytes = item.pmco_bytes();
    values.edmaPercent = item.edma_percent();
    values.singletons = item.singletons();
    values.latency = item.latency();
    values.reusePmco = item.reuse_pmco();
    values.hasSidechain = item.has_sidechain();
    values.hasInternalSidechain = item.has_internal_sidechain();
    return values;
}

std::shared_ptr<const dsp::StatsConfiguration> statsOf (const pb::ModuleStatsMessage& message)
{
    // Built as a mutable object and returned as a pointer to const, so it can be shared between
    // session and status without further change.
    auto stats = std::make_shared<dsp::StatsConfiguration>();
    // Entries are keyed by id, so a repeated id keeps the values of its last item. The core
    // statistics below have no key and keep the order of the message.
    for (const auto& item : message.stats())
        stats->stats[item.id()] = valuesOf (item);
    for (const auto& item : message.core_stats())
        stats->coreStats.push_back (valuesOf (item));
    for (const auto& relation : message.size_relations())
    {
        auto& sets = stats->sizeRelations[relation.id()];
        // Clearing first makes a repeated id replace its earlier sets instead of merging with
        // them: smaller models {1} followed by {2} for the same id leave {2}.
        sets = {};
        sets.smallerModels.insert (relation.relations().smaller_models().begin(),
                                   relation.relations().smaller_models().end());
        sets.largerModels.insert (relation.relations().larger_models().begin(),
                                  relation.relations().larger_models().end());
    }
    for (const auto& item : message.valid_id())
        stats->validIds[item.id()] = item.valid();
    return stats;
}
} // namespace

// Undefined ---------------------------------------------------------------------------

DeviceUndefinedState::DeviceUndefinedState (DeviceContext& c) : DeviceStateWithContext (DeviceStateId::Undefined, c)
{
    emptySessionId (c);
}

bool DeviceUndefinedState::acceptsTransitionTo (int next) const
{
    // The only way forward is a new handshake, which starts with SessionValidating.
    return isOneOf (next, { DeviceStateId::SessionValidating, DeviceStateId::Failed });
}

// No handshake is under way yet, so whatever arrives is ignored.
void DeviceUndefinedState::handleMessage (const DeviceMessage&) {}

// SessionValidating -------------------------------------------------------------------

DeviceSessionValidatingState::DeviceSessionValidatingState (DeviceContext& c)
    : DeviceStateWithContext (DeviceStateId::SessionValidating, c)
{
    // The reset comes before the new id is stored, so the id goes into the session as it stands
    // after the reset.
    c.resetSession();
    const auto sessionId = juce::Uuid().toString().toLowerCase();
    // Stored before the request goes out, so that a quick reply already finds the id to compare
    // with.
    c.getDeviceSession().setSessionId (sessionId);

    pb::ResetCommsBuffersMessage message;
    message.set_session_id (sessionId.toStdString());
    message.set_request_id (c.getRequestCounter().next());
    send (c, Type::ResetCommsBuffers, message);
}

bool DeviceSessionValidatingState::acceptsTransitionTo (int next) const
{
    return isOneOf (next, { DeviceStateId::VersionValidating, DeviceStateId::Invalid, DeviceStateId::Failed });
}

void DeviceSessionValidatingState::handleMessage (const DeviceMessage& record)
{
    if (record.getType() == Type::Connection)
    {
        applyDisconnectRule (*context, record);
        return;
    }
    // Until the unit has echoed the id, other messages are not taken as part of this session.
    if (record.getType() != Type::ResetCommsBuffers)
        return;

    const auto echo = parse<Type::ResetCommsBuffers> (*context, record);
    if (! echo)
        return;
    const auto expected = context->getDeviceSession().getSessionId();
    // The unit must return exactly the id that was sent, compared case by case. The test for a
    // non-empty id keeps an empty echo from matching a session whose id has been cleared.
    const bool matches = echo->has_session_id() && expected.isNotEmpty()
                      && echo->session_id() == expected.toStdString();
    context->requestState (matches ? DeviceStateId::VersionValidating : DeviceStateId::Invalid);
}

// VersionValidating -------------------------------------------------------------------

DeviceVersionValidatingState::DeviceVersionValidatingState (DeviceContext& c)
    : DeviceStateWithContext (DeviceStateId::VersionValidating, c)
{
    // Asks for the unit's version facts; the reply is handled below as an UPDATE.
    sendAction<Type::Version> (c);
}

bool DeviceVersionValidatingState::acceptsTransitionTo (int next) const
{
    // Disconnected is the success exit here: a unit whose version is accepted waits there until
    // Building is requested.
    return isOneOf (next, { DeviceStateId::Invalid, DeviceStateId::Disconnected, DeviceStateId::Failed });
}

void DeviceVersionValidatingState::handleMessage (const DeviceMessage& record)
{
    auto& session = context->getDeviceSession();
    // Ends the handshake with a verdict. It is stored before the transition is requested, so it is
    // in place when the next state is built. NEWER gives 1 and OLDER gives 2; 0 is also the value
    // a session starts with.
    const auto refuse = [&] (int verdict)
    {
        session.deviceVersion = verdict;
        context->requestState (DeviceStateId::Invalid);
    };

    switch (record.getType())
    {
        case Type::Connection: applyDisconnectRule (*context, record); return;

        case Type::GenericError:
            // Error codes other than these two, or none at all, leave the state waiting.
            if (const auto error = parse<Type::GenericError> (*context, record); error && error->has_error_code())
            {
                if (error->error_code() == pb::GenericErrorMessage::VERSION_IS_NEWER)
                    refuse (1);
                else if (error->error_code() == pb::GenericErrorMessage::VERSION_IS_OLDER)
                    refuse (2);
            }
            return;

        case Type::Version: break;
        default: return;
    }

    const auto version = parse<Type::Version> (*context, record);
    if (! version)
        return;

    // The action decides the unit's role in the exchange: CREATE is refused outright, READ asks
    // for this application's version, and UPDATE brings the unit's own facts.
    switch (version->action())
    {
        case Action::CREATE: refuse (1); return;
        case Action::READ:
        {
            // Answering does not end the state; the verdict is expected in a later UPDATE.
            pb::VersionMessage answer;
            answer.set_action (Action::UPDATE);
            answer.set_request_id (context->getRequestCounter().next());
            answer.set_malvor_control_version (session.applicationVersion.toStdString());
            send (*context, Type::Version, answer);
            return;
        }
        case Action::UPDATE: break;
        default: return;
    }

    // The unit's facts.
    if (version->has_device_type())
    {
        // A device type outside the known enum values is refused with verdict 0, and the stored
        // type is left alone.
        if (pb::VersionMessage::DeviceType_IsValid (version->device_type()))
        {
            session.deviceType = static_cast<int> (version->device_type());
            // A missing flag counts as false.
            session.isEss = version->has_is_ess() && version->is_ess();
            // A unit that states its type must also name its cloud endpoint, otherwise it is
            // refused with verdict 1.
            if (version->has_cloud_endpoint())
                session.setCloudEndpoint (textOf (version->cloud_endpoint()));
            else
                refuse (1);
        }
        else
        {
            refuse (0);
        }
    }

    // Its version texts.
    auto strings = session.getVersionStrings();
    // Starts from the stored texts and overwrites only those present in the message, so an UPDATE
    // that carries just one of them keeps the other ten.
    const auto take = [&strings] (std::size_t index, bool present, const std::string& text)
    {
        if (present)
            strings[index] = textOf (text);
    };
    const auto& v = *version;
    // The indices are a fixed layout that other code relies on: entry 0 is what setCustomName
    // writes, and entry 2 is compared both here and in isFactoryContentCurrent.
    take (0, v.has_custom_name(), v.custom_name());
    take (1, v.has_linux_kernel_version(), v.linux_kernel_version());
    take (2, v.has_kipos_git_hash(), v.kipos_git_hash());
    take (3, v.has_kipwireless_fw_version(), v.kipwireless_fw_version());
    take (4, v.has_uboot_version(), v.uboot_version());
    take (5, v.has_app_fw_version(), v.app_fw_version());
    take (6, v.has_bootloader_fw_version(), v.bootloader_fw_version());
    take (7, v.has_device_serial_number(), v.device_serial_number());
    take (8, v.has_mac_address(), v.mac_address());
    take (9, v.has_kipcoder_fw_app(), v.kipcoder_fw_app());
    take (10, v.has_kipcoder_fw_bootloader(), v.kipcoder_fw_bootloader());
    session.setVersionStrings (strings);

    // The verdict.
    if (version->has_malvor_control_version_valid())
    {
        // The unit's own judgement of the application version comes first; the comparison below
        // runs only when the message has none. Valid stores 3 and moves on to Disconnected, not
        // valid stores 0 and leads to Invalid.
        const bool valid = version->malvor_control_version_valid();
        session.deviceVersion = valid ? 3 : 0;
        context->requestState (valid ? DeviceStateId::Disconnected : DeviceStateId::Invalid);
    }
    else if (stripVersionSuffix (strings[2]).compareNatural (stripVersionSuffix (oldestAcceptedUnitVersion)) < 0)
    {
        // Reached without an answer from the unit when its system version is too old. The
        // comparison is by number, not by character: 4.1.9 is below 4.2.0 and is refused, while
        // 4.10.0 is above it. A version that is new enough requests nothing here, and the state
        // waits for the unit's answer.
        refuse (1);
    }
}

// Invalid -----------------------------------------------------------------------------

DeviceInvalidState::DeviceInvalidState (DeviceContext& c) : DeviceStateWithContext (DeviceStateId::Invalid, c)
{
    // Nothing of the refused session may be matched later, so its id is emptied as well.
    c.resetSession();
    emptySessionId (c);
}

bool DeviceInvalidState::acceptsTransitionTo (int next) const
{
    // A refused unit has to start over from Undefined; there is no direct way back into the
    // handshake.
    return isOneOf (next, { DeviceStateId::Undefined, DeviceStateId::Failed });
}

void DeviceInvalidState::handleMessage (const DeviceMessage&) {}

// Disconnected ------------------------------------------------------------------------

DeviceDisconnectedState::DeviceDisconnectedState (DeviceContext& c)
    : DeviceStateWithContext (DeviceStateId::Disconnected, c)
{
    // Counterpart of the CPULoad CREATE sent when booting. Both messages go out before the session
    // is reset and its data dropped.
    pb::CPULoadMessage cpuLoad;
    cpuLoad.set_action (Action::DELETE);
    cpuLoad.set_request_id (c.getRequestCounter().next());
    send (c, Type::CPULoad, cpuLoad);

    pb::ConnectionMessage connection;
    connection.set_connected (false);
    send (c, Type::Connection, connection);

    c.resetSession();
    // Only the session's references are dropped. A status that already shares the catalogue or
    // statistics keeps them alive.
    c.getDeviceSession().setModelRepoPayload (nullptr);
    c.getDeviceSession().setModuleStats (nullptr);
}

bool DeviceDisconnectedState::acceptsTransitionTo (int next) const
{
    return isOneOf (next, { DeviceStateId::Undefined, DeviceStateId::Building, DeviceStateId::Failed });
}

void DeviceDisconnectedState::handleMessage (const DeviceMessage& record)
{
    // A rename is still followed while disconnected. Connection messages are ignored, since there
    // is nothing left to disconnect.
    if (record.getType() == Type::Version)
        applyCustomNameRule (*context, record);
}

// Building ----------------------------------------------------------------------------

DeviceBuildingState::DeviceBuildingState (DeviceContext& c) : DeviceStateWithContext (DeviceStateId::Building, c)
{
    // Drops the catalogue of an earlier connection, so it cannot be taken for the one requested
    // below.
    c.getDeviceSession().setModelRepoPayload (nullptr);

    pb::ConnectionMessage connection;
    connection.set_connected (true);
    send (c, Type::Connection, connection);

    sendAction<Type::ModelRepo> (c);
}

bool DeviceBuildingState::acceptsTransitionTo (int next) const
{
    return isOneOf (next, { DeviceStateId::Disconnected, DeviceStateId::Initializing, DeviceStateId::Failed });
}

void DeviceBuildingState::handleMessage (const DeviceMessage& record)
{
    // The shared rules must run first: a rename or disconnect may arrive at any time while the
    // catalogue is awaited.
    if (applyConnectedRules (*context, record) || record.getType() != Type::ModelRepo)
        return;

    const auto catalogue = parse<Type::ModelRepo> (*context, record);
    // Only an UPDATE carries the catalogue; other actions leave the state waiting.
    if (! catalogue || catalogue->action() != Action::UPDATE)
        return;
    // An UPDATE without the payload field fails the unit just as an unreadable one does. A field
    // that is present but empty is accepted.
    if (! catalogue->has_model_repo_payload())
    {
        context->fail (2);
        return;
    }
    const auto& bytes = catalogue->model_repo_payload();
    // The bytes are copied, because the parsed message ends with this method while the block lives
    // on in the session and its statuses.
    context->getDeviceSession().setModelRepoPayload (std::make_shared<const juce::MemoryBlock> (bytes.data(), bytes.size()));
    context->requestState (DeviceStateId::Initializing);
}

// Initializing ------------------------------------------------------------------------

DeviceInitializingState::DeviceInitializingState (DeviceContext& c)
    : DeviceStateWithContext (DeviceStateId::Initializing, c)
{
    // As with the catalogue, old statistics are cleared before new ones are asked for.
    c.getDeviceSession().setModuleStats (nullptr);
    sendAction<Type::ModuleStats> (c);
}

bool DeviceInitializingState::acceptsTransitionTo (int next) const
{
    return isOneOf (next, { DeviceStateId::Disconnected, DeviceStateId::Booting, DeviceStateId::Failed });
}

void DeviceInitializingState::handleMessage (const DeviceMessage& record)
{
    if (applyConnectedRules (*context, record) || record.getType() != Type::ModuleStats)
        return;

    const auto stats = parse<Type::ModuleStats> (*context, record);
    if (! stats || stats->action() != Action::UPDATE)
        return;
    // No minimum content is asked for: an UPDATE without entries stores empty statistics and still
    // moves on.
    context->getDeviceSession().setModuleStats (statsOf (*stats));
    context->requestState (DeviceStateId::Booting);
}

// Booting -----------------------------------------------------------------------------

DeviceBootingState::DeviceBootingState (DeviceContext& c) : DeviceStateWithContext (DeviceStateId::Booting, c)
{
    // Starts the CPU load reports, which Disconnected ends with a DELETE.
    pb::CPULoadMessage cpuLoad;
    cpuLoad.set_action (Action::CREATE);
    cpuLoad.set_request_id (c.getRequestCounter().next());
    send (c, Type::CPULoad, cpuLoad);

    sendAction<Type::UndoRedo> (c);
    sendAction<Type::IOSettings> (c);
    sendAction<Type::GeneralSettings> (c);
    sendAction<Type::ShowGigView> (c);
    sendAction<Type::Mode> (c);
    sendAction<Type::GlobalEQ> (c);
    sendAction<Type::MasterVolume> (c);

    pb::FileMessage files;
    files.set_action (Action::READ);
    // The unit may leave out its factory files when both versions agree. For example, 4.2.0-a
    // against 4.2.0-b agrees, as the suffixes are cut off.
    files.set_omit_factory_content (c.getDeviceSession().isFactoryContentCurrent());
    send (c, Type::File, files);

    sendAction<Type::ModelPreset> (c);

    pb::CloudProductMessage products;
    products.set_action (Action::READ);
    // Calling the mutable accessor is enough to mark the sub-message as present, though it stays
    // empty.
    products.mutable_cloud_transfer_state();
    send (c, Type::CloudProduct, products);

    // One request for each pairing of list and type, six in all, with the recents ahead of the
    // favorites.
    for (const bool favorites : { false, true })
        for (const auto type : { pb::RecentsFavoritesMessage::PRESET, pb::RecentsFavoritesMessage::IMPULSE_RESPONSE,
                                 pb::RecentsFavoritesMessage::VELMO_CAPTURE })
        {
            pb::RecentsFavoritesMessage recents;
            recents.set_action (Action::READ);
            recents.set_is_favorites (favorites);
            recents.set_type (type);
            send (c, Type::RecentsFavorites, recents);
        }

    sendAction<Type::CompilerInhibitedModules> (c);
    sendAction<Type::RecallPreset> (c);
    sendAction<Type::NewModels> (c);
    sendAction<Type::PinnedModels> (c);
    sendAction<Type::DefaultParameters> (c);
    sendAction<Type::GlobalTempo> (c);
    sendAction<Type::SetlistPosition> (c);
    sendAction<Type::PresetDirty> (c);
    sendAction<Type::Scene> (c);
    sendAction<Type::BulkOperation> (c);
    // This must stay the last request, because the reply to it is what ends the boot in
    // handleMessage. A request added after it could still be unanswered when Connected is entered.
    sendAction<Type::Updater> (c);
}

bool DeviceBootingState::acceptsTransitionTo (int next) const
{
    return isOneOf (next, { DeviceStateId::Disconnected, DeviceStateId::Connected, DeviceStateId::Failed });
}

void DeviceBootingState::handleMessage (const DeviceMessage& record)
{
    if (applyConnectedRules (*context, record))
        return;
    // The reply to the last boot request ends the boot, whatever it carries.
    if (record.getType() == Type::Updater)
        context->requestState (DeviceStateId::Connected);
}

// Connected ---------------------------------------------------------------------------

DeviceConnectedState::DeviceConnectedState (DeviceContext& c) : DeviceStateWithContext (DeviceStateId::Connected, c) {}

bool DeviceConnectedState::acceptsTransitionTo (int next) const
{
    // A running connection can only end or fail; it does not go back to an earlier loading phase
    // directly.
    return isOneOf (next, { DeviceStateId::Disconnected, DeviceStateId::Failed });
}

void DeviceConnectedState::handleMessage (const DeviceMessage& record)
{
    // The result is not needed, as this state has no messages of its own to handle.
    applyConnectedRules (*context, record);
}

// Failed ------------------------------------------------------------------------------

DeviceFailedState::DeviceFailedState (DeviceContext& c) : DeviceStateWithContext (DeviceStateId::Failed, c)
{
    // Same clean-up as in Invalid, so no echo can match the failed session.
    c.resetSession();
    emptySessionId (c);
}

bool DeviceFailedState::acceptsTransitionTo (int next) const
{
    // Even Failed itself is not accepted, so a second failure does not build this state again.
    return next == DeviceStateId::Undefined;
}

void DeviceFailedState::handleMessage (const DeviceMessage&) {}
} // namespace velmo::malvor::usb
