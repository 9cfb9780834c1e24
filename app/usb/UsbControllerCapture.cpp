// The capture wizard's requests, sent by the capture version that is open.
#include "app/usb/UsbController.h"

#include "app/usb/receivers/CaptureModelWrites.h"
#include "app/usb/senders/VelmoCapture2MessageSender.h"
#include "app/usb/senders/VelmoCaptureMessageSender.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::malvor::common
{
namespace
{
// These are the model's values, counted from 0. The argument of openCaptureDialog counts from 1,
// so the two must not be mixed.
constexpr int version1 = 0;
constexpr int version2 = 1;
// Closing the second version's dialog is an ordinary state update with this value; the first
// version has a dialog message for it instead.
constexpr int closedState = 6;

// Port values travel as floats, so a switch becomes exactly 1 or 0.
constexpr float asSwitch (bool on)
{
    return on ? 1.0f : 0.0f;
}

/** The sender of the selected version given to the call; false, with nothing sent, for none. */
template <typename Call1, typename Call2>
bool bySelectedVersion (int version, usb::DataSender* to, Call1&& first, Call2&& second)
{
    // The sender is a temporary that lives only for this call, so a callable must not keep a
    // reference to it. Two callables are needed because the versions have separate sender classes;
    // only the chosen one runs, and its answer is passed back.
    if (version == version1)
        return first (VelmoCaptureMessageSender (to));
    if (version == version2)
        return second (VelmoCapture2MessageSender (to));
    return false;
}
} // namespace

int UsbController::selectedCaptureVersion () const
{
    // Holding the shared pointer keeps the capture model alive while its property is read.
    std::shared_ptr<mvc::ModelNode> captureModel =
        mainModel != nullptr ? mainModel->getSubModel (usb::capture::velmoCapture) : nullptr;
    // Without a main model or capture model this gives 0, so requests then go to the first
    // version.
    const int version = captureModel != nullptr ? captureModel->get<int> (usb::capture::selectedCaptureVersion) : 0;
    // Any other number, 2 for example, becomes -1, which matches neither version and makes
    // bySelectedVersion return false.
    return version == version1 || version == version2 ? version : -1;
}

bool UsbController::openCaptureDialog (int version)
{
    // Compared with plain 1 and 2, not with the constants above: here 1 means the first version,
    // whereas in the model 1 means the second.
    if (version == 1)
        return VelmoCaptureMessageSender (this).showDialog (true, true);
    if (version == 2)
        return VelmoCapture2MessageSender (this).showDialog (true);
    return false;
}

bool UsbController::closeCaptureDialog ()
{
    return bySelectedVersion (
        selectedCaptureVersion (), this,
        [] (const VelmoCaptureMessageSender& s) { return s.showDialog (false, false); },
        [] (const VelmoCapture2MessageSender& s) { return s.updateState (closedState); });
}

bool UsbController::confirmCaptureDialog ()
{
    // Differs from the opening request only in the second flag: asking sends true and true,
    // confirming true and false, closing false and false.
    return VelmoCaptureMessageSender (this).showDialog (true, false);
}

bool UsbController::setCaptureStep (int step)
{
    // The version is tested first, so nothing is sent while the second version is selected. Step 0
    // goes out as state 1, step 3 as state 4.
    return selectedCaptureVersion () == version1 && VelmoCaptureMessageSender (this).updateState (step + 1);
}

bool UsbController::toggleCaptureCabsim (bool active)
{
    return bySelectedVersion (
        selectedCaptureVersion (), this,
        [active] (const VelmoCaptureMessageSender& s) { return s.toggleCabsim (active); },
        [active] (const VelmoCapture2MessageSender& s) { return s.toggleCabsim (active); });
}

bool UsbController::toggleCaptureABModels (bool on)
{
    return bySelectedVersion (
        selectedCaptureVersion (), this, [on] (const VelmoCaptureMessageSender& s) { return s.toggleABModels (on); },
        [on] (const VelmoCapture2MessageSender& s) { return s.toggleABModels (on); });
}

bool UsbController::updateCapturePort (int index, float value)
{
    // The port setters below all end here, so the choice of version is made afresh for every
    // change of a port.
    return bySelectedVersion (
        selectedCaptureVersion (), this,
        [=] (const VelmoCaptureMessageSender& s) { return s.updatePort (index, value); },
        [=] (const VelmoCapture2MessageSender& s) { return s.updatePort (index, value); });
}

bool UsbController::setCaptureInputLevel (int input, float level)
{
    // For level, type and phantom power the second input's port is the first one's plus 5: 0 and
    // 5, 2 and 7, 4 and 9. Any input other than 1 counts as the second.
    return updateCapturePort (input == 1 ? 0 : 5, level);
}

bool UsbController::setCaptureInputType (int input, int type)
{
    return updateCapturePort (input == 1 ? 2 : 7, (float)type);
}

bool UsbController::setCaptureInputPhantom (int input, bool on)
{
    return updateCapturePort (input == 1 ? 4 : 9, asSwitch (on));
}

bool UsbController::setCaptureInputImpedance (int input, float position)
{
    // Scales the nine positions, 0 to 8, onto 0 to 1: position 4 gives 0.5 and position 8 gives 1.
    // Nothing is clamped here, so the caller keeps to that range. These ports are neighbours and
    // don't follow the plus 5 pattern.
    return updateCapturePort (input == 1 ? 13 : 14, position * 0.125f);
}

bool UsbController::setCapturePortSwitch (int index, bool on)
{
    // The index is passed on unchecked; the caller must name a port that works as a switch.
    return updateCapturePort (index, asSwitch (on));
}

bool UsbController::setCaptureHeadphoneLevel (float value)
{
    return updateCapturePort (12, value);
}

bool UsbController::updateCaptureCabIRParameter (unsigned long index, float value)
{
    // The first version's sender is given an unsigned int, so the index is narrowed for it. Where
    // unsigned long has 64 bits, an index must therefore fit in 32 to reach both versions
    // unchanged.
    return bySelectedVersion (
        selectedCaptureVersion (), this,
        [=] (const VelmoCaptureMessageSender& s)
        { return s.updateCabIRParameter (static_cast<unsigned int> (index), value); },
        [=] (const VelmoCapture2MessageSender& s) { return s.updateCabIRParameter (index, value); });
}

bool UsbController::updateCaptureCabsimModel (int modelId)
{
    return bySelectedVersion (
        selectedCaptureVersion (), this,
        [modelId] (const VelmoCaptureMessageSender& s) { return s.updateCabsimModel (modelId); },
        [modelId] (const VelmoCapture2MessageSender& s) { return s.updateCabsimModel (modelId); });
}

bool UsbController::updateCaptureIRParameter (unsigned long index, const juce::String& value)
{
    // Capturing by reference is enough, because the chosen callable runs before bySelectedVersion
    // returns.
    return bySelectedVersion (
        selectedCaptureVersion (), this,
        [&] (const VelmoCaptureMessageSender& s)
        { return s.updateIRParameter (static_cast<unsigned int> (index), value); },
        [&] (const VelmoCapture2MessageSender& s) { return s.updateIRParameter (index, value); });
}

bool UsbController::loadCaptureCabsimPreset (const std::shared_ptr<mvc::ModelNode>& preset)
{
    // The preset is handed over as it is, with no null check on the way.
    return bySelectedVersion (
        selectedCaptureVersion (), this,
        [&] (const VelmoCaptureMessageSender& s) { return s.loadCabsimPreset (preset); },
        [&] (const VelmoCapture2MessageSender& s) { return s.loadCabsimPreset (preset); });
}
} // namespace velmo::malvor::common
