#include "app/ui/shell/MalvorDialogViewController.h"

#include "velmo_layout/TextLabel.h"

namespace velmo::malvor::common
{
void MalvorDialogViewController::showOkAlert (velmo::mvc::ViewController& parent, const juce::String& firstTitle, const juce::String& secondTitle,
                                              const juce::String& message, std::function<void()> onOk)
{
    const auto view = firstTitle.isNotEmpty() ? "directoryOkAlertWithTitle.xml" : "directoryOkAlert.xml";
    auto dialog = parent.getOrCreateChild<velmo::mvc::GenericDialogViewController> (
        velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().withName ("okAlert").withType ("genericDialogViewController").withView (view).asModal());
    if (dialog == nullptr)
        return;

    dialog->setAppearCallback ([firstTitle, secondTitle, message] (velmo::mvc::ViewController& shown) {
        if (! shown.isViewLoaded())
            return;
        auto* tree = shown.getView()->getTree();
        const std::pair<const char*, juce::String> texts[] = { { "titleLabel1", firstTitle }, { "titleLabel2", secondTitle }, { "messageLabel", message } };
        for (const auto& [name, text] : texts)
            if (auto label = tree->getComponent<velmo::layout::TextLabel> (name))
                label->setText (text, juce::dontSendNotification);
        if (auto ok = shown.getComponent ("okButton"); ok != nullptr && ok->isShowing())
            ok->grabKeyboardFocus();
    });
    dialog->setButtonAction ("okButton", [onOk] (velmo::mvc::ViewController& shown) {
        if (onOk)
            onOk();
        shown.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
    });
}
} // namespace velmo::malvor::common
