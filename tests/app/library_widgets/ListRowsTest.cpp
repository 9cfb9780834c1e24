// The bank, backup, loading-file and MIDI out rows: the bank button's bold selected text and
// bar, the loading-file row's image square and state-free colours, the layout rows' lookups
// and files that do not load, and the hook answers of each.
#include "app/library_widgets/LibraryWidgetsFixture.h"
#include "app/ui/layout/BackupListCell.h"
#include "app/ui/layout/DirectoryBankCell.h"
#include "app/ui/layout/DirectoryLoadingFilesCell.h"
#include "app/ui/layout/PresetMidiOutListCell.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/TextLabel.h"
#include "support/ScreenLogGuard.h"

#include <stdexcept>

namespace
{
using namespace velmo::malvor::common::layout;
using velmo::layout::ListCell;

// Checks four list rows on their own, without a list around them, by calling them directly and
// reading back what they show. Two rows get their content from code, through setters or
// addElement. The other two take theirs from a layout file, through loadLayout and then
// attachLayout, using files the tests write into the fixture's folder. Results are read from
// painted pixels, child bounds, lookups by name, captured log lines and counters in callbacks.
const juce::Colour background (0xff202020), selectedBackground (0xff303030), bar (0xff45f862);

struct ListRows : malvor::test::LibraryWidgetsFixture
{
    // Compares the typeface only. A difference in height does not count, so tests that care about
    // the height check it separately.
    static bool sameFace (const juce::Font& a, const juce::Font& b)
    {
        return a.getTypefaceName() == b.getTypefaceName() && a.getTypefaceStyle() == b.getTypefaceStyle();
    }

    static juce::Font plex (int style) { return velmo::font::FontResources::getInstance()->getWithStyle ((short) style, "IBMPlexSans"); }
};

TEST_F (ListRows, ASelectedBankIsBoldWithACentredBarAtTwentyEightAndAHighlightedOneRegularWithout)
{
    // The cell is 48 wide, so a centred bar of 12 starts at (48 - 12) / 2 = 18 and covers x 18 to
    // 29. The pixel checks below probe both ends and the first pixel outside each.
    DirectoryBankCell cell ({ 0, 3 }, 48, 40);
    cell.setBounds (0, 0, 48, 40);
    cell.setText ("4");
    // The first argument is the state index, followed by the background, text and bar colours.
    // States 0 and 1 get a transparent bar, so only state 2 can show one.
    cell.setStateColours (0, background, juce::Colours::grey, juce::Colour (0x00000000));
    cell.setStateColours (1, background, juce::Colours::white, juce::Colour (0x00000000));
    cell.setStateColours (2, selectedBackground, juce::Colours::white, bar);
    // 36 is horizontallyCentred (4) plus verticallyCentred (32), which is JUCE's plain centred.
    EXPECT_EQ (cell.getLabel().getJustificationType(), juce::Justification (36));
    EXPECT_EQ (cell.getLabel().getBounds(), cell.getLocalBounds());

    cell.setStateFlag (2, true);
    // Held by reference on purpose: the same look and feel is asked again after the height and the
    // flags change, and must give the new answer each time.
    const auto& lookAndFeel = cell.getCustomLookAndFeel();
    ASSERT_TRUE (lookAndFeel.fontFunction);
    EXPECT_TRUE (sameFace (lookAndFeel.fontFunction(), plex (3)));
    EXPECT_FLOAT_EQ (lookAndFeel.fontFunction().getHeight(), 16.9f);
    auto picture = draw (cell);
    EXPECT_EQ (picture.getPixelAt (24, 28), bar);
    EXPECT_EQ (picture.getPixelAt (18, 29), bar);
    EXPECT_EQ (picture.getPixelAt (29, 29), bar);
    EXPECT_EQ (picture.getPixelAt (17, 28), selectedBackground) << "12 wide";
    EXPECT_EQ (picture.getPixelAt (30, 28), selectedBackground);
    EXPECT_EQ (picture.getPixelAt (24, 27), selectedBackground) << "2 high";
    EXPECT_EQ (picture.getPixelAt (24, 30), selectedBackground);

    // The height is read at every paint of the label.
    cell.setFontHeight (20.0f);
    EXPECT_FLOAT_EQ (lookAndFeel.fontFunction().getHeight(), 20.0f);

    // Flag 2 is cleared before flag 1 is set, so the row is highlighted only and the selected
    // state cannot decide the font or the colours.
    cell.setStateFlag (2, false);
    cell.setStateFlag (1, true);
    EXPECT_TRUE (sameFace (lookAndFeel.fontFunction(), plex (1)));
    picture = draw (cell);
    EXPECT_EQ (picture.getPixelAt (24, 28), background) << "no bar";
    EXPECT_EQ (cell.getLabel().findColour (juce::Label::textColourId), juce::Colours::white);

    // There are three states, 0 to 2, so index 3 is the first one refused, and it is refused with
    // an exception rather than ignored.
    EXPECT_THROW (cell.setStateColours (3, background, background, background), std::out_of_range);
}

TEST_F (ListRows, ALoadingFileImageFillsASquareHalfItsWidthCentredInItsElement)
{
    malvor::test::ScreenLogGuard::expect ("noSuchIcon.svg"); // named on purpose: the test is of what a missing one does
    writeResource ("fileIcon.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#ff0000"/></svg>)");
    DirectoryLoadingFilesCell cell ({ 0, 1 }, 500, 40);
    cell.setBounds (0, 0, 500, 40);
    // The insets shift every element checked below, 3 to the right and 2 down, without changing
    // its size.
    cell.setBackgroundInsets (3, 2);
    cell.addElement (DirectoryLoadingFilesCell::Image, "icon", "fileIcon.svg", { 100, 4, 40, 30 });
    cell.addElement (DirectoryLoadingFilesCell::Image, "broken", "noSuchIcon.svg", { 200, 4, 40, 30 });
    cell.addElement (DirectoryLoadingFilesCell::Text, "name", "cab.wav", { 10, 4, 80, 30 });
    cell.addElement (DirectoryLoadingFilesCell::Button, "remove", "remove", { 450, 4, 30, 30 });
    // An element type of 9 adds no child, which the count of children below confirms.
    cell.addElement (9, "odd", "", { 0, 0, 5, 5 });

    auto* image = cell.getImage ("icon");
    ASSERT_NE (image, nullptr);
    // The element is 40 by 30, so the square's side is 40 / 2 = 20. Centring adds (40 - 20) / 2 =
    // 10 across and (30 - 20) / 2 = 5 down, and the insets add 3 and 2, which gives (113, 11).
    EXPECT_EQ (image->getBoundsInParent(), juce::Rectangle<int> (100 + 10 + 3, 4 + 5 + 2, 20, 20));
    EXPECT_EQ (cell.getImage ("broken"), nullptr) << "a resource that cannot be read shows nothing";
    EXPECT_EQ (cell.getButton ("remove")->getBounds(), juce::Rectangle<int> (453, 6, 30, 30));
    EXPECT_EQ (cell.getButton ("remove")->getName(), "remove");
    // Five elements were added, but only the icon, the text and the button became children. The
    // unreadable image and the unknown type leave nothing behind.
    EXPECT_EQ (cell.getNumChildComponents(), 3);

    auto* label = cell.getLabel ("name");
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getText(), "cab.wav");
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (13, 6, 80, 30));
    // The order is top, left, bottom, right, so the 32 pixels are kept free at the right end of
    // the text.
    EXPECT_EQ (label->getBorderSize(), juce::BorderSize<int> (0, 0, 0, 32));

    // The same colours hovered or selected.
    cell.setTextColours ("name", juce::Colours::white, juce::Colours::darkgrey);
    // The flags build up over the steps: first 1 alone, then 1 and 2 together, then 2 alone.
    for (const auto& [flag, value] : { std::pair { 1, true }, std::pair { 2, true }, std::pair { 1, false } })
    {
        cell.setStateFlag ((size_t) flag, value);
        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colours::white);
        EXPECT_EQ (label->findColour (juce::Label::backgroundColourId), juce::Colours::darkgrey);
    }
    // Names that match no element must be passed over quietly. These two calls have no
    // expectation, and the test passes if they simply return.
    cell.setTextColours ("nothing", juce::Colours::red, juce::Colours::red);
    cell.setButtonOnClick ("nothing", [] {});
}

