// The impulse-response section in the program over a simulated unit with the stock library, on
// the desktop under the X display: the header band with its title, slot count and drop zone, the
// library's IRs as rows where the layout puts them, the band's dragging look, and nothing of the
// screens under the section (the intro's logo, the main view) in its pictures. With
// MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryIRsViewController.h"
#include "app/ui/layout/DirectoryCell.h"
#include "app/ui/shell/ConnectionStateViewController.h"
#include "SectionScreenshot.h"
#include "gui/root_view/ScreenPictures.h"
#include "support/TestSupport.h"
#include "velmo_layout/List.h"
#include "velmo_layout/Tree.h"

#include <gtest/gtest.h>

namespace
{
using namespace malvor::test;
using IRs = velmo::malvor::common::DirectoryIRsViewController;

struct IRsSectionScreenshot : SectionScreenshot
{
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE (startProgram());
        ASSERT_TRUE (untilFolderHolds ("/treeRoot/IMPULSE RESPONSES/LIBRARY", 2));
        irs = openSectionAt<IRs> ("directoryIRsViewController.xml", "irs", "selectedIRItem", "/treeRoot/IMPULSE RESPONSES/LIBRARY", { 0, 1 });
        ASSERT_NE (irs, nullptr);
    }

    std::shared_ptr<IRs> irs;
};

TEST_F (IRsSectionScreenshot, TheHeaderBandTheRowsAndTheDraggingLook)
{
    EXPECT_EQ (inWindow (irs->getComponent ("directoryIRsView").get()), juce::Rectangle<int> (264, 0, 784, 678));
    EXPECT_EQ (inWindow (irs->getComponent ("irWizardContainer").get()), juce::Rectangle<int> (272, 0, 768, 134));
    EXPECT_EQ (inWindow (irs->getComponent ("directoryEntryBrowserNoBanks").get()), juce::Rectangle<int> (264, 178, 784, 493));
    const auto zone = inWindow (irs->getComponent ("IRWizard").get());
    EXPECT_EQ (zone.getWidth(), 387);
    EXPECT_EQ (zone.getHeight(), 40);
    EXPECT_NEAR (zone.getCentreX(), 272 + 384, 1);
    const auto target = inWindow (irs->getComponent ("dragAndDropIRAudioFiles").get());
    EXPECT_EQ (target.getWidth(), 397);
    EXPECT_EQ (target.getHeight(), 50);
    EXPECT_EQ (target.getCentre(), zone.getCentre());

    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (inWindow (irs->getCellAt (i)), juce::Rectangle<int> (264, 178 + 32 * (int) i, 780, 32));
    }

    auto picture = grab();
    keepPicture (picture, "irsLibrary.png");
    expectSortSelectorShowsItsLabelOnly (*irs, "irsSortSelector.png");
    // The title and the slot count: text pixels in their own areas, centred over the band.
    const auto titleArea = inWindow (irs->getComponent ("irWizardTitle").get());
    const auto slotsArea = inWindow (irs->getComponent ("slotsLabel").get());
    EXPECT_EQ (titleArea, juce::Rectangle<int> (272, 16, 768, 24));
    EXPECT_EQ (slotsArea, juce::Rectangle<int> (272, 42, 768, 20));
    const auto titleText = areaIn (picture, titleArea, [] (juce::Colour c) { return c.getRed() > 0xe0 && c.getGreen() > 0xe0 && c.getBlue() > 0xe0; });
    const auto slotsText = areaIn (picture, slotsArea, [] (juce::Colour c) { return isGreyNear (c, 0xab); });
    ASSERT_FALSE (titleText.isEmpty()) << "the title's white text";
    ASSERT_FALSE (slotsText.isEmpty()) << "the slot count's grey text";
    EXPECT_NEAR (titleText.getCentreX(), 272 + 384, 6);
    EXPECT_NEAR (slotsText.getCentreX(), 272 + 384, 6);
    EXPECT_GT (titleText.getWidth(), 100) << "\"Impulse Responses Library\" at 16 px";
    EXPECT_GT (slotsText.getWidth(), 60);
    EXPECT_FALSE (areaIn (picture, zone, [] (juce::Colour c) { return isGreyNear (c, 0x61); }).isEmpty()) << "the drop zone's grey frame";

    // While files are dragged over the zone: the band dark grey, the frame orange.
    irs->setDropZoneState (2);
    picture = grab();
    keepPicture (picture, "irsDragging.png");
    EXPECT_EQ (picture.getPixelAt (272 + 20, 20).withAlpha ((juce::uint8) 255), juce::Colour (0xff161616)) << "the band's dragging fill";
    EXPECT_FALSE (areaIn (picture, zone, [] (juce::Colour c) { return c.getRed() > 0xe0 && c.getGreen() > 0xa0 && c.getBlue() < 0x80; }).isEmpty())
        << "the orange frame";
    irs->setDropZoneState (0);
}

TEST_F (IRsSectionScreenshot, OnlyTheSectionDrawsWhateverTheScreensUnderItShow)
{
    // Below the two rows (where the intro's big logo sits while it fades in) and left of the
    // section (the main view's top bar once the intro has gone) the window stays black.
    auto screens = program.getConnectionScreen();
    ASSERT_NE (screens, nullptr);
    // Gone with the intro, if that ended before the section showed.
    const auto intro = screens->findChild ("introScreenViewController");
    const auto logo = intro != nullptr ? intro->getComponent ("velmoLogo") : nullptr;
    struct Moment
    {
        const char* name;
        const char* picture;
        std::function<bool()> reached;
    };
    const Moment moments[] = {
        { "the intro's logo half faded in", "irsOverTheIntro.png", [&] { return logo == nullptr || logo->getAlpha() > 0.5f; } },
        { "the main view up", "irsOverTheMainView.png", [&] { return ! screens->hasChild ("introScreenViewController") && screens->hasChild ("mainViewController"); } },
    };
    for (const auto& moment : moments)
    {
        SCOPED_TRACE (moment.name);
        ASSERT_TRUE (InProcessProgram::until (moment.reached));
        const auto picture = grab();
        keepPicture (picture, moment.picture);
        const auto lit = [] (juce::Colour c) { return c.getRed() > 0x40 || c.getGreen() > 0x40 || c.getBlue() > 0x40; };
        EXPECT_TRUE (areaIn (picture, { 0, 250, picture.getWidth(), picture.getHeight() - 250 }, lit).isEmpty()) << "below the rows";
        EXPECT_TRUE (areaIn (picture, { 0, 0, 264, 250 }, lit).isEmpty()) << "left of the section";
    }
}
} // namespace
