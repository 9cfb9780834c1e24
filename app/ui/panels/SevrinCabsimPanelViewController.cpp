/*
 * Drives a mask over the cabinet panel from one switch parameter. The mask is brought up to date
 * when the panel appears and again when a change of that switch is reported; other extra
 * parameters are ignored here. The index test at the end decides which parameters the panel
 * watches.
 */
#include "app/ui/panels/SevrinCabsimPanelViewController.h"

namespace velmo::malvor::common
{
SevrinCabsimPanelViewController::~SevrinCabsimPanelViewController() = default;

void SevrinCabsimPanelViewController::viewDidAppear()
{
    CabsimPanelViewController::viewDidAppear();
    updateDisabledMasks();
    updateCabinetMask();
}

void SevrinCabsimPanelViewController::handleExtraParameterChange (unsigned long index, bool)
{
    if (index != cabinetSwitchParameter)
        return;
    updateDisabledMasks();
    updateCabinetMask();
}

void SevrinCabsimPanelViewController::updateCabinetMask()
{
    showPart ("disabledMask", ! getParameterFlag (cabinetSwitchParameter));
}

bool SevrinCabsimPanelViewController::observesParameter (unsigned long index) const
{
    const auto o = (unsigned long) getChannelParameterOffset();
    if ((int) index == roomActiveParameters[0] || (int) index == roomActiveParameters[1])
        return true;
    if (index == getChannelBypassIndex (0) || index == getChannelBypassIndex (1))
        return true;
    for (const unsigned long k : { 1ul, 4ul, 5ul, 9ul, 12ul, 13ul })
        if (index == o + k)
            return true;
    // With the EQ offset at 14 this takes in every index from 14 up, so the cabinet switch is
    // among them.
    return index >= (unsigned long) getEqParameterOffset();
}
} // namespace velmo::malvor::common
