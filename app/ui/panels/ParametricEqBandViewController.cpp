/*
 * Edits one band of a parametric EQ through a type control, three knobs and an on switch, which
 * stand for five neighbouring entries of the slot's parameter list. The band number is read at
 * construction and fixes those entries for the object's life. Appearing makes the controls if the
 * list reaches that far and then refreshes every parameter; later changes of type and on arrive
 * through parameterRefreshCallback. The masks are worked out from the current state each time
 * instead of being switched step by step, so the order in which changes arrive does not matter.
 */
#include "app/ui/panels/ParametricEqBandViewController.h"

#include "app/modelRepo/Model.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/ui/eq/EqFilterTypeMenuItem.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "app/ui/panels/parameters/ParametricEqBandTypeViewController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/TextButton.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    // Offsets within a band's five parameters, which parameterOf adds to band * 5: the frequency
    // of band 2, counted from 0, is entry 11. hasBand tests offset 4 as the last one, so a new or
    // reordered place means changing both of those functions.
    enum Place : unsigned long
    {
        gainPlace = 0,
        frequencyPlace = 1,
        qPlace = 2,
        typePlace = 3,
        onPlace = 4
    };
} // namespace

ParametricEqBandViewController::ParametricEqBandViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
    setupController();
}

ParametricEqBandViewController::ParametricEqBandViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                const juce::Identifier& identifier, const juce::String& viewFile,
                                                                std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupController();
}

ParametricEqBandViewController::~ParametricEqBandViewController() = default;

// Shared by both constructors. A negative selection is taken as band 0, while one too large is
// kept and makes hasBand() false.
void ParametricEqBandViewController::setupController()
{
    setPanelSource (SlotModel, true);
    // Taken once: the panel makes a new strip when the selection changes.
    band = gridSlotModel != nullptr ? std::max (0, gridSlotModel->get<int> ("selectedEqBand")) : 0;
    const int count = repositoryModel != nullptr ? repositoryModel->getNumParameters() : 0;
    // With fewer than two parameters count - 2 would be negative and become a huge unsigned bound,
    // so a short list adds nothing.
    if (count > 2)
        addParameterRange ({ 0ul, (unsigned long) (count - 2) }, true);

    // Receives list indices for the whole block and answers only to this band's type and on
    // parameters. For band 1 those are 8 and 9; other indices pass without effect.
    parameterRefreshCallback = [this] (unsigned long index, bool)
    {
        if (! hasBand())
            return;
        if (index == parameterOf (onPlace))
        {
            // The switch only mirrors the value here; without dontSendNotification, setting it
            // could fire its own action and write the parameter again.
            if (auto button = findComponent<velmo::layout::DrawableSwitch> (bandBypassButtonId))
                button->setToggleState (static_cast<bool> (parameterValues[index]->get ("value")), juce::dontSendNotification);
            updateMasks();
        }
        else if (index == parameterOf (typePlace))
            refreshType();
    };
}

// A band past the list reads as a peak filter, which also makes isPassType() false for it.
int ParametricEqBandViewController::getBandType() const
{
    return hasBand() ? static_cast<int> (getParameterIntValue (parameterOf (typePlace))) : eqFilterTypes::peak;
}

bool ParametricEqBandViewController::isPassType() const
{
    const int type = getBandType();
    return type == eqFilterTypes::highPass || type == eqFilterTypes::lowPass;
}

//==============================================================================
void ParametricEqBandViewController::registerActions()
{
    // The menu is given the component that asked for it, because showTypeMenu reads both its name
    // and its tag.
    registerAction ("showTypeMenu", [this] (const ActionArguments& arguments) { showTypeMenu (arguments.source); });
    // The parameter to write is taken from the tag of the control that sent the action, so
    // controls must carry list indices as tags.
    registerAction ("setParameterValue", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), arguments.value); });
    registerAction ("setParameterValueFromText",
                    [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), arguments.value.toString()); });
}

