/*
 * Shows a slider as an editable number that changes by dragging, by arrow keys or by typing, and
 * reports each change made while enabled as a valueChange action. The look-and-feel builds the
 * value box as a SliderLabelComp and paints it from the component style, while the slider track
 * itself draws nothing. The box finds its editor through its parent component and reports the
 * start and end of typing as focusGained and focusLost. The look-and-feel refers back to the
 * editor, so it is created with the default painter and dropped with another painter or on
 * destruction.
 */
#include "velmo_layout/NumberEditor.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/PopupClick.h"
#include "velmo_layout/Sliders.h"

namespace velmo::layout
{
using Event = Action::EventType;

namespace
{
/** The bounding box of the text laid out on one line in the font. */
juce::Rectangle<float> measureTextBounds (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    // A count of -1 takes in every glyph, and true counts whitespace too, so a trailing space
    // widens the box.
    return glyphs.getBoundingBox (0, -1, true);
}
} // namespace

NumberEditorLengthAndCharacterRestriction::NumberEditorLengthAndCharacterRestriction (int maxNumChars, const juce::String& allowedChars,
                                                                                      bool useCommaAsDecimalSeparator)
    : juce::TextEditor::LengthAndCharacterRestriction (maxNumChars, allowedChars), commaIsDecimalSeparator (useCommaAsDecimalSeparator)
{
}

juce::String NumberEditorLengthAndCharacterRestriction::filterNewText (juce::TextEditor& editor, const juce::String& newInput)
{
    // The comma is replaced before the base class checks the allowed characters, so "1,5" is
    // tested as "1.5" and the point must be among them. The swap is one for one and leaves the
    // length limit unaffected.
    return LengthAndCharacterRestriction::filterNewText (editor, commaIsDecimalSeparator ? newInput.replace (",", ".") : newInput);
}

//==============================================================================
NumberEditor::NumberEditor (const Factory::BuilderCallbackArgs& args)
    : BaseSlider<juce::Slider> (args, juce::Slider::LinearBarVertical, juce::Slider::TextBoxAbove)
{
    // A press leaves the value as it is; only the distance dragged from there changes it.
    setSliderSnapsToMousePosition (false);
    setInterceptsMouseClicks (true, true);
    savedInterval = getInterval();
    // A disabled editor can still be given a new value by code, but sends no action for it.
    onValueChange = [this] {
        if (isEnabled())
            triggerActionWithValue (Event::valueChange, getValue());
    };
    setLayoutComponentId (*this, "NumberEditor");
}

NumberEditor::~NumberEditor()
{
    // The look-and-feel holds a reference to this editor, so it goes before the members and base
    // classes are torn down.
    ownedLookAndFeel.drop();
}

// The arguments are in the reverse order of juce::Slider's own setValue, which keeps this overload
// apart from the inherited ones.
void NumberEditor::setValue (juce::NotificationType notification, double value)
{
    juce::Slider::setValue (value, notification);
}

// Used for the box's label, for painting its text and for measuring the text beside the drag icon,
// so all three agree on the width. Without a style setting the height is 11 and the extra kerning
// 0. Bold is cleared last, whatever the font resource came with.
juce::Font NumberEditor::getStyleFont() const
{
    const auto* s = getComponentStyle();
    auto font = velmo::font::FontResources::getInstance()->getFont (styleText (s, "fontName"));
    font = font.withHeight (styleNumber (s, "fontHeight", 11.0f)).withExtraKerningFactor (styleNumber (s, "fontExtraKerningFactor", 0.0f));
    font.setBold (false);
    return font;
}

// Takes the first direct child that is a label, so the result is null while the slider has no text
// box.
juce::Label* NumberEditor::getValueBox() const
{
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}

// Extends the base slider's map. The setters capture this editor or references to its fields, so
// the map must not be used after the editor is gone.
NodeComponent::SetupPropertyMap NumberEditor::getSetupPropertyMap()
{
    auto map = BaseSlider::getSetupPropertyMap();
    const auto flag = [] (bool& target) { return [&target] (const juce::var& v) { target = static_cast<bool> (v); }; };
    map.emplace ("valueSuffix", [this] (const juce::var& v) { setTextValueSuffix (v.toString()); });
    map.emplace ("mouseCursor", [this] (const juce::var& v) {
        setMouseCursor (juce::MouseCursor (static_cast<juce::MouseCursor::StandardCursorType> (mouseCursorFromString (v.toString()))));
    });
    map.emplace ("draggable", flag (draggable));
    map.emplace ("maxNumChars", [this] (const juce::var& v) { maxNumChars = static_cast<int> (v); });
    map.emplace ("allowedChars", [this] (const juce::var& v) { allowedChars = v.toString(); });
    map.emplace ("useCommaAsDecimalSeparator", flag (useCommaAsDecimalSeparator));
    map.emplace ("separateSliderStep", flag (separateSliderStep));
    map.emplace ("sliderStep", [this] (const juce::var& v) { sliderStep = static_cast<float> (v); });
    map.emplace ("useParameterTextConversion", flag (useParameterTextConversion));
    map.emplace ("verticalKeysIncrement", flag (verticalKeysIncrement));
    map.emplace ("horizontalKeysIncrement", flag (horizontalKeysIncrement));
    return map;
}

void NumberEditor::propertiesLoaded()
{
    BaseSlider::propertiesLoaded();
    // The box accepts typing only if the editor wants keyboard focus and is enabled at this
    // moment.
    setTextBoxIsEditable (getWantsKeyboardFocus() && isEnabled());
}

// Makes a new look-and-feel on each call, because its constructor copies the typing colours from
// the style current at that time.
std::shared_ptr<StylePainter> NumberEditor::createDefaultStylePainter()
{
    ownedLookAndFeel.install (*this, std::make_unique<NumberEditorLookAndFeel> (*this));
    return sliderPainter();
}

void NumberEditor::styleApplied (bool usesDefaultPainter)
{
    // A custom painter replaces the default look, so the look-and-feel installed for the default
    // painter is not kept beside it.
    if (! usesDefaultPainter)
        ownedLookAndFeel.drop();
    repaint();
}

void NumberEditor::mouseEnter (const juce::MouseEvent& e)
{
    // drawLabel picks its colours by whether the mouse is over the editor, so entering and leaving
    // both need a repaint. Neither handler checks isEnabled, unlike mouseDown and mouseUp.
    repaint();
    triggerAction (Event::mouseEnter);
    juce::Slider::mouseEnter (e);
}

void NumberEditor::mouseExit (const juce::MouseEvent& e)
{
    repaint();
    triggerAction (Event::mouseExit);
    juce::Slider::mouseExit (e);
}

void NumberEditor::mouseDown (const juce::MouseEvent& e)
{
    // A popup press sends mousePopupMenu in place of mouseDown, never both. The slider gets the
    // press in either case, after the action has gone out.
    if (isEnabled())
        triggerAction (isPopupClick (e.mods) ? Event::mousePopupMenu : Event::mouseDown);
    juce::Slider::mouseDown (e);
}

void NumberEditor::mouseUp (const juce::MouseEvent& e)
{
    if (isEnabled())
        triggerAction (Event::mouseUp);
    juce::Slider::mouseUp (e);
}

void NumberEditor::mouseDrag (const juce::MouseEvent& e)
{
    // Returning before the slider sees the movement keeps the value still, while presses and
    // releases are still reported.
    if (! draggable)
        return;
    // Swaps in the drag step for as long as the drag lasts. With an interval of 0.01 and a
    // sliderStep of 1, dragging moves in whole numbers, and stoppedDragging brings 0.01 back so
    // that 2.25 can still be typed.
    if (separateSliderStep)
        setRange (getMinimum(), getMaximum(), sliderStep);
    juce::Slider::mouseDrag (e);
}

void NumberEditor::startedDragging()
{
    // Must run before the first mouseDrag, which may overwrite the interval with sliderStep; saved
    // later, the original would be lost.
    savedInterval = getInterval();
    BaseSlider::startedDragging();
}

void NumberEditor::stoppedDragging()
{
    BaseSlider::stoppedDragging();
    // The interval is restored after the base class has finished the drag, so its handling of the
    // end still sees the drag step.
    if (separateSliderStep)
        setRange (getMinimum(), getMaximum(), savedInterval);
}

// Also called directly by the value box when typing starts, as the keyboard focus then lies in the
// text field and not here.
void NumberEditor::focusGained (juce::Component::FocusChangeType)
{
    triggerAction (Event::focusGained);
}

void NumberEditor::focusLost (juce::Component::FocusChangeType cause)
{
    triggerActionWithValue (Event::focusLost, static_cast<int> (cause));
}

// Turns an arrow key into one sliderStep up or down: from 3 with a step of 0.5, the up key asks
// for 3.5, which the slider fits to its range and interval. Returning false lets the key travel on
// to other components; that happens with a modifier held, with a direction switched off and with a
// sliderStep of 0.
bool NumberEditor::keyPressed (const juce::KeyPress& key)
{
    if (key.getModifiers().isAnyModifierKeyDown())
        return false;
    double step = 0.0;
    if ((key == juce::KeyPress::rightKey && horizontalKeysIncrement) || (key == juce::KeyPress::upKey && verticalKeysIncrement))
        step = sliderStep;
    else if ((key == juce::KeyPress::leftKey && horizontalKeysIncrement) || (key == juce::KeyPress::downKey && verticalKeysIncrement))
        step = -sliderStep;
    if (step == 0.0)
        return false;
    // Synchronous notification runs onValueChange before the key counts as handled. At the end of
    // the range the key is still consumed although the value stays.
    juce::Slider::setValue (getValue() + step, juce::sendNotificationSync);
    return true;
}

//==============================================================================
NumberEditor::NumberEditorLookAndFeel::NumberEditorLookAndFeel (NumberEditor& owner) : editor (owner)
{
    // These colours are read once, whereas the paint methods below look up the style on each call.
    const auto* s = editor.getComponentStyle();
    setColour (juce::Label::textWhenEditingColourId, styleColour (s, "textEditorNormalTextColour"));
    setColour (juce::TextEditor::highlightedTextColourId, styleColour (s, "textEditorSelectedTextColour"));
    setColour (juce::TextEditor::highlightColourId, styleColour (s, "textEditorSelectedBackgroundColour"));
    setColour (juce::TextEditor::shadowColourId, styleColour (s, "shadowColour"));
    setColour (juce::CaretComponent::caretColourId, styleColour (s, "caretColour"));
}

// The slider takes ownership of the returned label. The label keeps the parameter description
// present at this moment for reading typed text, so one set later reaches typing only with a new
// box; drawLabel asks the editor each time.
juce::Label* NumberEditor::NumberEditorLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    const auto* s = editor.getComponentStyle();
    auto* label = new SliderLabelComp (editor.getParameterDescription());
    // The order is top, left, bottom, right, so the property reserves two pixels at the right end.
    // drawLabel subtracts the same border from its text area and from the position of a right-hand
    // icon.
    label->setBorderSize (juce::BorderSize<int> (0, 0, 0, getBoolProperty (s, "alignEditedAndUneditedText", true) ? 2 : 0));
    label->setLookAndFeel (this);
    label->setFont (editor.getStyleFont());
    label->setJustificationType (styleJustification (s));
    const auto& properties = slider.getProperties();
    for (int i = 0; i < properties.size(); ++i)
        label->getProperties().set (properties.getName (i), properties.getValueAt (i));
    // Set after the copy, so that an id copied from the slider cannot replace the box's own.
    label->getProperties().set ("LayoutComponentId", "SliderTextBox");
    return label;
}

