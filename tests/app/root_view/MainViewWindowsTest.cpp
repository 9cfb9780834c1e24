// The standby, multi-selection, Grid View, OK and yes/cancel alert windows over their shipped documents,
// opened on the root view the way the main view and the alerts request them: their places in
// the 1064x758 window, their labels and buttons by name, the unit's name put in for
// "DEVICE_NAME", the buttons' actions, and one window for two requests of the same name.
#include "RootViewFixture.h"

#include "app/ui/shell/MalvorDialogViewController.h"

#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "velmo_layout/AutoView.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

using namespace malvor::test;
using velmo::mvc::GenericDialogViewController;
using velmo::mvc::ModalWrapperControllerOptions;

namespace
{
const juce::String unitName ("Pentar Malvor");

/** How the main view and the alerts ask for a generic dialog: by name, over a layout file. */
ModalWrapperControllerOptions dialogRequest (const char* name, const char* view)
{
    // The name identifies the window: a later request with the same name finds the open one, and
    // openDialog() searches by it. Tests that want a modal window add asModal() to the request.
    return ModalWrapperControllerOptions().attachedToRoot().withName (name).withType ("genericDialogViewController").withView (view);
}

struct MainViewWindows : RootView
{
    MainViewWindows() { passIntro(); }

    std::shared_ptr<GenericDialogViewController> open (const ModalWrapperControllerOptions& request) const
    {
        auto dialog = root()->getOrCreateChild<GenericDialogViewController> (request);
        // Messages posted while the dialog opens are delivered here, so that the bounds and texts
        // read by the tests are the settled ones.
        drainMessageQueue();
        return dialog;
    }

    /** The open dialog of that name inside its wrapper on the root, or null. */
    std::shared_ptr<GenericDialogViewController> openDialog (const char* name) const
    {
        // The root's stack holds wrappers, not the dialogs themselves, so the name is compared
        // with that of each wrapper's content. A wrapper whose content is another kind of
        // controller is skipped.
        for (const auto& wrapper : root()->getModalStack())
            if (auto* modal = dynamic_cast<velmo::mvc::ModalWrapperController*> (wrapper.get()))
                if (auto dialog = std::dynamic_pointer_cast<GenericDialogViewController> (modal->getContent());
                    dialog != nullptr && dialog->getIdentifier().toString() == name)
                    return dialog;
        return nullptr;
    }

    // Static, so that the callbacks made by nameReplacer() can use it without holding on to the
    // fixture.
    static std::shared_ptr<velmo::layout::TextLabel> label (velmo::mvc::ViewController& dialog, const char* name)
    {
        return dialog.getView()->getTree()->getComponent<velmo::layout::TextLabel> (name);
    }
    static juce::Button* button (velmo::mvc::ViewController& dialog, const char* name)
    {
        // Null when the name is missing and also when the component is not a button, so callers
        // check it or pass it to press(), which does.
        return dynamic_cast<juce::Button*> (dialog.getComponent (name).get());
    }

    /** A press as the user gives it: the button's click, delivered on the message loop. */
    static void press (juce::Button* target)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the failure is
        // still recorded.
        ASSERT_NE (target, nullptr);
        // triggerClick() only posts the click, so without draining the queue the button's action
        // would not have run when this returns.
        target->triggerClick();
        drainMessageQueue();
    }

    /** A mouse event of the left button at a point inside the component. */
    static juce::MouseEvent mouseOn (juce::Component& target, juce::ModifierKeys buttons)
    {
        const juce::Point<float> at (5.0f, 5.0f);
        const auto now = juce::Time::getCurrentTime();
        // The event and its mouse-down share the same point and time, with one click and no drag,
        // so it reads as a plain click and not as the end of a drag.
        return { juce::Desktop::getInstance().getMainMouseSource(), at, buttons, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, at, now, 1, false };
    }

