#include "app/ui/layout/DirectoryBankBrowser.h"

namespace velmo::malvor::common::layout
{
DirectoryBankBrowser::DirectoryBankBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args),
      list (std::make_unique<velmo::layout::NavigationList> (*args.animationManager, (size_t) -1))
{
    addAndMakeVisible (*list, -1);
}

DirectoryBankBrowser::~DirectoryBankBrowser() = default;
} // namespace velmo::malvor::common::layout
