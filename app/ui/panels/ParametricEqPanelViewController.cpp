/*
 * Ties together the response graph of a parametric EQ, the strip that edits the selected band, and
 * the output knob. Band values flow from the parameters into the calculator, and the graph is then
 * told to refresh its band states. Gestures on the graph write parameters, not the calculator, and
 * their effect comes back through the parameter observers. The selected band is kept in the slot
 * model as "selectedEqBand"; a change of it rebuilds the strip and moves the expression box. The
 * calculator has no points to offer a drag until it has been given a graph area.
 */
#include "app/ui/panels/ParametricEqPanelViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/ui/panels/ParametricEqBandViewController.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    constexpr unsigned menuOptions = 507;
    const char* const expressionBypassButtonId = "expressionBypassButton";
    const char* const expressionBypassComboBoxId = "expressionBypassComboBox";
    const char* const resetButtonId = "resetButton";

    float floatOf (const juce::var& value) { return value.isVoid() ? 0.0f : (float) static_cast<double> (value); }
} // namespace

ParametricEqPanelViewController::ParametricEqPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                  const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
    setupController();
}

ParametricEqPanelViewController::ParametricEqPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                  const juce::Identifier& identifier, const juce::String& viewFile,
                                                                  std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupController();
}

ParametricEqPanelViewController::~ParametricEqPanelViewController()
{
    // The graph may outlive the panel by a moment: it must not ask a panel that has gone.
    if (auto response = getResponse())
    {
        response->setDataSource (nullptr);
        response->setStateSource (nullptr);
    }
}

// Shared by both constructors. The number of bands follows from the repository id, so it must be
// known before the calculator is made with room for that many.
void ParametricEqPanelViewController::setupController()
{
    setPanelSource (SlotModel, true);
    const int count = repositoryModel != nullptr ? repositoryModel->getNumParameters() : 0;
    // With fewer than two parameters count - 2 would wrap to a huge unsigned bound, so a short
    // list adds nothing.
    if (count > 2)
        addParameterRange ({ 0ul, (unsigned long) (count - 2) }, true);
    connectToBypassParameter();
    numBands = bandCountFor (repositoryModel != nullptr ? repositoryModel->get<int> ("id") : 0);
    calculator = std::make_unique<EqResponseCalculator> (0, (std::size_t) numBands);

    // Integer division finds the band, as all indices of one band give the same quotient. The
    // output stands after the bands, so its index can give a number equal to numBands, which
    // updateBand ignores.
    parameterRefreshCallback = [this] (unsigned long index, bool)
    {
        updateBand ((int) (index / parametersPerBand));
        refreshResponseStates();
        updateBandExpressionOverlay();
    };
}

// The band must lie within both the block's band count and the parameter list. Callers then read
// the band's other parameters without another check, so onParameter has to be the highest offset
// of a band.
bool ParametricEqPanelViewController::hasBand (int band) const noexcept
{
    return band >= 0 && band < numBands && bandParameter (band, onParameter) < parameterValues.size();
}

// The stored number is returned unchecked, so test it with hasBand() before using it as an index.
int ParametricEqPanelViewController::getSelectedEqBand() const
{
    return gridSlotModel != nullptr ? gridSlotModel->get<int> ("selectedEqBand") : 0;
}

// Null until the view has loaded, and when the view has no graph; callers test for it.
std::shared_ptr<layout::EqResponse> ParametricEqPanelViewController::getResponse() const
{
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    return tree != nullptr && tree->hasComponent (eqResponseId) ? tree->getComponent<layout::EqResponse> (eqResponseId) : nullptr;
}

