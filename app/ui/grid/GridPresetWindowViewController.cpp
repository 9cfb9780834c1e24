/*
 * Runs the grid's preset window, which browses preset folders, loads a chosen preset on the unit,
 * and renames or saves the current preset into a slot. The "gridPresetBrowser" model is the hub:
 * tree, search and sort controls write to it, and observers set in connectToModel rebuild the
 * rows, the header and the save button from it. The chosen path becomes sections of rows in
 * rebuildBrowserList, and the list reads these back through ListSource as banks of slots or as
 * plain sections. editMode and mode decide whether choosing a row loads a preset or names a place
 * to save to. The header's geometry follows editProgress and the instrument expansions, which
 * layoutEditState turns into bounds at every animation step. Rows, cells and observers refer to
 * each other, so a rebuild disconnects the observers first, then replaces the rows, and connects
 * again.
 */
#include "app/ui/grid/GridPresetWindowViewController.h"

#include "app/directory/DirectoryUtils.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/GlobalSpinnerOptions.h"
#include "app/state/ICurrentPresetState.h"
#include "app/state/IGigViewModeStateController.h"
#include "app/state/IGlobalSpinnerStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryBrowserViewController.h"
#include "app/ui/directory/DirectoryModals.h"
#include "app/ui/directory/FuzzySearchPMFiles.h"
#include "app/ui/grid/GridTopBarViewController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DirectoryCell.h"
#include "app/ui/layout/DirectoryEntryBrowser.h"
#include "app/ui/layout/DirectoryEntryCell.h"
#include "app/ui/layout/MalvorNameInputFilter.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "app/ui/modelBrowser/SearchCaptureFilter.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/FileMessageSender.h"
#include "app/usb/senders/SetlistPositionMessageSender.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Animation.h"
#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/BoundsShiftingSiblings.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/LambdaTreeView.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/List.h"
#include "velmo_layout/ListCell.h"
#include "velmo_layout/Mask.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/TreeView.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"

namespace velmo::malvor::common
{
namespace
{
    using AllowClosing = velmo::mvc::ViewController::AllowClosing;
    using layout::DirectoryEntryCell;
    constexpr int cellHeight = 34;
    /** The search and Downloads rows: the library's preset row, narrower by the scroll bar. */
    constexpr int directoryCellHeight = 48;
    // Taken off the list's width in makeDirectoryCell, so the row ends before the scroll bar.
    constexpr int directoryCellInset = 14;
    constexpr int directoryCellNameWidth = 180;
    // The name, the slot address and the instrument row are centred against this width by
    // arithmetic in layoutEditState, not by the layout, so it has to match the width those parts
    // are laid out in.
    constexpr int windowWidth = 872;
    constexpr double editAnimationMs = 400.0;
    constexpr auto editEase = velmo::layout::Animation::easeInOutSine;
    // These three arrays and the widths below share one index: entry i is the same instrument in
    // all of them, in instrumentExpansion, and one further on in animationGenerations. Adding or
    // reordering an instrument means changing them together.
    const char* const instrumentNames[] { "Guitar", "Bass", "Synth", "Vocal", "Other" };
    const char* const instrumentButtons[] { "guitarButton", "bassButton", "synthButton", "vocalButton", "otherButton" };
    const char* const instrumentLabels[] { "guitarLabel", "bassLabel", "synthLabel", "vocalLabel", "otherLabel" };
    constexpr int widenedInstrumentWidths[] { 76, 69, 74, 72, 74 };
    constexpr int collapsedInstrumentWidth = 32;

    // Gives from at p = 0 and to at p = 1, so lerp (8, 48, 0.5) is 28. It does not clamp p:
    // callers that place components limit the progress to 0..1 first.
    float lerp (float from, float to, float p) { return from * (1.0f - p) + to * p; }
    /** The mode the next window starts in: it has to be known before the window first shows,
        or its first selection would overwrite the save place being edited. */
    bool nextWindowEditsDetails = false;
    // 1 is the save-as mode, where choosing a slot just stores the save place; 0 is browsing. Both
    // values are read once, by the constructors, and showPresetWindow puts them back right after
    // making its window so they do not leak into the next one.
    int nextWindowMode = 0;

    juce::Font plexSans (float height)
    {
        return velmo::font::FontResources::getInstance()->getWithStyle (1, "IBMPlexSans").withHeight (height);
    }

    // A null node or a property it lacks reads as false, so rows without an item and models
    // without the flag need no check at the call.
    bool flagOf (const velmo::mvc::ModelNode* node, const char* property)
    {
        return node != nullptr && node->hasProperty (property) && node->get<bool> (property);
    }

    /** A plug-in preset's file name stays inside its folder. */
    bool isSafeFileName (const juce::String& name) { return name.isNotEmpty() && ! name.containsChar ('/') && ! name.contains (".."); }

    // Gives an empty string for a null node or a missing property, which lets callers compare
    // paths and names without checking the model first.
    juce::String textOf (const velmo::mvc::ModelNode* node, const char* property)
    {
        return node != nullptr && node->hasProperty (property) ? node->get (property).toString() : juce::String();
    }

    // An absent number reads as 0. Callers that divide by the result, such as the bank arithmetic,
    // therefore have to treat values below 1 as unknown.
    int intOf (const velmo::mvc::ModelNode* node, const char* property)
    {
        const auto value = node != nullptr ? node->get (property) : juce::var();
        return value.isVoid() ? 0 : static_cast<int> (value);
    }

    // Null until the main state controller exists. The pointer is borrowed from that controller,
    // so it is fetched anew at each use and not stored.
    velmo::mvc::ModelNode* mainModel()
    {
        auto* main = getMainStateController();
        return main != nullptr ? main->getMainModel() : nullptr;
    }

    DirectoryStateController* directory()
    {
        auto* main = getMainStateController();
        return main != nullptr ? main->getDirectoryStateController() : nullptr;
    }

    // When this holds, a bank is one row of footswitches and no longer all of them: presetsPerBank
    // takes the row's count, and the bank counts elsewhere are doubled to match. The two have to
    // change together or slots land in the wrong bank.
    bool hasModeWithPreset()
    {
        auto* main = getMainStateController();
        auto* modes = main != nullptr ? main->getGigViewModeStateController() : nullptr;
        return modes != nullptr && modes->hasAvailableModeWithPreset();
    }

    // Returns its own vector of shared pointers, so a caller may change the folder while going
    // through the items. A node that is no collection, or null, gives an empty list.
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> itemsOf (const std::shared_ptr<velmo::mvc::ModelNode>& folder)
    {
        auto* collection = dynamic_cast<velmo::mvc::CollectionModelNode*> (folder.get());
        return collection != nullptr ? collection->getItems() : std::vector<std::shared_ptr<velmo::mvc::ModelNode>>();
    }
} // namespace

/** The list's data and state source: the window's sections, banks and cells. */
struct GridPresetWindowViewController::ListSource final : velmo::layout::NavigationList::DataSource,
                                                          velmo::layout::NavigationList::StateSource
{
    // The source holds a plain reference to the window that owns it. The list gets raw pointers to
    // the source, so the window takes them back in viewWillDisappear and in its destructor.
    explicit ListSource (GridPresetWindowViewController& window) : owner (window) {}

    size_t getNumSections (velmo::layout::NavigationList&) override { return (size_t) owner.getNumSections(); }
    size_t getNumRows (velmo::layout::NavigationList&, size_t section) override
    {
        return (size_t) owner.getNumRows ((int) section);
    }
    std::unique_ptr<velmo::layout::ListCell> getSectionHeader (velmo::layout::NavigationList& list, size_t section) override
    {
        return owner.makeSectionHeader (list, (int) section);
    }
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList& list, const velmo::IndexPath& path) override
    {
        return owner.makeCell (list, path);
    }
    // A keyboard move selects a slot and so sends a load to the unit. While the spinner shows,
    // such a request is still running, and further moves are held back.
    bool handlesKeyboardNavigation (velmo::layout::NavigationList&) override
    {
        auto* main = getMainStateController();
        auto* spinner = main != nullptr ? main->getGlobalSpinnerStateController() : nullptr;
        return spinner == nullptr || ! spinner->isSpinnerShown();
    }
    void selectionMovedByKeyboard (velmo::layout::NavigationList&, const velmo::IndexPath& path, const velmo::IndexPath&, bool) override
    {
        // Arrow keys act just like a mouse press on the row: they load the preset while browsing,
        // and set the save place in save-as mode.
        owner.selectSlot ((int) path.first, (int) path.second);
    }
    void visibleRangeChanged (velmo::layout::NavigationList&, const velmo::IndexPath&, const velmo::IndexPath& middle,
                              const velmo::IndexPath&) override
    {
        owner.visibleRangeChanged (middle);
    }
    // Only a search hit has no callbacks of its own: the other rows handle their clicks. The
    // hit's folder replaces the rows, so it is shown once the click has left the row.
    void cellClicked (velmo::layout::NavigationList&, juce::int64 section, juce::int64 row) override
    {
        if (textOf (owner.browserModel(), "selectedItem") != searchPath)
            return;
        // The indices are copied and may be out of date when the call runs, which is why
        // showSearchHit checks them against the sections again.
        owner.safeCallAsync ([window = &owner, section, row] { window->showSearchHit ((int) section, (int) row); });
    }

    GridPresetWindowViewController& owner;
};

//==============================================================================
juce::String GridPresetWindowViewController::bankButtonText (int button, int presetsPerButton)
{
    // A count below 1 is treated as one bank per button. With one bank the label is the plain
    // number; with 4 banks, button 3 covers 1 + 2 * 4 to 3 * 4 and reads "9-12".
    const int perButton = std::max (1, presetsPerButton);
    if (perButton == 1)
        return juce::String (button);
    return juce::String (1 + (button - 1) * perButton) + "-" + juce::String (button * perButton);
}

// Picks a smaller font for labels that would not fit: "9-12" has four characters and keeps the
// skin's height, "13-16" has five and gets 10, "97-100" has six and gets 8. No value means the
// button's style is left alone.
std::optional<int> GridPresetWindowViewController::bankButtonFontHeight (const juce::String& text)
{
    if (text.length() > 5)
        return 8;
    if (text.length() == 5)
        return 10;
    return std::nullopt;
}

// Splits a flat slot index into bank and place: 13 with 8 per bank gives { 1, 5 }. A negative
// index or an unknown bank size gives { -1, -1 }, the value used throughout for no selection.
// findRow and getSaveTarget do the reverse, bank * size + place.
velmo::IndexPath GridPresetWindowViewController::bankSelection (int index, int presetsPerBank)
{
    if (presetsPerBank < 1 || index < 0)
        return { -1, -1 };
    return { index / presetsPerBank, index % presetsPerBank };
}

// Reads 0 when the model names no count, so each division by it needs a guard. The value changes
// with the available gig-view modes, which is why the list is rebuilt when they change.
int GridPresetWindowViewController::presetsPerBank()
{
    auto* main = mainModel();
    auto scenes = main != nullptr ? main->getSubModel ("scenes") : nullptr;
    return intOf (scenes.get(), hasModeWithPreset() ? "numFootswitchesPerRow" : "numFootswitches");
}

// Takes the text from the top bar's own prefix, so that a slot is written the same way in both
// places, and drops the trailing space the prefix may carry.
juce::String GridPresetWindowViewController::slotAddress (int index, int slotsPerBank, int letterOffset)
{
    return GridTopBarViewController::bankPrefix (index, slotsPerBank, letterOffset).trimEnd();
}

// One row of footswitches is skipped in the letters when an available mode ends in presets;
// otherwise the letters start at the first one.
int GridPresetWindowViewController::slotLetterOffset()
{
    auto* main = getMainStateController();
    auto* modes = main != nullptr ? main->getGigViewModeStateController() : nullptr;
    if (modes == nullptr || ! modes->hasAvailableModeEndingInPreset())
        return 0;
    auto scenes = mainModel() != nullptr ? mainModel()->getSubModel ("scenes") : nullptr;
    return intOf (scenes.get(), "numFootswitchesPerRow");
}

// Compares whole paths, so the plug-ins root is not banked but a plug-in's folder below it is. The
// answer decides how a section and row are read everywhere in the window, so a new unbanked tree
// entry has to be added here.
bool GridPresetWindowViewController::isBankedFolderView (const juce::String& treePath)
{
    for (const char* other : { searchPath, downloadsPath, pluginsPath, recentPath, favoritesPath })
        if (treePath == other)
            return false;
    return true;
}

//==============================================================================
GridPresetWindowViewController::GridPresetWindowViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                const juce::Identifier& identifier, const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile), editMode (nextWindowEditsDetails),
      openedInEditMode (nextWindowEditsDetails), editProgress (nextWindowEditsDetails ? 1.0f : 0.0f), mode (nextWindowMode),
      listSource (std::make_unique<ListSource> (*this))
{
}

// Both constructors take the starting mode from the two namespace values, so these must be set
// before the window is made. editProgress starts at its final value, so a window opened for
// editing shows the edit layout at once and not through an animation.
GridPresetWindowViewController::GridPresetWindowViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                const juce::Identifier& identifier, const juce::String& viewFile,
                                                                std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition)), editMode (nextWindowEditsDetails),
      openedInEditMode (nextWindowEditsDetails), editProgress (nextWindowEditsDetails ? 1.0f : 0.0f), mode (nextWindowMode),
      listSource (std::make_unique<ListSource> (*this))
{
}

// The list and the tree may outlive the window, and both hold raw pointers to objects it owns: the
// data source and the root item. They are cleared before those members are destroyed.
GridPresetWindowViewController::~GridPresetWindowViewController()
{
    disconnectObservers();
    if (auto* list = getPresetsList())
    {
        list->setDataSource (nullptr);
        list->setStateSource (nullptr);
    }
    // The tree that shows the root is held weakly, since the view can be gone by now. It is not
    // looked up through the view, as the root may still hang in an earlier view's tree.
    if (auto tree = treeShowingRoot.lock())
        tree->getTreeView().setRootItem (nullptr);
}

