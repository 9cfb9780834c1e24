#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"

#include <optional>
#include <vector>

namespace velmo::malvor::common
{
/** The base of the application's modal dialogs: a framework dialog with the application's
    observations and later calls. */
class MalvorDialogViewController : public BaseMalvorViewController<velmo::mvc::GenericDialogViewController>
{
public:
    static constexpr const char* defaultChildType = "malvorDialogViewController";

    using BaseMalvorViewController::BaseMalvorViewController;
    ~MalvorDialogViewController() override = default;

    /** A modal alert "okAlert" over the window with one OK button: the view with a header
        ("directoryOkAlertWithTitle.xml") when the first title is given, else the one without
        ("directoryOkAlert.xml"); the texts fill "titleLabel1", "titleLabel2" and
        "messageLabel" at every appearance. OK runs the callback, when given, and closes it. */
    static void showOkAlert (velmo::mvc::ViewController& parent, const juce::String& firstTitle, const juce::String& secondTitle,
                             const juce::String& message, std::function<void()> onOk);

    /** A modal alert "yesCancelAlert" over the window ("directoryYesCancelAlert.xml") with a
        header, the question and the message in "titleLabel1", "titleLabel2" and "messageLabel".
        Cancel runs onCancel, closes, then afterCancel; Yes runs onYes, closes, then afterYes. The
        yes button reads "Overwrite" when the first title is exactly "Overwrite Preset". The close
        button closes it without running any of them. */
    static void showYesCancelAlert (velmo::mvc::ViewController& parent, const juce::String& firstTitle, const juce::String& secondTitle,
                                    const juce::String& message, std::function<void()> onYes, std::function<void()> onCancel,
                                    std::function<void()> afterYes, std::function<void()> afterCancel);

    /** The question before the unit is unlinked from the cloud account ("modalView", from
        "cloudUnlinkAlertWindow.xml"), over the window: "okButton" signs the account out for the
        unit and tells the unit; "cancelButton" and Escape close it; it closes by itself when
        the account signs out by other means. */
    static void showUnlinkUserAlert (velmo::mvc::ViewController* parent);
    /** The buttons of the custom alert: "yesButton" "Yes", "noButton" "No", "cancelButton"
        "Cancel", "deleteButton" "Delete", "overwriteButton" "Overwrite", "okButton" "Ok". */
    enum class ButtonType
    {
        yes = 0,
        no = 1,
        cancel = 2,
        deleteItem = 3,
        overwrite = 4,
        ok = 5
    };

    /** One button of the custom alert: on a click its action runs, the alert closes, then the
        follow-up runs. */
    struct ButtonInfo
    {
        ButtonType type = ButtonType::ok;
        std::function<void()> onClick;
        std::function<void()> afterClose;
    };

    /** The custom alert's checkbox line: its text and what a toggle does. */
    struct CheckboxInfo
    {
        juce::String text;
        std::function<void (bool)> onToggle;
    };

    /** The modal alert "modalView" over the window ("malvorDialogModalAutoView.xml") with the
        title, the message and the listed buttons, right-aligned in list order 8 px apart; the
        others stay hidden. Answers the dialog, or null when none was obtained. */
    static std::shared_ptr<velmo::mvc::GenericDialogViewController> showNiceCustomAlert (velmo::mvc::ViewController& parent, const juce::String& title,
                                                                                         const juce::String& message, const std::vector<ButtonInfo>& buttons,
                                                                                         const std::optional<CheckboxInfo>& checkbox);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MalvorDialogViewController)
};
} // namespace velmo::malvor::common
