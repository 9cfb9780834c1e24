#include "velmo_layout/GraphSlider.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/WidgetFrame.h"

#include <algorithm>
#include <cmath>

namespace velmo::layout
{
GraphSlider::GraphSlider (const Factory::BuilderCallbackArgs& args)
    : TreeComponent<juce::Component> (args), listeners (std::make_shared<juce::ListenerList<Listener>>())
{
    setLayoutComponentId (*this, "GraphSlider");
    valueTextPainter = [this] (juce::Graphics& g) {
        const auto* s = getComponentStyle();
        auto font = velmo::font::FontResources::getInstance()->getFont (styleText (s, "fontName"));
        font.setHeight (styleNumber (s, "fontHeight", 11.0f));
        g.setFont (font);
        const auto bounds = getLocalBounds();
        int w = 0;
        if (valuePrefix.isNotEmpty())
        {
            g.setColour (styleColour (s, "valuePrefixTextColour"));
            g.drawText (valuePrefix, bounds, juce::Justification::left, true);
            w = (int) std::ceil (font.getStringWidthFloat (valuePrefix));
        }
        g.setColour (styleColour (s, "textColour"));
        g.drawText (valueText, juce::Rectangle<int> (w, bounds.getY(), bounds.getWidth(), bounds.getHeight()), juce::Justification::left, true);
    };
}

GraphSlider::~GraphSlider()
{
    listeners->clear();
}

void GraphSlider::addListener (Listener* listener)
{
    listeners->add (listener);
}

void GraphSlider::removeListener (Listener* listener)
{
    listeners->remove (listener);
}

void GraphSlider::updatePosition()
{
    if (graph == nullptr)
    {
        setCentrePosition (0, 0);
        return;
    }
    if (isVertical != 0)
        setCentrePosition ((int) crossPosition, (int) (graph->valueToPixelY (&mapping, value) + offsetPixelsOnActiveAxis));
    else
        setCentrePosition ((int) (graph->valueToPixelX (&mapping, value) + offsetPixelsOnActiveAxis), (int) crossPosition);
    repaint();
}

void GraphSlider::setValueFromPosition (juce::Point<float> position)
{
    if (graph == nullptr)
        return;
    float v = isVertical != 0 ? graph->pixelToValueY (&mapping, position.y - offsetPixelsOnActiveAxis)
                              : graph->pixelToValueX (&mapping, position.x - offsetPixelsOnActiveAxis);
    v = juce::jlimit (minimum, juce::jmax (minimum, maximum), v);
    value = v;
    updatePosition();
    listeners->call ([] (Listener& l) { l.graphSliderValueChanged(); });
}

void GraphSlider::resizeAroundCentre (float width, float height)
{
    const auto old = getBounds();
    const int w = (int) width, h = (int) height;
    setBounds (old.getX() + old.getWidth() / 2 - w / 2, old.getY() + old.getHeight() / 2 - h / 2, w, h);
    repaint();
}

void GraphSlider::startInteraction()
{
    if (getBoolProperty (getComponentStyle(), "scaleOnInteraction", false))
        resizeAroundCentre (scaledWidth, scaledHeight);
    standby = false;
    triggerAction (Action::EventType::mouseEnter);
}

void GraphSlider::endInteraction()
{
    if (getBoolProperty (getComponentStyle(), "scaleOnInteraction", false))
        resizeAroundCentre (normalWidth, normalHeight);
    standby = true;
    triggerAction (Action::EventType::mouseExit);
}

void GraphSlider::dragStarted()
{
    listeners->call ([] (Listener& l) { l.graphSliderDragStarted(); });
}

void GraphSlider::dragEnded()
{
    listeners->call ([] (Listener& l) { l.graphSliderDragEnded(); });
}

void GraphSlider::resetRequested()
{
    listeners->call ([] (Listener& l) { l.graphSliderResetRequested(); });
}

void GraphSlider::dragged()
{
    triggerAction (Action::EventType::mouseDrag);
}

void GraphSlider::styleApplied (bool)
{
    const auto* s = getComponentStyle();
    isVertical = getBoolProperty (s, "isVertical", false) ? 1 : 0;
    offsetPixelsOnActiveAxis = styleNumber (s, "offsetPixelsOnActiveAxis", 0.0f);
    scaledWidth = styleNumber (s, "scaledWidth", 0.0f);
    scaledHeight = styleNumber (s, "scaledHeight", 0.0f);
    valuePrefix = styleText (s, "valuePrefix");
}

std::shared_ptr<StylePainter> GraphSlider::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([this] (juce::Graphics& g, juce::Component&) {
        const auto* s = getComponentStyle();
        g.setColour (styleColour (s, standby ? "standByBackgroundColour" : "backgroundColour"));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), styleNumber (s, "borderCorner", 0.0f));
        if (! (standby && ! getBoolProperty (s, "showValueOnStandby", true)) && valueTextPainter)
            valueTextPainter (g);
    });
}

