#pragma once
// The port panels over a connected simulated unit, on the root view beside the grid editor: the
// rear panel that picks a path's input or output, and the input and output panels.

#include "app/model_panel/ModelPanelFixture.h"

#include "app/ui/panels/PortsPanelViewController.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/TextLabel.h"

namespace malvor::test
{
class PortPanelsFixture : public ModelPanelFixture
{
protected:
    using Ports = velmo::malvor::common::PortsPanelViewController;

    void TearDown() override
    {
        juce::ModifierKeys::currentModifiers = {};
        for (auto& made : openedPanels)
            if (auto root = manager.getRootViewController())
                root->removeChild (made);
        openedPanels.clear();
        ModelPanelFixture::TearDown();
    }

    /** Selects the chain's input (or output) port on the grid and opens the definition there. */
    std::shared_ptr<velmo::mvc::ViewController> openPanel (const juce::String& definition, bool input, int chainIndex,
                                                           const juce::String& layoutFile = "portsPanelPmView.xml")
    {
        if (! openUnit())
            return nullptr;
        mainModel().getSubModel ("io")->set ("portsPanelLayoutFile", layoutFile);
        gridController->setSelectedInputPort (input ? chainIndex : -1);
        gridController->setSelectedOutputPort (input ? -1 : chainIndex);
        auto root = manager.getRootViewController();
        auto made = root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().withDefinition (definition).attachedToRoot());
        if (made == nullptr)
            return nullptr;
        made->loadViewIfNeeded();
        flush();
        openedPanels.push_back (made);
        return made->isViewLoaded() ? made : nullptr;
    }

    std::shared_ptr<Ports> openPorts (bool input, int chainIndex = 0, const juce::String& layoutFile = "portsPanelPmView.xml")
    {
        auto made = std::dynamic_pointer_cast<Ports> (openPanel ("portsPanelViewController.xml", input, chainIndex, layoutFile));
        if (made == nullptr)
            ADD_FAILURE() << "the ports panel did not load";
        return made;
    }

    velmo::layout::DrawableButton* jack (velmo::mvc::ViewController& panel, const juce::String& name)
    {
        return part<velmo::layout::DrawableButton> (panel, name + "Button");
    }

    std::vector<std::shared_ptr<velmo::mvc::ViewController>> openedPanels;
};
} // namespace malvor::test
