/*
 * Runs the panel for a chain's input: with an input it shows two knobs, a gain-reduction meter and
 * the gate's bypass controls, and without one it shows the port panel in their place.
 * connectToModel watches the chain's "input" property; around a change the old parameter nodes are
 * dropped, the new ones taken up and the content rebuilt. A change of the gate's value goes
 * through parameterRefreshCallback to updateGateControls, which ends by refreshing the meter.
 * showCpuWarning has to run before updateGateControls, because both set the same mask and the
 * second applies the fuller rule.
 */
#include "app/ui/panels/InputPanelViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/panels/CategoryAndModelNameViewController.h"
#include "app/ui/panels/PortsPanelViewController.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    // A true value means the gate is off, not on; updateGateControls and updateGateMeter both read
    // it that way.
    constexpr unsigned long gateParameter = 1;
    // Feeds the meter; rebuildPanelContent makes knobs for parameters 0 and 3 and none for this
    // one.
    constexpr unsigned long gainReductionParameter = 2;
    const char* const expressionBypassButtonId = "expressionBypassButton";
    const char* const expressionBypassComboBoxId = "expressionBypassComboBox";
    const char* const portsPanelId = "portsPanelViewController";
    const char* const disabledMaskId = "disabledMask";
} // namespace

void showPortsPanel (velmo::mvc::ViewController& panel)
{
    // The rear panel's definition starts hidden: the port panel shows it while it has no port.
    auto ports = panel.getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().withDefinition ("portsPanelViewController.xml"));
    // A port panel that refused its layout is taken out again before its view is loaded, so the
    // panel is left without that child.
    if (auto rear = std::dynamic_pointer_cast<PortsPanelViewController> (ports); rear != nullptr && rear->isLayoutRefused())
    {
        panel.removeChild (ports);
        return;
    }
    // getOrCreateChild may return a child made earlier; one whose view is already loaded is not
    // attached a second time, so rebuilds can call this repeatedly.
    if (ports != nullptr && ! ports->isViewLoaded())
        panel.loadAndAttachChild (ports, {}, false);
}

InputPanelViewController::InputPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                    const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
    setupController();
}

InputPanelViewController::InputPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                    const juce::Identifier& identifier, const juce::String& viewFile,
                                                    std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupController();
}

InputPanelViewController::~InputPanelViewController() = default;

void InputPanelViewController::setupController()
{
    setPanelSource (InputPort, false);
    connectToBypassParameter();
    // Only the gate's value changes other controls. rebuildPanelContent calls this for each
    // parameter, and the observer in connectToPortModels calls it when the gate's value changes.
    parameterRefreshCallback = [this] (unsigned long index, bool)
    {
        if (index == gateParameter)
            updateGateControls();
    };
}

bool InputPanelViewController::hasInput() const
{
    // An "input" of 0 means that no input is chosen; a missing chain counts the same.
    return chain != nullptr && chain->get<int> ("input") != 0;
}

bool InputPanelViewController::isGateControlDisabled() const
{
    // Without a main model or without the property, gate control counts as available.
    auto* main = mainModel();
    return main != nullptr && main->hasProperty ("inputGateControlDisabled") && main->get<bool> ("inputGateControlDisabled");
}

juce::String InputPanelViewController::getPathText() const
{
    // The stored index counts from 0 and the text from 1: index 2 gives " Path 3".
    const int index = chain != nullptr && chain->hasProperty ("index") ? chain->get<int> ("index") : 0;
    return " Path " + juce::String (index + 1);
}

//==============================================================================
void InputPanelViewController::registerActions()
{
    registerPortPanelActions();
    registerAction ("toggleParameterValue", [this] (const ActionArguments& arguments)
    {
        // Without capacity for gate control the gate stays off, whatever is clicked.
        if (isGateControlDisabled())
        {
            // A lit button stands for a gate that is off. The state is set without a notification,
            // so putting it back does not set off another click action.
            if (auto* button = dynamic_cast<juce::Button*> (arguments.source))
                button->setToggleState (true, juce::dontSendNotification);
            return;
        }
        setParameterValue (parameterTagOf (arguments));
    });
    registerBypassActions ([this] { updateGateControls(); });
}

