#pragma once

#include "app/ui/panels/synth/DrawbarOrganSectionViewController.h"

namespace velmo::malvor::common
{
/** The drawbar organ's rotor section: the ROTOR switch (parameter 10), the SLOW and FAST speed row (11) and the slow rate, fast rate and acceleration sliders (12 to 14). Its mask shows while the rotor is off or every drawbar group is off. Message thread. */
class DrawbarOrganRotorViewController : public DrawbarOrganSectionViewController
{
public:
    static constexpr const char* defaultChildType = "drawbarOrganRotorViewController";

    DrawbarOrganRotorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile);
    DrawbarOrganRotorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile,
        std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~DrawbarOrganRotorViewController() override;

    void viewDidAppear() override;
    void updateDisabledMasks() override;
    int getPanelVariant() override;

    static constexpr unsigned long rotorParameter = 10;
    static constexpr const char* switchControllerId = "monosynthSwitchContainerViewViewController";

protected:
    void parameterChanged (unsigned long index) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawbarOrganRotorViewController)
};
} // namespace velmo::malvor::common
