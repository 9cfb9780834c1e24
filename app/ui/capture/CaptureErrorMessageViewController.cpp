/*
 * Shows a modal alert as a child of a given view controller and wires its label and single button
 * at run time. The two preset alerts go through showCustomAlert, passing a button callback that
 * posts a named notification through the parent. Text is filled in when the dialog appears, while
 * the button action is registered separately on the same dialog.
 */
#include "app/ui/capture/CaptureErrorMessageViewController.h"

#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"

namespace velmo::malvor::common
{
namespace
{
/** Posts the notification through the parent while it exists. */
std::function<void()> poster (velmo::mvc::ViewController& parent, const juce::String& name)
{
    // Holds the parent weakly, so a callback stored in the parent's own child does not keep that
    // parent alive. shared_from_this needs the parent to be owned by a shared_ptr already.
    return [weak = std::weak_ptr<velmo::mvc::ViewController> (parent.shared_from_this()), name]
    {
        if (auto owner = weak.lock())
        {
            velmo::mvc::Notification notification;
            notification.setName (name);
            owner->sendNotification (notification);
        }
    };
}
} // namespace

CaptureErrorMessageViewController::~CaptureErrorMessageViewController() = default;

void CaptureErrorMessageViewController::showCustomAlert (velmo::mvc::ViewController& parent, const juce::String& message,
                                                         const juce::String& buttonText, std::function<void()> onButton)
{
    // The old alert goes first, so that the lookup below cannot hand it back with its earlier
    // callbacks.
    if (auto shown = parent.findChild (defaultChildType))
        parent.removeChild (shown);

    auto child = parent.getOrCreateChild (
        velmo::mvc::ModalWrapperControllerOptions().withView ("captureErrorMessageView.xml").withType (defaultChildType).withName (defaultChildType));
    auto dialog = std::dynamic_pointer_cast<CaptureErrorMessageViewController> (child);
    if (dialog == nullptr)
        return;

    // The strings are captured by value because the callback may run after this call has returned
    // and its reference parameters are gone.
    dialog->setAppearCallback ([message, buttonText] (velmo::mvc::ViewController& shown) {
        if (! shown.isViewLoaded() || shown.getView() == nullptr || shown.getView()->getTree() == nullptr)
            return;
        auto* tree = shown.getView()->getTree();
        if (auto label = tree->getComponent<velmo::layout::TextLabel> ("errorMessageContent"))
            label->setText (message, juce::dontSendNotification);
        if (auto button = tree->getComponent<velmo::layout::TextButton> ("okButton"))
        {
            button->setButtonText (buttonText);
            // JUCE expects a component to be showing before it takes keyboard focus.
            if (button->isShowing())
                button->grabKeyboardFocus();
        }
    });
    dialog->setButtonAction ("okButton", [onButton] (velmo::mvc::ViewController& shown) {
        // Calling an empty std::function throws, so a missing callback leaves a button that only
        // closes the alert.
        if (onButton)
            onButton();
        shown.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
    });
}

void CaptureErrorMessageViewController::showRestartCaptureAlert (velmo::mvc::ViewController& parent, const juce::String& message)
{
    showCustomAlert (parent, message, "Restart Capture", poster (parent, "restartCaptureNotification"));
}

void CaptureErrorMessageViewController::showExitCaptureAlert (velmo::mvc::ViewController& parent, const juce::String& message)
{
    showCustomAlert (parent, message, "Exit Capture", poster (parent, "controlInitiatedCaptureCloseNotification"));
}
} // namespace velmo::malvor::common
