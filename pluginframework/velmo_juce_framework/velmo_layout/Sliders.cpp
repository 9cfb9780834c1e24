/*
 * Implements a family of styled sliders on one pattern: makeLookAndFeel supplies a look-and-feel
 * that the slider owns, and juce::Slider's painting calls its draw method, which reads colours and
 * sizes from the component style. The draw methods check the exact component type before they
 * cast. Some of them also write back to the slider or its look-and-feel, such as the thumb bounds,
 * the drag sensitivity or the mouse area, so part of the mouse handling depends on the latest
 * paint.
 */
#include "velmo_layout/Sliders.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/DefaultViewModel.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/PopupClick.h"
#include "velmo_mvc/mvc/properties/PropertyTypeBool.h"

#include <cmath>

namespace velmo::layout
{
using Event = Action::EventType;

// The call names juce::Slider::paint explicitly, which bypasses virtual dispatch, so the stock
// slider painting runs even if the component overrides paint. A component that is not a slider
// draws nothing.
std::shared_ptr<StylePainter> sliderPainter()
{
    return std::make_shared<StylePainter> ([] (juce::Graphics& g, juce::Component& c) {
        if (auto* s = dynamic_cast<juce::Slider*> (&c))
            s->juce::Slider::paint (g);
    });
}

namespace
{
juce::Font styleFont (const ComponentStyle* s)
{
    return velmo::font::FontResources::getInstance()->getFont (styleText (s, "fontName")).withHeight (styleNumber (s, "fontHeight", 11.0f));
}

// Dragging counts as hovering, so the highlight stays on when the pointer leaves the slider during
// a drag.
bool hovered (juce::Slider& slider)
{
    return slider.isMouseOverOrDragging();
}
} // namespace

//==============================================================================
Slider::Slider (const Factory::BuilderCallbackArgs& args) : StyledSlider (args, juce::Slider::LinearVertical)
{
    setLayoutComponentId (*this, "Slider");
    // A horizontal two-value slider sends two actions for one change, the minimum first and then
    // the maximum; nothing but the order tells the receiver which is which. A disabled slider
    // sends none, even when code changes its value.
    onValueChange = [this] {
        if (! isEnabled())
            return;
        if (getSliderStyle() == juce::Slider::TwoValueHorizontal)
        {
            triggerActionWithValue (Event::valueChange, getMinValue());
            triggerActionWithValue (Event::valueChange, getMaxValue());
        }
        else
            triggerActionWithValue (Event::valueChange, getValue());
    };
}

Slider::~Slider() = default;

std::unique_ptr<juce::LookAndFeel> Slider::makeLookAndFeel()
{
    return std::make_unique<SliderLookAndFeel>();
}

void Slider::mouseDown (const juce::MouseEvent& e)
{
    // A right press on a two-value slider ends here, with neither the base handling nor the
    // action.
    if (e.mods.isRightButtonDown() && isTwoValue())
        return;
    BaseSlider::mouseDown (e);
    // The base ran "mouseDown" for a plain press on an enabled slider; every other press
    // ends in it too, and none runs it twice.
    if (! isEnabled() || isPopupClick (e.mods))
        triggerAction (Event::mouseDown);
}

// juce::Slider can reset the value on a double click, so its handler runs first and the action
// sees the value that results.
void Slider::mouseDoubleClick (const juce::MouseEvent& e)
{
    juce::Slider::mouseDoubleClick (e);
    triggerAction (Event::mouseDoubleClick);
}

// Orientation and two-value mode are set from the style before the base class makes the painter.
std::shared_ptr<StylePainter> Slider::createDefaultStylePainter()
{
    applySliderStyle();
    return StyledSlider::createDefaultStylePainter();
}

// With a painter other than the default, the owned look-and-feel is dropped. The slider style is
// applied in both cases, because it also decides how juce::Slider turns mouse movement into
// values.
void Slider::styleApplied (bool usesDefaultPainter)
{
    if (! usesDefaultPainter)
        ownedLookAndFeel.drop();
    applySliderStyle();
    repaint();
}

void Slider::setThumbText (const juce::String& text)
{
    thumbText = text;
    repaint();
}

// The proportion is not clamped: a negative one is drawn to the left of the range's start, as the
// two-value branch of drawLinearSlider shows.
void Slider::setFillProportion (float proportion)
{
    fillProportion = proportion;
    repaint();
}

void Slider::applySliderStyle()
{
    const auto* s = getComponentStyle();
    if (s == nullptr)
        return;
    const bool vertical = getBoolProperty (s, "vertical", true), twoValue = getBoolProperty (s, "isTwoValue", false);
    if (! vertical)
        setSliderStyle (twoValue ? juce::Slider::TwoValueHorizontal : juce::Slider::LinearHorizontal);
    else if (twoValue)
        setSliderStyle (juce::Slider::TwoValueVertical);
}

// Paints from back to front: background, track, value fill, thumb or thumbs, then the text. p,
// pmin and pmax arrive as pixel positions along the slider's axis, so no value has to be mapped
// here.
void Slider::SliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int xi, int yi, int wi, int hi, float p, float pmin, float pmax,
                                                  juce::Slider::SliderStyle style, juce::Slider& component)
{
    // The exact type is compared, so even a subclass of Slider is turned away; this is what makes
    // the static_cast below valid.
    if (typeid (component) != typeid (Slider))
        return;
    auto& slider = static_cast<Slider&> (component);
    const auto* s = slider.getComponentStyle();
    const float x = (float) xi, y = (float) yi, W = (float) wi, H = (float) hi;
    const bool enabled = slider.isEnabled(), vertical = style == juce::Slider::LinearVertical;
    // Colours taken through the lambda fade when the slider is disabled. Those read directly with
    // styleColour, such as the background, keep their full strength.
    const float o = enabled ? 1.0f : styleNumber (s, "disabledOpacity", 0.5f);
    const auto colour = [&] (const char* name) { return styleColour (s, name).withMultipliedAlpha (o); };
    const float cx = x + W / 2.0f, cy = y + H / 2.0f;
    const bool twoValue = getBoolProperty (s, "isTwoValue", false);
    const float t = styleNumber (s, "trackThickness", 0.0f), thumbSize = styleNumber (s, "thumbSize", 0.0f);
    const float k = styleNumber (s, "thumbThickness", 0.0f);
    const float e = getBoolProperty (s, "includeThumbSizeInTrackWidth", false) ? thumbSize / 2.0f : 0.0f;
    const float trackStart = styleNumber (s, "trackStart", 0.5f);

    g.setColour (styleColour (s, "normalBackgroundColour"));
    g.fillRect (juce::Rectangle<float> (x, y, W, H));

    if (t > 0.0f)
    {
        // The extra length is shared between both ends because the track is centred: a thumb of 20
        // gives e = 10, so the track reaches 5 pixels past each end of the area.
        const auto track = (vertical ? juce::Rectangle<float> (t, H + e) : juce::Rectangle<float> (W + e, t)).withCentre ({ cx, cy });
        const bool rounded = getBoolProperty (s, "roundTrackCorners", false);
        // Clipping to the rounded shape rounds the ends of the track and of the fills drawn over
        // it. The state must be restored afterwards, or the thumb and text would be cut to the
        // track too.
        if (rounded)
        {
            g.saveState();
            juce::Path clip;
            clip.addRoundedRectangle (track, t / 2.0f);
            g.reduceClipRegion (clip);
        }
        g.setColour (colour ("trackBackgroundColour"));
        g.fillRect (track);
        if (enabled)
        {
            g.setColour (colour ("trackColour"));
            if (vertical)
            {
                // The fill runs between the start point and the value, whichever comes first. With
                // y 0, H 200, trackStart 0.5 and e 0, the start is 100: p 40 fills 40 to 100, and
                // p 150 fills 100 to 150.
                const float start = y + trackStart * H - e;
                if (p != start)
                    g.fillRect (juce::Rectangle<float> (cx - t / 2.0f, juce::jmin (start, p), t, std::abs (p - start)));
            }
            else if (! twoValue)
            {
                const float start = x + trackStart * W - e;
                if (p != start)
                    g.fillRect (juce::Rectangle<float> (juce::jmin (start, p), cy - t / 2.0f, std::abs (p - start), t));
            }
            else
            {
                // The bar runs from the minimum thumb, shifted by trackStart, to the maximum
                // thumb. With trackStart 0, pmin 40 and pmax 140 its length is 100: a
                // fillProportion of 0.25 fills 40 to 65, and -0.25 fills 15 to 40.
                const float a = pmin + trackStart * W, length = pmax - a;
                g.fillRect (juce::Rectangle<float> (a, cy - t / 2.0f, length, t));
                g.setColour (colour ("trackFillColour"));
                const float fill = length * slider.fillProportion;
                if (fill >= 0.0f)
                    g.fillRect (juce::Rectangle<float> (a, cy - t / 2.0f, fill, t));
                else
                    g.fillRect (juce::Rectangle<float> (a - std::abs (fill), cy - t / 2.0f, std::abs (fill), t));
            }
        }
        if (rounded)
            g.restoreState();
    }

    // The thumb is clamped against the component's full length, not the area passed in. The result
    // is kept in the slider and also places the text at the end of this method.
    const float length = (float) (vertical ? slider.getHeight() : slider.getWidth());
    slider.thumbBounds = SliderGeometry::linearThumb (p, ! vertical, { cx, cy }, thumbSize, length);
    const auto thumbColour = colour (hovered (slider) ? "overThumbColour" : "normalThumbColour");

    // Both thumbs are centred on their pixel positions without the clamping that linearThumb does,
    // and each takes its own text from the style.
    if (! vertical && twoValue)
    {
        g.setFont (styleFont (s));
        const float positions[] = { pmin, pmax };
        const char* texts[] = { "thumbTextMin", "thumbTextMax" };
        for (int i = 0; i < 2; ++i)
        {
            const auto square = juce::Rectangle<float> (thumbSize, thumbSize).withCentre ({ positions[i], H / 2.0f });
            g.setColour (thumbColour);
            g.fillEllipse (square);
            if (const auto text = styleText (s, texts[i]); text.isNotEmpty())
            {
                g.setColour (styleColour (s, "normalTextColour"));
                g.drawText (text, square, juce::Justification::centred, false);
            }
            if (k > 0.0f && enabled)
            {
                g.setColour (colour ("thumbBorderColour"));
                g.drawEllipse (square, k);
            }
        }
    }
    else
    {
        g.setColour (thumbColour);
        g.fillEllipse (slider.thumbBounds);
        if (k > 0.0f && enabled)
        {
            g.setColour (colour ("thumbBorderColour"));
            auto ring = slider.thumbBounds;
            // An ellipse's stroke is centred on its outline, so a ring on the thumb's edge reaches
            // k/2 beyond it. With thumb size 20 and k 2 the ring becomes 16 wide, inset by 2, and
            // the whole stroke stays inside the thumb.
            if (getBoolProperty (s, "thumbSizeIncludesThickness", false))
            {
                const float side = juce::jmax (0.0f, thumbSize - 2.0f * k);
                ring = { ring.getX() + k, ring.getY() + k, side, side };
            }
            g.drawEllipse (ring, k);
        }
    }

    // In assign mode the expression label takes the place of the thumb text; an expression number
    // other than 1 shows as X2.
    const auto text = slider.assignModeEnabled ? juce::String (slider.expressionNumber == 1 ? "X1" : "X2") : slider.thumbText;
    if (text.isNotEmpty())
    {
        g.setFont (styleFont (s));
        g.setColour (colour ("normalTextColour"));
        g.drawText (text, slider.thumbBounds, juce::Justification::centred, false);
    }
}

