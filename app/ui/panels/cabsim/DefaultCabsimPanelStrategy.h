#pragma once

#include "app/ui/panels/cabsim/CabsimPanelStrategy.h"

namespace velmo::malvor::common
{
/** Cabinets without a plug-in family: microphones and EQ. */
class DefaultCabsimPanelStrategy : public CabsimPanelStrategy
{
public:
    int getNumberOfSections (CabsimPanelViewController& panel) override;
    void setupSectionButtons (CabsimPanelViewController& panel, int selectedSection) override;
};
} // namespace velmo::malvor::common
