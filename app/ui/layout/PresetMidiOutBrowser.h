#pragma once

#include "app/ui/layout/ListBrowser.h"

namespace velmo::malvor::common::layout
{
/** The "presetMidiOutBrowser" layout widget: the message rows of the preset MIDI out window.
    It owns one top-level velmo::layout::NavigationList, its only child, which the view
    controller of its screen fills through getList. Its element takes "minWidth", "maxWidth"
    and "collapsable". */
class PresetMidiOutBrowser final : public ListBrowser<PresetMidiOutBrowser, velmo::layout::NavigationList>
{
public:
    explicit PresetMidiOutBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~PresetMidiOutBrowser() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetMidiOutBrowser)
};
} // namespace velmo::malvor::common::layout
