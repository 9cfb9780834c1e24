// The panel header's menu and title over the simulated unit: the groups each menu bit gives and
// the masks the panels pass, what the entries send for the selected slot, the block's model
// versions, the overlay while a menu is open, an empty mask, the first opening of a legacy
// block's menu (one clear-notify message, the update marker gone, the newer model marked), the
// footswitch item and the footswitch action, and the category and model name view the title
// reaches (layout widths, hover without a preset, the globally-bypassed mark).
#include "BlockPanelFixture.h"

#include "app/ui/panels/CategoryAndModelNameViewController.h"
#include "app/state/MainStateController.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_layout/Menu.h"
#include "velmo_layout/TextButton.h"
#include "app/ui/layout/BaseMalvorMenuItem.h"
#include "app/modelRepo/Model.h"
#include "app/usb/records/SpecialPresetNotificationData.h"
#include "app/state/AuditionStateController.h"
#include "app/ui/layout/DirectoryEntryCell.h"
#include "app/ui/shell/SpecialPresetWindowViewController.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <ProductionAutomation.pb.h>

using namespace malvor::test;

namespace
{
using NameView = velmo::malvor::common::CategoryAndModelNameViewController;

// Adds a small header view holding the components these tests look up, helpers that read and
// trigger juce::PopupMenu items without a window, and recorders for shown menus and overlay
// notifications. Tests either fill a menu directly through fillPanelMenu(), or go through
// showMenu() with a MenuAnswers object standing in for the presenter.
struct PanelMenu : BlockPanelFixture
{
    // The document is added under a name of its own after the base set-up, and must be there
    // before openAt() asks for it.
    void SetUp() override
    {
        BlockPanelFixture::SetUp();
        // The two footswitch buttons differ in their tag, which the selectStomp action reads from
        // its source component: 3 is a footswitch, 9 is none. The bypass button, menu button,
        // update marker and name container are found by their names.
        viewDocuments.add ("panelMenuTestView.xml", R"xml(<?xml version="1.0" encoding="utf-8"?>
<layout>
  <view name="panelMenuTestView" styleName="transparentView" bounds="rx:0px, ry:0px, w:600px, h:120px">
    <subviews>
      <textButton styleName="panelBypassButton" name="bypassButton" bounds="rx:100px, ry:10px, w:40px, h:20px"/>
      <textButton styleName="panelBypassButton" name="menuButton" bounds="rx:500px, ry:10px, w:20px, h:20px"/>
      <view styleName="transparentView" name="modelUpdateMarker" bounds="rx:530px, ry:10px, w:8px, h:8px"/>
      <view styleName="transparentView" name="categoryAndModelNameContainer" bounds="rx:10px, ry:40px, w:300px, h:24px"/>
      <textButton styleName="panelBypassButton" name="footswitchD" bounds="rx:10px, ry:70px, w:20px, h:20px" tag="3"/>
      <textButton styleName="panelBypassButton" name="footswitchNine" bounds="rx:40px, ry:70px, w:20px, h:20px" tag="9"/>
    </subviews>
  </view>
</layout>)xml");
    }

    /** The grid editor's panel with the header test view, bound to the block at (0, column). */
    void openAt (int column)
    {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_NE (openPanel ("panelMenuTestView.xml"), nullptr);
        gridController->setSelectedSlot ({ 0, column });
        bind (Panel::SlotModel, 0, 1);
    }

    /** The items' texts, "-" for a separator. */
    static juce::StringArray texts (const juce::PopupMenu& menu)
    {
        juce::StringArray found;
        // The iterator does not descend into submenus, so only the items of the top level are
        // listed.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            found.add (it.getItem().isSeparator ? juce::String ("-") : it.getItem().text);
        return found;
    }

    // Finds the first item with exactly this text, or null. The pointer leads into the menu
    // itself, so it is valid only while that menu lives and is not changed.
    static const juce::PopupMenu::Item* itemOf (const juce::PopupMenu& menu, const juce::String& text)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (! it.getItem().isSeparator && it.getItem().text == text)
                return &it.getItem();
        return nullptr;
    }

    /** Runs the item's action as a click would, and answers its id; 0 without such an item. */
    static int choose (const juce::PopupMenu& menu, const juce::String& text)
    {
        // The enabled state is not looked at: the action of a disabled item would run too. Tests
        // that care about it ask isEnabled().
        auto* item = itemOf (menu, text);
        if (item == nullptr)
            return 0;
        if (item->action)
            item->action();
        // A presenter has to hand back the id of the chosen item, so a MenuAnswers chooser can
        // return this result directly.
        return item->itemID;
    }

    /** Fills the menu and chooses the item. */
    void chooseFrom (unsigned options, const juce::String& text)
    {
        // A fresh menu for each choice, so its entries reflect the slot that is selected and bound
        // now.
        juce::PopupMenu menu;
        panel->fillPanelMenu (menu, options, false, nullptr);
        EXPECT_NE (choose (menu, text), 0) << text;
    }

    // False stands for a missing item as well as for a disabled one, so a test that expects false
    // should also show the item enabled in another state.
    bool isEnabled (unsigned options, const juce::String& text)
    {
        juce::PopupMenu menu;
        panel->fillPanelMenu (menu, options, false, nullptr);
        auto* item = itemOf (menu, text);
        return item != nullptr && item->isEnabled;
    }

