/*
 * Puts up the application's modal alerts as generic dialogs attached to the root, each laid out by
 * an XML view. Each show function asks the parent for a named child, gives up quietly if it gets
 * none, then wires it: an appear callback fills or watches the view, and button actions run the
 * caller's functions around closeSelf(). Work on labels and focus waits for the appear callback
 * because it needs a loaded view. The caller's texts and functions are captured by value, as the
 * callbacks can run after the show function has returned.
 */
#include "app/ui/shell/MalvorDialogViewController.h"

#include "app/state/MainStateController.h"
#include "app/state/UnlinkUserTask.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"

#include <cmath>
#include <stdexcept>

namespace velmo::malvor::common
{
namespace
{
/** The alert's two titles and message, each into its label when the view has it. */
void setAlertTexts (velmo::mvc::ViewController& shown, const juce::String& firstTitle, const juce::String& secondTitle, const juce::String& message)
{
    // The view and its tree are used without a null test, so callers must check isViewLoaded()
    // first, as both appear callbacks do.
    auto* tree = shown.getView()->getTree();
    const std::pair<const char*, juce::String> texts[] = { { "titleLabel1", firstTitle }, { "titleLabel2", secondTitle }, { "messageLabel", message } };
    for (const auto& [name, text] : texts)
        if (auto label = tree->getComponent<velmo::layout::TextLabel> (name))
            label->setText (text, juce::dontSendNotification);
}

/** Keyboard focus to the alert's button, once it shows. */
void focusAlertButton (velmo::mvc::ViewController& shown, const char* name)
{
    // JUCE expects a component to be on screen when it takes the focus, hence the isShowing()
    // test. A view without the named button leaves the focus where it is.
    if (auto button = shown.getComponent (name); button != nullptr && button->isShowing())
        button->grabKeyboardFocus();
}
} // namespace

void MalvorDialogViewController::showOkAlert (velmo::mvc::ViewController& parent, const juce::String& firstTitle, const juce::String& secondTitle,
                                              const juce::String& message, std::function<void()> onOk)
{
    const auto view = firstTitle.isNotEmpty() ? "directoryOkAlertWithTitle.xml" : "directoryOkAlert.xml";
    auto dialog = parent.getOrCreateChild<velmo::mvc::GenericDialogViewController> (
        velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().withName ("okAlert").withType ("genericDialogViewController").withView (view).asModal());
    if (dialog == nullptr)
        return;

    // The strings are copied into the callback because the parameters are references to the
    // caller's objects, which may be gone when the dialog appears.
    dialog->setAppearCallback ([firstTitle, secondTitle, message] (velmo::mvc::ViewController& shown) {
        if (! shown.isViewLoaded())
            return;
        setAlertTexts (shown, firstTitle, secondTitle, message);
        focusAlertButton (shown, "okButton");
    });
    dialog->setButtonAction ("okButton", [onOk] (velmo::mvc::ViewController& shown) {
        // Calling an empty std::function throws std::bad_function_call, so a caller with nothing
        // to run on OK may pass an empty one and the click just closes the alert.
        if (onOk)
            onOk();
        shown.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
    });
}

void MalvorDialogViewController::showYesCancelAlert (velmo::mvc::ViewController& parent, const juce::String& firstTitle,
                                                     const juce::String& secondTitle, const juce::String& message, std::function<void()> onYes,
                                                     std::function<void()> onCancel, std::function<void()> afterYes,
                                                     std::function<void()> afterCancel)
{
    auto dialog = parent.getOrCreateChild<velmo::mvc::GenericDialogViewController> (velmo::mvc::ModalWrapperControllerOptions()
                                                                                         .attachedToRoot()
                                                                                         .withName ("yesCancelAlert")
                                                                                         .withType ("genericDialogViewController")
                                                                                         .withView ("directoryYesCancelAlert.xml")
                                                                                         .asModal());
    if (dialog == nullptr)
        return;

    dialog->setAppearCallback ([firstTitle, secondTitle, message] (velmo::mvc::ViewController& shown) {
        if (! shown.isViewLoaded())
            return;
        setAlertTexts (shown, firstTitle, secondTitle, message);
        focusAlertButton (shown, "yesButton");
        // The title doubles as the switch for the button text, and the comparison is exact and
        // case-sensitive: "Overwrite preset" would keep the text the view gives the button.
        // Changing or translating the title at a call site therefore also changes the button.
        if (firstTitle == "Overwrite Preset")
            if (auto yes = shown.getView()->getTree()->getComponent<juce::Button> ("yesButton"))
                yes->setButtonText ("Overwrite");
    });
    // Gives both buttons the same sequence: before, close, after. The reference to dialog is sound
    // only because bind is used within this function; the inner action outlives it and so owns the
    // two functions it was given.
    const auto bind = [&dialog] (const char* name, std::function<void()> before, std::function<void()> after) {
        dialog->setButtonAction (name, [before = std::move (before), after = std::move (after)] (velmo::mvc::ViewController& shown) {
            if (before)
                before();
            shown.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
            if (after)
                after();
        });
    };
    // Each of the four functions is moved once into the action of its own button, so the
    // parameters must not be used after these two calls.
    bind ("cancelButton", std::move (onCancel), std::move (afterCancel));
    bind ("yesButton", std::move (onYes), std::move (afterYes));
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
    // Watches the account while the question is up. If the main state, its model or the "cloud"
    // node is absent, nothing is observed, and the dialog then closes only through its buttons or
    // Escape.
    dialog->setAppearCallback ([] (velmo::mvc::ViewController& shown) {
        auto* main = getMainStateController();
        auto* model = main != nullptr ? main->getMainModel() : nullptr;
        auto cloud = model != nullptr ? model->getSubModel ("cloud") : nullptr;
        if (cloud == nullptr)
            return;
        // The observer callback is registered on this very node, so it holds the node weakly and
        // does not keep it alive by itself.
        std::weak_ptr<velmo::mvc::ModelNode> weakCloud = cloud;
        const velmo::mvc::ModelObserverSpec signedOut (juce::StringArray { "loggedIn" }, velmo::mvc::ModelObserverSpec::didChangeLate,
                                                       [&shown, weakCloud] {
                                                           auto node = weakCloud.lock();
                                                           // A change that arrives while the view is not
                                                           // attached is ignored, since there is no visible
                                                           // question to take away.
                                                           if (! shown.isViewAttached())
                                                               return;
                                                           // A missing node and a property that was never set
                                                           // both give a void value, which counts as signed
                                                           // out. So void or false closes the dialog, while
                                                           // true leaves it open.
                                                           const auto value = node != nullptr ? node->get ("loggedIn") : juce::var();
                                                           if (value.isVoid() || ! static_cast<bool> (value))
                                                               shown.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
                                                       });
        shown.observeModel (cloud, signedOut, 0);
    });
    dialog->setButtonAction ("okButton", [] (velmo::mvc::ViewController& shown) {
        // The unlink task is started before the dialog closes. Without a main state there is
        // nothing to unlink and the click only closes the dialog.
        if (auto* main = getMainStateController())
            UnlinkUserTask (*main, true).execute();
        shown.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
    });
    dialog->setButtonAction ("cancelButton", [] (velmo::mvc::ViewController& shown) {
        shown.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
    });
}

namespace
{
// Translates a button type into the component name that the view lookup and the button action both
// use, so the two cannot drift apart.
const char* buttonName (MalvorDialogViewController::ButtonType type)
{
    // The enum value is the index, so this order must match ButtonType: overwrite is 4 and gives
    // "overwriteButton". A new type needs its name added at the same position.
    static const char* const names[] = { "yesButton", "noButton", "cancelButton", "deleteButton", "overwriteButton", "okButton" };
    const auto index = static_cast<int> (type);
    // ButtonType can hold a number outside its enumerators through a cast; such a value throws
    // here instead of reading past the array.
    if (index < 0 || index >= (int) std::size (names))
        throw std::out_of_range ("unordered_map::at: key not found");
    return names[index];
}
} // namespace

std::shared_ptr<velmo::mvc::GenericDialogViewController> MalvorDialogViewController::showNiceCustomAlert (
    velmo::mvc::ViewController& parent, const juce::String& title, const juce::String& message, const std::vector<ButtonInfo>& buttons,
    const std::optional<CheckboxInfo>& checkbox)
{
    auto dialog = parent.getOrCreateChild<velmo::mvc::GenericDialogViewController> (velmo::mvc::ModalWrapperControllerOptions()
                                                                                        .attachedToRoot()
                                                                                        .withName ("modalView")
                                                                                        .withType ("genericDialogViewController")
                                                                                        .withView ("malvorDialogModalAutoView.xml")
                                                                                        .asModal());
    if (dialog == nullptr)
        return nullptr;

    // The returned names are dropped on purpose: the loop makes an invalid type throw here, in the
    // caller's own call and before any callback is set, not later while the dialog is appearing.
    for (const auto& info : buttons)
        buttonName (info.type);

    // Runs at each appearance and derives everything again from its own copies of the title,
    // message, button list and checkbox.
    dialog->setAppearCallback ([title, message, buttons, checkbox] (velmo::mvc::ViewController& shown) {
        if (! shown.isViewLoaded() || shown.getView() == nullptr || shown.getView()->getTree() == nullptr)
            return;
        auto view = shown.getView();
        auto* tree = view->getTree();
        if (auto label = tree->getComponent<velmo::layout::TextLabel> ("titleLabel"))
            label->setText (title, juce::dontSendNotification);
        if (auto label = tree->getComponent<velmo::layout::TextLabel> ("message"))
            label->setText (message, juce::dontSendNotification);
        // Visibility is set either way, so the line is hidden when no checkbox was given, whatever
        // the view starts with.
        if (auto container = tree->findComponent ("checkboxAndLabelContainer"))
            container->setVisible (checkbox.has_value());
        if (checkbox.has_value())
            if (auto label = tree->getComponent<velmo::layout::TextLabel> ("checkboxOptionLabel"))
                label->setText (checkbox->text, juce::dontSendNotification);

        auto row = tree->findComponent ("buttonsView");
        int position = row != nullptr ? row->getWidth() : 0;
        // Walks the list backwards from the row's full width, so the last button ends up
        // rightmost. With a row 300 wide and the list cancel (90), yes (80), yes gets 300 - (80 +
        // 8) = 212 and cancel gets 212 - (90 + 8) = 114.
        for (auto info = buttons.rbegin(); info != buttons.rend(); ++info)
        {
            const auto name = buttonName (info->type);
            auto button = tree->findComponent (name);
            // A listed button that the view lacks takes no room: position is left alone and the
            // next one moves into its place.
            if (button == nullptr)
                continue;
            position = (int) std::floor (position - (button->getWidth() + 8));
            view->setNodeBounds (name, "rx:" + juce::String (position) + "px, ry:0px, w:" + juce::String (button->getWidth()) + "px, h:"
                                           + juce::String (button->getHeight()) + "px");
            button->setVisible (true);
        }
        // back() on an empty vector is undefined, hence the test. The focus goes to the last
        // listed button, so list order also decides which one the keyboard acts on first.
        if (! buttons.empty())
            if (auto last = tree->findComponent (buttonName (buttons.back().type)); last != nullptr && last->isShowing())
                last->grabKeyboardFocus();
    });

    // The toggle is looked up again at each click and its state passed on; this action does not
    // close the alert. A missing component or one that is not a juce::Button is ignored.
    if (checkbox.has_value())
        dialog->setButtonAction ("checkboxOptionToggle", [onToggle = checkbox->onToggle] (velmo::mvc::ViewController& shown) {
            auto toggle = shown.getComponent ("checkboxOptionToggle");
            if (auto* button = dynamic_cast<juce::Button*> (toggle.get()); button != nullptr && onToggle)
                onToggle (button->getToggleState());
        });

    // The two functions are copied out of each entry, because the vector belongs to the caller.
    // afterClose runs once closeSelf() has returned, which suits work that must not start while
    // the alert is still being handled.
    for (auto info = buttons.rbegin(); info != buttons.rend(); ++info)
        dialog->setButtonAction (buttonName (info->type), [onClick = info->onClick, afterClose = info->afterClose] (velmo::mvc::ViewController& shown) {
            if (onClick)
                onClick();
            shown.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
            if (afterClose)
                afterClose();
        });
    return dialog;
}
} // namespace velmo::malvor::common
