/*
 * Shows one of three child panels at a time in a shared container and sizes that container for the
 * state the grid and main models describe. A section button just writes "selectedSevrinSection";
 * the observer from connectToModel then marks the button, swaps the child through showSection and
 * ends in refreshPanel. refreshPanel decides the geometry in a fixed order of priority: the open
 * IR list, then the gig view, then the normal panel with its graph. It runs after the base class
 * has laid out, since it has the last word on bounds.
 */
#include "app/ui/panels/SevrinPanelViewController.h"

#include "app/program/ProgramNodes.h"
#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/panels/CabsimPanelViewController.h"
#include "app/ui/panels/CategoryAndModelNameViewController.h"
#include "app/state/GridStateController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"
#include "velmo_mvc_controllers/controllers/View.h"
#include "velmo_mvc_controllers/controllers/ViewControllerDefinition.h"

namespace velmo::malvor::common
{
namespace
{
using Observation = velmo::mvc::ModelObserverSpec;

// The three helpers build layout ids, and the number does not sit in the same place in each:
// section 1 gives "section1Button" but "sectionButton1DisabledMask".
const juce::String sectionButtonId (int section) { return "section" + juce::String (section) + "Button"; }
const juce::String sectionMaskId (int section) { return "sectionButton" + juce::String (section) + "DisabledMask"; }
const juce::String sceneModeIconId (int section) { return "section" + juce::String (section) + "ButtonSceneModeIcon"; }
} // namespace

SevrinPanelViewController::SevrinPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                      const juce::Identifier& identifier, const juce::String& viewFile)
    : ModelPanelViewController (manager, parent, identifier, viewFile)
{
    prepareCallbacks();
}

SevrinPanelViewController::SevrinPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                      const juce::Identifier& identifier, const juce::String& viewFile,
                                                      std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : ModelPanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    prepareCallbacks();
}

SevrinPanelViewController::~SevrinPanelViewController() = default;

// These are the values sectionParameter can return, so a section switch changed there has to be
// changed here too, or its mask would stop following it.
bool SevrinPanelViewController::refreshesItemsFor (unsigned long parameterIndex) noexcept
{
    return parameterIndex == 37 || parameterIndex == 39 || parameterIndex == 40;
}

// The switches do not follow the order of the sections, so they are chosen case by case. A section
// outside 0 to 2 falls to 39, the switch of section 0.
unsigned long SevrinPanelViewController::sectionParameter (int section) noexcept
{
    return section == 1 ? 40 : section == 2 ? 37 : 39;
}

// An unknown section gives an empty string. The leading space is part of the text and is handed on
// as it is by getPanelTitle.
juce::String SevrinPanelViewController::sectionSubtitle (int section)
{
    switch (section)
    {
        case 0: return " Distortion";
        case 1: return " Cab";
        case 2: return " EQ";
        default: return {};
    }
}

void SevrinPanelViewController::prepareCallbacks()
{
    parameterValueChangedCallback = [this] (unsigned long index)
    {
        if (! refreshesItemsFor (index))
            return;
        // A change of one switch refreshes the three masks together; each is read afresh from its
        // parameter, so the extra passes do no more than repeat the current state.
        for (int item = 0; item < numRefreshedItems; ++item)
            refreshItem (item);
    };
    // Entering or leaving the gig view changes which children exist and where the container sits,
    // so the whole geometry is worked out again.
    gigviewSelectedCallback = [this] { refreshPanel(); };
}

//==============================================================================
void SevrinPanelViewController::registerActions()
{
    ModelPanelViewController::registerActions();
    // Only the number is stored here. It is not checked, so the readers of the selection have to
    // handle values outside 0 to 2, as showSection does.
    registerAction ("selectPanelSection", [this] (const ActionArguments& arguments) {
        if (arguments.source != nullptr && gridModel != nullptr)
            gridModel->set<int> ("selectedSevrinSection", (int) getNodeTag (*arguments.source));
    });
    // Acts on the selected section, not on the tag of the source. With section 1 selected and
    // parameter 40 at 1, it writes 0. An auditioned model is left untouched.
    registerAction ("disablePanelSection", [this] (const ActionArguments&) {
        if (model == nullptr || auditionedModel != nullptr)
            return;
        const auto index = sectionParameter (getSelectedSection());
        writeParameterValue (index, readFlag (index) ? 0 : 1);
    });
    // Unlike the action above, this one takes the section from the button's tag, so the menu can
    // be opened for a section that is not selected.
    registerAction ("setSectionButtonSceneMode", [this] (const ActionArguments& arguments) {
        if (model == nullptr || auditionedModel != nullptr || arguments.source == nullptr)
            return;
        const auto index = sectionParameter ((int) getNodeTag (*arguments.source));
        if (! hasExpressionPedal (index))
            handleParameterSceneModeMenu (*arguments.source, index);
    });
}

