#pragma once
// A file chooser that records what the program asks of the dialog and answers, on the message
// thread after the call returns, with the files its script holds (none: the user cancelled).

#include "velmo_core/gui/IFileChooser.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <vector>

namespace malvor::test
{
struct FileChooserScript
{
    std::vector<velmo::IFileChooser::Request> requests;
    juce::Array<juce::File> answer;
};

class ScriptedFileChooser final : public velmo::IFileChooser
{
public:
    explicit ScriptedFileChooser (std::shared_ptr<FileChooserScript> scriptToUse) : script (std::move (scriptToUse)) {}

    void launchAsync (const Request& request, ResultCallback onResult) override
    {
        script->requests.push_back (request);
        juce::MessageManager::callAsync ([files = script->answer, onResult] { onResult (files); });
    }

private:
    std::shared_ptr<FileChooserScript> script;
};
} // namespace malvor::test
