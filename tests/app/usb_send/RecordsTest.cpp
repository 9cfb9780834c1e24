// The records receivers post: what each takes from its message, and that observers get them.
#include "support/LogCapture.h"

#include "app/core/NotificationService.h"
#include "app/core/constants/NotificationNames.h"
#include "app/usb/records/DataRecords.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

using namespace velmo::malvor::usb;
namespace pb = malvor_protobuf_v2;

namespace
{
// Turns protobuf messages, mostly written as text, into the records that receivers post, and
// checks which fields are kept, defaulted or left unset. The first test sends a record through the
// notification service; that service is a shared instance, so the test has to take its observer
// and manager out again before its own locals go away. The other tests call the record
// constructors and fromMessage functions directly, and the last fills a record from JSON instead
// of a message.
template <typename T>
T parsed (const char* text)
{
    T message;
    EXPECT_TRUE (google::protobuf::TextFormat::ParseFromString (text, &message)) << text;
    return message;
}
} // namespace

TEST (Records, ObserversGetThePostedRecordWithItsFields)
{
    auto manager = std::make_shared<velmo::mvc::NotificationManager>();
    auto* service = velmo::malvor::NotificationService::getInstance();
    service->setNotificationManager (manager.get());

    struct Owner : velmo::malvor::Object
    {
    } owner;
    // A counted pointer keeps the record alive after the notification that carried it is gone.
    CurrentPresetData::Ptr received;
    auto observer = velmo::malvor::NotificationService::makeObserver (owner);
    observer.notificationNames = { velmo::malvor::notifications::didUpdateSetlistPositionNotification };
    // The callback writes to a local of this test, so the observer must not outlive it. A payload
    // of another type would leave a null pointer, which the assertion below catches.
    observer.callback = [&] (const velmo::mvc::NotificationManager&, const juce::var& payload)
    { received = dynamic_cast<CurrentPresetData*> (payload.getObject()); };
    service->addObserver (observer);

    const auto message = parsed<pb::SetlistPositionMessage> (R"(folder_key: "f" position: 4 is_downloads: false key_in_downloads: "d" is_plugin: true key_in_plugin_folder: "p/x")");
    // The var takes over the new record through its reference count, so nothing here deletes it.
    // The observer has to be called during this send, since it is removed right after.
    service->sendNotification (velmo::mvc::Notification()
                                   .setName (velmo::malvor::notifications::didUpdateSetlistPositionNotification)
                                   .setData (juce::var (new CurrentPresetData (message))));

    service->removeObserver (velmo::malvor::NotificationService::makeObserver (owner));
    // The service was given a raw pointer to a manager that dies with this test, so it is cleared
    // before any assertion can return early.
    service->setNotificationManager (nullptr);
    ASSERT_NE (received, nullptr);
    EXPECT_EQ (received->folderKey, "f");
    EXPECT_EQ (received->position, 4);
    EXPECT_EQ (received->keyInDownloads, "") << "only kept for a position in the downloads";
    EXPECT_EQ (received->keyInPluginFolder, "p/x");
}

