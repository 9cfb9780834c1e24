/*
 * Tests the controls that show a model property as a meter level, as the two levels of a dual
 * meter or as the visibility of a component. The tests on DisplayControlTest set a property of the
 * display node, connect one control built in code and read the widget back. DisplayViewTest goes
 * through XML instead: skins, a layout and a declaration are loaded, the factory builds the
 * controls, and the model of the base fixture drives them. In both, connecting shows the current
 * value at once, and later changes reach the widget through the connected control.
 */
#include "DisplayControlsFixture.h"

#include "velmo_mvc_controllers/controls/LabelControl.h"
#include "velmo_mvc_controllers/controls/MeterControls.h"
#include "velmo_mvc_controllers/controls/MultiSelectLabelControl.h"
#include "velmo_mvc_controllers/controls/WidgetVisibilityControl.h"

namespace malvor::test
{
namespace
{
using namespace velmo::mvc;
using velmo::layout::BaseMeter;
using velmo::layout::DualPropertyMeter;

// Adds nothing to the fixture; a type of its own gives these tests their own suite name, apart
// from other tests on the same fixture.
struct DisplayControlTest : DisplayControlsFixture
{
};

TEST_F (DisplayControlTest, AMeterPlacesTheValueInThePropertysRangeAndSkew)
{
    // The property and value go in; the range and level are what the meter must hold after the
    // connect.
    struct Case
    {
        const char* property;
        juce::var value;
        float minimum, maximum, level;
    };
    // The level is the property's 0..1 position laid over its range. For "level", -30 in -60..0 is
    // position 0.5 and gives -30 again; -80 and 6 end at the nearest limit. For "skewed", 0.5 with
    // a skew of 2 becomes 0.5 squared, 0.25. A bool sits at one end of its range. For "mode", the
    // value 4 is entry 2 counted from 0 among entries 0..3, hence 2/3.
    const Case cases[] = {
        { "level", -30.0, -60.0f, 0.0f, -30.0f },
        { "level", -80.0, -60.0f, 0.0f, -60.0f },
        { "level", 6.0, -60.0f, 0.0f, 0.0f },
        { "skewed", 0.5, 0.0f, 1.0f, 0.25f },
        { "on", true, -1.0f, 1.0f, 1.0f },
        { "on", false, -1.0f, 1.0f, -1.0f },
        { "onUnranged", true, 0.0f, 0.0f, 0.0f }, // no "min" and "max": the range 0..0
        { "mode", 4, 0.0f, 1.0f, 2.0f / 3.0f },   // the third of four entries
    };

    for (const auto& c : cases)
    {
        // Set before the control exists, so the level read below comes from the connect alone and
        // not from a change notification.
        display->set (c.property, c.value);
        auto meter = makeWidget<BaseMeter>();
        auto control = connected<MeterControl> (displayDefinition<MeterControlDefinition> (c.property, meter));
        EXPECT_EQ (meter->minimum, c.minimum) << c.property << " " << c.value.toString();
        EXPECT_EQ (meter->maximum, c.maximum) << c.property;
        // The level has been through the mapping and 2/3 has no exact float, so it is compared
        // with a tolerance; the limits above must match exactly.
        EXPECT_NEAR (meter->getValue(), c.level, 1.0e-6f) << c.property << " " << c.value.toString();
    }

    // A property without a 0..1 mapping leaves the level alone.
    auto meter = makeWidget<BaseMeter>();
    // A level set beforehand makes a write by the control visible, both from the connect and from
    // the change of "name" below.
    meter->setValue (0.4f);
    auto control = connected<MeterControl> (displayDefinition<MeterControlDefinition> ("name", meter));
    display->set ("name", "other");
    EXPECT_EQ (meter->getValue(), 0.4f);
}

TEST_F (DisplayControlTest, AMeterFollowsThePropertyAndRepaintsOnlyWhenTheLevelMoves)
{
    // The flag decides whether a moved level asks for a repaint; the level itself must follow with
    // either setting.
    for (const bool repaintOnValueChange : { true, false })
    {
        // The first pass leaves the node at -6, so the start value has to be set again.
        display->set ("level", -30.0);
        auto meter = makeWidget<BaseMeter>();
        // Attached before the connect so that the repaints of connecting are counted too. It also
        // makes the meter visible, without which JUCE would drop the repaint requests.
        auto& repaints = countRepaints (*meter);
        auto control = connected<MeterControl> (
            displayDefinition<MeterControlDefinition> ("level", meter, [=] (auto& d) { d.repaintOnValueChange = repaintOnValueChange; }));
        EXPECT_EQ (meter->getValue(), -30.0f);
        // How many repaints connecting takes is left open, so the later checks count from this
        // number.
        const auto afterConnect = repaints.count;
        EXPECT_GE (afterConnect, 1); // the range is always shown

        display->set ("level", -12.0);
        EXPECT_EQ (meter->getValue(), -12.0f);
        EXPECT_EQ (repaints.count, afterConnect + (repaintOnValueChange ? 1 : 0));

        control->updateWidget(); // the same level again
        EXPECT_EQ (repaints.count, afterConnect + (repaintOnValueChange ? 1 : 0));

        control->disconnect();
        display->set ("level", -6.0);
        EXPECT_EQ (meter->getValue(), -12.0f);
        // Connecting again fetches the -6 that was missed while disconnected; no further change of
        // the property is needed.
        control->connect();
        EXPECT_EQ (meter->getValue(), -6.0f);
    }
}

// The control observes the main property alone and reads the second one during an update. A change
// of the second property therefore stays unseen until the main one changes or updateWidget is
// called.
TEST_F (DisplayControlTest, ADualMeterShowsTheSecondPropertyWhenTheMainOneChanges)
{
    display->set ("level", -30.0);
    display->set ("skewed", 0.5);
    auto meter = makeWidget<DualPropertyMeter>();
    auto control = connected<DualPropertyMeterControl> (
        displayDefinition<DualPropertyMeterControlDefinition> ("level", meter, [] (auto& d) { d.secondaryProperty = "skewed"; }));
    // Each side has the range of its own property: -60..0 from "level", 0..1 from "skewed". The
    // second value is 0.25 because the skew of 2 squares the 0.5, and in a range of 0..1 the
    // proportion equals the value.
    EXPECT_EQ (meter->minimum, -60.0f);
    EXPECT_EQ (meter->secondMinimum, 0.0f);
    EXPECT_EQ (meter->secondMaximum, 1.0f);
    EXPECT_EQ (meter->getValue(), -30.0f);
    EXPECT_FLOAT_EQ (meter->getSecondValue(), 0.25f);
    EXPECT_FLOAT_EQ (meter->getSecondProportion(), 0.25f);

    display->set ("skewed", 1.0); // not observed
    EXPECT_FLOAT_EQ (meter->getSecondValue(), 0.25f);

    // The main level stays: only the second one moves, and no repaint is asked for.
    auto& repaints = countRepaints (*meter);
    // Stands in for a change of the main property, so the 1.0 set above is read now.
    control->updateWidget();
    EXPECT_FLOAT_EQ (meter->getSecondValue(), 1.0f);
    EXPECT_EQ (repaints.count, 0);

    // This change waits, and the change of "level" then carries both values into the meter with a
    // single repaint.
    display->set ("skewed", 0.0);
    display->set ("level", -15.0);
    EXPECT_EQ (meter->getValue(), -15.0f);
    EXPECT_EQ (meter->getSecondValue(), 0.0f);
    EXPECT_EQ (repaints.count, 1);

    // Without a second property (or with a name the node lacks) only the main level moves.
    for (const char* secondary : { "", "nothing" })
    {
        auto single = makeWidget<DualPropertyMeter>();
        auto alone = connected<DualPropertyMeterControl> (
            displayDefinition<DualPropertyMeterControlDefinition> ("level", single, [=] (auto& d) { d.secondaryProperty = secondary; }));
        // In the second pass the node already holds -45, so there the level comes from the
        // connect.
        display->set ("level", -45.0);
        EXPECT_EQ (single->getValue(), -45.0f) << secondary;
        EXPECT_EQ (single->secondMaximum, 1.0f) << secondary;
        EXPECT_EQ (single->getSecondValue(), 0.0f) << secondary;
    }
}

TEST_F (DisplayControlTest, VisibilityFollowsABoolOrARadioValue)
{
    // An empty radioValue is a void var, which means that none was declared.
    struct Case
    {
        const char* property;
        juce::var radioValue;
        bool invert;
        juce::var value;
        bool visible;
    };
    // A bool property decides by itself; an int or enum property is compared with the radio value,
    // where the text "2" equals the number 2. The flag "invert" flips the result last: "count" at
    // 2 with radio value "2" matches, and inverted it hides the component.
    const Case cases[] = {
        { "on", {}, false, true, true },     { "on", {}, false, false, false },
        { "on", {}, true, true, false },     { "on", {}, true, false, true },
        { "count", "2", false, 2, true },    { "count", "2", false, 3, false },
        { "count", "2", true, 2, false },    { "count", "2", true, 3, true },
        { "mode", "4", false, 4, true },     { "mode", "4", false, 8, false },
        { "count", {}, false, 1, false }, // no radio value: compared with void, which only 0 equals
        { "count", {}, false, 0, true },
    };

    for (const auto& c : cases)
    {
        auto component = std::make_shared<juce::Component>();
        // Starts in the opposite state, so the expected one can only come from the control.
        component->setVisible (! c.visible);
        display->set (c.property, c.value);
        auto control = connected<WidgetVisibilityControl> (displayDefinition<WidgetVisibilityControlDefinition> (c.property, component, [&c] (auto& d) {
            d.radioValue = c.radioValue;
            d.invert = c.invert;
        }));
        EXPECT_EQ (component->isVisible(), c.visible) << c.property << " " << c.value.toString() << " " << c.invert;
    }
}

TEST_F (DisplayControlTest, VisibilityIgnoresOtherTypesAndStopsWhenDisconnected)
{
    // The property "amount" is a double, which this control does not act on. Both start states and
    // both values are tried, so neither a fixed result nor a reading of 0 and 1 as false and true
    // would pass.
    for (const bool invert : { false, true })
        for (const bool shown : { false, true })
        {
            auto component = std::make_shared<juce::Component>();
            component->setVisible (shown);
            auto control = connected<WidgetVisibilityControl> (
                displayDefinition<WidgetVisibilityControlDefinition> ("amount", component, [=] (auto& d) { d.invert = invert; }));
            display->set ("amount", 1.0);
            display->set ("amount", 0.0);
            EXPECT_EQ (component->isVisible(), shown);
        }

    // A new JUCE component is hidden, so its being visible after the connect is the control's
    // doing.
    auto component = std::make_shared<juce::Component>();
    display->set ("on", true);
    auto control = connected<WidgetVisibilityControl> (displayDefinition<WidgetVisibilityControlDefinition> ("on", component));
    EXPECT_TRUE (component->isVisible());
    control->disconnect();
    display->set ("on", false);
    EXPECT_TRUE (component->isVisible());
    // The false set while disconnected takes effect here.
    control->connect();
    EXPECT_FALSE (component->isVisible());
}

// The factory makes each display control from its declaration, and each finds its widget by id.
struct DisplayViewTest : DisplayControlsFixture
{
    // Stays null when SetUp fails to build the view.
    std::shared_ptr<ViewController> root;

