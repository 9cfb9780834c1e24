/*
 * Stores reported problems as Diagnostic records and logs each one in the same call. Errors and
 * warnings go to separate lists, and only errors affect hasErrors. Records stay in the order
 * reported until clearDiagnostics empties the lists.
 */
#include "velmo_vlang/core/DiagnosticSource.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::vlang
{
DiagnosticSource::DiagnosticSource (const juce::String& sourceName, bool sourceOption)
    : name (sourceName), option (sourceOption)
{
}

// Both ends are set to the token's start, so the record marks a point, and the token's text is
// kept to show what was met.
void DiagnosticSource::addError (const Token& token, const juce::String& message)
{
    errors.push_back ({ token.start, token.start, Diagnostic::errorSeverity, message, token.text });
    logError (message);
}

void DiagnosticSource::addError (const CodeElement& node, const juce::String& message)
{
    errors.push_back ({ node.start, node.end, Diagnostic::errorSeverity, message, {} });
    logError (message);
}

void DiagnosticSource::addError (const CodePosition& position, const juce::String& message)
{
    errors.push_back ({ position, position, Diagnostic::errorSeverity, message, {} });
    logError (message);
}

void DiagnosticSource::addWarning (const CodeElement& node, const juce::String& message)
{
    warnings.push_back ({ node.start, node.end, Diagnostic::warningSeverity, message, {} });
    logWarning (message);
}

// Also makes hasErrors false again; name and option are const and stay.
void DiagnosticSource::clearDiagnostics()
{
    errors.clear();
    warnings.clear();
    notes.clear();
}

void DiagnosticSource::logError (const juce::String& message) const
{
    // The prefix holds bytes outside ASCII, so it must be decoded explicitly with fromUTF8.
    VELMO_LOG_ERROR (juce::String::fromUTF8 ("\xe2\x9d\x8c Error from ") << name << ": " << message);
}

void DiagnosticSource::logWarning (const juce::String& message) const
{
    VELMO_LOG_WARN (juce::String::fromUTF8 ("\xe2\x9a\xa0\xef\xb8\x8f Warning from ") << name << ": " << message);
}
} // namespace velmo::vlang