void NumberEditor::NumberEditorLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor&)
{
    const auto* s = editor.getComponentStyle();
    const float corner = styleNumber (s, "borderCorner", 0.0f);
    g.setColour (styleColour (s, "normalBackgroundColour"));
    if (corner != 0.0f)
        g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, corner);
    else
        g.fillAll();
}

// The border takes the focused colour first, then the normal one, and is transparent when
// disabled. A rounded stroke is centred on its path, so the path is inset by half the thickness: 2
// pixels in a 100 by 20 field give a path from (1, 1) sized 98 by 18. drawRect draws inwards and
// needs no inset.
void NumberEditor::NumberEditorLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& typing)
{
    const auto* s = editor.getComponentStyle();
    const float t = styleNumber (s, "focusedBorderThickness", 0.0f), corner = styleNumber (s, "borderCorner", 0.0f);
    juce::Colour colour = juce::Colours::transparentBlack;
    if (typing.hasKeyboardFocus (true))
        colour = styleColour (s, "focusedBorderColour");
    else if (typing.isEnabled())
        colour = styleColour (s, "normalBorderColour");
    g.setColour (colour);
    if (corner != 0.0f)
        g.drawRoundedRectangle (t / 2.0f, t / 2.0f, (float) width - t, (float) height - t, corner, t);
    else
        g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), t);
}

