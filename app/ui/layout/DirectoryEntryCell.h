#pragma once

#include "app/ui/layout/DirectoryCellBase.h"
#include "app/ui/layout/ListCellElements.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace velmo::malvor::common::layout
{
/** A light library row built in code from named elements at fixed rectangles: texts with a
    colour and a font per display state, images, filled rectangles and image buttons. Texts,
    images and rectangles sit inside the background insets, buttons at their own bounds;
    texts and buttons can be shown only while the mouse is over the row. Every fill starts
    transparent. Besides the notify animation, one text at a time can blink (its selected
    colour's alpha pulsing between 0.5 and 1). Pressing a button element neither selects nor
    clicks the row. Setters ignore keys that name no element. Message thread. */
class DirectoryEntryCell final : public DirectoryCellBase<DirectoryEntryCell>
{
public:
    enum class ElementType
    {
        Text = 0,
        Image = 1,
        Rectangle = 2,
        Button = 3
    };

    struct TextStyle
    {
        juce::Colour colour { 0x00000000 };
        juce::Font font;
    };

    /** Sets neither the row's bounds nor its background insets: the creator does. */
    DirectoryEntryCell (const velmo::IndexPath& indexPath, int width, int height, velmo::layout::AnimationLayer& animationLayer);
    ~DirectoryEntryCell() override;

    /** Makes the element under the key, replacing (and deleting) one already there. A text
        or button shown only on hover starts hidden. Another type makes nothing. */
    void addElement (ElementType type, const juce::Identifier& key, juce::Rectangle<int> bounds, bool showOnHoverOnly);

    juce::Label* getLabel (const juce::Identifier& key) const;
    void setText (const juce::Identifier& key, const juce::String& text);
    /** One state's colour or font (state 0 to 2; any other state changes nothing). */
    void setTextColour (const juce::Identifier& key, int state, juce::Colour colour);
    void setStateFont (const juce::Identifier& key, int state, const juce::Font& font);
    void setTextColourForAllStates (const juce::Identifier& key, juce::Colour colour);
    void setFont (const juce::Identifier& key, const juce::Font& font);
    /** The tooltip of every text. */
    void setTooltip (const juce::String& text);

    void setImage (const juce::Identifier& key, std::unique_ptr<juce::Drawable> drawable);
    /** The button's normal image, a copy of the drawable. */
    void setButtonImage (const juce::Identifier& key, const juce::Drawable* drawable);
    void setButtonOnClick (const juce::Identifier& key, std::function<void()> callback);
    juce::DrawableButton* getButton (const juce::Identifier& key) const;
    void setRectangleColour (const juce::Identifier& key, juce::Colour colour);

    /** One state's fill or outline; a state above 2 throws std::out_of_range. */
    void setStateColour (int state, juce::Colour colour);
    void setStateOutlineColour (int state, juce::Colour colour);
    void setOutlineVisible (bool shouldBeVisible);

    /** "directoryCell{section,row}_textBlink". */
    juce::Identifier getTextBlinkKey() const;
    /** Blinks the text under the key (nothing for a key without a text), after stopping a
        blink that runs. */
    void startTextBlinkAnimation (const juce::Identifier& key);
    /** Gives the blinking text back exactly the selected colour it had when the blink began. */
    void stopTextBlinkAnimation();
    bool isBlinking() const noexcept { return textBlinkAnimation != nullptr; }

    /** The text's style of one state, for those who draw or check it; null without the text. */
    const TextStyle* getTextStyle (const juce::Identifier& key, int state) const;
    const std::vector<juce::Component*>& getHoverElements() const noexcept { return hoverElements; }

    void stateChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    struct TextElement
    {
        // Declared before the label, so that the label lets go of it first.
        std::unique_ptr<velmo::layout::ListCell::CustomLookAndFeel> lookAndFeel;
        std::unique_ptr<juce::Label> label;
        juce::Rectangle<int> bounds;
        std::array<TextStyle, 3> styles;
    };

    using ImageElement = PlacedElement<juce::Drawable>;

    struct RectangleElement
    {
        juce::Rectangle<int> bounds;
        juce::Colour colour { 0x00000000 };
    };

    using ButtonElement = PlacedElement<juce::DrawableButton>;

    TextElement* findText (const juce::Identifier& key);
    void removeElement (const juce::Identifier& key);
    void addChild (juce::Component& child, bool showOnHoverOnly);
    void placeElements();
    void setHoverElementsVisible (bool shouldBeVisible);
    bool isButtonEvent (const juce::MouseEvent& e) const;

    std::shared_ptr<velmo::layout::VariantAnimation<float>> textBlinkAnimation;
    juce::Identifier blinkingTextKey;
    juce::Colour savedBlinkColour;
    ElementTable<TextElement> texts;
    ElementTable<ImageElement> images;
    ElementTable<RectangleElement> rectangles;
    ElementTable<ButtonElement> buttons;
    std::vector<juce::Component*> hoverElements;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryEntryCell)
};
} // namespace velmo::malvor::common::layout
