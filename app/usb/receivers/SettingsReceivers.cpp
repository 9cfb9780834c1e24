#include "app/usb/receivers/SettingsReceivers.h"

#include "app/usb/receivers/CPULoadMessageReceiver.h"
#include "app/usb/receivers/DiagnosticsMessageReceiver.h"
#include "app/usb/receivers/GeneralSettingsMessageReceiver.h"
#include "app/usb/receivers/GlobalEQMessageReceiver.h"
#include "app/usb/receivers/GlobalTempoMessageReceiver.h"
#include "app/usb/receivers/IOSettingsMessageReceiver.h"
#include "app/usb/receivers/LooperMessageReceiver.h"
#include "app/usb/receivers/MIDISettingsMessageReceiver.h"
#include "app/usb/receivers/MasterVolumeMessageReceiver.h"
#include "app/usb/receivers/ModeMessageReceiver.h"
#include "app/usb/receivers/ShowGigViewMessageReceiver.h"
#include "app/usb/receivers/TunerMessageReceiver.h"

namespace velmo::malvor::usb
{
void addSettingsReceivers (MessageReceiverRegistry& registry, mvc::ModelNode* main)
{
    using T = MalvorMessageType;
    registry.add (T::IOSettings, std::make_unique<IOSettingsMessageReceiver> (main));
    registry.add (T::GeneralSettings, std::make_unique<GeneralSettingsMessageReceiver> (main));
    registry.add (T::GlobalEQ, std::make_unique<GlobalEQMessageReceiver> (main));
    registry.add (T::GlobalTempo, std::make_unique<GlobalTempoMessageReceiver> (main));
    registry.add (T::Looper, std::make_unique<LooperMessageReceiver> (main));
    registry.add (T::MIDISettings, std::make_unique<MIDISettingsMessageReceiver> (main));
    registry.add (T::MasterVolume, std::make_unique<MasterVolumeMessageReceiver> (main));
    registry.add (T::Tuner, std::make_unique<TunerMessageReceiver> (main));
    registry.add (T::Mode, std::make_unique<ModeMessageReceiver> (main));
    registry.add (T::ShowGigView, std::make_unique<ShowGigViewMessageReceiver> (main));
    registry.add (T::CPULoad, std::make_unique<CPULoadMessageReceiver> (main));
    registry.add (T::Diagnostics, std::make_unique<DiagnosticsMessageReceiver> (main));
}
} // namespace velmo::malvor::usb
