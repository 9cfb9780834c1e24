/*
 * Shows and takes down the panels beside the grid, blinks the selected slot, and opens two
 * dialogs. Model observers drive the panels: hidePanels runs before a selection, gig view or block
 * id changes, and showPanels runs after it, choosing the panel from the grid state. Loading a
 * preset moves the block observers to its program, and unloading it removes them. Auditioning or
 * hovering starts one repeating animation, whose values applyBlinkValue hands to the model browser
 * and the grid widget. A paste sets isPasting, which makes both panel methods return at once until
 * the paste is over.
 */
#include "app/ui/grid/GridViewController.h"

#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/modelBrowser/DeviceBrowserListsState.h"
#include "app/ui/modelBrowser/DeviceBrowserViewController.h"
#include "app/ui/grid/GridEditorViewController.h"
#include "app/ui/layout/grid/Grid.h"
#include "app/usb/UsbController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"

namespace velmo::malvor::common
{
namespace
{
    using Stage = velmo::mvc::ModelObserverSpec;
    // The two moments an observer here can ask for: ahead of the change, or once the new value is
    // in place. A hide is registered with the first and its matching show with the second, so the
    // panel is chosen from the new state. The casts fit the type of eventMask.
    constexpr auto before = (std::uint8_t) Stage::willChangeLate;
    constexpr auto after = (std::uint8_t) Stage::didChangeLate;

    // A null node and a property that was never set both read as false, so callers need no checks
    // of their own.
    bool readFlag (const velmo::mvc::ModelNode* node, const char* property)
    {
        const auto value = node != nullptr ? node->get (property) : juce::var();
        return ! value.isVoid() && static_cast<bool> (value);
    }

    // Null while there is no main state controller, so callers test the result before each use.
    UsbController* usb()
    {
        auto* main = getMainStateController();
        return main != nullptr ? main->getUsbController() : nullptr;
    }

    void close (velmo::mvc::ViewController& dialog) { dialog.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly); }
} // namespace

GridViewController::GridViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                        const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile)
{
    // Without a main model gridModel stays null. The code below allows for that: observe ignores a
    // null node and readFlag reads it as false.
    if (auto* main = mainModel())
        gridModel = main->getSubModel<velmo::mvc::ArrayModelNode> ("grid");
    if (auto* grid = gridState())
        programModel = grid->getProgram();
}

GridViewController::GridViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                        const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    if (auto* main = mainModel())
        gridModel = main->getSubModel<velmo::mvc::ArrayModelNode> ("grid");
    if (auto* grid = gridState())
        programModel = grid->getProgram();
}

GridViewController::~GridViewController() = default;

GridStateController* GridViewController::gridState() const
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getGridStateController() : nullptr;
}

velmo::mvc::ModelNode* GridViewController::mainModel() const
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getMainModel() : nullptr;
}

// Registers the callback for one stage, replacing the event mask that ofProperties set up. A null
// node is skipped, which lets callers pass a model that may not exist.
void GridViewController::observe (velmo::mvc::ModelNode* node, const juce::StringArray& names, std::uint8_t stage, std::function<void()> callback)
{
    if (node == nullptr)
        return;
    auto observation = ModelObservation::ofProperties (*node, names, std::move (callback));
    observation.eventMask = stage;
    registerPropertyObserver (observation);
}

//==============================================================================
void GridViewController::registerActions()
{
    registerAction ("resetHoverDevice", [this] (const ActionArguments&) {
        if (auto* grid = gridState())
            grid->clearHover();
    });
}

