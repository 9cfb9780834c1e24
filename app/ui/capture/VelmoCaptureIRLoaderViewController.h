#pragma once

#include "app/ui/capture/CapturePresetOverlay.h"
#include "app/ui/shell/BaseMalvorViewController.h"

#include <vector>

namespace velmo::malvor::modelRepo
{
class Model;
}

namespace velmo::malvor::common
{
/** The capture wizard's step for an IR loader behind the captured device ("cabsimUUID" names
    a single or dual loader): one or two IR slots with their load, step, clear, phase and
    bypass buttons, up to five knobs per page (a second page of shared knobs on the first
    set's loaders) and the stored-preset overlay. Slot switches, phases and IRs are asked of
    the unit and shown once its echo is in the capture model; the knobs write and send their
    values. The wizard handles "loadIr" (the IR picker) and "toggleCabBypass". Message thread. */
class VelmoCaptureIRLoaderViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "velmoCaptureIRLoaderViewController";
    static constexpr const char* emptySlotText = "Choose IR file";

    VelmoCaptureIRLoaderViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                        const juce::String& viewFile);
    VelmoCaptureIRLoaderViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                        const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~VelmoCaptureIRLoaderViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void connectToModel() override;

    /** Makes the knobs of the shown page and IR anew, after the page, slot and colour views. */
    void rebuildKnobs();
    void updateIrSlots();
    void updateBypassViews();
    /** The phase button and LED of IR 1 (slot 0) or IR 2 (slot 1). */
    void updatePhaseViews (int slot, bool animated);
    void updateSelectedSlotViews();
    void updatePageViews();
    void updatePresetOverlay();
    /** The user's IRs of the library's root folder, in the IR browser's sort order. */
    void collectUserIrs();
    void showSpecialPresetsWindow();
    /** Sends the IR after (+1) or before (-1) the slot's IR (tag 2 or 10) in the user IR list, wrapping. */
    void stepIr (int tag, int direction);

    const std::vector<std::shared_ptr<velmo::mvc::ModelNode>>& getUserIrs() const noexcept { return userIrs; }
    std::shared_ptr<modelRepo::Model> getIrLoaderModel() const noexcept { return irLoaderModel; }
    bool isPresetHovered() const noexcept { return presetHovered; }

    static const CapturePresetOverlay presetOverlay;

private:
    void initialise();
    void lookUpIrLoaderModel();
    bool isDual() const;
    /** The capture model's property or element value; void when missing. */
    juce::var propertyOf (const char* property) const;
    juce::var elementValue (int index) const;
    bool elementFlag (int index) const;
    /** The IR key an element holds; empty for none (or any value that is no text). */
    juce::String irKeyOf (int index) const;
    void setEnabled (const juce::String& name, bool enabled) const;
    void setButtonText (const juce::String& name, const juce::String& text) const;
    void setToggle (const juce::String& name, bool on) const;
    void setStyleColours (const juce::String& name, std::initializer_list<std::pair<const char*, juce::Colour>> colours) const;
    /** The slot's IR key's name in the library, or the empty-slot text. */
    juce::String slotText (const juce::String& key) const;

    std::shared_ptr<velmo::mvc::ModelNode> captureModel;
    std::shared_ptr<modelRepo::Model> irLoaderModel;
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> userIrs;
    bool presetHovered = false;
    bool rebuilding = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoCaptureIRLoaderViewController)
};
} // namespace velmo::malvor::common
