/*
 * Drives the panel of a block that loads impulse responses, with one channel or two. Button
 * actions write to the parameters and to the grid and slot models, and the observers set up in
 * connectToModel turn the resulting changes into view updates. Trying out IRs rests on two texts
 * in the grid model, the auditioned key and the key it replaces, which picking, stepping, saving,
 * cancelling and leaving the panel all share. A change of page or channel goes through
 * rebuildParameterViews, which refreshes the followed parameters first and then makes the knobs.
 * The parameter refresh, page and channel callbacks are optional hooks, tested before each call.
 */
#include "app/ui/panels/IrLoaderPanelViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/panels/CustomIrBrowserViewController.h"
#include "app/ui/panels/IrLoaderParameterIndices.h"
#include "app/ui/panels/parameters/ParameterViewController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    constexpr unsigned blockMenu = 507;
    /** Channel colours: the first IR purple, the second yellow, the shared knobs white. */
    constexpr int firstChannelKnobColour = 21;
    // These three numbers are palette indices, resolved by layout::paletteColour in
    // rebuildParameterViews, and used for dual loaders only.
    constexpr int secondChannelKnobColour = 28;
    constexpr int sharedKnobColour = 14;
    // In a dual loader the indices below this one take their channel's colour: 15 is still
    // coloured by channel, 16 is white on both.
    constexpr unsigned long firstSharedParameter = 16;
    // Outside the second set this parameter does not take the view its place in the list would
    // give it, but the last one of the page.
    constexpr int lastParameterOfSecondPage = 21;

    const char* const expressionBypassButtonId = "expressionBypassButton";
    const char* const expressionBypassComboBoxId = "expressionBypassComboBox";

    // A null item and an item without a key both give an empty string, so callers must rule out
    // the empty key before comparing it with a text that may be empty too.
    juce::String keyOf (const std::shared_ptr<velmo::mvc::ModelNode>& item)
    {
        return item != nullptr && item->hasProperty ("key") ? item->get ("key").toString() : juce::String();
    }
} // namespace

IrLoaderPanelViewController::IrLoaderPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                          const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
    connectToSelectedSlot();
}

IrLoaderPanelViewController::IrLoaderPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                          const juce::Identifier& identifier, const juce::String& viewFile,
                                                          std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    connectToSelectedSlot();
}

IrLoaderPanelViewController::~IrLoaderPanelViewController()
{
    // The animations' callbacks reach this panel; they end before it does.
    endAnimations();
}

// Makes the selected slot the panel's source and adds its parameters. Both constructors run this,
// so the range and the bypass parameter are asked for in one place.
void IrLoaderPanelViewController::connectToSelectedSlot()
{
    setPanelSource (SlotModel, true);
    // The block's last two parameters (mute and bypass) have no view.
    const auto block = getSourceModel();
    const auto count = block != nullptr ? (unsigned long) block->getNumParameters() : 0ul;
    // The test also keeps the unsigned subtraction from wrapping: a block with 2 parameters adds
    // no range, one with 24 adds { 0, 22 }.
    if (count > 2)
        addParameterRange ({ 0ul, count - 2 }, true);
    connectToBypassParameter();
}

bool IrLoaderPanelViewController::isDualLoader() const { return repositoryModel != nullptr && repositoryModel->isDualIrLoader(); }

// A single loader of the second set has one page. Everything else has two, including the case
// where no repository model is known.
unsigned long IrLoaderPanelViewController::getNumberOfPages()
{
    const bool onePage = repositoryModel != nullptr && repositoryModel->isSingleIrLoader() && repositoryModel->isIrLoaderSecondSet();
    return onePage ? 1 : 2;
}

// These indices get a value observer in connectToModel and are refreshed in this order by each
// rebuild, bypass first. An index added here therefore needs handling in the refresh callbacks as
// well.
std::vector<unsigned long> IrLoaderPanelViewController::getFollowedParameters() const
{
    if (isDualLoader())
        return { firstBypassParameter, secondBypassParameter, firstInvertParameter, firstIrParameter, secondInvertParameter, secondIrParameter };
    return { firstBypassParameter, firstInvertParameter, firstIrParameter };
}

