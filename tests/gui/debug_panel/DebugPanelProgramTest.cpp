// The debug window over the running program: docked at the main window's right edge, expanded,
// floated and docked again, with a picture of its Layout tab; the audio settings dialog of its
// application tab; the XML file editor's window.
#include "gui/root_view/ProgramScreenshot.h"

#include "app/ui/debugger/AudioSettingsTabComponent.h"
#include "support/FixtureDocumentFolder.h"
#include "support/PostedNotifications.h"
#include "support/audio/FakeAudioDeviceType.h"

#include "velmo_mvc/mvc/configuration/Configuration.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include "velmo_mvc_controllers/debug/DebugPanel.h"
#include "velmo_mvc_controllers/debug/Debugger.h"
#include "velmo_mvc_controllers/debug/XmlFileEditorWindow.h"

using namespace malvor::test;
using velmo::mvc::DebugPanel;

namespace
{
// Puts a debug panel beside the running program for the first test. openPanel starts the program,
// sets the panel's flags, builds the panel and remembers its tab component. The panel goes back to
// the caller, and tabs points into it, so tabs is usable only while that panel lives. The other
// two tests never call openPanel: for them tabs stays null and no panel exists. TearDown takes the
// flags back after every test, opened or not.
struct DebugPanelProgram : ProgramScreenshot
{
    std::unique_ptr<DebugPanel> openPanel()
    {
        startProgram();
        stepTo (500);
        velmo::mvc::WindowSettings flags;
        // Five flags give the five tabs whose names and order the first test checks, from "Layout"
        // to "Locale".
        flags.showDebugLayoutPanel = flags.showDebugBoundsPanel = flags.showDebugModelPanel = flags.showDebugFocusPanel =
            flags.showDebugLocalisationPanel = true;
        // The flags go into the shared Configuration, which outlives this fixture, so TearDown has
        // to clear them or the next test would start with them set.
        velmo::mvc::Configuration::getInstance()->setDebugPanelFlags (flags);
        auto& manager = program.getManager();
        // The model getter captures the manager by reference, so the panel must go before the
        // program does. The tests keep it in a local variable, which is destroyed ahead of the
        // fixture. The 900 x 1000 is the tab area without window borders: expanded, the tabs are
        // 900 wide and the window is wider by its border.
        auto panel = std::make_unique<DebugPanel> (velmo::mvc::getManagerDebugger (manager), *manager.getContentComponent(),
                                                   [&manager] { return manager.getApplicationModel(); }, juce::Point<int> (900, 1000));
        // Gives null if the content is of another type; callers assert on tabs before using it.
        tabs = dynamic_cast<DebugPanel::PanelTabbedComponent*> (panel->getContentComponent());
        return panel;
    }

    // Read anew at each call, because the test moves the window and must compare the panel with
    // where the window is now.
    juce::Rectangle<int> mainWindow() const { return program.getWindow()->getScreenBounds(); }

    void TearDown() override
    {
        // Asks for the configuration without creating it, so that a test which never needed one
        // does not build it here just to clear its flags.
        if (auto* configuration = velmo::mvc::Configuration::getInstanceWithoutCreating())
            configuration->setDebugPanelFlags ({});
    }

    DebugPanel::PanelTabbedComponent* tabs = nullptr;
};
} // namespace

