// The main menu over a booted simulated unit: its nine entries with their styles, enabled
// states and actions taken as it opens; the full captures library's warning; the update entry
// by the updater's state; and the open menu on the screen, lined up under the more button.
// With MALVOR_SCREENSHOT_DIR set, the picture is kept there.
#include "TopBarProgram.h"

#include "app/state/DirectoryStateController.h"
#include "app/state/FirmwareUpdaterStateController.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"


using namespace malvor::test;
using namespace velmo::malvor::common;
namespace pb = malvor_protobuf_v2;

namespace
{
// A copy of what one menu item showed when the menu was read. The text, state and action are
// copies, but item is a plain pointer to a component that the menu holds, so it may be followed
// only while that menu still has the item.
struct Entry
{
    juce::String text;
    bool enabled = false;
    // Null when the menu item has no custom component, or has one of another class.
    const layout::MalvorMenuItem* item = nullptr;
    std::function<void()> action;
};

// Flattens a popup menu into a list, so that tests can look entries up by text or by position
// without walking the menu again.
struct MainMenu
{
    std::vector<Entry> entries;
    // A value is the number of entries seen before the separator: one that follows the first entry
    // is stored as 1, and two in a row would store the same value twice.
    std::vector<int> separatorsAfter; // counted in entries

    explicit MainMenu (juce::PopupMenu& menu)
    {
        // The iterator is left at its default of not entering submenus, so this lists the top
        // level alone, in menu order.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            auto& item = it.getItem();
            if (item.isSeparator)
            {
                separatorsAfter.push_back ((int) entries.size());
                continue;
            }
            entries.push_back ({ item.text, item.isEnabled, dynamic_cast<const layout::MalvorMenuItem*> (item.customComponent.get()), item.action });
        }
    }

    // Returns the first entry with exactly this text. A missing text is recorded as a test failure
    // and gives an empty entry, so a lookup inside an EXPECT can go on to the next check. The
    // action of that empty entry is empty too and can't be called.
    const Entry& operator[] (const juce::String& text) const
    {
        for (const auto& e : entries)
            if (e.text == text)
                return e;
        // Static because the function returns a reference: a plain local would be gone before the
        // caller could read it.
        static const Entry none;
        ADD_FAILURE() << "no entry " << text;
        return none;
    }
};

// 99 stands for "not drawn by a skin item". It differs from the counts 0 to 3 that the tests
// expect, so such an entry can't pass for one without icons.
size_t rightIcons (const Entry& e) { return e.item != nullptr ? e.item->getRightIcons().size() : 99; }
// Without a skin item the default colour, transparent black, is returned, which does not equal the
// opaque grey that the tests compare with.
juce::Colour textColour (const Entry& e) { return e.item != nullptr ? e.item->getStyle().getColour ("itemTextNormalColour") : juce::Colour(); }

// Keeps the filled menu as a member, because the entries that open() returns point to components
// the menu holds.
struct MainMenuProgram : TopBarProgram
{
    // Fills the menu as the top bar does and returns a reading of it. Enabled states and texts are
    // those of this moment, so a test sets the models first and opens afterwards.
    MainMenu open (bool captureRoom)
    {
        // Starts from an empty menu, as a second fill would otherwise add to the first one's
        // entries. It also drops the old items, so don't follow item pointers from an earlier
        // reading after this.
        menu = juce::PopupMenu();
        topBar()->fillMainMenu (menu, captureRoom);
        return MainMenu (menu);
    }

    /** The updater's status and state as the unit reports them. */
    void setUpdater (int status, int state)
    {
        subModel ("updaterModel")->set ("updaterStatus", status);
        subModel ("updaterModel")->set ("updaterState", state);
    }

    juce::PopupMenu menu;
};

