#pragma once

#include "app/ui/panels/synth/DrawbarOrganSectionViewController.h"

namespace velmo::malvor::common
{
/** The drawbar organ's cabinet section: balance, drive, treble, horn width and sustain sliders (parameters 15 to 19), named by the parameters themselves; the treble is dimmed while the rotor is off. Message thread. */
class DrawbarOrganCabinetViewController : public DrawbarOrganSectionViewController
{
public:
    static constexpr const char* defaultChildType = "drawbarOrganCabinetViewController";

    DrawbarOrganCabinetViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile);
    DrawbarOrganCabinetViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile,
        std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~DrawbarOrganCabinetViewController() override;

    void viewDidAppear() override;
    void connectToModel() override;
    /** The section's mask, and the treble's while the rotor is off. */
    void updateDisabledMasks() override;

protected:
    void parameterChanged (unsigned long index) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawbarOrganCabinetViewController)
};
} // namespace velmo::malvor::common