TEST_F (DebugPanelProgram, DockedCollapsedExpandedAndFloatingWithThePictureOfTheLayoutTab)
{
    auto panel = openPanel();
    ASSERT_NE (tabs, nullptr);
    EXPECT_EQ (tabs->getOrientation(), juce::TabbedButtonBar::TabsAtRight);
    EXPECT_EQ (tabs->getTabNames(), juce::StringArray ({ "Layout", "Bounds", "Model", "Focus", "Locale" }));
    auto* docker = panel->getDocker();
    ASSERT_NE (docker, nullptr);
    ASSERT_EQ (docker->getDockTarget(), program.getWindow());

    // Collapsed: behind the main window, only the tab strip past its right edge.
    const auto a = mainWindow();
    const auto border = panel->getContentComponentBorder();
    // The width of the whole window that leaves the tabs 900 wide: the content plus the left and
    // right borders.
    const auto panelWidth = 900 + border.getLeftAndRight();
    EXPECT_TRUE (docker->isDocked());
    EXPECT_FALSE (docker->isExpanded());
    EXPECT_TRUE (panel->isVisible());
    // The panel is as wide as the main window and shifted right by 30 plus its border, so just
    // that much shows. With a main window at x 100, 1000 wide, and a border of 4, the panel spans
    // 134 to 1134 and stands 34 past the main window's edge at 1100.
    EXPECT_EQ (panel->getScreenBounds(),
               juce::Rectangle<int> (a.getX() + 30 + border.getRight(), a.getY(), a.getWidth(), a.getHeight() - panel->getTitleBarHeight() / 2));
    EXPECT_FALSE (docker->getEdgeResizer().isVisible());
    EXPECT_EQ (docker->getDockedWidth(), panelWidth);

    // A double click on the pin never expands it; one on the strip does.
    const auto strip = tabs->getTabbedButtonBar().getScreenBounds().getCentre();
    // Both calls pass the same position, so the clicked component alone makes the difference
    // between being ignored and expanding.
    docker->toggleExpanded (strip, &docker->getPinButton());
    EXPECT_FALSE (docker->isExpanded());
    docker->toggleExpanded (strip, tabs);
    ASSERT_TRUE (docker->isExpanded());
    EXPECT_EQ (panel->getScreenBounds(), juce::Rectangle<int> (a.getRight(), a.getY(), panelWidth, a.getHeight()));
    EXPECT_TRUE (docker->getEdgeResizer().isVisible());
    EXPECT_EQ (tabs->getWidth(), 900);

    // The user's edge drag stops at 200 pixels and is kept; the docker's own moves change nothing.
    auto smaller = panel->getBounds().withWidth (120);
    // The last flag says that the right edge is being dragged. The request for 120 is held at the
    // minimum of 200, and that width becomes the docked width.
    docker->getConstrainer().setBoundsForComponent (panel.get(), smaller, false, false, false, true);
    EXPECT_EQ (panel->getWidth(), 200);
    EXPECT_EQ (docker->getDockedWidth(), 200);
    // The main window moves 10 to the left and the panel has to follow it. The x is therefore
    // taken from mainWindow() again, while y and height can still come from the rectangle read at
    // the start.
    program.getWindow()->setTopLeftPosition (program.getWindow()->getPosition() + juce::Point<int> (-10, 0));
    EXPECT_EQ (panel->getScreenBounds(), juce::Rectangle<int> (mainWindow().getRight(), a.getY(), 200, a.getHeight()));
    EXPECT_EQ (docker->getDockedWidth(), 200);

    // A double click on the tab bar collapses it again.
    docker->toggleExpanded (tabs->getTabbedButtonBar().getScreenBounds().getCentre(), tabs);
    EXPECT_FALSE (docker->isExpanded());

    // Floating: draggable and resizable where the expanded panel would be; the pin docks it back.
    docker->setDocked (false);
    EXPECT_FALSE (docker->isDocked());
    EXPECT_TRUE (panel->isResizable());
    EXPECT_EQ (panel->getScreenBounds().getX(), mainWindow().getRight());
    EXPECT_EQ (docker->getPinButton().getTooltip(), "Floating. Click to dock to the application window");
    EXPECT_FALSE (docker->getEdgeResizer().isVisible());

    // The picture of the floating panel, moved and sized by the user to a 900 x 1000 tab area.
    panel->setTopLeftPosition (0, 0);
    // Sizes the content, not the window: the borders come on top. The picture is therefore
    // compared with the panel's size and not with 900 x 1000.
    panel->setContentComponentSize (900, 1000);
    ASSERT_EQ (tabs->getWidth(), 900);
    ASSERT_EQ (tabs->getHeight(), 1000);
    tabs->setCurrentTabIndex (0);
    auto* layout = dynamic_cast<DebugPanel::LayoutTabComponent*> (tabs->getTabContentComponent (0));
    ASSERT_NE (layout, nullptr);
    EXPECT_EQ (layout->reloadButton.getBounds(), juce::Rectangle<int> (20, 50, 150, 25));
    EXPECT_EQ (layout->reloadButton.getButtonText(), "RELOAD");
    // The window is looked up by title and by this process's id, so a panel of the same name in
    // another process is not photographed. The wait is needed because the X server may not list
    // the window at once.
    ASSERT_TRUE (InProcessProgram::until ([&] { return (id = x.findWindow ("BRTL Debug Panel", (int) getpid())).has_value(); }));
    stepTo (1500);
    const auto shot = x.grabSettled (*id);
    ASSERT_TRUE (shot.isValid());
    keepPicture (shot, "debugPanelLayout.png");
    EXPECT_EQ (shot.getWidth(), panel->getWidth());
    EXPECT_EQ (shot.getHeight(), panel->getHeight());
    // Converts a component's area to the panel's coordinates, which are also the picture's, as the
    // two sizes were just found equal.
    const auto inShot = [&] (juce::Component& c) { return panel->getLocalArea (&c, c.getLocalBounds()); };
    const auto bar = inShot (tabs->getTabbedButtonBar());
    // The strip is 30 wide, so in a tab area of 900 it begins at 870.
    EXPECT_EQ (bar.getX() - inShot (*tabs).getX(), 900 - 30) << "the tabs stand at the right";
    const auto button = inShot (layout->reloadButton);
    EXPECT_EQ (button.getPosition() - inShot (*layout).getPosition(), juce::Point<int> (20, 50));
    // The button starts 20 into the tab, so 8 to its left is still 12 inside the tab and shows its
    // background.
    EXPECT_TRUE (isColourNear (shot.getPixelAt (button.getX() - 8, button.getCentreY()), 0xFF000000, 6)) << "the tab's black";
    EXPECT_FALSE (isColourNear (shot.getPixelAt (button.getX() + 3, button.getY() + 3), 0xFF000000, 6)) << "the RELOAD button";
    // The area is drawn in by 3 on each side so that a light outline cannot pass for the caption.
    EXPECT_FALSE (areaIn (shot, button.reduced (3), [] (juce::Colour c) { return c.getBrightness() > 0.8f; }).isEmpty()) << "its caption";

    docker->setDocked (true);
    EXPECT_TRUE (docker->isDocked());
    EXPECT_FALSE (docker->isExpanded());
    EXPECT_FALSE (panel->isResizable());
    EXPECT_EQ (docker->getPinButton().getTooltip(), "Docked to the application window. Click to undock");
}

