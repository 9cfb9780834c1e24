#include "app/ui/portBrowser/InputBrowserViewController.h"

#include "app/state/GridStateController.h"

namespace velmo::malvor::common
{
namespace
{
    const PortBrowserViewController::Side inputSide { true, "gridInputPort", "assignableInputs", "inputs", "input", "hoverInputPort", "INPUT" };
}

const PortBrowserViewController::CategoryTable& InputBrowserViewController::getCategoryTable()
{
    static const CategoryTable table {
        { 0, { "MONO", { 1, 2, 4, 5, 8, 9, 10, 11 } } },
        { 1, { "STEREO", { 3, 6, 12, 13 } } },
        { 2, { {}, { 0 } } },
    };
    return table;
}

InputBrowserViewController::InputBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                        const juce::Identifier& identifier, const juce::String& viewFile)
    : PortBrowserViewController (inputSide, manager, parent, identifier, viewFile)
{
}

InputBrowserViewController::InputBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                        const juce::Identifier& identifier, const juce::String& viewFile,
                                                        std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : PortBrowserViewController (inputSide, manager, parent, identifier, viewFile, std::move (definition))
{
}

InputBrowserViewController::~InputBrowserViewController() = default;

std::int64_t InputBrowserViewController::readChainIndex (GridStateController& grid) const { return grid.getSelectedInputPort(); }

PortBrowserViewController::CategoryTable InputBrowserViewController::makeCategoryTable (std::int64_t) const { return getCategoryTable(); }

bool InputBrowserViewController::isChainDisabled (std::int64_t chainIndex) const
{
    auto* grid = gridState();
    return grid != nullptr && chainIndex >= 0 && grid->isChainFedByOtherChain ((std::uint64_t) chainIndex);
}
} // namespace velmo::malvor::common
