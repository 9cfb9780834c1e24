/*
 * Shows an equaliser's response curve with a draggable handle for each band. reloadBands makes the
 * band list and must run before refreshBandStates, which copies flags, positions and the curve
 * from the data source. Mouse handlers find a band by its handle square, then raise actions or
 * tell the state source about a selection; they do not move the handle themselves. A drag thus
 * travels out as a valueChange action and becomes visible when the owner refreshes. The hover
 * flags and the held band are local state, shared by the mouse handlers and painting.
 */
#include "app/ui/layout/EqResponse.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/WidgetFrame.h"

#include <cmath>

namespace velmo::malvor::common::layout
{
namespace
{
    /** left <= p < left + side on both axes, the square centred on the centre. */
    bool insideSquare (juce::Point<float> centre, float side, juce::Point<float> p)
    {
        // For centre 10 and side 8, 6 is inside and 14 is not, so squares that touch never share a
        // point. A side of 0 contains nothing.
        const auto left = centre.x - side / 2.0f, top = centre.y - side / 2.0f;
        return left <= p.x && p.x < left + side && top <= p.y && p.y < top + side;
    }

    /** The pointer along one side as a proportion of the inset span, clamped to 0..1. */
    float normalisedAlong (float mouse, float extent, float pointSize)
    {
        // With extent 200 and point size 20 the span is 180: a mouse at 100 gives (100 - 10) / 180
        // = 0.5, and one at 5 is clamped to 10 and gives 0.
        const auto span = extent - pointSize;
        if (! (span > 0.0f))
            return 0.0f;
        const auto inset = pointSize / 2.0f;
        return (juce::jlimit (inset, inset + span, mouse) - inset) / span;
    }

    // Style keys for one handle state. They point at string literals, so they stay valid after
    // handleColours returns.
    struct HandleColours
    {
        const char* fill;
        const char* outline;
        const char* text;
    };

