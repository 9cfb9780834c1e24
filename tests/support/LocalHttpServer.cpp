/*
 * Answers HTTP requests on a loopback port for tests. One thread accepts connections and hands
 * each to a worker thread, which reads a single request, records it, asks the script for the
 * answer and writes it. One mutex guards the script, the recorded requests, the counters and the
 * worker list; the condition variable tells waiting tests of progress and waiting workers of a
 * stop. Bytes read beyond what one parsing step needs stay in the worker's pending string for the
 * next step.
 */
#include "support/LocalHttpServer.h"

#include <cerrno>

namespace malvor::test
{
namespace
{
    /** How long one wait for the client's bytes lasts before the stop flag is looked at again. */
    constexpr int readyPollMs = 50;
    /** A client silent for this long is given up. */
    constexpr int clientTimeoutMs = 10000;

    // A status outside the list still gets a reason text: 503 goes out as "HTTP/1.1 503 Scripted".
    const char* reasonOf (int status)
    {
        switch (status)
        {
            case 200: return "OK";
            case 201: return "Created";
            case 204: return "No Content";
            case 400: return "Bad Request";
            case 401: return "Unauthorized";
            case 404: return "Not Found";
            case 409: return "Conflict";
            case 412: return "Precondition Failed";
            case 422: return "Unprocessable Entity";
            case 500: return "Internal Server Error";
            default: return "Scripted";
        }
    }
} // namespace

LocalHttpServer::LocalHttpServer() : LocalHttpServer ([] (const Request&) { return Answer(); }) {}

LocalHttpServer::LocalHttpServer (Script scriptToUse) : LocalHttpServer (std::move (scriptToUse), "127.0.0.1") {}

LocalHttpServer::LocalHttpServer (Script scriptToUse, const juce::String& addressToUse) : address (addressToUse), script (std::move (scriptToUse))
{
    // Port 0 lets the system pick a free port, which is then read back for baseUrl().
    if (listener.createListener (0, address))
        port = listener.getBoundPort();
    jassert (port > 0);
    // Started last, because the thread uses the listener at once.
    acceptor = std::thread ([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // The flag is set before the listener closes, so that the acceptor finds it set when the close
    // ends its wait. With the acceptor joined, no worker can be added after the list is taken.
    stopping = true;
    changed.notify_all();
    listener.close();
    if (acceptor.joinable())
        acceptor.join();
    // The list is swapped out under the lock but joined outside it: a worker needs the lock to
    // finish, so joining while holding it would deadlock.
    std::vector<std::thread> running;
    {
        const std::lock_guard guard (lock);
        running.swap (workers);
    }
    for (auto& worker : running)
        worker.join();
}

void LocalHttpServer::setScript (Script scriptToUse)
{
    // Waits for a script call in progress, as scripts run under this lock. A script must therefore
    // not call back into the server's locking methods.
    const std::lock_guard guard (lock);
    script = std::move (scriptToUse);
}

void LocalHttpServer::answerAll (const Answer& answer)
{
    setScript ([answer] (const Request&) { return answer; });
}

juce::String LocalHttpServer::baseUrl() const
{
    return "http://" + address + ":" + juce::String (port);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const
{
    const std::lock_guard guard (lock);
    return recorded;
}

bool LocalHttpServer::waitForRequests (size_t count, int timeoutMs) const
{
    std::unique_lock guard (lock);
    // The count is tested before the first wait, so requests that came in earlier count too; false
    // means the time ran out.
    return changed.wait_for (guard, std::chrono::milliseconds (timeoutMs), [&] { return recorded.size() >= count; });
}

bool LocalHttpServer::waitForAnswers (size_t count, int timeoutMs) const
{
    std::unique_lock guard (lock);
    return changed.wait_for (guard, std::chrono::milliseconds (timeoutMs), [&] { return answered >= count; });
}

bool LocalHttpServer::waitForAbandoned (size_t count, int timeoutMs) const
{
    std::unique_lock guard (lock);
    return changed.wait_for (guard, std::chrono::milliseconds (timeoutMs), [&] { return abandoned >= count; });
}

void LocalHttpServer::acceptLoop()
{
    while (! stopping)
    {
        std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());
        if (connection == nullptr || stopping)
            return;
        const std::lock_guard guard (lock);
        // Ownership passes through the raw pointer to the worker, which closes the connection when
        // serve() returns.
        workers.emplace_back ([this, socket = connection.release()] { serve (std::unique_ptr<juce::StreamingSocket> (socket)); });
    }
}

bool LocalHttpServer::readMore (juce::StreamingSocket& socket, std::string& pending)
{
    // Waits in slices of 50 ms, at most 200 of them for 10000 ms, so that a stop is noticed
    // between two. The limit starts afresh with each call, so it bounds silence and not the whole
    // request.
    for (int waited = 0; ! stopping && waited < clientTimeoutMs; waited += readyPollMs)
    {
        const auto ready = socket.waitUntilReady (true, readyPollMs);
        if (ready < 0)
            return false;
        if (ready == 0)
            continue;
        char buffer[65536];
        // Not blocking for a full buffer: whatever has arrived is taken, since a short request
        // would never fill it.
        const auto got = socket.read (buffer, sizeof (buffer), false);
        if (got <= 0)
            return false;
        pending.append (buffer, static_cast<size_t> (got));
        return true;
    }
    return false;
}

bool LocalHttpServer::readLine (juce::StreamingSocket& socket, std::string& pending, juce::String& line)
{
    for (;;)
    {
        // For "GET /a HTTP/1.1\r\nHost" the line is the first 15 bytes, 17 are erased and "Host"
        // stays pending.
        if (const auto end = pending.find ("\r\n"); end != std::string::npos)
        {
            line = juce::String::fromUTF8 (pending.data(), static_cast<int> (end));
            pending.erase (0, end + 2);
            return true;
        }
        if (! readMore (socket, pending))
            return false;
    }
}

bool LocalHttpServer::readBytes (juce::StreamingSocket& socket, std::string& pending, size_t count, juce::MemoryBlock& into)
{
    // Part or all of the body may already have come with the headers, so the socket is read only
    // for what is lacking.
    while (pending.size() < count)
        if (! readMore (socket, pending))
            return false;
    into.replaceAll (pending.data(), count);
    pending.erase (0, count);
    return true;
}

bool LocalHttpServer::writeAll (juce::StreamingSocket& socket, const std::string& bytes)
{
    // Accepted sockets do not block: a full send buffer is waited out, not taken for an end.
    for (size_t done = 0; done < bytes.size();)
    {
        // At most 1 MiB at a time, which also keeps the length within an int.
        const auto chunk = static_cast<int> (std::min<size_t> (bytes.size() - done, 1 << 20));
        const auto wrote = socket.write (bytes.data() + done, chunk);
        if (wrote > 0)
        {
            done += static_cast<size_t> (wrote);
            continue;
        }
        if (wrote < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (stopping || socket.waitUntilReady (false, clientTimeoutMs) != 1)
            return false;
    }
    return true;
}

void LocalHttpServer::serve (std::unique_ptr<juce::StreamingSocket> socket)
{
    std::string pending;
    Request request;
    juce::String line;
    if (! readLine (*socket, pending, line))
        return;
    request.method = line.upToFirstOccurrenceOf (" ", false, false);
    // Between the first and the last space: "GET /items?x=2 HTTP/1.1" gives "/items?x=2".
    request.target = line.fromFirstOccurrenceOf (" ", false, false).upToLastOccurrenceOf (" ", false, false);
    while (readLine (*socket, pending, line) && line.isNotEmpty())
    {
        const auto name = line.upToFirstOccurrenceOf (":", false, false).trim().toLowerCase();
        // A repeated header keeps its last value here, while headerOrder lists the name each time.
        request.headers.set (name, line.fromFirstOccurrenceOf (":", false, false).trim());
        request.headerOrder.add (name);
    }

    // A client that sent this header may hold its body back until it gets the interim answer.
    if (request.headers["expect"].equalsIgnoreCase ("100-continue"))
        writeAll (*socket, "HTTP/1.1 100 Continue\r\n\r\n");
    // A missing, unreadable or negative length counts as 0, so no body is read.
    const auto length = static_cast<size_t> (juce::jmax ((juce::int64) 0, request.headers["content-length"].getLargeIntValue()));
    if (length > 0 && ! readBytes (*socket, pending, length, request.body))
        return;

    Answer answer;
    {
        std::unique_lock guard (lock);
        recorded.push_back (request);
        // Called under the lock, so calls to the script never overlap, even for requests in flight
        // together.
        answer = script (request);
        // Sent before any delay or silence: waitForRequests() can return while the answer is still
        // pending.
        changed.notify_all();
        // Scripted delay or silence: the server's own clock, cut short when it stops. Silence
        // lasts until the server stops or the client closes the connection.
        while (answer.silent && ! changed.wait_for (guard, std::chrono::milliseconds (readyPollMs), [&] { return stopping.load(); }))
        {
            // Released for the probe so that other workers and the test can go on.
            guard.unlock();
            char byte = 0;
            // A socket that is readable but yields no byte has been closed by the client; one with
            // nothing to read is still open.
            const bool closed = socket->waitUntilReady (true, 0) == 1 && socket->read (&byte, 1, false) <= 0;
            guard.lock();
            if (closed)
            {
                ++abandoned;
                changed.notify_all();
                return;
            }
        }
        // A stop ends the delay early, and the answer is then still written.
        if (answer.delayMs > 0 && ! answer.silent)
            changed.wait_for (guard, std::chrono::milliseconds (answer.delayMs), [&] { return stopping.load(); });
        if (stopping && answer.silent)
            return;
    }
    // Held by the test: outside the lock, so that other requests are answered meanwhile.
    if (answer.hold.valid())
        answer.hold.wait();

    std::string head = "HTTP/1.1 " + std::to_string (answer.status) + " " + reasonOf (answer.status) + "\r\n";
    // First, and of no interest: JUCE's curl stream drops the first header after the status line.
    head += "Server: LocalHttpServer\r\n";
    if (answer.contentType.isNotEmpty())
        head += "Content-Type: " + answer.contentType.toStdString() + "\r\n";
    for (int i = 0; i < answer.headers.size(); ++i)
        head += (answer.headers.getAllKeys()[i] + ": " + answer.headers.getAllValues()[i]).toStdString() + "\r\n";
    // Declaring 10 for the body "{}" leaves the client 8 bytes short when the connection closes.
    const auto declared = answer.declaredLength >= 0 ? static_cast<size_t> (answer.declaredLength) : answer.body.size();
    head += "Content-Length: " + std::to_string (declared) + "\r\nConnection: close\r\n\r\n";
    if (writeAll (*socket, head))
        writeAll (*socket, answer.body);
    {
        const std::lock_guard guard (lock);
        // Counted once writing is over, also when the client had gone; silent requests return
        // earlier and never count here.
        ++answered;
    }
    changed.notify_all();
}
} // namespace malvor::test
