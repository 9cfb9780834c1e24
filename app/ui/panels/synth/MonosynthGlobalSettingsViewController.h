#pragma once

#include "app/ui/panels/synth/MonosynthBaseViewController.h"

namespace velmo::malvor::common
{
/** The mono synth's "Global & Amp" page: the amplifier envelope's picture with its
    decay/attack handle over ten parameter controls in two rows of five; the decay/attack
    knob's label and value are written here, and one parameter dims four other controls.
    Message thread. */
class MonosynthGlobalSettingsViewController : public MonosynthBaseViewController
{
public:
    static constexpr const char* defaultChildType = "monosynthGlobalSettingsViewController";
    static constexpr unsigned long dimmingParameter = 51;

    MonosynthGlobalSettingsViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                           const juce::String& viewFile);
    MonosynthGlobalSettingsViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                           const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~MonosynthGlobalSettingsViewController() override;

    void registerActions() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    void connectToModel() override;
    unsigned long getParametersPerPage() override;

    void updateAmplifierVisualisation();
    void updateAmpEnvelopeKnob();
    void updateDependentMasks();

    /** The panel parameter of each slot, and the slots drawn in the accent colour (7 on). */
    static constexpr unsigned long slotParameters[] { 0, 1, 2, 34, 37, 36, 35, 32, 33, 51 };
    static constexpr unsigned long firstAccentSlot = 7;
    const juce::String defaultKnobColour { "FFFFFFFF" };
    const juce::String accentKnobColour { "FFE44A5D" };

private:
    /** The control of the slot, when the block has its parameter. */
    std::shared_ptr<class ParameterViewController> slotControl (unsigned long slot) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonosynthGlobalSettingsViewController)
};
} // namespace velmo::malvor::common
