#pragma once

#include "app/core/NotificationService.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace velmo::mvc
{
class ViewController;
}

namespace velmo::malvor::common::layout
{
/** The context menu of one stored preset in the special preset window: "Set as Default" (not
    for I/O settings presets), "Edit name", "Overwrite" and "Delete", each posting its
    notification with the preset's record. The menu holds the preset weakly: a preset deleted
    while the menu is open makes every choice post nothing. Message thread. */
class MalvorSpecialPresetContextMenu
{
public:
    /** The model id of the I/O settings presets, which have no default. */
    static constexpr int ioSettingsPresetsHash = 31000;

    static void createMenu (velmo::mvc::ViewController& controller, juce::Component* target, velmo::malvor::NotificationService& notifications,
                            const juce::String& text, std::shared_ptr<velmo::mvc::ModelNode> preset,
                            std::shared_ptr<velmo::mvc::ModelNode> activePreset, std::optional<velmo::IndexPath> indexPath);

    /** The menu's entries for the preset. */
    static void fillMenu (juce::PopupMenu& menu, velmo::malvor::NotificationService& notifications, std::weak_ptr<velmo::mvc::ModelNode> preset,
                          bool hasActivePreset, std::optional<velmo::IndexPath> indexPath);
};
} // namespace velmo::malvor::common::layout
