#include "app/cloud/Environment.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::cloud
{
Endpoint Endpoint::fromName (const juce::String& name)
{
    // This build accepts the production service only.
    if (name == "prod")
    {
        Endpoint endpoint;
        endpoint.kind = 2;
        endpoint.valid = true;
        return endpoint;
    }
    VELMO_LOG_ERROR ("GA build: invalid cloud endpoint: " << name);
    return {};
}
} // namespace velmo::malvor::cloud
