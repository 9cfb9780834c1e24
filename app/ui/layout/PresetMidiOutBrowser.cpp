#include "app/ui/layout/PresetMidiOutBrowser.h"

namespace velmo::malvor::common::layout
{
PresetMidiOutBrowser::PresetMidiOutBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args),
      list (std::make_unique<velmo::layout::NavigationList> (*args.animationManager, (size_t) -1))
{
    addAndMakeVisible (*list, -1);
}

PresetMidiOutBrowser::~PresetMidiOutBrowser() = default;
} // namespace velmo::malvor::common::layout
