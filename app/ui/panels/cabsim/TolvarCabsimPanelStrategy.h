#pragma once

#include "app/ui/panels/cabsim/PluginCabsimPanelStrategy.h"

namespace velmo::malvor::common
{
/** The Tolvar cabinets: the plug-in rooms and a shared "ROOM SIZE" (23), masked while both
    channels are bypassed or both rooms are off. */
class TolvarCabsimPanelStrategy : public PluginCabsimPanelStrategy
{
public:
    void setupReverbParameters (CabsimPanelViewController& panel) override;
};
} // namespace velmo::malvor::common
