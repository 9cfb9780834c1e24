/*
 * Edits either the splitter or the mixer of a chain pair. Construction takes the side from the
 * grid's selected point, and the parameters and the chain's first split control point follow from
 * it. Actions then either write parameter values or move the grid's selection, while observers on
 * the bypass and parameter nodes refresh the icons, masks and toggles. The parameter controls are
 * built when the panel appears, and their enabled state asks the grid whether an unplaced point is
 * selected.
 */
#include "app/ui/panels/SplitterMixerPanelViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/StateServices.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "app/ui/panels/parameters/ThreeWaySwitchViewController.h"
#include "app/ui/panels/parameters/TwoWaySwitchViewController.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GridMessageSender.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    constexpr const char* expressionButtonId = "expressionBypassButton";
    constexpr const char* expressionComboBoxId = "expressionBypassComboBox";
    // Negative, so that neither home can be mistaken for a placed column, which
    // selectSplitMixPoint() takes to be 0 or more.
    constexpr int unplacedSplitColumn = -3;
    constexpr int unplacedMixColumn = -2;
    constexpr int numQuickTypes = 5;

    // A null node and a void property both read as 0, so callers can't tell a missing value from a
    // stored 0; getPairLabel() without a chain therefore gives " 1/2".
    int intOf (const velmo::mvc::ModelNode* node, const char* property)
    {
        if (node == nullptr)
            return 0;
        const auto value = node->get (property);
        return value.isVoid() ? 0 : (int) value;
    }
} // namespace

SplitterMixerPanelViewController::SplitterMixerPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                    const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
    connectToSelectedPoint();
}

SplitterMixerPanelViewController::SplitterMixerPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                    const juce::Identifier& identifier, const juce::String& viewFile,
                                                                    std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    connectToSelectedPoint();
}

SplitterMixerPanelViewController::~SplitterMixerPanelViewController()
{
    splitControlPoint.reset();
}

// Both constructors run this, so modelType and splitControlPoint reflect the selection at that
// moment and don't follow later selection changes by themselves.
void SplitterMixerPanelViewController::connectToSelectedPoint()
{
    auto* grid = gridState();
    // Placed and unplaced split points both choose the splitter; any other selection, or no grid,
    // falls to the mixer.
    const bool split = grid != nullptr && (grid->isSplitPointSelected() || grid->isUnsetSplitPointSelected());
    setPanelSource (split ? Splitter : Mixer, true);
    const int count = repositoryModel != nullptr ? repositoryModel->getNumParameters() : 0;
    // With 6 parameters the range passed is { 0, 4 }. The test also keeps the subtraction
    // positive: for a count of 1, -1 would wrap to a huge number in the unsigned cast.
    if (count > 2)
        addParameterRange ({ 0ul, (unsigned long) (count - 2) }, true);
    connectToBypassParameter();
    // Stays null when the chain is missing or has no split control point, so users of the member
    // test it first.
    splitControlPoint = chain != nullptr && chain->getNumSplitControlPoints() > 0 ? chain->getSplitControlPoint (0) : nullptr;
}

bool SplitterMixerPanelViewController::showsHeaderExtras() { return false; }

juce::String SplitterMixerPanelViewController::getPairLabel() const
{
    return intOf (chain.get(), "index") == 0 ? " 1/2" : " 3/4";
}

bool SplitterMixerPanelViewController::isUnplacedPointSelected() const
{
    auto* grid = gridState();
    return grid != nullptr && (grid->isUnsetSplitPointSelected() || grid->isUnsetMixPointSelected());
}

