#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace velmo::malvor::common
{
/** Opens the operating system's file chooser for a screen that imports files. The screen owns
    the chooser (a new request replaces the old one); the callback runs on the message thread
    with the chosen files, and not at all when the user cancels. Tests replace the chooser with
    their own answer through `setForTesting`. */
class FileChooserLauncher
{
public:
    struct Request
    {
        juce::String title;
        juce::File initialLocation;
        juce::String filePatterns;
        bool multipleSelection = false;
    };

    using Callback = std::function<void (const juce::Array<juce::File>&)>;
    /** What a test answers in place of the chooser: the request and the callback to call (or not). */
    using Replacement = std::function<void (const Request&, Callback)>;

    /** Shows the chooser asynchronously, stored in `owner`. */
    static void launch (std::unique_ptr<juce::FileChooser>& owner, const Request& request, Callback onChosen);

    /** An empty function puts the operating system's chooser back. */
    static void setForTesting (Replacement replacement);
};
} // namespace velmo::malvor::common
