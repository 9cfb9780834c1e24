#pragma once

#include "app/ui/panels/synth/MonosynthBaseViewController.h"

namespace velmo::malvor::common
{
/** The mono synth block's panel: its top bar over either the arpeggiator, oscillator and
    filter sections (page 0) or the global settings and amplifier section (page 1), as the
    slot's "selectedPanelSection" says. It edits nothing itself: it makes and removes the
    sections, tells the grid its size and dims everything while the block is bypassed in the
    selected scene. Message thread. */
class MonosynthPanelViewController : public MonosynthBaseViewController
{
public:
    static constexpr const char* defaultChildType = "monosynthPanelViewController";
    static constexpr int panelHeight = 536;
    static constexpr int gigviewPanelHeight = 632;

    using MonosynthBaseViewController::MonosynthBaseViewController;
    ~MonosynthPanelViewController() override;

    void viewDidAppear() override;
    void viewDidDisappear() override;
    void connectToModel() override;
    void updateDisabledMasks() override;

    void updateSections();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonosynthPanelViewController)
};
} // namespace velmo::malvor::common
