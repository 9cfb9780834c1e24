// Every type of the labels, buttons, switches and images builds from a layout under a skin,
// and a node's attributes reach the view model, the generic setters or the class's own map.
#include "BasicWidgetsFixture.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "support/LayoutTrees.h"
#include "velmo_layout/Tree.h"

namespace
{
using namespace velmo::layout;
using malvor::test::BasicWidgetsFixture;

// Builds real component trees from layout snippets, under one skin that has a "plain" style for
// each element type used, and inspects what comes out. The fixture writes the picture files, loads
// the skin into the factory, and its load() wraps a snippet in a root view and replaces the tree
// held before. The tests then look components up by node name and check their class, style and
// painting, or where each attribute ended up. The last test skips the tree and calls the setup
// function directly.
struct FrameTest : BasicWidgetsFixture
{
    juce::Component rootView, parent;
    // The order of these members matters: the factory is given rootView, and the tree is loaded
    // with the factory and parent, so each must be declared after what it was built with in order
    // to be destroyed before it.
    Factory factory { rootView };
    std::unique_ptr<Tree> tree;

    FrameTest()
    {
        rootView.setBounds (0, 0, 800, 600);
        parent.setBounds (0, 0, 800, 600);
        writeResource ("frameIcon.svg", malvor::test::squareSvg ("#00FF00"));
        writePicture ("framePicture.png", juce::Colours::blue);
        writePicture ("frameSeq0.png", juce::Colours::red);
        writePicture ("frameSeq1.png", juce::Colours::green);
        // The pictures above are written before the skin that names them is loaded. Two styles use
        // a compact form: images="a;frameIcon.svg" maps the name "a" to that file, and
        // numFrames="2" with frameName="frameSeq" stands for frameSeq0.png and frameSeq1.png. A
        // new element type used in these tests needs its own "plain" entry here, since styles are
        // listed per type.
        factory.getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(
            <skins name="Skins"><skin name="Default" defaultSkin="true">
              <colourPalette><colours/><defaultColours/></colourPalette>
              <styles>
                <view name="plain"/>
                <textLabel name="plain" fontHeight="12"/><autoTextLabel name="plain"/>
                <drawableButton name="plain" normalImage="frameIcon.svg"/>
                <imageButton name="plain" normalImage="framePicture.png"/>
                <fourWayPushPullImageButton name="plain" normalImage="framePicture.png"/>
                <textButton name="plain"/><textButton name="tag" painter="presetTagTextButtonPainter"/>
                <textIconButton name="plain" normalIcon="frameIcon.svg"/>
                <switch name="plain" horizontal="true"/>
                <drawableSwitch name="plain" normalImage="frameIcon.svg"/>
                <activityIndicator name="plain"/>
                <drawableImage name="plain" backgroundImage="frameIcon.svg"/>
                <interchangeableDrawableImage name="plain" images="a;frameIcon.svg"/>
                <image name="plain" backgroundImage="framePicture.png"/>
                <imageSequence name="plain" numFrames="2" frameName="frameSeq"/>
              </styles>
            </skin></skins>)"));
    }

    // Takes the tree down while the factory, its parent component and the base fixture are all
    // still alive.
    ~FrameTest() override { tree.reset(); }

