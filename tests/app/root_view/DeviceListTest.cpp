// The device list over the shipped documents and fake units, on a stepped clock: the window's
// heights by the number of units, one rebuild for a burst of device events, the cell's
// description, badge and mask, the new-unit dot's place, the choice of a unit and the
// mismatch dialog that brings the list back on closing.
#include "FakeUnits.h"
#include "RootViewFixture.h"

#include "app/ui/layout/IOBrowser.h"
#include "app/ui/shell/ConnectionStateListViewController.h"
#include "app/ui/shell/MeasureFirstLineBounds.h"
#include "app/ui/shell/VersionMismatchViewController.h"
#include "support/LogCapture.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include <gtest/gtest.h>

using namespace malvor::test;
using List = velmo::malvor::common::ConnectionStateListViewController;

namespace
{
// The fixture owns the fake connection while the controllers under test live in the root's tree
// and hold only a plain pointer to it. A test fills `connection` through add(), opens the list
// with open(), and then moves the clock with tick() or stepUntil(). Nothing here runs on real
// time.
struct DeviceList : RootView
{
    DeviceList() { passIntro(); }

    ~DeviceList() override
    {
        // The members of this struct are destroyed before the RootView base, so `connection` is
        // gone while the root's tree may still hold the screen and the list. Both therefore drop
        // their pointer to it here, before any member goes.
        if (auto screen = connectionScreen())
            screen->useConnectionStateController (nullptr);
        if (list != nullptr)
            list->useConnectionStateController (nullptr);
    }

    std::shared_ptr<FakeUnit> add (int state, int version = 3)
    {
        // The path is numbered by the size after the push, so the first unit gets "/dev/fake1" and
        // the second "/dev/fake2". After units.clear() the numbers begin at 1 again. The returned
        // pointer shares the unit with the connection, so a later change to it is what the
        // controllers see.
        connection.units.push_back (std::make_shared<FakeUnit> (state, version));
        connection.units.back()->path = "/dev/fake" + juce::String (connection.units.size());
        return connection.units.back();
    }

    /** Opens the list on the root over the fake units and lets its first tick rebuild it. */
    std::shared_ptr<List> open (bool lost = false)
    {
        list = root()->getOrCreateChild<List> (velmo::mvc::ModalWrapperControllerOptions().attachedToRoot());
        EXPECT_NE (list, nullptr);
        // An ASSERT macro needs a function that returns void, so the null case is reported by the
        // EXPECT above and then left by hand. A caller that goes on to use the list has to check
        // it.
        if (list == nullptr)
            return nullptr;
        // The connection and the lost flag are set before the clock moves, because the tick below
        // builds the rows and the layout from them.
        list->useConnectionStateController (&connection);
        list->setConnectionLost (lost);
        tick();
        return list;
    }

    // stepTo() takes a time counted from `start`, so the time already elapsed is added to one
    // refresh interval. One call is just enough for one pending refresh to be carried out.
    void tick() { stepTo (clock.now - start + List::refreshIntervalMs); }

    /** Steps the clock until the condition holds (closing runs the modal's animation). */
    bool stepUntil (const std::function<bool()>& condition)
    {
        // At most 300 steps of 10 ms, which is 3 seconds on the stepped clock. The condition is
        // asked before each step, so one that already holds moves no time, and once more after the
        // loop for the last step.
        for (int i = 0; i < 300 && ! condition(); ++i)
            stepTo (clock.now - start + 10);
        return condition();
    }

    /** Closes the root's modal child and waits until it has gone. */
    void close (std::shared_ptr<velmo::mvc::ViewController> child, const char* type)
    {
        // The pointer comes by value, so the caller's own copy, such as `list`, still holds the
        // controller afterwards and has to be reset by the caller. The wait is by type: it ends
        // when no descendant of that type is left, not just this one.
        root()->closeModalChild (std::move (child), velmo::mvc::ViewController::AllowClosing::AnyLevel);
        EXPECT_TRUE (stepUntil ([&] { return root()->findDescendant (type) == nullptr; })) << type << " stays";
    }

    std::shared_ptr<List> openList() const
    {
        // Searches the root rather than reading the `list` member, so it also finds a list that
        // the connection screen or the mismatch dialog opened. It is null when there is none.
        return std::dynamic_pointer_cast<List> (root()->findDescendant (List::defaultChildType));
    }

    // Looks in the list's own document, not in its cells, which have trees of their own reached
    // through cell(). The name has to exist there and `list` has to be set.
    juce::Component& part (const char* name) const { return *list->getView()->getTree()->findComponent (name); }

