/*
 * Turns one reply of the log service into up to two file uploads. The address request ends in a
 * single handler, which reports a failure or passes the reply's text on; that step reads the files
 * through the provider members and hands each to a shared upload routine. The routine checks the
 * address before it builds a request, and reports to the callback members its caller picked.
 * Answers hold the service weakly, so a reply that comes after it is gone starts no upload.
 */
#include "app/cloud/Logs.h"

#include "app/cloud/AddressPolicy.h"
#include "app/cloud/CloudEndpoints.h"
#include "app/cloud/CloudProtocol.h"
#include "app/cloud/DeploymentSettings.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/JsonReader.h"

namespace velmo::malvor::cloud
{
namespace
{
    /** The whole file; empty when there is none or it cannot be read. */
    juce::MemoryBlock contentsOf (const juce::File& file)
    {
        // A failed read may leave part of the file in the block, so it is emptied: callers get the
        // whole file or nothing. An empty block is still passed on to the upload.
        juce::MemoryBlock data;
        if (file.existsAsFile() && ! file.loadFileAsData (data))
            data.reset();
        return data;
    }
} // namespace

bool Logs::isUploadAllowed (const juce::URL& url) const
{
    return isCloudOrStorageAddress (url, host);
}

void Logs::getLogUrls (const juce::String& email, const juce::String& correlationId, const juce::String& serialNumber, bool includeCoredump)
{
    // The object has no owner until the var built for the JSON text takes it, so an early return
    // added in between would leak it.
    auto* report = new juce::DynamicObject();
    report->setProperty (protocol::logsEmailMember, email);
    // The member is left out when no core dump is wanted, rather than sent as false.
    if (includeCoredump)
        report->setProperty (protocol::logsIncludeCoredumpMember, true);
    report->setProperty (protocol::logsCorrelationIdMember, correlationId);
    report->setProperty (protocol::logsSerialNumberMember, serialNumber);
    const auto text = juce::JSON::toString (juce::var (report), true, 15);

    RequestOptions options;
    options.expectsJson = true;
    options.jsonContent = true;
    options.callbackMode = 2;
    auto made = createRequest (logsEndpoints.at (0), options);
    // Replaces the mode set from the options. This request has just the one completion handler,
    // which tells failure from success itself.
    made.callbackMode = 0;
    made.headers.set (protocol::apiKeyHeader, getApiKey());
    made.setBody (text);
    made.onComplete = [self = weak_from_this()] (const rest::Response& response)
    {
        const auto alive = self.lock();
        if (alive == nullptr)
            return;
        // A message that is not empty is what marks a failure here; the status code is not looked
        // at.
        if (response.message.isNotEmpty())
        {
            if (const auto callback = alive->onSendLogsError)
                callback (response);
            return;
        }
        alive->uploadsFor (response.body);
    };
    start (made);
}

void Logs::uploadsFor (const juce::String& body)
{
    const auto reply = JsonReader::parse (body);
    // A value that is not a string, such as null or a number, reads as empty text, and the upload
    // then judges that as an address.
    const auto text = [&reply] (const char* name)
    {
        const auto value = reply.getProperty (name, {});
        return value.isString() ? value.toString() : juce::String();
    };
    // The core dump has callbacks of its own, so its refusal does not stop the log upload below.
    if (reply.hasProperty (protocol::logsCoredumpUrlMember) && coredumpFileProvider)
        sendCoredump (text (protocol::logsCoredumpUrlMember), contentsOf (coredumpFileProvider()));
    // Without a log provider the work ends silently, even when the reply has no log address.
    if (! logFileProvider)
        return;
    if (reply.hasProperty (protocol::logsLogUrlMember))
    {
        sendLogs (text (protocol::logsLogUrlMember), contentsOf (logFileProvider()));
        return;
    }
    // A reply without the log address ends the upload too: whoever waits for it hears so.
    VELMO_LOG_ERROR ("Log upload: the reply names no log upload address");
    rest::Response missing;
    missing.message = "the reply names no log upload address";
    if (const auto callback = onSendLogsError)
        callback (missing);
}

void Logs::sendCoredump (const juce::String& url, const juce::MemoryBlock& data)
{
    upload (url, data, &Logs::onSendCoredumpSuccess, &Logs::onSendCoredumpUnauthorized, &Logs::onSendCoredumpError);
}

void Logs::sendLogs (const juce::String& url, const juce::MemoryBlock& data)
{
    upload (url, data, &Logs::onSendLogsSuccess, &Logs::onSendLogsUnauthorized, &Logs::onSendLogsError);
}

void Logs::upload (const juce::String& address, const juce::MemoryBlock& data, std::function<void()> Logs::*onSuccess,
                   std::function<void (const rest::Response&)> Logs::*onUnauthorized, std::function<void (const rest::Response&)> Logs::*onError)
{
    const juce::URL url (address);
    // The check comes before any request is built, so a refused address costs no traffic. The
    // error callback runs inside this call, before it returns, unlike the answers of a started
    // request.
    if (! isUploadAllowed (url))
    {
        VELMO_LOG_WARN ("Log upload refused unsent: host \"" << AddressPolicy::hostOf (address)
                                                            << "\" is not an https host of the cloud or its storage");
        rest::Response refused;
        refused.message = rest::Error (0, 3501, {}, {}).message;
        if (const auto callback = this->*onError)
            callback (refused);
        return;
    }

    RequestOptions options;
    options.jsonContent = true;
    options.callbackMode = 2;
    auto made = buildRequest (manager, url, rest::Request::put, options);
    // Set after the request is built, so that it takes the place of a content type the options may
    // have brought.
    made.headers.set (protocol::contentTypeHeader, protocol::logsUploadContentType);
    made.redirectsToStorage = true;
    made.setBody (data);
    const auto self = weak_from_this();
    made.onSuccess = forward (self, onSuccess);
    made.onUnauthorized = forward (self, onUnauthorized);
    made.onError = forward (self, onError);
    // Every other refusal ends the upload as an error, so that its caller always hears.
    made.onBadRequest = forward (self, onError);
    made.onNotFound = forward (self, onError);
    made.onConflict = forward (self, onError);
    made.onPreconditionFailed = forward (self, onError);
    start (made);
}
} // namespace velmo::malvor::cloud
