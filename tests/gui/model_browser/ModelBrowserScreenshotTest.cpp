// The model browser's view in a window on the X display, over the simulated unit: the
// category column open at 256 with its rows, then collapsed to 40 beside the captures with
// the capture bar and the FOLDER / LIBRARY buttons, then beside the cabs with GUITAR / BASS.
// Sizes and places are read off the components, key pixels off the display. With
// MALVOR_SCREENSHOT_DIR set the pictures are kept.
#include "app/grid_editor/GridEditorFixture.h"
#include "gui/shell/WindowPictures.h"

#include "app/ui/modelBrowser/DeviceBrowserListsState.h"
#include "app/ui/layout/DeviceBrowser.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"

#include <optional>

using namespace malvor::test;

namespace
{
// grab() passes this title to grabWindow with the content component, so the pictures in these
// tests are taken under the one title.
constexpr const char* windowTitle = "Model browser test window";


// Compares red, green and blue separately and ignores alpha. The tolerance is inclusive: with the
// default of 6, a channel of 30 matches 36 but not 37, and one channel out of range is enough to
// fail.
bool near (juce::Colour a, juce::Colour b, int tolerance = 6)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// Hosts the browser's view without its usual controller. A test calls openBrowser() first, since
// show(), boundsOf() and the checks use the pointers it fills in. Then show() puts the view into a
// state and grab() takes the picture to compare with boundsOf().
struct ModelBrowserScreenshot : GridEditorFixture
{
    /** The editor's catalogue with the four cab lists, mono and stereo for guitar and bass. */
    juce::String unitCatalogue() const override
    {
        // The closing tag is the insertion point: it is replaced by the four categories followed
        // by a new closing tag, so the catalogue stays well formed. The cabs check at the end of
        // the first test counts on these four categories when it expects four lists.
        return editorCatalogue().replace ("</Models>", "<Category id=\"12\" name=\"Cabsim Guitar (M)\"><Model id=\"2001\" name=\"Cab GM\" blob=\"c\"/></Category>\n"
                                                       "<Category id=\"21\" name=\"Cabsim Guitar (ST)\"><Model id=\"2002\" name=\"Cab GS\" blob=\"c\"/></Category>\n"
                                                       "<Category id=\"32\" name=\"Cabsim Bass (M)\"><Model id=\"2003\" name=\"Cab BM\" blob=\"c\"/></Category>\n"
                                                       "<Category id=\"33\" name=\"Cabsim Bass (ST)\"><Model id=\"2004\" name=\"Cab BS\" blob=\"c\"/></Category>\n</Models>");
    }

    // GTEST_SKIP returns from here, so the fixture's own set-up is not run and the test body is
    // passed over. TearDown still runs after a skip and finds the three pointers it resets still
    // null.
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        GridEditorFixture::SetUp();
    }

    // Releases in the reverse order of openBrowser(): the lists were built on a reference to the
    // state, and the state on a raw pointer to the browser. Resetting the browser first could
    // leave both pointing at a destroyed controller.
    void TearDown() override
    {
        lists.reset();
        state.reset();
        browser.reset();
        if (content.isOnDesktop())
            content.removeFromDesktop();
        GridEditorFixture::TearDown();
    }

