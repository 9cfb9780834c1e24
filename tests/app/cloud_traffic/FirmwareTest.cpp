/*
 * Drives firmware forwarding end to end: a simulated unit asks for an image, its headers or a
 * changelog, the fake transport answers, and what reaches the unit is compared with what was
 * served. An image is passed on only while the unit reports a download in progress, so that state
 * has to be reported before the request. A transfer thread then sends the pieces and waits on the
 * held clock between them, which lets a test stop between two pieces. Header and changelog answers
 * need no such wait.
 */
#include "app/cloud_traffic/CloudTrafficFixture.h"

namespace malvor::test
{
namespace
{
    struct FirmwareTransfer : CloudTrafficFixture
    {
        velmo::malvor::common::FirmwareUpdaterStateController& updater() { return *main->getFirmwareUpdaterStateController(); }

        /** The unit reports a download in progress. */
        bool downloading()
        {
            // Returns once the controller itself is in the download state, since an image that
            // arrives in another state is discarded and a request sent too early would get no
            // pieces.
            return sendAndWait (SimulatedCloudFamily::updaterReport (1, 2), [&] { return updater().isDownloading(); });
        }

        // Zero until the first piece has arrived, so it can be polled before the unit has an
        // answer under that id.
        size_t pieces (std::uint64_t id) const
        {
            const auto found = answerOf (Type::UpdaterForward, id);
            return found.has_value() ? found->pieceSizes.size() : 0;
        }

        bool waitsRequested (size_t n) { return until ([&] { return clock.requested().size() >= n; }); }
    };

    TEST_F (FirmwareTransfer, TheImageGoesOutInPiecesPacedBy1150Ms)
    {
        // Two full pieces of 150000 bytes and one byte over: 300001 gives three pieces with two
        // waits between them.
        const auto image = bytePattern (300001);
        transport->answerWith ([&] (const auto&) { return respond (200, image); });
        ASSERT_TRUE (downloading());
        unit->send (SimulatedCloudFamily::updaterRequest (44, pb::UpdaterForwardRequestType::DOWNLOAD_UPDATE, url ("/fw/image.bin")));

        for (size_t sent = 1; sent <= 2; ++sent)
        {
            ASSERT_TRUE (until ([&] { return pieces (44) == sent; }));
            // The wait is recorded after its piece has been sent. Once it is there the sender is
            // held, so the count read next has to be the same still.
            ASSERT_TRUE (waitsRequested (sent));
            EXPECT_EQ (pieces (44), sent) << "a piece went out before its wait had passed";
            clock.pass();
        }
        ASSERT_TRUE (until ([&] { return answered (Type::UpdaterForward, 44); }));

        const auto answer = *answerOf (Type::UpdaterForward, 44);
        EXPECT_EQ (answer.payload, image);
        EXPECT_EQ (answer.pieceSizes, (std::vector<size_t> { 150000, 150000, 1 }));
        EXPECT_EQ (answer.lastFlags, (std::vector<std::optional<bool>> { false, false, true }));
        EXPECT_EQ (answer.errorCodes, (std::vector<std::optional<int>> { std::nullopt, std::nullopt, 200 }));
        EXPECT_EQ (answer.messageIds, (std::vector<std::optional<std::uint64_t>> { 0, 0, 0 }));
        EXPECT_EQ (clock.requested(), (std::vector<int> { 1150, 1150 }));
        EXPECT_TRUE (transport->requests().back().method == "GET");
        for (const auto* line : { "Starting fw update download + transfer", "Download complete, starting transfer", "Starting fw update transfer thread" })
            EXPECT_EQ (log.count (line), 1) << line;
    }

