#pragma once

#include "app/ui/panels/synth/MonosynthBaseViewController.h"

namespace velmo::malvor::common
{
/** The mono synth block's panel: its top bar over either the arpeggiator, oscillator and
    filter sections (page 0) or the global settings and amplifier section (page 1), as the
    slot's "selectedPanelSection" says. It edits nothing itself: it makes and removes the
    sections, tells the grid its size and dims everything while the block is bypassed in the
    selected scene. A section is made the first time its page shows and kept while the panel
    lives: hidden with the other page, it stays bound to the block, so a page swap builds
    nothing. Message thread. */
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
    /** Shows the section, made when it is missing. */
    void revealSection (const char* identifier);
    /** Hides the section, which keeps its controls and its observers; nothing when it is missing. */
    void hideSection (const char* identifier);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonosynthPanelViewController)
};
} // namespace velmo::malvor::common