    /** The browser's view on the root view, with its state and lists over the connected unit. */
    bool openBrowser()
    {
        // The editor must be open before the browser's state and lists are built over its models.
        // A false result from any step here stops the test at its ASSERT_TRUE (openBrowser()).
        if (openEditor() == nullptr)
            return false;
        auto root = manager.getRootViewController();
        // A generic dialog controller loads the browser's layout, so nothing here reacts to a
        // change of category or column by itself; show() makes those calls instead.
        browser = root != nullptr ? root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                                                .withName ("modelBrowserUnderTest")
                                                                .withType ("genericDialogViewController")
                                                                .withView ("deviceBrowserView.xml")
                                                                .attachedToRoot())
                                  : nullptr;
        flush();
        if (browser == nullptr || ! browser->isViewLoaded())
            return false;
        // The cast gives null both when the component is absent and when it has another type, so
        // one test below covers both. The palette is checked as well because the lists take it by
        // reference.
        column = dynamic_cast<velmo::malvor::common::layout::DeviceBrowser*> (browser->getComponent ("deviceBrowser").get());
        auto* palette = browser->getColourPalette();
        if (column == nullptr || palette == nullptr)
            return false;
        // The folder tree is built and the sections refreshed before the lists are constructed, so
        // the lists start over a filled captures list.
        state = std::make_unique<velmo::malvor::common::DeviceBrowserState> (browser.get());
        state->getCapturesList().buildFolderTree();
        state->getCapturesList().refreshAllSections();
        lists = std::make_unique<velmo::malvor::common::DeviceBrowserListsState> (
            *state, browser->getManager().getLayoutFactory()->getAnimationManager(), *palette, &column->getNavigationList());
        return true;
    }

    /** What the browser's controller does when the column or the category changes. */
    void show (int category, bool collapsed)
    {
        // The category and the collapsed flag go into the models first, because the calls on the
        // lists below are not told which category is meant. Moving these two lines down would
        // update the rows, bar and buttons for the previous choice.
        gridController->setSelectedDevice (category);
        models().getModelRepository()->set ("collapsed", collapsed);
        lists->applySidebarCollapsedState (false);
        lists->selectCurrentCategoryRow();
        lists->updateSearchFilterView();
        lists->updateDeviceViewButtons();
        lists->updateFilterButton();
        flush();
    }

    juce::Image grab() { return grabWindow (content, windowTitle, x, id); }

    // A component's bounds are relative to its parent, so they are converted to the content's
    // coordinates, which the tests also use as pixel positions in the picture. A missing component
    // gives an empty rectangle, so a size check fails instead of dereferencing null.
    juce::Rectangle<int> boundsOf (const char* name) const
    {
        auto component = browser->getComponent (name);
        return component != nullptr ? content.getLocalArea (component->getParentComponent(), component->getBounds()) : juce::Rectangle<int>();
    }

    // Gives the first category with exactly this name, or -1 if there is none. The index serves
    // both as the selected device in show() and as the row number in the navigation list.
    int categoryIndex (const char* name)
    {
        auto repository = models().getModelRepository();
        for (int i = 0; i < repository->getNumCategories(); ++i)
            if (repository->getCategory (i)->get ("name").toString() == name)
                return i;
        return -1;
    }

    XDisplay x;
    std::optional<XDisplay::WindowId> id;
    std::shared_ptr<velmo::mvc::ViewController> browser;
    // Not owned: it points into the browser's view and is valid only while that view keeps the
    // component. openBrowser() sets it.
    velmo::malvor::common::layout::DeviceBrowser* column = nullptr;
    // Declared before the lists, which refer to it, so that member destruction, which runs in
    // reverse, would also release the lists first.
    std::unique_ptr<velmo::malvor::common::DeviceBrowserState> state;
    std::unique_ptr<velmo::malvor::common::DeviceBrowserListsState> lists;
};
} // namespace

