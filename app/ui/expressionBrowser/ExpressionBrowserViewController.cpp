/*
 * Lists the program's parameters that are assigned to an expression pedal, one list per pedal, and
 * lets the user edit or drop each assignment. updateExpressionItems walks the program's blocks
 * into expressionItems, sortList orders them, and the list widgets then ask getCell for rows as
 * they need them. Edits in a cell go out as messages through sender(), while changes in the
 * program's nodes come back through observers that update the item and its cell without sending.
 * Cell callbacks keep plain pointers to items and observers keep plain pointers to watches, so a
 * removed item needs a list refresh and dropped watches need their observers removed first.
 */
#include "app/ui/expressionBrowser/ExpressionBrowserViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/ExpressionBrowser.h"
#include "app/ui/layout/ExpressionListCell.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GridMessageSender.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"

#include <algorithm>
#include <cmath>

namespace velmo::malvor::common
{
using Item = ExpressionBrowserViewController::ExpressionItem;

namespace
{
    // Bypass rows are taller because their layout carries the switch type box, the latch and
    // invert switches and the delay slider, where a parameter row has one range slider.
    constexpr int bypassCellHeight = 184, parameterCellHeight = 76;

    // Turns a plain node pointer into a sharing one, passing null through. The node must already
    // be owned by a shared_ptr, and T must be its real type, since the static cast checks nothing
    // at run time.
    template <typename T>
    std::shared_ptr<T> sharedOf (T* node)
    {
        return node != nullptr ? std::static_pointer_cast<T> (node->shared_from_this()) : nullptr;
    }

    velmo::layout::MultiTextLabel::TextItem textItem (const juce::String& text, juce::Colour colour)
    {
        velmo::layout::MultiTextLabel::TextItem item;
        item.text = text;
        item.colour = colour;
        return item;
    }

    /** The block's bypass information that a bypass item shows. */
    std::shared_ptr<velmo::mvc::ModelNode> bypassInfoOf (const program::Model& block, int modelId, int parameterIndex)
    {
        // An output block has two sets of switch settings, so the parameter decides: index 3
        // selects the solo set and any other index the mute set. Other blocks have a single bypass
        // set.
        if (modelId == ExpressionBrowserViewController::outputBlockId)
            return parameterIndex == 3 ? block.getExpressionSwitchSoloInfo() : block.getExpressionSwitchMuteInfo();
        return block.getExpressionBypassInfo();
    }

    // Makes a new sender at each call, so the USB controller is looked up when a message is due
    // and no callback has to hold on to it.
    GridMessageSender sender()
    {
        auto* main = getMainStateController();
        return GridMessageSender (main != nullptr ? main->getUsbController() : nullptr);
    }
} // namespace

//==============================================================================
void Item::setRepoParameter (modelRepo::Parameter* parameter)
{
    // Keeps the parameter, its model and its subcategory together. Each step needs the one before,
    // so a null parameter clears all three, and the getItem helpers then answer 0 or an empty
    // string.
    repoParameter = sharedOf (parameter);
    repoModel = parameter != nullptr ? sharedOf (parameter->getRepositoryModel()) : nullptr;
    repoSubCategory = repoModel != nullptr ? sharedOf (repoModel->getSubCategory()) : nullptr;
}

bool Item::isBypassItem() const
{
    // Switches of input and output blocks are known by their flag, the bypass of other blocks by
    // its parameter name. The answer picks the row's layout and height and tells whether its
    // slider is a delay or a range.
    return isSwitchParameter || (repoParameter != nullptr && repoParameter->get<juce::String> ("name") == "BYPASS");
}

// A missing model reads as id 0. The functions that look items up from a repository parameter use
// the same fallback, so both sides still compare equal.
int ExpressionBrowserViewController::getItemModelId (const ExpressionItem& item) { return item.repoModel != nullptr ? item.repoModel->get<int> ("id") : 0; }
int ExpressionBrowserViewController::getItemParameterIndex (const ExpressionItem& item)
{
    return item.repoParameter != nullptr ? item.repoParameter->get<int> ("index") : 0;
}
juce::String ExpressionBrowserViewController::getItemParameterName (const ExpressionItem& item)
{
    return item.repoParameter != nullptr ? item.repoParameter->get<juce::String> ("name") : juce::String();
}
juce::String ExpressionBrowserViewController::getItemModelName (const ExpressionItem& item)
{
    return item.repoModel != nullptr ? item.repoModel->get<juce::String> ("name") : juce::String();
}
juce::String ExpressionBrowserViewController::getItemSubCategoryName (const ExpressionItem& item)
{
    return item.repoSubCategory != nullptr ? item.repoSubCategory->get<juce::String> ("name") : juce::String();
}

//==============================================================================
ExpressionBrowserViewController::ExpressionBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                  const juce::Identifier& identifier, const juce::String& viewFile)
    : ExpressionBrowserViewController (manager, parent, identifier, viewFile, nullptr)
{
}

ExpressionBrowserViewController::ExpressionBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                  const juce::Identifier& identifier, const juce::String& viewFile,
                                                                  std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    // One list per pedal: index 0 is pedal 1 and index 1 is pedal 2. Code below indexes with pedal
    // - 1 and reads both entries without a size check, so the two lists must exist from here on.
    expressionItems.resize (2);
    auto* main = getMainStateController();
    auto* root = main != nullptr ? main->getMainModel() : nullptr;
    gridModel = root != nullptr ? root->getSubModel ("grid") : nullptr;
    // Each lookup tolerates a missing parent, so any of these models may be null. connectToModel
    // and disconnectFromModel test them again before use.
    auto settings = root != nullptr ? root->getSubModel ("deviceSettings") : nullptr;
    exp1Settings = settings != nullptr ? settings->getSubModel ("exp1Settings") : nullptr;
    exp2Settings = settings != nullptr ? settings->getSubModel ("exp2Settings") : nullptr;
}

ExpressionBrowserViewController::~ExpressionBrowserViewController()
{
    // The observers call back into this object through a captured this, and into its watches, so
    // they have to go before the members do.
    removeObserversFromProgram();
}

GridStateController* ExpressionBrowserViewController::gridState() const
{
    auto* main = getMainStateController();
    // Looked up at each use and possibly null. getProgram passes that on as a null program, which
    // the callers treat as a program without blocks.
    return main != nullptr ? main->getGridStateController() : nullptr;
}

std::shared_ptr<program::Program> ExpressionBrowserViewController::getProgram() const
{
    auto* grid = gridState();
    return grid != nullptr ? grid->getProgram() : nullptr;
}

void ExpressionBrowserViewController::registerActions()
{
    // Only the grid's selected flag is cleared here; the action does not touch the view or the
    // items.
    registerAction ("closeExpressionSettings", [this] (const ActionArguments&) {
        if (auto* grid = gridState())
            grid->setExpAssignmentSelected (false);
    });
}

void ExpressionBrowserViewController::connectToModel()
{
    if (gridModel != nullptr)
        observeModel (gridModel, velmo::mvc::ModelObserverSpec ("presetLoaded", velmo::mvc::ModelObserverSpec::didChangeLate, [this] {
                          // addObserversToProgram returns at once while observers are connected.
                          // The notification with presetLoaded false, which drops them, therefore
                          // has to come before the one that connects the next program.
                          if (gridModel->get<bool> ("presetLoaded"))
                          {
                              updateExpressionItems();
                              addObserversToProgram();
                          }
                          else
                              removeObserversFromProgram();
                      }),
                      0);
    for (const auto& settings : { exp1Settings, exp2Settings })
        if (settings != nullptr)
            observeModel (settings, velmo::mvc::ModelObserverSpec ("position", velmo::mvc::ModelObserverSpec::didChangeLate, [this, node = settings.get()] {
                              // The callback captures a plain pointer and turns it into a sharing
                              // one when it runs. exp1Settings and exp2Settings keep the nodes
                              // alive in the meantime.
                              showPedalPosition (sharedOf (node));
                          }),
                          0);
    addObserversToProgram();
}

