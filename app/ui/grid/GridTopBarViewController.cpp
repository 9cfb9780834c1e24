/*
 * Keeps the bar above the grid in step with the current preset, gig view mode and auditioning
 * state, and turns its clicks and menu choices into calls on the state controllers. Little is
 * cached: the refresh methods read the controllers and models afresh and write the result into
 * named view components. They run from model observers, from preset notifications and in one full
 * pass when the view appears. The observed preset model is shared state that must be swapped
 * whenever the current preset changes. Missing controllers, models and components are tolerated,
 * usually by leaving the display or state as it was.
 */
#include "app/ui/grid/GridTopBarViewController.h"

#include "app/directory/DirectoryItem.h"
#include "app/directory/DirectoryUtils.h"
#include "app/modelRepo/Model.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "app/state/CurrentPresetStateController.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/GridStateController.h"
#include "app/state/IGigViewModeStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/UpdateModelsFavoriteStateTask.h"
#include "app/ui/directory/DirectoryModals.h"
#include "app/ui/gigview/GigviewHybridModeViewController.h"
#include "app/ui/grid/GridPresetWindowViewController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/MalvorAddRemoveToFavoritesMenuItem.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/FlexContainer.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"

namespace velmo::malvor::common
{
namespace
{
    using Options = velmo::mvc::ModalWrapperControllerOptions;
    using Mode = IGigViewModeStateController::Mode;
    using TextItem = velmo::layout::MultiTextLabel::TextItem;

    // Indexed by a preset's position in its bank, so numSceneLetters must equal the string's
    // length for the bounds check in bankPrefix to hold.
    constexpr const char* sceneLetters = "ABCDEFGH";
    constexpr int numSceneLetters = 8;

    // Accepts a null node so that callers can pass the end of a chain of lookups unchecked. A null
    // node and an absent property both give an empty string.
    juce::String textOf (const velmo::mvc::ModelNode* node, const char* property)
    {
        return node != nullptr && node->hasProperty (property) ? node->get (property).toString() : juce::String();
    }

    // An absent property counts as false, so a flag has to be set explicitly to take effect.
    bool flagOf (const velmo::mvc::ModelNode* node, const char* property)
    {
        const auto value = node != nullptr ? node->get (property) : juce::var();
        return ! value.isVoid() && static_cast<bool> (value);
    }

    // Absent values become 0, which callers cannot tell from a stored 0. A preset without an
    // "index" is therefore read as slot 0, and a missing footswitch count makes bankPrefix return
    // nothing.
    int intOf (const velmo::mvc::ModelNode* node, const char* property)
    {
        const auto value = node != nullptr ? node->get (property) : juce::var();
        return value.isVoid() ? 0 : static_cast<int> (value);
    }

    // The colour is an index into the application palette, not an ARGB value; it is resolved here,
    // when the run is built.
    TextItem run (const juce::String& text, int colour, int style)
    {
        TextItem item;
        item.text = text;
        item.colour = layout::paletteColour (colour);
        item.fontStyle = (std::int16_t) style;
        item.fontHeight = -1.0f;
        return item;
    }

    // Looked up anew on each call and null while there is no main state controller, so the result
    // must be checked before use.
    DirectoryStateController* directory()
    {
        auto* main = getMainStateController();
        return main != nullptr ? main->getDirectoryStateController() : nullptr;
    }

    ICurrentPresetState* currentPresetState()
    {
        auto* state = directory();
        return state != nullptr ? state->getCurrentPresetState() : nullptr;
    }