// Runs as one sequence in which later steps lean on earlier ones: the panel's place is measured
// while the column is open, and the two device buttons found beside the captures are checked again
// beside the cabs.
TEST_F (ModelBrowserScreenshot, TheColumnOpensAt256AndCollapsedTo40ShowsTheCaptureBarAndTheDeviceButtons)
{
    ASSERT_TRUE (openBrowser());
    auto& navigation = column->getNavigationList();
    const int captures = categoryIndex ("VELMO CAPTURE"), cabs = categoryIndex ("CAB");
    ASSERT_GE (captures, 0);
    ASSERT_GE (cabs, 0);

    // Open: one 256 x 76 row per category, the lists hidden behind.
    show (captures, false);
    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "modelBrowserOpen.png");
    // Measured once and kept as the origin for the later offsets, so those checks also rely on the
    // panel staying where it is when the column collapses.
    const auto panel = boundsOf ("deviceBrowserView");
    EXPECT_EQ (panel.getWidth(), 256);
    EXPECT_EQ (panel.getHeight(), 678);
    EXPECT_EQ (navigation.getCurrentWidth(), 256);
    EXPECT_EQ (lists->getNumRows (navigation, 0), (size_t) models().getModelRepository()->getNumCategories());
    // Cells are addressed by section and row, both from zero, so this is the second category's
    // row.
    auto* row = navigation.findCell ({ 0, 1 });
    ASSERT_NE (row, nullptr);
    EXPECT_EQ (row->getWidth(), 256);
    EXPECT_EQ (row->getHeight(), 76);
    EXPECT_FALSE (browser->getComponent ("deviceBrowserSearchFilterView")->isVisible());
    EXPECT_FALSE (browser->getComponent ("deviceBrowserDeviceView")->isVisible());
    {
        // The amp row on N20 with its red block picture at the left; the chosen row lighter.
        const auto& colours = *browser->getColourPalette();
        const auto amp = content.getLocalArea (row->getParentComponent(), row->getBounds());
        // The point 200 across and 10 down lies inside the 256 x 76 row and well right of the 64
        // pixels searched for the block picture below, so it hits plain background.
        EXPECT_TRUE (near (picture.getPixelAt (amp.getX() + 200, amp.getY() + 10), colours.getColour ("N20")))
            << picture.getPixelAt (amp.getX() + 200, amp.getY() + 10).toDisplayString (true);
        EXPECT_FALSE (areaIn (picture, amp.withWidth (64), [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 120 && c.getBlue() < 120; })
                          .isEmpty());
        auto* chosen = navigation.findCell ({ 0, captures });
        ASSERT_NE (chosen, nullptr);
        const auto chosenArea = content.getLocalArea (chosen->getParentComponent(), chosen->getBounds());
        // Samples the same offset in both rows and compares brightness only, so the check holds
        // for whatever lighter shade the palette gives the chosen row.
        EXPECT_GT (picture.getPixelAt (chosenArea.getX() + 200, chosenArea.getY() + 10).getBrightness(),
                   picture.getPixelAt (amp.getX() + 200, amp.getY() + 10).getBrightness());
    }

    // Collapsed beside the captures: the bar over the lists, FOLDER on, LIBRARY off.
    show (captures, true);
    // The column may take some time to reach its collapsed width, so the picture and the
    // measurements wait for it, for at most 3000 ms.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return navigation.getCurrentWidth() == 40; }, 3000));
    picture = grab();
    keepPicture (picture, "modelBrowserCaptures.png");
    auto* multi = lists->getMultiList();
    ASSERT_NE (multi, nullptr);
    EXPECT_EQ (content.getLocalArea (multi->getParentComponent(), multi->getBounds()).getX() - panel.getX(), 40);
    // The lists take what the collapsed column leaves of the panel: 256 - 40 = 216.
    EXPECT_EQ (multi->getWidth(), 216);
    EXPECT_TRUE (browser->getComponent ("deviceBrowserSearchFilterView")->isVisible());
    const auto field = boundsOf ("deviceBrowserSearchField");
    EXPECT_EQ (field.getWidth(), 142);
    EXPECT_EQ (field.getHeight(), 24);
    const auto buttons = boundsOf ("deviceBrowserDeviceView");
    // Beside the cabs, where the bar is hidden, the same buttons stand at 35, so the bar pushes
    // them down by 67 - 35 = 32.
    EXPECT_EQ (buttons.getY() - panel.getY(), 67);
    auto* folderButton = dynamic_cast<juce::Button*> (browser->getComponent ("leftButton").get());
    auto* libraryButton = dynamic_cast<juce::Button*> (browser->getComponent ("rightButton").get());
    ASSERT_TRUE (folderButton != nullptr && libraryButton != nullptr);
    EXPECT_EQ (folderButton->getButtonText(), "FOLDER");
    EXPECT_EQ (libraryButton->getButtonText(), "LIBRARY");
    EXPECT_TRUE (folderButton->getToggleState());
    EXPECT_FALSE (libraryButton->getToggleState());
    auto* editor = dynamic_cast<juce::TextEditor*> (browser->getComponent ("deviceBrowserSearchField").get());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getTextToShowWhenEmpty(), "Search");
    // Inserted as typed text would be, so the field's length limit applies: of the 40 characters 8
    // are dropped.
    editor->insertTextAtCaret (juce::String::repeatedString ("a", 40));
    EXPECT_EQ (editor->getText().length(), 32) << "the search holds 32 characters at most";
    // Empties the field again so the long search does not carry over into the later steps; false
    // means no change message is sent to listeners.
    editor->setText ({}, false);

    // While the field has the keyboard focus the filter button is off.
    auto* filterButton = browser->getComponent ("deviceBrowserFilterButton").get();
    ASSERT_NE (filterButton, nullptr);
    // The button's state is recomputed by this call, so the test repeats it after each change of
    // focus before looking at the button.
    lists->updateFilterButtonEnablement();
    EXPECT_TRUE (filterButton->isEnabled());
    editor->grabKeyboardFocus();
    // Focus depends on the window system and may arrive late, hence the wait. The argument true
    // also accepts focus held by a child of the editor.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor->hasKeyboardFocus (true); }, 3000));
    lists->updateFilterButtonEnablement();
    EXPECT_FALSE (filterButton->isEnabled());
    editor->giveAwayKeyboardFocus();
    lists->updateFilterButtonEnablement();
    EXPECT_TRUE (filterButton->isEnabled());

    // The pixels below come from the picture taken before the typing and the focus changes, so
    // neither a caret nor a focus outline can disturb them.
    const auto& palette = *browser->getColourPalette();
    // The field's N20 face against the bar's N30, the chosen FOLDER button's N40 against LIBRARY's N20.
    EXPECT_TRUE (near (picture.getPixelAt (field.getX() + 60, field.getCentreY()), palette.getColour ("N20")))
        << picture.getPixelAt (field.getX() + 60, field.getCentreY()).toDisplayString (true);
    // Two pixels right of the field and four below it, which is just outside its corner and so on
    // the bar's own background.
    EXPECT_TRUE (near (picture.getPixelAt (field.getRight() + 2, field.getBottom() + 4), palette.getColour ("N30")))
        << picture.getPixelAt (field.getRight() + 2, field.getBottom() + 4).toDisplayString (true);
    const auto left = boundsOf ("leftButton"), right = boundsOf ("rightButton");
    // Six pixels in from the left edge, to meet the button's face and not its caption; LIBRARY is
    // sampled at the same offset.
    EXPECT_TRUE (near (picture.getPixelAt (left.getX() + 6, left.getCentreY()), palette.getColour ("N40")))
        << picture.getPixelAt (left.getX() + 6, left.getCentreY()).toDisplayString (true);
    EXPECT_TRUE (near (picture.getPixelAt (right.getX() + 6, right.getCentreY()), palette.getColour ("N20")))
        << picture.getPixelAt (right.getX() + 6, right.getCentreY()).toDisplayString (true);

    // Beside the cabs: no bar, GUITAR / BASS at 35 and the mono/stereo switch by the header.
    show (cabs, true);
    // No wait for the width is needed here, as the column was already collapsed by the previous
    // step.
    picture = grab();
    keepPicture (picture, "modelBrowserCabs.png");
    EXPECT_FALSE (browser->getComponent ("deviceBrowserSearchFilterView")->isVisible());
    EXPECT_TRUE (browser->getComponent ("deviceBrowserMonoStereoToggleView")->isVisible());
    EXPECT_TRUE (browser->getComponent ("deviceBrowserDeviceView")->isVisible());
    EXPECT_EQ (boundsOf ("deviceBrowserDeviceView").getY() - panel.getY(), 35);
    EXPECT_EQ (folderButton->getButtonText(), "GUITAR");
    EXPECT_EQ (libraryButton->getButtonText(), "BASS");
    ASSERT_NE (lists->getMultiList(), nullptr);
    EXPECT_EQ (lists->getMultiList()->getNumLists(), 4u);
}

