/*
 * Builds the pop-up menu for one stored preset and turns each choice into a notification.
 * createMenu captures what the menu needs and hands the controller a callback, which calls
 * fillMenu to add the entries. Each entry carries its own action, which looks the preset up again
 * when chosen, builds a record from it and sends that through the notification service. The
 * service is held by reference throughout, so it must outlive the menu and its actions.
 */
#include "app/ui/layout/MalvorSpecialPresetContextMenu.h"

#include "app/usb/records/SpecialPresetNotificationData.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"

namespace velmo::malvor::common::layout
{
namespace
{
// A property the node does not have comes back void and counts as false, so a preset without
// "isFactory" is treated as the user's own.
bool isTrue (const velmo::mvc::ModelNode& node, const char* property)
{
    const auto value = node.get (property);
    return ! value.isVoid() && static_cast<bool> (value);
}
} // namespace

void MalvorSpecialPresetContextMenu::fillMenu (juce::PopupMenu& menu, velmo::malvor::NotificationService& notifications,
                                               std::weak_ptr<velmo::mvc::ModelNode> weakPreset, bool hasActivePreset,
                                               std::optional<velmo::IndexPath> indexPath)
{
    // The strong reference lasts only while the entries are added. If the preset is already gone,
    // the menu is left as it was passed in.
    auto preset = weakPreset.lock();
    if (preset == nullptr)
        return;
    const bool factory = isTrue (*preset, "isFactory");
    // This returns the action for one entry. The name is kept as a bare pointer, which works
    // because the callers below pass string literals.
    const auto post = [&notifications, weakPreset, indexPath] (const char* name, bool withIndexPath) {
        return [&notifications, weakPreset, indexPath, name, withIndexPath] {
            // The preset may have been deleted since the menu was filled, so the lock is tried
            // again at the moment of the choice.
            auto shown = weakPreset.lock();
            if (shown == nullptr)
                return;
            specialPresets::SpecialPresetNotificationData::Ptr record (new specialPresets::SpecialPresetNotificationData (*shown));
            // Only "Overwrite" asks for the index path, and without one the record keeps the value
            // its constructor gave it.
            if (withIndexPath && indexPath.has_value())
                record->indexPath = indexPath;
            notifications.sendNotification (velmo::mvc::Notification().setName (name).setData (juce::var (record.get())));
        };
    };

    const auto hash = preset->get ("hash");
    // The entry is left out only for a hash equal to ioSettingsPresetsHash; a preset with no hash
    // still gets it. It is greyed out when the preset is already the default.
    if (hash.isVoid() || static_cast<int> (hash) != ioSettingsPresetsHash)
        menu.addItem ("Set as Default", ! isTrue (*preset, "isDefault"), false, post ("setAsDefaultSpecialPresetNotification", false));
    menu.addItem ("Edit name", ! factory, false, post ("renameSpecialPresetNotification", false));
    // Factory presets cannot be changed, so for a factory preset that is also the default every
    // entry added here is greyed out. For a user preset, "Overwrite" also needs hasActivePreset to
    // be false.
    menu.addItem ("Overwrite", ! factory && ! hasActivePreset, false, post ("overwriteSpecialPresetNotification", true));
    menu.addItem ("Delete", ! factory, false, post ("deleteSpecialPresetNotification", false));
}

void MalvorSpecialPresetContextMenu::createMenu (velmo::mvc::ViewController& controller, juce::Component* target,
                                                 velmo::malvor::NotificationService& notifications, const juce::String&,
                                                 std::shared_ptr<velmo::mvc::ModelNode> preset, std::shared_ptr<velmo::mvc::ModelNode> activePreset,
                                                 std::optional<velmo::IndexPath> indexPath)
{
    // Only a weak reference lives with the shown menu: a deleted preset is not kept alive.
    std::weak_ptr<velmo::mvc::ModelNode> weakPreset = preset;
    // Only the presence of an active preset is noted, at the time of the call, so the menu does
    // not hold on to that node.
    const bool hasActivePreset = activePreset != nullptr;
    auto options = velmo::mvc::ViewController::getDefaultMenuOptions().withTargetComponent (target);
    controller.showMenu (
        options, "malvorMenu",
        [&notifications, weakPreset, hasActivePreset, indexPath] (juce::PopupMenu& menu) {
            fillMenu (menu, notifications, weakPreset, hasActivePreset, indexPath);
        },
        {});
}
} // namespace velmo::malvor::common::layout
