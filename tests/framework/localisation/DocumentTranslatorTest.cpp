/*
 * Runs DocumentTranslator jobs against a scripted HTTP server on the loopback interface and checks
 * the resulting callbacks, requests and output file. A test declares the outcome before the
 * translator, so the translator is destroyed first and no callback writes to a dead outcome. A job
 * uploads the input, polls the status and fetches the result; the server thread records a request,
 * asks the script for the answer and sends it, while the test thread runs the message loop until a
 * callback marks the job as ended. Recorded requests cross between the threads under a mutex.
 */
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "velmo_mvc_controllers/localisation/DocumentTranslator.h"

#include <gtest/gtest.h>

#include <mutex>

using malvor::test::LogCapture;
using malvor::test::TemporaryFolder;
using velmo::mvc::DocumentTranslator;

namespace
{
/** The translation service's stand-in: an HTTP server on 127.0.0.1 that records every request
    and answers each from a script. */
class StandInService : private juce::Thread
{
public:
    struct Request
    {
        // The target is the path with its query, still percent-encoded as the client sent it, so
        // tests can check the encoding itself.
        juce::String method, target, body;
        juce::StringPairArray headers; // lower-case names
    };

    struct Answer
    {
        // An Answer written as {} is therefore a 200 with an empty body.
        int status = 200;
        juce::String body;
    };

    using Script = std::function<Answer (const Request&, int statusPolls)>;

    explicit StandInService (Script scriptToUse) : juce::Thread ("StandInService"), script (std::move (scriptToUse))
    {
        // Port 0 lets the system pick a free port, so parallel runs do not collide; base() reads
        // the chosen number back from the listener.
        listener.createListener (0, "127.0.0.1");
        startThread();
    }

    ~StandInService() override
    {
        // The order matters: the exit flag is set first, closing the listener then wakes a thread
        // blocked in waitForNextConnection(), and stopThread (-1) waits without limit, so the
        // members outlive run().
        signalThreadShouldExit();
        listener.close();
        stopThread (-1);
    }

    // The plan becomes the first path segment, so one server can stand for both services and a
    // recorded target still tells which address was used.
    juce::String base (const juce::String& plan) const
    {
        return "http://127.0.0.1:" + juce::String (listener.getBoundPort()) + "/" + plan + "/v2/document/";
    }

    std::vector<Request> requests() const
    {
        // Returns a copy, so the caller can walk the list without the lock while the server thread
        // goes on appending.
        const std::lock_guard<std::mutex> lock (mutex);
        return recorded;
    }

private:
    void run() override
    {
        // Connections are served one after the other, so the recorded order is the order in which
        // they were accepted. A null connection, as a closed listener gives, ends the thread.
        while (! threadShouldExit())
        {
            std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());
            if (connection == nullptr || threadShouldExit())
                return;
            serve (*connection);
        }
    }

    static bool readLine (juce::StreamingSocket& socket, juce::String& line)
    {
        // Reads byte by byte, because a larger read could swallow the start of the body that
        // serve() reads afterwards. On a timeout of 5000 ms or a closed connection the partial
        // line is dropped and the result is false.
        std::string bytes;
        char c = 0;
        while (socket.waitUntilReady (true, 5000) == 1 && socket.read (&c, 1, true) == 1)
        {
            if (c == '\n')
            {
                if (! bytes.empty() && bytes.back() == '\r')
                    bytes.pop_back();
                line = juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
                return true;
            }
            bytes += c;
        }
        return false;
    }

