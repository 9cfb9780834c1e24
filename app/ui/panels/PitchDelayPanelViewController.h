#pragma once

#include "app/ui/panels/TapPadPanelViewController.h"

namespace velmo::malvor::common
{
/** The pitch delay's panel (6031): a pad of three thumbs, one per tap, whose place across is
    the tap's delay (a time, or a note value with TEMPO SYNC on) and whose height its pitch
    (semitones, or an interval of the scale while SCALE is not 0); the three tap sub-panels
    under it; the general settings (mix, tempo sync, key, scale, glissando) on the left and the
    output settings (feedback, its time or sync note, high and low pass, trails) on the right.
    A tap switched off dims its thumb. While shown it is a big panel (547, in the gig view 636;
    collapsed 32). Message thread. */
class PitchDelayPanelViewController final : public TapPadPanelViewController
{
public:
    static constexpr unsigned long tempoSyncParameter = 1;
    static constexpr unsigned long scaleParameter = 3;
    static constexpr unsigned long firstTapParameter = 5;
    static constexpr unsigned long parametersPerTap = 7;
    static constexpr int numTaps = 3;
    static constexpr int expandedHeight = 547;

    PitchDelayPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                   const juce::String& viewFile);
    PitchDelayPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                   const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~PitchDelayPanelViewController() override;

    void viewDidAppear() override;
    void viewDidLayout() override;
    void connectToModel() override;
    unsigned long getNumberOfPages() override;
    /** Nothing: the panel lays out its own controls. */
    void rebuildParameterViews() override;

    /** The tap's switch; its pitch, semitones with SCALE 0 and else the interval; its time, the
        delay time with TEMPO SYNC off and else the sync note. */
    static unsigned long activeOf (int tap) { return firstTapParameter + parametersPerTap * (unsigned long) tap; }
    unsigned long pitchOf (int tap) const;
    unsigned long timeOf (int tap) const;

    void setupTapSliders();
    void updateTapSliderPosition (int tap);
    void updateTapSliderActive (int tap);
    void updateFeedbackTimeControls();
    void createKeyScaleControls();
    void createSliderControls();
    void createSwitchControls();

    /** Tap k's thumb ("tapSlider" and k) with the parameters it edits now. */
    PadThumb thumbOfTap (int tap) const;

protected:
    /** The thumb of the tap the sender's tag names (0 to 2). */
    std::optional<PadThumb> thumbOf (juce::Component& sender) const override;
    /** A press takes the keyboard focus only for a tap that is on. */
    bool focusesOnSelect (const PadThumb& thumb) const override;

private:
    void layoutGigview();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PitchDelayPanelViewController)
};
} // namespace velmo::malvor::common
