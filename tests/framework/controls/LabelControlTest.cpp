/*
 * Tests the controls that show a property as the text of a label, as one item of a multi-text
 * label or as font styles, and the way typed text returns to the property. The text comes from the
 * first rule that fits: the entry name of an enum, the property's own conversion, a double with
 * its decimals, then the plain value. Typed edits become undo entries, while showing a value must
 * never write back. Many tests share one plain label, so their loops disconnect a control before
 * connecting the next.
 */
#include "DisplayControlsFixture.h"

#include "velmo_mvc_controllers/controls/LabelControl.h"
#include "velmo_mvc_controllers/controls/MultiSelectLabelControl.h"
#include "velmo_mvc_controllers/controls/MultiTextLabelControl.h"

namespace malvor::test
{
namespace
{
using namespace velmo::mvc;
using velmo::layout::MultiTextLabel;

// Offers a plain JUCE label and a three-item label as targets; the styled labels are made in the
// test that needs them.
struct LabelControlTest : DisplayControlsFixture
{
    std::shared_ptr<juce::Label> label = std::make_shared<juce::Label>();

    /** A multi-text label of three items, the middle one coloured. */
    std::shared_ptr<MultiTextLabel> threeItems() const
    {
        auto made = makeWidget<MultiTextLabel>();
        for (const char* text : { "a", "b", "c" })
        {
            MultiTextLabel::TextItem item;
            item.text = text;
            made->addTextItem (item);
        }
        // Changes a copy of the item and puts it back. The colour later tells whether a control
        // replaced the whole item or just its text.
        auto middle = made->getTextItem (1);
        middle.colour = juce::Colours::red;
        made->setTextItem (1, middle);
        return made;
    }
};

/** Gives the flags a text label keeps to itself. */
struct ProbeTextLabel final : velmo::layout::TextLabel
{
    using TextLabel::TextLabel;
    // These getters reach flags the base class keeps from outside code; the highlight flag has an
    // accessible getter already.
    bool isBold() const { return bold; }
    bool isItalic() const { return italic; }
    bool isUnderlined() const { return underlined; }
};

TEST_F (LabelControlTest, NumbersShowWithTheirDecimalsInLabelsAndMultiTextItems)
{
    struct Case
    {
        int numDecimals;
        double value;
        const char* text;
    };
    // A value no larger than one step of the last decimal shows as zero: with 2 decimals 0.01
    // gives "0.00", with 1 decimal 0.05 lies below 0.1 and gives "0.0". This also keeps the minus
    // sign off -0.004. With -1 or 0 decimals that limit would be 10 or 1 and swallow values such
    // as 0.5, so the test is not applied there.
    const Case cases[] = {
        { 2, 0.004, "0.00" }, { 2, -0.004, "0.00" }, { 2, 0.01, "0.00" }, { 2, 1.234, "1.23" }, { 2, -3.5, "-3.50" },
        { 1, -40.0, "-40.0" }, { 1, 0.05, "0.0" },
        // Without decimals the value shows plainly: no zero test up to 10 or 1.
        { -1, 0.5, "0.5" }, { -1, 0.05, "0.05" }, { -1, -7.25, "-7.25" }, { 0, 0.5, "0.5" },
    };

    for (const auto& c : cases)
    {
        display->set ("amount", c.value);
        auto labelControl = connected<LabelControl> (
            displayDefinition<LabelControlDefinition> ("amount", label, [&c] (auto& d) { d.numDecimals = c.numDecimals; }));
        EXPECT_EQ (label->getText(), c.text) << c.numDecimals << " " << c.value;

        // The same value and decimals must give the same text in an item, with the item's colour
        // and its neighbours "a" and "c" left as they were.
        auto items = threeItems();
        auto itemControl = connected<MultiTextLabelControl> (displayDefinition<MultiTextLabelControlDefinition> ("amount", items, [&c] (auto& d) {
            d.numDecimals = c.numDecimals;
            d.textItemIndex = 1;
        }));
        EXPECT_EQ (items->getTextItem (1).text, c.text) << c.numDecimals << " " << c.value;
        EXPECT_EQ (items->getTextItem (1).colour, juce::Colours::red);
        EXPECT_EQ (items->getText(), juce::String ("a") + c.text + "c");
        // The label is shared by all cases, so its control has to let go before the next one
        // connects; the items are made anew each time.
        labelControl->disconnect();
    }
}

TEST_F (LabelControlTest, TheFirstRuleThatAppliesChoosesTheText)
{
    // The flags "upper" and "useConversion" go into the definition; the text is what the label
    // must show.
    struct Case
    {
        const char* property;
        juce::var value;
        bool upper;
        bool useConversion;
        const char* text;
    };
    // Upper case applies to entry names, conversion texts and plain text. The property "depth" has
    // a conversion with texts for its ends, so 0 reads "off" and 10 reads "full", while 2.5 in
    // between stays a number.
    const Case cases[] = {
        { "mode", 1, true, true, "EXPRESSION 1" }, // enum entry text
        { "mode", 4, false, true, "Wah" },
        { "depth", 0.0, true, true, "OFF" }, // the property's own conversion, its end texts
        { "depth", 10.0, false, true, "full" },
        { "depth", 2.5, false, true, "2.5" },
        { "depth", 2.5, true, false, "2.50" }, // conversion not used: the number rule, never upper-cased
        { "count", 10, false, true, "10" },    // plain text of the value
        { "name", "amp", true, true, "AMP" },
    };

    for (const auto& c : cases)
    {
        display->set (c.property, c.value);
        auto control = connected<LabelControl> (displayDefinition<LabelControlDefinition> (c.property, label, [&c] (auto& d) {
            d.toUpperCase = c.upper;
            d.useTextConversion = c.useConversion;
            // Set in all cases to show when it is ignored: 2.5 becomes "2.50" only with the
            // conversion switched off, and the int 10 does not become "10.00".
            d.numDecimals = 2;
        }));
        EXPECT_EQ (label->getText(), c.text) << c.property << " " << c.value.toString();
        control->disconnect();
    }
}

TEST_F (LabelControlTest, ATypedEditIsOneUndoEntryAndShowingAValueNeverWrites)
{
    // Counts the changes of "amount" from any source, so a write by the control would show up
    // beside the test's own.
    int writes = 0;
    display->addObserver (ModelObserverSpec ("amount", ModelObserverSpec::didChangeLate, [&] { ++writes; }));
    auto control = connected<LabelControl> (displayDefinition<LabelControlDefinition> ("amount", label, [] (auto& d) { d.numDecimals = 2; }));

    // The label rounds to "1.23". Were that text taken as an edit, the node would lose its third
    // decimal and a second write would be counted.
    display->set ("amount", 1.234);
    EXPECT_EQ (label->getText(), "1.23");
    EXPECT_EQ (writes, 1); // the set itself: the label's update came back as no edit
    EXPECT_TRUE (history->getUndoActions().empty());

    // With a synchronous notification the label tells its listeners inside setText, as it would
    // after typing. The value is stored and then shown by the number rule, hence "2.50".
    label->setText ("2.5", juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (static_cast<double> (display->get ("amount")), 2.5);
    EXPECT_EQ (label->getText(), "2.50");
    ASSERT_EQ (history->getUndoActions().size(), 1u);

    // The text differs from the shown "2.50", so the label does report an edit; it is the
    // comparison of the values that drops it.
    label->setText ("2.500", juce::sendNotificationSync); // the same value: no entry
    EXPECT_EQ (history->getUndoActions().size(), 1u);

    label->setText ("abc", juce::sendNotificationSync); // no number reads as 0
    EXPECT_DOUBLE_EQ (static_cast<double> (display->get ("amount")), 0.0);
    EXPECT_EQ (history->getUndoActions().size(), 2u);

    // An edit reported by a disabled label is ignored, so the node keeps its 0.
    label->setEnabled (false);
    label->setText ("9", juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (static_cast<double> (display->get ("amount")), 0.0);
    label->setEnabled (true);

    // Steps back from 0 to 2.5 and from there to 1.234, the full value and not the rounded one on
    // display.
    EXPECT_TRUE (history->undo());
    EXPECT_TRUE (history->undo());
    EXPECT_DOUBLE_EQ (static_cast<double> (display->get ("amount")), 1.234);
    EXPECT_EQ (label->getText(), "1.23");

    // After this the label no longer follows: it keeps the typed "7" while the node goes to 3.
    control->disconnect();
    label->setText ("7", juce::sendNotificationSync);
    display->set ("amount", 3.0);
    EXPECT_DOUBLE_EQ (static_cast<double> (display->get ("amount")), 3.0);
    EXPECT_EQ (label->getText(), "7");
}

TEST_F (LabelControlTest, TypedTextReadsBackThroughTheRuleThatShowsIt)
{
    struct Case
    {
        const char* property;
        const char* typed;
        juce::var stored;
    };
    // Each typed value differs from the property's default (5, "amp", 1 and 0), since an unchanged
    // value would leave no undo entry and upset the count at the end.
    const Case cases[] = {
        { "depth", "7.5", 7.5 },          // through the conversion
        { "name", "Crunch", "Crunch" },   // plain text
        { "mode", "8", 8 },               // enum: the text, coerced by the property's type
        { "count", "12", 12 },
    };
    for (const auto& c : cases)
    {
        auto control = connected<LabelControl> (
            displayDefinition<LabelControlDefinition> (c.property, label, [] (auto& d) { d.useTextConversion = true; }));
        label->setText (c.typed, juce::sendNotificationSync);
        EXPECT_EQ (display->get (c.property), c.stored) << c.property;
        control->disconnect();
    }
    // One entry for each of the four edits.
    EXPECT_EQ (history->getUndoActions().size(), 4u);
}

TEST_F (LabelControlTest, WithoutAPropertyTheLabelIsNeverTouched)
{
    label->setText ("kept", juce::dontSendNotification);
    // The node has no such property, so there is neither a value to show nor a place to write the
    // typed text.
    auto control = connected<LabelControl> (displayDefinition<LabelControlDefinition> ("missing", label));
    label->setText ("typed", juce::sendNotificationSync);
    EXPECT_EQ (label->getText(), "typed");
    EXPECT_TRUE (history->getUndoActions().empty());
}

TEST_F (LabelControlTest, MultiTextItemsUseOnlyThePropertysOwnConversion)
{
    auto items = threeItems();
    // Binds one item of the shared label to a property; the three controls made below stay
    // connected side by side.
    const auto connectItem = [&] (const char* property, int index, bool useConversion) {
        return connected<MultiTextLabelControl> (displayDefinition<MultiTextLabelControlDefinition> (property, items, [=] (auto& d) {
            d.textItemIndex = index;
            d.useTextConversion = useConversion;
            d.textConversion = "frequency"; // a declared conversion plays no part
        }));
    };

    display->set ("depth", 0.0);
    // The conversion is switched off here, yet 0 still shows as "off": for items the property's
    // own conversion applies whatever the flag says.
    auto depth = connectItem ("depth", 0, false);
    EXPECT_EQ (items->getTextItem (0).text, "off");
    display->set ("depth", 2.5);
    EXPECT_EQ (items->getTextItem (0).text, "2.5");

    auto mode = connectItem ("mode", 2, true);
    EXPECT_EQ (items->getTextItem (2).text, "Expression 1");
    // Item 0 comes from "depth" and item 2 from "mode"; item 1 has no control and keeps its "b".
    EXPECT_EQ (items->getText(), "2.5bExpression 1");

    // The label has items 0 to 2, so index 7 changes no text and is logged. How often it is tried
    // is left open, hence the check for at least one message.
    auto outside = connectItem ("count", 7, true);
    EXPECT_EQ (items->getText(), "2.5bExpression 1");
    EXPECT_GE (log.count ("getTextItem(7) index out of bounds "), 1);
}

TEST_F (LabelControlTest, OnlyAMultiTextLabelOfExactlyThatClassIsTaken)
{
    // Adds nothing but a new type, so a refusal can rest on the class alone.
    struct DerivedLabel : MultiTextLabel
    {
        using MultiTextLabel::MultiTextLabel;
    };
    auto derived = std::make_shared<DerivedLabel> (widgetArgs());
    MultiTextLabel::TextItem item;
    item.text = "kept";
    derived->addTextItem (item);

    // The control still connects, but without a widget, so the value of "name" never reaches the
    // item.
    auto control = connected<MultiTextLabelControl> (displayDefinition<MultiTextLabelControlDefinition> ("name", derived));
    EXPECT_EQ (control->getWidget(), nullptr);
    EXPECT_EQ (derived->getTextItem (0).text, "kept");
}

TEST_F (LabelControlTest, MultiSelectSwitchesTheListedStyles)
{
    struct Case
    {
        const char* property;
        const char* styles;
        juce::var radioValue;
        bool invert;
        juce::var value;
        bool bold, underline;
    };
    // A bool or a match with the radio value selects the styles, and "invert" flips that: "mode"
    // at 4 with radio value "4" matches, so inverted it leaves the underline off. Style names must
    // match exactly; in "Bold, underline" the capital letter and the blank after the comma both
    // spoil the match.
    const Case cases[] = {
        { "on", "bold,underline", {}, false, true, true, true },
        { "on", "bold,underline", {}, false, false, false, false },
        { "on", "bold,underline", {}, true, true, false, false },
        { "on", "bold,underline", {}, true, false, true, true },
        { "count", "bold", "2", false, 2, true, false }, // the text "2" equals the number 2
        { "count", "bold", "2", false, 3, false, false },
        { "mode", "underline", "4", true, 4, false, false },
        { "amount", "bold,underline", "1", false, 1.0, false, false }, // a double: "invert" alone decides
        { "amount", "bold,underline", "1", true, 1.0, true, true },
        { "on", "Bold, underline", {}, false, true, false, false }, // no such names
        { "on", "", {}, false, true, false, false },
    };

    for (const auto& c : cases)
    {
        // A new label for each case, so no style carries over from the one before.
        auto probe = makeWidget<ProbeTextLabel>();
        display->set (c.property, c.value);
        auto control = connected<MultiSelectLabelControl> (displayDefinition<MultiSelectLabelControlDefinition> (c.property, probe, [&c] (auto& d) {
            d.selectStyles = c.styles;
            d.radioValue = c.radioValue;
            d.invert = c.invert;
        }));
        EXPECT_EQ (probe->isBold(), c.bold) << c.property << " " << c.styles << " " << c.value.toString();
        EXPECT_EQ (probe->isUnderlined(), c.underline) << c.property << " " << c.styles << " " << c.value.toString();
        // No case lists these two styles, so they must stay off throughout.
        EXPECT_FALSE (probe->isItalic());
        EXPECT_FALSE (probe->isHighlighted());
    }

    // It follows the property, and leaves any other widget alone.
    auto probe = makeWidget<ProbeTextLabel>();
    // The last case left "on" at true, so both styles already come on with the connect; the change
    // to false is the first one this control sees.
    auto control = connected<MultiSelectLabelControl> (
        displayDefinition<MultiSelectLabelControlDefinition> ("on", probe, [] (auto& d) { d.selectStyles = "italic,highlight"; }));
    display->set ("on", true);
    EXPECT_TRUE (probe->isItalic() && probe->isHighlighted());
    display->set ("on", false);
    EXPECT_FALSE (probe->isItalic() || probe->isHighlighted());
    auto plain = connected<MultiSelectLabelControl> (
        displayDefinition<MultiSelectLabelControlDefinition> ("on", label, [] (auto& d) { d.selectStyles = "bold"; }));
    display->set ("on", false);
    // The property is false before this, so it is a real change to the value that would turn bold
    // on if the control accepted a plain label.
    display->set ("on", true);
    EXPECT_FALSE (label->getFont().isBold());
}
} // namespace
} // namespace malvor::test
