#pragma once

#include "app/ui/panels/cabsim/CabsimPanelStrategy.h"

namespace velmo::malvor::common
{
/** Cabinets of a plug-in family: microphones, a room reverb per channel (on/off and level,
    parameters 24 to 27) and EQ. */
class PluginCabsimPanelStrategy : public CabsimPanelStrategy
{
public:
    void setupReverbParameters (CabsimPanelViewController& panel) override;
    int getNumberOfSections (CabsimPanelViewController& panel) override;
    void setupSectionButtons (CabsimPanelViewController& panel, int selectedSection) override;
    void setupExtraParameters (CabsimPanelViewController& panel) override;

protected:
    /** "ROOM LEFT", its "LEVEL", "ROOM RIGHT" and its "LEVEL" on parameters 24 to 27. */
    static void addRoomControls (CabsimPanelViewController& panel);
    /** The parameters whose masks follow the channel and room switches. */
    virtual std::vector<int> getMaskedParameters() const;
};
} // namespace velmo::malvor::common