    void serve (juce::StreamingSocket& socket)
    {
        Request request;
        juce::String line;
        if (! readLine (socket, line))
            return;
        request.method = line.upToFirstOccurrenceOf (" ", false, false);
        // The target lies between the first and the last blank: "POST /free/v2/document/ HTTP/1.1"
        // gives "/free/v2/document/".
        request.target = line.fromFirstOccurrenceOf (" ", false, false).upToLastOccurrenceOf (" ", false, false);

        while (readLine (socket, line) && line.isNotEmpty())
            request.headers.set (line.upToFirstOccurrenceOf (":", false, false).trim().toLowerCase(),
                                 line.fromFirstOccurrenceOf (":", false, false).trim());

        // A client that sends this header may hold its body back until the interim reply arrives,
        // so the reply must go out before the body is read.
        if (request.headers["expect"].equalsIgnoreCase ("100-continue"))
            socket.write ("HTTP/1.1 100 Continue\r\n\r\n", 25);

        // An absent header reads as 0 and gives an empty body. jmax keeps a negative length from
        // turning into a huge size_t.
        const auto length = request.headers["content-length"].getIntValue();
        juce::MemoryBlock body ((size_t) juce::jmax (0, length));
        for (int done = 0; done < length;)
        {
            // A client that stalls or closes early ends the loop, so a short body cannot hang the
            // server thread.
            if (socket.waitUntilReady (true, 5000) != 1)
                break;
            const auto got = socket.read (static_cast<char*> (body.getData()) + done, length - done, false);
            if (got <= 0)
                break;
            done += got;
        }
        request.body = body.toString();

        Answer answer;
        {
            // The request is recorded before it is answered, so a client that has its answer is
            // already in the list. The script runs under this lock, which is not recursive, so it
            // must not call requests().
            const std::lock_guard<std::mutex> lock (mutex);
            recorded.push_back (request);
            // Counted before the script runs: the first status request is answered with
            // statusPolls at 1, not 0.
            if (isStatusRequest (request))
                ++statusPolls;
            answer = script (request, statusPolls);
        }

        // Content-Length counts bytes, so the size is taken from the UTF-8 text and not from the
        // number of characters.
        const auto payload = answer.body.toStdString();
        const auto head = "HTTP/1.1 " + juce::String (answer.status) + " Scripted\r\nContent-Type: application/json\r\n"
                          "Content-Length: " + juce::String ((int) payload.size()) + "\r\nConnection: close\r\n\r\n";
        socket.write (head.toRawUTF8(), (int) head.getNumBytesAsUTF8());
        socket.write (payload.data(), (int) payload.size());
    }

public:
    static bool isUpload (const Request& r) { return r.target.contains ("target_lang="); }
    static bool isResult (const Request& r) { return r.target.contains ("/result?"); }
    // Whatever is neither upload nor result counts as a status poll, so a stray request would
    // raise statusPolls too.
    static bool isStatusRequest (const Request& r) { return ! isUpload (r) && ! isResult (r); }

private:
    Script script;
    juce::StreamingSocket listener;
    mutable std::mutex mutex;
    std::vector<Request> recorded;
    int statusPolls = 0;
};

using Answer = StandInService::Answer;
using Request = StandInService::Request;

/** A service that reports "translating" until the given poll, then "done". */
Answer happyService (const Request& request, int statusPolls, int pollsUntilDone)
{
    // The line ends are bare LF, so that a test can see them become CRLF in the output file.
    if (StandInService::isResult (request))
        return { 200, "<xliff>\nline two\n</xliff>" };
    // With pollsUntilDone at 2, poll 1 answers "translating" and poll 2 "done"; with 0 the first
    // poll is already "done".
    if (StandInService::isStatusRequest (request))
        return statusPolls < pollsUntilDone ? Answer { 200, R"({"document_id":"a b/1","status":"translating","seconds_remaining":7})" }
                                            : Answer { 200, R"({"document_id":"a b/1","status":"done","billed_characters":42})" };
    // The blank and slash in the id and the ampersand in the key break a URL unless the client
    // escapes them.
    return { 200, R"({"document_id":"a b/1","document_key":"k&1"})" };
}

/** What the three callbacks of one job reported, in order. */
struct Outcome
{
    juce::StringArray calls;
    // Set by the finished and error callbacks but not by progress; runJob() waits for it.
    bool ended = false;
};

