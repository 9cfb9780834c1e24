#include "app/ui/shell/MalvorDialogViewController.h"

#include "app/state/MainStateController.h"
#include "app/state/UnlinkUserTask.h"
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

void MalvorDialogViewController::showUnlinkUserAlert (velmo::mvc::ViewController* parent)
{
    if (parent == nullptr)
        return;
    auto dialog = parent->getOrCreateChild<velmo::mvc::GenericDialogViewController> (velmo::mvc::ModalWrapperControllerOptions()
                                                                                          .attachedToRoot()
                                                                                          .withName ("modalView")
                                                                                          .withType ("genericDialogViewController")
                                                                                          .withView ("cloudUnlinkAlertWindow.xml")
                                                                                          .asModal());
    if (dialog == nullptr)
        return;

    dialog->addKeyPressAction (velmo::mvc::GenericDialogViewController::KeyPressSpec { juce::KeyPress::escapeKey, 0 },
                               [] (velmo::mvc::ViewController& shown) { shown.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly); });
    dialog->setAppearCallback ([] (velmo::mvc::ViewController& shown) {
        auto* main = getMainStateController();
        auto* model = main != nullptr ? main->getMainModel() : nullptr;
        auto cloud = model != nullptr ? model->getSubModel ("cloud") : nullptr;
        if (cloud == nullptr)
            return;
        std::weak_ptr<velmo::mvc::ModelNode> weakCloud = cloud;
        const velmo::mvc::ModelObserverSpec signedOut (juce::StringArray { "loggedIn" }, velmo::mvc::ModelObserverSpec::didChangeLate,
                                                       [&shown, weakCloud] {
                                                           auto node = weakCloud.lock();
                                                           if (! shown.isViewAttached())
                                                               return;
                                                           const auto value = node != nullptr ? node->get ("loggedIn") : juce::var();
                                                           if (value.isVoid() || ! static_cast<bool> (value))
                                                               shown.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
                                                       });
        shown.observeModel (cloud, signedOut, 0);
    });
    dialog->setButtonAction ("okButton", [] (velmo::mvc::ViewController& shown) {
        if (auto* main = getMainStateController())
            UnlinkUserTask (*main, true).execute();
        shown.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
    });
    dialog->setButtonAction ("cancelButton", [] (velmo::mvc::ViewController& shown) {
        shown.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
    });
}
} // namespace velmo::malvor::common
