/*
 * Binds a panel to whatever the grid has selected and builds the parameter list the panel shows
 * and edits. Control normally runs from setPanelSource, which fills the shared program, chain,
 * model and repositoryModel fields, through connectToBypassParameter, which reads them, to the
 * calls that append parameter values. Observers then report later changes through the virtual
 * hooks and the panel's callbacks. Two modes run through the code: normally values come from the
 * block in the program, but while a model is being auditioned they come from auditionedModel. The
 * title, page count and header layout are worked out from the same fields, so they are meaningful
 * only after binding.
 */
#include "app/ui/panels/BasePanelViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/core/ApplicationEnums.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "app/program/ProgramNodes.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/shell/SpecialPresetWindow.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/TextButton.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"
#include "velmo_mvc/mvc/vlang/MVCVarEnvironment.h"

#include <algorithm>

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    // Returned by the port getters when there is no grid; setPanelSource treats any negative port
    // as no chain.
    constexpr int noPosition = -1;
    constexpr std::int64_t numberOfFootswitches = 8;

    // Accepts a null array and any index, so lookups can be nested without checks between them.
    // The range test is what permits the unchecked access below.
    std::shared_ptr<velmo::mvc::ModelNode> arrayElement (const velmo::mvc::ArrayModelNode* array, std::int64_t index)
    {
        if (array == nullptr || index < 0 || index >= array->getNumItems())
            return {};
        return array->getItemUnchecked ((int) index);
    }

    int displayPositionOf (const program::ParameterValue& value)
    {
        // A value without a repository parameter counts as position 0 and so sorts with the first
        // entries.
        auto* parameter = value.getRepositoryParameter();
        return parameter != nullptr ? parameter->get<int> ("displayPos") : 0;
    }

    /** The stomp-mode ids whose models have no stored presets of their own. */
    bool hasVirtualDevicePresets (const modelRepo::Model& model)
    {
        // True for every id except these four; registerActions uses the answer to decide whether
        // the presets action exists at all.
        const int id = model.get<int> ("id");
        return id != 14000 && id != 14001 && id != 28000 && id != 23000;
    }
} // namespace

BasePanelViewController::BasePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                  const juce::Identifier& identifier, const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile)
{
    // The three shared models are looked up once, at construction, and kept for the panel's
    // lifetime; later code reads the fields and does not search again.
    takeModels();
}

BasePanelViewController::BasePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                  const juce::Identifier& identifier, const juce::String& viewFile,
                                                  std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    takeModels();
}

BasePanelViewController::~BasePanelViewController() = default;

void BasePanelViewController::takeModels()
{
    // Without a main model the same three names are looked up under the controller's root model
    // instead. All three come from the same parent, and each stays null when neither parent
    // exists.
    auto* main = mainModel();
    std::shared_ptr<velmo::mvc::ModelNode> root;
    if (main == nullptr)
        root = getRootModel();
    const auto child = [&] (const char* name) { return main != nullptr ? main->getSubModel (name) : root != nullptr ? root->getSubModel (name) : nullptr; };
    deviceSettingsModel = child ("deviceSettings");
    directoryModel = child ("directory");
    // The cast gives null when "grid" is not an array, which arrayElement accepts when a slot is
    // looked up.
    gridModel = std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (child ("grid"));
}

MainStateController* BasePanelViewController::mainState() const { return getMainStateController(); }

GridStateController* BasePanelViewController::gridState() const
{
    auto* main = mainState();
    return main != nullptr ? main->getGridStateController() : nullptr;
}

velmo::mvc::ModelNode* BasePanelViewController::mainModel() const
{
    auto* main = mainState();
    return main != nullptr ? main->getMainModel() : nullptr;
}