// Paints background and border in every state, then the text and the optional drag icon when
// nobody is typing.
void NumberEditor::NumberEditorLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto* s = editor.getComponentStyle();
    const bool enabled = label.isEnabled();
    const float a = enabled ? 1.0f : styleNumber (s, "disabledOpacity", 0.3f);
    // The true counts child components, needed because the label lies on top of the editor. The
    // pressed button keeps the hover look when a drag leaves the box.
    const bool over = editor.isMouseOver (true) || label.isMouseButtonDown();
    const bool editing = label.isBeingEdited();
    const auto background = (! editing && over && enabled) ? styleColour (s, "overBackgroundColour")
                                                            : styleColour (s, "normalBackgroundColour").withMultipliedAlpha (a);
    const float corner = styleNumber (s, "borderCorner", 0.0f), t = styleNumber (s, "normalBorderThickness", 0.0f);
    const auto border = styleColour (s, "normalBorderColour").withMultipliedAlpha (a);
    const auto bounds = label.getLocalBounds().toFloat();
    if (corner == 0.0f)
    {
        g.setColour (background);
        g.fillRect (bounds);
        g.setColour (border);
        g.drawRect (bounds, t);
    }
    else
    {
        g.setColour (background);
        g.fillRoundedRectangle (bounds, corner);
        g.setColour (border);
        // The radius shrinks along with the inset path: a corner of 4 and a border of 2 give a
        // path radius of 3, whose outer edge again has radius 4 like the fill.
        g.drawRoundedRectangle (t / 2.0f, t / 2.0f, bounds.getWidth() - t, bounds.getHeight() - t, corner - t / 2.0f, t);
    }
    // The text field draws the characters while typing; painting them here as well would show them
    // twice.
    if (editing)
        return;

    auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
    // setX moves the area without changing its width, and rightMargin counts only with an
    // indentation set. An area of 98 pixels with an indentation of 6 and a margin of 10 runs from
    // 6 to 94.
    if (const float indentation = styleNumber (s, "textIndentation", 0.0f); indentation != 0.0f)
    {
        area.setX (area.getX() + (int) indentation);
        area.setWidth (area.getWidth() - (int) styleNumber (s, "rightMargin", 0.0f));
    }
    const auto font = editor.getStyleFont();
    g.setFont (font);
    juce::Colour textColour;
    // With the property set, a disabled text gets a colour of its own at full strength; otherwise
    // the ordinary colour is faded by the disabled opacity.
    if (getBoolProperty (s, "enableDisabledTextColour", false))
        textColour = styleColour (s, enabled ? (over ? "overTextColour" : "normalTextColour") : "disabledTextColour");
    else
        textColour = styleColour (s, over ? "overTextColour" : "normalTextColour").withMultipliedAlpha (a);
    g.setColour (textColour);
    auto text = label.getText();
    // The label's text is parsed back into a number and worded by the owner's function;
    // getDoubleValue stops at the suffix, so "2.5 dB" passes 2.5.
    if (editor.useParameterTextConversion && editor.getParameterDescription() != nullptr && editor.getParameterDescription()->valueToText)
        text = editor.getParameterDescription()->valueToText (text.getDoubleValue());
    // As many whole lines as fit, but at least one: a height of 30 with a font of 11 gives 2. The
    // inner jmax avoids dividing by zero.
    const int lines = juce::jmax (1, (int) ((float) area.getHeight() / juce::jmax (1.0f, font.getHeight())));
    const float minimumScale = styleHas (s, "minimumHorizontalScale") ? styleNumber (s, "minimumHorizontalScale", 0.0f) : label.getMinimumHorizontalScale();
    g.drawFittedText (text, area, label.getJustificationType(), lines, minimumScale);
    g.setColour (border);

    if (! getBoolProperty (s, "addDragIcon", false))
        return;
    auto icon = getDrawable (styleText (s, "dragIconName"));
    if (icon != nullptr && getBoolProperty (s, "replaceDragIconColours", false))
        icon->replaceColour (styleColour (s, "originalDragIconColour"), styleColour (s, "dragIconColour"));
    const float W = styleNumber (s, "dragIconWidth", 0.0f), H = styleNumber (s, "dragIconHeight", 0.0f);
    const float dx = styleNumber (s, "dragIconOffsetX", 0.0f), m = styleNumber (s, "dragIconMargin", 0.0f);
    float dy = styleNumber (s, "dragIconOffsetY", 0.0f), x = 0.0f;
    const auto L = label.getBorderSize();
    const float tw = measureTextBounds (font, label.getText()).getWidth();
    const auto justification = label.getJustificationType();
    // The icon stands dx away from the text, after it when left-aligned and before it when
    // right-aligned. In a box of 100 with a right border of 2, a text of 30, an icon of 10 and an
    // offset of 4, x is 54: the icon ends at 64 and the text starts at 68.
    if (justification.testFlags (juce::Justification::left))
        x = (float) L.getLeft() + tw + dx;
    else if (justification.testFlags (juce::Justification::right))
        x = (float) label.getWidth() - (float) L.getRight() - tw - W - dx;
    else
    {
        // Other alignments give no text edge to place the icon by, so it lands at the top left,
        // and the message is logged on each paint.
        VELMO_LOG_ERROR ("NumberEditor does not support drag icon for justification types other than left or right");
        dy = 0.0f;
    }
    // The margin comes off both sides, so a width of 16 with a margin of 3 leaves 10; jmax stops a
    // large margin from making the size negative.
    drawDrawableWithin (g, icon.get(), { x + m, dy + m, juce::jmax (0.0f, W - 2.0f * m), juce::jmax (0.0f, H - 2.0f * m) },
                        juce::RectanglePlacement (juce::RectanglePlacement::centred), 1.0f, 0.0f);
}

