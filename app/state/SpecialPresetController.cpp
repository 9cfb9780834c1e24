/*
 * Looks up, applies and stores the special presets of a few models, and keeps the main model's
 * record of which ones are active. Calls that change presets only send messages; the active record
 * is updated later, when a notification reaches its handler through observeNotifications. The
 * model id decides the kind of preset, except for captures, where a capture version takes its
 * place. Subscriptions are counted per kind, or per grid slot for virtual devices, so that the
 * unit hears of the first and the last one but not of those between.
 */
#include "app/state/SpecialPresetController.h"

#include "app/core/constants/NotificationNames.h"
#include "app/modelRepo/Model.h"
#include "app/modelRepo/Repository.h"
#include "app/state/StateServices.h"
#include "app/usb/UsbController.h"
#include "app/usb/records/SpecialPresetNotificationData.h"
#include "app/usb/senders/GlobalEQMessageSender.h"
#include "app/usb/senders/GridMessageSender.h"
#include "app/usb/senders/IOSettingsMessageSender.h"
#include "app/usb/senders/ModelPresetMessageSender.h"
#include "app/usb/senders/VelmoCapture2MessageSender.h"
#include "app/usb/senders/VelmoCaptureMessageSender.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace velmo::malvor::common
{
namespace
{
    namespace names = notifications;
    namespace types = mvc::SpecialPresetType;
    using Subscription = ModelPresetMessageSender::SubscriptionAction;

    constexpr int maxUserPresets = 32;

    // Null for a null model and for a submodel that is no collection. The functions using it treat
    // that as an empty list.
    std::shared_ptr<mvc::CollectionModelNode> presetList (const modelRepo::Model* model, bool factory)
    {
        return model != nullptr ? std::dynamic_pointer_cast<mvc::CollectionModelNode> (model->getSubModel (factory ? "factoryPresets" : "userPresets"))
                                : nullptr;
    }

    // Returns the first match in list order, skipping null entries; a null list or no match gives
    // an empty pointer.
    std::shared_ptr<mvc::ModelNode> firstWhere (const std::shared_ptr<mvc::CollectionModelNode>& list,
                                                const std::function<bool (const mvc::ModelNode&)>& predicate)
    {
        if (list != nullptr)
            for (const auto& item : list->getItems())
                if (item != nullptr && predicate (*item))
                    return item;
        return {};
    }

    // The model counts capture versions from 0. Without a main model or capture submodel the
    // result is -1, which matches no case in the switches that use it.
    int selectedCaptureVersion()
    {
        auto* main = services::mainModel();
        auto capture = main != nullptr ? main->getSubModel ("velmoCapture") : nullptr;
        return capture != nullptr ? capture->get<int> ("selectedCaptureVersion") : -1;
    }

    std::shared_ptr<mvc::ModelNode> specialPresetsModel()
    {
        auto* main = services::mainModel();
        return main != nullptr ? main->getSubModel ("specialPresets") : nullptr;
    }

    // A default IndexPath stands for "no slot" throughout this class, so it is also the answer
    // when there is no grid model.
    IndexPath selectedGridSlot()
    {
        auto* models = services::models();
        auto* grid = models != nullptr ? models->getGridModel() : nullptr;
        return grid != nullptr ? IndexPath::fromVar (grid->get ("selectedSlot")) : IndexPath {};
    }
} // namespace

SpecialPresetController::SpecialPresetController (UsbController& usb)
    : usbController (&usb),
      activePresetProperties { { types::VirtualDevicePreset.value.toString(), "activeVirtualDevicePreset" },
                               { types::IOPreset.value.toString(), "activeIOSettingsPreset" },
                               { types::GlobalEQPreset.value.toString(), "activeGlobalEQPreset" },
                               { types::VelmoCapturePreset.value.toString(), "activeVelmoCapturePreset" },
                               { types::VelmoCapture2Preset.value.toString(), "activeVelmoCapture2Preset" } },
      ioSettingsPresetController (std::make_unique<IOSettingsPresetController> (usb)),
      globalEQPresetController (std::make_unique<GlobalEQPresetController> (usb)),
      virtualDevicePresetController (std::make_unique<VirtualDevicePresetController> (usb)),
      velmoCapturePresetController (std::make_unique<VelmoCapturePresetController> (usb)),
      velmoCapture2PresetController (std::make_unique<VelmoCapture2PresetController> (usb))
{
    // Registered last, once the property map and the kind controllers that the member functions
    // use exist.
    observeNotifications();
}

SpecialPresetController::~SpecialPresetController() = default;

void SpecialPresetController::observeNotifications()
{
    auto* notifications = NotificationService::getInstanceWithoutCreating();
    // Without a notification service the controller can still send, but it will not hear about
    // active or created presets.
    if (notifications == nullptr)
        return;
    const auto observe = [this, notifications] (const juce::String& name, void (SpecialPresetController::*handler) (const specialPresets::SpecialPresetNotificationData&))
    {
        auto observer = NotificationService::makeObserver (*this);
        observer.notificationNames = { name };
        observer.callback = [this, handler] (const mvc::NotificationManager&, const juce::var& payload)
        {
            // The payload is untyped. One that is no object, or an object of another class, gives
            // null here and is ignored.
            if (auto* data = dynamic_cast<specialPresets::SpecialPresetNotificationData*> (payload.getObject()))
                (this->*handler) (*data);
        };
        notifications->addObserver (observer);
    };
    observe (names::activeSpecialPresetChangedMessageNotification, &SpecialPresetController::onActiveSpecialPresetChanged);
    observe (names::specialPresetCreatedNotification, &SpecialPresetController::onSpecialPresetCreated);
}

//==============================================================================
SpecialPresetController::Type SpecialPresetController::getSpecialPresetType (int modelId)
{
    // Two ids have a kind of their own, and every other id, known or not, counts as a virtual
    // device. Capture kinds never come out of this function, so code that handles captures must
    // look at the capture version first.
    if (modelId == 4004)
        return types::GlobalEQPreset;
    if (modelId == 31000)
        return types::IOPreset;
    return types::VirtualDevicePreset;
}

std::shared_ptr<modelRepo::Model> SpecialPresetController::getRepositoryModel (int modelId) const
{
    auto* models = services::models();
    auto* repository = models != nullptr ? models->getModelRepository() : nullptr;
    // hasModel is asked first so that an id the repository does not hold ends as null.
    return repository != nullptr && repository->hasModel (modelId) ? repository->getModel (modelId) : nullptr;
}

SpecialPresetController::Preset SpecialPresetController::getModelPreset (const modelRepo::Model* model, const juce::String& presetId, bool factory) const
{
    // A preset's id is its "value" property, compared as text. The factory and user lists are
    // searched separately, so the caller must know which one the id belongs to.
    return firstWhere (presetList (model, factory), [&] (const mvc::ModelNode& item) { return item.get ("value").toString() == presetId; });
}

SpecialPresetController::Preset SpecialPresetController::getModelPresetForModelId (int modelId, const juce::String& presetId, bool factory) const
{
    auto model = getRepositoryModel (modelId);
    return model != nullptr ? getModelPreset (model.get(), presetId, factory) : nullptr;
}

SpecialPresetController::Preset SpecialPresetController::findModelPresetByName (const modelRepo::Model* model, const juce::String& name, bool factory) const
{
    return firstWhere (presetList (model, factory), [&] (const mvc::ModelNode& item) { return item.get ("name").toString() == name; });
}

bool SpecialPresetController::isUserPresetNameAvailable (const modelRepo::Model* model, const juce::String& name) const
{
    // The comparison is exact and case-sensitive, so "Lead" and "lead" can both exist. A model
    // without a user list reports every name as available.
    return findModelPresetByName (model, name, false) == nullptr;
}

bool SpecialPresetController::canCreateUserPreset (const modelRepo::Model* model) const
{
    auto list = presetList (model, false);
    // With 31 presets one more is allowed, with 32 none. A missing list counts as 0, so a null
    // model also gives true.
    return (list != nullptr ? list->getNumItems() : 0) < maxUserPresets;
}

bool SpecialPresetController::isVirtualDevicePresetType (const Type& type) { return type == types::VirtualDevicePreset; }

juce::String SpecialPresetController::getActivePresetPropertyName (const Type& type) const
{
    const auto found = activePresetProperties.find (type.value.toString());
    // An empty string tells the caller that the type has no active-preset property.
    return found != activePresetProperties.end() ? found->second : juce::String();
}

//==============================================================================
void SpecialPresetController::applyModelPreset (Preset preset, std::optional<int> captureVersion, std::optional<IndexPath> slot)
{
    if (preset == nullptr)
        return;
    // Captures are handled before the type lookup, which would class them as virtual devices. The
    // argument only selects this branch; the sender follows the version selected in the model, and
    // nothing is sent if that is neither 0 nor 1.
    if (captureVersion.has_value())
    {
        switch (selectedCaptureVersion())
        {
            case 1: VelmoCapture2MessageSender (usbController).loadCabsimPreset (preset); break;
            case 0: VelmoCaptureMessageSender (usbController).loadCabsimPreset (preset); break;
            default: break;
        }
        return;
    }

    // The preset's "hash" property holds the id of the model it belongs to.
    const auto type = getSpecialPresetType (preset->get<int> ("hash"));
    if (type == types::VirtualDevicePreset)
    {
        // A slot given by the caller wins over the one selected on the grid. If neither names a
        // slot, nothing is sent, because a virtual device preset needs a place to load into.
        const auto target = slot.value_or (selectedGridSlot());
        if (target != IndexPath {})
            GridMessageSender (usbController).sendVirtualDevicePresetMessage (GridMessageSender::Load, preset, target);
    }
    else if (type == types::IOPreset)
        IOSettingsMessageSender (usbController).loadIOPreset (preset);
    else if (type == types::GlobalEQPreset)
        GlobalEQMessageSender (usbController).loadGlobalEQPreset (preset);
}

void SpecialPresetController::loadDefaultModelPreset (const modelRepo::Model* model, std::optional<IndexPath> slot)
{
    const auto isDefault = [] (const mvc::ModelNode& item) { return item.get<bool> ("isDefault"); };
    // A default among the factory presets takes precedence over one among the user presets. If
    // neither list has one, the model is left as it is.
    auto preset = firstWhere (presetList (model, true), isDefault);
    if (preset == nullptr)
        preset = firstWhere (presetList (model, false), isDefault);
    if (preset != nullptr)
        applyModelPreset (preset, std::nullopt, slot);
}

void SpecialPresetController::createModelPreset (int modelId, const juce::String& name, bool isDefault, std::optional<IndexPath> slot)
{
    // Nothing is added to the local lists here; the unit's answer comes back through
    // onSpecialPresetCreated.
    ModelPresetMessageSender (usbController).createModelPreset ({ modelId, std::nullopt, false }, { name, isDefault }, slot);
}

void SpecialPresetController::updateModelPreset (const Preset& preset, const juce::String& name, std::optional<bool> isDefault)
{
    if (preset == nullptr)
        return;
    ModelPresetMessageSender (usbController)
        .updateModelPreset (ModelPresetMessageSender::idOf (*preset), { name, isDefault.value_or (preset->get<bool> ("isDefault")) });
}

void SpecialPresetController::deleteModelPreset (const Preset& preset)
{
    if (preset != nullptr)
        ModelPresetMessageSender::sendDeleteModelPreset (usbController, preset);
}

void SpecialPresetController::setDefaultModelPreset (const Preset& preset)
{
    // I/O settings presets have no default.
    if (preset != nullptr && getSpecialPresetType (preset->get<int> ("hash")) != types::IOPreset)
        ModelPresetMessageSender::sendSetDefaultModelPreset (usbController, preset);
}

//==============================================================================
void SpecialPresetController::onActiveSpecialPresetChanged (const specialPresets::SpecialPresetNotificationData& data)
{
    Type type = getSpecialPresetType (data.hash);
    // A capture version overrides the type found from the id: 2 gives the second capture kind, any
    // other value the first.
    if (data.captureVersion.has_value())
        type = *data.captureVersion == 2 ? types::VelmoCapture2Preset : types::VelmoCapturePreset;
    auto model = specialPresetsModel();
    const auto property = getActivePresetPropertyName (type);
    if (model == nullptr || property.isEmpty())
        return;
    // An empty value means that no preset is active, so the property is set to a null node rather
    // than left at the old preset.
    if (data.value.isEmpty())
    {
        model->set (property, mvc::PropertyTypeModel::makeValue (nullptr));
        return;
    }
    // If the preset is not in the local lists, the property keeps its previous value.
    if (auto preset = getModelPresetForModelId (data.hash, data.value, data.isFactory))
        model->set (property, mvc::PropertyTypeModel::makeValue (preset));
}

void SpecialPresetController::setPendingToast (int modelId, const juce::String& name, const juce::String& message)
{
    pendingModelId = modelId;
    pendingName = name;
    pendingToastMessage = message;
}

void SpecialPresetController::onSpecialPresetCreated (const specialPresets::SpecialPresetNotificationData& data)
{
    // Both id and name must match, so a report about another preset leaves the toast armed for the
    // one it waits for.
    if (data.hash != pendingModelId || data.name != pendingName)
        return;
    services::postToast ("Grid", pendingToastMessage);
    // Disarmed after showing, so that a second report of the same preset does not repeat the
    // toast.
    pendingModelId = 0;
    pendingName = {};
    pendingToastMessage = {};
}

//==============================================================================
void SpecialPresetController::subscribe (int& count, std::optional<IndexPath> slot, std::optional<int> modelId, std::optional<int> captureVersion)
{
    // Only the step from 0 to 1 is sent. Two subscribers and their release run 0, 1, 2, 1, 0, with
    // one subscribe message at the start and one unsubscribe message at the end.
    if (count == 0)
        ModelPresetMessageSender (usbController).sendSpecialPresetSubscriptionMessage (Subscription::subscribe, slot, modelId, captureVersion);
    ++count;
}

void SpecialPresetController::unsubscribe (int& count, std::optional<IndexPath> slot, std::optional<int> modelId, std::optional<int> captureVersion)
{
    if (count == 1)
        ModelPresetMessageSender (usbController).sendSpecialPresetSubscriptionMessage (Subscription::unsubscribe, slot, modelId, captureVersion);
    // Held at 0 for a surplus call. A count of -1 would make the next subscribe miss its test for
    // 0, and the unit would not be told.
    count = juce::jmax (0, count - 1);
}

void SpecialPresetController::subscribeVirtualDevicePresets (const IndexPath& slot)
{
    if (slot == IndexPath {})
        return;
    // The map creates a count of 0 for a slot seen for the first time, and subscribe raises it in
    // place through the reference.
    subscribe (virtualDevicePresetController->subscriptions[{ slot.first, slot.second }], slot, std::nullopt, std::nullopt);
}

void SpecialPresetController::unsubscribeVirtualDevicePresets (const IndexPath& slot)
{
    // A slot that was never subscribed gets a count of 0 here, which sends nothing and stays at 0.
    unsubscribe (virtualDevicePresetController->subscriptions[{ slot.first, slot.second }], slot, std::nullopt, std::nullopt);
}

// These kinds are named to the unit by model id, with no slot; the ids are the ones
// getSpecialPresetType tests for.
void SpecialPresetController::subscribeIOSettingsPresets() { subscribe (ioSettingsPresetController->subscriptions, std::nullopt, 31000, std::nullopt); }
void SpecialPresetController::unsubscribeIOSettingsPresets() { unsubscribe (ioSettingsPresetController->subscriptions, std::nullopt, 31000, std::nullopt); }
void SpecialPresetController::subscribeGlobalEQPresets() { subscribe (globalEQPresetController->subscriptions, std::nullopt, 4004, std::nullopt); }
void SpecialPresetController::unsubscribeGlobalEQPresets() { unsubscribe (globalEQPresetController->subscriptions, std::nullopt, 4004, std::nullopt); }

// Picks the capture kind for the version selected right now, or null when the version is unknown,
// in which case the callers do nothing.
SpecialPresetKindController* SpecialPresetController::capturePresetController() const
{
    switch (selectedCaptureVersion())
    {
        case 0: return velmoCapturePresetController.get();
        case 1: return velmoCapture2PresetController.get();
        default: return nullptr;
    }
}

void SpecialPresetController::subscribeCapturePresets()
{
    // The unit is sent 1 or 2 where the model holds 0 or 1.
    if (auto* kind = capturePresetController())
        subscribe (kind->subscriptions, std::nullopt, std::nullopt, kind == velmoCapturePresetController.get() ? 1 : 2);
}

void SpecialPresetController::unsubscribeCapturePresets()
{
    // The kind is looked up afresh, so this must be called while the version used for the matching
    // subscribe is still selected; otherwise the other kind's count is lowered.
    if (auto* kind = capturePresetController())
        unsubscribe (kind->subscriptions, std::nullopt, std::nullopt, kind == velmoCapturePresetController.get() ? 1 : 2);
}
} // namespace velmo::malvor::common
