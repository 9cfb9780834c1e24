/*
 * Runs the dialog that names a preset for a block or another kind of settings, either saving the
 * current parameters or renaming an existing preset. The caller first sets the model or edited
 * preset, then the mode, because the mode picks what the save action does and reads both. Typing
 * refreshes the suggestions and the save button; saving a free name acts at once, while a taken
 * name goes through a confirmation. Success toasts are left pending on the preset controller or
 * tied to the entry's removal. The dialog closes itself when the preset it depends on, the edited
 * block's model or the loaded preset changes.
 */
#include "app/ui/grid/SaveSpecialPresetViewController.h"

#include "app/core/ApplicationEnums.h"
#include "app/modelRepo/Model.h"
#include "app/program/ProgramNodes.h"
#include "app/ui/shell/ModelObservation.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/SpecialPresetController.h"
#include "app/state/StateServices.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "velmo_layout/ScrollView.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"

namespace velmo::malvor::common
{
namespace
{
juce::String presetTypeName (int modelId) { return SpecialPresetController::getSpecialPresetType (modelId).value.toString(); }

// Passes a null main state on as a null result, so callers need a single null check for both.
SpecialPresetController* presetsOf (MainStateController* main) { return main != nullptr ? main->getSpecialPresetController() : nullptr; }

// Gives null both for a null model and when "userPresets" is absent or is not a list, so callers
// simply skip their loop.
std::shared_ptr<velmo::mvc::ListModelNode> userPresetsOf (const modelRepo::Model* model)
{
    return model != nullptr ? std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (model->getSubModel ("userPresets")) : nullptr;
}

/** Runs the callback when the block's "id" changes from the one it has now. */
velmo::mvc::ModelObserverSpec onModelIdChange (const std::shared_ptr<program::Model>& block, std::function<void()> callback)
{
    // The block must not be null here; both users check it first. The id is read when the observer
    // is made, so it is the baseline for later comparisons.
    const auto id = block->get ("id");
    // The observer holds the block weakly: it is attached to that same block, and a strong
    // reference would let the two keep each other alive.
    return velmo::mvc::ModelObserverSpec (juce::StringArray { "id" }, velmo::mvc::ModelObserverSpec::didChangeLate,
                                          [weak = std::weak_ptr<program::Model> (block), id, callback] {
                                              // A notification that leaves the id at its baseline
                                              // is ignored. With a baseline of 12, setting 12
                                              // again does nothing, while setting 15 runs the
                                              // callback.
                                              if (auto held = weak.lock(); held != nullptr && held->get ("id") != id)
                                                  callback();
                                          });
}
/** Posts the toast once, when the entry leaves the list that holds it now; the observer
    belongs to the owner and goes after it fired. */
void toastWhenRemoved (velmo::mvc::ViewController& owner, const std::shared_ptr<velmo::mvc::ModelNode>& preset, const juce::String& message)
{
    // An entry that is not in a list has no removal to wait for, so no observer is made and no
    // toast appears.
    auto* list = dynamic_cast<velmo::mvc::ListModelNode*> (preset->getParent());
    if (list == nullptr)
        return;
    auto listNode = std::static_pointer_cast<velmo::mvc::ListModelNode> (list->shared_from_this());
    // The callback needs the observer's id to remove it, but the id exists only after observeModel
    // returns. The shared holder lets the last line of the function fill it in for the callback
    // made earlier.
    auto observerId = std::make_shared<unsigned long> (0);
    // Guards the time between the toast and the deferred removal of the observer, when another
    // notification could still arrive.
    auto fired = std::make_shared<bool> (false);
    auto weakOwner = std::weak_ptr<velmo::mvc::ViewController> (owner.shared_from_this());
    // The event comes before the change, so the index still leads to the entry that is about to go
    // and can be compared with the preset.
    const velmo::mvc::ModelObserverSpec watched (
        velmo::mvc::ModelObserverSpec::willChangeLate, nullptr,
        [weakList = std::weak_ptr<velmo::mvc::ListModelNode> (listNode), weakPreset = std::weak_ptr<velmo::mvc::ModelNode> (preset), weakOwner,
         observerId, fired, message] (int index) {
            auto heldList = weakList.lock();
            auto heldPreset = weakPreset.lock();
            if (*fired || heldList == nullptr || heldPreset == nullptr || heldList->getListItem (index) != heldPreset)
                return;
            *fired = true;
            services::postToast ("Grid", message);
            // The observer is taken off in a later message rather than from inside its own
            // callback. Owner and list are held weakly, as either may be gone by then.
            juce::MessageManager::callAsync ([weakOwner, weakList, observerId] {
                if (auto heldOwner = weakOwner.lock())
                    if (auto list = weakList.lock())
                        heldOwner->removeModelObserver (list, *observerId);
            });
        },
        nullptr);
    *observerId = owner.observeModel (listNode, watched, 0).first;
}
} // namespace

SaveSpecialPresetViewController::~SaveSpecialPresetViewController() = default;

// Turns the model's special preset type into the words used in titles, questions, toasts and the
// placeholder. The strings compared are type names, not texts shown to the user.
juce::String SaveSpecialPresetViewController::getKindName (int modelId)
{
    const auto type = presetTypeName (modelId);
    if (type == "ioPreset")
        return "I/O Settings";
    if (type == "globalEQPreset")
        return "Global EQ";
    if (type == "velmoCapturePreset")
        return "Velmo Capture";
    if (type == "velmoCapture2Preset")
        return "Velmo Capture 2";
    // Also the answer for any type not matched above, so a new type reads as a virtual device
    // until it gets its own branch.
    return "Virtual Device";
}

//==============================================================================
void SaveSpecialPresetViewController::registerActions()
{
    // The button's text is the preset name itself, so a click copies it into the editor. Passing
    // true sends the editor's change message, unlike the silent fill in setMode.
    registerAction ("suggestionClicked", [this] (const ActionArguments& arguments) {
        auto* button = dynamic_cast<juce::Button*> (arguments.source);
        if (auto view = getView(); button != nullptr && view != nullptr && view->getTree() != nullptr)
            if (auto editor = view->getTree()->getComponent<layout::MalvorNameTextEditor> ("presetNameEditor"))
                editor->setText (button->getButtonText(), true);
    });
    // presetName is the state that the suggestions, the save button and the save itself work from,
    // so it must be stored before the two updates. Without an editor it becomes empty, which
    // counts as an invalid name.
    registerAction ("presetNameChanged", [this] (const ActionArguments&) {
        auto view = getView();
        auto editor = view != nullptr && view->getTree() != nullptr ? view->getTree()->getComponent<layout::MalvorNameTextEditor> ("presetNameEditor") : nullptr;
        presetName = editor != nullptr ? editor->getCleanText() : juce::String();
        updateSuggestions();
        updateSaveButton();
    });
}

// Uses the same action id as registerRenameActions; setMode registers one or the other.
// registerActions leaves this id out because the mode is not known at that point.
void SaveSpecialPresetViewController::registerSaveCurrentParametersActions()
{
    registerAction ("saveSpecialPreset", [this] (const ActionArguments&) { saveCurrentParameters(); });
}

void SaveSpecialPresetViewController::registerRenameActions()
{
    registerAction ("saveSpecialPreset", [this] (const ActionArguments&) { renameOrAsk(); });
}

void SaveSpecialPresetViewController::connectToModel()
{
    // Loading another preset replaces the blocks this dialog was opened for, so the dialog does
    // not outlive the load.
    auto grid = getCurrentMainModelNode ("grid");
    if (grid == nullptr)
        return;
    observeModel (grid, velmo::mvc::ModelObserverSpec (juce::StringArray { "presetLoaded" }, velmo::mvc::ModelObserverSpec::didChangeLate, [this] {
                      // The observers go first, so that no further model change from the same load
                      // asks for a second close.
                      removeAllModelObservers();
                      closeSelf (AllowClosing::TopLevelOnly);
                  }),
                  0);
}

// Must run after modelId, hasSlot and editedSlot are set, since the block is looked up from them.
// For types other than virtual devices there is no block and nothing is observed. If the selected
// slot was used, a later change of selection does not move the observer.
void SaveSpecialPresetViewController::connectToPresetModel()
{
    if (auto block = getEditedSlotModel())
        observeModel (block, onModelIdChange (block, [this] { closeSelf (AllowClosing::AnyLevel); }), 0);
}

// The observer belongs to the given dialog, not to this controller, so it also serves the static
// overwrite confirmation, which has no instance. A null dialog or block is ignored.
void SaveSpecialPresetViewController::closeDialogWhenSlotModelChanges (const std::shared_ptr<velmo::mvc::ViewController>& dialog,
                                                                       const std::shared_ptr<program::Model>& block)
{
    if (dialog == nullptr || block == nullptr)
        return;
    // The dialog is captured weakly because it owns this observer; a strong capture would keep it
    // alive through itself.
    dialog->observeModel (block, onModelIdChange (block, [weak = std::weak_ptr<velmo::mvc::ViewController> (dialog)] {
                              if (auto held = weak.lock())
                                  held->closeSelf (AllowClosing::AnyLevel);
                          }),
                          1);
}

// Closes the rename dialog when its preset leaves the list, since there is then nothing left to
// rename. A null preset or one outside a list is not observed.
void SaveSpecialPresetViewController::observeEditedPresetForDeletion (const std::shared_ptr<velmo::mvc::ModelNode>& preset)
{
    auto* parentNode = preset != nullptr ? preset->getParent() : nullptr;
    auto* list = dynamic_cast<velmo::mvc::ListModelNode*> (parentNode);
    if (list == nullptr)
        return;
    ModelObservation observation;
    observation.node = list->shared_from_this();
    observation.eventMask = velmo::mvc::ModelObserverSpec::willChangeLate;
    // Runs before the entry is taken out, so the index still finds it. The comparison reads
    // editedPreset at that moment, and removals of other entries leave the dialog open.
    observation.onItemRemoved = [this, weakList = std::weak_ptr<velmo::mvc::ModelNode> (observation.node)] (int index) {
        auto edited = editedPreset.lock();
        auto heldList = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (weakList.lock());
        if (edited != nullptr && heldList != nullptr && heldList->getListItem (index) == edited)
            closeSelf (AllowClosing::TopLevelOnly);
    };
    registerNodeObserver (observation, true);
}

void SaveSpecialPresetViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    auto view = getView();
    auto editor = view != nullptr && view->getTree() != nullptr ? view->getTree()->getComponent<layout::MalvorNameTextEditor> ("presetNameEditor") : nullptr;
    if (editor == nullptr)
        return;
    // The model may be set before or after the view is there, so the placeholder is written both
    // here and in setModelAndSlot; whichever comes too early finds no editor and does nothing.
    updateNamePlaceholder();
    editor->onEscapeKey = [this] { closeSelf (AllowClosing::TopLevelOnly); };
    // Focus is taken here because a JUCE component can receive it only once it is showing.
    editor->grabKeyboardFocus();
}

