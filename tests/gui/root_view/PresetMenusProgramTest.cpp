// The stored-preset menus in the program: the device browser's virtual device presets menu
// (factory lists sorted, user lists newest first, the active preset green and disabled, a click
// on another handing it over), and the special preset window's context menu (no default for
// I/O settings presets; a preset deleted while the menu is open makes every choice post nothing).
#include "TopBarProgram.h"

#include "app/ui/layout/DeviceBrowserVirtualDevicePresetsMenu.h"
#include "app/ui/layout/MalvorModelPresetMenuItem.h"
#include "app/ui/layout/MalvorSpecialPresetContextMenu.h"
#include "app/usb/records/SpecialPresetNotificationData.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
// An empty value falls back to the name, so presets with different names differ in value too:
// makePreset ("Clean", true) gets the value "Clean", while the preset "Zed" below passes its own.
// The hash is 0 unless given, and the context menu test sets it because the menu's entries depend
// on it.
std::shared_ptr<velmo::mvc::ModelNode> makePreset (const juce::String& name, bool factory, const juce::String& value = {}, int hash = 0)
{
    auto preset = velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("modelRepoModelPreset.xml"));
    preset->set ("name", name);
    preset->set ("isFactory", factory);
    preset->set ("value", value.isNotEmpty() ? value : name);
    preset->set ("hash", hash);
    return preset;
}

// Presets are added in the order given, so for a user list the last one in the vector counts as
// the newest. The cast relies on folderModel.xml building a ListModelNode.
std::shared_ptr<velmo::mvc::ListModelNode> makeList (const std::vector<std::shared_ptr<velmo::mvc::ModelNode>>& presets)
{
    auto list = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (
        velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("folderModel.xml")));
    for (const auto& p : presets)
        list->addListItem (p, nullptr);
    return list;
}

// What a test reads back from a menu. names and items run in parallel, in menu order. The item
// pointers are not owning: the components belong to the menu's entries, so a menu must outlive any
// use of them.
struct Shown
{
    juce::StringArray names;
    std::vector<layout::MalvorModelPresetMenuItem*> items;
    int titles = 0;
};

// Reads the entries through the iterator, so the menu never has to be opened on screen.
Shown shownOf (const juce::PopupMenu& menu)
{
    Shown shown;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        auto* item = dynamic_cast<layout::MalvorModelPresetMenuItem*> (it.getItem().customComponent.get());
        // The cast also gives null for an entry with no custom component, so whatever is not a
        // preset item counts as a title. A count of 1 therefore also rules out separators and
        // other plain entries.
        if (item == nullptr)
        {
            ++shown.titles;
            continue;
        }
        shown.items.push_back (item);
        auto label = item->getLayoutTree()->getComponent<velmo::layout::MultiTextLabel> ("modelPresetNameLabel");
        // The "?" keeps names in step with items when a label is missing or has no text, and shows
        // up in the failed comparison.
        shown.names.add (label != nullptr && ! label->getTextItems().empty() ? label->getTextItems().front().text : juce::String ("?"));
    }
    return shown;
}

