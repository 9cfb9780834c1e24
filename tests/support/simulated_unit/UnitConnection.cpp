/*
 * Answers the program's connection sequence as a scripted unit would, step by step, with the
 * failure a test picked for a step. The fields of a UnitConnection are the script; teach copies
 * them and installs one handler per message type on a SimulatedUnit. A handler keeps no state of
 * its own: it looks at the request, mostly its action, and returns the frames to send, where an
 * empty vector means silence. The fixtures build the gzip catalogues and the statistics those
 * handlers send. Fields must be set before teach, since later changes do not reach handlers
 * already installed.
 */
#include "support/simulated_unit/UnitConnection.h"

#include "app/usb/protocol/MessageCatalogue.h"

#include <set>

namespace malvor::test
{
namespace pb = malvor_protobuf_v2;
using velmo::malvor::usb::MalvorMessageType;
using velmo::malvor::usb::MessageAction;

namespace
{
std::vector<UnitFrame> disconnected()
{
    pb::ConnectionMessage message;
    message.set_connected (false);
    return { UnitFrame::of (MalvorMessageType::Connection, message) };
}

/** The action of a request, read from field 1 whatever the message class. */
int actionOf (const UnitFrame& request)
{
    // Byte 0x08 is the tag of field 1 as a varint, and the byte after it is the value, so 08 01
    // gives 1. Only one value byte is read, which holds for actions below 128. A payload shorter
    // than two bytes, or one that starts with another field, gives 0.
    const auto& p = request.payload;
    return p.size() >= 2 && p[0] == 0x08 ? static_cast<unsigned char> (p[1]) : 0;
}
} // namespace

const std::vector<int>& bootReadTypes()
{
    // The order is the sending order, and a type stands here once per read, not once per type:
    // RecentsFavorites has six entries. Anything that counts the reads relies on those repeats,
    // while teach merely installs the same handler again for them.
    static const std::vector<int> types {
        MalvorMessageType::CPULoad,         MalvorMessageType::UndoRedo,
        MalvorMessageType::IOSettings,      MalvorMessageType::GeneralSettings,
        MalvorMessageType::ShowGigView,     MalvorMessageType::Mode,
        MalvorMessageType::GlobalEQ,        MalvorMessageType::MasterVolume,
        MalvorMessageType::File,            MalvorMessageType::ModelPreset,
        MalvorMessageType::CloudProduct,    MalvorMessageType::RecentsFavorites,
        MalvorMessageType::RecentsFavorites, MalvorMessageType::RecentsFavorites,
        MalvorMessageType::RecentsFavorites, MalvorMessageType::RecentsFavorites,
        MalvorMessageType::RecentsFavorites, MalvorMessageType::CompilerInhibitedModules,
        MalvorMessageType::RecallPreset,    MalvorMessageType::NewModels,
        MalvorMessageType::PinnedModels,    MalvorMessageType::DefaultParameters,
        MalvorMessageType::GlobalTempo,     MalvorMessageType::SetlistPosition,
        MalvorMessageType::PresetDirty,     MalvorMessageType::Scene,
        MalvorMessageType::BulkOperation,   MalvorMessageType::Updater,
    };
    return types;
}

namespace
{
std::string gzipped (const juce::String& xml)
{
    juce::MemoryOutputStream out;
    {
        // The compressor must be destroyed before the buffer is read, because its destructor
        // writes the last compressed block and the gzip trailer; without the inner scope the
        // result would be cut short. Window bits 15 + 16 ask zlib for a gzip wrapper instead of
        // its own, the format statisticsOf reads back.
        juce::GZIPCompressorOutputStream gzip (out, -1, 15 + 16);
        gzip.writeText (xml, false, false, nullptr);
    }
    // The length is passed along because compressed data may hold zero bytes, at which a plain C
    // string would end.
    return { static_cast<const char*> (out.getData()), out.getDataSize() };
}
} // namespace

std::string UnitConnection::catalogueFixture()
{
    // The element names are lower case here and capitalised in the buildable fixture.
    // collectModelIds ignores case and both hold the one id 25000, so statisticsOf gives the same
    // statistics for either.
    return gzipped ("<modelRepository version=\"1\"><category id=\"1\" name=\"Amps\">"
                    "<model id=\"25000\" name=\"Test Amp\" category=\"1\"/></category></modelRepository>");
}

std::string UnitConnection::buildableCatalogueFixture()
{
    return gzipped (R"xml(<Models><Category id="90" name="Delay" hidden="true">
            <Model id="25000" name="Tempo" blob="t">
              <Parameter name="BPM" type="float" min="40" max="240" defaultValue="120"/>
              <Parameter name="BEATS" type="float" min="1" max="16" defaultValue="4"/>
            </Model></Category></Models>)xml");
}

UnitConnection UnitConnection::bootable()
{
    UnitConnection script;
    // Only the catalogue is replaced. moduleStatsBytes stays unset, so the statistics are derived
    // from this catalogue and the two agree.
    script.catalogueBytes = buildableCatalogueFixture();
    return script;
}

namespace
{
/** A core as a unit describes it: the room one DSP core has. */
void describeCore (pb::ModuleStatsItem& core)
{
    // moduleStatsFixture and statisticsOf both fill their cores here, so a changed limit shows in
    // both.
    core.set_cpu_percent (96.0f);
    core.set_dm_heap_bytes (153592);
    core.set_pm_heap_bytes (114680);
    core.set_sd_heap_bytes (16777216);
    core.set_dmda_bytes (59392);
    core.set_pmda_bytes (8192);
    core.set_pmco_bytes (130672);
    core.set_edma_percent (85.0f);
    core.set_singletons (1);
    core.set_reuse_pmco (true);
}

/** The ids of the models of a gzip XML catalogue: every "model" element's (in any case). */
void collectModelIds (const juce::XmlElement& element, std::set<std::uint32_t>& ids)
{
    // A model without an id is skipped, and an id that occurs twice is kept once by the set.
    if (element.getTagName().equalsIgnoreCase ("model") && element.hasAttribute ("id"))
        ids.insert ((std::uint32_t) element.getIntAttribute ("id"));
    // The search goes below every element, models included, so it does not matter how deeply the
    // categories nest.
    for (const auto* child : element.getChildIterator())
        collectModelIds (*child, ids);
}
} // namespace

std::string UnitConnection::moduleStatsFixture()
{
    pb::ModuleStatsMessage message;
    message.set_action (MessageAction::UPDATE);
    // The first entry for 25000 carries only a cost of 1 percent, and the entry after it gives
    // 12.5 percent and more fields. A reader that kept the first would show 1, so the order of
    // these two blocks must stay.
    auto* early = message.add_stats();
    early->set_id (25000);
    early->set_cpu_percent (1.0f);
    auto* amp = message.add_stats();
    amp->set_id (25000);
    amp->set_cpu_percent (12.5f);
    amp->set_dm_heap_bytes (1024);
    amp->set_pmco_bytes (64);
    amp->set_latency (3);
    amp->set_has_sidechain (true);
    auto* other = message.add_stats();
    other->set_id (25001);
    other->set_cpu_percent (4.0f);
    for (int core = 0; core < 4; ++core)
        describeCore (*message.add_core_stats());
    auto* relation = message.add_size_relations();
    relation->set_id (25000);
    relation->mutable_relations()->add_smaller_models (25001);
    // The larger models are listed as 25003 before 25002, so a reader that expects ascending ids
    // shows up here. Neither of the two has a statistics item of its own.
    relation->mutable_relations()->add_larger_models (25003);
    relation->mutable_relations()->add_larger_models (25002);
    message.add_size_relations()->set_id (25001); // no pair: two empty sets
    // Both flags for 25000 travel, false first and true last, so a reader that lets the later
    // entry win ends with a valid model.
    auto* valid = message.add_valid_id();
    valid->set_id (25000);
    valid->set_valid (false);
    valid = message.add_valid_id();
    valid->set_id (25000);
    valid->set_valid (true);
    return message.SerializeAsString();
}

std::string UnitConnection::statisticsOf (const std::string& catalogue, int cores)
{
    // The modules the unit runs in place of cabinets, whatever its catalogue.
    std::set<std::uint32_t> ids { 12000, 12014, 12100, 12114, 12115, 12116, 32000, 32089, 32100 };
    // The stream refers to the caller's bytes without copying them, and the decompressor below
    // does not own this stream. It must therefore be declared first, so that it outlives its
    // reader.
    juce::MemoryInputStream compressed (catalogue.data(), catalogue.size(), false);
    juce::GZIPDecompressorInputStream xml (&compressed, false, juce::GZIPDecompressorInputStream::gzipFormat);
    // Bytes that do not decompress to XML give no document, and the report then holds just the
    // nine fixed modules and the cores. With a catalogue of the one model 25000 it holds ten
    // items.
    if (const auto document = juce::parseXML (xml.readEntireStreamAsString()))
        collectModelIds (*document, ids);

    pb::ModuleStatsMessage message;
    message.set_action (MessageAction::UPDATE);
    // The set hands out the ids in ascending order and once each, so a model that shares an id
    // with a fixed module gets one item.
    for (const auto id : ids)
    {
        auto* item = message.add_stats();
        item->set_id (id);
        item->set_cpu_percent (2.0f);
        item->set_dm_heap_bytes (1024);
        item->set_pm_heap_bytes (512);
        item->set_pmco_bytes (256);
        item->set_reuse_pmco (true);
    }
    for (int core = 0; core < cores; ++core)
        describeCore (*message.add_core_stats());
    return message.SerializeAsString();
}

void UnitConnection::teach (SimulatedUnit& unit) const
{
    // The handlers run after teach has returned and may outlive this object, so they capture a
    // copy instead of the this pointer.
    const auto script = *this;

    unit.answer (MalvorMessageType::ResetCommsBuffers,
                 [script] (const UnitFrame& request) -> std::vector<UnitFrame>
                 {
                     const auto sent = request.parsed<pb::ResetCommsBuffersMessage>();
                     pb::ResetCommsBuffersMessage echo;
                     // The request's id goes back whichever session id follows, so with
                     // Echo::missing the answer still matches its request and lacks only the
                     // session.
                     echo.set_request_id (sent.request_id());
                     switch (script.echo)
                     {
                         case Echo::exact: echo.set_session_id (sent.session_id()); break;
                         case Echo::different: echo.set_session_id ("0123456789abcdef0123456789abcdef"); break;
                         case Echo::upperCase:
                             // This differs from the exact echo only when the id has letters:
                             // "ab12" comes back as "AB12", while "1234" is unchanged.
                             echo.set_session_id (juce::String (sent.session_id()).toUpperCase().toStdString());
                             break;
                         case Echo::missing: break;
                         case Echo::none: return {};
                         case Echo::malformed: return { { MalvorMessageType::ResetCommsBuffers, malformedPayload } };
                         case Echo::disconnect: return disconnected();
                     }
                     return { UnitFrame::of (MalvorMessageType::ResetCommsBuffers, echo) };
                 });

    unit.answer (MalvorMessageType::Version,
                 [script] (const UnitFrame& request) -> std::vector<UnitFrame>
                 {
                     const auto sent = request.parsed<pb::VersionMessage>();
                     // The exchange takes two rounds by default: the program's READ is met with
                     // the unit's own READ, and the program's UPDATE with its version then brings
                     // the facts. An UPDATE without that version gets no answer.
                     const bool programAsks = sent.action() == MessageAction::READ;
                     const bool programAnswers = sent.action() == MessageAction::UPDATE && sent.has_malvor_control_version();
                     if (! programAsks && ! programAnswers)
                         return {};

                     // The scripted failure comes before either round is told apart, so it already
                     // strikes the program's first READ. Reply::withoutPayload has no meaning for
                     // this step and counts as normal.
                     switch (script.version)
                     {
                         case Reply::none: return {};
                         case Reply::disconnect: return disconnected();
                         case Reply::malformed: return { { MalvorMessageType::Version, malformedPayload } };
                         default: break;
                     }

                     // With asksForVersion off, the READ falls through and is answered with the
                     // facts, or the generic error, in one round. With it on, that error waits
                     // until the program has told its version.
                     if (programAsks && script.asksForVersion)
                     {
                         pb::VersionMessage question;
                         question.set_action (MessageAction::READ);
                         return { UnitFrame::of (MalvorMessageType::Version, question) };
                     }

                     if (script.genericError)
                     {
                         pb::GenericErrorMessage error;
                         error.set_error_code (static_cast<pb::GenericErrorMessage::ErrorCode> (*script.genericError));
                         return { UnitFrame::of (MalvorMessageType::GenericError, error) };
                     }

                     pb::VersionMessage facts;
                     facts.set_action (MessageAction::UPDATE);
                     // An unset device type, cloud endpoint or verdict leaves its field out of the
                     // report altogether, which a reader can tell from a value that was sent.
                     if (script.deviceType)
                         facts.set_device_type (static_cast<pb::VersionMessage::DeviceType> (*script.deviceType));
                     facts.set_is_ess (script.isEss);
                     if (script.cloudEndpoint)
                         facts.set_cloud_endpoint (*script.cloudEndpoint);
                     facts.set_kipos_git_hash (script.systemVersion);
                     facts.set_linux_kernel_version ("5.15.71");
                     facts.set_device_serial_number ("PM-000123");
                     facts.set_mac_address ("02:00:00:00:01:23");
                     facts.set_custom_name (script.customName);
                     if (script.versionValid)
                         facts.set_malvor_control_version_valid (*script.versionValid);
                     // These come last so that they replace the texts set above:
                     // "device_serial_number" here wins over PM-000123. A name the message does
                     // not have is skipped silently. One that it has must be a single string
                     // field, because reflection treats another kind as a fatal error.
                     for (const auto& [field, text] : script.versionTexts)
                         if (const auto* described = facts.GetDescriptor()->FindFieldByName (field))
                             facts.GetReflection()->SetString (&facts, described, text);
                     return { UnitFrame::of (MalvorMessageType::Version, facts) };
                 });

    unit.answer (MalvorMessageType::ModelRepo,
                 [script] (const UnitFrame& request) -> std::vector<UnitFrame>
                 {
                     if (actionOf (request) != MessageAction::READ)
                         return {};
                     pb::ModelRepoMessage catalogue;
                     catalogue.set_action (MessageAction::UPDATE);
                     switch (script.catalogue)
                     {
                         case Reply::normal: catalogue.set_model_repo_payload (script.catalogueBytes); break;
                         // The action is already set, so the program gets a well-formed UPDATE
                         // that has no catalogue in it.
                         case Reply::withoutPayload: break;
                         case Reply::none: return {};
                         case Reply::malformed: return { { MalvorMessageType::ModelRepo, malformedPayload } };
                         case Reply::disconnect: return disconnected();
                     }
                     return { UnitFrame::of (MalvorMessageType::ModelRepo, catalogue) };
                 });

    unit.answer (MalvorMessageType::ModuleStats,
                 [script] (const UnitFrame& request) -> std::vector<UnitFrame>
                 {
                     if (actionOf (request) != MessageAction::READ)
                         return {};
                     switch (script.moduleStats)
                     {
                         case Reply::none: return {};
                         case Reply::malformed: return { { MalvorMessageType::ModuleStats, malformedPayload } };
                         case Reply::disconnect: return disconnected();
                         default:
                             // The fallback is worked out from catalogueBytes whatever the
                             // catalogue step was told to do, so a unit that withholds its
                             // catalogue still reports statistics for it.
                             return { { MalvorMessageType::ModuleStats, script.moduleStatsBytes.value_or (statisticsOf (script.catalogueBytes)) } };
                     }
                 });

    // Every boot read is answered with an UPDATE of its type (action 1 in field 1); the library
    // listing lists no folder, the library being empty.
    for (const auto type : bootReadTypes())
    {
        if (type == MalvorMessageType::ModelRepo || type == MalvorMessageType::ModuleStats)
            continue;
        unit.answer (type,
                     [script, type] (const UnitFrame& request) -> std::vector<UnitFrame>
                     {
                         const auto action = actionOf (request);
                         // CPULoad is also answered when it arrives as a CREATE; the other types
                         // in this loop answer a READ alone.
                         if (action != MessageAction::READ && ! (type == MalvorMessageType::CPULoad && action == MessageAction::CREATE))
                             return {};
                         // Updater is the last boot read, so a failure set in boot leaves the
                         // earlier reads answered and stops the sequence at its end.
                         if (type == MalvorMessageType::Updater)
                         {
                             switch (script.boot)
                             {
                                 case Reply::none: return {};
                                 case Reply::malformed: return { { type, malformedPayload } };
                                 case Reply::disconnect: return disconnected();
                                 default: break;
                             }
                         }
                         if (type == MalvorMessageType::File)
                             return {};
                         if (type == MalvorMessageType::RecallPreset)
                         {
                             pb::RecallPresetMessage recall;
                             recall.set_action (MessageAction::UPDATE);
                             // Calling mutable_preset makes the field present, so it is called
                             // only when there is a preset; otherwise the recall goes out with the
                             // field absent.
                             if (script.recalledPreset)
                                 recall.mutable_preset()->ParseFromString (*script.recalledPreset);
                             return { UnitFrame::of (type, recall) };
                         }
                         // The remaining types need nothing beyond their action, so the same two
                         // bytes serve them all without building a message of each class.
                         return { { type, std::string ("\x08\x01", 2) } };
                     });
    }
}
} // namespace malvor::test