    velmo::layout::Tree& cell (size_t index) const
    {
        // Cells are in the order of connection.units, so index i is the row of unit i. A rebuild
        // may replace them, so tests ask again after a tick instead of keeping the reference.
        auto* c = list->getDeviceCell (index);
        EXPECT_NE (c, nullptr) << "no cell " << index;
        return *c->getTree();
    }

    template <typename T = juce::Component>
    static std::shared_ptr<T> in (velmo::layout::Tree& tree, const char* name) { return tree.getComponent<T> (name); }

    static juce::String textOf (velmo::layout::Tree& tree, const char* name) { return in<velmo::layout::TextLabel> (tree, name)->getText(); }

    FakeConnection connection;
    std::shared_ptr<List> list;
};

TEST_F (DeviceList, TheWindowHoldsAtMostThreeRowsAndIs53ShorterWhenTheConnectionWasLost)
{
    struct Row
    {
        int units;
        bool lost;
        int listHeight, windowHeight;
    };
    // A row is 98 high and at most three count: 2 units give 196, and both 3 and 4 give 294. The
    // window adds 106 to that, or 53 when the connection was lost, because the 53-pixel message
    // above the list is then gone: 98 + 106 = 204, but 98 + 53 = 151. With no unit only the 106
    // remain.
    const Row rows[] = { { 1, false, 98, 204 }, { 1, true, 98, 151 }, { 2, false, 196, 302 }, { 3, false, 294, 400 },
                         { 4, false, 294, 400 }, { 0, false, 0, 106 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.units) + (row.lost ? " lost" : ""));
        connection.units.clear();
        for (int i = 0; i < row.units; ++i)
            add (disconnectedState);
        open (row.lost);
        ASSERT_NE (list, nullptr);
        // One more rebuild on a list that is already laid out. The sizes below must come out the
        // same as after the first, so heights that added up from one rebuild to the next would
        // show here.
        list->setNeedsRefresh();
        tick();

        EXPECT_EQ (part ("connectionStateListWindow").getHeight(), row.windowHeight);
        EXPECT_EQ (part ("connectionStateListWindow").getWidth(), 716);
        EXPECT_EQ (part ("usbDeviceList").getHeight(), row.listHeight);
        // With the message hidden the list moves up to the top of its container, and the container
        // shrinks by the same 53 pixels.
        EXPECT_EQ (part ("usbDeviceList").getY(), row.lost ? 0 : 53);
        EXPECT_EQ (part ("usbDeviceListView").getHeight(), row.listHeight + (row.lost ? 0 : 53));
        EXPECT_EQ (part ("messageLabel").isVisible(), ! row.lost);
        // The registered sign is given as its two UTF-8 bytes. A plain char pointer passed to
        // juce::String is taken as ASCII, so the text has to go through CharPointer_UTF8.
        EXPECT_EQ (textOf (*list->getView()->getTree(), "titleLabel"),
                   row.lost ? juce::String ("Device connection lost") : juce::String (juce::CharPointer_UTF8 ("Brantel\xc2\xae Devices")));
        EXPECT_EQ (list->getMultiList()->getList (0)->getNumCells(), (size_t) row.units);

        // From four units on the rows scroll: the content is taller than the list.
        auto& viewport = list->getMultiList()->getViewport();
        // Both sides are booleans, so the row fails when a short list scrolls as well as when a
        // long one does not. A viewport without content counts as not scrolling.
        EXPECT_EQ (viewport.getViewedComponent() != nullptr && viewport.getViewedComponent()->getHeight() > viewport.getHeight(), row.units > 3);

        // The list has to be gone before the next row, or getOrCreateChild() would hand back this
        // one with its old lost flag and size.
        close (list, List::defaultChildType);
        list = nullptr;
    }
}