    // The order of the tests is the priority: an expression assignment hides hover and selection,
    // and bypassed wins over selected. A band that is hovered, bypassed and selected therefore
    // gets the bypassed-over colours.
    HandleColours handleColours (const EqResponse::BandState& band)
    {
        if (band.expressionAssigned)
            return band.bypassed ? HandleColours { "pointBypassedColour", "pointBypassedOutlineColour", "textBypassedColour" }
                                 : HandleColours { "pointNormalColour", "assignModeColour", "assignModeColour" };
        if (band.mouseOver && band.bypassed)
            return { "pointBypassedOverColour", "pointBypassedOverOutlineColour", "textBypassedOverColour" };
        if (band.mouseOver && band.selected)
            return { "pointSelectedOverColour", "pointSelectedOverOutlineColour", "textSelectedOverColour" };
        if (band.mouseOver)
            return { "pointNormalOverColour", "pointNormalOverOutlineColour", "textNormalOverColour" };
        if (band.bypassed)
            return { "pointBypassedColour", "pointBypassedOutlineColour", "textBypassedColour" };
        if (band.selected)
            return { "pointSelectedColour", "pointSelectedOutlineColour", "textSelectedColour" };
        return { "pointNormalColour", "pointNormalOutlineColour", "textNormalColour" };
    }
} // namespace

EqResponse::EqResponse (const velmo::layout::Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Component> (args) {}

EqResponse::~EqResponse() = default;

velmo::layout::NodeComponent::SetupPropertyMap EqResponse::getSetupPropertyMap()
{
    return { { "dragAreaScaler", [this] (const juce::var& value) { dragAreaScaler = static_cast<float> (value); } },
             { "dragDistanceThreshold", [this] (const juce::var& value) { dragDistanceThreshold = static_cast<int> (value); } } };
}

void EqResponse::setStateSource (StateSource* source)
{
    stateSource = source;
    // The layout may have sized the widget before its owner set the source: tell it now,
    // or its graph would stay empty until the next resize.
    if (stateSource != nullptr && ! getLocalBounds().isEmpty())
        stateSource->setGraphSize (getWidth(), getHeight());
}

void EqResponse::reloadBands()
{
    // One list per data source: a second call makes the same list again, not a copy beside it.
    bands.clear();
    // The held band is an index into the old list, so any gesture in progress ends here.
    heldBand = noBand;
    bandHeld = false;
    dragMoved = false;
    const auto count = dataSource != nullptr ? dataSource->getNumberOfBands() : 0;
    for (int i = 0; i < count; ++i)
    {
        BandState band;
        band.index = (std::size_t) i;
        // Labels count from 1: band 0 shows "1" until setBandLabel replaces it.
        band.label = juce::String (i + 1);
        bands.push_back (band);
    }
    repaint();
}

// Pulls the current state of every listed band and the curve, and repaints when something differs,
// so it can be called often at little drawing cost. Hover flags are left as they are.
void EqResponse::refreshBandStates()
{
    if (dataSource == nullptr)
        return;
    const auto width = (float) getWidth(), height = (float) getHeight();
    auto changed = false;
    // The source can have fewer bands than the last reload made: those are not asked for.
    const auto available = dataSource->getNumberOfBands();
    for (auto& band : bands)
    {
        const auto i = (int) band.index;
        // A skipped band keeps the state of its last refresh and is still painted.
        if (i >= available)
            continue;
        const auto bypassed = dataSource->isBandOff (i);
        const auto selected = dataSource->isBandSelected (i);
        const auto onFirst = dataSource->isBandOnExpression (i);
        const auto onSecond = dataSource->isBandOnExpression2 (i);
        const auto point = dataSource->getBandPoint (i);
        // Positions are stored as proportions, so handles follow a resize: a point at 50 in a
        // width of 200 becomes 0.25.
        const juce::Point<float> position (point.x / width, point.y / height);
        const auto assigned = onFirst || onSecond;
        // A position that is not a number never equals the stored one, so it counts as new.
        if (bypassed != band.bypassed || selected != band.selected || assigned != band.expressionAssigned
            || onSecond != band.secondExpression || position != band.position)
            changed = true;
        band.bypassed = bypassed;
        band.selected = selected;
        band.expressionAssigned = assigned;
        band.secondExpression = onSecond;
        band.position = position;
    }

    juce::Path path;
    const auto data = dataSource->getResponseData();
    for (std::size_t i = 0; i < data.size(); ++i)
    {
        // The curve is squeezed by half a point size at each edge, which leaves room for handles
        // sitting at the ends.
        const juce::Point<float> at (toDrawingPosition (data[i].x, width), toDrawingPosition (data[i].y, height));
        if (i == 0)
            path.startNewSubPath (at);
        else
            path.lineTo (at);
    }
    // One repaint covers both cases, since a new curve redraws the bands too.
    if (path != responsePath)
    {
        responsePath = std::move (path);
        repaint();
    }
    else if (changed)
    {
        repaint();
    }
}

void EqResponse::setBandLabel (int band, const juce::String& label)
{
    // The label lasts until the next reloadBands, which restores the number.
    if (band < 0 || (std::size_t) band >= bands.size())
        return;
    bands[(std::size_t) band].label = label;
    repaint();
}

std::size_t EqResponse::getBandUnderMouse() const noexcept
{
    for (std::size_t i = 0; i < bands.size(); ++i)
        if (bands[i].mouseOver)
            return i;
    return noBand;
}

float EqResponse::pointSize() const
{
    // Without the style value the size is 0, and then no handle can be hit.
    return velmo::layout::styleNumber (getComponentStyle(), "pointSize", 0.0f);
}

float EqResponse::toDrawingPosition (float value, float extent) const
{
    const auto p = pointSize();
    // For extent 200 and point size 20, value 0 lands at 10, value 50 at 180 * 0.25 + 10 = 55 and
    // value 200 at 190.
    return extent > 0.0f ? (extent - p) * (value / extent) + p / 2.0f : p / 2.0f;
}

juce::Point<float> EqResponse::getHandleCentre (const BandState& band) const
{
    // Point size 20 gives a margin of 11, so x 0.25 in a width of 200 lies at 11 + 0.25 * 178 =
    // 55.5. The jmax below stops a widget narrower than both margins from reversing the axis.
    const auto m = std::trunc (pointSize() / 2.0f) + 1.0f;
    return { m + band.position.x * juce::jmax (0.0f, (float) getWidth() - 2.0f * m),
             m + band.position.y * juce::jmax (0.0f, (float) getHeight() - 2.0f * m) };
}

std::size_t EqResponse::bandAt (juce::Point<float> position, float side) const
{
    // Where handles overlap, the one with the lowest index wins, even if another is painted above
    // it.
    for (std::size_t i = 0; i < bands.size(); ++i)
        if (insideSquare (getHandleCentre (bands[i]), side, position))
            return i;
    return noBand;
}

void EqResponse::styleApplied (bool usesDefaultPainter)
{
    velmo::mvc::TreeComponent<juce::Component>::styleApplied (usesDefaultPainter);
    repaint();
}

void EqResponse::resized()
{
    if (stateSource != nullptr)
        stateSource->setGraphSize (getWidth(), getHeight());
}

//==============================================================================
void EqResponse::mouseMove (const juce::MouseEvent& event)
{
    if (! isEnabled())
        return;
    const auto side = pointSize() * (heldBand != noBand ? dragAreaScaler : 1.0f);
    auto changed = false;
    for (auto& band : bands)
    {
        // Each band is tested on its own, so overlapping handles can be hovered together;
        // getBandUnderMouse then reports the first.
        const auto over = insideSquare (getHandleCentre (band), side, event.position);
        changed = changed || over != band.mouseOver;
        band.mouseOver = over;
    }
    if (changed)
        repaint();
}

void EqResponse::mouseExit (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;
    auto anySet = false;
    for (auto& band : bands)
    {
        anySet = anySet || band.mouseOver;
        band.mouseOver = false;
    }
    if (anySet)
        repaint();
}

// Starts a gesture. A normal band is held for dragging; a bypassed one, or any band in assignment
// mode, cannot be held. A hit band is reported to the state source in either case.
void EqResponse::mouseDown (const juce::MouseEvent& event)
{
    if (! isEnabled() || event.mods.isPopupMenu())
        return;
    // JUCE then repeats mouseDrag about every 100 ms while the button is down, even if the mouse
    // rests.
    beginDragAutoRepeat (100);
    // Cleared before the hit test, so a press on empty space cannot move the band of an earlier
    // gesture.
    bandHeld = false;
    dragMoved = false;
    heldBand = noBand;
    const auto hit = bandAt (event.position, pointSize());
    if (hit == noBand)
        return;
    const auto index = bands[hit].index;
    if (expressionAssignmentMode || bands[hit].bypassed)
    {
        std::size_t firstSelected = 0;
        for (const auto& band : bands)
            if (band.selected)
            {
                firstSelected = band.index;
                break;
            }
        // Raised when the pressed band was already the selected one. With band 2 selected,
        // pressing 2 raises the action with 2, while pressing 1 goes straight to the selection
        // below. The test has to come before setSelectedBand, which may change what is selected.
        if (index == firstSelected)
            triggerActionWithValue (velmo::layout::Action::mouseDown, (int) index);
    }
    else
    {
        bandHeld = true;
        heldBand = hit;
    }
    if (stateSource != nullptr)
        stateSource->setSelectedBand ((int) index, false);
}

void EqResponse::mouseDrag (const juce::MouseEvent& event)
{
    if (! isEnabled() || ! event.mouseWasDraggedSinceMouseDown() || event.getDistanceFromDragStart() < dragDistanceThreshold || ! bandHeld
        || expressionAssignmentMode)
        return;
    // Set once the pointer has passed the threshold; mouseUp needs it to tell a drag from a click.
    dragMoved = true;
    updateHeldBandPosition (event.position);
    triggerAction (velmo::layout::Action::mouseDrag);
}

void EqResponse::mouseUp (const juce::MouseEvent& event)
{
    if (! isEnabled() || expressionAssignmentMode)
        return;
    // Reports the release point of a real drag. Without the dragMoved test, a click slightly off a
    // handle's centre would shift the band.
    if (bandHeld && dragMoved)
        updateHeldBandPosition (event.position);
    // The gesture is cleared before the action, so a listener that reloads or refreshes finds no
    // held band. The action is raised even when the press hit nothing.
    heldBand = noBand;
    bandHeld = false;
    dragMoved = false;
    triggerAction (velmo::layout::Action::mouseUp);
}

void EqResponse::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (! isEnabled() || event.mods.isPopupMenu() || stateSource == nullptr)
        return;
    // The true flag sets a double click apart from the plain selection made in mouseDown.
    if (const auto hit = bandAt (event.position, pointSize()); hit != noBand)
        stateSource->setSelectedBand ((int) bands[hit].index, true);
}

void EqResponse::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // The action carries just the wheel distance; getBandUnderMouse tells a listener which band is
    // hovered.
    triggerActionWithValue (velmo::layout::Action::mouseWheel, wheel.deltaY);
}

