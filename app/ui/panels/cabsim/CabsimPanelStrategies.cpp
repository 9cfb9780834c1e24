/*
 * Fits a cabinet panel's section buttons, EQ and room reverb overlays and room controls to the
 * cabinet model. The strategies keep no state: the selection, the bypass and room switches and the
 * controls themselves belong to the panel passed in. Room controls are made with a predicate that
 * tells when they are usable, and the plug-in family later refreshes the disabled masks of the
 * controls whose indices it lists. The helpers that look up components do nothing until the
 * panel's view is loaded.
 */
#include "app/ui/panels/cabsim/DefaultCabsimPanelStrategy.h"
#include "app/ui/panels/cabsim/MerrowXCabsimPanelStrategy.h"
#include "app/ui/panels/cabsim/SevrinCabsimPanelStrategy.h"
#include "app/ui/panels/cabsim/TolvarCabsimPanelStrategy.h"

#include "app/modelRepo/Model.h"
#include "app/ui/panels/CabsimPanelViewController.h"
#include "app/ui/panels/parameters/ParameterViewController.h"
#include "velmo_mvc_controllers/controllers/View.h"

#include <algorithm>

namespace velmo::malvor::common
{
namespace
{
    // Does nothing before the view is loaded or when no component has the id, so the section rules
    // can name parts without checking for them first.
    void show (CabsimPanelViewController& panel, const juce::String& id, bool visible)
    {
        if (auto part = panel.isViewLoaded() ? panel.getComponent (id) : nullptr)
            part->setVisible (visible);
    }

    // Skips a component that is not a button. The state is set without a notification, so showing
    // the selection does not act like a click on the section button.
    void toggle (CabsimPanelViewController& panel, const juce::String& id, bool on)
    {
        auto part = panel.isViewLoaded() ? panel.getComponent (id) : nullptr;
        if (auto* button = dynamic_cast<juce::Button*> (part.get()))
            button->setToggleState (on, juce::dontSendNotification);
    }

    // The ids are built from the section number: n = 1 gives "section1Button",
    // "section1ButtonTopHorizontalLine" and "section1ButtonBottomHorizontalLine".
    void markSection (CabsimPanelViewController& panel, int n, bool selected)
    {
        const auto name = "section" + juce::String (n);
        toggle (panel, name + "Button", selected);
        show (panel, name + "ButtonTopHorizontalLine", selected);
        show (panel, name + "ButtonBottomHorizontalLine", selected);
    }

    void setBounds (CabsimPanelViewController& panel, const char* id, const char* bounds)
    {
        if (auto view = panel.isViewLoaded() ? panel.getView() : nullptr)
            view->setNodeBounds (id, bounds);
    }

