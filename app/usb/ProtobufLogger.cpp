#include "app/usb/ProtobufLogger.h"

namespace velmo::malvor::usb
{
JUCE_IMPLEMENT_SINGLETON (ProtobufLogger)
} // namespace velmo::malvor::usb
