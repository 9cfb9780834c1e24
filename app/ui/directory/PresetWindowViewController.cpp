/*
 * Runs the window that places copied presets into the slots of a setlist. A tree picks the target
 * folder, a list shows its slots, and clicks collect paths in the "selectedPastePaths" model list,
 * whose observers redraw the cells. With enough slots chosen, the presets go to the active
 * clipboard, a short wait starts, and its timer closes the window, which writes the toast as it
 * disappears. folderItems, lockedSlots and slots share one flat index, section * rows + row, so a
 * change to the rows or sections affects all three.
 */
#include "app/ui/directory/PresetWindowViewController.h"

#include "app/state/DirectoryBrowserState.h"
#include "app/state/DirectoryClipboardsState.h"
#include "app/state/DirectoryLimitsState.h"
#include "app/state/DirectorySectionLimitsState.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/IGigViewModeStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryBrowserViewController.h"
#include "app/ui/directory/DirectoryModals.h"
#include "app/ui/directory/DirectorySectionViewControllerBase.h"
#include "app/ui/grid/GridPresetWindowViewController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DirectoryEntryBrowser.h"
#include "app/ui/layout/DirectoryEntryCell.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Animation.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/LambdaTreeView.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/TreeView.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

namespace velmo::malvor::common
{
namespace
{
    using AllowClosing = velmo::mvc::ViewController::AllowClosing;
    using layout::DirectoryEntryCell;
    using Items = std::vector<std::shared_ptr<velmo::mvc::ModelNode>>;
    constexpr int cellHeight = 34;
    constexpr int headerWidth = 408;
    constexpr int cellWidth = 406;
    constexpr int bannerHeight = 40;
    const char* const slotLetters = "ABCDEFGH";

    juce::Font plexSans (float height)
    {
        return velmo::font::FontResources::getInstance()->getWithStyle (1, "IBMPlexSans").withHeight (height);
    }

    // The library sections' readings of an item.
    constexpr auto flagOf = &DirectorySectionViewControllerBase::flagOf;
    constexpr auto textOf = &DirectorySectionViewControllerBase::textOf;
    constexpr auto directory = &DirectorySectionViewControllerBase::getDirectoryState;

    int intOf (const velmo::mvc::ModelNode* node, const char* property)
    {
        // Missing nodes, missing properties and unset values all read as 0. Row and section counts
        // built on this come out as 0, which leaves the list empty.
        const auto value = node != nullptr && node->hasProperty (property) ? node->get (property) : juce::var();
        return value.isVoid() ? 0 : static_cast<int> (value);
    }

    velmo::mvc::ModelNode* mainModel()
    {
        auto* main = getMainStateController();
        return main != nullptr ? main->getMainModel() : nullptr;
    }

    std::shared_ptr<velmo::mvc::ModelNode> mainSubModel (const char* name)
    {
        auto* main = mainModel();
        return main != nullptr ? main->getSubModel (name) : nullptr;
    }

    bool hasModeEndingInPreset()
    {
        auto* main = getMainStateController();
        auto* modes = main != nullptr ? main->getGigViewModeStateController() : nullptr;
        return modes != nullptr && modes->hasAvailableModeEndingInPreset();
    }

    // Asks isViewLoaded before getView, so looking up a component on an unloaded controller just
    // gives null. Null also means that the tree has no component of that name and type, so callers
    // test the result.
    template <typename T>
    std::shared_ptr<T> componentOf (const velmo::mvc::ViewController& controller, const char* name)
    {
        auto view = controller.isViewLoaded() ? controller.getView() : nullptr;
        auto* tree = view != nullptr ? view->getTree() : nullptr;
        return tree != nullptr ? tree->getComponent<T> (name) : nullptr;
    }
} // namespace

//==============================================================================
PresetWindowViewController::PresetWindowViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                        const juce::Identifier& identifier, const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile)
{
    readClipboard();
}

PresetWindowViewController::PresetWindowViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                        const juce::Identifier& identifier, const juce::String& viewFile,
                                                        std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    readClipboard();
}

// Both constructors read the paste method here, once. getCopiedFileModels, in contrast, asks the
// active clipboard afresh on each call, so the list of presets can change while the window is
// open.
void PresetWindowViewController::readClipboard()
{
    // The keys are the purposes that prepare accepts. updateLabels puts the word in place of
    // "paste" in the texts.
    verbs = { { 0, "Paste" }, { 1, "Save" }, { 2, "Place" } };
    if (auto* state = directory(); state != nullptr && state->getPresetsInfoProvider() != nullptr)
        pasteMethod = state->getClipboardsState().getActiveClipboard (*state->getPresetsInfoProvider()).getPasteMethod();
}

PresetWindowViewController::~PresetWindowViewController()
{
    // The timer goes first because its callback uses this object. The list was given this object
    // as its source and the tree was given treeRoot, both as plain pointers, so they are detached
    // before the members are destroyed.
    closeTimer.reset();
    disconnectFolder();
    if (auto* list = getSlotList())
    {
        list->setDataSource (nullptr);
        list->setStateSource (nullptr);
    }
    if (auto* tree = getBrowserTree())
        tree->getTreeView().setRootItem (nullptr);
}

// Takes the content out of a modal wrapper, if there is one, before the cast. A null child or
// another kind of controller gives null.
std::shared_ptr<PresetWindowViewController> PresetWindowViewController::fromChild (std::shared_ptr<velmo::mvc::ViewController> child)
{
    if (auto* wrapper = dynamic_cast<velmo::mvc::ModalWrapperController*> (child.get()))
        child = wrapper->getContent();
    return std::dynamic_pointer_cast<PresetWindowViewController> (child);
}

// May run before the view is loaded: updateLabels passes over labels it cannot find, and
// viewDidLoad calls it again. presetsToPlace becomes the limit that cellClicked holds the choices
// to.
void PresetWindowViewController::prepare (juce::int64 presetsToPlace, int newPurpose)
{
    maxSelections = presetsToPlace;
    purpose = newPurpose;
    updateLabels();
}

//==============================================================================
bool PresetWindowViewController::hasModeWithPreset()
{
    auto* main = getMainStateController();
    auto* modes = main != nullptr ? main->getGigViewModeStateController() : nullptr;
    return modes != nullptr && modes->hasAvailableModeWithPreset();
}

std::shared_ptr<velmo::mvc::ListModelNode> PresetWindowViewController::pastePaths() const
{
    auto browser = mainSubModel ("directoryBrowser");
    return browser != nullptr ? std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (browser->getSubModel ("selectedPastePaths")) : nullptr;
}

std::vector<std::shared_ptr<velmo::mvc::ModelNode>> PresetWindowViewController::getCopiedFileModels() const
{
    auto* state = directory();
    if (state == nullptr || state->getPresetsInfoProvider() == nullptr)
        return {};
    return state->getClipboardsState().getActiveClipboard (*state->getPresetsInfoProvider()).getCopiedFileModels();
}

// The i-th copied preset goes to the i-th chosen slot, so the number of chosen slots is also the
// index of the next preset to place. Past the last one this gives null.
std::shared_ptr<velmo::mvc::ModelNode> PresetWindowViewController::copiedFileModel (int index) const
{
    const auto models = getCopiedFileModels();
    return index >= 0 && index < (int) models.size() ? models[(size_t) index] : nullptr;
}

int PresetWindowViewController::numCopied() const { return (int) getCopiedFileModels().size(); }

int PresetWindowViewController::numChosen() const
{
    auto paths = pastePaths();
    return paths != nullptr ? paths->getNumItems() : 0;
}