TEST_F (MainMenuProgram, TheNineEntriesInOrderWithTheirSeparatorsIconsAndEnabledStates)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    auto undoRedo = subModel ("undoRedo");
    // No undo frames and two redo frames put the two entries in opposite states, so a menu that
    // read the same property for both would fail below.
    undoRedo->set ("undoFrames", 0);
    undoRedo->set ("redoFrames", 2);
    getMainStateController()->getMainModel()->set ("internetAvailable", false);

    const auto m = open (true);
    std::vector<juce::String> texts;
    for (const auto& e : m.entries)
        texts.push_back (e.text);
    EXPECT_EQ (texts, (std::vector<juce::String> { "New Velmo Capture", "Undo", "Redo", "Settings", "I/O Settings", "Modes Configuration",
                                                   "About Pentar Malvor Control", "Help", "Check for Updates" }));
    // One separator follows the capture entry, one follows Redo (three entries so far) and one
    // follows Modes Configuration (six so far).
    EXPECT_EQ (m.separatorsAfter, (std::vector<int> { 1, 3, 6 }));
    for (const auto& e : m.entries)
        EXPECT_NE (e.item, nullptr) << e.text << ": every entry is drawn by a menu item of the skin";

    EXPECT_FALSE (m["Undo"].enabled) << "nothing to undo";
    EXPECT_TRUE (m["Redo"].enabled) << "two redo frames";
    EXPECT_EQ (rightIcons (m["Undo"]), 2u) << "Ctrl Z";
    EXPECT_EQ (rightIcons (m["Redo"]), 3u) << "Shift Ctrl Z";
    EXPECT_EQ (rightIcons (m["New Velmo Capture"]), 0u) << "room for a capture: no warning";
    EXPECT_TRUE (m["New Velmo Capture"].enabled);
    EXPECT_FALSE (m["Check for Updates"].enabled) << "offline and nothing downloaded";
    EXPECT_EQ (textColour (m["Check for Updates"]), juce::Colour (0xff616161));

    // "Modes Configuration" toggles, twice back.
    auto* main = getMainStateController();
    // The same stored action runs twice and must give true, then false. That holds only if it
    // reads the selection when it runs, not when the menu was filled.
    main->setModesConfigurationSelected (false);
    m["Modes Configuration"].action();
    EXPECT_TRUE (main->isModesConfigurationSelected());
    m["Modes Configuration"].action();
    EXPECT_FALSE (main->isModesConfigurationSelected());

    // The capture entry leaves the gig view and opens the capture.
    main->getGridStateController()->setGigviewSelected (true, false);
    // Both flags start opposite to what the action should leave, so each of the two checks after
    // it sees a real change.
    main->setVelmoCaptureSelected (false, false);
    m["New Velmo Capture"].action();
    EXPECT_FALSE (main->getGridStateController()->isGigviewSelected());
    EXPECT_TRUE (main->isVelmoCaptureSelected());
}

TEST_F (MainMenuProgram, AFullCaptureLibraryWarnsAndTheEntryPostsTheNoSpaceNotification)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    // Checked before anything is added, so that the later false can be put down to the added
    // captures.
    EXPECT_TRUE (bar->hasCaptureRoom());
    auto* directory = getMainStateController()->getDirectoryStateController();
    auto library = directory->getLocalVCsRootFolder();
    if (library == nullptr) // the simulated unit lists no captures: give it the library folder
    {
        auto section = directory->getVCsModel();
        ASSERT_NE (section, nullptr);
        // The key and type are set before the folder is added, and the lookup is then repeated: it
        // must return this very node, or the captures would go to a folder that the top bar does
        // not look at.
        library = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (
            velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("folderModel.xml")));
        ASSERT_NE (library, nullptr);
        library->set ("folderKey", "local_vc_root");
        library->set ("folderType", "library");
        section->getSubModel<velmo::mvc::ListModelNode> ("subfolders")->addListItem (library, nullptr);
        ASSERT_EQ (directory->getLocalVCsRootFolder(), library);
    }
    // Tops the folder up to 2048 instead of adding 2048. With 5 captures already there, i runs
    // from 5 to 2047 and adds 2043, with the keys c5 to c2047.
    for (int i = library->getNumItems(); i < 2048; ++i)
    {
        auto capture = velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("captureModel.xml"));
        ASSERT_NE (capture, nullptr);
        capture->set ("key", "c" + juce::String (i));
        library->addListItem (capture, nullptr);
    }
    EXPECT_FALSE (bar->hasCaptureRoom()) << "2048 captures fill the library";

    int posted = 0;
    velmo::mvc::NotificationObserver observer;
    observer.ownerIdentifier = "MainMenuProgramNoSpace";
    observer.notificationNames = { "createNewCaptureNoSpaceNotification" };
    observer.callback = [&] (const velmo::mvc::NotificationManager&, const juce::var&) { ++posted; };
    // The callback refers to the local counter, so the observer has to be removed before the test
    // returns. No ASSERT stands between here and removeObserver, because a failing one would
    // return early and leave the observer registered.
    velmo::malvor::NotificationService::getInstance()->addObserver (observer);

    auto* main = getMainStateController();
    main->getGridStateController()->setGigviewSelected (true, false);
    main->setVelmoCaptureSelected (false, false);
    // Passes on the bar's own answer, false by now, so the check links the 2048 captures to the
    // icon in the menu.
    const auto m = open (bar->hasCaptureRoom());
    EXPECT_EQ (rightIcons (m["New Velmo Capture"]), 1u) << "the alert icon";
    // A full library does not grey the entry out: it stays clickable, and its action posts the
    // notification in place of opening the capture.
    EXPECT_TRUE (m["New Velmo Capture"].enabled);
    m["New Velmo Capture"].action();
    drainMessageQueue();
    EXPECT_EQ (posted, 1);
    EXPECT_TRUE (main->getGridStateController()->isGigviewSelected()) << "the gig view stays";
    EXPECT_FALSE (main->isVelmoCaptureSelected());
    velmo::malvor::NotificationService::getInstance()->removeObserver (observer);
}

