// Text editors: the fourteen attributes, the actions a recording target sees, the framework
// popup menu in place of JUCE's (also when the editor is gone before its menu closes), the
// delete filter and the look-and-feel's drawing.
#include "framework/widgets_basic/BasicWidgetsFixture.h"
#include "velmo_layout/Menu.h"
#include "velmo_layout/TextEditor.h"

namespace
{
using velmo::layout::Menu;
using velmo::layout::TextEditor;
using malvor::test::BasicWidgetsFixture;

// Every event that the tests look for is named here, so an absent entry in the received list means
// that the editor did not report it.
const auto allEvents = juce::StringArray { "textChange", "valueChange", "focusGained", "focusLost", "mouseDown", "mouseUp", "keyPress" };

struct TextEditorTest : BasicWidgetsFixture
{
    // The attributes go into the editor's own element, not into a style, so they take effect when
    // the widget is made.
    std::shared_ptr<TextEditor> editor (const juce::String& attributes = {})
    {
        return make<TextEditor> ("<textEditor name=\"e\" " + attributes + "/>", allEvents);
    }

    /** A presenter that keeps the menu's item texts and its callback instead of showing it. */
    juce::StringArray shownItems;
    // Holds the callback of the menu opened last. A test calls it with an item id to play the
    // user's choice, at a moment it picks itself.
    std::function<void (int)> pendingCompletion;

    void SetUp() override
    {
        BasicWidgetsFixture::SetUp();
        // The lambda captures this fixture while the presenter is static state of Menu, so
        // TearDown() has to remove it before the fixture goes.
        Menu::setPresenter ([this] (juce::PopupMenu& menu, const juce::PopupMenu::Options&, std::function<void (int)> done) {
            shownItems.clear();
            // The iterator visits the top level only, so texts inside submenus are not collected.
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                shownItems.add (it.getItem().text);
            // Keeping the callback instead of calling it leaves the menu open as far as the editor
            // can tell.
            pendingCompletion = std::move (done);
        });
    }