void GridViewController::viewDidLoad()
{
    // Wraps a reaction that takes no arguments in an observer for the given names, dropping the
    // manager and the payload. The reaction is moved into the callback, so it lives as long as the
    // observer does.
    const auto notify = [this] (juce::StringArray names, std::function<void()> reaction) {
        addNotificationObserver (velmo::mvc::NotificationObserver (this).forNotifications (names).setCallback (
            [reaction = std::move (reaction)] (const velmo::mvc::NotificationManager&, const juce::var&) { reaction(); }));
    };
    notify ({ "showOutOfResourcesAlertNotification" }, [this] { showOutOfResourcesAlert(); });
    // The panels are rebuilt when auditioning ends either way, by completing or by being disabled.
    notify ({ "didCompleteAuditioningNotification", "didDisableModelAuditioning" }, [this] {
        hidePanels();
        showPanels();
    });
    // From here hidePanels and showPanels return early, so the block id changes of a paste, which
    // would call both for each block, leave the panels alone.
    notify ({ "willPasteModelsNotification" }, [this] {
        isPasting = true;
        hidePanelsAsync.trigger (*this);
    });
    notify ({ "didPasteModelsNotification" }, [this] {
        // The flag must be down before the two triggered calls run, or both would return without
        // doing anything.
        isPasting = false;
        // The paste's own hide may already have run (and done nothing): the panels are taken
        // down and built again once, after the paste.
        hidePanelsAsync.trigger (*this);
        showPanelsAsync.trigger (*this);
    });
    notify ({ "openResetLooperActionsDialogNotification" }, [this] { showResetLooperActionsDialog(); });

    // One meter is started per row, from 0 to numMeteredChains - 1. They are stopped together by
    // the single call in viewDidUnload.
    if (auto* sender = usb())
        for (int row = 0; row < numMeteredChains; ++row)
            sender->startChainMeter (row);
}

void GridViewController::viewDidUnload()
{
    if (auto* sender = usb())
        sender->stopGridModelMeters();
    // viewDidLoad registers the notification observers at each load. Left in place, they would
    // make a reaction run twice after the next one.
    removeAllNotificationObservers();
    hidePanels();
}

void GridViewController::viewDidAppear()
{
    // Hiding first means the panels are built for the present selection, not kept from an earlier
    // appearance.
    hidePanels();
    showPanels();
    updateBlinkingAnimation();
}

void GridViewController::connectToModel()
{
    auto* main = mainModel();
    observe (main, { "gigviewSelected" }, before, [this] { hidePanels(); });
    observe (main, { "gigviewSelected" }, after, [this] { showPanels(); });
    auto* grid = gridModel.get();
    observe (grid, { "presetLoaded" }, after, [this] { presetLoadedChanged(); });
    // Any of these properties can change which panel belongs on screen, so they share one hide and
    // show pair.
    const juce::StringArray selection { "selectedScene", "selectedSlot", "selectedPoint", "selectedInputPort", "selectedOutputPort",
                                        "expAssignmentSelected" };
    observe (grid, selection, before, [this] { hidePanels(); });
    observe (grid, selection, after, [this] { showPanels(); });
    observe (grid, { "auditioningModel" }, after, [this] { updateBlinkingAnimation(); });
    observe (grid, { "hoverDevice" }, after, [this] { updateBlinkingAnimation(); });
    // Covers a preset that is already loaded at this point, for which no presetLoaded change would
    // arrive.
    connectToPresetModels();
}

void GridViewController::presetLoadedChanged()
{
    // On loading, the observers are moved to the new program before the panels are shown. On
    // unloading, an open alert is closed, then the panels go, then the block observers.
    if (readFlag (gridModel.get(), "presetLoaded"))
    {
        connectToPresetModels();
        showPanels();
        return;
    }
    if (outOfResourcesAlert != nullptr)
    {
        close (*outOfResourcesAlert);
        outOfResourcesAlert.reset();
    }
    hidePanels();
    disconnectFromPresetModels();
}

void GridViewController::connectToPresetModels()
{
    // Removing the old observers first makes a repeated call harmless: connectToModel and a later
    // presetLoaded change can both come here without a block being observed twice.
    disconnectFromPresetModels();
    if (auto* grid = gridState())
        programModel = grid->getProgram();
    if (programModel == nullptr)
        return;
    for (int c = 0; c < programModel->getNumChains(); ++c)
        if (auto chain = programModel->getChain (c))
            for (int m = 0; m < chain->getNumModels(); ++m)
                if (auto block = chain->getModel (m))
                {
                    // Changing the model in a block changes its id, so the panels are taken down
                    // before and rebuilt after, as for a change of selection.
                    observe (block.get(), { "id" }, before, [this] { hidePanels(); });
                    observe (block.get(), { "id" }, after, [this] { showPanels(); });
                }
    // Remembers which program carries the observers. programModel may be replaced by the next
    // connect, and the removal has to reach the earlier program.
    observedProgram = programModel;
}

