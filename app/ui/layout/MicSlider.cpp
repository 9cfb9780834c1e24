/*
 * Draws a draggable handle joined by a cable to a fixed corner and turns pointer movement into a
 * position. Mouse presses decide whether the handle is held, and drags and the release go through
 * followPointer, which stores the new position before firing its action. Outside writes come in
 * through setPosition, which fires no action, so writing a value back cannot start a loop.
 * Hovering runs separately: it animates the centre circle's size and leaves the position alone.
 * Hit testing, dragging and painting share one geometry based on "handle3Size".
 */
#include "app/ui/layout/MicSlider.h"

#include "velmo_layout/Action.h"
#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common::layout
{
namespace
{
    constexpr double hoverDurationMs = 400.0;
    /** Ease in-out sine. */
    constexpr auto hoverEasing = (velmo::layout::Animation::EaseType) 27;
} // namespace

MicSlider::MicSlider (const velmo::layout::Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Component> (args)
{
    setMouseClickGrabsKeyboardFocus (false);
}

MicSlider::~MicSlider()
{
    // The animation's callback captures this, so it must be cut off before the members go.
    stopHoverAnimation();
}

velmo::layout::NodeComponent::SetupPropertyMap MicSlider::getSetupPropertyMap()
{
    // Changing "mirrored" leaves the stored position as it is, so the handle stays where it is
    // drawn while the reported x flips, for example from 0.25 to 0.75.
    return { { "mirrored", [this] (const juce::var& value) { mirrored = value.toString() == "true" || static_cast<bool> (value); } },
             { "dragAreaScaler", [this] (const juce::var& value) { dragAreaScaler = static_cast<float> (value); } } };
}

juce::Point<float> MicSlider::getPosition() const noexcept
{
    return { mirrored ? 1.0f - position.x : position.x, position.y };
}

void MicSlider::setPosition (float x, float y)
{
    if (held)
        return;
    const auto clampedX = juce::jlimit (0.0f, 1.0f, x);
    // Clamping comes before mirroring: an x of 1.2 becomes 1 and is stored as 0 on a mirrored
    // slider.
    const juce::Point<float> stored (mirrored ? 1.0f - clampedX : clampedX, juce::jlimit (0.0f, 1.0f, y));
    if (stored == position)
        return;
    position = stored;
    repaint();
}

float MicSlider::handle3Size() const
{
    return velmo::layout::styleNumber (getComponentStyle(), "handle3Size", 0.0f);
}

juce::Point<float> MicSlider::getThumbCentre() const
{
    const auto s3 = handle3Size();
    // Insetting by half the handle keeps it fully inside at both ends. With width 200, s3 20 and
    // position.x 0.25 the centre lies at 10 + 0.25 * 180 = 55.
    return { s3 / 2.0f + position.x * ((float) getWidth() - s3), s3 / 2.0f + position.y * ((float) getHeight() - s3) };
}

juce::Point<float> MicSlider::getAnchor() const
{
    const auto s3 = handle3Size();
    return { mirrored ? s3 / 2.0f : (float) getWidth() - s3 / 2.0f, s3 / 2.0f };
}

juce::Identifier MicSlider::getAnimationKey() const
{
    return getName() + animationSuffix;
}

bool MicSlider::inHitSquare (juce::Point<float> p) const
{
    // With s3 20 and a scaler of 1.5 the side is 30, so around a centre of 55 the square takes x
    // from 40 up to but not including 70.
    const auto side = handle3Size() * dragAreaScaler;
    const auto centre = getThumbCentre();
    const auto left = centre.x - side / 2.0f, top = centre.y - side / 2.0f;
    return left <= p.x && p.x < left + side && top <= p.y && p.y < top + side;
}

void MicSlider::styleApplied (bool usesDefaultPainter)
{
    velmo::mvc::TreeComponent<juce::Component>::styleApplied (usesDefaultPainter);
    circleSize = velmo::layout::styleNumber (getComponentStyle(), "minCircleSize", 0.0f);
    repaint();
}

//==============================================================================
void MicSlider::mouseMove (const juce::MouseEvent& event)
{
    if (! isEnabled())
        return;
    // Just a crossing of the square's edge counts, so moves within it do not restart the
    // animation.
    if (const auto over = inHitSquare (event.position); over != mouseOver)
        updateMouseOverState (over);
}

void MicSlider::mouseExit (const juce::MouseEvent&)
{
    if (isEnabled() && mouseOver)
        updateMouseOverState (false);
}

void MicSlider::mouseDown (const juce::MouseEvent& event)
{
    if (! isEnabled() || event.mods.isPopupMenu())
        return;
    // JUCE now repeats mouseDrag every 100 ms even with the pointer still, so a held handle keeps
    // firing its drag action; followPointer drops the repeats that carry no movement.
    beginDragAutoRepeat (100);
    // A press outside the square leaves held false: its drags do nothing, but the press and
    // release actions still fire.
    held = inHitSquare (event.position);
    lastDragOffset = {};
    triggerAction (velmo::layout::Action::mouseDown);
}

void MicSlider::mouseDrag (const juce::MouseEvent& event)
{
    if (! isEnabled() || ! held)
        return;
    followPointer (event.getOffsetFromDragStart());
    triggerAction (velmo::layout::Action::mouseDrag);
}

void MicSlider::mouseUp (const juce::MouseEvent& event)
{
    if (! isEnabled())
        return;
    if (held)
    {
        // held stays true while this may fire "valueChange", so a setPosition made from that
        // action is ignored. It is cleared before "mouseUp" fires, so that action can set the
        // position.
        followPointer (event.getOffsetFromDragStart());
        held = false;
        lastDragOffset = {};
    }
    triggerAction (velmo::layout::Action::mouseUp);
}

bool MicSlider::followPointer (juce::Point<int> offsetFromPress)
{
    if (offsetFromPress == lastDragOffset)
        return false;
    const auto s3 = handle3Size();
    const juce::Point<float> origin (s3 / 2.0f, s3 / 2.0f);
    const juce::Point<float> size ((float) getWidth() - s3, (float) getHeight() - s3);
    auto centre = getThumbCentre() + (offsetFromPress - lastDragOffset).toFloat();
    // The whole offset is recorded before clamping. If a drag of 30 pixels has room for 10, the
    // handle moves 10, and coming back to an offset of 20 moves it 10 the other way at once.
    lastDragOffset = offsetFromPress;
    // The jmax keeps the upper limit from dropping below the lower one when the component is
    // smaller than the handle.
    centre = { juce::jlimit (origin.x, origin.x + juce::jmax (0.0f, size.x), centre.x),
               juce::jlimit (origin.y, origin.y + juce::jmax (0.0f, size.y), centre.y) };
    // An area with no room leaves the handle at its origin.
    const juce::Point<float> moved (size.x > 0.0f ? (centre.x - origin.x) / size.x : 0.0f, size.y > 0.0f ? (centre.y - origin.y) / size.y : 0.0f);
    if (moved == position)
        return false;
    // The position must be stored before the action fires, because the action reads it through
    // getPosition.
    position = moved;
    repaint();
    triggerAction (velmo::layout::Action::valueChange);
    return true;
}

//==============================================================================
void MicSlider::updateMouseOverState (bool over)
{
    if (over == mouseOver)
        return;
    mouseOver = over;
    // The previous animation is stopped first, so two callbacks never write circleSize in turn.
    stopHoverAnimation();
    hoverAnimationKey = getAnimationKey();
    hoverAnimation = std::make_shared<velmo::layout::VariantAnimation<float>> (
        hoverAnimationKey, juce::Range<float> (0.0f, 1.0f), hoverDurationMs, hoverEasing,
        [this, over] (float a) {
            const auto* style = getComponentStyle();
            const auto lo = velmo::layout::styleNumber (style, "minCircleSize", 0.0f);
            // A maximum that is unset or below the minimum is raised to it, which leaves the
            // circle at a constant size.
            const auto hi = juce::jmax (velmo::layout::styleNumber (style, "maxCircleSize", 0.0f), lo);
            // Both directions run a over the same 0 to 1 range. With sizes 4 and 12, an a of 0.25
            // gives 6 on entering and 10 on leaving.
            circleSize = over ? lo + (hi - lo) * a : hi - (hi - lo) * a;
            repaint();
        },
        std::function<void()>());
    getAnimationLayer().commitAnimation (hoverAnimation);
}

void MicSlider::stopHoverAnimation()
{
    if (hoverAnimation == nullptr)
        return;
    // A stopped animation hands its start value to its callback once more.
    hoverAnimation->onValue = [] (float) {};
    // The key saved at the start is used, since getAnimationKey would give another one if the
    // component had been renamed meanwhile.
    if (auto* layer = getAnimationLayerIfMade())
        layer->stopAnimation (hoverAnimationKey);
    hoverAnimation.reset();
}

//==============================================================================
std::shared_ptr<velmo::layout::StylePainter> MicSlider::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<MicSlider> ([] (juce::Graphics& g, MicSlider& slider) { slider.paintSlider (g); });
}

void MicSlider::paintSlider (juce::Graphics& g)
{
    const auto* style = getComponentStyle();
    const auto centre = getThumbCentre();
    const auto anchor = getAnchor();
    const auto number = [style] (const char* name) { return velmo::layout::styleNumber (style, name, 0.0f); };

    const float dashes[] = { 1.0f, 3.0f };
    g.setColour (velmo::layout::styleColour (style, "lineColour"));
    // The cable comes first so that the discs cover its end at the handle.
    g.drawDashedLine ({ centre, anchor }, dashes, 2, number ("lineWidth"));

    const auto disc = [&g] (juce::Point<float> at, float diameter) {
        g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (at));
    };
    g.setColour (velmo::layout::styleColour (style, "handleColour"));
    // The distance is a fraction of the cable: 0 is the handle centre, 0.5 halfway and 1 the
    // anchor.
    disc (centre + (anchor - centre) * number ("handle1Distance"), number ("handle1Size"));
    disc (centre + (anchor - centre) * number ("handle2Distance"), number ("handle2Size"));
    disc (centre, number ("handle3Size"));
    g.setColour (velmo::layout::styleColour (style, "smallCircleColour"));
    disc (centre, circleSize);
}
} // namespace velmo::malvor::common::layout