// The bypass is watched even when the band does not exist. Of the band's parameters only type and
// on are watched here, since they decide what the strip masks.
void ParametricEqBandViewController::connectToModel()
{
    BasePanelViewController::connectToModel();
    if (sceneBypass != nullptr)
        observeModelNode (sceneBypass.get(), Observation ("bypass", Observation::didChangeLate, [this] { updateMasks(); }), 0);
    if (! hasBand())
        return;
    for (const auto place : { typePlace, onPlace })
        observeParameterValue (parameterOf (place));
}

// Gives the on switch its parameter's list index as a tag: band 3 gets 3 * 5 + 4 = 19.
void ParametricEqBandViewController::viewDidLoad()
{
    BasePanelViewController::viewDidLoad();
    if (auto* button = headerComponent (bandBypassButtonId))
        if (auto* node = dynamic_cast<velmo::layout::NodeComponent*> (button))
            node->setTag ((std::int64_t) parameterOf (onPlace));
}

// The controls have to exist before the refresh loop, because refreshType looks up the type
// control and the knobs as children and skips those it cannot find.
void ParametricEqBandViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    if (hasBand())
        makeControls();
    updateMasks();
    for (unsigned long i = 0; i < parameterValues.size(); ++i)
    {
        willRefreshParameter (i, false);
        if (parameterRefreshCallback)
            parameterRefreshCallback (i, false);
        didRefreshParameter (i, false);
    }
    auto* grid = gridState();
    // Hidden while an expression assignment is selected, and for a band the list does not reach.
    if (auto* button = headerComponent (bandBypassButtonId))
        button->setVisible (hasBand() && ! (grid != nullptr && grid->isExpAssignmentSelected()));
}

//==============================================================================
std::shared_ptr<KnobViewController> ParametricEqBandViewController::makeKnob (const char* name, unsigned long which, const char* containerId,
                                                                            const char* title)
{
    // Call only while hasBand() holds: the list is indexed without a check. The knob is bound by
    // the repository's index, or by the list index when the repository has no such parameter.
    auto* parameter = parameterValues[parameterOf (which)]->getRepositoryParameter();
    const auto index = parameter != nullptr ? (unsigned long) std::max (0, parameter->get<int> ("index")) : parameterOf (which);
    auto knob = std::make_shared<KnobViewController> (SlotModel, index, getManager(), this, juce::Identifier (name), "parametricEqKnobView.xml");
    knob->setContainer (containerId);
    addAndShowChild (knob, {});
    // Bands count from 0 inside and from 1 on screen, so band 0 shows "1: GAIN".
    knob->setLabelText (ParameterViewController::nameLabelId, juce::String (band + 1) + ": " + title, false);
    return knob;
}

// Requires hasBand(), which viewDidAppear tests first.
void ParametricEqBandViewController::makeControls()
{
    auto gain = makeKnob ("gainViewController", gainPlace, "gainContainer", "GAIN");
    makeKnob ("frequencyViewController", frequencyPlace, "frequencyContainer", "FREQUENCY");
    auto q = makeKnob ("qViewController", qPlace, "qContainer", "Q");
    // A high or low pass has no gain and no Q: their knobs are masked and show the defaults.
    for (const auto& knob : { gain, q })
    {
        // The knobs are already shown when they get these predicates, so both are refreshed by
        // hand afterwards. The predicates ask for the type at each call and need not be set again
        // when it changes.
        knob->enabledPredicate = [this] { return ! isPassType(); };
        knob->showDefaultPredicate = [this] { return isPassType(); };
        knob->refreshControl (true);
        knob->updateDisabledMask();
    }

    auto* parameter = parameterValues[parameterOf (typePlace)]->getRepositoryParameter();
    const auto index = parameter != nullptr ? (unsigned long) std::max (0, parameter->get<int> ("index")) : parameterOf (typePlace);
    auto type = std::make_shared<ParametricEqBandTypeViewController> (SlotModel, index, getManager(), this, juce::Identifier (typeControllerName),
                                                                      typeViewFile);
    type->setContainer ("typeContainer");
    addAndShowChild (type, {});
    type->setLabelText (ParameterViewController::nameLabelId, juce::String (band + 1) + ": TYPE", false);
}

