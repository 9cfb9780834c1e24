#pragma once

#include "app/ui/panels/IrLoaderPanelViewController.h"

#include <map>

namespace velmo::malvor::common
{
/** The panel of the single impulse-response loaders (repository ids 29001, 29002, 29005,
    29006): one IR with its load button ("loadButton", tag 2, channel 0's for its text and
    toggle), previous and next buttons inside it, "CLEAR", and the invert button and LED;
    the block's knobs on one page (29005, 29006) or two. Message thread. */
class IrLoaderSinglePanelViewController : public IrLoaderPanelViewController
{
public:
    static constexpr const char* defaultChildType = "irLoaderSinglePanelViewController";
    static constexpr const char* defaultChildDefinition = "irLoaderSinglePanelViewController.xml";
    static constexpr unsigned long invertParameter = firstInvertParameter;
    static constexpr unsigned long impulseResponseParameter = firstIrParameter;

    IrLoaderSinglePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                       const juce::Identifier& identifier, const juce::String& viewFile);
    IrLoaderSinglePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                       const juce::Identifier& identifier, const juce::String& viewFile,
                                       std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~IrLoaderSinglePanelViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void viewDidAppear() override;

    /** The scene-mode icon of each parameter that shows one. */
    static const std::map<unsigned long, const char*>& sceneModeIconNames();
    /** Shows the parameter's scene-mode icon exactly while it follows the scenes. */
    void updateSceneModeIcon (unsigned long index);

private:
    void setupCallbacks();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IrLoaderSinglePanelViewController)
};
} // namespace velmo::malvor::common