void SaveSpecialPresetViewController::updateNamePlaceholder()
{
    auto view = getView();
    auto editor = view != nullptr && view->getTree() != nullptr ? view->getTree()->getComponent<layout::MalvorNameTextEditor> ("presetNameEditor") : nullptr;
    if (editor == nullptr)
        return;
    // Without a component style the hint is drawn in a transparent colour, so it is set but not
    // visible.
    const auto hintColour = editor->getComponentStyle() != nullptr ? editor->getComponentStyle()->getColour ("normalTextWhenEmptyColour")
                                                                    : juce::Colours::transparentBlack;
    editor->setTextToShowWhenEmpty ("Name your " + getKindName (modelId) + " Preset", hintColour);
}

//==============================================================================
void SaveSpecialPresetViewController::setModelAndSlot (int newModelId, std::optional<IndexPath> slot)
{
    // The fields come before connectToPresetModel and updateNamePlaceholder, which read them.
    modelId = newModelId;
    hasSlot = slot.has_value();
    // The pair -1, -1 stands for no slot. hasSlot is what decides: without it getEditedSlotModel
    // takes the grid's selected slot instead.
    editedSlot = slot.value_or (IndexPath { -1, -1 });
    connectToPresetModel();
    updateNamePlaceholder();
}

void SaveSpecialPresetViewController::setEditedPreset (const std::shared_ptr<velmo::mvc::ModelNode>& preset, std::optional<IndexPath> slot)
{
    // Held weakly, so the dialog does not keep a deleted preset alive; each user locks it and
    // handles null.
    editedPreset = preset;
    // The preset's "hash" serves as the model id. A null preset leaves the earlier modelId in
    // place.
    if (preset != nullptr)
        modelId = static_cast<int> (preset->get ("hash"));
    hasSlot = slot.has_value();
    editedSlot = slot.value_or (IndexPath { -1, -1 });
    connectToPresetModel();
    observeEditedPresetForDeletion (preset);
}

