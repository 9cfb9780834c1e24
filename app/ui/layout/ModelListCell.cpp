/*
 * Draws one list row and manages the button and colour fade that appear on hover. Setters store
 * what they are given and then refresh what depends on it: a repaint for looks, and resized as
 * well when the text start moves. getCurrentState picks the fill, and followBackground hands the
 * same colour to the fade so that the two blend. The hover button is made on first need, and the
 * row listens to its mouse events, so mouseUp has to tell button releases from row releases.
 */
#include "app/ui/layout/ModelListCell.h"

#include "app/modelRepo/Model.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/CellDrawing.h"
#include "velmo_layout/LayoutImages.h"

namespace velmo::malvor::common::layout
{
namespace
{
constexpr int moreButtonX = 184, moreButtonSize = 16;
// Both fades end at 208 (196 + 12 and 168 + 40), so hovering only moves the left edge, far enough
// to lie behind the button at 184 to 200.
constexpr int gradientX = 196, gradientWidth = 12, hoverGradientX = 168, hoverGradientWidth = 40;
} // namespace

ModelListCell::ModelListCell (const velmo::IndexPath& indexPath, int width, int height, int allowed)
    : velmo::layout::ListCell (indexPath), moreButtonAllowed (allowed)
{
    getCustomLookAndFeel().setFontFunction ([] { return cellFont (0, 17.0f); });
    getCustomLookAndFeel().alternateFontFunction = [] { return cellFont (4, 17.0f); };
    addAndMakeVisible (gradient);
    setDoubleClickEnabled (true);
    setCellSize (width, height);
    setSize (width, height);
}

ModelListCell::~ModelListCell()
{
    if (moreButton != nullptr)
        moreButton->removeMouseListener (this);
}

size_t ModelListCell::getCurrentState() const noexcept
{
    // The order matters: a highlight wins over the current row, and a current row that is also
    // selected keeps the plain colours.
    if (isHighlighted())
        return 1;
    if (isMarked())
        return 0;
    return isSelected() ? 2 : 0;
}

void ModelListCell::followBackground()
{
    gradient.setColour (backgrounds[getCurrentState()]);
}

void ModelListCell::setIcon (std::unique_ptr<juce::Drawable> icon)
{
    modelIcon = std::move (icon);
    // The text start depends on whether there is an icon, so it has to be worked out again.
    resized();
    repaint();
}

void ModelListCell::setName (const juce::String& newName)
{
    name = newName;
    setTooltip (newName);
    repaint();
}

void ModelListCell::setStateColours (size_t state, juce::Colour background, juce::Colour text)
{
    // Both arrays have three entries, so a bad state throws here before either one is changed.
    backgrounds.at (state) = background;
    texts.at (state) = text;
    followBackground();
    repaint();
}

void ModelListCell::setCurrentTextAlpha (float alpha)
{
    if (currentTextAlpha == alpha)
        return;
    currentTextAlpha = alpha;
    repaint();
}

void ModelListCell::setBlinkLevel (float level)
{
    // exchange stores the level and returns the old one in a single atomic step, so an unchanged
    // level costs no repaint.
    if (blinkLevel.exchange (level) != level)
        repaint();
}

void ModelListCell::setPinned (bool shouldBePinned)
{
    pinned = shouldBePinned;
    pinIcon = pinned ? velmo::layout::getDrawable ("pinIconGreen.svg") : nullptr;
    resized();
    repaint();
}

void ModelListCell::setNewModel (bool isNew)
{
    if (newModel == isNew)
        return;
    newModel = isNew;
    repaint();
}

void ModelListCell::setFits (bool shouldFit)
{
    if (fits == shouldFit)
        return;
    // This must be stored before setEnabled, which can call enablementChanged at once, and that
    // reads fits to choose the tooltip.
    fits = shouldFit;
    setEnabled (fits);
    setAlpha (fits ? 1.0f : 0.1f);
}

void ModelListCell::setMenuOpen (bool open)
{
    menuOpen = open;
    // The button is hidden for either value of open; the next mouseEnter shows it again.
    if (moreButton != nullptr)
        moreButton->setVisible (false);
}

void ModelListCell::markedChanged()
{
    followBackground();
    repaint();
}

void ModelListCell::stateChanged()
{
    followBackground();
    repaint();
}

void ModelListCell::enablementChanged()
{
    if (fits)
        setTooltip ({});
    else
        setTooltip (model != nullptr && model->isLooper() ? oneLooperText : cpuLimitText);
}

void ModelListCell::resized()
{
    const auto offset = getContentOffset();
    const auto insets = getBackgroundInsets();
    // With an icon the x offset counts twice. For an offset of 8, no inset and a pin, the text
    // starts at 8 + 60 + 24 = 92, which is 12 past the icon that paint draws from 32 to 80.
    // Without icon or pin it starts at 12.
    textX = offset.x + (modelIcon != nullptr ? offset.x + 52 : 4) + insets.x + (pinned ? 24 : 0);
    const int top = offset.y + insets.y;
    // The fade's own x tells whether it was widened by a hover, so a resize under the pointer
    // keeps the wide form.
    const bool wide = moreButton != nullptr && moreButton->isVisible() && gradient.getX() == hoverGradientX;
    gradient.setBounds (wide ? hoverGradientX : gradientX, top, wide ? hoverGradientWidth : gradientWidth, juce::jmax (0, getHeight() - 2 * top));
    if (moreButton != nullptr)
        moreButton->setBounds (moreButtonX, (getHeight() - moreButtonSize) / 2, moreButtonSize, moreButtonSize);
    followBackground();
}

void ModelListCell::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentBlack);
    const auto insets = getBackgroundInsets();
    const auto offset = getContentOffset();
    const float height = (float) getHeight();
    const juce::Rectangle<float> area ((float) insets.x, (float) insets.y, (float) juce::jmax (0, getWidth() - 2 * insets.x),
                                       (float) juce::jmax (0, getHeight() - 2 * insets.y));
    g.setColour (backgrounds[getCurrentState()]);
    g.fillRoundedRectangle (area, cornerRadius);

    if (modelIcon != nullptr)
        modelIcon->drawWithin (g, { (float) (offset.x + insets.x + (pinned ? 24 : 0)), (height - 48.0f) / 2.0f, 48.0f, 48.0f },
                               juce::RectanglePlacement::centred, 1.0f);
    if (newModel)
    {
        g.setColour (paletteColour (28));
        g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre ({ (float) insets.x, height / 2.0f }));
    }
    if (pinIcon != nullptr)
        pinIcon->drawWithin (g, { 16.0f, (height - 16.0f) / 2.0f, 16.0f, 16.0f }, juce::RectanglePlacement::centred, 1.0f);

    const bool current = isMarked();
    // Text colours rank differently from fills: selection comes first, so a row both selected and
    // highlighted has fill 1 with text 2.
    const auto textColour = texts[isSelected() ? 2 : (isHighlighted() ? 1 : 0)];
    // The two factors multiply, so a current row at 0.5 with a blink level of 0.5 is drawn at
    // 0.25. withAlpha replaces any alpha the text colour had.
    g.setColour (textColour.withAlpha ((current ? currentTextAlpha : 1.0f) * blinkLevel.load()));
    g.setFont (cellFont (current ? 4 : 0, 17.0f));
    g.drawText (name, juce::Rectangle<int> (textX, 0, juce::jmax (getWidth() - textX - 10, 0), getHeight()), juce::Justification::centredLeft, false);
}

