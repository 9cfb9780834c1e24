#pragma once

#include "app/ui/panels/BasePanelViewController.h"

#include <map>
#include <unordered_map>

namespace velmo::layout
{
class Animation;
}
namespace velmo::mvc
{
class CollectionModelNode;
class ListModelNode;
}

namespace velmo::malvor::common
{
class LooperStateController;

/** The looper transport strip on the looper panel's first page ("looperTransportView.xml"):
    every 30 ms it reads the unit's looper through the looper state controller and shows the
    state word and its colour, the elapsed or clock position, the free or loop time, the
    duplicate counter, the count-in bar and the progress bar with the overdub and punch-in
    write region, and the eight transport buttons (shown, enabled, lit, blinking). The
    buttons stand in footswitch order: slot i holds the function the looper's footswitch
    assignment gives footswitch i, labelled with that footswitch's name; each button's swap
    menu exchanges the functions of two footswitches and sends the new assignment to the
    unit, which reports it back. A transport press goes through the looper panel's
    "setParameterValueOn". Message thread. */
class LooperTransportViewController : public BasePanelViewController,
                                      private juce::Timer
{
public:
    static constexpr const char* defaultChildType = "looperTransportViewController";
    static constexpr const char* defaultChildDefinition = "looperTransportViewController.xml";
    static constexpr int timerIntervalMs = 30;
    static constexpr int numFunctions = 8;

    /** One function's row of the swap menu and the container its button sits in. */
    struct SwapMenuItem
    {
        juce::String title;
        juce::String container;
        juce::String icon;
    };

    LooperTransportViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                   const juce::String& viewFile);
    LooperTransportViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                   const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~LooperTransportViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;
    void connectToModel() override;
    unsigned long getNumberOfPages() override { return 0; }
    bool showsHeaderButtons() override { return false; }
    bool showsBypassControls() override { return false; }
    bool placesCategoryAndModelName() override { return false; }

    /** One refresh, as the timer runs it. */
    void timerCallback() override;

    void updateTransportState();
    void updateTransportProgress();
    void updateTransportButtons();
    void updatePreroll();
    void updateShortcutLabels();

    // Footswitch order and the swap menu.
    std::shared_ptr<velmo::mvc::CollectionModelNode> getStompAssignments() const;
    void placeAssignedContainer (int footswitch);
    void updateFootswitchLabels();
    /** The first footswitch that holds the function; -1 when none does. */
    int footswitchOf (int function) const;
    void showLooperSwapMenu (const juce::String& buttonName);
    void buildSwapMenu (juce::PopupMenu& menu, int clickedFootswitch);
    void createSwapMenuItem (juce::PopupMenu& menu, int clickedFootswitch, int rowFootswitch, int rowFunction);
    /** The assignment list after choosing the row: the row's function goes to the clicked
        footswitch and the clicked function to the row. Empty (nothing to send) when the
        clicked function has no footswitch, the row is the clicked footswitch or the list
        does not have exactly eight entries. */
    static std::vector<int> swappedAssignments (std::vector<int> assignments, int clickedFootswitch, int rowFootswitch);
    /** The footswitch's picture in the swap menu ("stomp" + name + page mark + ".svg") and its width. */
    static std::pair<juce::String, int> footswitchIcon (const juce::String& label);
    /** "m:ss" (the minutes in full, the seconds in two digits). */
    static juce::String formatTime (std::pair<float, float> minutesAndSeconds);
    /** "bbb:bb:ss", 1-based, from (bar, beat, sixteenth). */
    static juce::String formatClock (const std::array<int, 3>& position);
    /** Count-in bars of the count-in setting: 0, 1, 2 and 4 for 0 to 3; 0 for any other. */
    static int countInBars (int setting);

    static const std::map<int, SwapMenuItem>& swapMenuItems();
    static const std::map<int, juce::String>& footswitchSlotBounds();
    /** The button of each function ("recordAddButton" for record outside state 1). */
    static juce::String buttonName (int function);

    int getDisplayedState() const noexcept { return displayedState; }
    bool isSwapMenuOpen() const noexcept { return swapMenuOpen; }
    bool isWriteRegionShown() const noexcept { return writeRegionShown; }
    bool isBlinking (int function) const { return blinkingAnimations.count (function) != 0; }

private:
    void setupController();
    LooperStateController* looper() const;
    std::shared_ptr<velmo::mvc::ListModelNode> tempoItems() const;
    velmo::mvc::ModelNode* tempoModel() const;
    float parameterFloat (unsigned long index) const;
    void setLabel (const char* name, const juce::String& text);
    void updateBlink (int function, const juce::String& button, bool blinking);

    int displayedState = 0;
    int writeRegionState = 0;
    int pendingState = 0;
    bool writeRegionShown = false;
    bool writeRegionStarting = false;
    bool writeRegionEnding = false;
    bool redoAvailable = false;
    bool swapMenuOpen = false;
    std::unordered_map<int, std::shared_ptr<velmo::layout::Animation>> blinkingAnimations;
    std::shared_ptr<velmo::layout::Animation> fadeAnimation;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LooperTransportViewController)
};
} // namespace velmo::malvor::common
