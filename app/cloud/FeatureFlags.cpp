/*
 * Builds the request for the feature flags and starts it, with each outcome passed on through a
 * weak reference to the service.
 */
#include "app/cloud/FeatureFlags.h"

#include "app/cloud/CloudEndpoints.h"

namespace velmo::malvor::cloud
{
void FeatureFlags::getFeatureFlags (bool authenticated)
{
    RequestOptions options;
    options.expectsJson = true;
    options.authenticated = authenticated;
    options.callbackMode = 2;
    auto made = createRequest (featureFlagsEndpoints.at (0), options);
    const auto self = weak_from_this();
    // The success member is read when the answer arrives, not when the request starts, so
    // replacing it meanwhile redirects the outcome.
    made.onSuccess = [self, authenticated] (const rest::Response& response)
    {
        if (const auto alive = self.lock())
            if (const auto callback = alive->onGetFeatureFlagsSuccess)
                callback (response.json, authenticated);
    };
    made.onUnauthorized = forward (self, &FeatureFlags::onGetFeatureFlagsUnauthorized);
    made.onError = forward (self, &FeatureFlags::onGetFeatureFlagsError);
    start (made);
}
} // namespace velmo::malvor::cloud