void ExpressionBrowserViewController::disconnectFromModel()
{
    // The program's nodes are recorded separately from the grid and settings models, so they need
    // their own removal.
    removeObserversFromProgram();
    if (gridModel != nullptr)
        removeModelObservers (gridModel.get());
    for (const auto& settings : { exp1Settings, exp2Settings })
        if (settings != nullptr)
            removeModelObservers (settings.get());
}

void ExpressionBrowserViewController::viewDidLoad()
{
    // Items are collected before the list gets its sources, so the rows it asks for during rebuild
    // come from the current program.
    updateExpressionItems();
    addObserversToProgram();
    if (auto* browser = getExpressionBrowser())
    {
        auto& list = browser->getList();
        list.setDataSource (this);
        list.setStateSource (this);
        list.rebuild();
        list.setScrollOnDragEnabled (true);
    }
}

void ExpressionBrowserViewController::viewDidAppear() { updateBrowser(); }

// This also resets observersConnected, which lets a later viewDidLoad connect to the program
// again.
void ExpressionBrowserViewController::viewDidUnload() { removeObserversFromProgram(); }

layout::ExpressionBrowser* ExpressionBrowserViewController::getExpressionBrowser() const
{
    // Null until the view and its component tree exist. Callers take null as nothing to refresh,
    // so items can be collected and changed before the view is loaded.
    if (! isViewLoaded() || getView() == nullptr || getView()->getTree() == nullptr)
        return nullptr;
    return getView()->getTree()->getComponent<layout::ExpressionBrowser> ("expressionBrowser").get();
}

//==============================================================================
int ExpressionBrowserViewController::toPercent (const juce::var& fraction)
{
    // A property that is not set counts as 0 %. The fraction is cut, not rounded: 0.5 gives 50 and
    // 0.755 gives 75.
    if (fraction.isVoid())
        return 0;
    return (int) std::trunc ((float) fraction * 100.0f);
}

void ExpressionBrowserViewController::updateExpressionItems()
{
    for (auto& list : expressionItems)
        list.clear();

    // Appending refreshes nothing while collecting: the lists are refreshed once at the end,
    // so that no cell keeps an item the clearing above deleted.
    collecting = true;
    if (auto program = getProgram())
    {
        for (int i = 0; i < program->getNumChains(); ++i)
        {
            auto chain = program->getChain (i);
            if (chain == nullptr)
                continue;
            const auto c = (size_t) i;
            // Walks at most count parameters, and no more than the block has, so the fixed count
            // of 2 for input blocks is fine on a block with one. Null parameters are skipped.
            const auto eachParameter = [] (const program::Model& block, int count, auto&& call) {
                for (int p = 0; p < juce::jmin (count, block.getNumParameters()); ++p)
                    if (auto parameter = block.getParameter (p))
                        call (*parameter);
            };
            // A model's items carry its position in the chain as their slot. getProgramModel and
            // sortList use that slot later to find the same model again.
            for (int j = 0; j < chain->getNumModels(); ++j)
                if (auto model = chain->getModel (j))
                    eachParameter (*model, model->getNumParameters(), [&] (const program::Parameter& p) { addParameterItem (p, c, (size_t) j); });

            // Input blocks list their parameters 0 and 1, output blocks all of theirs.
            const auto addControlParameter = [&] (const program::Parameter& p, size_t slot) {
                // Does the work of addParameterItem for input and output blocks, and also records
                // whether the parameter is a switch, because isBypassItem cannot tell these
                // switches by name.
                const int pedal = p.getExpression();
                if (pedal == 0)
                    return;
                auto item = std::make_unique<ExpressionItem>();
                item->setRepoParameter (p.getRepositoryParameter());
                // This reads the repository parameter stored by setRepoParameter, so it must come
                // after it.
                item->isSwitchParameter = item->repoParameter != nullptr && item->repoParameter->isSwitch();
                item->minPercent = toPercent (p.get ("expressionMin"));
                item->maxPercent = toPercent (p.get ("expressionMax"));
                item->chainIndex = c;
                item->slotIndex = slot;
                appendItem (std::move (item), pedal);
            };
            for (int j = 0; j < chain->getNumInputControls(); ++j)
                if (auto block = chain->getInputControl (j))
                    eachParameter (*block, 2, [&] (const program::Parameter& p) { addControlParameter (p, (size_t) j); });
            for (int j = 0; j < chain->getNumOutputControls(); ++j)
                if (auto block = chain->getOutputControl (j))
                    eachParameter (*block, block->getNumParameters(), [&] (const program::Parameter& p) { addControlParameter (p, (size_t) j); });
            // Items of splitters and mixers get slot 0 whatever j is. getProgramModel does not use
            // the slot for them either: it finds them by model id and takes the first block.
            for (int j = 0; j < chain->getNumSplitters(); ++j)
                if (auto block = chain->getSplitter (j))
                    eachParameter (*block, block->getNumParameters(), [&] (const program::Parameter& p) { addParameterItem (p, c, 0); });
            for (int j = 0; j < chain->getNumMixers(); ++j)
                if (auto block = chain->getMixer (j))
                    eachParameter (*block, block->getNumParameters(), [&] (const program::Parameter& p) { addParameterItem (p, c, 0); });
        }
    }
    // The flag is cleared before the refresh below, which also runs when there is no program, so
    // that rows of a program that is gone disappear.
    collecting = false;
    if (isViewLoaded())
        updateBrowser();
}

void ExpressionBrowserViewController::addParameterItem (const program::Parameter& parameter, size_t chain, size_t slot)
{
    // Pedal 0 means that no pedal drives the parameter, and such a parameter gets no item. Pedals
    // 1 and 2 choose the list in appendItem.
    const int pedal = parameter.getExpression();
    if (pedal == 0)
        return;
    auto item = std::make_unique<ExpressionItem>();
    item->setRepoParameter (parameter.getRepositoryParameter());
    item->minPercent = toPercent (parameter.get ("expressionMin"));
    item->maxPercent = toPercent (parameter.get ("expressionMax"));
    item->chainIndex = chain;
    item->slotIndex = slot;
    appendItem (std::move (item), pedal);
}

void ExpressionBrowserViewController::appendItem (std::unique_ptr<ExpressionItem> item, int pedal)
{
    // Any other pedal number has no list. The item is owned by this function, so returning here
    // destroys it.
    if (pedal != 1 && pedal != 2)
        return;
    expressionItems[(size_t) pedal - 1].push_back (std::move (item));
    // Sorting after each append keeps the list in order at the moment a refresh may read it.
    // During collection the refresh is held back but the sorting is not.
    sortList ((size_t) pedal - 1);
    if (! collecting && isViewLoaded())
        updateBrowser();
}

