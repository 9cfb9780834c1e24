// The panel header's bypass, mute and expression-pedal controls, the pedal messages and the
// scene-mode menu of a parameter.

#include "app/ui/panels/BasePanelViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/StateServices.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/panels/CategoryAndModelNameViewController.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GridMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_core/utils/IdentifierCache.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TextButton.h"

namespace velmo::malvor::common
{
namespace
{
    namespace ui = layout;

    /** The bypass expression's switching: 2, no inversion, 600 ms, no latch emulation. */
    constexpr std::uint32_t bypassSwitchType = 2;
    // In milliseconds; sent with each bypass assignment by sendExpressionBypassAssignment.
    constexpr std::uint32_t bypassSwitchDelayMs = 600;

    // Puts the pedal number in place of "%d": "Assigned to X%d" with 2 gives "Assigned to X2".
    juce::String pedalText (const char* format, int pedal) { return juce::String (format).replace ("%d", juce::String (pedal)); }

    // Accepts null, so the result of headerComponent can be passed straight in and a layout may
    // leave out controls.
    void show (juce::Component* component, bool visible)
    {
        if (component != nullptr)
            component->setVisible (visible);
    }

    // Sends no notification, so refreshing the display doesn't set off the button's own action.
    // Null and components that aren't buttons are ignored.
    void toggle (juce::Component* component, bool on)
    {
        if (auto* button = dynamic_cast<juce::Button*> (component))
            button->setToggleState (on, juce::dontSendNotification);
    }

    // A missing component, or one that isn't a button, counts as off.
    bool isOn (juce::Component* component)
    {
        auto* button = dynamic_cast<juce::Button*> (component);
        return button != nullptr && button->getToggleState();
    }

    // Recurses through nested drawables, because a composite image holds its shapes as children
    // and has no fill of its own.
    void fillShapes (juce::Drawable& drawable, juce::Colour colour)
    {
        if (auto* shape = dynamic_cast<juce::DrawableShape*> (&drawable))
            shape->setFill (colour);
        for (auto* child : drawable.getChildren())
            if (auto* inner = dynamic_cast<juce::Drawable*> (child))
                fillShapes (*inner, colour);
    }
} // namespace

//==============================================================================
void BasePanelViewController::tellCabinetNameView (int mode)
{
    // Only the cabsim panel passes the mode on; for other root views the call does nothing.
    if (! isViewRootedAt ("cabsimPanelView"))
        return;
    if (auto child = std::dynamic_pointer_cast<CategoryAndModelNameViewController> (getChildPanelController (CategoryAndModelNameViewController::defaultChildType)))
        child->setWidthForLayoutMode (mode);
}

// Returns null when there is no view, no tree or no such component. Callers rely on this to serve
// panels whose layouts hold different controls.
juce::Component* BasePanelViewController::headerComponent (const juce::String& id) const
{
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr)
        return nullptr;
    const auto name = velmo::IdentifierCache::get (id); // once for both look-ups
    return tree->hasComponent (name) ? tree->findComponent (name).get() : nullptr;
}

// True only if the named component is the root itself; finding it deeper in the tree isn't enough.
bool BasePanelViewController::isViewRootedAt (const juce::String& name) const
{
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr)
        return false;
    const auto id = velmo::IdentifierCache::get (name);
    return tree->hasComponent (id) && tree->findComponent (id) == tree->getRootComponent();
}

// Moves the name view into its container only if this layout has one and the child exists;
// otherwise the child stays where it is.
void BasePanelViewController::placeNameView()
{
    static constexpr const char* containerId = "categoryAndModelNameContainer";
    if (headerComponent (containerId) != nullptr)
        if (auto child = findChild (CategoryAndModelNameViewController::defaultChildType))
            child->setContainer (containerId);
}

// Picks the colour in order: a fixed palette entry without a repository model, the title colour
// text for the two model kinds tested if it isn't empty, then the category colour. Index 19 stands
// in when the model has no category.
juce::Colour BasePanelViewController::getBlockColour() const
{
    if (repositoryModel == nullptr)
        return ui::paletteColour (14);
    if ((repositoryModel->isCapture() || repositoryModel->isSevrin()) && titleColourText.isNotEmpty())
        return juce::Colour::fromString (titleColourText);
    auto* subCategory = repositoryModel->getSubCategory();
    auto* category = subCategory != nullptr ? subCategory->getCategory() : nullptr;
    return ui::getCategoryColour (category != nullptr ? category->getIndex() : 19);
}

