#pragma once

#include "app/ui/panels/synth/ContainerTopbarViewController.h"

namespace velmo::malvor::common
{
/** The mono synth panel's top bar: two labelled page buttons, "Parameters" and
    "Global & Amp". Message thread. */
class MonosynthTopBarViewController : public ContainerTopbarViewController
{
public:
    static constexpr const char* defaultChildType = "monosynthTopbarViewController";

    using ContainerTopbarViewController::ContainerTopbarViewController;
    ~MonosynthTopBarViewController() override;

    void viewDidLoad() override;
    unsigned long getNumberOfPages() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonosynthTopBarViewController)
};
} // namespace velmo::malvor::common
