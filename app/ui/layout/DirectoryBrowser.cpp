#include "app/ui/layout/DirectoryBrowser.h"

namespace velmo::malvor::common::layout
{
DirectoryBrowser::DirectoryBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args),
      list (std::make_unique<velmo::layout::NavigationList> (*args.animationManager, (size_t) -1))
{
    addAndMakeVisible (*list, -1);
}

DirectoryBrowser::~DirectoryBrowser() = default;
} // namespace velmo::malvor::common::layout