TEST_F (MainMenuProgram, TheUpdateEntryFollowsTheUpdaterAndRestartSendsTheRebootPowerOption)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    auto* updater = getMainStateController()->getFirmwareUpdaterStateController();
    ASSERT_NE (updater, nullptr);
    subModel ("version")->set ("deviceTypeName", "Malvor Stage");

    // The status goes into updaterStatus and the phase into updaterState. The first two cases
    // differ in the connection alone: an available update needs it. The third shows that a
    // downloaded one can be installed offline. The restart text ends in the deviceTypeName set
    // above.
    const struct { const char* state; int status, phase; bool internet; const char* text; bool enabled; } cases[] {
        { "new version", 1, 0, true, "Brisko Update Available", true },
        { "new version offline", 1, 0, false, "Brisko Update Available", false },
        { "downloaded offline", 2, 0, false, "Install Brisko Update", true },
        { "reboot", 0, 4, true, "Restart your Malvor Stage", true },
        { "up to date", 3, 0, true, "Check for Updates", true },
    };
    // The models are set before the menu is opened afresh for the case, and the count is asserted
    // before back() is used, which needs a list that isn't empty.
    for (const auto& c : cases)
    {
        setUpdater (c.status, c.phase);
        getMainStateController()->getMainModel()->set ("internetAvailable", c.internet);
        const auto m = open (true);
        ASSERT_EQ (m.entries.size(), 9u);
        const auto& entry = m.entries.back();
        EXPECT_EQ (entry.text, c.text) << c.state;
        EXPECT_EQ (entry.enabled, c.enabled) << c.state << " online " << c.internet;
        if (! c.enabled)
        {
            EXPECT_EQ (textColour (entry), juce::Colour (0xff616161)) << c.state;
        }
    }

    // Restart: power option 1 to the unit.
    setUpdater (0, 4);
    // Counts the reboot requests among the general settings frames the unit has received so far.
    // The has_power_option() test leaves out frames that carry no power option.
    const auto reboots = [&] {
        int n = 0;
        for (const auto& frame : unit->framesOfType ((int) velmo::malvor::usb::MalvorMessageType::GeneralSettings))
        {
            const auto message = frame.frame.parsed<pb::GeneralSettingsMessage>();
            n += message.has_power_option() && message.power_option() == pb::PowerOptions::REBOOT ? 1 : 0;
        }
        return n;
    };
    // The count covers the whole run, so the test waits for it to rise above this value and not
    // for a fixed number.
    const int before = reboots();
    open (true).entries.back().action();
    ASSERT_TRUE (InProcessProgram::until ([&] { return reboots() > before; }));
    // Ties the enum's name to the number that is sent, so a renumbered protocol definition is
    // noticed here.
    EXPECT_EQ ((int) pb::PowerOptions::REBOOT, 1);

    // Check: the user asked, then a check goes to the unit.
    setUpdater (3, 0);
    getMainStateController()->getMainModel()->set ("internetAvailable", true);
    // Cleared first, so that the true read below can come only from the action.
    subModel ("updaterModel")->set ("firmwareUpdateActionTriggeredByUser", false);
    open (true).entries.back().action();
    EXPECT_TRUE ((bool) subModel ("updaterModel")->get ("firmwareUpdateActionTriggeredByUser"));
}

