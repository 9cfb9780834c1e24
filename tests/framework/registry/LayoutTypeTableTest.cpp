// The framework's table of layout types: every name builds exactly its class under a test
// skin, each setup takes its class and the classes derived from it and leaves any other
// alone, the constructors do what the table relies on, and registering twice changes
// nothing.
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "velmo_layout/AmplifierVisualisation.h"
#include "velmo_layout/AnalyzerDisplay.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/AutoView.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/DragAndDropFileTarget.h"
#include "velmo_layout/DragAndDropView.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/FlexContainer.h"
#include "velmo_layout/Graph.h"
#include "velmo_layout/GraphSlider.h"
#include "velmo_layout/GraphicalEQ.h"
#include "velmo_layout/GridPanel.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/Knobs.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/ListBox.h"
#include "velmo_layout/Mask.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/MetronomeStepView.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/NumberEditor.h"
#include "velmo_layout/PlaceHolder.h"
#include "velmo_layout/ScrollView.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/StatefulView.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/StylePainterFactory.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/ThreeWaySwitch.h"
#include "velmo_layout/TreeView.h"
#include "velmo_layout/Tuner.h"
#include "velmo_layout/Waveform.h"
#include "velmo_layout/WebView.h"
#include "velmo_mvc/mvc/properties/FactoryRegistrations.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace
{
using namespace velmo::layout;
using malvor::test::LogCapture;

// Twice, as a second start-up call would: the table is recorded once.
const bool typesRegistered = (registerFrameworkLayoutTypes(), registerFrameworkLayoutTypes(), true);

// Pairs a type name with the class expected from it. Holding type_info by reference is fine, as
// those objects last until the program ends.
struct Row
{
    const char* name;
    const std::type_info& type;
};

// The number of rows is compared with the number of registered builders and, together with the
// style-only names, with the number of style types. A new layout type therefore needs a row here,
// and its name must match to the letter, as with the capital in "GraphicalEQ".
const Row frameworkTypes[] = {
    { "flexContainer", typeid (FlexContainer) },
    { "baseView", typeid (BaseView) },
    { "view", typeid (View) },
    { "treeView", typeid (TreeView) },
    { "scrollView", typeid (ScrollView) },
    { "statefulView", typeid (StatefulView) },
    { "dragAndDropView", typeid (DragAndDropView) },
    { "dragAndDropFileTarget", typeid (DragAndDropFileTarget) },
    { "gridPanel", typeid (GridPanel) },
    { "mask", typeid (Mask) },
    { "placeHolder", typeid (PlaceHolder) },
    { "activityIndicator", typeid (ActivityIndicator) },
    { "drawableImage", typeid (DrawableImage) },
    { "interchangeableDrawableImage", typeid (InterchangeableDrawableImage) },
    { "image", typeid (Image) },
    { "imageSequence", typeid (ImageSequence) },
    { "opacityModulatedMeter", typeid (OpacityModulatedMeter) },
    { "multiTextLabel", typeid (MultiTextLabel) },
    { "drawableLed", typeid (DrawableLed) },
    { "meter", typeid (Meter) },
    { "barMeter", typeid (BarMeter) },
    { "ellipseMeter", typeid (EllipseMeter) },
    { "tuner", typeid (Tuner) },
    { "liveTuner", typeid (LiveTuner) },
    { "metronomeStepView", typeid (MetronomeStepView) },
    { "analyzerDisplay", typeid (AnalyzerDisplay) },
    { "autoView", typeid (AutoView) },
    { "webView", typeid (WebView) },
    { "textLabel", typeid (TextLabel) },
    { "autoTextLabel", typeid (AutoTextLabel) },
    { "threeWaySwitch", typeid (ThreeWaySwitch) },
    { "listBox", typeid (ListBox) },
    { "switch", typeid (Switch) },
    { "comboBox", typeid (ComboBox) },
    { "knob", typeid (Knob) },
    { "rotaryFilmStripKnob", typeid (RotaryFilmStripKnob) },
    { "drawableKnob", typeid (DrawableKnob) },
    { "slider", typeid (Slider) },
    { "imageSlider", typeid (ImageSlider) },
    { "threeWayImageSwitch", typeid (ThreeWayImageSwitch) },
    { "tickSlider", typeid (TickSlider) },
    { "twoToneSlider", typeid (TwoToneSlider) },
    { "archSlider", typeid (ArchSlider) },
    { "voiceSlider", typeid (VoiceSlider) },
    { "voiceSliderContainer", typeid (VoiceSliderContainer) },
    { "textEditor", typeid (TextEditor) },
    { "numberEditor", typeid (NumberEditor) },
    { "drawableButton", typeid (DrawableButton) },
    { "drawableSwitch", typeid (DrawableSwitch) },
    { "imageButton", typeid (ImageButton) },
    { "textButton", typeid (TextButton) },
    { "textIconButton", typeid (TextIconButton) },
    { "fourWayPushPullImageButton", typeid (FourWayPushPullImageButton) },
    { "graph", typeid (Graph) },
    { "graphGrid", typeid (GraphGrid) },
    { "filterNode", typeid (FilterNode) },
    { "GraphicalEQ", typeid (GraphicalEQ) },
    { "graphLabels", typeid (GraphLabels) },
    { "graphCurve", typeid (GraphCurve) },
    { "graphRegion", typeid (GraphRegion) },
    { "graphSlider", typeid (GraphSlider) },
    { "graphBarSlider", typeid (GraphBarSlider) },
    { "drawableGraphSlider", typeid (DrawableGraphSlider) },
    { "graphSliderContainer", typeid (GraphSliderContainer) },
    { "activityHighlightedSignal", typeid (ActivityHighlightedSignal) },
    { "waveformSignal", typeid (WaveformSignal) },
    { "dualSignalWaveform", typeid (DualSignalWaveform) },
    { "waveformDisplay", typeid (WaveformDisplay) },
    { "subGraph", typeid (SubGraph) },
    { "amplifierVisualisation", typeid (AmplifierVisualisation) },
};

// These have a style but no builder. They are added to the expected number of style types and kept
// out of the table above, whose rows are all built as components.
const char* const styleOnlyNames[] = { "menu", "tooltipWindow", "multiTextLabelItem" };

struct LayoutTypeTableTest : ::testing::Test
{
    // Declared before the factory, which is constructed with a reference to it and destroyed
    // first.
    juce::Component root;
    Factory factory { root };

    LayoutTypeTableTest()
    {
        // A skin with one plain style for every type of the table.
        juce::String styles;
        // Adds one element per row, for example <view name="plain"/>, so that the styleName given
        // in build() can be found for any type of the table.
        for (const auto& row : frameworkTypes)
            styles << "<" << row.name << " name=\"plain\"/>";
        factory.getSkinManager().loadSkins (juce::ValueTree::fromXml (
            "<skins name=\"S\"><skin name=\"Default\" defaultSkin=\"true\"><colourPalette><colours/><defaultColours/>"
            "</colourPalette><styles>" + styles + "</styles></skin></skins>"));
    }

    // Creates a component the way a layout file would, through the factory, so builder and setup
    // both run. An unknown type name gives null.
    std::shared_ptr<juce::Component> build (const juce::String& typeName, const juce::String& name = "node")
    {
        const auto node = juce::ValueTree::fromXml ("<" + typeName + " name=\"" + name + "\" styleName=\"plain\"/>");
        return factory.create (node, "/", {}, nullptr);
    }

    // The arguments for calling a builder directly, without the factory's create() and its setup
    // step.
    Factory::BuilderCallbackArgs args() { return { &factory.getAnimationManager(), {} }; }
};

TEST_F (LayoutTypeTableTest, EveryNameBuildsExactlyItsClassOnce)
{
    // Starts before the second factory is constructed, so messages logged while that one takes
    // over the table are caught as well.
    LogCapture log;
    juce::Component otherRoot;
    const Factory other { otherRoot }; // a second factory replays the same table
    // Registration was requested twice at start-up, yet the count must equal the number of rows:
    // doubled records would show here.
    EXPECT_EQ (velmo::mvc::FactoryRegistrations<Factory>::size(), std::size (frameworkTypes));

    for (const auto& row : frameworkTypes)
    {
        EXPECT_TRUE (other.isRegistered (row.name)) << row.name;
        const auto component = build (row.name, "built");
        ASSERT_NE (component, nullptr) << row.name;
        // Dereferencing gives the type of the object itself, so a class derived from the expected
        // one fails the comparison as well.
        EXPECT_EQ (typeid (*component), row.type) << row.name << " builds " << typeid (*component).name();
        EXPECT_EQ (component->getComponentID(), row.name);
        // The name comes from the node's attribute and is applied by the setup, so it shows that
        // the setup ran and not just the builder.
        EXPECT_EQ (component->getName(), "built") << row.name << ": its setup did not run";
    }
    EXPECT_TRUE (log.linesWith ("already registered").isEmpty()) << log.lines().joinIntoString ("\n");
    EXPECT_TRUE (log.linesWith ("Registration failed").isEmpty()) << log.lines().joinIntoString ("\n");
}

TEST_F (LayoutTypeTableTest, TypeNamesAreCaseSensitive)
{
    // Each of these differs from a registered name in letter case alone: "GraphicalEQ", "view" and
    // "textButton".
    for (const auto* wrong : { "graphicalEQ", "View", "textbutton" })
    {
        // A new capture for each name, so the count of 1 belongs to this attempt and does not add
        // up over the loop.
        LogCapture log;
        EXPECT_EQ (build (wrong), nullptr) << wrong;
        EXPECT_EQ (log.count ("Invalid component type."), 1) << wrong;
    }
}

TEST_F (LayoutTypeTableTest, EveryNameAndTheStyleOnlyNamesAreStyleTypesWithThePresetTagPainter)
{
    // Every layout type needs a style type of the same name, and the style-only names come on top
    // of those.
    EXPECT_EQ (velmo::mvc::FactoryRegistrations<StyleFactory>::size(), std::size (frameworkTypes) + std::size (styleOnlyNames));
    EXPECT_EQ (velmo::mvc::FactoryRegistrations<StylePainterFactory>::size(), 1u);

    LogCapture log;
    // Painters and palette are declared before the style factory that is built from them, so they
    // outlive it.
    StylePainterFactory painters;
    const ColourPalette palette;
    StyleFactory styles { painters, palette };
    for (const auto& row : frameworkTypes)
        EXPECT_NE (styles.create (row.name), nullptr) << row.name;
    for (const auto* name : styleOnlyNames)
        EXPECT_NE (styles.create (name), nullptr) << name;
    // Nothing may have been logged so far; the duplicate registrations below are the ones meant to
    // leave messages.
    EXPECT_TRUE (log.lines().isEmpty()) << log.lines().joinIntoString ("\n");

    const auto painter = painters.create ("textButton", "presetTagTextButtonPainter");
    ASSERT_NE (painter, nullptr);
    EXPECT_EQ (typeid (*painter), typeid (PresetTagTextButtonPainter));
    // The first painter is still held here, so a second one cannot reuse its address, and
    // different pointers really mean different objects.
    EXPECT_NE (painter, painters.create ("textButton", "presetTagTextButtonPainter")) << "a new painter each time";

    // A second declaration of a style type or of the painter keeps the first and says so.
    EXPECT_FALSE (styles.registerComponentStyle ("view"));
    EXPECT_EQ (log.count ("Component Style registration failed: view is already registered"), 1);
    // The rejected entry would make a plain StylePainter, so the type check that follows can tell
    // whether the first creator is still in place.
    EXPECT_FALSE (painters.registerStylePainter ("textButton", "presetTagTextButtonPainter",
                                                 [] { return std::make_shared<StylePainter>(); }));
    EXPECT_EQ (log.count ("Registration failed: presetTagTextButtonPainter is already registered for component: textButton"), 1);
    EXPECT_EQ (typeid (*painters.create ("textButton", "presetTagTextButtonPainter")), typeid (PresetTagTextButtonPainter));
}

// Calls a setup directly on a component that was built under another name. In the rows marked true
// the built class is derived from the class of the setup; in the others it is a base class or lies
// on another branch, and the component must stay as it was.
TEST_F (LayoutTypeTableTest, SetupsTakeTheirClassAndDerivedClassesOnly)
{
    struct Case
    {
        const char* setupOf;
        Factory::SetupFunction setup;
        const char* builtAs;
        // Whether the setup is expected to change the component.
        bool applies;
    };
    // The rows also record how the classes are related. An autoView accepts the setup of BaseView
    // but not that of View, and a textIconButton does not accept the setup of TextButton, despite
    // the similar names.
    const Case cases[] = {
        { "baseView", &setupLayoutComponent<BaseView>, "view", true },
        { "baseView", &setupLayoutComponent<BaseView>, "statefulView", true },
        { "baseView", &setupLayoutComponent<BaseView>, "scrollView", true },
        { "baseView", &setupLayoutComponent<BaseView>, "voiceSliderContainer", true },
        { "baseView", &setupLayoutComponent<BaseView>, "autoView", true },
        { "view", &setupLayoutComponent<View>, "scrollView", true },
        { "imageButton", &setupLayoutComponent<ImageButton>, "fourWayPushPullImageButton", true },
        { "textLabel", &setupLayoutComponent<TextLabel>, "autoTextLabel", true },
        { "graph", &setupLayoutComponent<Graph>, "subGraph", true },
        { "graphSlider", &setupLayoutComponent<GraphSlider>, "graphBarSlider", true },
        { "graphSlider", &setupLayoutComponent<GraphSlider>, "drawableGraphSlider", true },
        { "view", &setupLayoutComponent<View>, "baseView", false },
        { "view", &setupLayoutComponent<View>, "autoView", false },
        { "autoTextLabel", &setupLayoutComponent<AutoTextLabel>, "textLabel", false },
        { "fourWayPushPullImageButton", &setupLayoutComponent<FourWayPushPullImageButton>, "imageButton", false },
        { "textButton", &setupLayoutComponent<TextButton>, "textIconButton", false },
        { "subGraph", &setupLayoutComponent<SubGraph>, "graph", false },
        { "graphBarSlider", &setupLayoutComponent<GraphBarSlider>, "drawableGraphSlider", false },
        { "knob", &setupLayoutComponent<Knob>, "slider", false },
    };
    // build() names its components "node", so finding "applied" afterwards can just be the work of
    // the setup under test.
    const auto node = juce::ValueTree::fromXml (R"(<x name="applied" styleName="plain"/>)");
    for (const auto& c : cases)
    {
        const auto component = build (c.builtAs);
        ASSERT_NE (component, nullptr) << c.builtAs;
        // Opened after the component is built, so it holds the messages of the setup call alone.
        LogCapture log;
        c.setup (*component, node, factory.getActionManager(), "/", {}, nullptr);
        EXPECT_EQ (component->getName() == "applied", c.applies) << "setup of " << c.setupOf << " on " << c.builtAs;
        // A setup that does not fit the class must pass over it silently, without a warning.
        EXPECT_TRUE (log.lines().isEmpty()) << c.setupOf << " on " << c.builtAs << ": " << log.lines().joinIntoString ("\n");
    }
}

// Runs the builders without any setup, so the mouse click flags read here are those left by
// construction. If a constructor changed its flags, components would behave differently although
// the table itself had not changed.
TEST_F (LayoutTypeTableTest, ConstructorsSetTheClicksTheTableReliesOn)
{
    struct Case
    {
        const char* name;
        Factory::Builder builder;
        // The two flags as JUCE defines them: whether the component itself takes clicks, and
        // whether its children may. An "image" lets clicks through itself but not past its
        // children, while an "imageSequence" refuses both.
        bool self, children;
    };
    const Case cases[] = {
        { "gridPanel", &buildLayoutComponent<GridPanel>, true, true },
        { "drawableImage", &buildLayoutComponent<DrawableImage>, false, true },
        { "image", &buildLayoutComponent<Image>, false, true },
        { "interchangeableDrawableImage", &buildLayoutComponent<InterchangeableDrawableImage>, false, true },
        { "imageSequence", &buildLayoutComponent<ImageSequence>, false, false },
        { "opacityModulatedMeter", &buildLayoutComponent<OpacityModulatedMeter>, false, false },
        { "tuner", &buildLayoutComponent<Tuner>, false, false },
        { "liveTuner", &buildLayoutComponent<LiveTuner>, false, false },
    };
    for (const auto& c : cases)
    {
        const auto component = c.builder (args());
        ASSERT_NE (component, nullptr) << c.name;
        // Both variables start with the opposite of the expected value, so the test can pass only
        // if the call really writes them.
        bool self = ! c.self, children = ! c.children;
        component->getInterceptsMouseClicks (self, children);
        EXPECT_EQ (self, c.self) << c.name;
        EXPECT_EQ (children, c.children) << c.name;
    }
}

// An element built on its own has to find its graph when it is added as a child and let go of it
// when it is removed. The link therefore follows the component's place in the tree and needs no
// separate call.
TEST_F (LayoutTypeTableTest, GraphElementsAreBoundToTheirComponentWhenBuilt)
{
    auto graph = build ("graph");
    ASSERT_NE (graph, nullptr);
    for (const auto* name : { "graphGrid", "graphLabels", "graphCurve", "graphRegion", "graphSliderContainer" })
    {
        const auto component = build (name);
        ASSERT_NE (component, nullptr) << name;
        auto* element = dynamic_cast<Graph::Element*> (component.get());
        // The graph handling sits in a second base class, Graph::Element, which can be reached
        // from the component pointer just through a dynamic_cast.
        ASSERT_NE (element, nullptr) << name;
        // Reading a property that was not set gives a void var, which converts to false, so a
        // missing flag fails here.
        EXPECT_TRUE (static_cast<bool> (component->getProperties()["setsOwnBounds"])) << name;
        // JUCE does not take ownership of a child added this way, so the shared pointer still owns
        // the component and it can be checked after its removal.
        graph->addChildComponent (*component);
        EXPECT_EQ (element->getGraph(), graph.get()) << name << " did not find its graph";
        graph->removeChildComponent (component.get());
        EXPECT_EQ (element->getGraph(), nullptr) << name;
    }
}

TEST_F (LayoutTypeTableTest, ASecondRegistrationOfANameKeepsTheFirstAndLogsOnce)
{
    LogCapture log;
    // Offers another builder and setup for a name that is taken. The call must return false and
    // leave the first pair in use.
    EXPECT_FALSE (factory.registerComponentBuilder ("view", &buildLayoutComponent<StatefulView>, &setupLayoutComponent<StatefulView>));
    EXPECT_EQ (log.count ("Builder already registered for view"), 1);
    const auto component = build ("view");
    ASSERT_NE (component, nullptr);
    // The comparison is exact, so a StatefulView from the refused builder would be noticed even if
    // it could stand in for a View.
    EXPECT_EQ (typeid (*component), typeid (View));
}
} // namespace