//==============================================================================
GraphBarSlider::GraphBarSlider (const Factory::BuilderCallbackArgs& args) : GraphSlider (args)
{
    setLayoutComponentId (*this, "GraphBarSlider");
}

void GraphBarSlider::styleApplied (bool usesDefaultPainter)
{
    GraphSlider::styleApplied (usesDefaultPainter);
    const BoundsSpec parsed (styleText (getComponentStyle(), "barBounds"));
    const auto number = [&parsed] (size_t i) { return (int) parsed.items[i].number; };
    barBounds = { number (0), number (1), number (2), number (3) };
}

std::shared_ptr<StylePainter> GraphBarSlider::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([this] (juce::Graphics& g, juce::Component&) {
        const auto* s = getComponentStyle();
        g.setColour (styleColour (s, "barColour"));
        g.fillRoundedRectangle (barBounds.toFloat(), styleNumber (s, "borderCorner", 0.0f));
        if (valueTextPainter)
            valueTextPainter (g);
    });
}

DrawableGraphSlider::DrawableGraphSlider (const Factory::BuilderCallbackArgs& args) : GraphSlider (args)
{
    setLayoutComponentId (*this, "DrawableGraphSlider");
}

void DrawableGraphSlider::styleApplied (bool usesDefaultPainter)
{
    GraphSlider::styleApplied (usesDefaultPainter);
    const auto name = styleText (getComponentStyle(), "sliderImage");
    if (name.isNotEmpty())
        sliderImage = getDrawable (name);
}

std::shared_ptr<StylePainter> DrawableGraphSlider::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([this] (juce::Graphics& g, juce::Component&) {
        if (sliderImage != nullptr)
            drawDrawableWithin (g, sliderImage.get(), getLocalBounds().toFloat(), juce::RectanglePlacement (164), 1.0f, 0.0f);
    });
}

//==============================================================================
GraphSliderContainer::GraphSliderContainer (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "GraphSliderContainer");
    attachComponent (*this);
}

GraphSliderContainer::~GraphSliderContainer() = default;

void GraphSliderContainer::addSlider (GraphSlider& slider)
{
    sliders.emplace_back (&slider);
}

void GraphSliderContainer::childrenChanged()
{
    if (currentSlider != nullptr && getIndexOfChildComponent (currentSlider) < 0)
        currentSlider = nullptr;
}

GraphSlider* GraphSliderContainer::sliderAt (juce::Point<float> p) const
{
    for (const auto& s : sliders)
    {
        if (s == nullptr)
            continue;
        const float d = (float) styleInt (s->getComponentStyle(), "interactionAreaPadding", 0);
        const auto b = s->getBounds().toFloat();
        const float x0 = b.getX() - d, y0 = b.getY() - d;
        if (p.x >= x0 && p.y >= y0 && p.x < x0 + juce::jmax (0.0f, b.getWidth() + 2 * d) && p.y < y0 + juce::jmax (0.0f, b.getHeight() + 2 * d))
            return s.getComponent();
    }
    return nullptr;
}

void GraphSliderContainer::fitToGraph()
{
    if (graph == nullptr)
        return;
    setBounds (graph->getLocalBounds());
    repaint();
}

std::shared_ptr<StylePainter> GraphSliderContainer::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([] (juce::Graphics&, juce::Component&) {});
}

void GraphSliderContainer::mouseMove (const juce::MouseEvent& e)
{
    auto* hit = sliderAt (e.position);
    if (hit != nullptr && hit == currentSlider)
        return;
    if (currentSlider != nullptr)
        currentSlider->endInteraction();
    currentSlider = hit;
    if (hit != nullptr)
        hit->startInteraction();
}

void GraphSliderContainer::mouseDown (const juce::MouseEvent& e)
{
    auto* hit = sliderAt (e.position);
    if (hit == nullptr)
        return;
    currentSlider = hit;
    const auto margins = graph != nullptr ? graph->getPlotArea().getTopLeft() - graph->getLocalBounds().toFloat().getTopLeft() : juce::Point<float>();
    dragStart = hit->getBounds().getCentre().toFloat() - margins;
    hit->dragStarted();
}

void GraphSliderContainer::mouseDrag (const juce::MouseEvent& e)
{
    if (currentSlider == nullptr)
        return;
    currentSlider->setValueFromPosition (dragStart + (e.position - e.mouseDownPosition));
    currentSlider->dragged();
    repaint();
}

void GraphSliderContainer::mouseUp (const juce::MouseEvent&)
{
    if (currentSlider != nullptr)
        currentSlider->dragEnded();
}

void GraphSliderContainer::mouseDoubleClick (const juce::MouseEvent&)
{
    if (currentSlider != nullptr)
        currentSlider->resetRequested();
}

void GraphSliderContainer::mouseExit (const juce::MouseEvent&)
{
    if (currentSlider != nullptr)
        currentSlider->endInteraction();
    currentSlider = nullptr;
}
} // namespace velmo::layout
