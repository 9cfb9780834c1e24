#pragma once

#include "velmo_layout/BaseKnob.h"
#include "velmo_layout/LayoutClock.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common::layout
{
/** The "masterVolumeKnob" layout type: the small rotary control of the unit's master volume
    (the top bar's, the capture screen's two). It writes no model itself; it reports what the
    user does as node actions: "valueChange" with each value, "focusGained" when a drag
    starts and "focusLost" 400 ms after it ends. It draws a background circle, the full track
    arc, the value arc and a pointer in the colour pair of its state (active, under the mouse,
    or normal), sized by its style. Message thread. */
class MasterVolumeKnob final : public velmo::layout::BaseKnob<juce::Slider>
{
public:
    /** Draws the knob from the style of the MasterVolumeKnob it is given; other sliders get
        nothing. */
    class KnobLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float startAngle,
                               float endAngle, juce::Slider& slider) override;
    };

    /** The sizes of the drawing for a knob area: the background circle's diameter, the two
        arcs' radii and where the pointer starts and ends (all 0 without a style). */
    struct Geometry
    {
        float backgroundDiameter = 0.0f;
        float trackBackgroundRadius = 0.0f;
        float trackRadius = 0.0f;
        float pointerStart = 0.0f;
        float pointerEnd = 0.0f;
    };

    /** How long after a drag's end "focusLost" comes. */
    static constexpr int dragEndDelayMs = 400;

    explicit MasterVolumeKnob (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~MasterVolumeKnob() override;

    /** Chooses the active colour pair from the next paint on; it does not repaint. */
    void setActive (bool shouldBeActive) noexcept { active = shouldBeActive; }
    bool isActive() const noexcept { return active; }

    static Geometry geometry (const velmo::layout::ComponentStyle* style, float width, float height);

    // ---- node ----
    void setLookAndFeel (const velmo::layout::Style&) override;
    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;
    juce::LookAndFeel* getOwnedLookAndFeel() const noexcept { return ownedLookAndFeel.get(); }

    /** Whether a drag's end is still waiting to be reported. */
    bool isDragEndPending() const { return dragEndTimer != nullptr && dragEndTimer->isTicking(); }

private:
    void dragEndTimerFired();

    velmo::layout::OwnedLookAndFeel ownedLookAndFeel;
    bool active = false;
    std::unique_ptr<velmo::layout::TickDriver> dragEndTimer;

    JUCE_LEAK_DETECTOR (MasterVolumeKnob)
};
} // namespace velmo::malvor::common::layout
