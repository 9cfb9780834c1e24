#pragma once

#include "app/cloud/rest/Request.h"

#include <memory>

namespace velmo::malvor::cloud
{
class IHttpTransport;
}

namespace velmo::malvor::cloud::rest::details
{
/** Performs one request once and hands its response to the one callback that the request's
    callback mode and the outcome choose. Only https addresses are opened, or http to a
    loopback address of a cloud environment; any other is refused unopened and reads as no
    answer. Log lines show the address without user information or query, never a header or
    a body. */
class RequestRunner : public std::enable_shared_from_this<RequestRunner>
{
public:
    /** Copies the request and prepares the address and the stream options. The transport
        opens the stream (JUCE's URL stream when none is given) and must outlive the runner. */
    explicit RequestRunner (const Request& request, IHttpTransport* transport = nullptr);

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
    IHttpTransport* transport;
    juce::URL url;
    juce::StringPairArray responseHeaders { true };
    int statusCode = 0;
    juce::URL::InputStreamOptions options;
    Response response;

    JUCE_DECLARE_NON_COPYABLE (RequestRunner)
};
} // namespace velmo::malvor::cloud::rest::details
