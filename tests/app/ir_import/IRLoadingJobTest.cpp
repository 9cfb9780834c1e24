// The IR loading job: the name it makes, the status each kind of file and destination ends
// with, the temporary file it leaves nowhere, and its cloud upload's callbacks and wait.

#include "app/cloud_rest/CloudRestFixture.h"
#include "support/TestSupport.h"
#include "support/audio/IRAudioFiles.h"

#include "app/cloud/Products.h"
#include "app/conversion/IRLoadingJob.h"
#include "app/usb/senders/FileMessageSender.h"

#include <gtest/gtest.h>

using velmo::malvor::common::IRLoadingJob;
using velmo::malvor::common::IRModelInfoSnapshot;
using namespace malvor::test;
using namespace malvor::test::audio;

namespace
{
// Runs IR loading jobs over real audio files in a temporary folder and checks the result code,
// what reached the unit or the cloud, and which names entered the snapshot. The fixture's
// context() gives a job its surroundings: a sender that records, a pause that adds up instead of
// sleeping, and a snapshot shared by the jobs of one test. Because of that sharing, a name added
// by one run is taken for the next, so the order of cases matters. Tests that need messages
// delivered put the job on a worker and turn the message loop meanwhile.
struct Sent
{
    juce::String folderKey, name;
    juce::int64 bytes = 0;
};

class IRLoadingJobTest : public CloudServiceFixture
{
protected:
    void SetUp() override { ASSERT_TRUE (folder.getFile().createDirectory()); }
    // The source files must go first: the destructor of juce::TemporaryFile can delete a file or
    // an empty folder, but not a folder with files in it.
    void TearDown() override { folder.getFile().deleteRecursively(); }

    juce::File file (const juce::String& name) const { return folder.getFile().getChildFile (name); }

    // With accepts false, the sender answers as one that did not queue the request. The lambdas
    // hold this, so a job made from the context must end before the fixture goes.
    IRLoadingJob::Context context (bool accepts = true)
    {
        IRLoadingJob::Context made;
        made.snapshot = snapshot;
        made.sendToUnit = [this, accepts] (const juce::String& key, const juce::String& path, const juce::String& name)
        {
            // The size is read during the call, because the converted file no longer exists once
            // the job has ended.
            sent.push_back ({ key, name, juce::File (path).getSize() });
            return accepts;
        };
        made.pause = [this] (int ms) { pausedMs += ms; };
        return made;
    }

    /** Runs the job here and answers its status. */
    int run (const juce::File& source, IRLoadingJob::Context made, bool toCloud = false)
    {
        IRLoadingJob job (source.getFileName(), { source.getFullPathName(), "local_ir_root", toCloud }, std::move (made));
        EXPECT_EQ (job.getProgress(), 0.0f);
        // A failed job also reports itself finished with full progress; the result code is what
        // tells the outcomes apart.
        EXPECT_EQ (job.runJobWithProgress(), juce::ThreadPoolJob::jobHasFinished);
        EXPECT_EQ (job.getProgress(), 1.0f);
        return job.getResultCode();
    }

    /** The converted files in the import folder, which other test programs running at the
        same time use too: a test compares the names, never the count. */
    static juce::StringArray temporaryFiles()
    {
        juce::StringArray names;
        for (const auto& f : velmo::malvor::common::FileMessageSender::getImportTemporaryFolder().findChildFiles (juce::File::findFiles, false, "temp_*"))
            names.add (f.getFileName());
        return names;
    }