//==============================================================================
// Bypass and mute.
bool BasePanelViewController::isBypassed() const { return sceneBypass != nullptr && sceneBypass->get<bool> ("bypass"); }

// Flips the bypass of whatever the panel shows. A slot block is left to the grid controller; a
// splitter or mixer is written and sent here; other panel types do nothing.
void BasePanelViewController::toggleBypass()
{
    auto* grid = gridState();
    if (grid == nullptr)
        return;
    if (modelType == SlotModel)
    {
        grid->toggleModelBypass (grid->getSelectedSlot());
        return;
    }
    if ((modelType != Splitter && modelType != Mixer) || chain == nullptr)
        return;

    // Read once before the writes, so the split point, the mix point and the message all get the
    // same new state even if sceneBypass is one of the objects being written.
    const bool bypassed = isBypassed();
    const int scene = grid->getSelectedScene();
    if (auto split = chain->getSplitBypass (scene))
        split->set ("bypass", ! bypassed);
    if (auto mix = chain->getMixBypass (scene))
        mix->set ("bypass", ! bypassed);
    // Where isOddIndex() holds, the message carries the number one lower: index 3 goes out as 2.
    // The sign test below matters because the number is cast to unsigned.
    int number = chain->get<int> ("index");
    if (chain->isOddIndex())
        --number;
    if (auto* main = mainState(); main != nullptr && number >= 0)
        GridMessageSender (main->getUsbController()).updateSplitMixBypass ((std::uint32_t) number, ! bypassed);
}

// Without a column bypass the panel counts as not muted.
bool BasePanelViewController::isMuted() const { return columnBypass != nullptr && columnBypass->get<bool> ("mute"); }

// Flips the mute in three places: the column bypass, the stored mute parameter in its scenes, and
// the device through a message. It needs both the grid and the main state, and changes nothing if
// either is missing.
void BasePanelViewController::toggleMute()
{
    auto* grid = gridState();
    auto* main = mainState();
    if (grid == nullptr || main == nullptr)
        return;
    const bool muted = isMuted();
    if (columnBypass != nullptr)
        columnBypass->setMute (! muted);

    auto target = model != nullptr ? model : getSourceModel();
    // The message addresses the mute as the last parameter but one: with 12 parameters that is
    // index 10. With fewer than two the index is negative and no parameter is looked up.
    const int index = target != nullptr ? target->getNumParameters() - 2 : -1;
    auto parameter = index >= 0 ? target->getMuteParameter() : nullptr;
    if (parameter == nullptr)
        return;
    // Mute is written to all the parameter's scene values, though the message below carries only
    // the selected scene's value.
    for (int scene = 0; scene < parameter->getNumValues(); ++scene)
        if (auto value = parameter->getValue (scene))
            value->set ("value", ! muted);

    // A negative row or column means there is no slot to address, and casting it to unsigned would
    // produce a huge position. The stored values above have changed by then; only the message is
    // skipped.
    const auto slot = grid->getSelectedSlot();
    auto current = parameter->getValue (grid->getSelectedScene());
    if (current != nullptr && slot.first >= 0 && slot.second >= 0)
        GridMessageSender (main->getUsbController())
            .updateParameter ((std::uint32_t) slot.first, (std::uint32_t) slot.second, (std::uint32_t) index, *current, ! muted);
}

// The icons appear only while no pedal is assigned, so a parameter under pedal control shows none
// even if its sceneMode flag is set.
void BasePanelViewController::updateBypassSceneModeIcons()
{
    const bool on = bypassParameter != nullptr && bypassParameter->getExpression() == noPedal && bypassParameter->get<bool> ("sceneMode");
    for (const char* id : { "bypassSceneModeIcon", "bypassMuteSceneModeIcon" })
        show (headerComponent (id), on);
}

