#pragma once

#include "app/ui/panels/BasePanelViewController.h"
#include "velmo_mvc_controllers/controllers/Controller.h"

#include <unordered_map>
#include <vector>

namespace velmo::malvor::common
{
/** The looper block's panel (repository model 27000): page 1 holds the transport strip
    ("looperTransportViewController") over parameters 8 to 12, page 2 the other parameters
    (the unit type's "secondPageParameterIndices", else 13 to 22) with the metronome unmute
    button in parameter 21's slot. The sync, start and count-in parameters (12, 18, 19, 20,
    22) are greyed out when the looper and MIDI-clock settings make them meaningless or while
    the looper reports state 5; the lock switch shows on units whose "looperLockEnabled" is
    set. The transport's presses arrive here as "setParameterValueOn". Message thread. */
class LooperPanelViewController : public BasePanelViewController
{
public:
    static constexpr const char* defaultChildType = "looperPanelViewController";
    static constexpr const char* transportChildId = "looperTransportViewController";
    static constexpr unsigned menuOptions = 475;
    static constexpr unsigned long metronomeSlotParameter = 21;
    static constexpr unsigned long metronomeTempoParameter = 4;
    static constexpr const char* syncTooltip
        = "'Enable MIDI clock in' must be set to ENABLED for 'MIDI clock start' to work properly. You can enable this feature in: "
          "Device Settings > MIDI Settings > Enable MIDI clock in";

    LooperPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                               const juce::String& viewFile);
    LooperPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                               const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~LooperPanelViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    void connectToModel() override;
    unsigned long getNumberOfPages() override { return 2; }
    unsigned long getParametersPerPage() override { return 10; }
    bool showsBypassControls() override { return false; }

    void updatePanelSection();
    void updateSyncConditions();
    void updateStateCondition();
    void applyParameterConditions();
    void updateMetronomeUnmuteButton();
    void styleMetronomeUnmuteButton();
    void updateMetronomeSceneModeIcon();
    void handleMetronomeUnmuteSceneModeMenu (juce::Component& component);
    void updateLockVisibility();
    void updateLooperLockButton();
    void looperStateChanged();

    /** The parameters of page 2 in slot order (21 stands for the metronome view). */
    std::vector<unsigned long> secondPageParameters() const;
    /** Whether every enabling condition stored for the parameter holds (true without any). */
    bool isConditionMet (unsigned long index) const;
    /** The slot the metronome view took on page 2; -1 when none. */
    int getMetronomeSlot() const noexcept { return metronomeSlot; }
    bool isLooperStateChangePending() const noexcept { return looperStateChangePending; }

private:
    void setupController();
    int parameterInt (unsigned long index) const;
    std::shared_ptr<program::ParameterValue> tempoParameterValue (unsigned long id) const;
    std::shared_ptr<velmo::mvc::ModelNode> midiDynamicSettings() const;
    void queueLooperStateChanged();

    std::shared_ptr<velmo::mvc::ModelNode> deviceSettings;
    bool looperStateChangePending = false;
    std::unordered_map<unsigned long, std::unordered_map<int, bool>> parameterConditions;
    int metronomeSlot = -1;
    velmo::mvc::Controller::AsyncMethod<&LooperPanelViewController::looperStateChanged> looperStateChangedAsync;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LooperPanelViewController)
};
} // namespace velmo::malvor::common