//==============================================================================
void BasePanelViewController::registerActions()
{
    registerAction ("selectStomp", [this] (const ActionArguments& arguments)
    {
        // An action without a sending component has no tag to read a footswitch from, so it is
        // ignored.
        if (arguments.source != nullptr)
            toggleStompOfSender (*arguments.source, getPanelVariant());
    });

    registerAction ("toggleMomentaryLatching", [this] (const ActionArguments&)
    {
        if (auto* grid = gridState())
            grid->toggleStompBehaviourAtSlot (grid->getSelectedSlot(), getPanelVariant());
    });

    // This is tested when the actions are registered, not when one runs: repositoryModel must
    // already be bound, or the presets action is never added. The auditioning state can change
    // later, so the action tests that itself.
    if (repositoryModel != nullptr && hasVirtualDevicePresets (*repositoryModel))
        registerAction ("showVirtualDevicePresetsMenu", [this] (const ActionArguments&)
        {
            if (auto* grid = gridState(); grid != nullptr && ! grid->isAuditioning())
                showVirtualDevicePresetsMenu();
        });
}

void BasePanelViewController::toggleStompOfSender (juce::Component& sender, int stompType)
{
    auto* grid = gridState();
    if (grid == nullptr)
        return;
    // The tag is the footswitch; anything else (a component without one reads -1) would
    // reach the unit as a footswitch that does not exist.
    const auto stompIndex = getNodeTag (sender);
    if (stompIndex < 0 || stompIndex >= numberOfFootswitches)
    {
        VELMO_LOG_ERROR ("selectStomp: NO FOOTSWITCH " << stompIndex);
        return;
    }
    grid->toggleStompModeAtSlot (grid->getSelectedSlot(), (int) stompIndex, stompType);
}

void BasePanelViewController::showVirtualDevicePresetsMenu()
{
    // Each step tolerates a missing parent. When the browser or repositoryModel is missing, the
    // browser's settings stay as they were, but the window is still asked to open.
    auto presets = mainModel() != nullptr ? mainModel()->getSubModel ("specialPresets") : nullptr;
    auto browser = presets != nullptr ? presets->getSubModel ("specialPresetsBrowser") : nullptr;
    if (browser != nullptr && repositoryModel != nullptr)
    {
        auto* grid = gridState();
        browser->set ("factoryPresetsSourceModel", velmo::mvc::PropertyTypeModel::makeValue (repositoryModel->getSubModel ("factoryPresets")));
        browser->set ("userPresetsSourceModel", velmo::mvc::PropertyTypeModel::makeValue (repositoryModel->getSubModel ("userPresets")));
        // The path (-1, -1) stands for no slot when there is no grid.
        browser->set ("virtualDeviceIndexPathOnGrid", (grid != nullptr ? grid->getSelectedSlot() : velmo::IndexPath { -1, -1 }).toVar());
        browser->set ("specialPresetType", velmo::mvc::SpecialPresetType::VirtualDevicePreset.value);
        browser->set ("activeSpecialPresetProperty", "activeVirtualDevicePreset");
    }
    // The title waits here for the window, which takes it once it is open.
    requestedPresetsWindowTitle = getPanelTitle();
    openSpecialPresetWindow (*this, requestedPresetsWindowTitle->category, requestedPresetsWindowTitle->name, requestedPresetsWindowTitle->colour,
                             requestedPresetsWindowTitle->suffix);
}

juce::Range<float> BasePanelViewController::getMeterRange (const modelRepo::Parameter& parameter)
{
    // The upper end is never below the lower one: min -60 with max -80 gives -60 to -60.
    const auto min = (float) (double) parameter.get ("min");
    const auto max = (float) (double) parameter.get ("max");
    return { min, std::max (min, max) };
}

std::function<void (float)> BasePanelViewController::makeBlinkCallback (const juce::String& switchId)
{
    // The callback holds a plain this pointer and may outlive the panel, so it carries a weak
    // token beside it. The token has to be tested first, because isViewAttached is already a call
    // on the panel.
    std::weak_ptr<bool> alive = aliveToken;
    return [this, alive, switchId] (float alpha)
    {
        if (alive.lock() == nullptr || ! isViewAttached())
            return;
        if (auto button = findComponent<velmo::layout::DrawableSwitch> (switchId))
            button->setAlpha (alpha);
    };
}