// Passes opposite flags to the two update methods, so the plain and the pedal buttons aren't asked
// to show together. Returns the bypass state it used, which saves the caller a second look-up.
bool BasePanelViewController::updateBypassExpressionControls()
{
    const bool bypassed = sceneBypass != nullptr && isBypassed();
    const bool hasPedal = bypassParameter != nullptr && bypassParameter->getExpression() > 0;
    updateBypassButtons (! hasPedal, bypassed);
    updateExpressionBypassButtons (hasPedal, bypassed);
    return bypassed;
}

// Updates the buttons used when no pedal is assigned. Ports, splitters and mixers have a single
// button. Other panels have a wrapper with three faces, of which one shows: mute if muted,
// otherwise "on" if bypassed, otherwise "off".
void BasePanelViewController::updateBypassButtons (bool showButtons, bool bypassed)
{
    if (modelType == InputPort || modelType == OutputPort || modelType == Splitter || modelType == Mixer)
    {
        auto* bypass = headerComponent ("bypassButton");
        show (bypass, showButtons);
        toggle (bypass, bypassed);
        return;
    }

    auto* wrapper = headerComponent ("bypassButtonNoExpressionWrapper");
    if (! showButtons)
    {
        show (wrapper, false);
        return;
    }
    const bool muted = isMuted();
    show (wrapper, true);
    auto* off = headerComponent ("bypassButtonNoExpressionOff");
    show (off, ! (bypassed || muted));
    toggle (off, bypassed);
    auto* onWrapper = headerComponent ("bypassButtonNoExpressionOnWrapper");
    show (onWrapper, bypassed && ! muted);
    // The toggle state follows the bypass on each face, including the mute face, so a muted block
    // still carries its bypass state.
    toggle (onWrapper, bypassed);
    if (auto* rectangle = dynamic_cast<velmo::layout::DrawableImage*> (headerComponent ("bypassButtonNoExpressionOnRectangle")))
        if (auto* drawable = rectangle->getDrawable())
        {
            // The "on" rectangle takes the block's colour at each update, since the model may have
            // changed. The fill changes inside the nested drawable, so the image is repainted
            // explicitly.
            fillShapes (*drawable, getBlockColour());
            rectangle->repaint();
        }
    if (auto* mute = headerComponent ("bypassMuteButtonNoExpression"))
    {
        show (mute, muted);
        toggle (mute, bypassed);
    }
}

// Updates the buttons used when a pedal is assigned. X1X2Button stands for the bypassed state; one
// of the two "off" buttons stands for the active state and names the pedal.
void BasePanelViewController::updateExpressionBypassButtons (bool showButtons, bool bypassed)
{
    // Block panels keep the pedal buttons in a wrapper of their own, with a second "off"
    // button for a muted block; the other panels have the two buttons only.
    const bool blockPanel = modelType == SlotModel || modelType == None;
    const int pedal = bypassParameter != nullptr ? bypassParameter->getExpression() : noPedal;
    auto* x1x2 = headerComponent ("X1X2Button");
    auto* assignedOff = headerComponent ("bypassButtonExpressionAssignedOff");
    auto* wrapper = blockPanel ? headerComponent ("bypassButtonExpressionAssignedWrapper") : nullptr;
    auto* muteOff = blockPanel ? headerComponent ("bypassMuteButtonExpressionAssignedOff") : nullptr;
    auto* grid = gridState();
    const bool assigning = grid != nullptr && grid->isExpAssignmentSelected();

    if (! showButtons || bypassParameter == nullptr)
    {
        show (wrapper, false);
        // For block panels hiding the wrapper is enough; the other panels have none, so their two
        // buttons are hidden one by one.
        if (! blockPanel)
        {
            show (x1x2, false);
            show (assignedOff, false);
        }
        return;
    }
    show (wrapper, true);
    toggle (muteOff, bypassed);
    toggle (assignedOff, bypassed);
    toggle (x1x2, bypassed);
    // Reached when the caller asks for buttons but no pedal is set, as updateBypassExpressionState
    // does. The pedal buttons are hidden and the plain ones shown instead. The recursive call
    // passes false, so it ends at the early return above.
    if (pedal == noPedal)
    {
        if (blockPanel)
            show (wrapper, false);
        else
            updateExpressionBypassButtons (false, bypassed);
        updateBypassButtons (true, bypassed);
        return;
    }

    // With pedal 2, a bypassed block shows "X2" and both "off" buttons are hidden. An active one
    // hides that button and gets "Assigned to X2".
    show (x1x2, bypassed);
    if (bypassed)
    {
        if (auto* button = dynamic_cast<juce::Button*> (x1x2))
            button->setButtonText (pedalText ("X%d", pedal));
        show (assignedOff, false);
        show (muteOff, false);
        return;
    }
    const bool muted = blockPanel && isMuted();
    // Only block panels can pick the mute variant; elsewhere muteOff is null and muted is false.
    // The button not picked is hidden so that the two never show together.
    auto* shown = muted ? muteOff : assignedOff;
    show (muted ? assignedOff : muteOff, false);
    if (auto* button = dynamic_cast<juce::Button*> (shown))
        button->setButtonText (pedalText ("Assigned to X%d", pedal));
    // During pedal assignment the label is still updated but stays hidden, because the combo box
    // shows the pedal then.
    show (shown, ! assigning);
}

