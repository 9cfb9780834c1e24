/*
 * Collects what one request will send until a runner performs it. The constructor takes the
 * address, method and options; each setter then fills one form of body and returns the request, so
 * calls can be chained. The setters share one flag through takeBody, which lets the first body
 * win.
 */
#include "app/cloud/rest/Request.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::cloud::rest
{
Request::Request (const juce::URL& address, int methodIndex, const RequestOptions& options)
    : url (address), method (methodIndex), expectsJson (options.expectsJson), callbackMode (options.callbackMode)
{
}

bool Request::takeBody (const char* kind)
{
    if (bodySet)
    {
        VELMO_LOG_ERROR ("Cloud request to " << url.getDomain() << ": a second body (" << kind << ") refused, the first one stays");
        return false;
    }
    // Set by the call and not by the content: an empty first body also blocks a later one.
    bodySet = true;
    return true;
}

Request& Request::setJsonBody (const juce::NamedValueSet& properties)
{
    if (takeBody ("JSON"))
        for (const auto& property : properties)
            jsonBody.setProperty (property.name, property.value);
    return *this;
}

Request& Request::setBody (const juce::String& text)
{
    if (takeBody ("text"))
        textBody = text;
    return *this;
}

Request& Request::setBody (const juce::MemoryBlock& bytes)
{
    if (takeBody ("bytes"))
        rawBody = bytes;
    return *this;
}

Request& Request::setFilePart (const juce::MemoryBlock& bytes, const juce::String& field, const juce::String& name, const juce::String& mimeType)
{
    if (takeBody ("file part"))
    {
        // The bytes are copied, so the caller's block may go away after this call.
        fileData = bytes;
        fileFieldName = field;
        fileName = name;
        fileMimeType = mimeType;
    }
    return *this;
}

Request& Request::setFileToUpload (const juce::File& file, const juce::String& field, const juce::String& mimeType)
{
    if (takeBody ("file"))
    {
        // Keeps the path and not the contents: the file must still exist when the runner prepares
        // the URL, or no body is attached.
        uploadFile = file;
        uploadFieldName = field;
        uploadMimeType = mimeType;
    }
    return *this;
}
} // namespace velmo::malvor::cloud::rest
