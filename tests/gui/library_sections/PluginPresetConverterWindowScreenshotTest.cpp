// The "Loading User Presets" window in the program over a simulated unit whose catalogue serves
// the test mapping, on the desktop under the X display: three desktop preset files handed over
// by the plug-in presets section went through it (one converted, one refused, one with a missing
// IR on both channels); the window's size and centring, its rows (the warnings' row taller, with
// its "Replace IR" buttons), the error mark, the full progress bar and "CLOSE". With
// MALVOR_SCREENSHOT_DIR set, the picture is kept there.
#include "app/plugin_conversion/ConversionFixtures.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryPluginPresetConverterWindowViewController.h"
#include "SectionScreenshot.h"
#include "gui/root_view/ProgramScreenshot.h"
#include "gui/root_view/ScreenPictures.h"
#include "gui/shell/WindowPictures.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/List.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/Tree.h"

#include <gtest/gtest.h>

namespace
{
using namespace malvor::test;
using Window = velmo::malvor::common::DirectoryPluginPresetConverterWindowViewController;
// Used twice and must stay the same in both places: SetUp waits for the folder with this key, and
// the test sends the key along with the files.
const juce::String userKey ("/opt/brantel/Plugins/Grit/User/Mine");

// Alpha plays no part, and the three channels must each lie within the tolerance. The progress
// bar's 0xff45f862 is (69, 248, 98), so with a tolerance of 40 it accepts red 29 to 109, green
// from 208 up and blue 58 to 138.
bool near (juce::Colour c, juce::uint32 argb, int tolerance = 24)
{
    const juce::Colour wanted (argb);
    return std::abs (c.getRed() - wanted.getRed()) <= tolerance && std::abs (c.getGreen() - wanted.getGreen()) <= tolerance
           && std::abs (c.getBlue() - wanted.getBlue()) <= tolerance;
}

std::string gzip (const juce::String& text)
{
    // The compressor sits in an inner scope because its destructor writes out the last compressed
    // data and the trailer. Reading the bytes while it was still alive could give a truncated
    // stream.
    juce::MemoryOutputStream bytes;
    {
        // In zlib's window setting, 15 is the largest window and the added 16 asks for a gzip
        // header and trailer instead of zlib's own. The -1 takes the default compression level.
        juce::GZIPCompressorOutputStream zipped (bytes, -1, 15 + 16); // gzip, as the unit sends it
        // The two false flags mean UTF-8 without a byte order mark, and the null line ending
        // leaves the text's line breaks as they are.
        zipped.writeText (text, false, false, nullptr);
    }
    // The length is passed explicitly because compressed data can contain zero bytes, at which a
    // string built from the pointer alone would end.
    return std::string (static_cast<const char*> (bytes.getData()), bytes.getDataSize());
}

// Prepares the mapping files, the search path and the catalogue before the program starts, and
// takes the process-wide changes back in TearDown.
struct PluginPresetConverterWindowScreenshot : SectionScreenshot
{
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE (folder.getFile().createDirectory());
        ASSERT_TRUE (mappings.getFile().createDirectory());
        // Builds one param for the left and one for the right channel. The first pass gives the
        // source cab/leftMicType and the overwrite_source cab/leftChosenIRFilePath, the attributes
        // that the test's third preset fills in.
        juce::String tables ("<cabinet>");
        for (const auto* name : { "left", "right" })
            tables << R"(<param source="cab/)" << name << R"(MicType" lookup_table="SM57,R121,CustomIR" overwrite_source="cab/)" << name
                   << R"(ChosenIRFilePath"/>)";
        tables << "</cabinet>";
        // Both file names get the same text, with the cabinet table slipped in just before the
        // closing mapping tag so that the XML stays well formed.
        for (const auto* name : { "gritMapping_v2.xml", "gritMapping.xml" })
            ASSERT_TRUE (mappings.getFile().getChildFile (name).replaceWithText (juce::String (conversion::mappingXml).replace ("</mapping>", tables + "</mapping>")));
        // Resources is a shared singleton, so the folder added here stays on the search path until
        // TearDown removes the identical string.
        velmo::data::Resources::getInstance()->getSearchFolders().add (mappings.getFile().getFullPathName());
        Window::setJobPauseForTesting ([] (int) {});

        auto script = UnitConnection::bootable();
        // Only the catalogue of the bootable script is replaced; the rest of the simulated
        // start-up stays as it was.
        script.catalogueBytes = gzip (conversion::catalogueXml);
        ASSERT_TRUE (startProgram (script));
        auto* main = velmo::malvor::common::getMainStateController();
        ASSERT_NE (main, nullptr);
        // The directory controller may not exist yet on the first polls, so it is fetched and
        // checked for null each time round.
        ASSERT_TRUE (InProcessProgram::until ([&] {
            auto* directory = main->getDirectoryStateController();
            return directory != nullptr && directory->getPluginPresetsFolder (userKey) != nullptr;
        }));
        program.hideScreensUnderModals();
    }

    void TearDown() override
    {
        // The pause hook is static, so an empty function is put back to keep the no-op from
        // reaching later tests.
        Window::setJobPauseForTesting ({});
        velmo::data::Resources::getInstance()->getSearchFolders().removeString (mappings.getFile().getFullPathName());
        // The cache is cleared after the folder has left the search path, so a mapping document
        // loaded from it cannot be served to a later test.
        velmo::data::Resources::getInstance()->clearDocumentCache();
        folder.getFile().deleteRecursively();
        mappings.getFile().deleteRecursively();
    }

    juce::TemporaryFile folder, mappings { "maps" };
};