std::shared_ptr<GridPresetWindowViewController> GridPresetWindowViewController::findPresetWindow (velmo::mvc::ViewController& from)
{
    // The window is attached to the root, so the search starts there whichever controller asks.
    // What the root holds under the name can be the modal wrapper, in which case the window is its
    // content.
    auto* root = from.getRoot();
    auto found = root != nullptr ? root->findChild (windowName) : nullptr;
    if (auto* wrapper = dynamic_cast<velmo::mvc::ModalWrapperController*> (found.get()))
        found = wrapper->getContent();
    return std::dynamic_pointer_cast<GridPresetWindowViewController> (found);
}

void GridPresetWindowViewController::closePresetWindow (velmo::mvc::ViewController& from)
{
    if (auto window = findPresetWindow (from))
        window->closeSelfNow ({});
}

std::shared_ptr<GridPresetWindowViewController> GridPresetWindowViewController::showPresetWindow (velmo::mvc::ViewController& from, bool edit,
                                                                                                 bool selectFirstFreeSlot, int windowMode)
{
    // An open window goes first. The creation below would otherwise hand back the child that
    // already has this name, with the mode it was opened in.
    closePresetWindow (from);

    // The tree item: the first user folder or setlist with a free slot, or the current preset's folder.
    auto* browser = [] {
        auto* main = mainModel();
        auto model = main != nullptr ? main->getSubModel ("gridPresetBrowser") : nullptr;
        return model.get();
    }();
    auto* state = directory();
    int freeSlot = -1;
    if (browser != nullptr && state != nullptr)
    {
        if (selectFirstFreeSlot)
        {
            const auto folders = state->getAllPresetsFolders();
            // An item without an isSaved property counts as free, just like one whose flag is
            // false.
            const auto isFree = [] (const std::shared_ptr<velmo::mvc::ModelNode>& item) {
                return item != nullptr && (! item->hasProperty ("isSaved") || ! item->get<bool> ("isSaved"));
            };
            std::shared_ptr<velmo::mvc::ModelNode> chosen;
            // Both loops run to the end, but the check on chosen keeps the first folder that has a
            // free slot.
            for (const auto& folder : folders)
                for (const auto& item : itemsOf (folder))
                    if (chosen == nullptr && isFree (item))
                        chosen = folder;
            // With no free slot anywhere the first folder is shown and freeSlot stays -1, which
            // later becomes the empty selection { -1, -1 }.
            if (chosen == nullptr && ! folders.empty())
                chosen = folders.front();
            if (chosen != nullptr)
            {
                browser->set ("selectedItem", presetsPath + textOf (chosen.get(), "folderName"));
                for (const auto& item : itemsOf (chosen))
                    if (isFree (item))
                    {
                        freeSlot = intOf (item.get(), "index");
                        break;
                    }
            }
        }
        else if (auto* current = state->getCurrentPresetState(); current != nullptr && current->getCurrentPresetModel() != nullptr)
        {
            juce::String path;
            // The kind of the preset is asked before its folder's name: the special kinds have
            // fixed tree paths, and just an ordinary user folder or setlist is reached by name.
            if (current->isCurrentPresetFactory())
                path = factoryPath;
            else if (current->isCurrentPresetPluginPreset())
            {
                const auto key = textOf (current->getCurrentPresetModel().get(), "folderKey");
                const juce::String pluginsRoot ("/opt/brantel/Plugins/");
                // The part of the key after the plug-ins root becomes the tree path, so a preset
                // in subfolder B of plug-in A selects the entry A/B below the plug-ins group. A
                // key outside that root leaves the path empty.
                if (key.contains (pluginsRoot))
                    path = pluginsPath + juce::String ("/") + key.fromFirstOccurrenceOf (pluginsRoot, false, false);
            }
            else if (current->isCurrentPresetInCloudFolder())
                path = downloadsPath;
            else if (const auto name = textOf (current->getCurrentPresetFolder().get(), "folderName"); name.isNotEmpty())
                path = presetsPath + name;
            // With no path found the last selection stays, so the window opens where it was left.
            if (path.isNotEmpty())
                browser->set ("selectedItem", path);
        }
    }

    // Set just around the creation, because the constructors read them. Any window mode other than
    // 1 becomes browsing.
    nextWindowEditsDetails = edit;
    nextWindowMode = windowMode == 1 ? 1 : 0;
    auto made = from.getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                           .attachedToRoot()
                                           .withDefinition (defaultChildDefinition)
                                           .withName (windowName)
                                           .asModal());
    // Reset before the result is looked at, so a failed creation leaves nothing behind either.
    nextWindowEditsDetails = false;
    nextWindowMode = 0;
    auto window = std::dynamic_pointer_cast<GridPresetWindowViewController> (made);
    if (window == nullptr)
    {
        VELMO_LOG_ERROR ("Grid preset window: the window could not be made");
        return nullptr;
    }
    if (selectFirstFreeSlot && browser != nullptr)
    {
        // A free slot 13 with 8 slots per bank is stored as { 1, 5 }. The selection is refreshed
        // by hand so that the row is marked also when the stored place did not change. In edit or
        // save-as mode updatePresetSelection reads this place and does not replace it.
        browser->set ("selectedSavePath", bankSelection (freeSlot, presetsPerBank()).toVar());
        window->updatePresetSelection();
    }
    if (edit)
    {
        // Runs after the save place is stored, since updateSaveButton derives its target from it.
        // The focus comes last, when the layout has made the name editor visible.
        window->layoutEditState();
        window->updateEditOverlays();
        window->updateSaveButton();
        window->focusNameEditor();
    }
    return window;
}

void GridPresetWindowViewController::togglePresetWindow (velmo::mvc::ViewController& from, bool edit, bool selectSavePath, int windowMode)
{
    // An open window is closed whatever mode is asked for; the other arguments count just when a
    // new one opens.
    if (findPresetWindow (from) != nullptr)
        closePresetWindow (from);
    else
        showPresetWindow (from, edit, selectSavePath, windowMode);
}

//==============================================================================
velmo::mvc::ModelNode* GridPresetWindowViewController::browserModel() const
{
    // The local shared pointer is released on return, so the result lives as long as the main
    // model keeps the node. Callers fetch it again for each use.
    auto* main = mainModel();
    auto browser = main != nullptr ? main->getSubModel ("gridPresetBrowser") : nullptr;
    return browser.get();
}

// Null before the view is loaded and after it is unloaded. Many refresh methods can be called at
// such times, so they check the result and return.
velmo::layout::NavigationList* GridPresetWindowViewController::getPresetsList() const
{
    auto view = isViewLoaded() ? getView() : nullptr;
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    auto browser = tree != nullptr ? tree->getComponent<layout::DirectoryEntryBrowser> ("directoryEntryBrowser") : nullptr;
    return browser != nullptr ? &browser->getList() : nullptr;
}

bool GridPresetWindowViewController::showsBanks() const
{
    // When true, a list path means bank and slot within a single folder; when false, it means an
    // entry of sections and one of its rows. getNumSections, getNumRows, findRow and getSaveTarget
    // all branch on this and have to agree.
    return isBankedFolderView (textOf (browserModel(), "selectedItem"));
}

std::shared_ptr<velmo::layout::TreeView> GridPresetWindowViewController::findBrowserTree() const
{
    auto view = isViewLoaded() ? getView() : nullptr;
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    return tree != nullptr ? tree->getComponent<velmo::layout::TreeView> ("presetsBrowser") : nullptr;
}

void GridPresetWindowViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    // A key press on the mask (or one that no widget of the window took): Escape closes the
    // window, every other key goes to the application's shortcuts, which keep working. A view
    // reports the key as its code, modifiers and character; the mask as its code alone, whose
    // modifiers are then those held now.
    registerAction ("keyPressed", [this] (const ActionArguments& arguments) {
        // Accepts an array with a key code in front or a bare integer; a payload of any other form
        // is ignored.
        const auto* values = arguments.value.getArray();
        if ((values == nullptr || values->isEmpty()) && ! arguments.value.isInt() && ! arguments.value.isInt64())
            return;
        const juce::KeyPress key = values != nullptr && ! values->isEmpty()
                                       ? juce::KeyPress ((int) (*values)[0], juce::ModifierKeys (values->size() > 1 ? (int) (*values)[1] : 0),
                                                         values->size() > 2 ? (*values)[2].toString()[0] : 0)
                                       : juce::KeyPress ((int) arguments.value, juce::ModifierKeys::currentModifiers.withoutMouseButtons(), 0);
        if (key.getKeyCode() == juce::KeyPress::escapeKey)
        {
            // performCancel closes the window itself when it was opened for editing, and otherwise
            // returns to browsing, so Escape may take two presses to close.
            if (editMode)
                performCancel();
            else
                closeSelf (AllowClosing::AnyLevel);
            return;
        }
        // Return ends here even when nothing can be saved, so it does not set off an application
        // shortcut behind the window.
        if (key.getKeyCode() == juce::KeyPress::returnKey)
        {
            auto save = findInView ("saveButton");
            if (editMode && save != nullptr && save->isEnabled())
                performSave();
            return;
        }
        if (auto* mappings = getManager().getCommandManager().getKeyMappings())
            mappings->keyPressed (key, arguments.source);
    });
    registerAction ("editPreset", [this] (const ActionArguments&) { enterEditMode(); });
    registerAction ("cancel", [this] (const ActionArguments&) {
        editModeSelectionType = EditModeSelectionType::leaveEditMode;
        performCancel();
    });
    registerAction ("savePreset", [this] (const ActionArguments&) {
        // selectSlot leaves the type at stayInEditMode after saving on the way to another slot.
        // The button's save is meant to end the edit, so the type is set again before performSave
        // reads it.
        editModeSelectionType = EditModeSelectionType::leaveEditMode;
        performSave();
    });
    // The name brightens under the pointer where a click on it would edit the preset.
    const auto hoverName = [this] (const char* colour, bool onlyEditable) {
        auto label = findInView<velmo::layout::TextLabel> ("presetNameLabel");
        auto* style = label != nullptr ? label->getComponentStyle() : nullptr;
        auto* state = directory();
        auto* current = state != nullptr ? state->getCurrentPresetState() : nullptr;
        // The check for an editable preset applies on entering. Leaving passes false, so the plain
        // colour comes back even when the current preset was replaced while the pointer was on the
        // name.
        if (style == nullptr
            || (onlyEditable
                && (current == nullptr || current->getCurrentPresetModel() == nullptr || current->isCurrentPresetFactory()
                    || current->isCurrentPresetInCloudFolder())))
            return;
        style->setColour ("normalTextColour", getColour (colour));
        label->repaint();
    };
    registerAction ("headerMouseEnter", [hoverName] (const ActionArguments&) { hoverName ("N100", true); });
    registerAction ("headerMouseExit", [hoverName] (const ActionArguments&) { hoverName ("N96", false); });
    for (int i = 0; i < 3; ++i)
        registerAction ("recallSearch" + juce::String (i), [this, i] (const ActionArguments&) {
            // Setting the search text is enough: the observer on it rebuilds the list and moves
            // the recalled text to the front of the recent ones.
            if (auto* model = browserModel())
                model->set ("searchText", model->get ("recentSearch" + juce::String (i)));
        });
    registerAction ("clearRecentSearches", [this] (const ActionArguments&) {
        if (auto* model = browserModel())
            for (int i = 0; i < 3; ++i)
                model->set ("recentSearch" + juce::String (i), juce::String());
    });
    // Bank button N scrolls to the first bank it covers.
    for (int n = 1; n <= numBankButtons; ++n)
        registerAction ("scrollToBank" + juce::String (n), [this, n] (const ActionArguments&) {
            // The counts are read at the click, as the device and the modes can change while the
            // window is open. With 2 banks per button, doubled to 4, button 3 scrolls to section
            // (3 - 1) * 4 = 8, which is bank 9, the first number on its "9-12" label.
            auto device = mainModel() != nullptr ? mainModel()->getSubModel ("gridDevice") : nullptr;
            const int perButton = intOf (device.get(), "numPresetBanksPerBankButton") * (hasModeWithPreset() ? 2 : 1);
            scrollToBank ((n - 1) * perButton, true);
        });
}

void GridPresetWindowViewController::viewDidLoad()
{
    if (auto editor = findInView<layout::MalvorNameTextEditor> ("presetNameEditor"))
    {
        // The editor's own text-change action runs first.
        editor->onTextChange = [this, own = editor->onTextChange] {
            if (own)
                own();
            layoutEditState();
            updateSaveButton();
        };
    }
    widenChosenInstrument();
    updatePresetHeader();
    // updatePresetHeader leaves the editor alone while editing so that typed text survives. A
    // window that opens in edit mode therefore has to fill the editor here, once. An unsaved
    // preset starts with an empty name, a saved one with at most 20 characters.
    if (editMode)
        if (auto editor = findInView<layout::MalvorNameTextEditor> ("presetNameEditor"))
        {
            auto* state = directory();
            auto* current = state != nullptr ? state->getCurrentPresetState() : nullptr;
            const auto preset = current != nullptr ? current->getCurrentPresetModel() : nullptr;
            editor->setText (flagOf (preset.get(), "isSaved") ? textOf (preset.get(), "name").substring (0, 20) : juce::String(), true);
        }
    updateSaveButton();
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotifications ({ "folderRenamedNotification" })
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var& payload) {
                                     // A payload that is no array has size 0 and is dropped here
                                     // too. The two entries are the folder's old and new key.
                                     if (payload.size() < 2)
                                         return;
                                     // Has to come before the tree is rebuilt: it looks up the old
                                     // name in shownFolderNames, which updateBrowserTreeView
                                     // clears and fills with the new names.
                                     followRenamedFolder (payload[0].toString(), payload[1].toString());
                                     updateBrowserTreeView();
                                     revealSelectedTreeItem();
                                     triggerRebuild();
                                 }));
    // One observer per notification: the manager keeps only the first of an owner's for a name.
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotifications ({ "currentPresetDidChangeNotification" })
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var&) {
                                     // The current preset's own observers are replaced first, so
                                     // that the header and the rows refreshed below already belong
                                     // to the new preset.
                                     updateCurrentPreset();
                                     updatePresetHeader();
                                     layoutEditState();
                                     updateEditOverlays();
                                     // A newly loaded preset is watched by the header, not by its row.
                                     disconnectObservers();
                                     // connectObservers returns early while its flag is set, so
                                     // the disconnect above is needed for the rows to be
                                     // registered again with the new preset left out.
                                     connectObservers();
                                     updatePresetSelection();
                                     markCurrentDirectoryCells();
                                 }));
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotifications ({ "currentPresetDirtyChangedNotification" })
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var&) {
                                     // The dirty state just adds or removes the star in the name.
                                     // That changes the text's width, hence the layout, but no row
                                     // of the list.
                                     updatePresetHeader();
                                     layoutEditState();
                                 }));
}