TEST (Records, SmallRecordsFromTheirMessages)
{
    // Login: a record only with both tokens.
    EXPECT_EQ (CloudLoginData::fromMessage (parsed<pb::CloudLoginMessage> (R"(token { access_token: "a" refresh_token: "" })")), nullptr);
    // No token at all gives no record either, just like the empty refresh token above.
    EXPECT_EQ (CloudLoginData::fromMessage (parsed<pb::CloudLoginMessage> ("action: CREATE")), nullptr);
    const auto login = CloudLoginData::fromMessage (parsed<pb::CloudLoginMessage> (R"(token { access_token: "a" refresh_token: "r" expires_in: 3600 })"));
    ASSERT_NE (login, nullptr);
    EXPECT_EQ (login->accessToken + login->refreshToken, "ar");
    EXPECT_EQ (login->expiresIn, 3600);

    const RecentsFavoritesData favourites (parsed<pb::RecentsFavoritesMessage> (
        R"(is_favorites: true type: IMPULSE_RESPONSE items { name: "n" folder_key: "fk" folder_name: "fn" product_key: "pk" is_plugin: true })"));
    EXPECT_TRUE (favourites.isFavorites);
    // The record holds the enum's number, which is 1 for IMPULSE_RESPONSE.
    EXPECT_EQ (favourites.type, 1);
    ASSERT_EQ (favourites.items.size(), 1u);
    EXPECT_EQ (favourites.items[0].folderName, "fn");
    EXPECT_TRUE (favourites.items[0].isPlugin);
    // The message does not set this field, so it reads as false.
    EXPECT_FALSE (favourites.items[0].isFactory);
    EXPECT_EQ (RecentsFavoritesData::notificationFor (pb::MessageAction::DELETE), "didReceiveRecentsFavoritesDeleteDataNotification");
    // An empty name means that no notification belongs to the action.
    EXPECT_EQ (RecentsFavoritesData::notificationFor (pb::MessageAction::READ), "");

    // Without a model the hash falls back to 0 and the record is still made.
    EXPECT_EQ (CaptureDefaultParametersData (parsed<pb::DefaultParametersModel> (R"(id: "vc")")).modelHash, 0);
    const CaptureDefaultParametersData defaults (parsed<pb::DefaultParametersModel> (
        R"(id: "vc" model { hash: 77 params { param_values { int_value: 3 } } params { param_values { float_value: 0.5 } param_values { int_value: 9 } }
                            params { param_values { string_value: "hi" } } params { } })"));
    EXPECT_EQ (defaults.id, "vc");
    EXPECT_EQ (defaults.modelHash, 77);
    // One value for each params entry, four here, not one for each param_values.
    ASSERT_EQ (defaults.values.size(), 4u);
    EXPECT_TRUE (defaults.values[0].isInt() && (int) defaults.values[0] == 3);
    // The second entry holds 0.5 and then 9; only its first value is taken.
    EXPECT_TRUE (defaults.values[1].isDouble() && (double) defaults.values[1] == 0.5);
    EXPECT_EQ (defaults.values[2].toString(), "hi");
    // An entry without values still takes up a place, so the values keep the positions of their
    // parameters.
    EXPECT_TRUE (defaults.values[3].isVoid());

    EXPECT_FALSE (PinnedCapturesData (parsed<pb::PinnedModelsMessage> ("action: DELETE")).pinned);
    const PinnedCapturesData pins (parsed<pb::PinnedModelsMessage> (R"(action: UPDATE captures: "b" captures: "a")"));
    EXPECT_TRUE (pins.pinned);
    // The keys stay in message order; they are not sorted.
    EXPECT_EQ (pins.captureKeys, (std::vector<juce::String> { "b", "a" }));

    const SceneCopyData copy (parsed<pb::SceneCopyMessage> ("from_index: -1 to_index: 3 is_swap: true"));
    // -1 becomes 4294967295, so code that uses the index must expect that number and not a
    // negative one.
    EXPECT_EQ (copy.fromIndex, 0xffffffffu) << "widened without sign";
    EXPECT_EQ (copy.toIndex, 3u);
    EXPECT_TRUE (copy.isSwap);
    // A request id of 0 marks a message the unit sent on its own account, while 5 does not.
    EXPECT_TRUE (SceneCopyData::isFromUnit (parsed<pb::SceneCopyMessage> ("request_id: 0")));
    EXPECT_FALSE (SceneCopyData::isFromUnit (parsed<pb::SceneCopyMessage> ("request_id: 5")));

    malvor::test::LogCapture log;
    EXPECT_EQ (RecallPresetData::fromMessage (parsed<pb::RecallPresetMessage> ("action: UPDATE")), nullptr);
    EXPECT_EQ (RecallPresetData::fromMessage (parsed<pb::RecallPresetMessage> ("preset { }")), nullptr) << "a preset of no bytes";
    EXPECT_EQ (log.linesWith ("USB PRESET DATA PARSING FAILED").size(), 2);
    auto recall = parsed<pb::RecallPresetMessage> ("reason: UNDO");
    // One empty chain is enough: the element itself is written with a tag and a length, so the
    // preset no longer serialises to zero bytes.
    recall.mutable_preset()->add_chains();
    const auto recalled = RecallPresetData::fromMessage (recall);
    ASSERT_NE (recalled, nullptr);
    // The length is passed along because serialised bytes may contain zeros, which would end a
    // plain C string early.
    EXPECT_EQ (std::string (static_cast<const char*> (recalled->presetData.getData()), recalled->presetData.getSize()), recall.preset().SerializeAsString());
    EXPECT_EQ (recalled->reason, std::optional<int> (1));
}