TEST_F (DeviceList, APlugAndAnUnplugWithinOneTickRebuildOnceAndAModelChangeRefreshes)
{
    auto model = velmo::mvc::ModelFactory::getInstance()->createModel ("pmVersionModel.xml");
    ASSERT_NE (model, nullptr);
    // The unit holds only a plain pointer and `model` is a local of this test, so the pointer is
    // taken back at the end of the test, while the model still exists.
    add (disconnectedState)->model = model.get();
    open();
    // Opening has already rebuilt the list, so the checks below count from here and do not depend
    // on how many rebuilds that took.
    const auto rebuilds = list->getNumRebuilds();

    // One plug and one unplug, each with its "will" and its "did". All four are sent without
    // moving the clock, so they fall into the same interval and may cost one rebuild together.
    for (const char* name : { "willAddConnectedDeviceNotification", "didAddConnectedDeviceNotification",
                              "willRemoveDisconnectedDeviceNotification", "didRemoveDisconnectedDeviceNotification" })
    {
        velmo::mvc::Notification notification;
        notification.setName (name);
        manager.getNotificationManager()->sendNotification (notification);
    }
    // Each step counts from the current time, so the checks fall 10, 40 and 130 ms after the
    // burst. At 10 the rebuild is still pending, at 40 it has happened, and at 130 there is still
    // just the one.
    stepTo (clock.now - start + 10);
    EXPECT_EQ (list->getNumRebuilds(), rebuilds) << "not before the tick";
    stepTo (clock.now - start + 30);
    EXPECT_EQ (list->getNumRebuilds(), rebuilds + 1);
    stepTo (clock.now - start + 90);
    EXPECT_EQ (list->getNumRebuilds(), rebuilds + 1) << "nothing more to do";

    // A rename on the unit refreshes the open list.
    connection.units[0]->customName = "Stage Right";
    // The fake answers with its own customName and never reads the model. The field set above
    // supplies the new text, while this change supplies the event that makes the list refresh;
    // without it the tick would find nothing to do.
    model->set<juce::String> ("deviceCustomName", "Stage Right");
    tick();
    EXPECT_EQ (list->getNumRebuilds(), rebuilds + 2);
    EXPECT_EQ (textOf (cell (0), "usbDeviceName"), "Stage Right");
    // The model is destroyed when this test returns, before the fixture is. The unit lets go of it
    // first, and the last rebuild then runs over a unit without a model.
    connection.units[0]->model = nullptr;
    list->setNeedsRefresh();
    tick();
}

TEST_F (DeviceList, TheCellShowsTheDescriptionTheBadgeByStateAndTheMaskOfAFailedUnit)
{
    struct Row
    {
        int state;
        const char* serial;
        const char* description;
        const char* badge; // none when hidden
        bool mask, nameEnabled;
    };
    // An empty serial leaves out the separator too: "PM-0042" gives the name, a middle dot and the
    // serial, while "" gives the name alone. The mask belongs to the failed unit only, but the
    // name is disabled for the invalid one as well. The space after the escaped bytes also ends
    // the hex escape, which would otherwise swallow a following hex digit.
    const Row rows[] = {
        { disconnectedState, "PM-0042", "Malvor \xc2\xb7 PM-0042", nullptr, false, true },
        { connectedState, "", "Malvor", "usbDeviceSuccess", false, true },
        { failedState, "", "Malvor", "usbDeviceError", true, false },
        { invalidState, "X1", "Malvor \xc2\xb7 X1", "usbDeviceWarning", false, false },
    };
    for (const auto& row : rows)
        add (row.state)->serial = row.serial;
    open();

    for (size_t i = 0; i < std::size (rows); ++i)
    {
        SCOPED_TRACE ((int) i);
        auto& tree = cell (i);
        EXPECT_EQ (textOf (tree, "usbDeviceDescription"), juce::String (juce::CharPointer_UTF8 (rows[i].description)));
        EXPECT_EQ (textOf (tree, "usbDeviceDefaultName"), "Malvor");
        EXPECT_EQ (textOf (tree, "usbDeviceName"), "Malvor");
        auto badge = in (tree, "usbDeviceStateImage");
        EXPECT_EQ (badge->isVisible(), rows[i].badge != nullptr);
        // Which picture a hidden badge carries is left open, so the style is compared only for a
        // visible one. A missing property becomes an empty string and fails the comparison instead
        // of stopping the test.
        if (rows[i].badge != nullptr)
        {
            auto* node = tree.findNode ("usbDeviceStateImage")->nodeComponent;
            EXPECT_EQ (node->getViewModelProperty ("styleName").value_or (juce::var()).toString(), rows[i].badge);
        }
        EXPECT_EQ (in (tree, "usbDeviceDisabledMask")->isVisible(), rows[i].mask);
        EXPECT_EQ (in (tree, "usbDeviceName")->isEnabled(), rows[i].nameEnabled);
        // The tag on the row's background is how a click finds its unit: "selectDevice" gets this
        // component as its source and reads the index from it. A tag that differs from the row's
        // index would choose another unit.
        EXPECT_EQ (velmo::mvc::ViewController::getNodeTag (*in (tree, "backgroundView")), (std::int64_t) i);
    }
}