// Call it after setModelAndSlot or setEditedPreset: the kind, the default checkbox and the name to
// rename come from what they store. Without a view the mode and its action are still set, but the
// controls are not.
void SaveSpecialPresetViewController::setMode (int newMode)
{
    mode = newMode;
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    const bool io = presetTypeName (modelId) == "ioPreset";
    const auto preset = editedPreset.lock();
    if (tree != nullptr)
    {
        // I/O presets have no default flag to offer, and a rename keeps the preset's own flag, so
        // the checkbox and its label show in neither case.
        const bool showDefault = ! io && mode != renameMode;
        if (auto checkbox = tree->findComponent ("saveAsDefaultButton"))
        {
            if (auto* button = dynamic_cast<juce::Button*> (checkbox.get()); button != nullptr && preset != nullptr)
                button->setToggleState (static_cast<bool> (preset->get ("isDefault")), juce::dontSendNotification);
            checkbox->setVisible (showDefault);
        }
        if (auto label = tree->findComponent ("saveAsDefaultLabel"))
            label->setVisible (showDefault);
    }

    if (mode == renameMode)
    {
        registerRenameActions();
        if (tree != nullptr)
        {
            if (auto title = tree->getComponent<velmo::layout::TextLabel> ("titleLabel"))
                title->setText ("Rename " + getKindName (modelId) + " Preset", juce::dontSendNotification);
            if (auto editor = tree->getComponent<layout::MalvorNameTextEditor> ("presetNameEditor"); editor != nullptr && preset != nullptr)
            {
                // Passing false sends no change message, so presetName is copied from the editor
                // by hand on the next line. Otherwise the save button would judge a name that is
                // not the one shown.
                editor->setText (preset->get ("name").toString(), false);
                presetName = editor->getCleanText();
            }
            collapseSuggestionsRow();
        }
    }
    else
        registerSaveCurrentParametersActions();
    // Returns at once for a rename; in save mode it fills the list before anything has been typed.
    updateSuggestions();
    updateSaveButton();
}

