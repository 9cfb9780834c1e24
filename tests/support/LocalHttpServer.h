#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace malvor::test
{
/** An HTTP/1.1 server on 127.0.0.1 (or another loopback address) at a port of the
    system's choosing, standing in for the cloud: each request is recorded and answered from a script (status, headers, body, a
    delay before the answer, or silence until the server stops). One connection per
    request, served on a thread of its own, so requests in flight overlap. */
class LocalHttpServer
{
public:
    struct Request
    {
        juce::String method;
        /** Path and query as the request line gives them. */
        juce::String target;
        /** Names in lower case. */
        juce::StringPairArray headers;
        /** Header names in lower case, in the order they came. */
        juce::StringArray headerOrder;
        juce::MemoryBlock body;

        juce::String path() const { return target.upToFirstOccurrenceOf ("?", false, false); }
        juce::String query() const { return target.fromFirstOccurrenceOf ("?", false, false); }
        juce::String bodyText() const { return body.toString(); }
        bool hasHeader (const juce::String& name) const { return headerOrder.contains (name.toLowerCase()); }
    };

    struct Answer
    {
        int status = 200;
        std::string body = "{}";
        juce::String contentType = "application/json";
        juce::StringPairArray headers;
        /** Milliseconds between reading the request and answering it. */
        int delayMs = 0;
        /** No answer at all: the connection stays open until the client gives up or the server stops. */
        bool silent = false;
        /** When not negative, the length the answer declares; the connection closes after
            the body, so a longer declaration cuts the answer short. */
        long long declaredLength = -1;
        /** When valid, the answer waits until the future is ready while other requests are
            answered; the test makes it ready before the server stops. */
        std::shared_future<void> hold;

        static Answer of (int status, std::string body = "{}", const juce::String& contentType = "application/json")
        {
            Answer answer;
            answer.status = status;
            answer.body = std::move (body);
            answer.contentType = contentType;
            return answer;
        }
        static Answer after (int delayMs)
        {
            Answer answer;
            answer.delayMs = delayMs;
            return answer;
        }
        static Answer silence()
        {
            Answer answer;
            answer.silent = true;
            return answer;
        }
    };

    using Script = std::function<Answer (const Request&)>;

    /** Answers every request with 200 and "{}" until another script is set. */
    LocalHttpServer();
    explicit LocalHttpServer (Script script);
    /** Listens on the loopback address given ("127.0.0.2", a second host). */
    LocalHttpServer (Script script, const juce::String& address);
    ~LocalHttpServer();

    void setScript (Script script);
    /** Every request gets this answer. */
    void answerAll (const Answer& answer);

    int getPort() const noexcept { return port; }
    /** "http://", the address, ":" and the port. */
    juce::String baseUrl() const;

    std::vector<Request> requests() const;
    /** Waits (on the server's own signal) until at least the number of requests came in. */
    bool waitForRequests (size_t count, int timeoutMs = 10000) const;
    /** Waits until the number of answers has been written. */
    bool waitForAnswers (size_t count, int timeoutMs = 10000) const;
    /** Waits until the client has closed the number of connections that waited for a
        silent answer. */
    bool waitForAbandoned (size_t count, int timeoutMs = 10000) const;

private:
    void acceptLoop();
    void serve (std::unique_ptr<juce::StreamingSocket> socket);
    /** Waits for more of the client's bytes; false once it closes, stays silent too long or the server stops. */
    bool readMore (juce::StreamingSocket& socket, std::string& pending);
    bool readLine (juce::StreamingSocket& socket, std::string& pending, juce::String& line);
    bool readBytes (juce::StreamingSocket& socket, std::string& pending, size_t count, juce::MemoryBlock& into);
    bool writeAll (juce::StreamingSocket& socket, const std::string& bytes);

    juce::String address;
    juce::StreamingSocket listener;
    int port = 0;
    std::atomic<bool> stopping { false };
    mutable std::mutex lock;
    mutable std::condition_variable changed;
    Script script;
    std::vector<Request> recorded;
    size_t answered = 0;
    size_t abandoned = 0;
    std::vector<std::thread> workers;
    std::thread acceptor;

    JUCE_DECLARE_NON_COPYABLE (LocalHttpServer)
};
} // namespace malvor::test