TEST_F (DebugPanelProgram, TheAudioDialogPostsItsClosingOnceAlsoWhenTheTabIsGone)
{
    juce::AudioDeviceManager devices;
    // The fake type has to be in place before the devices are initialised, so that opening the
    // default device does not depend on the sound hardware of the machine.
    FakeAudioDeviceType::install (devices);
    devices.initialiseWithDefaultDevices (0, 2);
    // Starts listening before the dialog exists, so a notification posted too early would be
    // counted as well.
    PostedNotifications posted ({ velmo::malvor::debugger::AudioSettingsTabComponent::closedNotification });

    auto tab = std::make_unique<velmo::malvor::debugger::AudioSettingsTabComponent>();
    tab->setSize (400, 300);
    EXPECT_EQ (tab->getButton().getButtonText(), "SHOW AUDIO SETTINGS");
    tab->showAudioSettingsDialog (devices);
    // The dialog is not handed back by the tab, so it is found as the component that is modal now.
    auto* dialog = dynamic_cast<juce::DialogWindow*> (juce::Component::getCurrentlyModalComponent());
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Audio Settings");
    EXPECT_NE (dynamic_cast<juce::AudioDeviceSelectorComponent*> (dialog->getContentComponent()), nullptr);

    // The tab goes while its dialog is still open. The dialog's end must then post the
    // notification without reaching for the tab.
    tab.reset();
    dialog->exitModalState (0);
    // Waiting for the first notification is not enough to prove "once". The queue is drained after
    // it, so that a second one already on its way would arrive before the final count.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return posted.names.size() == 1; }));
    ASSERT_TRUE (drainMessageQueue());
    EXPECT_EQ (posted.names.size(), 1);
}

TEST_F (DebugPanelProgram, TheXmlEditorWindowClosesCleanAtOnceAndDirtyOnlyWhenTold)
{
    FixtureDocumentFolder documents;
    documents.add ("gridView.xml", "<view>\n  <grid\n    name=\"gridView\"/>\n</view>\n");
    const auto file = velmo::mvc::XmlFileEditor::resolveFile ("gridView.xml");
    int closes = 0;
    // Declared ahead of the callback, which compares its argument with this pointer. A close
    // reported from inside the constructor would find it still null and fail the check.
    std::unique_ptr<velmo::mvc::XmlFileEditorWindow> window;
    // Counts the close but does not delete the window, so the same window can be closed again
    // further down.
    const auto close = [&] (velmo::mvc::XmlFileEditorWindow* w) { ++closes; EXPECT_EQ (w, window.get()); };
    window = std::make_unique<velmo::mvc::XmlFileEditorWindow> ("gridView.xml", "<grid", std::make_pair (juce::String ("name"), juce::String ("gridView")),
                                                                 [] {}, close);
    EXPECT_EQ (window->getName(), "XML File Editor: gridView.xml @ gridView");
    EXPECT_TRUE (window->isVisible());
    window->closeButtonPressed();
    EXPECT_EQ (closes, 1) << "clean: closed without asking";

    // Dirty, with a preview on disk: "Cancel Close" keeps it; "Discard Changes" closes and the
    // committed text is back in the file once the editor goes.
    auto* editor = window->getEditor();
    editor->getTextEditor().setText ("<view/>");
    editor->previewChanges();
    // The answer is fed straight into the callback, so no message box has to be shown and clicked.
    // Result 0 is "Cancel Close"; 2, below, is "Discard Changes".
    velmo::mvc::XmlFileEditorWindow::DialogCallback (window.get(), close).modalStateFinished (0);
    EXPECT_EQ (closes, 1);
    EXPECT_EQ (editor->getTextEditor().getText(), "<view/>");
    velmo::mvc::XmlFileEditorWindow::DialogCallback (window.get(), close).modalStateFinished (2);
    EXPECT_EQ (closes, 2);
    // The window has to be destroyed before the file is read, since the committed text returns
    // when its editor goes.
    window.reset();
    // The text was added with "\n" line ends and is expected back with "\r\n".
    EXPECT_EQ (file.loadFileAsString(), juce::String ("<view>\n  <grid\n    name=\"gridView\"/>\n</view>\n").replace ("\n", "\r\n"));
}
