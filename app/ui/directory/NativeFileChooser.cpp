/*
 * Shows the platform's open dialog and passes the chosen files to the caller's callback.
 */
#include "app/ui/directory/NativeFileChooser.h"

namespace velmo::malvor::common
{
NativeFileChooser::~NativeFileChooser() = default;

void NativeFileChooser::launchAsync (const Request& request, ResultCallback onResult)
{
    // Held as a member because the dialog outlasts this call. A second launch destroys the chooser
    // of the first.
    chooser = std::make_unique<juce::FileChooser> (request.title, request.startFolder, request.patterns, true, false, nullptr);
    auto flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    if (request.multiple)
        flags |= juce::FileBrowserComponent::canSelectMultipleItems;
    chooser->launchAsync (flags, [onResult] (const juce::FileChooser& shown)
    {
        if (onResult)
            onResult (shown.getResults());
    });
}
} // namespace velmo::malvor::common
