#include "app/ui/layout/IOBrowser.h"

#include <limits>

namespace velmo::malvor::common::layout
{
namespace
{
velmo::layout::AnimationManager& animationManagerOf (const velmo::layout::Factory::BuilderCallbackArgs& args)
{
    // The node component base has already insisted on one.
    return *args.animationManager;
}
} // namespace

IOBrowser::IOBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args),
      list (std::make_unique<velmo::layout::MultiList> (animationManagerOf (args), std::numeric_limits<size_t>::max()))
{
    detail = nullptr;
    addAndMakeVisible (*list, -1);
    list->toBack();
}

IOBrowser::~IOBrowser() = default;

void IOBrowser::resized()
{
    list->setBounds (getLocalBounds());
}
} // namespace velmo::malvor::common::layout
