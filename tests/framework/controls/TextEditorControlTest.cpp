/*
 * Checks how text editor controls show model values and when typed text is written back, at two
 * levels. The first fixture calls the control's callbacks directly on a bare juce::TextEditor, so
 * results can be read at once. The second loads a view and a controller definition from XML, lets
 * the controller make the controls and sends key presses to the layout's widgets. There the editor
 * reports Return, Escape and focus loss through the message loop, so those tests wait before they
 * read the model or the text.
 */
#include "ControlsFixture.h"

#include "velmo_layout/ComboBox.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc_controllers/controls/ComboBoxControl.h"
#include "velmo_mvc_controllers/controls/TextEditorControl.h"

namespace malvor::test
{
namespace
{
using namespace velmo::mvc;

// Binds to a model node of its own, whose properties cover plain numbers, a number with a text for
// its minimum, free text and an enum with display names.
struct TextEditorControlTest : ControlsFixture
{
    // One editor serves all rows of a test. Its text stays until a control or the test replaces
    // it.
    std::shared_ptr<juce::TextEditor> editor = std::make_shared<juce::TextEditor>();
    std::shared_ptr<ModelNode> fields;

    TextEditorControlTest()
    {
        // The document has to be added before create can build a node from it. In sort the value
        // Date carries the name Date added, so a test can tell the stored value from the shown
        // text.
        documents.add ("ctlTextFields.xml", R"(<modelDefinition class="model"><properties>
            <doubleProperty id="level" default="0" min="-1000" max="1000"/>
            <doubleProperty id="depth" default="0" min="0" max="10">
              <textConversion id="customDecimals" textAtMin="OFF"/></doubleProperty>
            <stringProperty id="title" default="abc"/>
            <intProperty id="count" default="3" min="0" max="100"/>
            <enumProperty id="sort" type="stringProperty" default="Date"><enumValues>
              <enumValue value="Name" name="Name"/><enumValue value="Date" name="Date added"/><enumValue value="Author" name="Author"/>
            </enumValues></enumProperty>
          </properties></modelDefinition>)");
        fields = documents.create ("ctlTextFields.xml");
    }

    // Returns the definition unconnected, so a test can still change its settings; the control
    // uses them from the connect on.
    std::shared_ptr<TextEditorControlDefinition> editorDefinition (const juce::String& property)
    {
        auto made = definitionFor<TextEditorControlDefinition> (property, editor);
        made->firstReference = fields;
        made->useTextConversion = true;
        return made;
    }