//==============================================================================
juce::String IrLoaderPanelViewController::gridText (const char* property) const
{
    // A missing grid model and an unset property both read as empty text, which is why callers
    // test for an audition with isNotEmpty alone.
    const auto value = gridModel != nullptr ? gridModel->get (property) : juce::var();
    return value.isVoid() ? juce::String() : value.toString();
}

void IrLoaderPanelViewController::setGridText (const char* property, const juce::String& text)
{
    if (gridModel != nullptr)
        gridModel->set<juce::String> (property, text);
}

bool IrLoaderPanelViewController::gridFlag (const char* property) const
{
    const auto value = gridModel != nullptr ? gridModel->get (property) : juce::var();
    return ! value.isVoid() && static_cast<bool> (value);
}

// The key of the IR held by a parameter. An index out of range, a missing value node and a value
// that is not a string all count as no IR loaded.
juce::String IrLoaderPanelViewController::getIrKey (unsigned long index) const
{
    if (index >= parameterValues.size() || parameterValues[index] == nullptr)
        return {};
    const auto value = parameterValues[index]->get ("value");
    return value.isString() ? value.toString() : juce::String();
}

// The result is 0 or 1 whatever the slot holds: a single loader, a missing slot, an unset property
// and a stored 2 all give 0.
int IrLoaderPanelViewController::getSelectedIrChannel() const
{
    if (! isDualLoader() || gridSlotModel == nullptr)
        return 0;
    const auto value = gridSlotModel->get ("selectedIrLoaderChannel");
    return ! value.isVoid() && static_cast<int> (value) == 1 ? 1 : 0;
}

// Only writes the property. The observer in connectToModel then runs the channel callback and
// rebuilds the knobs, so callers need not refresh the view themselves.
void IrLoaderPanelViewController::selectIrChannel (int channel)
{
    if (gridSlotModel != nullptr)
        gridSlotModel->set ("selectedIrLoaderChannel", channel);
}

// Writes through the main state's grid model and does nothing if a link of that chain is missing.
// The views move in updateIrListLayout, which follows this property.
void IrLoaderPanelViewController::setIrListVisible (bool visible)
{
    auto* main = getMainStateController();
    auto* grid = main != nullptr ? main->getGridStateController() : nullptr;
    if (auto* model = grid != nullptr ? grid->getGridModel() : nullptr)
        model->set ("irLoaderListVisible", visible);
}

void IrLoaderPanelViewController::disableGridIrAuditioning()
{
    if (auto* grid = gridState())
        grid->disableIrAuditioning();
}

bool IrLoaderPanelViewController::hasParameterWithoutPedal (unsigned long index) const
{
    auto source = getSourceModel();
    // Clamping matters because the count is cast to unsigned: a negative one would become huge and
    // let every index through.
    if (source == nullptr || index >= (unsigned long) std::max (0, source->getNumParameters()))
        return false;
    auto parameter = source->getParameter ((int) index);
    return parameter != nullptr && parameter->hasNoExpression();
}

bool IrLoaderPanelViewController::isSceneModeParameter (unsigned long index) const
{
    auto source = getSourceModel();
    // The left side must stay first: it establishes that the source and the parameter exist before
    // the right side dereferences them.
    return hasParameterWithoutPedal (index) && source->getParameter ((int) index)->get<bool> ("sceneMode");
}

std::shared_ptr<juce::Component> IrLoaderPanelViewController::part (const juce::String& id) const
{
    return findComponent<juce::Component> (id);
}

// An id the view does not have is ignored, so the same calls serve view files with different
// parts.
void IrLoaderPanelViewController::showPart (const juce::String& id, bool visible) const
{
    if (auto component = part (id))
        component->setVisible (visible);
}

// Shows a state without notifying the button's listeners, so that reflecting the model does not
// act like a click and write back to it.
void IrLoaderPanelViewController::setToggle (const juce::String& id, bool on) const
{
    if (auto* button = dynamic_cast<juce::Button*> (part (id).get()))
        button->setToggleState (on, juce::dontSendNotification);
}

