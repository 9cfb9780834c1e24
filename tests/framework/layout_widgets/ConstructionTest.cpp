// What the label, list box, switch and text editor templates set at construction and how
// they hand keys to their JUCE widgets.
#include "WidgetFixture.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/ListBox.h"
#include "velmo_layout/TextLabel.h"

namespace
{
using malvor::test::WidgetFixture;

// Builds labels, a list box, switches and a text editor from short XML elements and checks the
// state they have straight after construction. The label and editor tests also pass in a character
// key: labels leave it unconsumed, while a focused editor takes it and inserts the text. Each test
// makes its own widgets through the fixture's `make`.
TEST_F (WidgetFixture, LabelsLetClicksThroughAreNotEditableAndNameTheirKind)
{
    for (const bool automatic : { false, true })
    {
        // Held as the base type so that the same checks run on both kinds; the automatic label is
        // expected to carry the id "TextLabel" too.
        std::shared_ptr<velmo::layout::TextLabel> label;
        if (automatic)
            label = make<velmo::layout::AutoTextLabel> ("<autoTextLabel name=\"l\"/>");
        else
            label = make<velmo::layout::TextLabel> ("<textLabel name=\"l\"/>");
        EXPECT_EQ (label->getProperties()["LayoutComponentId"].toString(), "TextLabel");
        // Both start as true so that the false results below can only come from the call.
        bool self = true, children = true;
        label->getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self);
        EXPECT_FALSE (children);
        EXPECT_FALSE (label->isEditableOnSingleClick());
        EXPECT_FALSE (label->isEditableOnDoubleClick());
        EXPECT_FALSE (label->keyPressed (juce::KeyPress ('x', {}, 'x'))); // not consumed
    }
}

TEST_F (WidgetFixture, ListBoxIsItsOwnModelWithNoRows)
{
    auto list = make<velmo::layout::ListBox> ("<listBox name=\"l\"/>");
    // The cast selects the `ListBoxModel` base, giving both sides of the comparison the same
    // pointer type.
    EXPECT_EQ (list->getModel(), static_cast<juce::ListBoxModel*> (list.get()));
    EXPECT_EQ (list->getNumRows(), 0);
    // Row 0 does not exist in the empty list, yet asking for its cursor still gives the default
    // one.
    EXPECT_EQ (list->getMouseCursorForRow (0), juce::MouseCursor());
}

TEST_F (WidgetFixture, SwitchStartsPlainAndTakesItsCursorWithoutAViewModel)
{
    // A cursor name that is not recognised falls back to the normal cursor.
    const struct
    {
        const char* cursor;
        juce::MouseCursor expected;
    } cases[] = {
        { "pointingHand", juce::MouseCursor (juce::MouseCursor::PointingHandCursor) },
        { "noSuchCursor", juce::MouseCursor (juce::MouseCursor::NormalCursor) },
    };
    for (const auto& c : cases)
    {
        // The cursor must be applied on both paths, with and without a view model.
        for (const char* hasViewModel : { "true", "false" })
        {
            auto sw = make<velmo::layout::Switch> (juce::String ("<switch name=\"s\" hasViewModel=\"") + hasViewModel + "\" mouseCursor=\""
                                                   + c.cursor + "\"/>");
            EXPECT_EQ (sw->getMouseCursor(), c.expected) << c.cursor << " " << hasViewModel;
            EXPECT_FALSE (sw->assignModeEnabled);
            EXPECT_EQ (sw->expressionNumber, 1);
            EXPECT_FALSE (sw->getState());
        }
    }
}

TEST_F (WidgetFixture, TextEditorIsReachedBackFromItsComponentPartAndTypes)
{
    using Editor = velmo::mvc::TreeComponent<juce::TextEditor>;
    auto editor = make<Editor> ("<textEditor name=\"e\"/>");
    // Whatever the base order of juce::TextEditor, the cast from the component part finds it.
    juce::Component* part = editor.get();
    EXPECT_EQ (dynamic_cast<Editor*> (part), editor.get());

    editor->grabKeyboardFocus();
    // A window may not get the focus at once, so the grab is repeated while messages run. The
    // argument `true` also accepts focus held by a child of the editor.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] {
        editor->grabKeyboardFocus();
        return editor->hasKeyboardFocus (true);
    }));
    EXPECT_TRUE (editor->keyPressed (juce::KeyPress ('q', {}, 'q')));
    EXPECT_EQ (editor->getText(), "q");
}
} // namespace
