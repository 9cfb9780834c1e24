#include "app/ui/layout/SevrinEQBackground.h"

namespace velmo::malvor::common::layout
{
SevrinEQBackground::SevrinEQBackground (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args)
{
}

SevrinEQBackground::~SevrinEQBackground() = default;
} // namespace velmo::malvor::common::layout
