#pragma once

#include "app/ui/panels/cabsim/PluginCabsimPanelStrategy.h"

namespace velmo::malvor::common
{
/** The MerrowX cabinets (32089, 12078): rooms switched by 19 and 21, each with a distance
    (CLOSE, MID, FAR: 24 and 25) and a level (20 and 22). */
class MerrowXCabsimPanelStrategy : public PluginCabsimPanelStrategy
{
public:
    void configurePanel (CabsimPanelViewController& panel) override;
    void setupReverbParameters (CabsimPanelViewController& panel) override;

protected:
    std::vector<int> getMaskedParameters() const override;
};
} // namespace velmo::malvor::common
