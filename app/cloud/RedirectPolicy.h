#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace velmo::malvor::cloud
{
/** Where a redirect of a cloud request may lead, for every request of the client alike:
    to the host the request was sent to (same host and port) or, for a request to an
    address outside the client's own paths (an upload or download address from a cloud
    reply, a request the unit forwards, the avatar), to any host such an address may name
    (the deployment's hosts, the service's host and the storage hosts, or below one). Never
    from https down to http, never to an address the client may not open. The client
    follows redirects itself, one at a time, so that each target is asked about; the
    secret headers never go to a host other than the one the request was sent to. */
class RedirectPolicy
{
public:
    enum class Reach
    {
        /** Only the host the request was sent to. */
        ownHost,
        /** Also any cloud or storage host. */
        cloudOrStorage
    };

    /** Whether a request first sent to `from` may follow a redirect to `to`. */
    static bool mayFollow (const juce::URL& from, const juce::URL& to, Reach reach, const juce::String& serviceHost = {});

    /** The check for one request, with a warning naming the host of a target it refuses.
        Holds copies of what it needs: it may run on any thread. */
    static std::function<bool (const juce::URL&)> checkFor (const juce::URL& from, Reach reach, const juce::String& serviceHost = {});

    /** Where a redirect's location leads from the address: an absolute http or https address,
        or a path on the same scheme, host and port; empty for anything else. */
    static juce::URL targetOf (const juce::URL& from, const juce::String& location);

    /** Whether the status is a redirect the client may follow (301, 302, 303, 307, 308). */
    static bool isRedirect (int status);

    /** Whether the redirected request becomes a GET without a body: 303 always, 301 and 302
        after a POST (as browsers do); 307 and 308 keep the method and the body. */
    static bool becomesGet (int status, const juce::String& method);

    /** Whether the two addresses name the same host and port (the default port of the
        scheme when none is given). */
    static bool isSameHost (const juce::URL& a, const juce::URL& b);

    /** The headers for the hop to `to` of a request first sent to `from`: unchanged on the
        same host; without the access token and the service key elsewhere. */
    static juce::StringPairArray headersFor (const juce::URL& from, const juce::URL& to, const juce::StringPairArray& headers);
};
} // namespace velmo::malvor::cloud