void GridViewController::disconnectFromPresetModels()
{
    // The program is held weakly: if it is already gone there is nothing to remove. Clearing
    // observedProgram at once also makes a second call return early.
    auto program = observedProgram.lock();
    observedProgram.reset();
    if (program == nullptr)
        return;
    for (int c = 0; c < program->getNumChains(); ++c)
        if (auto chain = program->getChain (c))
            for (int m = 0; m < chain->getNumModels(); ++m)
                if (auto block = chain->getModel (m))
                    removeModelObservers (block.get());
}

//==============================================================================
std::shared_ptr<velmo::mvc::ViewController> GridViewController::createPanelChild (const juce::String& name)
{
    auto* factory = velmo::mvc::ViewControllerFactory::getInstance();
    // An unregistered name is logged and gives null, which the callers store as having no panel.
    if (factory == nullptr || ! factory->isRegistered (juce::Identifier (name)))
    {
        VELMO_LOG_ERROR ("NO PANEL OF TYPE " + name + ": THE GRID SHOWS NONE");
        return nullptr;
    }
    // The name serves as both the child's name and its view file: "inputBrowserViewController"
    // loads "inputBrowserViewController.xml".
    auto options = velmo::mvc::ModalWrapperControllerOptions().withDefinition (name + ".xml").withName (name);
    // The panel is to sit inside this view, so it must not get the modal wrapper the options
    // otherwise allow for.
    options.wrapInModal = false;
    return getOrCreateChild (options);
}

void GridViewController::hidePanels()
{
    if (isPasting)
        return;
    // std::exchange empties the member before removeChild runs, so a nested call during the
    // removal finds null and does not remove the same panel twice.
    if (gigviewPanel != nullptr)
        removeChild (std::exchange (gigviewPanel, nullptr));
    if (browserPanel != nullptr)
        removeChild (std::exchange (browserPanel, nullptr));
    if (auto host = findChild (panelHostName))
        host->unloadView();
}

void GridViewController::showPanels()
{
    // Without a loaded view there is nothing to attach to. viewDidAppear calls this again, so a
    // change made before then is not lost.
    if (isPasting || ! isViewLoaded())
        return;
    auto host = findChild (panelHostName);
    if (host != nullptr)
        loadAndAttachChild (host, {}, false);

    auto* grid = gridState();
    if (grid == nullptr)
        return;
    // The first match wins: expression assignment, then input port, then output port, where -1
    // means no port is selected. With input port 0 and output port 2 selected, the input browser
    // is shown. With none of the three, no browser is made.
    const char* browser = grid->isExpAssignmentSelected()            ? "expressionBrowserViewController"
                          : grid->getSelectedInputPort() != -1       ? "inputBrowserViewController"
                          : grid->getSelectedOutputPort() != -1      ? "outputBrowserViewController"
                                                                     : nullptr;
    if (browser != nullptr)
        browserPanel = createPanelChild (browser);

    if (grid->isGigviewSelected())
    {
        if (gigviewPanel == nullptr)
            gigviewPanel = createPanelChild ("gigviewPanelViewController");
        // In the gig view a host that has no children is unloaded again, so it does not stay
        // attached empty.
        if (host != nullptr && ! host->hasChildren())
            host->unloadView();
    }
}

//==============================================================================
bool GridViewController::isHoveringDevice() const
{
    // A negative number means no device is hovered, while a void value counts as hovering. So -1
    // gives false, and 0 or 3 gives true.
    const auto hover = gridModel != nullptr ? gridModel->get ("hoverDevice") : juce::var();
    return hover.isVoid() || static_cast<int> (hover) >= 0;
}