// Works only on layout nodes that have a style; other components are left as they are. The colours
// are all set before the single repaint.
void IrLoaderPanelViewController::setStyleColours (const juce::String& componentId,
                                                   std::initializer_list<std::pair<const char*, juce::Colour>> colours)
{
    auto component = part (componentId);
    auto* node = dynamic_cast<velmo::layout::NodeComponent*> (component.get());
    auto* style = node != nullptr ? node->getComponentStyle() : nullptr;
    if (style == nullptr)
        return;
    for (const auto& [name, colour] : colours)
        style->setColour (name, colour);
    component->repaint();
}

juce::Component* IrLoaderPanelViewController::hostComponent (const juce::String& id) const
{
    // The panel host's own view ("gridModelParametersView" and its container); a panel shown
    // elsewhere has none.
    auto* host = getParent();
    auto view = host != nullptr && host->isViewLoaded() ? host->getView() : nullptr;
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    // The returned pointer owns nothing and may be null, so callers test it and use it at once
    // rather than keep it.
    return tree != nullptr && tree->hasComponent (id) ? tree->findComponent (id).get() : nullptr;
}

//==============================================================================
void IrLoaderPanelViewController::registerActions()
{
    BasePanelViewController::registerActions();

    registerAction ("toggleParamEditorInGigview", [this] (const ActionArguments&) { toggleParameterEditorInGigview(); });
    registerAction ("cancelSelection", [this] (const ActionArguments&) { cancelSelection(); });
    registerAction ("saveSelection", [this] (const ActionArguments&) { saveSelection(); });
    registerAction ("showMenu", [this] (const ActionArguments& arguments) {
        if (auto* button = menuButtonOf (arguments))
            showMenu (*button, blockMenu, {});
    });
    registerAction ("setModelBypass", [this] (const ActionArguments&) { toggleBypass(); });
    // This action names only the parameter, while the four below also supply the value: true,
    // false, the control's own value, or that value as text.
    registerAction ("toggleParameterValue", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments)); });
    registerAction ("setParameterValueOn", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), juce::var (true)); });
    registerAction ("setParameterValueOff", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), juce::var (false)); });
    registerAction ("setParameterValue", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), arguments.value); });
    registerAction ("setParameterValueFromText",
                    [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), arguments.value.toString()); });
    // Depends on the bypass parameter being connected before the actions are registered; a block
    // without one does not get this action.
    if (bypassParameter != nullptr)
        registerAction ("toggleBypassExpression",
                        [this] (const ActionArguments&) { applySwitchWithComboValue (expressionBypassButtonId, expressionBypassComboBoxId); });
    registerAction ("setBypassSceneMode", [this] (const ActionArguments& arguments) {
        // A bypass that is under a pedal cannot follow the scenes from here, so the menu opens
        // only when the expression is noPedal.
        if (bypassParameter == nullptr || bypassParameter->getExpression() != noPedal || arguments.source == nullptr)
            return;
        updateDisabledMask();
        // The clamp turns a negative index into 0 instead of letting it wrap to a huge unsigned
        // number.
        handleParameterSceneModeMenu (*arguments.source, (unsigned long) std::max (0, bypassParameter->get<int> ("index")));
    });
    // The "CLEAR" buttons carry the index of their IR parameter.
    registerAction ("clearIr", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), juce::var (juce::String())); });
}

// Puts back the IR that was loaded before the first audition and closes the list. With A loaded
// and B, then C, tried out, the parameter goes from C back to A. Without an audition the parameter
// is not touched.
void IrLoaderPanelViewController::cancelSelection()
{
    if (gridText ("irLoaderAuditionedIr").isNotEmpty())
    {
        setGridText ("irLoaderAuditionedIr", {});
        // The replaced key has to be read here, before the next line empties it.
        setParameterValue (irParameterOf (getSelectedIrChannel()), juce::var (gridText ("irLoaderIrToReplace")));
        setGridText ("irLoaderIrToReplace", {});
    }
    setIrListVisible (false);
    refreshIrBrowser();
}