// The dot is 8 by 8. In the first case x is 127 + 52.9 + 8 = 187.9, cut to 187. The heights fit
// half of the label's spare room: (21 - 8) / 2 = 6.5 and (20 - 8) / 2 = 6 both end at 6, so y is
// 27 + 6 = 33 for either label.
TEST (NewDeviceDot, StandsEightPixelsBehindTheFirstLineWithFractionsCutOff)
{
    // Label x 127, first-line width 52.9: 187, not 188; a 21-px label puts the dot 6 px lower.
    EXPECT_EQ (List::newDeviceDotBounds ({ 127, 27, 300, 21 }, 52.9f), juce::Rectangle<int> (187, 33, 8, 8));
    // A name without width still keeps the gap: 127 + 0 + 8 = 135.
    EXPECT_EQ (List::newDeviceDotBounds ({ 127, 27, 300, 21 }, 0.0f).getX(), 135);
    EXPECT_EQ (List::newDeviceDotBounds ({ 127, 27, 300, 20 }, 0.0f).getY(), 33);

    juce::Font font (16.0f);
    EXPECT_EQ (velmo::malvor::common::measureFirstLineBounds (font, "").getWidth(), 0.0f);
    const auto first = velmo::malvor::common::measureFirstLineBounds (font, "Stage");
    // The lower bound is loose because glyph widths depend on the font the platform provides. The
    // exact checks compare two measurements of the same font instead.
    EXPECT_GT (first.getWidth(), 10.0f);
    // The second line is much longer than the first, so a measurement of the widest line or of the
    // whole text would fail here.
    EXPECT_FLOAT_EQ (velmo::malvor::common::measureFirstLineBounds (font, "Stage\nLeft and a much longer second line").getWidth(),
                     first.getWidth());

    // A long name is never wrapped: one line far past the 300-pixel label.
    const juce::String longName = juce::String::repeatedString ("Malvor ", 20);
    // The raw pointer refers to the storage of `longName`, which is a named constant so that it
    // outlives the call. The text is 20 times 7 characters, and its last space is trimmed from the
    // comparison because it need not count as drawn width.
    const auto whole = velmo::malvor::common::measureFirstLineBounds (font, longName.toRawUTF8());
    EXPECT_GT (whole.getWidth(), 600.0f);
    EXPECT_NEAR (whole.getWidth(), font.getStringWidthFloat (longName.trimEnd()), 2.0f);
}

TEST_F (DeviceList, TheDotFollowsTheNameOfANewUnitAndAHiddenDotNeverMoves)
{
    add (disconnectedState)->customName = "Stage";
    add (disconnectedState)->customName = "Left";
    open();

    // Hidden at first, and placing it does not move it.
    auto dot = in (cell (1), "newDeviceAddedDot");
    EXPECT_FALSE (dot->isVisible());
    const auto hiddenAt = dot->getBounds();
    // The name is much longer than "Left", so a dot that was moved in spite of being hidden would
    // end up at clearly different bounds.
    List::placeNewDeviceDot (cell (1), "A much longer name than before");
    EXPECT_EQ (dot->getBounds(), hiddenAt);
    // The cell is looked up again after the tick, because the rebuild need not keep the component
    // found before. The units' getMainStateController() returns null, so there is nothing that
    // could switch the dot on.
    list->setNeedsRefresh();
    tick();
    EXPECT_FALSE (in (cell (1), "newDeviceAddedDot")->isVisible()) << "no main state: the dot keeps its state";
}

TEST_F (DeviceList, AVisibleDotIsPlacedBehindTheMeasuredName)
{
    add (disconnectedState)->customName = "Stage";
    open();
    auto& tree = cell (0);
    auto dot = in (tree, "newDeviceAddedDot");
    auto label = in<velmo::layout::TextLabel> (tree, "usbDeviceName");
    // Shown by hand, since the fake units have no main state that would do it, and a hidden dot
    // would be left where it is.
    dot->setVisible (true);
    // The dot is placed with a two-line text, while the expected place is measured from "Stage"
    // alone. They agree only if the text is cut at the line break.
    List::placeNewDeviceDot (tree, "Stage\nsecond");
    auto font = label->getFont();
    const auto expected = List::newDeviceDotBounds (label->getBounds(), velmo::malvor::common::measureFirstLineBounds (font, "Stage").getWidth());
    EXPECT_EQ (dot->getBounds(), expected);
    EXPECT_EQ (dot->getY(), label->getY() + 6);
}

