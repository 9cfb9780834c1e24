// Every slider, knob, number-editor and three-way-switch type builds from a layout under a
// skin, carries its class name and paints; look-and-feels follow the style's painter.
#include "SlidersFixture.h"
#include "velmo_layout/StylePainterFactory.h"
#include "support/LayoutTrees.h"
#include "velmo_layout/Tree.h"

namespace
{
using namespace velmo::layout;
using malvor::test::SlidersFixture;

// Sets up a factory with a skin that holds one style called "plain" for each type under test, and
// a parent into which a layout can be loaded. The picture files are written before the skin is
// loaded, so they exist by the time a style needs them. The layout test looks up each component in
// the tree and draws it; the look-and-feel test builds a knob directly and switches its styles.
struct RegistrationTest : SlidersFixture
{
    juce::Component rootView, parent;
    // The factory takes a reference to rootView, so rootView must be declared before it: members
    // are built in order of declaration and destroyed in reverse.
    Factory factory { rootView };
    std::unique_ptr<Tree> tree;

    RegistrationTest()
    {
        rootView.setBounds (0, 0, 400, 400);
        parent.setBounds (0, 0, 400, 400);
        // The icon is green while the other pictures are red, which is why the paint check counts
        // both colours.
        writeResource ("knobIcon.svg", malvor::test::squareSvg ("#00FF00"));
        writePicture ("handle.png", juce::Colours::red, 10, 10);
        // At 10 by 40 pixels the strip holds four square frames, so no frame count has to be given
        // in the style.
        writePicture ("strip.png", juce::Colours::red, 10, 40);
        // The types may share the style name "plain" because a style is found by its type together
        // with its name. Each style for a tested type sets red on something it paints, or names a
        // picture, so a component left without its style would show neither red nor green.
        factory.getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(
            <skins name="Skins"><skin name="Default" defaultSkin="true">
              <colourPalette><colours/><defaultColours/></colourPalette>
              <styles>
                <view name="plain"/>
                <slider name="plain" trackThickness="4" thumbSize="10"><colours normalThumbColour="FFFF0000"/></slider>
                <tickSlider name="plain" thumbSize="10"><colours normalThumbColour="FFFF0000"/></tickSlider>
                <archSlider name="plain" thumbSize="10"><colours normalThumbColour="FFFF0000"/></archSlider>
                <twoToneSlider name="plain"><colours filledBackgroundColour="FFFF0000" normalBackgroundColour="FFFF0000"/></twoToneSlider>
                <imageSlider name="plain" activeImage="handle.png" handleWidth="10" handleHeight="10"/>
                <voiceSlider name="plain" thumbRadius="8"><colours thumbColour="FFFF0000"/></voiceSlider>
                <knob name="plain" backgroundRadius="0.7"><colours innerBackgroundColour="FFFF0000"/></knob>
                <rotaryFilmStripKnob name="plain" filmStrip="strip.png"/>
                <drawableKnob name="plain" normalImage="knobIcon.svg"/>
                <numberEditor name="plain"><colours normalBackgroundColour="FFFF0000"/></numberEditor>
                <threeWaySwitch name="plain" fillThumb="true"><colours normalTrackColour="FFFF0000"/></threeWaySwitch>
                <threeWayImageSwitch name="plain" offImage="handle.png" midImage="handle.png" onImage="handle.png"/>
              </styles>
            </skin></skins>)"));
    }