//==============================================================================
// Expression pedals.
std::pair<int, int> BasePanelViewController::getExpressionPosition() const
{
    // Gives the row and column that the pedal messages address. Ports use their port number with
    // column 0, and { -1, -1 } means there is no grid state.
    auto* grid = gridState();
    if (grid == nullptr)
        return { -1, -1 };
    if (modelType == InputPort)
        return { grid->getSelectedInputPort(), 0 };
    if (modelType == OutputPort)
        return { grid->getSelectedOutputPort(), 0 };
    auto* blockModel = model != nullptr ? model->getRepositoryModel() : nullptr;
    const int id = blockModel != nullptr ? blockModel->get<int> ("id") : 0;
    // Models with these two ids are addressed by the selected point instead of the slot.
    if (id == 10004 || id == 11000)
    {
        const auto point = grid->getSelectedPoint();
        // Points with second value -2 or -3 count towards the row above: (3, -2) becomes row 2,
        // column -2. The column keeps its negative value.
        const bool bottomPoint = point.second == -2 || point.second == -3;
        return { (int) point.first - (bottomPoint ? 1 : 0), (int) point.second };
    }
    const auto slot = grid->getSelectedSlot();
    return { (int) slot.first, (int) slot.second };
}

// Fills the pedal list and connects it to sendExpressionBypassAssignment. Can be called again,
// since the list is cleared and the handler replaced each time.
void BasePanelViewController::setupBypassExpressionTypeComboBox (const juce::String& comboBoxId)
{
    if (bypassParameter == nullptr)
        return;
    auto box = findComponent<velmo::layout::ComboBox> (comboBoxId);
    if (box == nullptr)
        return;
    setWidgetMenuLookAndFeel ("malvorExpAssignmentMenu", *box);
    // The box owns this handler, so capturing the shared pointer itself would form a cycle and
    // keep the box alive.
    std::weak_ptr<velmo::layout::ComboBox> weakBox = box;
    box->onChange = [this, weakBox]
    {
        auto shown = weakBox.lock();
        // A selection is sent only if a pedal is already assigned. Without one, the choice just
        // waits in the box until applySwitchWithComboValue reads it.
        if (shown != nullptr && bypassParameter != nullptr && bypassParameter->getExpression() != noPedal)
            sendExpressionBypassAssignment (shown->getSelectedId());
    };

    // The list is cleared and preselected without notification, so that setting up the panel sends
    // no assignment.
    box->clear (juce::dontSendNotification);
    auto* factory = getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    // Item ids equal the pedal numbers, which lets the selected id be sent as the pedal. Items
    // fall back to plain text when the skin has no matching style.
    for (int pedal = 1; pedal <= 2; ++pedal)
    {
        const auto text = pedalText ("X%d", pedal);
        const auto style = skin != nullptr ? skin->getStyle ("malvorMenuItem", pedal == 2 ? "expTypeLastMenuItem" : "expTypeMenuItem") : nullptr;
        if (style != nullptr)
            box->getRootMenu()->addCustomItem (pedal, std::make_unique<ui::MalvorMenuItem> (*style), nullptr, text);
        else
            box->addItem (text, pedal);
    }
    // Preselects X1 so that switching the button on has a pedal to assign.
    if (bypassParameter->getExpression() == noPedal)
        box->setSelectedId (1, juce::dontSendNotification);
}