//==============================================================================
void ParametricEqPanelViewController::registerActions()
{
    BasePanelViewController::registerActions();

    registerMenuActions ([] { return menuOptions; });
    // The condition i + 1 < size also holds up for an empty list, where size - 1 would wrap
    // around. A parameter without a default keeps its value.
    registerAction ("resetBands", [this] (const ActionArguments&)
    {
        // Every band parameter to its default; the output (the list's last) stays.
        for (unsigned long i = 0; i + 1 < parameterValues.size(); ++i)
            if (const auto value = getParameterDefaultValue (i); ! value.isVoid())
                setParameterValue (i, value);
    });
    registerAction ("setModelBypass", [this] (const ActionArguments&) { toggleBypass(); });
    // Writes the list's last parameter, the output, whatever control sent the action. The band
    // strip registers its own action of the same name, which goes by tag.
    registerAction ("setParameterValue", [this] (const ActionArguments& arguments)
    {
        if (! parameterValues.empty())
            setParameterValue (parameterValues.size() - 1, arguments.value);
    });
    registerAction ("setParameterValueFromText", [this] (const ActionArguments& arguments)
    {
        if (! parameterValues.empty())
            setParameterValue (parameterValues.size() - 1, arguments.value.toString());
    });
    // Expects an array of x and y as fractions of the graph; anything that is not an array, or is
    // shorter than two, is ignored.
    registerAction ("setResponse", [this] (const ActionArguments& arguments)
    {
        const auto* point = arguments.value.getArray();
        if (point != nullptr && point->size() >= 2)
            moveSelectedBand (static_cast<double> ((*point)[0]), static_cast<double> ((*point)[1]));
    });
    // The value is the amount to turn by, not a new Q.
    registerAction ("setQ", [this] (const ActionArguments& arguments) { turnBandQ (static_cast<double> (arguments.value)); });
    // The source's tag is a list index. updateBandExpressionOverlay keeps the button's tag on the
    // selected band's on parameter, so the press reaches the band now shown.
    registerAction ("toggleBandBypassExpression", [this] (const ActionArguments& arguments)
    {
        const auto index = arguments.source != nullptr ? getNodeTag (*arguments.source) : -1;
        if (index >= 0)
            applyExpressionButton (bandBypassButtonId, (unsigned long) index, 1);
    });
    // Here the value is a band number, not a list index, and it counts only while an expression
    // assignment is selected.
    registerAction ("toggleBandBypassExpressionAssignment", [this] (const ActionArguments& arguments)
    {
        auto* grid = gridState();
        const int band = static_cast<int> (arguments.value);
        if (grid != nullptr && grid->isExpAssignmentSelected() && hasBand (band))
            swapExpressionPedal (bandParameter (band, onParameter));
    });
    registerBypassActions ([this] { updateDisabledMask(); });
}

// Sets up the observers that keep the graph, the strip and the expression box in step with the
// slot.
void ParametricEqPanelViewController::connectToModel()
{
    BasePanelViewController::connectToModel();

    observeBypassStates ([this] { updateDisabledMask(); });
    // A strip keeps the band it was made with, so a new selection needs a new strip and not just a
    // refresh.
    if (gridSlotModel != nullptr)
        observeModelNode (gridSlotModel.get(), Observation ("selectedEqBand", Observation::didChangeLate, [this]
        {
            refreshResponseStates();
            rebuildBandController();
            updateBandExpressionOverlay();
        }), 0);
    if (model != nullptr)
        observeModelNode (model.get(), Observation ("notify_flag", Observation::didChangeLate, [this] { updateModelUpdateMarker(); }), 0);

    // Stops before the last parameter: the output plays no part in the curve that updateBand
    // feeds. An empty list gives no turns.
    for (unsigned long i = 0; i + 1 < parameterValues.size(); ++i)
        observeParameterValue (i);

    // Stops at the first band whose on parameter is absent from the program's list; the bands
    // after it get no observer.
    for (int band = 0; band < numBands; ++band)
    {
        const auto index = bandParameter (band, onParameter);
        if (index >= programParameters.size() || programParameters[index] == nullptr)
            break;
        observeModelNode (programParameters[index].get(), Observation ("expression", Observation::didChangeLate, [this, band]
        {
            // There is one bypass button for all bands, so it follows only the selected one. The
            // graph's states are refreshed for any band.
            if (band == getSelectedEqBand())
                if (auto button = findComponent<velmo::layout::DrawableButton> (bandBypassButtonId))
                    button->setToggleState (getBandPedal (band) != noPedal, juce::dontSendNotification);
            refreshResponseStates();
        }), 0);
    }

    if (gridModel != nullptr)
        observeModelNode (gridModel.get(), Observation ("parameterEditorVisibleSetting", Observation::didChangeLate,
                                                        [this] { updateParameterEditorButton(); }), 0);
}