// Sorts one list by model and, within a model, by parameter name. getCell compares only
// neighbouring rows to decide where a model header goes, so entries of one model have to stand
// next to each other.
void ExpressionBrowserViewController::sortList (size_t list)
{
    if (list >= expressionItems.size())
        return;
    auto program = getProgram();
    // The key comes from the program's model in the item's slot, not from the repository, because
    // two captures can share a repository model and still differ in their key. An item whose chain
    // or model is gone gets an empty key.
    const auto captureKey = [&program] (const ExpressionItem& item) {
        auto chain = program != nullptr && item.chainIndex < (size_t) program->getNumChains() ? program->getChain ((int) item.chainIndex) : nullptr;
        auto model = chain != nullptr ? chain->getModel ((int) item.slotIndex) : nullptr;
        return model != nullptr ? model->getCaptureKey() : juce::String();
    };

    // Each item's keys are read once, not at every comparison.
    struct Keyed
    {
        juce::String parameterName, modelName, captureKey;
        bool capture = false;
        std::unique_ptr<ExpressionItem> item;
    };
    auto& items = expressionItems[list];
    std::vector<Keyed> keyed;
    keyed.reserve (items.size());
    for (auto& item : items)
    {
        const bool capture = item->repoModel != nullptr && item->repoModel->isCapture();
        // Braced initialisers are evaluated from left to right, so the names and the key are read
        // from the item before the last one moves it away. Until the loop at the end, items holds
        // only null pointers.
        keyed.push_back ({ getItemParameterName (*item), getItemModelName (*item), capture ? captureKey (*item) : juce::String(), capture,
                           std::move (item) });
    }
    // The less important key is sorted first. The second sort is stable, so it keeps this order
    // among equal models: Drive of B, Bass of A, Bass of B becomes Bass of A, Bass of B, Drive of
    // B.
    std::stable_sort (keyed.begin(), keyed.end(), [] (const Keyed& a, const Keyed& b) { return a.parameterName.compare (b.parameterName) < 0; });
    // Two captures by their keys, anything else by model name.
    std::stable_sort (keyed.begin(), keyed.end(), [] (const Keyed& a, const Keyed& b) {
        return (a.capture && b.capture ? a.captureKey.compare (b.captureKey) : a.modelName.compare (b.modelName)) < 0;
    });
    // Only the owning pointers move. The items keep their addresses, so pointers to them held by
    // cell callbacks survive a sort.
    for (size_t i = 0; i < keyed.size(); ++i)
        items[i] = std::move (keyed[i].item);
}

//==============================================================================
void ExpressionBrowserViewController::observeProgramNode (const std::shared_ptr<velmo::mvc::ModelNode>& node,
                                                          const std::vector<velmo::mvc::ModelObserverSpec>& specs, int keepAlive)
{
    if (node == nullptr)
        return;
    // The node is recorded after it is observed, so that removeObserversFromProgram can find it.
    // An observer added to a program node without a record would outlive the program's other
    // observers.
    observeModelWithSpecs (node, specs, keepAlive);
    observedProgramNodes.push_back (node);
}

void ExpressionBrowserViewController::addObserversToProgram()
{
    // Makes repeated calls harmless: connectToModel, viewDidLoad and the presetLoaded observer may
    // each come here for the same program, and a second pass would notify twice for each change.
    if (observersConnected)
        return;
    if (auto program = getProgram())
    {
        for (int i = 0; i < program->getNumChains(); ++i)
        {
            auto chain = program->getChain (i);
            if (chain == nullptr)
                continue;
            const auto c = (juce::int64) i;
            // Gives each parameter of a block its own watch, placed at this chain and the slot
            // passed in. The slot becomes part of the key by which the parameter's item is found.
            const auto observeParameters = [&] (const program::Model& block, juce::int64 slot) {
                for (int p = 0; p < block.getNumParameters(); ++p)
                    if (auto parameter = block.getParameter (p))
                        addObserversToParam (parameter, { c, slot });
            };
            for (int a = 0; a < chain->getNumSplitters(); ++a)
                if (auto block = chain->getSplitter (a))
                {
                    // The last parameter of a splitter, mixer or model is taken as its bypass: a
                    // block with six parameters uses index 5. The index decides whose pedal
                    // assignment the bypass settings belong to.
                    addObserversToModelBypass (block, block->getExpressionBypassInfo(), { c, a }, block->getNumParameters() - 1);
                    observeParameters (*block, 0);
                }
            for (int a = 0; a < chain->getNumMixers(); ++a)
                if (auto block = chain->getMixer (a))
                {
                    addObserversToModelBypass (block, block->getExpressionBypassInfo(), { c, a }, block->getNumParameters() - 1);
                    observeParameters (*block, 0);
                }
            for (int j = 0; j < chain->getNumInputControls(); ++j)
                if (auto block = chain->getInputControl (j))
                {
                    // For an input block the switch is parameter 1, the second of the two that
                    // updateExpressionItems lists.
                    addObserversToModelBypass (block, block->getExpressionBypassInfo(), { c, j }, 1);
                    observeParameters (*block, 0);
                }
            for (int j = 0; j < chain->getNumOutputControls(); ++j)
                if (auto block = chain->getOutputControl (j))
                {
                    // An output block is observed twice, once for each set of settings: parameter
                    // 2 goes with mute and parameter 3 with solo, matching the choice in
                    // bypassInfoOf.
                    addObserversToModelBypass (block, block->getExpressionSwitchMuteInfo(), { c, j }, 2);
                    addObserversToModelBypass (block, block->getExpressionSwitchSoloInfo(), { c, j }, 3);
                    observeParameters (*block, 0);
                }
            // Models without a valid id are passed over: neither their bypass settings nor their
            // parameters are observed.
            for (int j = 0; j < chain->getNumModels(); ++j)
                if (auto model = chain->getModel (j); model != nullptr && model->hasValidId())
                {
                    addObserversToModelBypass (model, model->getExpressionBypassInfo(), { c, j }, model->getNumParameters() - 1);
                    observeParameters (*model, j);
                }
        }
    }
    observersConnected = true;
}

void ExpressionBrowserViewController::removeObserversFromProgram()
{
    if (! observersConnected)
        return;
    // The record holds weak pointers, so it does not keep an old program alive. A node that is
    // already gone is skipped.
    for (const auto& weak : observedProgramNodes)
        if (auto node = weak.lock())
            removeModelObservers (node.get());
    observedProgramNodes.clear();
    // The parameter observers hold plain pointers to these watches, so the watches may be
    // destroyed only after the loop above has removed the observers.
    parameterWatches.clear();
    // Tells an expressionChanged that is still running that the watch it was given no longer
    // exists.
    ++watchGeneration;
    observersConnected = false;
}

void ExpressionBrowserViewController::addObserversToModelBypass (const std::shared_ptr<program::Model>& model,
                                                                 const std::shared_ptr<velmo::mvc::ModelNode>& info, velmo::IndexPath position,
                                                                 int bypassIndex)
{
    if (model == nullptr || info == nullptr)
        return;
    const auto chain = (size_t) position.first, slot = (size_t) position.second;
    // The callbacks hold the block and its settings weakly, so observing them does not prolong
    // their life. Each callback locks both again and gives up when either is gone.
    const std::weak_ptr<program::Model> weakModel = model;
    const std::weak_ptr<velmo::mvc::ModelNode> weakInfo = info;
    // Wraps an update function into an observer callback. The model id, parameter index and pedal
    // are read when the notification arrives, not when the observer is added, so a parameter that
    // has since moved to the other pedal still leads to its current item.
    const auto handler = [this, weakModel, weakInfo, bypassIndex, chain, slot] (auto update) {
        return [this, weakModel, weakInfo, bypassIndex, chain, slot, update] {
            auto block = weakModel.lock();
            auto node = weakInfo.lock();
            auto parameter = block != nullptr ? block->getParameter (bypassIndex) : nullptr;
            // A bypass that is on no pedal has no item, so a change of its settings has nothing to
            // update here.
            if (node == nullptr || parameter == nullptr || parameter->hasNoExpression())
                return;
            auto* repo = parameter->getRepositoryParameter();
            auto* repoModel = repo != nullptr ? repo->getRepositoryModel() : nullptr;
            const int modelId = repoModel != nullptr ? repoModel->get<int> ("id") : 0;
            const int index = repo != nullptr ? repo->get<int> ("index") : 0;
            update (modelId, index, parameter->getExpression(), *node, chain, slot);
        };
    };
    using velmo::mvc::ModelObserverSpec;
    constexpr auto late = ModelObserverSpec::didChangeLate;
    // All four settings follow one path: the wrapper finds the item's key, the lambda reads the
    // new value from the node, and the matching updateItem function stores and shows it.
    observeProgramNode (
        info,
        { ModelObserverSpec ("delayMs", late, handler ([this] (int m, int i, int e, velmo::mvc::ModelNode& n, size_t c, size_t s) {
              updateItemDelay (m, i, e, c, s, n.get<int> ("delayMs"));
          })),
          ModelObserverSpec ("type", late, handler ([this] (int m, int i, int e, velmo::mvc::ModelNode& n, size_t c, size_t s) {
              updateItemSwitchType (m, i, e, c, s, n.get<int> ("type"));
          })),
          ModelObserverSpec ("invert", late, handler ([this] (int m, int i, int e, velmo::mvc::ModelNode& n, size_t c, size_t s) {
              updateItemInvert (m, i, e, c, s, n.get<bool> ("invert"));
          })),
          ModelObserverSpec ("latchEmulation", late, handler ([this] (int m, int i, int e, velmo::mvc::ModelNode& n, size_t c, size_t s) {
              updateItemLatchEmulation (m, i, e, c, s, n.get<bool> ("latchEmulation"));
          })) },
        0);
}

