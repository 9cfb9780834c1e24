/*
 * Starts an asynchronous file choice, or hands the request to a replacement function when one is
 * set.
 */
#include "app/ui/shell/FileChooserLauncher.h"

namespace velmo::malvor::common
{
namespace
{
FileChooserLauncher::Replacement& replacementInUse()
{
    // Shared by all callers and kept until replaced, so a test has to set an empty function when
    // it is done.
    static FileChooserLauncher::Replacement replacement;
    return replacement;
}
} // namespace

void FileChooserLauncher::setForTesting (Replacement replacement) { replacementInUse() = std::move (replacement); }

void FileChooserLauncher::launch (std::unique_ptr<juce::FileChooser>& owner, const Request& request, Callback onChosen)
{
    if (auto& replacement = replacementInUse())
    {
        // Drops an earlier chooser, as a real launch would.
        owner.reset();
        replacement (request, std::move (onChosen));
        return;
    }
    // The chooser must stay in owner until it answers, since destroying it ends the dialog.
    owner = std::make_unique<juce::FileChooser> (request.title, request.initialLocation, request.filePatterns, true, false, nullptr);
    auto flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    if (request.multipleSelection)
        flags |= juce::FileBrowserComponent::canSelectMultipleItems;
    owner->launchAsync (flags, [callback = std::move (onChosen)] (const juce::FileChooser& chooser)
    {
        const auto files = chooser.getResults();
        // Cancelling gives an empty result, which is not reported.
        if (! files.isEmpty() && callback)
            callback (files);
    });
}
} // namespace velmo::malvor::common
