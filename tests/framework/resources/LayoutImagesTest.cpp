// Pictures and drawables by name, and the frames of a film strip.
#include "support/LogCapture.h"
#include "Product/Resources/ApplicationResources.h"
#include "support/TestSupport.h"
#include "velmo_layout/FilmStrip.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_core/data/Resources.h"

#include <gtest/gtest.h>

namespace
{
using namespace velmo::layout;

// Checks that pictures and drawables are found by name, in the embedded resources or in a search
// folder, and that film strips are cut into the right frames. The fixture registers the embedded
// resources and empties the search folders around each test, because both belong to a shared
// object. Tests that need a file on disk write it to a temporary folder and add that folder before
// asking for the name. The FilmStrip tests run without the fixture and mostly build their pictures
// in memory.
class LayoutImagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* resources = velmo::data::Resources::getInstance();
        resources->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        resources->getSearchFolders().clear();
    }

    // Folders added by a test would otherwise stay in the shared list and be searched by later
    // tests.
    void TearDown() override { velmo::data::Resources::getInstance()->getSearchFolders().clear(); }

    malvor::test::LogCapture log;
};

TEST_F (LayoutImagesTest, EmbeddedPicturesAreDecodedOnceAndShared)
{
    const auto first = getImage ("velmo_releasestage_beta.png");
    const auto second = getImage ("velmo_releasestage_beta.png");
    ASSERT_TRUE (first.isValid());
    EXPECT_EQ (first.getWidth(), 120);
    EXPECT_EQ (first.getHeight(), 32);
    // Copies of a juce::Image share their pixel data, so the same pixel data object means the
    // picture was not decoded again.
    EXPECT_EQ (first.getPixelData(), second.getPixelData());
    EXPECT_EQ (log.lines().size(), 0);
}

TEST_F (LayoutImagesTest, BadNamesGiveNullPictures)
{
    EXPECT_FALSE (getImage ({}).isValid());
    EXPECT_EQ (log.count ("getImage() Invalid image"), 1);

    // The resource exists but cannot be decoded, and it is logged with the same "not found" text
    // as a missing one.
    EXPECT_FALSE (getImage ("factory_content_version.txt").isValid()) << "bytes that are no picture";
    EXPECT_EQ (log.count ("getImage(factory_content_version.txt) file not found in layout resources"), 1);

    EXPECT_EQ (getDrawable ({}), nullptr);
    EXPECT_EQ (log.count ("getDrawable() Invalid drawable"), 1);

    EXPECT_EQ (getDrawable ("noSuchIcon.svg"), nullptr);
    EXPECT_EQ (log.count ("Resource not found: noSuchIcon.svg"), 1);
    EXPECT_EQ (log.count ("Drawable file noSuchIcon.svg not found in layout resources"), 1);
}

TEST_F (LayoutImagesTest, DrawablesFromSvgAndRasterPictures)
{
    malvor::test::TemporaryFolder folder;
    folder.getChildFile ("dot.svg").replaceWithText (
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><circle cx=\"5\" cy=\"5\" r=\"4\"/></svg>");
    velmo::data::Resources::getInstance()->getSearchFolders().add (folder.get().getFullPathName());

    auto svg = getDrawable ("dot.svg");
    ASSERT_NE (svg, nullptr);
    EXPECT_FALSE (svg->getDrawableBounds().isEmpty());
    EXPECT_NE (getDrawable ("velmo_cloudenv_dev.png"), nullptr);
    EXPECT_EQ (getDrawable ("factory_content_version.txt"), nullptr);
    // Drops the cached documents, so that the one read from the temporary folder does not stay
    // behind.
    releaseUnusedImages();
}