void ensureDisabledOverlayBinding (velmo::mvc::ViewController& controller)
{
    auto* environment = controller.getEnvironment();
    auto object = environment != nullptr ? environment->lookupValue ("controller") : nullptr;
    // A binding that is already set is kept, so calling this again changes nothing. The value is
    // the text "false", not a boolean.
    if (object != nullptr && ! object->hasMember ("disabledOverlayBinding"))
        object->setMember ("disabledOverlayBinding", juce::var ("false"), false);
}

//==============================================================================
// Virtual operations: the base behaviour.
BasePanelViewController::PanelTitle BasePanelViewController::getPanelTitle()
{
    PanelTitle title;
    // This colour stands when no repository model is bound, and also for a capture whose type
    // matches none of the groups below.
    title.colour = layout::paletteColour (14);
    if (repositoryModel == nullptr)
        return title;

    auto* subCategory = repositoryModel->getSubCategory();
    title.category = subCategory != nullptr ? subCategory->get ("name").toString() : juce::String();
    const bool cabinet = subCategory != nullptr && subCategory->isCab();
    if (cabinet)
    {
        // Only these four subcategory ids are shortened, and only the matching words change:
        // "Cabsim Guitar (ST)" becomes "G Cab (ST)". The ending has to survive, because the suffix
        // step further down compares it with the name's.
        const int id = subCategory->getId();
        if (id == 12 || id == 32)
            title.category = title.category.replace ("Cabsim Guitar", "G Cab");
        else if (id == 21 || id == 33)
            title.category = title.category.replace ("Cabsim Bass", "B Cab");
    }

    const int modelId = repositoryModel->get<int> ("id");
    if (subCategory != nullptr && subCategory->isCapture())
    {
        // The library's entry names and colours the capture (the library's own first, then
        // the downloaded ones); without one, the name the block stores.
        auto* main = mainState();
        // The directory is searched by the capture key of the block in the selected slot. Every
        // step may come back null, which leaves name and type empty and leads to the stored
        // capture name below.
        auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
        auto capture = directory != nullptr ? directory->findLocalOrDownloadedVC (getSelectedModelCaptureKey()) : nullptr;
        const auto name = capture != nullptr ? capture->get ("name").toString() : juce::String();
        const auto type = capture != nullptr ? capture->get ("type").toString() : juce::String();
        auto source = getSourceModel();
        title.name = name.isNotEmpty() ? name : source != nullptr ? source->getCaptureName() : juce::String();
        if (type == "Amp" || type == "ComboAmp")
            title.colour = layout::paletteColour (23);
        else if (type == "AmpCab" || type == "Cab")
            title.colour = layout::paletteColour (21);
        else if (type == "Pedal" || type == "Fuzz" || type == "Overdrive")
            title.colour = layout::paletteColour (25);
        else if (type == "Compressor")
            title.colour = layout::paletteColour (15);
        // An auditioned model leaves titleColourText alone, so the field keeps the colour last
        // stored outside auditioning.
        if (auditionedModel == nullptr)
            titleColourText = title.colour.toString();
    }
    else
    {
        title.name = repositoryModel->get ("name").toString();
        if (modelId == 26001)
            title.colour = layout::paletteColour (18);
        else if (modelId == 26003 || modelId == 26004)
            title.colour = layout::paletteColour (25);
        else
        {
            auto* category = subCategory != nullptr ? subCategory->getCategory() : nullptr;
            // Index 19 picks the colour when the model has no subcategory or the subcategory has
            // no category.
            title.colour = layout::getCategoryColour (category != nullptr ? category->getIndex() : 19);
        }
    }

    // This model shows no text at all. Clearing both strings here also means the suffix step finds
    // nothing to split off.
    if (modelId == 3008)
        title.category = title.name = {};

    // When category and name share the ending, it is taken off the name and returned separately,
    // while the category keeps it. For example "G Cab (ST)" with "Room (ST)" gives the name "Room"
    // and the suffix " (ST)". If only one of them has the ending, both stay as they are.
    if (cabinet)
        for (const char* suffix : { " (ST)", " (M)" })
            if (title.category.endsWith (suffix) && title.name.endsWith (suffix))
            {
                title.name = title.name.replace (suffix, "");
                title.suffix = suffix;
                break;
            }

    // This has to come after the suffix step: a name ending in " (Legacy)" would no longer end in
    // " (ST)" or " (M)".
    if (repositoryModel->isReplaced())
        title.name << " (Legacy)";
    return title;
}

