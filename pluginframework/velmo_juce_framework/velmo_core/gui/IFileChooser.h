#pragma once
// The seam through which the program asks the user for files and folders on the computer: the
// platform's native dialog, or a scripted one in tests.

#include <juce_core/juce_core.h>

#include <functional>

namespace velmo
{
class IFileChooser
{
public:
    /** Open picks existing files, save names a file to write, directory picks a folder. */
    enum class Mode
    {
        open,
        save,
        directory
    };

    /** What the dialog shows and lets the user pick. */
    struct Request
    {
        Mode mode = Mode::open;
        juce::String title;
        juce::File startFolder;
        /** Wildcards separated by ";", "*.xml" say. */
        juce::String patterns;
        bool multiple = false;
    };
    /** Called once on the message thread with the chosen files, none when cancelled. */
    using ResultCallback = std::function<void (const juce::Array<juce::File>&)>;

    virtual ~IFileChooser() = default;
    /** Opens the dialog without waiting for it. */
    virtual void launchAsync (const Request& request, ResultCallback onResult) = 0;
};
} // namespace velmo