    /** The appear callback the main view installs: "DEVICE_NAME" in each label's text becomes
        the unit's name, without a change notification. */
    static GenericDialogViewController::DialogCallback nameReplacer (std::vector<const char*> labels)
    {
        // The names are copied into the callback, because it is run after this function has
        // returned. A label the document does not have is skipped.
        return [labels] (velmo::mvc::ViewController& dialog) {
            for (const auto* name : labels)
                if (auto text = label (dialog, name))
                    text->setText (text->getText().replace ("DEVICE_NAME", unitName), juce::dontSendNotification);
        };
    }
};

TEST_F (MainViewWindows, EveryWindowLoadsWithoutAnErrorAndCoversTheWindowWithItsMask)
{
    for (const auto* view : { "deviceSettingsStandbyWindow.xml", "multiSelectionModeActiveModal.xml", "navigateToGridViewModal.xml",
                              "directoryOkAlert.xml", "directoryOkAlertWithTitle.xml", "directoryYesCancelAlert.xml" })
    {
        SCOPED_TRACE (view);
        // The capture begins before the dialog is opened, so that it catches errors logged while
        // the document loads. Each document gets its own, so a failure is reported for the right
        // one.
        LogCapture log;
        auto dialog = open (dialogRequest ("window", view).asModal());
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->getComponent ("modalMask")->getBounds(), juce::Rectangle<int> (0, 0, 1064, 758));
        EXPECT_EQ (log.linesWith ("[ERROR]"), juce::StringArray()) << log.linesWith ("[ERROR]").joinIntoString ("\n");
        dialog->closeSelf (velmo::mvc::ViewController::AllowClosing::AnyLevel);
        // All the documents are opened under the same name. Without this wait the next request
        // would find the window that is still closing, and its document would never be loaded.
        ASSERT_TRUE (runMessageLoopUntil ([&] { return openDialog ("window") == nullptr; }, 2000));
    }
}

TEST_F (MainViewWindows, TheStandbyDialogNamesTheUnitAndItsWakeButtonActsOnceAndCloses)
{
    auto dialog = open (dialogRequest ("standbyWindow", "deviceSettingsStandbyWindow.xml"));
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (label (*dialog, "infoLabel")->getText(), "DEVICE_NAME is in standby mode");

    int wakes = 0;
    // The dialog is already open when the callback is set, and the text is read back without
    // running the message loop. The callback must therefore run at once and not wait for the next
    // appearance.
    dialog->setAppearCallback (nameReplacer ({ "infoLabel" }));
    // The action gets the dialog as its argument, so it does not capture the shared pointer and
    // keep the dialog alive through its own callback.
    dialog->setButtonAction ("wakeButton", [&] (velmo::mvc::ViewController& shown) {
        ++wakes;
        shown.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
    });
    EXPECT_EQ (label (*dialog, "infoLabel")->getText(), "Pentar Malvor is in standby mode");
    // A second appearance finds no placeholder and leaves the text.
    dialog->setAppearCallback (nameReplacer ({ "infoLabel" }));
    EXPECT_EQ (label (*dialog, "infoLabel")->getText(), "Pentar Malvor is in standby mode");

    // The mask covers the window; the panel is centred: (1064 - 420) / 2, (758 - 260) / 2.
    EXPECT_EQ (dialog->getComponent ("modalMask")->getBounds(), juce::Rectangle<int> (0, 0, 1064, 758));
    // The picture and the button are placed relative to the panel and centred in its 420 pixels:
    // (420 - 160) / 2 = 130 and (420 - 120) / 2 = 150.
    EXPECT_EQ (dialog->getComponent ("standbyWindow")->getBounds(), juce::Rectangle<int> (322, 249, 420, 260));
    EXPECT_EQ (dialog->getComponent ("standbyImage")->getBounds(), juce::Rectangle<int> (130, 28, 160, 104));
    EXPECT_EQ (dialog->getComponent ("wakeButton")->getBounds(), juce::Rectangle<int> (150, 194, 120, 34));
    EXPECT_EQ (button (*dialog, "wakeButton")->getButtonText(), "WAKE UP");

    // A second request of the same name finds the open dialog.
    EXPECT_EQ (open (dialogRequest ("standbyWindow", "deviceSettingsStandbyWindow.xml")), dialog);
    // Checks the root's stack as well as the returned pointer, so the one dialog is also the one
    // that is showing.
    EXPECT_EQ (openDialog ("standbyWindow"), dialog);

    press (button (*dialog, "wakeButton"));
    // Counted right after the press and again once the dialog has gone, so an action repeated by
    // the closing would be noticed.
    EXPECT_EQ (wakes, 1);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return openDialog ("standbyWindow") == nullptr; }, 2000));
    EXPECT_EQ (wakes, 1);
}