// Reads the button's state after the click: off removes the pedal, on assigns the one chosen in
// the combo box.
void BasePanelViewController::applySwitchWithComboValue (const juce::String& buttonId, const juce::String& comboBoxId)
{
    if (bypassParameter == nullptr)
        return;
    if (! isOn (headerComponent (buttonId)))
    {
        sendExpressionBypassAssignment (noPedal);
        return;
    }
    auto box = findComponent<velmo::layout::ComboBox> (comboBoxId);
    // A JUCE combo box returns 0 when nothing is selected; that case and a missing box both become
    // pedal 1.
    sendExpressionBypassAssignment (std::max (1, box != nullptr ? box->getSelectedId() : 1));
}

// Sends the bypass pedal assignment and then its switch settings, both for the same block and
// position. Also used with noPedal to remove an assignment. Nothing is stored locally here:
// bypassParameter keeps its old expression until something else updates it.
void BasePanelViewController::sendExpressionBypassAssignment (int pedal)
{
    auto* main = mainState();
    if (bypassParameter == nullptr || main == nullptr)
        return;
    const auto [row, column] = getExpressionPosition();
    // The panel's own model comes first and the source model is the fallback; id 0 goes out if
    // there is neither.
    auto block = model != nullptr ? model : getSourceModel();
    const auto id = (std::uint32_t) (block != nullptr ? block->getId() : 0);
    const GridMessageSender sender (main->getUsbController());
    sender.updateExpressionBypassAssignment (id, (std::uint32_t) row, (std::uint32_t) column, pedal);
    sender.updateExpressionBypassInfoAssignment (id, (std::uint32_t) row, (std::uint32_t) column, bypassSwitchType, false, bypassSwitchDelayMs, false);
}

// Shows a parameter's assign button only in assignment mode and only if the repository marks the
// parameter as assignable. An empty parameter list is accepted silently, while a bad index in a
// filled list is logged.
void BasePanelViewController::updateExpressionButton (const juce::String& buttonId, unsigned long index)
{
    if (programParameters.empty())
        return;
    if (index >= programParameters.size() || programParameters[index] == nullptr)
    {
        logOutOfRange ("updateExpressionButton", index);
        return;
    }
    auto* parameter = programParameters[index]->getRepositoryParameter();
    // For dynamic parameters the button is left exactly as it is, neither shown nor hidden.
    if (parameter == nullptr || parameter->get<bool> ("dynamic"))
        return;
    auto* grid = gridState();
    auto* button = headerComponent (buttonId);
    const bool visible = grid != nullptr && grid->isExpAssignmentSelected() && parameter->get<bool> ("expAssignable");
    show (button, visible);
    if (visible)
        toggle (button, hasExpressionPedal (index));
}

// The button's current state decides: on assigns the given pedal, off removes the assignment.
void BasePanelViewController::applyExpressionButton (const juce::String& buttonId, unsigned long index, int pedal)
{
    if (index >= programParameters.size() || programParameters[index] == nullptr)
    {
        if (! programParameters.empty())
            logOutOfRange ("applyExpressionButton", index);
        return;
    }
    sendExpressionAssignment (*programParameters[index], isOn (headerComponent (buttonId)) ? pedal : noPedal);
}

// Exchanges pedal 1 and pedal 2. A parameter without a pedal is left alone, so this never creates
// an assignment. Because one is already present, sendExpressionAssignment keeps the stored range.
void BasePanelViewController::swapExpressionPedal (unsigned long index)
{
    if (index >= programParameters.size() || programParameters[index] == nullptr)
    {
        if (! programParameters.empty())
            logOutOfRange ("swapExpressionPedal", index);
        return;
    }
    const auto& parameter = *programParameters[index];
    if (parameter.getExpression() == 2)
        sendExpressionAssignment (parameter, 1);
    else if (parameter.getExpression() == 1)
        sendExpressionAssignment (parameter, 2);
}

