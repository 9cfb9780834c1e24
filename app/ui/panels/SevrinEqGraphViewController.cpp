/*
 * Shows three filter bands as draggable nodes and curves on one graph, with a combined curve
 * beside them. Node actions clamp the dragged values and write them to the block's parameters;
 * they do not redraw anything themselves. Value changes come back through the refresh callback,
 * which maps the parameter to its band and updates that band's node, curve and visibility and the
 * combined curve. The curves object holds the band levels between calls, so a band has to be
 * updated before the combined curve. The selected band lives in the grid model, while bypass and
 * the section switch drive only the mask.
 */
#include "app/ui/panels/SevrinEqGraphViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Graph.h"
#include "velmo_layout/GraphicalEQ.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
using Observation = velmo::mvc::ModelObserverSpec;

// Gives the node that triggered an action. Any other source, or none, is logged as an error and
// yields null, so each caller tests the result before using it.
velmo::layout::FilterNode* nodeOf (const velmo::mvc::ViewController::ActionArguments& arguments)
{
    auto* node = dynamic_cast<velmo::layout::FilterNode*> (arguments.source);
    if (node == nullptr)
        VELMO_LOG_ERROR ("CANNOT CAST COMPONENT: " << (arguments.source != nullptr ? arguments.source->getName() : juce::String ("(none)")));
    return node;
}
} // namespace

// Maps a parameter to the band it redraws, or -1 when it belongs to none: 7 gives band 2, 5 gives
// -1. Band 1 has one index fewer because its frequency is fixed. The indices have to agree with
// those observed in connectToModel, or a change would arrive without a redraw.
int SevrinEqGraphViewController::bandOfParameter (unsigned long index) noexcept
{
    switch (index)
    {
        case 0: case 2: case 34: return 0;
        case 4: case 35: return 1;
        case 6: case 7: case 36: return 2;
        default: return -1;
    }
}

SevrinEqGraphViewController::SevrinEqGraphViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                          const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
    setupController();
}

SevrinEqGraphViewController::SevrinEqGraphViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                          const juce::Identifier& identifier, const juce::String& viewFile,
                                                          std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupController();
}

SevrinEqGraphViewController::~SevrinEqGraphViewController() = default;

void SevrinEqGraphViewController::setupController()
{
    // The bypass binding only reads the scene's bypass for the mask; no bypass parameter.
    setPanelSource (SlotModel, true);
    const int count = repositoryModel != nullptr ? repositoryModel->getNumParameters() : 0;
    // With two parameters or fewer the upper bound would be zero or, once cast to unsigned, wrap
    // round to a huge number, so no range is added.
    if (count > 2)
        addParameterRange ({ 0ul, (unsigned long) (count - 2) }, false);
    // Parameters outside the bands pass -1 on, which refreshBand ignores.
    parameterRefreshCallback = [this] (unsigned long index, bool) { refreshBand (bandOfParameter (index)); };
}

//==============================================================================
double SevrinEqGraphViewController::valueOf (unsigned long index) const
{
    // A missing parameter or an unset value reads as 0, so a switch that cannot be found counts as
    // off.
    if (index >= parameterValues.size() || parameterValues[index] == nullptr)
        return 0.0;
    const auto value = parameterValues[index]->get ("value");
    return value.isVoid() ? 0.0 : static_cast<double> (value);
}

// Switch values are stored as numbers, so the halfway point decides: 0.5 is on, 0.49 is off.
bool SevrinEqGraphViewController::flagOf (unsigned long index) const { return valueOf (index) >= 0.5; }

juce::Range<double> SevrinEqGraphViewController::rangeOf (unsigned long index) const
{
    auto* parameter = repositoryParameterAt (index);
    if (parameter == nullptr)
        return {};
    // The limits are put in order in case the repository gives them reversed: a min of 10 and a
    // max of -60 become -60 to 10.
    const auto low = parameter->get<double> ("min"), high = parameter->get<double> ("max");
    return { std::min (low, high), std::max (low, high) };
}

// With a range of -60 to 10, a value of 12 becomes 10 and -70 becomes -60. An unknown parameter
// has the empty range 0 to 0, so its result is 0.
double SevrinEqGraphViewController::clampToRange (unsigned long index, double value) const
{
    const auto range = rangeOf (index);
    return value < range.getStart() ? range.getStart() : value > range.getEnd() ? range.getEnd() : value;
}

void SevrinEqGraphViewController::writeClamped (unsigned long index, double value)
{
    // The write step with the block's coupling logic after it.
    setParameterValue (index, juce::var (clampToRange (index, value)));
}

std::pair<float, float> SevrinEqGraphViewController::nodeValues (int band) const
{
    const auto& row = bandNodeTable[(size_t) band];
    // A negative frequency parameter in the table marks a band without one, which sits at
    // midFrequency.
    const float x = row.frequencyParameter < 0 ? midFrequency : (float) valueOf ((unsigned long) row.frequencyParameter);
    return { x, (float) valueOf (row.levelParameter) };
}