// The member order counts: folder must be initialised before input and output, which are built
// from it. The "translated" folder is not created here, so writing the output includes making it.
struct Files
{
    Files() { input.replaceWithText ("<xliff/>"); }
    TemporaryFolder folder;
    juce::File input = folder.getChildFile ("ui_de.xliff");
    juce::File output = folder.getChildFile ("translated/ui_de.xliff");
};

// The callbacks hold a reference to outcome, which must outlive the translator. Each adds one line
// to calls, so a test can compare the whole sequence at once.
std::unique_ptr<DocumentTranslator> makeTranslator (const juce::String& freeBase, const juce::String& paidBase, const Files& files,
                                                    Outcome& outcome, bool useFreeApi, int maxPollingSeconds = 60,
                                                    const juce::String& key = "secret-key")
{
    DocumentTranslator::Settings settings;
    settings.freeBaseAddress = freeBase;
    settings.paidBaseAddress = paidBase;
    settings.maxPollingSeconds = maxPollingSeconds;
    return std::make_unique<DocumentTranslator> (
        key, files.input, files.output, "de",
        [&outcome] (int seconds) { outcome.calls.add ("progress " + juce::String (seconds)); },
        [&outcome] (int billed)
        {
            outcome.calls.add ("finished " + juce::String (billed));
            outcome.ended = true;
        },
        [&outcome] (const juce::String& error)
        {
            outcome.calls.add ("error " + error);
            outcome.ended = true;
        },
        useFreeApi, settings);
}

bool runJob (DocumentTranslator& translator, const Outcome& outcome)
{
    translator.startThread();
    // The message loop runs while the worker works, and the wait is bounded, so a job that never
    // ends fails the test instead of hanging it.
    return malvor::test::runMessageLoopUntil ([&] { return outcome.ended; }, 30000);
}
} // namespace

TEST (DocumentTranslator, UploadsPollsDownloadsAndWritesCrlfOutput)
{
    for (const bool useFreeApi : { true, false })
    {
        StandInService service ([] (const Request& request, int polls) { return happyService (request, polls, 2); });
        Files files;
        Outcome outcome;
        LogCapture log;
        // The key carries a line break, a header-like text and a DEL character. Sent as it stands,
        // it would start a second header, "X-Evil", in each request.
        auto translator = makeTranslator (service.base ("free"), service.base ("paid"), files, outcome, useFreeApi, 60,
                                          "secret\r\nX-Evil: 1\x7f-key");
        ASSERT_TRUE (runJob (*translator, outcome));

        // Poll 1 says "translating" with 7 seconds remaining, poll 2 says "done" with 42
        // characters billed.
        EXPECT_EQ (outcome.calls, (juce::StringArray { "progress 7", "finished 42" }));

        const auto requests = service.requests();
        // One upload, two polls and one result make four; the size is asserted because the checks
        // below index the list.
        ASSERT_EQ (requests.size(), 4u);
        const juce::String plan = useFreeApi ? "/free" : "/paid";
        EXPECT_EQ (requests[0].target, plan + "/v2/document/?target_lang=de");
        EXPECT_EQ (requests[1].target, plan + "/v2/document/a%20b%2F1?document_key=k%261");
        EXPECT_EQ (requests[2].target, requests[1].target);
        EXPECT_EQ (requests[3].target, plan + "/v2/document/a%20b%2F1/result?document_key=k%261");
        for (const auto& request : requests)
        {
            EXPECT_EQ (request.method, "POST");
            // The control characters are gone and the rest of the key remains in one header value.
            EXPECT_EQ (request.headers["authorization"], "DeepL-Auth-Key secretX-Evil: 1-key");
            EXPECT_TRUE (request.headers["x-evil"].isEmpty());
        }

        const auto& upload = requests[0];
        EXPECT_TRUE (upload.headers["content-type"].startsWith ("multipart/form-data; boundary="));
        // Equal first and last positions mean that there is no second file part; the next check
        // rules out that both are -1.
        EXPECT_EQ (upload.body.indexOf ("filename="), upload.body.lastIndexOf ("filename="));
        EXPECT_TRUE (upload.body.contains ("Content-Disposition: form-data; name=\"file\"; filename=\"ui_de.xliff\""));
        EXPECT_TRUE (upload.body.contains ("Content-Type: application/octet-stream"));
        EXPECT_TRUE (upload.body.contains ("<xliff/>"));

        juce::MemoryBlock written;
        ASSERT_TRUE (files.output.loadFileAsData (written));
        EXPECT_EQ (written.toString(), "<xliff>\r\nline two\r\n</xliff>");
        // The key must not reach the log, not even within a longer message.
        EXPECT_EQ (log.linesWith ("secret").size(), 0);
    }
}

