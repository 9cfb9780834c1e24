#include "app/ui/layout/MicSlider.h"

#include "velmo_layout/Action.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common::layout
{
namespace
{
constexpr float defaultThumbSize = 20.0f;
}

MicSlider::MicSlider (const velmo::layout::Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Component> (args) {}

MicSlider::~MicSlider() = default;

velmo::layout::NodeComponent::SetupPropertyMap MicSlider::getSetupPropertyMap()
{
    return { { "mirrored", [this] (const juce::var& value) { mirrored = value.toString() == "true" || static_cast<bool> (value); } },
             { "dragAreaScaler", [this] (const juce::var& value) { dragAreaScaler = juce::jmax (1.0f, static_cast<float> (value)); } } };
}

juce::Point<float> MicSlider::getPosition() const noexcept
{
    return { mirrored ? 1.0f - shownX : shownX, shownY };
}

void MicSlider::setPosition (float x, float y)
{
    if (dragging)
        return;
    const auto clampedX = juce::jlimit (0.0f, 1.0f, x), clampedY = juce::jlimit (0.0f, 1.0f, y);
    const auto newX = mirrored ? 1.0f - clampedX : clampedX;
    if (newX == shownX && clampedY == shownY)
        return;
    shownX = newX;
    shownY = clampedY;
    repaint();
}

float MicSlider::thumbSize() const
{
    return velmo::layout::styleNumber (getComponentStyle(), "thumbSize", defaultThumbSize);
}

juce::Point<float> MicSlider::getThumbCentre() const
{
    const auto d = thumbSize();
    return { d / 2.0f + shownX * juce::jmax (0.0f, (float) getWidth() - d), d / 2.0f + shownY * juce::jmax (0.0f, (float) getHeight() - d) };
}

void MicSlider::mouseDown (const juce::MouseEvent& event)
{
    dragging = false;
    if (event.mods.isRightButtonDown() || event.mods.isCtrlDown())
        return;
    const auto size = thumbSize() * dragAreaScaler;
    const auto centre = getThumbCentre();
    if (! juce::Rectangle<float> (size, size).withCentre (centre).contains (event.position))
        return;
    dragging = true;
    grabOffset = centre - event.position;
}

void MicSlider::mouseDrag (const juce::MouseEvent& event)
{
    if (dragging)
        follow (event.position);
}

void MicSlider::mouseUp (const juce::MouseEvent& event)
{
    if (! dragging)
        return;
    follow (event.position);
    dragging = false;
}

void MicSlider::follow (juce::Point<float> pointer)
{
    const auto d = thumbSize();
    const auto centre = pointer + grabOffset;
    const auto width = (float) getWidth() - d, height = (float) getHeight() - d;
    const auto x = width > 0.0f ? juce::jlimit (0.0f, 1.0f, (centre.x - d / 2.0f) / width) : 0.0f;
    const auto y = height > 0.0f ? juce::jlimit (0.0f, 1.0f, (centre.y - d / 2.0f) / height) : 0.0f;
    if (x == shownX && y == shownY)
        return;
    shownX = x;
    shownY = y;
    repaint();
    const auto position = getPosition();
    triggerActionWithValue (velmo::layout::Action::valueChange, juce::Array<juce::var> { position.x, position.y });
}

std::shared_ptr<velmo::layout::StylePainter> MicSlider::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<MicSlider> ([] (juce::Graphics& g, MicSlider& slider) {
        const auto* style = slider.getComponentStyle();
        const auto d = slider.thumbSize();
        const auto area = juce::Rectangle<float> (d, d).withCentre (slider.getThumbCentre());
        g.setColour (velmo::layout::styleColour (style, "thumbColour"));
        g.fillEllipse (area);
        g.setColour (velmo::layout::styleColour (style, "thumbBorderColour"));
        g.drawEllipse (area.reduced (1.0f), velmo::layout::styleNumber (style, "thumbBorderThickness", 2.0f));
    });
}
} // namespace velmo::malvor::common::layout