void SevrinPanelViewController::connectToModel()
{
    ModelPanelViewController::connectToModel();
    // Without a grid model there is no selection to follow, and the scene mode observers further
    // down are not set up either.
    if (gridModel == nullptr)
        return;

    observeModelNode (gridModel.get(), Observation ("selectedSevrinSection", Observation::didChangeLate, [this] {
        const int section = getSelectedSection();
        selectSectionButton (section);
        showSection (section);
        updateMissingCaptureView();
    }), 0);

    // Ahead of the re-layout below, so that the cabinet's expanded height wins when the list opens.
    ModelObservation opening;
    // Filled in by hand instead of through ofProperties because it needs its own event mask, the
    // will-change one, to come before the observer registered after it.
    opening.node = gridModel;
    opening.propertyNames = { "irLoaderListVisible" };
    opening.eventMask = velmo::mvc::ModelObserverSpec::willChangeLate;
    opening.onPropertyChanged = [this] {
        // Applies just to the opening list in the cabinet section; a closing list is left to
        // refreshPanel.
        if (getSelectedSection() != 1 || ! readGridFlag ("irLoaderListVisible") || ! isViewLoaded())
            return;
        // Bounds that have not been laid out could give a negative height, which is held at 0.
        const int height = std::max (0, secondParametersViewBounds.getHeight());
        for (const char* id : { "sevrinPanelView", "modelPanelContainer" })
            if (auto part = getComponent (id))
                part->setSize (part->getWidth(), height);
        // Both masks are raised for the change of size and taken down again at the end of
        // expandForIrList.
        for (const char* id : { "modelPanelContainerMask", "parametersMask" })
            if (auto part = getComponent (id))
                part->setVisible (true);
    };
    registerPropertyObserver (opening);

    registerPropertyObserver (ModelObservation::ofProperties (*gridModel, { "parameterEditorVisibleSetting", "parameterEditorHiddenTemporarily",
                                                                            "irLoaderListVisible" },
                                                              [this] {
                                                                  // The order matters: the header and the buttons are
                                                                  // laid out first, then the section buttons are made
                                                                  // visible and marked, and refreshPanel comes last so
                                                                  // that its bounds stand.
                                                                  updateHeaderPosition();
                                                                  layoutBypassAndSectionControls (sectionLayoutMode);
                                                                  selectSectionButton (getSelectedSection());
                                                                  refreshPanel();
                                                              }));

    // The scene modes of the section switches, from the auditioned model while there is one.
    for (const int section : { 1, 0, 2 })
    {
        const auto index = sectionParameter (section);
        velmo::mvc::ModelNode* source = nullptr;
        if (auditionedModel != nullptr)
            source = auditionedModel->getParameter ((int) index).get();
        else if (model != nullptr)
            source = model->getParameter ((int) index).get();
        // With neither an auditioned nor a normal model the source is null for each section, so
        // the first pass already ends the loop.
        if (source == nullptr)
            break;
        observeModelNode (source, Observation ("sceneMode", Observation::didChangeLate, [this, section] { updateSceneModeIcon (section); }), 0);
    }
}

//==============================================================================
void SevrinPanelViewController::viewDidAppear()
{
    ModelPanelViewController::viewDidAppear();
    // Tells the rest of the grid that a tall panel is showing and how much height it takes, open
    // and collapsed.
    if (gridModel != nullptr)
    {
        gridModel->set<bool> ("bigPanelVisible", true);
        gridModel->set<int> ("bigPanelHeight", panelHeight);
        gridModel->set<int> ("bigPanelCollapsedHeight", collapsedHeight);
    }
    // Observers report changes, so the state already in the model is painted once here: button,
    // child, masks, icons and then the geometry.
    const int section = getSelectedSection();
    selectSectionButton (section);
    showSection (section);
    for (int i = 0; i < numRefreshedItems; ++i)
    {
        refreshItem (i);
        updateSceneModeIcon (i);
    }
    updateMissingCaptureView();
    refreshPanel();
    // The button's bounds are relative to its parent, so the parent is passed along to let the
    // name be placed in another coordinate space. This comes last because it needs the button's
    // final position.
    if (auto name = std::dynamic_pointer_cast<CategoryAndModelNameViewController> (findDescendant (CategoryAndModelNameViewController::defaultChildType)))
        if (auto button = getComponent (sectionButtonId (0)))
            name->fitLeftOf (button->getBounds(), button->getParentComponent());
}

void SevrinPanelViewController::viewDidDisappear()
{
    ModelPanelViewController::viewDidDisappear();
    // Just the visible flag is cleared. The two heights stay in the grid and are written again on
    // the next appearance.
    if (gridModel != nullptr)
        gridModel->set<bool> ("bigPanelVisible", false);
}

