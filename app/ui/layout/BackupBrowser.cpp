#include "app/ui/layout/BackupBrowser.h"

namespace velmo::malvor::common::layout
{
BackupBrowser::BackupBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args),
      list (std::make_unique<velmo::layout::MultiList> (*args.animationManager, (size_t) -1))
{
    addAndMakeVisible (*list, -1);
}

BackupBrowser::~BackupBrowser() = default;
} // namespace velmo::malvor::common::layout
