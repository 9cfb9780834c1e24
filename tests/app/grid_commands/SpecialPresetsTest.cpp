// The special presets of a connected unit: types by model id, lookups, applying a preset, the
// active presets the unit reports, the confirmation of a saved preset, and the subscriptions
// the unit is told of (on the first subscriber and after the last).
#include "GridCommandsFixture.h"

#include "app/state/SpecialPresetController.h"
#include "app/usb/records/SpecialPresetNotificationData.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

using namespace malvor::test;

namespace
{
using Special = velmo::malvor::common::SpecialPresetController;
namespace types = velmo::mvc::SpecialPresetType;

// The helpers stand in for the parts around the controller: addPreset fills a repository model's
// preset lists, report posts what the unit would announce, and active reads the resulting state
// back from the main model. The tests then check the controller's lookups, its active presets, and
// the messages it sends to the unit.
class SpecialPresets : public GridCommandsFixture
{
protected:
    // Follows the pointers without checks, so connectCommands() must have succeeded first.
    Special& special() { return *device()->getMainStateController()->getSpecialPresetController(); }

    // Returns the very node it put in the list, so that tests can compare lookups by identity. The
    // model must be in the repository, as it is used without a check.
    std::shared_ptr<velmo::mvc::ModelNode> addPreset (int modelId, bool factory, const juce::String& value, const juce::String& name, bool isDefault = false)
    {
        auto model = models().getModelRepository()->getModel (modelId);
        auto list = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (model->getSubModel (factory ? "factoryPresets" : "userPresets"));
        auto item = ModelDocuments::factory().createModel ("modelRepoModelPreset.xml");
        item->set ("value", value);
        item->set ("name", name);
        item->set ("isFactory", factory);
        item->set ("isDefault", isDefault);
        item->set ("hash", modelId);
        list->addListItem (item, nullptr);
        return item;
    }

    // The factory flag is derived from the id's prefix: "f-1" is a factory preset, while "u-x",
    // "unknown" and an empty id count as user presets.
    void report (const char* notification, int modelId, const juce::String& value, const juce::String& name, std::optional<int> captureVersion = {})
    {
        // Reference counted: the var built from the raw pointer takes its own reference, so the
        // data outlives this function if a receiver keeps the var.
        velmo::malvor::common::specialPresets::SpecialPresetNotificationData::Ptr data (new velmo::malvor::common::specialPresets::SpecialPresetNotificationData());
        data->hash = modelId;
        data->value = value;
        data->name = name;
        data->isFactory = value.startsWith ("f-");
        data->captureVersion = captureVersion;
        post (notification, juce::var (data.get()));
    }

    // Null means that no preset of this kind is active.
    std::shared_ptr<velmo::mvc::ModelNode> active (const char* property)
    {
        return velmo::mvc::PropertyTypeModel::getNode (mainModel().getSubModel ("specialPresets")->get (property));
    }
};
} // namespace

TEST_F (SpecialPresets, TypesLookupsAndTheActivePresets)
{
    ASSERT_NE (connectCommands(), nullptr);
    // Model 14000 alone gives the virtual-device type. The capture kinds depend on a reported
    // capture version, which is checked separately below.
    struct Case
    {
        int id;
        velmo::mvc::EnumBase type;
        const char* property;
    };
    for (const auto& c : { Case { 4004, types::GlobalEQPreset, "activeGlobalEQPreset" }, Case { 31000, types::IOPreset, "activeIOSettingsPreset" },
                           Case { 14000, types::VirtualDevicePreset, "activeVirtualDevicePreset" } })
    {
        EXPECT_EQ (Special::getSpecialPresetType (c.id), c.type) << c.id;
        EXPECT_EQ (special().getActivePresetPropertyName (c.type), c.property);
    }
    EXPECT_EQ (special().getActivePresetPropertyName (types::VelmoCapture2Preset), "activeVelmoCapture2Preset");

    auto clean = addPreset (1001, true, "f-1", "Clean", true);
    // With the factory preset the model now holds 32 presets, yet one more user preset is allowed:
    // only the user list counts towards the limit of 32.
    for (int i = 0; i < 31; ++i)
        addPreset (1001, false, "u-" + juce::String (i), "Mine " + juce::String (i));
    auto* plexi = special().getRepositoryModel (1001).get();
    // A lookup must match both the id and the list. An id from the factory list is not found among
    // the user presets, and an unknown model gives null.
    EXPECT_EQ (special().getModelPreset (plexi, "f-1", true), clean);
    EXPECT_EQ (special().getModelPreset (plexi, "f-1", false), nullptr) << "the other list";
    EXPECT_EQ (special().getModelPresetForModelId (999999, "f-1", true), nullptr);
    EXPECT_FALSE (special().isUserPresetNameAvailable (plexi, "Mine 3"));
    // "Clean" is taken by a factory preset only, which does not block the name for a user preset.
    EXPECT_TRUE (special().isUserPresetNameAvailable (plexi, "Clean"));
    EXPECT_TRUE (special().canCreateUserPreset (plexi)) << "31 user presets";
    addPreset (1001, false, "u-31", "Mine 31");
    EXPECT_FALSE (special().canCreateUserPreset (plexi)) << "32 user presets";

    // The unit reports the active presets; a capture version picks the capture kinds.
    report ("activeSpecialPresetChangedMessageNotification", 1001, "f-1", "Clean");
    EXPECT_EQ (active ("activeVirtualDevicePreset"), clean);
    report ("activeSpecialPresetChangedMessageNotification", 1001, "unknown", "");
    EXPECT_EQ (active ("activeVirtualDevicePreset"), clean) << "an unknown preset changes nothing";
    // Same model and preset as before; the version 2 alone moves it to the capture property.
    report ("activeSpecialPresetChangedMessageNotification", 1001, "f-1", "Clean", 2);
    EXPECT_EQ (active ("activeVelmoCapture2Preset"), clean);
    report ("activeSpecialPresetChangedMessageNotification", 1001, "", "", 2);
    EXPECT_EQ (active ("activeVelmoCapture2Preset"), nullptr) << "an empty id clears";

    // The confirmation of a creation the save window asked for.
    special().pendingModelId = 1001;
    // The pending fields are filled by hand in place of the save window. A confirmation for 1002
    // must leave them alone; the one for 1001 shows the toast and sets the model id back to 0.
    special().pendingName = "Fat";
    special().pendingToastMessage = "Fat VirtualDevice Preset saved successfully";
    report ("specialPresetCreatedNotification", 1002, "u-x", "Fat");
    EXPECT_TRUE (toasts.isEmpty());
    EXPECT_EQ (special().pendingModelId, 1001) << "another model's confirmation leaves it waiting";
    report ("specialPresetCreatedNotification", 1001, "u-x", "Fat");
    EXPECT_EQ (toasts.joinIntoString ("|"), "Grid: Fat VirtualDevice Preset saved successfully");
    EXPECT_EQ (special().pendingModelId, 0);
}

