// The fuzzers' seed corpora, made of what the simulated unit sends: reports as it cuts them,
// frames of every family it speaks, its catalogues and the presets of the grid tests. The test
// checks that every seed reaches the part of the link its target fuzzes; with
// MALVOR_WRITE_FUZZ_CORPUS set to a folder (the source tree's fuzz/corpus) it also writes them
// there, one folder per target, with the repository catalogue the model targets build on.
#include "../grid_messages/GridFixture.h"
#include "fuzz/FuzzFrames.h"
#include "support/simulated_unit/ManualClock.h"
#include "support/simulated_unit/SimulatedCloudFamily.h"
#include "support/simulated_unit/SimulatedLibraryFamily.h"
#include "support/simulated_unit/SimulatedSettingsFamily.h"

#include "app/modelRepo/ModelRepositoryBuilder.h"
#include "app/usb/DeviceMessage.h"
#include "app/usb/HidReport.h"
#include "app/usb/protocol/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

using malvor::test::UnitFrame;
using velmo::malvor::usb::MessageCatalogue;
namespace pb = malvor_protobuf_v2;
using Type = velmo::malvor::usb::MalvorMessageType;
using Seeds = std::map<std::string, std::string>; // file name, bytes

namespace
{
// Derives from the fixture only to reach its loadedPreset() from plain functions; it is never
// instantiated here.
struct GridPresets : malvor::test::GridFixture
{
    static ::BinaryPreset loaded() { return loadedPreset(); }
};

std::string gzipped (const std::string& bytes)
{
    juce::MemoryOutputStream out;
    {
        // Level -1 is zlib's default, and 15 + 16 selects the gzip wrapper. The stream has to be
        // destroyed before out is read, since its destructor writes the last compressed bytes.
        juce::GZIPCompressorOutputStream gzip (out, -1, 15 + 16);
        gzip.write (bytes.data(), bytes.size());
    }
    return { static_cast<const char*> (out.getData()), out.getDataSize() };
}

/** A conversation of the unit per family, one seed each. */
std::map<std::string, std::vector<UnitFrame>> unitConversations()
{
    std::map<std::string, std::vector<UnitFrame>> conversations;

    // One factory state serves all the reports, so the settings frames agree with each other.
    const auto settings = malvor::test::SimulatedSettingsFamily::factoryState();
    for (int type : { Type::IOSettings, Type::GeneralSettings, Type::GlobalEQ, Type::GlobalTempo, Type::MIDISettings,
                      Type::MasterVolume, Type::Tuner, Type::Mode, Type::ShowGigView, Type::CPULoad, Type::Diagnostics })
        conversations["settings"].push_back (malvor::test::SimulatedSettingsFamily::report (type, settings));

    malvor::test::SimulatedGridFamily grid (GridPresets::loaded());
    // The grid starts from the loaded preset, so its recall report carries full content. A braced
    // list is evaluated from left to right, which keeps the frames in the order written.
    conversations["grid"] = { grid.reportRecall(), grid.reportParameter (0, 0, 1, { 0.25f }), grid.reportModel (1, 4, 1004),
                              grid.reportMove (0, 0, 3, 7, true), grid.reportStompMode (2, 5, 1, 3), grid.reportScene (2) };

    malvor::test::SimulatedLibraryFamily library;
    // Set before the backup request goes through answer() below, so that the unit has data to back
    // up.
    library.setBackupData ("backup of the unit");
    pb::FileMessage folder;
    folder.set_action (pb::MessageAction::CREATE);
    folder.mutable_folder()->set_key ("f1");
    folder.mutable_folder()->set_name ("Songs");
    pb::FileMessage read;
    read.set_action (pb::MessageAction::READ);
    pb::LocalBackupChunkMessage backup;
    backup.set_action (pb::MessageAction::CREATE);
    // The seed holds the unit's answers and not these requests. A request may give several
    // answers, and they are kept in order.
    for (const auto& request : { UnitFrame::of (Type::File, folder), UnitFrame::of (Type::File, read), UnitFrame::of (Type::LocalBackup, backup) })
        for (auto& answer : library.answer (request))
            conversations["library"].push_back (answer);

    using Cloud = malvor::test::SimulatedCloudFamily;
    // The two backup requests share the id 2 and differ in their text and in the last argument,
    // false for the first part and true for the second. The remaining frames have ids of their
    // own, so the conversation mixes a transfer in parts with single requests.
    conversations["cloud"] = { Cloud::productRequest (1, pb::HTTPOperation::POST, "https://cloud.test/products", "{\"q\":1}"),
                               Cloud::backupsRequest (2, pb::BackupsForwardRequestType::CREATE_OR_UPDATE, "https://cloud.test/b", "part one", false),
                               Cloud::backupsRequest (2, pb::BackupsForwardRequestType::CREATE_OR_UPDATE, "https://cloud.test/b", "part two", true),
                               Cloud::logsRequest (3, pb::LogsForwardRequestType::FETCH_URLS, "https://cloud.test/logs"),
                               Cloud::updaterRequest (4, pb::UpdaterForwardRequestType::CHECK, "https://cloud.test/update"),
                               Cloud::updaterReport (1, 2) };
    return conversations;
}

/** The 129-byte reports the simulated unit cuts the frames into, one after the other. */
std::string reportsOf (const std::vector<UnitFrame>& frames)
{
    // The unit needs a clock to be built, but nothing here moves it.
    malvor::test::ManualClock clock;
    malvor::test::SimulatedUnit unit (clock);
    for (const auto& frame : frames)
        unit.send (frame);
    std::string stream (1, '\0'); // the reports target's first byte: whole reports
    std::uint8_t report[velmo::malvor::usb::hidreport::reportSize];
    // Each read gives the next report, and the loop ends at the first result that is not bytes,
    // when the unit has nothing more to send. The reports are appended without separators, so a
    // reader has to step by the report size.
    for (auto result = unit.read (report, sizeof (report)); result.kind == velmo::malvor::usb::HidResult::Kind::bytes;
         result = unit.read (report, sizeof (report)))
        stream.append (reinterpret_cast<const char*> (report), (size_t) result.count);
    return stream;
}

::BinaryPreset editedPreset()
{
    // Starts from the loaded preset because mutable_chains(3) and mutable_models() only reach
    // elements that exist; they do not add any. The result differs in its name and in the first
    // two models of that chain.
    auto preset = GridPresets::loaded();
    preset.set_name ("Edited");
    *preset.mutable_chains (3)->mutable_models (0) = malvor::test::modelMessage (10004, 7);
    *preset.mutable_chains (3)->mutable_models (1) = malvor::test::modelMessage (11000, 1);
    return preset;
}

std::map<std::string, Seeds> makeSeeds()
{
    std::map<std::string, Seeds> seeds;
    const auto conversations = unitConversations();
    for (const auto& [family, frames] : conversations)
    {
        // Both targets use the same file name for a family. The test relies on this: it looks up
        // the frames expected from a report stream by the name of its seed.
        seeds["messages"][family] = writeFuzzFrames (frames);
        seeds["reports"][family] = reportsOf (frames);
    }
    // Takes a copy of the first settings frame and compresses it here, as the conversations hold
    // plain frames. Payload and flag have to change together: with the flag alone, the receiver
    // would try to inflate plain bytes.
    auto compressed = conversations.at ("settings").front();
    compressed.payload = gzipped (compressed.payload);
    compressed.compressed = true;
    seeds["messages"]["compressed"] = writeFuzzFrames ({ compressed });
    seeds["reports"]["compressed"] = reportsOf ({ compressed });

    // The catalogue target: two bytes that never stop the build, then a mode byte (1: the
    // text, gzipped by the target; 0: the payload as it travels).
    const std::string never ("\xff\xff", 2);
    // The mode is added as a char, not as a string literal, because a literal holding only a zero
    // byte would append nothing. The layout is thus two bytes, the mode at index 2 and the data
    // from index 3, which the test below depends on.
    seeds["catalogue"]["grid-text"] = never + '\1' + malvor::test::gridCatalogue().toStdString();
    seeds["catalogue"]["grid-gzip"] = never + '\0' + gzipped (malvor::test::gridCatalogue().toStdString());
    // The fixture goes in as it is, without gzipped(), since it is already in the packed form that
    // mode 0 stands for.
    seeds["catalogue"]["connection-gzip"] = never + '\0' + malvor::test::UnitConnection::catalogueFixture();

    seeds["preset"]["loaded"] = GridPresets::loaded().SerializeAsString();
    seeds["preset"]["edited"] = editedPreset().SerializeAsString();
    return seeds;
}

velmo::malvor::usb::DeviceMessage decoded (const std::string& frameBytes)
{
    const juce::MemoryBlock frame (frameBytes.data(), frameBytes.size());
    velmo::malvor::usb::DeviceMessage message ("/dev/hidraw-seeds");
    // The trailer goes first, as it tells how to read the payload; && keeps the payload step from
    // running after a refused trailer. A failure is recorded but the message is still returned, so
    // the caller's parse runs too.
    EXPECT_TRUE (message.decodeTrailer (frame) && message.decodePayload (frame));
    return message;
}

/** As the receivers parse: the local-backup text as bytes (its chunks may cut a character). */
bool parses (const velmo::malvor::usb::DeviceMessage& message)
{
    if (message.getType() == Type::LocalBackup)
        return pb::LocalBackupChunkMessage().ParseFromArray (message.getPayload().getData(), (int) message.getPayload().getSize());
    // A null result covers both a type without a message class and bytes that do not parse.
    return MessageCatalogue::parse (message.getType(), message.getPayload().getData(), message.getPayload().getSize()) != nullptr;
}
} // namespace