TEST_F (TopBarProgram, ThePresetsMenuSortsFactoryListsReversesUserListsAndMarksTheActivePreset)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    auto special = velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("specialPresetsModel.xml"));
    ASSERT_NE (special, nullptr);
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> chosen;
    // Captures chosen by reference, so chosen has to outlive every menu built with this callback.
    const auto onSelect = [&] (std::shared_ptr<velmo::mvc::ModelNode> p) { chosen.push_back (p); };

    struct Case { const char* what; std::vector<std::shared_ptr<velmo::mvc::ModelNode>> presets; juce::StringArray expected; };
    // The factory order ignores case and compares numbers by value: a plain character compare
    // would put "Preset 10" before "preset 2". The special value lifts "Zed" over "Alpha" against
    // the alphabet. An empty list still gets its section title.
    const Case cases[] {
        { "factory", { makePreset ("Preset 10", true), makePreset ("preset 2", true), makePreset ("Clean", true) }, { "Clean", "preset 2", "Preset 10" } },
        { "factory, special first", { makePreset ("Alpha", true), makePreset ("Zed", true, "SpecialFactoryModelPresetID") }, { "Zed", "Alpha" } },
        { "user", { makePreset ("first", false), makePreset ("second", false), makePreset ("third", false) }, { "third", "second", "first" } },
        { "empty", {}, {} },
    };
    for (const auto& c : cases)
    {
        auto list = makeList (c.presets);
        const auto menu = layout::DeviceBrowserVirtualDevicePresetsMenu::createMenu (*bar, "FACTORY PRESETS", *list, special, onSelect);
        const auto shown = shownOf (menu);
        EXPECT_EQ (shown.names, c.expected) << c.what;
        EXPECT_EQ (shown.titles, 1) << c.what << ": the section title";
    }

    // The active preset: green, disabled, clicks ignored; another: white, hands itself over.
    auto clean = makePreset ("Clean", false), crunch = makePreset ("Crunch", false);
    crunch->set ("isDefault", true);
    special->set ("activeVirtualDevicePreset", velmo::mvc::PropertyTypeModel::makeValue (clean));
    // Added last, clean comes first in the reversed user list: items[0] is clean, the active
    // preset, and items[1] is crunch.
    auto list = makeList ({ crunch, clean });
    auto menu = layout::DeviceBrowserVirtualDevicePresetsMenu::createMenu (*bar, "USER PRESETS", *list, special, onSelect);
    auto shown = shownOf (menu);
    // An assertion, not an expectation, because the two lines after it index into items.
    ASSERT_EQ (shown.items.size(), 2u);
    auto* active = shown.items[0];
    auto* other = shown.items[1];
    const auto colourOf = [] (layout::MalvorModelPresetMenuItem* item) {
        auto label = item->getLayoutTree()->getComponent<velmo::layout::MultiTextLabel> ("modelPresetNameLabel");
        return label->getTextItems().front().colour;
    };
    EXPECT_TRUE (active->isActivePreset());
    EXPECT_FALSE (active->isEnabled());
    EXPECT_EQ (colourOf (active), juce::Colour (0xff45f862));
    EXPECT_TRUE (other->isEnabled());
    EXPECT_EQ (colourOf (other), juce::Colours::white);
    EXPECT_TRUE (other->getLayoutTree()->findComponent ("defaultPresetLabel")->isVisible());
    // The name label makes room for the default mark: the third of its bounds is 159 while the
    // mark shows and 182 once it is hidden, 23 more.
    EXPECT_EQ (other->getLayoutTree()->getNodeBounds ("modelPresetNameLabel").items[2].number, 159.0);

    // A single click without a drag, handed straight to mouseUp, so neither a window nor the event
    // loop takes part.
    const juce::MouseEvent click (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, active, active,
                                  juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 1, false);
    active->mouseUp (click);
    EXPECT_TRUE (chosen.empty()) << "a click on the active preset does nothing";
    other->mouseUp (click.getEventRelativeTo (other));
    ASSERT_EQ (chosen.size(), 1u);
    EXPECT_EQ (chosen[0], crunch);

    // While the menu is open: another active preset, and the default taken away.
    special->set ("activeVirtualDevicePreset", velmo::mvc::PropertyTypeModel::makeValue (crunch));
    EXPECT_EQ (colourOf (active), juce::Colours::white);
    EXPECT_EQ (colourOf (other), juce::Colour (0xff45f862));
    crunch->set ("isDefault", false);
    EXPECT_FALSE (other->getLayoutTree()->findComponent ("defaultPresetLabel")->isVisible());
    EXPECT_EQ (other->getLayoutTree()->getNodeBounds ("modelPresetNameLabel").items[2].number, 182.0);
    // Lets go of the item components; active, other and shown.items must not be used after this.
    menu = juce::PopupMenu();
}

