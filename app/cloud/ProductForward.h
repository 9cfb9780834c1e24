#pragma once

#include "app/cloud/ForwardRequest.h"
#include "app/cloud/IHttpTransport.h"

#include <functional>
#include <memory>

namespace velmo::malvor::cloud
{
class Environment;

/** Performs the requests the unit forwards, for one unit. A request goes out only over
    https to a host of the unit's cloud environment (or a subdomain of one) and without
    user information in its address; any other is refused with an error answer and a
    warning naming the host. The unit's "Host" header is dropped; nothing of ours is added. */
class ProductForward
{
public:
    /** The status of a refused request, as for one that got no answer. */
    static constexpr int refusedStatus = 0;

    using Callback = std::function<void (std::uint64_t requestId, const rest::Response& response)>;
    /** The unit's environment at the moment of the request; null when it has none. */
    using EnvironmentLookup = std::function<const Environment*()>;

    ProductForward (IHttpTransport& transport, EnvironmentLookup environment);
    ~ProductForward();

    /** Performs the request asynchronously; the callback (when there is one) comes on the
        message thread, also for a refused or failed request, and not after this object
        has gone. */
    void forwardRequest (const ForwardRequest& request, Callback callback);

    /** Whether the address may be sent to for the environment: https, no user information,
        the host one of the environment's hosts or below one. */
    static bool isAllowed (const juce::URL& url, const Environment* environment);

private:
    IHttpTransport& transport;
    EnvironmentLookup environment;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProductForward)
};
} // namespace velmo::malvor::cloud
