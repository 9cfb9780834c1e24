#pragma once

#include "app/ui/panels/BasePanelViewController.h"
#include "app/ui/panels/cabsim/IrChannelDataFillStrategy.h"
#include "velmo_layout/Animation.h"

#include <memory>

namespace velmo::malvor::common
{
/** One microphone channel of a cabinet panel (channel 0 left, 1 right): the IR it plays, on a
    button whose menu offers the cabinet's stock IRs by speaker set (an `IrChannelDataFillStrategy`
    chosen by the IR's name) and the user IR list; its bypass switch; the level, pan (balance on
    stereo cabinets), distance and position knobs; the phase button with its LED; the scene-mode
    marks; and the masks of a bypassed channel and of a user IR the library lacks. Every control
    carries its channel parameter (offset + 8c + k) as tag. Message thread. */
class CabsimChannelPanelViewController : public BasePanelViewController
{
public:
    static constexpr const char* phaseAnimationName = "cabsimPhaseRotateAnimation";
    static constexpr int phaseAnimationMs = 400;
    static constexpr const char* missingIrText = "Missing IR File";
    static constexpr const char* loadCustomIrText = "Load custom IR...";
    static constexpr const char* userIrFolderPrefix = "/media/p4/CustomIRs/Impulse Responses/";

    CabsimChannelPanelViewController (int channelIndex, velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                      const juce::Identifier& identifier, const juce::String& viewFile);
    ~CabsimChannelPanelViewController() override;

    void registerActions() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    void connectToModel() override;
    void disconnectFromModel() override;

    void updateBypass();
    void updatePhase (bool animated);
    void updateBypassSceneModeIcon();
    void updateIrSceneModeIcon();
    void updatePhaseSceneModeIcon();
    /** The IR button's text, the missing-IR views and the distance and position masks. */
    void updateIrDisplay();
    /** Opens the IR menu for the raising component ("irButton", "irMenuButton" or "missingIrButton"). */
    void showIrMenu (juce::Component& component);
    /** The menu's items: the stock IRs by group (each group last item first), numbered from 1,
        then the user IR entry (0 when none). */
    void fillIrMenu (juce::PopupMenu& menu, unsigned long parameter);
    /** Loads the IR of the menu number into the parameter; the caret goes up for none. */
    void applyIrMenuChoice (int number, unsigned long parameter);

    int getChannelIndex() const noexcept { return channelIndex; }
    /** The parent cabinet panel's channel offset; 0 under any other parent. */
    int getChannelOffset() const;
    /** The panel index of the channel's parameter k (0 bypass, 1 IR, 2 to 5 knobs, 6 phase). */
    unsigned long channelParameter (int k) const { return (unsigned long) (getChannelOffset() + 8 * channelIndex + k); }
    const IrChannelDataFillStrategy::ChannelList& getChannelList() const noexcept { return channelList; }
    IrChannelDataFillStrategy* getIrChannelStrategy() const noexcept { return irChannelStrategy.get(); }
    bool isIrMenuOpen() const noexcept { return irMenuOpen; }
    std::shared_ptr<velmo::layout::VariantAnimation<float>> getPhaseAnimation() const noexcept { return phaseAnimation; }
    /** The menu's user IR entry's number. */
    static constexpr int customIrItem = 100000;

private:
    void setupController();
    /** The channel's program parameter k of the block; none without one. */
    std::shared_ptr<program::Parameter> programParameter (int k) const;
    bool sceneModeMarked (int k) const;
    juce::String parameterText (unsigned long index) const;
    bool parameterFlag (unsigned long index) const;
    std::shared_ptr<velmo::mvc::ModelNode> findLocalIr (const juce::String& key) const;
    /** The panel parameter that keeps the name of a user IR the library lacks. */
    unsigned long missingNameParameter() const;
    void endPhaseAnimation();
    void refreshValue (unsigned long index, bool animated);
    void toggleIrButtons (bool on);

    int channelIndex = 0;
    IrChannelDataFillStrategy::ChannelList channelList;
    std::unique_ptr<IrChannelDataFillStrategy> irChannelStrategy;
    bool lastPhaseState = false;
    bool irMenuOpen = false;
    std::shared_ptr<velmo::layout::VariantAnimation<float>> phaseAnimation;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CabsimChannelPanelViewController)
};
} // namespace velmo::malvor::common
