#pragma once

#include "app/ui/panels/synth/MonosynthBaseViewController.h"

#include <array>

namespace velmo::malvor::common
{
/** One voice column of the multivoicer panel: the voice's on/off switch, its pitch (semitones
    without a scale, an interval of the scale with one) and level and pan or detune and delay,
    as the voice pad's view says; while the voices follow MIDI, the voice's name and the note it
    plays instead of switch and pitch. The voice is the trailing number of the container the
    column sits in ("voiceView1" is voice 0). Message thread. */
class MultivoicerVoicePanelViewController : public MonosynthBaseViewController
{
public:
    static constexpr const char* defaultChildType = "multivoicerVoicePanelViewController";
    static constexpr unsigned long scaleParameter = 2;
    static constexpr unsigned long padViewParameter = 48;
    static constexpr unsigned long midiChannelParameter = 50;
    static constexpr unsigned long parametersPerVoice = 6;
    static constexpr unsigned long firstActiveParameter = 5;
    static constexpr unsigned long firstSemitoneParameter = 40;
    static constexpr unsigned long firstNoteParameter = 52;
    static constexpr int numVoices = 4;
    /** The multivoicer's two-tone sliders (here and in the global settings): their layout and
        their styles for the normal, scene-mode and pedal states. */
    static constexpr const char* sliderViewFile = "twoToneSliderSeparateExpView.xml";
    static inline const std::array<juce::String, 3> sliderStyles { "multivoicerHorizontalSlider", "twoToneHorizontalSliderWhite",
                                                                   "twoToneHorizontalSliderExp" };

    /** A slider of the column: its parameter's offset from 6 times the voice, its container,
        its title and the flag its slider gets. */
    struct SliderRow
    {
        unsigned long offset;
        const char* container;
        const char* title;
        bool flag;
    };
    static constexpr SliderRow sliderRows[] { { 7, "intervalSliderContainer", "INTERVAL", true },
                                              { 6, "levelSliderContainer", "LEVEL", false },
                                              { 10, "panSliderContainer", "PAN", true },
                                              { 8, "detuneSliderContainer", "DETUNE", true },
                                              { 9, "delaySliderContainer", "DELAY", false } };

    MultivoicerVoicePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                         const juce::String& viewFile);
    MultivoicerVoicePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                         const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~MultivoicerVoicePanelViewController() override;

    void viewDidAppear() override;
    void connectToModel() override;

    /** The voice shown, 0 to 3; -1 before the column is bound, or in a container without a trailing number. */
    int getVoiceIndex() const noexcept { return voiceIndex; }
    /** The block parameter of the voice at that offset from 6 times the voice. */
    unsigned long voiceParameter (unsigned long offset) const { return parametersPerVoice * (unsigned long) voiceIndex + offset; }
    /** A MIDI note as the column shows it: "-" below 0, "" above 127, else its name (60 is "C5"). */
    static juce::String getNoteText (int note);

    void updateVoiceHeader();
    void updatePitchControl();
    void updateSliderPage();
    void updateVoiceMask();
    void updateNoteLabel();

private:
    void buildColumn();
    void addSlider (unsigned long index, const juce::String& container, const juce::String& title, bool flag);

    int voiceIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultivoicerVoicePanelViewController)
};
} // namespace velmo::malvor::common