void InputPanelViewController::connectToPortModels()
{
    const int count = repositoryModel != nullptr ? repositoryModel->getNumParameters() : 0;
    // With a count of 0, count - 1 would be -1 and turn into a huge unsigned bound, so the range
    // is added only from two parameters up.
    if (count > 1)
        addParameterRange ({ 0ul, (unsigned long) (count - 1) }, true);

    if (parameterValues.size() > gateParameter && parameterValues[gateParameter] != nullptr)
    {
        // The node is kept as a member so that disconnectPortModels can take the observers off the
        // very node they were put on, whatever parameterValues holds by then.
        gateNode = parameterValues[gateParameter];
        observeModelNode (gateNode.get(), Observation ("value", Observation::didChangeLate, [this]
        {
            if (parameterRefreshCallback)
                parameterRefreshCallback (gateParameter, false);
            updateBypassSceneModeIcon();
        }), 0);
    }
    // Without an input the port panel replaces the meter, so the value is not followed and
    // observesGainReduction answers false.
    if (hasInput() && parameterValues.size() > gainReductionParameter && parameterValues[gainReductionParameter] != nullptr)
    {
        gainReductionNode = parameterValues[gainReductionParameter];
        observeModelNode (gainReductionNode.get(), Observation ("value", Observation::didChangeLate, [this] { updateGateMeter(); }), 0);
    }
}

// Undoes connectToPortModels. Both node pointers are null afterwards, so a second call finds no
// observers to remove; connectToPortModels sets them again from the new parameters.
void InputPanelViewController::disconnectPortModels()
{
    if (gainReductionNode != nullptr)
        removeModelObservers (gainReductionNode.get());
    gainReductionNode.reset();
    if (gateNode != nullptr)
        removeModelObservers (gateNode.get());
    gateNode.reset();
    clearParameters();
}

void InputPanelViewController::connectToModel()
{
    BasePanelViewController::connectToModel();
    // The first observer lets go of the old input's nodes before the property changes; the second
    // connects to the new input afterwards. This way no observer of this panel stays on a node of
    // the previous input.
    if (chain != nullptr)
        observeModelNodeWithSpecs (chain.get(),
                                   { Observation ("input", Observation::willChangeLate, [this] { disconnectPortModels(); }),
                                     Observation ("input", Observation::didChangeLate,
                                           [this]
                                           {
                                               // The chain's input control may be new.
                                               model = chain->getInputControl (0);
                                               // The parameters come first because
                                               // rebuildPanelContent makes the knobs and sets the
                                               // meter from parameterValues.
                                               connectToPortModels();
                                               rebuildPanelContent();
                                           }) },
                                   0);
    observeBypassParameter ([this] { updateBypassSceneModeIcon(); });
    connectToPortModels();
    // The order matters here: showCpuWarning sets the mask from the capacity flag alone, then
    // updateGateControls sets it again with the gate's state taken in.
    if (auto* main = mainModel())
        observeModelNode (main, Observation ("inputGateControlDisabled", Observation::didChangeLate, [this]
        {
            showCpuWarning();
            updateGateControls();
        }), 0);
    if (gridModel != nullptr)
        observeModelNode (gridModel.get(), Observation ("parameterEditorVisibleSetting", Observation::didChangeLate, [this] { updateParameterEditorButton(); }), 0);
}

void InputPanelViewController::disconnectFromModel()
{
    disconnectPortModels();
    BasePanelViewController::disconnectFromModel();
}

void InputPanelViewController::viewDidLoad()
{
    BasePanelViewController::viewDidLoad();
    if (auto* parameter = repositoryParameterAt (gainReductionParameter))
    {
        // The meter starts at the bottom of its range; updateGateMeter gives it the real level
        // once the content is built.
        const auto range = getMeterRange (*parameter);
        setBarMeterRangeAndValue ("meter", range, range.getStart());
    }
    setupBypassExpressionTypeComboBox (expressionBypassComboBoxId);
}

void InputPanelViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    placeCategoryAndModelNameView();
    updateCategoryAndModelName (title, getPathText(), layout::paletteColour (14), {});
    rebuildPanelContent();
    showCpuWarning();
    setupPanelChrome (expressionBypassButtonId, expressionBypassComboBoxId);
    updateBypassExpressionState (expressionBypassButtonId, expressionBypassComboBoxId);
    layoutHeaderControls (headerComponent ("bypassButton"));
    // Needed even after rebuildPanelContent: without an input that method returns before it runs
    // the refresh callback, so the bypass controls and the mask would not be set.
    updateGateControls();
    updateBypassSceneModeIcon();
    updateParameterEditorButton();
}

