#pragma once

#include "app/ui/panels/synth/MonosynthBaseViewController.h"

namespace velmo::malvor::common
{
/** The middle column of the mono synth's "Parameters" page: the two oscillators (on/off,
    waveform, level, steps, detune) and the unison (sources, amount, detune, width), with a
    picture of each waveform and of the unison voices; an oscillator that is off is dimmed,
    and a noise waveform dims its oscillator's steps and detune. Message thread. */
class MonosynthOscillatorViewController : public MonosynthBaseViewController
{
public:
    static constexpr const char* defaultChildType = "monosynthOscillatorViewController";

    struct KnobEntry
    {
        unsigned long index;
        juce::String label;
        juce::String container;
        juce::String colour;
    };

    MonosynthOscillatorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                       const juce::String& viewFile);
    MonosynthOscillatorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                       const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~MonosynthOscillatorViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    void connectToModel() override;
    void updateDisabledMasks() override;
    std::unordered_map<int, juce::String> getSceneModeIcons() override;

    void updateKnobNames();
    void updateUnisonVisualization();
    void updateNoiseMasks (unsigned long index);
    /** The unison source the two buttons give once the clicked one has flipped. */
    static int getUnisonSource (bool osc1On, bool osc2On, bool osc1Clicked);

    const std::vector<KnobEntry> knobEntries {
        { 12, "O1 STEPS", "osc1Param0", "#FFE44A5D" },  { 13, "O1 DETUNE", "osc1Param1", "#FFE44A5D" },
        { 11, "O1 LEVEL", "osc1Param2", "#FFE44A5D" },  { 20, "U. AMOUNT", "unisonsParam0", "#FFFFFFFF" },
        { 21, "U. DETUNE", "unisonsParam1", "#FFFFFFFF" }, { 22, "U. WIDTH", "unisonsParam2", "#FFFFFFFF" },
        { 17, "O2 STEPS", "osc2Param0", "#FF6954FF" },  { 18, "O2 DETUNE", "osc2Param1", "#FF6954FF" },
        { 16, "O2 LEVEL", "osc2Param2", "#FF6954FF" },
    };

private:
    void setupController();
    void updateParameterView (unsigned long index);
    void showType (unsigned long index, const juce::String& buttonPrefix, const juce::String& imagePrefix);
    bool isOn (const juce::String& buttonId) const;

    std::unordered_map<int, juce::String> sceneModeIcons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonosynthOscillatorViewController)
};
} // namespace velmo::malvor::common