// Null means that there is no folder or that the slot lies past its end. updateCell leaves such a
// slot as it is.
std::shared_ptr<velmo::mvc::ModelNode> PresetWindowViewController::folderItem (size_t slot) const
{
    return folderItems != nullptr && slot < (size_t) folderItems->getNumItems() ? folderItems->getItemUnchecked ((int) slot) : nullptr;
}

// A mode with presets splits a bank into two sections, and getNumRows then counts one row of
// footswitches. 8 banks with 8 footswitches in rows of 4 give 16 sections of 4 instead of 8
// sections of 8, 64 slots either way. The two methods must change together, or the flat slot
// numbers no longer match the folder.
int PresetWindowViewController::getNumSections() const
{
    auto device = mainSubModel ("gridDevice");
    return std::max (0, intOf (device.get(), "numBanks")) << (hasModeWithPreset() ? 1 : 0);
}

int PresetWindowViewController::getNumRows() const
{
    auto scenes = mainSubModel ("scenes");
    return std::max (0, intOf (scenes.get(), hasModeWithPreset() ? "numFootswitchesPerRow" : "numFootswitches"));
}

velmo::layout::NavigationList* PresetWindowViewController::getSlotList() const
{
    auto browser = componentOf<layout::DirectoryEntryBrowser> (*this, "directoryEntryBrowser");
    return browser != nullptr ? &browser->getList() : nullptr;
}

velmo::layout::TreeView* PresetWindowViewController::getBrowserTree() const
{
    return componentOf<velmo::layout::TreeView> (*this, "presetsBrowser").get();
}

//==============================================================================
void PresetWindowViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("pasteToFirstChosenSlot", [this] (const ActionArguments& arguments) { pasteToFirstChosenSlot (arguments.source); });
    registerAction ("pasteToFirstEmptySlot", [this] (const ActionArguments&) { pasteToFirstEmptySlot(); });
    registerAction ("performPaste", [this] (const ActionArguments&) { performPaste(); });
    for (int n = 1; n <= numBankButtons; ++n)
        registerAction ("scrollToBank" + juce::String (n), [this, n] (const ActionArguments&) {
            // With 4 banks per button, button 3 scrolls to section 8, or to section 16 when a bank
            // takes two sections.
            auto device = mainSubModel ("gridDevice");
            scrollToBank ((intOf (device.get(), "numPresetBanksPerBankButton") * (n - 1)) << (hasModeWithPreset() ? 1 : 0), true);
        });
    registerAction ("goToMyPresets", [this] (const ActionArguments&) {
        auto* main = getMainStateController();
        if (main != nullptr)
            main->showDirectory();
        if (auto* state = directory())
            state->getBrowserState().selectItem (3, juce::String ("/treeRoot/") + "PRESETS" + "/" + "My Presets", nullptr);
        closeSelf (AllowClosing::AnyLevel);
    });
}

void PresetWindowViewController::connectToModel()
{
    if (auto paths = pastePaths())
    {
        ModelObservation chosen;
        chosen.node = paths;
        chosen.eventMask = velmo::mvc::ModelObserverSpec::didChangeLate;
        chosen.onItemAdded = [this] (int) { queueUpdateSelection(); };
        chosen.onItemRemoved = [this] (int) { queueUpdateSelection(); };
        registerNodeObserver (chosen, false);
    }
    if (auto browser = mainSubModel ("directoryBrowser"))
    {
        // Runs before the value changes, so deselectPasteTargetInTree can still look up the old
        // target by the model's value. The observer registered next runs after the change and
        // deals with the new one.
        ModelObservation early;
        early.node = browser;
        early.propertyNames = { "selectedPasteItem" };
        early.eventMask = velmo::mvc::ModelObserverSpec::willChangeLate;
        early.onPropertyChanged = [this] { deselectPasteTargetInTree(); };
        registerPropertyObserver (early);
        registerPropertyObserver (ModelObservation::ofProperties (*browser, { "selectedPasteItem" }, [this] {
            // The order matters. The tree is rebuilt before the new target can be selected in it,
            // and the chosen paths are emptied because they point at slots of the folder shown
            // before.
            updateBrowserTreeView();
            loadTargetFolder();
            selectPasteTargetInTree();
            setAcceptButtonVisible (false);
            clearPastePaths();
        }));
        // Saves the bank shown so far just before it is overwritten. scrollToBank writes this
        // value back when it starts an animated jump.
        ModelObservation previous;
        previous.node = browser;
        previous.propertyNames = { "selectedPasteBank" };
        previous.eventMask = velmo::mvc::ModelObserverSpec::willChangeLate;
        previous.onPropertyChanged = [this] {
            if (auto model = mainSubModel ("directoryBrowser"))
                model->set ("previousPasteBank", model->get ("selectedPasteBank"));
        };
        registerPropertyObserver (previous);
    }
    if (auto* state = directory())
        if (auto subfolders = state->getPresetsSubfoldersNode())
        {
            // Stored before the observer is registered, so that refreshFolderKeys has something to
            // compare with and can ignore events that leave the keys unchanged.
            folderKeys = state->getAllPresetsFolderKeys();
            ModelObservation folders;
            folders.node = subfolders;
            folders.eventMask = velmo::mvc::ModelObserverSpec::didChangeLate;
            folders.onItemAdded = [this] (int) { refreshFolderKeys(); };
            folders.onItemRemoved = [this] (int) { refreshFolderKeys(); };
            registerNodeObserver (folders, false);
        }
}

void PresetWindowViewController::disconnectFromModel()
{
    disconnectFolder();
    BaseMalvorViewController::disconnectFromModel();
}

void PresetWindowViewController::viewDidLoad()
{
    // The tick closes the window. The three notifications below hold the countdown, start it again
    // or call the paste off.
    closeTimer = getShellClock().createTickDriver ([this] { timerCallback(); });
    updateLabels();
    loadTargetFolder();
    clearPastePaths();
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotification ("confirmationMessageReceivedNotification")
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var&) {
                                     // A confirmation is on screen, so the countdown stops;
                                     // otherwise the window could close before the user has
                                     // answered.
                                     if (closeTimer != nullptr)
                                         closeTimer->stopTicking();
                                 }));
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotification ("confirmationMessageOkSelectedNotification")
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var&) {
                                     // The user agreed, so the wait before closing begins again.
                                     if (closeTimer != nullptr)
                                         closeTimer->startTicking (closeDelayMs);
                                 }));
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotification ("confirmationMessageCancelSelectedNotification")
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var&) {
                                     if (closeTimer != nullptr)
                                         closeTimer->stopTicking();
                                     // Dropping the flag lets the user choose slots again and
                                     // keeps viewWillDisappear from reporting a paste that was
                                     // cancelled.
                                     setPasteInProgress (false);
                                     clearPastePaths();
                                 }));
}

void PresetWindowViewController::viewWillUnload()
{
    removeAllNotificationObservers();
    BaseMalvorViewController::viewWillUnload();
}

void PresetWindowViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    updateBrowserTreeView();
    selectPasteTargetInTree();
    updateFullBanner();
    updateBankButtons();
    // JUCE expects a component to be showing when it takes the keyboard focus, hence the second
    // test.
    if (auto* tree = getBrowserTree())
        if (tree->isShowing())
            tree->grabKeyboardFocus();
}

