#include "app/cloud/Endpoint.h"

#include "app/cloud/DeploymentSettings.h"
#include "velmo_core/logmessage/Logger.h"

#include <map>

namespace velmo::malvor::cloud
{
namespace
{
    /** The development deployment's web address, Base64-encoded; this build knows none. */
    constexpr const char* developmentWebAddress = "";
    /** What every deployment's web address ends with. */
    constexpr const char* webPathSuffix = "/library";
} // namespace

Endpoint::Endpoint (std::uint16_t endpointKind) : kind (endpointKind)
{
    if (kind == 2)
    {
        const auto settings = DeploymentSettings::current();
        apiAddress = settings.apiAddress;
        secondaryApiAddress = settings.secondaryApiAddress;
        logsApiKey = settings.logsApiKey;
        webAddress = settings.webAddress;
    }
    else if (kind == 0)
    {
        // The development deployment's web address is kept encoded and cut after the web path.
        juce::MemoryOutputStream decoded;
        if (juce::String (developmentWebAddress).isEmpty() || ! juce::Base64::convertFromBase64 (decoded, developmentWebAddress))
        {
            VELMO_LOG_ERROR ("Invalid cloud endpoint: DEV");
            return;
        }
        const auto text = decoded.toString();
        const auto at = text.indexOfIgnoreCase (webPathSuffix);
        webAddress = at < 0 ? text : text.substring (0, at + juce::String (webPathSuffix).length());
    }
}

std::optional<Endpoint> endpointFromName (const juce::String& name)
{
    static const std::map<juce::String, std::uint16_t> accepted { { "prod", 2 } };
    if (const auto found = accepted.find (name); found != accepted.end())
        return Endpoint (found->second);
    VELMO_LOG_ERROR ("Cloud set-up failed. GA build: invalid cloud endpoint: " << name);
    return std::nullopt;
}
} // namespace velmo::malvor::cloud