void ModelListCell::mouseEnter (const juce::MouseEvent& e)
{
    velmo::layout::ListCell::mouseEnter (e);
    if (moreButtonAllowed != 0 && moreButton == nullptr)
    {
        moreButton = std::make_unique<juce::DrawableButton> ("moreButton", juce::DrawableButton::ImageFitted);
        if (auto icon = velmo::layout::getDrawable ("moreIconOn.svg"))
            moreButton->setImages (icon.get());
        moreButton->setTriggeredOnMouseDown (true);
        moreButton->setWantsKeyboardFocus (false);
        // This also brings the button's enter and exit events to the handlers here, not just its
        // releases.
        moreButton->addMouseListener (this, false);
        addChildComponent (*moreButton);
        // Making the button does not trigger resized, so it is placed here with the same formula.
        moreButton->setBounds (moreButtonX, (getHeight() - moreButtonSize) / 2, moreButtonSize, moreButtonSize);
    }
    if (moreButton != nullptr)
    {
        moreButton->setVisible (true);
        gradient.setVisible (true);
        gradient.setBounds (gradient.getBounds().withX (hoverGradientX).withWidth (hoverGradientWidth));
    }
}

void ModelListCell::mouseExit (const juce::MouseEvent& e)
{
    velmo::layout::ListCell::mouseExit (e);
    // While its menu is open the button stays visible after the pointer leaves, until setMenuOpen
    // hides it.
    if (moreButton != nullptr)
        moreButton->setVisible (menuOpen);
    gradient.setBounds (gradient.getBounds().withX (gradientX).withWidth (gradientWidth));
}

void ModelListCell::mouseUp (const juce::MouseEvent& e)
{
    if (moreButton != nullptr && e.eventComponent == moreButton.get())
    {
        if (onMoreButton)
        {
            // Set before the callback, so a mouseExit that arrives while the callback runs already
            // finds the menu open.
            menuOpen = true;
            onMoreButton (*this, e);
        }
        // A release on the button ends here even without a callback, so the base class never
        // handles it as a click on the row.
        return;
    }
    velmo::layout::ListCell::mouseUp (e);
}
} // namespace velmo::malvor::common::layout