void SevrinPanelViewController::viewDidLayout()
{
    // The base layout can hide the section buttons and move the container, so both are put right
    // after it.
    ModelPanelViewController::viewDidLayout();
    selectSectionButton (getSelectedSection());
    refreshPanel();
}

BasePanelViewController::PanelTitle SevrinPanelViewController::getPanelTitle()
{
    // The panel base adds the "*" of an auditioned model to the subtitle.
    PanelTitle title;
    // The category is fixed and the name follows the selected section, so the title has to be
    // asked for again when the selection changes.
    title.category = "Sevrin";
    title.name = sectionSubtitle (getSelectedSection());
    title.colour = layout::paletteColour (10);
    return title;
}

int SevrinPanelViewController::getSelectedSection() const
{
    const auto value = gridModel != nullptr ? gridModel->get ("selectedSevrinSection") : juce::var();
    // An unset selection means section 0. Other values are returned as stored, without a limit.
    return value.isVoid() ? 0 : static_cast<int> (value);
}

//==============================================================================
bool SevrinPanelViewController::readFlag (unsigned long index) const
{
    if (index >= parameterValues.size() || parameterValues[index] == nullptr)
        return false;
    const auto value = parameterValues[index]->get ("value");
    // The same threshold as a switch: 0.5 and above is on. A parameter that is absent has already
    // returned false, so its section is masked.
    return ! value.isVoid() && static_cast<double> (value) >= 0.5;
}

bool SevrinPanelViewController::readGridFlag (const char* property) const
{
    const auto value = gridModel != nullptr ? gridModel->get (property) : juce::var();
    // A missing grid model and an unset property both read as false, so refreshPanel then takes
    // neither the list branch nor the editor branch.
    return ! value.isVoid() && static_cast<bool> (value);
}

void SevrinPanelViewController::selectSectionButton (int section)
{
    if (! isViewLoaded())
        return;
    // The skin is needed just for the icon styles. Without a factory or skin the loop still shows
    // and marks the buttons.
    auto* factory = getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    for (int i = 0; i < numRefreshedItems; ++i)
    {
        // The panel base hides section buttons of a panel without pages: these stay.
        if (auto button = std::dynamic_pointer_cast<juce::Button> (getComponent (sectionButtonId (i))))
        {
            button->setVisible (true);
            // No notification is sent, since the selection is already stored and a click from here
            // would run the section action again.
            button->setToggleState (i == section, juce::dontSendNotification);
        }
        // The icon lies on the button, so its style changes with the selection to go with the
        // selected button's look.
        auto style = skin != nullptr ? skin->getStyle ("drawableImage", i == section ? "parameterSceneModeMicroBlackColour" : "parameterSceneModeMicro")
                                     : nullptr;
        if (auto icon = std::dynamic_pointer_cast<velmo::layout::NodeComponent> (getComponent (sceneModeIconId (i))); icon != nullptr && style != nullptr)
            icon->setStyle (*style);
    }
}

std::shared_ptr<velmo::mvc::ViewController> SevrinPanelViewController::showChild (const juce::String& id)
{
    auto own = getDefinition();
    // A definition that does not list the child means this layout does without it, so null is
    // returned and nothing is created.
    if (own == nullptr || own->findChild (id) == nullptr)
        return nullptr;
    // Straight into the container its definition names, with no modal wrapper around it.
    auto options = velmo::mvc::ModalWrapperControllerOptions().withType (id).withDefinition (id + ".xml");
    options.wrapInModal = false;
    auto child = getOrCreateChild (options);
    // An existing child is reused and a loaded one is not attached twice, which lets refreshPanel
    // ask for the graph on each run.
    if (child != nullptr && ! child->isViewLoaded())
        loadAndAttachChild (child, {}, false);
    return child;
}

void SevrinPanelViewController::removeChildNamed (const juce::String& id)
{
    if (auto child = findChild (juce::Identifier (id)))
        removeChild (child);
}

void SevrinPanelViewController::showSection (int section)
{
    // An unknown section keeps the present child in place and just renews the geometry.
    if (section < 0 || section > 2)
    {
        refreshPanel();
        return;
    }
    // The position in this list is the section number, so it has to match sectionParameter and
    // sectionSubtitle.
    const char* ids[] = { filterChildId, cabinetChildId, eqChildId };
    // The other sections' children go before the new one is loaded, because they share one
    // container.
    for (int i = 0; i < 3; ++i)
        if (i != section)
            removeChildNamed (ids[i]);
    // Before the view is loaded there is no container to attach to. viewDidAppear calls this
    // method again, so the child is made then.
    if (isViewLoaded())
        showChild (ids[section]);
    refreshPanel();
}

