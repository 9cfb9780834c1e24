#pragma once

#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace velmo::mvc
{
class ViewController;
}

namespace velmo::malvor::common::layout
{
/** The device browser's menu of one list of virtual device presets under its title: factory
    lists sorted (the special factory preset first, then by name, numbers as numbers), user
    lists newest first. Message thread. */
class DeviceBrowserVirtualDevicePresetsMenu
{
public:
    static constexpr const char* specialFactoryPresetValue = "SpecialFactoryModelPresetID";

    static juce::PopupMenu createMenu (velmo::mvc::ViewController& controller, const juce::String& title, velmo::mvc::ListModelNode& presets,
                                       std::shared_ptr<velmo::mvc::ModelNode> specialPresets,
                                       std::function<void (std::shared_ptr<velmo::mvc::ModelNode>)> onSelect);

    /** The presets in the menu's order. */
    static std::vector<std::shared_ptr<velmo::mvc::ModelNode>> orderPresets (velmo::mvc::ListModelNode& presets);
};
} // namespace velmo::malvor::common::layout