void PresetWindowViewController::viewWillDisappear()
{
    scrollAnimation.stop();
    if (closeTimer != nullptr)
        closeTimer->stopTicking();
    // The toast is written here and not when the paste starts, because a confirmation can still be
    // cancelled in between, and that clears the flag.
    if (pasteInProgress)
    {
        postPasteToast (textOf (folderItems.get(), "folderName"));
        auto* state = directory();
        // The library's own selection is emptied in two cases: the active clipboard has role 1, or
        // the paste method is 2, which the toast words as "moved". Otherwise the selected rows
        // stay selected after the paste.
        const bool consumed = state != nullptr && state->getPresetsInfoProvider() != nullptr
                              && state->getClipboardsState().getActiveClipboard (*state->getPresetsInfoProvider()).getRole() == 1;
        if (consumed || pasteMethod == 2)
            if (auto selected = DirectorySectionViewControllerBase::getDirectoryBrowserSelectedPaths())
                selected->clearListItems (nullptr);
        pasteInProgress = false;
    }
    clearPastePaths();
    // The cells go before the window's layer does.
    if (auto* list = getSlotList())
    {
        // The sources are taken away before clear, so that the list cannot ask this object for new
        // cells while it drops the old ones.
        list->setDataSource (nullptr);
        list->setStateSource (nullptr);
        list->clear();
    }
    // These are plain pointers to cells the list owned, so they must not outlast the clear above.
    // The records themselves stay.
    for (auto& record : slots)
        record.cell = nullptr;
    BaseMalvorViewController::viewWillDisappear();
}

void PresetWindowViewController::timerCallback()
{
    // Stopped first to make the tick a single shot, so that a window already closing is not asked
    // to close again.
    if (closeTimer != nullptr)
        closeTimer->stopTicking();
    closeSelf (AllowClosing::AnyLevel);
}

bool PresetWindowViewController::isTimerRunning() const { return closeTimer != nullptr && closeTimer->isTicking(); }

//==============================================================================
void PresetWindowViewController::updateLabels()
{
    const auto models = getCopiedFileModels();
    const int n = (int) models.size();
    const int k = numChosen();
    // With 3 presets copied, the header reads "Pick a slot for 3 Presets", then "Pick a slot for 2
    // Presets", then names the last one, models[2]. Once all have a slot it is empty.
    juce::String header;
    if (k < n)
        header = n == k + 1 && k > 0 ? "Pick a slot for " + textOf (models[(size_t) k].get(), "name")
                                     : "Pick a slot for " + juce::String (n - k) + " Presets";
    if (auto label = componentOf<velmo::layout::TextLabel> (*this, "headerLabel"))
        label->setText (header, juce::dontSendNotification);

    // Paste method 2 takes its own verb whatever the purpose. An unknown purpose leaves the three
    // labels below as they were, though the header has already been written.
    const auto found = verbs.find (pasteMethod == 2 ? 2 : purpose);
    if (found == verbs.end())
    {
        VELMO_LOG_ERROR ("Preset window: no verb for the purpose " << purpose);
        return;
    }
    const auto& verb = found->second;
    // Swaps "paste", in upper or lower case, for the verb: "Paste consecutively" becomes "Save
    // consecutively". The search runs over the source text and goes on 5 characters after a match,
    // so the verb "Paste" is not found again in its own replacement and the loop ends.
    const auto replaced = [&verb] (const juce::String& text) {
        juce::String result;
        int from = 0;
        for (int at = text.indexOfIgnoreCase ("paste"); at >= 0; at = text.indexOfIgnoreCase (from, "paste"))
        {
            result << text.substring (from, at) << verb;
            from = at + 5;
        }
        return result + text.substring (from);
    };
    static const std::pair<const char*, const char*> labels[] {
        { "pasteInfoLabel", "Paste the Presets one by one above, or choose one of these quick options:" },
        { "touchingSlotsLabel", "Paste consecutively from the\nfirst chosen slot onwards" },
        { "slotsLabel", "Paste consecutively from the first empty slot onwards" },
    };
    for (const auto& [name, text] : labels)
        if (auto label = componentOf<velmo::layout::TextLabel> (*this, name))
            label->setText (replaced (text), juce::dontSendNotification);
}

void PresetWindowViewController::loadTargetFolder()
{
    auto browser = mainSubModel ("directoryBrowser");
    const auto key = textOf (browser.get(), "selectedPasteItem");
    auto* state = directory();
    // Recent and favourite presets are folders that the directory state hands out directly.
    // Another key is searched in the "directory" model, first as a folder and then, if that finds
    // nothing, as a folder's items.
    std::shared_ptr<velmo::mvc::ModelNode> target;
    if (state != nullptr)
    {
        if (key == "Recent Presets")
            target = state->getRecentPresetsFolder();
        else if (key == "Favorite Presets")
            target = state->getFavoritePresetsFolder();
        else
        {
            auto directoryModel = mainSubModel ("directory");
            target = DirectoryTraverser::findFolderByKey (directoryModel.get(), key);
            if (target == nullptr)
                target = DirectoryTraverser::findFolderItemsByKey (directoryModel.get(), key);
        }
    }
    // The old observers must go while their nodes are still recorded, before connectFolder adds
    // new ones. A target that is not an ArrayModelNode leaves folderItems null, and pasteIntoSlots
    // then refuses to paste.
    disconnectFolder();
    folderItems = std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (target);
    connectFolder();

    // The slots holding presets that are being pasted cannot take one.
    lockedSlots.assign (folderItems != nullptr ? (size_t) folderItems->getNumItems() : 0, false);
    const auto copied = getCopiedFileModels();
    for (size_t d = 0; d < lockedSlots.size(); ++d)
    {
        // Compares the node objects themselves, so only the slot that holds the copied preset is
        // locked, not one whose preset merely has the same name.
        const auto item = folderItem (d);
        if (item != nullptr && std::find (copied.begin(), copied.end(), item) != copied.end())
        {
            lockedSlots[d] = true;
            // connectFolder has already rebuilt the list, so a cell may have been made before its
            // lock was known. Its record takes the lock now and the cell is drawn again.
            if (d < slots.size())
                slots[d].isLocked = true;
            updateCell (d);
        }
    }
    updateFullBanner();
}

void PresetWindowViewController::connectFolder()
{
    if (folderItems != nullptr)
        for (int i = 0; i < folderItems->getNumItems(); ++i)
        {
            auto item = folderItems->getItemUnchecked (i);
            if (item == nullptr)
                continue;
            // The index is captured by value and serves as the slot number, so a change to an item
            // redraws the slot at the same position.
            const velmo::mvc::ModelObserverSpec watched ({ "name", "author", "instrument", "date" }, velmo::mvc::ModelObserverSpec::didChangeLate,
                                                      [this, i] { updateCell ((size_t) i); });
            // Recorded only when an observer was really added, because disconnectFolder removes
            // whatever is listed here.
            const auto [id, added] = observeModel (item, watched, 0);
            if (added)
                folderObservers.emplace_back (item, id);
        }
    // Runs without a folder too, so that the cells of the previous one do not stay in the list.
    rebuildList();
}

// These observers are listed apart from the base class's because they change with the target
// folder while the window stays open. The nodes are held weakly, so one that has gone in the
// meantime is passed over.
void PresetWindowViewController::disconnectFolder()
{
    for (const auto& [node, id] : folderObservers)
        if (auto held = node.lock())
            removeModelObserver (held, id);
    folderObservers.clear();
}