void GridPresetWindowViewController::viewDidUnload() { removeAllNotificationObservers(); }

void GridPresetWindowViewController::viewDidLayout()
{
    BaseMalvorViewController::viewDidLayout();
    // The base class lays out the view first. The parts that depend on the edit progress are then
    // placed again, as they would otherwise stay where the general layout puts them.
    layoutEditState();
}

void GridPresetWindowViewController::updatePresetHeader()
{
    auto view = isViewLoaded() ? getView() : nullptr;
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    auto* state = directory();
    auto* current = state != nullptr ? state->getCurrentPresetState() : nullptr;
    const auto preset = current != nullptr ? current->getCurrentPresetModel() : nullptr;
    if (tree == nullptr || preset == nullptr)
        return;
    // The star and the word "Unsaved" go to the label alone. The editor gets the bare name, so
    // neither of them can end up in a saved name.
    const bool dirty = current->isCurrentPresetDirty();
    const bool saved = flagOf (preset.get(), "isSaved");
    const int index = intOf (preset.get(), "index");
    const auto name20 = saved ? textOf (preset.get(), "name").substring (0, 20) : juce::String();
    const auto name = saved ? name20 + (dirty ? "*" : "") : juce::String (dirty ? "Unsaved*" : "Unsaved");
    const auto selected = textOf (browserModel(), "selectedItem");
    // Downloads and plug-in presets sit in no numbered slot, so "--" stands in for the address, as
    // it does for a negative index. Having one of those two views selected is enough, whatever
    // preset is current.
    const bool noAddress = selected == downloadsPath || current->isCurrentPresetInCloudFolder() || selected == pluginsPath
                           || current->isCurrentPresetPluginPreset() || index < 0;
    if (auto label = tree->getComponent<velmo::layout::TextLabel> ("presetNameLabel"))
        label->setText (name, juce::dontSendNotification);
    // The name being typed stays while editing.
    if (auto editor = tree->getComponent<layout::MalvorNameTextEditor> ("presetNameEditor"); editor != nullptr && ! editMode)
        editor->setText (name20, true);
    if (auto label = tree->getComponent<velmo::layout::TextLabel> ("presetSlotLabel"))
        label->setText (noAddress ? juce::String ("--") : slotAddress (index, presetsPerBank(), slotLetterOffset()), juce::dontSendNotification);
    // The new text has a new width, and the slot address is placed relative to it.
    layoutEditState();
}

// Goes from the collapsed 32 pixels to the instrument's full width: Guitar, 76 wide, is 32 + 44 *
// 0.5 = 54 when half open. The expansion is clamped, and an index out of range gives the collapsed
// width.
int GridPresetWindowViewController::instrumentButtonWidth (int instrument, float expansion)
{
    if (instrument < 0 || instrument >= numInstruments)
        return collapsedInstrumentWidth;
    const float widened = (float) widenedInstrumentWidths[instrument];
    return juce::roundToInt ((float) collapsedInstrumentWidth + (widened - (float) collapsedInstrumentWidth) * juce::jlimit (0.0f, 1.0f, expansion));
}

// Counts from 1, so "Bass" gives 2, with 0 for no instrument and -1 for an unknown name.
// animateInstrument subtracts 1, which makes both of these negative and lets one check turn them
// away.
int GridPresetWindowViewController::instrumentIndex (const juce::String& instrument)
{
    if (instrument.isEmpty())
        return 0;
    for (int i = 0; i < numInstruments; ++i)
        if (instrument == instrumentNames[i])
            return i + 1;
    return -1;
}

// Places whatever depends on the edit progress, the instrument expansions or the selected folder.
// It works from the state alone and keeps no progress of its own, so it may be called at any time
// and is called at each animation step. Missing components are skipped one by one.
void GridPresetWindowViewController::layoutEditState()
{
    auto view = isViewLoaded() ? getView() : nullptr;
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr)
        return;
    const float p = juce::jlimit (0.0f, 1.0f, editProgress);
    const auto selected = textOf (browserModel(), "selectedItem");
    const bool banked = isBankedFolderView (selected);
    auto* state = directory();
    auto* current = state != nullptr ? state->getCurrentPresetState() : nullptr;

    // The name, and the slot address 10 pixels before its text.
    const int nameY = juce::roundToInt (lerp (8.0f, 48.0f, p));
    const juce::Rectangle<int> nameArea { 0, nameY, windowWidth, 80 };
    auto nameLabel = tree->getComponent<velmo::layout::TextLabel> ("presetNameLabel");
    auto editor = tree->getComponent<layout::MalvorNameTextEditor> ("presetNameEditor");
    if (nameLabel != nullptr)
        nameLabel->setBounds (nameArea);
    if (editor != nullptr)
        editor->setBounds (nameArea);
    // The text whose width is measured is the editor's, so the address follows the typing. While
    // browsing, an unsaved preset has an empty editor, and the label's text is measured instead.
    juce::String text = editor != nullptr ? editor->getText() : juce::String();
    if (text.isEmpty() && ! editMode && nameLabel != nullptr)
        text = nameLabel->getText();
    // In the Downloads view with no name at hand, the name kept in the main model is shown. An
    // empty one is not passed on to the editor.
    if (text.isEmpty() && selected == downloadsPath && mainModel() != nullptr)
    {
        text = textOf (mainModel(), "downloadedPresetName");
        if (nameLabel != nullptr)
            nameLabel->setText (text, juce::sendNotification);
        if (editor != nullptr && text.isNotEmpty())
            editor->setText (text, true);
    }
    const auto font = editor != nullptr ? editor->getFont() : (nameLabel != nullptr ? nameLabel->getFont() : plexSans (32.0f));
    const int textWidth = juce::roundToInt (font.getStringWidthFloat (text));
    // Half of the space left over lies before the text. For a text 200 wide this is 336; the
    // address box is 100 wide and starts 110 earlier, at 226, so it ends at 326, 10 pixels short
    // of the name.
    const int left = (windowWidth - textWidth) / 2;
    for (const char* slot : { "presetSlotLabel", "presetSlotLabelEditor" })
        if (auto label = tree->findComponent (slot))
            label->setBounds (left - 110, nameY, 100, 80);

    // The header grows; its buttons stay centred in it.
    const int headerHeight = (int) lerp (96.0f, 224.0f, p);
    if (auto header = tree->findComponent ("topHeaderBackground"))
        header->setBounds (header->getX(), 0, header->getWidth(), headerHeight);
    for (const char* name : { "editButton", "cancelButton", "saveButton" })
        if (auto button = tree->findComponent (name))
            button->setTopLeftPosition (button->getX(), headerHeight / 2 - button->getHeight() / 2);
    // Visibility follows the progress besides the alpha, so a fully faded component is hidden and
    // takes no clicks. Between the ends both sets are visible and cross-fade.
    const auto fade = [&tree] (const char* name, float alpha, bool visible) {
        if (auto component = tree->findComponent (name))
        {
            component->setAlpha (alpha);
            component->setVisible (visible);
        }
    };
    fade ("presetNameLabel", 1.0f - p, p < 1.0f);
    fade ("editButton", 1.0f - p, p < 1.0f);
    fade ("presetNameEditor", p, p > 0.0f);
    fade ("cancelButton", p, p > 0.0f);
    fade ("saveButton", p, p > 0.0f);
    // Factory, downloaded and plug-in presets cannot be edited in place, and enterEditMode refuses
    // the same three kinds. With no current preset the button stays as it was.
    if (auto edit = tree->findComponent ("editButton"); edit != nullptr && current != nullptr && current->getCurrentPresetModel() != nullptr)
        edit->setEnabled (! current->isCurrentPresetFactory() && ! current->isCurrentPresetInCloudFolder() && ! current->isCurrentPresetPluginPreset());

    // Below the header: the tree and the list.
    const int room = std::max (546 - headerHeight, 0);
    if (auto bottom = tree->findComponent ("bottomSection"))
    {
        // The bottom edge is kept while the top follows the header 4 pixels below it, so the
        // section shrinks and does not slide out of the window. The height is held at 0 or more.
        const int bottomEdge = bottom->getBottom();
        bottom->setBounds (bottom->getX(), headerHeight + 4, bottom->getWidth(), std::max (0, bottomEdge - (headerHeight + 4)));
    }
    if (auto browser = tree->findComponent ("presetsBrowser"))
        browser->setSize (browser->getWidth(), room);
    if (auto banks = tree->findComponent ("banksView"))
        banks->setVisible (banked);
    if (auto divider = tree->findComponent ("verticalDivider"))
        divider->setVisible (! banked);
    if (auto list = tree->getComponent<layout::DirectoryEntryBrowser> ("directoryEntryBrowser"))
    {
        // The search and Downloads views have a sort bar above the list. The list then starts at
        // 44 and not at 4, and is 40 lower in height: 410 against 450 under the 96 pixel header.
        const bool sorted = selected == searchPath || selected == downloadsPath;
        // Without the bank buttons the list starts further left and is wider, but its right edge
        // stays: 328 + 542 and 177 + 693 are both 870.
        const int width = banked ? 542 : 693;
        const juce::Rectangle<int> bounds { banked ? 328 : 177, sorted ? 44 : 4, width, sorted ? (room < 41 ? 0 : 506 - headerHeight) : room };
        if (list->getBounds() != bounds)
            list->setBounds (bounds);
    }
    // The editor becomes visible in the first step of the opening animation and takes the keys
    // then. The check on the focus keeps the later steps from taking it again.
    if (editor != nullptr && editor->isVisible() && editor->isShowing() && ! editor->hasKeyboardFocus (false))
        editor->grabKeyboardFocus();

    // The instrument buttons, centred in a row 16 apart, widened by their expansion.
    int widths[numInstruments] {};
    // The total is needed before the first button can be placed, so the widths are worked out in a
    // pass of their own.
    int total = 0;
    for (int i = 0; i < numInstruments; ++i)
        total += (widths[i] = instrumentButtonWidth (i, instrumentExpansion[(size_t) i]));
    const int buttonY = juce::roundToInt (lerp (224.0f, 136.0f, p));
    // The 64 are the four gaps of 16 between five buttons. Collapsed, the row is 160 + 64 wide and
    // starts at 324; with Guitar fully widened it is 204 + 64 and starts at 302.
    int x = (windowWidth - total - 64) / 2;
    for (int i = 0; i < numInstruments; ++i)
    {
        if (auto button = tree->findComponent (instrumentButtons[i]))
        {
            button->setBounds (x, buttonY, widths[i], button->getHeight());
            button->setVisible (p > 0.0f);
            if (auto label = tree->findComponent (instrumentLabels[i]))
            {
                // The first 28 pixels of a button are kept free of text. A collapsed button leaves
                // 4 pixels for the label, which is hidden at expansion 0 anyway.
                label->setBounds (x + 28, buttonY, std::max (0, widths[i] - 28), button->getHeight());
                label->setAlpha (instrumentExpansion[(size_t) i]);
                label->setVisible (p > 0.0f && instrumentExpansion[(size_t) i] > 0.0f);
            }
        }
        x += widths[i] + 16;
    }
    if (auto title = tree->findComponent ("preferredInstrument"))
    {
        // Moves with the buttons and keeps 40 pixels below their top: 264 against 224 while
        // browsing, 176 against 136 while editing.
        title->setTopLeftPosition (title->getX(), juce::roundToInt (lerp (264.0f, 176.0f, p)));
        title->setVisible (p > 0.0f);
    }
}

void GridPresetWindowViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    // Set again here because viewWillDisappear takes the sources away from the list.
    if (auto* list = getPresetsList())
    {
        list->setDataSource (listSource.get());
        list->setStateSource (listSource.get());
    }
    // The order matters: the tree is built before its entry is revealed, and the rows are built
    // before the scroll to the current preset, which needs the selection the rebuild makes. That
    // scroll comes after the rebuild has restored the folder's last position, and so wins over it.
    updateBankButtons();
    updateBrowserTreeView();
    layoutEditState();
    updatePresetHeader();
    rebuildBrowserList();
    revealSelectedTreeItem();
    scrollToCurrentPreset();
    // The window opens with the current preset's instrument widened, at once.
    copyCurrentInstrument();
    // Copying the instrument can set off the button animations through the observer. This puts the
    // expansions at their end values and raises the counters, so those animations' callbacks no
    // longer do anything.
    widenChosenInstrument();
    layoutEditState();
    updateEditOverlays();
    // The mask's opening over the grid's bar is as wide as the unit's preset buttons; a unit
    // that names no width keeps the layout's, since an opening of no width would be the whole
    // mask and let every click through the window.
    if (auto mask = findInView<velmo::layout::Mask> ("modalMask"))
    {
        auto device = mainModel() != nullptr ? mainModel()->getSubModel ("gridDevice") : nullptr;
        if (const int width = intOf (device.get(), "gridPresetModalMaskWidth"); width > 0)
            mask->setMaskArea (mask->getMaskArea().withWidth ((float) width));
    }
    // The mask takes the keys (the name editor while editing, whose Escape and Return reach the
    // mask too), so that Escape reaches the window however it was opened: again once the click
    // or key that opened it has been handled, which may have moved the focus.
    const auto takeKeys = [this] {
        if (editMode)
            focusNameEditor();
        else
            focusMask();
    };
    takeKeys();
    safeCallAsync (takeKeys);
}

