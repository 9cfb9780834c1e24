#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::malvor::common::layout
{
/** The "sevrinEQBackground" layout widget: the background of the sevrin EQ panel, holding
    the panel's band views as its children. It keeps no state of its own; everything it shows
    comes from its style's painter. */
class SevrinEQBackground final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit SevrinEQBackground (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~SevrinEQBackground() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SevrinEQBackground)
};
} // namespace velmo::malvor::common::layout
