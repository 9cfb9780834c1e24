// The receivers of the preset library that write the model repository: stored model
// presets, pins and new models.
#include "LibraryFixture.h"

#include "app/presets/PresetTestSupport.h"

#include "app/core/constants/NotificationNames.h"
#include "app/modelRepo/Parameter.h"
#include "app/usb/receivers/ModelPresetMessageReceiver.h"
#include "app/usb/receivers/SettingsModels.h"
#include "app/usb/receivers/NewModelsMessageReceiver.h"
#include "app/usb/receivers/PinnedModelsMessageReceiver.h"
#include "app/usb/records/DataRecords.h"
#include "app/usb/records/SpecialPresetNotificationData.h"

using namespace malvor::test;
using namespace velmo::malvor::usb;
using velmo::malvor::common::specialPresets::SpecialPresetNotificationData;
namespace notifications = velmo::malvor::notifications;

namespace
{
// Sends messages in protobuf text form to the receivers that write the model repository, and
// checks the changed models and the payloads of the notifications. Everything hangs on one main
// model: the receivers are built on it and the repository is one of its submodels, so what a
// receiver writes is read back through the repository. Within a test the messages build on each
// other, so their order matters. The recorded notifications are cleared between steps where a
// count or an index has to start again from zero.
struct Repository : public ::testing::Test
{
    Repository() { buildRepository (repository.get()); }

    // Gives -1 for a model that does not exist, so that a wrong hash is not mistaken for an empty
    // list.
    int presetsIn (int model, const char* list) const
    {
        auto node = repository->getModel (model);
        return node != nullptr ? (int) settings::itemCount (node->getSubModel (list).get()) : -1;
    }

    // Message appears in no parameter and cannot be deduced, so callers spell out both types.
    // Nothing checks that the type number belongs to that message; the caller has to pair them.
    template <typename Receiver, typename Message>
    void handle (Receiver& receiver, int type, const std::string& text)
    {
        EXPECT_EQ (receiver.handleMessage (received (type, parsed<Message> (text))), MessageReceiver::handled) << text;
    }

    std::shared_ptr<velmo::mvc::ModelNode> main = makeMainModel();
    // Taken from main, so it has to be declared after it; the constructor body then fills it.
    std::shared_ptr<velmo::malvor::modelRepo::Repository> repository = main->getSubModel<velmo::malvor::modelRepo::Repository> ("modelRepoRepository");
    PostedNotifications posted { list (notifications::specialPresetCreatedNotification, notifications::activeSpecialPresetChangedMessageNotification,
                          notifications::didReceivePinnedCapturesDataNotification) };
};
} // namespace

