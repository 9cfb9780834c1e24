/*
 * Runs HTTP requests on a small thread pool and hands each answer to the caller's callback.
 * perform() queues a job, the job calls performNow(), and that drives one HttpExchange from
 * opening to the read body. The jobs and the transport share a RequestScope, through which a job
 * learns that the transport has ended.
 */
#include "app/cloud/IHttpTransport.h"

#include "app/cloud/DeploymentSettings.h"
#include "app/cloud/rest/details/HttpExchange.h"
#include "app/cloud/rest/details/RequestWatchdog.h"

namespace velmo::malvor::cloud
{
namespace
{
    using rest::details::HttpExchange;

    // Blocks until the answer is in or has failed. Status 0 means no usable answer; any other
    // status is the server's, also when it is an error such as 404.
    rest::Response performNow (const HttpRequest& request, const std::shared_ptr<rest::details::RequestScope>& scope)
    {
        const auto deployment = DeploymentSettings::current();
        HttpExchange::Settings settings;
        settings.method = request.method;
        settings.headers = request.headers;
        settings.mayRedirectTo = request.mayRedirectTo;
        settings.maxRedirects = IHttpTransport::maxRedirects;
        settings.connectTimeoutMs = deployment.connectTimeoutMs;
        settings.readTimeoutMs = deployment.readTimeoutMs;
        const bool sendsBody = request.method == "POST" || request.method == "PUT";
        settings.parametersInBody = sendsBody;

        HttpExchange exchange (scope, settings);
        // Attaches the body only when the exchange asks for it and the method is POST or PUT;
        // otherwise the address goes out bare. It refers to the request, so it must not outlive
        // this call.
        const auto prepare = [&request] (const juce::URL& address, bool withBody)
        {
            if (! withBody || ! (request.method == "POST" || request.method == "PUT"))
                return address;
            if (request.multipartBody)
                return address.withDataToUpload ("productFile", "file.zip", request.body, "application/zip");
            return address.withPOSTData (request.body);
        };

        rest::Response response;
        if (! exchange.open (request.url, prepare))
        {
            // A refused redirect also gives status 0, but without the connection error's message.
            if (! exchange.wasRedirectRefused())
                response.message = rest::Error (0, 3501, {}, {}).message;
            return response; // status 0
        }

        response.statusCode = exchange.getStatusCode();
        response.headers = exchange.getResponseHeaders();
        response.message = response.isSuccess() ? juce::String() : "Error " + juce::String (response.statusCode);
        if (request.headersOnly)
            return response;

        auto whole = exchange.readWhole (IHttpTransport::maxBodyBytes);
        // A fresh response drops the status and headers already read, so a body that could not be
        // read whole is not reported as a success.
        if (! whole.has_value())
            return rest::Response(); // no answer
        response.data = std::move (*whole);
        return response;
    }
} // namespace

// With two threads, a third request waits until one of the first two is done.
UrlHttpTransport::UrlHttpTransport() : pool (std::make_unique<juce::ThreadPool> (2)), scope (std::make_shared<rest::details::RequestScope>()) {}

UrlHttpTransport::~UrlHttpTransport()
{
    rest::details::RequestWatchdog::instance().endPool (std::move (pool), *scope);
}

// Returns at once; the callback runs on a pool thread. The job captures copies and a share of the
// scope but not the transport itself, so it does not depend on the transport's lifetime.
void UrlHttpTransport::perform (const HttpRequest& request, Done done)
{
    pool->addJob ([request, done = std::move (done), scope = scope]
    {
        auto response = performNow (request, scope);
        // Once the scope has ended, the answer is dropped and the callback is not called.
        if (! scope->hasEnded())
            done (std::move (response));
    });
}
} // namespace velmo::malvor::cloud
