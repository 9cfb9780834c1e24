#pragma once

#include "app/ui/panels/synth/ContainerTopbarViewController.h"

namespace velmo::malvor::common
{
/** The drawbar organ panel's top bar: an information icon describing the organ, and in the
    gig view two numbered pages. Message thread. */
class DrawbarOrganTopBarViewController : public ContainerTopbarViewController
{
public:
    static constexpr const char* defaultChildType = "drawbarOrganTopbarViewController";
    static const juce::String infoText;

    using ContainerTopbarViewController::ContainerTopbarViewController;
    ~DrawbarOrganTopBarViewController() override;

    void viewDidLoad() override;
    unsigned long getNumberOfPages() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawbarOrganTopBarViewController)
};
} // namespace velmo::malvor::common
