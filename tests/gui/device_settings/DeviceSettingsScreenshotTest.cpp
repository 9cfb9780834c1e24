// The device settings window as the display shows it, on the connection page: the box of 738
// by 577 in the middle of the dimmed window, its 53 px header with the title and the close
// button, the separators below the header and at x 188, the browser at the left with the
// selected row, the page in its area with its title at (16, 16); the brightness page's
// sliders, values and reset button in their places; the browser's scroll bar, its whole names
// and its last row reached with the wheel; the MIDI page's link on one line; the hold time and
// sensitivity buttons over their slider steps inside the page; the other pages' titles where
// they belong on both units. With MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "DeviceSettingsFixture.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/TextButton.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

using namespace malvor::test;

namespace
{
struct DeviceSettingsScreenshot : DeviceSettingsProgram
{
    /** Shows the section as the user does (none: stays where the window is) and lets it settle
        with the pointer away. */
    bool chooseSettled (const juce::String& section)
    {
        if (section.isNotEmpty() && ! choose (section))
            return false;
        pointAt (nullptr);
        stepTo (clock.now - start + 300.0);
        return true;
    }

    /** Boots and opens the window from the menu, then chooseSettled. */
    bool openSettled (const juce::String& section = {}) { return boot() && openFromMenu() && chooseSettled (section); }

    /** The component's bounds in the page area's coordinates. */
    static juce::Rectangle<int> pageArea (velmo::mvc::ViewController& shown, const char* name)
    {
        auto component = shown.getComponent (name);
        auto area = shown.getComponent ("panel");
        return component != nullptr && area != nullptr ? area->getLocalArea (component->getParentComponent(), component->getBounds())
                                                       : juce::Rectangle<int>();
    }

    juce::Rectangle<int> windowArea (velmo::mvc::ViewController& screen, const char* name) const
    {
        auto component = screen.getComponent (name);
        return component != nullptr ? program.getWindow()->getLocalArea (component->getParentComponent(), component->getBounds())
                                    : juce::Rectangle<int>();
    }

    juce::Rectangle<int> windowArea (juce::Component& component) const
    {
        return program.getWindow()->getLocalArea (&component, component.getLocalBounds());
    }

    /** The browser text of the section. */
    juce::String sectionName (const juce::String& value) const
    {
        for (const auto& entry : velmo::mvc::getEnumValues (browserModel()->getPropertyDefinition ("selectedSettingsSection")))
            if (entry.value.toString() == value)
                return entry.displayText;
        return "(no section " + value + ")";
    }

    /** One notch of the wheel, towards the end, with the pointer at the component's centre. */
    void wheelDown (juce::Component& component)
    {
        auto* peer = program.getWindow()->getPeer();
        ASSERT_NE (peer, nullptr);
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = -1.0f;
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, centreOf (component).toFloat(), juce::Time::currentTimeMillis(), wheel);
        stepTo (clock.now - start + 30.0);
    }
};

struct DeviceSettingsScreenshotByUnit : DeviceSettingsScreenshot, ::testing::WithParamInterface<int>
{
};