TEST_F (ListRows, TheMidiOutRowVisitsItsComboBoxesInTheFixedOrderAndFindsItsLabels)
{
    // The file names midiParam2ComboBox before midiTypeComboBox, so a walk in file order would
    // give a different result from the one expected below.
    writeLayout ("midiRow.xml", R"(
        <comboBox name="midiParam2ComboBox" styleName="plain" bounds="rx:200px, ry:0px, w:80px, h:30px"/>
        <textLabel name="midiTitle" styleName="plain" bounds="rx:0px, ry:0px, w:80px, h:30px"/>
        <comboBox name="midiTypeComboBox" styleName="plain" bounds="rx:100px, ry:0px, w:80px, h:30px"/>)");
    PresetMidiOutListCell cell ({ 0, 0 }, { 500, 40 });
    EXPECT_EQ (juce::Point<int> (cell.getCellWidth(), cell.getCellHeight()), juce::Point<int> (500, 40));
    ASSERT_TRUE (cell.getCustomLookAndFeel().fontFunction);
    EXPECT_TRUE (sameFace (cell.getCustomLookAndFeel().fontFunction(), plex (1)));
    EXPECT_FLOAT_EQ (cell.getCustomLookAndFeel().fontFunction().getHeight(), 17.0f);

    // Before a layout is loaded, the walk calls nothing and a lookup by name gives null.
    int none = 0;
    cell.forEachMidiComboBox ([&none] (velmo::layout::ComboBox&) { ++none; });
    EXPECT_EQ (none, 0) << "no layout yet";
    EXPECT_EQ (cell.getComboBox ("midiTypeComboBox"), nullptr);

    cell.loadLayout ("midiRow.xml", factory, "/", nullptr);
    cell.setBounds (0, 0, 500, 40);
    cell.attachLayout();
    cell.applySkin();
    cell.updateLayout();

    juce::StringArray visited;
    cell.forEachMidiComboBox ([&visited] (velmo::layout::ComboBox& box) { visited.add (box.getName()); });
    // Only the boxes present in the layout are visited, so a layout may leave some out.
    EXPECT_EQ (visited.joinIntoString (" "), "midiTypeComboBox midiParam2ComboBox");
    EXPECT_NE (cell.getTextLabel ("midiTitle"), nullptr);
    EXPECT_EQ (cell.getComboBox ("midiTitle"), nullptr) << "a label is no combo box";
    // An empty callback is accepted even now, with two boxes there to visit.
    cell.forEachMidiComboBox ({});

    cell.detachLayout();
    EXPECT_EQ (cell.getNumChildComponents(), 0);
}

