/*
 * Runs the gig view's outer panel: the mode and page selector, the containers holding one or two
 * slot panels, the parameter editor button and the menu. A choice in the selector is only sent to
 * the mode controller; the display moves when the main model's properties change and the observers
 * from connectToModel run. A mode change ends in updateModeContainers, which removes the child
 * panels and makes new ones for the mode's parts. viewDidAppear goes through the same refresh, so
 * the first panels don't depend on a change.
 */
#include "app/ui/gigview/GigviewPanelViewController.h"

#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/gigview/GigviewHybridModeViewController.h"
#include "app/ui/gigview/GigviewModePanelViewController.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/layout/gigview/ModeSelector.h"
#include "app/ui/shell/ShellChildren.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Options = velmo::mvc::ModalWrapperControllerOptions;
    using ModeSelector = layout::gigview::ModeSelector;

    // fillMenu puts the address of this key into the menu item's overrides; at namespace scope it
    // stays valid after fillMenu returns.
    const juce::Identifier leftIconsKey ("leftIcons");
    // The first container holds the one panel of a single mode. The other two and the separator
    // are shown together for a hybrid mode, and updateModeContainers keeps the two sets from being
    // visible at once.
    const char* const singleContainer = "gigviewModeContainerView";
    const char* const topContainer = "gigviewModeTopContainerView";
    const char* const bottomContainer = "gigviewModeBottomContainerView";
    const char* const separator = "gigviewModeContainersSeparator";

    velmo::mvc::ModelNode* mainModel()
    {
        // A null result may go straight into flagOf and textOf, which accept it; calls on the
        // model itself need their own test.
        auto* main = getMainStateController();
        return main != nullptr ? main->getMainModel() : nullptr;
    }

    IGigViewModeStateController* modes()
    {
        auto* main = getMainStateController();
        return main != nullptr ? main->getGigViewModeStateController() : nullptr;
    }

    GridStateController* gridState()
    {
        auto* main = getMainStateController();
        return main != nullptr ? main->getGridStateController() : nullptr;
    }

    bool flagOf (const velmo::mvc::ModelNode* node, const char* property)
    {
        // An absent property reads as false, so a model without "irLoaderListVisible" leaves the
        // gig view shown.
        const auto value = node != nullptr && node->hasProperty (property) ? node->get (property) : juce::var();
        return ! value.isVoid() && static_cast<bool> (value);
    }

    juce::String textOf (const velmo::mvc::ModelNode* node, const char* property)
    {
        return node != nullptr && node->hasProperty (property) ? node->get (property).toString() : juce::String();
    }
} // namespace

GigviewPanelViewController::GigviewPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                        const juce::Identifier& identifier, const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile)
{
    // Taken once, when the panel is made. If it is null, connectToModel registers no grid
    // observers.
    if (auto* main = mainModel())
        gridModel = main->getSubModel ("grid");
}

GigviewPanelViewController::GigviewPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                        const juce::Identifier& identifier, const juce::String& viewFile,
                                                        std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    if (auto* main = mainModel())
        gridModel = main->getSubModel ("grid");
}

GigviewPanelViewController::~GigviewPanelViewController() { gridModel.reset(); }

// Expects a single part, as partsOf delivers them, not a hybrid mode: a value other than Preset or
// Scene ends at the stomp panel. createPanel uses the result as registered type, child name and
// stem of the definition file.
juce::String GigviewPanelViewController::panelIdentifierOf (Mode part)
{
    switch (part)
    {
        case Mode::Preset: return "gigviewPresetPanelViewController";
        case Mode::Scene: return "gigviewScenePanelViewController";
        default: return "gigviewStompPanelViewController";
    }
}

// Gives null until the view is loaded, so callers test each result. The template is defined in
// this source file and can be instantiated only here unless its definition moves to the header.
template <typename T>
std::shared_ptr<T> GigviewPanelViewController::find (const juce::String& name) const
{
    auto view = getView();
    auto* tree = isViewLoaded() && view != nullptr ? view->getTree() : nullptr;
    return tree != nullptr ? tree->template getComponent<T> (name) : nullptr;
}

ModeSelector* GigviewPanelViewController::getModeSelector() const { return find<ModeSelector> ("gigviewModeSelector").get(); }

//==============================================================================
void GigviewPanelViewController::registerActions()
{
    registerAction ("showMenu", [this] (const ActionArguments& arguments) { showMenu (arguments.source); });
    // Only the setting is changed here. The button and its icons follow through the
    // "parameterEditorVisibleSetting" observer, which also covers changes made elsewhere.
    registerAction ("toggleEditorVisibility", [] (const ActionArguments&) {
        if (auto* grid = gridState())
            grid->setParameterEditorVisibleSetting (! grid->getParameterEditorVisibleSetting());
    });
    // Highlighting swaps icons without touching the setting. updateEditorButton goes back to the
    // plain icons whenever it runs.
    registerAction ("highlightEditorButton", [this] (const ActionArguments&) { updateEditorIcons (true); });
    registerAction ("unhighlightEditorButton", [this] (const ActionArguments&) { updateEditorIcons (false); });
}

void GigviewPanelViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    auto* selector = getModeSelector();
    if (selector == nullptr)
        return;
    // The unit decides: the selector shows its mode and page until its answer changes them.
    selector->onModeSelected = [this] (Mode mode) {
        auto* state = modes();
        if (state == nullptr)
            return;
        // Read before the request goes out, because this is the mode the selector is put back to.
        // If mode 0 is active and 2 is clicked, 2 is sent and the selector returns to 0; it moves
        // to 2 when "selectedMode" changes. Clicking the active mode sends nothing.
        const int current = state->getSelectedMode();
        if ((int) mode != current)
            state->sendSelectedMode ((int) mode);
        // The selector is looked up again instead of captured, so a view that has gone by now is
        // simply skipped.
        if (auto* shown = getModeSelector())
            shown->setSelectedMode ((Mode) current);
    };
    selector->onPageSelected = [this] (int page) {
        auto* state = modes();
        if (state == nullptr)
            return;
        // Works like the mode above, with the "gigviewSelectedPage" observer moving the selector
        // later.
        const int current = state->getSelectedPage();
        if (page != current)
            state->sendSelectedPage (page);
        if (auto* shown = getModeSelector())
            shown->setSelectedPage (current);
    };
}

void GigviewPanelViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    // This also makes the slot panels anew each time the view appears, since the refresh ends in
    // updateModeContainers.
    refreshModeSelector();
    updateEditorButton();
}

void GigviewPanelViewController::connectToModel()
{
    const auto late = velmo::mvc::ModelObserverSpec::didChangeLate;
    if (auto* main = mainModel())
    {
        observeModelNode (main, velmo::mvc::ModelObserverSpec (juce::StringArray { "availableModes" }, late, [this] { refreshModeSelector(); }), 0);
        observeModelNode (main, velmo::mvc::ModelObserverSpec (juce::StringArray { "selectedMode" }, late, [this] { updateModeContainers(); }), 0);
        // A page change only moves the selector. The child panels stay, because each slot panel
        // observes this property itself and rebuilds its own tiles.
        observeModelNode (main, velmo::mvc::ModelObserverSpec (juce::StringArray { "gigviewSelectedPage" }, late, [this] {
                              auto* selector = getModeSelector();
                              auto* state = modes();
                              if (selector != nullptr && state != nullptr)
                                  selector->setSelectedPage (state->getSelectedPage());
                          }),
                          0);
    }
    if (gridModel != nullptr)
    {
        observeModel (gridModel, velmo::mvc::ModelObserverSpec (juce::StringArray { "parameterEditorVisibleSetting" }, late, [this] { updateEditorButton(); }), 0);
        // Hides the whole gig view while the list is visible and shows it again afterwards; the
        // child panels are kept.
        observeModel (gridModel, velmo::mvc::ModelObserverSpec (juce::StringArray { "irLoaderListVisible" }, late, [this] {
                          if (auto root = getComponent ("gigviewPanelView"))
                              root->setVisible (! flagOf (gridModel.get(), "irLoaderListVisible"));
                      }),
                      0);
    }
}

//==============================================================================
void GigviewPanelViewController::refreshModeSelector()
{
    auto* selector = getModeSelector();
    auto* state = modes();
    // The list of modes is set before the selected mode and page, so both selections apply to the
    // new list. updateModeContainers runs even without a selector or a mode controller.
    if (selector != nullptr && state != nullptr)
        selector->setAvailableModes (state->getAvailableModes(), flagOf (mainModel(), "gigviewPagesVisible"));
    updateModeContainers();
    if (selector != nullptr && state != nullptr)
        selector->setSelectedPage (state->getSelectedPage());
}

void GigviewPanelViewController::updateModeContainers()
{
    auto* state = modes();
    // Without a mode controller, mode 0 and the single layout apply, which gives one preset panel.
    const int selected = state != nullptr ? state->getSelectedMode() : 0;
    if (auto* selector = getModeSelector())
        selector->setSelectedMode ((Mode) selected);

    const bool single = state == nullptr || state->isSingleMode();
    if (auto view = getComponent (singleContainer))
        view->setVisible (single);
    for (const char* hybridOnly : { topContainer, bottomContainer, separator })
        if (auto view = getComponent (hybridOnly))
            view->setVisible (! single);

    // The panels of the previous mode go, even when the mode stayed.
    removeChildren();
    // New panels are needed because slotsPerView is fixed when a panel is made. With 8
    // footswitches in rows of 4, a stomp panel made for a single mode has 8 slots, but as half of
    // a hybrid mode it needs 4.
    const auto parts = GigviewModePanelViewController::partsOf (selected);
    // The size test guards parts[1] below: with fewer than two parts the single container is used,
    // and an empty list falls back to the preset panel.
    if (single || parts.size() < 2)
    {
        createPanel (parts.empty() ? Mode::Preset : parts.front(), singleContainer);
        return;
    }
    // partsOf lists the upper part first, so the order of these two calls' arguments decides which
    // panel is on top.
    createPanel (parts[0], topContainer);
    createPanel (parts[1], bottomContainer);
}

