#pragma once

#include "app/ui/panels/GraphicEqPanelViewController.h"

namespace velmo::malvor::common
{
/** The Sevrin panel's EQ section (section 2): the graphic EQ panel with six faders for the
    block's bands (parameters 8 to 13, 100 Hz to 5 kHz) on the line that joins their thumbs,
    and "RESET". Its header and bypass controls are the Sevrin panel's; "disabledMask" covers
    the bands while the block is bypassed or the EQ section (parameter 37) is off. Message
    thread. */
class SevrinParametricEqViewController : public GraphicEqPanelViewController
{
public:
    static constexpr const char* defaultChildType = "sevrinParametricEqViewController";
    static constexpr unsigned long sectionSwitch = 37;
    static constexpr std::size_t numBands = 6;

    using GraphicEqPanelViewController::GraphicEqPanelViewController;
    ~SevrinParametricEqViewController() override;

    void viewDidAppear() override;
    void connectToModel() override;
    bool showsHeaderButtons() override { return false; }
    bool showsBypassControls() override { return false; }
    bool placesCategoryAndModelName() override { return false; }
    std::size_t getNumberOfBands() override { return numBands; }
    unsigned long getNumberOfBandViews() override { return numBands; }

    /** "disabledMask" while the block is bypassed or the section is off. */
    void updateSectionMask();

private:
    bool sectionOn() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SevrinParametricEqViewController)
};
} // namespace velmo::malvor::common
