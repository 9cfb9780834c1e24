#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::malvor::debugger
{
/** The debug panel's "Audio settings" tab: one button that opens JUCE's audio device selector
    over the application's audio device manager. Closing the dialog posts
    "audioSettingsClosedNotification", also when the panel went meanwhile. */
class AudioSettingsTabComponent : public juce::Component
{
public:
    static constexpr const char* closedNotification = "audioSettingsClosedNotification";

    AudioSettingsTabComponent();
    ~AudioSettingsTabComponent() override;

    void resized() override;

    /** The modal dialog of the selector over the device manager. */
    void showAudioSettingsDialog (juce::AudioDeviceManager& deviceManager);
    /** A message box: without the services there is no device manager to show. */
    void showAudioSettingsError();

    juce::TextButton& getButton() noexcept { return *button; }

private:
    void setupButton();

    std::unique_ptr<juce::Label> label;
    std::unique_ptr<juce::TextButton> button;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioSettingsTabComponent)
};
} // namespace velmo::malvor::debugger
