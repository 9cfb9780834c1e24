/*
 * Decides what happens at one redirect hop: where the location leads, whether the request may go
 * there, and which method and headers it takes along. The functions keep no state, and both the
 * permission and the header choice rest on isSameHost(), which compares host and port as text.
 * checkFor() wraps mayFollow() for one request and logs each refusal.
 */
#include "app/cloud/RedirectPolicy.h"

#include "app/cloud/AddressPolicy.h"
#include "app/cloud/Api.h"
#include "app/cloud/CloudProtocol.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::cloud
{
namespace
{
    // Text without "://" comes back whole, so it never equals "https".
    juce::String schemeOf (const juce::URL& url)
    {
        return url.toString (false).upToFirstOccurrenceOf ("://", false, false).trim().toLowerCase();
    }

    /** "host:port", the scheme's default port when the address names none. */
    juce::String hostAndPortOf (const juce::URL& url)
    {
        const auto text = url.toString (false);
        const auto host = AddressPolicy::hostOf (text);
        const auto authority = AddressPolicy::originOf (text).fromFirstOccurrenceOf ("://", false, false);
        // What follows the host in the authority is the port: ":8080" is kept, while nothing or a
        // lone ":" becomes ":443" for https and ":80" for any other scheme.
        auto port = authority.substring (host.length());
        if (! port.startsWithChar (':') || port.length() < 2)
            port = schemeOf (url) == "https" ? ":443" : ":80";
        return host + port;
    }
} // namespace

bool RedirectPolicy::isSameHost (const juce::URL& a, const juce::URL& b)
{
    // Without the first test, two addresses with no host could count as the same one. The scheme
    // matters only through the default port: http and https on one name give ":80" and ":443", so
    // they differ.
    return AddressPolicy::hostOf (a.toString (false)).isNotEmpty() && hostAndPortOf (a) == hostAndPortOf (b);
}

// The two refusals come first, so that neither a matching host nor the wider reach can override
// them.
bool RedirectPolicy::mayFollow (const juce::URL& from, const juce::URL& to, Reach reach, const juce::String& serviceHost)
{
    if (! AddressPolicy::mayOpen (to))
        return false;
    if (schemeOf (from) == "https" && schemeOf (to) != "https")
        return false;
    if (isSameHost (from, to))
        return true;
    return reach == Reach::cloudOrStorage && Api::isCloudOrStorageAddress (to, serviceHost);
}

std::function<bool (const juce::URL&)> RedirectPolicy::checkFor (const juce::URL& from, Reach reach, const juce::String& serviceHost)
{
    // The starting address is captured once, so a later hop is still compared with it and not with
    // the hop before.
    return [from = from.toString (true), reach, serviceHost] (const juce::URL& to)
    {
        if (mayFollow (juce::URL (from), to, reach, serviceHost))
            return true;
        VELMO_LOG_WARN ("cloud request refused: redirected to host \"" << AddressPolicy::hostOf (to.toString (false)) << "\" ("
                                                                        << AddressPolicy::forLog (to)
                                                                        << "), which the request may not reach");
        return false;
    };
}

juce::URL RedirectPolicy::targetOf (const juce::URL& from, const juce::String& location)
{
    const auto trimmed = location.trim();
    if (trimmed.startsWithIgnoreCase ("http://") || trimmed.startsWithIgnoreCase ("https://"))
        return juce::URL (trimmed);
    // A location starting with "//" would name another host, so it is not taken as a path; it ends
    // in the empty result, as does a relative one such as "next".
    if (trimmed.startsWithChar ('/') && ! trimmed.startsWith ("//"))
    {
        const auto text = from.toString (false);
        const auto start = text.indexOf ("://");
        // Adding 3 skips the "://" itself. For https the marker is at 5 and the search starts at
        // 8, the host's first character. With no slash after it, the whole text is the root.
        const auto slash = start < 0 ? -1 : text.indexOfChar (start + 3, '/');
        return juce::URL ((slash < 0 ? text : text.substring (0, slash)) + trimmed);
    }
    return {};
}

bool RedirectPolicy::isRedirect (int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A PUT keeps its method on 301 and 302 but not on 303. The comparison is case-sensitive, so the
// method must be in capitals.
bool RedirectPolicy::becomesGet (int status, const juce::String& method)
{
    return status == 303 || ((status == 301 || status == 302) && method == "POST");
}

juce::StringPairArray RedirectPolicy::headersFor (const juce::URL& from, const juce::URL& to, const juce::StringPairArray& headers)
{
    auto kept = headers;
    if (! isSameHost (from, to))
        for (const auto* secret : { protocol::authorizationHeader, protocol::apiKeyHeader })
            kept.remove (juce::StringRef (secret));
    return kept;
}
} // namespace velmo::malvor::cloud