// The graph gets both sources before reloadBands, so that it has a panel to ask about its bands.
// The destructor takes them away again.
void ParametricEqPanelViewController::viewDidLoad()
{
    BasePanelViewController::viewDidLoad();
    placeCategoryAndModelNameView();
    setupBypassExpressionTypeComboBox (expressionBypassComboBoxId);
    if (auto response = getResponse())
    {
        response->setDataSource (this);
        response->setStateSource (this);
        response->reloadBands();
    }
}

// The order counts: all bands are copied into the calculator before the graph refreshes and before
// the expression box is placed, because both use the calculator's results.
void ParametricEqPanelViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    placeCategoryAndModelNameView();
    makeOutputKnob();
    updateMenuButton();
    updateMissingCaptureView();
    updateModelUpdateMarker();
    layoutBypassAndSectionControls (0);
    updateDisabledMask();
    updateBypassSceneModeIcons();
    // Goes over every band the block can have, not just those in the list; updateBand switches off
    // the ones the list lacks.
    for (int band = 0; band < numBands; ++band)
        updateBand (band);
    refreshResponseStates();
    rebuildBandController();
    setupPanelChrome (expressionBypassButtonId, expressionBypassComboBoxId);
    updateBypassExpressionState (expressionBypassButtonId, expressionBypassComboBoxId);
    layoutTopBar (resetButtonId);
    updateBandExpressionOverlay();
    if (auto response = getResponse())
    {
        // Tells the graph the mode at each appearance, including a plain false when no grid state
        // exists.
        auto* grid = gridState();
        response->setExpressionAssignmentMode (grid != nullptr && grid->isExpAssignmentSelected());
    }
    updateParameterEditorButton();
}

// The expression box is placed from the graph's size in pixels, so it has to be placed again after
// each layout.
void ParametricEqPanelViewController::viewDidLayout()
{
    BasePanelViewController::viewDidLayout();
    updateHeaderPosition();
    layoutBypassAndSectionControls (sectionLayoutMode);
    layoutTopBar (resetButtonId);
    updateBandExpressionOverlay();
}

// Called at each appearance; the search for an existing child keeps a second knob from being made.
void ParametricEqPanelViewController::makeOutputKnob()
{
    if (parameterValues.empty() || findChild (outputKnobName) != nullptr)
        return;
    auto* parameter = parameterValues.back()->getRepositoryParameter();
    // Bound by the repository's index, clamped at 0, or by the last list position when the
    // repository has no such parameter.
    const auto index = parameter != nullptr ? (unsigned long) std::max (0, parameter->get<int> ("index")) : parameterValues.size() - 1;
    auto knob = std::make_shared<KnobViewController> (modelType, index, getManager(), this, juce::Identifier (outputKnobName), knobViewFile);
    knob->setContainer (outputContainerId);
    addAndShowChild (knob, {});
}

// One call both brings the bypass controls up to date and reports whether the block is bypassed,
// so the mask cannot disagree with them.
void ParametricEqPanelViewController::updateDisabledMask()
{
    const bool bypassed = updateBypassExpressionControls();
    if (auto* mask = headerComponent ("disabledMask"))
        mask->setVisible (bypassed);
}

//==============================================================================
bool ParametricEqPanelViewController::isBandOff (int band)
{
    // A band that does not exist counts as off.
    return ! hasBand (band) || ! static_cast<bool> (parameterValues[bandParameter (band, onParameter)]->get ("value"));
}

// High and low passes have no gain to drag, and a missing band counts as not adjustable too.
bool ParametricEqPanelViewController::isBandGainAdjustable (int band)
{
    if (! hasBand (band))
        return false;
    const int type = static_cast<int> (getParameterIntValue (bandParameter (band, typeParameter)));
    return type != eqFilterTypes::highPass && type != eqFilterTypes::lowPass;
}

// Checks only numBands, because the calculator has a place for each band even when the parameter
// list is shorter. Any other number gives the point (0, 0).
juce::Point<float> ParametricEqPanelViewController::getBandPoint (int band)
{
    return band >= 0 && band < numBands ? calculator->getBandPoint ((std::size_t) band) : juce::Point<float>();
}

// The index is computed first but used only after the band number has been checked. A band without
// a program parameter counts as having no pedal.
int ParametricEqPanelViewController::getBandPedal (int band) const
{
    const auto index = bandParameter (band, onParameter);
    if (band < 0 || band >= numBands || index >= programParameters.size() || programParameters[index] == nullptr)
        return noPedal;
    return programParameters[index]->getExpression();
}

