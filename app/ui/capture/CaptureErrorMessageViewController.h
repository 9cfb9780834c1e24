#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"

#include <functional>

namespace velmo::malvor::common
{
/** The alert with which a capture reports a failure: "Error" with the warning icon, the
    failure text and one button whose caption and effect the caller gives. A parent holds at
    most one: a newer alert replaces the shown one, whose callback then never runs.
    Message thread. */
class CaptureErrorMessageViewController final : public BaseMalvorViewController<velmo::mvc::GenericDialogViewController>
{
public:
    static constexpr const char* defaultChildType = "captureErrorMessageViewController";

    using BaseMalvorViewController::BaseMalvorViewController;
    ~CaptureErrorMessageViewController() override;

    /** Shows the alert over the parent; its button runs the callback, then closes it. */
    static void showCustomAlert (velmo::mvc::ViewController& parent, const juce::String& message, const juce::String& buttonText,
                                 std::function<void()> onButton);
    /** "Restart Capture": posts "restartCaptureNotification". */
    static void showRestartCaptureAlert (velmo::mvc::ViewController& parent, const juce::String& message);
    /** "Exit Capture": posts "controlInitiatedCaptureCloseNotification". */
    static void showExitCaptureAlert (velmo::mvc::ViewController& parent, const juce::String& message);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CaptureErrorMessageViewController)
};
} // namespace velmo::malvor::common
