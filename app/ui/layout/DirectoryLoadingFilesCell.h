#pragma once

#include "app/ui/layout/ListCellElements.h"
#include "velmo_layout/ListCell.h"

#include <functional>
#include <memory>

namespace velmo::malvor::common::layout
{
/** A row of the file lists of the impulse-response loading window and of the plug-in preset
    converter window, built in code from named texts, images and buttons placed inside the
    background insets. A text keeps its colours whatever the row's state; an image is drawn
    in a square half the element's width, centred in the element. The row draws nothing
    itself and leaves keys alone. Setters ignore keys that name no element. Message
    thread. */
class DirectoryLoadingFilesCell final : public velmo::layout::ListCell,
                                        public juce::SettableTooltipClient
{
public:
    enum ElementType
    {
        Text = 0,
        Image = 1,
        Button = 2
    };

    DirectoryLoadingFilesCell (const velmo::IndexPath& indexPath, int width, int height);
    ~DirectoryLoadingFilesCell() override;

    /** A text (with its text and a right border of 32), an image (the named layout
        resource; none when it cannot be read) or a button (named with the text), replacing
        an element under the key. Another type adds nothing. */
    void addElement (int type, const juce::Identifier& key, const juce::String& textOrResource, juce::Rectangle<int> bounds);

    juce::Label* getLabel (const juce::Identifier& key) const;
    juce::Drawable* getImage (const juce::Identifier& key) const;
    juce::DrawableButton* getButton (const juce::Identifier& key) const;
    void setTextColours (const juce::Identifier& key, juce::Colour text, juce::Colour background);
    void setTextFont (const juce::Identifier& key, const juce::Font& font);
    void setTextTooltip (const juce::Identifier& key, const juce::String& text);
    /** The button's normal, over, down and disabled images from the named resources. */
    void setButtonImages (const juce::Identifier& key, const juce::String& normal, const juce::String& over, const juce::String& down,
                          const juce::String& disabled);
    void setButtonOnClick (const juce::Identifier& key, std::function<void()> callback);

    void stateChanged() override;
    void resized() override;
    void paint (juce::Graphics&) override {}

private:
    struct TextElement
    {
        // Declared before the label, so that the label lets go of it first.
        std::unique_ptr<velmo::layout::ListCell::CustomLookAndFeel> lookAndFeel;
        std::unique_ptr<juce::Label> label;
        juce::Rectangle<int> bounds;
        juce::Colour textColour { 0x00000000 }, backgroundColour { 0x00000000 };
        juce::Font font;
    };

    using ImageElement = PlacedElement<juce::Drawable>;

    using ButtonElement = PlacedElement<juce::DrawableButton>;

    TextElement* findText (const juce::Identifier& key);
    void removeElement (const juce::Identifier& key);

    ElementTable<TextElement> texts;
    ElementTable<ImageElement> images;
    ElementTable<ButtonElement> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryLoadingFilesCell)
};
} // namespace velmo::malvor::common::layout