int BasePanelViewController::getPanelVariant() { return 0; }

unsigned long BasePanelViewController::getNumberOfPages()
{
    // Named sections decide the page count on their own; the parameter count matters only without
    // them.
    if (! sections.empty())
        return (unsigned long) sections.size();
    // Rounds up and stops at three pages: with 10 per page, 23 parameters give (23 + 9) / 10 = 3,
    // 31 give 4 and are cut to 3, and none give 0. The lower bound of 1 keeps an override that
    // returns 0 from dividing by zero.
    const auto perPage = std::max (1ul, getParametersPerPage());
    return std::min (3ul, ((unsigned long) displayParameters.size() + perPage - 1) / perPage);
}

unsigned long BasePanelViewController::getParametersPerPage() { return 10; }
// Returns a copy, so a caller may reorder or trim it without touching the panel's own list.
BasePanelViewController::ParameterValues BasePanelViewController::getDisplayParameters() { return displayParameters; }
juce::String BasePanelViewController::getParameterViewFileName() { return "parameterView.xml"; }
// The four value and refresh hooks do nothing in the base, so an override has no base behaviour to
// call.
void BasePanelViewController::willSetParameterValue (unsigned long, juce::var&) {}
void BasePanelViewController::didSetParameterValue (unsigned long) {}
void BasePanelViewController::willRefreshParameter (unsigned long, bool) {}
void BasePanelViewController::didRefreshParameter (unsigned long, bool) {}
juce::String BasePanelViewController::getParameterViewId (unsigned long index) { return "parameter" + juce::String ((juce::uint64) index); }
// Built on the virtual view id, so index 3 gives "parameter3ViewController", and a panel that
// overrides getParameterViewId changes both names together.
juce::String BasePanelViewController::getParameterViewControllerId (unsigned long index) { return getParameterViewId (index) + "ViewController"; }
bool BasePanelViewController::isParameterEnabled() { return true; }
bool BasePanelViewController::showsHeaderButtons() { return true; }
bool BasePanelViewController::showsBypassControls() { return true; }
bool BasePanelViewController::showsHeaderExtras() { return true; }
bool BasePanelViewController::hasHeaderLayout (juce::Component*) { return true; }
bool BasePanelViewController::placesCategoryAndModelName() { return true; }
int BasePanelViewController::getSectionButtonsOffset() { return 0; }
int BasePanelViewController::getExtraHeight() { return 0; }

void BasePanelViewController::applyLayoutMode (int mode)
{
    // The mode is stored before any early return, so it is remembered even when there is no view
    // to lay out.
    sectionLayoutMode = mode;
    if (modelType != Splitter && modelType != Mixer)
    {
        // Block panels always take the shared header layout; port panels take it only when their
        // view is rooted at "eqView".
        if (isViewRootedAt ("eqView") || (modelType != InputPort && modelType != OutputPort))
            layoutBypassAndSectionControls (mode);
        return;
    }
    auto view = getView();
    if (view == nullptr || ! view->hasComponent ("splitMixButtons"))
        return;
    // Only the horizontal position depends on the mode: 466 for mode 0, 434 for mode 1 and 401 for
    // any other. The vertical position stays as the view set it.
    if (auto buttons = view->getComponent ("splitMixButtons"))
        buttons->setTopLeftPosition (mode == 0 ? 466 : mode == 1 ? 434 : 401, buttons->getY());
}