TEST (Records, FoldersAndFilesKeepWhatTheMessageHolds)
{
    const FileFolderData folder (parsed<pb::FolderInfo> (R"(key: "k" parent_key: "p" is_user_default: true
        files { name: "only a name" product_dependencies: [] factory_dependencies { missing: 7 } factory_dependencies { } }
        files { key: "fk" name: "n" tags: "t1" tags: "t2" gain: 0 old_key: "ok" is_readonly: false version: "2" })"), juce::String ("old"));
    EXPECT_EQ (folder.key, "k");
    EXPECT_EQ (folder.parentKey, "p");
    EXPECT_EQ (folder.oldKey, std::optional<juce::String> ("old"));
    EXPECT_TRUE (folder.isUserDefault) << "read without is_plugin";
    EXPECT_FALSE (folder.isPlugin);
    ASSERT_EQ (folder.files.size(), 2u);

    const auto& first = folder.files[0];
    // This file has no key, so its name stands in for it.
    EXPECT_EQ (first.key, "only a name");
    EXPECT_FALSE (first.productDependencies.has_value()) << "an empty list stays disengaged";
    ASSERT_TRUE (first.factoryDependencies.has_value());
    ASSERT_EQ (first.factoryDependencies->size(), 1u) << "an entry with no field is dropped";
    const auto& dependency = first.factoryDependencies->front();
    // The message holds the number 7; any value but 0 would read as true when turned into a bool.
    EXPECT_EQ (dependency.missing, std::optional<bool> (true));
    // These test whether the optionals are engaged, not what they hold, so an engaged 0 or false
    // would fail here too.
    EXPECT_FALSE (dependency.hash || dependency.visible || dependency.name);
    EXPECT_FALSE (first.index || first.author || first.tags || first.gain);

    const auto& second = folder.files[1];
    EXPECT_EQ (second.key, "fk");
    EXPECT_EQ (second.tags, std::optional<juce::StringArray> (juce::StringArray { "t1", "t2" }));
    EXPECT_EQ (second.gain, std::optional<int> (0)) << "present with its default value";
    EXPECT_EQ (second.oldKey, std::optional<juce::String> ("ok"));
    EXPECT_EQ (second.isReadonly, std::optional<bool> (false));
    EXPECT_EQ (second.version, std::optional<juce::String> ("2"));

    // The date: its text as given; an instant alone becomes ISO 8601 text, not nothing.
    const FileFolderData dated (parsed<pb::FolderInfo> (R"(key: "d"
        files { key: "a" date: "2023-01-02" date_ms_since_epoch: 1700000000123 }
        files { key: "b" date_ms_since_epoch: 1700000000123 }
        files { key: "c" })"));
    ASSERT_EQ (dated.files.size(), 3u);
    // With both forms present the text wins, though the instant names a different day.
    EXPECT_EQ (dated.files[0].date, std::optional<juce::String> ("2023-01-02"));
    // 1,700,000,000 seconds after the epoch is 22:13:20 UTC on that day, and the remaining 123 ms
    // become the fraction.
    EXPECT_EQ (dated.files[1].date, std::optional<juce::String> ("2023-11-14T22:13:20.123Z"));
    EXPECT_FALSE (dated.files[2].date.has_value());

    const FileFolderData copy (folder);
    EXPECT_EQ (copy.files.size(), 2u);
    EXPECT_EQ (copy.getReferenceCount(), 0) << "a copy starts a count of its own";
}

TEST (Records, ExtraMetadataLooksItsTextsUpExactly)
{
    struct Case
    {
        const char* json;
        // An empty value means the field must end up unset, although the file starts with 1 in
        // instrument and device.
        std::optional<int> instrument, device, gain;
        std::optional<juce::String> version;
    };
    // Instrument and device are cleared when their text is unknown or missing: "Bass" fails on its
    // capital, and the third case has no instrumentType at all. Gain and version behave
    // differently and keep 5 and "old" when the JSON does not mention them.
    const Case cases[] {
        { R"({"instrumentType": "bass", "deviceType": "cab", "gainType": "12", "version": "3"})", 2, 4, 12, juce::String ("3") },
        { R"({"instrumentType": "Bass", "deviceType": "Cab"})", std::nullopt, std::nullopt, 5, juce::String ("old") },
        { R"({"deviceType": "overdrive"})", std::nullopt, 8, 5, juce::String ("old") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.json);
        FileData file;
        file.instrument = 1;
        file.device = 1;
        file.gain = 5;
        file.version = juce::String ("old");
        const auto metadata = juce::JSON::parse (c.json);
        // Text that does not parse gives a var without an object, and the call below dereferences
        // this pointer.
        ASSERT_NE (metadata.getDynamicObject(), nullptr);
        file.fillFromExtraMetadata (*metadata.getDynamicObject());
        EXPECT_EQ (file.instrument, c.instrument);
        EXPECT_EQ (file.device, c.device);
        EXPECT_EQ (file.gain, c.gain);
        EXPECT_EQ (file.version, c.version);
    }
}
