// Recalled presets of a plugged device that is not the unit's USB device wait until the
// application asks for them.
#include "app/connection/ConnectionFixture.h"
#include "app/presets/PresetTestSupport.h"

#include "app/state/AuditionStateController.h"
#include "app/state/GridStateController.h"
#include "app/state/StateServices.h"
#include "app/usb/UsbController.h"
#include "app/usb/records/DataRecords.h"

using namespace velmo::malvor;
using namespace malvor::test;

namespace
{
// Plugged hardware without a working transport: both request-id calls return nothing and
// sendMessage reports failure, so what the test sees comes from the posted notifications and not
// from an answer of this device.
struct OtherKindOfDevice : usb::IPluggedDevice
{
    juce::StringRef getDevicePath() const override { return path; }
    std::optional<std::uint64_t> getRequestId() const override { return {}; }
    std::optional<std::uint64_t> nextRequestId() override { return {}; }
    usb::DeviceMessage createMessage() const override { return usb::DeviceMessage (path); }
    bool sendMessage (const usb::DeviceMessage&) override { return false; }
    int getFirstBootPending() const override { return 0; }
    int getKind() const override { return 1; }

    juce::String path { "/dev/other-kind" };
};

class LazyRecall : public ConnectionFixture
{
protected:
    /** A preset told apart by its first scene label, with default scene 2. */
    static juce::var recalled (const std::string& label)
    {
        ::BinaryPreset preset;
        auto& chain = *preset.add_chains();
        chain.add_split_control_points()->set_split (-1);
        *preset.add_bypass() = bypassMessage (8);
        // Eight equal labels, so reading label 0 is enough to tell which preset was applied.
        for (int scene = 0; scene < 8; ++scene)
            preset.add_scene_labels (label);
        // Must differ from the scene 5 that the test selects; applying this default would
        // otherwise go unnoticed.
        preset.set_default_scene (2);
        // The var takes a counted reference to the new object and so owns it.
        return juce::var (new usb::RecallPresetData (bytesOf (preset), std::nullopt));
    }

    /** Posts, then runs the loop until a marker posted after it has arrived. */
    void post (const juce::String& name, const juce::var& payload = {})
    {
        bool delivered = false;
        auto marker = NotificationService::makeObserver (audition);
        marker.notificationNames = { "lazyRecallMarker" };
        // Captures the local flag by reference, which is why the observer has to be removed before
        // this method returns.
        marker.callback = [&] (const velmo::mvc::NotificationManager&, const juce::var&) { delivered = true; };
        NotificationService::getInstance()->addObserver (marker);
        common::services::post (name, payload);
        // Relies on notifications arriving in the order they were posted: once the marker is in,
        // the one before it has been handled.
        common::services::post ("lazyRecallMarker");
        until ([&] { return delivered; });
        NotificationService::getInstance()->removeObserver (marker);
    }

    juce::String firstLabel() { return models().getProgramModel()->getSceneLabel (0)->get ("text").toString(); }
    velmo::mvc::ModelNode& gridModel() { return *models().getGridModel(); }

    OtherKindOfDevice device;
    // The member order matters: the sender's initialiser reads device.path and the audition
    // controller's takes the sender.
    std::shared_ptr<common::UsbController> sender = std::make_shared<common::UsbController> (device.path, nullptr);
    common::AuditionStateController audition { *sender };
};
} // namespace

TEST_F (LazyRecall, OnlyTheLastRecallIsAppliedOnRequestAndTheSceneStays)
{
    auto grid = std::make_shared<common::GridStateController> (device, *sender, audition);
    post ("didRequestPresetDataLazyLoadingNotification");
    EXPECT_FALSE (gridModel().get<bool> ("presetLoaded")) << "nothing waits yet";

    post ("didLoadPresetNotification", recalled ("first"));
    // Replaces the first recall while it is still waiting, so "first" must not reach the model.
    post ("didLoadPresetNotification", recalled ("second"));
    EXPECT_FALSE (gridModel().get<bool> ("presetLoaded")) << "a recall of this device waits";

    // Neither recalled preset names scene 5; both carry 2 as their default.
    gridModel().set ("selectedScene", 5);
    post ("didRequestPresetDataLazyLoadingNotification");
    EXPECT_TRUE (gridModel().get<bool> ("presetLoaded"));
    EXPECT_EQ (firstLabel(), "second");
    EXPECT_EQ (gridModel().get<int> ("selectedScene"), 5) << "the scene selected before the request";

    // Cleared by hand, so a recall that was kept after being applied would set it again on the
    // next request.
    gridModel().set ("presetLoaded", false);
    post ("didRequestPresetDataLazyLoadingNotification");
    EXPECT_FALSE (gridModel().get<bool> ("presetLoaded")) << "applied once";
}