    // Null both when the state controllers are missing and when the controller itself reports no
    // current preset.
    std::shared_ptr<velmo::mvc::ModelNode> currentPreset()
    {
        auto* current = currentPresetState();
        return current != nullptr ? current->getCurrentPresetModel() : nullptr;
    }
} // namespace

//==============================================================================
juce::String GridTopBarViewController::bankPrefix (int index, int presetsPerBank, int letterOffset)
{
    // A unit that names no footswitches, or more per row than there are letters, gets no prefix.
    if (presetsPerBank < 1 || index < 0)
        return {};
    // The remainder picks the letter and the quotient the bank, counted from 1. With 4 presets per
    // bank, index 5 gives 5 % 4 = 1 and 5 / 4 + 1 = 2, so "2B "; a letter offset of 4 moves the
    // position to 5 and gives "2F ".
    const int position = index % presetsPerBank + letterOffset;
    // The offset can push the position past the last letter even when the bank size fits. With 8
    // per bank and an offset of 4, index 3 still gives "1H ", but index 4 lands on 8 and gets no
    // prefix.
    if (position < 0 || position >= numSceneLetters)
        return {};
    return juce::String (index / presetsPerBank + 1) + juce::String::charToString ((juce::juce_wchar) sceneLetters[position]) + " ";
}

// Takes the last path segment and drops its final extension: "Bank/Lead.v2.abc" becomes "Lead.v2".
// A key without a slash is treated as a bare file name.
juce::String GridTopBarViewController::pluginPresetName (const juce::String& key)
{
    auto name = key.fromLastOccurrenceOf ("/", false, true);
    if (name.containsChar ('.'))
        name = name.upToLastOccurrenceOf (".", false, true);
    return name;
}

// Steps through the list cyclically: for {1, 3, 5}, 3 leads to 5 and 5 wraps to 1. A current mode
// that is not listed gives no result, which also covers an empty list, so front() is reached just
// when there is an element.
std::optional<int> GridTopBarViewController::nextMode (const std::vector<int>& modes, int current)
{
    const auto found = std::find (modes.begin(), modes.end(), current);
    if (found == modes.end())
        return std::nullopt;
    const auto next = std::next (found);
    return next == modes.end() ? modes.front() : *next;
}

// Matches "User" as a whole path segment at the start, middle or end of the key. "A/User/Lead"
// qualifies, while "Users/Lead" and "PowerUser/Lead" do not; the comparison is case-sensitive.
bool GridTopBarViewController::isUserPluginKey (const juce::String& key)
{
    return key.startsWith ("User/") || key.contains ("/User/") || key.endsWith ("/User") || key == "User";
}

bool GridTopBarViewController::isFavouriteEntryFor (const juce::String& presetKey, const juce::String& folderKey, const juce::String& name)
{
    // An entry with neither folder nor name would otherwise be compared as the bare string "/".
    if (presetKey.isEmpty() || (folderKey.isEmpty() && name.isEmpty()))
        return false;
    const auto wanted = folderKey + "/" + name;
    if (presetKey == wanted)
        return true;
    // A stored preset's key carries its file's extension after the name.
    const auto last = presetKey.fromLastOccurrenceOf ("/", false, false);
    // The dot is looked for in the last segment alone, so one in a folder name is not taken for an
    // extension. "Rock/Lead.abc" matches folder "Rock" with name "Lead", whereas "v1.2/Lead" is
    // not cut at all.
    return last.containsChar ('.') && presetKey.upToLastOccurrenceOf (".", false, false) == wanted;
}

//==============================================================================
GridTopBarViewController::GridTopBarViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                    const juce::Identifier& identifier, const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile)
{
    // Resolved once, at construction. If there is no main model yet, gridModel stays null and
    // connectToModel registers no grid observers.
    if (auto* main = mainModel())
        gridModel = main->getSubModel<velmo::mvc::ArrayModelNode> ("grid");
}

GridTopBarViewController::GridTopBarViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                    const juce::Identifier& identifier, const juce::String& viewFile,
                                                    std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    if (auto* main = mainModel())
        gridModel = main->getSubModel<velmo::mvc::ArrayModelNode> ("grid");
}

GridTopBarViewController::~GridTopBarViewController() = default;

GridStateController* GridTopBarViewController::gridState() const
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getGridStateController() : nullptr;
}

IGigViewModeStateController* GridTopBarViewController::gigViewModes() const
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getGigViewModeStateController() : nullptr;
}

velmo::mvc::ModelNode* GridTopBarViewController::mainModel() const
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getMainModel() : nullptr;
}

template <typename T>
std::shared_ptr<T> GridTopBarViewController::find (const juce::String& name) const
{
    // Refreshes can be triggered by model changes before the view is loaded. Returning null here
    // lets the update methods skip their components instead of touching a missing tree.
    if (! isViewLoaded() || getView() == nullptr || getView()->getTree() == nullptr)
        return nullptr;
    return getView()->getTree()->template getComponent<T> (name);
}

