#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>

namespace velmo::malvor::cloud::rest
{
/** One error the cloud named for a failed request, or the runner's own for a request that
    got no answer. */
class Error
{
public:
    /** Looks the server code up in the table; a code not there is logged and maps to -1,
        whose generic text it then shows. The bracket part always shows the code given. */
    Error (int responseCode, int serverCode, const juce::String& serverDetails, const juce::String& serverMessage);

    juce::String toString() const;
    int getMappedCode() const noexcept { return mappedCode; }

    /** Server code to text, built once; always holds -1. */
    static const std::unordered_map<int, juce::String>& table();

    /** The table text, then " [", the response code, "/", the server code and "]". */
    juce::String message;
    int responseCode = 0;
    int serverCode = -1;
    int mappedCode = -1;
    juce::String serverDetails;
    juce::String serverMessage;
};
} // namespace velmo::malvor::cloud::rest