void GigviewPanelViewController::createPanel (Mode part, const char* container)
{
    const auto identifier = panelIdentifierOf (part);
    if (! shell::isRegistered (identifier))
    {
        // The stomp panel is a later part of the gig view: until then its half stays empty.
        VELMO_LOG_WARN ("GIG VIEW: NO PANEL OF TYPE " << identifier << " IN THIS PROGRAM YET, ITS PLACE STAYS EMPTY");
        return;
    }
    // One identifier serves three purposes: "gigviewScenePanelViewController" is the registered
    // type, the child's name and, with ".xml" added, its definition. A new kind of panel has to
    // keep all three alike.
    auto options = Options().withDefinition (identifier + ".xml").withName (identifier).withContainer (container);
    // The panel sits directly in its container instead of inside a modal wrapper.
    options.wrapInModal = false;
    getOrCreateChild (options);
}

void GigviewPanelViewController::updateEditorButton()
{
    auto* grid = gridState();
    const bool visible = grid != nullptr && grid->getParameterEditorVisibleSetting();
    if (auto button = find<velmo::layout::TextButton> ("showEditorButton"))
    {
        // The button only mirrors the setting here. Without a notification its listeners don't
        // run, so showing the state can't set off another toggle.
        button->setToggleState (visible, juce::dontSendNotification);
        // Focus is taken only when neither the button nor a child has it, and only while the
        // button is on screen, which JUCE expects of a component that grabs focus.
        if (! button->hasKeyboardFocus (true) && button->isShowing())
            button->grabKeyboardFocus();
    }
    updateEditorIcons (false);
}

void GigviewPanelViewController::updateEditorIcons (bool highlighted)
{
    auto* grid = gridState();
    const bool v = grid != nullptr && grid->getParameterEditorVisibleSetting();
    // Exactly one of the four flags is true for any pair of values, so one icon replaces another
    // without overlap. With the editor visible and no highlight it is "showEditorIconOff". An icon
    // absent from the view is passed over.
    const std::pair<const char*, bool> icons[] { { "hideEditorIconOff", ! highlighted && ! v },
                                                 { "hideEditorIconOn", highlighted && ! v },
                                                 { "showEditorIconOff", v && ! highlighted },
                                                 { "showEditorIconOn", v && highlighted } };
    for (const auto& [name, shown] : icons)
        if (auto icon = getComponent (name))
            icon->setVisible (shown);
}

//==============================================================================
void GigviewPanelViewController::showMenu (juce::Component* source)
{
    // The cast gives null for a null source as well as for one that isn't a button, and then no
    // menu opens.
    auto* button = dynamic_cast<juce::Button*> (source);
    if (button == nullptr)
        return;
    const auto options = getDefaultMenuOptions().withTargetComponent (button);
    showToggleButtonMenu (*button, options, "malvorMenu", [this] (juce::PopupMenu& menu) { fillMenu (menu); }, {});
}

void GigviewPanelViewController::fillMenu (juce::PopupMenu& menu)
{
    auto* factory = getManager().getLayoutFactory();
    const auto style = [factory] (const char* name) { return layout::findMalvorMenuItemStyle (factory, name, false); };

    // A menu item can be chosen after the panel has gone. The weak pointer doesn't keep the panel
    // alive, and the action does nothing once lock() fails.
    const std::weak_ptr<velmo::mvc::ViewController> weak = weak_from_this();
    layout::addMalvorMenuItem (menu, style ("mainModesMenuItem"), "Modes Configuration", false, true, [weak] {
        if (auto opener = weak.lock())
            GigviewHybridModeViewController::open (*opener);
    });
    menu.addSeparator();

    auto* main = mainModel();
    auto device = main != nullptr ? main->getSubModel ("gridDevice") : nullptr;
    auto* grid = gridState();
    // Read once, so the style, text, icon and action of the item agree with each other.
    const bool linked = grid != nullptr && grid->isGigviewLinkedOnDevice();
    const layout::MalvorMenuItem::Overrides icon { { &leftIconsKey, textOf (device.get(), linked ? "gigviewLinkOnIcon" : "gigviewLinkOffIcon") } };
    // The action sets the opposite of the state the menu showed: with linked true the item reads
    // "Unlink Gig View on Device" and passes false, even if the setting has changed while the menu
    // was open. The grid controller is fetched again when the item is chosen, not captured.
    layout::addMalvorMenuItem (menu, style (linked ? "mainShowOnDeviceOnMenuItem" : "mainShowOnDeviceOffMenuItem"),
                               linked ? "Unlink Gig View on Device" : "Link Gig View on Device", false, true, [linked] {
                                   if (auto* grid = gridState())
                                       grid->setGigviewLinkedOnDevice (! linked, true);
                               },
                               icon);
}
} // namespace velmo::malvor::common