bool GridViewController::isBlinking() const
{
    auto* layer = isViewLoaded() ? getAnimationLayer() : nullptr;
    return layer != nullptr && layer->hasAnimation (blinkingAnimationName);
}

void GridViewController::updateBlinkingAnimation()
{
    auto* layer = isViewLoaded() ? getAnimationLayer() : nullptr;
    if (layer == nullptr)
        return;
    auto* grid = gridState();
    const bool auditioning = grid != nullptr && grid->isAuditioning();
    // The animation is shared by both causes, so it ends when neither holds. If auditioning stops
    // while a device is still hovered, it goes on.
    if (! auditioning && ! isHoveringDevice())
    {
        if (layer->hasAnimation (blinkingAnimationName))
            layer->finishAnimation (blinkingAnimationName);
        return;
    }
    // A running animation is left as it is, since starting it again would make the blink jump back
    // to its first value.
    if (layer->hasAnimation (blinkingAnimationName))
        return;

    velmo::layout::VariantAnimationBuilder<float> builder;
    builder.name = blinkingAnimationName;
    builder.start = blinkLow;
    builder.end = blinkHigh;
    builder.durationMs = blinkHalfPeriodMs;
    builder.easeType = velmo::layout::Animation::easeInOutSine;
    builder.hasEaseType = true;
    // The layer may deliver a value after this controller has gone. The weak token is tested
    // before the controller is touched.
    builder.onValue = [this, alive = std::weak_ptr<bool> (aliveToken)] (float value) {
        if (alive.lock() != nullptr)
            applyBlinkValue (value);
    };
    auto animation = builder.build();
    if (animation == nullptr)
        return;
    // Repeat and reverse together make it swing from blinkLow to blinkHigh and back, so a full
    // blink takes twice blinkHalfPeriodMs.
    animation->setRepeat (true);
    animation->setReverse (true);
    // Gives children that were missing in an earlier run another chance, and one new log entry if
    // they are still missing.
    missingBlinkChildren.clear();
    layer->commitAnimation (animation);
}

// Finds a child for the blink by name and exact type. This runs for each animation value, so a
// failed lookup is remembered and logged once per run. A child that appears later is picked up
// when the animation next starts.
template <typename T>
std::shared_ptr<T> GridViewController::blinkChild (const char* name)
{
    if (missingBlinkChildren.contains (name))
        return nullptr;
    auto found = findChild (name);
    // typeid asks for exactly T, not a class derived from it, which is what makes the static cast
    // valid.
    if (found != nullptr && typeid (*found) == typeid (T))
        return std::static_pointer_cast<T> (found);
    missingBlinkChildren.add (name);
    if (found == nullptr)
        VELMO_LOG_ERROR ("CANNOT FIND CHILD VIEW CONTROLLER: " + juce::String (name));
    else
        VELMO_LOG_ERROR ("CANNOT CAST CONTROLLER TO TYPE " + juce::String (T::defaultChildType));
    return nullptr;
}

// Hands one animation value to the two places that blink. While a device is hovered but nothing is
// auditioned, the browser's lists stay at blinkHigh and the selected slot follows the value. With
// neither, both get blinkHigh, the steady level.
void GridViewController::applyBlinkValue (float value)
{
    if (! isViewAttached())
        return;
    auto* grid = gridState();
    const bool auditioning = grid != nullptr && grid->isAuditioning();
    // The model browser's half: its auditioned entry blinks while a model is auditioned.
    if (auto browser = blinkChild<DeviceBrowserViewController> ("deviceBrowserViewController"))
        if (auto* lists = browser->getListsState())
            lists->setBlinkLevel (auditioning ? value : blinkHigh);

    const bool hovering = isHoveringDevice();
    auto editor = blinkChild<GridEditorViewController> ("gridEditorViewController");
    // An index path of -1, -1 means no slot is selected, and a missing grid controller is treated
    // the same way.
    const auto slot = grid != nullptr ? grid->getSelectedSlot() : velmo::IndexPath { -1, -1 };
    if (editor == nullptr || slot == velmo::IndexPath { -1, -1 })
        return;
    if (auto* widget = editor->getGrid())
        widget->setSlotOpacity (slot, auditioning || hovering ? value : blinkHigh);
}

