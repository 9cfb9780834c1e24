#include "app/ui/layout/GreyComboBoxControl.h"

namespace velmo::malvor::common::layout
{
void GreyComboBoxControl::connect()
{
    ComboBoxControl::connect();
    if (auto* box = getWidget())
        getOwner().setWidgetMenuLookAndFeel ("malvorExpAssignmentMenu", *box);
}

// Plain menu items for now; the styled menu-item component takes their place once the
// application has it.
void GreyComboBoxControl::addIntItem (juce::ComboBox& box, std::shared_ptr<const velmo::mvc::PropertyDefinition> property, juce::int64 value)
{
    box.addItem (juce::String (value), intItemId (*property, value));
}

void GreyComboBoxControl::addDoubleItem (juce::ComboBox& box, std::shared_ptr<const velmo::mvc::PropertyDefinition> property, double value)
{
    box.addItem (juce::String (value), doubleItemId (*property, value));
}
} // namespace velmo::malvor::common::layout