TEST_F (MainViewWindows, TheMultiSelectionNoticeNamesTheUnitInBothLinesAndHasNoButton)
{
    auto dialog = open (dialogRequest ("multiSelectWindow", "multiSelectionModeActiveModal.xml").asModal());
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (label (*dialog, "title")->getText(), "DEVICE_NAME is in Multi-select mode");
    EXPECT_EQ (label (*dialog, "label")->getText(),
               "DEVICE_NAME is currently in Multi-Select mode. Please exit the Multi-Select mode in order to continue using Pentar Malvor Control.");

    dialog->setAppearCallback (nameReplacer ({ "title", "label" }));
    EXPECT_EQ (label (*dialog, "title")->getText(), "Pentar Malvor is in Multi-select mode");
    // Only the first words were the placeholder. The name near the end of the sentence is written
    // in the document itself and is not touched by the replacement.
    EXPECT_EQ (label (*dialog, "label")->getText(),
               "Pentar Malvor is currently in Multi-Select mode. Please exit the Multi-Select mode in order to continue using Pentar Malvor Control.");

    // Centred in the window: (1064 - 434) / 2 = 315 and (758 - 144) / 2 = 307.
    EXPECT_EQ (dialog->getComponent ("multiSelectionModeActiveWindow")->getBounds(), juce::Rectangle<int> (315, 307, 434, 144));
    // Counts through the whole tree below the mask, so a button nested in a panel is found too. It
    // is a std::function because a lambda cannot call itself by name.
    std::function<int (juce::Component&)> buttonsIn = [&] (juce::Component& c) {
        int count = dynamic_cast<juce::Button*> (&c) != nullptr ? 1 : 0;
        for (auto* child : c.getChildren())
            count += buttonsIn (*child);
        return count;
    };
    EXPECT_EQ (buttonsIn (*dialog->getComponent ("modalMask")), 0) << "it stays until the unit leaves the mode";

    // A click on the mask closes nothing: the notice has no background action.
    auto* mask = dialog->getComponent ("modalMask").get();
    // The release is delivered directly to the mask, with no modifier set because the button is
    // already up at that moment. Draining the queue afterwards gives a close that was only posted
    // the chance to happen before the check.
    mask->mouseUp (mouseOn (*mask, {}));
    drainMessageQueue();
    EXPECT_EQ (openDialog ("multiSelectWindow"), dialog);

    dialog->closeSelf (velmo::mvc::ViewController::AllowClosing::AnyLevel);
    EXPECT_TRUE (runMessageLoopUntil ([&] { return openDialog ("multiSelectWindow") == nullptr; }, 2000));
}

