/*
 * Turns typed HID results and device information into English text. Only logError writes to the
 * log; describeDevice just returns its text, so the caller decides where it goes. Neither keeps
 * any state between calls.
 */
#include "app/usb/HidLogger.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::usb
{
JUCE_IMPLEMENT_SINGLETON (HidLogger)

namespace
{
juce::String failureText (const HidResult& failure)
{
    switch (failure.kind)
    {
        case HidResult::Kind::disconnected: return "Device is disconnected";
        case HidResult::Kind::nothing: return "No bytes transferred";
        // A result of kind bytes is not a failure, so it gets the same catch-all text as an
        // unspecified error.
        case HidResult::Kind::bytes:
        case HidResult::Kind::error: break;
    }
    return "UNKNOWN HID ERROR";
}

juce::String busName (int busType)
{
    switch (busType)
    {
        case 1: return "USB";
        case 2: return "Bluetooth";
        case 3: return "I2C";
        case 4: return "SPI";
        default: return "Unknown";
    }
}
} // namespace

juce::String HidLogger::logError (const juce::String& prefix, const HidResult& failure)
{
    // No separator is added, so the prefix must end with its own space or colon.
    auto text = prefix + failureText (failure);
    VELMO_LOG_ERROR (text);
    return text;
}

juce::String HidLogger::describeDevice (const HidDeviceInfo* device) const
{
    if (device == nullptr)
        return "INVALID HID DEVICE";

    juce::String text ("\n");
    // Each entry starts with a line break, so the text opens with two and ends with none. Numbers
    // are decimal: release 0x0100 prints as 256.
    const auto line = [&text] (const char* label, const juce::String& value) { text << "\n" << label << ": " << value; };
    line ("Vendor ID", device->vendorId);
    line ("Product ID", device->productId);
    line ("Serial Number", device->serialNumber);
    line ("Release Number", juce::String (device->releaseNumber));
    line ("Manufacturer", device->manufacturer);
    line ("Product", device->product);
    line ("Usage Page", juce::String (device->usagePage));
    line ("Usage", juce::String (device->usage));
    line ("Interface Number", juce::String (device->interfaceNumber));
    line ("Bus Type", busName (device->busType));
    return text;
}
} // namespace velmo::malvor::usb