// Takes down whatever could still call into the window or its cells: the scroll, the observers,
// the editor's handler, the animations and the list's sources. The base class comes last, while
// the animation layer is still needed above.
void GridPresetWindowViewController::viewWillDisappear()
{
    scrollAnimation.stop();
    disconnectObservers();
    if (auto editor = findInView<layout::MalvorNameTextEditor> ("presetNameEditor"))
        editor->onTextChange = nullptr;
    // Raised before the animations are stopped. A stop reports the start value once more, and with
    // an old counter that report is ignored and does not move the layout back.
    for (auto& generation : animationGenerations)
        ++generation;
    if (auto* layer = getAnimationLayer())
    {
        for (const char* name : { "editPresetAnimation01", "editPresetAnimation10" })
            layer->stopAnimation (name);
        for (const char* instrument : instrumentNames)
        {
            layer->stopAnimation (juce::String (instrument) + "InstrumentSelect");
            layer->stopAnimation (juce::String (instrument) + "InstrumentDeselect");
        }
    }
    // The cells run their animations on this window's layer: they go before it does, even
    // when someone still holds the list.
    if (auto* list = getPresetsList())
    {
        list->setDataSource (nullptr);
        list->setStateSource (nullptr);
        list->clear();
    }
    // The list has just let go of its cells, so the rows' raw pointers to them must not be used
    // again. The rows themselves stay.
    for (auto& section : sections)
        for (auto& row : section.rows)
            row.cell = nullptr;
    BaseMalvorViewController::viewWillDisappear();
}

void GridPresetWindowViewController::focusMask()
{
    auto view = isViewLoaded() ? getView() : nullptr;
    auto mask = view != nullptr && view->getTree() != nullptr ? view->getTree()->findComponent ("modalMask") : nullptr;
    // A child of the mask that has the focus counts as the mask having it, so the focus is not
    // pulled away from inside. A component that is not showing cannot take the focus.
    if (mask != nullptr && mask->isShowing() && ! mask->hasKeyboardFocus (true))
        mask->grabKeyboardFocus();
}

// Builds the whole tree anew from the current folders, the plug-in presets and editMode. It is
// called whenever one of these changes, and ends by selecting the entry for selectedItem again.
void GridPresetWindowViewController::updateBrowserTreeView()
{
    const auto browser = findBrowserTree();
    auto* state = directory();
    if (browser == nullptr)
        return;
    auto& tree = browser->getTreeView();
    tree.forgetItems();
    // The old root leaves the tree that shows it, this view's or an earlier view's.
    if (auto previous = treeShowingRoot.lock())
        previous->getTreeView().setRootItem (nullptr);
    // Replacing the pointer deletes the old root with all its items. The tree view does not own
    // its root, so it must have let go of the old one before this line.
    treeRootItem = std::make_unique<velmo::layout::LambdaTreeViewItem>();
    // An item's identifier string is made of the unique names from the root down, and selectedItem
    // holds such strings. Changing this name or a group's name changes the paths that the path
    // constants are compared with.
    treeRootItem->uniqueName = "treeRoot";
    tree.setRootItem (treeRootItem.get());
    treeShowingRoot = browser;
    tree.setRootItemVisible (false);
    // Without a directory the tree keeps an empty, hidden root and no entries.
    if (state == nullptr)
        return;

    // number >= 0: the folder picture with its number drawn in, as the library's trees draw it.
    const auto make = [this, browser] (const juce::String& key, const juce::String& text, const char* icon, bool selectable, int number = -1,
                                       int level = 0) {
        velmo::layout::TreeView::ItemMetadata metadata;
        metadata.name = key;
        metadata.text = text;
        metadata.selectable = selectable;
        metadata.level = level;
        velmo::layout::TreeView::ItemDrawables drawables;
        if (icon != nullptr && number >= 0)
        {
            drawables.normalIcon = DirectoryBrowserViewController::createNumberedIcon (number, juce::String (icon) + ".svg");
            drawables.selectedIcon = DirectoryBrowserViewController::createNumberedIcon (number, juce::String (icon) + "On.svg");
        }
        else if (icon != nullptr)
        {
            drawables.normalIcon = velmo::layout::getDrawable (juce::String (icon) + ".svg");
            drawables.selectedIcon = velmo::layout::getDrawable (juce::String (icon) + "On.svg");
        }
        auto item = browser->createItem (std::move (metadata), std::move (drawables));
        item->onSelectionChanged = [this] (velmo::layout::LambdaTreeViewItem& self, bool isNowSelected) {
            // When the selection moves, the item that loses it reports as well. That report is
            // dropped, so the path is written once, by the new item.
            if (! isNowSelected)
                return;
            // Writing the path is all a click does; the observer on selectedItem rebuilds the
            // list. A path that is already selected is not written again.
            if (auto* model = browserModel(); model != nullptr && model->get ("selectedItem").toString() != self.getItemIdentifierString())
                model->set ("selectedItem", self.getItemIdentifierString());
        };
        return item;
    };
    // While editing only the places a preset can be saved to are offered.
    if (! editMode)
    {
        auto search = browser->createSearchItem (
            "SEARCH", "Search", [this] (const juce::String& text) {
                // Each change of the text goes to the model, cut to the same length the input
                // filter allows, and the observer on searchText runs the search.
                if (auto* model = browserModel())
                    model->set ("searchText", text.substring (0, maxSearchLength));
            },
            [this] (juce::TextEditor* editor) {
                if (editor == nullptr)
                    return;
                // A search looks for names, so it takes what a name can hold.
                editor->setInputFilter (new layout::MalvorNameInputFilter (layout::MalvorNameInputFilter::baseCharacters, maxSearchLength), true);
                editor->setText (textOf (browserModel(), "searchText"), false);
            });
        // The item's own handler is kept and called first. The search item needs a handler of its
        // own because it also clears the save place below.
        search->onSelectionChanged = [this, own = search->onSelectionChanged] (velmo::layout::LambdaTreeViewItem& self, bool isNowSelected) {
            if (own)
                own (self, isNowSelected);
            auto* model = browserModel();
            if (! isNowSelected || model == nullptr)
                return;
            // A search spans many folders and has no slot to save to. The empty place gives
            // getSaveTarget nothing, which keeps the save button off.
            model->set ("selectedSavePath", velmo::IndexPath { -1, -1 }.toVar());
            if (model->get ("selectedItem").toString() != self.getItemIdentifierString())
                model->set ("selectedItem", self.getItemIdentifierString());
        };
        // The parent owns its sub-items, so each item gives up its pointer when it is added.
        treeRootItem->addSubItem (search.release());
        treeRootItem->addSubItem (make ("recent", "Recent", "directoryRecent", true).release());
        treeRootItem->addSubItem (make ("favorites", "Favorites", "directoryLike", true).release());
    }
    // The groups' titles are header rows, as the library's trees show theirs.
    auto presets = browser->createHeaderItem ("PRESETS", {}, false);
    if (! editMode)
    {
        presets->addSubItem (make ("Downloads", "Downloads", "gridPresetDownload", true).release());
        presets->addSubItem (make ("Cloud Presets", "Cloud Presets", "gridPresetCloud", false).release());
        presets->addSubItem (make ("Factory Presets", "Factory Presets", "gridPreset", true, 0).release());
    }
    // The names serve as the fallback folder for an edit, at the end of this method. The map from
    // key to shown name is kept for followRenamedFolder, which needs the name from before a
    // rename.
    juce::StringArray folderNames;
    shownFolderNames.clear();
    int folderNumber = 0;
    for (const auto& folder : state->getAllPresetsFolders())
    {
        // Counted before the name is checked, so a folder without a name is left out but still
        // uses up its number. User folders start at 1; the factory presets are drawn with 0.
        ++folderNumber;
        if (const auto name = textOf (folder.get(), "folderName"); folder != nullptr && name.isNotEmpty())
        {
            folderNames.add (name);
            shownFolderNames[textOf (folder.get(), "folderKey")] = name;
            presets->addSubItem (make (name, name, "gridPreset", true, folderNumber).release());
        }
    }
    // A new setlist, while one more fits; asked again at the click.
    const auto setlistFits = [] {
        // Looked up afresh at each call, because the answer decides both how the entry is drawn
        // now and whether a later click may still open the dialog.
        auto* directoryState = directory();
        auto* provider = directoryState != nullptr ? directoryState->getPresetsInfoProvider() : nullptr;
        return provider != nullptr && directoryState->getLimitsState().getSection (*provider).canAddFolders (directoryState->getPresetsModel(), 1);
    };
    presets->addSubItem (browser
                             ->createSimpleIconItem (
                                 "New Setlist",
                                 [this, setlistFits] {
                                     if (setlistFits())
                                         DirectoryModals::Presets::showAddSetlistModal (*this);
                                 },
                                 "plus.svg", "plusHover.svg", setlistFits(), 1)
                             .release());
    // The pointer stays good after the release, as the root item owns the group from the next line
    // on.
    auto* presetsItem = presets.release();
    treeRootItem->addSubItem (presetsItem);
    presetsItem->setOpen (true);

    // The desktop plug-ins' presets on the unit, one folder per supported plug-in in name order
    // with its subfolders below it (closed); offered while editing too. A plug-in's own
    // "Artists" folder only groups the artists' folders, and cannot be chosen.
    const auto plugins = state->getPluginPresetsModel();
    const auto pluginFolders = plugins != nullptr ? plugins->getSubModel<velmo::mvc::ListModelNode> ("subfolders") : nullptr;
    const auto pluginNames = pluginFolders != nullptr ? DirectoryBrowserViewController::shownPluginNames (*pluginFolders) : juce::StringArray();
    if (! pluginNames.isEmpty())
    {
        // While something is being dragged the plug-in folders cannot be selected, neither the
        // plug-ins' own entries nor those below them.
        const bool dragging = flagOf (mainModel(), "dragAndDropActive");
        // A std::function and not a plain lambda, because it calls itself for the subfolders. It
        // captures by reference and is used just within this block.
        std::function<void (velmo::layout::LambdaTreeViewItem&, const velmo::mvc::ModelNode&, const juce::String&, int)> addChildren;
        addChildren = [&] (velmo::layout::LambdaTreeViewItem& parent, const velmo::mvc::ModelNode& folder, const juce::String& pluginKey, int level) {
            const auto below = folder.getSubModel<velmo::mvc::ListModelNode> ("subfolders");
            for (const auto& entry : below != nullptr ? below->getItems() : std::vector<std::shared_ptr<velmo::mvc::ModelNode>>())
            {
                const auto name = textOf (entry.get(), "folderName");
                // An entry that is not a list node, or that has no name, gets no item, and nothing
                // below it is shown either.
                if (dynamic_cast<velmo::mvc::ListModelNode*> (entry.get()) == nullptr || name.isEmpty())
                    continue;
                // The parent's key is compared too, so the rule holds for the folder directly
                // below the plug-in. A folder called "Artists" deeper down can be chosen like any
                // other.
                const bool artists = name == "Artists" && textOf (entry.get(), "parentKey") == pluginKey;
                auto item = make (name, name, "directoryPreset", ! dragging && ! artists, -1, level);
                // The subfolders are added while the item is still held here; the next line gives
                // it to its parent. The level rises by one per step and starts at 2, as the
                // plug-ins themselves are at 1.
                addChildren (*item, *entry, pluginKey, level + 1);
                parent.addSubItem (item.release());
            }
        };
        auto group = browser->createHeaderItem (pluginsGroup, {}, false);
        // The outer loop runs over the names, which sets the order; the inner one finds the folder
        // node that belongs to each name.
        for (const auto& name : pluginNames)
            for (const auto& folder : pluginFolders->getItems())
                if (folder != nullptr && textOf (folder.get(), "folderName") == name)
                {
                    auto item = make (name, name, "directoryPreset", ! dragging, -1, 1);
                    addChildren (*item, *folder, textOf (folder.get(), "folderKey"), 2);
                    group->addSubItem (item.release());
                }
        auto* groupItem = group.release();
        treeRootItem->addSubItem (groupItem);
        groupItem->setOpen (true);
    }

    // An edit needs a folder to save to. When the selected path ends in none of the folder names,
    // as with Recent or Search, the first folder is selected, and the observer on selectedItem
    // then rebuilds the list.
    if (auto* model = browserModel(); model != nullptr && editMode && ! folderNames.isEmpty())
    {
        const auto selected = textOf (model, "selectedItem");
        bool inFolder = false;
        for (const auto& name : folderNames)
            inFolder = inFolder || selected.endsWith (name);
        if (! inFolder)
            model->set ("selectedItem", presetsPath + folderNames[0]);
    }
    revealSelectedTreeItem();
}

