// The top bar's own widgets: the master volume knob (its sizes and colours with the shipped
// style, its drag events and the late "focusLost"), the name editor with its filter (the kinds'
// characters and lengths, the space rules for typing, pasting and deleting, the clean text) and
// the whitespace clean-up it uses.
#include "Product/Resources/ApplicationResources.h"
#include "app/core/RepeatedWhitespace.h"
#include "app/ui/layout/LayoutTypes.h"
#include "app/ui/layout/MalvorNameInputFilter.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "app/ui/layout/MasterVolumeKnob.h"
#include "framework/widgets_basic/BasicWidgetsFixture.h"

#include <gtest/gtest.h>

namespace
{
using velmo::malvor::common::layout::MalvorNameInputFilter;
using velmo::malvor::common::layout::MalvorNameTextEditor;
using velmo::malvor::common::layout::MasterVolumeKnob;

const bool applicationTypesRegistered = (velmo::malvor::common::layout::registerApplicationLayoutTypes(), true);

struct TopBarWidgets : malvor::test::BasicWidgetsFixture
{
    TopBarWidgets() { velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource); }

    /** The shipped skin's style of that type and name. */
    std::shared_ptr<velmo::layout::Style> shippedStyle (const char* type, const char* name)
    {
        auto manager = std::make_unique<velmo::layout::SkinManager>();
        manager->loadSkins (juce::ValueTree::fromXml (
            malvor::test::sourceRoot().getChildFile ("Product/Resources/mvc/styles/styles.xml").loadFileAsString()));
        auto found = manager->getDefaultSkin()->getStyle (type, name);
        skins.push_back (std::move (manager));
        return found;
    }

    std::shared_ptr<MasterVolumeKnob> knob()
    {
        auto made = make<MasterVolumeKnob> (R"(<masterVolumeKnob name="masterVolumeKnob"/>)",
                                            { "valueChange", "focusGained", "focusLost", "mouseDown", "mouseUp" });
        auto style = shippedStyle ("masterVolumeKnob", "masterVolumeKnob");
        EXPECT_NE (style, nullptr);
        if (style != nullptr)
            made->setStyle (*style);
        made->setBounds (0, 0, 28, 28);
        return made;
    }

    std::shared_ptr<MalvorNameTextEditor> editor (const char* kind, const juce::String& text = {})
    {
        auto made = make<MalvorNameTextEditor> (juce::String ("<malvorNameTextEditor name=\"name\" nameType=\"") + kind + "\"/>",
                                                { "focusLost" });
        made->setText (text, false);
        made->setBounds (0, 0, 200, 30);
        return made;
    }

    /** Types or pastes the text at the caret (or over the selection) through the filter. */
    static juce::String insert (MalvorNameTextEditor& field, const juce::String& text)
    {
        field.insertTextAtCaret (text);
        return field.getText();
    }

    /** How bright a pixel is, 0 to 255, on the transparent image. */
    static int brightness (const juce::Image& picture, int x, int y)
    {
        const auto c = picture.getPixelAt (x, y);
        return juce::roundToInt (c.getBrightness() * 255.0f * c.getFloatAlpha());
    }
};

TEST_F (TopBarWidgets, TheKnobsDrawingIsSizedByTheShippedStyle)
{
    auto made = knob();
    const auto k = MasterVolumeKnob::geometry (made->getComponentStyle(), 28.0f, 28.0f);
    EXPECT_FLOAT_EQ (k.backgroundDiameter, 18.6f);
    EXPECT_FLOAT_EQ (k.trackBackgroundRadius, 13.28f);
    EXPECT_FLOAT_EQ (k.trackRadius, 13.28f);
    EXPECT_FLOAT_EQ (k.pointerStart, 3.1f);
    EXPECT_FLOAT_EQ (k.pointerEnd, 9.3f);
    EXPECT_EQ (MasterVolumeKnob::geometry (nullptr, 28.0f, 28.0f).backgroundDiameter, 0.0f) << "no style, nothing drawn";

    // The arcs pass the top (12 o'clock) at radius 13.28: the full track in the secondary
    // colour, the value arc over it in the primary once the value reaches the top. Active
    // draws white over grey (N100 over N70).
    made->setRange (0.0, 1.0);
    made->setActive (true);
    made->setValue (0.0, juce::dontSendNotification);
    const auto atZero = draw (*made);
    made->setValue (1.0, juce::dontSendNotification);
    const auto atFull = draw (*made);
    EXPECT_NEAR (brightness (atZero, 14, 0), 0x61 * 0.78, 20) << "the track's N70";
    EXPECT_NEAR (brightness (atFull, 14, 0), 255 * 0.78, 25) << "the value arc's N100";
    // The background circle (diameter 18.6) crosses the vertical through the centre at y 4.7.
    EXPECT_GT (brightness (atZero, 14, 4) + brightness (atZero, 14, 5), 150) << "the circle in N100";

    // The active flag shows only at the next paint, and inactive is N70 over N40.
    made->setActive (false);
    const auto inactive = draw (*made);
    EXPECT_LT (brightness (inactive, 14, 0), 110);
    EXPECT_LT (brightness (inactive, 14, 4) + brightness (inactive, 14, 5), 130);
}