//==============================================================================
void PresetWindowViewController::rebuildList()
{
    // The records point at cells that the rebuild drops, so they go first. getCell fills them in
    // again as the list asks for cells.
    slots.clear();
    auto* list = getSlotList();
    if (list == nullptr)
        return;
    list->setScrollBarsShown (true, false);
    list->setScrollBarThickness (8);
    list->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, layout::paletteColour (3));
    list->setTopPadding (0);
    list->setSectionSpacing (0);
    // The sources must be in place before rebuild, as the list gets its headers and cells through
    // them. The selection is emptied afterwards; updateSelection sets it from the chosen paths.
    list->setDataSource (this);
    list->setStateSource (this);
    list->setScrollOnDragEnabled (false);
    list->setMultipleSelectionEnabled (true);
    list->rebuild();
    list->setSelectedIndexPaths ({});
}

std::unique_ptr<velmo::layout::ListCell> PresetWindowViewController::getSectionHeader (velmo::layout::NavigationList&, size_t sectionIndex)
{
    auto* layer = getAnimationLayer();
    if (layer == nullptr)
        return {};
    const int section = (int) sectionIndex;
    // Row -1 stands for the header of a section. scrollToBank uses the same index to find the
    // position to scroll to.
    auto cell = std::make_unique<DirectoryEntryCell> (velmo::IndexPath { section, -1 }, headerWidth, cellHeight, *layer);
    cell->setBackgroundInsets (6, 1);
    for (int state = 0; state < 3; ++state)
        cell->setStateColour (state, layout::paletteColour (4));
    // The first section has nothing above it to be separated from.
    if (section > 0)
    {
        cell->addElement (DirectoryEntryCell::ElementType::Rectangle, "Separator", { 0, 0, 396, 1 }, false);
        cell->setRectangleColour ("Separator", layout::paletteColour (6));
    }
    const auto addText = [&cell] (const char* key, juce::Rectangle<int> bounds, const juce::String& text, juce::Justification justification,
                                  int colour, float height) {
        cell->addElement (DirectoryEntryCell::ElementType::Text, key, bounds, false);
        cell->setText (key, text);
        if (auto* label = cell->getLabel (key))
            label->setJustificationType (justification);
        cell->setTextColourForAllStates (key, layout::paletteColour (colour));
        cell->setFont (key, plexSans (height));
    };
    addText ("BankText", { 0, 0, 55, 32 }, "BANK " + juce::String (section + 1), juce::Justification::centred, 8, 14.3f);
    addText ("BankNum", { 346, 0, 50, 32 }, juce::String (section + 1), juce::Justification::centredRight, 7, 31.2f);
    return cell;
}

PresetWindowViewController::SlotRecord& PresetWindowViewController::storeSlot (size_t slot, DirectoryEntryCell* cell)
{
    // The vector can grow here, which moves its elements, so a SlotRecord reference obtained
    // earlier must not be used after this call. The record starts afresh, and only the lock is
    // carried over, from lockedSlots.
    if (slots.size() <= slot)
        slots.resize (slot + 1);
    slots[slot] = SlotRecord {};
    slots[slot].cell = cell;
    slots[slot].isLocked = slot < lockedSlots.size() && lockedSlots[slot];
    return slots[slot];
}

std::unique_ptr<velmo::layout::ListCell> PresetWindowViewController::getCell (velmo::layout::NavigationList&, const velmo::IndexPath& path)
{
    auto* layer = getAnimationLayer();
    const int section = (int) path.first;
    const int row = (int) path.second;
    // No cell is made without an animation layer or outside the sections, nor for a row above 7,
    // since slots are lettered with eight letters.
    if (layer == nullptr || section < 0 || section >= getNumSections() || row < 0 || row > 7)
        return {};
    // With 4 rows per section, section 2 and row 1 give slot 9. The record is stored before the
    // cell is filled, because updateCell finds the cell through it.
    const auto slot = (size_t) (section * getNumRows() + row);
    auto cell = std::make_unique<DirectoryEntryCell> (path, cellWidth, cellHeight, *layer);
    storeSlot (slot, cell.get());
    // The list does not know the new cell until it is returned, so liveCell would take it for a
    // dropped one. This marks it as valid for the length of the call, and the setter puts the old
    // value back on leaving.
    const juce::ScopedValueSetter<DirectoryEntryCell*> making (cellBeingMade, cell.get());
    cell->setBackgroundInsets (6, 1);
    cell->setOutlineVisible (true);
    cell->setStateColour (0, layout::paletteColour (4));
    cell->setStateColour (1, layout::paletteColour (6));
    cell->setStateColour (2, layout::paletteColour (4));
    cell->setStateOutlineColour (2, layout::paletteColour (10));

    // In a mode ending in presets, the slots take the letters of the second row. With 4
    // footswitches per row the offset is 4, so section 1 and row 2 read "2G" instead of "2C". A
    // letter past H is left out.
    const int offset = hasModeEndingInPreset() ? intOf (mainSubModel ("scenes").get(), "numFootswitchesPerRow") : 0;
    const int letter = row + offset;
    cell->addElement (DirectoryEntryCell::ElementType::Text, "PresetAddress", { 0, 0, 40, 32 }, false);
    cell->setText ("PresetAddress", juce::String (section + 1) + (letter >= 0 && letter < 8 ? juce::String::charToString (slotLetters[letter]) : juce::String()));
    if (auto* label = cell->getLabel ("PresetAddress"))
        label->setJustificationType (juce::Justification::centred);
    cell->setTextColourForAllStates ("PresetAddress", layout::paletteColour (10));
    cell->setFont ("PresetAddress", plexSans (16.9f));

    // The name only shows: "Empty" and the previews are written here, never to the library.
    cell->addElement (DirectoryEntryCell::ElementType::Text, "name", { 32, 0, 370, 32 }, false);
    if (auto* label = cell->getLabel ("name"))
        label->setJustificationType (juce::Justification::centredLeft);
    cell->setTextColour ("name", 0, layout::paletteColour (12));
    cell->setTextColour ("name", 1, layout::paletteColour (12));
    cell->setTextColour ("name", 2, layout::paletteColour (15));
    cell->setFont ("name", plexSans (16.9f));

    const auto item = folderItem (slot);
    cell->addElement (DirectoryEntryCell::ElementType::Text, "overwrite", { 308, 0, 70, 32 }, item == nullptr || ! flagOf (item.get(), "isSaved"));
    if (auto* label = cell->getLabel ("overwrite"))
        label->setJustificationType (juce::Justification::centredRight);
    cell->setTextColourForAllStates ("overwrite", layout::paletteColour (9));
    cell->setFont ("overwrite", plexSans (16.9f));
    cell->addElement (DirectoryEntryCell::ElementType::Image, "overwriteIcon", { 296, 8, 16, 16 }, false);
    // Comes last because it writes to elements by name, and they must have been added first.
    updateCell (slot);
    return cell;
}

DirectoryEntryCell* PresetWindowViewController::liveCell (size_t slot)
{
    if (slot >= slots.size() || slots[slot].cell == nullptr)
        return nullptr;
    auto* cell = slots[slot].cell;
    if (cell == cellBeingMade)
        return cell;
    // The list drops and remakes cells as it scrolls: a record's cell is used only while the
    // list still shows it at the slot.
    const int rows = getNumRows();
    // The list is asked which cell it shows at the slot, 9 being section 2 and row 1 with 4 rows,
    // and only addresses are compared, so a cell that has been deleted is not touched. The record
    // then forgets it, and later calls return at the first test.
    auto* list = getSlotList();
    if (list == nullptr || rows < 1 || list->findCell ({ (juce::int64) slot / rows, (juce::int64) slot % rows }) != cell)
    {
        slots[slot].cell = nullptr;
        return nullptr;
    }
    return cell;
}

