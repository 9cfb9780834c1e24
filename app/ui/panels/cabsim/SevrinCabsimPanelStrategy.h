#pragma once

#include "app/ui/panels/cabsim/CabsimPanelStrategy.h"

namespace velmo::malvor::common
{
/** The Sevrin cabinets: the cabinet of the Sevrin block has one section (its EQ is the block's
    own), the stand-alone Sevrin cabinets (33007, 21007) microphones and EQ. */
class SevrinCabsimPanelStrategy : public CabsimPanelStrategy
{
public:
    int getNumberOfSections (CabsimPanelViewController& panel) override;
    void setupSectionButtons (CabsimPanelViewController& panel, int selectedSection) override;
};
} // namespace velmo::malvor::common