void InputPanelViewController::viewDidLayout()
{
    BasePanelViewController::viewDidLayout();
    layoutBypassAndSectionControls (sectionLayoutMode);
    updateHeaderPosition();
    layoutHeaderControls (headerComponent ("bypassButton"));
}

//==============================================================================
void InputPanelViewController::showCpuWarning()
{
    // Shows the warning and the mask together. Hiding the mask here is provisional: with capacity
    // left and the gate off, updateGateControls shows it again.
    const bool disabled = isGateControlDisabled();
    for (const char* id : { "inputGateCpuWarning", disabledMaskId })
        if (auto* component = headerComponent (id))
            component->setVisible (disabled);
}

void InputPanelViewController::rebuildPanelContent()
{
    // The old knobs go first in either case, so none is left behind the port panel and none is
    // made twice.
    removeParameterViewControllers();
    if (! hasInput())
    {
        showPortsPanel (*this);
        return;
    }
    if (auto ports = findChild (portsPanelId))
        removeChild (ports);
    createKnobView (0);
    createKnobView (3);
    updateGateMeter();
    // Brings the controls that depend on parameter values up to date at once, since the observers
    // run only on a later change.
    if (parameterRefreshCallback)
        for (unsigned long i = 0; i < parameterValues.size(); ++i)
            parameterRefreshCallback (i, false);
}

void InputPanelViewController::createKnobView (unsigned long index)
{
    // A model with fewer parameters, or a gap in the list, simply gets no knob at this place.
    if (index >= parameterValues.size() || parameterValues[index] == nullptr)
        return;
    auto* parameter = parameterValues[index]->getRepositoryParameter();
    // The knob is bound to the index the repository parameter gives for itself, and to the list
    // position when there is none. A negative index becomes 0 before the unsigned cast.
    const auto parameterIndex = parameter != nullptr ? (unsigned long) std::max (0, parameter->get<int> ("index")) : index;
    // The same text names the child and the container it goes into: index 3 gives "parameter3".
    const auto id = "parameter" + juce::String ((juce::uint64) index);
    auto made = std::make_shared<KnobViewController> (InputPort, parameterIndex, getManager(), this, juce::Identifier (id), "inputKnobView.xml");
    made->setContainer (id);
    addAndShowChild (made, {});
}

void InputPanelViewController::updateGateControls()
{
    const bool off = gateNode != nullptr && gateNode->get<bool> ("value");
    const bool expression = bypassParameter != nullptr && bypassParameter->getExpression() > 0;
    const bool disabled = isGateControlDisabled();
    // Of the plain bypass button and the pedal version, one gets true and the other false,
    // depending on whether a pedal is assigned. Both get the same off state, which is also true
    // while capacity is lacking.
    updateBypassButtons (! expression, disabled || off);
    updateExpressionBypassButtons (expression, disabled || off);
    auto* grid = gridState();
    const bool assigning = grid != nullptr && grid->isExpAssignmentSelected();
    if (auto* mask = headerComponent (disabledMaskId))
        mask->setVisible (disabled || (off && ! assigning));
    updateGateMeter();
}

void InputPanelViewController::updateGateMeter()
{
    float level = 0.0f;
    // A gate that is off reduces nothing, so the level stays 0 and the parameter's last value is
    // not read.
    const bool off = gateNode != nullptr && gateNode->get<bool> ("value");
    if (! off && parameterValues.size() > gainReductionParameter && parameterValues[gainReductionParameter] != nullptr)
        level = (float) parameterValues[gainReductionParameter]->get<double> ("value");
    // Without a repository parameter there is no range, so the bar stays as it is, but the label
    // below still gets the level.
    if (auto* parameter = repositoryParameterAt (gainReductionParameter))
        setBarMeterRangeAndValue ("meter", getMeterRange (*parameter), level);
    setDecibelLabel ("meterValue", level);
}

void InputPanelViewController::updateBypassSceneModeIcon()
{
    // Scene mode is shown only while no pedal controls the bypass; with a pedal assigned the icon
    // stays hidden even if "sceneMode" is set.
    const bool on = bypassParameter != nullptr && bypassParameter->getExpression() == noPedal && bypassParameter->get<bool> ("sceneMode");
    if (auto* icon = headerComponent ("bypassSceneModeIcon"))
        icon->setVisible (on);
}
} // namespace velmo::malvor::common