void SaveSpecialPresetViewController::collapseSuggestionsRow()
{
    // A rename offers no suggestions: their row and its offset take no room.
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr || ! tree->hasComponent ("middleContainer") || ! tree->hasComponent ("saveSpecialPresetView"))
        return;
    auto row = tree->getNodeBounds ("middleContainer");
    // Items 1 and 3 of the bounds are the row's y offset and height. With an offset of 8 and a
    // height of 40, taken is 48 and the dialog's view becomes 48 lower in height.
    const auto taken = row.items[1].number + row.items[3].number;
    tree->setNodeBounds ("middleContainer", row.withY (0).withHeight (0).toString());
    tree->setNodeBounds ("saveSpecialPresetView", tree->getNodeBounds ("saveSpecialPresetView").addHeight (-taken).toString());
    tree->findComponent ("middleContainer")->setVisible (false);
    tree->updateLayout();
}

//==============================================================================
std::shared_ptr<program::Model> SaveSpecialPresetViewController::getEditedSlotModel() const
{
    // Only virtual device presets are tied to a block in the grid; the other kinds get null, and
    // with it no observer that closes the dialog.
    if (presetTypeName (modelId) != "virtualDevicePreset")
        return nullptr;
    auto* main = getMainStateController();
    auto* grid = main != nullptr ? main->getGridStateController() : nullptr;
    if (grid == nullptr)
        return nullptr;
    // An explicit slot wins over the selection. The check below turns away a negative index in
    // either part, which covers both the -1, -1 placeholder and an empty selection given in that
    // form.
    const auto slot = hasSlot ? editedSlot : grid->getSelectedSlot();
    if (slot.first < 0 || slot.second < 0)
        return nullptr;
    return grid->getModelAtSlot (slot);
}

