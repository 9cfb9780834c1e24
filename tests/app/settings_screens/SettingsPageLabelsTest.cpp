// The settings pages' caption helpers: an on/off switch with its "Enabled"/"Disabled" caption,
// and a named colour set in a label's style.
#include "SettingsScreensFixture.h"

#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/settings/SettingsPageLabels.h"
#include "velmo_layout/Style.h"
#include "support/ScreenLogGuard.h"

namespace
{
using namespace velmo::malvor::common;

// Each test starts with a loaded page holding a switch, a caption whose style is in the skin, and
// a caption whose style name the skin lacks. The tests pass these components straight to the
// caption helpers, then read back the switch state, the text and the style colour.
struct SettingsPageLabels : malvor::test::SettingsScreensFixture
{
    // The order matters: the skin goes in first, then the view document, and the page loads last,
    // because loading is when the view's style names are looked up.
    SettingsPageLabels()
    {
        // The palette is left empty, so the greys and whites expected below cannot come from this
        // skin. The caption's own colour differs from those the tests set, so a change shows.
        manager->getLayoutFactory()->getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(
            <skins name="Skins">
              <skin name="Default" defaultSkin="true">
                <colourPalette><colours/><defaultColours/></colourPalette>
                <styles>
                  <view name="plain"/><switch name="plainSwitch"/>
                  <textLabel name="caption"><colours normalTextColour="FF123456"/></textLabel>
                </styles>
              </skin>
            </skins>)"));
        malvor::test::ScreenLogGuard::expect ("noSuchStyle"); // a caption without a style of the skin, on purpose
        // Both captions start as "-", a text the helper does not write, so an untouched caption
        // would be noticed.
        addView ("settingsLabelsView.xml", R"(
            <switch name="lockSwitch" styleName="plainSwitch" bounds="rx:0px, ry:0px, w:40px, h:20px"/>
            <textLabel name="styledCaption" styleName="caption" bounds="rx:0px, ry:30px, w:100px, h:20px" text="-"/>
            <textLabel name="plainCaption" styleName="noSuchStyle" bounds="rx:0px, ry:60px, w:100px, h:20px" text="-"/>)");
        page = makeController ("settingsLabelsPage", "settingsLabelsView.xml");
        page->loadViewIfNeeded();
    }

    // Gives null both for a missing name and for a component of another class, so the tests assert
    // the result before using it. The pointer does not own the component; the page has to stay
    // alive.
    template <typename Component>
    Component* find (const char* name) const
    {
        return dynamic_cast<Component*> (page->getComponent (name).get());
    }

    // Reads the colour through the style without a null check, so it is only for a label that has
    // one, not for "plainCaption".
    static juce::Colour textColour (velmo::layout::TextLabel& label)
    {
        return label.getComponentStyle()->getColour ("normalTextColour");
    }

    std::shared_ptr<malvor::test::RecordingController> page;
};

TEST_F (SettingsPageLabels, TheSwitchFollowsTheSettingAndTheCaptionSaysSoInItsColour)
{
    auto* toggle = find<velmo::layout::Switch> ("lockSwitch");
    auto* styled = find<velmo::layout::TextLabel> ("styledCaption");
    auto* plain = find<velmo::layout::TextLabel> ("plainCaption");
    ASSERT_NE (toggle, nullptr);
    ASSERT_NE (styled, nullptr);
    ASSERT_NE (plain, nullptr);
    ASSERT_NE (styled->getComponentStyle(), nullptr);
    ASSERT_EQ (plain->getComponentStyle(), nullptr);

    struct Case
    {
        bool enabled;
        const char* text;
        juce::uint32 colour;
    };
    // Off, on, off again shows that the colour goes back as well. Each round ends with the switch
    // reversed for the plain caption, so the second round finds it already on and must still write
    // the styled caption.
    for (const auto& c : { Case { false, "Disabled", 0xFFCDCDCD }, Case { true, "Enabled", 0xFFFFFFFF }, Case { false, "Disabled", 0xFFCDCDCD } })
    {
        SCOPED_TRACE (c.text);
        setEnabledSwitchState (toggle, styled, c.enabled);
        EXPECT_EQ (toggle->getState(), c.enabled);
        EXPECT_EQ (styled->getText(), c.text);
        EXPECT_EQ (textColour (*styled), juce::Colour (c.colour));

        // A caption without a style takes the text and keeps its colour.
        setEnabledSwitchState (toggle, plain, ! c.enabled);
        EXPECT_EQ (toggle->getState(), ! c.enabled);
        EXPECT_EQ (plain->getText(), c.enabled ? "Disabled" : "Enabled");
        EXPECT_EQ (plain->getComponentStyle(), nullptr);
    }
    EXPECT_EQ (layout::paletteColour (12), juce::Colour (0xFFCDCDCD));
    EXPECT_EQ (layout::paletteColour (14), juce::Colour (0xFFFFFFFF));

    // Missing components are skipped.
    setEnabledSwitchState (nullptr, styled, true);
    // The last round left this caption at "Disabled", so the new text shows that a null switch
    // does not stop the caption from being updated.
    EXPECT_EQ (styled->getText(), "Enabled");
    setEnabledSwitchState (toggle, nullptr, true);
    EXPECT_TRUE (toggle->getState());
}

TEST_F (SettingsPageLabels, ALabelStyleColourIsSetOnlyOnALabelWithAStyle)
{
    auto* styled = find<velmo::layout::TextLabel> ("styledCaption");
    auto* plain = find<velmo::layout::TextLabel> ("plainCaption");
    ASSERT_NE (styled, nullptr);
    ASSERT_NE (plain, nullptr);
    EXPECT_EQ (textColour (*styled), juce::Colour (0xFF123456));

    setLabelStyleColour (styled, "normalTextColour", juce::Colour (0xFF959595), false);
    EXPECT_EQ (textColour (*styled), juce::Colour (0xFF959595));
    // The style in the skin declares no "titleColour", so this adds an entry, where the call above
    // replaced one. The colour is expected to be stored with either value of the last argument.
    setLabelStyleColour (styled, "titleColour", juce::Colour (0xFF616161), true);
    EXPECT_EQ (styled->getComponentStyle()->getColour ("titleColour"), juce::Colour (0xFF616161));

    // The helper must not create a style for a label that has none. The null label after it only
    // has to be survived.
    setLabelStyleColour (plain, "normalTextColour", juce::Colour (0xFF959595), true);
    EXPECT_EQ (plain->getComponentStyle(), nullptr);
    setLabelStyleColour (nullptr, "normalTextColour", juce::Colour (0xFF959595), true);
}
} // namespace