//==============================================================================
void SplitterMixerPanelViewController::registerActions()
{
    registerMenuActions ([] { return (unsigned) assignExpressionPedalMenuItem; });
    registerAction ("selectSplitPoint", [this] (const ActionArguments&) { selectSplitMixPoint (true); });
    registerAction ("selectMixPoint", [this] (const ActionArguments&) { selectSplitMixPoint (false); });
    registerAction ("setQuickSplitMixType", [this] (const ActionArguments& arguments)
    {
        // The pressed button's tag is the quick type. Without a source the tag is -1, which
        // setQuickSplitMixType() turns away.
        const auto tag = arguments.source != nullptr ? getNodeTag (*arguments.source) : -1;
        setQuickSplitMixType ((int) tag);
    });
    registerAction ("setModelBypass", [this] (const ActionArguments&) { toggleBypass(); });
    registerAction ("toggleParameterValue", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments)); });
    // Builds one handler per fixed value. The value is captured by copy because the handler is
    // called long after this function has returned.
    const auto setTo = [this] (int value) { return [this, value] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), value); }; };
    registerAction ("setParameterValueOn", setTo (1));
    // Two-way and three-way switches share these handlers: On and Mid both write 1, Off and Min
    // both write 0, and Max writes 2.
    registerAction ("setParameterValueMid", setTo (1));
    registerAction ("setParameterValueOff", setTo (0));
    registerAction ("setParameterValueMin", setTo (0));
    registerAction ("setParameterValueMax", setTo (2));
    const auto chosen = [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), arguments.value); };
    registerAction ("chooseParameterValue", chosen);
    registerAction ("setParameterValue", chosen);
    registerAction ("setParameterValueFromText", [this] (const ActionArguments& arguments)
    { setParameterValue (parameterTagOf (arguments), arguments.value.toString()); });
    registerBypassActions ([this] { updateDisabledState(); });
}

void SplitterMixerPanelViewController::connectToModel()
{
    BasePanelViewController::connectToModel();
    if (sceneBypass != nullptr)
        observeModelNode (sceneBypass.get(), Observation ("bypass", Observation::didChangeLate, [this]
        {
            updateDisabledState();
            updateBypassSceneModeIcon();
        }), 0);
    observeBypassParameter ([this] { updateBypassSceneModeIcon(); });
    // Each observer captures its own copy of i, so a change refreshes just the toggles of that
    // parameter. Null entries are skipped without shifting the index.
    for (unsigned long i = 0; i < parameterValues.size(); ++i)
        if (auto node = parameterValues[i])
            observeModelNode (node.get(), Observation ("value", Observation::didChangeLate, [this, i] { updateToggledStates (i); }), 0);
}

//==============================================================================
void SplitterMixerPanelViewController::selectSplitMixPoint (bool split)
{
    auto* grid = gridState();
    if (grid == nullptr)
        return;
    const auto selected = grid->getSelectedPoint();
    auto selectedChain = selected.first >= 0 ? grid->getChainAt ((std::uint64_t) selected.first) : nullptr;
    // The pair's two chains are told apart by the parity of the chain's "index". A negative
    // selection finds no chain and is treated as even.
    const bool odd = selectedChain != nullptr && (intOf (selectedChain.get(), "index") % 2) != 0;
    if (splitControlPoint != nullptr)
    {
        // A negative column means the point is not placed, and control falls through to the
        // unplaced home below.
        const int column = intOf (splitControlPoint.get(), split ? "split" : "mix");
        if (column >= 0)
        {
            // Placed points are selected on the even chain: with the odd chain at position 1
            // selected and a column of 4, this gives { 0, 4 }; from position 0 the position stays.
            grid->setSelectedPoint ({ odd ? selected.first - 1 : selected.first, column });
            return;
        }
    }
    // The mirror case, on the odd chain: from the even chain at position 0 the split point gives {
    // 1, -3 } and the mix point { 1, -2 }; from position 1 the position stays.
    grid->setSelectedPoint ({ odd ? selected.first : selected.first + 1, split ? unplacedSplitColumn : unplacedMixColumn });
}

// The order matters: the fit check runs before anything is written, so a refused type leaves the
// control point, the device and the selection as they were.
void SplitterMixerPanelViewController::setQuickSplitMixType (int type)
{
    if (splitControlPoint == nullptr || type < 0 || type >= numQuickTypes)
        return;
    auto* grid = gridState();
    auto* main = mainState();
    if (grid == nullptr)
        return;
    const int pair = intOf (chain.get(), "index");
    const auto [split, mix] = program::SplitControlPoint::getQuickSplitMixPoints (type);
    // The clamp keeps a negative pair index from wrapping in the unsigned cast; -1 becomes 0.
    if (! grid->splitMixFits (split, mix, (std::uint64_t) std::max (0, pair)))
    {
        services::post ("showOutOfResourcesAlertNotification");
        return;
    }
    splitControlPoint->setQuickSplitMixType (type);
    // Without a main state the message is skipped, but the control point and the selection still
    // change.
    if (main != nullptr)
        GridMessageSender (main->getUsbController()).updateSplitControlPoints ((std::uint32_t) std::max (0, pair), split, mix);
    // Must follow the write above, because the selection takes its column from the control point.
    // Passing modelType keeps the side this panel edits selected.
    selectSplitMixPoint (modelType == Splitter);
}