    /** Answers every menu shown meanwhile with what the chooser picks (0: dismissed). */
    struct MenuAnswers
    {
        // The presenter is shared by all menus and captures this object, so the object must stay
        // where it is while installed. Use one at a time, because the destructor clears the
        // presenter and does not bring back an earlier one.
        explicit MenuAnswers (std::function<int (juce::PopupMenu&)> chooser) : pick (std::move (chooser))
        {
            velmo::layout::Menu::setPresenter ([this] (juce::PopupMenu& menu, const juce::PopupMenu::Options&, std::function<void (int)> done) {
                ++shown;
                // The answer is given at once, inside the call that shows the menu, so the menu is
                // already settled when the presenter returns.
                done (pick ? pick (menu) : 0);
            });
        }
        ~MenuAnswers() { velmo::layout::Menu::setPresenter ({}); }
        // Public, so that a test can change the answer between two menus.
        std::function<int (juce::PopupMenu&)> pick;
        int shown = 0;
    };

    /** The payloads of "showContextMenuOverlayNotification" while it lives. */
    struct OverlayRecorder
    {
        // The manager is kept by reference and must outlive the recorder, which needs it again to
        // unregister.
        explicit OverlayRecorder (velmo::mvc::Manager& owner) : manager (owner)
        {
            velmo::mvc::NotificationObserver observer;
            observer.ownerIdentifier = "PanelMenuOverlay";
            observer.notificationNames = { "showContextMenuOverlayNotification" };
            // Payloads are kept in order of arrival: true when the overlay appears, false when it
            // goes. One menu opened and closed therefore adds true, false.
            observer.callback = [this] (const velmo::mvc::NotificationManager&, const juce::var& payload) { payloads.push_back ((bool) payload); };
            manager.getNotificationManager()->addObserver (observer);
        }
        // The callback captures this object, so it has to be unregistered before the object goes.
        // The observer is named by the same owner identifier it was added with.
        ~OverlayRecorder()
        {
            velmo::mvc::NotificationObserver observer;
            observer.ownerIdentifier = "PanelMenuOverlay";
            manager.getNotificationManager()->removeObserver (observer);
        }
        velmo::mvc::Manager& manager;
        std::vector<bool> payloads;
    };

    // showMenu() opens nothing for a button that is not toggled on, so the button is put in that
    // state first. No notification is sent, so its own click handling does not open a menu as
    // well.
    juce::Button& pressedMenuButton()
    {
        auto* button = component<juce::Button> ("menuButton");
        EXPECT_NE (button, nullptr);
        button->setToggleState (true, juce::dontSendNotification);
        return *button;
    }

    // The item texts for a mask, with the caller's extra items if a function is given.
    juce::StringArray menuFor (unsigned options, std::function<void (juce::PopupMenu&)> extra = nullptr)
    {
        juce::PopupMenu menu;
        panel->fillPanelMenu (menu, options, false, extra);
        return texts (menu);
    }

    // Adds the title view as a child of the panel, inside the container from the test document.
    // Pending work is flushed before the view is checked, and null is returned if it has not
    // loaded by then.
    std::shared_ptr<NameView> addNameView()
    {
        auto view = std::make_shared<NameView> (manager, panel.get(), juce::Identifier (NameView::defaultChildType), "categoryAndModelNameView.xml");
        view->setContainer ("categoryAndModelNameContainer");
        panel->addAndShowChild (view, {});
        flush();
        return view->isViewLoaded() ? view : nullptr;
    }

    // A marker that is not in the layout reads as not shown.
    bool markerShown()
    {
        auto* marker = component<juce::Component> ("modelUpdateMarker");
        return marker != nullptr && marker->isVisible();
    }
};
} // namespace

// The table asks for one bit at a time, so each row shows the group of a single bit: 2 gives the
// reset entry, 64 the copy entry, and 128 and 256 bring a separator of their own. Bit 1 asks for
// the model versions and gives nothing for a block with just one.
TEST_F (PanelMenu, EachBitGivesItsGroupInOrderAndTheExtraItemsComeLast)
{
    openAt (2);
    struct Case
    {
        unsigned options;
        const char* items;
    };
    // The Plexi has one version only, and the clipboard is empty.
    for (const auto& c : { Case { 1, "" }, Case { 2, "Reset to Defaults" }, Case { 4, "Set Parameters as Defaults" },
                           Case { 8, "Assign Expression Pedal" }, Case { 16, "Assign footswitch" }, Case { 32, "Change bypass to mute" },
                           Case { 64, "Copy Virtual Device" }, Case { 128, "Save Current Parameters as...|-" },
                           Case { 256, "Virtual Device Presets|-" } })
        EXPECT_EQ (menuFor (c.options).joinIntoString ("|"), c.items) << c.options;

    // The order comes from the menu and not from the value of the bits: the group of 256 stands
    // above that of 2. The extra items follow after all of them.
    EXPECT_EQ (menuFor (2 | 256, [] (juce::PopupMenu& menu) { menu.addItem (99, "Extra"); }).joinIntoString ("|"),
               "Virtual Device Presets|-|Reset to Defaults|Extra");
    EXPECT_TRUE (menuFor (0).isEmpty());
}