    /** The user's text, then Return. */
    void typeAndReturn (TextEditorControl& control, const juce::String& text)
    {
        // With false the editor sends no change message of its own, so the control hears of the
        // text once, from the next call. That call has to come before Return, as it does when a
        // user types.
        editor->setText (text, false);
        control.textEditorTextChanged (*editor);
        control.textEditorReturnKeyPressed (*editor);
    }
};

TEST_F (TextEditorControlTest, NumbersShowWithTheirDecimalPlaces)
{
    struct Case
    {
        // Only a number above zero fixes the places. Both -1 and 0 leave the plain number, so 0
        // does not round 0.5 to a whole number.
        int numDecimals;
        double value;
        const char* shown;
    };
    // With two places 1.234 is cut to 1.23 and -3.5 is filled up to -3.50. The value 0.004 rounds
    // to nothing and shows as 0.00.
    const Case cases[] = {
        { 2, 0.004, "0.00" }, { 2, 1.234, "1.23" }, { 2, -3.5, "-3.50" }, { 2, 0.0, "0.00" }, { 1, -40.0, "-40.0" },
        // No places given: the plain number, with no zero test.
        { -1, 0.5, "0.5" }, { -1, -12.25, "-12.25" }, { -1, 0.0, "0" }, { 0, 0.5, "0.5" },
    };

    for (const auto& c : cases)
    {
        auto definition = editorDefinition ("level");
        definition->numDecimals = c.numDecimals;
        // Set before the connect, because the text is checked right after it: connecting alone
        // must fill the editor.
        fields->set ("level", c.value);
        auto control = connected<TextEditorControl> (definition);
        EXPECT_EQ (editor->getText(), juce::String (c.shown)) << c.numDecimals << " places, " << c.value;
        control->disconnect();
    }
}

// Each row follows a value from the model to the editor, then typed text back into the model, and
// at last the text the editor shows for what was written.
TEST_F (TextEditorControlTest, EachRuleShowsTheValueAndReadsTypedText)
{
    struct Case
    {
        const char* property;
        // Affects only what is shown: typing xyz writes xyz and shows XYZ.
        bool upper;
        juce::var value;
        const char* shown;
        const char* typed;
        // The expected model value in the property's own type, such as the number 12 for the typed
        // text 12.
        juce::var written;
        // Can differ from the typed text, because after Return the editor shows the model's value
        // again.
        const char* shownAfter;
    };
    // Typing 12.5 dB writes 12.5, and the unit is gone from the text afterwards. Empty text is a
    // valid string for title but reads as 0 for level. Depth shows OFF at its minimum 0 and, once
    // 5 is typed, 5.0 with a decimal place.
    const Case cases[] = {
        { "title", true, "abc", "ABC", "xyz", "xyz", "XYZ" },
        { "title", false, "abc", "abc", "", "", "" },
        { "sort", false, "Date", "Date added", "Author", "Author", "Author" },
        { "sort", true, "Date", "DATE ADDED", "Name", "Name", "NAME" },
        { "count", false, 3, "3", "12", 12, "12" },
        { "level", false, 1.5, "1.5", "12.5 dB", 12.5, "12.5" },
        { "level", false, 1.5, "1.5", "", 0.0, "0" },
        { "depth", false, 0.0, "OFF", "5", 5.0, "5.0" },
    };

    for (const auto& c : cases)
    {
        auto definition = editorDefinition (c.property);
        definition->toUpperCase = c.upper;
        fields->set (c.property, c.value);
        auto control = connected<TextEditorControl> (definition);
        EXPECT_EQ (editor->getText(), juce::String (c.shown)) << c.property;

        typeAndReturn (*control, c.typed);
        EXPECT_EQ (fields->get (c.property), c.written) << c.property << " typed " << c.typed;
        EXPECT_EQ (editor->getText(), juce::String (c.shownAfter)) << c.property << " typed " << c.typed;
        control->disconnect();
    }
}

// An enum display can only show a value that has an entry. For any other value the control leaves
// the editor's text as it is instead of clearing it.
TEST_F (TextEditorControlTest, AValueWithoutAnEnumEntryKeepsTheText)
{
    auto control = connected<TextEditorControl> (editorDefinition ("sort"));
    // Puts in a text that differs from the model, so the update below has something to replace.
    editor->setText ("typed", false);
    control->updateWidget(); // "Date" has an entry
    EXPECT_EQ (editor->getText(), "Date added");

    auto shortList = editorDefinition ("count");
    shortList->referenceProperty = "sort"; // the entries of another property: 3 matches none
    // The first control lets go before the text is changed, so what is left in the editor depends
    // on the second connect alone.
    control->disconnect();
    editor->setText ("kept", false);
    control = connected<TextEditorControl> (shortList);
    EXPECT_EQ (editor->getText(), "kept");
}

// Plays short event strings against three settings and checks the value, the number of undo
// entries and, once the edit is closed, the text.
TEST_F (TextEditorControlTest, EditsAreWrittenOnReturnFocusLossOrEveryChange)
{
    enum Options
    {
        plain,
        // Writes at each text change, without waiting for Return.
        continuous,
        // Focus loss discards the typed text; Return still writes it.
        reset
    };
    struct Case
    {
        Options options;
        const char* events; // t: the user types, r: Return, e: Escape, f: focus lost
        const char* value;
        // Entries added by this row, not the length of the whole history, which grows from row to
        // row.
        size_t undoEntries;
    };
    // In trf Return has already written the text, so the focus loss adds no second entry. In tef
    // Escape has dropped the edit, so nothing is left to write. The same two edits make one entry
    // with ttr but two with the continuous tt. Return or focus loss without typing records
    // nothing.
    const Case cases[] = {
        { plain, "t", "abc", 0 },        { plain, "tr", "typed1", 1 },  { plain, "trf", "typed1", 1 }, { plain, "tf", "typed1", 1 },
        { plain, "te", "abc", 0 },       { plain, "tef", "abc", 0 },    { plain, "r", "abc", 0 },      { plain, "f", "abc", 0 },
        { plain, "ttr", "typed2", 1 },   { continuous, "t", "typed1", 1 }, { continuous, "tt", "typed2", 2 },
        { continuous, "tf", "typed1", 1 }, { reset, "tf", "abc", 0 },   { reset, "tr", "typed1", 1 },
    };

    for (const auto& c : cases)
    {
        fields->set ("title", "abc");
        auto definition = editorDefinition ("title");
        definition->continuousUpdate = c.options == continuous;
        definition->resetOnFocusLoss = c.options == reset;
        auto control = connected<TextEditorControl> (definition);
        // Taken after the value is put back and the control is connected, so neither can count as
        // an entry of this row.
        const auto undoBefore = history->getUndoActions().size();

        // Numbers the typed texts, so typed2 in the model shows that the later edit was the one
        // written.
        int typed = 0;
        for (const auto* e = c.events; *e != 0; ++e)
        {
            if (*e == 't')
            {
                editor->setText ("typed" + juce::String (++typed), false);
                control->textEditorTextChanged (*editor);
            }
            else if (*e == 'r')
                control->textEditorReturnKeyPressed (*editor);
            else if (*e == 'e')
                control->textEditorEscapeKeyPressed (*editor);
            else if (*e == 'f')
                control->textEditorFocusLost (*editor);
        }

        EXPECT_EQ (fields->get ("title").toString(), juce::String (c.value)) << c.events << " with options " << c.options;
        EXPECT_EQ (history->getUndoActions().size() - undoBefore, c.undoEntries) << c.events << " with options " << c.options;
        // After a final t the editor may hold text that is not written yet, such as typed1 over
        // the model's abc, so the text is compared only when another event came last. Taking at
        // least 1 as the length keeps the index at 0 for an empty string, where 0 - 1 would wrap
        // around in size_t.
        if (c.events[juce::jmax<size_t> (1, strlen (c.events)) - 1] != 't')
        {
            EXPECT_EQ (editor->getText(), juce::String (c.value)) << c.events << " with options " << c.options;
        }
        control->disconnect();
    }
}

TEST_F (TextEditorControlTest, ReadOnlyStateAndFocusStrategyParentAreAppliedAtConnect)
{
    // Starts in the opposite state, so the check below proves that connecting sets the flag and
    // does not just leave it.
    editor->setReadOnly (true);
    auto control = connected<TextEditorControl> (editorDefinition ("title"));
    EXPECT_FALSE (editor->isReadOnly()); // no "readonly": editable whatever it was
    EXPECT_TRUE (editor->getMouseClickGrabsKeyboardFocus());
    control->disconnect();

    juce::Component parent;
    // Set before the connect, since that is when the control takes the parent's strategy into
    // account. With it a click no longer gives the editor the keyboard focus.
    parent.getProperties().set ("focusControlStrategy", "group");
    parent.addAndMakeVisible (*editor);
    auto definition = editorDefinition ("title");
    definition->readonly = true;
    control = connected<TextEditorControl> (definition);
    EXPECT_TRUE (editor->isReadOnly());
    EXPECT_FALSE (editor->getMouseClickGrabsKeyboardFocus());
    control->disconnect();
    EXPECT_TRUE (editor->isReadOnly()); // kept after disconnect
    EXPECT_EQ (editor->getText(), "abc");
    // The editor belongs to the fixture and outlives this local parent, so it is taken out before
    // the parent goes.
    parent.removeChildComponent (editor.get());
}

//==============================================================================
// A controller whose definition binds a layout combo box, two text editors, a label and a meter
// of its view to the one application model.
struct TextAndComboViewTest : ControlsFixture
{
    std::shared_ptr<ViewController> root;