// The parameter already holds the chosen IR, since irSelected and stepIr write each key as it is
// tried. Saving therefore only forgets the way back and closes the list.
void IrLoaderPanelViewController::saveSelection()
{
    setGridText ("irLoaderAuditionedIr", {});
    setGridText ("irLoaderIrToReplace", {});
    setIrListVisible (false);
    refreshIrBrowser();
}

void IrLoaderPanelViewController::closeListLater()
{
    // Dropped with the panel; a panel that has left the screen (the selection moved on, the
    // unit went) closes no other panel's list.
    safeCallAfterDelay (listCloseDelayMs, [this] {
        if (isViewAttached())
            setIrListVisible (false);
    });
}

//==============================================================================
bool IrLoaderPanelViewController::isItemAuditioned (std::shared_ptr<velmo::mvc::ModelNode> item)
{
    const auto auditioned = gridText ("irLoaderAuditionedIr");
    // Without the first test an item that has no key would match the empty text that stands for no
    // audition.
    return auditioned.isNotEmpty() && keyOf (item) == auditioned;
}

// Two items can count as selected at once: with A loaded and B on trial, both A and B do, while
// only B is auditioned.
bool IrLoaderPanelViewController::isItemSelected (std::shared_ptr<velmo::mvc::ModelNode> item)
{
    const auto key = keyOf (item);
    // An empty key must stop here, because it would equal the replaced key whenever nothing is
    // being replaced.
    if (key.isEmpty())
        return false;
    // The auditioned key takes precedence; the key in the selected channel's parameter is read
    // only when there is no audition.
    auto ir = gridText ("irLoaderAuditionedIr");
    if (ir.isEmpty())
        ir = getIrKey (irParameterOf (getSelectedIrChannel()));
    return key == ir || key == gridText ("irLoaderIrToReplace");
}

// Loads the picked item into the selected channel in one of four ways: confirmed, the current IR
// picked again, a different IR over a loaded one, or an IR into an empty channel. The parameter is
// written in each case; they differ in the audition texts and in whether the list closes.
void IrLoaderPanelViewController::irSelected (std::shared_ptr<velmo::mvc::ModelNode> item, bool confirmed)
{
    const auto parameter = irParameterOf (getSelectedIrChannel());
    const auto key = keyOf (item);
    const auto current = getIrKey (parameter);

    // A confirmed pick ends the audition outright, so nothing is left for cancelSelection to
    // restore.
    if (confirmed)
    {
        setGridText ("irLoaderIrToReplace", {});
        setGridText ("irLoaderAuditionedIr", {});
        setParameterValue (parameter, juce::var (key));
        closeListLater();
    }
    else if (key == current)
    {
        // The loaded IR picked again.
        setGridText ("irLoaderIrToReplace", {});
        // During an audition the current key is the one on trial, so picking B a second time keeps
        // B and drops the way back to A.
        setGridText ("irLoaderAuditionedIr", {});
        closeListLater();
        setParameterValue (parameter, juce::var (key));
    }
    else if (current.isNotEmpty())
    {
        // Only the IR loaded before the first audition is put back by "Cancel".
        if (gridText ("irLoaderIrToReplace").isEmpty())
            setGridText ("irLoaderIrToReplace", current);
        // With A loaded, picking B stores A as the replaced key and B as the auditioned one.
        // Picking C next finds B current, but the replaced key is already set and stays A.
        setGridText ("irLoaderAuditionedIr", key);
        setParameterValue (parameter, juce::var (key));
    }
    else
    {
        // An empty channel has nothing to go back to, so the IR is loaded without starting an
        // audition and the list stays open.
        setParameterValue (parameter, juce::var (key));
    }
}

// Null when the panel has no browser child or the child is of another type; callers test for it.
std::shared_ptr<CustomIrBrowserViewController> IrLoaderPanelViewController::getIrBrowser() const
{
    return std::dynamic_pointer_cast<CustomIrBrowserViewController> (findChild (CustomIrBrowserViewController::defaultChildType));
}

