#include "app/ui/layout/EqResponse.h"

#include "velmo_layout/Action.h"
#include "velmo_layout/WidgetFrame.h"

#include <cmath>

namespace velmo::malvor::common::layout
{
namespace
{
    constexpr double lowestFrequency = 20.0;
    constexpr double highestFrequency = 20000.0;
    /** Range of a band's gain: normalised 0..1 maps to -12..+12 dB. */
    constexpr double gainRangeDb = 12.0;
    constexpr int curvePoints = 128;
    constexpr float defaultPointSize = 16.0f;

    /** (L - d) * (v / L) + d / 2 */
    float drawnAlong (float v, float length, float d)
    {
        return length > 0.0f ? (length - d) * (v / length) + d / 2.0f : d / 2.0f;
    }
    /** The inverse, as a proportion of the side, clamped to 0..1. */
    float proportionAlong (float drawn, float length, float d)
    {
        return length - d > 0.0f ? juce::jlimit (0.0f, 1.0f, (drawn - d / 2.0f) / (length - d)) : 0.0f;
    }
} // namespace

EqResponse::EqResponse (const velmo::layout::Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Component> (args) {}

EqResponse::~EqResponse() = default;

velmo::layout::NodeComponent::SetupPropertyMap EqResponse::getSetupPropertyMap()
{
    return { { "dragDistanceThreshold", [this] (const juce::var& value) { dragDistanceThreshold = static_cast<float> (value); } },
             { "dragAreaScaler", [this] (const juce::var& value) { dragAreaScaler = juce::jmax (1.0f, static_cast<float> (value)); } } };
}

void EqResponse::setStateSource (StateSource* source)
{
    stateSource = source;
    if (stateSource != nullptr && ! getLocalBounds().isEmpty())
        stateSource->setGraphSize (getWidth(), getHeight());
}

void EqResponse::updateResponseCurve()
{
    bands = eqBandSource != nullptr ? eqBandSource->getEqBands() : std::vector<EqResponseCalculator::Band>();
    ++curveGeneration;
    rebuildCurve();
    repaint();
}

void EqResponse::reloadBands()
{
    entries.clear();
    const auto count = dataSource != nullptr ? juce::jmax (0, dataSource->getNumberOfBands()) : 0;
    for (int band = 0; band < count; ++band)
        entries.push_back ({ juce::String (band + 1) });
    draggedBand = -1;
    refreshBandStates();
}

void EqResponse::setBandLabel (int band, const juce::String& label)
{
    if (band >= 0 && band < (int) entries.size() && entries[(size_t) band].label != label)
    {
        entries[(size_t) band].label = label;
        repaint();
    }
}

void EqResponse::refreshBandStates()
{
    if (dataSource == nullptr)
        return;
    auto changed = false;
    for (int band = 0; band < (int) entries.size(); ++band)
    {
        auto& entry = entries[(size_t) band];
        const BandEntry read { entry.label,
                               dataSource->getBandPoint (band),
                               dataSource->isBandOff (band),
                               dataSource->isBandSelected (band),
                               dataSource->isBandGainAdjustable (band),
                               entry.hovered,
                               dataSource->isBandOnExpression (band) ? 1 : dataSource->isBandOnExpression2 (band) ? 2 : 0 };
        changed = changed || read.point != entry.point || read.off != entry.off || read.selected != entry.selected
                  || read.gainAdjustable != entry.gainAdjustable || read.expression != entry.expression;
        entry = read;
    }
    auto points = dataSource->getResponseData();
    if (points != responseData)
    {
        responseData = std::move (points);
        changed = true;
    }
    if (changed)
    {
        ++curveGeneration;
        rebuildCurve();
        repaint();
    }
}

juce::Point<float> EqResponse::toDrawn (juce::Point<float> graphPoint) const
{
    const auto d = pointSize();
    return { drawnAlong (graphPoint.x, (float) getWidth(), d), drawnAlong (graphPoint.y, (float) getHeight(), d) };
}

float EqResponse::pointSize() const
{
    return velmo::layout::styleNumber (getComponentStyle(), "pointSize", defaultPointSize);
}

void EqResponse::resized()
{
    if (stateSource != nullptr)
        stateSource->setGraphSize (getWidth(), getHeight());
    rebuildCurve();
}

double EqResponse::responseAt (double frequency) const
{
    double sum = 0.0;
    for (const auto& band : bands)
    {
        if (! band.on)
            continue;
        const auto centre = lowestFrequency * std::pow (highestFrequency / lowestFrequency, juce::jlimit (0.0, 1.0, band.frequency));
        const auto gain = (juce::jlimit (0.0, 1.0, band.gain) * 2.0 - 1.0) * gainRangeDb;
        const auto width = 0.25 + juce::jlimit (0.0, 1.0, band.q) * 2.0; // octaves
        const auto distance = std::log2 (frequency / centre) / width;
        sum += gain * std::exp (-distance * distance);
    }
    return sum;
}

void EqResponse::rebuildCurve()
{
    curve.clear();
    const auto area = getLocalBounds().toDouble();
    if (area.isEmpty())
        return;
    if (dataSource != nullptr)
    {
        for (size_t i = 0; i < responseData.size(); ++i)
        {
            const auto at = toDrawn (responseData[i]);
            if (i == 0)
                curve.startNewSubPath (at);
            else
                curve.lineTo (at);
        }
        return;
    }
    for (int i = 0; i < curvePoints; ++i)
    {
        const auto proportion = (double) i / (curvePoints - 1);
        const auto frequency = lowestFrequency * std::pow (highestFrequency / lowestFrequency, proportion);
        const auto decibels = juce::jlimit (-gainRangeDb, gainRangeDb, responseAt (frequency));
        const auto x = (float) (area.getX() + proportion * area.getWidth());
        const auto y = (float) (area.getCentreY() - decibels / gainRangeDb * area.getHeight() * 0.5);
        if (i == 0)
            curve.startNewSubPath (x, y);
        else
            curve.lineTo (x, y);
    }
}

int EqResponse::bandAt (juce::Point<float> position) const
{
    const auto size = pointSize() * (draggedBand >= 0 ? dragAreaScaler : 1.0f);
    // The last drawn point is on top.
    for (int band = (int) entries.size() - 1; band >= 0; --band)
        if (juce::Rectangle<float> (size, size).withCentre (toDrawn (entries[(size_t) band].point)).contains (position))
            return band;
    return -1;
}

bool EqResponse::isIgnoredClick (const juce::MouseEvent& event)
{
    return event.mods.isRightButtonDown() || event.mods.isCtrlDown();
}

juce::var EqResponse::dragValue (juce::Point<float> position) const
{
    const auto d = pointSize();
    const auto x = proportionAlong (position.x, (float) getWidth(), d);
    auto y = proportionAlong (position.y, (float) getHeight(), d);
    if (draggedBand >= 0 && draggedBand < (int) entries.size() && ! entries[(size_t) draggedBand].gainAdjustable)
        y = getHeight() > 0 ? juce::jlimit (0.0f, 1.0f, entries[(size_t) draggedBand].point.y / (float) getHeight()) : 0.0f;
    return juce::Array<juce::var> { x, y };
}

void EqResponse::mouseDown (const juce::MouseEvent& event)
{
    draggedBand = -1;
    dragStarted = false;
    if (isIgnoredClick (event))
        return;
    const auto band = bandAt (event.position);
    if (band < 0)
        return;
    const auto& entry = entries[(size_t) band];
    if ((entry.selected && entry.off) || expressionAssignmentMode)
    {
        triggerActionWithValue (velmo::layout::Action::mouseDown, band);
        return;
    }
    if (stateSource != nullptr)
        stateSource->setSelectedBand (band, false);
    if (! entry.off)
        draggedBand = band;
}

void EqResponse::mouseDrag (const juce::MouseEvent& event)
{
    if (draggedBand < 0)
        return;
    if (! dragStarted && event.getDistanceFromDragStart() < dragDistanceThreshold)
        return;
    dragStarted = true;
    triggerActionWithValue (velmo::layout::Action::valueChange, dragValue (event.position));
}

void EqResponse::mouseUp (const juce::MouseEvent& event)
{
    if (draggedBand >= 0 && dragStarted)
        triggerActionWithValue (velmo::layout::Action::valueChange, dragValue (event.position));
    draggedBand = -1;
    dragStarted = false;
}

void EqResponse::mouseMove (const juce::MouseEvent& event)
{
    const auto over = bandAt (event.position);
    auto changed = false;
    for (int band = 0; band < (int) entries.size(); ++band)
    {
        auto& entry = entries[(size_t) band];
        changed = changed || entry.hovered != (band == over);
        entry.hovered = band == over;
    }
    if (changed)
        repaint();
}

void EqResponse::mouseExit (const juce::MouseEvent&)
{
    for (auto& entry : entries)
        entry.hovered = false;
    repaint();
}

void EqResponse::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (isIgnoredClick (event) || stateSource == nullptr)
        return;
    if (const auto band = bandAt (event.position); band >= 0)
        stateSource->setSelectedBand (band, true);
}

void EqResponse::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    triggerActionWithValue (velmo::layout::Action::mouseWheel, wheel.deltaY);
}

