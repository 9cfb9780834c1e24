#include "app/ui/panels/OdrinsAmpPanelViewController.h"

#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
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
    if (auto graph = findComponent<layout::EqGraph> (eqGraphId))
    {
        graph->setDataSource (this);
        graph->setStateSource (this);
    }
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
    updateEqBands();
    if (auto graph = findComponent<layout::EqGraph> (eqGraphId))
        graph->updateResponseCurve();
}

void OdrinsAmpPanelViewController::updateEqBands()
{
    const auto& values = getParameterValues();
    for (unsigned long i = 0; i < numFaders; ++i)
    {
        const auto index = firstFader + i;
        const auto value = index < values.size() && values[index] != nullptr ? values[index]->getNormalisedValue() : juce::var();
        const auto gainDb = value.isVoid() ? 0.0f : ((float) static_cast<double> (value) * 2.0f - 1.0f) * gainSpanDb;
        eqCalculator->setBand (i, ! value.isVoid(), eqFilterTypes::peak, gainDb, bandFrequencies[i], bandQ);
    }
}

std::vector<juce::Point<float>> OdrinsAmpPanelViewController::getResponseData (const layout::EqGraph&)
{
    return eqCalculator->getResponsePoints();
}

void OdrinsAmpPanelViewController::setGraphSize (layout::EqGraph& graph, float width, float height)
{
    eqCalculator->setGraphArea (width, height, 20.0f, 20000.0f, -gainSpanDb, gainSpanDb);
    graph.updateResponseCurve();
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
