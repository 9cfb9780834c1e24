#pragma once

#include "app/ui/panels/BasePanelViewController.h"

namespace velmo::malvor::common
{
/** The top bar of the dedicated synth panels, loaded into their "topbarView" strip: the menu
    button, the block's category and name, the bypass (or mute) button with its scene-mode and
    pedal variants, the panel's page buttons and the gig view's parameter-editor switch, kept
    in step with the block's bypass state. Message thread. */
class ContainerTopbarViewController : public BasePanelViewController
{
public:
    using BasePanelViewController::BasePanelViewController;
    ~ContainerTopbarViewController() override;

    void registerActions() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    void connectToModel() override;
    bool placesCategoryAndModelName() override;

    /** The panel menu's groups, as the model panel's for the block. */
    unsigned getMenuOptions() const;

private:
    void bypassStateChanged();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContainerTopbarViewController)
};
} // namespace velmo::malvor::common
