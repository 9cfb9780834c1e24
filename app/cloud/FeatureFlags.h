#pragma once

#include "app/cloud/ApiFactory.h"

namespace velmo::malvor::cloud
{
/** Which optional features the cloud switches on, asked anonymously or for the signed-in
    user. Each call reports with its own flag; a member left empty, or a service gone before
    the answer, drops the outcome. */
class FeatureFlags : public Api, public std::enable_shared_from_this<FeatureFlags>
{
public:
    static constexpr ApiFactory::Place place = ApiFactory::Place::featureFlags;

    using Api::Api;

    std::function<void (const juce::var&, bool)> onGetFeatureFlagsSuccess;
    std::function<void (const rest::Response&)> onGetFeatureFlagsUnauthorized;
    std::function<void (const rest::Response&)> onGetFeatureFlagsError;

    /** The access token goes only with an authenticated call. */
    void getFeatureFlags (bool authenticated);
};
} // namespace velmo::malvor::cloud