// The masks are sums of the group bits. 127 holds the bits 1 to 64, so the two preset groups are
// missing. 507 is 511 without 4, so there is no "Set Parameters as Defaults". 475 is 507 without
// 32, so "Change bypass to mute" goes as well.
TEST_F (PanelMenu, ThePanelsMasksGiveTheirEntriesAndTheirEnabling)
{
    openAt (2);
    // Gives the second column used below a block to open the menu for.
    block (0, 3)->assignModel (14000);
    struct Case
    {
        int column;
        unsigned options;
        const char* items;
    };
    for (const auto& c : { Case { 3, 127, "Reset to Defaults|Set Parameters as Defaults|Assign Expression Pedal|Assign footswitch|"
                                          "Change bypass to mute|-|Copy Virtual Device" },
                           Case { 2, 507, "Virtual Device Presets|Save Current Parameters as...|-|Reset to Defaults|Assign Expression Pedal|"
                                          "Assign footswitch|Change bypass to mute|-|Copy Virtual Device" },
                           Case { 2, 475, "Virtual Device Presets|Save Current Parameters as...|-|Reset to Defaults|Assign Expression Pedal|"
                                          "Assign footswitch|-|Copy Virtual Device" } })
    {
        gridController->setSelectedSlot ({ 0, c.column });
        // The panel has to be bound again after the selection moves, or it would still stand for
        // the previous block.
        bind (Panel::SlotModel, 0, 1);
        EXPECT_EQ (menuFor (c.options).joinIntoString ("|"), c.items) << c.options;
    }

    // Saving is offered but not possible while a block preset is active.
    EXPECT_TRUE (isEnabled (128, "Save Current Parameters as..."));
    auto presets = velmo::malvor::common::getCurrentMainModelNode ("specialPresets");
    ASSERT_NE (presets, nullptr);
    auto active = ModelDocuments::factory().createModel ("modelRepoModelPreset.xml");
    // A node in this property is enough to disable saving; the preset's own values are left as the
    // factory made them.
    presets->set ("activeVirtualDevicePreset", velmo::mvc::PropertyTypeModel::makeValue (active));
    EXPECT_FALSE (isEnabled (128, "Save Current Parameters as..."));
    // Cleared again so that the rest of the test runs without an active preset.
    presets->set ("activeVirtualDevicePreset", velmo::mvc::PropertyTypeModel::makeValue (nullptr));

    // Saving asks for a name for the block's model at the selected slot; the presets entry
    // opens the block presets.
    std::optional<velmo::IndexPath> savedAt;
    int savedModel = 0;
    velmo::mvc::NotificationObserver saving;
    saving.ownerIdentifier = "PanelMenuSaving";
    saving.notificationNames = { "saveCurrentParametersAsSpecialPresetNotification" };
    // The callback writes to local variables by reference, so the observer is removed again before
    // the test ends.
    saving.callback = [&] (const velmo::mvc::NotificationManager&, const juce::var& payload) {
        // A payload of another type is ignored, which leaves savedAt empty and lets the comparison
        // below fail.
        if (auto* data = dynamic_cast<velmo::malvor::common::specialPresets::SpecialPresetNotificationData*> (payload.getObject()))
        {
            savedAt = data->indexPath;
            savedModel = data->hash;
        }
    };
    manager.getNotificationManager()->addObserver (saving);
    chooseFrom (507, "Save Current Parameters as...");
    // Flushed before the observer is removed, so that a notification still waiting is delivered to
    // it.
    flush();
    manager.getNotificationManager()->removeObserver (saving);
    EXPECT_EQ (savedModel, 1001);
    EXPECT_EQ (savedAt, std::optional<velmo::IndexPath> (velmo::IndexPath { 0, 2 }));
    chooseFrom (507, "Virtual Device Presets");
    ASSERT_TRUE (panel->getRequestedPresetsWindowTitle().has_value());
    EXPECT_EQ (panel->getRequestedPresetsWindowTitle()->name, "Plexi");

    // No pedal assignment while one is being made, nor for the outputs 16 to 18.
    EXPECT_TRUE (isEnabled (8, "Assign Expression Pedal"));
    gridController->setExpAssignmentSelected (true);
    EXPECT_FALSE (isEnabled (8, "Assign Expression Pedal"));
    gridController->setExpAssignmentSelected (false);
    gridController->setSelectedOutputPort (0);
    // The values 15 and 19 lie just outside the range on either side, so an end that is off by one
    // would show.
    for (const int output : { 15, 16, 17, 18, 19 })
    {
        program().getChain (0)->set ("output", output);
        bind (Panel::OutputPort, 0, 1);
        // For 15 the right side is true and the entry must be enabled; for 16, 17 and 18 it is
        // false; for 19 it is true again.
        EXPECT_EQ (isEnabled (8, "Assign Expression Pedal"), output < 16 || output > 18) << output;
    }
    EXPECT_EQ (menuFor (4 | 64).joinIntoString ("|"), "") << "grid slots only";

    // The looper offers to reset its footswitch actions whatever the mask, once they differ
    // from its defaults; choosing it asks the grid to confirm.
    gridController->setSelectedSlot ({ 1, 2 });
    bind (Panel::SlotModel, 0, 1);
    // The reset entry has no bit in the mask and takes a place between two that do, after the
    // footswitch entry and before the mute entry.
    EXPECT_EQ (menuFor (16 | 32).joinIntoString ("|"), "Assign footswitch|Reset Didovi D actions|Change bypass to mute");
    // So an empty mask still gives the looper a menu, unlike the Plexi.
    EXPECT_EQ (menuFor (0).joinIntoString ("|"), "Reset Didovi D actions");
    // Compared with the controller's own answer, so the check follows whatever actions the unit's
    // preset gives the looper.
    EXPECT_EQ (isEnabled (0, "Reset Didovi D actions"), gridController->areLooperStompAssignmentsCustomised());
    // Counting has to start before the entry is chosen.
    count ("openResetLooperActionsDialogNotification");
    chooseFrom (0, "Reset Didovi D actions");
    flush();
    EXPECT_EQ (countOf ("openResetLooperActionsDialogNotification"), 1);
}

