// Large payloads in pieces of at most 150,000 bytes.
#include "ControllerFixture.h"
#include "support/LogCapture.h"

#include "app/usb/DeviceReportStream.h"

#include <cstring>

using namespace velmo::malvor;
using malvor::test::ControllerFixture;
namespace pb = malvor_protobuf_v2;

namespace
{
// Sends payloads through the controller's three piecewise transfers and checks the messages that
// reach the fake thread's queue: sizes, last flag, codes, request ids and joined bytes. run picks
// the sending call, and pieces reads the queue back into one common shape, so the same loops can
// serve all three transfers. The queue and the attempt count belong to the fixture's thread and
// carry over between runs in one test, so a test that repeats a transfer must clear them before it
// counts. The last test leaves the controller out and drives DeviceReportStream directly.
constexpr std::size_t chunk = 150000;

/** What one piece carried, whatever the message it travelled in. */
struct Piece
{
    std::string bytes;
    // Kept apart from isLast because an unset flag also reads as false; this tells a piece that
    // says "not last" from one that says nothing.
    bool hasLastFlag = false;
    bool isLast = false;
    // Empty for a local backup, and for a piece whose response carries no code.
    std::optional<int> errorCode;
    // An engaged 0 and an empty value differ here: updater pieces carry an explicit 0.
    std::optional<std::uint64_t> requestId;
};

enum class Transfer
{
    localBackup,
    cloudBackup,
    updaterResponse
};

struct TransferTest : ControllerFixture
{
    // Returns the controller's own answer. The ids 12 and 13 and the codes 404 and 200 are
    // repeated in the checks of pieces and of the first test, so change them together.
    bool run (Transfer transfer, const std::string& bytes)
    {
        const juce::MemoryBlock block (bytes.data(), bytes.size());
        switch (transfer)
        {
            case Transfer::localBackup: return controller->sendLocalBackup (block);
            case Transfer::cloudBackup: return controller->uploadCloudBackupInChunks (12, block, 404);
            case Transfer::updaterResponse: return controller->sendUpdaterForwardResponseInChunks (13, block, 200);
        }
        // Reached only for a value outside the enum, since each case above returns.
        return false;
    }

    // Reads whatever is queued for the transfer's message type, in queue order, and leaves the
    // queue as it is. Pieces of an earlier run of the same transfer would be counted again.
    std::vector<Piece> pieces (Transfer transfer) const
    {
        std::vector<Piece> found;
        // Generic because the three message classes are unrelated types that share only these
        // accessor names.
        const auto optionalId = [] (const auto& m) { return m.has_request_id() ? std::optional<std::uint64_t> (m.request_id()) : std::nullopt; };
        switch (transfer)
        {
            case Transfer::localBackup:
                for (const auto& m : thread->queuedOf<pb::LocalBackupMessage> (usb::MalvorMessageType::LocalBackup))
                {
                    EXPECT_EQ (m.action(), pb::MessageAction::UPDATE);
                    found.push_back ({ m.backup_json(), m.has_is_last_chunk(), m.is_last_chunk(), std::nullopt, optionalId (m) });
                }
                break;
            case Transfer::cloudBackup:
                for (const auto& m : thread->queuedOf<pb::BackupsForwardMessage> (usb::MalvorMessageType::BackupsForward))
                {
                    EXPECT_EQ (m.backups_request_id(), 12u);
                    const auto& r = m.response();
                    // The initialisers follow the field order of Piece. The code is read only if
                    // present, so a missing one does not turn into 0.
                    found.push_back ({ r.payload(), r.has_is_last_chunk(), r.is_last_chunk(),
                                       r.has_error_code() ? std::optional<int> (r.error_code()) : std::nullopt, optionalId (m) });
                }
                break;
            case Transfer::updaterResponse:
                for (const auto& m : thread->queuedOf<pb::UpdaterForwardMessage> (usb::MalvorMessageType::UpdaterForward))
                {
                    EXPECT_EQ (m.updater_request_id(), 13u);
                    const auto& r = m.response();
                    found.push_back ({ r.payload(), r.has_is_last_chunk(), r.is_last_chunk(),
                                       r.has_error_code() ? std::optional<int> (r.error_code()) : std::nullopt, optionalId (m) });
                }
                break;
        }
        return found;
    }
};

const Transfer allTransfers[] { Transfer::localBackup, Transfer::cloudBackup, Transfer::updaterResponse };

/** 149,999 ASCII bytes, then a three-byte character over bytes 149,999 to 150,001. */
std::string euroAcrossTheCut()
{
    // 150,012 bytes in all, with the cut at 150,000 falling after the character's first byte. The
    // b's are a separate string because a b written straight after \xac would be read as another
    // hex digit of that escape.
    return std::string (chunk - 1, 'a') + "\xe2\x82\xac" + std::string (10, 'b');
}
} // namespace