    // Releases the tree first, while the factory and the parent it was loaded into are still
    // whole.
    ~RegistrationTest() override { tree.reset(); }
};

// Compares the dynamic type, which works because juce::Component is polymorphic. A dynamic_cast
// would also accept a derived class, and so miss a type name registered to the wrong member of a
// class family.
template <typename T>
bool isExactly (const std::shared_ptr<juce::Component>& c)
{
    // The null check has to come first, as a lookup that found nothing must not be dereferenced.
    return c != nullptr && typeid (*c) == typeid (T);
}

// The table ties each layout name to its element type, its exact C++ class and the class name it
// must carry. A new type needs a style in the fixture, an element in this layout and a row in the
// table.
TEST_F (RegistrationTest, EveryTypeBuildsStylesAndPaintsFromALayout)
{
    // The boxes are placed side by side without overlap. The three-way switch is only 20 pixels
    // wide, because a square one would leave its thumb no travel.
    tree = malvor::test::loadTreeInto (parent, "fixture.xml", factory, nullptr, juce::ValueTree::fromXml (R"(
        <layout><view name="root" styleName="plain" bounds="rx:0%, ry:0%, w:100%, h:100%"><subviews>
          <slider name="slider" styleName="plain" bounds="rx:0px, ry:0px, w:40px, h:40px"/>
          <tickSlider name="tick" styleName="plain" bounds="rx:40px, ry:0px, w:40px, h:40px"/>
          <archSlider name="arch" styleName="plain" bounds="rx:80px, ry:0px, w:40px, h:40px"/>
          <twoToneSlider name="twoTone" styleName="plain" bounds="rx:120px, ry:0px, w:40px, h:40px"/>
          <imageSlider name="image" styleName="plain" bounds="rx:160px, ry:0px, w:40px, h:40px"/>
          <voiceSlider name="voice" styleName="plain" bounds="rx:200px, ry:0px, w:40px, h:40px"/>
          <knob name="knob" styleName="plain" bounds="rx:0px, ry:40px, w:40px, h:40px"/>
          <rotaryFilmStripKnob name="film" styleName="plain" bounds="rx:40px, ry:40px, w:40px, h:40px"/>
          <drawableKnob name="drawable" styleName="plain" travelAngleDegrees="270" offsetAngleDegrees="-135" bounds="rx:80px, ry:40px, w:40px, h:40px"/>
          <numberEditor name="number" styleName="plain" bounds="rx:120px, ry:40px, w:40px, h:40px"/>
          <threeWaySwitch name="three" styleName="plain" bounds="rx:160px, ry:40px, w:20px, h:40px"/>
          <threeWayImageSwitch name="threeImage" styleName="plain" bounds="rx:200px, ry:40px, w:40px, h:40px"/>
        </subviews></view></layout>)"));
    // Stops here if loading failed, since the lookups below would then only repeat the same
    // failure for each row.
    ASSERT_TRUE (tree->isLoaded());

    const struct
    {
        const char* name;
        const char* type;
        // A plain function pointer lets every row carry its own instance of the template, so a
        // single loop can check different classes.
        bool (*exact) (const std::shared_ptr<juce::Component>&);
        const char* className;
    } cases[] = {
        { "slider", "slider", &isExactly<Slider>, "Slider" },
        { "tick", "tickSlider", &isExactly<TickSlider>, "TickSlider" },
        { "arch", "archSlider", &isExactly<ArchSlider>, "ArchSlider" },
        { "twoTone", "twoToneSlider", &isExactly<TwoToneSlider>, "TwoToneSlider" },
        { "image", "imageSlider", &isExactly<ImageSlider>, "ImageSlider" },
        { "voice", "voiceSlider", &isExactly<VoiceSlider>, "VoiceSlider" },
        { "knob", "knob", &isExactly<Knob>, "Knob" },
        { "film", "rotaryFilmStripKnob", &isExactly<RotaryFilmStripKnob>, "RotaryFilmStripKnob" },
        { "drawable", "drawableKnob", &isExactly<DrawableKnob>, "DrawableKnob" },
        { "number", "numberEditor", &isExactly<NumberEditor>, "NumberEditor" },
        { "three", "threeWaySwitch", &isExactly<ThreeWaySwitch>, "ThreeWaySwitch" },
        { "threeImage", "threeWayImageSwitch", &isExactly<ThreeWayImageSwitch>, "ThreeWayImageSwitch" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto component = tree->findComponent (juce::Identifier (c.name));
        ASSERT_TRUE (c.exact (component));
        // The component ID is the element type and not the name in the layout: "tick" is the name
        // to look up, while its ID is "tickSlider".
        EXPECT_EQ (component->getComponentID(), c.type);
        EXPECT_EQ (component->getProperties()["LayoutComponentId"].toString(), c.className);
        // The lookup returns a plain juce::Component, so the style is asked for through a cast to
        // NodeComponent. The exact type has been asserted by then.
        EXPECT_TRUE (dynamic_cast<NodeComponent*> (component.get())->hasStyle());
        const auto picture = draw (*component);
        // One matching pixel is enough: the check is that the styled painting ran, not what shape
        // it drew.
        EXPECT_GT (countPixels (picture, juce::Colours::red) + countPixels (picture, juce::Colour (0xff00ff00)), 0) << "painted";
    }

    // The drawable knob sweeps from -135 to +135 degrees around twelve o'clock.
    auto drawable = tree->getComponent<DrawableKnob> ("drawable");
    // The end angle holds the whole travel of 270 degrees, and the offset is kept apart from it:
    // -135 + 270 = 135 gives the right-hand end.
    EXPECT_NEAR (drawable->getRotaryParameters().endAngleRadians, juce::degreesToRadians (270.0f), 1e-5);
    EXPECT_FLOAT_EQ (drawable->offsetAngleDegrees, -135.0f);
}

// Follows one knob through three styles: without a painter, with one, and without again. The knob
// owns a look-and-feel only while its style brings no painter, and setting a style has to switch
// both ways on a live component.
TEST_F (RegistrationTest, AStyleWithItsOwnPainterDropsTheOwnedLookAndFeel)
{
    // The painter is a bare StylePainter, because the test needs only its presence and never draws
    // with it.
    const StylePainterFactory::Initializer own { "knob", "ownKnobPainter", [] { return std::make_shared<StylePainter>(); } };
    auto knob = make<Knob> (R"(<knob name="k"/>)");
    applyStyle (*knob, R"(<knob name="k"/>)");
    // Kept for comparing addresses. Once the knob drops its look-and-feel this pointer may dangle,
    // so it must not be dereferenced after that.
    auto* first = knob->getOwnedLookAndFeel();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (&knob->getLookAndFeel(), first);

    Factory painters { rootView }; // applies the painter registration
    auto withPainter = style (R"(<knob name="p" painter="ownKnobPainter"/>)");
    // Shows that the registration took effect. Without a painter in the style, the checks below
    // would fail for a reason that has nothing to do with the knob.
    ASSERT_NE (withPainter->clone()->getPainter(), nullptr);
    knob->setStyle (*withPainter);
    EXPECT_EQ (knob->getOwnedLookAndFeel(), nullptr);
    // Dropping the owned object is not enough: the knob must also stop using it, or it would paint
    // through a dead pointer.
    EXPECT_NE (&knob->getLookAndFeel(), first);
    applyStyle (*knob, R"(<knob name="k"/>)");
    ASSERT_NE (knob->getOwnedLookAndFeel(), nullptr);
    // Compared with what the knob owns now and not with the first pointer, as the new object may
    // lie at a different address.
    EXPECT_EQ (&knob->getLookAndFeel(), knob->getOwnedLookAndFeel());
}
} // namespace