//==============================================================================
void GridTopBarViewController::registerActions()
{
    // The menu methods receive a name rather than a component, and look the button up again to
    // anchor the popup to it.
    const auto sourceName = [] (const ActionArguments& arguments) {
        return arguments.source != nullptr ? arguments.source->getName() : juce::String();
    };
    registerAction ("showModeContextMenu", [this, sourceName] (const ActionArguments& arguments) { showModeContextMenu (sourceName (arguments)); });
    registerAction ("modeAction", [this] (const ActionArguments&) { selectNextMode(); });
    registerAction ("showGridMenu", [this, sourceName] (const ActionArguments& arguments) { showGridMenu (sourceName (arguments)); });
    // Just the sign of the step is used by selectAdjacentPreset, so passing 2 would not move two
    // presets.
    registerAction ("selectNextPreset", [this] (const ActionArguments&) { selectAdjacentPreset (1); });
    registerAction ("selectPrevPreset", [this] (const ActionArguments&) { selectAdjacentPreset (-1); });
    registerAction ("savePreset", [this] (const ActionArguments&) {
        if (auto* grid = gridState())
            grid->savePreset();
    });
    registerAction ("showPresetDialog", [this] (const ActionArguments&) { GridPresetWindowViewController::togglePresetWindow (*this, false, false, 0); });
    registerAction ("switchPage", [this] (const ActionArguments& arguments) {
        if (arguments.source == nullptr)
            return;
        // The clicked button's node tag is sent as the page number, so the tags in the view must
        // agree with the pages 0 and 1 that updateSelectedPageButtons compares against.
        if (auto* modes = gigViewModes())
            modes->sendSelectedPage ((int) getNodeTag (*arguments.source));
        // Re-reads the page from the model directly, so the toggles are also corrected when the
        // click leaves "gigviewSelectedPage" unchanged and its observer has nothing to report.
        updateSelectedPageButtons();
    });
    registerAction ("switchAddRemoveToFavorites", [this] (const ActionArguments&) { toggleCurrentPresetFavourite(); });
}

void GridTopBarViewController::viewDidLoad()
{
    // The callback captures this, so the registration must not outlive the controller's view;
    // viewDidUnload removes it.
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotifications ({ "currentPresetDidChangeNotification", "currentPresetDirtyChangedNotification" })
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var&) {
                                     // Either notification may arrive with a different preset
                                     // model in place, so the property observer is moved across
                                     // first. The label and button then query the state controller
                                     // themselves and do not depend on currentPresetModel.
                                     updateCurrentPreset();
                                     updatePresetLabel();
                                     updateSaveButton();
                                 }));
}

void GridTopBarViewController::viewDidUnload() { removeAllNotificationObservers(); }

void GridTopBarViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    updateSaveButton();
    updatePresetLabel();
    updateAuditioningLabel();
    updatePageButtonsVisibility();
    updateSelectedPageButtons();
    updateModeButton();
    // Changing the visibility of children does not change the container's size, so resized() is
    // called by hand to have it lay them out again.
    if (auto flex = find<velmo::layout::FlexContainer> ("gridTopBarViewFlexContainer"))
        flex->resized();
}

// updateModeButton positions its images in code, so it is repeated after a layout pass, which may
// have put them elsewhere.
void GridTopBarViewController::viewDidLayout() { updateModeButton(); }

void GridTopBarViewController::connectToModel()
{
    if (auto* main = mainModel())
    {
        registerPropertyObserver (ModelObservation::ofProperties (*main, { "selectedMode" }, [this] { updateModeButton(); }));
        // The available modes affect more than the mode button: they also select the bank size and
        // letter offset used for the preset label's prefix.
        registerPropertyObserver (ModelObservation::ofProperties (*main, { "availableModes" }, [this] {
            updateModeButtonAsync.trigger (*this);
            updatePresetLabel();
        }));
        registerPropertyObserver (ModelObservation::ofProperties (*main, { "gigviewSelectedPage" }, [this] { updateSelectedPageButtons(); }));
    }
    if (gridModel != nullptr)
    {
        registerPropertyObserver (ModelObservation::ofProperties (*gridModel, { "presetLoaded" }, [this] {
            // The observer fires for both values of the flag; the button is refreshed once a
            // preset has finished loading and not when the flag is cleared.
            if (flagOf (gridModel.get(), "presetLoaded"))
                updateSaveButton();
        }));
        registerPropertyObserver (ModelObservation::ofProperties (*gridModel, { "auditioningModel" }, [this] { updateAuditioningLabel(); }));
    }
    // Attaches to the preset that is already current, which would otherwise go unobserved until
    // the next preset notification.
    updateCurrentPreset();
}

void GridTopBarViewController::updateCurrentPreset()
{
    // The old observers have to go before the pointer is replaced, because afterwards the old
    // model can no longer be reached from here. This matters for an unchanged model too: a
    // dirty-state notification brings the same preset back, and registering again without removal
    // would stack observers.
    if (currentPresetModel != nullptr)
        removeModelObservers (currentPresetModel.get());
    currentPresetModel = currentPreset();
    if (currentPresetModel != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*currentPresetModel, { "name", "isSaved" }, [this] {
            updatePresetLabel();
            updateSaveButton();
        }));
}

