#pragma once

#include "app/ui/panels/CabsimPanelViewController.h"

namespace velmo::malvor::common
{
/** The cabinet part of the Sevrin block's panel: the cabinet panel over the block's parameters
    from 14 on (channels and EQ offset by 14), without its own header, menu or bypass controls,
    and greyed out while the cabinet switch (parameter 40) is off. Message thread. */
class SevrinCabsimPanelViewController : public CabsimPanelViewController
{
public:
    static constexpr unsigned long cabinetSwitchParameter = 40;

    using CabsimPanelViewController::CabsimPanelViewController;
    ~SevrinCabsimPanelViewController() override;

    void viewDidAppear() override;
    bool showsHeaderButtons() override { return false; }
    bool showsBypassControls() override { return false; }
    bool placesCategoryAndModelName() override { return false; }
    int getChannelParameterOffset() const override { return 14; }
    int getEqParameterOffset() const override { return 14; }
    void handleExtraParameterChange (unsigned long index, bool animated) override;

    /** "disabledMask" while the cabinet switch is off. */
    void updateCabinetMask();

protected:
    /** The rooms, the channels' bypasses, IRs and pads, and every parameter from the EQ offset on. */
    bool observesParameter (unsigned long index) const override;
};
} // namespace velmo::malvor::common
