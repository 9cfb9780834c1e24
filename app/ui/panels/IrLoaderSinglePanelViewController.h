#pragma once

#include "app/ui/panels/IrLoaderPanelViewController.h"

namespace velmo::malvor::common
{
/** The panel of the single impulse-response loaders (repository ids 29001, 29002, 29005,
    29006): the loaded response's name on "loadButton", with "clearIRButton" shown and
    "invertButton" enabled while one is loaded, and the invert switch on "invertButton" and
    "invertLed". Message thread. */
class IrLoaderSinglePanelViewController : public IrLoaderPanelViewController
{
public:
    static constexpr const char* defaultChildType = "irLoaderSinglePanelViewController";
    static constexpr const char* defaultChildDefinition = "irLoaderSinglePanelViewController.xml";
    static constexpr unsigned long invertParameter = 1;
    static constexpr unsigned long impulseResponseParameter = 2;

    IrLoaderSinglePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                       const juce::Identifier& identifier, const juce::String& viewFile);
    IrLoaderSinglePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                       const juce::Identifier& identifier, const juce::String& viewFile,
                                       std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~IrLoaderSinglePanelViewController() override;

private:
    void setupCallbacks();
    void showLoadedResponse (const juce::var& value);
    void showInvert (const juce::var& value);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IrLoaderSinglePanelViewController)
};
} // namespace velmo::malvor::common
