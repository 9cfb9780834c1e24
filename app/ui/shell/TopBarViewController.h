#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The 48 px strip over the main view: the unit's button and name, the section buttons, undo
    and redo (replaced by the volume value while the volume changes) and the master volume
    knob. It mirrors the current unit's models into these widgets and turns their events into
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

    /** The volume value's text: the nearest integer to volume x 100, halves to even. */
    static juce::String masterVolumeText (double volume);
    /** The text itself when it holds more than white space, else the unit's default name. */
    juce::String getNameOrDeviceName (const juce::String& text) const;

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

    int masterVolumeLabelGeneration = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopBarViewController)
};
} // namespace velmo::malvor::common
