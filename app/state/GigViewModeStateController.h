/*
 * Declares the gig view's state controller, which answers from the main model and sends changes to
 * the unit over USB. The yes or no questions about one mode compare the selected mode through
 * is(), and those about a group of modes go through selectedIsOneOf. The conversions between a
 * mode list and its packed number are static, so they need no controller and no model.
 */
#pragma once

#include "app/state/IGigViewModeStateController.h"
#include "app/state/MalvorStateController.h"

#include <juce_core/juce_core.h>

namespace velmo::malvor::common
{
class UsbController;

/** The gig view's modes and page over the main model's "availableModes", "selectedMode" and
    "gigviewSelectedPage"; every query reads the model afresh. */
class GigViewModeStateController : public MalvorStateController, public IGigViewModeStateController
{
public:
    explicit GigViewModeStateController (UsbController& usbController);
    ~GigViewModeStateController() override;

    mvc::ModelNode* getGigViewModel() const override;
    std::vector<Mode> getAvailableModes() const override;
    // Numbers that are no mode are left out; the rest reach both the model and the unit.
    void setAvailableModes (const std::vector<Mode>& modes) override;
    bool hasAvailableModeWithPreset() const override;
    bool hasAvailableModeEndingInPreset() const override;
    std::vector<Mode> getDefaultAvailableModes() const override;
    void resetAvailableModes() override;
    bool hasDefaultAvailableModes() const override;
    int getSelectedMode() const override;
    // Sends the mode without touching the model, so getSelectedMode can still give the old one
    // right after.
    void sendSelectedMode (int mode) override;
    int getSelectedPage() const override;
    void sendSelectedPage (int page) override;
    bool isPresetMode() const override { return is (Mode::Preset); }
    bool isSceneMode() const override { return is (Mode::Scene); }
    bool isStompMode() const override { return is (Mode::Stomp); }
    bool isPresetSceneMode() const override { return is (Mode::PresetScene); }
    bool isPresetStompMode() const override { return is (Mode::PresetStomp); }
    bool isScenePresetMode() const override { return is (Mode::ScenePreset); }
    bool isSceneStompMode() const override { return is (Mode::SceneStomp); }
    bool isStompPresetMode() const override { return is (Mode::StompPreset); }
    bool isStompSceneMode() const override { return is (Mode::StompScene); }
    bool isSingleMode() const override;
    bool isHybridMode() const override;
    bool hasPresetPart() const override;
    bool hasScenePart() const override;
    bool hasStompPart() const override;

    /** "availableModes" for a list: three nibbles, first mode highest, 15 for none. */
    static int packModes (const std::vector<Mode>& modes);
    // Undoes packModes; places holding 9 to 15 are left out.
    static std::vector<Mode> unpackModes (int packed);

private:
    bool is (Mode mode) const { return getSelectedMode() == (int) mode; }
    bool selectedIsOneOf (std::initializer_list<Mode> modes) const;

    // Held by reference, so it must outlive this controller.
    UsbController& usbController;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GigViewModeStateController)
};
} // namespace velmo::malvor::common
