#pragma once

#include "app/cloud/ApiFactory.h"
#include "app/cloud/ForwardRequest.h"
#include "app/cloud/IHttpTransport.h"

#include <functional>
#include <map>
#include <memory>

namespace velmo::malvor::cloud
{
/** Performs the requests the unit forwards, for one unit, and hands each answer to the
    completion stored under the unit's request id. A request goes out only to an address
    the client may send to (https to a host of the deployment, this service's host or a
    storage host, or below one; never with user information); any other is refused with an
    error answer and a warning naming the host. The request carries the standard headers
    (the JSON content type unless it is multipart, the client headers; no authorisation);
    the unit's headers follow and win by name, except "Host", which is dropped. Answers are
    bytes end to end. */
class ProductForward : public Api, public std::enable_shared_from_this<ProductForward>
{
public:
    static constexpr ApiFactory::Place place = ApiFactory::Place::main;

    /** The status of a refused request, as for one that got no answer. */
    static constexpr int refusedStatus = 0;

    using ForwardCompletion = std::function<void (std::uint64_t cloudRequestId, const rest::Response& response)>;

    using Api::Api;

    /** The transport requests go out through (the one over juce::URL when none is set). */
    void setTransport (std::shared_ptr<IHttpTransport> transportToUse);

    /** Message thread. A completion is kept per request id: while one waits, another
        request of that id is sent all the same and its completion discarded. */
    void forwardRequest (const ForwardRequest& request, ForwardCompletion completion);

    /** Installs the handler that answers the pending completion of the request's id. */
    void setupRequestCallback (const ForwardRequest& request, rest::Request& restRequest);

    /** Whether the address may be sent to (see the class comment). */
    bool isAllowed (const juce::URL& url) const;

    /** Message thread only. */
    std::map<std::uint64_t, ForwardCompletion> pendingCompletions;

private:
    void perform (const rest::Request& request);

    std::shared_ptr<IHttpTransport> transport;
};
} // namespace velmo::malvor::cloud
