/*
 * Turns a cloud failure into a code and a text to show. The constructor searches one shared table,
 * built on the first call to table() and only read after that, and toString gives the long form
 * for the log.
 */
#include "app/cloud/rest/Error.h"

#include "app/core/constants/CloudErrorMessages.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::cloud::rest
{
const std::unordered_map<int, juce::String>& Error::table()
{
    // The program's texts of the cloud's codes, but for the subscription code, which this
    // client never meets and so reports with the generic text.
    static const auto texts = []
    {
        auto copy = cloudErrorMessages;
        // Only the copy loses the entry; the constructor's search then misses 2021 and takes the
        // -1 path.
        copy.erase (2021);
        return copy;
    }();
    return texts;
}

Error::Error (int response, int server, const juce::String& details, const juce::String& text)
    : responseCode (response), serverCode (server), serverDetails (details), serverMessage (text)
{
    const auto& texts = table();
    auto found = texts.find (serverCode);
    if (found != texts.end())
    {
        mappedCode = serverCode;
    }
    else
    {
        VELMO_LOG_ERROR ("Unknown cloud server error code " << serverCode << ": reported as the generic error");
        // This result is used below without a check, so the table must keep its -1 entry.
        found = texts.find (-1);
        mappedCode = -1;
    }
    // Response code 404 with an unlisted server code 77 ends in " [404/77]", although mappedCode
    // is -1.
    message << found->second << " [" << responseCode << "/" << serverCode << "]";
}

juce::String Error::toString() const
{
    juce::String text;
    text << "response code: " << responseCode << ", server code: " << serverCode << " mapped code: " << mappedCode
         << ", message: " << message << ", server details: " << serverDetails << ", server message: " << serverMessage;
    return text;
}
} // namespace velmo::malvor::cloud::rest