// First a block without stored presets: its two entries send default-parameter messages. Then a
// block whose model has a default preset: the reset loads that preset through a grid message
// instead. The second half also changes the selection between filling the menu and choosing from
// it.
TEST_F (PanelMenu, TheDefaultsEntriesSendForTheSlotSelectedWhenChosen)
{
    openAt (2);
    block (0, 3)->assignModel (14000);
    gridController->setSelectedSlot ({ 0, 3 });
    bind (Panel::SlotModel, 0, 1);

    // The mark is the number of messages of this type received so far, so since + 2 below waits
    // for two more.
    auto since = mark (Type::DefaultParameters);
    chooseFrom (127, "Reset to Defaults");
    chooseFrom (127, "Set Parameters as Defaults");
    ASSERT_TRUE (unitReceived (Type::DefaultParameters, since + 2));
    const auto defaults = received<pb::DefaultParametersMessage> (Type::DefaultParameters, since);
    ASSERT_EQ (defaults.size(), 2u);
    // The two entries share one message type and differ in the action: UPDATE resets the block to
    // its defaults, CREATE stores its current parameters as the defaults.
    EXPECT_EQ (defaults[0].action(), pb::MessageAction::UPDATE);
    EXPECT_EQ (defaults[1].action(), pb::MessageAction::CREATE);
    for (const auto& message : defaults)
    {
        EXPECT_EQ (message.row(), 0);
        EXPECT_EQ (message.column(), 3);
    }

    // With stored presets the reset applies the default one instead, to the slot selected
    // when the entry is chosen.
    gridController->setSelectedSlot ({ 0, 2 });
    bind (Panel::SlotModel, 0, 1);
    auto preset = ModelDocuments::factory().createModel ("modelRepoModelPreset.xml");
    preset->set ("value", "u-Warm");
    preset->set ("name", "Warm");
    // The preset is given to model 1001 as its default one, which is what makes the reset load it
    // instead of sending a default-parameters message.
    preset->set ("isDefault", true);
    preset->set ("hash", 1001);
    std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (repositoryModel (1001)->getSubModel ("userPresets"))->addListItem (preset, nullptr);
    // Filled while (0, 2) is selected. Only then does the selection move to (0, 0), which gets the
    // same model so that the preset suits it too. An entry that remembered the slot from filling
    // would send column 2 instead of 0.
    juce::PopupMenu menu;
    panel->fillPanelMenu (menu, 507, false, nullptr);
    block (0, 0)->assignModel (1001);
    gridController->setSelectedSlot ({ 0, 0 });
    since = gridMark();
    // Taken just before the choice, to show at the end that no default-parameters message went out
    // beside the preset.
    const auto defaultsSince = mark (Type::DefaultParameters);
    EXPECT_NE (choose (menu, "Reset to Defaults"), 0);
    ASSERT_TRUE (gridArrived (since, 1));
    const auto loaded = gridSince (since).back();
    EXPECT_EQ (loaded.model_preset_to_load().value(), "u-Warm");
    EXPECT_EQ ((int) loaded.preset().chains (0).models (0).column(), 0);
    // The number of such messages has not moved.
    EXPECT_EQ (mark (Type::DefaultParameters), defaultsSince);
}

// Three presses are tried: one that copies, one that is dismissed, and one with the button not
// toggled on. The overlay must come and go with each menu that opens, whatever the answer.
TEST_F (PanelMenu, TheOverlayBracketsTheMenuAndCopyFillsTheClipboard)
{
    openAt (2);
    OverlayRecorder overlay (manager);
    juce::StringArray seen;
    // Runs while the menu counts as open. It notes the entries first and then copies, so the list
    // shows the state before the clipboard is filled.
    MenuAnswers answers ([&] (juce::PopupMenu& menu) {
        seen = texts (menu);
        return choose (menu, "Copy Virtual Device");
    });
    // The missing paste entry below means something only if the clipboard is empty at the start.
    ASSERT_EQ (gridController->getClipboardSize(), 0);
    panel->showMenu (pressedMenuButton(), 127, nullptr);
    flush();
    EXPECT_EQ (answers.shown, 1);
    EXPECT_FALSE (seen.contains ("Paste Virtual Device")) << "nothing to paste";
    EXPECT_EQ (gridController->getClipboardSize(), 1);
    // One pair for one menu: shown before it, taken away after it.
    EXPECT_EQ (overlay.payloads, (std::vector<bool> { true, false }));

    // Dismissed: the overlay goes as well; a paste is offered exactly where it can land.
    answers.pick = [&] (juce::PopupMenu& menu) {
        seen = texts (menu);
        return 0;
    };
    panel->showMenu (pressedMenuButton(), 127, nullptr);
    flush();
    // Compared with canPasteAt() and not with a fixed answer, since whether the copied block can
    // land here is the grid controller's decision.
    EXPECT_EQ (seen.contains ("Paste Virtual Device"), gridController->canPasteAt ({ 0, 2 }));
    // The recorder keeps the payloads of the first menu, so the second pair is added to them.
    EXPECT_EQ (overlay.payloads, (std::vector<bool> { true, false, true, false }));

    // A button that is not pressed opens nothing and shows no overlay.
    component<juce::Button> ("menuButton")->setToggleState (false, juce::dontSendNotification);
    panel->showMenu (*component<juce::Button> ("menuButton"), 127, nullptr);
    flush();
    // Both counts stay where the second menu left them.
    EXPECT_EQ (answers.shown, 2);
    EXPECT_EQ (overlay.payloads.size(), 4u);
}