void ExpressionBrowserViewController::addObserversToParam (const std::shared_ptr<program::Parameter>& parameter, velmo::IndexPath position)
{
    if (parameter == nullptr)
        return;
    static const juce::StringArray expression { "expression" };
    // Each watch is allocated on its own, so its address stays the same while the vector grows.
    // The observer callbacks capture that address.
    auto& watch = *parameterWatches.emplace_back (std::make_unique<ParameterWatch>());
    watch.parameter = parameter;
    watch.chain = (size_t) position.first;
    watch.slot = (size_t) position.second;

    // Every parameter is watched for being put on a pedal. Its range is watched only while it
    // is on one: that is when a change of it touches an item.
    observeModel (parameter,
                  velmo::mvc::ModelObserverSpec (expression, velmo::mvc::ModelObserverSpec::didChangeLate, [this, w = &watch] { expressionChanged (*w); }),
                  1);
    observedProgramNodes.push_back (parameter);
    // A parameter that is already on a pedal gets its range observers at once, since no change of
    // expression will announce it.
    watchRange (watch, parameter);
}

// Brings the lists in line with a parameter's new pedal by comparing it with the list that holds
// the item now. With pedal 2 and the item in list 0 the item moves; with pedal 1 and list 0
// nothing happens; with pedal 0 the item is removed.
void ExpressionBrowserViewController::expressionChanged (ParameterWatch& watch)
{
    auto p = watch.parameter.lock();
    if (p == nullptr)
        return;
    // The generation and the position are copied first, because the list changes below can refresh
    // the view, and the watch must not be read again before the comparison at the end.
    const auto generation = watchGeneration;
    const auto chain = watch.chain, slot = watch.slot;
    auto* repo = p->getRepositoryParameter();
    const int pedal = p->getExpression();
    // The list is a position, 0 or 1, with -1 for none, while pedals count from 1. Hence pedal - 1
    // in the comparison and list + 1 in the removal.
    const int list = findItemList (repo, chain, slot);
    if (pedal != 0)
    {
        if (list == -1)
            addItem (repo, pedal, chain, slot);
        else if (list != pedal - 1)
            moveItem (repo, pedal, chain, slot);
    }
    else if (list != -1)
    {
        // Missing repository data falls back to 0 here, as in getItemModelId and
        // getItemParameterIndex, so the removal looks for the same key that the item reports.
        auto* repoModel = repo != nullptr ? repo->getRepositoryModel() : nullptr;
        removeItem (repoModel != nullptr ? repoModel->get<int> ("id") : 0, repo != nullptr ? repo->get<int> ("index") : 0, list + 1, chain, slot);
    }
    // The watch went with the program's observers if they were dropped meanwhile.
    if (generation == watchGeneration)
        watchRange (watch, p);
}

// Brings the range observers in line with the assignment. It can be called at any time: it adds
// them only when there are none and removes them only when there are some.
void ExpressionBrowserViewController::watchRange (ParameterWatch& watch, const std::shared_ptr<program::Parameter>& parameter)
{
    static const juce::StringArray maximum { "expressionMax" }, minimum { "expressionMin" };
    constexpr auto late = velmo::mvc::ModelObserverSpec::didChangeLate;
    const bool assigned = ! parameter->hasNoExpression();
    // Both observers are added and removed together, so the maximum's id stands for the pair, and
    // 0 means that none is registered.
    if (assigned && watch.maximumObserver == 0)
    {
        watch.maximumObserver = observeModel (parameter, velmo::mvc::ModelObserverSpec (maximum, late, [this, w = &watch] { rangeChanged (*w, true); }), 0).first;
        watch.minimumObserver = observeModel (parameter, velmo::mvc::ModelObserverSpec (minimum, late, [this, w = &watch] { rangeChanged (*w, false); }), 0).first;
    }
    else if (! assigned && watch.maximumObserver != 0)
    {
        removeModelObserver (parameter, watch.maximumObserver);
        removeModelObserver (parameter, watch.minimumObserver);
        // Without this reset a later assignment would seem to be observed already, and its range
        // changes would no longer reach the item.
        watch.maximumObserver = watch.minimumObserver = 0;
    }
}

void ExpressionBrowserViewController::rangeChanged (const ParameterWatch& watch, bool maximum)
{
    auto p = watch.parameter.lock();
    // The parameter may have left its pedal by the time the notification arrives, and there is
    // then no item with a range to update.
    if (p == nullptr || p->hasNoExpression())
        return;
    auto* repo = p->getRepositoryParameter();
    auto* repoModel = repo != nullptr ? repo->getRepositoryModel() : nullptr;
    const int modelId = repoModel != nullptr ? repoModel->get<int> ("id") : 0;
    const int index = repo != nullptr ? repo->get<int> ("index") : 0;
    // The program stores the range as fractions and the items hold whole percent, so 0.25 arrives
    // at the item as 25.
    if (maximum)
        updateItemMaximum (modelId, index, p->getExpression(), watch.chain, watch.slot, toPercent (p->get ("expressionMax")));
    else
        updateItemMinimum (modelId, index, p->getExpression(), watch.chain, watch.slot, toPercent (p->get ("expressionMin")));
}

//==============================================================================
Item* ExpressionBrowserViewController::findItem (int modelId, int parameterIndex, int pedal, size_t chain, size_t slot)
{
    // An item is known by its model id, parameter index, pedal, chain and slot together, because
    // the same model can appear in several slots. The pointer returned stays good only until the
    // item is removed or its list is cleared.
    if (pedal != 1 && pedal != 2)
        return nullptr;
    for (auto& item : expressionItems[(size_t) pedal - 1])
        if (getItemModelId (*item) == modelId && getItemParameterIndex (*item) == parameterIndex && item->chainIndex == chain
            && item->slotIndex == slot)
            return item.get();
    return nullptr;
}

// Finds the row by the item's address, as a row number equals the item's position in its list. The
// pedal must be 1 or 2; the update functions ensure that by calling this only with an item that
// findItem returned for the same pedal.
layout::ExpressionListCell* ExpressionBrowserViewController::findCell (int pedal, const ExpressionItem& item) const
{
    auto* browser = getExpressionBrowser();
    auto* list = browser != nullptr ? browser->getList().getList ((size_t) pedal - 1) : nullptr;
    if (list == nullptr)
        return nullptr;
    const auto& items = expressionItems[(size_t) pedal - 1];
    for (size_t row = 0; row < items.size(); ++row)
        if (items[row].get() == &item)
            return findMadeCell (*list, row);
    return nullptr;
}