//==============================================================================
// Binding.
void BasePanelViewController::setPanelSource (ModelType type, bool bindBypass)
{
    // The type and the program are set even when nothing else can be bound. Fields that a case
    // below does not assign keep their earlier values, so a panel that binds again has to account
    // for what the previous binding left.
    modelType = type;
    auto* grid = gridState();
    program = grid != nullptr ? grid->getProgram() : nullptr;
    // None is 5 and lies above OutputPort, which is 4, so a panel of that type stops here with no
    // block bound.
    if (type > OutputPort || grid == nullptr || program == nullptr)
        return;

    const int scene = grid->getSelectedScene();
    // A block whose id is 0 or less counts as empty and has no repository model, just like a
    // missing block.
    const auto repositoryOf = [] (const std::shared_ptr<program::Model>& block) -> modelRepo::Model*
    { return block != nullptr && block->getId() > 0 ? block->getRepositoryModel() : nullptr; };

    switch (type)
    {
        case SlotModel:
        {
            auditionedModel = grid->isAuditioning() ? grid->getAuditioningModel() : nullptr;
            const auto slot = grid->getSelectedSlot();
            // Either part being negative means no slot is selected; auditionedModel has already
            // been updated by then.
            if (slot.first < 0 || slot.second < 0)
                return;
            // The grid is an array of arrays: the first part of the slot picks the row, which is
            // also the chain number, and the second picks the column.
            gridSlotModel = arrayElement (dynamic_cast<velmo::mvc::ArrayModelNode*> (arrayElement (gridModel.get(), slot.first).get()),
                                          slot.second);
            // The bypass is held at two levels, the column's and, below it, one for the selected
            // scene. The scene is the one selected now, so the binding does not follow a later
            // scene change by itself.
            if (bindBypass)
            {
                auto row = program->getBypass ((int) slot.first);
                columnBypass = row != nullptr ? row->getColBypass ((int) slot.second) : nullptr;
                sceneBypass = columnBypass != nullptr ? columnBypass->getSceneBypass (scene) : nullptr;
            }
            auto slotChain = program->getChain ((int) slot.first);
            auto atSlot = slotChain != nullptr ? slotChain->getModel ((int) slot.second) : nullptr;
            // During auditioning chain and model are not assigned, and parameters are read from
            // auditionedModel. The repository model still comes from the block that the program
            // holds in the slot.
            if (auditionedModel == nullptr)
            {
                chain = slotChain;
                model = atSlot;
            }
            repositoryModel = repositoryOf (atSlot);
            break;
        }
        case InputPort:
        case OutputPort:
        {
            // A port number is used directly as the chain number, and its control is the first one
            // on that chain.
            const int port = type == InputPort ? grid->getSelectedInputPort() : grid->getSelectedOutputPort();
            chain = port >= 0 ? program->getChain (port) : nullptr;
            model = chain == nullptr ? nullptr : type == InputPort ? chain->getInputControl (0) : chain->getOutputControl (0);
            repositoryModel = repositoryOf (model);
            break;
        }
        case Splitter:
        case Mixer:
        {
            const auto point = grid->getSelectedPoint();
            chain = point.first >= 0 ? program->getChain ((int) point.first) : nullptr;
            // Split and mix points belong to a pair of chains and are kept on the even one, so a
            // point on chain 3 binds to chain 2.
            if (chain != nullptr && chain->isOddIndex())
                chain = program->getChain ((int) point.first - 1);
            model = chain == nullptr ? nullptr : type == Splitter ? chain->getSplitter (0) : chain->getMixer (0);
            repositoryModel = repositoryOf (model);
            // The two calls return different bypass types; casting both to their common node type
            // lets one expression and one field serve either.
            if (bindBypass && chain != nullptr)
                sceneBypass = type == Splitter ? std::static_pointer_cast<velmo::mvc::ModelNode> (chain->getSplitBypass (scene))
                                               : std::static_pointer_cast<velmo::mvc::ModelNode> (chain->getMixBypass (scene));
            break;
        }
        case None:
            break;
    }
}

