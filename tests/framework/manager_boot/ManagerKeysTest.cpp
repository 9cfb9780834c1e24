// Key presses through the window into the Manager's key mappings: a shown view's shortcut
// group enables a shortcut, a blocking view holds it, the throttle spaces its runs, and a
// focused text editor keeps shortcuts out unless they allow it.
#include "DesktopFixture.h"

#include "support/FixtureDocumentFolder.h"
#include "support/LogCapture.h"

#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"
#include "velmo_mvc_controllers/manager/Manager.h"
#include "velmo_mvc_controllers/shortcuts/KeyboardShortcutsManager.h"
#include "velmo_mvc/mvc/vml/VMLCache.h"

using namespace malvor::test;

namespace
{
// Fills the screen with one root view whose shortcutGroup attribute is the given name. The name is
// pasted in unescaped, so it must contain no quote or other XML markup.
juce::String viewWithGroup (const juce::String& group)
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<layout><view name="root" styleName="plain" bounds="rx:0%, ry:0%, w:100%, h:100%" shortcutGroup=")" + group + R"("/></layout>)";
}

// Boots a full Manager for each test over in-memory view and style documents. Shortcut actions
// append their identifier to runs, and the manager reads its time from now, so a test steers the
// throttle by adding milliseconds instead of waiting.
class ManagerKeysTest : public DesktopFixture
{
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        // The base setup may skip the test, and returning here then leaves manager null, which
        // TearDown has to allow for.
        if (IsSkipped())
            return;
        files.add ("keysStyles.xml", R"(<skins name="Skins"><skin name="Default" defaultSkin="true">
            <colourPalette><colours/><defaultColours/></colourPalette>
            <styles><view name="plain"/><tooltipWindow name="tooltipWindow"/></styles></skin></skins>)");
        files.add ("keysGridView.xml", viewWithGroup ("grid"));
        files.add ("keysModalView.xml", viewWithGroup ("blockingModal"));
        // The configuration and the view cache are singletons that outlive a test, so both are put
        // into a known state before the Manager is created and reads the interface.
        velmo::mvc::Configuration::resetInstance (juce::ValueTree::fromXml (R"(<configuration styles="keysStyles.xml"/>)"));
        velmo::mvc::vml::VMLCache::getInstance()->clear();

        manager = std::make_unique<velmo::mvc::Manager>();
        manager->loadUserInterface (nullptr, nullptr, content);
        // Replaces the clock before the first press, so that the recorded run times and the later
        // comparisons come from the same source.
        shortcuts().setClock ([this] { return now; });
        // Both shortcuts list the grid and blockingModal groups. Only the first has a throttle
        // key, and only the second lists allowShortcutInTextEditor, which is the difference the
        // text editor step relies on.
        shortcuts().addShortcuts (1, { counting ("gridSceneA", '1', { "grid", "blockingModal" }).setThrottleKey ("scene"),
                                       counting ("showGrid", '2', { "grid", "blockingModal", "allowShortcutInTextEditor" }) });

        plain.setWantsKeyboardFocus (true);
        plain.setBounds (10, 10, 50, 20);
        editor.setBounds (10, 40, 150, 24);
        content.addAndMakeVisible (plain);
        content.addAndMakeVisible (editor);
    }

    void TearDown() override
    {
        // The controllers were built with a reference to the Manager, so they are released while
        // it still exists.
        views.clear();
        if (manager != nullptr)
            manager->unloadUserInterface();
        manager.reset();
        DesktopFixture::TearDown();
        // Leaves an empty configuration behind, so that the next test does not inherit this style
        // sheet name.
        velmo::mvc::Configuration::resetInstance (juce::ValueTree ("configuration"));
    }

    // Dereferences manager unchecked, so it may be called only between its creation in SetUp and
    // its reset in TearDown.
    velmo::mvc::KeyboardShortcutsManager& shortcuts() { return *manager->getKeyboardShortcutsManager(); }

    velmo::mvc::KeyboardShortcut counting (const juce::String& id, int key, std::vector<juce::String> groups)
    {
        // The action captures the fixture and reports success each time. The Manager holding it is
        // destroyed in TearDown, before runs goes away.
        return velmo::mvc::KeyboardShortcut (id)
            .setKeyCode (key)
            .setModifiers (juce::ModifierKeys (juce::ModifierKeys::altModifier))
            .setGroups (std::move (groups))
            .setAction ([this, id] { runs.add (id); return true; });
    }

    /** Shows a view whose root carries the shortcut group; its controller sends the group. */
    std::shared_ptr<velmo::mvc::ViewController> show (const juce::String& identifier, const juce::String& file)
    {
        auto controller = std::make_shared<velmo::mvc::ViewController> (*manager, nullptr, juce::Identifier (identifier), file);
        controller->loadViewIfNeeded();
        controller->attachView (false);
        // Keeps the controller alive after the caller drops the returned pointer, as the tests do
        // with the grid view.
        views.push_back (controller);
        return controller;
    }

    bool pressAlt (int key) { return press (juce::KeyPress (key, juce::ModifierKeys (juce::ModifierKeys::altModifier), 0)); }

    FixtureDocumentFolder files;
    LogCapture log;
    std::unique_ptr<velmo::mvc::Manager> manager;
    std::vector<std::shared_ptr<velmo::mvc::ViewController>> views;
    juce::Component plain;
    juce::TextEditor editor;
    juce::StringArray runs;
    double now = 50000.0;
};
} // namespace

