// Pictures of the gig view in the program over the standard simulated unit: the strip under
// the grid in Scene mode and in PresetScene mode, and the modes configuration window over the
// window, and the stomp footswitches in Stomp mode; over the smaller unit the footswitch of
// several blocks on and off. Sizes, places and key pixels are checked; with
// MALVOR_SCREENSHOT_DIR set, the pictures are kept there as "gigviewScene.png",
// "gigviewPresetScene.png", "gigviewModesConfiguration.png", "gigviewStomp.png",
// "gigviewStompSeveralOn.png" and "gigviewStompSeveralOff.png".
#include "GigviewStompProgram.h"

using namespace malvor::test;

namespace
{
struct GigviewScreenshot : GigviewProgram
{
    juce::Image picture()
    {
        runFor (500.0); // fades and the first paint
        auto taken = grab();
        EXPECT_TRUE (taken.isValid());
        return taken;
    }

    /** The strip's area in the window. */
    juce::Rectangle<int> stripInWindow() const { return inWindow (panel()->getView()->getRootNode().get()); }

    static bool near (juce::Colour c, juce::uint32 argb) { return isColourNear (c, argb, 6); }
};

struct GigviewStompScreenshot : GigviewStompProgram
{
    static bool near (juce::Colour c, juce::uint32 argb) { return isColourNear (c, argb, 6); }

