// The browsers beside the grid in the program over a booted simulated unit: the model browser
// following the selected slot (the open category column beside an empty slot, the amps with the
// slot's model chosen beside a full one, the capture bar beside the captures), then in its place
// the input and output browsers of a selected chain port and the expression-pedal browser of the
// assignment mode. Sizes and places are read off the components, key pixels off the display.
// With MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "GridScreenProgram.h"

#include "app/ui/modelBrowser/DeviceBrowserListsState.h"
#include "app/ui/modelBrowser/DeviceBrowserViewController.h"
#include "app/ui/expressionBrowser/ExpressionBrowserViewController.h"
#include "app/ui/portBrowser/InputBrowserViewController.h"
#include "app/ui/portBrowser/OutputBrowserViewController.h"
#include "app/ui/layout/CategoryListCell.h"
#include "app/ui/layout/CategoryListHeaderCell.h"
#include "app/ui/layout/DeviceBrowser.h"
#include "app/ui/layout/ModelListCell.h"

using namespace malvor::test;
using velmo::malvor::common::DeviceBrowserViewController;

namespace
{
// Compares the red, green and blue channels one by one, with the tolerance included: at the
// default of 6, a channel of 0x20 matches 0x26 but not 0x27. Alpha is ignored. Flat fills use the
// default; text needs a wider tolerance because its edges blend with the ground behind it.
bool near (juce::Colour a, juce::Colour b, int tolerance = 6)
{
    // The channels are unsigned bytes but are promoted to int before the subtraction, so a
    // negative difference reaches abs intact.
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// Adds lookups that start at the section on the screen and go down to the browser's lists. The
// pointers are fetched anew at every call, so a polled condition sees the current state and not a
// list held from before a selection changed.
struct GridBrowsersProgram : GridScreenProgram
{
    // Null when there is no section, no child of that name, or a child of another type.
    std::shared_ptr<DeviceBrowserViewController> modelBrowser() const { return child<DeviceBrowserViewController> ("deviceBrowserViewController"); }

    // The category column, or null while the browser or its lists are absent. The tests assert it
    // once before polling its width, because those conditions dereference it directly.
    velmo::layout::NavigationList* column() const
    {
        auto browser = modelBrowser();
        auto* lists = browser != nullptr ? browser->getListsState() : nullptr;
        return lists != nullptr ? lists->getNavigationList() : nullptr;
    }

    // Takes the same path as column() but ends at the device lists beside it. The pointer does not
    // own the list.
    velmo::layout::MultiList* deviceLists() const
    {
        auto browser = modelBrowser();
        auto* lists = browser != nullptr ? browser->getListsState() : nullptr;
        return lists != nullptr ? lists->getMultiList() : nullptr;
    }

    /** The cell of the slot's model in the shown list, once the fit check has answered. */
    velmo::malvor::common::layout::ModelListCell* chosenModelCell() const
    {
        // A busy list counts as having no cell, so waiting for a non-null result waits for both
        // the end of the loading and the choice of a model. A current cell of another kind also
        // gives null.
        auto* lists = deviceLists();
        auto* shown = lists != nullptr && ! lists->isBusy() ? lists->getSelectedList() : nullptr;
        return shown != nullptr ? dynamic_cast<velmo::malvor::common::layout::ModelListCell*> (shown->getCurrentCell()) : nullptr;
    }

    // Reads the colour from the section's own palette, so the checks follow the theme instead of
    // fixed values. The section is dereferenced unchecked: call this only after bootToGrid has
    // succeeded.
    juce::Colour colour (const char* name) const { return screen()->getColourPalette()->getColour (name); }

    /** The browser the section opened for the selection, once its view is on the screen. */
    template <typename T>
    std::shared_ptr<T> openedBrowser()
    {
        // Assigned inside the polled condition, so it holds what the last poll found. The cast
        // makes the wait pass over a browser of another type that is still in the panel from an
        // earlier selection. After a timeout it is null unless a browser of type T is there whose
        // view is not attached.
        std::shared_ptr<T> opened;
        waitFor ([&] { return (opened = std::dynamic_pointer_cast<T> (screen()->getBrowserPanel())) != nullptr && opened->isViewAttached(); }, 5000);
        return opened;
    }
};
} // namespace

// Three selections run in sequence on one booted program: empty slot, amp slot, captures. The
// panel area measured in the first is the origin for positions in the later ones, so the steps
// cannot be reordered freely.
TEST_F (GridBrowsersProgram, TheModelBrowserBesideTheGridFollowsTheSelectedSlot)
{
    // Must come first: the lookups below go through the section that the boot brings up.
    ASSERT_TRUE (bootToGrid());
    const auto section = sectionInWindow();
    ASSERT_NE (modelBrowser(), nullptr) << "the model browser is a child of the grid section";
    ASSERT_NE (column(), nullptr);

    // An empty slot: the category column open at 256, one 76-px row per category.
    grid()->setSelectedSlot ({ 3, 5 });
    // The preset fills (0, 0), (0, 1) and (1, 2), so slot (3, 5) is empty. The picture waits for
    // the full width because the row areas and sampled pixels below depend on it.
    ASSERT_TRUE (waitFor ([&] { return column()->getCurrentWidth() == 256; }, 5000));
    auto shot = settledPicture ("modelBrowserEmptySlot.png");
    ASSERT_TRUE (shot.isValid());
    const auto panel = viewInWindow (modelBrowser());
    // Adding a point to a rectangle moves it and keeps its size: the panel covers x 8 to 264 of
    // the section.
    EXPECT_EQ (panel, juce::Rectangle<int> (8, 0, 256, 678) + section.getPosition());
    auto* ampRow = column()->findCell ({ 0, 1 });
    ASSERT_NE (ampRow, nullptr);
    const auto ampArea = inWindow (ampRow);
    EXPECT_EQ (ampArea.getWidth(), 256);
    EXPECT_EQ (ampArea.getHeight(), 76);
    EXPECT_EQ (ampArea.getX(), panel.getX());
    // 200 px in is well to the right of the 64 px searched for the picture below, so this samples
    // the row's fill.
    EXPECT_TRUE (near (shot.getPixelAt (ampArea.getX() + 200, ampArea.getY() + 10), colour ("N20")))
        << shot.getPixelAt (ampArea.getX() + 200, ampArea.getY() + 10).toDisplayString (true);
    // High red with low green and blue rules out white and grey text, which would pass a test on
    // red alone.
    EXPECT_FALSE (areaIn (shot, ampArea.withWidth (64), [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 120 && c.getBlue() < 120; })
                      .isEmpty())
        << "the amps' red picture at the left of their row";
    // The panel ends at 264 in the section and the grid's view begins at 272, so x 268 falls in
    // the middle of the 8-px gap.
    EXPECT_TRUE (near (shot.getPixelAt (panel.getRight() + 4, panel.getY() + 300), juce::Colours::black)) << "the black section beside it";

    // The Plexi at (0, 0): the column collapsed to the 40-px icons beside the amps, the Plexi chosen.
    grid()->setSelectedSlot ({ 0, 0 });
    // Both conditions are needed: the column can reach 40 px while the lists are still busy, and
    // then there is no chosen cell to measure.
    ASSERT_TRUE (waitFor ([&] { return column()->getCurrentWidth() == 40 && chosenModelCell() != nullptr; }, 10000));
    shot = settledPicture ("modelBrowserAmpSlot.png");
    ASSERT_TRUE (shot.isValid());
    EXPECT_EQ (inWindow (column()).getX(), panel.getX());
    auto* lists = deviceLists();
    ASSERT_NE (lists, nullptr);
    // The lists begin where the collapsed column ends, which leaves them 256 - 40 = 216 px, the
    // header's width below.
    EXPECT_EQ (inWindow (lists).getX() - panel.getX(), 40);
    auto* amps = lists->getSelectedList();
    ASSERT_NE (amps, nullptr);
    auto* header = dynamic_cast<velmo::malvor::common::layout::CategoryListHeaderCell*> (lists->getHeader());
    ASSERT_NE (header, nullptr);
    EXPECT_EQ (header->getLabel().getText(), "AMP");
    EXPECT_EQ (header->getWidth(), 216);
    EXPECT_EQ (header->getHeight(), 34);
    auto* chosen = chosenModelCell();
    ASSERT_NE (chosen, nullptr);
    EXPECT_EQ (chosen->getModelName(), "Plexi");
    EXPECT_EQ (chosen->getWidth(), 218);
    EXPECT_EQ (chosen->getHeight(), 34);
    // Cells of other kinds are skipped. The rows are expected to fit because the boot installs
    // roomyStatistics(), which rates the catalogue's blocks at 2 percent on four cores.
    for (const auto& cell : amps->getCells())
        if (auto* row = dynamic_cast<velmo::malvor::common::layout::ModelListCell*> (cell.get()))
        {
            EXPECT_EQ (row->getWidth(), 218) << row->getModelName();
            EXPECT_EQ (row->getHeight(), 34) << row->getModelName();
            EXPECT_TRUE (row->getFits()) << row->getModelName() << " fits the slot";
        }
    // The chosen row on N20 (inside its 8-px insets) with its name in the success colour.
    const auto chosenArea = inWindow (chosen);
    EXPECT_TRUE (near (shot.getPixelAt (chosenArea.getRight() - 40, chosenArea.getY() + 4), colour ("N20")))
        << shot.getPixelAt (chosenArea.getRight() - 40, chosenArea.getY() + 4).toDisplayString (true);
    const auto success = colour ("success");
    // Tolerance 40 admits the softened edges of thin letters. The inset cuts the 218 by 34 row to
    // 202 by 26, which keeps its borders out of the search.
    EXPECT_FALSE (areaIn (shot, chosenArea.reduced (8, 4), [&] (juce::Colour c) { return near (c, success, 40); }).isEmpty())
        << "the chosen model's name in the success colour";

    // The captures beside the collapsed column: the capture bar and FOLDER / LIBRARY over the lists.
    grid()->setSelectedDevice (2); // the captures' row of the column
    // The captures were selected by row number, so the category's name is checked before anything
    // else: a changed row order then stops the test here and not at a puzzling pixel.
    auto* shownCategory = modelBrowser()->getDeviceBrowserState()->getSelectedCategory().get();
    ASSERT_NE (shownCategory, nullptr);
    ASSERT_EQ (shownCategory->get ("name").toString(), "VELMO CAPTURE");
    auto bar = modelBrowser()->getComponent ("deviceBrowserSearchFilterView");
    ASSERT_TRUE (waitFor ([&] { return bar != nullptr && bar->isVisible(); }, 5000));
    shot = settledPicture ("modelBrowserCaptures.png");
    ASSERT_TRUE (shot.isValid());
    // The bar starts right of the 40-px column and runs to the panel's edge: 40 + 216 = 256.
    EXPECT_EQ (inWindow (bar.get()), juce::Rectangle<int> (40, 37, 216, 40) + panel.getPosition());
    auto* folderButton = dynamic_cast<juce::Button*> (modelBrowser()->getComponent ("leftButton").get());
    auto* libraryButton = dynamic_cast<juce::Button*> (modelBrowser()->getComponent ("rightButton").get());
    ASSERT_TRUE (folderButton != nullptr && libraryButton != nullptr);
    EXPECT_TRUE (folderButton->isShowing());
    EXPECT_EQ (folderButton->getButtonText(), "FOLDER");
    EXPECT_EQ (libraryButton->getButtonText(), "LIBRARY");
    const auto field = inWindow (modelBrowser()->getComponent ("deviceBrowserSearchField").get());
    EXPECT_TRUE (near (shot.getPixelAt (field.getX() + 60, field.getCentreY()), colour ("N20")))
        << shot.getPixelAt (field.getX() + 60, field.getCentreY()).toDisplayString (true);

    // Every folder section's header names its folder, the first (the downloads, which the unit
    // has not reported) as its category, in the picture too.
    auto* captureLists = deviceLists();
    ASSERT_NE (captureLists, nullptr);
    // Looks at direct children only and returns the first heading, or null for a list without one.
    const auto headingOf = [] (juce::Component& list) -> velmo::malvor::common::layout::CategoryListCell* {
        for (auto* child : list.getChildren())
            if (auto* heading = dynamic_cast<velmo::malvor::common::layout::CategoryListCell*> (child))
                return heading;
        return nullptr;
    };
    juce::StringArray titles;
    // A missing list or heading adds no title, so the comparison below catches it as a shorter
    // array. It also checks the order of the sections.
    for (size_t i = 0; i < captureLists->getNumLists(); ++i)
        if (auto* list = captureLists->getList (i))
            if (auto* heading = headingOf (*list))
                titles.add (heading->getLabel().getText());
    EXPECT_EQ (titles, juce::StringArray ({ "DOWNLOADS", "RECENT", "FAVORITES" }));
    auto* first = captureLists->getList (0);
    ASSERT_NE (first, nullptr);
    auto* heading = headingOf (*first);
    ASSERT_NE (heading, nullptr);
    EXPECT_FALSE (areaIn (shot, inWindow (heading).reduced (8, 4), [] (juce::Colour c) { return c.getBrightness() > 0.3f; }).isEmpty())
        << "the first header's name is drawn";
}

// Selects an input port, an output port and then the assignment mode in one program, so each
// browser after the first has to replace the one before it.
TEST_F (GridBrowsersProgram, APortOrTheAssignmentModeOpensItsBrowserInTheModelBrowsersPlace)
{
    ASSERT_TRUE (bootToGrid());
    const auto section = sectionInWindow();
    // The same rectangle the model browser fills in the test above, computed from the section so
    // that it holds without that browser being shown.
    const auto place = juce::Rectangle<int> (8, 0, 256, 678) + section.getPosition();

    // Chain 0's input, then its output: the port browser over the model browser, titled, on N30.
    struct Case
    {
        // Picks both the side whose port is selected and the browser type to wait for.
        bool input;
        const char* title;
        const char* file;
    };
    for (const auto& c : { Case { true, "INPUT", "inputBrowser.png" }, Case { false, "OUTPUT", "outputBrowser.png" } })
    {
        SCOPED_TRACE (c.title);
        // -1 stands for no port. Both sides are set on each pass, so the second pass clears input
        // 0 as it selects output 0.
        grid()->setSelectedInputPort (c.input ? 0 : -1);
        grid()->setSelectedOutputPort (c.input ? -1 : 0);
        // Held by the base type because the two branches return different controller types.
        std::shared_ptr<velmo::mvc::ViewController> opened;
        if (c.input)
            opened = openedBrowser<velmo::malvor::common::InputBrowserViewController>();
        else
            opened = openedBrowser<velmo::malvor::common::OutputBrowserViewController>();
        ASSERT_NE (opened, nullptr);
        const auto shot = settledPicture (c.file);
        ASSERT_TRUE (shot.isValid());
        EXPECT_EQ (viewInWindow (opened), place);
        auto* title = dynamic_cast<juce::Label*> (opened->getComponent ("titleLabel").get());
        ASSERT_NE (title, nullptr);
        EXPECT_EQ (title->getText(), c.title);
        const auto titleArea = inWindow (title);
        // Relative to the section, the title starts at (8 + 12, 0 + 13) = (20, 13).
        EXPECT_EQ (titleArea.getPosition(), place.getPosition() + juce::Point<int> (12, 13));
        EXPECT_FALSE (areaIn (shot, titleArea, [] (juce::Colour p) { return p.getBrightness() > 0.8f; }).isEmpty()) << "the title in white";
        EXPECT_TRUE (near (shot.getPixelAt (place.getRight() - 20, place.getY() + 30), colour ("N30")))
            << shot.getPixelAt (place.getRight() - 20, place.getY() + 30).toDisplayString (true);
        // Compares the pointers, so the panel must still hold this very browser and not merely one
        // of the same type.
        EXPECT_EQ (screen()->getBrowserPanel(), opened) << "one browser at a time";
    }

    // The assignment mode: the expression-pedal browser under its green 49-px bar.
    grid()->setSelectedOutputPort (-1);
    // The loop leaves output 0 selected, so that port is cleared before the mode is switched on.
    grid()->setExpAssignmentSelected (true);
    auto expression = openedBrowser<velmo::malvor::common::ExpressionBrowserViewController>();
    ASSERT_NE (expression, nullptr);
    const auto shot = settledPicture ("expressionBrowser.png");
    ASSERT_TRUE (shot.isValid());
    EXPECT_EQ (viewInWindow (expression), place);
    const auto bar = inWindow (expression->getComponent ("titleBar").get());
    // withHeight keeps the position and the width, so the bar must span all 256 px at the top of
    // the panel.
    EXPECT_EQ (bar, place.withHeight (49));
    auto* title = dynamic_cast<juce::Label*> (expression->getComponent ("titleLabel").get());
    ASSERT_NE (title, nullptr);
    EXPECT_EQ (title->getText(), "ASSIGN EXPRESSION PEDAL");
    const auto green = colour ("success");
    EXPECT_TRUE (near (shot.getPixelAt (bar.getX() + 4, bar.getCentreY()), green)) << shot.getPixelAt (bar.getX() + 4, bar.getCentreY()).toDisplayString (true);
    // This sample lies at y 46 of the panel and the next at y 52, one on either side of the bar's
    // end at 49.
    EXPECT_TRUE (near (shot.getPixelAt (bar.getRight() - 60, bar.getBottom() - 3), green));
    EXPECT_FALSE (near (shot.getPixelAt (bar.getX() + 100, bar.getBottom() + 3), green)) << "the bar ends at 49";
}

// The quick scroll bar sits at x 260, outside the panel's normal 256 px, so it can be seen only
// once the panel has widened.
TEST_F (GridBrowsersProgram, ThePointerAtTheRightEdgeOfTheCapturesWidensTheModelBrowserForItsQuickScrollBar)
{
    // Set before the boot, because bootToGrid reads it while preparing the simulated unit.
    withLibrary = true;
    ASSERT_TRUE (bootToGrid());
    ASSERT_NE (modelBrowser(), nullptr);
    grid()->setSelectedSlot ({ 0, 0 });
    grid()->setSelectedDevice (2); // the captures' row of the column, in the library view
    grid()->getGridModel()->set ("captureLibrarySelectedDeviceBrowser", true);
    auto* scroll = modelBrowser()->getScrollState();
    ASSERT_NE (scroll, nullptr);
    // The bar depends on the list's content as well as on the layout, so the test waits until
    // quick scrolling is reported available before moving the pointer.
    ASSERT_TRUE (waitFor ([&] { return column()->getCurrentWidth() == 40 && scroll->isQuickScrollAvailable(); }, 10000));
    auto widget = modelBrowser()->getComponent ("deviceBrowser");
    auto panel = modelBrowser()->getComponent ("deviceBrowserView");
    auto bar = modelBrowser()->getComponent ("quickScrollBar");
    ASSERT_TRUE (widget != nullptr && panel != nullptr && bar != nullptr);
    // Measured before the widening and kept as the fixed origin for the bar's position below.
    const auto place = viewInWindow (modelBrowser());
    EXPECT_EQ (place.getWidth(), 256);

    // The pointer moves over the lists to their right edge, then back in.
    struct Step
    {
        // Distance of the pointer from the widget's right edge, then the panel width expected: 5
        // px away widens it to 292, 60 px away returns it to 256. The second step means something
        // only after the first.
        int fromRight, width;
        bool barShown;
    };
    for (const auto& step : { Step { 5, 292, true }, Step { 60, 256, false } })
    {
        SCOPED_TRACE (step.fromRight);
        auto* source = juce::Desktop::getInstance().getMouseSource (0);
        ASSERT_NE (source, nullptr);
        // The widget's width is read again on each step, so the distance counts from its current
        // edge.
        const juce::Point<float> at ((float) (widget->getWidth() - step.fromRight), 200.0f);
        // The event is handed straight to the widget in its own coordinates, with no button and no
        // clicks. The display's real pointer does not move.
        widget->mouseMove (juce::MouseEvent (*source, at, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, widget.get(), widget.get(), juce::Time::getCurrentTime(),
                                             at, juce::Time::getCurrentTime(), 0, false));
        // stepTo counts from the program's start, so this runs it 50 ms beyond the present moment.
        stepTo (clock.now - start + 50.0);
        EXPECT_EQ (panel->getWidth(), step.width);
        // The bar spans x 260 to 287, which fits inside a panel of 292 but not inside one of 256.
        EXPECT_EQ (juce::Rectangle<int> (panel->getWidth(), panel->getHeight()).contains (bar->getBounds()), step.barShown)
            << "beyond the panel's 256 px the bar is cut off";
        if (! step.barShown)
            continue;
        const auto shot = settledPicture ("modelBrowserQuickScroll.png");
        ASSERT_TRUE (shot.isValid());
        const auto barArea = inWindow (bar.get());
        EXPECT_EQ (barArea.getX() - place.getX(), 260);
        EXPECT_EQ (barArea.getWidth(), 27) << "the names' A to Z";
        EXPECT_EQ (barArea.getHeight(), 448);
        // A height of 448 centred on 339 puts the bar from y 115 to y 563 of the panel.
        EXPECT_EQ (barArea.getCentreY() - place.getY(), 678 / 2);
        EXPECT_FALSE (areaIn (shot, barArea, [] (juce::Colour c) { return c.getBrightness() > 0.35f; }).isEmpty()) << "its letters drawn";
        EXPECT_TRUE (near (shot.getPixelAt (barArea.getX() + 2, barArea.getCentreY()), colour ("N40")))
            << "the bar's face " << shot.getPixelAt (barArea.getX() + 2, barArea.getCentreY()).toDisplayString (true);
        // x 290 lies between the bar's end at 287 and the panel's edge at 292, so it shows the
        // panel's own fill in the added strip.
        EXPECT_TRUE (near (shot.getPixelAt (place.getX() + 290, place.getY() + 300), colour ("N30")))
            << "the widened panel " << shot.getPixelAt (place.getX() + 290, place.getY() + 300).toDisplayString (true);
    }
}
