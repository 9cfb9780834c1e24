// UsbController::resetSettings: the id kept for recognising the unit's answers is the id
// the request goes out with, also when another request takes an id in between.
#include "../usb_send/ControllerFixture.h"
#include "SettingsFixture.h"

using namespace malvor::test;

namespace
{
/** A unit whose device thread takes a request id of its own right after anyone reads the
    current one, as it may at any moment. */
class BusyUnitThread : public OneUnitHotplugThread
{
public:
    using OneUnitHotplugThread::OneUnitHotplugThread;

    std::optional<std::uint64_t> getRequestId (const juce::String& p) override
    {
        auto current = OneUnitHotplugThread::getRequestId (p);
        if (current)
            ++requestId;
        return current;
    }
};

class ResetSettings : public ::testing::Test
{
protected:
    static inline const juce::String unitPath { "/dev/hidraw-reset" };

    void SetUp() override
    {
        service.enableCommunication();
        service.addPluggedDevice (unitPath);
        thread->requestId = 41;
    }

    BusyUnitThread* thread = nullptr;
    velmo::malvor::UsbService service { [this] (const velmo::malvor::usb::HotplugSettings&)
    {
        auto made = std::make_unique<BusyUnitThread> (unitPath);
        thread = made.get();
        return made;
    } };
    std::shared_ptr<velmo::mvc::ModelNode> main = makeMainModel();
    std::shared_ptr<velmo::malvor::common::UsbController> controller = std::make_shared<velmo::malvor::common::UsbController> (
        service, unitPath, [] (int) { return nullptr; }, main.get());
};
} // namespace

TEST_F (ResetSettings, KeepsTheIdTheRequestCarries)
{
    // Something reads the current id (and the device thread takes the next) before the reset.
    EXPECT_EQ (controller->getRequestId(), std::optional<std::uint64_t> (41));
    ASSERT_TRUE (controller->resetSettings());

    const auto sent = thread->queuedOf<pb::GeneralSettingsMessage> (velmo::malvor::usb::MalvorMessageType::GeneralSettings);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].request_id(), 43u);
    EXPECT_EQ (static_cast<int> (main->get ("resetSettingsRequestId")), 43);
    pb::GeneralSettingsMessage only;
    only.set_action (velmo::malvor::usb::MessageAction::UPDATE);
    only.set_reset_settings (true);
    only.set_request_id (43);
    EXPECT_EQ (sent[0].ShortDebugString(), only.ShortDebugString()) << "the reset and nothing else";
}

TEST_F (ResetSettings, WithoutAUnitNothingIsKeptOrSent)
{
    thread->present = false;
    EXPECT_FALSE (controller->resetSettings());
    EXPECT_EQ (static_cast<int> (main->get ("resetSettingsRequestId")), -1);
    EXPECT_TRUE (thread->queued.empty());
}