TEST_F (TopBarWidgets, AKnobDragReportsItsStartAtOnceAndItsEnd400msAfterTheRelease)
{
    auto made = knob();
    made->setRange (0.0, 1.0);
    made->setValue (0.5, juce::dontSendNotification);
    made->mouseDown (mouse (*made, left()));
    EXPECT_TRUE (received.contains ("focusGained:0.5")) << received.joinIntoString (" ");
    made->setValue (0.75, juce::sendNotificationSync);
    EXPECT_TRUE (received.contains ("valueChange:0.75")) << received.joinIntoString (" ");
    made->mouseUp (mouse (*made, left()));
    EXPECT_FALSE (received.contains ("focusLost:0.75"));
    clock.advance (399.0);
    EXPECT_FALSE (received.contains ("focusLost:0.75")) << "not before 400 ms";
    clock.advance (1.0);
    EXPECT_EQ (received.strings.end()[-1], "focusLost:0.75");
    clock.advance (1000.0);
    EXPECT_EQ (received.joinIntoString (" ").indexOf ("focusLost"), received.joinIntoString (" ").lastIndexOf ("focusLost"))
        << "reported once: " << received.joinIntoString (" ");

    // A disabled knob reports nothing and starts no late end.
    received.clear();
    made->setEnabled (false);
    made->mouseDown (mouse (*made, left()));
    made->setValue (0.25, juce::sendNotificationSync);
    made->mouseUp (mouse (*made, left()));
    clock.advance (1000.0);
    EXPECT_TRUE (received.isEmpty()) << received.joinIntoString (" ");
    EXPECT_FALSE (made->isDragEndPending());
}

TEST_F (TopBarWidgets, TheNameFilterKeepsEachKindsCharactersAndLength)
{
    EXPECT_EQ (insert (*editor ("device"), "Amp-1 (B)"), "Amp1 B");
    EXPECT_EQ (insert (*editor ("capture"), "  My   patch  "), "My  patch");
    EXPECT_EQ (insert (*editor ("backup"), "a,b.c;"), "a,b.c");
    EXPECT_EQ (insert (*editor ("preset"), "a,b.c"), "abc");
    EXPECT_EQ (insert (*editor ("specialPreset"), juce::String::fromUTF8 ("1/2 \xe2\x82\xac`")), juce::String::fromUTF8 ("1/2 \xe2\x82\xac`"));

    // Presets stop at 20 characters: a typed character past them is dropped, a paste over a
    // selection of 3 keeps its first 3.
    auto full = editor ("preset", "abcdefghijklmnopqrst");
    full->setCaretPosition (20);
    EXPECT_EQ (insert (*full, "x"), "abcdefghijklmnopqrst");
    full->setHighlightedRegion ({ 5, 8 });
    EXPECT_EQ (insert (*full, "0123456789"), "abcde012ijklmnopqrst");

    const struct { const char* kind; int limit; } limits[] { { "capture", 32 }, { "ir", 60 }, { "backup", 30 }, { "setlist", 16 },
                                                            { "device", 30 }, { "specialPreset", 24 } };
    for (const auto& l : limits)
        EXPECT_EQ (insert (*editor (l.kind), juce::String::repeatedString ("a", 80)).length(), l.limit) << l.kind;

    // An unknown kind logs, allows any length of the base set and is never long enough.
    malvor::test::LogCapture log;
    auto unknown = editor ("colour");
    EXPECT_EQ (log.count ("undefined mandatory format property nameType"), 1) << log.lines().joinIntoString ("\n");
    EXPECT_EQ (unknown->getNameType(), MalvorNameTextEditor::unknown);
    EXPECT_EQ (insert (*unknown, juce::String::repeatedString ("a", 80)).length(), 80);
    EXPECT_FALSE (unknown->isNameLongEnough());
}