TEST (FuzzSeeds, EverySeedReachesThePartItsTargetFuzzes)
{
    malvor::test::prepareModelKinds();
    const auto seeds = makeSeeds();

    for (const auto& [name, input] : seeds.at ("messages"))
    {
        // The frames are read back from the seed's bytes, not taken from the conversations, so the
        // round trip through writeFuzzFrames() is checked as well.
        const auto frames = readFuzzFrames (reinterpret_cast<const std::uint8_t*> (input.data()), input.size());
        // An empty result would let the loop below pass without checking anything.
        ASSERT_FALSE (frames.empty()) << name;
        for (const auto& frame : frames)
            EXPECT_TRUE (parses (decoded (frame.bytes()))) << name << " type " << frame.type;
    }

    for (const auto& [name, input] : seeds.at ("reports"))
    {
        velmo::malvor::usb::ReportReassembler reassembler;
        // Every report seed must have a message seed of the same name; at() throws if one is
        // missing.
        const auto expected = readFuzzFrames (reinterpret_cast<const std::uint8_t*> (seeds.at ("messages").at (name).data()),
                                              seeds.at ("messages").at (name).size());
        std::size_t frames = 0;
        // Begins at 1 to step over the mode byte. With reports of 129 bytes the reads start at 1,
        // 130, 259 and so on.
        for (std::size_t at = 1; at < input.size(); at += velmo::malvor::usb::hidreport::reportSize)
        {
            // A false result means that the frame is not complete yet, so the next report is fed
            // in. takeFrame() is called only after a true one.
            if (! reassembler.apply (reinterpret_cast<const std::uint8_t*> (input.data() + at), velmo::malvor::usb::hidreport::reportSize))
                continue;
            juce::MemoryBlock frame;
            reassembler.takeFrame (frame);
            // Guards the index used in the next check: a surplus frame ends the test here instead
            // of reading past the end.
            ASSERT_LT (frames, expected.size()) << name;
            EXPECT_EQ (std::string (static_cast<const char*> (frame.getData()), frame.getSize()), expected[frames].bytes()) << name;
            ++frames;
        }
        // Catches the opposite case, a stream that ends before its last frame is complete.
        EXPECT_EQ (frames, expected.size()) << name;
    }

    for (const auto& [name, input] : seeds.at ("catalogue"))
    {
        // Only mode 0 seeds hold a packed catalogue. The text seed is compressed by the target
        // itself, so unpacking it here would fail.
        if (input[2] == '\0')
        {
            EXPECT_TRUE (velmo::malvor::modelRepo::unpackModelCatalogue (juce::MemoryBlock (input.data() + 3, input.size() - 3)).isValid()) << name;
        }
    }

    for (const auto& [name, input] : seeds.at ("preset"))
        EXPECT_TRUE (::BinaryPreset().ParseFromString (input)) << name;

    // Without the variable the test only checks the seeds and writes nothing. The checks above use
    // EXPECT for the most part, so a failure there does not by itself keep the files from being
    // written.
    if (const char* folder = std::getenv ("MALVOR_WRITE_FUZZ_CORPUS"))
    {
        const juce::File corpus (folder);
        for (const auto& [target, files] : seeds)
        {
            // An existing folder is fine, and files of the same name are replaced, so the corpus
            // can be written again in place. Files of seeds that no longer exist are not removed.
            ASSERT_TRUE (corpus.getChildFile (target).createDirectory());
            for (const auto& [name, bytes] : files)
                ASSERT_TRUE (corpus.getChildFile (target).getChildFile (name).replaceWithData (bytes.data(), bytes.size()));
        }
        // Written beside the target folders and not into one, so it does not count as a seed. It
        // has no leading bytes, unlike the catalogue seeds made from the same text.
        const auto repository = gzipped (malvor::test::gridCatalogue().toStdString());
        ASSERT_TRUE (corpus.getChildFile ("grid-catalogue.gz").replaceWithData (repository.data(), repository.size()));
    }
}