//==============================================================================
void SevrinEqGraphViewController::registerActions()
{
    BasePanelViewController::registerActions();
    registerAction ("setLowPass", [this] (const ActionArguments& arguments) {
        if (auto* node = nodeOf (arguments))
        {
            writeClamped (0, node->getValueX());
            writeClamped (2, node->getValueY());
        }
    });
    registerAction ("setMid", [this] (const ActionArguments& arguments) {
        // Only the level is written, as this band has no frequency to store.
        if (auto* node = nodeOf (arguments))
            writeClamped (4, node->getValueY());
    });
    registerAction ("setHighPass", [this] (const ActionArguments& arguments) {
        if (auto* node = nodeOf (arguments))
        {
            writeClamped (6, node->getValueX());
            writeClamped (7, node->getValueY());
        }
    });
    registerAction ("setBandSelected", [this] (const ActionArguments& arguments) {
        // The choice goes to the grid model only; the observer set in connectToModel then moves
        // the highlight.
        if (auto* node = nodeOf (arguments); node != nullptr && gridModel != nullptr)
            gridModel->set<int> ("selectedSevrinEqBand", node->getNodeId());
    });
    registerAction ("eqNodeClicked", [this] (const ActionArguments& arguments) {
        auto* node = nodeOf (arguments);
        // Ids outside 0 to 2 have no band switch, and adding them to the first switch's index
        // would toggle an unrelated parameter.
        if (node == nullptr || node->getNodeId() < 0 || node->getNodeId() > 2)
            return;
        // Relies on the three band switches having consecutive indices in the order of the node
        // ids.
        const auto index = firstBandSwitch + (unsigned long) node->getNodeId();
        setParameterValue (index, juce::var (flagOf (index) ? 0 : 1));
    });
}

void SevrinEqGraphViewController::connectToModel()
{
    BasePanelViewController::connectToModel();
    for (const unsigned long index : { 0ul, 2ul, 4ul, 6ul, 7ul, 34ul, 35ul, 36ul })
        observeParameterValue (index);
    // The section switch affects the mask and no single band, so it has its own observer instead
    // of going through refreshBand.
    if (sectionSwitch < parameterValues.size() && parameterValues[sectionSwitch] != nullptr)
        observeModelNode (parameterValues[sectionSwitch].get(), Observation ("value", Observation::didChangeLate, [this] { updateDisabledMask(); }), 0);
    if (gridModel != nullptr)
        observeModelNode (gridModel.get(), Observation ("selectedSevrinEqBand", Observation::didChangeLate, [this] { updateSelectedNode(); }), 0);
    if (sceneBypass != nullptr)
        observeModelNode (sceneBypass.get(), Observation ("bypass", Observation::didChangeLate, [this] { updateDisabledMask(); }), 0);
}

//==============================================================================
void SevrinEqGraphViewController::viewDidLoad()
{
    BasePanelViewController::viewDidLoad();
    setupAxes();
    if (auto eq = findComponent<velmo::layout::GraphicalEQ> (eqId))
    {
        eq->collectNodes();
        updateNodeRanges();
        for (int band = 0; band < 3; ++band)
            if (auto* node = eq->findNode (band))
            {
                // Nodes only receive their starting values here; the curves are first filled in
                // when the view appears or is laid out.
                const auto [x, y] = nodeValues (band);
                node->setValues (x, y);
            }
    }
    updateDisabledMask();
}

void SevrinEqGraphViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    setupAxes();
    for (int band = 0; band < 3; ++band)
    {
        updateBandCurve (band);
        updateNodePosition (band);
    }
    // Comes after the loop because the combined curve is built from the band levels stored there.
    updateResultantCurve();
    for (int band = 0; band < 3; ++band)
        updateBandVisibility (band);
    if (auto eq = findComponent<velmo::layout::GraphicalEQ> (eqId))
        eq->selectNode (selectedBand());
}

void SevrinEqGraphViewController::viewDidLayout()
{
    BasePanelViewController::viewDidLayout();
    // Node positions depend on the size of the graph, so ranges, curves and positions are all
    // worked out again after a layout. Visibility and selection do not depend on size and stay as
    // they are.
    updateNodeRanges();
    for (int band = 0; band < 3; ++band)
    {
        updateBandCurve (band);
        updateNodePosition (band);
    }
    updateResultantCurve();
}

//==============================================================================
void SevrinEqGraphViewController::setupAxes()
{
    auto graph = findComponent<velmo::layout::Graph> (graphId);
    if (graph == nullptr)
        return;
    // This is a copy, so the changes below take effect only when it is handed back at the end.
    auto mapping = graph->getAxisMapping();
    // The axis spans three decades, so 1000 lies two thirds of the way across.
    mapping.x.scale = velmo::layout::Graph::logarithmic;
    mapping.x.min = 10.0f;
    mapping.x.max = 10000.0f;
    mapping.y.scale = velmo::layout::Graph::linear;
    mapping.y.min = -60.0f;
    mapping.y.max = 10.0f;
    mapping.y.drawLines = true;
    // The one marked level, -24, lies just above the middle of the span from -60 to 10.
    mapping.y.values = { -24.0f };
    graph->setAxisMapping (mapping);
}

