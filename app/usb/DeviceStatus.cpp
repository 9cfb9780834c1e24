/*
 * Maps device error codes to the texts shown in a status, whose default text also comes from here.
 */
#include "app/usb/DeviceStatus.h"

namespace velmo::malvor::usb
{
juce::String deviceErrorText (int errorCode)
{
    static const juce::StringArray texts { "No Error",
                                           "Undefined Error",
                                           "Message Parser Failed",
                                           "Invalid Cloud Endpoint",
                                           "Invalid Device State",
                                           "Invalid Model Repo Data",
                                           "Invalid Module Stats Data" };
    // Negative codes fail the range check too: 6 gives the last text, while -1 and 7 both give
    // "Undefined Error".
    return juce::isPositiveAndBelow (errorCode, texts.size()) ? texts[errorCode] : texts[1];
}
} // namespace velmo::malvor::usb