std::shared_ptr<modelRepo::Model> SaveSpecialPresetViewController::getRepositoryModel() const
{
    auto* presets = presetsOf (getMainStateController());
    return presets != nullptr ? presets->getRepositoryModel (modelId) : nullptr;
}

// A name made of spaces alone counts as empty. The trimmed text is used just for this test;
// presetName itself stays as typed.
bool SaveSpecialPresetViewController::isNameValid() const { return presetName.trim().isNotEmpty(); }

// A missing view or checkbox reads as not default.
bool SaveSpecialPresetViewController::isSaveAsDefault() const
{
    auto view = getView();
    auto checkbox = view != nullptr && view->getTree() != nullptr ? view->getTree()->findComponent ("saveAsDefaultButton") : nullptr;
    auto* button = dynamic_cast<juce::Button*> (checkbox.get());
    return button != nullptr && button->getToggleState();
}

void SaveSpecialPresetViewController::saveCurrentParameters()
{
    auto* presets = presetsOf (getMainStateController());
    const auto model = getRepositoryModel();
    if (! isNameValid() || presets == nullptr || model == nullptr)
        return;
    // A free name needs room for one more preset. If the limit is reached nothing happens and the
    // dialog stays open, matching the disabled button of updateSaveButton. A taken name skips the
    // room check because it adds no entry.
    if (presets->isUserPresetNameAvailable (model.get(), presetName))
    {
        if (presets->canCreateUserPreset (model.get()))
        {
            saveAsNewPreset();
            closeSelf (AllowClosing::TopLevelOnly);
        }
        return;
    }
    // The name, default flag and slot are copied now, so the confirmation acts on what was set
    // when it opened. Without an explicit slot, nullopt is passed instead of the -1, -1
    // placeholder.
    OverwritePresetData data { modelId, presetName, isSaveAsDefault(), hasSlot ? std::optional<IndexPath> (editedSlot) : std::nullopt };
    // The confirmation may outlast this dialog, so it is reached through a weak pointer and closed
    // only if it still exists.
    auto weak = std::weak_ptr<velmo::mvc::ViewController> (shared_from_this());
    showOverwriteConfirmation (*this, { getMainStateController() }, data, [weak] {
        if (auto self = weak.lock())
            self->closeSelf (AllowClosing::AnyLevel);
    }, nullptr);
}

void SaveSpecialPresetViewController::renameOrAsk()
{
    auto* presets = presetsOf (getMainStateController());
    const auto model = getRepositoryModel();
    if (! isNameValid() || presets == nullptr || model == nullptr)
        return;
    // No check for room is needed, as a rename adds no entry. A taken name asks first and leaves
    // the dialog open until the user confirms.
    if (presets->isUserPresetNameAvailable (model.get(), presetName))
    {
        renameEditedPreset();
        closeSelf (AllowClosing::TopLevelOnly);
        return;
    }
    auto weak = std::weak_ptr<velmo::mvc::ViewController> (shared_from_this());
    showRenameConfirmation ([weak] {
        if (auto self = weak.lock())
            self->closeSelf (AllowClosing::AnyLevel);
    }, nullptr);
}