//==============================================================================
TickSlider::TickSlider (const Factory::BuilderCallbackArgs& args) : StyledSlider (args, juce::Slider::LinearVertical)
{
    setLayoutComponentId (*this, "TickSlider");
}

TickSlider::~TickSlider() = default;

std::unique_ptr<juce::LookAndFeel> TickSlider::makeLookAndFeel()
{
    return std::make_unique<SliderLookAndFeel>();
}

std::shared_ptr<StylePainter> TickSlider::createDefaultStylePainter()
{
    return StyledSlider::createDefaultStylePainter();
}

// Shows the value by covering: a gradient fills the body, then flat colour hides it except between
// the centre and the value. The edges, ticks, middle line, optional track and thumb go on top, so
// the order of the steps matters.
void TickSlider::SliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int xi, int yi, int wi, int hi, float p, float, float,
                                                      juce::Slider::SliderStyle, juce::Slider& component)
{
    if (typeid (component) != typeid (TickSlider))
        return;
    const auto* s = static_cast<TickSlider&> (component).getComponentStyle();
    const float x = (float) xi, y = (float) yi, W = (float) wi, H = (float) hi;
    const float cx = x + W / 2.0f, cy = y + H / 2.0f;
    const float e = styleNumber (s, "tickHeight", 0.0f), h = styleNumber (s, "spacingTickHeight", 0.0f);
    const float thumbSize = styleNumber (s, "thumbSize", 0.0f), k = styleNumber (s, "thumbThickness", 0.0f);
    const float t = styleNumber (s, "trackThickness", 0.0f);

    g.setColour (styleColour (s, "normalBackgroundColour"));
    g.fillRect (juce::Rectangle<float> (x, y, W, H));

    // Half the height between the end ticks, rounded up to whole pixels. The second half starts at
    // y + a while the first ends at y + e + a, so they overlap by one tick height and leave no gap
    // in the middle.
    const float a = std::ceil ((H - 2.0f * e) / 2.0f);
    const auto ends = styleColour (s, "normalGradientTopBottomColour"), middle = styleColour (s, "normalGradientCenterColour");
    g.setGradientFill (juce::ColourGradient (ends, 0.0f, y + e, middle, 0.0f, y + e + a, false));
    g.fillRect (juce::Rectangle<float> (x + 1.0f, y + e, W - 2.0f, a));
    g.setGradientFill (juce::ColourGradient (middle, 0.0f, y + a, ends, 0.0f, y + 2.0f * a, false));
    g.fillRect (juce::Rectangle<float> (x + 1.0f, y + a, W - 2.0f, a));

    g.setColour (styleColour (s, "trackBackgroundColour"));
    // With y 0, H 200 and p 40 the covers are 0 to 40 and 100 to 200, which leaves the gradient
    // visible from 40 to 100. Below the centre, p 150 leaves 100 to 150 visible.
    if (cy > p)
    {
        g.fillRect (juce::Rectangle<float> (x + 1.0f, y, W - 2.0f, p - y));
        g.fillRect (juce::Rectangle<float> (x + 1.0f, cy, W - 2.0f, H / 2.0f));
    }
    else
    {
        g.fillRect (juce::Rectangle<float> (x + 1.0f, y, W - 2.0f, H / 2.0f));
        g.fillRect (juce::Rectangle<float> (x + 1.0f, p, W - 2.0f, y + H - p));
    }

    g.setColour (styleColour (s, "normalFillColour"));
    g.fillRect (juce::Rectangle<float> (x, y, 2.0f, H));
    g.fillRect (juce::Rectangle<float> (W - 2.0f, y, 2.0f, H));

    g.setColour (styleColour (s, "tickColour"));
    g.fillRect (juce::Rectangle<float> (x, y, W, e));
    g.fillRect (juce::Rectangle<float> (x, y + H - e, W, e));
    // The distance between spacing ticks is cut to whole pixels. A tickHeight of 2 and a
    // spacingTickHeight of 1 give 3, so the ticks start at 4, 7 and 10 below the top. Their number
    // comes from the style and is not checked against the height.
    const float d = std::floor (h + e);
    for (int i = 0; i < styleInt (s, "numOfSpacingTicks", 0); ++i)
        g.fillRect (juce::Rectangle<float> (x, y + 2.0f * e + (float) i * d, W, h));

    g.setColour (styleColour (s, "normalFillColour"));
    // The line is longer than the area by the thumb and its border, so it runs through both ends.
    // The track and thumb are drawn later and cover it.
    g.fillRect (juce::Rectangle<float> (styleNumber (s, "midLineWidth", 0.0f), thumbSize + H + k).withCentre ({ cx, cy }));

    if (t > 0.0f)
    {
        const juce::Rectangle<float> track (cx - t / 2.0f, cy - H / 2.0f, t, H);
        const bool rounded = getBoolProperty (s, "roundTrackCorners", false);
        // As in Slider, the clip rounds both the track and its fill, and it has to be undone
        // before the thumb is drawn.
        if (rounded)
        {
            g.saveState();
            juce::Path clip;
            clip.addRoundedRectangle (track, t / 2.0f);
            g.reduceClipRegion (clip);
        }
        g.setColour (styleColour (s, "trackBackgroundColour"));
        g.fillRect (track);
        const float f = y + styleNumber (s, "trackStart", 0.5f) * H;
        if (p != f)
        {
            g.setColour (styleColour (s, "trackColour"));
            g.fillRect (juce::Rectangle<float> (cx - t / 2.0f, juce::jmin (f, p), t, std::abs (p - f)));
        }
        if (rounded)
            g.restoreState();
    }

    // The thumb is centred on p as it comes, with no clamping here, so it stays inside only as far
    // as the incoming position keeps clear of the ends.
    const juce::Rectangle<float> thumb (cx - thumbSize / 2.0f, p - thumbSize / 2.0f, thumbSize, thumbSize);
    g.setColour (styleColour (s, hovered (component) ? "overThumbColour" : "normalThumbColour"));
    g.fillEllipse (thumb);
    if (k > 0.0f)
    {
        g.setColour (styleColour (s, "thumbBorderColour"));
        g.drawEllipse (thumb, k);
    }
}