void ParametricEqPanelViewController::setGraphSize (int width, int height)
{
    // Band 1's frequency and gain give the graph's ranges; without them it stays empty.
    auto* gain = repositoryParameterAt (bandParameter (0, gainParameter));
    auto* frequency = repositoryParameterAt (bandParameter (0, frequencyParameter));
    if (gain == nullptr || frequency == nullptr)
        return;
    // The ranges of the first band serve the whole graph, so all bands are drawn to the same
    // scale.
    calculator->setGraphArea ((float) width, (float) height, (float) frequency->get<double> ("min"), (float) frequency->get<double> ("max"),
                              (float) gain->get<double> ("min"), (float) gain->get<double> ("max"));
    // A new size moves every band's point, so the states are refreshed even though no parameter
    // changed.
    refreshResponseStates();
}

// A band within numBands can be selected even if the parameter list does not reach it; only the
// toggle needs its on parameter. With toggleBypass a band that is on is switched off, and the
// reverse.
void ParametricEqPanelViewController::setSelectedBand (int band, bool toggleBypass)
{
    if (gridSlotModel == nullptr || band < 0 || band >= numBands)
        return;
    gridSlotModel->set ("selectedEqBand", band);
    if (toggleBypass && hasBand (band))
    {
        const auto index = bandParameter (band, onParameter);
        setParameterValue (index, juce::var (! static_cast<bool> (parameterValues[index]->get ("value"))));
    }
}

//==============================================================================
void ParametricEqPanelViewController::updateBand (int band)
{
    // Quietly ignoring other numbers lets parameterRefreshCallback pass on any index, the output's
    // included.
    if (band < 0 || band >= numBands)
        return;
    // Without parameters the band is switched off in the calculator, so it cannot add to the
    // curve.
    if (! hasBand (band))
    {
        calculator->setBandEnabled ((std::size_t) band, false);
        return;
    }
    const auto value = [this, band] (BandParameter which) { return parameterValues[bandParameter (band, which)]->get ("value"); };
    const auto type = static_cast<int> (getParameterIntValue (bandParameter (band, typeParameter)));
    // A negative type is raised to 0 before it becomes an EqFilterType. Gain, frequency and Q
    // without a value go in as 0.
    calculator->setBand ((std::size_t) band, static_cast<bool> (value (onParameter)), (EqFilterType) std::max (0, type),
                         floatOf (value (gainParameter)), floatOf (value (frequencyParameter)), floatOf (value (qParameter)));
}

void ParametricEqPanelViewController::refreshResponseStates()
{
    if (auto response = getResponse())
        response->refreshBandStates();
}

void ParametricEqPanelViewController::rebuildBandController()
{
    // The selection can change before the view exists; viewDidAppear then makes the strip for
    // whichever band is selected by that time.
    if (! isViewLoaded())
        return;
    // The old strip must be removed first: getOrCreateChild looks for a child of this name and
    // could hand back the one still tied to the old band.
    if (bandController != nullptr)
    {
        removeChild (bandController);
        bandController.reset();
    }
    auto options = velmo::mvc::ModalWrapperControllerOptions()
                       .withDefinition (bandControllerDefinition)
                       .withName (bandControllerName)
                       .withContainer (bandContainerId);
    // The strip belongs inside the panel's band container, not in a modal window.
    options.wrapInModal = false;
    bandController = std::dynamic_pointer_cast<ParametricEqBandViewController> (getOrCreateChild (options));
}