void SaveSpecialPresetViewController::saveAsNewPreset()
{
    auto* presets = presetsOf (getMainStateController());
    if (presets == nullptr)
        return;
    // The kind of settings is given by modelId, and a missing slot is passed on as nullopt for the
    // preset controller to handle.
    presets->createModelPreset (modelId, presetName, isSaveAsDefault(), hasSlot ? std::optional<IndexPath> (editedSlot) : std::nullopt);
    presets->setPendingToast (modelId, presetName, presetName + " " + getKindName (modelId) + " Preset saved successfully");
}

void SaveSpecialPresetViewController::renameEditedPreset()
{
    auto* presets = presetsOf (getMainStateController());
    const auto preset = editedPreset.lock();
    // A preset deleted meanwhile is not renamed, and no toast claims it was.
    if (presets == nullptr || preset == nullptr)
        return;
    // The default checkbox is hidden during a rename, so the flag is carried over from the preset;
    // I/O presets always send false.
    const bool isDefault = presetTypeName (modelId) == "ioPreset" ? false : static_cast<bool> (preset->get ("isDefault"));
    presets->updateModelPreset (preset, presetName, isDefault);
    // Told once the unit's update report names the preset so; without one, no toast.
    presets->setPendingToast (static_cast<int> (preset->get ("hash")), presetName, getKindName (modelId) + " Preset renamed to " + presetName);
}


//==============================================================================
void SaveSpecialPresetViewController::updateSaveButton()
{
    auto view = getView();
    auto button = view != nullptr && view->getTree() != nullptr ? view->getTree()->getComponent<velmo::layout::TextButton> ("saveButton") : nullptr;
    if (button == nullptr)
        return;
    button->setTooltip ({});
    // The name alone decides first, and the tooltip starts empty so that an earlier limit message
    // does not stay. The limit is applied afterwards.
    button->setEnabled (isNameValid());
    auto* presets = presetsOf (getMainStateController());
    const auto model = getRepositoryModel();
    // The limit matters only when saving and only when it is reached. A rename, or a kind with
    // room left, keeps the state set from the name.
    if (presets == nullptr || model == nullptr || mode == renameMode || presets->canCreateUserPreset (model.get()))
        return;
    // With the limit reached, a new name is blocked and explained in the tooltip, while the name
    // of an existing preset stays enabled because saving would overwrite it.
    if (presets->isUserPresetNameAvailable (model.get(), presetName))
    {
        button->setEnabled (false);
        button->setTooltip (getKindName (modelId)
                            + " Presets limit reached: Select a Preset to overwrite it with the current parameter settings.");
    }
}

void SaveSpecialPresetViewController::removeSuggestionButtons()
{
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr)
        return;
    // Ids are the stem followed by 0 up to the count minus one, so three buttons end in 0, 1 and
    // 2. The count may be reset only after this loop, which depends on it.
    for (int i = 0; i < numSuggestionButtons; ++i)
        if (const auto id = juce::String (suggestionIdStem) + juce::String (i); tree->hasComponent (id))
            tree->removeComponent (id);
    numSuggestionButtons = 0;
}

void SaveSpecialPresetViewController::updateSuggestions()
{
    if (mode == renameMode)
        return;
    removeSuggestionButtons();
    suggestions.clear();
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr)
        return;
    auto scroll = tree->getComponent<velmo::layout::ScrollView> ("presetNameSuggestionsScrollView");
    if (scroll != nullptr)
        scroll->juce::Component::setLookAndFeel (nullptr);

    const auto model = getRepositoryModel();
    // Matches the typed text anywhere in a name, ignoring case: "ea" finds "Lead" and "Clean". An
    // empty text matches each name, so the full list is offered. Identical names are listed once,
    // but "Lead" and "lead" remain two entries.
    if (auto list = userPresetsOf (model.get()))
        for (const auto& item : list->getItems())
            if (const auto name = item->get ("name").toString(); name.containsIgnoreCase (presetName))
                suggestions.addIfNotAlreadyThere (name);

    if (scroll != nullptr)
        scroll->setVisible (! suggestions.isEmpty());
    // The label needs typed text as well as no match; with no presets and nothing typed, both the
    // list and the label are hidden.
    if (auto label = tree->findComponent ("noMatchingPresetsLabel"))
        label->setVisible (suggestions.isEmpty() && presetName.isNotEmpty());
    const auto font = juce::Font ("IBMPlexSans", 14.0f, juce::Font::plain);
    for (const auto& name : suggestions)
        addSuggestionButton (name, font);
    tree->updateLayout();
}

