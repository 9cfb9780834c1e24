// The library's preset rows and the "Sort by: " selector in the program over a simulated unit,
// on the desktop under the X display: a stand-in section on the root whose list makes its rows
// from the preset row layout with the preset row controller, and whose header holds the sort
// selector over "sortModePresets". A saved preset by nobody in particular, an empty slot and a
// cloud preset the unit holds; the rows' columns, colours and "On device" mark, the selected
// name's green, and the selector's label with and without the direction button. With
// MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectorySectionViewControllerBase.h"
#include "app/ui/directory/SortModeViewController.h"
#include "app/ui/layout/DirectoryCell.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "gui/root_view/ScreenPictures.h"
#include "gui/shell/XDisplay.h"
#include "support/FixtureDocumentFolder.h"
#include "support/PresetRowsSection.h"
#include "support/program/InProcessProgram.h"
#include "support/TestSupport.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc_controllers/controllers/ViewControllerCreator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace malvor::test
{
/** Three presets in one list, in bank order, as preset rows. */
class RowsHostSection final : public PresetRowsSection
{
public:
    using PresetRowsSection::PresetRowsSection;

    // Names the same directory property that SetUp sets to "Banks". The sort selector opened later
    // in the test works over "sortModeCaptures", so changing its mode leaves this list's property
    // alone.
    juce::String getSortModePropertyName() override { return "sortModePresets"; }
    Items getItemModels() override
    {
        // The presets are made on the first call and the same list is returned afterwards, so a
        // repeated call does not swap the rows' models. Each "index" equals the position in the
        // list, and the "p-7" of the third must match the transfer entry that SetUp adds, or its
        // "On device" mark has nothing to refer to.
        if (items.empty())
            items = { preset ({ { "name", "Lead" }, { "isSaved", true }, { "date", (juce::int64) 1700000000000LL }, { "index", 0 } }),
                      preset ({ { "name", "" }, { "isSaved", false }, { "index", 1 } }),
                      preset ({ { "name", "Cloud Lead" }, { "author", "Ann" }, { "isSaved", true }, { "isCloud", true },
                                { "cloudProductId", "p-7" }, { "date", (juce::int64) 1700000000000LL }, { "index", 2 } }) };
        return items;
    }
};

// A named array because a string literal cannot be a template argument. Its text must stay equal
// to the root element of rowsHostViewController.xml in SetUp.
constexpr char rowsHostSectionType[] = "rowsHostSectionViewController";
} // namespace malvor::test

// Pairs the element name with the section class. It stands in the global namespace because an
// explicit instantiation must sit in a namespace that encloses its template.
template struct velmo::mvc::ViewControllerCreator<malvor::test::rowsHostSectionType, malvor::test::RowsHostSection>;

namespace
{
using namespace malvor::test;
using velmo::malvor::common::SortModeViewController;

// Grey can never pass, since equal channels cannot be above 180 and below 140 at once. A green
// such as 0x45f862 passes with red 69, green 248 and blue 98, and the margins leave room for the
// blended edges of letters.
bool isGreen (juce::Colour c) { return c.getGreen() > 180 && c.getRed() < 140 && c.getBlue() < 170; }

struct CellsScreenshot : ::testing::Test
{
    // Brings the program up to three filled rows. A skip or a failed ASSERT here keeps the test
    // body from running, so the body can rely on the window, the section and row 0 being there.
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        // Pins the local time zone before the program formats a date. 1700000000000 ms falls at
        // 22:13:20 UTC, so a zone two hours ahead would already count it as the next day. tzset
        // makes the C library read the changed variable.
        setenv ("TZ", "UTC", 1);
        tzset();
        // The definition names its layout by file name, so the second document must keep the name
        // "rowsHostView.xml".
        documents.add ("rowsHostViewController.xml", R"(
            <rowsHostSectionViewController name="rowsHostViewController" layout="rowsHostView.xml" view="applicationView">
            </rowsHostSectionViewController>)");
        // The browser's bounds are the base of the test's numbers: rows start at (100, 100) and
        // are 780 wide. At 48 px a row the three take 144 of the 400 px, so none needs scrolling.
        documents.add ("rowsHostView.xml", R"(
            <layout><view name="rowsHostView" styleName="N34View" bounds="rx:0px, ry:0px, w:100%, h:100%"><subviews>
              <directoryEntryBrowser name="directoryEntryBrowserNoBanks" styleName="directoryEntryBrowser" collapsable="false"
                                     maxWidth="780" bounds="rx:100px, ry:100px, w:780px, h:400px"/>
            </subviews></view></layout>)");

