#pragma once
// Per cloud service: operation number to request method and path relative to
// the service's base address. Method numbers are those of the cloud client's
// request-method enumeration.

#include "app/cloud/RequestInfo.h"

#include <juce_core/juce_core.h>

#include <unordered_map>

namespace velmo::malvor::cloud
{
using CloudEndpointTable = std::unordered_map<juce::int64, RequestInfo>;

/** The path placeholder the cloud client replaces by an identifier. */
inline const juce::String idPlaceholder { "{%s}" };
/** The path placeholder the cloud client replaces by the query parameters. */
inline const juce::String paramsPlaceholder { "{%params}" };

inline const CloudEndpointTable authenticationEndpoints {
    { 0, { 1, "user/signup", {} } },
    { 1, { 1, "user/enable", {} } },
    { 3, { 1, "user/resend_verification_email", {} } },
    { 2, { 1, "user/password/reset", {} } },
    { 4, { 1, "user/signin", {} } },
    { 5, { 1, "user/signout", {} } },
    { 6, { 1, "user/refresh_token", {} } },
};

inline const CloudEndpointTable profileEndpoints {
    { 0, { 0, "user/profile", {} } },
    { 1, { 2, "user/profile", {} } },
    { 2, { 3, "user/profile/image", {} } },
    { 3, { 2, "user/profile/image", {} } },
};

/** The products service's table, filled once by buildCloudProductEndpointTable. */
const CloudEndpointTable& getProductEndpoints();
void buildCloudProductEndpointTable();
inline const bool productEndpointsBuilt = (buildCloudProductEndpointTable(), true);

inline const CloudEndpointTable downloadedProductsEndpoints {
    { 0, { 0, "user/downloaded_products/hash?type=preset", {} } },
    { 1, { 0, "user/downloaded_products/hash?type=velmo_capture", {} } },
};

inline const CloudEndpointTable featureFlagsEndpoints {
    { 0, { 0, "", {} } },
};

inline const CloudEndpointTable logsEndpoints {
    { 0, { 1, "generateLogUrl", {} } },
};

inline const CloudEndpointTable captureEndpoints {
    { 0, { 1, "jobs", {} } },
    { 2, { 0, "jobs", {} } },
    { 3, { 0, "jobs/" + idPlaceholder, {} } },
    { 4, { 1, "jobs/" + idPlaceholder + "/stop", {} } },
    { 5, { 0, "usage", {} } },
};
} // namespace velmo::malvor::cloud
