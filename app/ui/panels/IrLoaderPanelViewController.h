#pragma once

#include "app/ui/panels/BasePanelViewController.h"

namespace velmo::malvor::common
{
/** The base of the impulse-response loader panels: the panel bound to the selected grid slot
    with every parameter of the block but its last two (mute and bypass) and its bypass
    parameter. Message thread. */
class IrLoaderPanelViewController : public BasePanelViewController
{
public:
    IrLoaderPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                 const juce::String& viewFile);
    IrLoaderPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                 const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~IrLoaderPanelViewController() override;

private:
    void connectToSelectedSlot();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IrLoaderPanelViewController)
};
} // namespace velmo::malvor::common
