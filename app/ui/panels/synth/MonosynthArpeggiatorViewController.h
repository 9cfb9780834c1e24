#pragma once

#include "app/ui/panels/synth/MonosynthBaseViewController.h"

namespace velmo::malvor::common
{
/** The left column of the mono synth's "Parameters" page: the arpeggiator's on/off switch,
    pattern with its picture, root note and scale, octave, the seven note toggles 2 to 8,
    rate (free or synced) and tuning. The notes share one scene mode. Message thread. */
class MonosynthArpeggiatorViewController : public MonosynthBaseViewController
{
public:
    static constexpr const char* defaultChildType = "monosynthArpeggiatorViewController";
    static constexpr unsigned long firstNote = 41, lastNote = 47;

    struct SliderEntry
    {
        unsigned long index;
        juce::String container;
    };

    MonosynthArpeggiatorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                        const juce::String& viewFile);
    MonosynthArpeggiatorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                        const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~MonosynthArpeggiatorViewController() override;

    void registerActions() override;
    void viewDidAppear() override;
    void connectToModel() override;
    void updateDisabledMasks() override;
    std::unordered_map<int, juce::String> getSceneModeIcons() override;

    void updateRateSliders();

    const std::vector<SliderEntry> sliderEntries { { 50, "rateSyncSliderContainer" }, { 48, "rateSliderContainer" }, { 3, "tuningSliderContainer" } };
    const juce::StringArray patternImages { "arpPatternUp", "arpPatternDown", "arpPatternUpAndDown", "arpPatternDownAndUp", "arpPatternRandom" };

private:
    void setupController();
    void updateParameterView (unsigned long index);
    void sceneModeChanged (unsigned long index);

    bool syncingNoteSceneModes = false;
    std::unordered_map<int, juce::String> sceneModeIcons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonosynthArpeggiatorViewController)
};
} // namespace velmo::malvor::common