std::shared_ptr<program::Model> BasePanelViewController::getSourceModel() const
{
    // A slot's block is fetched through the grid and not from the model field, because model is
    // not assigned while auditioning. This way callers still reach the block in the slot.
    if (modelType != SlotModel)
        return model;
    auto* grid = gridState();
    return grid != nullptr ? grid->getModelAtSlot (grid->getSelectedSlot()) : nullptr;
}

juce::String BasePanelViewController::getSelectedModelCaptureKey() const
{
    // Reads the selected slot whatever the panel's own type is; without a grid or a block the key
    // is empty.
    auto* grid = gridState();
    auto block = grid != nullptr ? grid->getModelAtSlot (grid->getSelectedSlot()) : nullptr;
    return block != nullptr ? block->getCaptureKey() : juce::String();
}

int BasePanelViewController::getSelectedInputPort() const
{
    auto* grid = gridState();
    return grid != nullptr ? grid->getSelectedInputPort() : noPosition;
}

int BasePanelViewController::getSelectedOutputPort() const
{
    auto* grid = gridState();
    return grid != nullptr ? grid->getSelectedOutputPort() : noPosition;
}

//==============================================================================
// The parameter list.
void BasePanelViewController::appendParameterValue (unsigned long index, bool keep, bool auditioning)
{
    // Here auditionedModel must not be null; both callers derive the flag from that very test. The
    // keep argument has no effect on this path.
    if (auditioning)
    {
        auto parameter = auditionedModel->getParameter ((int) index);
        auto value = parameter != nullptr ? parameter->getParameterValue() : nullptr;
        // A missing parameter is logged and left out, so the entries after it move up one place
        // and list positions stop matching repository indexes.
        if (value == nullptr)
        {
            VELMO_LOG_ERROR ("Auditioned model has no parameter " + juce::String ((juce::uint64) index));
            return;
        }
        parameterValues.push_back (value);
        return;
    }

    auto parameter = model != nullptr ? model->getParameter ((int) index) : nullptr;
    auto* grid = gridState();
    // The value belongs to the scene selected at this moment, so the list has to be built again to
    // show another scene.
    auto value = parameter != nullptr && grid != nullptr ? parameter->getValue (grid->getSelectedScene()) : nullptr;
    if (value == nullptr)
    {
        VELMO_LOG_ERROR ("Panel model has no parameter " + juce::String ((juce::uint64) index));
        return;
    }
    parameterValues.push_back (value);
    // Program parameters are stored only on request. They line up with parameterValues by index
    // only if every entry was added with keep set.
    if (keep)
        programParameters.push_back (parameter);
}

void BasePanelViewController::bindToSelectedBlockParameters()
{
    // The source must be bound first: the bypass lookup reads model and chain, and the count comes
    // from repositoryModel.
    setPanelSource (SlotModel, true);
    connectToBypassParameter();
    const int count = repositoryModel != nullptr ? repositoryModel->getNumParameters() : 0;
    // With 12 repository parameters this adds indexes 0 to 9. The test also keeps count - 2 from
    // going negative, which would turn into a huge unsigned end index.
    if (count > 2)
        addParameterRange ({ 0ul, (unsigned long) (count - 2) }, true);
}

