#pragma once

#include "app/usb/receivers/MessageReceiverRegistry.h"

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::usb
{
/** Adds one unit's receivers of the settings and front-panel families: I/O settings,
    general settings, global EQ, tempo, looper, MIDI settings, master volume, tuner, mode,
    gig view, CPU load and diagnostics, each over the given main model (the application's
    when null). */
void addSettingsReceivers (MessageReceiverRegistry& registry, mvc::ModelNode* mainModel = nullptr);
} // namespace velmo::malvor::usb