//==============================================================================
ArchSlider::ArchSlider (const Factory::BuilderCallbackArgs& args) : StyledSlider (args, juce::Slider::RotaryHorizontalVerticalDrag)
{
    setLayoutComponentId (*this, "ArchSlider");
}

ArchSlider::~ArchSlider() = default;

std::unique_ptr<juce::LookAndFeel> ArchSlider::makeLookAndFeel()
{
    return std::make_unique<ArchSliderLookAndFeel>();
}

std::shared_ptr<StylePainter> ArchSlider::createDefaultStylePainter()
{
    auto painter = StyledSlider::createDefaultStylePainter();
    // JUCE measures rotary angles clockwise from the top, so 1.5 pi to 2.5 pi is the upper half
    // circle, from the left over the top to the right. The last argument stops a drag at the ends
    // instead of letting it wrap round. drawRotarySlider relies on these angles for its fill.
    setRotaryParameters (4.712389f, 7.853982f, true);
    return painter;
}

// The height is ignored: the arch lies in a square derived from the width, and with the angles set
// by createDefaultStylePainter just its upper half is drawn.
void ArchSlider::ArchSliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int xi, int yi, int width, int, float q, float startAngle,
                                                          float endAngle, juce::Slider& component)
{
    if (typeid (component) != typeid (ArchSlider))
        return;
    const auto* s = static_cast<ArchSlider&> (component).getComponentStyle();
    const float t = styleNumber (s, "trackThickness", 4.0f), thumbSize = styleNumber (s, "thumbSize", 0.0f);
    // Stroke and thumb are both centred on the arch's line and reach half their size beyond it, so
    // the larger of the two sets the inset.
    const float m = juce::jmax (thumbSize, t);
    const juce::Rectangle<float> square ((float) xi + m / 2.0f, (float) yi + m / 2.0f, (float) width - 2.0f * m, (float) width - 2.0f * m);

    juce::Path arch;
    arch.addArc (square.getX(), square.getY(), square.getWidth(), square.getHeight(), startAngle, endAngle, true);
    g.setColour (styleColour (s, "trackBackgroundColour"));
    g.strokePath (arch, juce::PathStrokeType (t));

    // Measured with the same tolerance as the getPointAlongPath calls below, so that fractions of
    // this length land where they should on the path.
    const float length = arch.getLength (juce::AffineTransform(), 0.6f);
    const int n = styleInt (s, "numTickIntervals", 0);
    // Four intervals give dots at 1/4, 1/2 and 3/4 of the arch. The ends get none, so fewer than
    // two intervals draw nothing.
    if (n > 1)
    {
        // Used as the dot's full width and height, so it acts as a diameter despite the property's
        // name.
        const float dot = styleNumber (s, "tickRadius", 1.0f);
        g.setColour (styleColour (s, "tickColour"));
        for (int i = 1; i < n; ++i)
        {
            const auto at = arch.getPointAlongPath ((float) i / (float) n * length, juce::AffineTransform(), 0.6f);
            g.fillEllipse (juce::Rectangle<float> (dot, dot).withCentre (at));
        }
    }

    // The fill runs between the value's angle and the top, whichever comes first. At q 0.25 the
    // angle is 1.75 pi, so the fill covers the upper half of the left side; at q 0.75 it covers
    // the same part on the right.
    const float o = juce::MathConstants<float>::pi * 1.5f + juce::MathConstants<float>::pi * q;
    const float top = juce::MathConstants<float>::twoPi;
    juce::Path fill;
    fill.addArc (square.getX(), square.getY(), square.getWidth(), square.getHeight(), juce::jmin (o, top), juce::jmax (o, top), true);
    g.setColour (styleColour (s, "trackFillColour"));
    g.strokePath (fill, juce::PathStrokeType (t / 2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const auto at = arch.getPointAlongPath (q * length, juce::AffineTransform(), 0.6f);
    const auto thumb = juce::Rectangle<float> (thumbSize, thumbSize).withCentre (at);
    g.setColour (styleColour (s, "thumbBorderColour"));
    g.drawEllipse (thumb, styleNumber (s, "thumbBorderThickness", 1.0f));
    g.setColour (styleColour (s, "normalThumbColour"));
    // Filled after the border is drawn, so the fill covers the inner half of the stroke and just
    // the outer half remains visible.
    g.fillEllipse (thumb);
}

//==============================================================================
TwoToneSlider::TwoToneSlider (const Factory::BuilderCallbackArgs& args) : StyledSlider (args, juce::Slider::LinearHorizontal)
{
    setLayoutComponentId (*this, "TwoToneSlider");
    setSliderSnapsToMousePosition (false);
}

TwoToneSlider::~TwoToneSlider() = default;

std::unique_ptr<juce::LookAndFeel> TwoToneSlider::makeLookAndFeel()
{
    return std::make_unique<TwoToneSliderLookAndFeel>();
}

NodeComponent::SetupPropertyMap TwoToneSlider::getSetupPropertyMap()
{
    auto map = StyledSlider::getSetupPropertyMap();
    map["startFromCentre"] = [this] (const juce::var& v) { startFromCentre = static_cast<bool> (v); };
    return map;
}

// Adds one property to the common slider data. The accessors capture no slider and get the
// component as an argument, so they check its exact type before casting: on a mismatch the setter
// logs and returns, and the getter gives an empty var.
const velmo::mvc::ViewModel::Data& TwoToneSlider::getViewModelData()
{
    return velmo::mvc::DefaultViewModel::sharedData ([] (velmo::mvc::ViewModel::Data& d) {
        BaseSliderViewModel::fillData (d);
        d.addProperty (
            "startFromCentre", velmo::mvc::PropertyTypeBool::createDefinition (false),
            [] (juce::Component& c, NodeComponent&, const juce::var& v) {
                if (typeid (c) != typeid (TwoToneSlider))
                {
                    VELMO_LOG_ERROR ("startFromCentre set on a component that is not a two-tone slider");
                    return;
                }
                // Goes through the setter to get a repaint, unlike the setup property of the same
                // name, which writes the field directly.
                static_cast<TwoToneSlider&> (c).setStartFromCentre (static_cast<bool> (v));
            },
            [] (juce::Component& c, NodeComponent&) -> juce::var {
                if (typeid (c) != typeid (TwoToneSlider))
                    return {};
                return static_cast<TwoToneSlider&> (c).startFromCentre;
            });
    });
}

void TwoToneSlider::createViewModel()
{
    createViewModelFrom (getViewModelData());
}

std::shared_ptr<StylePainter> TwoToneSlider::createDefaultStylePainter()
{
    applySliderStyle();
    return StyledSlider::createDefaultStylePainter();
}

void TwoToneSlider::styleApplied (bool usesDefaultPainter)
{
    if (! usesDefaultPainter)
        ownedLookAndFeel.drop();
    applySliderStyle();
    repaint();
}

// Mirrors the same way as valueToProportionOfLength, and the two must stay inverses or a drag
// would not match the bar. On a linear range of 0 to 100 with reverseValues, proportion 0.2 gives
// 80, and 80 gives 0.2 back.
double TwoToneSlider::proportionOfLengthToValue (double proportion)
{
    return StyledSlider::proportionOfLengthToValue (reverseValues ? 1.0 - proportion : proportion);
}

double TwoToneSlider::valueToProportionOfLength (double value)
{
    const auto proportion = StyledSlider::valueToProportionOfLength (value);
    return reverseValues ? 1.0 - proportion : proportion;
}

void TwoToneSlider::setStartFromCentre (bool shouldStartFromCentre)
{
    startFromCentre = shouldStartFromCentre;
    repaint();
}

void TwoToneSlider::applySliderStyle()
{
    const auto* s = getComponentStyle();
    getProperties().set ("vertical", getBoolProperty (s, "vertical", false));
    reverseValues = getBoolProperty (s, "reverseValues", false);
    // Although the slider looks like a straight bar, the rotary style is needed: juce::Slider then
    // paints through drawRotarySlider, where this class draws, and the value follows relative
    // movement in both directions instead of the pointer's place on the bar. This replaces the
    // linear style given by the constructor.
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
}

// Draws the bar in layers: background, base marker, value fill, value marker, then the assignment
// labels and the hover tint. q gives the pixel position of the value, while the raw value v is
// just compared with the centre value to pick a side.
void TwoToneSlider::TwoToneSliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int xi, int yi, int wi, int hi, float q, float, float,
                                                                juce::Slider& component)
{
    if (typeid (component) != typeid (TwoToneSlider))
        return;
    auto& slider = static_cast<TwoToneSlider&> (component);
    const auto* s = slider.getComponentStyle();
    const float x = (float) xi, y = (float) yi, W = (float) wi, H = (float) hi;
    const float corner = styleNumber (s, "borderCorner", 0.0f), b = styleNumber (s, "bottomBarThickness", 0.0f);
    const bool vertical = getBoolProperty (s, "vertical", false), fromRight = getBoolProperty (s, "drawFromRight", false);
    const double v = slider.getValue();
    // The skew is taken into account so that this is the value whose place is the middle of the
    // bar.
    const double c = SliderGeometry::twoToneCentre (slider.getMinimum(), slider.getMaximum(), slider.getSkewFactor());
    // The vertical position counts from the bottom: q 0.3 in a height of 100 gives yv 70.
    const float xv = q * W, yv = H - q * H, xc = x + W / 2.0f, ym = y + H / 2.0f;

    juce::Path clip;
    clip.addRoundedRectangle (x, y, W, H, corner);
    // The clip is left in place until the end, so whatever is drawn later, labels included, keeps
    // within the rounded corners.
    g.reduceClipRegion (clip);
    g.setColour (styleColour (s, "normalBackgroundColour"));
    g.fillRect (juce::Rectangle<float> (x, y, W, H));

    g.setColour (styleColour (s, "normalMarkerColour"));
    if (vertical)
        g.fillRect (juce::Rectangle<float> (x, ym - 1.0f, W, 2.0f));
    else
        g.fillRect (juce::Rectangle<float> (x, y + H - b, W, juce::jmax (b, 0.0f)));

    // startFromCentre takes precedence over drawFromRight, and drawFromRight has no effect on a
    // vertical bar.
    g.setColour (styleColour (s, "filledBackgroundColour"));
    if (vertical && slider.startFromCentre)
    {
        // With y 0, H 100 and q 0.8, yv is 20 and the fill covers 20 to 50. For q 0.3 it covers 50
        // to 70.
        if (v > c)
            g.fillRect (juce::Rectangle<float> (x, yv, W, juce::jmax (0.0f, ym - yv)));
        else
            g.fillRect (juce::Rectangle<float> (x, ym, W, juce::jmax (0.0f, yv - ym)));
    }
    else if (vertical)
    {
        // A height of H reaches below the bar unless yv is at the top; the clip cuts off the rest.
        g.fillRect (juce::Rectangle<float> (x, yv, W, H));
        // Past the middle the fill has covered the centre line, so it is drawn again in the
        // background colour to stay visible.
        if (v > c)
        {
            g.setColour (styleColour (s, "normalBackgroundColour"));
            g.fillRect (juce::Rectangle<float> (x, ym - 1.0f, W, 2.0f));
        }
    }
    else if (slider.startFromCentre)
    {
        // With x 0, W 200 and q 0.75 the fill covers 100 to 150. A value exactly at the centre
        // draws no fill.
        if (v > c)
            g.fillRect (juce::Rectangle<float> (xc, y, juce::jmax (0.0f, xv - xc), H));
        else if (v < c)
            g.fillRect (juce::Rectangle<float> (xv, y, juce::jmax (0.0f, xc - xv), H));
    }
    else if (fromRight)
        g.fillRect (juce::Rectangle<float> (xv, y, juce::jmax (0.0f, W - (xv - x)), H));
    else
        g.fillRect (juce::Rectangle<float> (x, y, juce::jmax (0.0f, xv - x), H));

    g.setColour (styleColour (s, "filledMarkerColour"));
    // A vertical bar marks the value with a band centred on it. A horizontal one recolours the
    // part of the bottom strip that lies under the fill.
    if (vertical)
        g.fillRect (juce::Rectangle<float> (x, yv - b / 2.0f, W, juce::jmax (b, 0.0f)));
    else if (slider.startFromCentre)
    {
        if (v > c)
            g.fillRect (juce::Rectangle<float> (xc, y + H - b, xv - xc, b));
        else if (v < c)
            g.fillRect (juce::Rectangle<float> (xv, y + H - b, xc - xv, b));
        if (getBoolProperty (s, "drawCentreMark", false))
            g.fillRect (juce::Rectangle<float> (xc - 1.0f, y + H - b, 2.0f, b));
    }
    else if (fromRight)
        g.fillRect (juce::Rectangle<float> (xv, y + H - b, juce::jmax (0.0f, W - (xv - x)), juce::jmax (0.0f, b)));
    else
        g.fillRect (juce::Rectangle<float> (x, y + H - b, juce::jmax (0.0f, xv - x), juce::jmax (0.0f, b)));

    if (slider.assignModeEnabled)
        drawAssignment (g, slider);

    if (hovered (slider))
    {
        g.setColour (juce::Colours::white.withAlpha (0.03f));
        g.fillRoundedRectangle (x, y, W, H, corner);
    }
}

void TwoToneSlider::TwoToneSliderLookAndFeel::drawAssignment (juce::Graphics& g, TwoToneSlider& slider)
{
    const auto* s = slider.getComponentStyle();
    const int w = slider.getWidth(), h = slider.getHeight();
    g.setFont (velmo::font::FontResources::getInstance()->getFont ("IBMPlexSans-Medium.ttf").withHeight (styleNumber (s, "expressionTextHeight", 13.9f)));
    // The same two style properties place both the label and the dots, but with different
    // defaults: without them the text starts at 8, 7 and the first dot is centred at 10, 5.
    const int tx = styleInt (s, "expressionMarkerXOffset", 8), ty = styleInt (s, "expressionMarkerYOffset", 7);
    const bool first = slider.expressionNumber == 1;
    g.setColour (styleColour (s, "expressionTextColour"));
    g.drawText (first ? "X1" : "X2", juce::Rectangle<int> (tx, ty, juce::jmax (0, w - tx), juce::jmax (0, h - ty)), juce::Justification::topLeft, true);
    const float mx = styleNumber (s, "expressionMarkerXOffset", 10.0f), my = styleNumber (s, "expressionMarkerYOffset", 5.0f);
    const float d = styleNumber (s, "expressionMarkerDistance", 8.0f);
    const auto assigned = styleColour (s, "xAssignedMarkerColour"), unassigned = styleColour (s, "xUnassignedMarkerColour");
    // Two dots stand for the two expressions. The first has the assigned colour for expression 1,
    // and the second has it for any other number.
    g.setColour (first ? assigned : unassigned);
    g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre ({ mx, my }));
    g.setColour (first ? unassigned : assigned);
    g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre ({ mx + d, my }));
}