// The filter model holds each setting twice: the plain name is the value in force and the name
// with "next" is the window's editable copy. The test follows guitar and bass through opening,
// Escape, reopening and Apply.
TEST_F (ModelBrowserScreenshot, TheFilterWindowEditsCopiesEscapeKeepsTheFiltersApplyCopiesThemAndASecondTimeClickClears)
{
    ASSERT_TRUE (openBrowser());
    show (categoryIndex ("VELMO CAPTURE"), true);
    auto filter = gridModel().getSubModel ("filterCaptures");
    ASSERT_NE (filter, nullptr);
    // Set before the window opens, so that finding nextGuitar true afterwards shows the value in
    // force was copied on opening.
    filter->set ("guitar", true);

    auto dialog = lists->showFilterDevicesModal();
    ASSERT_NE (dialog, nullptr);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return dialog->isViewLoaded(); }, 3000));
    flush();
    EXPECT_TRUE ((bool) filter->get ("nextGuitar")) << "shown, the window holds the filters in force";
    auto* title = dynamic_cast<juce::Label*> (dialog->getComponent ("titleLabel").get());
    ASSERT_NE (title, nullptr);
    EXPECT_EQ (title->getText(), "Filters");
    auto window = dialog->getComponent ("deviceBrowserFilterWindow");
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getWidth(), 384);
    EXPECT_EQ (window->getHeight(), 560);
    const auto picture = grab();
    keepPicture (picture, "modelBrowserFilters.png");

    auto* week = dynamic_cast<juce::Button*> (dialog->getComponent ("weekButton").get());
    ASSERT_NE (week, nullptr);
    // triggerClick() posts the click as a message and returns at once, so flush() must run before
    // the model is read. The same holds for the second click.
    week->triggerClick();
    flush();
    EXPECT_EQ (filter->get ("nextTimeFilter").toString(), "week");
    week->triggerClick();
    flush();
    EXPECT_EQ (filter->get ("nextTimeFilter").toString(), "none") << "a second click on the chosen time clears it";

    // Escape closes without applying; shown again, the window holds the filters in force.
    filter->set ("nextBass", true);
    auto* shown = dynamic_cast<velmo::mvc::GenericDialogViewController*> (dialog.get());
    ASSERT_NE (shown, nullptr);
    // The key goes straight to the dialog's handler, so the outcome does not depend on which
    // window has the keyboard focus.
    shown->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), nullptr);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! dialog->isViewLoaded(); }, 3000));
    EXPECT_FALSE ((bool) filter->get ("bass"));
    dialog = lists->showFilterDevicesModal();
    ASSERT_NE (dialog, nullptr);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return dialog->isViewLoaded(); }, 3000));
    flush();
    // nextBass was left true when Escape closed the window; false here shows that reopening
    // overwrote the abandoned edit with the value in force.
    EXPECT_FALSE ((bool) filter->get ("nextBass"));

    // Apply copies the edits into force and closes.
    filter->set ("nextBass", true);
    // Looked up in the reopened dialog, since the earlier one's view has been unloaded.
    auto* apply = dynamic_cast<juce::Button*> (dialog->getComponent ("deviceBrowserFilterApplyButton").get());
    ASSERT_NE (apply, nullptr);
    apply->triggerClick();
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! dialog->isViewLoaded(); }, 3000));
    EXPECT_TRUE ((bool) filter->get ("bass"));
    // Guitar was not edited this time: reopening copied its true into nextGuitar and Apply copied
    // it back, so applying bass leaves it in force.
    EXPECT_TRUE ((bool) filter->get ("guitar"));
}