TEST_F (MainMenuProgram, TheOpenMenuIs222WideUnderTheMoreButtonWithNineRowsOf38)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    getMainStateController()->getMainModel()->set ("internetAvailable", false);
    auto more = bar->getComponent ("moreButton");
    ASSERT_NE (more, nullptr);
    auto button = std::dynamic_pointer_cast<juce::Button> (more);
    ASSERT_NE (button, nullptr);
    button->setToggleState (true, juce::dontSendNotification); // as its click leaves it
    ASSERT_TRUE (bar->performAction ("showMainMenu", { more.get(), {} }));

    // The menu opens as a desktop window of its own. It is recognised as a showing component that
    // isn't the program's window and is wider than 100 px.
    juce::Component* window = nullptr;
    ASSERT_TRUE (InProcessProgram::until ([&] {
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* c = juce::Desktop::getInstance().getComponent (i); c != program.getWindow() && c->isShowing() && c->getWidth() > 100)
                window = c;
        return window != nullptr;
    }));
    std::vector<juce::Component*> items;
    // Declared as std::function and not auto, because the lambda calls itself by name. Parents are
    // visited before their children and children in order, which is why front() and back() below
    // serve as the first and last rows.
    std::function<void (juce::Component&)> collect = [&] (juce::Component& c) {
        if (dynamic_cast<layout::MalvorMenuItem*> (&c) != nullptr)
            items.push_back (&c);
        for (auto* child : c.getChildren())
            collect (*child);
    };
    collect (*window);
    ASSERT_EQ (items.size(), 9u);
    for (auto* item : items)
        EXPECT_EQ (item->getHeight(), 38) << item->getName();

    auto container = bar->getComponent ("moreButtonContainer");
    ASSERT_NE (container, nullptr);
    EXPECT_NEAR (window->getScreenBounds().getRight(), container->getScreenBounds().getRight(), 2) << "right edge on the container's";
    EXPECT_NEAR (window->getWidth(), 222, 4) << "the menu's items are 222 wide";

    auto* peer = window->getPeer();
    ASSERT_NE (peer, nullptr);
    // Under X11 the native handle is the window's id carried in a pointer, hence the cast through
    // a pointer-sized integer. The menu's own window is grabbed, not the program's.
    const auto menuWindow = (XDisplay::WindowId) (juce::pointer_sized_uint) peer->getNativeHandle();
    // A row's bounds are relative to its parent. Converting them to the window's coordinates makes
    // them usable as positions in the grabbed picture.
    const auto firstRow = window->getLocalArea (items.front()->getParentComponent(), items.front()->getBounds());
    juce::Image picture;
    const auto lastRow = window->getLocalArea (items.back()->getParentComponent(), items.back()->getBounds());
    // Both ends are sampled, 12 px in from the right and 4 px down, since a window may be mapped
    // before it is fully painted. The last grab stays in picture and is the one examined below.
    ASSERT_TRUE (InProcessProgram::until ([&] { // the menu's window is mapped and painted: its first and last rows
        picture = x.grab (menuWindow);
        return picture.isValid() && picture.getPixelAt (firstRow.getRight() - 12, firstRow.getY() + 4).getRed() == 0x1e
               && picture.getPixelAt (lastRow.getRight() - 12, lastRow.getY() + 4).getRed() == 0x1e;
    }));
    keepPicture (picture, "mainMenu.png");
    for (auto* item : items)
    {
        const auto row = window->getLocalArea (item->getParentComponent(), item->getBounds());
        // The alpha is forced to 255 on the grabbed pixel, so the comparison concerns red, green
        // and blue alone.
        EXPECT_EQ (picture.getPixelAt (row.getRight() - 12, row.getY() + 4).withAlpha ((juce::uint8) 255), juce::Colour (0xff1e1e1e))
            << "row at " << row.toString();
    }
    const auto last = window->getLocalArea (items.back()->getParentComponent(), items.back()->getBounds());
    // The connection was switched off before the menu opened, so the last row is disabled and must
    // hold text pixels of the grey 0xff616161.
    const auto grey = areaIn (picture, last, [] (juce::Colour c) { return c.getRed() == 0x61 && c.getGreen() == 0x61 && c.getBlue() == 0x61; });
    EXPECT_FALSE (grey.isEmpty()) << "\"Check for Updates\" in N70";
    // Closes the menu and lets the messages of its closing run before the fixture is torn down.
    juce::PopupMenu::dismissAllActiveMenus();
    drainMessageQueue();
}
} // namespace
