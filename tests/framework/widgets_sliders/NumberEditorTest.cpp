// The number editor: its defaults, the typing filter, the arrow keys, typing into the value
// box with a suffix, and the interval a drag hands back.
#include "SlidersFixture.h"

namespace
{
using namespace velmo::layout;
using malvor::test::SlidersFixture;

// The text is white and the background dark grey, with a grey border, so the drawing test can tell
// the pixels of the number from the rest.
const char* const editorStyle = R"(<numberEditor name="e" fontHeight="12">
    <colours normalBackgroundColour="FF202020" overBackgroundColour="FF303030" normalTextColour="FFFFFFFF" overTextColour="FFFFFFFF"
             normalBorderColour="FF808080" textEditorNormalTextColour="FFFFFFFF" textEditorSelectedTextColour="FF000000"
             textEditorSelectedBackgroundColour="FFFFFFFF" shadowColour="00000000" caretColour="FFFFFFFF"
             focusedBorderColour="FFFFFFFF"/></numberEditor>)";

// Builds the editors for these tests in one fixed form, so that pixel and mouse positions mean the
// same in each. A test adds only the attributes and events it is about, then sets the range and
// value itself.
struct NumberEditorTest : SlidersFixture
{
    // The attributes are pasted into the element after its name, so they must be well-formed XML
    // and must not repeat the name. The bounds of 80 by 24 put the centre at 40, 12, where the
    // drag test presses.
    std::shared_ptr<NumberEditor> editor (const juce::String& attributes = {}, const juce::StringArray& events = {})
    {
        auto e = make<NumberEditor> ("<numberEditor name=\"e\" " + attributes + "/>", events);
        applyStyle (*e, editorStyle);
        e->setBounds (0, 0, 80, 24);
        return e;
    }
};

TEST_F (NumberEditorTest, Defaults)
{
    auto e = editor();
    EXPECT_TRUE (e->draggable);
    EXPECT_FALSE (e->useParameterTextConversion);
    EXPECT_TRUE (e->verticalKeysIncrement);
    EXPECT_TRUE (e->horizontalKeysIncrement);
    EXPECT_FALSE (e->separateSliderStep);
    EXPECT_FLOAT_EQ (e->sliderStep, 1.0f);
    EXPECT_EQ (e->maxNumChars, 8);
    EXPECT_EQ (e->allowedChars, "1234567890.,-");
    EXPECT_TRUE (e->useCommaAsDecimalSeparator);
    EXPECT_EQ (e->getSliderStyle(), juce::Slider::LinearBarVertical);
    EXPECT_FALSE (e->getSliderSnapsToMousePosition());
    EXPECT_EQ (e->getProperties()["LayoutComponentId"].toString(), "NumberEditor");
    ASSERT_NE (e->getValueBox(), nullptr);
    EXPECT_EQ (e->getValueBox()->getProperties()["LayoutComponentId"].toString(), "SliderTextBox");
    // Whether the value box can be typed into follows wantsKeyboardFocus: it is off here and on in
    // the second editor below, which sets the attribute.
    EXPECT_FALSE (e->isTextBoxEditable()) << "without keyboard focus the number cannot be typed";

    auto attributes = editor (R"(maxNumChars="3" allowedChars="0123" sliderStep="0.5" draggable="false" valueSuffix="BPM" wantsKeyboardFocus="true")");
    EXPECT_EQ (attributes->maxNumChars, 3);
    EXPECT_EQ (attributes->allowedChars, "0123");
    EXPECT_FLOAT_EQ (attributes->sliderStep, 0.5f);
    EXPECT_FALSE (attributes->draggable);
    EXPECT_EQ (attributes->getTextValueSuffix(), "BPM");
    EXPECT_TRUE (attributes->isTextBoxEditable());
}

