#pragma once

#include "velmo_mvc_controllers/controls/ComboBoxControl.h"

namespace velmo::malvor::common::layout
{
/** The combo-box control of the sort-mode, MIDI-settings and metadata boxes: its pop-up list
    takes the "malvorExpAssignmentMenu" menu look, and its int and double items always show
    the plain number, whatever text conversion the property has. */
class GreyComboBoxControl : public velmo::mvc::ComboBoxControl
{
public:
    using ComboBoxControl::ComboBoxControl;

    void connect() override;

    void addIntItem (juce::ComboBox& box, std::shared_ptr<const velmo::mvc::PropertyDefinition> property, juce::int64 value) override;
    void addDoubleItem (juce::ComboBox& box, std::shared_ptr<const velmo::mvc::PropertyDefinition> property, double value) override;
};
} // namespace velmo::malvor::common::layout