//==============================================================================
ImageSlider::ImageSlider (const Factory::BuilderCallbackArgs& args) : StyledSlider (args, juce::Slider::LinearVertical)
{
    setLayoutComponentId (*this, "ImageSlider");
}

ImageSlider::~ImageSlider() = default;

// The handle size is copied from the style once, here. Painting, thumb radius and drag distance
// use the copies, so a new size takes effect when a new look-and-feel is made.
std::unique_ptr<juce::LookAndFeel> ImageSlider::makeLookAndFeel()
{
    auto lookAndFeel = std::make_unique<ImageSliderLookAndFeel>();
    lookAndFeel->handleWidth = styleInt (getComponentStyle(), "handleWidth", 0);
    lookAndFeel->handleHeight = styleInt (getComponentStyle(), "handleHeight", 0);
    return lookAndFeel;
}

const velmo::mvc::ViewModel::Data& ImageSlider::getViewModelData()
{
    return velmo::mvc::DefaultViewModel::sharedData ([] (velmo::mvc::ViewModel::Data& d) {
        BaseSliderViewModel::fillData (d);
        d.addProperty (
            "active", velmo::mvc::PropertyTypeBool::createDefinition (true),
            [] (juce::Component& c, NodeComponent&, const juce::var& v) {
                if (typeid (c) != typeid (ImageSlider))
                    return;
                // The field is written directly, so the repaint is requested here; active decides
                // which picture is drawn and whether it is dimmed.
                static_cast<ImageSlider&> (c).active = static_cast<bool> (v);
                c.repaint();
            },
            [] (juce::Component& c, NodeComponent&) -> juce::var {
                if (typeid (c) != typeid (ImageSlider))
                    return {};
                return static_cast<ImageSlider&> (c).active;
            });
    });
}

