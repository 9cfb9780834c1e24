// The nodes the settings, I/O and global EQ screens take from the connected unit's main model
// by name, and what the pages that do not keep the settings node alive hold once the model
// tree has gone.
#include "app/connection/ConnectionFixture.h"
#include "support/ScreenLogGuard.h"

#include "app/application/ApplicationTypes.h"
#include "app/services/StateProvider.h"
#include "app/state/ConnectionStateController.h"
#include "app/state/DeviceStateController.h"
#include "app/ui/iosettings/GlobalEQViewController.h"
#include "app/ui/iosettings/IOSettingsPortsPanelViewController.h"
#include "app/ui/iosettings/IOSettingsViewController.h"
#include "app/ui/settings/DeviceSettingsBackupsViewController.h"
#include "app/ui/settings/DeviceSettingsDiskSpaceViewController.h"
#include "app/ui/settings/DeviceSettingsGlobalBypassViewController.h"
#include "app/ui/settings/DeviceSettingsMidiSettingsViewController.h"
#include "app/ui/settings/DeviceSettingsSceneBypassViewController.h"
#include "app/ui/settings/DeviceSettingsScreenLockViewController.h"

namespace
{
using namespace velmo::malvor::common;

class SettingsNodes : public malvor::test::ConnectionFixture
{
protected:
    // The screens' nodes are what these tests look at, not their views: no document answers the name.
    SettingsNodes() { malvor::test::ScreenLogGuard::expect ("Resource not found: anyView.xml"); }

    void TearDown() override
    {
        if (auto* provider = velmo::malvor::StateProvider::getInstanceWithoutCreating())
            provider->stop();
        ConnectionFixture::TearDown();
    }

    /** Boots a unit through the program's own state provider, so that the screens find its
        main model as in the program. */
    bool connectUnit() { return connectUnit (manager); }

    bool connectUnit (velmo::mvc::Manager& over)
    {
        auto* provider = velmo::malvor::StateProvider::getInstance();
        provider->start (over);
        plug (pathA);
        auto& connection = provider->getConnectionStateController();
        if (! until ([&] { return connection.getNumDevices() == 1 && ! connection.getConnectionState(); }))
            return false;
        auto current = std::dynamic_pointer_cast<DeviceStateController> (connection.getDevice (0));
        connection.selectDevice (0);
        return current != nullptr && until ([&] { return current->isConnected() && ! current->isBootPending(); })
               && getMainStateController() != nullptr;
    }

    template <typename Page>
    std::shared_ptr<Page> make (const char* identifier)
    {
        return std::make_shared<Page> (manager, nullptr, juce::Identifier (identifier), juce::String ("anyView.xml"));
    }

