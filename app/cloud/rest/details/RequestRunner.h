#pragma once

#include "app/cloud/rest/Request.h"
#include "app/cloud/rest/details/HttpExchange.h"

#include <memory>

namespace velmo::malvor::cloud::rest::details
{
class RequestScope;

/** Performs one request once and hands its response to the one callback that the request's
    callback mode and the outcome choose. Only https addresses are opened, or http to a
    loopback address of a cloud environment; any other is refused unopened and reads as no
    answer. Redirects follow the client's one policy (the request's own host, or a cloud or
    storage host for a request that asks for it; never down to http). The connect and read
    time-outs are the deployment settings' unless the request names its own connection
    time-out; a request past one reads as no answer. A request whose scope ends is cancelled,
    and one that ends after its scope calls nothing. Log lines show the address without user
    information or query, never a header or a body. */
class RequestRunner : public std::enable_shared_from_this<RequestRunner>
{
public:
    /** Copies the request and prepares the address and the stream settings. Without a
        scope the request runs in one of its own, which nothing ends. */
    explicit RequestRunner (const Request& request, std::shared_ptr<RequestScope> scope = {});

    /** Performs the request and calls the chosen callback on this thread. */
    void execute();
    /** Performs the request on this thread and posts the chosen callback, with a copy of
        the response, to the message thread. */
    void executeAsync();

    const Response& getResponse() const noexcept { return response; }

    /** Which callback answers a response: the rule of the callback modes. Null when none. */
    static const Request::Callback* chooseCallback (const Request& request, const Response& response);

private:
    void perform();
    void readServerErrors();

    Request request;
    std::shared_ptr<RequestScope> scope;
    juce::URL url;
    juce::StringPairArray responseHeaders { true };
    int statusCode = 0;
    HttpExchange::Settings settings;
    Response response;

    JUCE_DECLARE_NON_COPYABLE (RequestRunner)
};
} // namespace velmo::malvor::cloud::rest::details