    juce::TemporaryFile folder;
    std::shared_ptr<IRModelInfoSnapshot> snapshot = std::make_shared<IRModelInfoSnapshot>();
    std::vector<Sent> sent;
    int pausedMs = 0;
};

// Outer blanks go, a run of blanks inside becomes one, characters that are not permitted are
// dropped without a substitute, and at most 60 characters stay. The second case loses its outer
// spaces and tabs and the three signs after Room, which leaves "Room One".
TEST_F (IRLoadingJobTest, MakesTheNameFromTheFileName)
{
    const struct
    {
        juce::String fileName, name;
    } cases[] = {
        { "My  IR ", "My IR" },
        { "  Room*?: One\t\t", "Room One" },
        { "Hall #2 (warm) {take} ~ 50% & $!@'^_-", "Hall #2 (warm) {take} ~ 50% & $!@'^_-" },
        { juce::String::repeatedString ("a", 70), juce::String::repeatedString ("a", 60) },
        { "Brücke", "Brcke" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (IRLoadingJob::makeName (c.fileName), c.name) << c.fileName;
}

TEST_F (IRLoadingJobTest, EndsWithTheStatusOfEachKindOfFile)
{
    ASSERT_TRUE (writeAudioFile (file ("My  IR .wav"), 1, 48000, 2000));
    ASSERT_TRUE (writeAudioFile (file ("Stereo Room.aiff"), 2, 44100, 3000));
    // At 8000 Hz, 8000 * 61 samples last 61 s and 8000 * 60 last 60 s. The two files enclose the
    // limit: 60 s is accepted, 61 s is not.
    ASSERT_TRUE (writeAudioFile (file ("Sixty One.wav"), 1, 8000, 8000 * 61));
    ASSERT_TRUE (writeAudioFile (file ("Exactly Sixty.wav"), 1, 8000, 8000 * 60));
    ASSERT_TRUE (writeNonAudioFile (file ("Not Audio.wav")));
    // A file of no bytes does exist, so it has to end as badAudio and not as missingFile.
    ASSERT_TRUE (file ("Zero Bytes.wav").create());
    ASSERT_TRUE (writeAudioFile (file ("abc.wav"), 1, 48000, 2000));
    const auto before = temporaryFiles();

    const struct
    {
        const char* name;
        int status;
        const char* sentAs; // null: nothing sent
    } cases[] = {
        { "My  IR .wav", IRLoadingJob::added, "My IR" },
        { "Stereo Room.aiff", IRLoadingJob::addedFirstChannelOnly, "Stereo Room" },
        { "Exactly Sixty.wav", IRLoadingJob::added, "Exactly Sixty" },
        { "Sixty One.wav", IRLoadingJob::badAudio, nullptr },
        { "Not Audio.wav", IRLoadingJob::badAudio, nullptr },
        { "Zero Bytes.wav", IRLoadingJob::badAudio, nullptr },
        { "abc.wav", IRLoadingJob::nameTooShort, nullptr },
        { "xyz.wav", IRLoadingJob::nameTooShort, nullptr }, // missing too: the name comes first
        { "Not There.wav", IRLoadingJob::missingFile, nullptr },
    };
    for (const auto& c : cases)
    {
        sent.clear();
        pausedMs = 0;
        EXPECT_EQ (run (file (c.name), context()), c.status) << c.name;
        // Each outcome in the table costs the same 250 ms, even a name refused before the file is
        // looked at.
        EXPECT_EQ (pausedMs, 250) << c.name;
        if (c.sentAs == nullptr)
        {
            EXPECT_TRUE (sent.empty()) << c.name;
            continue;
        }
        ASSERT_EQ (sent.size(), 1u) << c.name;
        EXPECT_EQ (sent[0].name, c.sentAs);
        EXPECT_EQ (sent[0].folderKey, "local_ir_root");
        EXPECT_GT (sent[0].bytes, 4096) << c.name; // the converted WAV file, header and 1024 floats
    }
    // Every name that went out is in the snapshot; the converted files are all gone.
    EXPECT_EQ (snapshot->getNames(), (std::vector<juce::String> { "My IR", "Stereo Room", "Exactly Sixty" }));
    for (const auto& name : temporaryFiles())
        EXPECT_TRUE (before.contains (name)) << name << " is left behind";

    // A request the unit's sender did not queue is no success, and takes no name.
    EXPECT_EQ (run (file ("Stereo Room.aiff"), context (false)), IRLoadingJob::nameTaken);
    // The run above never came to the sender, because the name Stereo Room was taken and that
    // check comes first. A new name is needed to reach the refusal, and the count of 3 afterwards
    // shows that the refused name was not kept.
    ASSERT_TRUE (writeAudioFile (file ("Refused One.wav"), 1, 48000, 2000));
    EXPECT_EQ (run (file ("Refused One.wav"), context (false)), IRLoadingJob::failedWithException);
    EXPECT_EQ (snapshot->getCount(), 3);
}

TEST_F (IRLoadingJobTest, RefusesAudioThatIsNotFinite)
{
    // 32-bit float WAV files, which hold any float; the rest of each file is decaying noise.
    const auto withAt = [] (juce::int64 at, float value) { return [at, value] (int c, juce::int64 i) { return i == at ? value : decayingNoise (c, i); }; };
    const auto infinity = std::numeric_limits<float>::infinity();
    // 3.0e38 is just below the largest float, about 3.4e38. One such sample among zeros stays in
    // range when converted, while a file full of them does not, so finite input alone does not
    // make a file acceptable.
    const struct
    {
        const char* name;
        SampleSource source;
        int status;
    } cases[] = {
        { "Plus Infinity.wav", withAt (700, infinity), IRLoadingJob::badAudio },
        { "Not A Number.wav", withAt (3, std::numeric_limits<float>::quiet_NaN()), IRLoadingJob::badAudio },
        { "Minus Infinity First.wav", withAt (0, -infinity), IRLoadingJob::badAudio },
        // Finite peaks near the float limit convert...
        { "Near The Limit Click.wav", [] (int, juce::int64 i) { return i == 10 ? 3.0e38f : 0.0f; }, IRLoadingJob::added },
        { "Near The Limit Noise.wav", [] (int c, juce::int64 i) { return 1.0e37f * decayingNoise (c, i); }, IRLoadingJob::added },
        // ...unless their conversion leaves the float range.
        { "Loud Throughout.wav", [] (int, juce::int64) { return 3.0e38f; }, IRLoadingJob::badAudio },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The last argument asks for 32 bits per sample; integer samples could not hold infinity
        // or NaN.
        ASSERT_TRUE (writeAudioFile (file (c.name), 1, 44100, 2000, c.source, 32));
        sent.clear();
        EXPECT_EQ (run (file (c.name), context()), c.status);
        EXPECT_EQ (sent.size(), c.status == IRLoadingJob::added ? 1u : 0u);
    }
    EXPECT_EQ (snapshot->getNames(), (std::vector<juce::String> { "Near The Limit Click", "Near The Limit Noise" }));
}

TEST_F (IRLoadingJobTest, SendsToTheUnitOnTheMessageThreadOrNotAtAll)
{
    ASSERT_TRUE (writeAudioFile (file ("Worker Room.wav"), 1, 48000, 2000));
    std::atomic<int> onMessageThread { 0 }, elsewhere { 0 };
    auto made = context();
    // The answer depends on the converted file still being there, so the status added also proves
    // that the file lives until the send runs.
    made.sendToUnit = [&] (const juce::String&, const juce::String& path, const juce::String&)
    {
        ++(juce::MessageManager::existsAndIsCurrentThread() ? onMessageThread : elsewhere);
        return juce::File (path).existsAsFile();
    };

    {
        IRLoadingJob job ("Worker Room.wav", { file ("Worker Room.wav").getFullPathName(), "local_ir_root", false }, made);
        std::atomic<bool> ended { false };
        std::thread worker ([&] { job.runJobWithProgress(); ended = true; });
        // This thread is the message thread: unless it turns the loop, the job's send is not
        // delivered and the job cannot end as added.
        const bool finished = runMessageLoopUntil ([&] { return ended.load(); }, 20000);
        // Joined before the ASSERT, because a failed ASSERT leaves the test, and destroying a
        // thread that is still joinable ends the program.
        worker.join();
        ASSERT_TRUE (finished);
        EXPECT_EQ (job.getResultCode(), IRLoadingJob::added);
        EXPECT_EQ (onMessageThread.load(), 1);
        EXPECT_EQ (elsewhere.load(), 0);
    }

    // Told to stop while its send waits for the message loop: the job ends without it, and the
    // send, when the loop turns at last, does nothing.
    made.snapshot = std::make_shared<IRModelInfoSnapshot>();
    // The snapshot was changed for a new one because the first part took the name Worker Room;
    // with the old one this job would end as nameTaken.
    IRLoadingJob job ("Worker Room.wav", { file ("Worker Room.wav").getFullPathName(), "local_ir_root", false }, made);
    std::atomic<bool> ended { false };
    std::thread worker ([&] { job.runJobWithProgress(); ended = true; });
    // The temporary file is the sign that the job has got as far as its conversion. This wait must
    // not turn the message loop, or the send could run; ended breaks it off if the job finishes
    // early.
    while (velmo::malvor::common::FileMessageSender::getImportTemporaryFolder()
               .findChildFiles (juce::File::findFiles, false, "temp_*Worker Room.wav")
               .isEmpty()
           && ! ended.load())
        juce::Thread::yield();
    job.signalJobShouldExit();
    worker.join();
    EXPECT_EQ (job.getResultCode(), IRLoadingJob::failedWithException);
    // Only now does the queued send get its turn. The counters keep the 1 and 0 of the first part,
    // so it called no sender.
    drainMessageQueue();
    EXPECT_EQ (onMessageThread.load(), 1);
    EXPECT_EQ (elsewhere.load(), 0);
    EXPECT_TRUE (made.snapshot->getNames().empty());
}

TEST_F (IRLoadingJobTest, ChecksTheDestinationsSlotsAndNames)
{
    ASSERT_TRUE (writeAudioFile (file ("Fresh Room.wav"), 1, 48000, 2000));
    ASSERT_TRUE (writeAudioFile (file ("Fresh Room (copy).wav"), 1, 48000, 2000));
    // With 1 or 2 added, the file names are 61 characters long and differ only in the last, so
    // both are cut to the same 60 letters.
    const auto longName = juce::String::repeatedString ("b", 60);
    ASSERT_TRUE (writeAudioFile (file (longName + "1.wav"), 1, 48000, 2000));
    ASSERT_TRUE (writeAudioFile (file (longName + "2.wav"), 1, 48000, 2000));

    auto fill = [this] (int count, int limit)
    {
        snapshot->update (nullptr, limit);
        for (int i = 0; i < count; ++i)
            snapshot->addName ("IR " + juce::String (i));
    };

    // Full: count at the limit.
    fill (3, 3);
    EXPECT_EQ (run (file ("Fresh Room.wav"), context()), IRLoadingJob::folderFull);
    // A limit the unit never said is the section's 2048, not "no room".
    fill (3, 0);
    EXPECT_EQ (snapshot->getEffectiveLimit(), 2048);
    EXPECT_EQ (run (file ("Fresh Room.wav"), context()), IRLoadingJob::added);
    // Taken, by the folder or by an earlier file of the batch (names are cut to 60 first).
    EXPECT_EQ (run (file ("Fresh Room.wav"), context()), IRLoadingJob::nameTaken);
    EXPECT_EQ (run (file ("Fresh Room (copy).wav"), context()), IRLoadingJob::added);
    EXPECT_EQ (run (file (longName + "1.wav"), context()), IRLoadingJob::added);
    EXPECT_EQ (run (file (longName + "2.wav"), context()), IRLoadingJob::nameTaken);
    // Three names from fill and three added since: Fresh Room, Fresh Room (copy) and the 60
    // letters.
    EXPECT_EQ (snapshot->getCount(), 6);
}

TEST_F (IRLoadingJobTest, UploadsToTheCloudWithCallbacksOfItsOwn)
{
    ASSERT_TRUE (writeAudioFile (file ("Cloud Room.wav"), 2, 48000, 2000));
    auto products = make<velmo::malvor::cloud::Products>();
    environment->getCredentials().setTokenData ("token-1", "refresh-2", 3600);

    // Halfway through, another part of the program takes over the error callback.
    std::atomic<bool> replaced { false };
    juce::StringArray foreignCalls;
    server.setScript ([&] (const LocalHttpServer::Request& request)
    {
        if (request.target.startsWith ("/api/v1/user/products"))
        {
            juce::MessageManager::callAsync ([&]
            {
                products->onUploadProductError = [&] (const std::vector<velmo::malvor::cloud::rest::Error>&) { foreignCalls.add ("error"); };
                replaced = true;
            });
            // The answer is held back until the message loop, turned further down, has replaced
            // the callback, so the change surely falls into the middle of the upload. On the
            // message thread itself this wait would never end.
            while (! replaced.load())
                juce::Thread::yield();
        }
        return LocalHttpServer::Answer::of (200, "{}");
    });

    auto made = context();
    made.products = products;
    made.creator = "unit-7";
    made.creatorVersion = "4.2.0";
    made.authorUsername = "ana";
    made.pause = [] (int ms) { juce::Thread::sleep (juce::jmin (ms, 5)); }; // the real loop, quicker
    IRLoadingJob job ("Cloud Room.wav", { file ("Cloud Room.wav").getFullPathName(), "cloudIRs", true }, made);
    std::atomic<bool> ended { false };
    std::thread worker ([&] { job.runJobWithProgress(); ended = true; });
    const bool finished = runMessageLoopUntil ([&] { return ended.load(); }, 20000);
    worker.join();
    ASSERT_TRUE (finished);
    // The script refers to locals of this test, so no request may still be running when the test
    // returns.
    ASSERT_TRUE (settleCloudRequests (*environment));

    EXPECT_EQ (job.getResultCode(), IRLoadingJob::addedFirstChannelOnly);
    EXPECT_EQ (snapshot->getNames(), std::vector<juce::String> { "Cloud Room" });
    EXPECT_TRUE (sent.empty());
    const auto upload = server.requests().back();
    EXPECT_EQ (upload.method, "POST");
    // The cloud gets the name with its .wav ending, whereas the snapshot keeps it without.
    EXPECT_TRUE (upload.bodyText().contains (R"("name": "Cloud Room.wav")")) << upload.bodyText();
    EXPECT_TRUE (upload.bodyText().contains (R"("creator": "unit-7")")) << upload.bodyText();
    // Its own callbacks are gone; the one it no longer owned stays.
    EXPECT_FALSE (products->onUploadProductSuccess);
    EXPECT_FALSE (products->onUploadProductUnauthorized);
    EXPECT_FALSE (products->onUploadProductConflict);
    EXPECT_TRUE (products->onUploadProductError);
}

// 401, 409 and 500 each lead to a result code of their own, and a missing answer to a fourth. None
// of them leaves a name in the snapshot, so the same file can serve every run without ending as
// nameTaken.
TEST_F (IRLoadingJobTest, CloudFailuresAndSilenceEachHaveTheirStatus)
{
    ASSERT_TRUE (writeAudioFile (file ("Cloud Room.wav"), 1, 48000, 2000));
    environment->getCredentials().setTokenData ("token-1", "refresh-2", 3600);

    const struct
    {
        int httpStatus;
        int status;
    } cases[] = { { 401, IRLoadingJob::cloudUnauthorized }, { 500, IRLoadingJob::cloudFailed }, { 409, IRLoadingJob::cloudRefused } };
    for (const auto& c : cases)
    {
        auto products = make<velmo::malvor::cloud::Products>();
        server.answerAll (LocalHttpServer::Answer::of (c.httpStatus, R"([{"code":1,"message":"no"}])"));
        auto made = context();
        made.products = products;
        made.pause = [] (int ms) { juce::Thread::sleep (juce::jmin (ms, 5)); };
        IRLoadingJob job ("Cloud Room.wav", { file ("Cloud Room.wav").getFullPathName(), "cloudIRs", true }, made);
        std::atomic<bool> ended { false };
        std::thread worker ([&] { job.runJobWithProgress(); ended = true; });
        const bool finished = runMessageLoopUntil ([&] { return ended.load(); }, 20000);
        worker.join();
        ASSERT_TRUE (finished) << c.httpStatus;
        EXPECT_EQ (job.getResultCode(), c.status) << c.httpStatus;
        ASSERT_TRUE (settleCloudRequests (*environment));
    }
    EXPECT_EQ (snapshot->getCount(), 0);

    // No answer: 10 once the wait passes 60,000 ms on the job's clock (the upload never starts
    // here, since this thread runs the job and not the message loop).
    auto made = context();
    made.products = make<velmo::malvor::cloud::Products>();
    pausedMs = 0;
    EXPECT_EQ (run (file ("Cloud Room.wav"), made, true), IRLoadingJob::cloudNoAnswer);
    // 60,000 ms of waiting for the answer and the 250 ms that the other runs show as well. As this
    // pause does not sleep, the job must be counting the time it asks for, not the time that
    // passes.
    EXPECT_EQ (pausedMs, 60250);
    const auto requestsBefore = server.requests().size();
    drainMessageQueue();
    EXPECT_EQ (server.requests().size(), requestsBefore); // an abandoned upload is never started
}
} // namespace
