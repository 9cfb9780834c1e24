/*
 * Builds a popup menu of presets, titled and styled from the current skin. createMenu finds the
 * skin through the controller's layout factory, adds the title, then adds one item for each preset
 * in the sequence orderPresets returns. A missing skin or item style ends the menu early instead
 * of failing.
 */
#include "app/ui/layout/DeviceBrowserVirtualDevicePresetsMenu.h"

#include "app/ui/layout/MalvorMenuSectionText.h"
#include "app/ui/layout/MalvorModelPresetMenuItem.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"
#include "velmo_mvc_controllers/manager/Manager.h"

#include <algorithm>

namespace velmo::malvor::common::layout
{
std::vector<std::shared_ptr<velmo::mvc::ModelNode>> DeviceBrowserVirtualDevicePresetsMenu::orderPresets (velmo::mvc::ListModelNode& presets)
{
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> ordered;
    for (int i = 0; i < presets.getNumItems(); ++i)
        if (auto item = presets.getItemUnchecked (i))
            ordered.push_back (item);

    // The first item decides for the whole list. An empty list, a null first item or one without
    // "isFactory" takes the reversing branch.
    const auto first = presets.getNumItems() > 0 ? presets.getItemUnchecked (0) : nullptr;
    const auto factoryFlag = first != nullptr ? first->get ("isFactory") : juce::var();
    const bool sortByName = ! factoryFlag.isVoid() && static_cast<bool> (factoryFlag);
    if (! sortByName)
    {
        // The last item stored comes first: A, B, C becomes C, B, A.
        std::reverse (ordered.begin(), ordered.end());
        return ordered;
    }
    const auto isSpecial = [] (const velmo::mvc::ModelNode& p) { return p.get ("value").toString() == specialFactoryPresetValue; };
    // Names count only when both or neither are special. The comparison is natural and ignores
    // case, so "Bass 2" comes before "bass 10".
    std::sort (ordered.begin(), ordered.end(), [&] (const auto& a, const auto& b) {
        if (isSpecial (*a) != isSpecial (*b))
            return isSpecial (*a);
        return a->get ("name").toString().compareNatural (b->get ("name").toString(), false) < 0;
    });
    return ordered;
}

juce::PopupMenu DeviceBrowserVirtualDevicePresetsMenu::createMenu (velmo::mvc::ViewController& controller, const juce::String& title,
                                                                   velmo::mvc::ListModelNode& presets,
                                                                   std::shared_ptr<velmo::mvc::ModelNode> specialPresets,
                                                                   std::function<void (std::shared_ptr<velmo::mvc::ModelNode>)> onSelect)
{
    juce::PopupMenu menu;
    auto* factory = controller.getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    // A skin can only have come through a factory, so this check also covers the dereference of
    // factory in the loop below.
    if (skin == nullptr)
        return menu;
    addMalvorMenuSectionText (menu, skin->getStyle ("malvorMenuSectionText", "modelPresetsMenuSectionText"), title);

    const auto style = skin->getStyle ("malvorMenuItem", "specialPresetMenuItem");
    if (style == nullptr)
        return menu;
    // A juce::Identifier must not be made from an empty string, hence the fallback name for a
    // controller with no path.
    const juce::Identifier treeIdentifier (controller.getPath().isNotEmpty() ? controller.getPath() : juce::String ("presetsMenu"));
    for (const auto& preset : orderPresets (presets))
        addMalvorModelPresetMenuItem (menu, controller, *style, *factory, preset, specialPresets, onSelect, treeIdentifier);
    return menu;
}
} // namespace velmo::malvor::common::layout