void IrLoaderPanelViewController::refreshIrBrowser()
{
    if (auto browser = getIrBrowser())
        browser->updateCellStates();
}

// The items keep the order of the browser's entries, and that is the order in which stepIr walks
// them. Without a browser the list is empty.
std::vector<std::shared_ptr<velmo::mvc::ModelNode>> IrLoaderPanelViewController::getIrBrowserItems() const
{
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> items;
    if (auto browser = getIrBrowser())
        for (const auto& entry : browser->getEntries())
            items.push_back (entry.item);
    return items;
}

// Moves the selected channel to the neighbouring IR of the browser's list, wrapping at both ends.
// A negative direction goes back, anything else forward.
void IrLoaderPanelViewController::stepIr (int direction)
{
    const auto items = getIrBrowserItems();
    // Leaving early also keeps the modulo below from dividing by a count of zero.
    if (items.empty())
        return;
    const bool single = ! isDualLoader();
    // A single loader ends the grid's auditioning before the current key is read, a dual one only
    // after the new key is written, hence the two calls.
    if (single)
        disableGridIrAuditioning();

    const auto parameter = irParameterOf (getSelectedIrChannel());
    const auto current = getIrKey (parameter);
    const int count = (int) items.size();
    // An IR that is not in the list counts as position 0. If several items carry the current key,
    // the last of them is the starting point.
    int at = 0;
    for (int i = 0; i < count; ++i)
        if (keyOf (items[(size_t) i]) == current)
            at = i;
    // Adding the count before the modulo keeps the backward step from going negative: with 5
    // items, back from 0 gives (0 - 1 + 5) % 5 = 4, and forward from 4 gives 0.
    const int next = direction < 0 ? (at - 1 + count) % count : (at + 1) % count;
    const auto key = keyOf (items[(size_t) next]);

    // A replaced key means an audition is running: the step moves it on to the new key and leaves
    // the replaced one alone, so cancelling still returns to the first IR.
    if (gridText ("irLoaderIrToReplace").isNotEmpty())
        setGridText ("irLoaderAuditionedIr", key);
    setParameterValue (parameter, juce::var (key));
    if (! single)
        disableGridIrAuditioning();
}

