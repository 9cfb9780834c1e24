#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

#include "app/state/IDeviceStateController.h"

namespace velmo::malvor::common
{
/** The 48 px strip over the main view: the unit's button, new-unit dot and name, the section
    buttons, undo and redo (replaced by the volume value while the volume changes), the master
    volume knob, I/O settings, the main menu, the updater's LED and the account's avatar. It
    mirrors the current unit's models into these widgets and turns their events into
    state-controller calls and messages to the unit. Message thread. */
class TopBarViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "topBarViewController";
    static constexpr const char* defaultChildDefinition = "topBarViewController.xml";
    /** How long the volume value stays after the last change. */
    static constexpr int masterVolumeLabelHoldMs = 500;

    using BaseMalvorViewController::BaseMalvorViewController;
    ~TopBarViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    void connectToModel() override;

    /** The texts of the unit area's toasts; the rename toast's words in capitals are filled in. */
    static constexpr const char* newDeviceToastText = "New device connection detected.";
    static constexpr const char* deviceRenamedToastText = "DEVICE_NAME (SERIAL_NUMBER) will now be displayed as CUSTOM_NAME.";
    static constexpr const char* toastIdentifier = "GenericApplication";

    /** The volume value's text: the nearest integer to volume x 100, halves to even. */
    static juce::String masterVolumeText (double volume);
    /** The text itself when it holds more than white space, else the unit's default name. */
    juce::String getNameOrDeviceName (const juce::String& text) const;

    /** The main menu's width; the menu's right edge lines up with the more button's container. */
    static constexpr int mainMenuWidth = 222;
    /** Fills the main menu as it opens: its nine entries with their styles, enabled states
        and actions, taken now. Without captureRoom the capture entry warns instead. */
    void fillMainMenu (juce::PopupMenu& menu, bool captureRoom);
    /** Whether the local captures root folder takes one more capture (true without a limit). */
    bool hasCaptureRoom() const;

    bool isMasterVolumeLabelVisible() const;
    int getMasterVolumeLabelGeneration() const noexcept { return masterVolumeLabelGeneration; }

private:
    template <typename T>
    std::shared_ptr<T> find (const char* name) const;
    void setVisible (const char* name, bool visible) const;
    std::shared_ptr<velmo::mvc::ModelNode> subModel (const char* name) const;

    void updateUndoRedoButtons();
    void updateSectionButtons();
    void updateMasterVolumeLabel();
    void showMasterVolumeValueLabelFromDeviceMessage();
    void showMasterVolumeLabel();
    void hideMasterVolumeLabel();
    void relayoutRightSideButtons();
    void updateKnobActive();
    void updateUserAvatar();
    void updateUpdaterLed();
    void showIOSettings();
    /** Opens the main menu under the button of that name, lined up with its container's right edge. */
    void showMainMenu (const juce::String& source);
    std::shared_ptr<const velmo::layout::Style> menuItemStyle (const juce::String& name, bool platform = false) const;
    void openModalChild (const juce::String& type, const juce::String& definition, const juce::String& name);
    void newCaptureChosen (bool captureRoom);
    void selectSection (const juce::String& source);
    void resetHoverDevice();
    void volumeChanged (const juce::var& value);
    void volumeDragStart();

    void updateUsbDeviceButton();
    void showUsbDeviceList();
    void updateUsbDeviceName();
    void placeUsbDeviceEditImage (const juce::String& text);
    void setUsbDeviceEditImageVisible (bool visible);
    void renameCurrentDevice (const juce::String& name);
    void usbDeviceNameFocusChanged (bool gained, int cause);
    void showDeviceRenamedToast (const IDeviceStateController& unit, const juce::String& name);
    void postToast (const juce::String& message);
    void connectedDeviceAdded (const juce::String& path);
    void disconnectedDeviceRemoved (const juce::String& path);
    void applicationSuspendedChanged();

    int masterVolumeLabelGeneration = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopBarViewController)
};
} // namespace velmo::malvor::common