// Looks names up directly and takes no picture. The checks are EXPECTs with the name in the
// message where they loop, so one run reports all the missing entries.
TEST_F (ModelBrowserScreenshot, TheSkinHoldsEveryStyleTheMenusAndTheBarName)
{
    ASSERT_TRUE (openBrowser());
    auto skin = manager.getLayoutFactory()->getSkinManager().getSkin();
    ASSERT_NE (skin, nullptr);
    for (const auto* name : { "pinModelMenuItem", "unpinModelMenuItem", "deviceSortUpFirstMenuItem", "deviceSortDownFirstMenuItem",
                              "deviceMenuItem", "deviceLastMenuItem" })
        EXPECT_NE (skin->getStyle ("malvorMenuItem", name), nullptr) << name;
    EXPECT_NE (skin->getStyle ("menu", "malvorCaptureDeviceMenu"), nullptr);
    EXPECT_NE (skin->getStyle ("malvorMenuSectionText", "modelPresetsMenuSectionText"), nullptr);
    for (const auto* picture : { "arrowLeft.svg", "arrowDown.svg", "arrowRight.svg", "deviceRightArrow.svg", "filterEnabledIcon.svg",
                                 "searchIcon.svg", "threeInOneAmpNormal.svg", "ampDraggedV2.svg", "captureDragged.svg", "captureNormal.svg",
                                 "captureNormalCollapsed.svg", "captureHoverCollapsed.svg", "captureSelectedCollapsed.svg" })
        EXPECT_NE (velmo::layout::getDrawable (picture), nullptr) << picture;
}