layout::ExpressionListCell* ExpressionBrowserViewController::findMadeCell (velmo::layout::CollapsableList& list, size_t row)
{
    // Only the rows the list has made: one made later is set up from its item then.
    for (const auto& cell : list.getCells())
        if (cell != nullptr && cell->getIndexPath().second == (juce::int64) row)
            return dynamic_cast<layout::ExpressionListCell*> (cell.get());
    return nullptr;
}

// Searches both lists, unlike findItem, because the caller knows the new pedal but not the one
// that the item was on before.
int ExpressionBrowserViewController::findItemList (const modelRepo::Parameter* repoParameter, size_t chain, size_t slot) const
{
    if (repoParameter == nullptr)
        return -1;
    auto* repoModel = repoParameter->getRepositoryModel();
    const int modelId = repoModel != nullptr ? repoModel->get<int> ("id") : 0;
    const int index = repoParameter->get<int> ("index");
    for (size_t list = 0; list < expressionItems.size(); ++list)
        for (const auto& item : expressionItems[list])
            if (getItemModelId (*item) == modelId && getItemParameterIndex (*item) == index && item->chainIndex == chain && item->slotIndex == slot)
                return (int) list;
    return -1;
}

void ExpressionBrowserViewController::updateItemRange (int modelId, int parameterIndex, int pedal, size_t chain, size_t slot, int value,
                                                      bool maximum)
{
    // The item is updated even when no cell exists for it. getCell reads the percentages from the
    // item, so a row made later shows the new range.
    auto* item = findItem (modelId, parameterIndex, pedal, chain, slot);
    if (item == nullptr)
        return;
    (maximum ? item->maxPercent : item->minPercent) = value;
    if (auto* cell = isViewLoaded() ? findCell (pedal, *item) : nullptr)
    {
        // In a bypass row the slider sets the delay in milliseconds, so a percentage must not be
        // written to it. Silent setters are used because onValueChange would write the range back
        // to the parameter.
        if (auto slider = cell->getSlider(); slider != nullptr && ! item->isBypassItem())
        {
            if (maximum)
                slider->setMaxValue (value, juce::dontSendNotification);
            else
                slider->setMinValue (value, juce::dontSendNotification);
        }
        if (auto label = cell->getParameterNameLabel())
            updateRangeText (getItemParameterName (*item), item->minPercent, item->maxPercent, *label);
    }
}

void ExpressionBrowserViewController::updateItemMinimum (int modelId, int parameterIndex, int pedal, size_t chain, size_t slot, int value)
{
    updateItemRange (modelId, parameterIndex, pedal, chain, slot, value, false);
}

void ExpressionBrowserViewController::updateItemMaximum (int modelId, int parameterIndex, int pedal, size_t chain, size_t slot, int value)
{
    updateItemRange (modelId, parameterIndex, pedal, chain, slot, value, true);
}

void ExpressionBrowserViewController::updateItemInvert (int modelId, int parameterIndex, int pedal, size_t chain, size_t slot, bool value)
{
    if (auto* item = findItem (modelId, parameterIndex, pedal, chain, slot))
    {
        item->invert = value;
        // The button is set silently, so its onClick does not send the change out again.
        if (auto* cell = isViewLoaded() ? findCell (pedal, *item) : nullptr)
            if (auto button = cell->getInvertButton())
                button->setToggleState (value, juce::dontSendNotification);
    }
}

void ExpressionBrowserViewController::updateItemLatchEmulation (int modelId, int parameterIndex, int pedal, size_t chain, size_t slot, bool value)
{
    if (auto* item = findItem (modelId, parameterIndex, pedal, chain, slot))
    {
        item->latchEmulation = value;
        if (auto* cell = isViewLoaded() ? findCell (pedal, *item) : nullptr)
            if (auto latch = cell->getLatchSwitch())
                latch->setState (value);
    }
}

void ExpressionBrowserViewController::updateItemSwitchType (int modelId, int parameterIndex, int pedal, size_t chain, size_t slot, int value)
{
    if (auto* item = findItem (modelId, parameterIndex, pedal, chain, slot))
    {
        item->switchType = value;
        // What the unit reports is only shown: sending it back would echo the unit's own change.
        if (auto* cell = isViewLoaded() ? findCell (pedal, *item) : nullptr)
            if (auto box = cell->getSwitchTypeComboBox())
            {
                // Combo box ids are the type plus 1, because id 0 means that nothing is selected:
                // type 0 is id 1, "Stop", and type 2 is id 3, "Heel-Toe".
                box->setSelectedId (value + 1, juce::dontSendNotification);
                applySwitchTypeRule (*cell, value);
            }
    }
}

void ExpressionBrowserViewController::updateItemDelay (int modelId, int parameterIndex, int pedal, size_t chain, size_t slot, int value)
{
    if (auto* item = findItem (modelId, parameterIndex, pedal, chain, slot))
    {
        // The delay is stored before the widgets are touched, because the slider's own callback
        // takes its label text from the item.
        item->delayMs = value;
        if (auto* cell = isViewLoaded() ? findCell (pedal, *item) : nullptr)
        {
            if (auto slider = cell->getSlider())
                slider->setValue (value, juce::dontSendNotification);
            if (auto label = cell->getTextLabel ("switchDelayValue"))
                label->setText (delayText (value), juce::dontSendNotification);
        }
    }
}

void ExpressionBrowserViewController::addItem (modelRepo::Parameter* repoParameter, int pedal, size_t chain, size_t slot)
{
    if (pedal != 1 && pedal != 2)
        return;
    auto item = std::make_unique<ExpressionItem>();
    item->setRepoParameter (repoParameter);
    item->chainIndex = chain;
    item->slotIndex = slot;
    const int modelId = getItemModelId (*item);
    // Limited to input and output blocks. In other blocks isBypassItem knows the bypass by its
    // name, so a plain switch parameter there keeps the range layout.
    item->isSwitchParameter = (modelId == outputBlockId || modelId == inputBlockId) && repoParameter != nullptr && repoParameter->isSwitch();
    appendItem (std::move (item), pedal);
}

void ExpressionBrowserViewController::moveItem (modelRepo::Parameter* repoParameter, int pedal, size_t chain, size_t slot)
{
    if ((pedal != 1 && pedal != 2) || repoParameter == nullptr)
        return;
    // There are two pedals, so the item can only come from the other one. If it is not found
    // there, nothing changes.
    const int oldPedal = pedal == 1 ? 2 : 1;
    auto* repoModel = repoParameter->getRepositoryModel();
    const int modelId = repoModel != nullptr ? repoModel->get<int> ("id") : 0;
    const int index = repoParameter->get<int> ("index");
    auto* old = findItem (modelId, index, oldPedal, chain, slot);
    if (old == nullptr)
        return;
    // A new item is filled from the old one while that one still exists; it is destroyed only by
    // the removal at the end.
    auto item = std::make_unique<ExpressionItem>();
    item->minPercent = old->minPercent;
    item->maxPercent = old->maxPercent;
    item->chainIndex = old->chainIndex;
    item->slotIndex = old->slotIndex;
    item->isSwitchParameter = old->isSwitchParameter;
    item->setRepoParameter (repoParameter);
    // Pushed directly and not through appendItem, which would refresh the browser while the
    // parameter stands in both lists. The removal below does one refresh for both.
    expressionItems[(size_t) pedal - 1].push_back (std::move (item));
    sortList ((size_t) pedal - 1);
    removeItem (modelId, index, oldPedal, chain, slot);
}