// The list is checked as text for blocks in several relations: a newer model and its legacy one, a
// block with one version, and pairs whose partner is missing from the repository. At first nothing
// is known to fit, then the unit's figures arrive, and last a version is chosen.
TEST_F (PanelMenu, TheVersionsListTheNewerAboveTheLegacyAndLeaveOutAMissingOne)
{
    openAt (2);
    using Item = Panel::ModelMenuItem;
    // Turns each item into its text, its style and then only what applies: ticked, enabled, and
    // the model id if it is above 0. The block's current version shows up as ticked without an id,
    // while a version to switch to carries one.
    const auto describe = [] (const std::vector<Item>& items) {
        juce::StringArray lines;
        for (const auto& item : items)
            lines.add (item.separator ? juce::String ("-")
                                      : item.text + " " + item.style + (item.ticked ? " ticked" : "") + (item.enabled ? " enabled" : "")
                                            + (item.modelId > 0 ? " " + juce::String (item.modelId) : juce::String()));
        return lines.joinIntoString ("|");
    };
    // Puts the model in the slot, binds the panel to it and describes the result, so each call
    // starts from the model it names. The flag is the one that asks for the newer model to be
    // marked.
    const auto versionsOf = [&] (int modelId, bool marked) {
        block (0, 2)->assignModel (modelId);
        bind (Panel::SlotModel, 0, 1);
        return describe (panel->getModelVersionMenuItems (marked));
    };

    // Nothing is known to fit yet: the other version is shown and cannot be chosen. The
    // switch parameter's value picks the legacy model among those the newer one replaces.
    block (0, 2)->assignModel (1002);
    // Model 1002 replaces both 1100 and 1101. With the value 1.2 in the selected scene the list
    // offers 1101, Replaced B, and not 1100.
    block (0, 2)->getParameter (0)->getValue (gridController->getSelectedScene())->set ("value", 1.2);
    bind (Panel::SlotModel, 0, 1);
    EXPECT_EQ (describe (panel->getModelVersionMenuItems (false)),
               "Switcher modelCheckedMenuItem ticked|Replaced B (Legacy) modelCpuErrorMenuItem 1101|-");
    // The mark is asked for here, but a model not known to fit keeps the error style.
    EXPECT_EQ (versionsOf (1100, true), "Switcher modelCpuErrorMenuItem 1002|Replaced A (Legacy) modelCheckedMenuItem ticked|-");
    EXPECT_EQ (versionsOf (1001, false), "") << "one version";
    EXPECT_EQ (versionsOf (5001, false), "Orphan modelCheckedMenuItem ticked|-") << "its legacy model is not in the repository";
    // No model has the id 9999 in the repository, so the newer entry has to be left out and the
    // block's own version stands alone.
    repositoryModel (1101)->set ("replaced", 9999);
    EXPECT_EQ (versionsOf (1101, false), "Replaced B (Legacy) modelCheckedMenuItem ticked|-") << "its newer model is not in the repository";
    // Put back so that the checks below see the models related as before.
    repositoryModel (1101)->set ("replaced", 1002);

    // Once the unit's figures say they fit, they can be chosen; a newer model whose mark was
    // just seen takes the marked style.
    ASSERT_TRUE (letBlocksFit (*gridController, panelPreset()));
    // Selected again once the preset with the figures is in, because versionsOf() binds the panel
    // for the selected slot.
    gridController->setSelectedSlot ({ 0, 2 });
    EXPECT_EQ (versionsOf (1100, false), "Switcher modelMenuItem enabled 1002|Replaced A (Legacy) modelCheckedMenuItem ticked|-");
    // The flag changes only the style of the newer entry, from modelMenuItem to
    // modelMarkedMenuItem; it stays enabled and keeps its id.
    EXPECT_EQ (versionsOf (1100, true), "Switcher modelMarkedMenuItem enabled 1002|Replaced A (Legacy) modelCheckedMenuItem ticked|-");

    // Choosing a version replaces the block in the slot.
    juce::PopupMenu menu;
    // Mask 1 asks for the versions alone. The block is still model 1100 from the last call of
    // versionsOf(), so "Switcher" leads to 1002.
    panel->fillPanelMenu (menu, 1, false, nullptr);
    EXPECT_EQ (texts (menu).joinIntoString ("|"), "Switcher|Replaced A (Legacy)|-");
    const auto since = gridMark();
    EXPECT_NE (choose (menu, "Switcher"), 0);
    ASSERT_TRUE (gridArrived (since, 1));
    EXPECT_EQ (idAt (0, 2), 1002);
}

