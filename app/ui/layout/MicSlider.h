#pragma once

#include "velmo_layout/Animation.h"
#include "velmo_layout/TreeComponent.h"

#include <memory>

namespace velmo::malvor::common::layout
{
/** The "micSlider" layout widget: a microphone placed in front of a speaker, laid over a
    MicBackground. Its value is the handle position (x, y), 0 to 1 each, stored as drawn
    (x from the left); a mirrored slider ("mirrored" true) reports and takes x as 1 - x.

    Geometry, with W x H its size and s3 the style's "handle3Size": the handle centre C moves
    in the area from (s3 / 2, s3 / 2) of size (W - s3, H - s3), C = origin + position * size.
    The cable runs from C to the anchor A = (W - s3 / 2, s3 / 2), or (s3 / 2, s3 / 2) when
    mirrored. The hit square is centred on C with side s3 times "dragAreaScaler" (left and
    top edges inside).

    Mouse (nothing while disabled; right-button presses are ignored): a press fires
    "mouseDown" and holds the handle when it lands in the hit square; a drag of the held
    handle moves it by the pointer's movement in whole pixels (so it keeps its distance to
    the pointer, and movement lost at the area's edge stays lost), firing "valueChange" (no
    value: the action reads getPosition) when the position changed and "mouseDrag" each time;
    the release takes the last movement, then fires "mouseUp". While held, setPosition is
    ignored, so a value coming back from the unit does not pull the handle from the pointer.
    Hovering the hit square grows the centre circle from "minCircleSize" to "maxCircleSize"
    over 400 ms (ease in-out sine), leaving shrinks it, under the animation key of the
    component name followed by "MicSliderHandleAnimation".

    Painting: a dashed cable (1 on, 3 off) from C to A in "lineColour" at "lineWidth"; in
    "handleColour" discs of "handle1Size" at C + "handle1Distance" (A - C), of "handle2Size"
    at C + "handle2Distance" (A - C) and of "handle3Size" at C; the centre circle in
    "smallCircleColour". All sizes default to 0. Message thread. */
class MicSlider final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    static constexpr const char* animationSuffix = "MicSliderHandleAnimation";

    explicit MicSlider (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~MicSlider() override;

    /** (1 - x, y) when mirrored, else (x, y). */
    juce::Point<float> getPosition() const noexcept;
    /** Stores (1 - x, y) when mirrored, else (x, y), each kept within 0..1, and repaints when
        it changed; ignored while the handle is held. */
    void setPosition (float x, float y);

    bool isMirrored() const noexcept { return mirrored; }
    bool isHeld() const noexcept { return held; }
    bool isMouseOverHandle() const noexcept { return mouseOver; }
    float getDragAreaScaler() const noexcept { return dragAreaScaler; }
    float getCircleSize() const noexcept { return circleSize; }
    /** The handle centre C in the component. */
    juce::Point<float> getThumbCentre() const;
    /** The cable's anchor A in the component. */
    juce::Point<float> getAnchor() const;
    /** The key of the hover animation: the component name and animationSuffix. */
    juce::Identifier getAnimationKey() const;

    /** "mirrored" (true or false) and "dragAreaScaler" (a number). */
    velmo::layout::NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

private:
    float handle3Size() const;
    bool inHitSquare (juce::Point<float> p) const;
    /** Moves the handle by the part of the press offset not applied yet; true when the
        position changed (then it has repainted and fired "valueChange"). */
    bool followPointer (juce::Point<int> offsetFromPress);
    void updateMouseOverState (bool over);
    /** Stops the hover animation without letting its last value reach this slider. */
    void stopHoverAnimation();
    void paintSlider (juce::Graphics& g);

    bool mirrored = false;
    bool mouseOver = false;
    bool held = false;
    juce::Point<int> lastDragOffset;
    float dragAreaScaler = 1.0f;
    /** As drawn: x from the left, mirrored or not. */
    juce::Point<float> position { 0.5f, 0.5f };
    float circleSize = 0.0f;
    std::shared_ptr<velmo::layout::VariantAnimation<float>> hoverAnimation;
    juce::Identifier hoverAnimationKey;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MicSlider)
};
} // namespace velmo::malvor::common::layout
