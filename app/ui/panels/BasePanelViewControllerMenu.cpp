// The panel header's title and markers, and the panel menu with its footswitch item.
#include "app/ui/panels/BasePanelViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ModelService.h"
#include "app/program/ProgramNodes.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/SpecialPresetController.h"
#include "app/state/StateServices.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/layout/MalvorStompsMenuItem.h"
#include "app/ui/panels/CategoryAndModelNameViewController.h"
#include "app/ui/panels/ModelPanelMissingCaptureViewController.h"
#include "app/usb/UsbController.h"
#include "app/usb/records/SpecialPresetNotificationData.h"
#include "app/usb/senders/GridMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace velmo::malvor::common
{
namespace
{
    // A null node and a property that was never set both read as false, so callers can pass the
    // get() of an empty pointer without checking it first.
    bool readFlag (const velmo::mvc::ModelNode* node, const char* property)
    {
        const auto value = node != nullptr ? node->get (property) : juce::var();
        return ! value.isVoid() && static_cast<bool> (value);
    }

    // A null model, or one with no subcategory, counts as not a cabinet.
    bool isCabinet (const modelRepo::Model* model)
    {
        auto* sub = model != nullptr ? model->getSubCategory() : nullptr;
        return sub != nullptr && sub->isCab();
    }

    // Gives false for a null model or a missing subcategory, so updateMissingCaptureView can call
    // it before it knows whether a model is loaded.
    bool isCapture (const modelRepo::Model* model)
    {
        auto* sub = model != nullptr ? model->getSubCategory() : nullptr;
        return sub != nullptr && sub->isCapture();
    }
} // namespace

//==============================================================================
std::shared_ptr<velmo::mvc::ViewController> BasePanelViewController::getChildPanelController (const juce::String& identifier) const
{
    return findDescendant (identifier);
}

// Binds the name view to the model and slot first, then works out the bypass flag and hands it
// over with the texts. Without a name view in the panel nothing happens.
void BasePanelViewController::updateCategoryAndModelName (const juce::String& category, const juce::String& name, juce::Colour colour,
                                                          const juce::String& suffix)
{
    auto child = std::dynamic_pointer_cast<CategoryAndModelNameViewController> (getChildPanelController (CategoryAndModelNameViewController::defaultChildType));
    if (child == nullptr)
        return;
    auto* grid = gridState();
    // The pair -1, -1 stands for no slot; the menu actions in fillPanelMenu test for the same
    // value.
    const auto slot = grid != nullptr ? grid->getSelectedSlot() : velmo::IndexPath { -1, -1 };
    child->bindModel (repositoryModel, slot.first, slot.second);

    bool bypassed = false;
    // The flag is kept per row in the device settings, under a name built from the one-based row
    // number: a cabinet in slot row 0 reads "row1CabBypassed". Models that are neither cabinets
    // nor in the id range below keep bypassed at false.
    if (repositoryModel != nullptr && deviceSettingsModel != nullptr)
    {
        const int id = repositoryModel->get<int> ("id");
        const auto row = juce::String (slot.first + 1);
        // The cabinet test comes first, so a cabinet reads its Cab flag whatever its id. The built
        // name is a temporary string that lives until readFlag returns, which keeps the raw
        // pointer valid during the call.
        if (isCabinet (repositoryModel))
            bypassed = readFlag (deviceSettingsModel.get(), ("row" + row + "CabBypassed").toRawUTF8());
        else if (id >= 29001 && id <= 29008)
            bypassed = readFlag (deviceSettingsModel.get(), ("row" + row + "IrBypassed").toRawUTF8());
    }
    child->setCategoryAndModelName (category, name, colour, bypassed, suffix);
}

void BasePanelViewController::setGloballyBypassed (bool bypassed)
{
    // The value is only passed on, not stored here, so a name view created later does not learn of
    // it from this method.
    if (auto child = std::dynamic_pointer_cast<CategoryAndModelNameViewController> (getChildPanelController (CategoryAndModelNameViewController::defaultChildType)))
        child->setGloballyBypassed (bypassed);
}

// Besides the missing-capture view, this refreshes the header title and the mask over the bypass
// button. Those two steps run for other models as well as captures.
void BasePanelViewController::updateMissingCaptureView()
{
    if (isCapture (repositoryModel))
    {
        auto* main = mainState();
        auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
        const auto key = getSelectedModelCaptureKey();
        auto local = directory != nullptr ? directory->findLocalVC (key) : nullptr;
        const auto localName = local != nullptr ? local->get ("name").toString() : juce::String();
        auto source = getSourceModel();
        const auto storedName = source != nullptr ? source->getCaptureName() : juce::String();
        // A capture is missing when the block remembers a name for it but the local directory
        // yields none for its key. With a stored name of "Lead" and no local entry this is true;
        // with a local name, or with no stored name, it is false.
        const bool missing = localName.isEmpty() && source != nullptr && storedName.isNotEmpty();
        if (auto* container = headerComponent ("missingCaptureViewContainer"))
            container->setVisible (missing);
        // Comparing the wanted state with the existing child lets this method run repeatedly
        // without adding a second view or removing one that is not there.
        auto existing = findChild (ModelPanelMissingCaptureViewController::defaultChildType);
        if (missing && existing == nullptr)
        {
            auto child = std::make_shared<ModelPanelMissingCaptureViewController> (getManager(), this,
                                                                                    juce::Identifier (ModelPanelMissingCaptureViewController::defaultChildType),
                                                                                    ModelPanelMissingCaptureViewController::defaultChildLayout, storedName, key);
            // The container is chosen before the child is added and shown, so the view has its
            // place in the header from the start.
            child->setContainer ("missingCaptureViewContainer");
            missingCaptureController = child;
            addAndShowChild (child, {});
        }
        else if (! missing && existing != nullptr)
        {
            // The member is cleared together with the removal, so it does not go on referring to a
            // view that has left the panel.
            removeChild (existing);
            missingCaptureController.reset();
        }
    }

    // While a model is being auditioned its name gets a trailing asterisk, as in "Plate*". An
    // empty name is left alone, so the header never shows an asterisk by itself.
    auto title = getPanelTitle();
    if (auditionedModel != nullptr && title.name.isNotEmpty())
        title.name << "*";
    updateCategoryAndModelName (title.category, title.name, title.colour, title.suffix);

    // The mask concerns slot panels with bypass controls only, and the looper is left out.
    if (modelType == SlotModel && title.category != "Looper" && showsBypassControls())
        if (auto* mask = headerComponent ("bypassButtonMask"))
        {
            auto* grid = gridState();
            // Visibility is set both ways, so the mask goes away again once the capture is found.
            // With no grid it is hidden.
            mask->setVisible (grid != nullptr && grid->isCaptureMissingAtSlot (grid->getSelectedSlot()));
        }
}

// True when the loaded model has a newer replacement and the block's notify_flag is still unset.
// Auditioning suppresses it. showMenu sets that flag, which is what turns the marker off.
bool BasePanelViewController::hasUnseenModelUpdate() const
{
    return auditionedModel == nullptr && repositoryModel != nullptr && repositoryModel->isReplaced() && model != nullptr
           && ! readFlag (model.get(), "notify_flag");
}

void BasePanelViewController::updateModelUpdateMarker()
{
    // Panels without header buttons have no marker to update. Otherwise visibility is recomputed
    // on each call, so showMenu can call this right after setting notify_flag to make the marker
    // vanish.
    if (! showsHeaderButtons())
        return;
    if (auto* marker = headerComponent ("modelUpdateMarker"))
        marker->setVisible (hasUnseenModelUpdate());
}

void BasePanelViewController::updateMenuButton()
{
    if (! showsHeaderButtons())
        return;
    auto* grid = gridState();
    // Only a slot panel loses its menu button during auditioning; other panel types keep it
    // enabled. showMenu repeats the condition, so opening the menu by another route is refused
    // too.
    if (auto* button = headerComponent ("menuButton"))
        button->setEnabled (! (modelType == SlotModel && grid != nullptr && grid->isAuditioning()));
}

// Mirrors the stored setting into the toggle. No notification is sent, because listeners would
// otherwise take this refresh for a user's click.
void BasePanelViewController::updateParameterEditorButton()
{
    // A panel inside another panel's section (the Sevrin cabinet) has none of its own.
    if (auto* toggle = dynamic_cast<velmo::layout::DrawableSwitch*> (headerComponent ("toggleParamEditorGigviewButton")))
        toggle->setToggleState (readFlag (gridModel.get(), "parameterEditorVisibleSetting"), juce::dontSendNotification);
}

void BasePanelViewController::toggleParameterEditorInGigview()
{
    auto* grid = gridState();
    // Flips the setting through the grid controller, and only while the gigview is selected. The
    // header toggle is not touched here; updateParameterEditorButton sets it from the grid model.
    if (grid != nullptr && grid->isGigviewSelected())
        grid->setParameterEditorVisibleSetting (! grid->getParameterEditorVisibleSetting());
}

void BasePanelViewController::placeCategoryAndModelNameView()
{
    const char* const container = "categoryAndModelNameContainer";
    // The name view is moved only if this panel's header has the container; otherwise it keeps the
    // place it had.
    if (headerComponent (container) != nullptr)
        if (auto child = findChild (CategoryAndModelNameViewController::defaultChildType))
            child->setContainer (container);
}

void BasePanelViewController::updateBypassSceneModeIcons()
{
    // The icons show only if bypass is in scene mode and has no expression pedal assigned. Both
    // ids receive the same state, and one that the header lacks is skipped.
    const bool on = bypassParameter != nullptr && bypassParameter->getExpression() == noPedal && bypassParameter->get<bool> ("sceneMode");
    for (const char* id : { "bypassSceneModeIcon", "bypassMuteSceneModeIcon" })
        if (auto* icon = headerComponent (id))
            icon->setVisible (on);
}

//==============================================================================
void BasePanelViewController::showMenu (juce::Button& button, unsigned options, const std::function<void (juce::PopupMenu&)>& extraItems)
{
    auto* grid = gridState();
    // An options value of 0 asks for no standard entries, and then no menu opens even if
    // extraItems is given.
    if ((modelType == SlotModel && grid != nullptr && grid->isAuditioning()) || options < 1)
        return;

    // Remembers that this opening used up the update notice. Once notify_flag is set the fact
    // cannot be read back, so it is passed through fillPanelMenu to getModelVersionMenuItems,
    // which highlights the newer version on this opening only.
    bool marked = false;
    if (modelType == SlotModel && repositoryModel != nullptr && repositoryModel->isReplaced() && model != nullptr
        && ! readFlag (model.get(), "notify_flag"))
    {
        // The local flag is set whether or not the device can be told. It must be set before
        // updateModelUpdateMarker runs, since the marker is computed from it.
        model->set ("notify_flag", true);
        if (auto* main = mainState(); main != nullptr && grid != nullptr)
        {
            const auto slot = grid->getSelectedSlot();
            GridMessageSender (main->getUsbController()).clearNotifyFlag ((std::uint32_t) slot.first, (std::uint32_t) slot.second);
        }
        marked = true;
        updateModelUpdateMarker();
    }

    // A button that is not pressed (a second click on it) closes the menu instead of opening
    // one: no overlay then, since no result would take it away again.
    if (button.getToggleState())
        services::post ("showContextMenuOverlayNotification", true);
    // options, marked and extraItems are captured by value because the menu is filled in a
    // callback. The closing callback captures nothing and ignores its result, so the overlay is
    // taken away whether or not an entry was chosen.
    showToggleButtonMenu (
        button, getDefaultMenuOptions().withTargetComponent (&button), "malvorMenu",
        [this, options, marked, extraItems] (juce::PopupMenu& menu) { fillPanelMenu (menu, options, marked, extraItems); },
        [] (int) { services::post ("showContextMenuOverlayNotification", false); });
}

// Returns null when there is no layout factory or no skin, so callers must cope with a missing
// style.
std::shared_ptr<const velmo::layout::Style> BasePanelViewController::getMenuItemStyle (const juce::String& name) const
{
    auto* factory = getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    return skin != nullptr ? skin->getStyle ("malvorMenuItem", name) : nullptr;
}

// Lists the versions of the selected block: the current one, its legacy predecessor and its newer
// replacement, as far as they exist. If the model both replaces another and is itself replaced,
// both branches below run and one separator closes the list.
std::vector<BasePanelViewController::ModelMenuItem> BasePanelViewController::getModelVersionMenuItems (bool marked) const
{
    std::vector<ModelMenuItem> items;
    // With no other version the list stays empty, without even a separator, so the menu shows
    // nothing for this section.
    if (repositoryModel == nullptr || (! repositoryModel->hasReplacedModels() && ! repositoryModel->isReplaced()))
        return items;

    auto* grid = gridState();
    auto* models = services::models();
    auto* repository = models != nullptr ? models->getModelRepository() : nullptr;
    const auto slot = grid != nullptr ? grid->getSelectedSlot() : velmo::IndexPath { -1, -1 };
    const auto name = repositoryModel->get ("name").toString();

    // The other version of the block, or none when the repository lacks it: its entry would
    // have no name to show, and nothing to put in the slot.
    const auto otherVersion = [&] (int id, bool legacy, bool markedStyle) -> std::optional<ModelMenuItem>
    {
        // Id 0 means there is no such version and is passed over silently; only a positive id that
        // the repository cannot resolve is worth a warning.
        auto other = repository != nullptr && id > 0 ? repository->getModel (id) : nullptr;
        if (other == nullptr)
        {
            if (id > 0)
                VELMO_LOG_WARN ("Panel menu: model " << id << " is not in the repository; its entry is left out");
            return std::nullopt;
        }
        ModelMenuItem item;
        item.text = other->get ("name").toString() + (legacy ? " (Legacy)" : "");
        // The other version can be chosen only if it fits at the selected slot. Without a grid
        // that cannot be tested, so the entry is disabled.
        item.enabled = grid != nullptr && grid->modelFitsAtSlot (other.get(), slot);
        // Being disabled takes precedence over the update highlight: a newer model that does not
        // fit gets the error style even when marked.
        item.style = ! item.enabled ? "modelCpuErrorMenuItem" : markedStyle ? "modelMarkedMenuItem" : "modelMenuItem";
        item.modelId = id;
        return item;
    };
    const auto separator = [&items] { items.push_back ({ {}, {}, false, false, 0, true }); };

    if (repositoryModel->hasReplacedModels())
    {
        items.push_back ({ name, "modelCheckedMenuItem", true, false, 0, false });
        // The predecessor is looked up for the selected scene, so the entry can differ from scene
        // to scene. Without a block or a grid the id is 0 and no legacy entry is added.
        const int legacyId = model != nullptr && grid != nullptr ? model->getReplacedModelIdForScene (grid->getSelectedScene()) : 0;
        if (auto legacy = otherVersion (legacyId, true, false))
            items.push_back (*legacy);
        // If the model is also replaced, the next branch adds the separator, and adding one here
        // too would split the versions into two groups.
        if (! repositoryModel->isReplaced())
            separator();
    }
    if (repositoryModel->isReplaced())
    {
        // The marked style is requested only for this entry, as the newer version is what the
        // notice was about.
        if (auto newer = otherVersion (repositoryModel->getReplaced(), false, marked))
            items.push_back (*newer);
        // Here the loaded model is the old one, so its own name takes the legacy suffix. Its model
        // id of 0 leaves the entry without an action.
        items.push_back ({ name + " (Legacy)", "modelCheckedMenuItem", true, false, 0, false });
        separator();
    }
    return items;
}

// Runs when the menu is built, so the enabled states and texts are a snapshot of that moment. The
// actions run later and fetch the grid controller again instead of keeping the pointer used here.
void BasePanelViewController::fillPanelMenu (juce::PopupMenu& menu, unsigned options, bool marked, const std::function<void (juce::PopupMenu&)>& extraItems)
{
    auto* grid = gridState();
    const bool slotPanel = modelType == SlotModel;
    // A weak copy of the panel's token travels with the actions. Once the panel has released the
    // token, lock() gives null and the action does nothing.
    std::weak_ptr<bool> alive = aliveToken;
    // Every entry acts on the slot selected when it is chosen, and only while the panel lives.
    const auto onSelectedSlot = [this, alive] (std::function<void (GridStateController&, const velmo::IndexPath&)> action) {
        // The token has to be checked before gridState() is called, because that call goes through
        // this. With no grid or no selected slot the action is dropped.
        return [this, alive, action] {
            if (alive.lock() == nullptr)
                return;
            if (auto* g = gridState(); g != nullptr && g->getSelectedSlot() != velmo::IndexPath { -1, -1 })
                action (*g, g->getSelectedSlot());
        };
    };
    // The plain variant for actions that do not need a slot; those that want one look it up
    // themselves.
    const auto whileAlive = [alive] (std::function<void()> action) {
        return [alive, action] {
            if (alive.lock() != nullptr)
                action();
        };
    };
    const auto add = [&menu] (const juce::String& text, bool enabled, std::function<void()> action) {
        juce::PopupMenu::Item item (text);
        // Ids count up from the items already in the menu: the first gets 1, and after two items
        // the next gets 3. Starting at 1 matters because JUCE reports 0 when a menu is dismissed
        // without a choice.
        item.itemID = menu.getNumItems() + 1;
        item.isEnabled = enabled;
        item.action = std::move (action);
        menu.addItem (std::move (item));
    };

    if ((options & virtualDevicePresetsMenuItem) != 0)
        add ("Virtual Device Presets", repositoryModel != nullptr, whileAlive ([this] { showVirtualDevicePresetsMenu(); }));
    if ((options & saveCurrentParametersMenuItem) != 0)
    {
        auto presets = mainModel() != nullptr ? mainModel()->getSubModel ("specialPresets") : nullptr;
        // Saving is disabled while a virtual device preset is active, that is, while the property
        // holds a node.
        const bool presetActive = presets != nullptr && velmo::mvc::PropertyTypeModel::getNode (presets->get ("activeVirtualDevicePreset")) != nullptr;
        const int modelId = repositoryModel != nullptr ? repositoryModel->get<int> ("id") : 0;
        // The model id is captured while the menu is built, but the slot is read when the entry is
        // chosen.
        add ("Save Current Parameters as...", repositoryModel != nullptr && ! presetActive, whileAlive ([this, modelId] {
                 // The data object is reference counted, and the var posted below takes its own
                 // reference, so the data can outlive this action if a receiver keeps the var.
                 specialPresets::SpecialPresetNotificationData::Ptr data (new specialPresets::SpecialPresetNotificationData());
                 data->hash = modelId;
                 if (auto* g = gridState())
                     data->indexPath = g->getSelectedSlot();
                 services::post ("saveCurrentParametersAsSpecialPresetNotification", juce::var (data.get()));
             }));
    }
    // Sets off the preset entries above; the separator is skipped when neither of them was asked
    // for.
    if ((options & (saveCurrentParametersMenuItem | virtualDevicePresetsMenuItem)) != 0)
        menu.addSeparator();

    if ((options & modelsMenuItems) != 0)
        for (const auto& entry : getModelVersionMenuItems (marked))
        {
            if (entry.separator)
            {
                menu.addSeparator();
                continue;
            }
            // The id is copied out because the action runs after this loop, when the list that
            // entry refers to is gone. Entries with id 0, such as the current version, get an
            // empty action.
            const int id = entry.modelId;
            layout::addMalvorMenuItem (menu, getMenuItemStyle (entry.style), entry.text, entry.ticked, entry.enabled,
                                       id > 0 ? onSelectedSlot ([id] (GridStateController& g, const velmo::IndexPath& slot) { g.replaceModelAtSlot (slot, id); })
                                              : std::function<void()>());
        }

    if ((options & resetToDefaultsMenuItem) != 0)
    {
        // Panels that offer saving of parameters reset through the special preset controller,
        // which loads the model's default preset. The others have the grid reset the slot
        // directly.
        if ((options & saveCurrentParametersMenuItem) != 0)
            add ("Reset to Defaults", grid != nullptr, onSelectedSlot ([this] (GridStateController&, const velmo::IndexPath& slot) {
                     auto* main = mainState();
                     if (auto* presets = main != nullptr ? main->getSpecialPresetController() : nullptr)
                         presets->loadDefaultModelPreset (repositoryModel, slot);
                 }));
        else
            add ("Reset to Defaults", grid != nullptr,
                 onSelectedSlot ([] (GridStateController& g, const velmo::IndexPath& slot) { g.resetSlotToDefaultParameters (slot); }));
    }
    // The option bit alone is not enough: panels other than slot panels never show this entry.
    if ((options & setParametersAsDefaultsMenuItem) != 0 && slotPanel)
        add ("Set Parameters as Defaults", grid != nullptr,
             onSelectedSlot ([] (GridStateController& g, const velmo::IndexPath& slot) { g.saveSlotParametersAsDefaults (slot); }));
    if ((options & assignExpressionPedalMenuItem) != 0)
    {
        // The outputs that take no pedal assignment.
        const int output = modelType == OutputPort && chain != nullptr ? chain->get<int> ("output") : 0;
        // Outputs 16, 17 and 18 refuse, while 15 and 19 do not. Panels that are not output ports
        // have 0 here and so are never refused.
        const bool outputRefuses = output >= 16 && output <= 18;
        // Also disabled while pedal assignment is already selected, since choosing it again would
        // change nothing.
        add ("Assign Expression Pedal", grid != nullptr && ! grid->isExpAssignmentSelected() && ! outputRefuses, whileAlive ([this] {
                 if (auto* g = gridState())
                     g->setExpAssignmentSelected (true);
             }));
    }
    if ((options & footswitchMenuItem) != 0)
        addStompsMenuItem (menu, 0);
    // This entry depends on the loaded model rather than on an option bit. It is enabled only when
    // there are customised assignments to reset.
    if (repositoryModel != nullptr && repositoryModel->isLooper())
        add ("Reset Didovi D actions", grid != nullptr && grid->areLooperStompAssignmentsCustomised(),
             whileAlive ([] { services::post ("openResetLooperActionsDialogNotification", juce::var()); }));
    // The wording describes the state when the menu was built; the action toggles whatever state
    // holds when it is chosen.
    if ((options & muteBypassMenuItem) != 0)
        add (isMuted() ? "Change mute to bypass" : "Change bypass to mute", true, whileAlive ([this] { toggleMute(); }));
    if ((options & copyPasteMenuItems) != 0 && slotPanel)
    {
        menu.addSeparator();
        add ("Copy Virtual Device", grid != nullptr,
             onSelectedSlot ([] (GridStateController& g, const velmo::IndexPath& slot) { g.copySlotToClipboard (slot); }));
        // Paste is left out altogether when the slot cannot take the clipboard entry, unlike Copy,
        // which is shown disabled when unavailable.
        if (grid != nullptr && grid->canPasteAt (grid->getSelectedSlot()))
            add ("Paste Virtual Device", true, onSelectedSlot ([] (GridStateController& g, const velmo::IndexPath& slot) { g.pasteEntryAt (slot); }));
    }
    // Extra entries come last, so items that number themselves from getNumItems() continue after
    // the standard ones. The check is needed because calling an empty std::function throws.
    if (extraItems)
        extraItems (menu);
}

juce::String BasePanelViewController::getFootswitchItemText (const juce::String& name, const juce::String& icon)
{
    // The icon is appended with its own space, so a missing icon leaves no trailing gap: name
    // "Solo" and icon "x" give "Assigned to footswitch Solo x".
    return "Assigned to footswitch " + name + (icon.isNotEmpty() ? " " + icon : juce::String());
}

BasePanelViewController::StompsItemInfo BasePanelViewController::getStompsMenuItemInfo (int stompType) const
{
    // Starts from the unassigned state. It is overwritten only when the grid has a stomp entry for
    // the selected slot and the row is valid.
    StompsItemInfo info;
    info.text = "Assign footswitch";
    auto* grid = gridState();
    auto* main = mainModel();
    if (grid != nullptr && program != nullptr)
    {
        const auto slot = grid->getSelectedSlot();
        auto entry = grid->findStompMode (slot, stompType);
        if (entry != nullptr && slot.first >= 0)
        {
            info.stompIndex = entry->getStompIndex();
            auto scenes = main != nullptr ? main->getSubModel<velmo::mvc::ListModelNode> ("scenes") : nullptr;
            // The stomp index also picks the scene whose name and icon label the footswitch. The
            // range check guards the list access: with 8 scenes, an index of 8 or -1 gives no
            // element, and the text is built from empty strings.
            auto element = scenes != nullptr && juce::isPositiveAndBelow (info.stompIndex, (int) scenes->getItems().size())
                               ? scenes->getListItem (info.stompIndex)
                               : nullptr;
            info.text = getFootswitchItemText (element != nullptr ? element->get ("name").toString() : juce::String(),
                                               element != nullptr ? element->get ("icon").toString() : juce::String());
            auto momentary = program->getStompMomentaryEntry (info.stompIndex);
            info.momentary = readFlag (momentary.get(), "isMomentary");
            const auto looper = gridModel != nullptr ? gridModel->get ("looperStompIndex") : juce::var();
            // An unset looper index means that no footswitch belongs to the looper, so the result
            // is true. Only an equal index makes it false, which turns off the momentary switch in
            // addStompsMenuItem.
            info.notLooper = looper.isVoid() || static_cast<int> (looper) != info.stompIndex;
        }
    }
    auto device = main != nullptr ? main->getSubModel ("gridDevice") : nullptr;
    // Read outside the block above because addStompsMenuItem needs it to pick a style and view for
    // unassigned slots too.
    info.hasMomentaryFootswitches = readFlag (device.get(), "hasMomentaryFootswitches");
    return info;
}

void BasePanelViewController::addStompsMenuItem (juce::PopupMenu& menu, int stompType)
{
    const auto info = getStompsMenuItemInfo (stompType);
    auto* factory = getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    auto style = skin != nullptr ? skin->getStyle ("malvorStompsMenuItem", info.hasMomentaryFootswitches ? "stompsMenuItem" : "stompsMenuItemNoMomentary")
                                 : nullptr;
    auto scenes = mainModel() != nullptr ? mainModel()->getSubModel<velmo::mvc::CollectionModelNode> ("scenes") : nullptr;
    auto view = getView();
    auto* interpreter = view != nullptr && view->getTree() != nullptr ? view->getTree()->getInterpreter() : nullptr;
    // All three are dereferenced below, so each must exist. The factory needs no test of its own,
    // since a style can only come from a factory. The fallback item is added disabled: it shows
    // the assignment but cannot be chosen.
    if (style == nullptr || scenes == nullptr || interpreter == nullptr)
    {
        // Without its look the item is still offered, as plain text.
        menu.addItem (menu.getNumItems() + 1, info.text, false);
        return;
    }
    std::vector<juce::String> buttonIds;
    // Builds the ids "sceneButtonA" to "sceneButtonH", by which the item's view finds its eight
    // buttons.
    for (const char* letter : { "A", "B", "C", "D", "E", "F", "G", "H" })
        buttonIds.push_back (juce::String ("sceneButton") + letter);
    layout::MalvorStompsMenuItem::MomentaryStompData data;
    data.selectedIndex = info.stompIndex;
    data.isMomentary = info.momentary;
    data.switchEnabled = info.notLooper;
    data.hasMomentaryFootswitches = info.hasMomentaryFootswitches;
    juce::PopupMenu::Item entry (info.text);
    entry.itemID = menu.getNumItems() + 1;
    // The view file must match the style chosen above, so both depend on the same momentary flag.
    // The menu item holds the component by a reference-counted pointer, so the plain new needs no
    // matching delete.
    entry.customComponent = new layout::MalvorStompsMenuItem (*style,
                                                              info.hasMomentaryFootswitches ? "stompsMenuItemViewMomentary.xml" : "stompsMenuItemView.xml",
                                                              *factory, juce::Identifier (getPath()), buttonIds, data, *scenes, *interpreter);
    menu.addItem (std::move (entry));
}
} // namespace velmo::malvor::common
