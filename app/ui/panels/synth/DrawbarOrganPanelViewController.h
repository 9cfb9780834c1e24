#pragma once

#include "app/ui/panels/synth/MonosynthBaseViewController.h"

namespace velmo::malvor::common
{
/** The drawbar organ block's panel: its top bar over the drawbars and, below them, the rotor,
    cabinet and global sections. In the gig view the two rows share one band and the slot's
    "selectedPanelSection" picks which one exists (1: the bottom row, else the drawbars). It
    edits nothing itself: it makes and removes the sections, tells the grid its size, binds
    its layout to the block and dims everything while the block is bypassed in the selected
    scene. Message thread. */
class DrawbarOrganPanelViewController : public MonosynthBaseViewController
{
public:
    static constexpr const char* defaultChildType = "drawbarOrganPanelViewController";
    static constexpr int panelHeight = 536;
    static constexpr int gigviewPanelHeight = 290;
    static constexpr int collapsedHeight = 32;

    using MonosynthBaseViewController::MonosynthBaseViewController;
    ~DrawbarOrganPanelViewController() override;

    void viewDidAppear() override;
    void viewDidDisappear() override;
    void connectToModel() override;
    void updateDisabledMasks() override;

    void updateVisibleSections();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawbarOrganPanelViewController)
};
} // namespace velmo::malvor::common
