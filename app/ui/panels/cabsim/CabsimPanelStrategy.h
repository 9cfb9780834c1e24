#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace velmo::malvor::common
{
class CabsimPanelViewController;

/** What a cabinet panel shows besides its two microphone channels, per cabinet model: how many
    sections (microphones, EQ, and for the plug-in families a room reverb), which room controls
    and where, and which of them follow the channel and room switches. Strategies hold no data;
    the panel they are given is the one that owns them. Message thread. */
class CabsimPanelStrategy
{
public:
    virtual ~CabsimPanelStrategy() = default;
    /** Once, after the panel made the strategy. */
    virtual void configurePanel (CabsimPanelViewController& panel);
    /** Makes the room reverb controls, when the view appears. */
    virtual void setupReverbParameters (CabsimPanelViewController& panel);
    virtual int getNumberOfSections (CabsimPanelViewController& panel) = 0;
    /** The section buttons, their lines and the overlays for the selected section. */
    virtual void setupSectionButtons (CabsimPanelViewController& panel, int selectedSection) = 0;
    /** Re-evaluates the masks of the room controls that follow the channel and room switches. */
    virtual void setupExtraParameters (CabsimPanelViewController& panel);

protected:
    /** Microphones, then the EQ. */
    static void applyTwoSectionRule (CabsimPanelViewController& panel, int selectedSection);
    /** Microphones, the room reverb, then the EQ. */
    static void applyThreeSectionRule (CabsimPanelViewController& panel, int selectedSection);
    /** Refreshes the disabled mask of every parameter control of the panel whose index is listed. */
    static void refreshMasksOf (CabsimPanelViewController& panel, const std::vector<int>& indices);
};
} // namespace velmo::malvor::common