void ExpressionBrowserViewController::removeItem (int modelId, int parameterIndex, int pedal, size_t chain, size_t slot)
{
    auto* item = findItem (modelId, parameterIndex, pedal, chain, slot);
    if (item == nullptr)
        return;
    auto& list = expressionItems[(size_t) pedal - 1];
    // The search cannot fail, because findItem took the pointer from this same list. After the
    // erase, item points to nothing and must not be used.
    list.erase (std::find_if (list.begin(), list.end(), [item] (const auto& entry) { return entry.get() == item; }));
    // The refresh follows at once, because the row of the removed item still has callbacks that
    // point to it.
    if (isViewLoaded())
        updateBrowser();
}

//==============================================================================
void ExpressionBrowserViewController::updateRangeText (const juce::String& name, int min, int max, velmo::layout::MultiTextLabel& label)
{
    label.clearTextItems();
    label.addTextItem (textItem (name, layout::paletteColour (14)));
    // The second text starts with a space to part it from the name: Gain with 10 and 90 reads
    // "Gain 10-90%". The two colours are why the label takes two items.
    label.addTextItem (textItem (juce::String::formatted (" %d-%d%%", min, max), layout::paletteColour (11)));
}

// 0 reads "OFF" and 250 reads "250 ms".
juce::String ExpressionBrowserViewController::delayText (int delayMs) { return delayMs == 0 ? juce::String ("OFF") : juce::String (delayMs) + " ms"; }

juce::String ExpressionBrowserViewController::getModelIconFileName (const juce::String& subCategoryName)
{
    auto name = subCategoryName;
    // Each word is removed wherever it occurs and in any letter case. The inner loop searches
    // again after each removal and ends when the word is gone.
    for (const char* word : { "Bass", "Guitar" })
        for (int at = name.indexOfIgnoreCase (word); at >= 0; at = name.indexOfIgnoreCase (word))
            name = name.replaceSection (at, (int) std::strlen (word), {});
    // "Guitar Amps (ST)" has become " Amps (ST)" by now; this leaves "Amps", and the result is
    // "ExpAmps.svg". An empty subcategory gives "Exp.svg".
    name = name.replace (" ", {}).replace ("(M)", {}).replace ("(ST)", {});
    return "Exp" + name + ".svg";
}

juce::String ExpressionBrowserViewController::getCaptureName (const juce::String& captureKey)
{
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    // The name comes from the directory's entry for the key. Without a directory or a matching
    // entry the result is empty, and the header above the capture's rows has no text.
    auto entry = directory != nullptr ? directory->findLocalOrDownloadedVC (captureKey) : nullptr;
    return entry != nullptr ? entry->get<juce::String> ("name") : juce::String();
}

std::shared_ptr<program::Model> ExpressionBrowserViewController::getProgramModel (const ExpressionItem& item) const
{
    auto program = getProgram();
    auto chain = program != nullptr && item.chainIndex < (size_t) program->getNumChains() ? program->getChain ((int) item.chainIndex) : nullptr;
    if (chain == nullptr)
        return nullptr;
    // The four control blocks are told by their model id and taken from the chain's first block of
    // that kind. Any other id is looked up by the item's slot among the chain's models.
    switch (getItemModelId (item))
    {
        case splitterId: return chain->getSplitter (0);
        case mixerId: return chain->getMixer (0);
        case outputBlockId: return chain->getOutputControl (0);
        case inputBlockId: return chain->getInputControl (0);
        default: return chain->getModel ((int) item.slotIndex);
    }
}

void ExpressionBrowserViewController::updateBrowser()
{
    auto* browser = getExpressionBrowser();
    if (browser == nullptr)
        return;
    ++browserUpdates;
    auto& list = browser->getList();
    list.setVerticalScrollBarShown (true);
    list.setScrollBarColour (layout::paletteColour (8));
    // Rebuilding makes the lists ask createList, getNumCells and getCell again, which replaces
    // rows whose callbacks point to removed items.
    list.rebuild();
    browser->resized();

    // The hint shows only while neither pedal has an assignment.
    if (auto instructions = getComponent ("instructions"))
        instructions->setVisible (expressionItems[0].empty() && expressionItems[1].empty());

    // Every cell is finished when the list makes it (getCell): the lists make only the rows
    // near what they show, so a refresh does not make all of them.
}

// The last step of getCell. It runs after the setup functions have installed their callbacks, so
// values set here must not send notifications.
void ExpressionBrowserViewController::finishCell (layout::ExpressionListCell& cell, const ExpressionItem& item)
{
    cell.attachLayout();
    cell.applySkin();
    cell.updateLayout();
    if (auto box = cell.getSwitchTypeComboBox())
        setWidgetMenuLookAndFeel ("malvorMenu", *box);
    // A bypass row's slider already holds its delay from setupDelaySlider, so percentages are set
    // only on the other rows.
    if (! item.isBypassItem())
        if (auto slider = cell.getSlider())
        {
            // The maximum first: a minimum above the current maximum would be held below it.
            slider->setMaxValue (item.maxPercent, juce::dontSendNotification);
            // The callback of setupRangeSlider writes both ends to the parameter, so a
            // notification from either of these two calls could store a range that is only half
            // set.
            slider->setMinValue (item.minPercent, juce::dontSendNotification);
        }
}

void ExpressionBrowserViewController::showPedalPosition (const std::shared_ptr<velmo::mvc::ModelNode>& settings)
{
    if (settings == nullptr)
        return;
    // The port number is the pedal number. Anything but 1 or 2 has no list and is ignored.
    const int pedal = settings->get<int> ("expPortId");
    auto* browser = getExpressionBrowser();
    auto* list = browser != nullptr && (pedal == 1 || pedal == 2) ? browser->getList().getList ((size_t) pedal - 1) : nullptr;
    if (list == nullptr)
        return;
    const auto position = (float) settings->get<double> ("position");
    const auto& items = expressionItems[(size_t) pedal - 1];
    for (size_t row = 0; row < items.size(); ++row)
    {
        auto* cell = findMadeCell (*list, row);
        if (cell == nullptr)
            continue;
        // A parameter row shows the pedal's position as the fill of its range slider. In a bypass
        // row the slider is a delay, so the cell itself draws the line.
        if (items[row]->isBypassItem())
            cell->setFillLinePosition (position);
        else if (auto slider = cell->getSlider())
            slider->setFillProportion (position);
    }
}

//==============================================================================
std::unique_ptr<velmo::layout::CollapsableList> ExpressionBrowserViewController::createList (velmo::layout::MultiList&, long, size_t index)
{
    auto* factory = getManager().getLayoutFactory();
    if (factory == nullptr)
        return nullptr;
    // The position passed on here comes back from getListIndex in the functions below, where it
    // selects the entry of expressionItems. The inner list takes its rows and its state from this
    // controller, like the outer one.
    auto list = std::make_unique<velmo::layout::CollapsableList> (factory->getAnimationManager(), index);
    list->setDataSource (this);
    list->setStateSource (this);
    list->rebuild();
    return list;
}

std::unique_ptr<velmo::layout::ListCell> ExpressionBrowserViewController::getHeaderCell (velmo::layout::CollapsableList& list)
{
    const auto index = list.getListIndex();
    if (index > 1)
        return nullptr;
    // The path holds the list's position as its second number, unlike a row's path, where the
    // first number is the list and the second the row.
    auto header = std::make_unique<layout::ExpressionListCell> (velmo::IndexPath { 0, (juce::int64) index }, 40, 256, 32);
    header->setContentOffset (4, 8);
    header->setBackgroundInsets (8, 1);
    header->setHeader (true);
    const int pedal = (int) index + 1;
    header->setTitle (juce::String::formatted ("Expression Pedal %d (X%d)", pedal, pedal));
    header->setTitleColour (layout::paletteColour (14));
    // All three state colours are the same, so the header looks alike in each of them.
    for (size_t state = 0; state < 3; ++state)
        header->setStateColour (state, layout::paletteColour (6));
    return header;
}

