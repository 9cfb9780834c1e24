#include "app/ui/panels/SevrinPanelViewController.h"

namespace velmo::malvor::common
{
SevrinPanelViewController::SevrinPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                      const juce::Identifier& identifier, const juce::String& viewFile)
    : ModelPanelViewController (manager, parent, identifier, viewFile)
{
    prepareCallbacks();
}

SevrinPanelViewController::SevrinPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                      const juce::Identifier& identifier, const juce::String& viewFile,
                                                      std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : ModelPanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    prepareCallbacks();
}

SevrinPanelViewController::~SevrinPanelViewController() = default;

bool SevrinPanelViewController::refreshesItemsFor (unsigned long parameterIndex) noexcept
{
    return parameterIndex == 37 || parameterIndex == 39 || parameterIndex == 40;
}

void SevrinPanelViewController::prepareCallbacks()
{
    parameterValueChangedCallback = [this] (unsigned long index)
    {
        if (! refreshesItemsFor (index))
            return;
        for (int item = 0; item < numRefreshedItems; ++item)
            refreshItem (item);
    };
    gigviewSelectedCallback = [this] { refreshPanel(); };
}

std::vector<std::shared_ptr<BasePanelViewController>> SevrinPanelViewController::childPanels() const
{
    std::vector<std::shared_ptr<BasePanelViewController>> panels;
    for (const auto& child : getChildControllers())
        if (auto panel = std::dynamic_pointer_cast<BasePanelViewController> (child))
            panels.push_back (panel);
    return panels;
}

void SevrinPanelViewController::refreshItem (int item)
{
    const auto panels = childPanels();
    if (item < 0 || item >= (int) panels.size() || ! panels[(size_t) item]->isViewLoaded())
        return;
    auto& panel = *panels[(size_t) item];
    for (unsigned long index = 0; index < panel.getParameterValues().size(); ++index)
        panel.refreshParameterViewController (index);
}

void SevrinPanelViewController::refreshPanel()
{
    if (isViewLoaded())
        rebuildParameterViews();
}
} // namespace velmo::malvor::common