TEST_F (TopBarProgram, TheSpecialPresetContextMenuPostsItsNotificationsAndNothingForADeletedPreset)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    auto& notifications = *velmo::malvor::NotificationService::getInstance();
    std::vector<std::pair<juce::String, juce::String>> posted;
    // Copies kept so that the same observers can be removed at the end.
    std::vector<velmo::mvc::NotificationObserver> observers;
    // One observer for each name, so that the captured name tells which notification arrived.
    for (const char* name : { "setAsDefaultSpecialPresetNotification", "renameSpecialPresetNotification",
                              "overwriteSpecialPresetNotification", "deleteSpecialPresetNotification" })
    {
        velmo::mvc::NotificationObserver observer;
        observer.ownerIdentifier = "PresetMenusProgram";
        observer.notificationNames = { name };
        observer.callback = [&posted, name] (const velmo::mvc::NotificationManager&, const juce::var& data) {
            // Data that is not the expected record is noted as "(no record)", so a wrong payload
            // fails the comparison instead of crashing.
            auto* record = dynamic_cast<specialPresets::SpecialPresetNotificationData*> (data.getObject());
            posted.push_back ({ juce::String (name), record != nullptr ? record->name : juce::String ("(no record)") });
        };
        notifications.addObserver (observer);
        observers.push_back (observer);
    }

    // Pairs of text and enabled state in menu order, so one comparison checks wording, order and
    // greying together.
    const auto entries = [] (const juce::PopupMenu& menu) {
        std::vector<std::pair<juce::String, bool>> result;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            result.push_back ({ it.getItem().text, it.getItem().isEnabled });
        return result;
    };
    using Entries = std::vector<std::pair<juce::String, bool>>;

    auto io = makePreset ("Stage IO", false, "io1", 31000);
    juce::PopupMenu ioMenu;
    layout::MalvorSpecialPresetContextMenu::fillMenu (ioMenu, notifications, io, false, std::nullopt);
    EXPECT_EQ (entries (ioMenu), (Entries { { "Edit name", true }, { "Overwrite", true }, { "Delete", true } })) << "hash 31000: no default";

    auto factory = makePreset ("Clean", true, "f1", 12);
    factory->set ("isDefault", true);
    juce::PopupMenu factoryMenu;
    // For a factory preset that is already the default, all four entries stay listed but disabled,
    // unlike the I/O preset's menu, where the default entry is left out.
    layout::MalvorSpecialPresetContextMenu::fillMenu (factoryMenu, notifications, factory, false, std::nullopt);
    EXPECT_EQ (entries (factoryMenu),
               (Entries { { "Set as Default", false }, { "Edit name", false }, { "Overwrite", false }, { "Delete", false } }));

    auto mine = makePreset ("Mine", false, "u1", 12);
    juce::PopupMenu withActive;
    // With true and an index path, Overwrite alone is disabled.
    layout::MalvorSpecialPresetContextMenu::fillMenu (withActive, notifications, mine, true, velmo::IndexPath {});
    EXPECT_EQ (entries (withActive), (Entries { { "Set as Default", true }, { "Edit name", true }, { "Overwrite", false }, { "Delete", true } }));

    // Each choice posts its notification with the preset's record...
    for (juce::PopupMenu::MenuItemIterator it (withActive); it.next();)
        it.getItem().action();
    // Notifications may arrive through the message queue, so it is drained before counting. All
    // four are expected although Overwrite is disabled, because the loop calls each action
    // directly.
    drainMessageQueue();
    ASSERT_EQ (posted.size(), 4u);
    EXPECT_EQ (posted[0], (std::pair<juce::String, juce::String> { "setAsDefaultSpecialPresetNotification", "Mine" }));
    EXPECT_EQ (posted[3].first, "deleteSpecialPresetNotification");

    // ...and nothing once the preset is gone: the menu does not keep it alive.
    posted.clear();
    // Watches the preset without owning it. The test's own pointer is reset next, so a strong
    // reference left in the menu's actions would keep this from expiring.
    std::weak_ptr<velmo::mvc::ModelNode> weakMine = mine;
    mine.reset();
    EXPECT_TRUE (weakMine.expired()) << "the open menu holds the preset weakly";
    for (juce::PopupMenu::MenuItemIterator it (withActive); it.next();)
        it.getItem().action();
    // Without draining, a notification still in the queue would go unseen and the empty check
    // would pass wrongly.
    drainMessageQueue();
    EXPECT_TRUE (posted.empty());
    // The callbacks refer to the local posted, while the service is shared and lives on, so they
    // must be gone before the test returns.
    for (auto& observer : observers)
        notifications.removeObserver (observer);
}
} // namespace