    // Skins, view and definition are all registered before makeRoot, which builds the view from
    // them. A fatal failure in here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        // Has a plain style for each kind of widget that the view below uses.
        manager->getLayoutFactory()->getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(
            <skins name="Skins">
              <skin name="Default" defaultSkin="true">
                <colourPalette><colours/><defaultColours/></colourPalette>
                <styles><view name="plain"/><comboBox name="plain"/><textEditor name="plain"/><textLabel name="plain"/>
                  <barMeter name="plain"/></styles>
              </skin>
            </skins>)"));
        addView ("ctlTextPanel.xml", R"(
          <comboBox name="stepsBox" styleName="plain" bounds="x:0px, y:0px, w:100px, h:20px"/>
          <textEditor name="searchEditor" styleName="plain" bounds="x:0px, y:30px, w:100px, h:20px"/>
          <textEditor name="lockedEditor" styleName="plain" bounds="x:0px, y:60px, w:100px, h:20px"/>
          <textLabel name="stepsLabel" styleName="plain" bounds="x:0px, y:90px, w:100px, h:20px"/>
          <barMeter name="stepsMeter" styleName="plain" bounds="x:0px, y:120px, w:100px, h:10px"/>)");
        // Both editors are bound to search, so the read-only one shows whether a write by the
        // other travels through the model.
        files.add ("ctlTextPanel.def.xml", R"(
          <viewController name="ctlTextPanel" layout="ctlTextPanel.xml">
            <controls>
              <comboBoxControl widget="stepsBox" property="steps"/>
              <textEditorControl widget="searchEditor" property="search"/>
              <textEditorControl widget="lockedEditor" property="search" readonly="true"/>
              <labelControl widget="stepsLabel" property="steps"/>
              <meterControl widget="stepsMeter" property="steps"/>
            </controls>
          </viewController>)");
        root = makeRoot ("ctlTextPanel.def.xml");
        ASSERT_NE (root, nullptr);
        ASSERT_EQ (root->getControls().size(), 5u);
        // These casts give null for a missing widget or one of another class. The assertion after
        // them stops the test before any of the pointers is used.
        box = std::dynamic_pointer_cast<velmo::layout::ComboBox> (root->getComponent ("stepsBox"));
        editor = std::dynamic_pointer_cast<velmo::layout::TextEditor> (root->getComponent ("searchEditor"));
        locked = std::dynamic_pointer_cast<velmo::layout::TextEditor> (root->getComponent ("lockedEditor"));
        label = std::dynamic_pointer_cast<velmo::layout::TextLabel> (root->getComponent ("stepsLabel"));
        meter = std::dynamic_pointer_cast<velmo::layout::BaseMeter> (root->getComponent ("stepsMeter"));
        ASSERT_TRUE (box && editor && locked && label && meter);
    }