TEST_F (SpecialPresets, TheUnitHearsOfTheFirstSubscriberAndTheLastToLeave)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    // Assigned again for the second half. The lambda captures it by reference and so reads from
    // the mark current at the call.
    auto since = mark (Type::ModelPreset);
    const auto sentSince = [&] { return received<pb::ModelPresetMessage> (Type::ModelPreset, since); };

    // Subscribers are counted: 1, 2, then 1 and 0 after the two unsubscribes. Messages go out only
    // on the step from 0 to 1 and on the step back to 0.
    special().subscribeGlobalEQPresets();
    special().subscribeGlobalEQPresets();
    // Unlike gridArrived, unitReceived takes the total number of messages, hence the sum with the
    // mark.
    ASSERT_TRUE (unitReceived (Type::ModelPreset, since + 1));
    special().unsubscribeGlobalEQPresets();
    post ("gridCommandsSettle");
    EXPECT_EQ (mark (Type::ModelPreset), since + 1) << "one view still shows them";
    special().unsubscribeGlobalEQPresets();
    ASSERT_TRUE (unitReceived (Type::ModelPreset, since + 2));
    // An unsubscribe at zero must neither send nor upset the count.
    special().unsubscribeGlobalEQPresets();
    special().subscribeVirtualDevicePresets ({ -1, -1 });
    post ("gridCommandsSettle");
    EXPECT_EQ (mark (Type::ModelPreset), since + 2) << "a third unsubscribe and no slot send nothing";
    const auto messages = sentSince();
    ASSERT_EQ (messages.size(), 2u);
    EXPECT_EQ (messages[0].action(), 0) << "CREATE subscribes";
    EXPECT_EQ (messages[0].loaded_hash(), 4004);
    EXPECT_EQ (messages[1].action(), 2) << "DELETE unsubscribes";

    // Per slot for the virtual devices.
    since = mark (Type::ModelPreset);
    // Each slot has its own count: (0, 1) twice and (0, 2) once make two messages, not three.
    special().subscribeVirtualDevicePresets ({ 0, 1 });
    special().subscribeVirtualDevicePresets ({ 0, 2 });
    special().subscribeVirtualDevicePresets ({ 0, 1 });
    ASSERT_TRUE (unitReceived (Type::ModelPreset, since + 2));
    post ("gridCommandsSettle");
    EXPECT_EQ (mark (Type::ModelPreset), since + 2);

    // Applying a virtual-device preset needs a slot.
    auto clean = addPreset (1001, true, "f-1", "Clean", true);
    const auto grids = mark (Type::Grid);
    // Nothing is selected and both optional arguments are empty, so the preset has no slot to go
    // to and no grid message may leave.
    grid->setSelectedSlot ({ -1, -1 });
    special().applyModelPreset (clean, std::nullopt, std::nullopt);
    post ("gridCommandsSettle");
    EXPECT_EQ (mark (Type::Grid), grids);
    // The slot is passed explicitly, so it works while the selection is still empty. The preset
    // added above was marked as default, which gives this call something to load.
    special().loadDefaultModelPreset (special().getRepositoryModel (1001).get(), velmo::IndexPath { 0, 1 });
    ASSERT_TRUE (unitReceived (Type::Grid, grids + 1));
}