juce::String PresetWindowViewController::freeSlotTooltip() const
{
    if (consecutiveMode)
        return "Pick a slot to paste from consecutively";
    // With 1 of 3 presets placed, k is 1: the text names the preset at index 1 and ends in
    // "(2/3)".
    const int k = numChosen();
    const int n = numCopied();
    return "Pick a slot for '" + textOf (copiedFileModel (k).get(), "name") + "' (" + juce::String (k + 1) + "/" + juce::String (n) + ")";
}

void PresetWindowViewController::updateCell (size_t slot)
{
    // The look depends on three things: whether the slot's item is saved, whether its cell is
    // selected, and whether a copied preset is meant for it. Slots that have no item or are out of
    // view are left alone, and getCell calls this method again when their cells are made.
    const auto item = folderItem (slot);
    auto* cell = liveCell (slot);
    if (item == nullptr || cell == nullptr)
        return;
    auto& record = slots[slot];
    const bool saved = flagOf (item.get(), "isSaved");
    record.isEmpty = ! saved;
    // Both overwrite marks are cleared first, and the branches below put back what applies, so a
    // slot that is no longer chosen loses them.
    cell->setImage ("overwriteIcon", nullptr);
    cell->setText ("overwrite", {});
    if (saved)
    {
        // record.isSaved is the slot's state at the time it was chosen. When a paste fills an
        // empty slot, the item becomes saved while the record still says otherwise, so the new
        // preset is not marked as an overwrite.
        if (cell->isSelected() && record.fileModel != nullptr && record.isSaved)
        {
            cell->setImage ("overwriteIcon", velmo::layout::getDrawable ("directoryOverwriteArrow.svg"));
            cell->setStateColour (2, layout::paletteColour (35));
            cell->setText ("overwrite", "Overwrite");
        }
        else
            cell->setStateColour (2, layout::paletteColour (4));
        cell->setTextColour ("name", 2, layout::paletteColour (13));
        if (record.isLocked)
        {
            cell->setStateColour (0, layout::paletteColour (3));
            cell->setStateColour (1, layout::paletteColour (3));
            cell->setTextColour ("name", 0, layout::paletteColour (8));
            cell->setTextColour ("name", 1, layout::paletteColour (8));
        }
        else
        {
            cell->setTextColour ("name", 0, layout::paletteColour (12));
            cell->setTextColour ("name", 1, layout::paletteColour (12));
        }
        cell->setText ("name", textOf (item.get(), "name"));
    }
    else
    {
        cell->setTextColour ("name", 2, layout::paletteColour (15));
        // An empty slot that has been chosen previews the name of the preset meant for it;
        // otherwise it offers itself with "Add here".
        if (cell->isSelected() && record.fileModel != nullptr)
        {
            cell->setStateColour (2, layout::paletteColour (5));
            cell->setText ("name", textOf (record.fileModel.get(), "name"));
        }
        else
        {
            cell->setStateColour (2, layout::paletteColour (4));
            cell->setText ("name", "Empty");
            cell->setText ("overwrite", "Add here");
            if (numChosen() < numCopied())
                cell->setTooltip (freeSlotTooltip());
        }
        cell->setTextColourForAllStates ("name", layout::paletteColour (10));
    }
    cell->repaint();
}

void PresetWindowViewController::queueUpdateSelection()
{
    // Several changes to the path list in one go, such as those of performConsecutivePaste, lead
    // to a single update. The flag is cleared before the update runs, so a change made during it
    // can queue another.
    if (updateSelectionPending)
        return;
    updateSelectionPending = true;
    safeCallAsync ([this] {
        updateSelectionPending = false;
        updateSelection();
    });
}

// Brings the cells in line with the path list: old previews go, the chosen cells are selected, and
// then the i-th chosen slot gets the i-th copied preset. The selection must be set before the last
// step, since updateCell shows a preview only in a selected cell.
void PresetWindowViewController::updateSelection()
{
    if (! isViewLoaded())
        return;
    for (size_t s = 0; s < slots.size(); ++s)
        if (slots[s].fileModel != nullptr)
        {
            slots[s].fileModel = nullptr;
            updateCell (s);
        }
    auto paths = pastePaths();
    const int rows = getNumRows();
    std::vector<velmo::IndexPath> selected;
    if (paths != nullptr)
        for (const auto& entry : paths->getItems())
            if (entry != nullptr)
                selected.push_back (DirectorySectionViewControllerBase::readIndexPath (*entry, "path"));
    if (auto* list = getSlotList())
        list->setSelectedIndexPaths (selected);
    const auto copied = getCopiedFileModels();
    for (size_t i = 0; i < selected.size() && i < copied.size(); ++i)
    {
        if (selected[i].first < 0 || selected[i].second < 0)
            continue;
        const auto s = (size_t) (selected[i].first * rows + selected[i].second);
        // Records reach only as far as the highest slot for which a cell has been made, so a slot
        // beyond that has nothing to redraw.
        if (s >= slots.size())
            continue;
        slots[s].fileModel = copied[i];
        slots[s].isSaved = flagOf (folderItem (s).get(), "isSaved");
        updateCell (s);
    }
    // While presets are still waiting for a slot, the tooltips are written again after each
    // update, because the text names the next preset. Saved and selected slots get an empty one.
    if (selected.size() < copied.size())
        for (size_t d = 0; d < slots.size(); ++d)
            if (auto item = folderItem (d); item != nullptr)
                if (auto* cell = liveCell (d))
                    cell->setTooltip (! flagOf (item.get(), "isSaved") && ! cell->isSelected() ? freeSlotTooltip() : juce::String());
    updateLabels();
}

void PresetWindowViewController::cellClicked (velmo::layout::NavigationList& list, juce::int64 section, juce::int64 row)
{
    setAcceptButtonVisible (false);
    const int rows = getNumRows();
    if (pasteInProgress || section < 0 || row < 0 || section >= getNumSections() || row >= rows)
        return;
    const auto s = (size_t) (section * rows + row);
    if (s < lockedSlots.size() && lockedSlots[s])
        return;
    const auto* cell = list.findCell ({ section, row });
    const bool selected = cell != nullptr && cell->isSelected();
    // Clicking a selected cell takes it out again. With a limit of 3 and 3 chosen, a new slot
    // gives 4 and is refused, while a chosen one gives 2 and goes through. The comparison is
    // unsigned, so a maxSelections of -1 becomes the largest value and sets no limit.
    const auto next = (juce::uint64) (numChosen() + (selected ? -1 : 1));
    if (next > (juce::uint64) maxSelections)
        return;
    auto paths = pastePaths();
    DirectorySectionViewControllerBase::performCellSelection (list, *this, { section, row }, paths, selectionAnchor, selectionExtent, true);
    // The new choice knows whether it overwrites.
    if (paths != nullptr && ! selected && paths->getNumItems() > 0)
        if (auto entry = paths->getItems().back())
            entry->set ("isEmpty", ! flagOf (folderItem (s).get(), "isSaved"));
    // In consecutive mode one click is enough, as the other slots follow from it. Otherwise
    // performPaste returns without doing anything until there are as many chosen slots as copied
    // presets.
    if (consecutiveMode)
        performConsecutivePaste();
    else
        performPaste();
}

void PresetWindowViewController::visibleRangeChanged (velmo::layout::NavigationList&, const velmo::IndexPath&, const velmo::IndexPath& middle,
                                                      const velmo::IndexPath&)
{
    const int perButton = intOf (mainSubModel ("gridDevice").get(), "numPresetBanksPerBankButton");
    auto browser = mainSubModel ("directoryBrowser");
    // Also keeps the division below from dividing by 0 when the device model has no count.
    if (perButton < 1 || browser == nullptr || middle.first < 0)
        return;
    // With 4 banks per button, section 9 gives 9 / 4 = 2. When a bank takes two sections, the
    // result is halved as well and gives 1, the second button counted from 0. This is the reverse
    // of what the scrollToBank actions compute.
    const int bank = (int) middle.first / perButton;
    browser->set ("selectedPasteBank", hasModeWithPreset() ? bank / 2 : bank);
}