    void SetUp() override
    {
        // The layout's widgets ask for the style "plain", so each widget type used there has an
        // entry of that name. This has to be in place before makeRoot builds them.
        manager->getLayoutFactory()->getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(
            <skins name="Skins"><skin name="Default" defaultSkin="true">
              <colourPalette><colours/><defaultColours/></colourPalette>
              <styles><view name="plain"/><textLabel name="plain"/><multiTextLabel name="plain"/><barMeter name="plain"/></styles>
            </skin></skins>)"));
        addView ("ctlDisplayPanel.xml", R"(
          <textLabel name="gainLabel" styleName="plain" bounds="x:0px, y:0px, w:80px, h:20px"/>
          <textLabel name="waveLabel" styleName="plain" bounds="x:0px, y:30px, w:80px, h:20px"/>
          <barMeter name="gainMeter" styleName="plain" bounds="x:100px, y:0px, w:20px, h:80px"/>
          <view name="powerPanel" styleName="plain" bounds="x:0px, y:100px, w:80px, h:20px"/>)");
        // The widget attributes refer to the names in the layout. Two controls share "gainLabel",
        // one for its text and one for its style, and "nobody" has no widget on purpose. The order
        // matters, since a test fetches a control by its position.
        files.add ("ctlDisplayPanel.def.xml", R"(
          <viewController name="ctlDisplayPanel" layout="ctlDisplayPanel.xml">
            <controls>
              <labelControl widget="gainLabel" property="gain" numDecimals="2"/>
              <labelControl widget="waveLabel" property="wave" toUpperCase="true"/>
              <meterControl widget="gainMeter" property="gain" repaintOnValueChange="false"/>
              <widgetVisibilityControl widget="powerPanel" property="power" invert="true"/>
              <multiSelectLabelControl widget="gainLabel" property="power" selectStyles="bold"/>
              <labelControl widget="nobody" property="gain"/>
            </controls>
          </viewController>)");
        root = makeRoot ("ctlDisplayPanel.def.xml");
        ASSERT_NE (root, nullptr);
        // The control without a widget counts as well: a missing widget is logged but does not
        // keep the control from being made.
        ASSERT_EQ (root->getControls().size(), 6u);
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, when there may be no view
        // to unload.
        if (root != nullptr)
            root->unloadView();
    }
};

TEST_F (DisplayViewTest, DeclaredControlsShowTheModel)
{
    auto gain = std::dynamic_pointer_cast<juce::Label> (root->getComponent ("gainLabel"));
    auto wave = std::dynamic_pointer_cast<juce::Label> (root->getComponent ("waveLabel"));
    auto meter = std::dynamic_pointer_cast<BaseMeter> (root->getComponent ("gainMeter"));
    auto panel = root->getComponent ("powerPanel");
    // Fatal, because the pointers are dereferenced below; a widget of another class than expected
    // also ends here as null.
    ASSERT_TRUE (gain && wave && meter && panel);
    // Position 4, counted from 0, is the fifth declared control.
    EXPECT_NE (findControl<MultiSelectLabelControl> (*root, 4), nullptr);

    EXPECT_EQ (gain->getText(), "0.50");
    EXPECT_EQ (wave->getText(), "C");
    EXPECT_FLOAT_EQ (meter->getValue(), 0.5f);
    // The declaration inverts "power", so the panel shows while it is false and hides once it is
    // set to true below.
    EXPECT_TRUE (panel->isVisible());

    model()->set ("gain", 0.25);
    model()->set ("wave", 8);
    model()->set ("power", true);
    EXPECT_EQ (gain->getText(), "0.25");
    EXPECT_EQ (wave->getText(), "D");
    EXPECT_FLOAT_EQ (meter->getValue(), 0.25f);
    EXPECT_FALSE (panel->isVisible());

    // A typed edit goes the other way, from the label into the model, and the meter bound to the
    // same property follows. It is the single undo entry, as the direct sets above recorded none.
    gain->setText ("0.75", juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (static_cast<double> (model()->get ("gain")), 0.75);
    EXPECT_FLOAT_EQ (meter->getValue(), 0.75f);
    EXPECT_EQ (history->getUndoActions().size(), 1u);

    EXPECT_EQ (log.count ("getComponent(nobody) cannot find component "), 1);
}
} // namespace
} // namespace malvor::test