void SaveSpecialPresetViewController::addSuggestionButton (const juce::String& name, const juce::Font& font)
{
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr || ! tree->hasComponent ("suggestionsAutoView"))
        return;
    // The text width is rounded up before 16 pixels are added, so the last letter is not cut: 52.3
    // gives 53 + 16 = 69, and "min:69px, max:69px" fixes the button at that width. The 14 pixel
    // font gives a height of 22.
    const int width = static_cast<int> (std::ceil (font.getStringWidthFloat (name))) + 16;
    const int height = static_cast<int> (font.getHeight()) + 8;
    juce::ValueTree element ("textButton");
    // The count before it is raised is this button's index, which is how removeSuggestionButtons
    // finds it again.
    element.setProperty ("name", juce::String (suggestionIdStem) + juce::String (numSuggestionButtons), nullptr)
        .setProperty ("text", name, nullptr)
        .setProperty ("styleName", "specialPresetNameSuggestionButton", nullptr)
        .setProperty ("dimensions", "min:" + juce::String (width) + "px, max:" + juce::String (width) + "px", nullptr)
        .setProperty ("height", juce::String (height) + "px", nullptr)
        .setProperty ("visible", "true", nullptr)
        .setProperty ("margin", "0px, 4px, 0px, 4px", nullptr)
        .setProperty ("mouseCursor", "pointingHand", nullptr);
    juce::ValueTree actions ("actions");
    juce::ValueTree action ("action");
    action.setProperty ("id", "suggestionClicked", nullptr).setProperty ("event", "mouseDown", nullptr);
    actions.appendChild (action, nullptr);
    element.appendChild (actions, nullptr);

    auto made = std::dynamic_pointer_cast<velmo::layout::TextButton> (tree->getFactory().create (element, getPath(), {}, tree->getInterpreter()));
    if (made == nullptr)
        return;
    made->setButtonText (name);
    made->setVisible (true);
    // addComponent below gets the component and the actions but not the element, so the layout
    // values are carried on the component itself.
    for (const char* property : { "dimensions", "height", "margin" })
        made->getProperties().set (property, element.getProperty (property));
    velmo::layout::InsertOptions options ("suggestionsAutoView");
    options.actionsData = actions;
    tree->addComponent (made, options);
    // Starts at 1 because JUCE treats 0 as no explicit focus order; the tab key then follows the
    // order of the suggestions.
    made->setExplicitFocusOrder (numSuggestionButtons + 1);
    ++numSuggestionButtons;
}

//==============================================================================
std::shared_ptr<velmo::mvc::GenericDialogViewController>
SaveSpecialPresetViewController::showOverwriteConfirmation (velmo::mvc::ViewController& parent, const ControllerData& controllers,
                                                            const OverwritePresetData& data, std::function<void()> onConfirmed,
                                                            std::function<void()> onCancelled)
{
    const auto kind = getKindName (data.modelId);
    // Stays null for kinds without a block or when no slot was given; the confirmation then
    // neither watches a model nor checks it.
    std::shared_ptr<program::Model> block;
    if (presetTypeName (data.modelId) == "virtualDevicePreset" && data.slot.has_value() && controllers.mainState != nullptr)
        if (auto* grid = controllers.mainState->getGridStateController())
            block = grid->getModelAtSlot (*data.slot);

    auto* main = controllers.mainState;
    auto overwrite = [main, data, kind, weakBlock = std::weak_ptr<program::Model> (block), hadBlock = block != nullptr] {
        // If the block still exists but holds another model, its parameters no longer belong to
        // this preset, so the overwrite is dropped without a toast.
        if (hadBlock)
            if (auto held = weakBlock.lock(); held != nullptr && static_cast<int> (held->get ("id")) != data.modelId)
                return;
        auto* presets = presetsOf (main);
        if (presets == nullptr)
            return;
        // The same call as for a new preset; here the name is one already taken.
        presets->createModelPreset (data.modelId, data.name, data.isDefault, data.slot);
        presets->setPendingToast (data.modelId, data.name, data.name + " " + kind + " Preset saved successfully");
    };
    using Dialog = MalvorDialogViewController;
    auto dialog = Dialog::showNiceCustomAlert (parent, kind + " Preset Overwrite",
                                               "Are you sure you want to overwrite the " + kind + " Preset '" + data.name
                                                   + "' with the current parameter settings?",
                                               { Dialog::ButtonInfo { Dialog::ButtonType::cancel, std::move (onCancelled), nullptr },
                                                 Dialog::ButtonInfo { Dialog::ButtonType::overwrite, overwrite, std::move (onConfirmed) } },
                                               std::nullopt);
    if (block != nullptr)
        closeDialogWhenSlotModelChanges (dialog, block);
    return dialog;
}

