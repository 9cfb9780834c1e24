#pragma once

#include "velmo_layout/BaseButton.h"
#include "velmo_layout/LayoutClock.h"

#include <memory>

namespace velmo::layout
{
class MouseDoubleClickTaskChecker;
}

namespace velmo::malvor::common::layout
{
/** The "globalModuleActivityIndicatorButton" layout type: the bottom bar's picture of a
    unit-wide module (global EQ, input gate), active, inactive, or disabled for want of
    processing power. Becoming disabled blinks between the disabled and the active picture
    for 20 ticks of 500 ms, then rests on the disabled one. Pictures come from the style's
    "activeImage", "disabledImage" and "inactiveImage", the tooltips from the layout's
    "activeTooltip", "disabledTooltip" and "inactiveTooltip". A single press is handled only
    once the double-click time has passed without a second one, so that a double click
    runs its own "mouseDoubleClick" action alone. Message thread only. */
class GlobalModuleActivityIndicator final : public velmo::layout::BaseButton<juce::Button>,
                                            public juce::Timer
{
public:
    explicit GlobalModuleActivityIndicator (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~GlobalModuleActivityIndicator() override;

    /** Set by the owner: disabled starts (or keeps) the blink, not disabled stops it;
        shown false shows the inactive look. */
    void setState (bool disabled, bool shown);

    bool isShown() const noexcept { return shown; }
    bool isInDisabledPhase() const noexcept { return disabledPhase; }
    int getBlinkCountdown() const noexcept { return blinkCountdown; }
    /** The picture the indicator draws now; null when its style named none. */
    juce::Drawable* getCurrentImage() const noexcept;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paintButton (juce::Graphics&, bool, bool) override {}
    void buttonStateChanged() override;
    velmo::layout::NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    void styleApplied (bool usesDefaultPainter) override;

    juce::String getTooltip() override;
    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void timerCallback() override;

private:
    static constexpr int blinkTicks = 20;
    static constexpr int blinkIntervalMs = 500;

    velmo::layout::LayoutClock& clock;
    bool disabledPhase = false;
    bool shown = false;
    juce::String activeTooltip, disabledTooltip, inactiveTooltip;
    int blinkCountdown = blinkTicks;
    std::unique_ptr<juce::Drawable> activeImage, disabledImage, inactiveImage;
    std::unique_ptr<velmo::layout::MouseDoubleClickTaskChecker> pendingClick;

    JUCE_LEAK_DETECTOR (GlobalModuleActivityIndicator)
};
} // namespace velmo::malvor::common::layout