TEST_F (MainViewWindows, TheGridViewNoticeShowsItsTwoLinesAndBothButtonsClose)
{
    // One fresh dialog for each button, since pressing either of them closes it.
    for (const auto* buttonName : { "closeButton", "confirmButton" })
    {
        SCOPED_TRACE (buttonName);
        auto dialog = open (dialogRequest ("cantOpenOnPMModal", "navigateToGridViewModal.xml").asModal());
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (label (*dialog, "titleLabel")->getText(), "Error");
        EXPECT_EQ (label (*dialog, "messageLabel")->getText(),
                   "Your device must be in Grid View to complete this operation.\nPlease return to Grid View and try again.");
        EXPECT_EQ (button (*dialog, "confirmButton")->getButtonText(), "OK");
        EXPECT_EQ (dialog->getComponent ("navigateToGridViewWindow")->getBounds(), juce::Rectangle<int> (315, 294, 434, 170));

        std::map<juce::String, int> presses;
        // Both buttons get an action, whichever is pressed. `name` is captured by value because it
        // changes with the loop, and `presses` by reference because it is read after the press.
        for (const auto* name : { "closeButton", "confirmButton" })
            dialog->setButtonAction (name, [&presses, name] (velmo::mvc::ViewController& shown) {
                ++presses[name];
                shown.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
            });
        press (button (*dialog, buttonName));
        // The whole map is compared, so this fails if the other button's action ran too or if this
        // one ran twice.
        EXPECT_EQ (presses, (std::map<juce::String, int> { { buttonName, 1 } }));
        // The dialog has to be gone before the second round, or the same request would return it
        // with this round's actions still set.
        EXPECT_TRUE (runMessageLoopUntil ([&] { return openDialog ("cantOpenOnPMModal") == nullptr; }, 2000));
    }
}

