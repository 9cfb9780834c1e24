/*
 * Runs an amp panel whose section 0 shows ordinary parameter views and whose other section shows a
 * row of faders with an EQ graph. The panel is the graph's data source: viewDidLoad attaches it
 * and the destructor detaches it. A parameter change reaches refreshEqGraph through the callback
 * of the base class, and the graph's curve is then updated from the points that getResponseData
 * builds out of the fader values.
 */
#include "app/ui/panels/OdrinsAmpPanelViewController.h"

#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/ui/panels/parameters/SliderViewController.h"
#include "velmo_layout/Tree.h"

namespace velmo::malvor::common
{
namespace
{
    /** The repository's kind of a parameter that is never shown. */
    constexpr int neverShownKind = 15;
} // namespace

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

OdrinsAmpPanelViewController::~OdrinsAmpPanelViewController()
{
    // A graph that outlives the panel by a moment must not ask it for points.
    if (auto graph = getGraph())
    {
        graph->setDataSource (nullptr);
        graph->setStateSource (nullptr);
    }
}

void OdrinsAmpPanelViewController::setupCallbacks()
{
    // Taken once: a later change of the selection leaves the labels where they are.
    auto* grid = gridState();
    faderLabelY = grid != nullptr && grid->isExpAssignmentSelected() ? faderLabelYWithExpression : faderLabelYPlain;
    // Set during construction, before the base class connects its observers. The index is ignored,
    // so a change of a parameter that is not a fader refreshes the curve too.
    parameterValueChangedCallback = [this] (unsigned long) { refreshEqGraph(); };
}

std::shared_ptr<layout::EqGraph> OdrinsAmpPanelViewController::getGraph() const
{
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    return tree != nullptr && tree->hasComponent (eqGraphId) ? tree->getComponent<layout::EqGraph> (eqGraphId) : nullptr;
}

void OdrinsAmpPanelViewController::viewDidLoad()
{
    ModelPanelViewController::viewDidLoad();
    if (auto graph = getGraph())
    {
        graph->setDataSource (this);
        graph->setStateSource (this);
    }
}

void OdrinsAmpPanelViewController::refreshEqGraph()
{
    if (! isViewLoaded())
        return;
    if (auto graph = getGraph())
        graph->updateResponseCurve();
}

// Gives one point per fader, with y measured down from the top: at height 100 a normalised value
// of 0.25 gives y 75, and 1.0 gives y 0. A fader without a value is left out, but x is still
// computed from i, so the other points keep their places.
std::vector<juce::Point<float>> OdrinsAmpPanelViewController::getResponseData (const layout::EqGraph&)
{
    // The panel's own graph gives the height, whichever graph asks.
    auto graph = getGraph();
    const float h = graph != nullptr ? (float) graph->getHeight() : 0.0f;
    std::vector<juce::Point<float>> points;
    for (unsigned long i = 0; i < numFaders && firstFader + i < parameterValues.size(); ++i)
    {
        const auto& value = parameterValues[firstFader + i];
        const auto normalised = value != nullptr ? value->getNormalisedValue() : juce::var();
        if (normalised.isVoid())
            continue;
        points.emplace_back (firstPointX + pointSpacing * (float) i, h - (float) static_cast<double> (normalised) * h);
    }
    return points;
}

// The points are scaled by the graph's height, so a new size needs a new curve; the size arguments
// themselves are not used.
void OdrinsAmpPanelViewController::setGraphSize (layout::EqGraph& graph, float, float) { graph.updateResponseCurve(); }

void OdrinsAmpPanelViewController::showFaders (bool shown)
{
    if (auto* faders = headerComponent (fadersViewId))
        faders->setVisible (shown);
    if (auto* line = headerComponent ("horizontalLine1"))
        line->setVisible (! shown);
}

// Replaces the base version instead of extending it, and picks parameters straight from
// parameterValues by index. Any section other than 0 counts as the fader page.
void OdrinsAmpPanelViewController::rebuildParameterViews()
{
    removeParameterViewControllers();
    for (unsigned long n = 0; n < getParametersPerPage(); ++n)
        setParameterComponentVisible (n, false);
    updateSectionButtons();

    if (selectedSection == 0)
    {
        for (unsigned long p = 0; p < numFirstPageViews && p < parameterValues.size(); ++p)
            if (auto* parameter = parameterValues[p]->getRepositoryParameter(); parameter != nullptr && parameter->get<int> ("type") != neverShownKind)
                createParameterViewController (p, *parameter);
        showFaders (false);
        return;
    }

    for (unsigned long a = firstFader; a < firstFader + numFaders && a < parameterValues.size(); ++a)
    {
        auto* parameter = parameterValues[a]->getRepositoryParameter();
        // A missing parameter or a negative index becomes 0, since the slider takes an unsigned
        // index.
        const auto index = parameter != nullptr ? (unsigned long) std::max (0, parameter->get<int> ("index")) : 0ul;
        auto fader = std::make_shared<SliderViewController> (modelType, index, getManager(), this, juce::Identifier (getParameterViewControllerId (a)),
                                                             "sliderView.xml", juce::String ((int) (a - firstFader + 1)));
        // Fader containers are named by parameter index a, not by position on the page, and each
        // is made visible here. The caption counts from 1: a equal to firstFader gives "1".
        if (auto* container = headerComponent (getParameterViewId (a)))
            container->setVisible (true);
        fader->setContainer (getParameterViewId (a));
        addAndShowChild (fader, {});
    }
    // Has to follow the loop, because the labels are found through the child controllers added
    // there.
    placeFaderLabels();
    showFaders (true);
    refreshEqGraph();
}

void OdrinsAmpPanelViewController::viewDidLayout()
{
    ModelPanelViewController::viewDidLayout();
    // Repeated after each layout, as the base layout may have moved the labels.
    placeFaderLabels();
}

// Changes just the y position and keeps x. Faders that do not exist or have no view yet are
// skipped, so it can be called in either section.
void OdrinsAmpPanelViewController::placeFaderLabels()
{
    for (unsigned long a = firstFader; a < firstFader + numFaders; ++a)
    {
        auto fader = findChild (juce::Identifier (getParameterViewControllerId (a)));
        auto view = fader != nullptr ? fader->getView() : nullptr;
        auto* tree = view != nullptr ? view->getTree() : nullptr;
        if (tree != nullptr && tree->hasComponent (ParameterViewController::nameLabelId))
            if (auto label = tree->findComponent (ParameterViewController::nameLabelId))
                label->setTopLeftPosition (label->getX(), faderLabelY);
    }
}
} // namespace velmo::malvor::common