// Places the box with the selected band's bypass button beside that band's point on the graph. The
// button's tag and state are updated outside assignment mode too; showing and placing the box
// depend on the mode.
void ParametricEqPanelViewController::updateBandExpressionOverlay()
{
    if (programParameters.empty())
        return;
    auto* box = headerComponent (bandBypassBoxId);
    auto* grid = gridState();
    const bool assigning = grid != nullptr && grid->isExpAssignmentSelected();
    const int band = getSelectedEqBand();
    if (box != nullptr)
        box->setVisible (assigning && hasBand (band));
    if (auto button = findComponent<velmo::layout::DrawableButton> (bandBypassButtonId); button != nullptr && hasBand (band))
    {
        // The tag has to follow the selection, because toggleBandBypassExpression reads its target
        // from it.
        button->setTag ((std::int64_t) bandParameter (band, onParameter));
        button->setToggleState (getBandPedal (band) != noPedal, juce::dontSendNotification);
    }

    auto response = getResponse();
    if (! assigning || box == nullptr || response == nullptr || ! hasBand (band))
        return;
    const auto point = calculator->getBandPoint ((std::size_t) band);
    const float width = (float) response->getWidth(), height = (float) response->getHeight();
    const float px = response->toDrawingPosition (point.x, width), py = response->toDrawingPosition (point.y, height);
    const float h = (float) box->getHeight();
    // The box normally stands to the right of the point. Close to the right edge it goes to the
    // left instead, so that it stays within the graph.
    const float x = px > width - (float) bandBypassBoxFlip ? px - (float) bandBypassBoxFlip : px + (float) bandBypassBoxGap;
    // Centred on the point and held inside the graph. With height 300 and a box of 40, a point at
    // 290 gives 260 instead of 270, and one at 10 gives 0 instead of -10.
    const float y = std::min (height - h, std::max (0.0f, py - h / 2.0f));
    box->setTopLeftPosition ((int) x, (int) y);
}

//==============================================================================
void ParametricEqPanelViewController::moveSelectedBand (double x, double y)
{
    // A drag acts on the selected band, and only once the calculator has points; this also keeps
    // points - 1 below from wrapping.
    const int band = getSelectedEqBand();
    const auto points = calculator->getNumPoints();
    if (! hasBand (band) || points == 0)
        return;
    // A pointer past the graph (or no number at all) takes the grid's nearer end.
    const double along = std::isfinite (x) ? juce::jlimit (0.0, 1.0, x) : 0.0;
    // Turns the fraction into a point of the frequency grid: with 101 points, 0.5 gives index 50
    // and 1 gives index 100, the last.
    const auto index = std::min (points - 1, (std::size_t) (along * (double) (points - 1)));
    // Screen y grows downwards while gain grows upwards, so y = 0.25 becomes the normalised gain
    // 0.75.
    const double position = std::isfinite (y) ? juce::jlimit (0.0, 1.0, 1.0 - y) : 0.0;
    // The frequency is written in the parameter's own units, as read from the grid, but the gain
    // as a fraction of its range, hence the two different setters.
    setParameterLegalValue (bandParameter (band, frequencyParameter), (double) calculator->getFrequencyAt (index));
    setParameterNormalisedValue (bandParameter (band, gainParameter), position);
}

// Moves q by delta, but by no less than one step, and keeps it between "min" and "max". With 101
// steps a step is 0.01: a delta of 0.002 takes 1.0 to 1.01, and -0.5 takes it to 0.5 if the range
// allows.
double ParametricEqPanelViewController::wheelQ (const modelRepo::Parameter& parameter, double q, double delta)
{
    // One step of the parameter's steps; fewer than two steps have none to take.
    const int steps = parameter.hasProperty ("steps") ? parameter.get<int> ("steps") : 0;
    const double step = steps >= 2 ? juce::jlimit (0.0, 1.0, 1.0 / (double) (steps - 1)) : 0.0;
    // A delta of 0 counts as upwards, so it still moves q by one step if the parameter has steps.
    const double sign = delta < 0.0 ? -1.0 : 1.0;
    const double turned = q + std::max (std::abs (delta), step) * sign;
    const double low = parameter.get<double> ("min"), high = parameter.get<double> ("max");
    return turned < low ? low : std::min (high, turned);
}

// Works on the band under the pointer, which need not be the selected one. A delta that is not a
// finite number is dropped before it can reach the parameter.
void ParametricEqPanelViewController::turnBandQ (double delta)
{
    auto response = getResponse();
    if (response == nullptr || ! std::isfinite (delta))
        return;
    const auto under = response->getBandUnderMouse();
    // noBand is tested before the number is narrowed to int for hasBand().
    if (under == layout::EqResponse::noBand || under >= (std::size_t) numBands || ! hasBand ((int) under))
        return;
    const auto index = bandParameter ((int) under, qParameter);
    auto* parameter = repositoryParameterAt (index);
    if (parameter == nullptr)
        return;
    setParameterValue (index, wheelQ (*parameter, static_cast<double> (parameterValues[index]->get ("value")), delta));
}
} // namespace velmo::malvor::common
