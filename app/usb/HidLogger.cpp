#include "app/usb/HidLogger.h"

namespace velmo::malvor::usb
{
JUCE_IMPLEMENT_SINGLETON (HidLogger)
} // namespace velmo::malvor::usb
