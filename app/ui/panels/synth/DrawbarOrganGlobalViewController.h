#pragma once

#include "app/ui/panels/synth/DrawbarOrganSectionViewController.h"

namespace velmo::malvor::common
{
/** The drawbar organ's global section: the BASS and GUITAR instrument row (parameter 20) with its tooltip icon, the side-chain source combo box (21) and the gate, mix and output sliders (22 to 24). Message thread. */
class DrawbarOrganGlobalViewController : public DrawbarOrganSectionViewController
{
public:
    static constexpr const char* defaultChildType = "drawbarOrganGlobalViewController";

    DrawbarOrganGlobalViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile);
    DrawbarOrganGlobalViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile,
        std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~DrawbarOrganGlobalViewController() override;

    void viewDidAppear() override;

    void createSidechainControl();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawbarOrganGlobalViewController)
};
} // namespace velmo::malvor::common