void ImageSlider::createViewModel()
{
    createViewModelFrom (getViewModelData());
}

// Gives null when the owned look-and-feel is absent or of another type, so callers have to check.
ImageSlider::ImageSliderLookAndFeel* ImageSlider::getImageLookAndFeel() const noexcept
{
    return dynamic_cast<ImageSliderLookAndFeel*> (ownedLookAndFeel.get());
}

// Pressing the handle leaves the value where it is if the style sets dragInHandleArea; any other
// press makes it jump to the pointer. Snapping is chosen before the base handles the press. The
// handle's area comes from the last paint, and before the first one it is empty, so the press
// snaps.
void ImageSlider::mouseDown (const juce::MouseEvent& e)
{
    const bool dragInHandle = getBoolProperty (getComponentStyle(), "dragInHandleArea", false);
    const auto* lookAndFeel = getImageLookAndFeel();
    const bool onHandle = lookAndFeel != nullptr && lookAndFeel->handleBounds.contains (e.position);
    setSliderSnapsToMousePosition (! (onHandle && dragInHandle));
    BaseSlider::mouseDown (e);
}

std::shared_ptr<StylePainter> ImageSlider::createDefaultStylePainter()
{
    return StyledSlider::createDefaultStylePainter();
}

// juce::Slider uses this radius to keep the thumb's travel away from the ends. It is half the
// handle's height in whole pixels, so 31 gives 15.
int ImageSlider::ImageSliderLookAndFeel::getSliderThumbRadius (juce::Slider&)
{
    return handleHeight / 2;
}