    void TearDown() override
    {
        // The root is still null when SetUp failed before or while making it.
        if (root != nullptr)
            root->unloadView();
    }

    void type (juce::TextEditor& target, const juce::String& text)
    {
        // Hands each character straight to the editor, so no window and no keyboard focus are
        // needed. The key press carries the character as text too, which is what the editor
        // inserts.
        for (auto character : text)
            target.keyPressed (juce::KeyPress (static_cast<int> (character), 0, character));
    }

    std::shared_ptr<velmo::layout::ComboBox> box;
    std::shared_ptr<velmo::layout::TextEditor> editor, locked;
    std::shared_ptr<velmo::layout::TextLabel> label;
    std::shared_ptr<velmo::layout::BaseMeter> meter;
};

// Follows one value out to several widgets and typed text back, and checks that only edits made
// through a control reach the undo history.
TEST_F (TextAndComboViewTest, ModelChangesShowAndTypedEditsAreOneUndoEntry)
{
    EXPECT_EQ (box->getNumItems(), 21); // steps 0 to 20
    // The list starts at 0, so index and value are the same number and the default 7 is item 7.
    EXPECT_EQ (box->getSelectedItemIndex(), 7);
    EXPECT_EQ (editor->getText(), "amp");
    EXPECT_EQ (locked->getText(), "amp");
    EXPECT_EQ (label->getText(), "7");
    EXPECT_FLOAT_EQ (meter->getValue(), 7.0f);

    model()->set ("steps", 12);
    model()->set ("search", "cab");
    EXPECT_EQ (box->getSelectedItemIndex(), 12);
    EXPECT_EQ (label->getText(), "12");
    EXPECT_FLOAT_EQ (meter->getValue(), 12.0f);
    EXPECT_EQ (editor->getText(), "cab");
    EXPECT_EQ (locked->getText(), "cab");
    // The two sets above went straight to the model, so there is nothing to undo.
    EXPECT_TRUE (history->getUndoActions().empty());

    // Typed text stays in the editor until Return writes it.
    editor->selectAll();
    // Everything is selected, so the first character replaces cab and the rest follow it.
    type (*editor, "reverb");
    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // The editor only posts its report of Return, so the old value still stands here and the next
    // line has to wait for the loop.
    EXPECT_EQ (model()->get ("search").toString(), "cab");
    ASSERT_TRUE (waitFor ([&] { return model()->get ("search").toString() == "reverb"; }));
    EXPECT_EQ (history->getUndoActions().size(), 1u);
    // The second editor had no input of its own; it shows the text because the model changed.
    EXPECT_EQ (locked->getText(), "reverb");

    // Losing the focus after an edit writes it too.
    editor->selectAll();
    type (*editor, "delay");
    // Called directly, as the editor never held the real focus in this test.
    editor->focusLost (juce::Component::focusChangedDirectly);
    ASSERT_TRUE (waitFor ([&] { return model()->get ("search").toString() == "delay"; }));
    EXPECT_EQ (history->getUndoActions().size(), 2u);

    // Takes back the focus loss edit alone, so the text returns to reverb and not to cab.
    ASSERT_TRUE (history->undo());
    EXPECT_EQ (editor->getText(), "reverb");
}

TEST_F (TextAndComboViewTest, AMenuLookAndFeelDrawsThePopupListWhileItLives)
{
    // Counts how often the box asks for its popup menu options. Each opening is expected to ask
    // once, so the count tells that the list really was opened with this look and feel.
    struct CountingLookAndFeel : juce::LookAndFeel_V4
    {
        juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox& b, juce::Label& l) override
        {
            ++asked;
            return LookAndFeel_V4::getOptionsForComboBoxPopupMenu (b, l);
        }
        int asked = 0;
    };
    // Owned by the test and not by the box, so it can be destroyed while the box lives on.
    auto menuLook = std::make_unique<CountingLookAndFeel>();
    box->setMenuLookAndFeel (menuLook.get());