TEST_F (MainViewWindows, TheTitledOkAlertHasItsHeaderAndItsCloseButtonClosesWithoutTheOkAction)
{
    auto dialog = open (dialogRequest ("okAlert", "directoryOkAlertWithTitle.xml").asModal());
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (label (*dialog, "titleLabel1")->getText(), "Overwrite Preset");
    EXPECT_EQ (label (*dialog, "titleLabel2")->getText(), "Are you sure you want to overwrite");
    EXPECT_EQ (label (*dialog, "messageLabel")->getText(), "This action cannot be undone.");
    // Again centred: (758 - 214) / 2 = 272.
    EXPECT_EQ (dialog->getComponent ("directoryOkAlert")->getBounds(), juce::Rectangle<int> (315, 272, 434, 214));
    EXPECT_EQ (dialog->getComponent ("directoryOkAlertHeader")->getHeight(), 53);
    EXPECT_EQ (dialog->getComponent ("okButton")->getBounds().getWidth(), 60);
    EXPECT_EQ (dialog->getComponent ("okButton")->getBounds().getHeight(), 32);
    EXPECT_EQ (button (*dialog, "okButton")->getButtonText(), "OK");
    EXPECT_FALSE (dialog->getComponent ("closeButton")->getWantsKeyboardFocus());

    int oks = 0;
    dialog->setButtonAction ("okButton", [&] (velmo::mvc::ViewController& shown) {
        ++oks;
        shown.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
    });
    // The close button's own action closes the alert on the press itself.
    auto* close = button (*dialog, "closeButton");
    ASSERT_NE (close, nullptr);
    // Only the press is sent, with no release, so a button that waited for a full click would
    // leave the alert open. The cast is needed because juce::Button makes its mouseDown()
    // protected, while the one in juce::Component is public.
    static_cast<juce::Component*> (close)->mouseDown (mouseOn (*close, juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE (runMessageLoopUntil ([&] { return openDialog ("okAlert") == nullptr; }, 2000));
    // The OK action would have closed the alert as well, so only the counter shows which way it
    // closed.
    EXPECT_EQ (oks, 0);
}

TEST_F (MainViewWindows, TheOkAlertFitsItsHeightToItsTextsAndStaysCentred)
{
    auto dialog = open (dialogRequest ("okAlert", "directoryOkAlert.xml").asModal());
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (label (*dialog, "titleLabel1")->getText(), "ERROR");
    EXPECT_EQ (button (*dialog, "okButton")->getButtonText(), "OK");

    int oks = 0;
    // The first title becomes empty, the second gets a line and the message another, so the alert
    // has to be fitted again to texts other than those it was loaded with.
    dialog->setAppearCallback ([] (velmo::mvc::ViewController& shown) {
        label (shown, "titleLabel1")->setText ({}, juce::dontSendNotification);
        label (shown, "titleLabel2")->setText ("An error occurred while saving your local backup.", juce::dontSendNotification);
        label (shown, "messageLabel")->setText ("Please try again and if the issue persists, contact support.", juce::dontSendNotification);
    });
    dialog->setButtonAction ("okButton", [&] (velmo::mvc::ViewController& shown) {
        ++oks;
        shown.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
    });
    // The new texts are followed by a new layout, which has to be done before the sizes are read.
    drainMessageQueue();

    auto* alert = dialog->getComponent ("directoryOkAlert").get();
    const auto box = alert->getBounds();
    EXPECT_EQ (box.getWidth(), 402);
    // The width is fixed and centred: (1064 - 402) / 2 = 331.
    EXPECT_EQ (box.getX(), 331);
    const auto ok = dialog->getComponent ("okButton");
    // The button may sit in a container inside the alert, so its bounds are converted to the
    // alert's coordinates before they are compared with the alert's own size. Its centre is then
    // half of 402, which is 201.
    const auto okInAlert = alert->getLocalArea (ok.get(), ok->getLocalBounds());
    EXPECT_EQ (okInAlert.getWidth(), 60);
    EXPECT_EQ (okInAlert.getHeight(), 32);
    EXPECT_EQ (okInAlert.getCentreX(), 201);
    EXPECT_EQ (okInAlert.getBottom() + 24, box.getHeight()) << "24 px below the button";
    // The upper limits show that the labels fit their text. The first title is empty here and
    // still has to keep its width, since only the height may give way.
    for (const auto& [name, highest] : { std::pair<const char*, int> { "titleLabel1", 21 }, { "titleLabel2", 21 }, { "messageLabel", 100 } })
    {
        const auto text = label (*dialog, name)->getBounds();
        EXPECT_LE (text.getHeight(), highest) << name;
        EXPECT_GE (text.getWidth(), 370) << name << ": the line keeps its width, so its text stays centred";
    }
    // The other side of the fit: a title that has text must keep a visible line and not collapse
    // like an empty one.
    EXPECT_GT (label (*dialog, "titleLabel2")->getHeight(), 10);
    EXPECT_LT (box.getHeight(), 200);
    // Half of 758 is 379. One pixel is allowed because an odd height cannot be centred exactly.
    EXPECT_NEAR (box.getCentreY(), 379, 1) << box.toString();

    press (button (*dialog, "okButton"));
    EXPECT_EQ (oks, 1);
    EXPECT_TRUE (runMessageLoopUntil ([&] { return openDialog ("okAlert") == nullptr; }, 2000));
}
} // namespace

TEST_F (MainViewWindows, TheYesCancelAlertRunsEachButtonsCallbacksAroundItsCloseAndNamesAnOverwrite)
{
    using velmo::malvor::common::MalvorDialogViewController;
    // The yes button reads "Overwrite" only for the title spelled with capitals; the same words in
    // lower case keep "Yes", so the comparison minds the case. The close button is expected to run
    // no callback at all.
    const struct
    {
        const char* title;
        const char* pressed;
        const char* yesText;
        const char* calls;
    } cases[] = {
        { "Overwrite Preset", "yesButton", "Overwrite", "yes(open),afterYes" },
        { "overwrite preset", "cancelButton", "Yes", "cancel(open),afterCancel" },
        { "Delete Preset", "closeButton", "Yes", "" },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.title);
        juce::StringArray calls;
        // Makes a callback that writes its name to the record and, if asked, whether the alert was
        // still open when it ran. The name and the flag are copied because they are parameters of
        // `step` and gone when it returns.
        const auto step = [&] (const char* name, bool askOpen) {
            return [&calls, name, askOpen, this] {
                calls.add (juce::String (name) + (askOpen ? (openDialog ("yesCancelAlert") != nullptr ? "(open)" : "(closed)") : ""));
            };
        };
        // The callbacks are not passed in pairs: first the two that run before the closing, yes
        // and cancel, then the two that run after it in the same order.
        MalvorDialogViewController::showYesCancelAlert (*root(), row.title, "Are you sure you want to overwrite", "'Lead'?",
                                                        step ("yes", true), step ("cancel", true), step ("afterYes", false),
                                                        step ("afterCancel", false));
        drainMessageQueue();
        auto dialog = openDialog ("yesCancelAlert");
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (label (*dialog, "titleLabel1")->getText(), row.title);
        EXPECT_EQ (label (*dialog, "messageLabel")->getText(), "'Lead'?");
        EXPECT_EQ (button (*dialog, "yesButton")->getButtonText(), row.yesText);
        EXPECT_EQ (button (*dialog, "cancelButton")->getButtonText(), "Cancel");
        EXPECT_EQ (dialog->getComponent ("directoryYesCancelAlert")->getBounds(), juce::Rectangle<int> (315, 279, 434, 200));

        auto* target = button (*dialog, row.pressed);
        ASSERT_NE (target, nullptr);
        // The close button acts on the press, the other two on a click, so each is driven by the
        // event it listens to.
        if (juce::String (row.pressed) == "closeButton")
            static_cast<juce::Component*> (target)->mouseDown (mouseOn (*target, juce::ModifierKeys::leftButtonModifier));
        else
            target->triggerClick();
        EXPECT_TRUE (runMessageLoopUntil ([&] { return openDialog ("yesCancelAlert") == nullptr; }, 2000));
        // The joined record checks the order, the number of calls and the absence of the other
        // button's callbacks in one comparison.
        EXPECT_EQ (calls.joinIntoString (","), row.calls);
    }
}