TEST_F (DeviceList, ChoosingAUnitSelectsOnlyADisconnectedValidOneAndAnOlderOneGetsTheMismatchDialog)
{
    // Index 0 can be chosen, index 1 is already connected, and index 2 is disconnected but has
    // version 1, which leads to the dialog instead of a selection.
    add (disconnectedState);
    add (connectedState);
    add (disconnectedState, 1);
    open();

    // Does what a click on a row does, without a mouse event: the action is run on the list with
    // the row's background as its source. The cell is looked up at each call, so the current one
    // is used.
    const auto choose = [&] (size_t index) {
        List::ActionArguments arguments;
        arguments.source = in (cell (index), "backgroundView").get();
        list->performAction ("selectDevice", arguments);
    };

    choose (1);
    EXPECT_TRUE (connection.selections.empty()) << "a connected unit: nothing";
    // The fake only records a selection and leaves unit 0 disconnected. It could therefore be
    // chosen again, which is why the later checks can tell a refused choice from an accepted one
    // by the unchanged record.
    choose (0);
    EXPECT_EQ (connection.selections, std::vector<int> { 0 });

    // A tag that names no unit does nothing.
    juce::Component stray;
    List::ActionArguments strayArguments;
    strayArguments.source = &stray;
    list->performAction ("selectDevice", strayArguments);
    in (cell (0), "backgroundView");
    // With three units the valid tags are 0 to 2. The row of unit 0 now names unit 7, so choosing
    // it must do nothing, although unit 0 itself could still be chosen. The tag is put back before
    // the next choice.
    cell (0).setAllTags (7);
    choose (0);
    EXPECT_EQ (connection.selections, std::vector<int> { 0 });
    cell (0).setAllTags (0);

    // No dialog may be open beforehand, so the one found after the choice is the one that this
    // choice opened.
    EXPECT_EQ (root()->findDescendant (velmo::malvor::common::VersionMismatchViewController::defaultChildType), nullptr);
    choose (2);
    auto dialog = std::dynamic_pointer_cast<velmo::malvor::common::VersionMismatchViewController> (
        root()->findDescendant (velmo::malvor::common::VersionMismatchViewController::defaultChildType));
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (connection.selections, std::vector<int> { 0 });
}