    // An empty function takes out the presenter that points into this fixture, so later tests
    // cannot reach a destroyed object.
    void TearDown() override { Menu::setPresenter ({}); }
};

TEST_F (TextEditorTest, TheFourteenAttributes)
{
    // The checks may type, select or press keys, so each runs on a fresh editor. For
    // popupMenuEnabled the editor's own flag must be on while that of the JUCE base class stays
    // off, or a right click would open JUCE's menu.
    const struct
    {
        const char* attribute;
        std::function<bool (TextEditor&)> holds;
    } cases[] = {
        { "multiLine=\"true\"", [] (TextEditor& e) { return e.isMultiLine() && e.getReturnKeyStartsNewLine(); } },
        { "readOnly=\"true\"", [] (TextEditor& e) { return e.isReadOnly(); } },
        { "caretVisible=\"false\"", [] (TextEditor& e) { return ! e.isCaretVisible(); } },
        { "isPassword=\"true\"", [] (TextEditor& e) { return e.getPasswordCharacter() == 0x2022; } },
        { "isPassword=\"false\"", [] (TextEditor& e) { return e.getPasswordCharacter() == 0; } },
        { "popupMenuEnabled=\"true\"", [] (TextEditor& e) { return e.isPopupMenuEnabled() && ! e.juce::TextEditor::isPopupMenuEnabled(); } },
        { "textWhenEmpty=\"name\"", [] (TextEditor& e) { return e.getTextWhenEmpty() == "name"; } },
        { "maxNumChars=\"3\"", [] (TextEditor& e) {
             // Text is inserted as if typed, so it passes the input filter: of six characters the
             // first three stay.
             e.insertTextAtCaret ("abcdef");
             return e.getMaxNumChars() == 3 && e.getText() == "abc";
         } },
        { "allowedChars=\"01\"", [] (TextEditor& e) {
             // The filter drops single characters and not the whole insertion, so "0a1b" becomes
             // "01".
             e.insertTextAtCaret ("0a1b");
             return e.getAllowedChars() == "01" && e.getText() == "01";
         } },
        { "escReturnConsumed=\"false\"", [] (TextEditor& e) { return ! e.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); } },
        { "selectAllWhenFocused=\"true\"", [] (TextEditor& e) {
             e.setText ("abc", false);
             // The base class method is called directly, since no real focus change happens in the
             // test; all three characters must then be selected.
             e.juce::TextEditor::focusGained (juce::Component::focusChangedDirectly);
             return e.getHighlightedRegion().getLength() == 3;
         } },
        { "lostFocusDeselects=\"false\"", [] (TextEditor& e) { return ! e.getLostFocusDeselects(); } },
        { "returnKeyLosesFocus=\"true\"", [] (TextEditor& e) { return e.getReturnKeyLosesFocus(); } },
        { "escKeyLosesFocus=\"true\"", [] (TextEditor& e) { return e.getEscKeyLosesFocus(); } },
        { "giveKeyboardFocusToParentAfterEditing=\"true\"", [] (TextEditor& e) { return e.getGiveKeyboardFocusToParentAfterEditing(); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attribute);
        auto e = editor (c.attribute);
        EXPECT_TRUE (c.holds (*e));
    }

    // Without attributes the editor deselects on focus loss, accepts any text and carries the
    // property for outside clicks.
    auto plain = editor();
    EXPECT_TRUE (plain->getLostFocusDeselects());
    plain->insertTextAtCaret ("anything 123");
    EXPECT_EQ (plain->getText(), "anything 123") << "no limits: no input filter";
    EXPECT_EQ (plain->getProperties()["outsideClicksLosesFocus"].toString(), "true");
}

TEST_F (TextEditorTest, EditsReturnAndFocusLossReachTheActions)
{
    auto e = editor();
    e->insertTextAtCaret ("hello");
    // Text changes are reported through posted messages, so the queue has to be emptied before the
    // received list is read.
    deliverPostedMessages();
    EXPECT_EQ (received.joinIntoString (" "), "textChange:hello");

    received.clear();
    // Return in a single-line editor reports the complete text as a finished value, with no second
    // textChange.
    e->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    deliverPostedMessages();
    EXPECT_EQ (received.joinIntoString (" "), "valueChange:hello");

    // A change by code while disabled is not reported: focus loss reports the last reported text.
    received.clear();
    e->setEnabled (false);
    // The call asks for a change message, yet a disabled editor passes none on, and the Return
    // that follows is silent as well. The last reported text therefore remains "hello" although
    // the editor now shows "shown".
    e->juce::TextEditor::setText ("shown", true);
    e->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    deliverPostedMessages();
    EXPECT_TRUE (received.isEmpty()) << received.joinIntoString (" ");
    e->setEnabled (true);
    // Selects two characters, so the check after the focus loss can see that the selection was
    // cleared.
    e->setHighlightedRegion ({ 1, 3 });
    e->focusLost (juce::Component::focusChangedByTabKey);
    deliverPostedMessages();
    EXPECT_EQ (received.joinIntoString (" "), "focusLost:hello");
    EXPECT_TRUE (e->getHighlightedRegion().isEmpty());

    // Up and down go to the actions only.
    received.clear();
    // Setting the text without a message keeps textChange out of the list, which should hold the
    // key press alone.
    e->setText ("abc", false);
    // In a single-line editor JUCE would move the caret to the start on Up. From position 1 such a
    // move is visible; from 0 it would not be.
    e->setCaretPosition (1);
    e->keyPressed (juce::KeyPress (juce::KeyPress::upKey));
    EXPECT_EQ (received.joinIntoString (" "), "keyPress:[" + juce::String (juce::KeyPress::upKey) + ",0,0]");
    EXPECT_EQ (e->getCaretPosition(), 1);
}

TEST_F (TextEditorTest, MultiLineReturnStartsALineAndReportsNothing)
{
    auto e = editor ("multiLine=\"true\"");
    e->setText ("a", false);
    // The caret goes to the end so that the line break is added after the "a" and not before it.
    e->moveCaretToEnd();
    received.clear();
    e->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    deliverPostedMessages();
    EXPECT_EQ (e->getText(), "a\n");
    // Both texts are ruled out, the one before the line break and the one after it, so a report at
    // either moment fails the test.
    EXPECT_FALSE (received.contains ("valueChange:a\n"));
    EXPECT_FALSE (received.contains ("valueChange:a"));
}

TEST_F (TextEditorTest, PopupClickOpensTheFrameworkMenuInsteadOfPressing)
{
    auto plain = editor();
    plain->mouseDown (mouse (*plain, right()));
    EXPECT_TRUE (received.contains ("mouseDown")) << "without the flag a right click is a press";
    EXPECT_TRUE (shownItems.isEmpty());

    received.clear();
    auto e = editor ("popupMenuEnabled=\"true\"");
    // The callback adds to the menu before the editor's standard items do, which the order of the
    // shown items checks below.
    e->setPopupMenuCallback ([] (juce::PopupMenu& menu) { menu.addItem (77, "Rename"); });
    e->setText ("abc", false);
    e->mouseDown (mouse (*e, right()));
    EXPECT_FALSE (received.contains ("mouseDown"));
    ASSERT_TRUE (pendingCompletion != nullptr);
    // More than one item means that the standard entries are there beside the owner's.
    ASSERT_GT (shownItems.size(), 1);
    EXPECT_EQ (shownItems[0], "Rename") << "the owner's items come first";
    EXPECT_TRUE (shownItems.contains (TRANS ("Select All")));

    // The standard entries carry JUCE's command ids, so the completion can be driven with the id
    // of Select All; 3 is the length of "abc".
    pendingCompletion (juce::StandardApplicationCommandIDs::selectAll);
    EXPECT_EQ (e->getHighlightedRegion().getLength(), 3);

    // The editor goes while its menu is open: the completion still finds a live flag and
    // leaves the gone editor alone.
    e->mouseDown (mouse (*e, right()));
    // A copy is taken so that the callback lives on its own while the editor is destroyed.
    auto completion = pendingCompletion;
    // The editor leaves its parent window first, then the test's reference is released, all before
    // the menu has answered.
    window.removeChildComponent (e.get());
    e.reset();
    completion (juce::StandardApplicationCommandIDs::selectAll);
    // Zero is what a JUCE menu returns when it is dismissed without a choice; that path must also
    // cope with the gone editor.
    completion (0);
}

TEST_F (TextEditorTest, DeleteFilterCanSwallowTheKey)
{
    auto e = editor();
    e->setText ("abc", false);
    e->moveCaretToEnd();
    int asked = 0;
    // The filter's result decides: false swallows the key, true lets it delete. The counter makes
    // the first call return false (1 > 1) and the second true (2 > 1), so the same key is tested
    // both ways.
    e->deleteKeyFilter = [&asked] (const TextEditor&, const juce::KeyPress&) { return ++asked > 1; };
    e->keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
    EXPECT_EQ (e->getText(), "abc");
    e->keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
    EXPECT_EQ (e->getText(), "ab");
    // The filter is asked exactly once for each press, also when the key is let through.
    EXPECT_EQ (asked, 2);
}

TEST_F (TextEditorTest, LookAndFeelDrawsFromTheStyle)
{
    auto e = editor();
    applyStyle (*e, R"(<textEditor name="s" borderThickness="2"><colours normalBackgroundColour="FF203040" overBackgroundColour="FF00FF00"
        focusedBackgroundColour="FFFF0000" normalBorderColour="FFFFFFFF" focusedBorderColour="FF0000FF" normalTextColour="FFFFFFFF"
        textEditorSelectedTextColour="FF000000" textEditorSelectedBackgroundColour="FF000000" shadowColour="00000000" caretColour="FF000000"
        scrollBarColour="FF00FFFF" normalTextWhenEmptyColour="FF808080" overTextWhenEmptyColour="FF808080"/></textEditor>)");
    // The editor is empty and not focused, so the centre shows the normal background and column 0
    // the normal border.
    e->setBounds (0, 0, 100, 40);
    const auto picture = draw (*e);
    EXPECT_PIXEL (picture, 50, 20, juce::Colour (0xff203040));
    EXPECT_PIXEL (picture, 0, 20, juce::Colour (0xffffffff));

    // A scroll bar of some other component drawn with this look-and-feel is blue.
    TextEditor::TextEditorLookAndFeel lookAndFeel;
    // The bar gets a parent and a grandparent, like a bar in the viewport of an editor, but
    // neither is a TextEditor, so no style supplies the colour.
    juce::Component outer, inner;
    juce::ScrollBar bar (true);
    outer.addAndMakeVisible (inner);
    inner.addAndMakeVisible (bar);
    juce::Image image (juce::Image::ARGB, 10, 40, true);
    juce::Graphics g (image);
    // The thumb starts at 0 and is 40 long, the full track, so the sampled centre must lie on it.
    lookAndFeel.drawScrollbar (g, bar, 0, 0, 10, 40, true, 0, 40, false, false);
    EXPECT_PIXEL (image, 5, 20, juce::Colour (0xff0000ff));
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "the thumb is inset by a pixel";
}
} // namespace