TEST_F (TransferTest, PiecesOfAtMost150000BytesWithOnlyTheLastMarked)
{
    // Payload size, then the expected piece sizes. An empty payload still travels as one empty
    // piece marked last, and an exact multiple such as 300,000 gives two full pieces with no empty
    // one behind them.
    const std::pair<std::size_t, std::vector<std::size_t>> cases[] {
        { 0, { 0 } },
        { chunk, { chunk } },
        { chunk + 1, { chunk, 1 } },
        { 2 * chunk, { chunk, chunk } },
        { 2 * chunk + 1, { chunk, chunk, 1 } },
    };
    for (auto transfer : allTransfers)
        for (const auto& [size, expectedSizes] : cases)
        {
            SCOPED_TRACE (testing::Message() << "transfer " << (int) transfer << ", " << size << " bytes");
            thread->queued.clear();
            std::string payload (size, 'x');
            // Letters at every 997th byte make the two full pieces of a 300,000 byte payload
            // differ (the first starts with a, the second with x), so swapped pieces show in the
            // joined text. Plain ASCII also keeps the local backup valid UTF-8.
            for (std::size_t i = 0; i < size; i += 997)
                payload[i] = static_cast<char> ('a' + (i / 997) % 26);

            ASSERT_TRUE (run (transfer, payload));
            const auto found = pieces (transfer);
            // Must stop the test on a mismatch, since the loop below indexes expectedSizes by
            // piece.
            ASSERT_EQ (found.size(), expectedSizes.size());
            std::string joined;
            for (std::size_t i = 0; i < found.size(); ++i)
            {
                const bool last = i + 1 == found.size();
                EXPECT_EQ (found[i].bytes.size(), expectedSizes[i]);
                EXPECT_TRUE (found[i].hasLastFlag);
                EXPECT_EQ (found[i].isLast, last);
                if (transfer == Transfer::cloudBackup)
                {
                    EXPECT_EQ (found[i].errorCode, last ? std::optional<int> (404) : std::nullopt);
                }
                if (transfer == Transfer::updaterResponse)
                {
                    EXPECT_EQ (found[i].errorCode, last ? std::optional<int> (200) : std::nullopt);
                    EXPECT_EQ (found[i].requestId, std::optional<std::uint64_t> (0)) << "updater pieces take no fresh id";
                }
                else
                {
                    ASSERT_TRUE (found[i].requestId.has_value());
                    if (i > 0)
                    {
                        // Only the step between neighbours is checked. The first id depends on the
                        // sends of earlier cases, as the unit's counter is not reset between them.
                        EXPECT_EQ (*found[i].requestId, *found[i - 1].requestId + 1) << "each piece has its own id";
                    }
                }
                joined += found[i].bytes;
            }
            EXPECT_EQ (joined, payload);
        }
}

TEST_F (TransferTest, ABackupIsCutBeforeACharacterThatRunsAcrossTheCutWhileBytesKeepTheExactCut)
{
    const auto payload = euroAcrossTheCut();

    ASSERT_TRUE (run (Transfer::localBackup, payload));
    const auto text = pieces (Transfer::localBackup); // each one parsed: valid UTF-8
    ASSERT_EQ (text.size(), 2u);
    // The cut moves back by one byte to 149,999, which leaves the whole character and the ten b's,
    // 13 bytes, for the second piece.
    EXPECT_EQ (text[0].bytes.size(), chunk - 1);
    EXPECT_EQ (text[1].bytes.substr (0, 3), "\xe2\x82\xac");
    EXPECT_EQ (text[0].bytes + text[1].bytes, payload);

    // The queue still holds the local backup here; pieces filters by message type, so the two do
    // not mix.
    ASSERT_TRUE (run (Transfer::cloudBackup, payload));
    const auto bytes = pieces (Transfer::cloudBackup);
    ASSERT_EQ (bytes.size(), 2u);
    EXPECT_EQ (bytes[0].bytes.size(), chunk);
    EXPECT_EQ (bytes[0].bytes + bytes[1].bytes, payload);
}

