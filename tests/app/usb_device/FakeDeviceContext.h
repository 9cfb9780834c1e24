/*
 * Stands in for the device context the states act on: each frame, reset, state request and error
 * code lands in a public field that a test can read. Requests also travel on to the attached
 * handler, which closes the loop between states and machine; with no handler they are only
 * recorded. The session and the request counter are the app's own types, so ids advance as the
 * states use them.
 */
#pragma once

#include "app/usb/DeviceContext.h"
#include "app/usb/DeviceSession.h"
#include "app/usb/StateHandler.h"

#include <google/protobuf/message.h>

#include <string>
#include <vector>

namespace malvor::test
{
/** A device as the states see it, recording what they do to it. Requests go to the
    state handler when one is attached. */
class FakeDeviceContext final : public velmo::malvor::usb::DeviceContext
{
public:
    struct Sent
    {
        int type;
        std::string payload;

        template <typename Message>
        Message parsed() const
        {
            Message message;
            message.ParseFromString (payload);
            return message;
        }
    };

    explicit FakeDeviceContext (velmo::malvor::usb::DeviceDescription description = { "4.2.0", [] { return juce::String ("4.2.0"); } })
        : session (description)
    {
    }

    velmo::malvor::usb::DeviceRequestId& getRequestCounter() override { return counter; }
    velmo::malvor::usb::DeviceMessage createMessage() override { return velmo::malvor::usb::DeviceMessage ("/dev/fake"); }
    bool sendMessage (const velmo::malvor::usb::DeviceMessage& message) override
    {
        const auto& bytes = message.getPayload();
        // Copies the bytes out, so a record outlives the message it came from; the explicit size
        // keeps payloads that contain zero bytes whole.
        sent.push_back ({ message.getType(), std::string (static_cast<const char*> (bytes.getData()), bytes.getSize()) });
        return true;
    }
    void resetSession() override
    {
        ++resets;
        counter.reset();
    }
    velmo::malvor::usb::DeviceSession& getDeviceSession() override { return session; }
    void requestState (int id) override
    {
        requests.push_back (id);
        if (handler != nullptr)
            handler->requestState (id);
    }
    // Code 0 is stored and nothing more; another code, such as 2, also goes through requestState
    // (9), so it shows up in requests too.
    void fail (int code) override
    {
        errorCode = code;
        if (code != 0)
            requestState (9);
    }

    std::vector<int> sentTypes() const
    {
        std::vector<int> types;
        for (const auto& s : sent)
            types.push_back (s.type);
        return types;
    }

    // Leaves counter, session and errorCode as they are, so ids keep counting on.
    void forget()
    {
        sent.clear();
        requests.clear();
        resets = 0;
    }

    velmo::malvor::usb::DeviceRequestId counter;
    velmo::malvor::usb::DeviceSession session;
    velmo::malvor::usb::StateHandler* handler = nullptr;
    std::vector<Sent> sent;
    std::vector<int> requests;
    int resets = 0;
    int errorCode = 0;
};
} // namespace malvor::test