// Four selections are made: the same footswitch twice, then a component without a tag and one
// whose tag is no footswitch. Only the first two may send, so a parameter value is written last
// and the messages are counted once it has arrived.
TEST_F (PanelMenu, SelectStompAssignsThenRemovesAndATagThatIsNoFootswitchSendsNothing)
{
    openAt (2);
    // Performs the action as a click on the given component would. The action reads the footswitch
    // from the source, so the component is all that changes between the calls.
    const auto select = [&] (juce::Component& source) {
        Panel::ActionArguments arguments;
        arguments.source = &source;
        EXPECT_TRUE (panel->performAction ("selectStomp", arguments));
    };
    auto* footswitch = component<juce::Component> ("footswitchD");
    auto* nine = component<juce::Component> ("footswitchNine");
    ASSERT_NE (footswitch, nullptr);
    ASSERT_NE (nine, nullptr);

    const auto since = gridMark();
    select (*footswitch);
    // The same call again: as the slot is now on this footswitch, it takes the assignment away.
    select (*footswitch);
    juce::Component stray; // no layout node: its tag reads -1
    select (stray);
    select (*nine);
    ASSERT_TRUE (panel->setParameterValue (0, juce::var (1.0))); // a message to wait for
    // Three in all: the assignment, its removal, and the value written last.
    ASSERT_TRUE (gridArrived (since, 3));
    flush();
    const auto sent = gridSince (since);
    ASSERT_EQ (sent.size(), 3u) << "the strays sent nothing";
    for (size_t i = 0; i < 2; ++i)
    {
        ASSERT_EQ (sent[i].preset().stomp_mode_assignments_size(), 1) << i;
        const auto& assignment = sent[i].preset().stomp_mode_assignments (0);
        // The index is the tag of the button in the test document.
        EXPECT_EQ (assignment.stomp_index(), 3);
        EXPECT_EQ ((int) assignment.row(), 0);
        EXPECT_EQ ((int) assignment.column(), 2);
        EXPECT_EQ (assignment.type(), ::StompModeAssignment::PRIMARY);
    }
    // Both messages describe the same assignment, and only the action tells setting it from
    // removing it.
    EXPECT_EQ (sent[0].action(), pb::MessageAction::UPDATE);
    EXPECT_EQ (sent[1].action(), pb::MessageAction::DELETE);
    EXPECT_EQ (sent[2].preset().stomp_mode_assignments_size(), 0);
    // The removal must have reached the grid's own record too, not just the unit.
    EXPECT_EQ (gridController->findStompMode ({ 0, 2 }, 0), nullptr);
}

// The menu is opened three times for a legacy block: with an empty mask, then twice with the
// versions. Only the first opening that really shows a menu may send the notify flag, hide the
// update marker and mark the newer model.
TEST_F (PanelMenu, AnEmptyMaskShowsNothingAndALegacyBlockIsAcknowledgedOnce)
{
    openAt (2);
    ASSERT_TRUE (letBlocksFit (*gridController, panelPreset())); // the newer model fits, so it can be marked
    gridController->setSelectedSlot ({ 0, 2 });
    block (0, 2)->assignModel (1100); // replaced by a newer model
    block (0, 2)->set ("notify_flag", false); // as the unit reports a block it has updated
    bind (Panel::SlotModel, 0, 1);
    panel->updateModelUpdateMarker();
    EXPECT_TRUE (markerShown()) << "an update not yet seen";

    OverlayRecorder overlay (manager);
    // What the newer model's item looks like: the marked style has a marker.
    juce::String newerMarker = "<not shown>";
    // Looks at the item as it would be drawn, since the mark exists only in the style of its
    // custom component. The texts for a missing item and for a menu never shown differ, so a
    // failure tells which of them happened.
    MenuAnswers answers ([&] (juce::PopupMenu& menu) {
        auto* item = itemOf (menu, "Switcher");
        auto* drawn = item != nullptr ? dynamic_cast<velmo::malvor::common::layout::BaseMalvorMenuItem*> (item->customComponent.get()) : nullptr;
        newerMarker = drawn != nullptr ? drawn->getStyle().getString ("markerSize") : juce::String ("<no item>");
        // The menu is dismissed, so the acknowledgement comes from opening it and not from
        // choosing a version.
        return 0;
    });

    auto since = gridMark();
    panel->showMenu (pressedMenuButton(), 0, nullptr);
    flush();
    EXPECT_TRUE (overlay.payloads.empty()) << "no menu, no overlay";
    EXPECT_EQ (answers.shown, 0);
    // Nothing was shown, so the update must still count as not seen.
    EXPECT_TRUE (markerShown());

    panel->showMenu (pressedMenuButton(), 1, nullptr);
    ASSERT_TRUE (gridArrived (since, 1));
    const auto sent = gridSince (since);
    // The mark was taken before the opening with the empty mask, so this also shows that it sent
    // nothing.
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_TRUE (sent[0].preset().chains (0).models (0).notify_flag());
    EXPECT_EQ ((int) sent[0].preset().chains (0).models (0).column(), 2);
    // The panel hides the marker by itself here; the test does not call updateModelUpdateMarker()
    // again.
    EXPECT_FALSE (markerShown());
    EXPECT_EQ (newerMarker, "6") << "the newer model is marked on the first opening";
    flush();
    EXPECT_EQ (overlay.payloads, (std::vector<bool> { true, false }));

    // A new mark, so that the message of the first opening is not counted.
    since = gridMark();
    panel->showMenu (pressedMenuButton(), 1, nullptr);
    flush();
    EXPECT_TRUE (gridSince (since).empty()) << "the second opening sends nothing";
    EXPECT_EQ (newerMarker, "") << "and marks nothing";
}