TEST_F (TransferTest, ABackupThatIsNotUtf8IsRefusedWithAnErrorLine)
{
    malvor::test::LogCapture log;
    // 0xff occurs in no valid UTF-8 text. The payload is 150,011 bytes, enough for two pieces, and
    // the empty queue below shows that none of it went out.
    EXPECT_FALSE (run (Transfer::localBackup, std::string (10, 'a') + "\xff" + std::string (chunk, 'a')));
    EXPECT_TRUE (thread->queued.empty());
    EXPECT_EQ (log.linesWith ("LOCAL BACKUP NOT SENT").size(), 1);
}

TEST_F (TransferTest, TheTransferStopsAtTheFirstPieceThatIsNotQueued)
{
    for (auto transfer : allTransfers)
    {
        SCOPED_TRACE ((int) transfer);
        thread->queued.clear();
        // refuseFrom is compared with this running count. Left at 2 from the previous transfer,
        // the next one would be refused at its first piece.
        thread->attempts = 0;
        thread->refuseFrom = 2;
        EXPECT_FALSE (run (transfer, std::string (2 * chunk + 1, 'z')));
        EXPECT_EQ (thread->attempts, 2) << "the third piece is not tried";
        EXPECT_EQ (pieces (transfer).size(), 1u);
    }

    // Turns the refusal off, so that the missing unit is the only reason left to fail.
    thread->refuseFrom = 0;
    thread->present = false;
    thread->attempts = 0;
    for (auto transfer : allTransfers)
        EXPECT_FALSE (run (transfer, std::string (2 * chunk + 1, 'z')));
    EXPECT_EQ (thread->attempts, 1) << "only the updater's first piece, without request id, reaches the queue";
}

TEST (TextCut, APieceEndsBeforeTheCharacterThatRunsAcrossItsEnd)
{
    struct Case
    {
        const char* name;
        std::size_t at;        // where the bytes below start
        const char* bytes;
        // Expected size of the first piece when cutting at code points.
        std::size_t firstPiece;
    };
    // The cut lies before byte 150,000. Four bytes from 149,997 end on byte 150,000, one past the
    // cut, so the piece shrinks to 149,997; three bytes from there end on 149,999 and the piece
    // stays full. Continuation bytes without a lead byte give no character start to go back to.
    const Case cases[] {
        { "two bytes across", chunk - 1, "\xc3\xa9", chunk - 1 },
        { "four bytes, three after the cut", chunk - 1, "\xf0\x9f\x8e\xb8", chunk - 1 },
        { "four bytes, one after the cut", chunk - 3, "\xf0\x9f\x8e\xb8", chunk - 3 },
        { "a character that ends at the cut", chunk - 3, "\xe2\x82\xac", chunk },
        { "four continuation bytes are no character: the exact cut", chunk - 3, "\x80\x80\x80\x80", chunk },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::string payload (2 * chunk, 'a');
        // Overwrites as many bytes as it inserts, so the payload stays 300,000 bytes long.
        payload.replace (c.at, std::strlen (c.bytes), c.bytes);
        const juce::MemoryBlock block (payload.data(), payload.size());

        std::vector<unsigned long> sizes;
        usb::DeviceReportStream (block, usb::DeviceReportStream::Cut::atCodePoint)
            .writeAll ([&] (const char*, unsigned long size, usb::DeviceReportStream::Status) { sizes.push_back (size); });
        ASSERT_FALSE (sizes.empty());
        EXPECT_EQ (sizes.front(), c.firstPiece);

        std::size_t total = 0;
        for (auto size : sizes)
            total += size;
        // Bytes held back from the first piece must turn up in later ones, whose number is left
        // open: after a first piece of 149,999 there are 150,001 left, too many for one.
        EXPECT_EQ (total, payload.size());

        std::vector<unsigned long> exact;
        usb::DeviceReportStream (block).writeAll ([&] (const char*, unsigned long size, usb::DeviceReportStream::Status) { exact.push_back (size); });
        EXPECT_EQ (exact, (std::vector<unsigned long> { chunk, chunk })) << "bytes keep the exact cut";
    }
}
