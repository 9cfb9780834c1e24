#pragma once
// The seam through which the library asks the user for files on the computer: the program's
// native dialog, or a scripted one in tests.

#include <juce_core/juce_core.h>

#include <functional>

namespace velmo::malvor::common
{
class IFileChooser
{
public:
    /** What the dialog shows and lets the user pick. */
    struct Request
    {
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
} // namespace velmo::malvor::common
