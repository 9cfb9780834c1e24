#pragma once

#include "velmo_layout/ListCell.h"

#include <memory>

namespace velmo::malvor::common::layout
{
/** A row of the preset MIDI out window's message list, with a tooltip. Unlike the base cell
    it takes the keyboard: every key press that reaches it while it is enabled goes to its
    key-press callback. Its resizing and its reaction to highlight and selection are the base
    cell's (none). */
class PresetMidiOutListCell : public velmo::layout::ListCell,
                              public juce::SettableTooltipClient
{
public:
    explicit PresetMidiOutListCell (const velmo::IndexPath& indexPath);
    ~PresetMidiOutListCell() override;

    bool isKeyboardEnabled() const override { return true; }
    void resized() override {}
    void stateChanged() override {}

private:
    std::unique_ptr<juce::Component> content;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetMidiOutListCell)
};
} // namespace velmo::malvor::common::layout
