#pragma once
// A connected simulated unit that knows the cloud family, with the program's HTTP transport
// replaced by a fake and a cloud environment of our own for the unit.

#include "app/main_controller/MainControllerFixture.h"
#include "support/simulated_unit/SimulatedCloudFamily.h"

#include "app/cloud/CloudService.h"
#include "app/cloud/IHttpTransport.h"
#include "app/state/CloudStateController.h"
#include "app/state/FirmwareUpdaterStateController.h"

#include <condition_variable>
#include <mutex>

namespace malvor::test
{
namespace pb = malvor_protobuf_v2;

/** Records every request and answers it at once with the responder's answer. */
class FakeTransport final : public velmo::malvor::cloud::IHttpTransport
{
public:
    using Responder = std::function<velmo::malvor::cloud::rest::Response (const velmo::malvor::cloud::HttpRequest&)>;

    void perform (const velmo::malvor::cloud::HttpRequest& request, Done done) override
    {
        Responder respond;
        {
            const std::lock_guard lock (mutex);
            seen.push_back (request);
            respond = responder;
        }
        velmo::malvor::cloud::rest::Response response;
        response.statusCode = 200;
        if (respond != nullptr)
            response = respond (request);
        done (std::move (response));
    }

    void answerWith (Responder r)
    {
        const std::lock_guard lock (mutex);
        responder = std::move (r);
    }

    std::vector<velmo::malvor::cloud::HttpRequest> requests() const
    {
        const std::lock_guard lock (mutex);
        return seen;
    }

private:
    mutable std::mutex mutex;
    Responder responder;
    std::vector<velmo::malvor::cloud::HttpRequest> seen;
};

/** A pacing clock that stands still: each wait is recorded and lasts until the test lets
    it pass (or the waiting thread is asked to exit). */
class HeldPacingClock final : public velmo::malvor::common::updater::PacingClock
{
public:
    void wait (int milliseconds) override
    {
        std::unique_lock lock (mutex);
        waits.push_back (milliseconds);
        changed.notify_all();
        const auto mine = waits.size();
        while (passed < mine)
        {
            if (juce::Thread::currentThreadShouldExit())
                return;
            changed.wait_for (lock, std::chrono::milliseconds (5));
        }
    }

    /** Lets the next wait pass. */
    void pass()
    {
        const std::lock_guard lock (mutex);
        ++passed;
        changed.notify_all();
    }

    std::vector<int> requested() const
    {
        const std::lock_guard lock (mutex);
        return waits;
    }

private:
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> waits;
    size_t passed = 0;
};

/** A body of the size whose bytes run 0 to 255 over and over, zero bytes included. */
inline std::string bytePattern (size_t size)
{
    std::string bytes (size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char> (i % 256);
    return bytes;
}

inline std::string asString (const juce::MemoryBlock& block) { return std::string (static_cast<const char*> (block.getData()), block.getSize()); }

inline velmo::malvor::cloud::rest::Response respond (int status, const std::string& body = {}, juce::StringPairArray headers = {})
{
    velmo::malvor::cloud::rest::Response response;
    response.statusCode = status;
    response.data.replaceAll (body.data(), body.size());
    response.message = response.isSuccess() ? juce::String() : "Error " + juce::String (status);
    response.headers = headers;
    return response;
}

class CloudTrafficFixture : public MainControllerFixture
{
protected:
    static inline const std::string cloudHost = "api.cloud.test";

    void SetUp() override
    {
        MainControllerFixture::SetUp();
        velmo::malvor::common::CloudStateController::setHttpTransport (transport);
        velmo::malvor::common::FirmwareUpdaterStateController::setPacingClock (&clock);
        velmo::malvor::cloud::Endpoint endpoint;
        endpoint.kind = 0;
        endpoint.apiAddress = juce::String ("https://") + cloudHost + "/v1";
        // Before the unit connects, so that the unit's own endpoint does not replace it.
        velmo::malvor::ServiceProvider::getInstance()->getCloudService()->addEnvironment (pathA, endpoint);
        main = connectUnitWithCloud();
        ASSERT_NE (main, nullptr);
    }

    void TearDown() override
    {
        MainControllerFixture::TearDown();
        velmo::malvor::common::CloudStateController::setHttpTransport (nullptr);
        velmo::malvor::common::FirmwareUpdaterStateController::setPacingClock (nullptr);
    }

    Main* connectUnitWithCloud()
    {
        auto* connected = connectUnit();
        if (connected != nullptr)
            cloud.teach (*unit);
        return connected;
    }

    /** Sends the frame from the unit and waits until the program has handled it and every
        answer it produced has reached the unit (the condition). */
    bool sendAndWait (const UnitFrame& frame, const std::function<bool()>& condition)
    {
        unit->send (frame);
        return until (condition);
    }

    std::optional<SimulatedCloudFamily::Answer> answerOf (int type, std::uint64_t id) const { return cloud.answer (type, id); }
    bool answered (int type, std::uint64_t id) const
    {
        const auto found = cloud.answer (type, id);
        return found.has_value() && found->complete;
    }

    std::string url (const std::string& path) const { return "https://" + cloudHost + path; }

    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    HeldPacingClock clock;
    SimulatedCloudFamily cloud;
    LogCapture log;
    Main* main = nullptr;
};
} // namespace malvor::test