//==============================================================================
void GridTopBarViewController::updatePresetLabel()
{
    // Composes the label from one of three sources, tested in this order: plug-in preset, cloud
    // folder, setlist folder. If the first two are both reported, the plug-in naming wins.
    auto* current = currentPresetState();
    auto label = find<velmo::layout::MultiTextLabel> ("presetLabel");
    if (current == nullptr || label == nullptr)
        return;
    const auto folder = current->getCurrentPresetFolder();
    const bool cloud = current->isCurrentPresetInCloudFolder();
    const bool plugin = current->isCurrentPresetPluginPreset();
    // With no source to name the preset from, the previous text is kept.
    if (folder == nullptr && ! cloud && ! plugin)
        return;

    // Cleared before the remaining early returns, so that a missing preset, an index out of range
    // or an empty slot leaves a blank label and not the previous preset's name.
    label->clearTextItems();
    const auto preset = current->getCurrentPresetModel();
    if (preset == nullptr)
        return;

    juce::String prefix, name;
    bool unsaved = false;
    if (plugin)
    {
        prefix = "-- ";
        // The name comes from the key's file name, not from the model's "name" property.
        name = pluginPresetName (textOf (preset.get(), "key"));
    }
    else if (cloud)
    {
        prefix = "-- ";
        auto* state = directory();
        // The current preset is matched by product id against the cloud folder's items to get the
        // listed name. Without a match, the fallbacks are the main model's "downloadedPresetName"
        // and then the name of the program loaded in the grid.
        auto root = state != nullptr ? state->getCloudPresetsRootFolder() : nullptr;
        const auto productId = textOf (preset.get(), "cloudProductId");
        auto found = root != nullptr ? root->findListItemWithIndex ([&productId] (const std::shared_ptr<velmo::mvc::ModelNode>& item) {
            return textOf (item.get(), "cloudProductId") == productId;
        })
                                     : std::nullopt;
        if (found.has_value())
            name = textOf (found->second.get(), "name");
        else if (auto downloaded = textOf (mainModel(), "downloadedPresetName"); downloaded.isNotEmpty())
            name = downloaded;
        else if (auto* grid = gridState(); grid != nullptr && grid->getProgram() != nullptr)
            name = textOf (grid->getProgram().get(), "name");
    }
    else
    {
        const int index = intOf (preset.get(), "index");
        // getItemUnchecked needs an index within the folder, and the preset's stored index may not
        // fit the folder's present size.
        if (index < 0 || folder == nullptr || index >= folder->getNumItems())
            return;
        auto slot = folder->getItemUnchecked (index);
        if (slot == nullptr)
            return;
        // The displayed name is taken from the folder's slot, not from the current preset model.
        name = textOf (slot.get(), "name");
        auto* main = mainModel();
        auto scenes = main != nullptr ? main->getSubModel ("scenes") : nullptr;
        const int perRow = intOf (scenes.get(), "numFootswitchesPerRow");
        auto* modes = gigViewModes();
        // The bank size follows what the footswitches can select. With 4 per row, 8 in total and
        // index 9, no preset mode gives banks of 8 and "2B "; a mode with presets gives banks of 4
        // and "3B "; if one also ends in presets, the offset of 4 makes it "3F ".
        const int perBank = modes != nullptr && modes->hasAvailableModeWithPreset() ? perRow : intOf (scenes.get(), "numFootswitches");
        const int offset = modes != nullptr && modes->hasAvailableModeEndingInPreset() ? perRow : 0;
        prefix = bankPrefix (index, perBank, offset);
        // A slot that lacks the property counts as saved; an explicit false is needed to replace
        // its name.
        if (slot->hasProperty ("isSaved") && ! slot->get<bool> ("isSaved"))
        {
            name = "Unsaved";
            unsaved = true;
        }
    }

    const bool dirty = current->isCurrentPresetDirty();
    // The dirty state changes the style of the name and adds an asterisk run in the same style,
    // while an unsaved slot's name takes the prefix's colour.
    std::vector<TextItem> runs { run (prefix, 10, 1), run (name, unsaved ? 10 : 14, dirty ? 5 : 1) };
    if (dirty)
        runs.push_back (run ("*", 14, 5));
    label->setTextItems (runs);
}

void GridTopBarViewController::updateSaveButton()
{
    auto button = find<velmo::layout::DrawableButton> ("savePresetButton");
    if (button == nullptr)
        return;
    auto* current = currentPresetState();
    // Factory and plug-in presets cannot be overwritten in place, matching the disabled "Save
    // Preset" entry in fillGridMenu. This choice affects the style and tooltip here; the button's
    // action remains savePreset in both cases.
    const bool saveAs = current != nullptr && (current->isCurrentPresetFactory() || current->isCurrentPresetPluginPreset());
    auto* factory = getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    // Without a skin or a matching style the button keeps its present look, but the tooltip below
    // is still updated.
    if (auto style = skin != nullptr ? skin->getStyle ("drawableButton", saveAs ? "savePresetAsButton" : "savePresetButton") : nullptr)
        button->setStyle (*style);
    button->setTooltip (saveAs ? "Save as" : "Save preset");
}