    // Without a repository model the answer is false, which gives the panel one section and leaves
    // its section buttons untouched.
    bool isSevrinCabinet (CabsimPanelViewController& panel)
    {
        auto* model = panel.getRepositoryModel();
        return model != nullptr && model->isSevrinCab();
    }
} // namespace

// The optional hooks do nothing by default, so a strategy without room controls overrides only the
// two section methods.
void CabsimPanelStrategy::configurePanel (CabsimPanelViewController&) {}
void CabsimPanelStrategy::setupReverbParameters (CabsimPanelViewController&) {}
void CabsimPanelStrategy::setupExtraParameters (CabsimPanelViewController&) {}

// Any selection other than 0 counts as the EQ, so a value of 2 still marks button 1 and shows the
// EQ overlay. The room overlay is hidden on every call because this rule has no section for it.
void CabsimPanelStrategy::applyTwoSectionRule (CabsimPanelViewController& panel, int s)
{
    markSection (panel, 0, s == 0);
    markSection (panel, 1, s != 0);
    show (panel, "cabEqParams", s != 0);
    show (panel, "cabRoomReverbParams", false);
}

// With section 0 both overlays are hidden and the microphones stay uncovered. A value outside 0 to
// 2 marks no button and shows no overlay.
void CabsimPanelStrategy::applyThreeSectionRule (CabsimPanelViewController& panel, int s)
{
    for (int n = 0; n < 3; ++n)
        markSection (panel, n, s == n);
    show (panel, "cabRoomReverbParams", s == 1);
    show (panel, "cabEqParams", s == 2);
}

// Walks the panel's child controllers and skips those that are not parameter controls. An index
// without a control simply matches nothing, so a list may name parameters the panel does not show.
void CabsimPanelStrategy::refreshMasksOf (CabsimPanelViewController& panel, const std::vector<int>& indices)
{
    for (const auto& child : panel.getChildControllers())
        if (auto control = std::dynamic_pointer_cast<ParameterViewController> (child))
            if (std::find (indices.begin(), indices.end(), (int) control->getParameterIndex()) != indices.end())
                control->updateDisabledMask();
}

//==============================================================================
int DefaultCabsimPanelStrategy::getNumberOfSections (CabsimPanelViewController&) { return 2; }
// Takes the selection from the panel itself, not from the argument.
void DefaultCabsimPanelStrategy::setupSectionButtons (CabsimPanelViewController& panel, int)
{
    applyTwoSectionRule (panel, panel.getSelectedPanelSection());
}

int SevrinCabsimPanelStrategy::getNumberOfSections (CabsimPanelViewController& panel) { return isSevrinCabinet (panel) ? 2 : 1; }
// With a single section there is nothing to switch between, so buttons and overlays keep their
// state.
void SevrinCabsimPanelStrategy::setupSectionButtons (CabsimPanelViewController& panel, int selectedSection)
{
    if (isSevrinCabinet (panel))
        applyTwoSectionRule (panel, selectedSection);
}

//==============================================================================
int PluginCabsimPanelStrategy::getNumberOfSections (CabsimPanelViewController&) { return 3; }
void PluginCabsimPanelStrategy::setupSectionButtons (CabsimPanelViewController& panel, int selectedSection)
{
    applyThreeSectionRule (panel, selectedSection);
}

// A room switch depends on its channel alone: if it also needed the room to be on, a room once
// switched off could not be switched on again. The level needs both the channel and the room.
void PluginCabsimPanelStrategy::addRoomControls (CabsimPanelViewController& panel)
{
    // The predicates keep this pointer and are evaluated after this method returns, so the panel
    // must outlive the controls that hold them.
    auto* p = &panel;
    panel.addCabsimParameterView ("ROOM LEFT", "roomLeftActive", 24, [p] { return ! p->isChannelBypassed (0); });
    panel.addCabsimParameterView ("LEVEL", "roomLeftLevel", 25, [p] { return ! p->isChannelBypassed (0) && p->isRoomOn (0); });
    panel.addCabsimParameterView ("ROOM RIGHT", "roomRightActive", 26, [p] { return ! p->isChannelBypassed (1); });
    panel.addCabsimParameterView ("LEVEL", "roomRightLevel", 27, [p] { return ! p->isChannelBypassed (1) && p->isRoomOn (1); });
}

void PluginCabsimPanelStrategy::setupReverbParameters (CabsimPanelViewController& panel) { addRoomControls (panel); }

// 23 has a control only where a strategy adds one, as the Tolvar one does; for other panels the
// entry has no effect.
std::vector<int> PluginCabsimPanelStrategy::getMaskedParameters() const { return { 23, 24, 25, 26, 27 }; }

void PluginCabsimPanelStrategy::setupExtraParameters (CabsimPanelViewController& panel) { refreshMasksOf (panel, getMaskedParameters()); }

//==============================================================================
void MerrowXCabsimPanelStrategy::configurePanel (CabsimPanelViewController& panel)
{
    // One entry per channel, left first. 19 and 21 are the parameters of the ROOM LEFT and ROOM
    // RIGHT switches made below, so the two places must change together.
    panel.roomActiveParameters = { 19, 21 };
    panel.channelBypassParameters = { 0, 8 };
}

// Builds its own set instead of calling addRoomControls, because 24 and 25 are distances here
// while the shared set uses them for the left room's switch and level.
void MerrowXCabsimPanelStrategy::setupReverbParameters (CabsimPanelViewController& panel)
{
    auto* p = &panel;
    // Both helpers return a predicate for channel c. The inner lambda copies p and c, since the
    // outer call's c is gone by the time the predicate runs.
    const auto channelOn = [p] (int c) { return [p, c] { return ! p->isChannelBypassed (c); }; };
    const auto roomOn = [p] (int c) { return [p, c] { return ! p->isChannelBypassed (c) && p->isRoomOn (c); }; };
    panel.addCabsimParameterView ("ROOM LEFT", "roomLeftActive", 19, channelOn (0));
    panel.addCabsimParameterView ({}, "roomLeftDistance", 24, roomOn (0));
    panel.addCabsimParameterView ("LEVEL", "roomLeftLevel", 20, roomOn (0));
    panel.addCabsimParameterView ("ROOM RIGHT", "roomRightActive", 21, channelOn (1));
    panel.addCabsimParameterView ({}, "roomRightDistance", 25, roomOn (1));
    panel.addCabsimParameterView ("LEVEL", "roomRightLevel", 22, roomOn (1));
    // These bounds address the controls by the ids given to them above.
    setBounds (panel, "roomLeftActive", "mx:33.3%, ry:3%, w:48%, h:45%");
    setBounds (panel, "roomRightActive", "mx:33.3%, ry:53%, w:48%, h:45%");
    setBounds (panel, "roomLeftLevel", "mx:80%, ry:3%, w:104px, h:45%");
    setBounds (panel, "roomRightLevel", "mx:80%, ry:53%, w:104px, h:45%");
}

// Replaces the inherited list, which lacks the levels and switches 19 to 22 used here.
std::vector<int> MerrowXCabsimPanelStrategy::getMaskedParameters() const { return { 19, 20, 21, 22, 24, 25 }; }

//==============================================================================
void TolvarCabsimPanelStrategy::setupReverbParameters (CabsimPanelViewController& panel)
{
    addRoomControls (panel);
    auto* p = &panel;
    // One size serves both rooms, so a single active channel is enough for the first test and a
    // single switched-on room for the second. Its index 23 is already in the inherited mask list.
    panel.addCabsimParameterView ("ROOM SIZE", "roomSize", 23, [p] {
        const bool bothBypassed = p->isChannelBypassed (0) && p->isChannelBypassed (1);
        return ! bothBypassed && (p->isRoomOn (0) || p->isRoomOn (1));
    });
    setBounds (panel, "roomLeftActive", "mx:33.3%, ry:3%, w:48%, h:45%");
    setBounds (panel, "roomRightActive", "rx:265px, ry:3%, w:48%, h:45%");
    setBounds (panel, "roomLeftLevel", "rx:20px, ry:53%, w:104px, h:45%");
    setBounds (panel, "roomRightLevel", "mx:80%, ry:53%, w:104px, h:45%");
}
} // namespace velmo::malvor::common