//==============================================================================
void SplitterMixerPanelViewController::updateSectionButton (const juce::String& buttonId, const juce::String& caption, bool selected)
{
    if (auto* button = dynamic_cast<juce::Button*> (headerComponent (buttonId)))
    {
        button->setButtonText (caption + getPairLabel());
        // Without a notification, setting the state from code doesn't reach the button's listeners
        // as if the user had pressed it.
        button->setToggleState (selected, juce::dontSendNotification);
    }
    // The line is found by the button's id plus a suffix, such as "splitterButtonHorizontalLine",
    // so renaming a button means renaming its line too.
    if (auto* line = headerComponent (buttonId + "HorizontalLine"))
        line->setVisible (selected);
}

void SplitterMixerPanelViewController::updateDisabledState()
{
    updateBypassExpressionControls();
    // The mask follows the selected point alone; bypass shows through the expression controls
    // updated above.
    if (auto* mask = headerComponent ("disabledMask"))
        mask->setVisible (isUnplacedPointSelected());
}

void SplitterMixerPanelViewController::updateBypassSceneModeIcon()
{
    // The icon needs all three: a bypass parameter, no expression on it, and its scene mode on.
    // The null test has to stay first.
    if (auto* icon = headerComponent ("bypassSceneModeIcon"))
        icon->setVisible (bypassParameter != nullptr && bypassParameter->hasNoExpression() && bypassParameter->get<bool> ("sceneMode"));
}

//==============================================================================
void SplitterMixerPanelViewController::viewDidLoad()
{
    BasePanelViewController::viewDidLoad();
    setupBypassExpressionTypeComboBox (expressionComboBoxId);
}

void SplitterMixerPanelViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    // The lit tab follows modelType, not the grid's selection, so it names the side whose
    // parameters are shown below.
    updateSectionButton ("splitterButton", "Splitter", modelType == Splitter);
    updateSectionButton ("mixerButton", "Mixer", modelType != Splitter);
    updateDisabledState();
    updateBypassSceneModeIcon();

    // Shown again, the panel makes its controls afresh.
    removeParameterViewControllers();
    const auto shown = getDisplayParameters();
    // A skipped entry still uses up its number, so the parameter at position 3 lands in
    // "parameter3" even when an earlier one is missing.
    for (unsigned long i = 0; i < shown.size(); ++i)
    {
        auto* parameter = shown[i] != nullptr ? shown[i]->getRepositoryParameter() : nullptr;
        if (parameter == nullptr)
            continue;
        setParameterComponentVisible (i, true);
        // Two numbers are in play: index is the parameter's place in the model and goes to the
        // control, while i is the place in the view and names the container and the child.
        const auto index = (unsigned long) std::max (0, parameter->get<int> ("index"));
        const juce::Identifier id ("parameter" + juce::String ((juce::uint64) i) + "ViewController");
        auto& manager = getManager();
        std::shared_ptr<ParameterViewController> made;
        // A switch with any step count other than 2 becomes a three-way switch, and a parameter
        // that is no switch becomes a knob.
        if (parameter->isSwitch() && parameter->get<int> ("steps") == 2)
            made = std::make_shared<TwoWaySwitchViewController> (modelType, index, manager, this, id, "parameterView.xml");
        else if (parameter->isSwitch())
            made = std::make_shared<ThreeWaySwitchViewController> (modelType, index, manager, this, id, "parameterView.xml");
        else
            made = std::make_shared<KnobViewController> (modelType, index, manager, this, id, "parameterView.xml");
        // Asks the grid at each call instead of storing the answer, so placing the point later
        // needs no new control.
        made->enabledPredicate = [this] { return ! isUnplacedPointSelected(); };
        made->setContainer ("parameter" + juce::String ((juce::uint64) i));
        addAndShowChild (made, {});
    }
    setupPanelChrome (expressionButtonId, expressionComboBoxId);
    updateBypassExpressionState (expressionButtonId, expressionComboBoxId);
}

void SplitterMixerPanelViewController::viewDidLayout()
{
    BasePanelViewController::viewDidLayout();
    // The same two calls end viewDidAppear(), so a layout without a new appearance refreshes the
    // expression controls too.
    setupPanelChrome (expressionButtonId, expressionComboBoxId);
    updateBypassExpressionState (expressionButtonId, expressionComboBoxId);
    updateHeaderPosition();
    layoutBypassAndSectionControls (0);
}
} // namespace velmo::malvor::common