TEST_F (MainViewWindows, ACustomAlertLaysItsButtonsOutFromTheRightAndItsCloseButtonRunsNothing)
{
    using Dialog = velmo::malvor::common::MalvorDialogViewController;
    juce::StringArray calls;
    // Each callback writes its own word, so the record would show which one had run by mistake.
    const auto note = [&calls] (const char* what) { return [&calls, what] { calls.add (what); }; };
    auto alert = Dialog::showNiceCustomAlert (*root(), "Virtual Device Preset Overwrite", "Are you sure?",
                                              { Dialog::ButtonInfo { Dialog::ButtonType::cancel, note ("cancel"), note ("afterCancel") },
                                                Dialog::ButtonInfo { Dialog::ButtonType::overwrite, note ("overwrite"), note ("afterOverwrite") } },
                                              std::nullopt);
    drainMessageQueue();
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getComponent ("buttonsView")->getWidth(), 428);
    // Overwrite is given last and stands furthest to the right, with Cancel 64 pixels to its left.
    EXPECT_EQ (alert->getComponent ("overwriteButton")->getX(), 346);
    EXPECT_EQ (alert->getComponent ("cancelButton")->getX(), 282);
    // The document contains all the kinds of button, and those that were not asked for must be
    // hidden, not just left without an action.
    for (const char* hidden : { "yesButton", "noButton", "deleteButton", "okButton" })
        EXPECT_FALSE (alert->getComponent (hidden)->isVisible()) << hidden;
    EXPECT_TRUE (alert->getComponent ("overwriteButton")->isVisible());
    EXPECT_FALSE (alert->getComponent ("checkboxAndLabelContainer")->isVisible());

    auto* close = button (*alert, "closeButton");
    ASSERT_NE (close, nullptr);
    static_cast<juce::Component*> (close)->mouseDown (mouseOn (*close, juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE (runMessageLoopUntil ([&] { return openDialog ("modalView") == nullptr; }, 2000));
    // Neither the buttons' callbacks nor those meant for after the closing may run: the close
    // button is not treated as a cancel.
    EXPECT_TRUE (calls.isEmpty()) << calls.joinIntoString (",");
}