// Takes one shortcut through each condition in turn, on a single Manager, so every step builds on
// the groups and run times left by the one before.
TEST_F (ManagerKeysTest, ViewsGroupsTheThrottleAndTheTextEditorRuleDecideWhatAKeyPressRuns)
{
    ASSERT_TRUE (focus (plain));
    EXPECT_FALSE (pressAlt ('1')) << "no view applies a group yet";

    show ("gridViewController", "keysGridView.xml");
    ASSERT_TRUE (views.back()->isViewAttached());
    EXPECT_TRUE (pressAlt ('1'));
    EXPECT_EQ (runs, juce::StringArray ({ "gridSceneA" }));

    auto modal = show ("modalViewController", "keysModalView.xml");
    // Moves past the throttle interval, so the press after the modal is unloaded counts as a
    // second run.
    now += 1000;
    EXPECT_FALSE (pressAlt ('1')) << "the modal's blockingModal group holds it";
    // The modal's controller is still held in views, so it is the unloading, not the destruction,
    // that lifts the blocking group.
    modal->unloadView();
    EXPECT_TRUE (pressAlt ('1'));
    EXPECT_EQ (runs.size(), 2);

    struct Case
    {
        double gapMs;
        int runsAfter;
    };
    // The first press of each case runs. A second one 300 ms later is swallowed, leaving 1 run,
    // while one 600 ms later runs too, giving 2. Both presses are reported as handled either way.
    for (const auto& c : { Case { 300, 0 }, Case { 600, 1 } })
    {
        SCOPED_TRACE (c.gapMs);
        now += 1000;
        runs.clear();
        EXPECT_TRUE (pressAlt ('1'));
        now += c.gapMs;
        EXPECT_TRUE (pressAlt ('1'));
        EXPECT_EQ (runs.size(), 1 + c.runsAfter);
    }

    ASSERT_TRUE (focus (editor));
    runs.clear();
    log.clear();
    // Without this step the throttle could also explain why the first shortcut does not run.
    now += 1000;
    EXPECT_TRUE (pressAlt ('1')) << "discarded, still counted as handled";
    EXPECT_TRUE (pressAlt ('2'));
    EXPECT_EQ (runs, juce::StringArray ({ "showGrid" })) << "only the shortcut that allows text editors";
    const auto lines = log.linesWith ("discarding shortcuts because a text editor or web view has focus");
    ASSERT_EQ (lines.size(), 1);
    EXPECT_TRUE (lines[0].contains ("[INFO ]")) << lines[0];
}

// Covers the state in which JUCE sees no focused component although a native view may own the
// keyboard. The ownsNativeFocus property counts only while its component is showing.
TEST_F (ManagerKeysTest, WithNothingFocusedOnlyAShowingNativeFocusOwnerKeepsShortcutsOut)
{
    show ("gridViewController", "keysGridView.xml");
    juce::Component webView; // what a web view marks itself with
    webView.getProperties().set ("ownsNativeFocus", true);
    webView.setBounds (200, 200, 100, 100);
    // Unlike addAndMakeVisible, this adds the component hidden, as the first case expects.
    content.addChildComponent (webView);
    juce::Component::unfocusAllComponents();
    // With nothing focused, the press is handed directly to the key mappings, without an
    // originating component.
    const auto mappingsPress = [this] (int key)
    {
        return manager->getCommandManager().getKeyMappings()->keyPressed (
            juce::KeyPress (key, juce::ModifierKeys (juce::ModifierKeys::altModifier), 0), nullptr);
    };
    struct Case
    {
        bool shown;
        int runsAfter;
    };
    // The counts are cumulative because runs is not cleared: the hidden view lets the first press
    // run, the shown one leaves the count at 1, and hiding it again brings it to 2. The discarded
    // press is still consumed.
    for (const auto& c : { Case { false, 1 }, Case { true, 1 }, Case { false, 2 } })
    {
        SCOPED_TRACE (c.shown ? "web view showing" : "web view hidden");
        webView.setVisible (c.shown);
        EXPECT_EQ (velmo::mvc::KeyboardShortcutsManager::isNativeFocusOwnerShowing(), c.shown);
        now += 1000;
        EXPECT_TRUE (mappingsPress ('1'));
        EXPECT_EQ (runs.size(), c.runsAfter);
    }
}
