#pragma once

#include "velmo_mvc_controllers/controls/ComboBoxControl.h"

#include <memory>

namespace velmo::malvor::common::layout
{
class MalvorMenuItem;

/** The combo-box control of the sort-mode, MIDI-settings and metadata boxes
    ("greyComboBoxControl"): binding, value transfer and selection are the base control's,
    but its pop-up list looks like the library's header menus. The list takes the
    "malvorExpAssignmentMenu" menu look, and each enum, int and double item is a custom row
    drawn by a MalvorMenuItem of the skin's "dirHeaderMenuItem" style, the last row of
    "dirHeaderLastMenuItem" (rounded at the bottom). Its int and double items always show
    the plain number, whatever text conversion the property has. Ids are the base control's:
    position + 1 for an enum entry, v - min + 1 for an int, round ((v - min) / step) + 1 for a
    double. A skin without the row styles gives plain rows (the look-up logs the missing
    style). Message thread only. */
class GreyComboBoxControl : public velmo::mvc::ComboBoxControl
{
public:
    static constexpr const char* menuStyle = "malvorExpAssignmentMenu";
    static constexpr const char* itemStyle = "dirHeaderMenuItem";
    static constexpr const char* lastItemStyle = "dirHeaderLastMenuItem";

    using ComboBoxControl::ComboBoxControl;

    void connect() override;

    /** Entry index + 1; the last entry is the last row. */
    void addEnumItem (juce::ComboBox& box, std::shared_ptr<const velmo::mvc::PropertyDefinition> property,
                      const std::vector<velmo::mvc::EnumValueInfo>& entries, size_t index) override;
    /** The plain number; the value equal to "max" is the last row. */
    void addIntItem (juce::ComboBox& box, std::shared_ptr<const velmo::mvc::PropertyDefinition> property, juce::int64 value) override;
    /** The plain number; the value after which no further step fits below "max" is the last row. */
    void addDoubleItem (juce::ComboBox& box, std::shared_ptr<const velmo::mvc::PropertyDefinition> property, double value) override;

    /** A row of the last-row style or of the plain one, made from the current skin; null when
        the skin has no such style. */
    std::unique_ptr<MalvorMenuItem> createItemComponent (bool isLastItem);

private:
    void addStyledItem (juce::ComboBox& box, int itemId, const juce::String& text, bool isLastItem);
};
} // namespace velmo::malvor::common::layout
