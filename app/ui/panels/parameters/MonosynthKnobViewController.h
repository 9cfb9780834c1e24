#pragma once

#include "app/ui/panels/parameters/KnobViewController.h"

namespace velmo::malvor::common
{
/** The knob of the mono-synth panel: a knob as any other until that panel gives it the
    operations of its own. Message thread. */
class MonosynthKnobViewController : public KnobViewController
{
public:
    using KnobViewController::KnobViewController;
    ~MonosynthKnobViewController() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonosynthKnobViewController)
};
} // namespace velmo::malvor::common