size_t ExpressionBrowserViewController::getNumCells (velmo::layout::CollapsableList& list)
{
    const auto index = list.getListIndex();
    return index < expressionItems.size() ? expressionItems[index].size() : 0;
}

std::unique_ptr<velmo::layout::ListCell> ExpressionBrowserViewController::getCell (velmo::layout::CollapsableList& list, const velmo::IndexPath& path)
{
    const auto r = list.getListIndex();
    const auto c = (size_t) path.second;
    auto* factory = getManager().getLayoutFactory();
    // The item is checked against the current lists, so a path beyond the end gives no cell. A
    // layout cannot be loaded without the factory.
    if (r >= expressionItems.size() || c >= expressionItems[r].size() || factory == nullptr)
        return nullptr;
    auto& item = *expressionItems[r][c];
    const bool bypass = item.isBypassItem();

    auto cell = std::make_unique<layout::ExpressionListCell> (velmo::IndexPath { (juce::int64) r, (juce::int64) c }, 40, 256,
                                                              bypass ? bypassCellHeight : parameterCellHeight);
    cell->setContentOffset (7, 4);
    // The layout comes before the setup below, since the cell's getters find the widgets that it
    // creates. A layout without one of them is allowed for: each widget is tested before use.
    cell->loadLayout (bypass ? "expAssignListBypassView.xml" : "expAssignListItemView.xml", *factory, getPath(), getInterpreter());

    auto programModel = getProgramModel (item);
    const int modelId = getItemModelId (item);
    auto* repoModel = programModel != nullptr ? programModel->getRepositoryModel() : nullptr;
    // True only when programModel is not null, which is why the capture branches below can read
    // its key without a test.
    const bool capture = repoModel != nullptr && repoModel->isCapture();

    // The model's header above its first entry, and between two different captures.
    const auto previousIsOtherCapture = [&] {
        const auto& previous = *expressionItems[r][c - 1];
        auto previousModel = getProgramModel (previous);
        auto* previousRepo = previousModel != nullptr ? previousModel->getRepositoryModel() : nullptr;
        return capture && previousRepo != nullptr && previousRepo->isCapture() && previousModel->getCaptureKey() != programModel->getCaptureKey();
    };
    // The test for c == 0 comes first because the row above is read only when there is one. For
    // the same reason previousIsOtherCapture is called only in the else branch, where c is at
    // least 1.
    if (c == 0 || getItemModelId (*expressionItems[r][c - 1]) != modelId)
    {
        cell->separatorBefore = true;
        // A capture shows its own name, and other models their model name. An output block that is
        // not at the top of the list shows its subcategory name instead.
        cell->separatorText = capture ? getCaptureName (programModel->getCaptureKey())
                                      : (c > 0 && modelId == outputBlockId ? getItemSubCategoryName (item) : getItemModelName (item));
    }
    else if (previousIsOtherCapture())
    {
        cell->separatorBefore = true;
        cell->separatorText = getCaptureName (programModel->getCaptureKey());
    }
    if (cell->separatorBefore)
        cell->separatorIconName = getModelIconFileName (getItemSubCategoryName (item));

    const velmo::IndexPath position { (juce::int64) r, (juce::int64) c };
    if (bypass)
    {
        if (auto name = cell->getParameterNameLabel())
        {
            name->clearTextItems();
            name->addTextItem (textItem (getItemParameterName (item), layout::paletteColour (14)));
        }
        // One settings node serves the box, the latch, the invert button and the delay, so each of
        // them can read the other three values when it sends. It is null when the program's model
        // is not found, and the widgets then show their defaults.
        auto info = programModel != nullptr ? bypassInfoOf (*programModel, modelId, getItemParameterIndex (item)) : nullptr;
        setupBypassItemComboBox (*cell, info, item.chainIndex, item.slotIndex, modelId, item);
        if (auto latch = cell->getLatchSwitch())
            setupLatchSwitch (*latch, info, item.chainIndex, item.slotIndex, modelId, item);
        if (auto invert = cell->getInvertButton())
            setupInvertSwitch (*invert, info, item.chainIndex, item.slotIndex, modelId, item);
        setupDelaySlider (*cell, info, item, programModel);
    }
    else
        setupRangeSlider (*cell, programModel, item, getItemParameterName (item));
    if (auto close = cell->getCloseButton())
        setupCloseButton (*close, programModel, item, position);
    finishCell (*cell, item);
    return cell;
}

//==============================================================================
void ExpressionBrowserViewController::sendBypassInfo (int modelId, size_t chain, size_t slot, bool solo, int type, bool invert, int delayMs,
                                                      bool latch) const
{
    // The message carries all four settings at once, so the caller passes the changed one and
    // reads the rest from the settings node. For an output block the solo flag tells which switch
    // is meant, and no slot is sent.
    if (modelId == outputBlockId)
        sender().updateExpressionSoloMuteInfoAssignment ((std::uint32_t) chain, solo ? 1u : 0u, (std::uint32_t) type, invert,
                                                         (std::uint32_t) delayMs, latch);
    else
        sender().updateExpressionBypassInfoAssignment ((std::uint32_t) modelId, (std::uint32_t) chain, (std::uint32_t) slot, (std::uint32_t) type,
                                                       invert, (std::uint32_t) delayMs, latch);
}

// Enables what the switch type can use and dims the rest. Type 0 has the delay only, type 1 has
// invert and latch but no delay, and type 2 has invert and delay but no latch.
void ExpressionBrowserViewController::applySwitchTypeRule (layout::ExpressionListCell& cell, int switchType)
{
    const bool isSwitch = switchType == 1;
    if (auto invert = cell.getInvertButton())
        invert->setEnabled (switchType != 0);
    const float delayAlpha = isSwitch ? 0.5f : 1.0f;
    if (auto slider = cell.getSlider())
    {
        slider->setEnabled (! isSwitch);
        slider->setAlpha (delayAlpha);
    }
    for (const char* name : { "switchDelayLabel", "switchDelayValue" })
        if (auto label = cell.getTextLabel (name))
            label->setAlpha (delayAlpha);
    const float latchAlpha = isSwitch ? 1.0f : 0.5f;
    if (auto latch = cell.getLatchSwitch())
    {
        latch->setEnabled (isSwitch);
        latch->setAlpha (latchAlpha);
    }
    if (auto label = cell.getTextLabel ("latchEmulationLabel"))
        label->setAlpha (latchAlpha);
}

void ExpressionBrowserViewController::setupBypassItemComboBox (layout::ExpressionListCell& cell, const std::shared_ptr<velmo::mvc::ModelNode>& info,
                                                              size_t chain, size_t slot, int modelId, const ExpressionItem& item)
{
    auto box = cell.getSwitchTypeComboBox();
    if (box == nullptr)
        return;
    box->clear (juce::dontSendNotification);
    box->addItem ("Stop", 1);
    box->addItem ("Switch", 2);
    box->addItem ("Heel-Toe", 3);
    // Index 3 means solo only for an output block. Other blocks may have a parameter 3 too, but
    // sendBypassInfo ignores the flag for them.
    const bool solo = getItemParameterIndex (item) == 3;
    // The callback belongs to the box, so it captures the box as a plain pointer; a sharing one
    // would keep the box alive through itself. The settings node is shared, so it lasts as long as
    // the callback.
    box->onChange = [this, modelId, slot, chain, info, cellPtr = &cell, solo, box = box.get()] {
        const int type = box->getSelectedId() - 1;
        if (info != nullptr)
            sendBypassInfo (modelId, chain, slot, solo, type, info->get<bool> ("invert"), info->get<int> ("delayMs"), info->get<bool> ("latchEmulation"));
        applySwitchTypeRule (*cellPtr, type);
    };
    const int type = info != nullptr ? info->get<int> ("type") : 0;
    // Chosen silently, because the callback is already installed and would send the settings back
    // out each time a row is made. The rule is therefore applied by hand on the next line.
    box->setSelectedId (type + 1, juce::dontSendNotification);
    applySwitchTypeRule (cell, type);
}

