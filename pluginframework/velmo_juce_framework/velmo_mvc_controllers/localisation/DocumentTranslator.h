#pragma once

#include "velmo_core/jobs/QueuedAsyncUpdater.h"
#include "velmo_mvc_controllers/localisation/TranslationHttpClient.h"

#include <functional>
#include <memory>

namespace velmo::mvc
{
/** Machine-translates one document through the document translation service on a thread of
    its own: upload with the target language, poll until the service is done, download, write
    the output with "\r\n" line ends. Progress, the end and errors reach the message thread
    through callbacks, in the order the worker posted them; exactly one of onFinished or onError
    ends a job. The key is sent only in the request header, never logged, and only to an https
    address (plain http only on the loopback interface, for a local stand-in). */
class DocumentTranslator : public juce::Thread, public velmo::QueuedAsyncUpdater
{
public:
    /** Where the requests go and how long the worker waits for the service. */
    struct Settings
    {
        juce::String freeBaseAddress { "https://api-free.deepl.com/v2/document/" };
        juce::String paidBaseAddress { "https://api.deepl.com/v2/document/" };
        /** The longest the service may report "queued" or "translating" before the job fails. */
        int maxPollingSeconds = 900;
        /** Null: the juce::URL client. */
        std::shared_ptr<TranslationHttpClient> client;
    };

    /** The result of one request: each request fills only its own fields. A non-empty error
        marks a failed request. */
    struct DocumentState
    {
        juce::String documentId, documentKey, error, status, content;
        int secondsRemaining = 0;
        int billedCharacters = 0;
    };

    DocumentTranslator (const juce::String& authKey, const juce::File& inputFile, const juce::File& outputFile,
                        const juce::String& targetLanguage, std::function<void (int)> onProgress,
                        std::function<void (int)> onFinished, std::function<void (const juce::String&)> onError,
                        bool useFreeApi);
    /** The same, with other addresses, polling limit or client. */
    DocumentTranslator (const juce::String& authKey, const juce::File& inputFile, const juce::File& outputFile,
                        const juce::String& targetLanguage, std::function<void (int)> onProgress,
                        std::function<void (int)> onFinished, std::function<void (const juce::String&)> onError,
                        bool useFreeApi, Settings settings);

    /** Asks the worker to stop and waits until it has: every wait and request of the worker
        looks at the stop request, and a request gives up after its time-out. */
    ~DocumentTranslator() override;

    void run() override;

    DocumentState uploadDocument();
    DocumentState checkStatus (const DocumentState& upload);
    DocumentState downloadResult (const DocumentState& upload);

    /** The base address the plan selects. */
    juce::String getBaseAddress() const;
    /** https, or http to a loopback address. */
    static bool isAllowedBaseAddress (const juce::String& address);
    /** The key without control characters, so that it cannot add header lines. */
    static juce::String sanitiseKey (const juce::String& key);

    static constexpr int requestTimeoutMs = 1000;

private:
    struct Sent
    {
        TranslationHttpClient::Response response;
        juce::String error;
    };

    /** Sends the request (unless a stop was asked for) and turns no answer or a status
        outside 200-299 into an error text. */
    Sent send (const juce::String& address, const juce::String& query, bool withFile);
    /** Waits, or returns false at once when the worker is asked to stop. */
    bool pause (int milliseconds);
    void postError (const juce::String& text);

    juce::String authKey;
    juce::File inputFile;
    juce::File outputFile;
    juce::String targetLanguage;
    std::function<void (int)> onProgress;
    std::function<void (int)> onFinished;
    std::function<void (const juce::String&)> onError;
    bool useFreeApi;
    Settings settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DocumentTranslator)
};
} // namespace velmo::mvc