void GridTopBarViewController::updateAuditioningLabel()
{
    auto* grid = gridState();
    const bool auditioning = grid != nullptr && grid->isAuditioning();
    // Done ahead of the early return so that the mask is hidden again when auditioning ends.
    if (auto mask = find<velmo::layout::View> ("auditioningMask"))
        mask->setVisible (auditioning);
    if (! auditioning)
        return;

    auto* main = mainModel();
    auto repository = main != nullptr ? main->getSubModel<modelRepo::Repository> ("modelRepoRepository") : nullptr;
    auto replaced = repository != nullptr ? repository->getModel (intOf (gridModel.get(), "modelToReplace")) : nullptr;
    auto* subCategory = replaced != nullptr ? replaced->getSubCategory() : nullptr;
    // The leading space separates the model name from the subcategory name in front of it; without
    // a model the string stays empty and the closing bracket follows directly.
    juce::String replacing = replaced != nullptr ? " " + textOf (replaced.get(), "name") : juce::String();
    // For captures the useful name is that of the capture file, so it replaces the model's own
    // name and is looked up by "captureKeyToReplace".
    if (subCategory != nullptr && subCategory->isCapture())
    {
        auto* state = directory();
        auto capture = state != nullptr ? state->findLocalOrDownloadedVC (textOf (gridModel.get(), "captureKeyToReplace")) : nullptr;
        // The fallback starts with a colon and no space because it is joined straight onto the
        // subcategory name: "Capture" would read "(Replacing Capture: Missing Capture)".
        replacing = capture != nullptr ? " " + textOf (capture.get(), "name") : juce::String (": Missing Capture");
    }
    if (auto label = find<velmo::layout::MultiTextLabel> ("auditioningLabel"))
        label->setTextItems ({ run ("Auditioning. ", 12, 5),
                               run ("Press Esc to cancel or Enter to accept. (Replacing " + textOf (subCategory, "name") + replacing + ")", 9, 5) });
}

void GridTopBarViewController::updateModeButton()
{
    auto* modes = gigViewModes();
    if (modes == nullptr)
        return;
    // The order preset, stomp, scene is shared with the arrays shown and first below, which are
    // read with the same index; reordering one means reordering all three.
    const std::pair<const char*, bool> images[] { { "presetImage", modes->hasPresetPart() },
                                                  { "stompImage", modes->hasStompPart() },
                                                  { "sceneImage", modes->hasScenePart() } };
    if (modes->isSingleMode())
    {
        const bool shown[] { modes->isPresetMode(), modes->isStompMode(), modes->isSceneMode() };
        for (size_t i = 0; i < 3; ++i)
            if (auto image = find<velmo::layout::DrawableImage> (images[i].first))
            {
                image->setVisible (shown[i]);
                // Moves the image horizontally but keeps its height in the bar and its size. An
                // 18-pixel-wide image at 21 spans 21 to 39, centred on 30, the midpoint of the
                // pair of positions used for two-part modes.
                image->setTopLeftPosition (21, image->getY());
            }
        return;
    }
    // Which part of a two-part mode comes first.
    const bool presetFirst = modes->isPresetSceneMode() || modes->isPresetStompMode();
    const bool sceneFirst = modes->isScenePresetMode() || modes->isSceneStompMode();
    const bool stompFirst = modes->isStompPresetMode() || modes->isStompSceneMode();
    const bool first[] { presetFirst, stompFirst, sceneFirst };
    for (size_t i = 0; i < 3; ++i)
        if (auto image = find<velmo::layout::DrawableImage> (images[i].first))
        {
            image->setVisible (images[i].second);
            // The leading part goes to x = 7 and the others to x = 35. In a scene-preset mode the
            // scene image sits left and the preset image right; the stomp image also gets x = 35,
            // which does no harm while it is hidden.
            image->setBounds (first[i] ? 7 : 35, 7, 18, 18);
        }
}

void GridTopBarViewController::updatePageButtonsVisibility()
{
    // A missing flag or main model hides the page buttons.
    const bool visible = flagOf (mainModel(), "gigviewPagesVisible");
    for (const char* name : { "pageButton1", "pageButton2" })
        if (auto button = find<juce::Button> (name))
            button->setVisible (visible);
}

void GridTopBarViewController::updateSelectedPageButtons()
{
    // A missing property reads as 0 and so selects the first button, while a page other than 0 or
    // 1 leaves both buttons off.
    const int page = intOf (mainModel(), "gigviewSelectedPage");
    // Notifications are suppressed because the toggle mirrors the model here; sending them could
    // pass for a click and send the page again.
    if (auto button = find<juce::Button> ("pageButton1"))
        button->setToggleState (page == 0, juce::dontSendNotification);
    if (auto button = find<juce::Button> ("pageButton2"))
        button->setToggleState (page == 1, juce::dontSendNotification);
}