// Going from a peak to a high pass changes the label and icon, shows the gain and Q masks and
// turns those two knobs to their defaults; the frequency knob is left alone.
void ParametricEqBandViewController::refreshType()
{
    const auto types = getEqFilterTypeMenuItems();
    const int type = getBandType();
    // A type outside the menu's list keeps the old label and icon, but the masks and knobs below
    // are still brought up to date.
    if (auto control = std::dynamic_pointer_cast<ParametricEqBandTypeViewController> (findChild (typeControllerName));
        control != nullptr && type >= 0 && type < (int) types.size())
        control->showType (types[(size_t) type].label, types[(size_t) type].iconFile);
    updateMasks();
    for (const char* name : { "gainViewController", "qViewController" })
        if (auto knob = std::dynamic_pointer_cast<KnobViewController> (findChild (name)))
        {
            knob->refreshControl (true);
            knob->updateDisabledMask();
        }
}

// The strip mask and the column masks exclude each other: band off shows only the first, band on
// with a low pass only the other two. Assignment mode or bypass clears them all.
void ParametricEqBandViewController::updateMasks()
{
    auto* grid = gridState();
    const bool assigning = grid != nullptr && grid->isExpAssignmentSelected();
    const bool shown = ! assigning && ! (sceneBypass != nullptr && isBypassed()) && hasBand();
    // shown already includes hasBand(), and the short circuit keeps the list from being read past
    // its end.
    const bool on = shown && static_cast<bool> (parameterValues[parameterOf (onPlace)]->get ("value"));
    const bool pass = shown && on && isPassType();
    if (auto* mask = headerComponent (disabledMaskId))
        mask->setVisible (shown && ! on);
    for (const char* id : { gainMaskId, qMaskId })
        if (auto* mask = headerComponent (id))
            mask->setVisible (pass);
}

//==============================================================================
void ParametricEqBandViewController::fillTypeMenu (juce::PopupMenu& menu)
{
    // An entry's position is its filter type number. showTypeMenu turns the choice back into a
    // type by position, so the order must not change.
    const int current = getBandType();
    const auto types = getEqFilterTypeMenuItems();
    for (size_t t = 0; t < types.size(); ++t)
        layout::addMalvorMenuItem (menu, getMenuItemStyle (types[t].itemName), types[t].label, (int) t == current, true, {});
}

// Does nothing but log when the type control has not been made, and nothing at all when its view
// has no button to hang the menu on.
void ParametricEqBandViewController::showTypeMenu (juce::Component* source)
{
    auto control = findChild (typeControllerName);
    if (control == nullptr)
    {
        VELMO_LOG_ERROR (juce::String ("CANNOT FIND CHILD VIEW CONTROLLER: ") + typeControllerName);
        return;
    }
    auto view = control->getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    auto button = tree != nullptr ? tree->getComponent<velmo::layout::TextButton> (ParametricEqBandTypeViewController::buttonId) : nullptr;
    if (button == nullptr)
        return;
    // When the caret opened the menu, the button takes over its state silently, so its own action
    // does not run as well.
    if (auto* caret = dynamic_cast<juce::Button*> (source); caret != nullptr && source->getName() == ParametricEqBandTypeViewController::caretId)
        button->setToggleState (caret->getToggleState(), juce::dontSendNotification);

    // The type the menu writes is the one its button stands for: its tag, the type parameter.
    const auto target = source != nullptr ? (unsigned long) getNodeTag (*source) : parameterOf (typePlace);
    // The choice arrives later, when this strip may have been replaced by one for another band.
    // The weak pointer then fails to lock and the strip is not touched; target is captured by
    // value, so the source component is not needed either.
    std::weak_ptr<bool> alive = aliveToken;
    showToggleButtonMenu (*button, getDefaultMenuOptions().withTargetComponent (button.get()), "malvorMenu",
                          [this] (juce::PopupMenu& menu) { fillTypeMenu (menu); },
                          [this, alive, target] (int chosen)
                          {
                              // The menu reports 0 when dismissed and counts entries from 1:
                              // choosing the third entry writes step 2.
                              if (alive.lock() != nullptr && chosen > 0)
                                  setParameterStep (target, chosen - 1);
                          });
}
} // namespace velmo::malvor::common
