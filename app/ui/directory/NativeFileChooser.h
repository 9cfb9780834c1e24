#pragma once

#include "app/ui/directory/IFileChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::malvor::common
{
/** The platform's own open dialog for files (packages not taken as folders). */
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
} // namespace velmo::malvor::common
