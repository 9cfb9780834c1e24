/*
 * Offers two resets of different reach, each behind a warning dialog. An action builds the
 * warning's text and the command that belongs to it, and showWarning() puts both into the dialog.
 * The command is sent only from the dialog's Reset button; Cancel and Escape just close it. The
 * page's own descriptions are set once, when its view loads.
 */
#include "app/ui/settings/DeviceSettingsFactoryResetViewController.h"

#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/settings/SettingsPageLabels.h"
#include "app/ui/settings/SettingsUnitLink.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"

namespace velmo::malvor::common
{
namespace
{
juce::Colour highlight() { return layout::paletteColour (14); }
juce::Colour grey() { return layout::paletteColour (12); }

// Serves both the page and the dialog. It does nothing while the view isn't loaded, or when the
// named component is missing or of another type, as the cast then gives null.
void setRuns (velmo::mvc::ViewController& screen, const char* name, const std::vector<velmo::layout::MultiTextLabel::TextItem>& runs)
{
    if (auto label = screen.isViewLoaded() ? std::dynamic_pointer_cast<velmo::layout::MultiTextLabel> (screen.getComponent (name)) : nullptr)
        label->setTextItems (runs);
}
} // namespace

void DeviceSettingsFactoryResetViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("factoryReset", [this] (const ActionArguments&) {
        // The empty title leaves the dialog's name label as its view defines it; the settings
        // reset passes a title of its own.
        showWarning ({},
                     { settingsTextRun ("Warning! ", grey(), true),
                       settingsTextRun ("After pressing Reset, the device will be restored\nto factory settings, and ", grey()),
                       settingsTextRun ("all data will be lost. ", grey(), true),
                       settingsTextRun ("Your Brantel\naccount will also be logged out of this unit.", grey()) },
                     "the factory reset", [] (const GeneralSettingsMessageSender& sender) { return sender.factoryReset(); });
    });
    registerAction ("resetSettings", [this] (const ActionArguments&) {
        // The type name is filled in when the action runs, so the text names the unit current at
        // that moment.
        showWarning ("Reset Settings - Warning!",
                     { settingsTextRun (juce::String ("This will restore DEVICE_NAME to its default settings.\n").replace ("DEVICE_NAME", currentDeviceTypeName()),
                                        grey()),
                       settingsTextRun ("User data (Presets, Captures, etc...) will not be removed.", grey()) },
                     "the settings reset", [] (const GeneralSettingsMessageSender& sender) { return sender.resetSettings(); });
    });
}

void DeviceSettingsFactoryResetViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    setRuns (*this, "resetSettingsDescriptionLabel",
             { settingsTextRun ("Reset Settings ", highlight(), true),
               settingsTextRun (juce::String ("will restore DEVICE_NAME to its default settings. User data (Presets, Captures, etc.) will not be removed.")
                                    .replace ("DEVICE_NAME", currentDeviceTypeName()),
                                grey()) });
    setRuns (*this, "factoryResetDescriptionLabel",
             { settingsTextRun ("Factory Reset ", highlight(), true),
               settingsTextRun ("will remove all user data and the device will be restored to factory\nsettings.", grey()) });
}

void DeviceSettingsFactoryResetViewController::showWarning (const juce::String& title, const TextItems& description, const juce::String& what,
                                                             std::function<bool (const GeneralSettingsMessageSender&)> command)
{
    // Both warnings use the same dialog name, so an existing child may come back. The buttons'
    // actions and the texts are therefore set on each call, and the dialog carries the command of
    // the latest warning.
    auto dialog = getOrCreateChild<velmo::mvc::GenericDialogViewController> (
        velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().withName (warningDialogName).withType ("genericDialogViewController").withView (warningDialogView).asModal());
    if (dialog == nullptr)
        return;

    // Takes the dialog as its argument and captures nothing, so the handlers stored in the dialog
    // hold no pointer back to it.
    const auto close = [] (velmo::mvc::ViewController& shown) { shown.closeSelf (AllowClosing::TopLevelOnly); };
    dialog->addKeyPressAction (velmo::mvc::GenericDialogViewController::KeyPressSpec { juce::KeyPress::escapeKey, 0 }, close);
    dialog->setButtonAction ("cancelButton", close);
    // Nothing reaches the unit before the user presses Reset.
    dialog->setButtonAction ("resetButton", [close, what, command] (velmo::mvc::ViewController& shown) {
        // The command and its description were copied into this handler, because it runs after
        // showWarning() has returned and its reference parameters may no longer exist.
        sendGeneralSettings (what, command);
        close (shown);
    });
    // The texts wait for the dialog to appear, as its labels can be reached only once its view is
    // loaded. Title and description are copied for the same reason as the command.
    dialog->setAppearCallback ([title, description] (velmo::mvc::ViewController& shown) {
        if (auto name = shown.isViewLoaded() ? std::dynamic_pointer_cast<velmo::layout::TextLabel> (shown.getComponent ("nameLabel")) : nullptr;
            name != nullptr && title.isNotEmpty())
            name->setText (title, juce::dontSendNotification);
        setRuns (shown, "descLabel", description);
    });
}
} // namespace velmo::malvor::common
