/*
 * Translates a request into JUCE browser flags and opens the native dialog, passing the chosen
 * files to the callback when it closes.
 */
#include "velmo_core/gui/NativeFileChooser.h"

namespace velmo
{
NativeFileChooser::~NativeFileChooser() = default;

void NativeFileChooser::launchAsync (const Request& request, ResultCallback onResult)
{
    // Kept in a member because the dialog outlives this call; a second launch destroys the
    // previous chooser.
    chooser = std::make_unique<juce::FileChooser> (request.title, request.startFolder, request.patterns, true, false, nullptr);
    auto flags = request.mode == Mode::save ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
               : request.mode == Mode::directory ? juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories
                                                 : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    // Multiple selection is honoured only when opening files; for saving and folders the request's
    // setting is ignored.
    if (request.multiple && request.mode == Mode::open)
        flags |= juce::FileBrowserComponent::canSelectMultipleItems;
    chooser->launchAsync (flags, [onResult] (const juce::FileChooser& shown)
    {
        if (onResult)
            onResult (shown.getResults());
    });
}
} // namespace velmo