void ImageSlider::ImageSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int, int, int, int, float p, float, float,
                                                            juce::Slider::SliderStyle, juce::Slider& component)
{
    if (typeid (component) != typeid (ImageSlider))
        return;
    auto& slider = static_cast<ImageSlider&> (component);
    const auto* s = slider.getComponentStyle();
    const int w = slider.getWidth(), h = slider.getHeight();
    // The distance depends on the current height, so it is set again at each paint. A height of
    // 200 with a handle of 40 makes a drag of 160 pixels cover the full range.
    slider.setMouseDragSensitivity (SliderGeometry::imageDragDistance (h, handleHeight));

    const auto inactiveName = styleText (s, "inactiveImage");
    // An inactive slider without an inactive image falls back to the active one, which is then
    // dimmed below.
    const bool showInactive = ! slider.active && inactiveName.isNotEmpty();
    const auto picture = getImage (showInactive ? inactiveName : styleText (s, "activeImage"));

    // Stored before the picture is checked, so mouseDown can still find the handle when the image
    // is missing. A width of 60 and a handle width of 40 put the left edge at 10.
    handleBounds = juce::Rectangle<int> ((w - handleWidth) / 2, SliderGeometry::imageHandleTop (p, handleHeight, h), handleWidth, handleHeight).toFloat();
    if (! picture.isValid())
        return;
    const auto placement = juce::RectanglePlacement (juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination);
    // The first pass uses the picture's alpha as a mask for the disabled colour. The picture
    // itself is then drawn over it at reduced opacity, so the colour shows through in the
    // picture's own shape.
    if (! showInactive && (! slider.active || ! slider.isEnabled()))
    {
        g.setColour (styleColour (s, "disabledColour"));
        g.drawImageWithin (picture, (int) handleBounds.getX(), (int) handleBounds.getY(), handleWidth, handleHeight, placement, true);
        g.setOpacity (styleNumber (s, "disabledOpacity", 0.4f));
    }
    g.drawImageWithin (picture, (int) handleBounds.getX(), (int) handleBounds.getY(), handleWidth, handleHeight, placement, false);
}