// Sends the pointer as an x, y pair of proportions in one valueChange. The stored position is not
// touched: the handle moves when refreshBandStates reads the new value back.
void EqResponse::updateHeldBandPosition (juce::Point<float> mouse)
{
    if (heldBand >= bands.size())
        return;
    const auto& band = bands[heldBand];
    const auto p = pointSize();
    const auto x = normalisedAlong (mouse.x, (float) getWidth(), p);
    const auto hasGain = dataSource != nullptr && dataSource->isBandGainAdjustable ((int) band.index);
    // A band without adjustable gain sends its stored y again, so dragging it changes x alone.
    const auto y = hasGain ? normalisedAlong (mouse.y, (float) getHeight(), p) : band.position.y;
    triggerActionWithValue (velmo::layout::Action::valueChange, juce::Array<juce::var> { x, y });
}

//==============================================================================
std::shared_ptr<velmo::layout::StylePainter> EqResponse::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<EqResponse> ([] (juce::Graphics& g, EqResponse& response) { response.paintResponse (g); });
}

void EqResponse::paintResponse (juce::Graphics& g)
{
    if (dataSource == nullptr)
        return;
    const auto* style = getComponentStyle();
    const auto bottomRow = (float) (getY() + getHeight());
    if (! responsePath.isEmpty())
    {
        g.setColour (velmo::layout::styleColour (style, "lineColour"));
        g.strokePath (responsePath, juce::PathStrokeType (velmo::layout::styleNumber (style, "lineWidth", 1.0f)));
        constexpr float tolerance = 0.6f;
        const auto first = responsePath.getPointAlongPath (0.0f, {}, tolerance);
        const auto last = responsePath.getPointAlongPath (responsePath.getLength ({}, tolerance), {}, tolerance);
        // The fill uses a copy, so the stored curve stays open and its stroke gets no sides or
        // bottom. The copy drops from the curve's last point to bottomRow, runs back beneath the
        // first point and closes.
        auto below = responsePath;
        below.lineTo (last.x, bottomRow);
        below.lineTo (first.x, bottomRow);
        below.closeSubPath();
        g.setColour (velmo::layout::styleColour (style, "belowLineColour"));
        g.fillPath (below);
    }

    // Set once here for the labels that paintBand draws.
    g.setFont (velmo::font::FontResources::getInstance()->getFont (velmo::layout::styleText (style, "fontName"))
                   .withHeight (velmo::layout::styleNumber (style, "fontHeight", 11.0f)));
    // Two passes put the selected handles on top of the others.
    for (const auto& band : bands)
        if (! band.selected)
            paintBand (g, band, bottomRow);
    for (const auto& band : bands)
        if (band.selected)
            paintBand (g, band, bottomRow);
}