// Sets up the reactions that tie the window together: the tree and the controls write to the
// model, and these observers refresh the views. Most of the window's actions therefore just set a
// property.
void GridPresetWindowViewController::connectToModel()
{
    auto* main = mainModel();
    auto browser = main != nullptr ? main->getSubModel ("gridPresetBrowser") : nullptr;
    if (browser != nullptr)
    {
        // The layout and the header come first because the list's place and the address depend on
        // the selected folder. The tree's entry is revealed last.
        registerPropertyObserver (ModelObservation::ofProperties (*browser, { "selectedItem", "searchText" }, [this] {
            layoutEditState();
            updatePresetHeader();
            rebuildBrowserList();
            revealSelectedTreeItem();
        }));
        // Each search is remembered, the last three newest first; clearing the text forgets none.
        registerPropertyObserver (ModelObservation::ofProperties (*browser, { "searchText" }, [this] {
            auto* model = browserModel();
            const auto text = textOf (model, "searchText");
            if (model == nullptr || text.isEmpty())
                return;
            // Shifted from the oldest on: with A, B, C stored, a search for D gives D, A, B.
            // Starting at the newest would copy one text into all three.
            model->set ("recentSearch2", model->get ("recentSearch1"));
            model->set ("recentSearch1", model->get ("recentSearch0"));
            model->set ("recentSearch0", text);
        }));
        // The rebuild is deferred here, so changing the sort key and the direction together
        // rebuilds the list once.
        registerPropertyObserver (ModelObservation::ofProperties (*browser, { "sortModeDownloads", "sortModeSearch", "sortModeIsDescending" },
                                                                  [this] { triggerRebuild(); }));
        // The lights start from the bank lit before a change.
        ModelObservation previous;
        previous.node = browser;
        previous.propertyNames = { "selectedBank" };
        // Runs before the value changes, so the bank read here is the one being left. scrollToBank
        // puts it back when a scroll starts.
        previous.eventMask = velmo::mvc::ModelObserverSpec::willChangeLate;
        previous.onPropertyChanged = [this] {
            if (auto* model = browserModel())
                model->set ("previousBank", model->get ("selectedBank"));
        };
        registerPropertyObserver (previous);

        // The instrument buttons: the one left collapses, the one chosen widens. The observers
        // run once the value has changed, so every other widened button counts as left.
        registerPropertyObserver (ModelObservation::ofProperties (*browser, { "instrument" }, [this] {
            const auto chosen = textOf (browserModel(), "instrument");
            for (const char* instrument : instrumentNames)
                animateInstrument (instrument, chosen == instrument);
        }));
        registerPropertyObserver (ModelObservation::ofProperties (*browser, { "selectedSavePath" }, [this] {
            // While browsing, updatePresetSelection writes the save place itself. Reacting to that
            // here would make it call itself through the observer, so it runs just in the modes
            // that read the place.
            if (editMode || mode == 1)
                updatePresetSelection();
            updateSaveButton();
        }));
    }
    if (auto device = main != nullptr ? main->getSubModel ("gridDevice") : nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*device, { "numPresetBanksPerBankButton" }, [this] { updateBankButtons(); }));
    if (main != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*main, { "availableModes" }, [this] {
            // The modes decide how many slots a bank has and how many banks there are, so both the
            // rows and the button labels are out of date.
            triggerRebuild();
            updateBankButtons();
        }));
    // A setlist made or deleted elsewhere comes and goes in the tree.
    if (auto* state = directory())
        if (auto subfolders = state->getPresetsSubfoldersNode())
        {
            ModelObservation folders;
            folders.node = subfolders;
            folders.eventMask = velmo::mvc::ModelObserverSpec::didChangeLate;
            folders.onItemAdded = [this] (int) { updateBrowserTreeView(); };
            folders.onItemRemoved = [this] (int) {
                // A deleted setlist may have had hits in the search, so a search that is showing
                // is run again. An added one just appears in the tree.
                updateBrowserTreeView();
                if (textOf (browserModel(), "selectedItem") == searchPath)
                    triggerRebuild();
            };
            registerNodeObserver (folders, false);
        }
    updateCurrentPreset();
}

void GridPresetWindowViewController::updateCurrentPreset()
{
    // The observers of the last call are taken off first. The nodes are held weakly, and one that
    // is gone needs no removal.
    for (const auto& [node, id] : presetObservers)
        if (auto held = node.lock())
            removeModelObserver (held, id);
    presetObservers.clear();
    const auto watch = [this] (const std::shared_ptr<velmo::mvc::ModelNode>& node, const juce::StringArray& names, std::function<void()> reaction) {
        const velmo::mvc::ModelObserverSpec spec (names, velmo::mvc::ModelObserverSpec::didChangeLate, std::move (reaction));
        // Recorded just when the observer was really added, so that the removal above does not
        // touch one registered by somebody else.
        if (const auto [id, added] = observeModel (node, spec, 0); added)
            presetObservers.emplace_back (node, id);
    };
    auto* state = directory();
    auto* current = state != nullptr ? state->getCurrentPresetState() : nullptr;
    const auto preset = current != nullptr ? current->getCurrentPresetModel() : nullptr;
    // The last one is an ordinary row again.
    if (auto previous = currentPresetModel.lock(); previous != nullptr && previous != preset)
        watch (previous, { "isSaved", "name" }, [this] { triggerRebuild(); });
    // Stored before the check for null, so that having no current preset also makes the window
    // forget the last one.
    currentPresetModel = preset;
    if (preset == nullptr)
        return;
    // The current preset is left out of the row observers in connectObservers, so a change of its
    // name has to refresh the list from here as well as the header.
    watch (preset, { "isSaved", "name" }, [this] {
        updatePresetHeader();
        triggerRebuild();
    });
    watch (preset, { "instrument" }, [this] { copyCurrentInstrument(); });
}

void GridPresetWindowViewController::followRenamedFolder (const juce::String& oldKey, const juce::String& newKey)
{
    auto* model = browserModel();
    auto* state = directory();
    if (model == nullptr || state == nullptr || oldKey.isEmpty() || newKey.isEmpty())
        return;
    // The last part of the new key is the fallback. The name the folder itself carries is
    // preferred when the folder is found under the new key.
    juce::String newName = newKey.fromLastOccurrenceOf ("/", false, false);
    for (const auto& folder : state->getAllPresetsFolders())
        if (folder != nullptr && textOf (folder.get(), "folderKey") == newKey && textOf (folder.get(), "folderName").isNotEmpty())
            newName = textOf (folder.get(), "folderName");
    // The old name comes from the last build of the tree, as the folder in the model may already
    // carry the new one. A key the tree never showed falls back to its last part.
    const auto shown = shownFolderNames.find (oldKey);
    const auto oldName = shown != shownFolderNames.end() ? shown->second : oldKey.fromLastOccurrenceOf ("/", false, false);
    // The selection moves just when it pointed at the renamed folder. Without this the stored path
    // would match no entry and the list would come up empty.
    if (textOf (model, "selectedItem") == presetsPath + oldName)
        model->set ("selectedItem", presetsPath + newName);
}

void GridPresetWindowViewController::updateBankButtons()
{
    auto view = isViewLoaded() ? getView() : nullptr;
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr)
        return;
    auto* main = mainModel();
    auto device = main != nullptr ? main->getSubModel ("gridDevice") : nullptr;
    // A unit that reports no count shows one bank per button.
    int perButton = std::max (1, intOf (device.get(), "numPresetBanksPerBankButton"));
    // With a preset mode there are twice as many banks of half the size, so a button spans twice
    // as many banks and still the same slots.
    if (hasModeWithPreset())
        perButton *= 2;
    for (int i = 1; i <= numBankButtons; ++i)
    {
        auto button = tree->getComponent<velmo::layout::TextButton> ("bank" + juce::String (i) + "Button");
        if (button == nullptr)
            continue;
        const auto text = bankButtonText (i, perButton);
        button->setButtonText (text);
        // No height is returned for short labels, and then the style is not touched. The changed
        // properties take effect when the style is applied again below.
        if (const auto height = bankButtonFontHeight (text); height.has_value() && button->getComponentStyle() != nullptr)
        {
            button->getComponentStyle()->setProperty ("fontHeight", *height);
            if (*height == 8)
                button->getComponentStyle()->setProperty ("fontName", "IBMPlexSans-Medium.ttf");
            button->reapplyStyle();
        }
    }
}

// Marks one row in the list. While editing or saving as, the mark is the stored save place; while
// browsing, it is the current preset, whose place is then written back as the save place. Safe to
// call after any change of rows or mode, as it first clears what earlier calls set.
void GridPresetWindowViewController::updatePresetSelection()
{
    auto* list = getPresetsList();
    auto* browser = browserModel();
    if (list == nullptr || ! isViewAttached())
        return;
    // Every row starts over: no blink, not selected, framed while editing.
    for (const auto& made : list->getCells())
    {
        if (auto* cell = dynamic_cast<DirectoryEntryCell*> (made.get()))
        {
            cell->stopNotifyAnimation();
            cell->setOutlineVisible (editMode);
        }
        else if (auto* row = dynamic_cast<layout::DirectoryCell*> (made.get()))
        {
            row->stopNotifyAnimation();
            row->outlineVisible = editMode;
            row->repaint();
        }
        if (made != nullptr)
            made->setStateFlag (2, false);
    }
    velmo::IndexPath selection { -1, -1 };
    if (editMode || mode == 1)
    {
        // A stored place of any other size clears the selection.
        selection = velmo::IndexPath::fromVar (browser != nullptr ? browser->get ("selectedSavePath") : juce::var());
    }
    else
    {
        auto* state = directory();
        auto* current = state != nullptr ? state->getCurrentPresetState() : nullptr;
        auto preset = current != nullptr ? current->getCurrentPresetModel() : nullptr;
        auto folder = current != nullptr ? current->getCurrentPresetFolder() : nullptr;
        // A search shows no selection, since its rows are hits and not the places of the current
        // preset.
        if (textOf (browser, "selectedItem") != searchPath && preset != nullptr)
        {
            if (showsBanks())
            {
                // The folder shown and the current preset's folder are compared by name. Then the
                // preset's index gives the row: 13 with 8 per bank marks { 1, 5 }.
                if (! sections.empty() && folder != nullptr
                    && textOf (sections.front().folder.get(), "folderName") == textOf (folder.get(), "folderName"))
                    selection = bankSelection (intOf (preset.get(), "index"), presetsPerBank());
            }
            else
            {
                // Without banks the position says nothing about the slot, so the row is found by
                // the identity of its model. The check on the selection ends the outer loop after
                // the first match.
                for (size_t s = 0; s < sections.size() && selection.first < 0; ++s)
                    for (size_t r = 0; r < sections[s].rows.size(); ++r)
                        if (sections[s].rows[r].item == preset)
                        {
                            selection = { (std::int64_t) s, (std::int64_t) r };
                            break;
                        }
            }
        }
    }
    // A selection of { -1, -1 } clears the mark.
    list->setSelectedIndexPath (selection.first, selection.second);
    // Keeping the save place in step while browsing means that an edit started now is saved to the
    // current preset's own slot unless another is chosen.
    if (! editMode && mode == 0 && browser != nullptr)
        browser->set ("selectedSavePath", selection.toVar());
}

void GridPresetWindowViewController::revealSelectedTreeItem()
{
    const auto browser = findBrowserTree();
    if (browser == nullptr)
        return;
    auto& treeView = browser->getTreeView();
    const auto selected = textOf (browserModel(), "selectedItem");
    if (auto* item = treeView.findItemFromIdentifierString (selected))
    {
        // Selected without a notification: the item's handler would otherwise write selectedItem,
        // which is where this value came from.
        item->setSelected (true, true, juce::dontSendNotification);
        treeView.scrollToKeepItemVisible (item);
    }
    else
    {
        // Happens when the path has no entry in the tree, for instance a view that is not offered
        // while editing.
        treeView.clearSelectedItems();
    }
}

// Turns a tree path into the folder node whose items are listed. The fixed paths are tested before
// the two that match by prefix. Null means that there is nothing to show, and the list is then
// empty.
std::shared_ptr<velmo::mvc::ModelNode> GridPresetWindowViewController::findFolder (const juce::String& treePath) const
{
    auto* state = directory();
    if (state == nullptr)
        return nullptr;
    if (treePath == recentPath)
        return state->getRecentPresetsFolder();
    if (treePath == favoritesPath)
        return state->getFavoritePresetsFolder();
    if (treePath == downloadsPath)
        return state->getCloudPresetsRootFolder();
    if (treePath == factoryPath)
        return state->getFactoryPresetsRootFolder();
    if (treePath.startsWith (pluginsPath + juce::String ("/")))
    {
        auto directoryModel = mainModel() != nullptr ? mainModel()->getSubModel ("directory") : nullptr;
        return velmo::malvor::common::DirectoryTraverser::findFolderByKey (directoryModel.get(), treePath);
    }
    if (! treePath.startsWith (presetsPath))
        return nullptr;
    // User folders and setlists are found by the name at the end of the path, so the first one
    // with that name is taken.
    const auto name = treePath.fromFirstOccurrenceOf (presetsPath, false, false);
    for (const auto& candidate : state->getAllPresetsFolders())
        if (candidate != nullptr && textOf (candidate.get(), "folderName") == name)
            return candidate;
    return nullptr;
}