    // Opened by a press, closed, and opened again: the box knows when its list is gone.
    for (int opened = 1; opened <= 2; ++opened)
    {
        box->mouseDown (mouseAt (*box, 10.0f, { 10.0f, 10.0f }, false));
        box->mouseUp (mouseAt (*box, 10.0f, { 10.0f, 10.0f }, false));
        // The list opens from the message loop and not inside the press, hence the wait.
        ASSERT_TRUE (waitFor ([&] { return menuLook->asked == opened; })) << opened;
        juce::PopupMenu::dismissAllActiveMenus();
        // The next press may come only when the box knows its list is closed; otherwise it would
        // not open a new one and the count would stay at 1.
        ASSERT_TRUE (waitFor ([&] { return ! box->isPopupActive(); })) << opened;
    }

    menuLook.reset(); // held weakly: the box falls back to its own
    EXPECT_EQ (box->getMenuLookAndFeel(), nullptr);
    // Opens the list once more without the destroyed object, which must no longer be asked.
    box->showPopup();
    juce::PopupMenu::dismissAllActiveMenus();
    // Waits until the menu has left the modal stack, so it is gone before the view is unloaded.
    EXPECT_TRUE (waitFor ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
}

// Escape throws the typed text away and shows the model's again, without a write or an undo entry.
TEST_F (TextAndComboViewTest, EscapeRestoresTheModelTextAndReadOnlyRefusesTyping)
{
    editor->selectAll();
    type (*editor, "typo");
    EXPECT_EQ (editor->getText(), "typo");
    editor->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    // Escape is reported through the message loop too, so the text changes only after a turn.
    ASSERT_TRUE (waitFor ([&] { return editor->getText() == "amp"; }));
    // A focus loss after Escape has nothing left to write.
    editor->focusLost (juce::Component::focusChangedDirectly);
    bool reached = false;
    // That nothing happens cannot be waited for. This message is posted after the focus loss, so
    // once it arrives the report of the loss has been handled and the text can be judged.
    juce::MessageManager::callAsync ([&reached] { reached = true; });
    ASSERT_TRUE (waitFor ([&] { return reached; }));
    EXPECT_EQ (editor->getText(), "amp");

    // Comes from the readonly attribute in the definition; the view's XML does not set it.
    EXPECT_TRUE (locked->isReadOnly());
    locked->selectAll();
    // These are the same key presses that change the other editor, so the unchanged text is due to
    // the read-only state.
    type (*locked, "x");
    EXPECT_EQ (locked->getText(), "amp");
    EXPECT_EQ (model()->get ("search").toString(), "amp");
    EXPECT_TRUE (history->getUndoActions().empty());
}
} // namespace
} // namespace malvor::test