    /** The contrast ratio of two opaque colours by their relative luminance: 1 for none, 21
        for black on white; graphics read from 3 up. */
    static double contrastOf (juce::Colour a, juce::Colour b)
    {
        const auto luminance = [] (juce::Colour c) {
            const auto linear = [] (float v) { return v <= 0.03928f ? v / 12.92 : std::pow ((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * linear (c.getFloatRed()) + 0.7152 * linear (c.getFloatGreen()) + 0.0722 * linear (c.getFloatBlue());
        };
        const auto la = luminance (a), lb = luminance (b);
        return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
    }

    /** The strongest contrast to the colour of a pixel of the area. */
    static double strongestContrastIn (const juce::Image& picture, juce::Rectangle<int> area, juce::Colour against)
    {
        double strongest = 1.0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                strongest = std::max (strongest, contrastOf (picture.getPixelAt (x, y), against));
        return strongest;
    }
};

TEST_F (GigviewScreenshot, SceneModeShowsTheEightScenesBesideTheModeSelector)
{
    ASSERT_TRUE (bootToGigview (false, Mode::Scene));
    ASSERT_TRUE (waitFor ([&] { return scenes() != nullptr && scenes()->getEditor()->getNumberOfSlots() == 8; }));
    const auto shot = picture();
    keepPicture (shot, "gigviewScene.png");

    const auto strip = stripInWindow();
    EXPECT_EQ (strip.getPosition() - sectionInWindow().getPosition(), juce::Point<int> (271, 467));
    EXPECT_EQ (strip.getWidth(), 785);
    EXPECT_EQ (strip.getHeight(), 209);

    // The tiles: scene A selected in its bright yellow, C in its dark red tint, the letters faint.
    auto* grid = scenes()->getEditor();
    const auto tileA = inWindow (&grid->getSlot (0)), tileC = inWindow (&grid->getSlot (2));
    EXPECT_EQ (tileA.getWidth(), 157);
    EXPECT_TRUE (near (shot.getPixelAt (tileA.getX() + 6, tileA.getBottom() - 6), 0xFFFFD236)) << "the selected scene";
    EXPECT_TRUE (near (shot.getPixelAt (tileC.getX() + 6, tileC.getBottom() - 6), 0xFF2A1414)) << "another scene's tint";
    EXPECT_FALSE (areaIn (shot, tileC.reduced (8), [] (juce::Colour c) { return c.getBrightness() > 0.8f; }).isEmpty())
        << "the scene's name in white";

    // The left column: the title, the selector with Scene on, the editor button.
    const auto column = juce::Rectangle<int> (strip.getX(), strip.getY(), 156, 209);
    EXPECT_TRUE (near (shot.getPixelAt (column.getX() + 140, column.getY() + 16), 0xFF1E1E1E)) << "the column's ground";
    auto* sceneButton = selector()->getButton (1);
    const auto button = inWindow (sceneButton);
    EXPECT_TRUE (near (shot.getPixelAt (button.getRight() - 4, button.getCentreY()), 0xFF2E2E2E)) << "the selected mode's button";
    EXPECT_FALSE (areaIn (shot, button.reduced (2), [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty())
        << "its caption lit";
    EXPECT_FALSE (areaIn (shot, juce::Rectangle<int> (column.getX() + 37, column.getY(), 90, 32),
                          [] (juce::Colour c) { return c.getBrightness() > 0.8f; })
                      .isEmpty())
        << "the title";
    EXPECT_TRUE (near (shot.getPixelAt (strip.getX(), strip.getY()), 0xFF000000)) << "the rounded corner";
}

TEST_F (GigviewScreenshot, PresetSceneModeStacksTheCurrentBankOverTheLowerScenes)
{
    ASSERT_TRUE (bootToGigview (false, Mode::PresetScene));
    ASSERT_TRUE (reportCurrentPreset (gigSetlistKey, 13));
    ASSERT_TRUE (waitFor ([&] { return presets() != nullptr && presets()->getFirstIndex() == 12 && scenes() != nullptr; }));
    const auto shot = picture();
    keepPicture (shot, "gigviewPresetScene.png");

    const auto strip = stripInWindow();
    EXPECT_EQ (strip.getPosition() - sectionInWindow().getPosition(), juce::Point<int> (271, 467));
    const auto top = inWindow (presets()->getView()->getRootNode().get());
    const auto bottom = inWindow (scenes()->getView()->getRootNode().get());
    EXPECT_EQ (top, juce::Rectangle<int> (strip.getX() + 157, strip.getY(), 628, 104));
    EXPECT_EQ (bottom, juce::Rectangle<int> (strip.getX() + 157, strip.getY() + 105, 628, 104));
    EXPECT_TRUE (near (shot.getPixelAt (top.getCentreX(), strip.getY() + 104), 0xFF000000)) << "the line between the halves";

    // The current preset (13, second of its row) in its position's colour; scene E on the lower row.
    const auto selectedMode = inWindow (selector()->getButton (1));
    EXPECT_TRUE (selector()->getButton (1)->getToggleState());
    EXPECT_TRUE (near (shot.getPixelAt (selectedMode.getRight() - 4, selectedMode.getY() + 4), 0xFF2E2E2E)) << "the hybrid's button on";
    const auto current = inWindow (&presets()->getEditor()->getSlot (1));
    EXPECT_TRUE (near (shot.getPixelAt (current.getX() + 6, current.getBottom() - 6), 0xFF6954FF)) << "the current preset's colour";
    const auto sceneE = inWindow (&scenes()->getEditor()->getSlot (0));
    EXPECT_EQ (scenes()->getEditor()->getSlot (0).getId(), 4u);
    EXPECT_TRUE (near (shot.getPixelAt (sceneE.getX() + 6, sceneE.getBottom() - 6), 0xFF1B182A)) << "scene E's tint";
}

TEST_F (GigviewScreenshot, TheModesConfigurationWindowOverTheProgram)
{
    ASSERT_TRUE (bootToGigview (false, Mode::Preset));
    ASSERT_TRUE (reportModes (Mode::Preset, 0, { Mode::Preset, Mode::PresetScene }));
    juce::PopupMenu menu;
    panel()->fillMenu (menu);
    juce::PopupMenu::MenuItemIterator it (menu);
    ASSERT_TRUE (it.next());
    it.getItem().action();
    std::shared_ptr<GigviewHybridModeViewController> dialog;
    ASSERT_TRUE (waitFor ([&] { return (dialog = window<GigviewHybridModeViewController>()) != nullptr && dialog->isViewAttached(); }));
    const auto shot = picture();
    keepPicture (shot, "gigviewModesConfiguration.png");

    auto box = component<juce::Component> (*dialog, "modeWindow");
    const auto area = inWindow (box.get());
    EXPECT_EQ (area.getWidth(), 736);
    EXPECT_EQ (area.getHeight(), 511);
    const auto windowArea = program.getWindow()->getLocalBounds();
    EXPECT_NEAR (area.getCentreX(), windowArea.getCentreX(), 1);
    EXPECT_NEAR (area.getCentreY(), windowArea.getCentreY(), 1);

    EXPECT_TRUE (near (shot.getPixelAt (area.getX() + 300, area.getY() + 26), 0xFF1E1E1E)) << "the title bar";
    EXPECT_FALSE (areaIn (shot, juce::Rectangle<int> (area.getX() + 16, area.getY() + 16, 200, 21), [] (juce::Colour c) { return c.getBrightness() > 0.8f; })
                      .isEmpty())
        << "the title";
    const auto done = inWindow (component<juce::Component> (*dialog, "doneButton").get());
    EXPECT_TRUE (near (shot.getPixelAt (done.getX() + 8, done.getCentreY()), 0xFF1A3AF8)) << "DONE";
    const auto unit = inWindow (component<juce::Component> (*dialog, "deviceImage").get());
    EXPECT_EQ (unit.getWidth(), 132);
    EXPECT_FALSE (areaIn (shot, unit, [] (juce::Colour c) { return isColourNear (c, 0xFF45F862, 24); }).isEmpty()) << "the unit's lit row";
    auto* editor = dialog->getModeEditor();
    ASSERT_EQ (editor->getNumberOfEntries(), 2u);
    const auto tile = inWindow (editor->getEntry (1)->slot.get());
    EXPECT_EQ (tile.getWidth(), 142);
    EXPECT_FALSE (areaIn (shot, tile.reduced (4), [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty()) << "the hybrid's rows";
}

TEST_F (GigviewStompScreenshot, StompModeShowsOnOffAndSeveralBlockFootswitches)
{
    ASSERT_TRUE (bootToGigview (false, Mode::Stomp));
    ASSERT_TRUE (shows (0, 8));
    runFor (500.0);
    const auto shot = grab();
    ASSERT_TRUE (shot.isValid());
    keepPicture (shot, "gigviewStomp.png");

    const auto strip = inWindow (panel()->getView()->getRootNode().get());
    EXPECT_EQ (strip.getPosition() - sectionInWindow().getPosition(), juce::Point<int> (271, 467));
    const auto tileAt = [&] (size_t k) { return inWindow (&tiles()->getSlot (k)); };
    const auto a = tileAt (0), b = tileAt (1), c = tileAt (2);
    EXPECT_EQ (a.getWidth(), 157);
    EXPECT_EQ (b.getX() - a.getX(), 157);
    // A on in its category's bright red, B off in the dark red tint, C (four blocks) on in white.
    EXPECT_TRUE (near (shot.getPixelAt (a.getX() + 6, a.getBottom() - 6), 0xFFFF2727)) << "the lit amplifier";
    EXPECT_TRUE (near (shot.getPixelAt (b.getX() + 6, b.getBottom() - 6), 0xFF2A1414)) << "the bypassed amplifier";
    EXPECT_TRUE (near (shot.getPixelAt (c.getX() + 6, c.getBottom() - 6), 0xFFFFFFFF)) << "the lit footswitch of four blocks";
    // The underline: white across 52 pixels on a single block, 118 under the three icons.
    const auto whiteRow = [&] (juce::Rectangle<int> tile) {
        return areaIn (shot, juce::Rectangle<int> (tile.getX(), tile.getY() + 39, tile.getWidth(), 2), [] (juce::Colour p) { return p.getBrightness() > 0.5f && p.getSaturation() < 0.1f; });
    };
    EXPECT_NEAR (whiteRow (b).getWidth(), 52, 2);
    // B's inactive mark in red under its icon.
    EXPECT_FALSE (areaIn (shot, juce::Rectangle<int> (b.getX() + (157 - 48) / 2 + 17, b.getY() + 53, 14, 2),
                          [] (juce::Colour p) { return isColourNear (p, 0xFFFF2727, 40); })
                      .isEmpty())
        << "the mark of the bypassed block";
    // The names in their tiles: "Lead" on A, "Multiple (4)" on C, drawn light on the dark tile B.
    EXPECT_FALSE (areaIn (shot, b.withTrimmedTop (b.getHeight() - 40).reduced (10, 0), [] (juce::Colour p) { return p.getBrightness() > 0.8f; }).isEmpty())
        << "B's name";
}
} // namespace

TEST_F (GigviewStompScreenshot, OnTheSmallerUnitTheFootswitchOfSeveralBlocksDrawsItsIconsReadablyOnAndOff)
{
    // Footswitch C holds four blocks; scene C bypasses the first of them by position (chain 0,
    // column 5), which turns the footswitch off there.
    bootPreset.mutable_bypass (0)->mutable_colbypass (5)->mutable_scenebypass (2)->set_bypass (true);
    ASSERT_TRUE (bootToGigview (true, Mode::Stomp, 0));
    ASSERT_TRUE (shows (0, 4));
    struct Case
    {
        int scene;
        bool on;
        juce::uint32 fill;
        const char* picture;
    };
    for (const auto& c : { Case { 0, true, 0xFFFFFFFF, "gigviewStompSeveralOn.png" }, Case { 2, false, 0xFF2E2E2E, "gigviewStompSeveralOff.png" } })
    {
        SCOPED_TRACE (c.picture);
        if (c.scene != grid()->getSelectedScene())
            unit->send (family.reportScene ((std::uint32_t) c.scene));
        ASSERT_TRUE (waitFor ([&] { return grid()->getSelectedScene() == c.scene && stompTile (2) != nullptr && stompTile (2)->isSelected() == c.on; }));
        runFor (500.0);
        const auto shot = grab();
        ASSERT_TRUE (shot.isValid());
        keepPicture (shot, c.picture);

        auto* tile = stompTile (2);
        ASSERT_NE (tile, nullptr);
        EXPECT_TRUE (tile->hasMultipleModels());
        EXPECT_TRUE (tile->isCompact()) << "the page strips take the tile's lower part";
        EXPECT_EQ (tile->getNameLabel().getText(), "Multiple (4)");
        const auto area = inWindow (tile);
        EXPECT_TRUE (program.getWindow()->getLocalBounds().contains (area)) << area.toString();
        const juce::Colour fill (c.fill);
        EXPECT_TRUE (near (shot.getPixelAt (area.getX() + 6, area.getBottom() - 6), c.fill)) << "the tile's fill";

        // Three 48-pixel icons 32 apart, 6 pixels down, each in front of the one before it.
        const auto xs = tile->getIconPositions();
        for (size_t i = 0; i < 3; ++i)
        {
            SCOPED_TRACE ("icon " + juce::String ((int) i));
            const juce::Rectangle<int> square (area.getX() + (int) xs[i], area.getY() + 6, 48, 48);
            // Its frame (the top edge, rows 1 and 2 of the square, clear of its corners and of
            // its neighbours) and the top of its glyph (clear of the underline) stand out from
            // the tile's fill.
            const int left = i > 0 ? area.getX() + (int) xs[i - 1] + 48 + 2 : square.getX() + 10;
            const int right = i < 2 ? area.getX() + (int) xs[i + 1] - 2 : square.getRight() - 10;
            const auto frame = juce::Rectangle<int>::leftTopRightBottom (juce::jmax (left, square.getX() + 10), square.getY() + 1,
                                                                         juce::jmin (right, square.getRight() - 10), square.getY() + 3);
            ASSERT_FALSE (frame.isEmpty());
            EXPECT_GE (strongestContrastIn (shot, frame, fill), 3.0) << "the frame";
            EXPECT_GE (strongestContrastIn (shot, square.reduced (14).withHeight (8), fill), 3.0) << "the glyph";
            if (i == 2)
                continue;
            // Where its right edge runs, under the icon in front, that icon's card shows.
            const juce::Rectangle<int> front (area.getX() + (int) xs[i + 1], square.getY(), 48, 48);
            const auto behind = shot.getPixelAt (square.getRight() - 2, square.getY() + 36);
            const auto card = shot.getPixelAt (front.getX() + 8, front.getY() + 36);
            EXPECT_TRUE (isColourNear (behind, card.getARGB(), 8)) << behind.toDisplayString (true) << " where the card is " << card.toDisplayString (true);
        }
    }
}