TEST_F (DeviceSettingsScreenshot, TheConnectionPageInTheWindowsPlaces)
{
    ASSERT_TRUE (openSettled ("wifi"));

    auto& settings = *window();
    const auto mask = windowArea (settings, "modalMask");
    const auto box = windowArea (settings, "settingsWindow");
    EXPECT_EQ (box.getWidth(), 738);
    EXPECT_EQ (box.getHeight(), 577);
    EXPECT_NEAR (box.getCentreX(), mask.getCentreX(), 1);
    EXPECT_NEAR (box.getCentreY(), mask.getCentreY(), 1);
    EXPECT_EQ (windowArea (settings, "topHeaderBackground"), box.withHeight (53));
    EXPECT_EQ (windowArea (settings, "leftRightSeparator").getX(), box.getX() + 188);
    EXPECT_EQ (windowArea (settings, "deviceSettingsBrowser"), juce::Rectangle<int> (box.getX() + 1, box.getY() + 63, 187, 506));
    const auto pageArea = windowArea (settings, "rightPanelContainer");
    EXPECT_EQ (pageArea, juce::Rectangle<int> (box.getX() + 189, box.getY() + 54, 548, 522));
    const auto title = windowArea (*page(), "titleLabel");
    EXPECT_EQ (title.getTopLeft(), pageArea.getTopLeft() + juce::Point<int> (16, 16));
    const auto row = window()->getSectionItems().at ("wifi")->getItemPosition (true).translated (box.getX() + 1, box.getY() + 63);

    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "deviceSettingsConnection.png");

    const auto at = [&] (juce::Point<int> p) { return picture.getPixelAt (p.x, p.y); };
    // The header's N25 with the title's white in it, the black line under it and at x 188.
    EXPECT_TRUE (isColourNear (at (box.getTopLeft() + juce::Point<int> (400, 26)), 0xff161616)) << at (box.getTopLeft() + juce::Point<int> (400, 26)).toString();
    EXPECT_FALSE (areaWhere (picture.getClippedImage (box.withHeight (53).withWidth (200)), [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty());
    EXPECT_TRUE (isColourNear (at (box.getTopLeft() + juce::Point<int> (400, 53)), 0xff000000)) << at (box.getTopLeft() + juce::Point<int> (400, 53)).toString();
    EXPECT_TRUE (isColourNear (at (box.getTopLeft() + juce::Point<int> (188, 300)), 0xff000000)) << at (box.getTopLeft() + juce::Point<int> (188, 300)).toString();
    // The box's N30 around the page, the dimmed window outside it.
    EXPECT_TRUE (isColourNear (at (box.getTopLeft() + juce::Point<int> (600, 560)), 0xff1e1e1e)) << at (box.getTopLeft() + juce::Point<int> (600, 560)).toString();
    EXPECT_FALSE (isColourNear (at (box.getTopLeft() + juce::Point<int> (-10, 300)), 0xff1e1e1e));
    // The page title in white at its place; the selected row on its N40.
    EXPECT_FALSE (areaWhere (picture.getClippedImage (title), [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty());
    EXPECT_TRUE (isColourNear (at (row.getTopLeft() + juce::Point<int> (150, row.getHeight() / 2)), 0xff2e2e2e))
        << at (row.getTopLeft() + juce::Point<int> (150, row.getHeight() / 2)).toString();
    // The connected box (the internet check finds the computer offline): the yellow warning.
    const auto warning = windowArea (*page(), "noInternetLabel");
    EXPECT_FALSE (areaWhere (picture.getClippedImage (warning), [] (juce::Colour c) { return isColourNear (c, 0xffffd236, 40); }).isEmpty());
}

TEST_F (DeviceSettingsScreenshot, TheBrightnessPageInItsPlaces)
{
    ASSERT_TRUE (openSettled ("brightness"));

    auto& brightness = *page();
    const struct
    {
        const char* slider;
        const char* value;
        int y;
    } rows[] { { "screenSlider", "screenValueLabel", 105 }, { "ledSlider", "ledValueLabel", 153 }, { "dimmedLedSlider", "dimmedLedValueLabel", 201 } };
    for (const auto& row : rows)
    {
        EXPECT_EQ (pageArea (brightness, row.slider), juce::Rectangle<int> (100, row.y, 400, 16)) << row.slider;
        EXPECT_EQ (pageArea (brightness, row.value), juce::Rectangle<int> (500, row.y, 48, 17)) << row.value;
    }
    EXPECT_EQ (pageArea (brightness, "resetButton"), juce::Rectangle<int> (16, 317, 115, 32));
    for (const auto& [name, x] : { std::pair { "enablePresetDimmedLedsButton", 130 }, { "enableSceneDimmedLedsButton", 206 }, { "enableStompDimmedLedsButton", 282 } })
        EXPECT_EQ (pageArea (brightness, name), juce::Rectangle<int> (x, 249, 60, 40)) << name;
    // The unit's 50, 27 and 6 percent as levels.
    EXPECT_EQ (textOf (brightness, "screenValueLabel"), "16");
    EXPECT_EQ (textOf (brightness, "ledValueLabel"), "9");
    EXPECT_EQ (textOf (brightness, "dimmedLedValueLabel"), "2");

    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "deviceSettingsBrightness.png");
    const auto inWindow = [&] (const char* name) { return windowArea (brightness, name); };
    const auto at = [&] (juce::Point<int> p) { return picture.getPixelAt (p.x, p.y); };

    // The reset button's blue, its white text; the stomp mode's button on (light), the preset's off (dark).
    const auto reset = inWindow ("resetButton");
    EXPECT_TRUE (isColourNear (at (reset.getTopLeft() + juce::Point<int> (4, 16)), 0xff1a3af8)) << at (reset.getTopLeft() + juce::Point<int> (4, 16)).toString();
    EXPECT_FALSE (areaWhere (picture.getClippedImage (reset), [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty());
    EXPECT_TRUE (isColourNear (at (inWindow ("enableStompDimmedLedsButton").getTopLeft() + juce::Point<int> (6, 6)), 0xffcdcdcd));
    EXPECT_TRUE (isColourNear (at (inWindow ("enablePresetDimmedLedsButton").getTopLeft() + juce::Point<int> (6, 6)), 0xff121212));
    // Each slider's white thumb within its bounds and its values in white.
    for (const auto& row : rows)
    {
        EXPECT_FALSE (areaWhere (picture.getClippedImage (inWindow (row.slider)), [] (juce::Colour c) { return c.getBrightness() > 0.95f; }).isEmpty())
            << row.slider;
        EXPECT_FALSE (areaWhere (picture.getClippedImage (inWindow (row.value)), [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty())
            << row.value;
    }
}

TEST_F (DeviceSettingsScreenshot, TheBrowserShowsItsScrollBarAndWholeNamesAndScrollsToItsLastRow)
{
    ASSERT_TRUE (openSettled());

    // The rows overflow the browser: its scroll bar shows at its right edge while the pointer is
    // elsewhere, its thumb lighter than the box and shorter than the bar.
    auto& settings = *window();
    auto& bar = tree().getViewport()->getVerticalScrollBar();
    ASSERT_TRUE (bar.isShowing());
    const auto browser = windowArea (settings, "deviceSettingsBrowser");
    const auto barArea = windowArea (bar);
    EXPECT_EQ (barArea.getRight(), browser.getRight());
    EXPECT_EQ (barArea.getWidth(), 5);
    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "deviceSettingsBrowser.png");
    const auto thumb = areaIn (picture, barArea, [] (juce::Colour c) { return c.getBrightness() > 0.25f; });
    ASSERT_FALSE (thumb.isEmpty());
    EXPECT_NEAR (thumb.getY(), barArea.getY(), 3) << thumb.toString();
    EXPECT_LT (thumb.getHeight(), barArea.getHeight() * 3 / 4) << thumb.toString();

    // Every name is whole: on one line, or on two lines of a taller row, in its row's text room
    // (after the 40 px of the margin and the icon, 12 px before the row's end).
    const auto font = velmo::font::FontResources::getInstance()->getWithStyle (1, "IBMPlexSans").withHeight (16.9f);
    int twoLineRows = 0;
    for (const auto& [value, item] : settings.getSectionItems())
    {
        auto* row = dynamic_cast<velmo::layout::LambdaTreeViewItem*> (item);
        ASSERT_NE (row, nullptr) << value;
        const auto room = (float) (item->getItemPosition (false).getWidth() - 52);
        const auto name = sectionName (value);
        if (row->getItemHeight() == 34)
        {
            EXPECT_LE (font.getStringWidthFloat (name), room) << name;
            continue;
        }
        EXPECT_EQ (row->getItemHeight(), 40) << name;
        ++twoLineRows;
        juce::AttributedString text;
        text.append (name, font);
        text.setWordWrap (juce::AttributedString::byWord);
        juce::TextLayout lines;
        lines.createLayout (text, room);
        EXPECT_LE (lines.getNumLines(), 2) << name;
        EXPECT_LE (lines.getWidth(), room) << name;
    }
    EXPECT_GT (twoLineRows, 0) << "the long names take two lines";

    // The wheel over the browser brings the last row wholly into view.
    for (int notch = 0; notch < 20 && tree().getItemComponent (settings.getSectionItems().at ("report")) == nullptr; ++notch)
        wheelDown (tree());
    for (int notch = 0; notch < 20; ++notch)
        wheelDown (tree());
    auto* last = tree().getItemComponent (settings.getSectionItems().at ("report"));
    ASSERT_NE (last, nullptr);
    EXPECT_TRUE (browser.contains (windowArea (*last))) << windowArea (*last).toString() << " in " << browser.toString();
}

TEST_F (DeviceSettingsScreenshot, TheMidiPagesReservedListLinkReadsOnOneLine)
{
    ASSERT_TRUE (openSettled ("midi"));

    auto& midi = *page();
    auto button = widgetOf<velmo::layout::TextButton> (midi, "showMidiHelpButton");
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->getButtonText(), "Incoming MIDI reserved CC list");
    const auto link = pageArea (midi, "showMidiHelpButton");
    EXPECT_EQ (link.getTopLeft(), juce::Point<int> (16, 474));
    EXPECT_LE (link.getRight(), 532);
    // The sentence in the link's font fits its text room on one line.
    const auto sentence = button->getFont().getStringWidthFloat (button->getButtonText());
    EXPECT_LE (sentence, (float) button->getTextArea().getWidth());
    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "deviceSettingsMidi.png");
    // The grey underlined text: one line of the sentence's full width from the page's margin on
    // (squeezed onto two lines it was half as wide).
    const auto inWindow = windowArea (midi, "showMidiHelpButton");
    const auto text = areaIn (picture, inWindow, [] (juce::Colour c) { return c.getBrightness() > 0.35f; });
    ASSERT_FALSE (text.isEmpty());
    EXPECT_LE (text.getX(), inWindow.getX() + 2) << text.toString();
    EXPECT_NEAR ((float) text.getWidth(), sentence, 4.0f) << text.toString();
    EXPECT_LE (text.getHeight(), 17) << text.toString();
}

TEST_F (DeviceSettingsScreenshot, TheHoldTimeAndSensitivityButtonsStandOverTheirSliderStepsInsideThePage)
{
    ASSERT_TRUE (boot());
    ASSERT_TRUE (openFromMenu());
    const struct
    {
        const char* section;
        const char* slider;
        std::vector<std::pair<const char*, const char*>> steps; // button, dot
    } pages[] { { "holdTiming",
                  "holdTimingSlider",
                  { { "500Button", "500Dot" },
                    { "600Button", "600Dot" },
                    { "700Button", "700Dot" },
                    { "800Button", "800Dot" },
                    { "900Button", "900Dot" },
                    { "1000Button", "1000Dot" } } },
                { "power", "sensitivitySlider", { { "sens0Button", "offDot" }, { "sens1Button", "lowDot" }, { "sens2Button", "medDot" }, { "sens3Button", "hiDot" } } } };
    for (const auto& p : pages)
    {
        SCOPED_TRACE (p.section);
        ASSERT_TRUE (chooseSettled (p.section));
        auto& shown = *page();
        auto slider = widgetOf<juce::Slider> (shown, p.slider);
        ASSERT_NE (slider, nullptr);
        const auto sliderArea = pageArea (shown, p.slider);
        for (size_t i = 0; i < p.steps.size(); ++i)
        {
            SCOPED_TRACE (p.steps[i].first);
            const auto button = pageArea (shown, p.steps[i].first);
            const auto dot = pageArea (shown, p.steps[i].second);
            EXPECT_GE (button.getX(), 16);
            EXPECT_LE (button.getRight(), 532) << "16 px inside the page's right edge";
            const auto step = (float) sliderArea.getX() + (float) slider->getPositionOfValue ((double) i);
            EXPECT_NEAR (button.toFloat().getCentreX(), step, 1.5f);
            EXPECT_NEAR (dot.toFloat().getCentreX(), step, 1.5f);
        }
        auto picture = grab();
        ASSERT_TRUE (picture.isValid());
        keepPicture (picture, (juce::String ("deviceSettingsSteps_") + p.section + ".png").toRawUTF8());
        // The last step's text ends inside the page's margin.
        const auto last = windowArea (shown, p.steps.back().first);
        const auto text = areaIn (picture, last, [] (juce::Colour c) { return c.getBrightness() > 0.5f; });
        ASSERT_FALSE (text.isEmpty());
        EXPECT_LE (text.getRight(), windowArea (shown, "panel").getX() + 532) << text.toString();
    }
}

TEST_P (DeviceSettingsScreenshotByUnit, TheOtherPagesShowTheirTitlesInTheirPlaces)
{
    ASSERT_TRUE (boot (unitOfType (GetParam())));
    ASSERT_TRUE (openFromMenu());
    const struct
    {
        const char* section;
        const char* title;
        const char* titleLabel;
    } pages[] { { "holdTiming", "HOLD TIMING", "titleLabel" },       { "masterVolumeKnobAssignment", "MASTER VOLUME ASSIGNMENT", "titleLabel" },
                { "power", "POWER FUNCTIONS", "titleLabel" },        { "globalBypass", "GLOBAL BYPASS", "titleLabel" },
                { "midi", "MIDI SETTINGS", "titleLabelMidiSettings" }, { "updates", "UPDATES", "titleLabel" },
                { "disk", "DEVICE STORAGE", "titleLabel" },          { "factoryReset", "CHOOSE A RECOVERY OPTION", "titleLabel" },
                { "about", "ABOUT US", "titleLabel" },               { "report", "SEND REPORT", "sendReportLabel" } };
    for (const auto& p : pages)
    {
        SCOPED_TRACE (p.section);
        ASSERT_TRUE (chooseSettled (p.section));
        auto& shown = *page();
        EXPECT_EQ (textOf (shown, p.titleLabel), p.title);
        EXPECT_EQ (pageArea (shown, p.titleLabel).getTopLeft(), juce::Point<int> (16, 16));
        auto picture = grab();
        ASSERT_TRUE (picture.isValid());
        keepPicture (picture, (juce::String ("deviceSettings_") + p.section + (GetParam() == udra ? "_udra" : "") + ".png").toRawUTF8());
        EXPECT_FALSE (areaWhere (picture.getClippedImage (windowArea (shown, p.titleLabel)), [] (juce::Colour c) { return c.getBrightness() > 0.9f; })
                          .isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P (Units, DeviceSettingsScreenshotByUnit, ::testing::Values (DeviceSettingsProgram::pm, DeviceSettingsProgram::udra));
} // namespace