//==============================================================================
void GridTopBarViewController::selectAdjacentPreset (int step)
{
    // The unit's own stepping: plug-in folder, downloads in the browser's order, or the setlist
    // slot one away (wrapping at the slot type's 8 bits), each under the spinner.
    if (auto* grid = gridState())
        grid->recallAdjacentPreset (step < 0);
}

void GridTopBarViewController::selectNextMode()
{
    auto* modes = gigViewModes();
    if (modes == nullptr)
        return;
    // Copied to plain integers because nextMode and the selected mode both work with int values.
    std::vector<int> available;
    for (const auto mode : modes->getAvailableModes())
        available.push_back ((int) mode);
    // Nothing is sent when the selected mode is not among the available ones. The button is not
    // redrawn here; that is left to the "selectedMode" observer.
    if (const auto next = nextMode (available, modes->getSelectedMode()))
        modes->sendSelectedMode (*next);
}

void GridTopBarViewController::showModeContextMenu (const juce::String& buttonName)
{
    auto button = find<velmo::layout::TextButton> (buttonName);
    if (button == nullptr)
        return;
    const auto options = getDefaultMenuOptions().withTargetComponent (button.get()).withTargetScreenArea (button->getScreenBounds());
    showMenu (options, "malvorMenu", [this] (juce::PopupMenu& menu) { fillModeMenu (menu); }, {});
}

void GridTopBarViewController::fillModeMenu (juce::PopupMenu& menu)
{
    // A menu item runs when the user picks it, by which time the controller may have been
    // destroyed. The weak pointer is checked before this is used.
    const std::weak_ptr<velmo::mvc::ViewController> weak = weak_from_this();
    menu.addItem ("Modes Configuration", [this, weak] {
        if (weak.lock() != nullptr)
            showModeConfigurationModal();
    });
    auto* modes = gigViewModes();
    if (modes != nullptr && ! modes->hasDefaultAvailableModes())
        menu.addItem ("Reset to Defaults", [] {
            // Finds the controller again at click time and captures nothing, so the item does not
            // depend on this view controller still existing.
            auto* main = getMainStateController();
            if (auto* state = main != nullptr ? main->getGigViewModeStateController() : nullptr)
                state->resetAvailableModes();
        });
}

void GridTopBarViewController::showModeConfigurationModal() { GigviewHybridModeViewController::open (*this); }

void GridTopBarViewController::toggleCurrentPresetFavourite()
{
    auto* main = getMainStateController();
    auto preset = currentPreset();
    if (main == nullptr || preset == nullptr)
        return;
    // A preset without the property counts as not being a favourite, so the first toggle adds it.
    const bool favourite = ! preset->hasProperty ("isFavorite") || ! preset->get<bool> ("isFavorite");
    UpdateModelsFavoriteStateTask (*main, { preset }, favourite, 0).execute();
}

//==============================================================================
std::shared_ptr<const velmo::layout::Style> GridTopBarViewController::menuItemStyle (const juce::String& name, bool platform) const
{
    return layout::findMalvorMenuItemStyle (getManager().getLayoutFactory(), name, platform);
}

bool GridTopBarViewController::canCreatePreset() const
{
    auto* state = directory();
    // With no provider there is no limit to check against, so creation is allowed.
    auto* presets = state != nullptr ? state->getPresetsInfoProvider() : nullptr;
    if (presets == nullptr)
        return true;
    // A section without an item limit always has room (the unit's slots are checked by the task).
    const auto& section = state->getLimitsState().getSection (*presets);
    return ! section.getMaxItems().has_value() || section.canFolderHold (state->getPresetsModel(), 1);
}

// Shifts the area left so that a menu gridMenuWidth wide ends at the button's right edge. If that
// width were 240, a button spanning 500 to 540 would give an area starting at 300; its y, width
// and height are kept.
juce::Rectangle<int> GridTopBarViewController::gridMenuArea (juce::Rectangle<int> button)
{
    return button.withX (button.getRight() - gridMenuWidth);
}

void GridTopBarViewController::showGridMenu (const juce::String& buttonName)
{
    auto button = find<velmo::layout::DrawableButton> (buttonName);
    if (button == nullptr)
        return;
    const auto options = getDefaultMenuOptions().withTargetComponent (button.get()).withTargetScreenArea (gridMenuArea (button->getScreenBounds()));
    showMenu (options, "malvorMenu", [this] (juce::PopupMenu& menu) { fillGridMenu (menu); }, {});
}

