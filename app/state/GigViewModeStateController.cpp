#include "app/state/GigViewModeStateController.h"

#include "app/state/StateServices.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/ModeMessageSender.h"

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
    int packed = 0xFFF;
    for (size_t i = 0; i < std::min<size_t> (modes.size(), 3); ++i)
    {
        const int shift = 8 - 4 * (int) i;
        packed = (packed & ~(0xF << shift)) | (((int) modes[i] & 0xF) << shift);
    }
    return packed;
}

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
    if (auto* model = getGigViewModel())
        model->set<int> ("availableModes", packModes (modes));

    std::vector<std::uint32_t> sent;
    for (auto mode : modes)
        sent.push_back ((std::uint32_t) mode);
    ModeMessageSender (&usbController).updateModes (sent);
}

bool GigViewModeStateController::hasAvailableModeWithPreset() const
{
    return containsAny (getAvailableModes(), { Mode::PresetScene, Mode::PresetStomp, Mode::ScenePreset, Mode::StompPreset });
}

bool GigViewModeStateController::hasAvailableModeEndingInPreset() const
{
    return containsAny (getAvailableModes(), { Mode::ScenePreset, Mode::StompPreset });
}

std::vector<Mode> GigViewModeStateController::getDefaultAvailableModes() const { return { Mode::Preset, Mode::Scene, Mode::Stomp }; }

void GigViewModeStateController::resetAvailableModes() { setAvailableModes (getDefaultAvailableModes()); }

bool GigViewModeStateController::hasDefaultAvailableModes() const { return getAvailableModes() == getDefaultAvailableModes(); }

int GigViewModeStateController::getSelectedMode() const
{
    auto* model = getGigViewModel();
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