    // The snippet becomes the children of a root view that fills the parent, so 100% means 800 by
    // 600 here. The old tree is dropped before the new one is built, so the two never share the
    // parent. A reference or raw component pointer from an earlier call must not be used after the
    // next one.
    Tree& load (const juce::String& subviews)
    {
        tree.reset();
        tree = malvor::test::loadTreeInto (parent, "fixture.xml", factory, nullptr,
                                           juce::ValueTree::fromXml (R"(<layout><view name="root" styleName="plain" bounds="rx:0%, ry:0%, w:100%, h:100%"><subviews>)"
                                                                     + subviews + "</subviews></view></layout>"));
        return *tree;
    }
};

// Compares the dynamic type, so a subclass of T does not pass as it would with dynamic_cast. The
// null test comes first because typeid on a dereferenced null pointer throws; a missing component
// simply gives false.
template <typename T>
bool isExactly (const std::shared_ptr<juce::Component>& c)
{
    return c != nullptr && typeid (*c) == typeid (T);
}

// One layout holds all fifteen nodes, stacked 20 pixels apart so that none overlaps another. The
// same tree then serves every row of the table, and the log is searched once at the end.
TEST_F (FrameTest, EveryTypeBuildsStylesAndPaintsFromALayout)
{
    // Starts before the load so that messages from building and styling are caught along with
    // those from painting.
    malvor::test::LogCapture log;
    load (R"(
        <textLabel name="label" styleName="plain" text="Gain" bounds="rx:0px, ry:0px, w:80px, h:20px"/>
        <autoTextLabel name="auto" styleName="plain" bounds="rx:0px, ry:20px, w:80px, h:20px"/>
        <drawableButton name="drawable" styleName="plain" bounds="rx:0px, ry:40px, w:20px, h:20px"/>
        <imageButton name="imageButton" styleName="plain" bounds="rx:0px, ry:60px, w:20px, h:20px"/>
        <fourWayPushPullImageButton name="fourWay" styleName="plain" bounds="rx:0px, ry:80px, w:20px, h:20px"/>
        <textButton name="text" styleName="plain" text="Save" bounds="rx:0px, ry:100px, w:80px, h:20px"/>
        <textButton name="tag" styleName="tag" text="rock" bounds="rx:0px, ry:120px, w:80px, h:20px"/>
        <textIconButton name="textIcon" styleName="plain" text="Add" bounds="rx:0px, ry:140px, w:80px, h:20px"/>
        <switch name="switch" styleName="plain" bounds="rx:0px, ry:160px, w:40px, h:20px"/>
        <drawableSwitch name="drawableSwitch" styleName="plain" bounds="rx:0px, ry:180px, w:20px, h:20px"/>
        <activityIndicator name="spinner" styleName="plain" bounds="rx:0px, ry:200px, w:20px, h:20px"/>
        <drawableImage name="drawableImage" styleName="plain" bounds="rx:0px, ry:220px, w:20px, h:20px"/>
        <interchangeableDrawableImage name="choice" styleName="plain" bounds="rx:0px, ry:240px, w:20px, h:20px"/>
        <image name="image" styleName="plain" bounds="rx:0px, ry:260px, w:20px, h:20px"/>
        <imageSequence name="sequence" styleName="plain" bounds="rx:0px, ry:280px, w:20px, h:20px"/>)");
    ASSERT_TRUE (tree->isLoaded());

    // Each row pairs a node name with the element type, a pointer to the isExactly instance for
    // its C++ class, and the class name stored in the properties. These need not agree: "auto"
    // must be exactly an AutoTextLabel, yet its stored class name is "TextLabel". "text" and "tag"
    // are the same class under two styles, the second with a painter named in the skin.
    const struct
    {
        const char* name;
        const char* type;
        bool (*exact) (const std::shared_ptr<juce::Component>&);
        const char* className;
    } cases[] = {
        { "label", "textLabel", &isExactly<TextLabel>, "TextLabel" },
        { "auto", "autoTextLabel", &isExactly<AutoTextLabel>, "TextLabel" },
        { "drawable", "drawableButton", &isExactly<DrawableButton>, "DrawableButton" },
        { "imageButton", "imageButton", &isExactly<ImageButton>, "ImageButton" },
        { "fourWay", "fourWayPushPullImageButton", &isExactly<FourWayPushPullImageButton>, "FourWayPushPullImageButton" },
        { "text", "textButton", &isExactly<TextButton>, "TextButton" },
        { "tag", "textButton", &isExactly<TextButton>, "TextButton" },
        { "textIcon", "textIconButton", &isExactly<TextIconButton>, "TextIconButton" },
        { "switch", "switch", &isExactly<Switch>, "Switch" },
        { "drawableSwitch", "drawableSwitch", &isExactly<DrawableSwitch>, "DrawableSwitch" },
        { "spinner", "activityIndicator", &isExactly<ActivityIndicator>, "ActivityIndicator" },
        { "drawableImage", "drawableImage", &isExactly<DrawableImage>, "DrawableImage" },
        { "choice", "interchangeableDrawableImage", &isExactly<InterchangeableDrawableImage>, "InterchangeableDrawableImage" },
        { "image", "image", &isExactly<Image>, "Image" },
        { "sequence", "imageSequence", &isExactly<ImageSequence>, "ImageSequence" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto component = tree->findComponent (juce::Identifier (c.name));
        // A failed assertion leaves the whole test, not just this row, which keeps the
        // dereferences below from running on null.
        ASSERT_TRUE (c.exact (component));
        // The component ID carries the element type, not the node's name. That is why components
        // are found through the tree and not by ID.
        EXPECT_EQ (component->getComponentID(), c.type);
        EXPECT_EQ (component->getProperties()["LayoutComponentId"].toString(), c.className);
        EXPECT_TRUE (component->isVisible());
        // The node side is reached by a dynamic cast from the component, as the tree hands out
        // plain juce::Component pointers.
        auto* node = dynamic_cast<NodeComponent*> (component.get());
        ASSERT_NE (node, nullptr);
        EXPECT_TRUE (node->hasStyle());
        // Every painter draws something for its fixture style: none of them is empty.
        if (juce::String (c.name) == "choice")
            tree->getComponent<InterchangeableDrawableImage> ("choice")->showImage ("a");
        // These three are left out of the pixel check. The sequence has not been started, for
        // instance, and a stopped, rewound sequence draws nothing.
        if (juce::String (c.name) != "spinner" && juce::String (c.name) != "sequence" && juce::String (c.name) != "switch")
        {
            const auto picture = draw (*component);
            bool inked = false;
            // The result is assigned, not accumulated, so both loops must stop at the first pixel
            // with any alpha; otherwise a later transparent pixel would reset it to false.
            for (int y = 0; y < picture.getHeight() && ! inked; ++y)
                for (int x = 0; x < picture.getWidth() && ! inked; ++x)
                    inked = picture.getPixelAt (x, y).getAlpha() > 0;
            EXPECT_TRUE (inked);
        }
    }
    EXPECT_EQ (tree->getComponent<InterchangeableDrawableImage> ("choice")->getImageNames().at ("a"), "frameIcon.svg");
    EXPECT_EQ (tree->getComponent<ImageSequence> ("sequence")->getFrames().size(), 2u);
    // Each text is a message logged when a component, skin, style or drawable is refused. None may
    // appear for any of the nodes, and the lines found are printed if one does.
    for (const auto* refused : { "Invalid component", "Invalid skin", "Cannot find style", "Could not cast drawable" })
        EXPECT_EQ (log.linesWith (refused).size(), 0) << log.linesWith (refused).joinIntoString ("\n");
}

// Every row loads a single node named "a" and tests it with its own predicate, so an attribute's
// effect is seen on a freshly built component.
TEST_F (FrameTest, AttributesReachTheViewModelTheGenericSettersOrTheClassMap)
{
    // The predicate gets the same object twice, as a component and as a node, because the
    // properties live on one side and the view model on the other. Its static casts are valid only
    // while the element in the row matches the class they name.
    const struct
    {
        const char* element;
        const char* what;
        std::function<bool (juce::Component&, NodeComponent&)> holds;
    } cases[] = {
        { R"(<textLabel name="a" styleName="plain" text="Gain"/>)", "a view-model property goes to the view model only",
          [] (juce::Component& c, NodeComponent& n) {
              // Three places are checked: the view model holds "Gain", the component's properties
              // have no "text" at all, and the label still shows it. A missing view-model property
              // becomes an empty value and fails the comparison.
              return n.getViewModelProperty ("text").value_or (juce::var()).toString() == "Gain" && ! c.getProperties().contains ("text")
                     && static_cast<TextLabel&> (c).getText() == "Gain";
          } },
        { R"(<textLabel name="a" styleName="plain" hasViewModel="false" text="Gain"/>)", "without a view model the map takes it",
          [] (juce::Component& c, NodeComponent& n) {
              // The reverse of the row above: with no view model, the text is set on the label and
              // also stays among the component's properties.
              return n.getViewModel() == nullptr && static_cast<TextLabel&> (c).getText() == "Gain" && c.getProperties()["text"] == "Gain";
          } },
        { R"(<textLabel name="a" styleName="plain" clickable="true" rotation="90"/>)", "the class map runs before propertiesLoaded",
          [] (juce::Component& c, NodeComponent&) {
              auto& label = static_cast<TextLabel&> (c);
              // The first two getters show that the values were stored. Taking clicks and wanting
              // focus show that they were acted on afterwards, which works only if the map has run
              // by then.
              return label.isClickable() && label.getRotation() == 90 && takesClicks (c) && c.getWantsKeyboardFocus();
          } },
        { R"(<textButton name="a" styleName="plain" enabled="false" tooltip="Save it"/>)", "generic setters",
          [] (juce::Component& c, NodeComponent&) { return ! c.isEnabled() && static_cast<TextButton&> (c).getTooltip() == "Save it"; } },
        { R"(<switch name="a" styleName="plain" tooltip="ignored" jcclr_mark="1" odd="kept"/>)", "jcclr_ goes, others stay",
          [] (juce::Component& c, NodeComponent&) {
              // The switch is no TooltipClient, so its tooltip attribute has nowhere to go and
              // must do no harm. Of the two unknown attributes, only the one with the jcclr_
              // prefix is dropped.
              return ! c.getProperties().contains ("jcclr_mark") && c.getProperties()["odd"] == "kept"
                     && dynamic_cast<juce::TooltipClient*> (&c) == nullptr;
          } },
        { R"(<image name="a" styleName="plain" objectFit=""/>)", "an empty objectFit centres without resizing",
          [] (juce::Component& c, NodeComponent&) { return static_cast<Image&> (c).getPlacement() == 804; } },
        { R"(<image name="a" styleName="plain" objectFit="cover"/>)", "objectFit by name",
          [] (juce::Component& c, NodeComponent&) { return static_cast<Image&> (c).getPlacement() == 164; } },
        { R"(<textIconButton name="a" styleName="plain" text="Add" icon="frameIcon.svg"/>)", "icon attribute loads the icon",
          [] (juce::Component& c, NodeComponent&) {
              auto& b = static_cast<TextIconButton&> (c);
              return b.getHasIcon() && b.getButtonText() == "Add";
          } },
        { R"(<imageSequence name="a" styleName="plain" fps="0"/>)", "the sequence's map stores fps",
          [] (juce::Component& c, NodeComponent&) { return static_cast<ImageSequence&> (c).getFps() == 0; } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Replaces the tree of the previous row, so the name "a" can be reused and no state
        // carries over.
        load (c.element);
        ASSERT_TRUE (tree->isLoaded());
        auto component = tree->findComponent ("a");
        ASSERT_NE (component, nullptr);
        EXPECT_TRUE (c.holds (*component, *dynamic_cast<NodeComponent*> (component.get())));
    }
}

// No tree is involved: the setup function is called by hand with a mismatched pair, a TextButton
// setup and a TextIconButton component.
TEST_F (FrameTest, SetupOfATypeIgnoresComponentsOfAnotherClass)
{
    // The registered setup of "textButton" is handed a text-icon button: it does nothing.
    Factory::BuilderCallbackArgs a { &factory.getAnimationManager(), {} };
    TextIconButton other (a);
    // If the setup treated the component as its own type, "x" would become the button text; an
    // empty text shows that it backed out.
    setupLayoutComponent<TextButton> (other, juce::ValueTree::fromXml (R"(<textButton text="x"/>)"), factory.getActionManager(), "/", {}, nullptr);
    EXPECT_TRUE (other.getButtonText().isEmpty());
}
} // namespace
