/*
 * Reads the gig view's modes, selected mode and page from the main model, and sends changes to the
 * unit. The available modes are stored there as one packed number, which packModes and unpackModes
 * translate from and to a list. Setting the available modes updates the model and the unit
 * together; selecting a mode or page just sends a message, and the getters show it once the model
 * has changed.
 */
#include "app/state/GigViewModeStateController.h"

#include "app/state/StateServices.h"
#include "app/usb/UsbController.h"
#include "app/usb/receivers/ModeMessageReceiver.h"
#include "app/usb/senders/ModeMessageSender.h"
#include "velmo_core/logmessage/Logger.h"

#include <algorithm>

namespace velmo::malvor::common
{
namespace
{
    using Mode = IGigViewModeStateController::Mode;

    bool containsAny (const std::vector<Mode>& modes, std::initializer_list<Mode> wanted)
    {
        return std::any_of (modes.begin(), modes.end(),
                            [&] (Mode m) { return std::find (wanted.begin(), wanted.end(), m) != wanted.end(); });
    }
} // namespace

GigViewModeStateController::GigViewModeStateController (UsbController& usb) : usbController (usb) {}

GigViewModeStateController::~GigViewModeStateController() = default;

mvc::ModelNode* GigViewModeStateController::getGigViewModel() const { return services::mainModel(); }

int GigViewModeStateController::packModes (const std::vector<Mode>& modes)
{
    google::protobuf::RepeatedField<std::uint32_t> numbers;
    for (auto mode : modes)
    {
        // Widened to 64 bits so that the range test sees the real number. One that does not fit 32
        // unsigned bits becomes 0xFFFFFFFF instead of wrapping round to a valid mode.
        const auto value = (std::int64_t) mode;
        numbers.Add (value >= 0 && value <= 0xFFFFFFFF ? (std::uint32_t) value : 0xFFFFFFFFu);
    }
    return usb::ModeMessageReceiver::packAvailableModes (numbers);
}

// Reads the nibbles from the highest down, so the order of the list is kept. A nibble above 8 is
// an empty place: 0x12F gives modes 1 and 2. The number 0 gives mode 0 three times.
std::vector<Mode> GigViewModeStateController::unpackModes (int packed)
{
    std::vector<Mode> modes;
    for (const int shift : { 8, 4, 0 })
        if (const int nibble = (packed >> shift) & 15; nibble <= 8)
            modes.push_back ((Mode) nibble);
    return modes;
}

std::vector<Mode> GigViewModeStateController::getAvailableModes() const
{
    auto* model = getGigViewModel();
    return unpackModes (model != nullptr ? model->get<int> ("availableModes") : 0);
}

void GigViewModeStateController::setAvailableModes (const std::vector<Mode>& modes)
{
    // A number that is no mode is refused; the others keep their order.
    std::vector<Mode> kept;
    std::vector<std::uint32_t> sent;
    for (auto mode : modes)
    {
        const auto value = (std::int64_t) mode;
        if (value < 0 || value > (std::int64_t) usb::ModeMessageReceiver::highestMode)
        {
            VELMO_LOG_WARN ("AVAILABLE MODE " << (juce::int64) value << " REFUSED: NOT A MODE (0 TO " << (int) usb::ModeMessageReceiver::highestMode << ")");
            continue;
        }
        kept.push_back (mode);
        sent.push_back ((std::uint32_t) value);
    }

    // Model and unit get the same filtered list, so a refused mode reaches neither. Without a
    // model the unit is still told.
    if (auto* model = getGigViewModel())
        model->set<int> ("availableModes", packModes (kept));
    ModeMessageSender (&usbController).updateModes (sent);
}

bool GigViewModeStateController::hasAvailableModeWithPreset() const
{
    // Looks through the available modes, whereas hasPresetPart asks about the selected one. Plain
    // Preset counts in neither.
    return containsAny (getAvailableModes(), { Mode::PresetScene, Mode::PresetStomp, Mode::ScenePreset, Mode::StompPreset });
}

bool GigViewModeStateController::hasAvailableModeEndingInPreset() const
{
    return containsAny (getAvailableModes(), { Mode::ScenePreset, Mode::StompPreset });
}

std::vector<Mode> GigViewModeStateController::getDefaultAvailableModes() const { return { Mode::Preset, Mode::Scene, Mode::Stomp }; }

void GigViewModeStateController::resetAvailableModes() { setAvailableModes (getDefaultAvailableModes()); }

// Order counts here: the same three modes in another order are not the default.
bool GigViewModeStateController::hasDefaultAvailableModes() const { return getAvailableModes() == getDefaultAvailableModes(); }

int GigViewModeStateController::getSelectedMode() const
{
    auto* model = getGigViewModel();
    // Without a model the answer is 0, which cannot be told from a selected mode 0.
    return model != nullptr ? model->get<int> ("selectedMode") : 0;
}

void GigViewModeStateController::sendSelectedMode (int mode) { ModeMessageSender (&usbController).updateMode ((std::uint32_t) mode); }

int GigViewModeStateController::getSelectedPage() const
{
    auto* model = getGigViewModel();
    return model != nullptr ? model->get<int> ("gigviewSelectedPage") : 0;
}

void GigViewModeStateController::sendSelectedPage (int page) { ModeMessageSender (&usbController).updatePage ((std::uint32_t) page); }

bool GigViewModeStateController::selectedIsOneOf (std::initializer_list<Mode> modes) const
{
    const auto selected = getSelectedMode();
    return std::any_of (modes.begin(), modes.end(), [selected] (Mode m) { return (int) m == selected; });
}

bool GigViewModeStateController::isSingleMode() const { return selectedIsOneOf ({ Mode::Preset, Mode::Scene, Mode::Stomp }); }
// Whatever is not one of the three single modes counts as hybrid, including a number outside the
// known modes.
bool GigViewModeStateController::isHybridMode() const { return ! isSingleMode(); }
bool GigViewModeStateController::hasPresetPart() const
{
    return selectedIsOneOf ({ Mode::PresetScene, Mode::PresetStomp, Mode::ScenePreset, Mode::StompPreset });
}
bool GigViewModeStateController::hasScenePart() const
{
    return selectedIsOneOf ({ Mode::PresetScene, Mode::ScenePreset, Mode::SceneStomp, Mode::StompScene });
}
bool GigViewModeStateController::hasStompPart() const
{
    return selectedIsOneOf ({ Mode::PresetStomp, Mode::SceneStomp, Mode::StompPreset, Mode::StompScene });
}
} // namespace velmo::malvor::common
