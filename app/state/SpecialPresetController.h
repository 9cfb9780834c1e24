/*
 * Declares the controller for special presets and the small holders of its subscription counts.
 * The controller owns one holder per kind, and its private subscribe and unsubscribe change the
 * counts by reference and message the unit at the first and last subscriber. Lookups read the
 * model repository, while changes go out as messages whose results return through the two private
 * notification handlers.
 */
#pragma once

#include "app/core/ApplicationEnums.h"
#include "app/state/MalvorStateController.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <map>
#include <utility>
#include <memory>
#include <optional>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor
{
namespace modelRepo
{
    class Model;
}
namespace common::specialPresets
{
    class SpecialPresetNotificationData;
}
} // namespace velmo::malvor

namespace velmo::malvor::common
{
class UsbController;

/** One kind of special preset's subscription count. */
class SpecialPresetKindController : public MalvorStateController
{
public:
    explicit SpecialPresetKindController (UsbController& usb) : usbController (&usb) {}

    UsbController* usbController;
    // Zero means that the unit has no subscription of this kind from the controller. The two
    // capture kinds have a holder each, so their counts do not mix.
    int subscriptions = 0;
};

// This and the next three types add nothing to the base; they only give each kind a distinct type
// for its member in SpecialPresetController.
class IOSettingsPresetController : public SpecialPresetKindController
{
    using SpecialPresetKindController::SpecialPresetKindController;
};
class GlobalEQPresetController : public SpecialPresetKindController
{
    using SpecialPresetKindController::SpecialPresetKindController;
};
class VelmoCapturePresetController : public SpecialPresetKindController
{
    using SpecialPresetKindController::SpecialPresetKindController;
};
class VelmoCapture2PresetController : public SpecialPresetKindController
{
    using SpecialPresetKindController::SpecialPresetKindController;
};
/** Counts per grid slot instead. */
class VirtualDevicePresetController : public MalvorStateController
{
public:
    explicit VirtualDevicePresetController (UsbController& usb) : usbController (&usb) {}

    UsbController* usbController;
    // Keyed by the two parts of the slot's IndexPath. A slot without an entry has no subscribers,
    // and entries stay at 0 after the last one leaves.
    std::map<std::pair<juce::int64, juce::int64>, int> subscriptions;
};

/** The small named presets of a few special models (I/O settings, global EQ, the virtual
    devices on the grid, the two capture generations): lookups, applying, storing, the active
    ones and the subscriptions the unit is told of. One per connected unit; message thread only. */
class SpecialPresetController : public MalvorStateController
{
public:
    using Type = mvc::EnumBase;
    using Preset = std::shared_ptr<mvc::ModelNode>;

    // The controller and its holders keep a plain pointer to usb, so it must outlive them.
    explicit SpecialPresetController (UsbController& usb);
    ~SpecialPresetController() override;

    //==============================================================================
    static Type getSpecialPresetType (int modelId);
    // Null when there is no repository or it lacks the id. The lookups below accept a null model
    // and then find nothing.
    std::shared_ptr<modelRepo::Model> getRepositoryModel (int modelId) const;
    Preset getModelPreset (const modelRepo::Model* model, const juce::String& presetId, bool factory) const;
    Preset getModelPresetForModelId (int modelId, const juce::String& presetId, bool factory) const;
    Preset findModelPresetByName (const modelRepo::Model* model, const juce::String& name, bool factory) const;
    // Looks at user presets only, so a user preset may share its name with a factory one.
    bool isUserPresetNameAvailable (const modelRepo::Model* model, const juce::String& name) const;
    // Checks the number of user presets, not the name; createModelPreset makes neither check, so
    // callers do both first.
    bool canCreateUserPreset (const modelRepo::Model* model) const;
    static bool isVirtualDevicePresetType (const Type& type);
    // The ids here and in the next accessor must stay the same as those in getSpecialPresetType
    // and the subscription calls.
    std::shared_ptr<modelRepo::Model> getIOSettingsRepositoryModel() const { return getRepositoryModel (31000); }
    std::shared_ptr<modelRepo::Model> getGlobalEQRepositoryModel() const { return getRepositoryModel (4004); }
    // The name belongs to a property of the main model's "specialPresets" submodel.
    juce::String getActivePresetPropertyName (const Type& type) const;

    //==============================================================================
    void applyModelPreset (Preset preset, std::optional<int> captureVersion, std::optional<IndexPath> slot);
    void loadDefaultModelPreset (const modelRepo::Model* model, std::optional<IndexPath> slot);
    // Returns before the unit has answered. To show a toast on success, arm it with
    // setPendingToast for the same id and name.
    void createModelPreset (int modelId, const juce::String& name, bool isDefault, std::optional<IndexPath> slot);
    // An empty isDefault keeps the preset's current flag.
    void updateModelPreset (const Preset& preset, const juce::String& name, std::optional<bool> isDefault);
    void deleteModelPreset (const Preset& preset);
    // Ignored for null and for I/O settings presets.
    void setDefaultModelPreset (const Preset& preset);

    //==============================================================================
    void subscribeVirtualDevicePresets (const IndexPath& slot);
    // Takes the same slot as the subscribe it ends, as each slot has its own count.
    void unsubscribeVirtualDevicePresets (const IndexPath& slot);
    void subscribeIOSettingsPresets();
    void unsubscribeIOSettingsPresets();
    void subscribeGlobalEQPresets();
    void unsubscribeGlobalEQPresets();
    void subscribeCapturePresets();
    void unsubscribeCapturePresets();

    /** Arms the toast shown once the unit reports a preset of that model with that name
        (a created one, or one renamed to it); a later call replaces it. */
    void setPendingToast (int modelId, const juce::String& name, const juce::String& message);

    /** What the save window fills after asking for a creation; cleared on the unit's confirmation. */
    int pendingModelId = 0;
    // Compared with the reported name exactly, together with pendingModelId.
    juce::String pendingName;
    juce::String pendingToastMessage;

private:
    void observeNotifications();
    void onActiveSpecialPresetChanged (const specialPresets::SpecialPresetNotificationData& data);
    void onSpecialPresetCreated (const specialPresets::SpecialPresetNotificationData& data);
    // The count must be the one kept for the given slot, model id or capture version, since it
    // alone decides whether a message is sent.
    void subscribe (int& count, std::optional<IndexPath> slot, std::optional<int> modelId, std::optional<int> captureVersion);
    void unsubscribe (int& count, std::optional<IndexPath> slot, std::optional<int> modelId, std::optional<int> captureVersion);
    SpecialPresetKindController* capturePresetController() const;

    UsbController* usbController;
    // Maps a type's value, as text, to the property that holds its active preset. Filled in the
    // constructor.
    std::map<juce::String, juce::String> activePresetProperties;
    std::unique_ptr<IOSettingsPresetController> ioSettingsPresetController;
    std::unique_ptr<GlobalEQPresetController> globalEQPresetController;
    std::unique_ptr<VirtualDevicePresetController> virtualDevicePresetController;
    std::unique_ptr<VelmoCapturePresetController> velmoCapturePresetController;
    std::unique_ptr<VelmoCapture2PresetController> velmoCapture2PresetController;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpecialPresetController)
};
} // namespace velmo::malvor::common