void ExpressionBrowserViewController::setupLatchSwitch (velmo::layout::Switch& latch, const std::shared_ptr<velmo::mvc::ModelNode>& info,
                                                       size_t chain, size_t slot, int modelId, const ExpressionItem& item)
{
    const bool solo = getItemParameterIndex (item) == 3;
    latch.onMousePress = [this, &latch, info, chain, slot, modelId, solo] {
        // The press handler checks for itself that the latch is enabled, since applySwitchTypeRule
        // disables it for every type but 1. Without a settings node there are no other values to
        // send, and the press does nothing.
        if (! latch.isEnabled() || info == nullptr)
            return;
        // The new state is the opposite of the shown one. It is sent first and then shown; the
        // settings node is not written here.
        const bool state = ! latch.getState();
        sendBypassInfo (modelId, chain, slot, solo, info->get<int> ("type"), info->get<bool> ("invert"), info->get<int> ("delayMs"), state);
        latch.setState (state);
    };
    latch.setState (info != nullptr && info->get<bool> ("latchEmulation"));
}

void ExpressionBrowserViewController::setupInvertSwitch (velmo::layout::DrawableSwitch& invert, const std::shared_ptr<velmo::mvc::ModelNode>& info,
                                                        size_t chain, size_t slot, int modelId, const ExpressionItem& item)
{
    const bool solo = getItemParameterIndex (item) == 3;
    // The state sent is the one the button shows when the click is reported. Without a settings
    // node nothing is sent.
    invert.onClick = [this, &invert, info, chain, slot, modelId, solo] {
        if (info != nullptr)
            sendBypassInfo (modelId, chain, slot, solo, info->get<int> ("type"), invert.getToggleState(), info->get<int> ("delayMs"),
                            info->get<bool> ("latchEmulation"));
    };
    invert.setToggleState (info != nullptr && info->get<bool> ("invert"), juce::dontSendNotification);
}

void ExpressionBrowserViewController::setupDelaySlider (layout::ExpressionListCell& cell, const std::shared_ptr<velmo::mvc::ModelNode>& info,
                                                       ExpressionItem& item, const std::shared_ptr<program::Model>&)
{
    auto slider = cell.getSlider();
    auto value = cell.getTextLabel ("switchDelayValue");
    if (slider == nullptr)
        return;
    // The range is set before the value, because a slider holds its value inside its range. A
    // delay of 2000 ms would be cut by a smaller range.
    slider->setRange (0.0, 5000.0, 1.0);
    const int delay = info != nullptr ? info->get<int> ("delayMs") : 0;
    slider->setValue (delay, juce::dontSendNotification);
    if (value != nullptr)
        value->setText (delayText (delay), juce::dontSendNotification);
    item.delayMs = delay;

    const int modelId = getItemModelId (item);
    const bool solo = getItemParameterIndex (item) == 3;
    // Runs at each step of a drag and writes the delay to the settings node, without sending a
    // message.
    slider->onValueChange = [info, itemPtr = &item, s = slider.get(), label = value.get()] {
        if (info != nullptr)
            info->set<int> ("delayMs", (int) s->getValue());
        if (label != nullptr)
            label->setText (delayText (itemPtr->delayMs), juce::dontSendNotification);
    };
    // One message goes out when the drag ends, however many steps it had. It takes chain and slot
    // from the item, so the item must still be in its list.
    slider->onDragEnd = [this, info, itemPtr = &item, s = slider.get(), modelId, solo] {
        itemPtr->delayMs = (int) s->getValue();
        if (info != nullptr)
            sendBypassInfo (modelId, itemPtr->chainIndex, itemPtr->slotIndex, solo, info->get<int> ("type"), info->get<bool> ("invert"),
                            itemPtr->delayMs, info->get<bool> ("latchEmulation"));
    };
}

void ExpressionBrowserViewController::setupRangeSlider (layout::ExpressionListCell& cell, const std::shared_ptr<program::Model>& programModel,
                                                       ExpressionItem& item, const juce::String& parameterName)
{
    auto label = cell.getParameterNameLabel();
    if (label != nullptr)
        updateRangeText (parameterName, item.minPercent, item.maxPercent, *label);
    auto slider = cell.getSlider();
    if (slider == nullptr)
        return;
    const int modelId = getItemModelId (item);
    const int index = getItemParameterIndex (item);
    // Finds the parameter when a callback runs and gives null without a model. The captured
    // pointer keeps the program's model alive as long as the slider's callbacks.
    const auto parameterOf = [programModel, index] { return programModel != nullptr ? programModel->getParameter (index) : nullptr; };
    slider->onValueChange = [itemPtr = &item, s = slider.get(), l = label.get(), parameterOf, parameterName] {
        const auto min = s->getMinValue(), max = s->getMaxValue();
        if (auto parameter = parameterOf())
        {
            // The slider works in percent and the parameter in fractions: 75 is stored as 0.75.
            // The values go to the parameter during the drag, but nothing is sent until it ends.
            parameter->set<float> ("expressionMax", (float) max / 100.0f);
            parameter->set<float> ("expressionMin", (float) min / 100.0f);
        }
        itemPtr->minPercent = (int) std::round (min);
        itemPtr->maxPercent = (int) std::round (max);
        if (l != nullptr)
            updateRangeText (parameterName, itemPtr->minPercent, itemPtr->maxPercent, *l);
    };
    // Writes both ends once more and then sends them with the parameter's pedal as it is at that
    // moment, so the message leaves the assignment itself unchanged.
    slider->onDragEnd = [itemPtr = &item, s = slider.get(), parameterOf, modelId, index] {
        const auto min = (float) s->getMinValue() / 100.0f, max = (float) s->getMaxValue() / 100.0f;
        auto parameter = parameterOf();
        if (parameter == nullptr)
            return;
        parameter->set<float> ("expressionMin", min);
        parameter->set<float> ("expressionMax", max);
        sender().updateExpressionAssignment ((std::uint32_t) modelId, (std::uint32_t) itemPtr->chainIndex, (std::uint32_t) itemPtr->slotIndex,
                                             (std::uint32_t) index, parameter->getExpression(), min, max);
    };
}

void ExpressionBrowserViewController::setupCloseButton (velmo::layout::DrawableButton& close, const std::shared_ptr<program::Model>&,
                                                       ExpressionItem& item, velmo::IndexPath)
{
    // Closing sends pedal 0 and leaves the item in place. The row goes when the parameter's
    // expression property changes to 0 and expressionChanged removes the item.
    close.onClick = [itemPtr = &item] {
        const auto& i = *itemPtr;
        const int modelId = getItemModelId (i);
        // Three messages, chosen by the item: output switches name solo or mute, other flagged
        // switches name their block, and the rest name their parameter. A bypass known only by its
        // name has no flag and takes the last one, which also resets the range to 0 to 1.
        if (modelId == outputBlockId && i.isSwitchParameter)
            sender().updateExpressionSoloMuteAssignment ((std::uint32_t) i.chainIndex, getItemParameterIndex (i) == 3 ? 1u : 0u, 0);
        else if (i.isSwitchParameter)
            sender().updateExpressionBypassAssignment ((std::uint32_t) modelId, (std::uint32_t) i.chainIndex, (std::uint32_t) i.slotIndex, 0);
        else
            sender().updateExpressionAssignment ((std::uint32_t) modelId, (std::uint32_t) i.chainIndex, (std::uint32_t) i.slotIndex,
                                                 (std::uint32_t) getItemParameterIndex (i), 0, 0.0f, 1.0f);
    };
}
} // namespace velmo::malvor::common
