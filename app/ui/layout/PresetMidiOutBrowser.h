#pragma once

#include "velmo_layout/List.h"
#include "velmo_layout/TreeComponent.h"

#include <memory>

namespace velmo::malvor::common::layout
{
/** The "presetMidiOutBrowser" layout widget: the message rows of the preset MIDI out window. It owns one top-level
    velmo::layout::NavigationList, its child, which the view controller of its screen fills through
    getList. */
class PresetMidiOutBrowser final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit PresetMidiOutBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~PresetMidiOutBrowser() override;

    velmo::layout::NavigationList& getList() noexcept { return *list; }

private:
    std::unique_ptr<velmo::layout::NavigationList> list;
    std::unique_ptr<juce::LookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetMidiOutBrowser)
};
} // namespace velmo::malvor::common::layout