void BasePanelViewController::addParameterRange (std::pair<unsigned long, unsigned long> range, bool keepProgramParameters)
{
    const bool auditioning = auditionedModel != nullptr;
    // An auditioned model has no program parameters to keep, so the flag is forced off for the
    // whole range.
    for (auto index = range.first; index < range.second; ++index)
        appendParameterValue (index, auditioning ? false : keepProgramParameters, auditioning);

    const int modelId = auditioning ? auditionedModel->get<int> ("id") : model != nullptr ? model->getId() : 0;

    auto* main = mainModel();
    auto version = main != nullptr ? main->getSubModel ("version") : nullptr;
    const auto deviceType = version != nullptr ? version->get ("deviceType").toString() : juce::String();

    // The display list is rebuilt from the complete value list, so calling this for several ranges
    // still gives one combined order. Parameters hidden on this device type stay in
    // parameterValues and keep their index there.
    displayParameters.clear();
    for (const auto& value : parameterValues)
        if (auto* parameter = value->getRepositoryParameter(); parameter != nullptr && ! parameter->isHidden (deviceType))
            displayParameters.push_back (value);
    // The stable sort keeps entries of equal position in list order: positions 2, 0, 2 come out as
    // 0, then the two 2s in their original order.
    std::stable_sort (displayParameters.begin(), displayParameters.end(),
                      [] (const auto& a, const auto& b) { return displayPositionOf (*a) < displayPositionOf (*b); });

    buildToggleDependents();

    // The node list must be complete before its address goes to the coupling logic, which is
    // created for this model id.
    parameterNodes.assign (parameterValues.begin(), parameterValues.end());
    parametersLogic = GridStateController::createModelParametersLogic (modelId, &parameterNodes);
}

void BasePanelViewController::addParameterValue (unsigned long index, bool keepProgramParameter)
{
    const bool auditioning = auditionedModel != nullptr;
    appendParameterValue (index, keepProgramParameter, auditioning);
    // Unlike addParameterRange, this keeps the program parameter during auditioning too, taking it
    // from the block in the slot because the append step skips it.
    if (auditioning && keepProgramParameter)
        if (auto source = getSourceModel())
            if (auto parameter = source->getParameter ((int) index))
                programParameters.push_back (parameter);
    // Only the node list is brought up to date; the display order, the dependents and the coupling
    // logic stay as the last range left them.
    parameterNodes.assign (parameterValues.begin(), parameterValues.end());
}

void BasePanelViewController::connectToBypassParameter()
{
    if (model != nullptr)
    {
        const int id = model->getId();
        // Two models keep their bypass elsewhere: 28000 uses its own parameter 1, and 10004 uses
        // the bypass of the first mixer on its chain. Others supply it directly.
        if (id == 28000)
            bypassParameter = model->getParameter (1);
        else if (id == 10004)
        {
            auto mixer = chain != nullptr ? chain->getMixer (0) : nullptr;
            bypassParameter = mixer != nullptr ? mixer->getBypassParameter() : nullptr;
        }
        else
            bypassParameter = model->getBypassParameter();
        return;
    }

    // With no model bound, as during auditioning, the bypass of the block in the selected slot is
    // used, so the header still controls that block.
    auto* grid = gridState();
    auto atSlot = grid != nullptr ? grid->getModelAtSlot (grid->getSelectedSlot()) : nullptr;
    bypassParameter = atSlot != nullptr ? atSlot->getBypassParameter() : nullptr;
}

void BasePanelViewController::observeBypassParameter (std::function<void()> sceneModeChanged)
{
    // connectToBypassParameter must have run before this, otherwise there is nothing to observe
    // and no callback is installed.
    if (bypassParameter == nullptr)
        return;
    observeModelNodeWithSpecs (bypassParameter.get(),
                               { Observation ("expression", Observation::didChangeLate,
                                              [this]
                                              {
                                                  setupPanelChrome ("expressionBypassButton", "expressionBypassComboBox");
                                                  updateBypassExpressionState ("expressionBypassButton", "expressionBypassComboBox");
                                              }),
                                 Observation ("sceneMode", Observation::didChangeLate, std::move (sceneModeChanged)) },
                               0);
}

