#include "app/ui/portBrowser/OutputBrowserViewController.h"

#include "app/state/GridStateController.h"

namespace velmo::malvor::common
{
namespace
{
    const PortBrowserViewController::Side outputSide { false, "gridOutputPort", "assignableOutputs", "outputs", "output", "hoverOutputPort", "OUTPUT" };
}

PortBrowserViewController::CategoryTable OutputBrowserViewController::makeTable (std::int64_t chainIndex)
{
    static const Category stereo { "STEREO", { 19, 1, 2, 3, 22, 14, 15 } };
    static const Category mono { "MONO", { 4, 5, 6, 7, 8, 9, 20, 21, 10, 11, 12, 13 } };
    static const Category other { "OTHER", { 16, 17, 18 } };
    static const Category notInUse { {}, { 0 } };

    CategoryTable table { { 0, stereo }, { 1, mono } };
    if (chainIndex == 0 || chainIndex == 1)
        table.emplace (2, other);
    table.emplace (table.size(), notInUse);
    return table;
}

OutputBrowserViewController::OutputBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                          const juce::Identifier& identifier, const juce::String& viewFile)
    : PortBrowserViewController (outputSide, manager, parent, identifier, viewFile)
{
}

OutputBrowserViewController::OutputBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                          const juce::Identifier& identifier, const juce::String& viewFile,
                                                          std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : PortBrowserViewController (outputSide, manager, parent, identifier, viewFile, std::move (definition))
{
}

OutputBrowserViewController::~OutputBrowserViewController() = default;

std::int64_t OutputBrowserViewController::readChainIndex (GridStateController& grid) const { return grid.getSelectedOutputPort(); }
} // namespace velmo::malvor::common