TEST_F (PluginPresetConverterWindowScreenshot, TheWindowWithAConvertedARefusedAndAWarnedFile)
{
    const auto write = [this] (const char* name, const juce::String& xml)
    {
        const auto made = folder.getFile().getChildFile (name);
        // EXPECT rather than ASSERT, since a fatal assertion does a plain return and would not
        // compile in a lambda that returns a string.
        EXPECT_TRUE (made.replaceWithText (xml));
        return made.getFullPathName();
    };
    // Mic type 2, counted from 0, is CustomIR in the lookup table SM57,R121,CustomIR. Both
    // channels choose it and name a file under /nowhere, which is what gives this preset one
    // warning for the left and one for the right.
    const juce::String cabinet = R"(<PX version="1.0.0"><appModel outputGain="-14" inputGain="0" tempo="120" selectedAmp="1">)"
                                 R"(<drive gain="5" active="true"/></appModel><cab leftMicType="2" leftChosenIRFilePath="/nowhere/l.wav" )"
                                 R"(rightMicType="2" rightChosenIRFilePath="/nowhere/r.wav"/></PX>)";
    // The first two files hold the same XML, so only the name with the asterisk can account for
    // the second one's refusal. The order differs from the name order in which the rows are
    // expected.
    juce::Array<juce::var> files { write ("Lead Tone.xml", conversion::presetXml), write ("Bad*Name.xml", conversion::presetXml),
                                   write ("Missing Cab.xml", cabinet) };

    auto window = std::dynamic_pointer_cast<Window> (program.getRoot()->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                                                                              .attachedToRoot()
                                                                                              .withDefinition (Window::definitionName)
                                                                                              .withName (Window::windowName)
                                                                                              .asModal()));
    ASSERT_NE (window, nullptr);
    velmo::mvc::Notification notification;
    notification.setName ("presetFileListReadyToWorkNotification");
    // The paths are wrapped in a single var, so the outer array has exactly two elements: the list
    // of three files, then the folder key. The window is opened before this is sent, so it exists
    // when the notification goes out.
    notification.setData (juce::Array<juce::var> { juce::var (files), userKey });
    program.getManager().getNotificationManager()->sendNotification (notification);

    const auto closeShown = [&] {
        auto button = window->getView()->getTree()->getComponent<velmo::layout::TextButton> ("actionButton");
        return button != nullptr && button->getButtonText() == "CLOSE";
    };
    ASSERT_TRUE (InProcessProgram::until ([&] {
        auto* list = window->getPresetLoadingList();
        // The size check is needed because all_of is true for an empty list. A negative result
        // counts as unfinished and keeps the wait going.
        const auto& entries = window->getJobEntries();
        return closeShown() && entries.size() == 3 && std::all_of (entries.begin(), entries.end(), [] (const auto& e) { return e.result >= 0; })
               && list != nullptr && list->findCell ({ 0, 2 }) != nullptr && list->findCell ({ 0, 2 })->isShowing();
    }));
    // Rows in name order: Bad*Name (refused), Lead Tone (converted), Missing Cab (two warnings).
    ASSERT_EQ (window->getJobEntries()[0].result, 6);
    ASSERT_EQ (window->getJobEntries()[1].result, 0);
    // Missing IRs do not change the result: this file ends with the same 0 as the clean
    // conversion, and its warnings show only in the taller row checked below.
    ASSERT_EQ (window->getJobEntries()[2].result, 0);

    // 548 x 611, centred over the 1064 x 758 window.
    const auto area = inWindow (window->getComponent ("modalOverlayWindow").get());
    expectNear (area, { (1064 - 548) / 2, (758 - 611) / 2, 548, 611 }, 1);
    const auto list = inWindow (window->getComponent ("presetLoadingBrowser").get());
    auto* presets = window->getPresetLoadingList();
    juce::Rectangle<int> rows[3];
    // The warned row's 104 pixels hold two sub-rows of 32 that start 36 down, which leaves 4 at
    // the bottom.
    const int heights[] = { 40, 40, 104 };
    int y = list.getY();
    for (int i = 0; i < 3; ++i)
    {
        rows[i] = inWindow (presets->findCell ({ 0, i }));
        EXPECT_EQ (rows[i].getWidth(), 490) << i;
        EXPECT_EQ (rows[i].getHeight(), heights[i]) << i;
        EXPECT_EQ (rows[i].getX(), list.getX()) << i;
        EXPECT_EQ (rows[i].getY(), y) << i;
        // The heights differ, so each top is the sum of those before it: 0, 40 and 80 below the
        // top of the list, with the last row ending at 184.
        y += heights[i];
    }

    const auto picture = grab();
    keepPicture (picture, "pluginPresetConverterWindow.png");
    ASSERT_EQ (picture.getWidth(), 1064);

    // The error mark in the refused row's last 32 pixels, none in the converted row's; the
    // warned row's alert dots at the left of its two sub-rows.
    const auto mark = [] (juce::Rectangle<int> row) { return juce::Rectangle<int> (row.getX() + 458, row.getY(), 32, 32); };
    const auto red = [] (juce::Colour c) { return near (c, 0xffff5f57); };
    EXPECT_FALSE (areaIn (picture, mark (rows[0]), red).isEmpty()) << "the error mark";
    EXPECT_TRUE (areaIn (picture, mark (rows[1]), red).isEmpty());
    // The strips cover 36 to 68 and 68 to 100 within the row. They do not overlap, so one dot
    // cannot satisfy both checks.
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE (areaIn (picture, juce::Rectangle<int> (rows[2].getX() + 4, rows[2].getY() + 36 + 32 * i, 8, 32), red).isEmpty())
            << "the alert dot of sub-row " << i;

    // The progress bar is full: green from end to end.
    const auto bar = inWindow (window->getComponent ("presetLoadProgressMeter").get());
    EXPECT_EQ (bar, juce::Rectangle<int> (area.getX() + 29, area.getY() + 95, 490, 6));
    const auto green = areaIn (picture, bar, [] (juce::Colour c) { return near (c, 0xff45f862, 40); });
    // The green found must match the whole bar to within 3 pixels, so a bar filled only halfway,
    // about 245 of 490 wide, fails.
    expectNear (green, bar, 3);
}
} // namespace