void GridPresetWindowViewController::rebuildBrowserList()
{
    // Cleared at the start, so that a deferred rebuild still in the queue finds nothing left to
    // do.
    rebuildPending = false;
    // Has to come before the rows go, as connectObservers registers again just after this has
    // reset its flag.
    disconnectObservers();
    sections.clear();
    directoryCells.clear();
    auto* state = directory();
    auto* browser = browserModel();
    const auto selected = textOf (browser, "selectedItem");
    const auto search = textOf (browser, "searchText");

    if (state != nullptr)
    {
        if (selected == searchPath)
        {
            // One section per folder with hits, in the chosen order: Downloads, the factory
            // presets, then the user folders and setlists.
            if (search.isNotEmpty())
            {
                // The order given here is the one the sections start from. A folder the list
                // already holds is not added twice, and the null entries of missing roots are
                // taken out before the search.
                std::vector<std::shared_ptr<velmo::mvc::ModelNode>> folders { state->getCloudPresetsRootFolder(), state->getFactoryPresetsRootFolder() };
                for (const auto& folder : state->getAllPresetsFolders())
                    if (std::find (folders.begin(), folders.end(), folder) == folders.end())
                        folders.push_back (folder);
                folders.erase (std::remove (folders.begin(), folders.end(), nullptr), folders.end());
                const SearchCaptureFilter filter (mainModel());
                const ModelResolver resolve = [state] (const std::shared_ptr<velmo::mvc::ModelNode>& item) { return state->resolveReference (item); };
                // Then the plug-in presets' folders, after every other.
                std::vector<std::shared_ptr<velmo::mvc::ModelNode>> pluginFolders;
                for (const auto& folder : state->getAllPluginPresetsFolders())
                    if (folder != nullptr)
                        pluginFolders.push_back (folder);
                // Two searches, one after the other: the sort order applies within each group, and
                // plug-in hits stay behind the others whatever the order is.
                for (const auto* searched : { &folders, &pluginFolders })
                    for (const auto& result : fuzzySearchPMFiles (*searched, search, textOf (browser, "sortModeSearch"),
                                                                  flagOf (browser, "sortModeIsDescending"), filter, resolve))
                    {
                        Section found { result.folder, {} };
                        for (const auto& match : result.matches)
                            if (match.item != nullptr)
                                found.rows.push_back ({ match.folder, match.item, nullptr });
                        // A folder whose matches all lack an item gets no section, so no header
                        // stands without rows.
                        if (! found.rows.empty())
                            sections.push_back (std::move (found));
                    }
            }
        }
        else if (auto folder = findFolder (selected))
        {
            Section section { folder, {} };
            // A list node such as Recent may hold references to presets kept elsewhere, which are
            // resolved to the preset itself. Other folders hold their presets directly. An entry
            // that resolves to nothing makes no row.
            const bool references = dynamic_cast<velmo::mvc::ListModelNode*> (folder.get()) != nullptr;
            for (const auto& item : itemsOf (folder))
            {
                auto shown = item != nullptr && references && item->hasProperty ("referencedModel") ? state->resolveReference (item) : item;
                if (shown != nullptr)
                    section.rows.push_back ({ folder, shown, nullptr });
            }
            if (selected == downloadsPath)
            {
                SetlistPositionMessageSender::DownloadsOrder order { textOf (browser, "sortModeDownloads"),
                                                                     browser != nullptr && browser->get<bool> ("sortModeIsDescending") };
                // Uses the ordering that the message sender defines for Downloads, so the window
                // has no second rule of its own. Stable, so entries that compare equal keep the
                // folder's order.
                std::stable_sort (section.rows.begin(), section.rows.end(), [&order] (const Row& a, const Row& b) { return order (a.item, b.item); });
            }
            sections.push_back (std::move (section));
        }
    }
    // Needs the new rows, so it comes after the sections are filled.
    connectObservers();
    if (auto* list = getPresetsList())
    {
        list->setDataSource (listSource.get());
        list->setStateSource (listSource.get());
        list->setSectionSpacing (0);
        // While this is set, scroll movements caused by the reload are not stored as the user's
        // position, and new directory cells are not yet filled, which is done in the loop below.
        isRebuilding = true;
        list->rebuild();
        // The rows made by the reload are filled from their items now.
        for (auto& record : directoryCells)
            bindDirectoryCell (record);
        isRebuilding = false;
    }
    updatePresetSelection();
    // The save place may point elsewhere in the new view.
    updateSaveButton();
    updateSearchViews();
    // Last, because the position can be applied just when the rows are there to scroll over.
    restoreScrollPosition();
}

// Keeps the scroll position in the folder node itself, so it outlives the window. Nothing is
// stored during a rebuild, for a search, or for a folder without the property; a search's rows
// belong to several folders.
void GridPresetWindowViewController::storeScrollPosition()
{
    auto* list = getPresetsList();
    if (list == nullptr || isRebuilding || sections.size() != 1 || textOf (browserModel(), "selectedItem") == searchPath)
        return;
    if (auto& folder = sections.front().folder; folder != nullptr && folder->hasProperty ("lastScrollPosition"))
        folder->set<int> ("lastScrollPosition", list->getViewPosition().y);
}

void GridPresetWindowViewController::restoreScrollPosition()
{
    auto* list = getPresetsList();
    if (list == nullptr || sections.size() != 1 || textOf (browserModel(), "selectedItem") == searchPath)
        return;
    const auto& folder = sections.front().folder;
    // A folder that has no stored position starts at the top, and does not keep the offset of the
    // folder shown before.
    list->setViewPosition ({ 0, folder != nullptr && folder->hasProperty ("lastScrollPosition") ? folder->get<int> ("lastScrollPosition") : 0 });
}

void GridPresetWindowViewController::updateSearchViews()
{
    const auto selected = textOf (browserModel(), "selectedItem");
    const bool searching = selected == searchPath;
    // An empty search text makes no sections, so it shows the same view as a search without hits.
    const bool hits = std::any_of (sections.begin(), sections.end(), [] (const Section& section) { return ! section.rows.empty(); });
    setComponentVisible ("noSearchResultsView", searching && ! hits);
    setComponentVisible ("sortModeSearchView", searching && hits);
    setComponentVisible ("sortModeDownloadsView", selected == downloadsPath);
}

// Leaves the search for the hit's own folder and points the hit out there. The range check is
// needed since the call is deferred and the list may have been rebuilt meanwhile.
void GridPresetWindowViewController::showSearchHit (int section, int row)
{
    auto* browser = browserModel();
    if (browser == nullptr || textOf (browser, "selectedItem") != searchPath || section < 0 || row < 0 || (size_t) section >= sections.size()
        || (size_t) row >= sections[(size_t) section].rows.size())
        return;
    // Copied and not referenced: setting selectedItem below rebuilds the sections and destroys the
    // row this came from.
    const auto hit = sections[(size_t) section].rows[(size_t) row];
    const bool download = flagOf (hit.item.get(), "isDownloads");
    const bool plugin = flagOf (hit.item.get(), "isPlugin");
    if (flagOf (hit.item.get(), "isFactory"))
        browser->set ("selectedItem", factoryPath);
    else if (download)
        browser->set ("selectedItem", downloadsPath);
    else if (plugin)
        browser->set ("selectedItem", pluginsPath + juce::String ("/")
                                          + textOf (hit.item.get(), "folderKey").fromFirstOccurrenceOf (DirectoryUtils::pluginsRoot, false, false));
    else
        browser->set ("selectedItem", presetsPath + textOf (hit.folder.get(), "folderName"));
    // The hit's slot (or its downloaded or plug-in preset) in its folder, scrolled to and blinking.
    auto* list = getPresetsList();
    // From here on the sections are those of the hit's folder, as the observer on selectedItem has
    // rebuilt them.
    if (list == nullptr || sections.empty())
        return;
    velmo::IndexPath path { -1, -1 };
    if (plugin)
    {
        // A plug-in preset is found by its position among the folder's rows and not by an index of
        // its own. Row 9 with 8 per bank is { 1, 1 } in a bank view and { 0, 9 } in a plain one.
        const int perBank = std::max (1, presetsPerBank());
        for (size_t r = 0; r < sections.front().rows.size(); ++r)
            if (sections.front().rows[r].item == hit.item)
                path = showsBanks() ? bankSelection ((int) r, perBank) : velmo::IndexPath { 0, (std::int64_t) r };
    }
    else if (! download)
        path = bankSelection (intOf (hit.item.get(), "index"), presetsPerBank());
    else
        for (size_t r = 0; r < sections.front().rows.size(); ++r)
            if (sections.front().rows[r].item == hit.item)
                path = { 0, (std::int64_t) r };
    if (path.first < 0)
        return;
    list->scrollToIndexPath (path.first, path.second);
    // The row was scrolled into view first, so that a cell exists for it. When there is still
    // none, both casts give null and nothing blinks.
    auto* found = list->findCell (path);
    if (auto* cell = dynamic_cast<DirectoryEntryCell*> (found))
        cell->startNotifyAnimation();
    else if (auto* row = dynamic_cast<layout::DirectoryCell*> (found))
        row->startNotifyAnimation();
}

// Many changes in one go, such as a set of presets being renamed, lead to a single rebuild. The
// flag is checked again in the deferred call because a direct rebuild in between has already done
// the work.
void GridPresetWindowViewController::triggerRebuild()
{
    if (rebuildPending)
        return;
    rebuildPending = true;
    safeCallAsync ([this] {
        if (rebuildPending)
            rebuildBrowserList();
    });
}

// Watches the name and the saved state of each listed preset except the current one, which
// updateCurrentPreset watches. The flag keeps a second call from registering the rows twice.
void GridPresetWindowViewController::connectObservers()
{
    if (! isViewLoaded() || observersConnected)
        return;
    auto* state = directory();
    auto* current = state != nullptr ? state->getCurrentPresetState() : nullptr;
    const auto preset = current != nullptr ? current->getCurrentPresetModel() : nullptr;
    for (const auto& section : sections)
        for (const auto& row : section.rows)
            if (row.item != nullptr && row.item != preset)
            {
                const velmo::mvc::ModelObserverSpec watched ({ "isSaved", "name" }, velmo::mvc::ModelObserverSpec::didChangeLate,
                                                          [this] { triggerRebuild(); });
                const auto [id, added] = observeModel (row.item, watched, 0);
                if (added)
                    rowObservers.emplace_back (row.item, id);
            }
    observersConnected = true;
}

void GridPresetWindowViewController::disconnectObservers()
{
    // Rows hold their nodes weakly here, so a preset that was deleted meanwhile is skipped.
    for (const auto& [node, id] : rowObservers)
        if (auto held = node.lock())
            removeModelObserver (held, id);
    rowObservers.clear();
    // Gone with them: the next connect registers them again.
    observersConnected = false;
}

//==============================================================================
int GridPresetWindowViewController::getNumSections() const
{
    // A plain view has the sections that were built. A bank view takes its number of banks from
    // the device and not from the rows, so a folder with fewer items still has its full set of
    // banks; findRow gives null for the slots without an item.
    if (! showsBanks())
        return (int) sections.size();
    if (sections.empty() || presetsPerBank() < 1)
        return 0;
    auto device = mainModel() != nullptr ? mainModel()->getSubModel ("gridDevice") : nullptr;
    // Doubled to match presetsPerBank, which is then one row of footswitches: 32 banks of 8 become
    // 64 banks of 4, the same 256 slots.
    return std::max (0, intOf (device.get(), "numBanks")) * (hasModeWithPreset() ? 2 : 1);
}

int GridPresetWindowViewController::getNumRows (int section) const
{
    if (showsBanks())
        return section >= 0 && section < getNumSections() ? presetsPerBank() : 0;
    return section >= 0 && section < (int) sections.size() ? (int) sections[(size_t) section].rows.size() : 0;
}

// Gives the row behind a list path, or null when the path is out of range or the folder has no
// such item. The pointer leads into sections and is good until the next rebuild.
const GridPresetWindowViewController::Row* GridPresetWindowViewController::findRow (int section, int row) const
{
    if (sections.empty() || section < 0 || row < 0 || section >= getNumSections() || row >= getNumRows (section))
        return nullptr;
    if (showsBanks())
    {
        // The reverse of bankSelection: bank 2, place 3 with 8 per bank is row 19 of the folder's
        // single section.
        const auto flat = (size_t) section * (size_t) presetsPerBank() + (size_t) row;
        const auto& rows = sections.front().rows;
        return flat < rows.size() ? &rows[flat] : nullptr;
    }
    return &sections[(size_t) section].rows[(size_t) row];
}

std::unique_ptr<velmo::layout::ListCell> GridPresetWindowViewController::makeSectionHeader (velmo::layout::NavigationList& list, int section)
{
    const auto selected = textOf (browserModel(), "selectedItem");
    auto* layer = getAnimationLayer();
    // Recent, Favorites, Downloads and the plug-in views show no headers. The prefix test covers
    // the plug-ins' folders too, although these are laid out in banks.
    if (layer == nullptr || selected == recentPath || selected == favoritesPath || selected == downloadsPath || selected.startsWith (pluginsPath))
        return {};
    const int width = list.getWidth();
    // A row of -1 stands for the section's header; scrollToBank asks for the position of the same
    // path.
    auto cell = std::make_unique<DirectoryEntryCell> (velmo::IndexPath { section, -1 }, width, cellHeight, *layer);
    cell->setBackgroundInsets (6, 1);
    // The same colour for all three states, so a header does not light up like a row.
    for (int state = 0; state < 3; ++state)
        cell->setStateColour (state, layout::paletteColour (4));
    const auto addText = [&cell] (const char* key, juce::Rectangle<int> bounds, const juce::String& text, juce::Justification justification,
                                  int colour, float height) {
        cell->addElement (DirectoryEntryCell::ElementType::Text, key, bounds, false);
        cell->setText (key, text);
        if (auto* label = cell->getLabel (key))
            label->setJustificationType (justification);
        cell->setTextColourForAllStates (key, layout::paletteColour (colour));
        cell->setFont (key, plexSans (height));
    };
    if (selected == searchPath)
    {
        const auto* folder = section < (int) sections.size() ? sections[(size_t) section].folder.get() : nullptr;
        const auto name = textOf (folder, "folderType") == "downloads" ? juce::String ("Downloads") : textOf (folder, "folderName");
        addText ("FolderName", { 0, 0, width - 12, 32 }, name, juce::Justification::centredLeft, 8, 14.3f);
        return cell;
    }
    // The line parts a bank from the one above it, so the first bank has none.
    if (section > 0)
    {
        cell->addElement (DirectoryEntryCell::ElementType::Rectangle, "Separator", { 0, 0, width - 12, 1 }, false);
        cell->setRectangleColour ("Separator", layout::paletteColour (6));
    }
    addText ("BankText", { 0, 0, 55, 32 }, "BANK " + juce::String (section + 1), juce::Justification::centred, 8, 14.3f);
    addText ("BankNum", { width - 62, 0, 50, 32 }, juce::String (section + 1), juce::Justification::centredRight, 7, 31.2f);
    return cell;
}

