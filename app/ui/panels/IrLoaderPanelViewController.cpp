#include "app/ui/panels/IrLoaderPanelViewController.h"

#include "app/program/ProgramNodes.h"

namespace velmo::malvor::common
{
IrLoaderPanelViewController::IrLoaderPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                          const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
    connectToSelectedSlot();
}

IrLoaderPanelViewController::IrLoaderPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                          const juce::Identifier& identifier, const juce::String& viewFile,
                                                          std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    connectToSelectedSlot();
}

IrLoaderPanelViewController::~IrLoaderPanelViewController() = default;

void IrLoaderPanelViewController::connectToSelectedSlot()
{
    setPanelSource (SlotModel, false);
    // The block's last two parameters (mute and bypass) have no view.
    const auto block = getSourceModel();
    const auto count = block != nullptr ? (unsigned long) block->getNumParameters() : 0ul;
    if (count > 2)
        addParameterRange ({ 0ul, count - 2 }, false);
    connectToBypassParameter();
}
} // namespace velmo::malvor::common
