/*
 * Adapts JUCE's text editor to the layout system: styles supply its look, and user input is
 * reported as actions. Drawing stays with JUCE's paint methods, which call back into a shared look
 * and feel that finds the editor and reads its style. textCopy holds the last text set or reported
 * and travels with the focus actions. Setup values are partly stored first and take effect in
 * propertiesLoaded, applyStyle or the event handlers. The look and feel is attached in
 * createDefaultStylePainter and dropped in styleApplied when another painter is used.
 */
#include "velmo_layout/TextEditor.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/PopupClick.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::layout
{
namespace
{
// The setup attributes' names, made once rather than for every component built.
namespace setupKeys
{
const juce::Identifier allowedChars ("allowedChars");
const juce::Identifier caretVisible ("caretVisible");
const juce::Identifier escKeyLosesFocus ("escKeyLosesFocus");
const juce::Identifier escReturnConsumed ("escReturnConsumed");
const juce::Identifier giveKeyboardFocusToParentAfterEditing ("giveKeyboardFocusToParentAfterEditing");
const juce::Identifier isPassword ("isPassword");
const juce::Identifier lostFocusDeselects ("lostFocusDeselects");
const juce::Identifier maxNumChars ("maxNumChars");
const juce::Identifier multiLine ("multiLine");
const juce::Identifier popupMenuEnabled ("popupMenuEnabled");
const juce::Identifier readOnly ("readOnly");
const juce::Identifier returnKeyLosesFocus ("returnKeyLosesFocus");
const juce::Identifier selectAllWhenFocused ("selectAllWhenFocused");
const juce::Identifier textWhenEmpty ("textWhenEmpty");
} // namespace setupKeys
} // namespace

namespace
{
using Event = Action::EventType;

TextEditor* asLayoutEditor (juce::Component* c)
{
    // Gives null for a null pointer and for a JUCE editor that is not of this class; the drawing
    // methods rely on that test.
    return dynamic_cast<TextEditor*> (c);
}
} // namespace

//==============================================================================
void TextEditor::TextEditorLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    auto* owner = asLayoutEditor (&editor);
    if (owner == nullptr)
        return;
    const auto* s = owner->getComponentStyle();
    const float corner = styleNumber (s, "borderCorner", 0.0f);
    // Focus goes before hover, so moving the mouse over a focused editor does not change its
    // background.
    const char* name = editor.hasKeyboardFocus (true)  ? "focusedBackgroundColour"
                       : editor.isMouseOver (true) ? "overBackgroundColour"
                                                   : "normalBackgroundColour";
    g.setColour (styleColour (s, name));
    if (corner != 0.0f)
        g.fillRoundedRectangle (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height), corner);
    else
        g.fillAll();
}

void TextEditor::TextEditorLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    auto* owner = asLayoutEditor (&editor);
    if (owner == nullptr)
        return;
    const auto* s = owner->getComponentStyle();
    const float corner = styleNumber (s, "borderCorner", 0.0f), t = styleNumber (s, "borderThickness", 0.0f);
    // Focus decides first, then the enabled state; an editor that is disabled and has no focus
    // gets a transparent outline.
    const auto colour = editor.hasKeyboardFocus (true) ? styleColour (s, "focusedBorderColour")
                        : editor.isEnabled()           ? styleColour (s, "normalBorderColour")
                                                       : juce::Colours::transparentBlack;
    g.setColour (colour);
    const auto w = static_cast<float> (width), h = static_cast<float> (height);
    if (corner != 0.0f)
        g.drawRoundedRectangle (t / 2.0f, t / 2.0f, w - t, h - t, corner - t / 2.0f, t);
    else
        g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, w, h), t);
}

void TextEditor::TextEditorLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                                      bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver, bool)
{
    // The scroll bar belongs to the viewport inside the editor, so the editor is two levels up. If
    // no layout editor is found there, the thumb is drawn in plain blue.
    juce::Component* grandparent = bar.getParentComponent() != nullptr ? bar.getParentComponent()->getParentComponent() : nullptr;
    auto colour = juce::Colour (0xff0000ff);
    if (auto* owner = asLayoutEditor (grandparent))
        colour = styleColour (owner->getComponentStyle(), "scrollBarColour");
    if (isMouseOver)
        colour = colour.brighter (0.25f);

    auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbSize)
                                     : juce::Rectangle<int> (thumbStartPosition, y, thumbSize, height);
    // Leaves a gap of 1 on each side, so a thumb of 6 by 20 is drawn as 4 by 18. The clamp keeps a
    // tiny thumb from getting a negative size.
    thumb = { thumb.getX() + 1, thumb.getY() + 1, juce::jmax (0, thumb.getWidth() - 2), juce::jmax (0, thumb.getHeight() - 2) };
    g.setColour (colour);
    g.fillRoundedRectangle (thumb.toFloat(), 4.0f);
}