void SevrinPanelViewController::refreshItem (int item)
{
    if (! isViewLoaded() || item < 0 || item >= numRefreshedItems)
        return;
    // The mask shows while the switch is off: with parameter 40 at 0, "sectionButton1DisabledMask"
    // is visible.
    if (auto mask = getComponent (sectionMaskId (item)))
        mask->setVisible (! readFlag (sectionParameter (item)));
}

void SevrinPanelViewController::updateSceneModeIcon (int section)
{
    if (! isViewLoaded() || section < 0 || section >= numRefreshedItems)
        return;
    auto icon = getComponent (sceneModeIconId (section));
    if (icon == nullptr)
        return;
    const auto index = sectionParameter (section);
    auto parameter = model != nullptr ? model->getParameter ((int) index) : nullptr;
    // Always hidden during an audition, when the scene mode menu is blocked too. Otherwise the
    // icon needs a parameter in scene mode that has no expression pedal.
    icon->setVisible (auditionedModel == nullptr && parameter != nullptr && parameter->getExpression() == noPedal
                      && static_cast<bool> (parameter->get ("sceneMode")));
}

void SevrinPanelViewController::expandForIrList()
{
    auto cabinet = std::dynamic_pointer_cast<CabsimPanelViewController> (findChild (juce::Identifier (cabinetChildId)));
    // The cabinet child supplies the width below, so without it the sizes stay as they are and the
    // error is logged.
    if (cabinet == nullptr)
    {
        VELMO_LOG_ERROR (juce::String ("CANNOT FIND CHILD VIEW CONTROLLER: ") + cabinetChildId);
        return;
    }
    // Takes the full parameter area, where the observer for the opening list used the second one.
    // Negative heights are again held at 0.
    const int height = std::max (0, fullParametersViewBounds.getHeight());
    auto cabinetView = cabinet->isViewLoaded() ? cabinet->getComponent ("cabsimPanelView") : nullptr;
    if (auto panelView = getComponent ("sevrinPanelView"))
        panelView->setSize (panelView->getWidth(), height);
    // The container moves to the top left and takes the width of the cabinet's own view. If that
    // view is not loaded, it keeps its present width.
    if (auto container = getComponent ("modelPanelContainer"))
        container->setBounds (0, 0, cabinetView != nullptr ? cabinetView->getWidth() : container->getWidth(), height);
    if (auto root = getView()->getRootNode())
        root->setBounds (root->getX(), 0, root->getWidth(), height);
    for (const char* id : { "modelPanelContainerMask", "parametersMask" })
        if (auto part = getComponent (id))
            part->setVisible (false);
}

void SevrinPanelViewController::refreshPanel()
{
    if (! isViewLoaded())
        return;
    auto container = getComponent ("modelPanelContainer");
    auto root = getView()->getRootNode();
    auto containerMask = getComponent ("modelPanelContainerMask");
    // An open list comes before the gig view. In a section other than 1 the bounds are left
    // untouched, but the method still returns, so the graph is neither added nor removed.
    if (readGridFlag ("irLoaderListVisible"))
    {
        if (getSelectedSection() == 1)
            expandForIrList();
        return;
    }
    const auto gigview = mainModel() != nullptr ? mainModel()->get ("gigviewSelected") : juce::var();
    if (! gigview.isVoid() && static_cast<bool> (gigview))
    {
        // The gig view has no graph. Removing it on each run does nothing when it is already gone.
        removeChildNamed (graphChildId);
        // The editor counts as shown only if its setting is on and it is not hidden for the
        // moment. The container then moves up to graphY, where the graph would be, and the root
        // gets the gig view's position and height; otherwise the root just goes to the top with
        // its size unchanged.
        if (readGridFlag ("parameterEditorVisibleSetting") && ! readGridFlag ("parameterEditorHiddenTemporarily"))
        {
            if (container != nullptr)
                container->setTopLeftPosition (container->getX(), graphY);
            if (root != nullptr)
                root->setBounds (root->getX(), gigviewY, root->getWidth(), gigviewHeight);
            if (containerMask != nullptr)
                containerMask->setVisible (true);
        }
        else if (root != nullptr)
            root->setTopLeftPosition (root->getX(), 0);
        return;
    }
    // Brings the graph back after the gig view. The container then goes to containerY, the root
    // gets the full panel height and the mask is lifted, which undoes what the gig view branch
    // set.
    showChild (graphChildId);
    if (container != nullptr)
        container->setBounds (container->getX(), containerY, container->getWidth(), secondParametersViewBounds.getHeight());
    if (root != nullptr)
        root->setBounds (root->getX(), 0, root->getWidth(), panelHeight);
    if (containerMask != nullptr)
        containerMask->setVisible (false);
}
} // namespace velmo::malvor::common
