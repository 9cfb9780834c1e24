#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::malvor::common::layout
{
/** The "amplifierVisualisationHandle" layout widget: the vertical grip that slides left and
    right over the synth's amplifier visualisation. Its value (0 at the left, 1 at the right)
    morphs between decay (below 0.5, labelled "DECAY" to the right of the grip) and attack
    (from 0.5, labelled "ATTACK" to its left); under the label it shows the panel's value
    text (such as "120 ms").

    It writes no model: a drag that started on the grip moves it and raises "mouseDrag" after
    each step (the panel reads getValue then), a double click raises "mouseDoubleClick". The
    drag divides by the whole width, though the grip travels over the width less its own.
    Sizes and colours come from its style (handleWidth 26, handleHeight 80, handleCornerSize
    6, innerHandleWidth/Height, lineWidth, lineDistance, textHeight, the decay and attack
    label boxes; outerHandleColour, innerHandleColour, lineColour, textColour); it draws over
    its children. Message thread only. */
class AmplifierVisualisationHandle final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    static constexpr const char* decayText = "DECAY";
    static constexpr const char* attackText = "ATTACK";

    explicit AmplifierVisualisationHandle (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~AmplifierVisualisationHandle() override;

    /** The panel's normalised value, taken to 0..1 (not a number as 0); repaints. */
    void setValue (float newValue);
    float getValue() const noexcept { return value; }
    /** Drawn under the label from the next paint on. */
    void setValueText (const juce::String& text) { valueText = text; }
    const juce::String& getValueText() const noexcept { return valueText; }

    /** The grip's rectangle for the widget's size and value: x (width - handleWidth) * value,
        centred vertically. */
    juce::Rectangle<float> handleBounds() const;
    /** The grip's rectangle as last painted. */
    juce::Rectangle<float> getHandleRectangle() const noexcept { return handleRectangle; }
    /** The label the grip shows for its value. */
    juce::String getLabel() const { return value < 0.5f ? decayText : attackText; }
    bool isDragging() const noexcept { return dragging; }

    // ---- node ----
    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

    // ---- JUCE ----
    /** On the grip (left and top edges in, right and bottom out) a drag starts. */
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

private:
    void paintHandle (juce::Graphics& g);

    float value = 0.0f;
    juce::String valueText;
    juce::Rectangle<float> handleRectangle;
    bool dragging = false;
    float dragOffset = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AmplifierVisualisationHandle)
};
} // namespace velmo::malvor::common::layout