void SevrinEqGraphViewController::updateNodeRanges()
{
    auto eq = findComponent<velmo::layout::GraphicalEQ> (eqId);
    if (eq == nullptr)
        return;
    const auto pairOf = [] (juce::Range<double> r) { return std::pair<float, float> ((float) r.getStart(), (float) r.getEnd()); };
    eq->setNodeRange (0, pairOf (rangeOf (0)), pairOf (rangeOf (2)));
    // Equal limits pin the middle node horizontally, leaving only its level to drag.
    eq->setNodeRange (1, { midFrequency, midFrequency }, pairOf (rangeOf (4)));
    eq->setNodeRange (2, pairOf (rangeOf (6)), pairOf (rangeOf (7)));
}

void SevrinEqGraphViewController::updateNodePosition (int band)
{
    if (auto eq = findComponent<velmo::layout::GraphicalEQ> (eqId))
    {
        const auto [x, y] = nodeValues (band);
        eq->setNodeValues (band, false, x, y);
        // A value past the graph's axes (a high-pass above 10 kHz, a level above 10 dB) keeps
        // the whole handle inside the graph, at the edge it passed.
        if (auto* node = eq->findNode (band))
            node->setBounds (node->getBounds().constrainedWithin (eq->getLocalBounds()));
    }
}

void SevrinEqGraphViewController::updateBandCurve (int band)
{
    const auto& row = bandNodeTable[(size_t) band];
    const auto cutoff = row.frequencyParameter < 0 ? (double) midFrequency : valueOf ((unsigned long) row.frequencyParameter);
    // The band with the fixed frequency passes an empty range, as there is no parameter to take
    // limits from.
    const auto range = row.frequencyParameter < 0 ? juce::Range<double>() : rangeOf ((unsigned long) row.frequencyParameter);
    curves.updateBand (band, cutoff, valueOf (row.levelParameter), range);
    if (auto curve = findComponent<velmo::layout::GraphCurve> (row.curve))
    {
        curve->setXValues (curves.getFrequencies());
        curve->setYValues (curves.getBandLevels (band));
    }
}

void SevrinEqGraphViewController::updateResultantCurve()
{
    // The switches are passed in band order, 0 to 2.
    curves.updateResultant ({ flagOf (34), flagOf (35), flagOf (36) });
    if (auto curve = findComponent<velmo::layout::GraphCurve> ("resultantCurve"))
    {
        curve->setXValues (curves.getFrequencies());
        curve->setYValues (curves.getResultantLevels());
    }
}

void SevrinEqGraphViewController::updateBandVisibility (int band)
{
    const auto& row = bandNodeTable[(size_t) band];
    // One switch governs the handle and the band's own curve; the combined curve takes the same
    // switch separately in updateResultantCurve.
    const bool on = flagOf (firstBandSwitch + (unsigned long) band);
    if (auto eq = findComponent<velmo::layout::GraphicalEQ> (eqId))
        if (auto* node = eq->findNode (band))
        {
            node->setVisible (on);
            node->setActive (on);
        }
    if (auto curve = findComponent<velmo::layout::GraphCurve> (row.curve))
        curve->setVisible (on);
}

void SevrinEqGraphViewController::updateSelectedNode()
{
    const int selected = selectedBand();
    // Every node is set, so the earlier selection is cleared in the same pass. A stored band that
    // matches no row leaves all of them unselected.
    for (const auto& row : bandNodeTable)
        if (auto node = findComponent<velmo::layout::FilterNode> (row.node))
            node->setSelected (row.band == selected);
}

void SevrinEqGraphViewController::updateDisabledMask()
{
    // Either condition is enough: the mask is hidden only when the block is not bypassed and the
    // section is on.
    if (auto mask = findComponent<juce::Component> ("disabledMask"))
        mask->setVisible (isBypassed() || ! flagOf (sectionSwitch));
}

int SevrinEqGraphViewController::selectedBand() const
{
    const auto value = gridModel != nullptr ? gridModel->get ("selectedSevrinEqBand") : juce::var();
    // Band 0 is the default while there is no grid model or nothing has been selected yet.
    return value.isVoid() ? 0 : static_cast<int> (value);
}

void SevrinEqGraphViewController::refreshBand (int band)
{
    // Parameter changes can arrive before the view is loaded; they are dropped here because
    // viewDidLoad and viewDidAppear read the current values anyway.
    if (band < 0 || band > 2 || ! isViewLoaded())
        return;
    updateNodePosition (band);
    // Has to precede the combined curve, which would otherwise be drawn from this band's old
    // levels.
    updateBandCurve (band);
    updateResultantCurve();
    updateBandVisibility (band);
}
} // namespace velmo::malvor::common
