#pragma once

#include "app/cloud/RequestOptions.h"
#include "app/cloud/rest/Response.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>

namespace velmo::malvor::cloud::rest
{
/** One exchange with the cloud: where, how, one body, and the callbacks that may answer it
    (which one is chosen by `callbackMode` and the outcome). A value: copies copy every
    callback. */
class Request
{
public:
    using Callback = std::function<void (const Response&)>;

    /** Method indexes; a fifth name in the runner's table is never used. */
    static constexpr int get = 0;
    static constexpr int post = 1;
    static constexpr int put = 2;
    static constexpr int remove = 3;

    Request (const juce::URL& url, int method, const RequestOptions& options = {});

    /** Each body setter stores its values only when no body is set yet; a second body is
        refused with an error line. */
    Request& setJsonBody (const juce::NamedValueSet& properties);
    Request& setBody (const juce::String& text);
    Request& setBody (const juce::MemoryBlock& bytes);
    Request& setFilePart (const juce::MemoryBlock& bytes, const juce::String& fieldName, const juce::String& fileName, const juce::String& mimeType);
    Request& setFileToUpload (const juce::File& file, const juce::String& fieldName, const juce::String& mimeType);

    juce::URL url;
    int method = get;
    bool bodySet = false;
    juce::DynamicObject jsonBody;
    juce::String textBody;
    juce::MemoryBlock rawBody;
    juce::MemoryBlock fileData;
    juce::String fileFieldName, fileName, fileMimeType;
    juce::File uploadFile;
    juce::String uploadFieldName, uploadMimeType;
    /** 0: the platform's default time-out. */
    int connectionTimeoutMs = 0;
    int numRedirectsToFollow = 5;
    /** Keys compare without regard to case. */
    juce::StringPairArray parameters { true };
    bool usePost = false;
    /** Keys compare without regard to case. */
    juce::StringPairArray headers { true };
    bool expectsJson = false;
    /** The body is not read: only the status and headers are. */
    bool skipBody = false;
    /** The body is read as bytes into `data`. */
    bool binaryBody = false;
    /** A redirect may lead to a cloud or storage host as well as to the request's own host:
        for an address outside the client's own paths (an upload or download address from a
        cloud reply, the avatar). Set by those requests only. */
    bool redirectsToStorage = false;
    std::uint16_t callbackMode = 0;

    Callback onComplete, onFailure, onSuccess, onUnauthorized, onNotFound, onConflict, onPreconditionFailed, onBadRequest, onError;

private:
    bool takeBody (const char* kind);
};
} // namespace velmo::malvor::cloud::rest