std::unique_ptr<velmo::layout::ListCell> GridPresetWindowViewController::makeCell (velmo::layout::NavigationList& list, const velmo::IndexPath& path)
{
    const int section = (int) path.first;
    const int rowIndex = (int) path.second;
    // findRow is const, but the new cell has to be noted in its row below. The rows belong to this
    // window, which is not const here.
    auto* row = const_cast<Row*> (findRow (section, rowIndex));
    auto* layer = getAnimationLayer();
    if (row == nullptr || layer == nullptr)
        return {};
    const bool banked = showsBanks();
    const auto selected = textOf (browserModel(), "selectedItem");
    const int width = list.getWidth();
    if (selected == searchPath || selected == downloadsPath)
        return makeDirectoryCell (list, path, *row);

    // The address: the flat slot in a bank view, the slot the preset sits in elsewhere.
    int slot = section * std::max (1, presetsPerBank()) + rowIndex;
    // In a plain view the position in the list is not the slot, so a saved preset shows its own
    // index. In a bank view the slot follows from the path: bank 2, place 3 with 8 per bank is 19.
    if (! banked && row->item != nullptr && row->item->get<bool> ("isSaved"))
        slot = intOf (row->item.get(), "index");

    auto cell = std::make_unique<DirectoryEntryCell> (path, width - 2, cellHeight, *layer);
    cell->setBackgroundInsets (6, 1);
    cell->setStateColour (0, layout::paletteColour (4));
    cell->setStateColour (1, layout::paletteColour (6));
    cell->setStateColour (2, layout::paletteColour (2));
    const auto& item = row->item;
    // Downloads and plug-in presets have no slot, so their rows get no address text.
    if (! flagOf (item.get(), "isDownloads") && ! flagOf (item.get(), "isPlugin"))
    {
        cell->addElement (DirectoryEntryCell::ElementType::Text, "PresetAddress", { 0, 0, 40, 32 }, false);
        cell->setText ("PresetAddress", slotAddress (slot, presetsPerBank(), slotLetterOffset()));
        if (auto* label = cell->getLabel ("PresetAddress"))
            label->setJustificationType (juce::Justification::centred);
        cell->setTextColourForAllStates ("PresetAddress", layout::paletteColour (10));
        cell->setFont ("PresetAddress", plexSans (16.9f));
    }
    cell->addElement (DirectoryEntryCell::ElementType::Text, "name", { selected.startsWith (pluginsPath) ? 4 : 32, 0, width - 38, 32 }, false);
    if (auto* label = cell->getLabel ("name"))
        label->setJustificationType (juce::Justification::centredLeft);
    cell->setFont ("name", plexSans (16.9f));
    cell->addElement (DirectoryEntryCell::ElementType::Text, "overwrite", { width - 100, 0, 70, 32 }, false);
    if (auto* label = cell->getLabel ("overwrite"))
        label->setJustificationType (juce::Justification::centredRight);
    cell->setTextColour ("overwrite", 0, juce::Colours::transparentBlack);
    cell->setTextColour ("overwrite", 1, juce::Colours::transparentBlack);
    cell->setTextColour ("overwrite", 2, layout::paletteColour (9));
    cell->setFont ("overwrite", plexSans (16.9f));
    cell->addElement (DirectoryEntryCell::ElementType::Image, "overwriteIcon", { width - 112, 8, 16, 16 }, false);

    // Acts on the press, so by the time a double click is reported the slot has been selected. The
    // captured indices stay right because a rebuild makes new cells.
    cell->onMouseDown = [this, section, rowIndex] (const velmo::layout::ListCell&, const juce::MouseEvent&) { selectSlot (section, rowIndex); };
    cell->setDoubleClickEnabled (true);
    cell->onDoubleClick = [this] (const velmo::layout::ListCell& clicked, const juce::MouseEvent&) { doubleClickSlot (clicked); };
    row->cell = cell.get();
    // updateSlotCell reaches the cell through the row, so the pointer has to be stored first.
    updateSlotCell (section, rowIndex);
    return cell;
}

std::unique_ptr<velmo::layout::ListCell> GridPresetWindowViewController::makeDirectoryCell (velmo::layout::NavigationList& list,
                                                                                          const velmo::IndexPath& path, Row& row)
{
    auto* layer = getAnimationLayer();
    auto* factory = getManager().getLayoutFactory();
    if (layer == nullptr || factory == nullptr)
        return {};
    auto cell = std::make_unique<layout::DirectoryCell> (path, list.getWidth() - directoryCellInset, directoryCellHeight, *layer);
    cell->loadLayout ("directoryPresetCellView.xml", *factory, juce::Identifier (getPath()), getInterpreter());
    cell->attachLayout();
    cell->applySkin();
    cell->updateLayout();

    // Rows the list has deleted since the rebuild leave their records behind.
    directoryCells.erase (std::remove_if (directoryCells.begin(), directoryCells.end(), [] (const SearchResultCell& record) { return record.cell == nullptr; }),
                          directoryCells.end());
    SearchResultCell record;
    record.cell = cell.get();
    record.owner = this;
    auto* state = directory();
    // References are resolved so that markCurrentDirectoryCells can compare this pointer with the
    // current preset's model.
    record.model = state != nullptr && row.item != nullptr ? state->resolveReference (row.item) : row.item;
    record.kind = 0;
    record.nameWidth = directoryCellNameWidth;
    directoryCells.push_back (std::move (record));
    // A row made while the list scrolls is filled at once; a reload's rows after the reload.
    if (! isRebuilding)
        bindDirectoryCell (directoryCells.back());

    if (textOf (browserModel(), "selectedItem") == downloadsPath)
    {
        const int section = (int) path.first;
        const int rowIndex = (int) path.second;
        cell->onMouseDown = [this, section, rowIndex] (const velmo::layout::ListCell&, const juce::MouseEvent&) { selectSlot (section, rowIndex); };
        cell->onKeyPressed = [this, section, rowIndex] (const velmo::layout::ListCell&, const juce::KeyPress& key) {
            // Keys other than Return are reported as not handled, so they stay available for
            // moving through the list and for the window.
            if (key.getKeyCode() != juce::KeyPress::returnKey)
                return false;
            selectSlot (section, rowIndex);
            return true;
        };
        cell->setDoubleClickEnabled (true);
        cell->onDoubleClick = [this] (const velmo::layout::ListCell& clicked, const juce::MouseEvent&) { doubleClickSlot (clicked); };
    }
    row.cell = cell.get();
    return cell;
}

void GridPresetWindowViewController::bindDirectoryCell (SearchResultCell& record)
{
    auto* factory = getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    // The window's rows are narrower than the library's: the name gives its width up to the
    // columns after it, which move along, so that the date still fits.
    if (auto* tree = record.cell != nullptr ? record.cell->getLayoutTree() : nullptr)
        if (auto name = tree->getComponent<juce::Component> ("nameLabel"))
            velmo::layout::setBoundsShiftingSiblings (*name, name->getX(), name->getY(), std::max (0, record.nameWidth), name->getHeight());
    // Comes after the name's width has been set. Without a skin there is no style to pass on.
    record.setupResultCell (skin != nullptr ? skin->getStyle ("drawableButton", "directoryBinocularsButton") : nullptr);
    if (textOf (browserModel(), "selectedItem") != downloadsPath || record.cell == nullptr)
        return;
    if (auto* tree = record.cell->getLayoutTree())
        if (auto button = tree->getComponent<velmo::layout::DrawableButton> ("contextMenuButton"))
            button->setVisible (false);
}

void GridPresetWindowViewController::markCurrentDirectoryCells()
{
    auto* state = directory();
    auto* current = state != nullptr ? state->getCurrentPresetState() : nullptr;
    const auto preset = current != nullptr ? current->getCurrentPresetModel() : nullptr;
    // Every row is set, not just the new current one, so the mark also leaves the row that had it
    // before. With no current preset no row is marked.
    for (auto& record : directoryCells)
        record.setCurrent (preset != nullptr && record.model == preset);
}

void GridPresetWindowViewController::updateSlotCell (int section, int row)
{
    const auto* found = findRow (section, row);
    auto* cell = found != nullptr ? dynamic_cast<DirectoryEntryCell*> (found->cell) : nullptr;
    if (cell == nullptr)
        return;
    const auto& item = found->item;
    // An empty row or an item that does not know the property is drawn as saved, with whatever
    // name it has. Just an item that says it is not saved gets the dimmer "Unsaved".
    const bool saved = item == nullptr || ! item->hasProperty ("isSaved") || item->get<bool> ("isSaved");
    cell->setImage ("overwriteIcon", nullptr);
    if (saved)
    {
        cell->setTextColour ("name", 0, layout::paletteColour (12));
        cell->setTextColour ("name", 1, layout::paletteColour (12));
        cell->setTextColour ("name", 2, layout::paletteColour (15));
        cell->setText ("name", textOf (item.get(), "name"));
    }
    else
    {
        cell->setTextColourForAllStates ("name", layout::paletteColour (10));
        cell->setText ("name", "Unsaved");
    }
}

// The one entry for mouse presses, arrow keys and Return on a row. Browsing loads the preset;
// save-as mode just moves the save place; editing in place first saves to the old place and then
// loads the new slot, with the edit mode kept on.
void GridPresetWindowViewController::selectSlot (int section, int row)
{
    auto* browser = browserModel();
    if (editMode || mode == 1)
    {
        // Editing in browse mode: the edit is saved where it was going, then the new slot loads.
        if (editMode && mode == 0)
        {
            // Must run before the new place is stored below, since performSave takes its target
            // from selectedSavePath.
            editModeSelectionType = EditModeSelectionType::stayInEditMode;
            performSave();
        }
        // The save place; in save-as mode nothing is sent to the unit.
        if (browser != nullptr)
            browser->set ("selectedSavePath", velmo::IndexPath { section, row }.toVar());
        updatePresetSelection();
        if (mode == 1)
            return;
    }
    const auto* found = findRow (section, row);
    auto* main = getMainStateController();
    if (found == nullptr || found->item == nullptr || main == nullptr)
        return;
    // Held by a shared pointer of its own, because a rebuild set off on the way would replace the
    // rows that found points into.
    const auto item = found->item;
    const auto name = textOf (item.get(), "name");
    const bool plugin = flagOf (item.get(), "isPlugin");
    // The name becomes the last part of a file path below, so one like "A/B" would point into
    // another folder and is refused.
    if (plugin && ! isSafeFileName (name))
    {
        VELMO_LOG_WARN ("Grid preset window: the plug-in preset name " << name.quoted() << " would leave its folder; nothing loaded");
        return;
    }

    velmo::mvc::Notification spinner;
    // The var keeps a reference count on the options and deletes them when the last holder lets
    // go. The spinner is asked for with a delay, so a load that is answered quickly need not show
    // it.
    spinner.setName ("showSpinnerNotification").setData (juce::var (new GlobalSpinnerOptions (GlobalSpinnerOptions().withDelayMs (1200))));
    sendNotification (spinner);
    // The three kinds are addressed differently: a download by its product id, a plug-in preset by
    // its file path, any other by its folder's key and its index, which is held at 0 or more.
    if (flagOf (item.get(), "isDownloads"))
        SetlistPositionMessageSender::sendUpdateDownloadsSetlist (main->getUsbController(), textOf (item.get(), "cloudProductId"));
    else if (plugin)
        SetlistPositionMessageSender::sendUpdatePluginsSetlist (main->getUsbController(), textOf (item.get(), "folderKey") + "/" + name + ".pb");
    else
        SetlistPositionMessageSender::sendUpdateSetlist (main->getUsbController(), textOf (item.get(), "folderKey"),
                                                         (std::uint32_t) std::max (0, intOf (item.get(), "index")));
    // Choosing a free slot also ends the browsing: the load is sent and the window closes.
    if (! item->hasProperty ("isSaved") || ! item->get<bool> ("isSaved"))
        closeSelf (AllowClosing::AnyLevel);
}

void GridPresetWindowViewController::doubleClickSlot (const velmo::layout::ListCell& cell)
{
    // In edit and save-as mode the window has to stay open for the save, so a double click does
    // nothing beyond its presses.
    if (editMode || mode == 1)
        return;
    auto* state = directory();
    auto* current = state != nullptr ? state->getCurrentPresetState() : nullptr;
    const auto path = cell.getIndexPath();
    // When the current preset has unsaved changes, the load of the selected row is sent again
    // before the window closes.
    if (cell.isSelected() && current != nullptr && current->isCurrentPresetDirty())
        selectSlot ((int) path.first, (int) path.second);
    closeSelf (AllowClosing::AnyLevel);
}

void GridPresetWindowViewController::scrollToCurrentPreset()
{
    // The first bank of the bank button that holds the slot: one button covers 8 slots on
    // both units and in every gig-view mode.
    auto* state = directory();
    auto* current = state != nullptr ? state->getCurrentPresetState() : nullptr;
    const auto preset = current != nullptr ? current->getCurrentPresetModel() : nullptr;
    const int perBank = presetsPerBank();
    const auto selection = getPresetsList() != nullptr ? getPresetsList()->getSelectedIndexPaths() : std::vector<velmo::IndexPath>();
    // The list must have a selection, which updatePresetSelection makes, so this does nothing when
    // the current preset is not in the folder shown. Views without banks keep their stored
    // position.
    if (preset == nullptr || perBank < 1 || ! showsBanks() || selection.empty() || selection.front().first < 0
        || textOf (preset.get(), "folderKey").isEmpty())
        return;
    const int index = std::max (0, intOf (preset.get(), "index"));
    // Rounds the slot down to a multiple of 8 before turning it into a bank. Slot 13 with 4 per
    // bank gives 8 / 4 = 2, the first bank of that button's range, though the slot itself is in
    // section 3.
    scrollToBank ((index / 8 * 8) / perBank, false);
}

void GridPresetWindowViewController::scrollToBank (int section, bool animated)
{
    auto* list = getPresetsList();
    if (list == nullptr)
        return;
    // The position of the header, so the bank's title is in view above its slots.
    const auto target = list->getCellPosition (section, -1);
    auto* factory = getManager().getLayoutFactory();
    if (! animated || factory == nullptr)
    {
        // An animation still running would move the list away again from the position set here.
        scrollAnimation.stop();
        list->setViewPosition (target);
        return;
    }
    // The lit bank goes back to the one before the last change. visibleRangeChanged then moves the
    // light along as the list passes the banks.
    if (auto* browser = browserModel())
        browser->set ("selectedBank", browser->get ("previousBank"));
    // The list is looked up again through a weak pointer, as the window can close or change its
    // view while the scroll runs. Null tells the animation that there is no list any more.
    scrollAnimation.start (factory->getAnimationManager(), *list, target, [weak = weak_from_this()]() -> velmo::layout::NavigationList* {
        auto held = weak.lock();
        auto* window = dynamic_cast<GridPresetWindowViewController*> (held.get());
        return window != nullptr ? window->getPresetsList() : nullptr;
    });
}

