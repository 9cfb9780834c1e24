#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::cloud
{
/** Where the cloud client may send: https to any host, plain http only to a loopback
    address that a cloud environment of this program names (a local stand-in of the
    cloud). Addresses never carry user information. Also gives the form of an address
    that log lines show: no user information, no query, no fragment. */
class AddressPolicy
{
public:
    /** "localhost", 127.0.0.0/8 and ::1. */
    static bool isLoopbackHost (const juce::String& host);

    /** The host of an address in lower case (IPv6 in brackets); empty when it has none. */
    static juce::String hostOf (const juce::String& address);

    /** Whether a request may go to the address: https, or http to a registered loopback
        origin; never with user information. */
    static bool mayOpen (const juce::URL& url);

    /** Scheme, host, port and path of the address, as log lines show it. */
    static juce::String forLog (const juce::URL& url);

    /** Whether the text is usable as a deployment address: a host, or https://host..., or
        http:// to a loopback host; no user information. */
    static bool isAcceptableDeploymentAddress (const juce::String& address);

    /** Registers and releases the plain-http loopback origin of a deployment address (scheme,
        host and port); addresses of any other kind are ignored. Registrations are counted. */
    static void allowLoopbackOrigin (const juce::String& address);
    static void releaseLoopbackOrigin (const juce::String& address);

    /** "scheme://host[:port]" of the address in lower case, without user information. */
    static juce::String originOf (const juce::String& address);
};
} // namespace velmo::malvor::cloud