void BasePanelViewController::observeBypassStates (std::function<void()> bypassChanged)
{
    // One handler serves both the column's mute and the scene's bypass. The panel's own callback,
    // which may be empty, runs before the icons are refreshed.
    const auto changed = [this, bypassChanged]
    {
        if (bypassChanged)
            bypassChanged();
        updateBypassSceneModeIcons();
    };
    if (columnBypass != nullptr)
        observeModelNode (columnBypass.get(), Observation ("mute", Observation::didChangeLate, changed), 0);
    if (sceneBypass != nullptr)
        observeModelNode (sceneBypass.get(), Observation ("bypass", Observation::didChangeLate, changed), 0);
    observeBypassParameter ([this] { updateBypassSceneModeIcons(); });
}

void BasePanelViewController::observeParameterValue (unsigned long index)
{
    if (index >= parameterValues.size() || parameterValues[index] == nullptr)
        return;
    // The handler remembers the index and not the value node, so the hooks and the callback work
    // on whatever the list holds at that place when the change arrives.
    observeModelNode (parameterValues[index].get(), Observation ("value", Observation::didChangeLate, [this, index]
    {
        willRefreshParameter (index, false);
        if (parameterRefreshCallback)
            parameterRefreshCallback (index, false);
        didRefreshParameter (index, false);
    }), 0);
}

void BasePanelViewController::clearParameters()
{
    // The coupling logic was given the address of parameterNodes, so it goes before that list is
    // emptied. The bindings made by setPanelSource are not touched here.
    parametersLogic.reset();
    displayParameters.clear();
    parameterValues.clear();
    parameterNodes.clear();
    programParameters.clear();
}

void BasePanelViewController::releaseModels()
{
    parametersLogic.reset();
    model.reset();
    // This is a plain pointer that the panel does not own, so it is cleared together with the
    // models it was obtained from. The parameter lists are separate and are emptied by
    // clearParameters.
    repositoryModel = nullptr;
    auditionedModel.reset();
    chain.reset();
    sceneBypass.reset();
    columnBypass.reset();
    program.reset();
}

//==============================================================================
void BasePanelViewController::logOutOfRange (const char* operation, unsigned long index) const
{
    // An action from a component without a tag arrives as -1 read unsigned; nothing is written.
    VELMO_LOG_WARN (juce::String (operation) + ": PARAMETER INDEX OUT OF RANGE: " + juce::String ((juce::uint64) index) + " of "
                     + juce::String ((juce::uint64) parameterValues.size()));
}

program::ParameterValue* BasePanelViewController::valueAt (unsigned long index, const char* operation) const
{
    // The index is unsigned, so a tag of -1 becomes a very large number and one upper test catches
    // it. The returned pointer is borrowed from the list, not handed over.
    if (index >= parameterValues.size() || parameterValues[index] == nullptr)
    {
        logOutOfRange (operation, index);
        return nullptr;
    }
    return parameterValues[index].get();
}

modelRepo::Parameter* BasePanelViewController::repositoryParameterAt (unsigned long index) const
{
    // The quiet counterpart of valueAt: a bad index gives null without a log line.
    return index < parameterValues.size() && parameterValues[index] != nullptr ? parameterValues[index]->getRepositoryParameter() : nullptr;
}

juce::Component* BasePanelViewController::getBypassComponent() const
{
    // The same id names a different class depending on the panel type, and findComponent matches
    // the exact class, so asking for the wrong one would return null.
    if (modelType == SlotModel || modelType == None)
        return findComponent<velmo::layout::TextButton> ("bypassButton").get();
    return findComponent<velmo::layout::DrawableSwitch> ("bypassButton").get();
}
} // namespace velmo::malvor::common