        program.plug ("/dev/hidraw-a");
        program.start();
        program.getWindow()->toFront (false);
        ASSERT_TRUE (InProcessProgram::until ([&] { return program.isShowingMainScreen(); }));
        // The title alone could match a window of another running copy; the process id narrows it
        // to this one. The predicate also stores the id that grab() uses.
        ASSERT_TRUE (InProcessProgram::until ([&] { return (id = x.findWindow ("Pentar Malvor Control", (int) getpid())).has_value(); }));

        // The unit holds the cloud preset.
        auto* main = velmo::malvor::common::getMainStateController();
        ASSERT_NE (main, nullptr);
        directory = main->getMainModel()->getSubModel ("directory");
        auto transfers = directory->getSubModel<velmo::mvc::ListModelNode> ("cloudTransferState");
        ASSERT_NE (transfers, nullptr);
        auto entry = velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("cloudTransferStateItem.xml"));
        // Must equal the third preset's "cloudProductId". No other preset carries one, and the
        // test expects row 0 to have no mark.
        entry->set ("id", juce::String ("p-7"));
        entry->set ("state", 2);
        transfers->addListItem (entry, nullptr);
        directory->set ("sortModePresets", juce::String ("Banks"));
        // The presets root: the flat list, which shows the slots in bank order too.
        auto browser = main->getMainModel()->getSubModel ("directoryBrowser");
        browser->set ("selectedSidebarItem", juce::String ("presets"));
        browser->set ("selectedPresetItem", juce::String ("/treeRoot/PRESETS/"));

        program.hideScreensUnderModals();
        auto made = program.getRoot()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition ("rowsHostViewController.xml").attachedToRoot().asModal());
        // The child comes back as a general controller; the cast gives null if the element name
        // was not bound to RowsHostSection, and the next line reports that.
        section = std::dynamic_pointer_cast<RowsHostSection> (made);
        ASSERT_NE (section, nullptr);
        // Waits for the last row's text as well as the first row's label, because a view can be
        // attached before its rows have their layouts and values.
        ASSERT_TRUE (InProcessProgram::until ([&] { return section->isViewAttached() && part (0, "nameLabel") != nullptr && rowFilled (2); }));
    }

    /** The selector over the captures' sort mode, in a window of its own on the root. */
    void openSelector()
    {
        // The definition picks the selector and the name tells this instance apart. The ASSERT
        // macros return without a value, which is why this helper has to be void.
        auto made = program.getRoot()->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                                             .withDefinition ("directorySortModeCapturesViewController.xml")
                                                             .withName ("capturesSortSelector")
                                                             .attachedToRoot()
                                                             .asModal());
        selector = std::dynamic_pointer_cast<SortModeViewController> (made);
        ASSERT_NE (selector, nullptr);
        ASSERT_TRUE (InProcessProgram::until ([&] { return selector->isViewAttached(); }));
    }

    juce::Image grab() { return id.has_value() ? x.grabSettled (*id) : juce::Image(); }

    velmo::malvor::common::layout::DirectoryCell* row (size_t index) const { return section->row (index); }

    // Gives null while the row, its layout tree or the attachment is missing, so waits can poll it
    // from the start. Once the row is known to be there, null means that its layout has no such
    // component, as the "onDeviceLabel" check on row 0 relies on. The pointer does not keep the
    // component alive, so ask again after a change.
    juce::Component* part (size_t index, const char* name) const
    {
        auto* cell = row (index);
        auto* tree = cell != nullptr ? cell->getLayoutTree() : nullptr;
        return tree != nullptr && cell->isLayoutAttached() ? tree->findComponent (name).get() : nullptr;
    }

    bool rowFilled (size_t index) const
    {
        auto* label = dynamic_cast<juce::Label*> (part (index, "nameLabel"));
        return label != nullptr && label->getText().isNotEmpty();
    }

    // Converts to the window's coordinates. The pictures are grabs of that window, so the same
    // rectangle serves both for the layout checks and for finding pixels. A missing component
    // gives an empty rectangle.
    juce::Rectangle<int> inWindow (juce::Component* component) const
    {
        return component != nullptr ? program.getWindow()->getLocalArea (component, component->getLocalBounds()) : juce::Rectangle<int>();
    }

    juce::Rectangle<int> inWindow (size_t index, const char* name) const { return inWindow (part (index, name)); }
    // Needs openSelector() to have succeeded, as it goes straight through the selector pointer.
    juce::Rectangle<int> selectorPart (const char* name) const { return inWindow (selector->getComponent (name).get()); }

    // Members are destroyed in reverse order: the controllers and the model are let go first, then
    // the program, then the documents it was given and last the display. Keep the program below
    // the display and the documents.
    XDisplay x;
    std::optional<XDisplay::WindowId> id;
    FixtureDocumentFolder documents;
    InProcessProgram program;
    std::shared_ptr<velmo::mvc::ModelNode> directory;
    std::shared_ptr<RowsHostSection> section;
    std::shared_ptr<SortModeViewController> selector;
};