// First the text alone, through a static function that needs no panel, then the item's information
// for a block without and with an assignment.
TEST_F (PanelMenu, TheFootswitchItemNamesTheAssignedFootswitch)
{
    struct Case
    {
        const char* name;
        const char* icon;
        const char* text;
    };
    // The icon's name follows the footswitch name after a space. Without an icon nothing is added,
    // and without either only the leading words remain, with their space at the end.
    for (const auto& c : { Case { "A", "", "Assigned to footswitch A" }, Case { "Lead", "guitar", "Assigned to footswitch Lead guitar" },
                           Case { "", "", "Assigned to footswitch " } })
        EXPECT_EQ (Panel::getFootswitchItemText (c.name, c.icon), c.text);

    openAt (2);
    EXPECT_EQ (panel->getStompsMenuItemInfo (0).text, "Assign footswitch");
    // An index of -1 means that no footswitch is assigned; 0 would be a real one.
    EXPECT_EQ (panel->getStompsMenuItemInfo (0).stompIndex, -1);
    // Footswitch 3 for the block at (0, 2), with stomp type 0.
    gridController->addStompMode ({ 0, 2 }, 3, 0);
    const auto info = panel->getStompsMenuItemInfo (0);
    EXPECT_EQ (info.stompIndex, 3);
    // Only the beginning is compared, because the rest depends on how the footswitch is named.
    EXPECT_TRUE (info.text.startsWith ("Assigned to footswitch "));
    EXPECT_EQ (panel->getStompsMenuItemInfo (1).stompIndex, -1) << "the other stomp type has none";
}

// Covers what other code asks of the title view: the labels it shows for the block, a width for
// each layout mode, the text while the mouse is over it, and the mark added to its tooltip.
TEST_F (PanelMenu, TheNameViewTakesTheTitleItsWidthsAndTheBypassedMark)
{
    openAt (2);
    auto view = addNameView();
    ASSERT_NE (view, nullptr);
    panel->updateMissingCaptureView();
    EXPECT_EQ (view->getLabelText ("modelName"), "Plexi");
    EXPECT_EQ (view->getLabelText ("category"), panel->getPanelTitle().category);

    // Indexed by the layout mode, so mode 0 gives 285, mode 1 gives 255 and mode 2 gives 220.
    const int widths[] { 285, 255, 220 };
    for (int mode : { 0, 1, 2 })
    {
        view->setWidthForLayoutMode (mode);
        EXPECT_EQ (view->getView()->getTree()->getRootComponent()->getWidth(), widths[mode]) << mode;
    }

    // With no preset active the hover text is the general title; when the hover ends, the model
    // name has to come back.
    view->performAction ("hoverStart", {});
    EXPECT_EQ (view->getLabelText ("modelName"), "Virtual Device Presets") << "no active preset";
    view->performAction ("hoverEnd", {});
    EXPECT_EQ (view->getLabelText ("modelName"), "Plexi");

    const auto before = view->getTooltipText();
    // Set twice on purpose: the second call must not add the words to the tooltip again.
    view->setGloballyBypassed (true);
    view->setGloballyBypassed (true);
    EXPECT_EQ (view->getTooltipText(), before + " GLOBALLY BYPASSED") << "marked once";
    view->setGloballyBypassed (false);
    // Taking the mark off has to restore the exact text, with no space or word left behind.
    EXPECT_EQ (view->getTooltipText(), before);
}

// Opening the block presets writes three things into the shared browser node: the kind of preset,
// the block's place on the grid and the list to read from. The panel keeps the window title it
// asked for.
TEST_F (PanelMenu, TheBlockPresetsPointTheBrowserAtTheBlocksPresetsAndKeepTheTitle)
{
    openAt (2);
    auto presets = velmo::malvor::common::getCurrentMainModelNode ("specialPresets");
    ASSERT_NE (presets, nullptr);
    auto browser = presets->getSubModel ("specialPresetsBrowser");
    ASSERT_NE (browser, nullptr);
    panel->showVirtualDevicePresetsMenu();
    flush();
    EXPECT_EQ (browser->get ("specialPresetType").toString(), "virtualDevicePreset");
    EXPECT_EQ (velmo::IndexPath::fromVar (browser->get ("virtualDeviceIndexPathOnGrid")), (velmo::IndexPath { 0, 2 }));
    // The nodes themselves are compared, so the browser must read the repository's own list for
    // this model and not a copy of it.
    EXPECT_EQ (velmo::mvc::PropertyTypeModel::getNode (browser->get ("userPresetsSourceModel")), repositoryModel (1001)->getSubModel ("userPresets"));
    ASSERT_TRUE (panel->getRequestedPresetsWindowTitle().has_value());
    EXPECT_EQ (panel->getRequestedPresetsWindowTitle()->name, "Plexi");
}

