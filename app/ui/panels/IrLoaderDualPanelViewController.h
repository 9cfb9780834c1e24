#pragma once

#include "app/ui/panels/IrLoaderPanelViewController.h"

namespace velmo::malvor::common
{
/** The panel of the dual impulse-response loaders (repository ids 29003, 29004, 29007, 29008):
    two IR channels side by side, channel 0 (the first IR, parameters 0 to 7, purple) and
    channel 1 (the second IR, 8 to 15, yellow), each with its bypass, invert, "CLEAR", load,
    previous and next controls. One channel is selected at a time (the grid slot's
    "selectedIrLoaderChannel"): the first page's knobs are its own, and a load or step button of
    the other channel only selects that one. The second channel waits for the first IR, the
    first cannot be cleared while the second is loaded, and the bypass of the selected channel
    masks the knobs while the other's only dims its selector. Message thread. */
class IrLoaderDualPanelViewController : public IrLoaderPanelViewController
{
public:
    static constexpr const char* defaultChildType = "irLoaderDualPanelViewController";
    static constexpr const char* defaultChildDefinition = "irLoaderDualPanelViewController.xml";

    IrLoaderDualPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                     const juce::String& viewFile);
    IrLoaderDualPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                     const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~IrLoaderDualPanelViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void viewDidAppear() override;

    /** The channels' bypass masks from parameters 0 and 8 and the selected channel. */
    void updateBypassMasks();
    /** Shows the parameter's scene-mode icon (0, 8 beside a shown bypass button; 1, 9, 2, 10)
        exactly while it follows the scenes. */
    void updateSceneModeIcon (unsigned long index);

private:
    void setupCallbacks();
    void updateParameter (unsigned long index, bool animate);
    void updateChannelColours();
    void updatePageLayout();
    bool parameterFlag (unsigned long index) const;
    /** The channel a load, previous or next button stands for, and whether it is the selected one;
        the other channel is selected instead. */
    bool selectsOrIsSelected (const ActionArguments& arguments);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IrLoaderDualPanelViewController)
};
} // namespace velmo::malvor::common