//==============================================================================
NumberEditor::NumberEditorLookAndFeel::SliderLabelComp::SliderLabelComp (std::shared_ptr<ParameterDescription> parameterDescription)
    : juce::Label ({}, {}), description (std::move (parameterDescription))
{
}

// Marks the box as ignored for assistive tools, so that they do not meet the inner label as an
// element of its own.
std::unique_ptr<juce::AccessibilityHandler> NumberEditor::NumberEditorLookAndFeel::SliderLabelComp::createAccessibilityHandler()
{
    return createIgnoredAccessibilityHandler (*this);
}

// Null while the label has no parent or sits in another kind of component. NumberEditor is final,
// so comparing the exact type misses no subclass and makes the cast valid.
NumberEditor* NumberEditor::NumberEditorLookAndFeel::SliderLabelComp::owner() const
{
    auto* parent = getParentComponent();
    return parent != nullptr && typeid (*parent) == typeid (NumberEditor) ? static_cast<NumberEditor*> (parent) : nullptr;
}

// Sets up the text field just opened over the box, then reports the focus.
void NumberEditor::NumberEditorLookAndFeel::SliderLabelComp::editorShown (juce::TextEditor* typing)
{
    auto* numberEditor = owner();
    if (numberEditor != nullptr && typing != nullptr)
    {
        const auto* s = numberEditor->getComponentStyle();
        typing->setPopupMenuEnabled (false);
        typing->setBorder (juce::BorderSize<int>());
        typing->setJustification (getJustificationType());
        typing->applyFontToAllText (getFont());
        typing->setIndents (styleInt (s, "indentX", 0), styleInt (s, "indentY", 0));
        typing->setSize (juce::jmax (0, getWidth() - (int) styleNumber (s, "rightMargin", 0.0f)), typing->getHeight());
        // Only the number is offered for typing: "12.5 Hz" with the suffix " Hz" becomes "12.5".
        // editorAboutToBeHidden appends the suffix again.
        if (const auto suffix = numberEditor->getTextValueSuffix(); suffix.isNotEmpty())
            typing->setText (typing->getText().dropLastCharacters (suffix.length()), true);
        typing->setCaretPosition (0);
        // Selecting everything lets the first key replace the old number. It follows setText
        // because the range depends on the final length.
        typing->setHighlightedRegion ({ 0, typing->getTotalNumChars() });
        // A limit of 0 with no allowed characters means no filter at all. The final true hands
        // ownership of the filter to the text field.
        if (numberEditor->maxNumChars > 0 || numberEditor->allowedChars.isNotEmpty())
            typing->setInputFilter (new NumberEditorLengthAndCharacterRestriction (numberEditor->maxNumChars, numberEditor->allowedChars,
                                                                                   numberEditor->useCommaAsDecimalSeparator),
                                    true);
    }
    if (numberEditor != nullptr)
        numberEditor->focusGained (juce::Component::focusChangedByMouseClick);
}