std::shared_ptr<velmo::mvc::GenericDialogViewController> SaveSpecialPresetViewController::showRenameConfirmation (std::function<void()> onConfirmed,
                                                                                                                 std::function<void()> onCancelled)
{
    const auto kind = getKindName (modelId);
    auto weak = std::weak_ptr<velmo::mvc::ViewController> (shared_from_this());
    // Reads presetName and editedPreset when the user confirms, and does nothing if the naming
    // dialog has gone by then.
    auto rename = [weak] {
        if (auto self = std::static_pointer_cast<SaveSpecialPresetViewController> (weak.lock()))
            self->renameEditedPreset();
    };
    using Dialog = MalvorDialogViewController;
    auto dialog = Dialog::showNiceCustomAlert (*this, kind + " Preset Overwrite",
                                               "Are you sure you want to overwrite the " + kind + " Preset '" + presetName + "'",
                                               { Dialog::ButtonInfo { Dialog::ButtonType::cancel, std::move (onCancelled), nullptr },
                                                 Dialog::ButtonInfo { Dialog::ButtonType::overwrite, rename, std::move (onConfirmed) } },
                                               std::nullopt);
    // The question concerns the block's current model, so it closes along with that model, as the
    // overwrite confirmation does.
    if (dialog != nullptr)
        if (auto block = getEditedSlotModel())
            closeDialogWhenSlotModelChanges (dialog, block);
    return dialog;
}

std::shared_ptr<velmo::mvc::GenericDialogViewController>
SaveSpecialPresetViewController::showDeleteConfirmation (velmo::mvc::ViewController& parent, const ControllerData& controllers, int modelId,
                                                         const DeletePresetData& data)
{
    const auto kind = getKindName (modelId);
    const auto name = data.preset != nullptr ? data.preset->get ("name").toString() : juce::String();
    auto* main = controllers.mainState;
    auto weakParent = std::weak_ptr<velmo::mvc::ViewController> (parent.shared_from_this());
    // Holds the preset strongly, so the entry stays valid while the question is open. The parent
    // is held weakly: without it the deletion is still requested, but no toast is shown.
    auto remove = [main, weakParent, kind, preset = data.preset] {
        auto* presets = presetsOf (main);
        if (presets == nullptr || preset == nullptr)
            return;
        presets->deleteModelPreset (preset);
        // The toast waits until the unit's report takes the entry out of its list.
        if (auto owner = weakParent.lock())
            toastWhenRemoved (*owner, preset, kind + " Preset deleted successfully");
    };
    using Dialog = MalvorDialogViewController;
    return Dialog::showNiceCustomAlert (parent, "Delete " + name, "Are you sure you want to delete this " + kind + " Preset?",
                                        { Dialog::ButtonInfo { Dialog::ButtonType::cancel, nullptr, nullptr },
                                          Dialog::ButtonInfo { Dialog::ButtonType::deleteItem, remove, nullptr } },
                                        std::nullopt);
}
} // namespace velmo::malvor::common