void EqResponse::paintGraph (juce::Graphics& g)
{
    const auto* style = getComponentStyle();
    const auto curveColour = velmo::layout::styleHas (style, "curveColour") ? velmo::layout::styleColour (style, "curveColour")
                                                                              : findColour (juce::Label::textColourId);
    g.setColour (curveColour);
    g.strokePath (curve, juce::PathStrokeType (velmo::layout::styleNumber (style, "curveThickness", 1.5f)));
    if (dataSource == nullptr)
        return;
    const auto d = pointSize();
    g.setFont (velmo::layout::styleNumber (style, "fontHeight", 11.0f));
    for (const auto& entry : entries)
    {
        const auto area = juce::Rectangle<float> (d, d).withCentre (toDrawn (entry.point));
        const auto fill = velmo::layout::styleColour (style, entry.off ? "pointOffColour" : entry.selected ? "pointSelectedColour" : "pointColour");
        g.setColour (entry.hovered ? fill.brighter (0.2f) : fill);
        g.fillEllipse (area);
        g.setColour (velmo::layout::styleColour (style, "pointTextColour"));
        const auto text = entry.expression > 0 ? "X" + juce::String (entry.expression) : entry.label;
        g.drawText (text, area, juce::Justification::centred, false);
    }
}

std::shared_ptr<velmo::layout::StylePainter> EqResponse::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<EqResponse> ([] (juce::Graphics& g, EqResponse& graph) { graph.paintGraph (g); });
}
} // namespace velmo::malvor::common::layout