TEST_F (TopBarWidgets, TypedSpacesMakeNoRunLongerThanTwoBetweenWordsAndOneAtTheEnds)
{
    const struct { const char* text; int caret; int accepted; } cases[] {
        { "", 0, 1 },   // a first space in an empty field, a second refused
        { "ab", 1, 2 }, // two between a and b, a third refused
        { "a", 1, 1 },  // one after a final letter
        { "a", 0, 1 },  // one before a first letter
    };
    for (const auto& c : cases)
    {
        auto field = editor ("capture", c.text);
        int accepted = 0;
        for (int i = 0; i < 4; ++i)
        {
            field->setCaretPosition (c.caret);
            const auto before = field->getText();
            accepted += insert (*field, " ") != before ? 1 : 0;
        }
        EXPECT_EQ (accepted, c.accepted) << "'" << c.text << "' at " << c.caret;
    }
}

TEST_F (TopBarWidgets, ADeletionKeepsTwoSpacesBetweenWordsAndNoneDoubledAtTheEnds)
{
    const struct { const char* text; int deleted; const char* result; } cases[] {
        { "a b c", 2, "a  c" }, { " a  b", 1, " b" }, { "x  y", 0, " y" }, { "ab", 1, "a" } };
    for (const auto& c : cases)
    {
        auto field = editor ("capture", c.text);
        field->setCaretPosition (c.deleted + 1);
        field->keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
        EXPECT_EQ (field->getText(), c.result) << c.text;
    }
}

TEST_F (TopBarWidgets, TheCleanTextAndWhetherANameIsLongEnough)
{
    EXPECT_EQ (velmo::malvor::common::removeRepeatedWhitespace ("a  b\t \nc"), "a b\nc");
    EXPECT_EQ (velmo::malvor::common::removeRepeatedWhitespace (""), "");
    auto field = editor ("capture");
    field->setText ("  My \t  patch ", false);
    EXPECT_EQ (field->getCleanText(), "My patch");

    const struct { const char* kind; const char* text; bool enough; } cases[] {
        { "preset", "abc", false }, { "preset", "abcd", true }, { "setlist", "abc", true }, { "device", "a", true },
        { "ir", "  ab  ", false }, { "backup", "  ", false }, { "specialPreset", "  ", false } };
    for (const auto& c : cases)
    {
        auto e = editor (c.kind);
        e->setText (c.text, false);
        EXPECT_EQ (e->isNameLongEnough(), c.enough) << c.kind << " '" << c.text << "'";
    }
}

TEST_F (TopBarWidgets, TabSelectsTheWholeNameAndALostFocusReportsItsCause)
{
    auto field = editor ("device", "Living room");
    field->setCaretPosition (3);
    field->focusGained (juce::Component::focusChangedByTabKey);
    EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (0, 11));

    field->setCaretPosition (3);
    field->focusGained (juce::Component::focusChangedByMouseClick);
    EXPECT_TRUE (field->getHighlightedRegion().isEmpty()) << "a click adds no selection of its own";

    field->setHighlightedRegion ({ 2, 5 });
    for (const auto cause : { juce::Component::focusChangedByMouseClick, juce::Component::focusChangedByTabKey,
                              juce::Component::focusChangedDirectly })
    {
        lastValue = juce::var();
        field->focusLost (cause);
        const auto* lost = MalvorNameTextEditor::FocusLostData::fromVar (lastValue);
        ASSERT_NE (lost, nullptr) << cause;
        EXPECT_EQ (lost->cause, (int) cause);
    }
    EXPECT_TRUE (field->getHighlightedRegion().isEmpty());
    EXPECT_EQ (MalvorNameTextEditor::FocusLostData::fromVar (juce::var ("text")), nullptr);

    // With lostFocusDeselects "false" neither the select-all on Tab nor the deselect happens.
    auto keeps = make<MalvorNameTextEditor> (R"(<malvorNameTextEditor name="n" nameType="device" lostFocusDeselects="false"/>)");
    keeps->setText ("Studio", false);
    keeps->setCaretPosition (2);
    keeps->focusGained (juce::Component::focusChangedByTabKey);
    EXPECT_TRUE (keeps->getHighlightedRegion().isEmpty());
    keeps->setHighlightedRegion ({ 1, 3 });
    keeps->focusLost (juce::Component::focusChangedByMouseClick);
    EXPECT_EQ (keeps->getHighlightedRegion(), juce::Range<int> (1, 3));
}
} // namespace