void GridTopBarViewController::fillGridMenu (juce::PopupMenu& menu)
{
    using layout::addMalvorMenuItem;
    // The state is sampled once while the menu is being filled, so texts, styles and enabled flags
    // describe that moment, not the moment of the click.
    auto* current = currentPresetState();
    const auto preset = current != nullptr ? current->getCurrentPresetModel() : nullptr;
    const bool factory = current != nullptr && current->isCurrentPresetFactory();
    const bool cloud = current != nullptr && current->isCurrentPresetInCloudFolder();
    const bool plugin = current != nullptr && current->isCurrentPresetPluginPreset();
    const auto key = textOf (preset.get(), "key");
    const bool user = preset != nullptr && isUserPluginKey (key);
    const bool saved = flagOf (preset.get(), "isSaved");
    // The preset's own flag decides if there is a preset; otherwise the folder's cloud state
    // stands in for it.
    const bool downloads = preset != nullptr ? flagOf (preset.get(), "isDownloads") : cloud;
    const bool userPlugin = plugin && user;
    const bool otherPlugin = plugin && ! user;
    const bool local = saved && ! downloads;
    // A saved factory preset is local but not editable, so it can be saved as a copy but not
    // edited or deleted. A saved plug-in preset is editable if its key lies in a "User" folder.
    const bool editable = local && ! factory && ! otherPlugin;
    const bool canCreate = canCreatePreset();
    auto* grid = gridState();
    const bool gigview = grid != nullptr && grid->isGigviewSelected();

    const std::weak_ptr<velmo::mvc::ViewController> weak = weak_from_this();
    // Wraps actions that use this, so that they do nothing once the controller is gone. The
    // lambdas passed in may capture this only because of that check.
    const auto whileAlive = [weak] (std::function<void()> action) {
        return [weak, action = std::move (action)] {
            if (weak.lock() != nullptr)
                action();
        };
    };
    // Takes a GridStateController command as a member pointer and looks the controller up at click
    // time, so no pointer to it is stored in the menu. The command's bool result is ignored.
    const auto withGrid = [] (bool (GridStateController::*command)()) {
        return [command] {
            auto* main = getMainStateController();
            if (auto* state = main != nullptr ? main->getGridStateController() : nullptr)
                (state->*command)();
        };
    };
    const auto addSeparator = [&menu] {
        juce::PopupMenu::MenuItemIterator items (menu);
        // Walks to the final item to see whether it is a separator. Starting from true means an
        // empty menu gets no leading separator, and two are not added in a row.
        bool lastIsSeparator = true;
        while (items.next())
            lastIsSeparator = items.getItem().isSeparator;
        if (! lastIsSeparator)
            menu.addSeparator();
    };

    // The item stays enabled when there is no room: it takes the "Full" style, and clicking it
    // makes createPreset announce the lack of space instead of creating anything.
    addMalvorMenuItem (menu, canCreate ? menuItemStyle ("gridCreatePresetMenuItem", true) : menuItemStyle ("gridCreatePresetMenuItemFull", false),
                       "Create new Preset", false, true, whileAlive ([this, canCreate] { createPreset (canCreate); }));
    addSeparator();
    addMalvorMenuItem (menu, menuItemStyle ("gridSaveMenuItem", true), "Save Preset", false, ! factory && ! plugin,
                       withGrid (&GridStateController::savePreset));
    addMalvorMenuItem (menu, menuItemStyle ("gridSaveAsMenuItem", true), "Save Preset as...", false, plugin || local,
                       withGrid (&GridStateController::savePresetAs));
    addMalvorMenuItem (menu, menuItemStyle ("gridEditDetailsMenuItem", true), "Edit Preset Details", false, editable,
                       whileAlive ([this, userPlugin] { editPresetDetails (userPlugin); }));
    addMalvorMenuItem (menu, menuItemStyle ("gridMenuItem", false), "Show Preset in Directory", false, preset != nullptr,
                       whileAlive ([this] { showPresetInDirectory(); }));

    auto* state = directory();
    auto* layoutFactory = getManager().getLayoutFactory();
    auto skin = layoutFactory != nullptr ? layoutFactory->getSkinManager().getSkin() : nullptr;
    auto favouritesStyle = skin != nullptr ? skin->getStyle ("malvorAddRemoveToFavoritesMenuItem", "gridAddRemoveToFavoritesMenuItem") : nullptr;
    auto favourites = state != nullptr ? state->getFavoritePresetsFolder() : nullptr;
    // A style can be found only through a layout factory, so this check also covers the
    // dereference of layoutFactory below. If a part is missing, the favourites entry is left out
    // of the menu.
    if (favouritesStyle != nullptr && favourites != nullptr && getInterpreter() != nullptr)
    {
        // Favourites are stored as references, so each entry is resolved before its folder and
        // name are compared with the current preset's key. Entries that do not resolve are
        // skipped.
        const auto isFavourite = [state, key] (velmo::mvc::ListModelNode& list) {
            for (const auto& entry : list.getItems())
            {
                auto resolved = entry != nullptr ? state->resolveReference (entry) : nullptr;
                if (resolved != nullptr && isFavouriteEntryFor (key, textOf (resolved.get(), "folderKey"), textOf (resolved.get(), "name")))
                    return true;
            }
            return false;
        };
        layout::addMalvorAddRemoveToFavoritesMenuItem (menu, *favouritesStyle, "addRemoveToFavoritesMenuItemView.xml", "Add Preset to Favorites",
                                                       "Remove Preset from Favorites", *layoutFactory, favourites, juce::Identifier (getPath()),
                                                       preset != nullptr && local, isFavourite, *getInterpreter());
    }
    addMalvorMenuItem (menu, menuItemStyle ("gridMenuItem", false), "Delete Preset", false, editable, whileAlive ([this] { deleteCurrentPreset(); }));
    addSeparator();
    addMalvorMenuItem (menu, menuItemStyle ("gridMenuItem", false), "Preset MIDI Out", false, true, [] {
        // The setting is read and inverted at click time, so the item toggles the value as it is
        // then.
        if (auto* main = getMainStateController())
            main->setPresetMidiOutSelected (! main->isPresetMidiOutSelected());
    });
    addSeparator();
    addMalvorMenuItem (menu, menuItemStyle ("gridGigViewMenuItem", true), gigview ? "Hide Gig View" : "Show Gig View", false, true,
                       withGrid (&GridStateController::toggleGigView));
}

