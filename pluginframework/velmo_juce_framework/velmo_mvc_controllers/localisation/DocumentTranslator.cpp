/*
 * Runs one translation job from upload to written file on a worker thread. The id and key from the
 * upload's answer go into each status and download request; run() polls while the status is
 * "queued" or "translating" and takes any other status without an error message as ready to
 * download. The requests share send(), and their failures travel as text in the error field of the
 * returned state. Callbacks are queued instead of being called by the worker, so what they need is
 * copied into the queued function.
 */
#include "velmo_mvc_controllers/localisation/DocumentTranslator.h"

#include "velmo_core/utils/JsonReader.h"

namespace velmo::mvc
{
namespace
{
    const juce::String stopped ("Translation stopped!");

    // Escapes characters that would split a path or query: "a/b&c" becomes "a%2Fb%26c".
    juce::String encoded (const juce::String& text)
    {
        return juce::URL::addEscapeChars (text, true);
    }

    // Expects a lower-case host without its port; an IPv6 address keeps its brackets.
    bool isLoopbackHost (const juce::String& host)
    {
        return host == "localhost" || host == "[::1]" || host.startsWith ("127.");
    }
} // namespace

DocumentTranslator::DocumentTranslator (const juce::String& key, const juce::File& input, const juce::File& output,
                                        const juce::String& language, std::function<void (int)> progress,
                                        std::function<void (int)> finished, std::function<void (const juce::String&)> error,
                                        bool freeApi)
    : DocumentTranslator (key, input, output, language, std::move (progress), std::move (finished), std::move (error), freeApi,
                          Settings())
{
}

DocumentTranslator::DocumentTranslator (const juce::String& key, const juce::File& input, const juce::File& output,
                                        const juce::String& language, std::function<void (int)> progress,
                                        std::function<void (int)> finished, std::function<void (const juce::String&)> error,
                                        bool freeApi, Settings translatorSettings)
    : juce::Thread ("TranslationThread"),
      velmo::QueuedAsyncUpdater (256),
      authKey (sanitiseKey (key)),
      inputFile (input),
      outputFile (output),
      targetLanguage (language),
      onProgress (std::move (progress)),
      onFinished (std::move (finished)),
      onError (std::move (error)),
      useFreeApi (freeApi),
      settings (std::move (translatorSettings))
{
    // Filled in before the thread can start, because send() uses the client without a null check.
    if (settings.client == nullptr)
        settings.client = std::make_shared<JuceTranslationHttpClient>();
}

DocumentTranslator::~DocumentTranslator()
{
    // The worker sees the stop at its next wait or request; a request ends within its time-out.
    stopThread (-1);
    // Must follow the stop: queued functions capture this, and a running worker could still add
    // one after the cancel.
    cancelPendingUpdate();
}

// Drops characters below 0x20 and DEL, then trims the ends: "ab\r\ncd " becomes "abcd". The
// constructor applies it before the key can reach a header.
juce::String DocumentTranslator::sanitiseKey (const juce::String& key)
{
    juce::String clean;
    for (auto c : key)
        if (c >= 0x20 && c != 0x7f)
            clean += juce::String::charToString (c);
    return clean.trim();
}

bool DocumentTranslator::isAllowedBaseAddress (const juce::String& address)
{
    if (address.startsWithIgnoreCase ("https://"))
        return true;
    if (! address.startsWithIgnoreCase ("http://"))
        return false;

    // The part between "://" and the next slash, port included: "localhost:8080" gives the host
    // "localhost", and "[::1]:80" gives "[::1]", since colons inside brackets do not end the host.
    const auto authority = address.fromFirstOccurrenceOf ("://", false, false).upToFirstOccurrenceOf ("/", false, false);
    // Text before an '@' is user information, not the host: "localhost:1@other" would read as
    // localhost below while the request went to "other".
    if (authority.containsChar ('@'))
        return false;
    const auto host = authority.startsWithChar ('[') ? authority.upToFirstOccurrenceOf ("]", true, false)
                                                     : authority.upToFirstOccurrenceOf (":", false, false);
    return isLoopbackHost (host.toLowerCase());
}

// The document id is appended directly to this address, so both settings must end with a slash.
juce::String DocumentTranslator::getBaseAddress() const
{
    return useFreeApi ? settings.freeBaseAddress : settings.paidBaseAddress;
}

bool DocumentTranslator::pause (int milliseconds)
{
    if (threadShouldExit())
        return false;
    // stopThread() notifies the thread, which ends the wait early; the flag is therefore read
    // again afterwards.
    wait (milliseconds);
    return ! threadShouldExit();
}

void DocumentTranslator::postError (const juce::String& text)
{
    enqueue ([this, text]
    {
        if (onError)
            onError (text);
    });
}

DocumentTranslator::Sent DocumentTranslator::send (const juce::String& address, const juce::String& query, bool withFile)
{
    if (threadShouldExit())
        return { {}, stopped };

    TranslationHttpClient::Request request;
    request.method = "POST";
    // The parameters travel in the address even though the method is POST; the body is left for
    // the file.
    request.address = address + "?" + query;
    request.headers = "Authorization: DeepL-Auth-Key " + authKey + "\r\n";
    request.timeoutMs = requestTimeoutMs;

    if (withFile)
    {
        request.fileField = "file";
        request.file = inputFile;
        request.fileMimeType = "application/octet-stream";
    }

    auto response = settings.client->send (request);

    // Tested before the status, which means nothing when no answer came. After that 200 and 299
    // pass, while 301 or 404 becomes an error that quotes the body.
    if (! response.connected)
        return { response, "Could not connect to " + address };
    if (response.status < 200 || response.status > 299)
        return { response, "Request to " + address + " failed with status " + juce::String (response.status) + ":\n" + response.body };
    return { response, {} };
}

DocumentTranslator::DocumentState DocumentTranslator::uploadDocument()
{
    DocumentState state;

    if (! inputFile.existsAsFile())
    {
        state.error = "Missing input file!";
        return state;
    }

    // The bytes are not sent from here; the read shows that the file is readable before a request
    // is made, and the client is given the File itself.
    juce::MemoryBlock content;
    if (! inputFile.loadFileAsData (content))
    {
        state.error = "Could not read input file!";
        return state;
    }

    const auto sent = send (getBaseAddress(), "target_lang=" + encoded (targetLanguage), true);
    if (sent.error.isNotEmpty())
    {
        state.error = sent.error;
        return state;
    }

    const auto json = velmo::JsonReader::parse (sent.response.body);
    state.documentId = json.getProperty ("document_id", {}).toString();
    state.documentKey = json.getProperty ("document_key", {}).toString();

    // Both are required: the later requests put the id in the path and the key in the query.
    if (state.documentId.isEmpty() || state.documentKey.isEmpty())
        state.error = "Invalid response:\n" + sent.response.body;
    return state;
}

DocumentTranslator::DocumentState DocumentTranslator::checkStatus (const DocumentState& upload)
{
    DocumentState state;
    const auto sent = send (getBaseAddress() + encoded (upload.documentId), "document_key=" + encoded (upload.documentKey), false);

    if (sent.error.isNotEmpty())
    {
        state.error = sent.error;
        return state;
    }

    const auto json = velmo::JsonReader::parse (sent.response.body);
    state.documentId = json.getProperty ("document_id", {}).toString();
    state.status = json.getProperty ("status", {}).toString();
    // A missing value becomes -1, which goes on to onProgress unchanged.
    state.secondsRemaining = (int) json.getProperty ("seconds_remaining", -1);
    // A failure reported by the service uses the same field as a failed request, so run() needs
    // only one test for both.
    state.error = json.getProperty ("error_message", {}).toString();
    state.billedCharacters = (int) json.getProperty ("billed_characters", 0);
    return state;
}

DocumentTranslator::DocumentState DocumentTranslator::downloadResult (const DocumentState& upload)
{
    DocumentState state;
    const auto sent = send (getBaseAddress() + encoded (upload.documentId) + "/result",
                            "document_key=" + encoded (upload.documentKey), false);

    if (sent.error.isNotEmpty())
        state.error = sent.error;
    else
        state.content = sent.response.body;
    return state;
}

void DocumentTranslator::run()
{
    // Has to come before the upload, the first request that carries the key.
    if (! isAllowedBaseAddress (getBaseAddress()))
    {
        postError ("The translation service address must use https: " + getBaseAddress());
        return;
    }

    const auto upload = uploadDocument();
    if (upload.error.isNotEmpty())
    {
        postError (upload.error);
        return;
    }

    if (! pause (250))
        return;

    // Counted from the end of the upload on a counter that clock changes do not affect; 900
    // seconds add 900000 ms.
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 1000.0 * settings.maxPollingSeconds;

    for (;;)
    {
        const auto state = checkStatus (upload);

        // Comes before the error test, because a stop makes send() return "Translation stopped!",
        // which would otherwise be posted as a failure.
        if (threadShouldExit())
            return;

        if (state.error.isNotEmpty())
        {
            postError (state.error);
            return;
        }

        if (state.status == "queued" || state.status == "translating")
        {
            const auto seconds = state.secondsRemaining;
            enqueue ([this, seconds]
            {
                if (onProgress)
                    onProgress (seconds);
            });

            // Checked only while the service is still working, so a document found finished after
            // the deadline is still downloaded, and at least one status request is made.
            if (juce::Time::getMillisecondCounterHiRes() >= deadline)
            {
                postError ("Translation timed out!");
                return;
            }

            if (! pause (500))
                return;
            continue;
        }

        const auto result = downloadResult (upload);

        if (threadShouldExit())
            return;

        if (result.error.isNotEmpty())
        {
            postError (result.error);
            return;
        }

        // Stops here so that an empty answer cannot replace an existing output file.
        if (result.content.isEmpty())
        {
            postError ("Empty response from server!");
            return;
        }

        // The old output is removed only now, so a job that failed earlier leaves it untouched.
        // create() also makes missing parent folders; the two false arguments select UTF-8 without
        // a byte order mark.
        outputFile.deleteFile();
        const bool written = outputFile.create().wasOk() && outputFile.replaceWithText (result.content, false, false, "\r\n");

        if (! written)
        {
            postError ("Could not write output file!");
            return;
        }

        const auto billed = state.billedCharacters;
        enqueue ([this, billed]
        {
            if (onFinished)
                onFinished (billed);
        });
        return;
    }
}
} // namespace velmo::mvc