//==============================================================================
VoiceSlider* VoiceSlider::ThumbMouseArea::owner() const
{
    // Gives null unless the parent is exactly a VoiceSlider; the mouse handlers then ignore the
    // event.
    auto* parent = getParentComponent();
    return parent != nullptr && typeid (*parent) == typeid (VoiceSlider) ? static_cast<VoiceSlider*> (parent) : nullptr;
}

// Passes presses on the thumb to the slider. The event is converted to the slider's coordinates,
// because updateHorizontalValue reads the pointer's x across the slider's width. A right press
// becomes an action and starts no drag.
void VoiceSlider::ThumbMouseArea::mouseDown (const juce::MouseEvent& e)
{
    if (auto* slider = owner())
    {
        if (e.mods.isRightButtonDown())
            slider->triggerAction (Event::mouseRightClick);
        else
            slider->mouseDown (e.getEventRelativeTo (slider));
    }
}

void VoiceSlider::ThumbMouseArea::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* slider = owner())
        slider->mouseDrag (e.getEventRelativeTo (slider));
}

void VoiceSlider::ThumbMouseArea::mouseUp (const juce::MouseEvent& e)
{
    if (auto* slider = owner())
        slider->mouseUp (e.getEventRelativeTo (slider));
}

void VoiceSlider::ThumbMouseArea::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (auto* slider = owner())
        slider->mouseDoubleClick (e.getEventRelativeTo (slider));
}

VoiceSlider::VoiceSlider (const Factory::BuilderCallbackArgs& args) : StyledSlider (args, juce::Slider::LinearVertical)
{
    setLayoutComponentId (*this, "VoiceSlider");
    // This child is what receives the mouse: propertiesLoaded turns off clicks on the slider
    // itself, and each paint moves the area onto the thumb.
    addAndMakeVisible (thumbArea, 0);
    setSliderSnapsToMousePosition (false);
    setScrollWheelEnabled (true);
    setVelocityBasedMode (false);
}

VoiceSlider::~VoiceSlider() = default;

std::unique_ptr<juce::LookAndFeel> VoiceSlider::makeLookAndFeel()
{
    return std::make_unique<VoiceSliderLookAndFeel>();
}

// The helper lambdas keep references to this slider's fields, so the map must not be used after
// the slider is gone. Values are stored as given, without clamping or ordering the horizontal
// range.
NodeComponent::SetupPropertyMap VoiceSlider::getSetupPropertyMap()
{
    auto map = StyledSlider::getSetupPropertyMap();
    const auto number = [] (float& target) { return [&target] (const juce::var& v) { target = static_cast<float> (v); }; };
    const auto flag = [] (bool& target) { return [&target] (const juce::var& v) { target = static_cast<bool> (v); }; };
    map["canMoveHorizontally"] = flag (canMoveHorizontally);
    map["minHorizontalValue"] = number (minHorizontalValue);
    map["bottomLimitHorizontalValue"] = number (bottomLimitHorizontalValue);
    map["maxHorizontalValue"] = number (maxHorizontalValue);
    map["topLimitHorizontalValue"] = number (topLimitHorizontalValue);
    map["initialHorizontalValue"] = number (horizontalValue);
    map["selected"] = flag (selected);
    map["thumbText"] = [this] (const juce::var& v) { thumbText = v.toString(); };
    map["thumbImage"] = [this] (const juce::var& v) { thumbImage = v.toString(); };
    map["horizontalStepCount"] = [this] (const juce::var& v) { horizontalStepCount = static_cast<int> (v); };
    map["startFromCentreVertical"] = flag (startFromCentreVertical);
    return map;
}

void VoiceSlider::propertiesLoaded()
{
    StyledSlider::propertiesLoaded();
    // The slider stops taking clicks but its children still get them, so a drag has to start on
    // the thumb. Focus settings and hint text are copied to the thumb area for the same reason.
    setInterceptsMouseClicks (false, true);
    thumbArea.setWantsKeyboardFocus (getWantsKeyboardFocus());
    thumbArea.setMouseClickGrabsKeyboardFocus (getWantsKeyboardFocus());
    thumbArea.getProperties().set ("hintText", getProperties().getWithDefault ("hintText", juce::String()));
}

void VoiceSlider::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        triggerAction (Event::mouseRightClick);
        return;
    }
    BaseSlider::mouseDown (e);
}

void VoiceSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    // The horizontal value is updated before juce::Slider handles the vertical movement, so the
    // mouseDrag action at the end finds both of them current.
    if (canMoveHorizontally)
        updateHorizontalValue (e);
    juce::Slider::mouseDrag (e);
    triggerAction (Event::mouseDrag);
}

void VoiceSlider::mouseUp (const juce::MouseEvent& e)
{
    BaseSlider::mouseUp (e);
}

// juce::Slider's handler is left out on purpose of this override's body, so a double click
// triggers the action without resetting the value.
void VoiceSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    triggerAction (Event::mouseDoubleClick);
}

// Prepares the font and the thumb picture once, so drawLinearSlider need not look them up at each
// paint. If the picture cannot be found, the previous one stays.
std::shared_ptr<StylePainter> VoiceSlider::createDefaultStylePainter()
{
    auto painter = StyledSlider::createDefaultStylePainter();
    const auto* s = getComponentStyle();
    const auto fontName = s != nullptr && s->hasProperty ("thumbTextFontName") ? styleText (s, "thumbTextFontName") : juce::String ("IBMPlexSans-Medium.ttf");
    thumbFont = velmo::font::FontResources::getInstance()->getFont (fontName).withHeight (styleNumber (s, "thumbTextHeight", 0.0f));
    if (thumbImage.isNotEmpty())
        if (auto drawable = getDrawable (thumbImage))
            thumbDrawable = std::move (drawable);
    return painter;
}

// Opens the limits to the full new range, replacing any narrower ones. The current horizontal
// value is left as it is.
void VoiceSlider::setHorizontalRange (juce::Range<float> range)
{
    minHorizontalValue = bottomLimitHorizontalValue = range.getStart();
    maxHorizontalValue = topLimitHorizontalValue = range.getEnd();
    repaint();
}

void VoiceSlider::setHorizontalStepCount (int count)
{
    horizontalStepCount = count;
    repaint();
}

