#include "app/ui/panels/OdrinsAmpPanelViewController.h"

#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/ui/layout/EqResponse.h"
#include "app/ui/panels/parameters/ParameterViewController.h"

namespace velmo::malvor::common
{
OdrinsAmpPanelViewController::OdrinsAmpPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                            const juce::Identifier& identifier, const juce::String& viewFile)
    : ModelPanelViewController (manager, parent, identifier, viewFile)
{
    setupCallbacks();
}

OdrinsAmpPanelViewController::OdrinsAmpPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                            const juce::Identifier& identifier, const juce::String& viewFile,
                                                            std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : ModelPanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupCallbacks();
}

OdrinsAmpPanelViewController::~OdrinsAmpPanelViewController() = default;

void OdrinsAmpPanelViewController::setupCallbacks()
{
    // Taken once: a later change of the selection leaves the labels where they are.
    auto* grid = gridState();
    faderLabelY = grid != nullptr && grid->isExpAssignmentSelected() ? faderLabelYWithExpression : faderLabelYPlain;
    parameterValueChangedCallback = [this] (unsigned long) { refreshEqGraph(); };
}

void OdrinsAmpPanelViewController::viewDidLoad()
{
    ModelPanelViewController::viewDidLoad();
    if (auto graph = findComponent<layout::EqResponse> (eqGraphId))
        graph->setDataSource (this);
    refreshEqGraph();
}

void OdrinsAmpPanelViewController::rebuildParameterViews()
{
    ModelPanelViewController::rebuildParameterViews();
    placeFaderLabels();
}

void OdrinsAmpPanelViewController::refreshEqGraph()
{
    if (! isViewLoaded())
        return;
    if (auto graph = findComponent<layout::EqResponse> (eqGraphId))
        graph->updateResponseCurve();
}

std::vector<EqResponseCalculator::Band> OdrinsAmpPanelViewController::getEqBands()
{
    std::vector<EqResponseCalculator::Band> bands;
    const auto& values = getParameterValues();
    for (unsigned long i = 0; i < numFaders; ++i)
    {
        EqResponseCalculator::Band band;
        const auto index = firstFader + i;
        const auto value = index < values.size() && values[index] != nullptr ? values[index]->getNormalisedValue() : juce::var();
        band.on = ! value.isVoid();
        band.gain = value.isVoid() ? 0.5 : static_cast<double> (value);
        // Five bands spread evenly over the graph's frequency span.
        band.frequency = (0.5 + (double) i) / (double) numFaders;
        bands.push_back (band);
    }
    return bands;
}

void OdrinsAmpPanelViewController::placeFaderLabels()
{
    for (unsigned long i = 0; i < numFaders; ++i)
    {
        auto child = findChild (juce::Identifier (getParameterViewControllerId (firstFader + i)));
        auto view = child != nullptr ? child->getView() : nullptr;
        auto* tree = view != nullptr ? view->getTree() : nullptr;
        if (tree == nullptr)
            continue;
        if (auto label = tree->getComponent<juce::Component> (ParameterViewController::nameLabelId))
            label->setTopLeftPosition (label->getX(), faderLabelY);
    }
}
} // namespace velmo::malvor::common