//==============================================================================
void GridViewController::showOutOfResourcesAlert()
{
    auto dialog = getOrCreateChild<velmo::mvc::GenericDialogViewController> (velmo::mvc::ModalWrapperControllerOptions()
                                                                                  .attachedToRoot()
                                                                                  .withName ("okAlert")
                                                                                  .withType ("genericDialogViewController")
                                                                                  .withView ("directoryOkAlert.xml")
                                                                                  .asModal());
    if (dialog == nullptr)
        return;
    // Kept so that presetLoadedChanged can close the alert when the preset is unloaded while it is
    // open.
    outOfResourcesAlert = dialog;
    // The texts are set on appearing because the labels can be reached only through a loaded
    // view's tree. A label missing from the view is passed over.
    dialog->setAppearCallback ([] (velmo::mvc::ViewController& shown) {
        auto* tree = shown.isViewLoaded() ? shown.getView()->getTree() : nullptr;
        if (tree == nullptr)
            return;
        const std::pair<const char*, juce::String> texts[] = { { "titleLabel1", {} },
                                                               { "titleLabel2", "Out of resources" },
                                                               { "messageLabel", outOfResourcesText } };
        for (const auto& [name, text] : texts)
            if (auto label = tree->getComponent<velmo::layout::TextLabel> (name))
                label->setText (text, juce::dontSendNotification);
        // JUCE expects a component to be showing when it grabs the keyboard focus, hence the test.
        if (auto ok = shown.getComponent ("okButton"); ok != nullptr && ok->isShowing())
            ok->grabKeyboardFocus();
    });
    // Closing uses only the dialog passed in. The member is cleared afterwards, and only if the
    // token shows that this controller still exists.
    dialog->setButtonAction ("okButton", [this, alive = std::weak_ptr<bool> (aliveToken)] (velmo::mvc::ViewController& shown) {
        close (shown);
        if (alive.lock() != nullptr)
            outOfResourcesAlert.reset();
    });
}

void GridViewController::showResetLooperActionsDialog()
{
    auto dialog = getOrCreateChild<velmo::mvc::GenericDialogViewController> (velmo::mvc::ModalWrapperControllerOptions()
                                                                                  .attachedToRoot()
                                                                                  .withName ("resetLooperActionsView")
                                                                                  .withType ("genericDialogViewController")
                                                                                  .withView ("resetLooperActionsConfirmationView.xml")
                                                                                  .asModal());
    if (dialog == nullptr)
        return;
    dialog->setAppearCallback ([] (velmo::mvc::ViewController& shown) {
        auto* tree = shown.isViewLoaded() ? shown.getView()->getTree() : nullptr;
        auto label = tree != nullptr ? tree->getComponent<velmo::layout::MultiTextLabel> ("message") : nullptr;
        if (label == nullptr)
            return;
        // A MultiTextLabel takes a list of items with their own colours, so the message goes in as
        // a list of one.
        velmo::layout::MultiTextLabel::TextItem item;
        item.text = resetLooperActionsText;
        item.colour = shown.getColour ("N100");
        label->setTextItems ({ item });
    });
    // Escape does the same as the cancel button: the dialog closes and the assignments stay as
    // they are.
    dialog->addKeyPressAction (velmo::mvc::GenericDialogViewController::KeyPressSpec { juce::KeyPress::escapeKey, 0 },
                               [] (velmo::mvc::ViewController& shown) { close (shown); });
    dialog->setButtonAction ("cancelButton", [] (velmo::mvc::ViewController& shown) { close (shown); });
    // The assignments are reset before the dialog closes. If this controller or the grid
    // controller has gone, the reset is skipped but the dialog still closes.
    dialog->setButtonAction ("acceptButton", [this, alive = std::weak_ptr<bool> (aliveToken)] (velmo::mvc::ViewController& shown) {
        if (alive.lock() != nullptr)
            if (auto* grid = gridState())
                grid->resetLooperStompAssignments();
        close (shown);
    });
}
} // namespace velmo::malvor::common
