/*
 * Builds a file row from keyed texts, images and buttons, which are all child components here, so
 * the class needs no paint code of its own. addElement creates an element, and the setters look it
 * up by key and do nothing when it is missing. Style changes are stored in the table and then
 * applied by stateChanged, which also calls resized to place the children. A text has one font and
 * one pair of colours, whatever state the row is in.
 */
#include "app/ui/layout/DirectoryLoadingFilesCell.h"

#include "velmo_layout/LayoutImages.h"

namespace velmo::malvor::common::layout
{
DirectoryLoadingFilesCell::DirectoryLoadingFilesCell (const velmo::IndexPath& indexPath, int width, int height)
    : velmo::layout::ListCell (indexPath)
{
    texts.max_load_factor (1.0f);
    images.max_load_factor (1.0f);
    buttons.max_load_factor (1.0f);
    setCellSize (width, height);
    stateChanged();
}

DirectoryLoadingFilesCell::~DirectoryLoadingFilesCell()
{
    for (auto& [key, text] : texts)
        text.label->setLookAndFeel (nullptr);
}

void DirectoryLoadingFilesCell::removeElement (const juce::Identifier& key)
{
    if (const auto found = texts.find (key); found != texts.end())
    {
        // The label drops its look-and-feel while both still exist. Erasing the entry then deletes
        // the label, which takes itself out of the row as JUCE components do.
        found->second.label->setLookAndFeel (nullptr);
        texts.erase (found);
    }
    images.erase (key);
    buttons.erase (key);
}

void DirectoryLoadingFilesCell::addElement (int type, const juce::Identifier& key, const juce::String& textOrResource,
                                            juce::Rectangle<int> bounds)
{
    // textOrResource is read by type: the words shown by a text, the resource name of an image, or
    // the component name of a button, whose pictures come later through setButtonImages.
    switch (type)
    {
        case Text:
        {
            removeElement (key);
            auto& text = texts[key];
            text.lookAndFeel = std::make_unique<velmo::layout::ListCell::CustomLookAndFeel>();
            text.label = std::make_unique<juce::Label>();
            // Lets a press on the text act on the row. Buttons get no such listener, so their
            // presses stay with them.
            text.label->addMouseListener (this, true);
            text.label->setLookAndFeel (text.lookAndFeel.get());
            text.label->setText (textOrResource, juce::dontSendNotification);
            // The last value is the right border: a label 200 wide has 168 left for its text.
            text.label->setBorderSize (juce::BorderSize<int> (0, 0, 0, 32));
            text.bounds = bounds;
            addAndMakeVisible (*text.label);
            break;
        }
        case Image:
        {
            removeElement (key);
            auto& image = images[key];
            image.component = velmo::layout::getDrawable (textOrResource);
            image.bounds = bounds;
            // An image whose resource gives no drawable keeps its entry but adds no child; resized
            // skips it and getImage returns null.
            if (image.component != nullptr)
                addAndMakeVisible (*image.component);
            break;
        }
        case Button:
        {
            removeElement (key);
            auto& button = buttons[key];
            button.component = std::make_unique<juce::DrawableButton> (textOrResource, juce::DrawableButton::ImageRaw);
            button.bounds = bounds;
            addAndMakeVisible (*button.component);
            break;
        }
        // An unknown type removes nothing, because each case above does its own removal.
        default:
            break;
    }
    stateChanged();
}

DirectoryLoadingFilesCell::TextElement* DirectoryLoadingFilesCell::findText (const juce::Identifier& key)
{
    const auto found = texts.find (key);
    return found != texts.end() ? &found->second : nullptr;
}

juce::Label* DirectoryLoadingFilesCell::getLabel (const juce::Identifier& key) const
{
    const auto found = texts.find (key);
    return found != texts.end() ? found->second.label.get() : nullptr;
}

juce::Drawable* DirectoryLoadingFilesCell::getImage (const juce::Identifier& key) const
{
    const auto found = images.find (key);
    return found != images.end() ? found->second.component.get() : nullptr;
}

juce::DrawableButton* DirectoryLoadingFilesCell::getButton (const juce::Identifier& key) const
{
    const auto found = buttons.find (key);
    return found != buttons.end() ? found->second.component.get() : nullptr;
}

void DirectoryLoadingFilesCell::setTextColours (const juce::Identifier& key, juce::Colour text, juce::Colour background)
{
    // Both colours are stored first and reach the label in stateChanged, so a later refresh
    // applies the same values again.
    if (auto* element = findText (key))
    {
        element->textColour = text;
        element->backgroundColour = background;
        stateChanged();
    }
}

void DirectoryLoadingFilesCell::setTextFont (const juce::Identifier& key, const juce::Font& font)
{
    if (auto* element = findText (key))
    {
        element->font = font;
        stateChanged();
    }
}

void DirectoryLoadingFilesCell::setTextTooltip (const juce::Identifier& key, const juce::String& text)
{
    // No refresh is needed, as stateChanged does not touch the tooltip.
    if (auto* element = findText (key))
        element->label->setTooltip (text);
}

void DirectoryLoadingFilesCell::setButtonImages (const juce::Identifier& key, const juce::String& normal, const juce::String& over,
                                                 const juce::String& down, const juce::String& disabled)
{
    const auto found = buttons.find (key);
    if (found == buttons.end())
        return;
    const auto normalImage = velmo::layout::getDrawable (normal);
    const auto overImage = velmo::layout::getDrawable (over);
    const auto downImage = velmo::layout::getDrawable (down);
    const auto disabledImage = velmo::layout::getDrawable (disabled);
    // DrawableButton makes its own copies, so the four local drawables can be freed on return.
    found->second.component->setImages (normalImage.get(), overImage.get(), downImage.get(), disabledImage.get());
    stateChanged();
}

void DirectoryLoadingFilesCell::setButtonOnClick (const juce::Identifier& key, std::function<void()> callback)
{
    const auto found = buttons.find (key);
    if (found == buttons.end())
        return;
    found->second.component->onClick = std::move (callback);
    stateChanged();
}

void DirectoryLoadingFilesCell::stateChanged()
{
    for (auto& [key, text] : texts)
    {
        // The font is captured by value, so the look-and-feel never refers back into the table.
        text.lookAndFeel->setFontFunction ([font = text.font] { return font; });
        text.label->setColour (juce::Label::textColourId, text.textColour);
        text.label->setColour (juce::Label::backgroundColourId, text.backgroundColour);
    }
    // Called directly because JUCE calls resized on a change of size, and adding an element to a
    // row that already has its size causes none. Before the row has a size there is nothing to
    // place.
    if (getWidth() > 0 && getHeight() > 0)
        resized();
    repaint();
}

void DirectoryLoadingFilesCell::resized()
{
    const auto insets = getBackgroundInsets();
    for (auto& [key, text] : texts)
        text.label->setBounds (text.bounds + insets);
    for (auto& [key, image] : images)
    {
        if (image.component == nullptr)
            continue;
        const auto& b = image.bounds;
        // The image fills a centred square half as wide as its bounds. Bounds (10, 4, 40, 30) with
        // insets (6, 2) give a side of 20, x = 10 + 6 + 10 = 26 and y = 4 + 2 + 5 = 11. The
        // integer division rounds down, so a width of 41 also gives 20.
        const int side = b.getWidth() / 2;
        const juce::Rectangle<float> square ((float) (b.getX() + insets.x + (b.getWidth() - side) / 2),
                                             (float) (b.getY() + insets.y + (b.getHeight() - side) / 2), (float) side, (float) side);
        // The drawable is scaled by a transform rather than by its bounds, and stretchToFit fills
        // the square even when the picture's own proportions differ.
        image.component->setTransformToFit (square, juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit));
    }
    // Buttons are shifted by the insets like the texts, unlike those of DirectoryEntryCell, which
    // stay at their own bounds.
    for (auto& [key, button] : buttons)
        button.component->setBounds (button.bounds + insets);
}
} // namespace velmo::malvor::common::layout