void PresetWindowViewController::scrollToBank (int section, bool animated)
{
    auto* list = getSlotList();
    if (list == nullptr)
        return;
    const auto target = list->getCellPosition (section, -1);
    if (! animated)
    {
        list->setViewPosition (target);
        return;
    }
    // Writes the saved bank back before the animation starts. visibleRangeChanged then sets the
    // value from the section in the middle as the list scrolls.
    if (auto browser = mainSubModel ("directoryBrowser"))
        browser->set ("selectedPasteBank", browser->get ("previousPasteBank"));
    // The animation can outlast the window, so it gets the list through a function that returns
    // null once aliveToken has gone.
    if (auto* factory = getManager().getLayoutFactory())
        scrollAnimation.start (factory->getAnimationManager(), *list, target,
                               [this, alive = std::weak_ptr<bool> (aliveToken)] { return alive.lock() != nullptr ? getSlotList() : nullptr; });
}

void PresetWindowViewController::updateBankButtons()
{
    // A missing count is taken as 1, so the buttons still get a range. The shift turns banks into
    // sections: 4 banks per button become 8 sections.
    const int perButton = std::max (1, intOf (mainSubModel ("gridDevice").get(), "numPresetBanksPerBankButton")) << (hasModeWithPreset() ? 1 : 0);
    for (int i = 1; i <= numBankButtons; ++i)
    {
        auto button = componentOf<velmo::layout::TextButton> (*this, ("bank" + juce::String (i) + "Button").toRawUTF8());
        if (button == nullptr)
            continue;
        const auto text = GridPresetWindowViewController::bankButtonText (i, perButton);
        button->setButtonText (text);
        // Without a height or a style of its own the button keeps its font. The style is only a
        // set of properties, so reapplyStyle is needed for the change to show.
        if (const auto height = GridPresetWindowViewController::bankButtonFontHeight (text); height.has_value() && button->getComponentStyle() != nullptr)
        {
            button->getComponentStyle()->setProperty ("fontHeight", *height);
            if (*height == 8)
                button->getComponentStyle()->setProperty ("fontName", "IBMPlexSans-Medium.ttf");
            button->reapplyStyle();
        }
    }
}

void PresetWindowViewController::growBanner (int delta)
{
    auto view = isViewLoaded() ? getView() : nullptr;
    if (view == nullptr)
        return;
    // The fourth bound is the height. The window, its container and the banner change by the same
    // amount, so the banner opens without taking room from the rest. The change is relative, so a
    // growth must be matched by one shrink, which updateFullBanner ensures through fullState.
    for (const char* name : { "presetWindow", "container", "setlistOrPresetsFullBanner" })
    {
        auto bounds = view->getNodeBounds (name);
        bounds.items[3].number += delta;
        view->setNodeBounds (name, bounds.toString());
    }
}

void PresetWindowViewController::updateFullBanner()
{
    auto* state = directory();
    if (state == nullptr || state->getPresetsInfoProvider() == nullptr)
        return;
    auto& limits = state->getLimitsState().getSection (*state->getPresetsInfoProvider());
    // 2 means that the whole library cannot take one more item, 1 that only the target folder
    // cannot, and 0 that there is room. The library is asked first, as its limit outranks that of
    // the folder.
    int next = 2;
    if (limits.canFolderHold (state->getPresetsModel(), 1))
        next = folderItems != nullptr && ! limits.canFolderHold (folderItems, 1) ? 1 : 0;
    if (next == fullState)
        return;
    const int before = fullState;
    fullState = next;
    if (auto button = componentOf<juce::Component> (*this, "slotsButton"))
        button->setEnabled (fullState == 0 && ! pasteInProgress);
    // Only a step into or out of state 0 changes the height, by 40 px. Between 1 and 2 the banner
    // is already open and just its text changes. The return above on an unchanged state keeps it
    // from growing twice.
    if (before == 0)
        growBanner (bannerHeight);
    else if (fullState == 0)
        growBanner (-bannerHeight);
    if (auto label = componentOf<velmo::layout::MultiTextLabel> (*this, "messageMultiLabel"))
    {
        velmo::layout::MultiTextLabel::TextItem first, second;
        first.text = fullState == 2 ? "The Preset Library is full. " : "Setlist full. ";
        first.colour = layout::paletteColour (0);
        first.fontStyle = 3;
        second.text = "Remove or overwrite existing Presets, or create a new Setlist.";
        second.colour = layout::paletteColour (0);
        second.fontStyle = 1;
        label->setTextItems ({ first, second });
    }
}

//==============================================================================
void PresetWindowViewController::updateBrowserTreeView()
{
    auto* browser = getBrowserTree();
    auto* state = directory();
    if (browser == nullptr)
        return;
    auto& tree = browser->getTreeView();
    // The tree view does not own its root, so it has to let go of the old one before the
    // assignment to treeRoot destroys it.
    tree.setRootItem (nullptr);
    treeRoot = std::make_unique<velmo::layout::LambdaTreeViewItem>();
    treeRoot->uniqueName = "treeRoot";
    tree.setRootItem (treeRoot.get());
    tree.setRootItemVisible (false);
    if (state == nullptr)
        return;

    auto header = browser->createHeaderItem ("PRESETS", {}, false);
    header->uniqueName = "PRESETS";
    const auto add = [this, browser, &header] (const juce::String& key, std::shared_ptr<juce::Drawable> icon,
                                               std::shared_ptr<juce::Drawable> selectedIcon, bool selectable) {
        velmo::layout::TreeView::ItemMetadata metadata;
        metadata.name = key;
        metadata.text = key;
        metadata.selectable = selectable;
        velmo::layout::TreeView::ItemDrawables drawables { std::move (icon), std::move (selectedIcon) };
        auto item = browser->createItem (std::move (metadata), std::move (drawables));
        // The unique names from the root down form the item's identifier, "/treeRoot/PRESETS/My
        // Presets" for example. "selectedPasteItem" holds this text and the tree is searched by
        // it, so changing a unique name breaks the lookup.
        item->uniqueName = key;
        // The new target rebuilds this tree: it is written once the tree's own click is over.
        // Only a selection writes it, so the old target's deselection cannot take it back.
        if (selectable)
            item->onSelectionChanged = [this] (velmo::layout::LambdaTreeViewItem& self, bool isNowSelected) {
                if (! isNowSelected)
                    return;
                // The identifier is copied now because the item may have been destroyed by a
                // rebuild when the call runs. A value equal to the current target is not written,
                // so selecting the target from code does not start another round.
                safeCallAsync ([path = self.getItemIdentifierString()] {
                    if (auto model = mainSubModel ("directoryBrowser"); model != nullptr && model->get ("selectedPasteItem").toString() != path)
                        model->set ("selectedPasteItem", path);
                });
            };
        // The header takes the item over, hence the release; the same holds for the header and
        // treeRoot further down.
        header->addSubItem (item.release());
    };
    const auto picture = [] (const char* name) { return std::shared_ptr<juce::Drawable> (velmo::layout::getDrawable (name)); };
    const auto numbered = [] (int number, const char* name) {
        return std::shared_ptr<juce::Drawable> (DirectoryBrowserViewController::createNumberedIcon (number, name));
    };
    add ("Downloads", picture ("gridPresetDownload.svg"), picture ("gridPresetDownloadOn.svg"), false);
    add ("Cloud Presets", picture ("gridPresetCloud.svg"), picture ("gridPresetCloudOn.svg"), false);
    add ("Factory Presets", numbered (0, "gridPreset.svg"), numbered (0, "gridPresetOn.svg"), false);
    int j = 0;
    for (const auto& folder : state->getAllPresetsFolders())
    {
        // Counted before the name is tested, so a folder without a name still uses up a number: if
        // the second of three is left out, the third keeps the icon number 3.
        ++j;
        if (const auto name = textOf (folder.get(), "folderName"); name.isNotEmpty())
            add (name, numbered (j, "gridPreset.svg"), numbered (j, "gridPresetOn.svg"), true);
    }
    // The limit is asked twice: here for how the item looks, and again at the click, since the
    // room may have changed since the tree was built.
    auto addSetlist = browser->createSimpleIconItem ("New Setlist", [this] {
        if (canAddSetlist())
            DirectoryModals::Presets::showAddSetlistModal (*this);
    }, "plus.svg", "plusHover.svg", canAddSetlist(), 0);
    header->addSubItem (addSetlist.release());
    // The plain pointer stays usable after release because treeRoot now owns the header. It is
    // opened only once it is part of the tree.
    auto* headerItem = header.release();
    treeRoot->addSubItem (headerItem);
    headerItem->setOpen (true);
}

