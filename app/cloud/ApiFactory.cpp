#include "app/cloud/ApiFactory.h"

#include "app/cloud/CloudProtocol.h"
#include "app/cloud/Environment.h"

namespace velmo::malvor::cloud
{
ApiFactory::ApiFactory (Environment& environmentToUse, Manager& managerToUse) : environment (environmentToUse), manager (managerToUse) {}

std::function<juce::String()> ApiFactory::apiLogApiKeyFunction() const
{
    return [&owner = environment] { return owner.getLogsApiKey(); };
}

ApiInfo ApiFactory::infoFor (Place place) const
{
    switch (place)
    {
        case Place::capture: return { environment.getApiAddress(), protocol::captureRootPath, {} };
        case Place::featureFlags: return { environment.getSecondaryApiAddress(), protocol::featureFlagsRootPath, {} };
        case Place::logs: return { environment.getSecondaryApiAddress(), protocol::logsRootPath, apiLogApiKeyFunction() };
        case Place::main:
        default: return { environment.getApiAddress(), protocol::mainRootPath, {} };
    }
}
} // namespace velmo::malvor::cloud