    TEST_F (FirmwareTransfer, ACancelFromTheUnitStopsTheTransfer)
    {
        // Uncancelled, 450000 bytes would make three pieces, so a count that stays at one shows
        // that the rest was stopped.
        transport->answerWith ([&] (const auto&) { return respond (200, bytePattern (450000)); });
        ASSERT_TRUE (downloading());
        unit->send (SimulatedCloudFamily::updaterRequest (45, pb::UpdaterForwardRequestType::DOWNLOAD_UPDATE, url ("/fw/image.bin")));
        ASSERT_TRUE (until ([&] { return pieces (45) == 1; }));
        ASSERT_TRUE (waitsRequested (1));

        ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::updaterReport ({}, {}, 4), [&] { return ! updater().hasTransferThread(); }));
        EXPECT_EQ (log.count ("Cancelling fw update transfer (resetting thread)"), 1);
        EXPECT_EQ (log.count ("Cancelled fw update transfer (thread reset)"), 1);
        // By now the transfer thread is gone, so passing the wait must release nothing. The
        // callback is queued behind earlier messages, and a piece posted before it would be
        // counted below.
        clock.pass();
        bool turned = false;
        juce::MessageManager::callAsync ([&] { turned = true; });
        ASSERT_TRUE (until ([&] { return turned; }));
        EXPECT_EQ (pieces (45), 1u);
        EXPECT_EQ (velmo::malvor::common::FirmwareUpdaterStateController::stopTimeoutMs, 2000);
    }

    TEST_F (FirmwareTransfer, ADownloadAnsweredWithAnErrorSendsOnlyTheStatus)
    {
        transport->answerWith ([&] (const auto&) { return respond (404, "<html>not found</html>"); });
        ASSERT_TRUE (downloading());
        ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::updaterRequest (46, pb::UpdaterForwardRequestType::DOWNLOAD_UPDATE, url ("/fw/image.bin")),
                                  [&] { return answered (Type::UpdaterForward, 46); }));
        const auto answer = *answerOf (Type::UpdaterForward, 46);
        // The unit gets one empty piece with the status; the error page's text is left out and
        // nothing is paced.
        EXPECT_EQ (answer.pieceSizes, (std::vector<size_t> { 0 }));
        EXPECT_EQ (answer.errorCodes, (std::vector<std::optional<int>> { 404 }));
        EXPECT_TRUE (clock.requested().empty());
    }

    TEST_F (FirmwareTransfer, ADownloadThatOutlivesTheDownloadStateIsDiscarded)
    {
        transport->answerWith ([&] (const auto&) { return respond (200, "image"); });
        // Reports a new version but no download in progress, so the image that comes back has no
        // transfer to start.
        ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::updaterReport (1, 0), [&] { return updater().isNewVersionAvailable(); }));
        const char* warning = "State changed from DOWNLOADING_DATA during update download, probably canceled in PM, not starting chunks transfer";
        ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::updaterRequest (47, pb::UpdaterForwardRequestType::DOWNLOAD_UPDATE, url ("/fw/image.bin")),
                                  [&] { return log.count (warning) == 1; }));
        EXPECT_FALSE (updater().hasTransferThread());
        EXPECT_FALSE (answerOf (Type::UpdaterForward, 47).has_value());
    }

    TEST_F (FirmwareTransfer, ChecksAndHeadersAreAnsweredInOneGo)
    {
        struct Case
        {
            const char* header; // null: none
            const char* expected;
        };
        // A missing header gives an empty value, and a quote inside a value is escaped: 1"} comes
        // out as 1\"}.
        const Case cases[] = { { "12345", R"({"Content-Length":"12345"})" }, { nullptr, R"({"Content-Length":""})" }, { "1\"}", R"({"Content-Length":"1\"}"})" } };
        std::uint64_t id = 60;
        for (const auto& c : cases)
        {
            ++id;
            juce::StringPairArray headers;
            if (c.header != nullptr)
                headers.set ("content-length", c.header);
            transport->answerWith ([&] (const auto&) { return respond (200, "ignored body", headers); });
            ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::updaterRequest (id, pb::UpdaterForwardRequestType::DOWNLOAD_UPDATE_HEADER, url ("/fw/image.bin")),
                                      [&] { return answered (Type::UpdaterForward, id); }));
            EXPECT_TRUE (transport->requests().back().headersOnly);
            EXPECT_EQ (answerOf (Type::UpdaterForward, id)->payload, c.expected);
        }

        // One byte over a piece gives 150000 and 1. The clock is never passed here, so a complete
        // answer also shows that the changelog is not held for pacing.
        const auto changelog = bytePattern (150001);
        transport->answerWith ([&] (const auto&) { return respond (200, changelog); });
        ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::updaterRequest (70, pb::UpdaterForwardRequestType::DOWNLOAD_CHANGELOG, url ("/fw/changes")),
                                  [&] { return answered (Type::UpdaterForward, 70); }));
        const auto answer = *answerOf (Type::UpdaterForward, 70);
        EXPECT_EQ (answer.payload, changelog);
        EXPECT_EQ (answer.pieceSizes, (std::vector<size_t> { 150000, 1 }));
        EXPECT_FALSE (transport->requests().back().headersOnly);
    }
} // namespace
} // namespace malvor::test