// Sends a pedal assignment with its range to the device; the program parameter is const and isn't
// changed.
void BasePanelViewController::sendExpressionAssignment (const program::Parameter& programParameter, int pedal)
{
    auto* main = mainState();
    if (main == nullptr)
        return;
    auto* parameter = programParameter.getRepositoryParameter();
    // The repository's index takes precedence; the program's own index serves parameters without a
    // repository entry.
    const int index = parameter != nullptr ? parameter->get<int> ("index") : programParameter.get<int> ("index");
    const auto [row, column] = getExpressionPosition();
    auto block = model != nullptr ? model : getSourceModel();
    const auto id = (std::uint32_t) (block != nullptr ? block->getId() : 0);
    // A first assignment covers the whole range; a re-assignment keeps the stored one.
    const bool first = programParameter.hasNoExpression();
    // Example: a parameter stored with 0.2 to 0.8 on pedal 1 keeps that range when moved to pedal
    // 2, whereas one without a pedal starts with 0 to 1.
    const float min = first ? 0.0f : (float) (double) programParameter.get ("expressionMin");
    const float max = first ? 1.0f : (float) (double) programParameter.get ("expressionMax");
    GridMessageSender (main->getUsbController())
        .updateExpressionAssignment (id, (std::uint32_t) row, (std::uint32_t) column, (std::uint32_t) index, pedal, min, max);
}

void BasePanelViewController::applyExpressionSoloMuteButton (const juce::String& buttonId, const program::Parameter& programParameter, int pedal)
{
    sendExpressionSoloMuteAssignment (programParameter, isOn (headerComponent (buttonId)) ? pedal : noPedal);
}

// Solo and mute of an output port have a message of their own, addressed by port instead of by
// block. Without a selected output port nothing is sent.
void BasePanelViewController::sendExpressionSoloMuteAssignment (const program::Parameter& programParameter, int pedal)
{
    auto* main = mainState();
    const int port = getSelectedOutputPort();
    if (main == nullptr || port < 0)
        return;
    auto* parameter = programParameter.getRepositoryParameter();
    // Told apart by the repository name: exactly "SOLO" sends 1, and any other name or a missing
    // repository parameter sends 0.
    const bool solo = parameter != nullptr && parameter->get ("name").toString() == "SOLO";
    GridMessageSender (main->getUsbController()).updateExpressionSoloMuteAssignment ((std::uint32_t) port, solo ? 1u : 0u, pedal);
}

//==============================================================================
// Scene modes.
std::vector<std::pair<juce::String, bool>> BasePanelViewController::getParameterSceneModeMenuItems (unsigned long index) const
{
    // Each returned pair holds a menu text and the scene mode that choosing it sets. An empty list
    // means the parameter can't be found, and handleParameterSceneModeMenu then opens no menu.
    if (model == nullptr || index >= (unsigned long) std::max (0, model->getNumParameters()))
        return {};
    auto parameter = model->getParameter ((int) index);
    if (parameter == nullptr)
        return {};
    if (parameter->get<bool> ("sceneMode"))
    {
        const int scene = program != nullptr ? program->get<int> ("defaultScene") : 0;
        // Only scenes 0 to 7 have a letter here; a default scene of -1 or 8 falls back to that of
        // scene 0.
        const auto letter = GridStateController::getSceneLetter (scene >= 0 && scene < 8 ? scene : 0);
        return { { "Unassign (restore Main Scene " + letter + ")", false } };
    }
    return { { "Assign to Scenes", true } };
}