TEST (DocumentTranslator, DoneAtTheFirstPollGivesNoProgress)
{
    StandInService service ([] (const Request& request, int polls) { return happyService (request, polls, 0); });
    Files files;
    Outcome outcome;
    auto translator = makeTranslator (service.base ("free"), service.base ("paid"), files, outcome, true);
    ASSERT_TRUE (runJob (*translator, outcome));
    EXPECT_EQ (outcome.calls, (juce::StringArray { "finished 42" }));
    // Upload, one poll and the result: no poll follows the one that said "done".
    EXPECT_EQ (service.requests().size(), 3u);
}

TEST (DocumentTranslator, EveryFailureEndsTheJobWithOneError)
{
    using Script = StandInService::Script;
    // Builds a script that gives the fixed answer to the chosen kind of request and the normal
    // ones to the rest, so a job gets as far as the stage under test and fails there.
    const auto on = [] (std::function<bool (const Request&)> which, Answer answer) -> Script
    {
        return [which, answer] (const Request& r, int polls) { return which (r) ? answer : happyService (r, polls, 0); };
    };
    struct Case
    {
        const char* name;
        Script script;
        std::function<void (Files&)> prepare;
        juce::String expected; // "@" stands for the base address
        int maxPollingSeconds = 60;
    };
    // The "status 500" body says "done", yet the HTTP status decides. The expected texts with an
    // address leave out the query, so the document key does not show in an error. Only the last
    // case sets a polling limit, 0, against a service that stays at "translating".
    const Case cases[] {
        { "missing input", on (StandInService::isUpload, {}), [] (Files& f) { f.input.deleteFile(); }, "Missing input file!" },
        { "no document id", on (StandInService::isUpload, { 200, "not json" }), {}, "Invalid response:\nnot json" },
        { "refused upload", on (StandInService::isUpload, { 403, "Forbidden" }), {}, "Request to @ failed with status 403:\nForbidden" },
        { "status error", on (StandInService::isStatusRequest, { 200, R"({"status":"error","error_message":"Quota exceeded"})" }), {},
          "Quota exceeded" },
        { "status 500", on (StandInService::isStatusRequest, { 500, R"({"status":"done"})" }), {},
          "Request to @a%20b%2F1 failed with status 500:\n{\"status\":\"done\"}" },
        { "empty result", on (StandInService::isResult, { 200, "" }), {}, "Empty response from server!" },
        { "result 404", on (StandInService::isResult, { 404, "gone" }), {}, "Request to @a%20b%2F1/result failed with status 404:\ngone" },
        { "unwritable output", [] (const Request& r, int polls) { return happyService (r, polls, 0); },
          [] (Files& f) { f.output = f.input.getChildFile ("below-a-file.xliff"); }, "Could not write output file!" },
        { "polling bound", [] (const Request& r, int polls) { return happyService (r, polls, 1000000); }, {}, "Translation timed out!", 0 },
    };

    for (const auto& c : cases)
    {
        StandInService service (c.script);
        Files files;
        // Runs before the translator is built, because a case may replace files.output, which is
        // passed to the constructor. Cases with {} have no function to call.
        if (c.prepare)
            c.prepare (files);
        Outcome outcome;
        auto translator = makeTranslator (service.base ("free"), service.base ("paid"), files, outcome, true, c.maxPollingSeconds);
        ASSERT_TRUE (runJob (*translator, outcome)) << c.name;

        ASSERT_FALSE (outcome.calls.isEmpty()) << c.name;
        EXPECT_EQ (outcome.calls[outcome.calls.size() - 1], "error " + c.expected.replace ("@", service.base ("free"))) << c.name;
        // With the last call checked above, this shows that the error came once and that no
        // "finished" was reported beside it.
        for (int i = 0; i + 1 < outcome.calls.size(); ++i)
            EXPECT_TRUE (outcome.calls[i].startsWith ("progress")) << c.name;
        EXPECT_FALSE (files.output.existsAsFile()) << c.name;
    }
}