TEST_F (Repository, ModelPresetsAreListedOnceUpdatedAndRemoved)
{
    ASSERT_NE (repository->getModel (1001), nullptr);
    ModelPresetMessageReceiver receiver (main.get());
    const auto handlePresets = [&] (const std::string& text) { handle<ModelPresetMessageReceiver, pb::ModelPresetMessage> (receiver, MalvorMessageType::ModelPreset, text); };

    // The is_factory flag decides the list: u1 goes to the user presets, f1 to the factory
    // presets. No model has the hash 999, so the third is left out without spoiling the other two.
    handlePresets ("action: CREATE presets { id { value: 'u1' hash: 1001 } name: 'Crunch' } "
                   "presets { id { value: 'f1' is_factory: true hash: 1001 } name: 'Clean' is_default: true } "
                   "presets { id { value: 'x' hash: 999 } }");
    EXPECT_EQ (presetsIn (1001, "userPresets"), 1);
    EXPECT_EQ (presetsIn (1001, "factoryPresets"), 1);
    ASSERT_EQ (posted.names.size(), 2) << "the unknown model's preset is skipped";
    // Notifications come in the order of the message, so index 0 is u1 and index 1 is f1.
    auto* created = posted.payload<SpecialPresetNotificationData> (1);
    ASSERT_NE (created, nullptr);
    EXPECT_EQ (created->value, "f1");
    EXPECT_EQ (created->name, "Clean");
    EXPECT_TRUE (created->isFactory);
    EXPECT_EQ (created->hash, 1001);

    // A preset already listed is not listed twice.
    handlePresets ("action: CREATE presets { id { value: 'u1' hash: 1001 } name: 'Crunch 2' }");
    EXPECT_EQ (presetsIn (1001, "userPresets"), 1);
    EXPECT_EQ (value (main, "modelRepoRepository", "pinnedModelsIndex"), juce::var (0));

    // One preset: defaults applied, then only name and default flag changed.
    posted.clear();
    // Carries no name on purpose, to show that an absent field does not clear the stored one.
    handlePresets ("action: UPDATE presets { id { value: 'u1' hash: 1001 } is_default: true model { params { param_values { float_value: 0.5 } } } }");
    auto node = repository->getModel (1001)->getSubModel ("userPresets");
    auto preset = settings::itemAt (node.get(), 0);
    // The second CREATE listed nothing new but did rename the preset from "Crunch"; the update
    // without a name then left that as it was.
    EXPECT_EQ (preset->get ("name").toString(), "Crunch 2");
    EXPECT_TRUE (static_cast<bool> (preset->get ("isDefault")));
    EXPECT_EQ (posted.names, list (notifications::specialPresetCreatedNotification));
    EXPECT_DOUBLE_EQ (static_cast<double> (repository->getModel (1001)->getParameter (0)->get ("defaultValue")), 5.0) << "0.5 of 0 to 10";

    // The loaded preset: up to three reports.
    posted.clear();
    handlePresets ("action: UPDATE loaded_preset_id { value: 'v' is_factory: true hash: 77 } loaded_row: 1 loaded_column: 2 "
                   "loaded_hash: 14000 loaded_capture_version: 2");
    ASSERT_EQ (posted.names.size(), 3);
    // The hash is 77 in all three, the one inside the preset's identifier, and not the 14000 of
    // loaded_hash. The first report has no capture version, the second has 1, and the third has
    // the 2 from the message.
    const std::vector<std::pair<int, std::optional<int>>> reports { { 77, std::nullopt }, { 77, 1 }, { 77, 2 } };
    for (int i = 0; i < 3; ++i)
    {
        auto* report = posted.payload<SpecialPresetNotificationData> (i);
        ASSERT_NE (report, nullptr);
        EXPECT_EQ (report->hash, reports[(size_t) i].first) << i;
        EXPECT_EQ (report->captureVersion, reports[(size_t) i].second) << i;
        EXPECT_EQ (report->value, "v");
    }

    // Names one preset, so only that one goes and the user preset stays.
    handlePresets ("action: DELETE presets { id { value: 'f1' is_factory: true hash: 1001 } }");
    EXPECT_EQ (presetsIn (1001, "factoryPresets"), 0);
    EXPECT_EQ (presetsIn (1001, "userPresets"), 1);
    // Without presets the delete takes what is left: the user list of model 1001 goes from one
    // entry to none.
    handlePresets ("action: DELETE");
    EXPECT_EQ (presetsIn (1001, "userPresets"), 0);
}

TEST_F (Repository, ALoadedPresetReportWithoutItsIdentifierIsStillReported)
{
    ModelPresetMessageReceiver receiver (main.get());
    struct Report
    {
        int hash;
        juce::String value;
    };
    struct Case
    {
        const char* message;
        std::vector<Report> reports;
    };
    // Without an identifier the value is empty. A report for the row and column then has the hash
    // -1, while one for loaded_hash has that number itself, so the third message gives -1 and then
    // 4004. When identifier and loaded_hash come together without a position, there is a single
    // report.
    const Case cases[] {
        { "action: UPDATE loaded_hash: 31000", { { 31000, "" } } },
        { "action: UPDATE loaded_row: 1 loaded_column: 2", { { -1, "" } } },
        { "action: UPDATE loaded_row: 1 loaded_column: 2 loaded_hash: 4004", { { -1, "" }, { 4004, "" } } },
        { "action: UPDATE loaded_preset_id { value: 'io1' hash: 31000 } loaded_hash: 31000", { { 31000, "io1" } } },
    };
    for (const auto& c : cases)
    {
        posted.clear();
        handle<ModelPresetMessageReceiver, pb::ModelPresetMessage> (receiver, MalvorMessageType::ModelPreset, c.message);
        // Asserted and not just expected, because the loop below indexes the recorded payloads by
        // this count.
        ASSERT_EQ ((size_t) posted.names.size(), c.reports.size()) << c.message;
        for (size_t i = 0; i < c.reports.size(); ++i)
        {
            auto* report = posted.payload<SpecialPresetNotificationData> ((int) i);
            ASSERT_NE (report, nullptr) << c.message;
            EXPECT_EQ (posted.names[(int) i], notifications::activeSpecialPresetChangedMessageNotification);
            EXPECT_EQ (report->hash, c.reports[i].hash) << c.message << " #" << i;
            EXPECT_EQ (report->value, c.reports[i].value) << c.message << " #" << i;
            EXPECT_TRUE (report->name.isEmpty());
        }
    }
}

