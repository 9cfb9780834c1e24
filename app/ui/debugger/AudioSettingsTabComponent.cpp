/*
 * Puts a label and a button on a debug tab and opens a modal audio device selector when the button
 * is clicked. The click looks the device manager up through the service provider each time, and
 * shows an error box if the provider or its audio service is missing. The dialog lives apart from
 * the tab and is deleted when dismissed.
 */
#include "app/ui/debugger/AudioSettingsTabComponent.h"

#include "app/audio/AudioService.h"
#include "app/core/NotificationService.h"
#include "app/services/ServiceProvider.h"

#include "velmo_mvc/mvc/notifications/Notification.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace velmo::malvor::debugger
{
AudioSettingsTabComponent::AudioSettingsTabComponent()
    : label (std::make_unique<juce::Label> ("audioSettingsLabel", "AUDIO SETTINGS")),
      button (std::make_unique<juce::TextButton> ("SHOW AUDIO SETTINGS"))
{
    setName ("Audio settings");
    setupButton();
    addAndMakeVisible (*label);
    addAndMakeVisible (*button);
}

AudioSettingsTabComponent::~AudioSettingsTabComponent() = default;

void AudioSettingsTabComponent::resized()
{
    label->setBounds (20, 20, 250, 25);
    button->setBounds (20, 50, 250, 25);
}

void AudioSettingsTabComponent::setupButton()
{
    // A click does not create the service provider; without an existing one it leads to the error
    // box.
    button->onClick = [this]
    {
        auto* provider = ServiceProvider::getInstanceWithoutCreating();
        if (auto* audio = provider != nullptr ? provider->getAudioService() : nullptr)
            showAudioSettingsDialog (audio->getDeviceManager());
        else
            showAudioSettingsError();
    };
}

void AudioSettingsTabComponent::showAudioSettingsDialog (juce::AudioDeviceManager& deviceManager)
{
    // Allows 0 to 256 inputs and outputs, offers MIDI inputs and a MIDI output, lists channels as
    // stereo pairs and leaves the advanced options in view. The selector holds the manager by
    // reference, so the manager must outlive the dialog.
    auto selector = std::make_unique<juce::AudioDeviceSelectorComponent> (deviceManager, 0, 256, 0, 256, true, true, true, false);
    // The window takes its size from the content, so this comes before create.
    selector->setSize (500, 400);

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = "Audio Settings";
    options.dialogBackgroundColour = juce::Colours::black;
    options.content.setOwned (selector.release());
    options.componentToCentreAround = this;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;

    auto* dialog = options.create();
    // The notification goes whether or not the tab is still there, so the callback holds nothing of it.
    dialog->enterModalState (true, juce::ModalCallbackFunction::create ([] (int)
    {
        velmo::mvc::Notification notification;
        notification.setName (closedNotification);
        NotificationService::getInstance()->sendNotification (notification);
    }), true);
}

void AudioSettingsTabComponent::showAudioSettingsError()
{
    juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                      .withIconType (juce::MessageBoxIconType::WarningIcon)
                                      .withTitle ("Audio Settings Error")
                                      .withMessage ("Cannot open Audio Settings")
                                      .withButton ("Close"),
                                  nullptr);
}
} // namespace velmo::malvor::debugger