TEST (DocumentTranslator, RefusesUnreachableAndInsecureAddresses)
{
    juce::String closedBase;
    {
        // Lives only for this block: it yields a port that was just in use and that nothing
        // listens on once the block ends.
        StandInService gone ([] (const Request&, int) { return Answer {}; });
        closedBase = gone.base ("free");
    }
    const juce::String insecure[] { "http://translate.example/v2/document/", "http://127.0.0.1@translate.example/v2/document/" };
    const std::pair<juce::String, juce::String> cases[] {
        { closedBase, "error Could not connect to " + closedBase },
        { insecure[0], "error The translation service address must use https: " + insecure[0] },
        { insecure[1], "error The translation service address must use https: " + insecure[1] },
    };

    for (const auto& [base, expected] : cases)
    {
        Files files;
        Outcome outcome;
        auto translator = makeTranslator (base, base, files, outcome, true);
        ASSERT_TRUE (runJob (*translator, outcome)) << base;
        EXPECT_EQ (outcome.calls, juce::StringArray (expected));
    }

    // https is accepted for a remote host and plain http for localhost and ::1, while another
    // scheme is refused even on loopback.
    EXPECT_TRUE (DocumentTranslator::isAllowedBaseAddress ("https://translate.example/v2/document/"));
    EXPECT_TRUE (DocumentTranslator::isAllowedBaseAddress ("http://localhost:8080/v2/document/"));
    EXPECT_TRUE (DocumentTranslator::isAllowedBaseAddress ("http://[::1]:8080/v2/document/"));
    EXPECT_FALSE (DocumentTranslator::isAllowedBaseAddress ("ftp://127.0.0.1/v2/document/"));
}

TEST (DocumentTranslator, DestructionStopsAWorkerThatIsPolling)
{
    StandInService service ([] (const Request& request, int polls) { return happyService (request, polls, 1000000); });
    Files files;
    Outcome outcome;
    auto translator = makeTranslator (service.base ("free"), service.base ("paid"), files, outcome, true);
    translator->startThread();
    // The first progress call shows that the worker has passed the upload and is polling, so the
    // destruction below hits it in the middle of the job.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return ! outcome.calls.isEmpty(); }, 30000));

    translator.reset(); // returns once the worker has ended: no request can follow
    const auto requestsAtDestruction = service.requests().size();
    EXPECT_FALSE (outcome.ended);
    EXPECT_FALSE (files.output.exists());

    // One more request through the stand-in proves it still serves, and nothing else came in.
    Outcome second;
    Files moreFiles;
    auto probe = makeTranslator (service.base ("free"), service.base ("paid"), moreFiles, second, true, 0);
    ASSERT_TRUE (runJob (*probe, second));
    const auto requests = service.requests();
    ASSERT_GT (requests.size(), requestsAtDestruction);
    // This index is the first request after the destruction. It must be the probe's upload; a late
    // poll by the first worker would stand there instead.
    EXPECT_TRUE (StandInService::isUpload (requests[requestsAtDestruction]));
}
