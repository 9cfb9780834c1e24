/*
 * Draws columns fetched from dataSource at paint time, over a plain background. A timer requests
 * the repaints; it is checked again whenever visibility or the parent hierarchy changes, so it
 * runs only while the display is showing. Styles supply the two colours, and resizing updates the
 * height that scales the columns.
 */
#include "velmo_layout/AnalyzerDisplay.h"

#include "velmo_layout/WidgetFrame.h"

namespace velmo::layout
{
AnalyzerDisplay::AnalyzerDisplay (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args, juce::String())
{
    setLayoutComponentId (*this, "AnalyzerDisplay");
    updateTimer();
}

AnalyzerDisplay::~AnalyzerDisplay()
{
    stopTimer();
}

void AnalyzerDisplay::updateTimer()
{
    if (isShowing())
    {
        // Starting a running timer again would restart its interval and delay the next repaint.
        if (! isTimerRunning())
            startTimerHz (30);
    }
    else
    {
        stopTimer();
    }
}

void AnalyzerDisplay::visibilityChanged()
{
    updateTimer();
}

void AnalyzerDisplay::parentHierarchyChanged()
{
    updateTimer();
}

void AnalyzerDisplay::timerCallback()
{
    repaint();
}

void AnalyzerDisplay::resized()
{
    plotHeight = getHeight();
    setOpaque (true);
    if (onWidthChanged)
        onWidthChanged (getWidth());
}

void AnalyzerDisplay::styleApplied (bool)
{
    const auto* s = getComponentStyle();
    graphColour = styleColour (s, "graphColor");
    graphBackgroundColour = styleColour (s, "graphBackgroundColor");
    repaint();
}

std::shared_ptr<StylePainter> AnalyzerDisplay::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([this] (juce::Graphics& g, juce::Component&) { paintAnalyzer (g, *this); });
}

void AnalyzerDisplay::paintAnalyzer (juce::Graphics& g, AnalyzerDisplay& display)
{
    g.setColour (display.graphBackgroundColour);
    g.fillRect (g.getClipBounds());
    if (! display.dataSource)
        return;
    // The list is read during painting and has to stay valid until the loop ends. Null leaves just
    // the background.
    const auto* columns = display.dataSource();
    if (columns == nullptr)
        return;
    g.setColour (display.graphColour);
    const auto h = (float) display.plotHeight;
    for (size_t i = 0; i < columns->size(); ++i)
    {
        const auto [s, e] = (*columns)[i];
        // With a height of 200, the pair (0.25, 0.75) fills from y 50 over 100 pixels.
        g.fillRect ((float) i, h * s, 1.0f, h * e - h * s);
    }
}
} // namespace velmo::layout