void NumberEditor::NumberEditorLookAndFeel::SliderLabelComp::editorAboutToBeHidden (juce::TextEditor* typing)
{
    auto* numberEditor = owner();
    if (numberEditor == nullptr)
        return;
    // Puts back what editorShown cut off before the label compares the texts, so a number left
    // untouched does not count as changed.
    if (typing != nullptr)
        typing->setText (typing->getText() + numberEditor->getTextValueSuffix(), true);
    if (getBoolProperty (numberEditor->getComponentStyle(), "giveKeyboardFocusToParentItem", false))
        if (auto* parent = numberEditor->getParentComponent())
            parent->grabKeyboardFocus();
    // Sent by hand like the matching focusGained, and only after the focus has been offered to the
    // editor's parent.
    numberEditor->focusLost (juce::Component::focusChangedByMouseClick);
}

// Runs typed text through both conversions, then the curve if there is one. If valueToText writes
// two decimals, "3.14159" becomes "3.14" and the value 3.14, so the slider holds what the text can
// show. Without a complete description the slider's own reading of the text stands.
void NumberEditor::NumberEditorLookAndFeel::SliderLabelComp::textWasChanged()
{
    auto* numberEditor = owner();
    if (numberEditor == nullptr || description == nullptr || ! description->isComplete())
        return;
    auto value = description->textToValue (description->valueToText (getText().getDoubleValue()));
    if (description->curve)
        value = description->curve (value);
    numberEditor->juce::Slider::setValue (value);
}
} // namespace velmo::layout
