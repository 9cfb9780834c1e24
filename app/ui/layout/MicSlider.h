#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::malvor::common::layout
{
/** The "micSlider" layout widget: the two-dimensional position of a microphone in front of
    a speaker, x across and y down, each 0..1, drawn as a round thumb of the style's
    "thumbSize" ("thumbColour", "thumbBorderColour"). A mirrored slider ("mirrored" true)
    shows x from the right. Pressing on the thumb ("dragAreaScaler" times its size around it)
    and dragging moves it, clamped to the area, and raises the value-change action with
    [x, y] as getPosition gives them; while a drag lasts setPosition is ignored, so a value
    coming back from elsewhere does not pull the thumb from under the pointer. Message thread. */
class MicSlider final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit MicSlider (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~MicSlider() override;

    /** (x, y) in 0..1; x is 1 - x for a mirrored slider. */
    juce::Point<float> getPosition() const noexcept;
    /** Takes (x, y), clamped to 0..1 and mirrored the same way, unless a drag is under way;
        repaints when it changed. */
    void setPosition (float x, float y);

    bool isMirrored() const noexcept { return mirrored; }
    bool isDragging() const noexcept { return dragging; }
    float getDragAreaScaler() const noexcept { return dragAreaScaler; }
    /** The thumb's centre in the component. */
    juce::Point<float> getThumbCentre() const;

    velmo::layout::NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

private:
    float thumbSize() const;
    /** Moves the thumb to follow the pointer (offset by where the thumb was taken) and tells. */
    void follow (juce::Point<float> pointer);

    /** As drawn: 0 at the left, whether mirrored or not. */
    float shownX = 0.5f, shownY = 0.5f;
    bool mirrored = false;
    float dragAreaScaler = 1.0f;
    bool dragging = false;
    juce::Point<float> grabOffset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MicSlider)
};
} // namespace velmo::malvor::common::layout