void PresetWindowViewController::selectPasteTargetInTree()
{
    auto* browser = getBrowserTree();
    auto model = mainSubModel ("directoryBrowser");
    if (browser == nullptr || model == nullptr)
        return;
    // This runs the item's selection callback, which finds its identifier already in the model and
    // writes nothing, so there is no loop.
    if (auto* item = browser->getTreeView().findItemFromIdentifierString (textOf (model.get(), "selectedPasteItem")))
        item->setSelected (true, true, juce::sendNotification);
}

void PresetWindowViewController::deselectPasteTargetInTree()
{
    auto* browser = getBrowserTree();
    auto model = mainSubModel ("directoryBrowser");
    if (browser == nullptr || model == nullptr)
        return;
    // The item's callback returns at once for a deselection, so the model keeps its value until
    // the change under way is made.
    if (auto* item = browser->getTreeView().findItemFromIdentifierString (textOf (model.get(), "selectedPasteItem")))
        item->setSelected (false, false, juce::sendNotification);
}

void PresetWindowViewController::refreshFolderKeys()
{
    auto* state = directory();
    if (state == nullptr)
        return;
    const auto keys = state->getAllPresetsFolderKeys();
    // Events that leave the keys as they were do not rebuild the tree. A real rebuild makes new
    // items and so loses the selection, which is why the target is selected again afterwards.
    if (keys == folderKeys)
        return;
    folderKeys = keys;
    updateBrowserTreeView();
    selectPasteTargetInTree();
}

bool PresetWindowViewController::canAddSetlist() const
{
    auto* state = directory();
    return state != nullptr && state->getPresetsInfoProvider() != nullptr
           && state->getLimitsState().getSection (*state->getPresetsInfoProvider()).canFolderHold (state->getPresetsModel(), 1);
}

//==============================================================================
void PresetWindowViewController::clearPastePaths()
{
    // Each removal is seen by the observer in connectToModel, which queues updateSelection, so the
    // previews in the cells go too.
    if (auto paths = pastePaths())
        paths->clearListItems (nullptr);
}

void PresetWindowViewController::setAcceptButtonVisible (bool visible)
{
    if (auto button = componentOf<juce::Component> (*this, "acceptButton"))
        button->setVisible (visible);
}

void PresetWindowViewController::setPasteInProgress (bool inProgress)
{
    pasteInProgress = inProgress;
    // The button needs both conditions, no paste under way and room in the folder.
    // updateFullBanner makes the same test when the room changes, so it does not matter which of
    // the two runs last.
    if (auto button = componentOf<juce::Component> (*this, "slotsButton"))
        button->setEnabled (! inProgress && fullState == 0);
    if (auto button = componentOf<juce::Component> (*this, "touchingSlotsButton"))
        button->setEnabled (! inProgress);
}

void PresetWindowViewController::startPasteWait (int count)
{
    // Kept for the toast, which is written only when the window disappears. The wait gives a
    // confirmation time to arrive; without one the timer closes the window.
    pastedCount = count;
    setPasteInProgress (true);
    if (closeTimer != nullptr)
        closeTimer->startTicking (closeDelayMs);
}

bool PresetWindowViewController::pasteIntoSlots (const Items& fileModels, const std::vector<int>& slotIndices)
{
    // Cloud presets need explicit slots, and the first preset stands for the whole list in this
    // test. Callers start the wait only when this method returns true, so a refused paste leaves
    // the window open and usable.
    if (! fileModels.empty() && flagOf (fileModels.front().get(), "isCloud") && slotIndices.empty())
        return false;
    auto* state = directory();
    if (state == nullptr || state->getPresetsInfoProvider() == nullptr || folderItems == nullptr)
        return false;
    return state->getClipboardsState().getActiveClipboard (*state->getPresetsInfoProvider()).pasteItems (fileModels, folderItems, slotIndices);
}

void PresetWindowViewController::performPaste()
{
    const auto paths = pastePaths();
    const int n = numCopied();
    const int k = numChosen();
    // Returns until the last copied preset has a slot, which makes it possible to call this after
    // each click.
    if (paths == nullptr || k < n || n == 0)
        return;
    const int rows = getNumRows();
    bool overwrites = false;
    for (const auto& entry : paths->getItems())
    {
        const auto path = DirectorySectionViewControllerBase::readIndexPath (*entry, "path");
        // Two signs are read: the slot's present state and the "isEmpty" mark made at the click.
        // Either one is enough to ask the user, so a slot filled since the click also counts as an
        // overwrite.
        const bool savedSlot = path.first >= 0 && path.second >= 0 && flagOf (folderItem ((size_t) (path.first * rows + path.second)).get(), "isSaved");
        if (savedSlot || (entry->hasProperty ("isEmpty") && ! entry->get<bool> ("isEmpty")))
            overwrites = true;
    }
    if (! overwrites)
    {
        pasteIntoChosenSlots();
        return;
    }
    // The answer can come after the window has gone. The weak token tells whether this object
    // still exists before the callback uses it.
    const std::weak_ptr<bool> alive (aliveToken);
    MalvorDialogViewController::showYesCancelAlert (
        *this, "Overwrite Preset", "ARE YOU SURE?", "At least one preset will be overwritten.",
        [this, alive] {
            if (alive.lock() != nullptr)
                pasteIntoChosenSlots();
        },
        {}, {}, {});
}

void PresetWindowViewController::pasteIntoChosenSlots()
{
    const auto paths = pastePaths();
    const auto copied = getCopiedFileModels();
    if (paths == nullptr)
        return;
    const int rows = getNumRows();
    Items models;
    std::vector<int> indices;
    for (size_t i = 0; i < copied.size() && i < (size_t) paths->getNumItems(); ++i)
    {
        const auto path = DirectorySectionViewControllerBase::readIndexPath (*paths->getItems()[i], "path");
        // Presets and slots are paired by position. A path with a negative section is passed on as
        // -1 and not left out, so that both lists keep the same length.
        models.push_back (copied[i]);
        indices.push_back (path.first < 0 ? -1 : (int) (path.first * rows + path.second));
    }
    if (pasteIntoSlots (models, indices))
        startPasteWait ((int) models.size());
}

