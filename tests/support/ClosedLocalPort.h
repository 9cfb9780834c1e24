#pragma once

#include <juce_core/juce_core.h>

namespace malvor::test
{
/** A loopback port that refuses every connection for as long as this lives: it is bound
    but never listens, so no other server, in this process or another, can take it while a
    test counts on nothing answering there. */
class ClosedLocalPort
{
public:
    ClosedLocalPort() { bound = socket.bindToPort (0, "127.0.0.1"); }

    bool isBound() const { return bound && socket.getBoundPort() > 0; }
    juce::String baseUrl() const { return "http://127.0.0.1:" + juce::String (socket.getBoundPort()); }

private:
    juce::StreamingSocket socket;
    bool bound = false;
};
} // namespace malvor::test