void EqResponse::paintBand (juce::Graphics& g, const BandState& band, float bottomRow)
{
    const auto* style = getComponentStyle();
    const auto p = pointSize();
    const auto centre = getHandleCentre (band);
    const juce::Rectangle<float> handle (centre.x - p / 2.0f, centre.y - p / 2.0f, p, p);

    const float dashes[] = { 2.0f, 2.0f };
    g.setColour (velmo::layout::styleColour (style, "markerToBottomAxisColour"));
    // The line starts at the handle's lower edge, so a translucent fill does not show it through.
    g.drawDashedLine ({ centre.x, handle.getBottom(), centre.x, bottomRow }, dashes, 2, 1.0f);

    const auto names = handleColours (band);
    const auto fill = velmo::layout::styleColour (style, names.fill);
    const auto outline = velmo::layout::styleColour (style, names.outline);
    g.setColour (fill);
    g.fillEllipse (handle);
    if (outline != fill)
    {
        const auto l = velmo::layout::styleNumber (style, "lineWidth", 1.0f);
        // The stroke is centred on its ellipse: with point size 20 and line width 2, a 16 pixel
        // ellipse offset by 2 puts the ring 1 to 3 pixels inside the handle's edge.
        const auto side = juce::jmax (p - 2.0f * l, 0.0f);
        g.setColour (outline);
        g.drawEllipse (handle.getX() + l, handle.getY() + l, side, side, l);
    }

    const auto text = ! band.expressionAssigned ? band.label : band.secondExpression ? juce::String ("X2") : juce::String ("X1");
    if (band.expressionAssigned && expressionAssignmentMode && band.selected)
    {
        // Which pedal: the lit dot is the left one for the first, the right one for the second.
        const auto dotsY = handle.getY() - 13.0f < 0.0f ? handle.getBottom() + 9.0f : handle.getY() - 9.0f;
        const auto on = velmo::layout::styleColour (style, "markerColourOn");
        const auto off = velmo::layout::styleColour (style, "markerColourOff");
        g.setColour (band.secondExpression ? off : on);
        g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre ({ centre.x - 4.0f, dotsY }));
        g.setColour (band.secondExpression ? on : off);
        g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre ({ centre.x + 4.0f, dotsY }));
    }
    // The text comes last so that the fill and outline cannot cover it.
    g.setColour (velmo::layout::styleColour (style, names.text));
    g.drawText (text, handle, juce::Justification::centred, false);
}
} // namespace velmo::malvor::common::layout
