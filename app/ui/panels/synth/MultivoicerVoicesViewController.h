#pragma once

#include "app/ui/panels/synth/MonosynthBaseViewController.h"

namespace velmo::layout
{
class VoiceSlider;
}

namespace velmo::malvor::common
{
/** The multivoicer's voice pad: a thumb per voice that writes two of the voice's parameters at
    once, in the level/pan view (level up, pan across, with the DI thumb) or the detune/delay
    view (detune up and down from the middle, delay across), as parameter 48 says; right click
    switches a voice, double click resets its pair. The area the thumbs move in follows the
    block-wide level, pan, detune and delay, whose number editors sit under the pad with the DI
    level's. Message thread. */
class MultivoicerVoicesViewController : public MonosynthBaseViewController
{
public:
    static constexpr const char* defaultChildType = "multivoicerVoicesViewController";
    static constexpr unsigned long diLevelParameter = 0;
    static constexpr unsigned long globalLevelParameter = 44;
    static constexpr unsigned long globalPanParameter = 45;
    static constexpr unsigned long globalDetuneParameter = 46;
    static constexpr unsigned long globalDelayParameter = 47;
    static constexpr unsigned long padViewParameter = 48;
    static constexpr unsigned long midiChannelParameter = 50;
    static constexpr int numVoices = 4;
    static constexpr float inactiveAlpha = 0.3f;

    /** The voice's parameters, 6 apart per voice. */
    static unsigned long activeOf (int voice) { return 5 + 6 * (unsigned long) voice; }
    static unsigned long levelOf (int voice) { return 6 + 6 * (unsigned long) voice; }
    static unsigned long detuneOf (int voice) { return 8 + 6 * (unsigned long) voice; }
    static unsigned long delayOf (int voice) { return 9 + 6 * (unsigned long) voice; }
    static unsigned long panOf (int voice) { return 10 + 6 * (unsigned long) voice; }
    static juce::String levelPanSliderId (int voice) { return "voice" + juce::String (voice) + "SliderLevelPanMode"; }
    static juce::String detuneDelaySliderId (int voice) { return "voice" + juce::String (voice) + "SliderDetuneDelayMode"; }

    /** The extent, in pixels, of the area a block-wide value gives on a side of that length,
        the margin m being the thumb's size; none for a parameter of an empty range. */
    static std::optional<int> areaExtent (int length, int margin, float value, float minimum, float maximum, bool rounded);

    MultivoicerVoicesViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                     const juce::String& viewFile);
    MultivoicerVoicesViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                     const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~MultivoicerVoicesViewController() override;

    void registerActions() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    void connectToModel() override;

    void updateViewMode();
    void updateLevelPanSlider (int voice);
    void updateDetuneDelaySlider (int voice);
    void updateDiSlider();
    void updateDetuneColours (int voice);
    void updateVoiceAlpha (int voice);
    void layoutLevelPanSliders();
    void layoutDetuneDelaySliders();
    void bringVoiceToFront (int voice);

private:
    std::shared_ptr<velmo::layout::VoiceSlider> slider (const juce::String& id) const;
    /** The voice a pad action's thumb stands for; -1 for any other sender. */
    int voiceOf (const ActionArguments& arguments) const;
    void createNumberEditors();
    void setupSliderRanges();
    void setToDefault (unsigned long index);
    int thumbMargin() const;
    /** The area of the block-wide pair, or none while one of them has an empty range. */
    std::optional<juce::Point<int>> areaSize (unsigned long across, unsigned long up) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultivoicerVoicesViewController)
};
} // namespace velmo::malvor::common