//==============================================================================
TextEditor::TextEditor (const Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::TextEditor> (args, juce::String(), static_cast<juce::juce_wchar> (0))
{
    // A default only: a value already among the component's properties is kept.
    if (! getProperties().contains ("outsideClicksLosesFocus"))
        getProperties().set ("outsideClicksLosesFocus", "true");
    setLayoutComponentId (*this, "TextEditor");
    // JUCE's own context menu stays off because mouseDown opens this class's menu. The
    // "popupMenuEnabled" setup value controls that menu through a separate member.
    juce::TextEditor::setPopupMenuEnabled (false);

    onTextChange = [this] {
        if (! isEnabled())
            return;
        // The copy is refreshed before the action goes out, so a focusLost that follows carries
        // the same text. While the editor is disabled, neither the copy nor the action is updated
        // here.
        textCopy = getText();
        triggerActionWithValue (Event::textChange, textCopy);
    };
    onReturnKey = [this] {
        // In a multi-line editor Return belongs to the text, so it commits nothing and does not
        // move the focus.
        if (! isEnabled() || isMultiLine())
            return;
        textCopy = getText();
        triggerActionWithValue (Event::valueChange, textCopy);
        if (returnKeyLosesFocus)
            giveAwayKeyboardFocus();
        if (giveKeyboardFocusToParentAfterEditing)
            if (auto* parent = getParentComponent())
                parent->grabKeyboardFocus();
    };
    // Escape sends no valueChange and does not restore an earlier text; what was typed stays in
    // the editor and in textCopy.
    onEscapeKey = [this] {
        if (isEnabled() && escKeyLosesFocus)
            giveAwayKeyboardFocus();
        if (giveKeyboardFocusToParentAfterEditing)
            if (auto* parent = getParentComponent())
                parent->grabKeyboardFocus();
    };
    onFocusLost = [this] {
        if (lostFocusDeselects)
            setHighlightedRegion ({ 0, 0 });
        triggerActionWithValue (Event::focusLost, textCopy);
    };
}

TextEditor::~TextEditor()
{
    // The component does not own its look and feel, so it must be detached before the shared
    // pointer is released. The call is qualified because this class's setLookAndFeel, which takes
    // a Style, hides JUCE's.
    juce::Component::setLookAndFeel (nullptr);
    ownedLookAndFeel.reset();
}

void TextEditor::setText (const juce::String& text, bool sendChangeMessage)
{
    // Set here as well as in onTextChange, because the change callback does not run when no change
    // message is sent and does nothing while the editor is disabled.
    textCopy = text;
    juce::TextEditor::setText (text, sendChangeMessage);
}

void TextEditor::setTextColour (const juce::String& stylePropertyName, juce::Colour colour)
{
    if (auto* s = getComponentStyle())
        s->setColour (stylePropertyName, colour);
    // Recolours the text already present and, through the true argument, the text typed later.
    // applyStyle reads "normalTextColour" for typed text, so a colour stored under another
    // property name does not come back through it.
    applyColourToAllText (colour, true);
    repaint();
}

void TextEditor::setPopupMenuCallback (std::function<void (juce::PopupMenu&)> callback)
{
    popupMenuCallback = std::move (callback);
}

NodeComponent::SetupPropertyMap TextEditor::getSetupPropertyMap()
{
    NodeComponent::SetupPropertyMap map;
    map[setupKeys::multiLine] = [this] (const juce::var& v) { setMultiLine (static_cast<bool> (v), true); };
    map[setupKeys::readOnly] = [this] (const juce::var& v) { setReadOnly (static_cast<bool> (v)); };
    map[setupKeys::caretVisible] = [this] (const juce::var& v) { setCaretVisible (static_cast<bool> (v)); };
    map[setupKeys::isPassword] = [this] (const juce::var& v) {
        // A true value masks the text with bullets; false changes nothing, so it does not remove a
        // mask that is already set.
        if (static_cast<bool> (v))
            setPasswordCharacter (static_cast<juce::juce_wchar> (0x2022));
    };
    map[setupKeys::popupMenuEnabled] = [this] (const juce::var& v) { popupMenuEnabled = static_cast<bool> (v); };
    map[setupKeys::textWhenEmpty] = [this] (const juce::var& v) { textWhenEmpty = v.toString(); };
    // The limit and the allowed characters are only stored here, since one filter object needs
    // both and the two attributes may come in either order; propertiesLoaded builds it.
    map[setupKeys::maxNumChars] = [this] (const juce::var& v) { maxNumChars = static_cast<int> (v); };
    map[setupKeys::allowedChars] = [this] (const juce::var& v) { allowedChars = v.toString(); };
    map[setupKeys::escReturnConsumed] = [this] (const juce::var& v) { setEscapeAndReturnKeysConsumed (static_cast<bool> (v)); };
    map[setupKeys::selectAllWhenFocused] = [this] (const juce::var& v) { setSelectAllWhenFocused (static_cast<bool> (v)); };
    map[setupKeys::lostFocusDeselects] = [this] (const juce::var& v) { lostFocusDeselects = static_cast<bool> (v); };
    map[setupKeys::returnKeyLosesFocus] = [this] (const juce::var& v) { returnKeyLosesFocus = static_cast<bool> (v); };
    map[setupKeys::escKeyLosesFocus] = [this] (const juce::var& v) { escKeyLosesFocus = static_cast<bool> (v); };
    map[setupKeys::giveKeyboardFocusToParentAfterEditing] = [this] (const juce::var& v) {
        giveKeyboardFocusToParentAfterEditing = static_cast<bool> (v);
    };
    return map;
}

void TextEditor::propertiesLoaded()
{
    // Needs the setup values in place. In JUCE's filter a length of 0 means no limit and an empty
    // character list allows every character, so either restriction works alone. The true argument
    // hands the filter over to the editor, which deletes it.
    if (maxNumChars > 0 || allowedChars.isNotEmpty())
        setInputFilter (new juce::TextEditor::LengthAndCharacterRestriction (maxNumChars, allowedChars), true);
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
    // Asks for the multi-line state, so it has to run after that setup value was applied.
    if (isMultiLine())
        setReturnKeyStartsNewLine (true);
}

void TextEditor::applyStyle()
{
    const auto* s = getComponentStyle();
    auto font = velmo::font::FontResources::getInstance()->getFont (styleText (s, "fontName"));
    font.setExtraKerningFactor (styleNumber (s, "fontExtraKerningFactor", 0.0f));
    font.setHeight (styleNumber (s, "fontHeight", 11.0f));
    setFont (font);
    setBorder (juce::BorderSize<int> (0));
    setScrollbarsShown (getBoolProperty (s, "scrollBarVisible", true));
    setScrollBarThickness (styleInt (s, "scrollBarThickness", 6));
    setJustification (styleJustification (s));
    setIndents (styleInt (s, "indentX", 0), styleInt (s, "indentY", 0));
    if (textWhenEmpty.isNotEmpty())
        setTextToShowWhenEmpty (textWhenEmpty, styleColour (s, "normalTextWhenEmptyColour"));
    // These colours apply to text added from now on; JUCE leaves text already in the editor in its
    // own colour, which setTextColour changes instead.
    setColour (juce::TextEditor::textColourId, styleColour (s, "normalTextColour"));
    setColour (juce::TextEditor::highlightedTextColourId, styleColour (s, "textEditorSelectedTextColour"));
    setColour (juce::TextEditor::highlightColourId, styleColour (s, "textEditorSelectedBackgroundColour"));
    setColour (juce::TextEditor::shadowColourId, styleColour (s, "shadowColour"));
    setColour (juce::CaretComponent::caretColourId, styleColour (s, "caretColour"));
}

std::shared_ptr<StylePainter> TextEditor::createDefaultStylePainter()
{
    // styleApplied, which follows, applies the style's font and colours.
    auto shared = sharedLookAndFeel<TextEditorLookAndFeel>();
    // The component is given a plain pointer, so the shared pointer is then stored in the member
    // to keep the look and feel alive while it is attached. The raw pointer has to be taken before
    // the move empties shared.
    juce::Component::setLookAndFeel (shared.get());
    ownedLookAndFeel = std::move (shared);
    return std::make_shared<StylePainter> (
        [] (juce::Graphics& g, juce::Component& c) {
            if (auto* editor = asLayoutEditor (&c))
                editor->juce::TextEditor::paint (g);
        },
        [] (juce::Graphics& g, juce::Component& c) {
            if (auto* editor = asLayoutEditor (&c))
                editor->juce::TextEditor::paintOverChildren (g);
        });
}

void TextEditor::setLookAndFeel (const Style&)
{
    juce::Component::setLookAndFeel (nullptr);
}

void TextEditor::styleApplied (bool usesDefaultPainter)
{
    // With a custom painter the look and feel made for the default one is detached first and
    // released second, the same order as in the destructor. The style's font and colours apply in
    // both cases.
    if (! usesDefaultPainter)
    {
        juce::Component::setLookAndFeel (nullptr);
        ownedLookAndFeel.reset();
    }
    applyStyle();
    repaint();
}

void TextEditor::focusGained (juce::Component::FocusChangeType cause)
{
    juce::TextEditor::focusGained (cause);
    triggerActionWithValue (Event::focusGained, textCopy);
}

bool TextEditor::keyPressed (const juce::KeyPress& key)
{
    // The comparison includes modifiers, so Shift with Up, for example, goes to JUCE's editor as
    // usual. Plain Up and Down never reach it: their key code, modifier flags and character go out
    // as an action, and the action's result decides whether the key counts as used.
    if (key == juce::KeyPress::upKey || key == juce::KeyPress::downKey)
    {
        juce::Array<juce::var> value { key.getKeyCode(), key.getModifiers().getRawFlags(), static_cast<int> (key.getTextCharacter()) };
        return triggerActionWithValue (Event::keyPress, value);
    }
    // The filter is asked before anything is deleted. When it returns false the key is reported as
    // handled, so the text stays and the key goes no further.
    if ((key == juce::KeyPress::backspaceKey || key == juce::KeyPress::deleteKey) && deleteKeyFilter && ! deleteKeyFilter (*this, key))
        return true;
    return juce::TextEditor::keyPressed (key);
}

void TextEditor::mouseDown (const juce::MouseEvent& e)
{
    if (! getScreenBounds().contains (e.getScreenPosition()))
        return;
    // With the menu disabled, a popup click is handled like an ordinary press. With it enabled,
    // the click opens the menu and sends no mouseDown action.
    if (! popupMenuEnabled || ! isPopupClick (e.mods))
    {
        triggerAction (Event::mouseDown);
        juce::TextEditor::mouseDown (e);
        return;
    }
    showPopupMenu (e);
}

void TextEditor::showPopupMenu (const juce::MouseEvent& e)
{
    auto builder = Menu::Builder::create();
    // The callback and the mouse event are copied into the lambda, so the pointer passed to
    // addPopupMenuItems refers to that copy and not to the caller's event. The safe pointer turns
    // null if the editor is deleted, and its items are then left out.
    builder->setPopulate ([fill = popupMenuCallback, editor = juce::Component::SafePointer<TextEditor> (this), e] (juce::PopupMenu& menu) {
        if (fill)
            fill (menu);
        if (editor != nullptr)
            editor->addPopupMenuItems (menu, &e);
    });
    juce::Component::SafePointer<TextEditor> weak (this);
    Menu::showWithCompletion (builder, Menu::Builder::getDefaultOptions(), menuFlag, [weak] (int result) {
        // A result of 0 means the menu was closed without a choice. The editor may be gone by the
        // time the result arrives, hence the weak pointer.
        if (result != 0 && weak != nullptr)
            weak->performPopupMenuAction (result);
    });
}

void TextEditor::mouseDrag (const juce::MouseEvent& e)
{
    // Reports the vertical distance from the press in whole pixels, negative upwards: a press at
    // 40 dragged to 25 gives -15. The action goes out before JUCE extends the selection.
    triggerActionWithValue (Event::mouseDrag, juce::roundToInt (e.position.y - e.mouseDownPosition.y));
    juce::TextEditor::mouseDrag (e);
}

void TextEditor::mouseUp (const juce::MouseEvent&)
{
    triggerAction (Event::mouseUp);
}

void TextEditor::mouseEnter (const juce::MouseEvent& e)
{
    juce::ignoreUnused (e);
    triggerAction (Event::mouseEnter);
    // The placeholder colour is stored in the editor rather than read when drawing, so it has to
    // be set again on entry and on exit. The repaint also brings in the hover background.
    if (textWhenEmpty.isNotEmpty())
        setTextToShowWhenEmpty (textWhenEmpty, styleColour (getComponentStyle(), "overTextWhenEmptyColour"));
    repaint();
}

void TextEditor::mouseExit (const juce::MouseEvent& e)
{
    juce::ignoreUnused (e);
    triggerAction (Event::mouseExit);
    if (textWhenEmpty.isNotEmpty())
        setTextToShowWhenEmpty (textWhenEmpty, styleColour (getComponentStyle(), "normalTextWhenEmptyColour"));
    repaint();
}

void TextEditor::resized()
{
    juce::TextEditor::resized();
    // setFont acts on text inserted later, so the current font is put on the text already present
    // each time the size changes.
    applyFontToAllText (getFont(), true);
}
} // namespace velmo::layout