TEST_F (NumberEditorTest, TypingFilter)
{
    // Characters that are not allowed are dropped before the length is counted: "12a3" with room
    // for three gives "123", where cutting first would leave "12". With the comma setting on, a
    // comma counts as a point, so a digits-only filter turns "1,5" into "15". A maximum of 0 sets
    // no limit.
    const struct
    {
        int maxNumChars;
        const char* allowed;
        bool comma;
        const char* before;
        const char* typed;
        const char* after;
    } cases[] = {
        { 8, "1234567890.,-", true, "", "1,5", "1.5" },
        { 8, "1234567890.,-", false, "", "1,5", "1,5" },
        { 3, "0123456789", true, "120", "4", "120" },
        { 3, "0123456789", true, "", "12a3", "123" },
        { 0, "", true, "", "x,y", "x.y" },
        { 8, "0123456789", true, "", "1,5", "15" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.typed) + " after \"" + c.before + "\"");
        juce::TextEditor typing;
        typing.setText (c.before, false);
        // The caret goes to the end so that the typed text follows the existing text, as it would
        // for a user.
        typing.setCaretPosition (typing.getTotalNumChars());
        // Passing true hands the filter over to the text editor, which deletes it.
        typing.setInputFilter (new NumberEditorLengthAndCharacterRestriction (c.maxNumChars, c.allowed, c.comma), true);
        typing.insertTextAtCaret (c.typed);
        EXPECT_EQ (typing.getText(), c.after);
    }
}

TEST_F (NumberEditorTest, ArrowKeys)
{
    const struct
    {
        const char* what;
        int key;
        juce::ModifierKeys mods;
        const char* attributes;
        // A key that is not handled must return false, as JUCE then offers it to the parent
        // components. A step that runs into the end of the range still counts as handled: 10 + 500
        // stops at 100.
        bool handled;
        double value;
    } cases[] = {
        { "up", juce::KeyPress::upKey, {}, "", true, 12.0 },
        { "down", juce::KeyPress::downKey, {}, "", true, 8.0 },
        { "right", juce::KeyPress::rightKey, {}, "", true, 12.0 },
        { "left", juce::KeyPress::leftKey, {}, "", true, 8.0 },
        { "shift held", juce::KeyPress::upKey, juce::ModifierKeys::shiftModifier, "", false, 10.0 },
        { "step 0", juce::KeyPress::upKey, {}, R"(sliderStep="0")", false, 10.0 },
        { "vertical keys off", juce::KeyPress::upKey, {}, R"(verticalKeysIncrement="false")", false, 10.0 },
        { "horizontal keys off", juce::KeyPress::leftKey, {}, R"(horizontalKeysIncrement="false")", false, 10.0 },
        { "other key", 'a', {}, "", false, 10.0 },
        { "limited", juce::KeyPress::upKey, {}, R"(sliderStep="500")", true, 100.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The step of 2 is added only where the case brings none of its own, because an XML
        // element may not carry the same attribute twice.
        auto e = editor (juce::String (c.attributes) + (juce::String (c.attributes).contains ("sliderStep") ? "" : R"( sliderStep="2")"));
        // An interval of 0 leaves the range continuous, so the result shows the key's step alone,
        // without any snapping.
        e->setRange (0.0, 100.0, 0.0);
        e->setValue (10.0, juce::dontSendNotification);
        EXPECT_EQ (e->keyPressed (juce::KeyPress (c.key, c.mods, 0)), c.handled);
        EXPECT_DOUBLE_EQ (e->getValue(), c.value);
        // Empties the shared window before the next case builds its editor.
        window.removeAllChildren();
    }
}

TEST_F (NumberEditorTest, TypingIntoTheValueBoxWithASuffix)
{
    auto e = editor (R"(wantsKeyboardFocus="true" valueSuffix="BPM" maxNumChars="3" allowedChars="0123456789")", { "valueChange", "focusGained", "focusLost" });
    e->setRange (40.0, 300.0, 1.0);
    // Set silently, so the starting value leaves no valueChange in the recorded events.
    e->setValue (120.0, juce::dontSendNotification);
    auto* box = e->getValueBox();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getText(), "120BPM");

    box->showEditor();
    auto* typing = box->getCurrentTextEditor();
    ASSERT_NE (typing, nullptr);
    EXPECT_EQ (typing->getText(), "120") << "shown without the suffix";
    EXPECT_EQ (typing->getHighlightedRegion(), juce::Range<int> (0, 3)) << "all selected";
    // Moving the caret drops the selection. With all three digits still selected, the "4" would
    // replace them instead of meeting the length limit.
    typing->setCaretPosition (3);
    typing->insertTextAtCaret ("4");
    EXPECT_EQ (typing->getText(), "120") << "a fourth digit gets nothing in";
    // Selecting everything makes room: the three new digits replace the three old ones, so the
    // limit of three is kept.
    typing->setHighlightedRegion ({ 0, 3 });
    typing->insertTextAtCaret ("135");
    // False means the typed text is not discarded, so closing the editor commits 135.
    box->hideEditor (false);
    EXPECT_DOUBLE_EQ (e->getValue(), 135.0);
    EXPECT_EQ (box->getText(), "135BPM");
    // The order is part of the check: focus is reported lost before the new value is announced.
    // The refused fourth digit leaves no event.
    EXPECT_EQ (received.joinIntoString (" "), "focusGained focusLost:0 valueChange:135.0");
}

