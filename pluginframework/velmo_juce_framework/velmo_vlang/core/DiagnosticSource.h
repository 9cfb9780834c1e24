#pragma once

#include "velmo_vlang/core/Diagnostic.h"
#include "velmo_vlang/core/Token.h"

#include <vector>

namespace velmo::vlang
{
/** Collects the errors and warnings of one tokeniser, parser or interpreter and writes each
    one to the application log when it is reported. Success is judged by hasErrors. */
class DiagnosticSource
{
public:
    DiagnosticSource (const juce::String& sourceName, bool sourceOption);

    void addError (const Token& token, const juce::String& message);
    void addError (const CodeElement& node, const juce::String& message);
    void addError (const CodePosition& position, const juce::String& message);
    void addWarning (const CodeElement& node, const juce::String& message);

    bool hasErrors() const noexcept { return ! errors.empty(); }
    void clearDiagnostics();
    bool getOption() const noexcept { return option; }

    const juce::String& getName() const noexcept { return name; }
    const std::vector<Diagnostic>& getErrors() const noexcept { return errors; }
    const std::vector<Diagnostic>& getWarnings() const noexcept { return warnings; }

    const juce::String name;
    const bool option;
    std::vector<Diagnostic> errors;
    std::vector<Diagnostic> warnings;
    /** Kept for components that sort their reports further; nothing here adds to it. */
    std::vector<Diagnostic> notes;

private:
    void logError (const juce::String& message) const;
    void logWarning (const juce::String& message) const;
};
} // namespace velmo::vlang