TEST_F (CellsScreenshot, PresetRowsAndTheSortSelectorAsTheWindowShowsThem)
{
    // The rows: 780 x 48 one under the other; bank, name and author columns flowing from x 16.
    const auto list = inWindow (row (0));
    EXPECT_EQ (list, juce::Rectangle<int> (100, 100, 780, 48));
    EXPECT_EQ (inWindow (row (1)).getY(), 148);
    // The columns follow from the row's left edge at 100: 100 + 16 = 116 for the bank, and 116 +
    // 36 = 152 for the name. Row 2 starts at 100 + 2 * 48 = 196.
    EXPECT_EQ (inWindow (0, "bankLabel"), juce::Rectangle<int> (116, 100, 36, 48));
    EXPECT_EQ (inWindow (0, "nameLabel"), juce::Rectangle<int> (152, 100, 234, 48));
    EXPECT_EQ (inWindow (0, "authorLabel").getX(), 460);
    EXPECT_EQ (inWindow (2, "nameLabel"), juce::Rectangle<int> (152, 196, 234, 29)) << "29 high above the mark";
    EXPECT_EQ (inWindow (2, "onDeviceLabel"), juce::Rectangle<int> (136, 223, 80, 14));
    EXPECT_EQ (inWindow (2, "onDeviceIcon"), juce::Rectangle<int> (116, 222, 16, 16));
    EXPECT_EQ (part (0, "onDeviceLabel"), nullptr);

    auto picture = grab();
    keepPicture (picture, "presetRows.png");
    // Only red, green and blue are compared; the alpha of a grabbed window is overwritten. The
    // point lies 4 px below the row's top edge.
    EXPECT_EQ (picture.getPixelAt (list.getX() + 40, list.getY() + 4).withAlpha ((juce::uint8) 255), juce::Colour (0xff1e1e1e))
        << "the row's own fill inside its inset";
    // areaIn gives an empty rectangle when no pixel matches, so "not empty" means that the colour
    // occurs somewhere inside the label.
    EXPECT_FALSE (areaIn (picture, inWindow (0, "nameLabel"), [] (juce::Colour c) { return isGreyNear (c, 0xcd); }).isEmpty())
        << "a saved name in light grey";
    EXPECT_FALSE (areaIn (picture, inWindow (0, "authorLabel"), [] (juce::Colour c) { return isGreyNear (c, 0x95); }).isEmpty())
        << "\"You\" for an empty author";
    EXPECT_FALSE (areaIn (picture, inWindow (1, "nameLabel"), [] (juce::Colour c) { return isGreyNear (c, 0x95); }).isEmpty())
        << "\"Unsaved\" in the darker grey";
    // The other half of the check: the saved names' light grey must be absent, or a name drawn in
    // the wrong style could slip through.
    EXPECT_TRUE (areaIn (picture, inWindow (1, "nameLabel"), [] (juce::Colour c) { return isGreyNear (c, 0xcd); }).isEmpty());
    EXPECT_FALSE (areaIn (picture, inWindow (2, "onDeviceLabel"), [] (juce::Colour c) { return isGreyNear (c, 0x95); }).isEmpty());
    EXPECT_FALSE (areaIn (picture, inWindow (2, "onDeviceIcon"), [] (juce::Colour c) { return isGreyNear (c, 0x95); }).isEmpty());
    // Taken before anything is selected, so that the green found later can only come from the
    // selection.
    EXPECT_TRUE (areaIn (picture, inWindow (0, "nameLabel"), isGreen).isEmpty());

    // The selected saved name turns green.
    auto selection = velmo::malvor::common::DirectorySectionViewControllerBase::getDirectoryBrowserSelectedPaths();
    ASSERT_NE (selection, nullptr);
    // Cleared first so that row 0, the saved "Lead", is the only entry in the selection.
    selection->clearListItems (nullptr);
    selection->addListItem (velmo::malvor::common::DirectorySectionViewControllerBase::makeSelectionEntry ({ 0, 0 }, false), nullptr);
    ASSERT_TRUE (InProcessProgram::until ([&] { return row (0) != nullptr && row (0)->isSelected(); }));
    picture = grab();
    keepPicture (picture, "presetRowSelected.png");
    EXPECT_FALSE (areaIn (picture, inWindow (0, "nameLabel"), isGreen).isEmpty());
    EXPECT_EQ (picture.getPixelAt (list.getX() + 40, list.getY() + 4).withAlpha ((juce::uint8) 255), juce::Colour (0xff121212))
        << "the selected fill";

    // The captures' selector sorted by name: the box with the direction button at x 156 of
    // the selector; "Sort by: " in dark grey and the choice in light grey, drawn over the box.
    directory->set ("sortModeCaptures", juce::String ("Name"));
    openSelector();
    ASSERT_TRUE (InProcessProgram::until ([&] { return selector->getComponent ("sortModeIsDescendingButton")->isVisible(); }));
    EXPECT_FALSE (selector->getComponent ("sortModeComboBox")->isVisible());
    EXPECT_TRUE (selector->getComponent ("sortModeComboBoxWithButton")->isVisible());
    const auto whole = selectorPart ("sortModeComboBoxWithButton");
    const auto label = selectorPart ("sortModeMultiLabel");
    const auto button = selectorPart ("sortModeIsDescendingButton");
    // The label covers x 8 to 156 of the box and ends exactly where the button begins.
    EXPECT_EQ (label, juce::Rectangle<int> (whole.getX() + 8, whole.getCentreY() - 16, 148, 32));
    EXPECT_EQ (button, juce::Rectangle<int> (whole.getX() + 156, whole.getY(), 32, 32));
    // Away from the pointer: "Sort by: " in dark grey, the choice in light grey; under it both
    // brighten.
    struct Look
    {
        bool hovered;
        int sortByLevel, choiceLevel;
        const char* picture;
    };
    // Each look runs the same checks with its own pair of grey levels.
    for (const auto& look : { Look { false, 0x61, 0xab, "sortSelectorByName.png" }, Look { true, 0x95, 0xff, "sortSelectorHovered.png" } })
    {
        SCOPED_TRACE (look.hovered ? "hovered" : "away");
        // The button's centre is at x 172 of the box, so 40 px further is 212, past the button's
        // right edge at 188: the pointer rests on the box itself. The other target lies 200 px
        // below the box.
        const auto target = look.hovered ? button.getCentre().translated (40, 0) : juce::Point<int> (whole.getRight() - 300, whole.getBottom() + 200);
        juce::Desktop::setMousePosition (program.getWindow()->localPointToGlobal (target));
        const bool moved = InProcessProgram::until ([&] {
            return selector->getComponent ("sortModeComboBoxWithButton")->isMouseOver (true) == look.hovered;
        }, 3000);
        // A non-fatal failure, so that the other look is still checked when the pointer does not
        // arrive.
        if (! moved)
        {
            ADD_FAILURE() << "the pointer did not reach its place";
            continue;
        }
        // Brings the label's colours in line with the pointer's new place before the grab, without
        // depending on when the selector would do so itself.
        selector->updateMultiLabelHilight();
        picture = grab();
        keepPicture (picture, look.picture);
        // The first 34 px hold the prefix and the choice starts at 38; the 4 px between belong to
        // neither, which keeps one text's pixels out of the other's search.
        const auto sortBy = label.withWidth (34);
        const auto choice = label.withTrimmedLeft (38);
        const auto near = [] (int level) { return [level] (juce::Colour c) { return isGreyNear (c, level); }; };
        EXPECT_FALSE (areaIn (picture, sortBy, near (look.sortByLevel)).isEmpty()) << "\"Sort by: \"";
        EXPECT_TRUE (areaIn (picture, sortBy, near (look.choiceLevel)).isEmpty());
        EXPECT_FALSE (areaIn (picture, choice, near (look.choiceLevel)).isEmpty()) << "\"Name\"";
        // Either grey will do for the arrows; this fails only when both are absent.
        EXPECT_FALSE (areaIn (picture, button, near (0x95)).isEmpty() && areaIn (picture, button, near (0xff)).isEmpty()) << "the arrows";
    }
}
} // namespace
