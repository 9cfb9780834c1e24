#pragma once

#include "app/usb/senders/GeneralSettingsMessageSender.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace velmo::malvor::common
{
class UsbController;

/** The connected unit's data sender for a settings request; null without a unit (unplugged
    while the settings window is open), which logs one WARN line naming what is not sent. */
UsbController* settingsUnitFor (const juce::String& what);

/** Hands the connected unit's general-settings sender to the function and answers what it
    does; without a unit nothing is sent, as settingsUnitFor says, and the answer is false. */
bool sendGeneralSettings (const juce::String& what, const std::function<bool (const GeneralSettingsMessageSender&)>& send);
} // namespace velmo::malvor::common
