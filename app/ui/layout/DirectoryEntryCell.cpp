/*
 * Keeps a row's elements in four tables by key and turns them into what the row shows. Texts and
 * buttons are child components, while images and rectangles are plain data drawn in paint. Style
 * setters write into the tables and call stateChanged, which copies the style of the current
 * display state to the labels, places the children and repaints. An element must be added before
 * its setters have an effect. The text blink writes into the same style table, so its start and
 * stop save and restore the selected colour there.
 */
#include "app/ui/layout/DirectoryEntryCell.h"

#include "app/ui/layout/ApplicationColours.h"
#include "velmo_layout/GenericNodeProperties.h"

#include <algorithm>

namespace velmo::malvor::common::layout
{
namespace
{
// Guards the index into a text's three styles: 0 and 2 pass, -1 and 3 do not. It has to run before
// the cast to size_t, which would turn -1 into a huge index.
bool isState (int state) noexcept
{
    return state >= 0 && state <= 2;
}

// Gives a pointer into the table, or null for a missing key. Unlike operator[], the lookup adds no
// empty entry.
template <typename Table>
auto* find (Table& table, const juce::Identifier& key)
{
    const auto found = table.find (key);
    return found != table.end() ? &found->second : nullptr;
}
} // namespace

DirectoryEntryCell::DirectoryEntryCell (const velmo::IndexPath& indexPath, int width, int height, velmo::layout::AnimationLayer& layer)
    : DirectoryCellBase (indexPath, layer)
{
    for (auto& colours : stateColours)
        colours = { juce::Colour (0x00000000), paletteColour (16) };
    texts.max_load_factor (1.0f);
    images.max_load_factor (1.0f);
    rectangles.max_load_factor (1.0f);
    buttons.max_load_factor (1.0f);
    setCellSize (width, height);
    // No element exists yet, so the loops in there have nothing to style or place; addElement
    // makes the same call again for each new element.
    stateChanged();
}

DirectoryEntryCell::~DirectoryEntryCell()
{
    for (auto& [key, text] : texts)
        text.label->setLookAndFeel (nullptr);
    // The blink's callback captures this row, so the animation has to end before the members it
    // writes to are destroyed.
    stopQuietly (notifyAnimation, getAnimationKey());
    stopQuietly (textBlinkAnimation, getTextBlinkKey());
}

//==============================================================================
void DirectoryEntryCell::removeElement (const juce::Identifier& key)
{
    // hoverElements holds raw pointers that own nothing. A component must leave it before its
    // table entry is erased, or the next mouse enter would call setVisible on a deleted object.
    const auto forget = [this] (juce::Component* component) {
        hoverElements.erase (std::remove (hoverElements.begin(), hoverElements.end(), component), hoverElements.end());
    };
    if (auto* text = find (texts, key))
    {
        forget (text->label.get());
        text->label->setLookAndFeel (nullptr);
        texts.erase (key);
    }
    // The key is cleared from the other tables as well, so it names one element whatever its type:
    // adding a button under a key that held an image drops the image.
    images.erase (key);
    rectangles.erase (key);
    if (auto* button = find (buttons, key))
    {
        forget (button->component.get());
        buttons.erase (key);
    }
}

void DirectoryEntryCell::addChild (juce::Component& child, bool showOnHoverOnly)
{
    // The row hears the mouse events of its children too, so hovering or pressing a text acts on
    // the row. The handlers tell the source apart by eventComponent.
    child.addMouseListener (this, true);
    if (showOnHoverOnly)
    {
        addChildComponent (child);
        hoverElements.push_back (&child);
    }
    else
    {
        addAndMakeVisible (child);
    }
}

void DirectoryEntryCell::addElement (ElementType type, const juce::Identifier& key, juce::Rectangle<int> bounds, bool showOnHoverOnly)
{
    // Each known case removes the old element itself, rather than once ahead of the switch, so an
    // unknown type leaves the element under the key in place.
    switch (type)
    {
        case ElementType::Text:
        {
            removeElement (key);
            auto& text = texts[key];
            text.lookAndFeel = std::make_unique<velmo::layout::ListCell::CustomLookAndFeel>();
            text.label = std::make_unique<juce::Label>();
            text.label->setLookAndFeel (text.lookAndFeel.get());
            text.bounds = bounds;
            addChild (*text.label, showOnHoverOnly);
            break;
        }
        case ElementType::Image:
            removeElement (key);
            // Only the place is stored here; the drawable stays null, and paint skips the image,
            // until setImage supplies one.
            images[key].bounds = bounds;
            break;
        case ElementType::Rectangle:
            removeElement (key);
            rectangles[key].bounds = bounds;
            break;
        case ElementType::Button:
        {
            removeElement (key);
            auto& button = buttons[key];
            button.component = std::make_unique<juce::DrawableButton> (key.toString(), juce::DrawableButton::ImageRaw);
            button.bounds = bounds;
            addChild (*button.component, showOnHoverOnly);
            break;
        }
        default:
            break;
    }
    // Gives a new label its font, colour and bounds, which the cases above only store or leave at
    // their defaults.
    stateChanged();
}

DirectoryEntryCell::TextElement* DirectoryEntryCell::findText (const juce::Identifier& key)
{
    return find (texts, key);
}

juce::Label* DirectoryEntryCell::getLabel (const juce::Identifier& key) const
{
    const auto found = texts.find (key);
    return found != texts.end() ? found->second.label.get() : nullptr;
}

// Null also for a state outside 0 to 2. The pointer leads into the table, so it must not be kept
// once the text is replaced.
const DirectoryEntryCell::TextStyle* DirectoryEntryCell::getTextStyle (const juce::Identifier& key, int state) const
{
    const auto found = texts.find (key);
    return found != texts.end() && isState (state) ? &found->second.styles[(size_t) state] : nullptr;
}

void DirectoryEntryCell::setText (const juce::Identifier& key, const juce::String& text)
{
    // The text is the same in every state, so it goes straight to the label with no restyling, and
    // the label's listeners are not told.
    if (auto* element = findText (key))
        element->label->setText (text, juce::dontSendNotification);
}

void DirectoryEntryCell::setTextColour (const juce::Identifier& key, int state, juce::Colour colour)
{
    auto* element = findText (key);
    if (element == nullptr || ! isState (state))
        return;
    // A colour for a state that is not displayed just waits in the table until the row enters that
    // state.
    element->styles[(size_t) state].colour = colour;
    stateChanged();
}

void DirectoryEntryCell::setStateFont (const juce::Identifier& key, int state, const juce::Font& font)
{
    auto* element = findText (key);
    if (element == nullptr || ! isState (state))
        return;
    element->styles[(size_t) state].font = font;
    stateChanged();
}

void DirectoryEntryCell::setTextColourForAllStates (const juce::Identifier& key, juce::Colour colour)
{
    auto* element = findText (key);
    if (element == nullptr)
        return;
    for (auto& style : element->styles)
        style.colour = colour;
    stateChanged();
}

void DirectoryEntryCell::setFont (const juce::Identifier& key, const juce::Font& font)
{
    auto* element = findText (key);
    if (element == nullptr)
        return;
    for (auto& style : element->styles)
        style.font = font;
    stateChanged();
}

void DirectoryEntryCell::setTooltip (const juce::String& text)
{
    // Reaches the texts that exist now; one added later starts without this tooltip.
    for (auto& [key, element] : texts)
        element.label->setTooltip (text);
}

void DirectoryEntryCell::setImage (const juce::Identifier& key, std::unique_ptr<juce::Drawable> drawable)
{
    if (auto* image = find (images, key))
    {
        // The row takes ownership and frees the previous drawable. A null drawable empties the
        // image but keeps its place.
        image->component = std::move (drawable);
        repaint();
    }
}

void DirectoryEntryCell::setButtonImage (const juce::Identifier& key, const juce::Drawable* drawable)
{
    if (auto* button = find (buttons, key))
    {
        button->component->setImages (drawable);
        repaint();
    }
}

void DirectoryEntryCell::setButtonOnClick (const juce::Identifier& key, std::function<void()> callback)
{
    if (auto* button = find (buttons, key))
    {
        button->component->onClick = std::move (callback);
        stateChanged();
    }
}

juce::DrawableButton* DirectoryEntryCell::getButton (const juce::Identifier& key) const
{
    const auto found = buttons.find (key);
    return found != buttons.end() ? found->second.component.get() : nullptr;
}

void DirectoryEntryCell::setRectangleColour (const juce::Identifier& key, juce::Colour colour)
{
    if (auto* rectangle = find (rectangles, key))
    {
        rectangle->colour = colour;
        repaint();
    }
}

void DirectoryEntryCell::setStateColour (int state, juce::Colour colour)
{
    // The range check is the one inside at(): a negative state becomes a huge index in the cast
    // and throws as well.
    stateColours.at ((size_t) state).fill = colour;
    stateChanged();
}

void DirectoryEntryCell::setStateOutlineColour (int state, juce::Colour colour)
{
    stateColours.at ((size_t) state).outline = colour;
    stateChanged();
}

void DirectoryEntryCell::setOutlineVisible (bool shouldBeVisible)
{
    outlineVisible = shouldBeVisible;
    repaint();
}

//==============================================================================
juce::Identifier DirectoryEntryCell::getTextBlinkKey() const
{
    // The suffix keeps the blink apart from the notify pulse in the animation layer:
    // "directoryCell{0,3}_textBlink" beside "directoryCell{0,3}". Both can run together and be
    // stopped one by one.
    return juce::Identifier (getAnimationKey().toString() + "_textBlink");
}

void DirectoryEntryCell::startTextBlinkAnimation (const juce::Identifier& key)
{
    if (findText (key) == nullptr)
        return;
    // Must come before the colour is read below. If this same text is already blinking, its style
    // holds a half-faded colour, and stopping first puts the real one back to be saved.
    stopTextBlinkAnimation();
    auto* element = findText (key);
    blinkingTextKey = key;
    savedBlinkColour = element->styles[Selected].colour;

    // The text is looked up by key on each value rather than captured by pointer, because it may
    // be removed or replaced while the pulse runs.
    textBlinkAnimation = commitPulse (getTextBlinkKey(), { 0.5f, 1.0f }, [this, key] (float alpha) {
        if (auto* text = findText (key))
        {
            // withAlpha replaces the alpha instead of scaling it: a colour saved at alpha 0.3 also
            // pulses between 0.5 and 1, and returns to 0.3 when the blink stops.
            const auto colour = savedBlinkColour.withAlpha (alpha);
            // Stored in the style as well as the label, so a stateChanged on the selected row in
            // mid-pulse does not jump back to the full colour.
            text->styles[Selected].colour = colour;
            text->label->setColour (juce::Label::textColourId, colour);
        }
        repaint();
    });
}

void DirectoryEntryCell::stopTextBlinkAnimation()
{
    if (textBlinkAnimation == nullptr)
        return;
    // The animation ends before the colour is restored, so no later value can overwrite it;
    // stateChanged then carries the restored colour to the label.
    stopQuietly (textBlinkAnimation, getTextBlinkKey());
    if (auto* text = findText (blinkingTextKey))
        text->styles[Selected].colour = savedBlinkColour;
    stateChanged();
    blinkingTextKey = {};
}

//==============================================================================
void DirectoryEntryCell::stateChanged()
{
    const auto state = getDisplayState();
    // The notify pulse colours the selected fill, so a row that loses its selection ends it here.
    if (state != Selected && isNotifying())
        stopNotifyAnimation();

    for (auto& [key, text] : texts)
    {
        const auto& style = text.styles[(size_t) state];
        // The lambda holds its own copy of the font and does not depend on the table entry.
        text.lookAndFeel->setFontFunction ([font = style.font] { return font; });
        text.label->setColour (juce::Label::textColourId, style.colour);
    }
    // A row without a size yet is left alone; resized places its elements once it gets one.
    if (getWidth() > 0 && getHeight() > 0)
        placeElements();
    repaint();
}

// Adding the insets moves a text without resizing it: bounds (10, 4, 100, 16) with insets (6, 2)
// give (16, 6, 100, 16). Buttons take their bounds unshifted.
void DirectoryEntryCell::placeElements()
{
    const auto insets = getBackgroundInsets();
    for (auto& [key, text] : texts)
        text.label->setBounds (text.bounds + insets);
    for (auto& [key, button] : buttons)
        button.component->setBounds (button.bounds);
}

void DirectoryEntryCell::resized()
{
    placeElements();
}

// The order sets what covers what: background, images, rectangles, then the outline. JUCE paints
// child components after this, so texts and buttons lie on top.
void DirectoryEntryCell::paint (juce::Graphics& g)
{
    paintBackground (g);

    const auto insets = getBackgroundInsets().toFloat();
    for (auto& [key, image] : images)
        if (image.component != nullptr)
            velmo::layout::drawDrawableWithin (g, image.component.get(), image.bounds.toFloat() + insets, juce::RectanglePlacement (164), 1.0f,
                                               0.0f);
    for (auto& [key, rectangle] : rectangles)
    {
        g.setColour (rectangle.colour);
        g.fillRect (rectangle.bounds.toFloat() + insets);
    }

    paintOutline (g);
}

//==============================================================================
void DirectoryEntryCell::setHoverElementsVisible (bool shouldBeVisible)
{
    for (auto* element : hoverElements)
        element->setVisible (shouldBeVisible);
}

bool DirectoryEntryCell::isButtonEvent (const juce::MouseEvent& e) const
{
    return std::any_of (buttons.begin(), buttons.end(), [&e] (const auto& entry) { return entry.second.component.get() == e.eventComponent; });
}

void DirectoryEntryCell::mouseEnter (const juce::MouseEvent& e)
{
    // Also called when the mouse enters a child, since the row listens to its texts and buttons.
    setHoverElementsVisible (true);
    DirectoryCellBase::mouseEnter (e);
}

void DirectoryEntryCell::mouseExit (const juce::MouseEvent& e)
{
    setHoverElementsVisible (false);
    DirectoryCellBase::mouseExit (e);
}

void DirectoryEntryCell::mouseDown (const juce::MouseEvent& e)
{
    // The button handles its own press; passing it on would make the row treat it as a press on
    // itself.
    if (! isButtonEvent (e))
        DirectoryCellBase::mouseDown (e);
}

void DirectoryEntryCell::mouseUp (const juce::MouseEvent& e)
{
    // JUCE sends the mouse-up to the component that took the press, so the base class sees both
    // halves of a click or neither.
    if (! isButtonEvent (e))
        DirectoryCellBase::mouseUp (e);
}
} // namespace velmo::malvor::common::layout