TEST_F (DeviceList, ClosingTheMismatchDialogBringsTheListBackWhileTheRuleStillWantsIt)
{
    // The connection screen is there the whole time (its rule decides), and the list comes
    // back whenever that rule says auto-connect or device selection.
    connectionScreen()->useConnectionStateController (&connection);

    struct Row
    {
        const char* what;
        std::vector<std::pair<int, int>> units; // state, version
        int current;
        bool listBack;
    };
    // A row with two units and no current one asks for a selection, and so does one whose current
    // unit has failed. A current unit that is booting, or no unit at all, leaves the list closed.
    // The number after the units is the index of the current one, with -1 for none.
    const Row rows[] = {
        { "two units, none current: device selection", { { disconnectedState, 3 }, { disconnectedState, 1 } }, -1, true },
        { "one accepted unit, none current: auto-connect", { { disconnectedState, 3 } }, -1, true },
        { "the current unit failed: device selection", { { failedState, 3 }, { disconnectedState, 1 } }, 0, true },
        { "the current unit boots", { { bootingState, 3 }, { disconnectedState, 1 } }, 0, false },
        { "nothing plugged", {}, -1, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        connection.units.clear();
        for (auto [state, version] : row.units)
            add (state, version);
        connection.current = row.current;
        // The row before must have left no list open, or the check below would find that one and
        // pass without a new list.
        ASSERT_EQ (openList(), nullptr);

        List::showListAgainIfStillWanted (*root());
        EXPECT_EQ (openList() != nullptr, row.listBack);
        // This list was opened by the code under test, not by open(), so it has not been given the
        // fake yet. It gets it before close() steps the clock and lets it tick.
        if (auto back = openList())
        {
            back->useConnectionStateController (&connection);
            close (back, List::defaultChildType);
        }
    }

    // From the list: the dialog's closing keeps the one list that is still open.
    connection.units.clear();
    connection.current = -1;
    add (disconnectedState);
    add (disconnectedState, 1);
    open();
    // Unit 1 has version 1, so choosing it opens the dialog over the list that is still open.
    List::ActionArguments arguments;
    arguments.source = in (cell (1), "backgroundView").get();
    list->performAction ("selectDevice", arguments);
    auto dialog = root()->findDescendant (velmo::malvor::common::VersionMismatchViewController::defaultChildType);
    ASSERT_NE (dialog, nullptr);
    close (dialog, velmo::malvor::common::VersionMismatchViewController::defaultChildType);
    // Compares the objects, so a second list of the same kind would fail here, as would none.
    EXPECT_EQ (openList(), list);
}

TEST_F (DeviceList, ASingleUnitNotYetKnownOpensNoListBeforeItConnectsByItself)
{
    auto screen = connectionScreen();
    screen->useConnectionStateController (&connection);
    auto unit = add (undefinedState, 3);
    screen->updateState();
    // The rule itself already answers device selection for this unit, yet the tick leaves the list
    // closed. What holds it back is therefore a step after the rule, and changing the rule alone
    // would not show it.
    EXPECT_EQ (screen->determineScreenState(), velmo::malvor::common::ConnectionStateViewController::deviceSelection);
    tick();
    EXPECT_EQ (openList(), nullptr) << "no list flashes up for a unit about to connect";
    EXPECT_EQ (root()->findDescendant (velmo::malvor::common::VersionMismatchViewController::defaultChildType), nullptr);

    unit->state = disconnectedState;
    unit->version = 3;
    screen->updateState();
    tick();
    EXPECT_EQ (screen->getCurrentScreen(), velmo::malvor::common::ConnectionStateViewController::autoConnect);
    // One entry means the unit was selected once, although both updateState() and a tick have run.
    EXPECT_EQ (connection.selections, std::vector<int> { 0 });
    EXPECT_EQ (openList(), nullptr);

    // Chosen, but not yet connecting: the current unit still reads disconnected.
    connection.current = 0;
    screen->updateState();
    tick();
    EXPECT_EQ (screen->determineScreenState(), velmo::malvor::common::ConnectionStateViewController::deviceSelection);
    EXPECT_EQ (openList(), nullptr);
    unit->state = bootingState;
    screen->updateState();
    tick();
    EXPECT_EQ (screen->getCurrentScreen(), velmo::malvor::common::ConnectionStateViewController::booting);
    // Back to a single disconnected unit that is not current, so that the unit added below is what
    // makes the difference.
    connection.current = -1;
    unit->state = disconnectedState;

    // Two units still get the list at once.
    connection.selections.clear();
    add (disconnectedState);
    screen->updateState();
    tick();
    EXPECT_NE (openList(), nullptr);
}

TEST_F (DeviceList, CloseModalIsRefusedUnlessTheOpenerMadeTheListClosable)
{
    add (disconnectedState);
    add (disconnectedState);
    open();
    // open() never calls setClosable(), so this is the state a new list has. Only "closeModal" is
    // affected, choosing a unit stays possible, and the flag counts at once without a tick.
    EXPECT_FALSE (list->isActionEnabled ("closeModal"));
    EXPECT_TRUE (list->isActionEnabled ("selectDevice"));
    list->setClosable (true);
    EXPECT_TRUE (list->isActionEnabled ("closeModal"));
}

TEST_F (DeviceList, TheWindowIsClippedToItsStylesCornersWhileTheListIsOpen)
{
    add (disconnectedState);
    open();
    // Closing may delete the window, and a SafePointer then turns null instead of dangling. It is
    // read again after the list has gone.
    juce::Component::SafePointer<juce::Component> window (&part ("connectionStateListWindow"));
    auto* effect = dynamic_cast<velmo::malvor::common::layout::RoundedCornersEffect*> (window->getComponentEffect());
    ASSERT_NE (effect, nullptr);

    // Drawn through the effect, a corner pixel of the window stays clear, its middle does not.
    juce::Image picture (juce::Image::ARGB, 40, 40, true);
    juce::Image source (juce::Image::ARGB, 40, 40, true);
    source.clear (source.getBounds(), juce::Colours::white);
    juce::Graphics g (picture);
    effect->applyEffect (source, g, 1.0f, 1.0f);
    EXPECT_EQ (picture.getPixelAt (0, 39).getAlpha(), 0);
    EXPECT_EQ (picture.getPixelAt (20, 20).getAlpha(), 255);

    close (list, List::defaultChildType);
    list = nullptr;
    // A component does not own its effect and keeps only a pointer to it. If the window outlives
    // the list, it must no longer point to the effect.
    if (window != nullptr)
    {
        EXPECT_EQ (window->getComponentEffect(), nullptr);
    }
}
} // namespace