void GridPresetWindowViewController::visibleRangeChanged (const velmo::IndexPath& middle)
{
    // Comes before the checks below, as the position is also kept for views without banks.
    storeScrollPosition();
    auto* browser = browserModel();
    auto device = mainModel() != nullptr ? mainModel()->getSubModel ("gridDevice") : nullptr;
    const int perButton = intOf (device.get(), "numPresetBanksPerBankButton");
    if (browser == nullptr || perButton < 1 || middle.first < 0 || ! showsBanks())
        return;
    // Gives the bank button's number counted from 0: section 9 with 2 banks per button is 4, and
    // halved for the doubled banks 2, which is the third button, "9-12". It has to use the same
    // factors as updateBankButtons and scrollToBank.
    int bank = (int) middle.first / perButton;
    if (hasModeWithPreset())
        bank /= 2;
    browser->set ("selectedBank", bank);
}

//==============================================================================
void GridPresetWindowViewController::animateEditValue (const juce::Identifier& name, int& generation, float from, float to,
                                                       std::function<void (GridPresetWindowViewController&, float)> store)
{
    // The animation runs 0 to 1 and is mapped onto the values; a newer animation of the same
    // value (or a stop, which reports the start) makes an older one's callbacks do nothing.
    const int mine = ++generation;
    // Worked out from the reference's address, so generation has to be an element of
    // animationGenerations. The callbacks keep this number and not the reference, since they may
    // run after the window is gone.
    const auto slot = static_cast<size_t> (&generation - animationGenerations.data());
    const std::weak_ptr<velmo::mvc::ViewController> weak = weak_from_this();
    const auto reach = [weak, store, slot, mine, from, to] (float t) {
        auto held = weak.lock();
        if (held == nullptr)
            return;
        auto* window = dynamic_cast<GridPresetWindowViewController*> (held.get());
        if (window == nullptr)
        {
            VELMO_LOG_ERROR ("CANNOT CAST CONTROLLER TO TYPE " << defaultChildType);
            return;
        }
        // A later animation of the same value has raised the counter, or a stop has; this one's
        // values no longer count.
        if (window->animationGenerations[slot] != mine)
            return;
        store (*window, lerp (from, to, t));
        window->layoutEditState();
    };
    // With nothing to change, or no layer to run on, the end value is stored directly through the
    // same path: lerp at 1 gives the target, and the layout follows.
    if (from == to || getAnimationLayer() == nullptr)
    {
        reach (1.0f);
        return;
    }
    auto animation = unitAnimation (name, editAnimationMs, editEase);
    animation.onValue = reach;
    animateView (animation);
}

void GridPresetWindowViewController::widenChosenInstrument()
{
    const auto chosen = textOf (browserModel(), "instrument");
    for (int i = 0; i < numInstruments; ++i)
    {
        instrumentExpansion[(size_t) i] = chosen == instrumentNames[i] ? 1.0f : 0.0f;
        // Slot 0 of the counters belongs to the edit progress, so instrument i uses slot i + 1.
        // Raising it ends an animation that would move the value away again.
        ++animationGenerations[(size_t) i + 1];
    }
}

void GridPresetWindowViewController::animateEditProgress (float to)
{
    // Starts from where the progress is now, so a cancel at 0.4 closes from 0.4 and does not jump
    // to fully open first.
    animateEditValue (to > 0.5f ? "editPresetAnimation01" : "editPresetAnimation10", animationGenerations[0], editProgress, to,
                      [] (GridPresetWindowViewController& window, float value) { window.editProgress = value; });
}

void GridPresetWindowViewController::animateInstrument (const juce::String& instrument, bool widen)
{
    const int index = instrumentIndex (instrument) - 1;
    // No instrument and an unknown name both end up below 0 here and have no button to move.
    if (index < 0)
        return;
    const float target = widen ? 1.0f : 0.0f;
    auto& generation = animationGenerations[(size_t) index + 1];
    if (instrumentExpansion[(size_t) index] == target)
    {
        ++generation; // one on its way the other way stays where it is
        return;
    }
    animateEditValue (instrument + (widen ? "InstrumentSelect" : "InstrumentDeselect"), generation, instrumentExpansion[(size_t) index], target,
                      [index] (GridPresetWindowViewController& window, float value) { window.instrumentExpansion[(size_t) index] = value; });
}

// Presets that cannot be saved in place are refused, under the same rule that disables the edit
// button. The call does nothing when an edit is already on.
void GridPresetWindowViewController::enterEditMode()
{
    auto* state = directory();
    auto* current = state != nullptr ? state->getCurrentPresetState() : nullptr;
    if (editMode || current == nullptr || current->getCurrentPresetModel() == nullptr || current->isCurrentPresetFactory()
        || current->isCurrentPresetInCloudFolder() || current->isCurrentPresetPluginPreset())
        return;
    if (editProgress != 1.0f)
        animateEditProgress (1.0f);
    // Set before the refreshes, since the selection, the overlays and the tree all read it. The
    // tree is the costliest to get wrong: built with the old value it would still offer places
    // that cannot be saved to.
    editMode = true;
    layoutEditState();
    updatePresetSelection();
    updateEditOverlays();
    updateBrowserTreeView();
    updateSaveButton();
}

// Turns the stored save place into a folder, an item and a slot number. In a bank view { 1, 5 }
// with 8 per bank is slot 13. In a plain view the index is -1, as a row's position there is no
// slot, and performSave turns such a target away.
std::optional<GridPresetWindowViewController::SaveTarget> GridPresetWindowViewController::getSaveTarget() const
{
    const auto path = velmo::IndexPath::fromVar (browserModel() != nullptr ? browserModel()->get ("selectedSavePath") : juce::var());
    if (path.first < 0 || path.second < 0 || sections.empty())
        return std::nullopt;
    if (showsBanks())
    {
        const int perBank = presetsPerBank();
        if (perBank < 1)
            return std::nullopt;
        const auto flat = (size_t) path.first * (size_t) perBank + (size_t) path.second;
        const auto& rows = sections.front().rows;
        if (flat >= rows.size())
            return std::nullopt;
        return SaveTarget { rows[flat].folder, rows[flat].item, (int) flat };
    }
    if ((size_t) path.first >= sections.size() || (size_t) path.second >= sections[(size_t) path.first].rows.size())
        return std::nullopt;
    const auto& row = sections[(size_t) path.first].rows[(size_t) path.second];
    return SaveTarget { row.folder, row.item, -1 };
}

void GridPresetWindowViewController::updateSaveButton()
{
    auto save = findInView ("saveButton");
    if (save == nullptr)
        return;
    auto editor = findInView<layout::MalvorNameTextEditor> ("presetNameEditor");
    const auto target = getSaveTarget();
    const auto folderName = target.has_value() ? textOf (target->folder.get(), "folderName") : juce::String();
    // All parts have to hold: a name long enough, a target with a real slot, and a folder that is
    // named and is neither of the two that take no user presets. It depends on the name, the save
    // place and the rows, and is called after each of them changes.
    save->setEnabled (editor != nullptr && editor->isNameLongEnough() && target.has_value() && target->index >= 0 && folderName.isNotEmpty()
                      && folderName != "Factory Presets" && folderName != "Downloads");
}

void GridPresetWindowViewController::updateEditOverlays()
{
    // Editing in place closes the tree and the bank buttons, leaving the list itself in use.
    // Save-as mode keeps them open, since the user still has to find the place to save to.
    const bool open = ! editMode || mode == 1;
    for (const char* name : { "presetsBrowser", "banksView" })
        if (auto component = findInView (name))
            component->setEnabled (open);
    setComponentVisible ("presetsBrowserDisabledOverlay", ! open);
    setComponentVisible ("banksViewDisabledOverlay", ! open);
}

// The browser model holds the instrument being chosen, apart from the preset's own. Copying it
// here starts or resets that choice; the observer moves the buttons, and saveToSlot sends the
// value from the model.
void GridPresetWindowViewController::copyCurrentInstrument()
{
    auto* state = directory();
    auto* current = state != nullptr ? state->getCurrentPresetState() : nullptr;
    const auto preset = current != nullptr ? current->getCurrentPresetModel() : nullptr;
    if (auto* browser = browserModel(); browser != nullptr && preset != nullptr)
        browser->set ("instrument", textOf (preset.get(), "instrument"));
}

void GridPresetWindowViewController::focusNameEditor()
{
    auto editor = findInView<layout::MalvorNameTextEditor> ("presetNameEditor");
    // A component that is not on screen cannot take the keyboard focus.
    if (editor == nullptr || ! editor->isShowing())
        return;
    editor->grabKeyboardFocus();
    editor->selectAll();
}

void GridPresetWindowViewController::performSave()
{
    if (! editMode)
        return;
    auto editor = findInView<layout::MalvorNameTextEditor> ("presetNameEditor");
    const auto name = editor != nullptr ? editor->getCleanText() : juce::String();
    const auto target = getSaveTarget();
    // Checked here as well as for the button, because selectSlot calls this without looking at the
    // button. Nothing is saved and the mode stays as it is.
    if (name.isEmpty() || ! target.has_value() || target->index < 0 || target->folder == nullptr)
        return;
    const auto folder = target->folder;
    const int index = target->index;
    if (auto* array = dynamic_cast<velmo::mvc::ArrayModelNode*> (folder.get()))
    {
        // The unchecked access needs the bound tested first. A slot past the end counts as free.
        const auto slot = index < array->getNumItems() ? array->getItemUnchecked (index) : nullptr;
        // The question comes up just in save-as mode and for a slot that is taken.
        if (mode == 1 && flagOf (slot.get(), "isSaved"))
        {
            auto* state = directory();
            auto* current = state != nullptr ? state->getCurrentPresetState() : nullptr;
            const auto preset = current != nullptr ? current->getCurrentPresetModel() : nullptr;
            // The slot holds the current preset itself, so saving replaces it with its own edit
            // and no question is needed.
            if (preset != nullptr && textOf (preset.get(), "key") == textOf (slot.get(), "key"))
            {
                saveToSlot (folder, index, name, editModeSelectionType);
                return;
            }
            // Another preset is in the way: the user decides, and the save takes the selection
            // type that holds when the answer comes.
            const std::weak_ptr<velmo::mvc::ViewController> weak = weak_from_this();
            MalvorDialogViewController::showYesCancelAlert (
                *this, "Overwrite Preset", "ARE YOU SURE?",
                juce::String ("This will overwrite selected preset '%p1'.").replace ("%p1", textOf (slot.get(), "name")),
                [weak, folder, index, name] {
                    // The folder, index and name are those from when the question was asked, so
                    // the answer applies to that slot even if the selection has moved. A window
                    // that has closed meanwhile saves nothing.
                    if (auto held = std::dynamic_pointer_cast<GridPresetWindowViewController> (weak.lock()))
                        held->saveToSlot (folder, index, name, held->editModeSelectionType);
                },
                {}, {}, {});
            // The save now waits for the answer. Going on would write the preset without it.
            return;
        }
    }
    saveToSlot (folder, index, name, editModeSelectionType);
}

// Leaves or keeps the edit mode, refreshes the views for it and sends the file to the unit. It
// does not wait for the unit: the new name is shown at once.
void GridPresetWindowViewController::saveToSlot (const std::shared_ptr<velmo::mvc::ModelNode>& folder, int index, const juce::String& name,
                                                 EditModeSelectionType selectionType)
{
    if (selectionType == EditModeSelectionType::leaveEditMode)
    {
        animateEditProgress (0.0f);
        layoutEditState();
    }
    // Set before the refreshes below, which read it: the overlays open and the tree gets its
    // browsing entries back when the edit ends.
    editMode = selectionType == EditModeSelectionType::stayInEditMode;
    updateEditOverlays();
    updateBrowserTreeView();
    // The rows lose their edit frames now, not when the unit answers (which it may never do).
    if (! editMode)
        updatePresetSelection();

    usb::FileData data;
    data.name = name;
    data.index = index;
    if (auto* browser = browserModel())
        data.instrument = velmo::mvc::indexOfEnumValue (browser->getPropertyDefinition ("instrument"), browser->get ("instrument"));

    velmo::mvc::Notification spinner;
    spinner.setName ("showSpinnerNotification").setData (juce::var (new GlobalSpinnerOptions (GlobalSpinnerOptions().withDelayMs (500))));
    sendNotification (spinner);
    if (auto* main = getMainStateController())
        FileMessageSender::addUserFile (main->getUsbController(), 0, textOf (folder.get(), "folderKey"), data);
    if (auto label = findInView<velmo::layout::TextLabel> ("presetNameLabel"))
        label->setText (name, juce::dontSendNotification);
    // The name editor is on its way out and would take the keys with it. The mask gets them so
    // that Escape still reaches the window.
    if (! editMode)
        focusMask();
}

void GridPresetWindowViewController::performCancel()
{
    if (! editMode)
        return;
    // Such a window was never used for browsing, so there is no earlier state to go back to, and
    // cancelling closes it.
    if (openedInEditMode)
    {
        closeSelf (AllowClosing::AnyLevel);
        return;
    }
    auto* state = directory();
    auto* current = state != nullptr ? state->getCurrentPresetState() : nullptr;
    const auto preset = current != nullptr ? current->getCurrentPresetModel() : nullptr;
    if (auto editor = findInView<layout::MalvorNameTextEditor> ("presetNameEditor"))
        editor->setText (preset != nullptr ? textOf (preset.get(), "name") : textOf (mainModel(), "downloadedPresetName"), true);
    animateEditProgress (0.0f);
    // Cleared before the calls below. updatePresetHeader puts the stored name back into the editor
    // just when no edit is on, the tree offers its full set of entries again, and
    // updatePresetSelection marks the current preset and makes its slot the save place.
    editMode = false;
    updateBrowserTreeView();
    updatePresetHeader();
    // Drops an instrument picked during the edit by taking the preset's own again.
    copyCurrentInstrument();
    updatePresetSelection();
    layoutEditState();
    updateEditOverlays();
    focusMask();
}
} // namespace velmo::malvor::common