// The simulated unit first lists two presets and reports one as loaded. Then three rounds each
// open the window, press the mouse on the other preset to audition it, and end the audition in a
// different way. Each ending must reach the unit and leave no window behind for the next round.
TEST_F (PanelMenu, ABlockPresetClickAuditionsUnderTheSpinnerUntilKeptRevertedOrClosed)
{
    using Window = velmo::malvor::common::SpecialPresetWindowViewController;
    openAt (2);
    // The unit lists two factory presets of the Plexi and reports the first as the slot's.
    pb::ModelPresetMessage stored;
    stored.set_action (pb::MessageAction::CREATE);
    for (const auto* value : { "f1", "f2" })
    {
        auto* preset = stored.add_presets();
        preset->mutable_id()->set_value (value);
        preset->mutable_id()->set_is_factory (true);
        preset->mutable_id()->set_hash (1001);
        preset->set_name (juce::String (value).toUpperCase().toStdString());
    }
    unit->send (UnitFrame::of (Type::ModelPreset, stored));
    auto factory = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (repositoryModel (1001)->getSubModel ("factoryPresets"));
    // The message takes its own time to arrive, so the test waits until both presets are in the
    // list before it reports one of them as loaded.
    ASSERT_TRUE (until ([&] { return factory->getNumItems() == 2; }));
    pb::ModelPresetMessage loaded;
    loaded.set_action (pb::MessageAction::UPDATE);
    loaded.mutable_loaded_preset_id()->set_value ("f1");
    loaded.mutable_loaded_preset_id()->set_is_factory (true);
    loaded.mutable_loaded_preset_id()->set_hash (1001);
    loaded.set_loaded_row (0);
    loaded.set_loaded_column (2);
    unit->send (UnitFrame::of (Type::ModelPreset, loaded));
    auto presets = velmo::malvor::common::getCurrentMainModelNode ("specialPresets");
    // The first cell can be marked as the slot's preset only once the report has been taken in.
    ASSERT_TRUE (until ([&] { return velmo::mvc::PropertyTypeModel::getNode (presets->get ("activeVirtualDevicePreset")) != nullptr; }));
    auto* audition = velmo::malvor::common::getMainStateController()->getAuditionStateController();

    enum class End
    {
        keep,
        revert,
        close
    };
    // The rounds share one panel and one unit, so each must put everything back before the next
    // begins.
    for (const auto end : { End::keep, End::revert, End::close })
    {
        SCOPED_TRACE ((int) end);
        panel->showVirtualDevicePresetsMenu();
        std::shared_ptr<Window> window;
        // A window that merely exists is not enough: it has to be attached and the second cell
        // built, since that cell is used directly below. The window found last stays in the
        // variable outside.
        ASSERT_TRUE (until ([&] {
            window = std::dynamic_pointer_cast<Window> (manager.getRootViewController()->findChild (Window::defaultChildType));
            return window != nullptr && window->isViewAttached() && window->getCells().size() == 2 && window->getCells()[1].cell != nullptr;
        }));
        EXPECT_EQ (window->getCells()[0].state, 1) << "the slot's preset";
        auto* other = window->getCells()[1].cell;
        ASSERT_TRUE (other->onMouseDown != nullptr);

        // Taken before the press, so the audition message can't be missed.
        auto since = mark (Type::Grid);
        // The event goes straight to the cell's handler: a single press of the left button at its
        // origin, without real mouse input.
        other->onMouseDown (*other, juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, juce::ModifierKeys::leftButtonModifier,
                                                      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, other, other, juce::Time::getCurrentTime(), {},
                                                      juce::Time::getCurrentTime(), 1, false));
        EXPECT_TRUE (window->isWaitingForUnit());
        EXPECT_TRUE (window->getView()->getComponent ("spinner")->isVisible()) << "the unit is asked to audition";
        EXPECT_TRUE (audition->isAuditioning());
        // Waited for before the audition is ended, so that its message is not mistaken for the one
        // that ends it.
        ASSERT_TRUE (unitReceived (Type::Grid, since + 1));

        // A new mark, so that only a message sent by the ending counts.
        since = mark (Type::Grid);
        // Passes a key to the window's own action, with the key code first in the arguments.
        // Return keeps the preset and escape reverts it.
        const auto key = [&] (int code) { window->performAction ("keyPressed", { nullptr, juce::Array<juce::var> { code, 0, 0 } }); };
        if (end == End::keep)
            key (juce::KeyPress::returnKey);
        else if (end == End::revert)
            key (juce::KeyPress::escapeKey);
        else
            window->performAction ("closeSpecialPresetsModal", {});
        EXPECT_FALSE (audition->isAuditioning());
        ASSERT_TRUE (unitReceived (Type::Grid, since + 1)) << "the unit keeps it or gets the slot's block back";
        // After a key the window is still to be closed; in the third round closing it was itself
        // the ending.
        if (end != End::close)
            window->performAction ("closeSpecialPresetsModal", {});
        // Without this wait the next round could find the old window and take its cells for the
        // new ones.
        ASSERT_TRUE (until ([&] { return manager.getRootViewController()->findChild (Window::defaultChildType) == nullptr; }));
    }
}
