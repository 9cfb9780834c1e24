/*
 * Lays out and draws a list heading made of a title label, an icon and an arrow. The work is
 * split: resized places the label, while paint works out the icon and arrow positions from the
 * same insets, content offset and 16 pixel slot, so a change to one usually needs the other.
 * Setters that alter the label's space call resized as well as repaint. The arrow's angle is
 * turned into a transform when it is set, and paint only applies it.
 */
#include "app/ui/layout/CategoryListCell.h"

#include "app/ui/layout/CellDrawing.h"

namespace velmo::malvor::common::layout
{
CategoryListCell::CategoryListCell (const velmo::IndexPath& indexPath, int width, int height, float fontHeight)
    : velmo::layout::ListCell (indexPath)
{
    // The height is captured by value, because the function is called again later, after the
    // constructor's argument has gone.
    getCustomLookAndFeel().setFontFunction ([fontHeight] { return cellFont (2, fontHeight); });
    setUpCellLabel (label, getCustomLookAndFeel());
    // A minimum scale of 1 stops the label from squeezing a long title to make it fit.
    label.setMinimumHorizontalScale (1.0f);
    addAndMakeVisible (label);
    setWantsKeyboardFocus (false);
    // Set before setSize, which can call resized at once, and resized reads the cell height.
    setCellSize (width, height);
    setSize (width, height);
}

CategoryListCell::~CategoryListCell()
{
    // Components do not own their look and feel, so the label lets go of it while both still
    // exist.
    label.setLookAndFeel (nullptr);
}

void CategoryListCell::setText (const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    repaint();
}

void CategoryListCell::setArrow (std::unique_ptr<juce::Drawable> newArrow, bool flip)
{
    arrow = std::move (newArrow);
    // The old transform was worked out from the previous arrow's bounds, so the new arrow starts
    // without one.
    arrowTransform = {};
    if (flip)
        showArrowExpanded();
    resized();
    repaint();
}

void CategoryListCell::setArrowOnLeft (bool onLeft)
{
    if (arrowOnLeft == onLeft)
        return;
    arrowOnLeft = onLeft;
    resized();
    repaint();
}

void CategoryListCell::setArrowAfterTitle (bool afterTitle)
{
    if (arrowAfterTitle == afterTitle)
        return;
    arrowAfterTitle = afterTitle;
    resized();
    repaint();
}

void CategoryListCell::setArrowRotates (bool rotates)
{
    if (rotatingArrow == rotates)
        return;
    rotatingArrow = rotates;
    // A change of mode recomputes the transform for the expanded position, not for the angle shown
    // before; with no arrow set it only records the mode.
    showArrowExpanded();
}

void CategoryListCell::showArrowExpanded()
{
    // Sliding reaches its mirror image at a quarter turn; a turning arrow turns by half.
    setArrowRotation (rotatingArrow ? juce::MathConstants<float>::pi : juce::MathConstants<float>::halfPi);
}

void CategoryListCell::setIcon (std::unique_ptr<juce::Drawable> newIcon)
{
    icon = std::move (newIcon);
    resized();
    repaint();
}

void CategoryListCell::setStateColours (size_t state, juce::Colour background, juce::Colour text)
{
    backgrounds.at (state) = background;
    texts.at (state) = text;
    // The label holds a single colour and knows nothing of states, so the current state's colour
    // is copied in again here and in stateChanged.
    label.setColour (juce::Label::textColourId, texts[getCurrentState()]);
    repaint();
}

void CategoryListCell::setOutline (juce::Colour colour, float thickness)
{
    outlineColour = colour;
    outlineThickness = thickness;
    repaint();
}

juce::Rectangle<int> CategoryListCell::getBackgroundArea() const
{
    const auto insets = getBackgroundInsets();
    // Insets larger than the cell give an empty area, not a negative one; an inset of 8 in a cell
    // 200 wide leaves 184.
    return { insets.x, insets.y, juce::jmax (0, getWidth() - 2 * insets.x), juce::jmax (0, getHeight() - 2 * insets.y) };
}

void CategoryListCell::setArrowRotation (float angle)
{
    if (arrow == nullptr)
        return;
    if (rotatingArrow)
    {
        if (dynamic_cast<juce::DrawableComposite*> (arrow.get()) != nullptr)
        {
            const auto centre = arrow->getDrawableBounds().getCentre();
            arrowTransform = juce::AffineTransform::rotation (angle, centre.x, centre.y);
        }
    }
    else
    {
        // Here b runs from 1 at angle 0 to 0 at a quarter turn, and y becomes (2b - 1) * y + 1.5 *
        // height * (1 - b). For an arrow with y from 0 to 8, angle 0 changes nothing, halfway it
        // is flat at y = 6, and a quarter turn gives 12 - y, the mirror image with its centre
        // moved from 4 to 8.
        const float b = 1.0f - angle / juce::MathConstants<float>::halfPi;
        const float height = arrow->getDrawableBounds().getHeight();
        arrowTransform = juce::AffineTransform (1.0f, 0.0f, 0.0f, 0.0f, 2.0f * b - 1.0f, 1.5f * height * (1.0f - b));
    }
    repaint();
}

void CategoryListCell::stateChanged()
{
    label.setColour (juce::Label::textColourId, texts[getCurrentState()]);
    repaint();
}

void CategoryListCell::resized()
{
    const auto area = getBackgroundArea();
    const auto offset = getContentOffset();
    int x = area.getX() + offset.x;
    int width = area.getWidth() - offset.x;
    const int step = offset.x + 16;
    if (icon != nullptr || (arrow != nullptr && arrowOnLeft))
    {
        x += step;
        width -= step;
    }
    // An arrow after the title reserves this space too, since a long title pushes it to the right
    // edge.
    if (arrow != nullptr && ! arrowOnLeft)
        width -= step;
    // Moves the left edge and keeps the right one. With no inset, a width of 200, an offset of 8,
    // an icon and a right arrow, the label runs from 28 to 176, just where the arrow's 16 pixel
    // slot starts.
    x -= 4;
    width += 4;
    // A cell 32 high with no inset and an offset of 4 gives 32 - 8 + 2 = 26, centred at y = 3.
    const int height = juce::jmax (0, getCellHeight() - 2 * (getBackgroundInsets().y + offset.y) + 2);
    label.setBounds (x, (getCellHeight() - height) / 2, juce::jmax (0, width), height);
}

void CategoryListCell::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentBlack);
    const auto area = getBackgroundArea().toFloat();
    const auto state = getCurrentState();
    g.setColour (backgrounds[state]);
    g.fillRoundedRectangle (area, cornerRadius);
    if (outlineThickness > 0.0f)
    {
        g.setColour (outlineColour);
        g.drawRoundedRectangle (area, cornerRadius, outlineThickness);
    }

    const auto offset = getContentOffset();
    const float centreY = (float) getCellHeight() / 2.0f;
    const juce::Rectangle<float> slot (area.getX() + (float) offset.x, centreY - 8.0f, 16.0f, 16.0f);
    if (icon != nullptr)
        drawCentredAt (g, *icon, slot.getCentre(), 1.0f);
    if (arrow == nullptr)
        return;

    // The left position wins over the one after the title. The latter is capped at the right-edge
    // position: in an area ending at 200 with an offset of 8, a long title's arrow stops with its
    // centre at 184.
    float centreX;
    if (arrowOnLeft)
        centreX = icon != nullptr ? area.getX() + 2.0f * (float) offset.x + 24.0f : slot.getCentreX();
    else if (arrowAfterTitle)
        centreX = juce::jmin ((float) label.getX() + label.getBorderSize().getLeft()
                                  + getCustomLookAndFeel().fontFunction().getStringWidthFloat (label.getText()) + (float) offset.x + 8.0f,
                              area.getRight() - (float) offset.x - 8.0f);
    else
        centreX = area.getRight() - (float) offset.x - 8.0f;

    // Centred as it shows: with the picture's own fit and a slid arrow's mirror image, which lies
    // lower than the picture itself.
    const auto bounds = arrow->getBoundsInParent().toFloat().transformedBy (arrowTransform);
    const auto placed = juce::AffineTransform::translation (centreX - bounds.getCentreX(), centreY - bounds.getCentreY());
    // The arrow's own transform must come first, because the shift was measured on the bounds it
    // produces; in the reverse order the shift would be mirrored or turned as well.
    arrow->draw (g, 1.0f, arrowTransform.followedBy (placed));
}
} // namespace velmo::malvor::common::layout
