#pragma once

#include "app/ui/panels/BasePanelViewController.h"

#include <unordered_map>

namespace velmo::malvor::common
{
/** The base of the mono synth panel and of its four sections: each binds itself to the
    selected block, edits its parameters through the panel base, and shares the actions,
    the bipolar decay/attack conversion, the combo box items and the scene-mode icons here.
    Message thread. */
class MonosynthBaseViewController : public BasePanelViewController
{
public:
    /** A bipolar decay/attack value as shown: its label and its time in milliseconds. */
    struct DecayAttackDisplay
    {
        juce::String label;
        float time = 0.0f;
    };

    /** The bipolar decay/attack parameters of the filter envelope and of the amplifier. */
    static constexpr unsigned long filterEnvelopeParameter = 30;
    static constexpr unsigned long amplifierEnvelopeParameter = 32;

    MonosynthBaseViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                 const juce::String& viewFile);
    MonosynthBaseViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                 const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~MonosynthBaseViewController() override;

    void registerActions() override;
    void connectToModel() override;

    /** Shows or hides the masks that dim parts of the view; nothing in the base. */
    virtual void updateDisabledMasks();
    /** Parameter index to the id of its scene-mode icon; none in the base. */
    virtual std::unordered_map<int, juce::String> getSceneModeIcons();

    DecayAttackDisplay getDecayAttackDisplay (float value) const;
    /** The slider value (-100 to 100) a typed time gives: negative a decay, positive an
        attack time in milliseconds; none when the time is outside its range. */
    std::optional<float> getDecayAttackValueForTime (float time) const;
    /** Typed text for a decay/attack parameter: written when in range, otherwise the view is
        restored and the out-of-range toast names the accepted times. */
    void setDecayAttackFromText (unsigned long index, const juce::String& text);
    void updateSceneModeIcon (int index);

    /** The value of a panel parameter; void when the block has no such parameter. */
    juce::var valueOf (unsigned long index) const;
    /** The block's program parameter; none when it has no such parameter. */
    std::shared_ptr<program::Parameter> programParameterAt (unsigned long index) const;
    /** Whether the program parameter has scene mode on and no pedal. */
    bool showsSceneMode (unsigned long index) const;

    const juce::String itemStyleName { "monosynthItem" };
    const juce::StringArray patternItemStyleNames { "monosynthArpMenuUp", "monosynthArpMenuDown", "monosynthArpMenuUpAndDown",
                                                    "monosynthArpMenuDownAndUp", "monosynthArpMenuRandom" };
    const juce::Range<float> decayLimits { 10.0f, 2000.0f };
    const juce::Range<float> attackLimits { 0.0f, 5000.0f };
    const juce::NormalisableRange<float> decayRange { 10.0f, 2000.0f };
    const juce::NormalisableRange<float> attackRange { 0.0f, 5000.0f };
    const juce::NormalisableRange<float> sliderRange { -100.0f, 100.0f };

    /** The component of that id in another controller's loaded view; none without one. */
    static juce::Component* componentOf (const velmo::mvc::ViewController& controller, const juce::String& id);

protected:
    /** Shows or hides a component of the view; nothing when it has none of that id. */
    void showComponent (const juce::String& id, bool visible) const;
    /** Sets a button's toggle state, and its "SelectedIndicator" child's visibility, quietly. */
    void selectButton (const juce::String& id, bool selected) const;
    /** The value's nearest integer; 0 for a missing parameter. */
    int roundedValueOf (unsigned long index) const;
    /** Observes the scene mode of the block's parameter. */
    void observeSceneMode (unsigned long index, std::function<void()> changed);
    /** Moves the parameter's pedal to the other one (1 and 2); nothing without a pedal. */
    void swapPedalOf (const program::Parameter& parameter);
    /** A panel's section: made from its definition of the same name when it is missing. */
    std::shared_ptr<velmo::mvc::ViewController> showSection (const char* identifier);
    /** Removes the section of that identifier; nothing when it is missing. */
    void removeSection (const char* identifier);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonosynthBaseViewController)
};
} // namespace velmo::malvor::common
