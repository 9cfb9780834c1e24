/*
 * Turns one number from 0 to 1 into a draggable grip with a two-line caption beside it. The number
 * comes from outside or from a drag, and handleBounds turns it into the rectangle used both for
 * hit testing and for painting. A press on the grip records an offset, each drag step uses it to
 * work out the new number and then raises an action, and the release clears it. Painting goes
 * through the default style painter, which calls back into paintHandle.
 */
#include "app/ui/layout/AmplifierVisualisationHandle.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/WidgetFrame.h"

#include <cmath>

namespace velmo::malvor::common::layout
{
namespace
{
    using velmo::layout::styleColour;
    using velmo::layout::styleNumber;

    constexpr const char* labelFontName = "IBMPlexSans-Medium.ttf";

    float unit (float value)
    {
        // The finite test is needed because a clamp built on comparisons lets a NaN through;
        // infinity also becomes 0 here, not 1.
        return std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : 0.0f;
    }
} // namespace

AmplifierVisualisationHandle::AmplifierVisualisationHandle (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args)
{
}

AmplifierVisualisationHandle::~AmplifierVisualisationHandle() = default;

void AmplifierVisualisationHandle::setValue (float newValue)
{
    value = unit (newValue);
    repaint();
}

juce::Rectangle<float> AmplifierVisualisationHandle::handleBounds() const
{
    const auto* style = getComponentStyle();
    const auto width = styleNumber (style, "handleWidth", 26.0f), height = styleNumber (style, "handleHeight", 80.0f);
    // The travel is the width less the grip's own: a widget 226 wide with a 26 wide grip and value
    // 0.5 gives x = 100, which leaves 100 free on each side.
    return { ((float) getWidth() - width) * value, ((float) getHeight() - height) / 2.0f, width, height };
}

//==============================================================================
void AmplifierVisualisationHandle::mouseDown (const juce::MouseEvent& e)
{
    // Where the grip is now: a value set since the last paint has moved it already.
    dragging = handleBounds().contains (e.position);
    // Without this offset the value would jump at the first drag step. At 200 wide and value 0.5,
    // a press at x = 95 stores -5, and a drag to 115 then gives (115 + 5) / 200 = 0.6.
    if (dragging)
        dragOffset = e.position.x - (float) getWidth() * value;
}

void AmplifierVisualisationHandle::mouseDrag (const juce::MouseEvent& e)
{
    // A press beside the grip leaves dragging false, so moving on from there changes nothing and
    // raises no action.
    if (! dragging)
        return;
    // A widget of no width has no travel: the grip stays at the start.
    const auto width = (float) getWidth();
    value = width > 0.0f ? unit ((e.position.x - dragOffset) / width) : 0.0f;
    repaint();
    // Raised after the value is stored, so a handler that calls getValue gets this step's result.
    triggerAction (velmo::layout::Action::mouseDrag);
}

void AmplifierVisualisationHandle::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
    dragOffset = 0.0f;
}

void AmplifierVisualisationHandle::mouseDoubleClick (const juce::MouseEvent&)
{
    triggerAction (velmo::layout::Action::mouseDoubleClick);
}

//==============================================================================
void AmplifierVisualisationHandle::paintHandle (juce::Graphics& g)
{
    const auto* style = getComponentStyle();
    // Kept for getHandleRectangle, which therefore lags behind setValue until the next paint.
    handleRectangle = handleBounds();
    const auto corner = styleNumber (style, "handleCornerSize", 6.0f);
    g.setColour (styleColour (style, "outerHandleColour"));
    g.fillRoundedRectangle (handleRectangle, corner);

    const auto innerWidth = styleNumber (style, "innerHandleWidth", 0.0f);
    const auto inner = handleRectangle.withSizeKeepingCentre (innerWidth, styleNumber (style, "innerHandleHeight", 0.0f));
    g.setColour (styleColour (style, "innerHandleColour"));
    g.fillRoundedRectangle (inner, corner);

    // Three grip lines as tall as the inner handle is wide, around the centre.
    const auto lineWidth = styleNumber (style, "lineWidth", 0.0f), lineDistance = styleNumber (style, "lineDistance", 0.0f);
    const auto centre = handleRectangle.getCentre();
    g.setColour (styleColour (style, "lineColour"));
    for (const auto offset : { -lineDistance, 0.0f, lineDistance })
        g.fillRect (juce::Rectangle<float> (lineWidth, innerWidth).withCentre ({ centre.x + offset, centre.y }));

    auto* fonts = velmo::font::FontResources::getInstance();
    auto font = fonts != nullptr ? fonts->getFont (labelFontName) : juce::Font();
    font.setHeight (styleNumber (style, "textHeight", 0.0f));
    g.setFont (font);
    g.setColour (styleColour (style, "textColour"));

    // Exactly 0.5 counts as attack, the same test as in getLabel. The key then selects the style
    // entries, such as "decayTextMarginX".
    const bool decay = value < 0.5f;
    const auto key = juce::String (decay ? "decay" : "attack");
    const auto marginX = styleNumber (style, key + "TextMarginX", 0.0f);
    // Both margins count from the grip's left edge, in opposite directions: with the grip at x =
    // 100 and a margin of 40, the decay box starts at 140 and the attack box at 60.
    const auto box = juce::Rectangle<float> (decay ? handleRectangle.getX() + marginX : handleRectangle.getX() - marginX,
                                             handleRectangle.getY() + styleNumber (style, key + "TextMarginY", 0.0f),
                                             juce::jmax (0.0f, styleNumber (style, key + "TextWidth", 0.0f)),
                                             juce::jmax (0.0f, styleNumber (style, key + "TextHeight", 0.0f)));
    g.drawText (decay ? decayText : attackText, box, juce::Justification::left, true);
    g.drawText (valueText, box.translated (0.0f, box.getHeight()), juce::Justification::left, true);
}

std::shared_ptr<velmo::layout::StylePainter> AmplifierVisualisationHandle::createDefaultStylePainter()
{
    return std::make_shared<velmo::layout::StylePainter> (velmo::layout::StylePainter::PaintFunction {},
                                                          [] (juce::Graphics& g, juce::Component& component) {
                                                              // The painter captures nothing and finds the widget
                                                              // from the component it is given, so it holds no
                                                              // pointer to the widget that made it.
                                                              if (auto* handle = dynamic_cast<AmplifierVisualisationHandle*> (&component))
                                                                  handle->paintHandle (g);
                                                          });
}

void AmplifierVisualisationHandle::styleApplied (bool)
{
    repaint();
}
} // namespace velmo::malvor::common::layout
