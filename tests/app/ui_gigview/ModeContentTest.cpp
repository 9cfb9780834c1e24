// A mode's rows as the mode buttons and tiles draw them: the items of every mode, one row
// over the whole area for a single mode, rows a third high for a hybrid mode, only the
// background for a value outside the modes, and nothing at all for a colour list that does
// not match the items.
#include "GigviewFixture.h"

namespace
{
using namespace malvor::test;
using Mode = GigviewMode;

struct GigviewModeContent : ::testing::Test
{
    GigviewModeContent() { velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource); }

    juce::Image paint (const ModeContent& content, std::optional<std::vector<juce::Colour>> colours = std::nullopt) const
    {
        juce::Image image (juce::Image::ARGB, 200, 150, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        const juce::Rectangle<float> area (0.0f, 0.0f, 200.0f, 150.0f);
        if (colours)
            content.paint (g, area, background, *colours, juce::Font (13.0f), 0.0f, 0.0f, 0.0f, 10.0f, 8.0f);
        else
            content.paint (g, area, background, white, juce::Font (13.0f), 0.0f, 0.0f, 0.0f, 10.0f, 8.0f);
        return image;
    }

    int whiteIn (const juce::Image& image, juce::Rectangle<int> area) const
    {
        return countPixels (image, area, [this] (juce::Colour c) { return near (c, white, 40); });
    }

    const juce::Colour background { 0xff404040 }, white { 0xffffffff };
};

TEST_F (GigviewModeContent, EveryModeHasItsPartsUpperFirst)
{
    const std::pair<Mode, juce::StringArray> cases[] = {
        { Mode::Preset, { "PRESET" } },           { Mode::Scene, { "SCENE" } },
        { Mode::Stomp, { "STOMP" } },             { Mode::PresetScene, { "PRESET", "SCENE" } },
        { Mode::PresetStomp, { "PRESET", "STOMP" } }, { Mode::ScenePreset, { "SCENE", "PRESET" } },
        { Mode::SceneStomp, { "SCENE", "STOMP" } },   { Mode::StompPreset, { "STOMP", "PRESET" } },
        { Mode::StompScene, { "STOMP", "SCENE" } },   { static_cast<Mode> (9), {} },
    };
    ModeContent content;
    for (const auto& [mode, captions] : cases)
    {
        content.mode = mode;
        content.rebuildItems();
        juce::StringArray shown;
        for (const auto& item : content.items)
        {
            shown.add (item.caption);
            EXPECT_NE (item.icon, nullptr) << item.caption;
        }
        EXPECT_EQ (shown, captions) << (int) mode;
        EXPECT_EQ (ModeContent::isHybrid (mode), captions.size() == 2);
    }
}

TEST_F (GigviewModeContent, AHybridDrawsTwoRowsAThirdHighAndTheRestStaysBackground)
{
    ModeContent content;
    content.mode = Mode::SceneStomp;
    content.rebuildItems();
    const auto picture = paint (content);
    // Icons at x 10, captions from x 42, each row 50 pixels high.
    EXPECT_GT (whiteIn (picture, { 10, 13, 24, 24 }), 5) << "the upper icon, centred in its row";
    EXPECT_GT (whiteIn (picture, { 42, 13, 100, 24 }), 5) << "its caption";
    EXPECT_GT (whiteIn (picture, { 10, 63, 24, 24 }), 5) << "the lower icon";
    EXPECT_EQ (whiteIn (picture, { 0, 100, 200, 50 }), 0) << "the last third stays background";
    EXPECT_EQ (picture.getPixelAt (190, 140), background);

    // One item: its row is the whole area.
    content.mode = Mode::Stomp;
    content.rebuildItems();
    const auto single = paint (content);
    EXPECT_GT (whiteIn (single, { 10, 63, 24, 24 }), 5);
    EXPECT_EQ (whiteIn (single, { 0, 0, 200, 60 }), 0);
}

TEST_F (GigviewModeContent, NoModeGivesTheBackgroundAndAShortColourListNothing)
{
    ModeContent content;
    content.mode = static_cast<Mode> (9);
    content.rebuildItems();
    const auto empty = paint (content);
    EXPECT_EQ (countPixels (empty, empty.getBounds(), [this] (juce::Colour c) { return c != background; }), 0);

    content.mode = Mode::PresetScene;
    content.rebuildItems();
    const auto nothing = paint (content, std::vector<juce::Colour> { white });
    EXPECT_EQ (countPixels (nothing, nothing.getBounds(), [] (juce::Colour c) { return c.getAlpha() != 0; }), 0);
    const auto both = paint (content, std::vector<juce::Colour> { white, juce::Colour (0xff616161) });
    EXPECT_GT (whiteIn (both, { 10, 13, 24, 24 }), 5);
    EXPECT_EQ (whiteIn (both, { 10, 63, 24, 24 }), 0) << "the second row in its own colour";
}
} // namespace
