#pragma once

#include "app/ui/panels/BasePanelViewController.h"

namespace velmo::malvor::common
{
/** One tap of the pitch delay, under the pitch delay panel's pad: its switch ("TAP 1" to
    "TAP 3"), its pitch (semitones with SCALE 0, else an interval of the scale), its time (the
    delay time with TEMPO SYNC off, else a note value), level and pan; the sliders are masked
    while the tap is off. The tap is the trailing number of the container it sits in
    ("tapContainer2" is tap 3), its parameters 7 per tap from 5. Message thread. */
class PitchDelayTapPanelViewController final : public BasePanelViewController
{
public:
    static constexpr unsigned long tempoSyncParameter = 1;
    static constexpr unsigned long scaleParameter = 3;
    static constexpr unsigned long firstTapParameter = 5;
    static constexpr unsigned long parametersPerTap = 7;

    PitchDelayTapPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                      const juce::String& viewFile);
    PitchDelayTapPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                      const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~PitchDelayTapPanelViewController() override;

    void registerActions() override;
    void viewDidAppear() override;
    void connectToModel() override;

    /** The tap, from the container's trailing number: 0 without one. */
    int getTapIndex() const;
    /** The tap's first parameter, its switch: 5, 12 or 19. */
    unsigned long firstParameter() const { return firstTapParameter + parametersPerTap * (unsigned long) getTapIndex(); }

    void updateDisabledMask (int tap);
    void updatePitchControls();
    void updateTimeControls();

private:
    juce::var valueOf (unsigned long index) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PitchDelayTapPanelViewController)
};
} // namespace velmo::malvor::common
