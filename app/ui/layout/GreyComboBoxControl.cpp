#include "app/ui/layout/GreyComboBoxControl.h"

#include "app/ui/layout/MalvorMenuItem.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"
#include "velmo_mvc_controllers/manager/Manager.h"

namespace velmo::malvor::common::layout
{
void GreyComboBoxControl::connect()
{
    ComboBoxControl::connect();
    if (auto* box = getWidget())
        getOwner().setWidgetMenuLookAndFeel (menuStyle, *box);
}

std::unique_ptr<MalvorMenuItem> GreyComboBoxControl::createItemComponent (bool isLastItem)
{
    const auto style = findMalvorMenuItemStyle (getOwner().getManager().getLayoutFactory(), isLastItem ? lastItemStyle : itemStyle, false);
    return style != nullptr ? std::make_unique<MalvorMenuItem> (*style) : nullptr;
}

void GreyComboBoxControl::addStyledItem (juce::ComboBox& box, int itemId, const juce::String& text, bool isLastItem)
{
    auto* menu = box.getRootMenu();
    auto row = createItemComponent (isLastItem);
    if (menu == nullptr || row == nullptr)
    {
        box.addItem (text, itemId);
        return;
    }
    menu->addCustomItem (itemId, std::move (row), nullptr, text);
}

void GreyComboBoxControl::addEnumItem (juce::ComboBox& box, std::shared_ptr<const velmo::mvc::PropertyDefinition>,
                                       const std::vector<velmo::mvc::EnumValueInfo>& entries, size_t index)
{
    addStyledItem (box, (int) index + 1, entries[index].displayText, index + 1 == entries.size());
}

void GreyComboBoxControl::addIntItem (juce::ComboBox& box, std::shared_ptr<const velmo::mvc::PropertyDefinition> property, juce::int64 value)
{
    const auto max = static_cast<juce::int64> (property->getAttribute (velmo::mvc::PropertyAttributes::max));
    addStyledItem (box, intItemId (*property, value), juce::String (value), value == max);
}

void GreyComboBoxControl::addDoubleItem (juce::ComboBox& box, std::shared_ptr<const velmo::mvc::PropertyDefinition> property, double value)
{
    const auto max = static_cast<double> (property->getAttribute (velmo::mvc::PropertyAttributes::max));
    const auto step = static_cast<double> (property->getAttribute (velmo::mvc::PropertyAttributes::step));
    addStyledItem (box, doubleItemId (*property, value), juce::String (value), value + step > max);
}
} // namespace velmo::malvor::common::layout
