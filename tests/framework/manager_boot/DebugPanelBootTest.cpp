// The Manager makes the debug window only when the window settings ask for it, with the tabs
// the flags pick and the application's own tabs after them.
#include "BootFixtures.h"
#include "DesktopFixture.h"

#include "support/HookManager.h"

#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc_controllers/debug/DebugPanel.h"
#include "velmo_mvc_controllers/debug/Debugger.h"
#include "velmo_mvc_controllers/manager/Manager.h"

using namespace malvor::test;
using velmo::mvc::Configuration;
using velmo::mvc::DebugPanel;

namespace
{
// A manager that supplies two tabs of its own for the debug window. They go in as "Directory" then
// "Audio settings", the reverse of name order, so the expected "Audio settings", "Directory"
// cannot come from the order of insertion.
struct TabbedManager : HookManager
{
    DebugPanelTabs getDebugPanelTabs() override
    {
        DebugPanelTabs tabs;
        tabs.emplace ("Directory", std::make_unique<juce::Component> ("Directory"));
        tabs.emplace ("Audio settings", std::make_unique<juce::Component> ("Audio settings"));
        return tabs;
    }
};

// Reads the tab titles in display order. Content that is missing or is no TabbedComponent gives an
// empty array, so a comparison fails as a normal expectation instead of dereferencing null.
juce::StringArray tabNames (const DebugPanel& panel)
{
    auto* tabs = dynamic_cast<juce::TabbedComponent*> (panel.getContentComponent());
    return tabs != nullptr ? tabs->getTabNames() : juce::StringArray();
}

class DebugPanelBootTest : public DesktopFixture
{
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        // The skip in the base SetUp returns from that function alone, so it has to be checked
        // again here before anything is built on a window without a peer.
        if (IsSkipped())
            return;
        fixtures = std::make_unique<BootFixtures>();
        BootFixtures::configure();
    }

    void TearDown() override
    {
        // The manager goes first, while the search folder, the configuration and the window it was
        // loaded into still exist. Destroying the fixtures then resets the configuration.
        manager.reset();
        fixtures.reset();
        DesktopFixture::TearDown();
    }

    // Boots a fresh manager under the given flags and returns a reference to it. The previous
    // manager is destroyed first, so references and panel pointers from an earlier call are dead
    // after the next one.
    TabbedManager& boot (const velmo::mvc::WindowSettings& flags)
    {
        manager.reset();
        // The flags go into the shared configuration before the manager exists, so they are in
        // place when the interface loads.
        Configuration::getInstance()->setDebugPanelFlags (flags);
        manager = std::make_unique<TabbedManager>();
        manager->loadApplicationModel();
        manager->loadUserInterface (nullptr, nullptr, content);
        return *manager;
    }

    std::unique_ptr<BootFixtures> fixtures;
    std::unique_ptr<TabbedManager> manager;
};
} // namespace

TEST_F (DebugPanelBootTest, TheFlagsPickTheTabsAndTheApplicationsComeAfterInNameOrder)
{
    velmo::mvc::WindowSettings flags;
    auto& closed = boot (flags);
    EXPECT_EQ (velmo::mvc::getManagerDebugPanel (closed), nullptr) << "the reader's flags keep it closed";

    // With the window flag alone the panel opens without a built-in tab, which leaves just the two
    // from TabbedManager.
    flags.showDebugWindow = true;
    auto& onlyApplication = boot (flags);
    auto* panel = velmo::mvc::getManagerDebugPanel (onlyApplication);
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getName(), "BRTL Debug Panel");
    EXPECT_EQ (tabNames (*panel), juce::StringArray ({ "Audio settings", "Directory" }));
    EXPECT_TRUE (panel->isOnDesktop());
    EXPECT_EQ (panel->getDocker(), nullptr) << "no docker outside the stand-alone program";

    // showDebugWindow stays true from the step before. The built-in tabs keep their own order
    // whatever the order of the flags, and "Bounds" and "Focus" stay away because their flags were
    // not set.
    flags.showDebugModelPanel = flags.showDebugLocalisationPanel = flags.showDebugLayoutPanel = true;
    auto& some = boot (flags);
    panel = velmo::mvc::getManagerDebugPanel (some);
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (tabNames (*panel), juce::StringArray ({ "Layout", "Model", "Locale", "Audio settings", "Directory" }));
    auto* tabs = dynamic_cast<juce::TabbedComponent*> (panel->getContentComponent());
    EXPECT_EQ (tabs->getOrientation(), juce::TabbedButtonBar::TabsAtTop);
    EXPECT_EQ (tabs->getWidth(), 900);
    EXPECT_EQ (tabs->getHeight(), 1000);

    // The Layout tab's buttons run the Manager's callbacks.
    auto* layout = dynamic_cast<DebugPanel::LayoutTabComponent*> (tabs->getTabContentComponent (0));
    ASSERT_NE (layout, nullptr);
    // Clearing drops what booting recorded, so a "willRefresh" found afterwards comes from the
    // button. Its onClick is called directly, without a mouse event.
    some.hooks.clear();
    layout->repaintButton.onClick();
    EXPECT_TRUE (some.hooks.contains ("willRefresh"));
}

TEST_F (DebugPanelBootTest, WithoutWindowSettingsTheTabbedComponentHasAllFive)
{
    // Replaces the fixture configuration with one that has no window element, so there are no
    // flags to choose tabs by. TearDown resets it through the fixtures.
    Configuration::resetInstance (juce::ValueTree::fromXml ("<configuration/>"));
    ASSERT_EQ (Configuration::getInstance()->getWindowSettings(), nullptr);
    velmo::mvc::Debugger debugger;
    // The panel is built here without a Manager, and its model callback returns null, so
    // construction has to cope with having no model.
    DebugPanel panel (debugger, content, [] { return std::shared_ptr<velmo::mvc::ModelNode>(); }, { 600, 500 });
    EXPECT_EQ (tabNames (panel), juce::StringArray ({ "Layout", "Bounds", "Model", "Focus", "Locale" }));
}