TEST_F (Repository, PinsCountDownTheListAndNewModelsAreFlagged)
{
    PinnedModelsMessageReceiver pins (main.get());
    // Starts at 5 and not at 0, to show that new pins go on counting from the stored index.
    repository->set ("pinnedModelsIndex", 5, nullptr);
    handle<PinnedModelsMessageReceiver, pb::PinnedModelsMessage> (pins, MalvorMessageType::PinnedModels,
                                                                 "action: CREATE models: 1001 models: 1002 models: 1003 models: 1001 captures: 'c1'");
    // Read from the last: 1001 (last entry) 6, 1003 7, 1002 8; the first entry's 1001 is the same model, pinned once.
    EXPECT_EQ (static_cast<int> (repository->getModel (1001)->get ("pinned")), 6);
    EXPECT_EQ (static_cast<int> (repository->getModel (1003)->get ("pinned")), 7);
    EXPECT_EQ (static_cast<int> (repository->getModel (1002)->get ("pinned")), 8);
    EXPECT_EQ (static_cast<int> (repository->get ("pinnedModelsIndex")), 8);
    // The repository takes the models, while the captures of the same message travel on in this
    // record.
    auto* record = posted.payload<PinnedCapturesData> (0);
    ASSERT_NE (record, nullptr);
    EXPECT_TRUE (record->pinned);
    EXPECT_EQ (record->captureKeys, std::vector<juce::String> { "c1" });

    // A value of 0 means not pinned. Only the named model loses its pin.
    handle<PinnedModelsMessageReceiver, pb::PinnedModelsMessage> (pins, MalvorMessageType::PinnedModels, "action: DELETE models: 1003");
    EXPECT_EQ (static_cast<int> (repository->getModel (1003)->get ("pinned")), 0);
    // An update stands for the whole list, so an empty one unpins 1001, which the delete before it
    // had left pinned.
    handle<PinnedModelsMessageReceiver, pb::PinnedModelsMessage> (pins, MalvorMessageType::PinnedModels, "action: UPDATE");
    EXPECT_EQ (static_cast<int> (repository->getModel (1001)->get ("pinned")), 0);
    EXPECT_EQ (static_cast<int> (repository->get ("pinnedModelsIndex")), 8) << "the counter is not reset";
    // The delete and the empty update name no captures, and still each of them posts a record.
    EXPECT_EQ (posted.names.size(), 3) << "a record for every message";

    NewModelsMessageReceiver fresh (main.get());
    // READ sets the flag on the models it names, and the DELETE below takes it off again.
    handle<NewModelsMessageReceiver, pb::NewModelsMessage> (fresh, MalvorMessageType::NewModels, "action: READ models: 1001 models: 4242");
    EXPECT_TRUE (static_cast<bool> (repository->getModel (1001)->get ("newModel")));
    handle<NewModelsMessageReceiver, pb::NewModelsMessage> (fresh, MalvorMessageType::NewModels, "action: DELETE models: 1001");
    EXPECT_FALSE (static_cast<bool> (repository->getModel (1001)->get ("newModel")));
}