TEST_F (LayoutImagesTest, SharedDrawablesAreOnePerNameAndColours)
{
    malvor::test::TemporaryFolder folder;
    folder.getChildFile ("square.svg").replaceWithText (
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>");
    velmo::data::Resources::getInstance()->getSearchFolders().add (folder.get().getFullPathName());
    // Draws onto a transparent 10 by 10 picture and reads its middle pixel. The square fills the
    // whole area, so the result is its fill colour, and a drawable that paints nothing cannot pass
    // for red.
    const auto centre = [] (const juce::Drawable* drawable) {
        juce::Image image (juce::Image::ARGB, 10, 10, true);
        juce::Graphics g (image);
        drawable->drawWithin (g, { 0.0f, 0.0f, 10.0f, 10.0f }, juce::RectanglePlacement::stretchToFit, 1.0f);
        return image.getPixelAt (5, 5);
    };
    const auto red = juce::Colour (0xffff0000), blue = juce::Colour (0xff0000ff), green = juce::Colour (0xff00ff00);

    const auto plain = getSharedDrawable ("square.svg");
    // The pair is the colour to replace and its replacement: the file's red fill becomes blue.
    const auto toBlue = getSharedDrawable ("square.svg", std::pair { red, blue });
    ASSERT_NE (plain, nullptr);
    ASSERT_NE (toBlue, nullptr);
    EXPECT_EQ (getSharedDrawable ("square.svg"), plain);
    EXPECT_EQ (getSharedDrawable ("square.svg", std::pair { red, blue }), toBlue);
    const auto toGreen = getSharedDrawable ("square.svg", std::pair { red, green });
    EXPECT_NE (toGreen, toBlue);
    EXPECT_EQ (centre (plain.get()), red);
    EXPECT_EQ (centre (toBlue.get()), blue);
    EXPECT_EQ (centre (toGreen.get()), green);
    EXPECT_EQ (centre (getDrawable ("square.svg").get()), red) << "the copies callers own keep the document's colours";

    EXPECT_EQ (getSharedDrawable ("noSuchIcon.svg"), nullptr);
    EXPECT_EQ (getSharedDrawable ("noSuchIcon.svg"), nullptr);
    // Each of the two calls logs again, so a file that turns up later can still be found.
    EXPECT_EQ (log.count ("Drawable file noSuchIcon.svg not found in layout resources"), 2) << "a failure is not kept";

    releaseUnusedImages();
    // The test still holds the old drawable, so its address cannot be reused and a different
    // pointer really means a new object.
    EXPECT_NE (getSharedDrawable ("square.svg"), plain) << "released with the parsed documents";
    EXPECT_EQ (centre (plain.get()), red) << "a holder keeps its copy";
    releaseUnusedImages();
}

TEST_F (LayoutImagesTest, PictureOnDiskWinsOverTheEmbeddedOne)
{
    malvor::test::TemporaryFolder folder;
    // The unusual width of 7 tells the file on disk from the embedded picture.
    juce::Image picture (juce::Image::ARGB, 7, 3, true);
    juce::FileOutputStream out (folder.getChildFile ("velmo_releasestage_dev.png"));
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    // The stream is still open when the picture is read back, so buffered bytes must reach the
    // disk first.
    out.flush();
    velmo::data::Resources::getInstance()->getSearchFolders().add (folder.get().getFullPathName());

    EXPECT_EQ (getImage ("velmo_releasestage_dev.png").getWidth(), 7);
}

// ---------------------------------------------------------------------------
juce::Image verticalStrip (int frames)
{
    juce::Image strip (juce::Image::RGB, 100, 100 * frames, true);
    // Each frame gets its own shade of red, 20 times its index, so frame 7 reads 140. The shade
    // must fit in 8 bits, which holds up to index 12 (240).
    for (int i = 0; i < frames; ++i)
        strip.clear ({ 0, i * 100, 100, 100 }, juce::Colour ((juce::uint8) (i * 20), 0, 0));
    return strip;
}

TEST (FilmStrip, FrameIndexOfAPosition)
{
    const FilmStrip strip (verticalStrip (10), 10, false);
    EXPECT_EQ (strip.frameWidth, 100);
    EXPECT_EQ (strip.frameHeight, 100);

    struct Case { float position; bool interpolate; int frame; };
    // The expected frames fit a scale of 9 steps with interpolation and 10 without: 0.85 gives
    // 7.65, so frame 7, or 8.5, so frame 8. Position 1.0 stays on the last frame, 9, either way.
    const Case cases[] = {
        { 1.0f, true, 9 }, { 1.0f, false, 9 }, { 0.85f, true, 7 }, { 0.85f, false, 8 },
        { 0.0f, true, 0 }, { 0.0f, false, 0 }, { -0.2f, true, 0 }, { 0.5f, false, 5 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (strip.getFrameIndex (c.interpolate, c.position), c.frame) << c.position << " " << c.interpolate;

    // Only the interpolating lookup raises a negative position to frame 0. The other returns a
    // negative index, which getFrame answers with a null picture.
    EXPECT_LT (strip.getFrameIndex (false, -0.2f), 0);
    EXPECT_FALSE (strip.getFrame (strip.getFrameIndex (false, -0.2f)).isValid());
    EXPECT_EQ (FilmStrip().getFrameIndex (true, 0.5f), 0);
}

TEST (FilmStrip, FramesAreCutOutOfTheStrip)
{
    const FilmStrip strip (verticalStrip (10), 10, false);
    const auto frame = strip.getFrame (7);
    ASSERT_TRUE (frame.isValid());
    EXPECT_EQ (frame.getBounds(), juce::Rectangle<int> (0, 0, 100, 100));
    // Frame 7 is cut from rows 700 to 799, but its own coordinates start at 0.
    EXPECT_EQ (frame.getPixelAt (50, 50).getRed(), 140);
    EXPECT_FALSE (strip.getFrame (10).isValid());

    juce::Image wide (juce::Image::RGB, 40, 10, true);
    // Four frames in 40 pixels are 10 wide each, so the white block at x 30 is exactly frame 3.
    wide.clear ({ 30, 0, 10, 10 }, juce::Colours::white);
    const FilmStrip horizontal (wide, 4, true);
    EXPECT_EQ (horizontal.frameWidth, 10);
    EXPECT_EQ (horizontal.getFrame (3).getPixelAt (5, 5), juce::Colours::white);
}

TEST (FilmStrip, InvalidPictureGivesNoFrames)
{
    const FilmStrip strip (juce::Image(), 10, false);
    EXPECT_EQ (strip.frameWidth, 0);
    EXPECT_EQ (strip.frameHeight, 0);
    EXPECT_TRUE (strip.images.empty());
    // These indexes lie within the 10 frames asked for, yet there is no picture to cut them from.
    for (int i : { 0, 3, 9 })
        EXPECT_FALSE (strip.getFrame (i).isValid());
}

TEST (FilmStrip, PictureListsAndStripsByName)
{
    FilmStrip perFrame;
    perFrame.mode = FilmStrip::imagePerFrame;
    perFrame.numFrames = 2;
    // The different sizes show which picture was returned: index 1 is the one 5 pixels wide.
    perFrame.images = { juce::Image (juce::Image::RGB, 3, 3, true), juce::Image (juce::Image::RGB, 5, 5, true) };
    EXPECT_EQ (perFrame.getFrame (1).getWidth(), 5);
    EXPECT_FALSE (perFrame.getFrame (2).isValid());

    // This test has no fixture to register the embedded resources, so it does so itself.
    velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
    FilmStrip byName;
    byName.mode = FilmStrip::stripByName;
    byName.numFrames = 4;
    byName.horizontal = true;
    // The strip is known only by name here, so the frame size is given by hand. Frame 3 then
    // covers x 90 to 119.
    byName.frameWidth = 30;
    byName.frameHeight = 32;
    byName.imageNames.add ("velmo_releasestage_alpha.png");
    EXPECT_EQ (byName.getFrame (3).getWidth(), 30);
    EXPECT_FALSE (byName.getFrame (4).isValid());
}
} // namespace