//==============================================================================
void IrLoaderPanelViewController::connectToModel()
{
    BasePanelViewController::connectToModel();

    observeBypassStates ([this] { updateDisabledMask(); });

    if (gridModel != nullptr)
    {
        observeModelNode (gridModel.get(), Observation ("irLoaderListVisible", Observation::didChangeLate, [this] { updateIrListLayout(); }), 0);
        observeModelNode (gridModel.get(), Observation ("irLoaderAuditionedIr", Observation::didChangeLate,
                                                        [this] { updateLoadButtonAudition (gridText ("irLoaderAuditionedIr").isNotEmpty()); }),
                          0);
        observeModelNode (gridModel.get(), Observation ("parameterEditorVisibleSetting", Observation::didChangeLate,
                                                        [this] { updateParameterEditorButton(); }),
                          0);
    }
    if (gridSlotModel != nullptr)
    {
        observeModelNode (gridSlotModel.get(), Observation ("selectedPanelSection", Observation::didChangeLate, [this] { rebuildParameterViews(); }), 0);
        // The channel callback runs before the rebuild, the same order as in viewDidAppear.
        observeModelNode (gridSlotModel.get(), Observation ("selectedIrLoaderChannel", Observation::didChangeLate, [this] {
                              if (channelChangedCallback)
                                  channelChangedCallback();
                              rebuildParameterViews();
                          }),
                          0);
    }
    if (model != nullptr)
        observeModelNode (model.get(), Observation ("notify_flag", Observation::didChangeLate, [this] { updateModelUpdateMarker(); }), 0);

    // The IR, invert and bypass parameters; one the block lacks (and the names kept for missing
    // IRs) is told once.
    auto needed = getFollowedParameters();
    // The missing-name parameters are added for the check below only; the observers further down
    // go to the followed parameters alone.
    needed.push_back (firstMissingNameParameter);
    if (isDualLoader())
        needed.push_back (secondMissingNameParameter);
    juce::StringArray lacking;
    for (const auto index : needed)
        if (index >= parameterValues.size() || parameterValues[index] == nullptr)
            lacking.add (juce::String ((juce::uint64) index));
    if (! lacking.isEmpty())
        VELMO_LOG_WARN ("IR loader panel: the block " << (repositoryModel != nullptr ? repositoryModel->get<int> ("id") : 0)
                                                     << " lacks the parameters " << lacking.joinIntoString (", ")
                                                     << "; they are not followed and a missing IR is shown without its name");
    // Missing parameters are passed over here, as the warning above announces. Each observer
    // captures its own index and asks for animation, unlike the refreshes made by a rebuild.
    for (const auto index : getFollowedParameters())
        if (index < parameterValues.size() && parameterValues[index] != nullptr)
            observeModelNode (parameterValues[index].get(),
                              Observation ("value", Observation::didChangeLate, [this, index] { notifyParameterUpdate (index, true); }), 0);

    if (deviceSettingsModel != nullptr)
        if (auto* grid = gridState(); grid != nullptr && grid->getSelectedSlot().first >= 0)
        {
            // Rows count from 0 in the slot and from 1 in the property's name, so row 0 is
            // followed as "row1IrBypassed". The name is fixed when the observer is made, and a
            // negative row gets none.
            const auto name = juce::String::formatted ("row%dIrBypassed", (int) grid->getSelectedSlot().first + 1);
            observeModelNode (deviceSettingsModel.get(), Observation (name, Observation::didChangeLate, [this, name] {
                                  const auto value = deviceSettingsModel->get (name);
                                  setGloballyBypassed (! value.isVoid() && static_cast<bool> (value));
                              }),
                              0);
        }
}

// The one path for showing a followed parameter: the hook before, the optional callback, then the
// hook after. Observers come here with animation, rebuildParameterViews without.
void IrLoaderPanelViewController::notifyParameterUpdate (unsigned long index, bool animate)
{
    willRefreshParameter (index, animate);
    if (parameterRefreshCallback)
        parameterRefreshCallback (index, animate);
    didRefreshParameter (index, animate);
}

//==============================================================================
void IrLoaderPanelViewController::viewDidLoad()
{
    BasePanelViewController::viewDidLoad();
    placeCategoryAndModelNameView();
    setupBypassExpressionTypeComboBox (expressionBypassComboBoxId);
}

void IrLoaderPanelViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    placeCategoryAndModelNameView();
    if (auto browser = getIrBrowser())
        browser->setBrowserStateSource (this);

    layoutBypassAndSectionControls (0);
    updateMenuButton();
    updateMissingCaptureView();
    updateModelUpdateMarker();
    updateDisabledMask();
    updateBypassSceneModeIcons();
    if (channelChangedCallback)
        channelChangedCallback();
    // The rebuild also sends each followed parameter through notifyParameterUpdate without
    // animation, so the controls start out with the current values.
    rebuildParameterViews();
    setupPanelChrome (expressionBypassButtonId, expressionBypassComboBoxId);
    updateBypassExpressionState (expressionBypassButtonId, expressionBypassComboBoxId);
    updateParameterEditorButton();
}

void IrLoaderPanelViewController::viewDidLayout()
{
    BasePanelViewController::viewDidLayout();
    // The bounds depend on whether the list is open, so they are set again on each layout pass,
    // ahead of the header and the section controls.
    updateIrListLayout();
    if (isDualLoader())
    {
        updateIrPath ("loadButton0", getIrKey (firstIrParameter));
        updateIrPath ("loadButton1", getIrKey (secondIrParameter));
    }
    else
    {
        updateIrPath ("loadButton", getIrKey (firstIrParameter));
    }
    updateHeaderPosition();
    layoutBypassAndSectionControls (sectionLayoutMode);
}