// Opens the scene-mode menu at the given component and applies the choice through
// setParameterSceneMode. The overlay notification is posted only once there are items, because the
// result callback is what ends it.
void BasePanelViewController::handleParameterSceneModeMenu (juce::Component& component, unsigned long index)
{
    const auto items = getParameterSceneModeMenuItems (index);
    if (items.empty())
        return;
    services::post ("showContextMenuOverlayNotification", true);
    const auto options = getDefaultMenuOptions().withTargetComponent (&component);
    // Lets the result callback find out whether the controller still exists when the menu closes.
    std::weak_ptr<bool> alive = aliveToken;
    // The secondary stomp's parameter also offers its footswitch.
    auto* repositoryParameter = repositoryParameterAt (index);
    const bool secondaryStomp = repositoryModel != nullptr && repositoryParameter != nullptr
                                && repositoryModel->isSecondaryStompParameter (*repositoryParameter);
    showMenu (
        options, "malvorMenu",
        [this, items, secondaryStomp] (juce::PopupMenu& menu)
        {
            // Ids start at 1 because JUCE reports 0 for a menu dismissed without a choice; result
            // 1 therefore maps to items[0].
            for (size_t i = 0; i < items.size(); ++i)
                menu.addItem ((int) i + 1, items[i].first);
            if (secondaryStomp)
                addStompsMenuItem (menu, 1);
        },
        [this, alive, items, index] (int result)
        {
            // Posted before the lifetime test and for every result, so the overlay also ends when
            // the menu is dismissed or the controller is gone. It uses no member, unlike the call
            // below, which needs the controller alive.
            services::post ("showContextMenuOverlayNotification", false);
            if (alive.lock() != nullptr && result >= 1 && result <= (int) items.size())
                setParameterSceneMode (index, items[(size_t) result - 1].second);
        });
}

// Changes the scene mode locally and then sends it with the message that fits the panel type. All
// the required objects are checked first, so a missing one leaves both the program and the device
// unchanged.
void BasePanelViewController::setParameterSceneMode (unsigned long index, bool on)
{
    if (model == nullptr || index >= (unsigned long) std::max (0, model->getNumParameters()))
        return;
    auto parameter = model->getParameter ((int) index);
    auto* grid = gridState();
    auto* main = mainState();
    if (parameter == nullptr || grid == nullptr || main == nullptr)
        return;
    parameter->setSceneMode (on);
    if (columnBypass != nullptr)
        columnBypass->setSceneMode (on);

    const GridMessageSender sender (main->getUsbController());
    const auto parameterIndex = (std::uint32_t) index;
    // The last parameter is treated as the bypass: with 5 parameters that is index 4.
    const bool last = (int) index == model->getNumParameters() - 1;
    const auto setLastOf = [on] (const std::shared_ptr<program::Model>& other)
    {
        if (auto lastParameter = other != nullptr ? other->getBypassParameter() : nullptr)
            lastParameter->setSceneMode (on);
    };

    switch (modelType)
    {
        case SlotModel:
        {
            const auto slot = grid->getSelectedSlot();
            // The local change stands even without a selected slot; only the message is skipped,
            // since a negative value can't be addressed.
            if (slot.first >= 0 && slot.second >= 0)
                sender.updateParameterSceneMode ((std::uint32_t) slot.first, (std::uint32_t) slot.second, parameterIndex, on);
            break;
        }
        case Splitter:
        case Mixer:
        {
            // The split and mix points share one bypass: the last parameters follow each other.
            const int number = getPointChainNumber();
            if (number >= 0)
            {
                if (modelType == Splitter)
                    sender.updateSplitterParameterSceneMode ((std::uint32_t) number, parameterIndex, on);
                else
                    sender.updateMixerParameterSceneMode ((std::uint32_t) number, parameterIndex, on);
            }
            // The opposite point is updated only locally, and only for the bypass: on a splitter
            // panel the mixer's bypass parameter follows, and the other way round.
            if (last && chain != nullptr)
                setLastOf (modelType == Splitter ? chain->getMixer (0) : chain->getSplitter (0));
            break;
        }
        case InputPort:
            if (const int port = grid->getSelectedInputPort(); port >= 0)
                sender.updateInputParameterSceneMode ((std::uint32_t) port, parameterIndex, on);
            break;
        case OutputPort:
            if (const int port = grid->getSelectedOutputPort(); port >= 0)
                sender.updateOutputParameterSceneMode ((std::uint32_t) port, parameterIndex, on);
            break;
        case None:
            break;
    }
}