// With separateSliderStep on, the slider's interval is swapped for sliderStep while the drag lasts
// and put back on mouse up. Losing the original would leave the owner's range stepping by 5
// instead of 1.
TEST_F (NumberEditorTest, ADragHandsBackTheIntervalItBeganWith)
{
    auto e = editor (R"(separateSliderStep="true" sliderStep="5")", { "valueChange" });
    // The owner sets the range after construction: the interval a drag hands back is this one.
    e->setRange (0.0, 100.0, 1.0);
    e->setValue (50.0, juce::dontSendNotification);
    juce::Array<double> during;
    const juce::Point<float> from { 40.0f, 12.0f };
    e->mouseDown (mouseAt (*e, from, from));
    e->mouseDrag (mouseAt (*e, { 40.0f, 2.0f }, from));
    // Read between drag and release, the only time the temporary interval can be seen.
    during.add (e->getInterval());
    e->mouseUp (mouseAt (*e, { 40.0f, 2.0f }, from));
    EXPECT_DOUBLE_EQ (during[0], 5.0) << "the drag moves in steps of sliderStep";
    EXPECT_DOUBLE_EQ (e->getInterval(), 1.0);
    EXPECT_GT (e->getValue(), 50.0) << "dragged upwards";
    // How far ten pixels move the value is left open; it must only land on a multiple of 5, as the
    // start value 50 does.
    EXPECT_EQ (std::fmod (e->getValue(), 5.0), 0.0);

    // A drag of an editor that is not draggable changes nothing.
    auto fixed = editor (R"(draggable="false")");
    fixed->setRange (0.0, 100.0, 1.0);
    fixed->setValue (50.0, juce::dontSendNotification);
    // The pointer moves 12 pixels up from the centre, more than in the drag above, so an unchanged
    // value is not down to a short movement.
    fixed->mouseDrag (mouseAt (*fixed, { 40.0f, 0.0f }, from));
    EXPECT_DOUBLE_EQ (fixed->getValue(), 50.0);
}

TEST_F (NumberEditorTest, DrawsItsValueBox)
{
    auto e = editor();
    e->setRange (0.0, 100.0, 1.0);
    e->setValue (42.0, juce::dontSendNotification);
    const auto picture = draw (*e);
    // This point lies near the corner, inside the border and away from the text, so it shows the
    // bare background.
    EXPECT_PIXEL (picture, 2, 2, juce::Colour (0xff202020));
    EXPECT_GT (countPixels (picture, juce::Colours::white), 5) << "the text";
    e->setEnabled (false);
    // An opacity of 0.3 gives an alpha of about 0.3 * 255 = 76, which leaves a margin below 100.
    EXPECT_LT (draw (*e).getPixelAt (2, 2).getAlpha(), 100) << "dimmed by the default 0.3";
}
} // namespace