void PresetWindowViewController::pasteToFirstChosenSlot (juce::Component* source)
{
    // With a slot already chosen the button pastes from it at once. With none it switches a mode
    // on or off in which the next click gives the starting slot.
    if (numChosen() > 0)
    {
        performConsecutivePaste();
        return;
    }
    consecutiveMode = ! consecutiveMode;
    if (auto* button = dynamic_cast<velmo::layout::DrawableButton*> (source))
        button->setToggleState (consecutiveMode, juce::dontSendNotification);
    // The tooltips of free slots depend on the mode, so they are written again.
    updateSelection();
}

void PresetWindowViewController::performConsecutivePaste()
{
    const auto paths = pastePaths();
    if (paths == nullptr || paths->getNumItems() == 0)
        return;
    // At least 1, because the slots are divided by it below to get back to section and row.
    const int rows = std::max (1, getNumRows());
    const auto first = DirectorySectionViewControllerBase::readIndexPath (*paths->getItems().front(), "path");
    firstChosenSlot = first.first < 0 ? -1 : first.first * rows + first.second;
    const auto copied = getCopiedFileModels();
    const auto numSlots = (juce::int64) getNumSections() * rows;
    const auto numItems = (juce::int64) (folderItems != nullptr ? folderItems->getNumItems() : 0);
    const auto locked = [this] (juce::int64 t) { return t >= 0 && (size_t) t < lockedSlots.size() && lockedSlots[(size_t) t]; };
    auto* list = getSlotList();

    std::vector<int> targets;
    Items replaced;
    juce::int64 skipped = 0;
    for (size_t i = 0; i < copied.size() && firstChosenSlot >= 0; ++i)
    {
        // skipped carries over to the presets that follow. Starting at slot 2 with slot 3 locked,
        // three presets go to 2, 4 and 5: the second moves from 3 to 4, and the third starts from
        // 2 + 2 + 1.
        auto t = firstChosenSlot + (juce::int64) i + skipped;
        while (t < numSlots && t < numItems && locked (t))
        {
            ++skipped;
            ++t;
        }
        // A preset that runs past the last slot or the folder's end gets no target, which leaves
        // targets shorter than copied. That difference is tested after the loop.
        if (! (t < numSlots && t < numItems))
            continue;
        const auto item = folderItem ((size_t) t);
        if ((size_t) t < slots.size())
        {
            // The record and the selected flag are set directly, ahead of the queued
            // updateSelection that derives them from the path list.
            slots[(size_t) t].fileModel = copied[i];
            slots[(size_t) t].isSaved = flagOf (item.get(), "isSaved");
            if (auto* cell = liveCell ((size_t) t))
                cell->setStateFlag (velmo::layout::ListCell::Selected, true);
        }
        // The first slot is in the path list already from the user's click, and selecting it a
        // second time would take it out again.
        if (i > 0 && list != nullptr)
            DirectorySectionViewControllerBase::performCellSelection (*list, *this, { t / rows, t % rows }, paths, selectionAnchor, selectionExtent, true);
        if (flagOf (item.get(), "isSaved"))
            replaced.push_back (item);
        targets.push_back ((int) t);
    }
    if (targets.empty())
        return;
    // Nothing is pasted in part: with 3 presets and room for 2, the user is told and the choice is
    // undone. updateSelection is called directly so that the previews set in the loop go at once.
    if (targets.size() < copied.size())
    {
        showNotEnoughSlots();
        clearPastePaths();
        updateSelection();
        return;
    }
    if (replaced.empty())
    {
        pasteIntoTargets (targets);
        return;
    }
    // The targets are copied into the callback, so the answer applies to the slots worked out now,
    // and the weak token guards both answers against a window that has gone.
    const std::weak_ptr<bool> alive (aliveToken);
    DirectoryModals::Presets::showReplacePresetModal (
        *this, replaced,
        [this, alive, targets] {
            if (alive.lock() != nullptr)
                pasteIntoTargets (targets);
        },
        [this, alive] {
            if (alive.lock() == nullptr)
                return;
            // A refusal empties the choice, so the next click starts again from no slots.
            setPasteInProgress (false);
            clearPastePaths();
        },
        {}, {});
}

void PresetWindowViewController::showNotEnoughSlots()
{
    MalvorDialogViewController::showOkAlert (*this, "Not Enough Slots", "There are not enough slots in this Setlist to paste the items you have selected.",
                                             "Please choose another slot to paste from.", {});
}

void PresetWindowViewController::pasteIntoTargets (const std::vector<int>& targets)
{
    const auto models = getCopiedFileModels();
    if (pasteIntoSlots (models, targets))
        startPasteWait ((int) models.size());
}

void PresetWindowViewController::pasteToFirstEmptySlot()
{
    if (pasteInProgress || fullState != 0)
        return;
    const int m = hasModeWithPreset() ? 1 : 0;
    const int numPerBank = intOf (mainSubModel ("gridDevice").get(), "numPresetsPerBank");
    // The same split as in getNumSections: with 8 presets per bank, a mode with presets gives half
    // as many per section and twice as many sections, so the flat index covers the same slots.
    const int perSection = m == 1 ? numPerBank / 2 : numPerBank;
    const int sections = intOf (mainSubModel ("gridDevice").get(), "numBanks") << m;
    // Collected in rising order, with gaps allowed: if slots 0, 2 and 5 are free, two presets go
    // to 0 and 2. Indices past the folder's end are not counted as free.
    std::vector<int> empty;
    if (folderItems != nullptr && sections > 0 && perSection > 0)
        for (int section = 0; section < sections; ++section)
            for (int row = 0; row < perSection; ++row)
            {
                const int index = section * perSection + row;
                if (index < folderItems->getNumItems() && ! flagOf (folderItem ((size_t) index).get(), "isSaved"))
                    empty.push_back (index);
            }
    const auto models = getCopiedFileModels();
    const int n = (int) models.size();
    const int e = (int) empty.size();
    if (e == 0)
    {
        showNotEnoughSlots();
        return;
    }
    if (n <= e)
    {
        // Only the first n free slots are passed on, so that there is exactly one for each preset.
        if (pasteIntoSlots (models, { empty.begin(), empty.begin() + n }))
            startPasteWait (n);
        return;
    }
    // The answer comes later: the request is the one of now.
    const Items fitting (models.begin(), models.begin() + e);
    const std::weak_ptr<bool> alive (aliveToken);
    MalvorDialogViewController::showYesCancelAlert (
        *this, "There are not enough free slots in this", "Setlist to paste all " + juce::String (n) + " copied Presets.",
        "Do you want to paste " + juce::String (e) + " Presets?",
        [this, alive, fitting, empty] {
            // With 5 presets copied and 3 slots free, the first 3 are pasted. The token is tested
            // first, because pasteIntoSlots uses this object.
            if (alive.lock() != nullptr && pasteIntoSlots (fitting, empty))
                startPasteWait ((int) fitting.size());
        },
        {}, {}, {});
}

void PresetWindowViewController::postPasteToast (const juce::String& folderName)
{
    // pastedCount comes from startPasteWait. A count of 3 with paste method 2 reads "3 Presets
    // moved to" and the folder's name; a count of 1 with another method reads "1 Preset copied
    // to".
    if (auto* main = mainModel())
        main->set ("postBulkOpToastMessage", juce::String (pastedCount) + (pastedCount > 1 ? " Presets " : " Preset ")
                                                 + (pasteMethod == 2 ? "moved" : "copied") + " to " + folderName);
}
} // namespace velmo::malvor::common
