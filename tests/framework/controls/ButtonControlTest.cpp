/*
 * Checks that button and switch controls tie a widget to a model property in both directions: a
 * change of the property shows on the widget, and a click or key writes the property. The button
 * tests build one control at a time around a shared button, and those that loop over a table
 * disconnect it before the next row uses the button again. The switch tests load a view from XML
 * text and pick its controls by index. Undo entries are counted as well, because a switch click
 * must add one and the keys none.
 */
#include "ControlsFixture.h"

namespace malvor::test
{
namespace
{
using namespace velmo::mvc;

struct ButtonControlTest : ControlsFixture
{
    std::shared_ptr<juce::TextButton> button = std::make_shared<juce::TextButton>();
};

TEST_F (ButtonControlTest, OnOffClickInvertsTheModelAndKeysEditWithoutUndo)
{
    auto control = connected<ButtonOnOffControl> (definitionFor<WidgetControlDefinition> ("power", button));
    EXPECT_FALSE (button->getToggleState());

    control->buttonClicked (button.get());
    EXPECT_TRUE (model()->get<bool> ("power"));
    EXPECT_TRUE (button->getToggleState()); // through the property observer

    // Return counts as a click even with Shift held, so power goes from true back to false.
    // Backspace below is refused, and power is set to true again before Delete, since a reset to
    // false would otherwise prove nothing.
    EXPECT_TRUE (control->keyPressed (juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0), button.get()));
    EXPECT_FALSE (model()->get<bool> ("power"));
    EXPECT_FALSE (control->keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey), button.get()));
    model()->set ("power", true);
    EXPECT_TRUE (control->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey), button.get()));
    EXPECT_FALSE (model()->get<bool> ("power"));
    // The list covers the whole test, so the direct buttonClicked call at the top must not have
    // left an entry either.
    EXPECT_TRUE (history->getUndoActions().empty());
}

TEST_F (ButtonControlTest, MomentaryButtonFlashesOnOutsideChangesAndLightsDuringGestures)
{
    auto control = connected<MomentaryButtonOnOffControl> (definitionFor<WidgetControlDefinition> ("power", button));
    EXPECT_FALSE (button->getToggleState()); // connecting never flashes

    // Taken before the change, so the difference measured below covers the whole flash, which must
    // last at least 100 ms. The light then goes out although power is still true: this button
    // shows that a change happened, not the value.
    const auto started = juce::Time::getMillisecondCounter();
    model()->set ("power", true);
    EXPECT_TRUE (button->getToggleState());
    EXPECT_TRUE (waitFor ([&] { return ! button->getToggleState(); }));
    EXPECT_GE (juce::Time::getMillisecondCounter() - started, 100u);

    // Another control's gesture on the property keeps it lit until the gesture ends.
    model()->beginGesture ("power");
    EXPECT_TRUE (button->getToggleState());
    model()->endGesture ("power");
    EXPECT_FALSE (button->getToggleState());

    // Power is true here, so setting it to false is a real change that would light the button if
    // the control were still listening.
    control->disconnect();
    model()->set ("power", false);
    EXPECT_FALSE (button->getToggleState());
}

TEST_F (ButtonControlTest, RadioButtonsLightForTheirValueAndWriteIt)
{
    struct Case
    {
        const char* property;
        juce::var radioValue, reclick;
        // Comma-separated values that light the button. When given, they decide instead of
        // radioValue: with 1,2,3 and radioValue 0, a shown 3 is lit, yet the click still writes 0.
        const char* valuesWhenOn;
        juce::var shown;
        bool lit;
        juce::var clickWrites; // void: a display-only button
    };
    // A default var is void, and a void clickWrites is what the loop turns into the displayOnly
    // flag.
    const juce::var displayOnly;
    const Case cases[] = {
        { "hold", "1", {}, "", 1, true, 1 },       // the int equals the text of the same number
        { "hold", "5", {}, "", 1, false, 5 },
        { "search", "today", "none", "", "today", true, "none" },
        { "search", "today", "none", "", "amp", false, "today" },
        { "hold", "0", {}, "1,2,3", 3, true, 0 },
        { "hold", "0", {}, "1,2,3", 4, false, 0 },
        { "hold", "0", {}, "1, 2, 3", 2, false, 0 }, // the blank stays in the entry
        { "hold", "4", {}, "", 2, false, displayOnly },
    };

    for (const auto& c : cases)
    {
        // Set before the control exists, so the state checked below comes from connecting and not
        // from a later change of the property.
        model()->set (c.property, c.shown);
        auto definition = definitionFor<ButtonRadioControlDefinition> (c.property, button);
        definition->radioValue = c.radioValue;
        definition->radioValueOnReclick = c.reclick;
        // Splits at commas without trimming: "1, 2, 3" gives "1", " 2" and " 3", so a shown 2
        // finds no match. An empty text gives an empty list.
        definition->valuesWhenOn = juce::StringArray::fromTokens (c.valuesWhenOn, ",", {});
        definition->displayOnly = c.clickWrites.isVoid();
        auto control = connected<ButtonRadioControl> (definition);
        EXPECT_EQ (button->getToggleState(), c.lit) << c.property << " showing " << c.shown.toString();

        control->buttonClicked (button.get());
        const auto expected = c.clickWrites.isVoid() ? c.shown : c.clickWrites;
        EXPECT_EQ (model()->get (c.property).toString(), expected.toString()) << c.property << " showing " << c.shown.toString();
        // The button is shared by all rows, so the old control has to let go before the next row
        // sets a property.
        control->disconnect();
    }
}

