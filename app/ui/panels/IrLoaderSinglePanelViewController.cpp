#include "app/ui/panels/IrLoaderSinglePanelViewController.h"

#include "app/program/ProgramNodes.h"

namespace velmo::malvor::common
{
IrLoaderSinglePanelViewController::IrLoaderSinglePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                      const juce::Identifier& identifier, const juce::String& viewFile)
    : IrLoaderPanelViewController (manager, parent, identifier, viewFile)
{
    setupCallbacks();
}

IrLoaderSinglePanelViewController::IrLoaderSinglePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                      const juce::Identifier& identifier, const juce::String& viewFile,
                                                                      std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : IrLoaderPanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupCallbacks();
}

IrLoaderSinglePanelViewController::~IrLoaderSinglePanelViewController() = default;

void IrLoaderSinglePanelViewController::setupCallbacks()
{
    parameterRefreshCallback = [this] (unsigned long index, bool useDefault)
    {
        if (index != impulseResponseParameter && index != invertParameter)
            return;
        const auto value = readValue (index, useDefault);
        if (index == impulseResponseParameter)
            showLoadedResponse (value);
        else
            showInvert (value);
    };
}

void IrLoaderSinglePanelViewController::showLoadedResponse (const juce::var& value)
{
    const auto name = value.isString() ? value.toString() : juce::String();
    if (auto load = findComponent<juce::Button> ("loadButton"))
        load->setButtonText (name);
    if (auto clear = findComponent<juce::Component> ("clearIRButton"))
        clear->setVisible (name.isNotEmpty());
    if (auto invert = findComponent<juce::Component> ("invertButton"))
        invert->setEnabled (name.isNotEmpty());
}

void IrLoaderSinglePanelViewController::showInvert (const juce::var& value)
{
    const bool inverted = ! value.isVoid() && static_cast<bool> (value);
    for (const auto* id : { "invertLed", "invertButton" })
        if (auto button = findComponent<juce::Button> (id))
            button->setToggleState (inverted, juce::dontSendNotification);
}
} // namespace velmo::malvor::common