void GridTopBarViewController::createPreset (bool canCreate)
{
    // The room check was made when the menu was filled; its result is passed in and not evaluated
    // again here.
    if (! canCreate)
    {
        velmo::mvc::Notification notification;
        notification.setName ("createNewPresetNoSpaceNotification");
        sendNotification (notification);
        return;
    }
    if (auto* grid = gridState())
        grid->createNewPreset();
}

void GridTopBarViewController::editPresetDetails (bool userPlugin)
{
    // Ordinary presets are edited in the preset window. Plug-in presets in the user folder go to
    // the directory's metadata editor, which receives its input through the browser model.
    if (! userPlugin)
    {
        GridPresetWindowViewController::showPresetWindow (*this, true, false, 0);
        return;
    }
    auto* main = mainModel();
    auto browser = main != nullptr ? main->getSubModel ("directoryBrowser") : nullptr;
    if (browser == nullptr)
        return;
    // The three properties are set before the window controller is requested, so that the editor
    // finds its model and mode in place when it opens.
    browser->set ("metadataEditorCurrentModel", velmo::mvc::PropertyTypeModel::makeValue (currentPreset()));
    browser->set ("metadataEditorSingleFileMode", true);
    browser->set ("metadataEditorChangingPluginPreset", true);
    getOrCreateChild (Options().attachedToRoot().withDefinition ("directoryPresetEditWindowViewController.xml").withName ("editPresetsView").asModal());
}

void GridTopBarViewController::showPresetInDirectory()
{
    // Fetched first, so the notification refers to the preset that was current before the window
    // closed and the directory came up.
    auto preset = currentPreset();
    GridPresetWindowViewController::closePresetWindow (*this);
    // The directory is shown before the notification goes out, so that it is already up when asked
    // to reveal the preset.
    if (auto* main = getMainStateController())
        main->showDirectory();
    velmo::mvc::Notification notification;
    // The var holds a reference to the newly allocated data object, so it is released along with
    // the notification's data and needs no delete here.
    notification.setName ("performShowInDirectoryNotification").setData (juce::var (new DirectoryItem::NotificationData (preset, 0)));
    sendNotification (notification);
}

void GridTopBarViewController::deleteCurrentPreset()
{
    auto* current = currentPresetState();
    auto* main = mainModel();
    auto browser = main != nullptr ? main->getSubModel ("directoryBrowser") : nullptr;
    auto selection = browser != nullptr ? browser->getSubModel<velmo::mvc::ListModelNode> ("selectedPaths") : nullptr;
    if (current == nullptr || current->getCurrentPresetModel() == nullptr)
        return;
    // Nothing is deleted at this point. The preset is handed to the modal paired with its folder,
    // together with the directory browser's selected paths.
    DirectoryModals::Presets::showDeletePresetsModal (*this, selection, { { current->getCurrentPresetFolder(), current->getCurrentPresetModel() } });
}
} // namespace velmo::malvor::common