// Display-only stops the click, as the last row of the table above shows, but not the keys: Return
// writes radioValue and Delete writes 0.
TEST_F (ButtonControlTest, RadioKeysWriteEvenWhenDisplayOnly)
{
    auto definition = definitionFor<ButtonRadioControlDefinition> ("hold", button);
    definition->radioValue = "4";
    definition->displayOnly = true;
    auto control = connected<ButtonRadioControl> (definition);

    EXPECT_TRUE (control->keyPressed (juce::KeyPress (juce::KeyPress::returnKey), button.get()));
    EXPECT_EQ (static_cast<int> (model()->get ("hold")), 4);
    EXPECT_TRUE (button->getToggleState());
    EXPECT_TRUE (control->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey), button.get()));
    EXPECT_EQ (static_cast<int> (model()->get ("hold")), 0);
}

TEST_F (ButtonControlTest, TextButtonsShowTheValueOrTheirTwoTexts)
{
    struct Case
    {
        const char* property;
        juce::var value;
        const char* on;
        const char* off;
        // Picks the definition class. Texts that are there but empty fall back to the value, so
        // steps 1 shows "1", as does a plain definition; a true bool also reads "1" there.
        bool ownTexts;
        const char* shown;
    };
    const Case cases[] = {
        { "power", true, "ASSIGNED", "ASSIGN", true, "ASSIGNED" },
        { "power", false, "ASSIGNED", "ASSIGN", true, "ASSIGN" },
        { "steps", 1, "", "", true, "1" },
        { "search", "recent", "", "", false, "recent" },
        { "search", "", "", "", false, "" },
        { "power", true, "", "", false, "1" },
    };

    for (const auto& c : cases)
    {
        model()->set (c.property, c.value);
        std::shared_ptr<WidgetControlDefinition> definition;
        if (c.ownTexts)
        {
            auto texts = definitionFor<ButtonTextControlDefinition> (c.property, button);
            texts->buttonOnTextValue = c.on;
            texts->buttonOffTextValue = c.off;
            definition = texts;
        }
        else
            definition = definitionFor<WidgetControlDefinition> (c.property, button);

        // A text that no row expects, so a control that sets nothing on connecting fails, even in
        // the row whose expected text is empty.
        button->setButtonText ("before");
        auto control = connected<ButtonTextControl> (definition);
        EXPECT_EQ (button->getButtonText(), juce::String (c.shown)) << c.property << " " << c.value.toString();
        control->disconnect();
    }
}

//==============================================================================
// Switches need the layout's own widget: one view with a switch per pair.
struct SwitchControlTest : ControlsFixture
{
    std::shared_ptr<ViewController> root;