    std::shared_ptr<velmo::mvc::ModelNode> settings() const { return getCurrentMainModelNode ("deviceSettings"); }
};

TEST_F (SettingsNodes, PagesTakeTheUnitsNodesByNameWhenTheyAreMade)
{
    ASSERT_TRUE (connectUnit());
    const auto deviceSettings = settings();
    ASSERT_NE (deviceSettings, nullptr);
    const auto globalEQ = deviceSettings->getSubModel<velmo::mvc::ArrayModelNode> ("globalEQ");
    ASSERT_NE (globalEQ, nullptr);

    // Two pages share the one node.
    auto lock = make<DeviceSettingsScreenLockViewController> ("deviceSettingsScreenLockViewController");
    auto again = make<DeviceSettingsScreenLockViewController> ("deviceSettingsScreenLockViewController");
    EXPECT_EQ (lock->getDeviceSettingsModel(), deviceSettings);
    EXPECT_EQ (again->getDeviceSettingsModel(), deviceSettings);
    EXPECT_EQ (make<DeviceSettingsGlobalBypassViewController> ("deviceSettingsGlobalBypassViewController")->getDeviceSettingsModel(), deviceSettings);
    EXPECT_EQ (make<DeviceSettingsSceneBypassViewController> ("deviceSettingsSceneBypassViewController")->getDeviceSettingsModel(), deviceSettings);
    EXPECT_EQ (make<DeviceSettingsDiskSpaceViewController> ("deviceSettingsDiskSpaceViewController")->getDeviceSettingsModel(), deviceSettings);
    EXPECT_EQ (make<DeviceSettingsMidiSettingsViewController> ("deviceSettingsMidiSettingsViewController")->getDeviceSettingsNode(), deviceSettings);

    auto backups = make<DeviceSettingsBackupsViewController> ("deviceSettingsBackupsViewController");
    EXPECT_EQ (backups->getDeviceSettingsModel(), deviceSettings);
    EXPECT_EQ (backups->getBackupsModel(), deviceSettings->getSubModel<velmo::mvc::ArrayModelNode> ("backupsModel"));
    EXPECT_NE (backups->getBackupsModel(), nullptr);

    auto window = make<IOSettingsViewController> ("ioSettingsViewController");
    EXPECT_EQ (window->getGlobalEQModel(), globalEQ);
    EXPECT_EQ (window->getDeviceSettingsNode(), deviceSettings);
    EXPECT_EQ (window->getIOModel(), getCurrentMainModelNode ("io"));
    EXPECT_EQ (make<IOSettingsPortsPanelViewController> ("ioSettingsPortsPanelViewController")->getGlobalEQModel(), globalEQ);
    EXPECT_EQ (make<GlobalEQViewController> ("globalEQViewController")->getGlobalEQModel(), globalEQ);
}

TEST_F (SettingsNodes, TheMidiPageAndTheIOWindowHoldNoSettingsNodeOnceTheModelTreeHasGone)
{
    // The services over a manager of the test's own, whose model tree can go while the pages stay.
    velmo::malvor::ServiceProvider::getInstance()->shutdown();
    auto own = std::make_unique<velmo::mvc::Manager>();
    velmo::malvor::ServiceProvider::getInstance()->initialize (*own);
    ASSERT_TRUE (connectUnit (*own));
    std::weak_ptr<velmo::mvc::ModelNode> deviceSettings = settings();
    ASSERT_NE (deviceSettings.lock(), nullptr);

    // Attached to a node below the tree's root, which does not keep the tree alive (made
    // without a parent, a page would hold the manager's whole model as its own).
    auto definition = std::make_shared<velmo::mvc::ViewControllerDefinition>();
    definition->model = getCurrentMainModelNode ("version");
    ASSERT_NE (definition->model, nullptr);
    // They belong to the fixture's manager, which outlives the test's own.
    auto midi = std::make_shared<DeviceSettingsMidiSettingsViewController> (manager, nullptr, "deviceSettingsMidiSettingsViewController",
                                                                            "anyView.xml", definition);
    auto window = std::make_shared<IOSettingsViewController> (manager, nullptr, "ioSettingsViewController", "anyView.xml", definition);
    ASSERT_EQ (midi->getDeviceSettingsNode(), deviceSettings.lock());
    ASSERT_EQ (window->getDeviceSettingsNode(), deviceSettings.lock());

    // The tree goes (the program shutting down with a page still held): neither page is left
    // with the address of the settings node that went with it.
    velmo::malvor::StateProvider::getInstance()->stop();
    velmo::malvor::ServiceProvider::getInstance()->shutdown();
    own.reset();
    ASSERT_TRUE (deviceSettings.expired());
    EXPECT_EQ (midi->getDeviceSettingsNode(), nullptr);
    EXPECT_EQ (window->getDeviceSettingsNode(), nullptr);
    EXPECT_NE (window->getGlobalEQModel(), nullptr); // the one node of the tree it keeps alive

    // Made without a unit, every page holds nothing.
    velmo::malvor::ServiceProvider::getInstance()->initialize (manager);
    EXPECT_EQ (make<DeviceSettingsMidiSettingsViewController> ("deviceSettingsMidiSettingsViewController")->getDeviceSettingsNode(), nullptr);
    EXPECT_EQ (make<DeviceSettingsScreenLockViewController> ("deviceSettingsScreenLockViewController")->getDeviceSettingsModel(), nullptr);
    EXPECT_EQ (make<IOSettingsViewController> ("ioSettingsViewController")->getGlobalEQModel(), nullptr);
}
} // namespace