//==============================================================================
// The header laid out for pedal assignment.
void BasePanelViewController::setupPanelChrome (const juce::String& expressionBypassButtonId, const juce::String& comboBoxId)
{
    // Switches the header between its normal and its assignment layout. expressionLayoutActive
    // makes the move happen once per change of mode, so repeated calls don't shift the bypass
    // control further each time.
    auto* grid = gridState();
    const bool assigning = grid != nullptr && grid->isExpAssignmentSelected();
    auto* expressionButton = headerComponent (expressionBypassButtonId);
    if (expressionButton != nullptr)
    {
        expressionButton->setInterceptsMouseClicks (true, true);
        expressionButton->setVisible (assigning);
    }

    auto* bypass = getBypassComponent();
    if (assigning && ! expressionLayoutActive)
    {
        expressionLayoutActive = true;
        // With the button already on, a pedal is assigned: the control isn't moved and the layout
        // mode is left for updateBypassExpressionState to choose.
        if (! isOn (expressionButton))
        {
            if (bypass != nullptr)
            {
                headerOffset = bypass->getX() - expressionHeaderShift;
                bypass->setTopLeftPosition (bypass->getX() - expressionHeaderShift, bypass->getY());
                bypassShifted = true;
            }
            tellCabinetNameView (1);
            applyLayoutMode (1);
        }
    }
    else if (! assigning && expressionLayoutActive)
    {
        // Leaving the mode puts the bypass control back where it was, whatever the
        // expression-bypass button shows now.
        expressionLayoutActive = false;
        // bypassShifted remembers whether entering really moved the control; without it, a header
        // entered with a pedal assigned would end up too far right.
        if (bypass != nullptr && bypassShifted)
            bypass->setTopLeftPosition (bypass->getX() + expressionHeaderShift, bypass->getY());
        bypassShifted = false;
        tellCabinetNameView (0);
        applyLayoutMode (0);
    }

    show (headerComponent ("bypassVerticalLine"), ! assigning);
    show (headerComponent ("bypassVerticalLine2"), assigning && ! isViewRootedAt ("minivoicerPanelView"));
    show (headerComponent ("bypassVerticalLine3"), false);
    // The bypass control can't be clicked while pedals are being assigned.
    if (bypass != nullptr)
        bypass->setEnabled (! expressionLayoutActive);
    show (headerComponent ("expressionBypassHorizontalLine"), assigning);
    show (headerComponent (comboBoxId), assigning);
    show (headerComponent ("bypassIndicator"), assigning);

    // The EQ panel gives up its reset button for the duration of the assignment mode.
    if (isViewRootedAt ("eqView"))
        show (headerComponent ("resetButton"), ! assigning);
}

// Refines the assignment layout according to whether the bypass has a pedal, and does nothing
// outside that mode. It sets some of the same controls as setupPanelChrome, which ignores the
// pedal, so it has to run after that method for its choice to last.
void BasePanelViewController::updateBypassExpressionState (const juce::String& expressionBypassButtonId, const juce::String& comboBoxId)
{
    auto* grid = gridState();
    if (bypassParameter == nullptr || grid == nullptr || ! grid->isExpAssignmentSelected())
        return;
    const int pedal = bypassParameter->getExpression();
    const bool noPedalSet = pedal == noPedal;
    toggle (headerComponent (expressionBypassButtonId), ! noPedalSet);
    if (! noPedalSet)
        if (auto box = findComponent<velmo::layout::ComboBox> (comboBoxId))
            box->setSelectedId (pedal, juce::dontSendNotification);

    // Mode 1 is the assignment layout without a pedal and mode 2 the one with a pedal;
    // setupPanelChrome uses 0 on leaving.
    tellCabinetNameView (noPedalSet ? 1 : 2);
    applyLayoutMode (noPedalSet ? 1 : 2);

    auto* bypass = getBypassComponent();
    show (bypass, noPedalSet);
    const bool bypassed = isOn (bypass);
    // With a pedal set, both calls hide their buttons and the combo box takes their place. Without
    // one, the second call takes its noPedal branch, which hides the pedal buttons and shows the
    // plain ones.
    updateBypassButtons (noPedalSet, bypassed);
    updateExpressionBypassButtons (noPedalSet, bypassed);

    show (headerComponent ("bypassIndicator"), ! noPedalSet);
    show (headerComponent ("bypassVerticalLine3"), ! noPedalSet);
    show (headerComponent (comboBoxId), ! noPedalSet);
    show (headerComponent ("bypassVerticalLine2"), noPedalSet);
    show (headerComponent ("expressionBypassHorizontalLine"), noPedalSet);
}
} // namespace velmo::malvor::common
