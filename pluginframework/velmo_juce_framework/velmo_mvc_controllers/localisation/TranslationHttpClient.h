#pragma once

#include <juce_core/juce_core.h>

namespace velmo::mvc
{
/** The one way out to the document translation service: a request goes out, its status and
    body come back. The program uses JuceTranslationHttpClient; tests put a stand-in here. */
class TranslationHttpClient
{
public:
    struct Request
    {
        juce::String method;          // "POST"
        juce::String address;         // with its query string
        juce::String headers;         // extra header lines, each ending in "\r\n"
        juce::String fileField;       // the multipart field of the file; empty without a file
        juce::File file;
        juce::String fileMimeType;
        int timeoutMs = 1000;
    };

    struct Response
    {
        bool connected = false; // false: no answer stream at all
        int status = 0;
        juce::String body;
    };

    virtual ~TranslationHttpClient() = default;

    /** Blocking; called on the translator's worker thread. */
    virtual Response send (const Request& request) = 0;
};

/** The client over juce::URL: the address is sent as given, redirects are not followed (the
    key would travel with them), and one file goes as a multipart form body. */
class JuceTranslationHttpClient : public TranslationHttpClient
{
public:
    Response send (const Request& request) override;
};
} // namespace velmo::mvc