void IrLoaderPanelViewController::viewWillDisappear()
{
    // Leaving the panel keeps the IR that was tried last.
    setIrListVisible (false);
    setGridText ("irLoaderIrToReplace", {});
    setGridText ("irLoaderAuditionedIr", {});
    endAnimations();
    BasePanelViewController::viewWillDisappear();
}

void IrLoaderPanelViewController::viewDidDisappear()
{
    if (auto browser = getIrBrowser())
        browser->clearSearchString();
    BasePanelViewController::viewDidDisappear();
}

// Runs when the view disappears and again on destruction. Resetting both pointers makes the second
// call do nothing.
void IrLoaderPanelViewController::endAnimations()
{
    if (invertAnimation != nullptr)
    {
        invertAnimation->stop();
        // Dropping the callback as well means that nothing still holding the animation can reach
        // the panel through it.
        invertAnimation->onValue = nullptr;
        invertAnimation.reset();
    }
    // The blink repeats for ever: it ends with the view, not only with the audition.
    if (blinkingAnimation != nullptr)
    {
        blinkingAnimation->finish();
        blinkingAnimation.reset();
    }
}

//==============================================================================
void IrLoaderPanelViewController::updateIrListLayout()
{
    // The list's property can change before the view is loaded, and the code below uses the view
    // and its tree without testing them.
    if (! isViewLoaded() || ! shouldUpdateIrLoaderLayout())
        return;
    const bool open = gridFlag ("irLoaderListVisible");
    const bool dual = isDualLoader();

    if (auto* parameters = hostComponent ("gridModelParametersView"))
    {
        if (open)
        {
            // The open panel takes the whole area and comes in front of its siblings, without
            // taking the keyboard focus.
            parameters->setBounds (fullParametersViewBounds);
            parameters->toFront (false);
        }
        else
        {
            parameters->setBounds (secondParametersViewBounds.withHeight (closedPanelHeight));
        }
    }
    if (auto* container = hostComponent ("gridModelContainerView"))
        container->setBounds (0, 1, fullParametersViewBounds.getWidth(), open ? openPanelHeight : closedPanelHeight);

    for (const char* id : { "cancelSelection", "saveSelection", "horizontalLine2" })
        showPart (id, open);

    auto root = getView()->getTree()->getRootComponent();
    if (root != nullptr)
    {
        // Opening changes only the height, while closing also returns the root to the origin and
        // to the full width.
        if (open)
            root->setSize (root->getWidth(), openPanelHeight);
        else
            root->setBounds (0, 0, fullParametersViewBounds.getWidth(), closedPanelHeight);
    }
    if (auto container = part ("irLoaderPanelContainer"))
    {
        container->setTopLeftPosition (container->getX(), open ? openContainerY : closedContainerY);
        // The mask copies the bounds after the container has moved; taken earlier, they would
        // leave it over the old position.
        if (auto mask = part ("disabledMask"))
            mask->setBounds (container->getBounds());
    }
    if (auto mask = part ("parametersMask"); mask != nullptr && root != nullptr)
        mask->setBounds (root->getLocalBounds());
    showPart ("irBrowserView", open);
    if (open)
        if (auto animated = part ("irLoaderAnimationContainer"))
            animated->setTopLeftPosition (animated->getX(), 0);

    const int channel = getSelectedIrChannel();
    if (open)
    {
        if (dual)
        {
            // While the list is open the mask lies over the channel that is not being edited: with
            // channel 1 selected, mask 0 shows and mask 1 is hidden.
            showPart ("maskListOpen0", channel == 1);
            showPart ("maskListOpen1", channel == 0);
            setToggle (channel == 1 ? "loadButton1" : "loadButton0", true);
        }
        else
        {
            setToggle ("loadButton", true);
        }
        return;
    }

    // Closing the list drops the search, so the next opening starts with an empty search text.
    if (auto browser = getIrBrowser())
        browser->clearSearchString();
    if (dual)
    {
        // With the list closed only the second channel can stay masked, and only while the first
        // one's key is empty.
        showPart ("maskListOpen1", getIrKey (firstIrParameter).isEmpty());
        showPart ("maskListOpen0", false);
        setToggle ("loadButton0", false);
        setToggle ("loadButton1", false);
    }
    else
    {
        setToggle ("loadButton", false);
    }
}

