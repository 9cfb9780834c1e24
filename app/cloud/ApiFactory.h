#pragma once

#include "app/cloud/Api.h"

#include <memory>

namespace velmo::malvor::cloud
{
class Environment;

/** Makes the cloud services of one environment, each with its host, root path and key
    function. Keeps none of them: the caller owns what it makes. */
class ApiFactory
{
public:
    /** Which host and root path a service lives at. */
    enum class Place
    {
        main,
        capture,
        featureFlags,
        logs
    };

    ApiFactory (Environment& environment, Manager& manager);

    /** A new service; the class names its place as `Service::place`. */
    template <class Service>
    std::shared_ptr<Service> create() const
    {
        return std::make_shared<Service> (manager, infoFor (Service::place));
    }

    /** The log service's key function: the environment's key at the moment of each call. */
    std::function<juce::String()> apiLogApiKeyFunction() const;

    ApiInfo infoFor (Place place) const;

private:
    Environment& environment;
    Manager& manager;

    JUCE_DECLARE_NON_COPYABLE (ApiFactory)
};
} // namespace velmo::malvor::cloud
