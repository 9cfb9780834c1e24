#include "app/cloud/AddressPolicy.h"

#include <map>
#include <mutex>

namespace velmo::malvor::cloud
{
namespace
{
    struct Authority
    {
        juce::String scheme; // lower case, without "://"; empty when the text has none
        juce::String userInfo;
        juce::String hostAndPort;
        juce::String path; // from the first "/" up to the query or fragment
    };

    Authority split (const juce::String& address)
    {
        Authority parts;
        auto rest = address.trim();
        if (const auto schemeEnd = rest.indexOf ("://"); schemeEnd >= 0)
        {
            parts.scheme = rest.substring (0, schemeEnd).toLowerCase();
            rest = rest.substring (schemeEnd + 3);
        }
        const auto end = rest.indexOfAnyOf ("/?#");
        auto authority = end < 0 ? rest : rest.substring (0, end);
        auto tail = end < 0 ? juce::String() : rest.substring (end);
        if (const auto at = authority.lastIndexOfChar ('@'); at >= 0)
        {
            parts.userInfo = authority.substring (0, at);
            authority = authority.substring (at + 1);
        }
        parts.hostAndPort = authority.toLowerCase();
        if (tail.startsWithChar ('/'))
        {
            const auto queryOrFragment = tail.indexOfAnyOf ("?#");
            parts.path = queryOrFragment < 0 ? tail : tail.substring (0, queryOrFragment);
        }
        return parts;
    }

    juce::String hostPart (const juce::String& hostAndPort)
    {
        if (hostAndPort.startsWithChar ('['))
            return hostAndPort.upToFirstOccurrenceOf ("]", true, false);
        return hostAndPort.upToFirstOccurrenceOf (":", false, false);
    }

    std::mutex& originLock()
    {
        static std::mutex lock;
        return lock;
    }

    std::map<juce::String, int>& loopbackOrigins()
    {
        static std::map<juce::String, int> origins;
        return origins;
    }
} // namespace

bool AddressPolicy::isLoopbackHost (const juce::String& hostText)
{
    const auto host = hostText.toLowerCase();
    if (host == "localhost" || host == "[::1]" || host == "::1")
        return true;
    juce::StringArray octets;
    octets.addTokens (host, ".", {});
    if (octets.size() != 4 || octets[0] != "127")
        return false;
    for (const auto& octet : octets)
        if (octet.isEmpty() || ! octet.containsOnly ("0123456789") || octet.length() > 3 || octet.getIntValue() > 255)
            return false;
    return true;
}

juce::String AddressPolicy::hostOf (const juce::String& address)
{
    return hostPart (split (address).hostAndPort);
}

juce::String AddressPolicy::originOf (const juce::String& address)
{
    const auto parts = split (address);
    return parts.scheme + "://" + parts.hostAndPort;
}

bool AddressPolicy::mayOpen (const juce::URL& url)
{
    const auto text = url.toString (false);
    const auto parts = split (text);
    if (parts.userInfo.isNotEmpty() || hostPart (parts.hostAndPort).isEmpty())
        return false;
    if (parts.scheme == "https")
        return true;
    if (parts.scheme != "http" || ! isLoopbackHost (hostPart (parts.hostAndPort)))
        return false;
    const std::lock_guard lock (originLock());
    return loopbackOrigins().count (originOf (text)) > 0;
}

juce::String AddressPolicy::forLog (const juce::URL& url)
{
    const auto parts = split (url.toString (false));
    return (parts.scheme.isNotEmpty() ? parts.scheme + "://" : juce::String()) + parts.hostAndPort + parts.path;
}

bool AddressPolicy::isAcceptableDeploymentAddress (const juce::String& address)
{
    const auto parts = split (address);
    if (parts.userInfo.isNotEmpty() || hostPart (parts.hostAndPort).isEmpty())
        return false;
    if (parts.scheme.isEmpty() || parts.scheme == "https")
        return true;
    return parts.scheme == "http" && isLoopbackHost (hostPart (parts.hostAndPort));
}

void AddressPolicy::allowLoopbackOrigin (const juce::String& address)
{
    const auto parts = split (address);
    if (parts.scheme != "http" || ! isLoopbackHost (hostPart (parts.hostAndPort)))
        return;
    const std::lock_guard lock (originLock());
    ++loopbackOrigins()[originOf (address)];
}

void AddressPolicy::releaseLoopbackOrigin (const juce::String& address)
{
    const auto parts = split (address);
    if (parts.scheme != "http" || ! isLoopbackHost (hostPart (parts.hostAndPort)))
        return;
    const std::lock_guard lock (originLock());
    auto& origins = loopbackOrigins();
    if (const auto found = origins.find (originOf (address)); found != origins.end() && --found->second <= 0)
        origins.erase (found);
}
} // namespace velmo::malvor::cloud