// Makes the knobs of the current page and channel anew: it hides the page's views, removes their
// controllers, updates the section buttons and the followed parameters, then creates a controller
// for each index the block's model calls for.
void IrLoaderPanelViewController::rebuildParameterViews()
{
    // Writing the channel below (an emptied first IR selects channel 0) comes back here
    // through its observer: this pass goes on with the new channel instead.
    if (rebuilding)
        return;
    // The flag is restored on every way out, including the early return for a missing repository
    // model.
    const juce::ScopedValueSetter<bool> guard (rebuilding, true);

    const auto perPage = getParametersPerPage();
    for (unsigned long n = 0; n < perPage; ++n)
        setParameterComponentVisible (n, false);
    removeParameterViewControllers();
    updateSectionButtons();
    if (pageChangedCallback)
        pageChangedCallback();
    for (const auto index : getFollowedParameters())
        notifyParameterUpdate (index, false);

    if (repositoryModel == nullptr)
        return;
    // Read only after the refreshes above, since they may have changed the selected channel and
    // the nested call that caused has already returned at the guard.
    const int channel = getSelectedIrChannel();
    const bool dual = isDualLoader();
    const bool secondSet = repositoryModel->isIrLoaderSecondSet();
    const auto indices = getIrLoaderParameterIndices (*repositoryModel, selectedSection == 0, channel == 0);
    for (size_t i = 0; i < indices.size(); ++i)
    {
        const auto index = (unsigned long) indices[i];
        // The first page's channel controls go to the lower row (views 5 to 9), the second
        // page's to the upper one; parameter 21 of the first set's dual loaders to view 9.
        unsigned long slot = index > 15 ? (unsigned long) i : (unsigned long) i + 5;
        // With index 3 at i = 1 the slot is 6, and with index 17 at i = 1 it is 1. Index 21
        // outside the second set then goes to the last view instead, 9 when a page has ten.
        if (indices[i] == lastParameterOfSecondPage && ! secondSet)
            slot = perPage - 1;
        auto parameter = repositoryModel->getParameter ((int) index);
        if (parameter == nullptr || index >= parameterValues.size() || slot >= perPage)
        {
            // A missing parameter or a slot beyond the page costs only that one knob; the loop
            // goes on with the others.
            VELMO_LOG_WARN ("IR loader panel: no parameter " << (int) index << " to show");
            continue;
        }
        auto made = std::dynamic_pointer_cast<ParameterViewController> (createParameterViewController (slot, *parameter));
        if (dual && made != nullptr)
        {
            // The shared range is tested first, so 16 and above stay white on either channel.
            // Below it the channel decides: index 3 is purple on channel 0, index 11 yellow on
            // channel 1.
            const int colour = index >= firstSharedParameter ? sharedKnobColour : channel == 1 ? secondChannelKnobColour : firstChannelKnobColour;
            made->setAccentColourOverride (layout::paletteColour (colour));
            made->updateSceneModeState();
        }
    }
}

// The mask follows the bypass state that updateBypassExpressionControls returns, so each call
// refreshes the expression controls too.
void IrLoaderPanelViewController::updateDisabledMask()
{
    const bool bypassed = updateBypassExpressionControls();
    if (auto* mask = headerComponent ("disabledMask"))
        mask->setVisible (bypassed);
}

// The items of the local IR root folder. A missing state controller or folder gives the same empty
// list as a folder without items, so callers cannot tell the two apart.
std::vector<std::shared_ptr<velmo::mvc::ModelNode>> IrLoaderPanelViewController::getLibraryIrs() const
{
    auto* main = mainState();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    auto folder = directory != nullptr ? directory->getLocalIRsRootFolder() : nullptr;
    return folder != nullptr ? folder->getItems() : std::vector<std::shared_ptr<velmo::mvc::ModelNode>>();
}
} // namespace velmo::malvor::common