    void SetUp() override
    {
        addView ("ctlSwitches.xml", R"(
          <switch name="boolSwitch" styleName="plain" bounds="x:0px, y:0px, w:40px, h:20px"/>
          <switch name="enumSwitch" styleName="plain" bounds="x:0px, y:30px, w:40px, h:20px"/>
          <switch name="listSwitch" styleName="plain" bounds="x:0px, y:60px, w:40px, h:20px"/>
          <switch name="intSwitch" styleName="plain" bounds="x:0px, y:90px, w:40px, h:20px"/>
          <fixtureButton name="notASwitch" styleName="plain" bounds="x:0px, y:120px, w:40px, h:20px"/>
          <switch name="shownSwitch" styleName="plain" bounds="x:0px, y:150px, w:40px, h:20px"/>)");
        // The order of the controls matters, since the tests find them by index from 0 to 5. The
        // entry for notASwitch still makes a control and counts towards the six, but its widget
        // stays null.
        files.add ("ctlSwitches.def.xml", R"(
          <viewController name="ctlSwitches" layout="ctlSwitches.xml">
            <controls>
              <switchControl widget="boolSwitch" property="power"/>
              <switchControl widget="enumSwitch" property="tri"/>
              <switchControl widget="listSwitch" property="tri" valuesWhenOn="1,2" valueOn="2" valueOff="0"/>
              <switchControl widget="intSwitch" property="steps"/>
              <switchControl widget="notASwitch" property="power"/>
              <switchControl widget="shownSwitch" property="power" displayOnly="true"/>
            </controls>
          </viewController>)");
        root = makeRoot ("ctlSwitches.def.xml");
        ASSERT_NE (root, nullptr);
        ASSERT_EQ (root->getControls().size(), 6u);
    }

    void TearDown() override
    {
        // TearDown also runs when an ASSERT in SetUp has failed, and then root may be null.
        if (root != nullptr)
            root->unloadView();
    }
};

TEST_F (SwitchControlTest, FourPairsShowAndWrite)
{
    struct Case
    {
        int control;
        const char* property;
        juce::var value;
        bool on;
        juce::var clickWrites;
    };
    // Control 1 has no value list and is on at 1 only, yet a click at 2 writes 0, as it does at 1.
    // Control 2 is on at 1 and 2, writes its valueOff 0 from either, and its valueOn 2 from 0.
    // Control 3 is on at 5 as well, but turning it on writes 1.
    const Case cases[] = {
        { 0, "power", false, false, true },
        { 0, "power", true, true, false },
        { 1, "tri", 0, false, 1 },
        { 1, "tri", 1, true, 0 },
        { 1, "tri", 2, false, 0 },
        { 2, "tri", 1, true, 0 },
        { 2, "tri", 2, true, 0 },
        { 2, "tri", 0, false, 2 },
        { 3, "steps", 0, false, 1 },
        { 3, "steps", 5, true, 0 },
    };

    for (const auto& c : cases)
    {
        model()->set (c.property, c.value);
        auto control = findControl<SwitchControl> (*root, c.control);
        auto* sw = control->getWidget();
        ASSERT_NE (sw, nullptr);
        EXPECT_EQ (sw->getState(), c.on) << c.property << " " << c.value.toString();
        // Counted after the property is set, so that the one entry expected below can only come
        // from the click.
        const auto entries = history->getUndoActions().size();
        control->switchClicked (sw);
        EXPECT_EQ (model()->get (c.property).toString(), c.clickWrites.toString()) << c.property << " " << c.value.toString();
        EXPECT_EQ (history->getUndoActions().size(), entries + 1);
    }

    // Return writes as a click does, Delete resets; neither is undoable.
    auto control = findControl<SwitchControl> (*root, 0);
    const auto entries = history->getUndoActions().size();
    model()->set ("power", false);
    EXPECT_TRUE (control->keyPressed (juce::KeyPress (juce::KeyPress::returnKey), control->getWidget()));
    EXPECT_TRUE (model()->get<bool> ("power"));
    EXPECT_TRUE (control->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey), control->getWidget()));
    EXPECT_FALSE (model()->get<bool> ("power"));
    EXPECT_EQ (history->getUndoActions().size(), entries);

    EXPECT_EQ (findControl<SwitchControl> (*root, 4)->getWidget(), nullptr); // a button is no switch
}

TEST_F (SwitchControlTest, ADisplayOnlySwitchShowsThePropertyAndNeverWritesIt)
{
    auto control = findControl<SwitchControl> (*root, 5);
    auto* sw = control->getWidget();
    ASSERT_NE (sw, nullptr);
    for (const bool power : { false, true })
    {
        model()->set ("power", power);
        EXPECT_EQ (sw->getState(), power);
        const auto entries = history->getUndoActions().size();
        control->switchClicked (sw);
        // The keys must report themselves as unhandled, unlike those of a display-only radio
        // button, which still write.
        EXPECT_FALSE (control->keyPressed (juce::KeyPress (juce::KeyPress::returnKey), sw));
        EXPECT_FALSE (control->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey), sw));
        EXPECT_EQ (model()->get<bool> ("power"), power);
        EXPECT_EQ (sw->getState(), power);
        EXPECT_EQ (history->getUndoActions().size(), entries);
    }
}
} // namespace
} // namespace malvor::test