TEST_F (ListRows, ALayoutRowWhoseFileDoesNotLoadStaysEmptyAndALaterAttachDoesNotFault)
{
    malvor::test::ScreenLogGuard::expect ("noMidiRow.xml"); // named on purpose: the test is of what a missing one does
    malvor::test::ScreenLogGuard::expect ("noBackupRow.xml"); // named on purpose: the test is of what a missing one does
    // The capture has to exist before the two loads, because their failure messages are what it
    // counts.
    malvor::test::LogCapture log;
    BackupListCell backup ({ 0, 0 }, 400, 50);
    backup.loadLayout ("noBackupRow.xml", factory, "/", nullptr);
    PresetMidiOutListCell midi ({ 0, 0 }, { 500, 40 });
    midi.loadLayout ("noMidiRow.xml", factory, "/", nullptr);

    EXPECT_EQ (log.count ("CANNOT LOAD BACKUP LIST ITEM VIEW LAYOUT: noBackupRow.xml"), 1) << log.lines().joinIntoString ("\n");
    EXPECT_EQ (log.count ("CANNOT LOAD PRESET MIDI OUT LIST ITEM VIEW LAYOUT: noMidiRow.xml"), 1);
    // After a failed load there is no layout tree, and each of these calls has to cope with that.
    // The checks after them confirm that no child was added.
    backup.attachLayout();
    backup.applySkin();
    backup.updateLayout();
    midi.attachLayout();
    midi.updateLayout();
    midi.detachLayout();
    EXPECT_EQ (backup.getLayoutTree(), nullptr);
    EXPECT_EQ (backup.getNumChildComponents() + midi.getNumChildComponents(), 0);
    EXPECT_EQ (midi.getTextLabel ("midiTitle"), nullptr);
    int visits = 0;
    midi.forEachMidiComboBox ([&visits] (velmo::layout::ComboBox&) { ++visits; });
    EXPECT_EQ (visits, 0);

    // A file that loads afterwards replaces the failure.
    writeLayout ("backupRow.xml", R"(<textLabel name="backupName" styleName="plain" bounds="rx:0px, ry:0px, w:100px, h:20px"/>)");
    // The same cell is used again, so an earlier failed load and attach must not block a later
    // good one.
    backup.loadLayout ("backupRow.xml", factory, "/", nullptr);
    backup.attachLayout();
    ASSERT_NE (backup.getLayoutTree(), nullptr);
    // Attaching makes the root component of the layout a direct child of the row.
    EXPECT_EQ (backup.getLayoutTree()->getRootComponent()->getParentComponent(), &backup);
}

TEST_F (ListRows, EachRowAnswersItsHooks)
{
    DirectoryBankCell bank ({ 0, 0 }, 48, 40);
    BackupListCell backup ({ 0, 0 }, 400, 50);
    DirectoryLoadingFilesCell file ({ 0, 0 }, 500, 40);
    PresetMidiOutListCell midi ({ 0, 0 }, { 500, 40 });

    struct Case
    {
        ListCell* cell;
        const char* name;
        // Expected both as the answer of isKeyboardEnabled and as whether a key press reaches
        // onKeyPressed.
        bool takesKeys;
    } cases[] = { { &bank, "bank", false }, { &backup, "backup", true }, { &file, "loading file", false }, { &midi, "MIDI out", true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        int keys = 0;
        // The callback reports the key as handled and counts the call, so a row that takes no keys
        // must leave the count at 0.
        c.cell->onKeyPressed = [&keys] (const ListCell&, const juce::KeyPress&) { return ++keys > 0; };
        c.cell->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_EQ (c.cell->isKeyboardEnabled(), c.takesKeys);
        EXPECT_EQ (keys, c.takesKeys ? 1 : 0);
        EXPECT_FALSE (c.cell->isDraggable());
        EXPECT_FALSE (c.cell->supportsMarking());
        EXPECT_TRUE (c.cell->isMouseDownEnabled());
        EXPECT_TRUE (c.cell->isClickEnabled());
    }

    // The row itself carries a tooltip.
    backup.setTooltip ("Backup of 12 May");
    EXPECT_EQ (backup.getTooltip(), "Backup of 12 May");
}
} // namespace
