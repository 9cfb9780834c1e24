// The about and help dialogs as the window shows them under Xvfb over a booted simulated unit,
// opened as the main menu opens them. With MALVOR_SCREENSHOT_DIR set, the pictures are kept.
#include "ProgramScreenshot.h"

#include "app/state/MainStateController.h"
#include "app/ui/shell/AboutViewController.h"
#include "app/ui/shell/HelpViewController.h"
#include "app/ui/shell/MainViewController.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
const juce::Colour n30 (0xff1e1e1e), n25 (0xff161616), n40 (0xff2e2e2e), sheetPanel (0xff252525), tile (0xff1a1a1a);

bool is (juce::Colour wanted, juce::Colour c) { return c.withAlpha ((juce::uint8) 255) == wanted; }
std::function<bool (juce::Colour)> exactly (juce::Colour wanted)
{
    return [wanted] (juce::Colour c) { return is (wanted, c); };
}

struct InfoDialogsScreenshot : ProgramScreenshot
{
    void SetUp() override
    {
        ProgramScreenshot::SetUp();
        if (IsSkipped())
            return;
        startProgram();
        stepTo (4600);
        unit = program.plug (pathA);
        ASSERT_GE (stepUntil ([&] {
                       auto main = screenOf<MainViewController> ("mainViewController");
                       return main != nullptr && main->isViewLoaded();
                   }, 30000), 0.0);
        stepTo (clock.now - start + 200.0);
    }

    void open (const char* definition, const char* name)
    {
        program.getRoot()->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().withDefinition (definition).withName (name).asModal());
        drainMessageQueue();
        stepTo (clock.now - start + 100.0);
    }

    std::shared_ptr<SimulatedUnit> unit;
};

TEST_F (InfoDialogsScreenshot, AboutIsA553By184BoxWithItsTitleLogoAndTwoColouredVersionLine)
{
    open ("aboutViewController.xml", "aboutViewController");
    const auto picture = grab();
    keepPicture (picture, "about.png");
    ASSERT_EQ (picture.getWidth(), 1064);
    ASSERT_EQ (picture.getHeight(), 758);

    // The box at (255, 287), its dark header across the top 53 px.
    const juce::Rectangle<int> box (255, 287, 553, 184);
    const auto around = box.expanded (20);
    const auto body = areaIn (picture, around, exactly (n30));
    expectNear (body, box.reduced (1), 2);
    const auto header = areaIn (picture, around, exactly (n25));
    expectNear (header, { 256, 288, 551, 53 }, 2);

    // "PENTAR MALVOR CONTROL" in white from x 271 in the header.
    const auto title = areaIn (picture, { 256, 288, 300, 53 }, exactly (juce::Colours::white));
    ASSERT_FALSE (title.isEmpty());
    EXPECT_NEAR (title.getX(), 273, 3) << title.toString();
    EXPECT_NEAR (title.getCentreY(), 314, 3) << title.toString();
    EXPECT_GT (title.getWidth(), 150) << title.toString();

    // The 60-px logo tile at (271, 356) with its white mark inside.
    expectNear (areaIn (picture, { 260, 345, 90, 90 }, exactly (tile)), { 271, 356, 60, 60 }, 1);
    const auto mark = areaIn (picture, { 271, 356, 60, 60 }, exactly (juce::Colours::white));
    EXPECT_TRUE (juce::Rectangle<int> (281, 363, 40, 47).contains (mark)) << mark.toString();

    // The version line at (303, 432): the name in white, then the rest in grey to its right
    // (its glyphs are smoothed: their cores are a neutral grey near FF959595).
    const juce::Rectangle<int> line (303, 432, 410, 32);
    const auto name = areaIn (picture, line, [] (juce::Colour c) { return c.getRed() >= 0xf0 && c.getGreen() >= 0xf0 && c.getBlue() >= 0xf0; });
    ASSERT_FALSE (name.isEmpty());
    EXPECT_NEAR (name.getX(), 305, 3) << name.toString();
    const auto afterName = line.withLeft (name.getRight() + 1);
    const auto rest = areaIn (picture, afterName, [] (juce::Colour c) {
        return c.getRed() == c.getGreen() && c.getGreen() == c.getBlue() && c.getRed() >= 0x80 && c.getRed() <= 0x9a;
    });
    EXPECT_GT (rest.getWidth(), 80) << rest.toString();
    EXPECT_TRUE (areaIn (picture, afterName, [] (juce::Colour c) { return c.getRed() > 0xb0; }).isEmpty()) << "nothing after the name is lighter than grey";
}

TEST_F (InfoDialogsScreenshot, HelpIsA738By577BoxWithThe187PixelTreeAndTheShortcutSheet)
{
    open ("helpViewController.xml", "helpViewController");
    const auto picture = grab();
    keepPicture (picture, "help.png");
    ASSERT_EQ (picture.getWidth(), 1064);
    ASSERT_EQ (picture.getHeight(), 758);

    const juce::Rectangle<int> box (163, 90, 738, 577);
    expectNear (areaIn (picture, box.expanded (20), exactly (n25)), { 164, 91, 736, 53 }, 2);
    // The selected row, "Keyboard Shortcuts", across the tree's 187 px from x 164 less its 8-px margins.
    const auto selectedRow = areaIn (picture, { 164, 152, 187, 100 }, exactly (n40));
    ASSERT_FALSE (selectedRow.isEmpty());
    EXPECT_NEAR (selectedRow.getX(), 164 + 8, 1) << selectedRow.toString();
    EXPECT_NEAR (selectedRow.getRight(), 164 + 187 - 8, 1) << selectedRow.toString();
    // The black separator at x 349 from below the header.
    const auto separator = areaIn (picture, { 340, 150, 20, 480 }, exactly (juce::Colours::black));
    EXPECT_NEAR (separator.getX(), 349, 1) << separator.toString();
    EXPECT_EQ (separator.getWidth(), 1) << separator.toString();

    // "SHORTCUTS" in white at (364, 161); the unit type's sheet, 516x424, at (366, 192).
    const auto title = areaIn (picture, { 360, 155, 250, 25 }, exactly (juce::Colours::white));
    ASSERT_FALSE (title.isEmpty());
    EXPECT_NEAR (title.getX(), 365, 2) << title.toString();
    expectNear (areaIn (picture, { 352, 180, 545, 480 }, exactly (sheetPanel)), { 366, 192, 516, 424 }, 2);
}
} // namespace
