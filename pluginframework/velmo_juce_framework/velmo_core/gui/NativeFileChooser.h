#pragma once

#include "velmo_core/gui/IFileChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo
{
/** The platform's own dialog for opening or saving files or choosing a folder (packages not
    taken as folders). */
class NativeFileChooser final : public IFileChooser
{
public:
    NativeFileChooser() = default;
    ~NativeFileChooser() override;

    void launchAsync (const Request& request, ResultCallback onResult) override;

private:
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativeFileChooser)
};
} // namespace velmo
