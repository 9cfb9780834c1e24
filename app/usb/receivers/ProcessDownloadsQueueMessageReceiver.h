#pragma once

#include "app/usb/receivers/MessageReceiver.h"

namespace velmo::malvor::usb
{
/** Accepts the unit's downloads-queue reports; nothing is read from them. */
class ProcessDownloadsQueueMessageReceiver : public MessageReceiver
{
public:
    int handleMessage (const DeviceMessage&) override { return handled; }
};
} // namespace velmo::malvor::usb