SliderGeometry::VoiceRange VoiceSlider::horizontalRange() const
{
    // The order must match the fields of VoiceRange; the four floats would compile in any order.
    return { minHorizontalValue, maxHorizontalValue, bottomLimitHorizontalValue, topLimitHorizontalValue, horizontalStepCount };
}

float VoiceSlider::thumbRadius()
{
    return (float) getLookAndFeel().getSliderThumbRadius (*this);
}

void VoiceSlider::updateHorizontalValue (const juce::MouseEvent& e)
{
    // Without the owned look-and-feel the radius would come from an unrelated one, so the whole
    // width is used as the column.
    const float r = ownedLookAndFeel.get() != nullptr ? thumbRadius() : 0.0f;
    horizontalValue = SliderGeometry::voiceHorizontalValue (e.position.x, r, (float) getWidth(), horizontalRange());
}

int VoiceSlider::VoiceSliderLookAndFeel::getSliderThumbRadius (juce::Slider& slider)
{
    const auto* node = dynamic_cast<NodeComponent*> (&slider);
    const auto* s = node != nullptr ? node->getComponentStyle() : nullptr;
    // The larger circle counts, so the travel leaves room for the outer ring: radii of 9 and 12
    // give 12.
    return juce::roundToInt (juce::jmax (styleNumber (s, "thumbRadius", 0.0f), styleNumber (s, "thumbOuterRadius", 0.0f)));
}

void VoiceSlider::VoiceSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int, int, int wi, int, float p, float, float,
                                                            juce::Slider::SliderStyle, juce::Slider& component)
{
    if (typeid (component) != typeid (VoiceSlider))
        return;
    auto& slider = static_cast<VoiceSlider&> (component);
    const auto* s = slider.getComponentStyle();
    const float R = (float) getSliderThumbRadius (slider), Hc = (float) slider.getHeight(), W = (float) wi;
    // A full-range drag equals the thumb's travel: a height of 200 and a radius of 10 give 180
    // pixels.
    slider.setMouseDragSensitivity ((int) juce::jmax (1.0f, Hc - 2.0f * R));
    const float tr = styleNumber (s, "thumbRadius", 0.0f), to = styleNumber (s, "thumbOuterRadius", 0.0f);
    const float tw = styleNumber (s, "trackWidth", 0.0f);

    const float cx = SliderGeometry::voiceThumbCentreX (slider.horizontalValue, R, W, slider.horizontalRange());
    // t is the top of the outer circle and ti the top of the inner one. With p 100, outer radius
    // 12 and inner radius 9, t is 88 and ti is 91, so both circles are centred on 100.
    const float t = p - R, ti = to > 0.0f ? t + (to - tr) : t;
    const juce::Rectangle<float> thumb (cx - tr, ti, 2.0f * tr, 2.0f * tr);

    if (to > 0.0f)
    {
        g.setColour (styleColour (s, "thumbOuterColour"));
        g.fillEllipse (juce::Rectangle<float> (cx - to, t, 2.0f * to, 2.0f * to));
    }

    // The bar runs from the thumb's middle to the bottom, or to half height with
    // startFromCentreVertical. In the second case, at height 200, y0 40 draws 40 to 100; y0 150
    // gives length -50, so the bar starts at 100 and ends at 150.
    const float y0 = t + tr, end = slider.startFromCentreVertical ? Hc * 0.5f : Hc, length = end - y0;
    const float start = length < 0.0f ? (float) (slider.getHeight() / 2) : y0;
    g.setColour (styleColour (s, "filledBackgroundColour"));
    g.fillRect (juce::Rectangle<float> (cx - tw / 2.0f, start, tw, std::abs (length)));

    // The selection triangle stands at the bottom edge below the thumb's centre. It is drawn
    // before the thumb, which covers it at low positions.
    if (slider.selected)
    {
        const float e = styleNumber (s, "selectedTriangleEdgeLength", 0.0f);
        juce::Path triangle;
        triangle.addTriangle (cx - e / 2.0f, Hc - 1.0f, cx, Hc - e - 1.0f, cx + e / 2.0f, Hc - 1.0f);
        const auto rounded = triangle.createPathWithRoundedCorners (2.0f);
        g.setColour (styleColour (s, "selectedTriangleStrokeColour"));
        g.strokePath (rounded, juce::PathStrokeType (styleNumber (s, "selectedTriangleLineWidth", 0.0f)));
        g.setColour (styleColour (s, "selectedTriangleFillColour"));
        g.fillPath (triangle);
    }

    g.setColour (styleColour (s, "thumbColour"));
    g.fillEllipse (thumb);

    if (slider.selected)
    {
        g.setColour (styleColour (s, "filledBackgroundColour"));
        // The 2 pixel stroke is centred on an outline inset by 1, so its outer edge meets the
        // thumb's edge.
        g.drawEllipse (juce::Rectangle<float> (cx - tr + 1.0f, ti + 1.0f, 2.0f * tr - 2.0f, 2.0f * tr - 2.0f), 2.0f);
    }

    if (slider.thumbText.isNotEmpty())
    {
        g.setFont (slider.thumbFont);
        g.setColour (styleColour (s, "thumbTextColor"));
        g.drawText (slider.thumbText, thumb, juce::Justification::centred, true);
    }

    if (slider.thumbDrawable != nullptr)
    {
        // This recolours the stored drawable itself, so later paints normally find nothing left to
        // replace.
        slider.thumbDrawable->replaceColour (styleColour (s, "originalThumbIconColour"), styleColour (s, "thumbIconColour"));
        // An inner radius of 10 gives an inset of 2 and a side of 16, centred in the 20 pixel
        // thumb.
        const float inset = 0.2f * tr, side = juce::jmax (0.0f, 2.0f * tr - 0.4f * tr);
        drawDrawableWithin (g, slider.thumbDrawable.get(), { thumb.getX() + inset, thumb.getY() + inset, side, side },
                            juce::RectanglePlacement (juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination), 1.0f, 0.0f);
    }

    // The mouse area follows the inner circle's bounding square, so presses on the outer ring
    // beyond that square do not reach the thumb.
    slider.thumbArea.setBounds (juce::roundToInt (cx - tr), juce::roundToInt (ti), juce::roundToInt (2.0f * tr), juce::roundToInt (2.0f * tr));
}
} // namespace velmo::layout
