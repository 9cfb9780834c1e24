#pragma once

#include "app/ui/layout/ListCellLayout.h"
#include "velmo_layout/ListCell.h"

#include <functional>
#include <memory>

namespace velmo::layout
{
class ComboBox;
class TextLabel;
} // namespace velmo::layout

namespace velmo::malvor::common::layout
{
/** A row of the preset MIDI out window's message list, with a tooltip. Its content is a
    layout file with up to five MIDI combo boxes; its labels draw in IBM Plex Sans Regular
    17. Unlike the base cell it takes the keyboard: every key press that reaches it while it
    is enabled goes to its key-press callback. Its resizing and its reaction to highlight and
    selection are the base cell's (none). Message thread. */
class PresetMidiOutListCell : public velmo::layout::ListCell,
                              public juce::SettableTooltipClient
{
public:
    PresetMidiOutListCell (const velmo::IndexPath& indexPath, juce::Point<int> size);
    ~PresetMidiOutListCell() override;

    /** Replaces the row's layout with the named file. A file that does not load leaves the
        row empty, with the error line "CANNOT LOAD PRESET MIDI OUT LIST ITEM VIEW LAYOUT: "
        and the file name. */
    void loadLayout (const juce::String& layoutFileName, velmo::layout::Factory& layoutContext, const juce::Identifier& ownerPath,
                     velmo::mvc::vlang::MVCVarASTInterpreter* interpreter);
    velmo::layout::Tree* getLayoutTree() const noexcept { return layout.getTree(); }
    void attachLayout() { layout.attachTo (*this); }
    void detachLayout() { layout.detach(); }
    void updateLayout() { layout.update(); }
    void applySkin() { layout.applySkin(); }

    /** The layout's text label with the id; null without one or without a layout. */
    std::shared_ptr<velmo::layout::TextLabel> getTextLabel (const juce::Identifier& id) const;
    /** The layout's component with the id when it is exactly a combo box; null otherwise. */
    std::shared_ptr<velmo::layout::ComboBox> getComboBox (const juce::Identifier& id) const;
    /** Calls the callback for each combo box of "midiTypeComboBox", "midiChannelComboBox",
        "midiParam1ComboBox", "midiParam2ComboBox" and "midiParam3ComboBox" the layout has, in
        that order. */
    void forEachMidiComboBox (const std::function<void (velmo::layout::ComboBox&)>& callback) const;

    bool isKeyboardEnabled() const override { return true; }
    void resized() override {}
    void stateChanged() override {}

private:
    ListCellLayout layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetMidiOutListCell)
};
} // namespace velmo::malvor::common::layout
