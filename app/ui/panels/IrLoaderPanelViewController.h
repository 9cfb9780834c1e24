#pragma once

#include "app/ui/panels/BasePanelViewController.h"
#include "app/ui/panels/IrUtils.h"
#include "velmo_layout/Animation.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace velmo::layout
{
class TextButton;
}

namespace velmo::malvor::common
{
class CustomIrBrowserViewController;

/** The base of the panels of the impulse-response loader blocks (the single and the dual
    loader): the panel bound to the selected grid slot, with its bypass records, every
    parameter of the block but its last two (mute and bypass) and its bypass parameter.

    It adds to the panel chrome the IR list, the user-IR browser ("customIrBrowserViewController",
    shown in "irBrowserView"): a load button opens it and the panel grows from 246 to 630 pixels
    high, showing "Cancel" and "Done". A pick in the list is written at once to the selected
    channel's IR parameter (2 for channel 0, 10 for channel 1), so the unit plays it, while the
    grid model remembers the IR loaded before ("irLoaderIrToReplace") and the one tried
    ("irLoaderAuditionedIr"); "Cancel" writes the remembered IR back, "Done" keeps the new one,
    a double click keeps it and closes the list 500 ms later. The panel is the browser's
    `IrUtils::BrowserStateSource`. It also keeps the load buttons' texts (the IR's name,
    "Choose IR file", "No Impulse Responses available" or a missing IR with its warning icon)
    and their blinking while an IR is tried, the invert LEDs and the half turn of the invert
    buttons, and lays out the pages of parameter views of the loaders.

    Subclasses install `parameterRefreshCallback` (index, animate) for the IR, invert and
    bypass parameters, and may install `channelChangedCallback` and `pageChangedCallback`.
    Another panel that loads user IRs (the cabinet panel) reaches the same grid properties
    and the same browser; `setIrListVisible` and the browser's own operations are what it
    shares. Timed steps (the delayed close, the animations) run on the interface's layout
    clock. Message thread. */
class IrLoaderPanelViewController : public BasePanelViewController, public IrUtils::BrowserStateSource
{
public:
    static constexpr unsigned long firstBypassParameter = 0;
    static constexpr unsigned long firstInvertParameter = 1;
    static constexpr unsigned long firstIrParameter = 2;
    static constexpr unsigned long secondBypassParameter = 8;
    static constexpr unsigned long secondInvertParameter = 9;
    static constexpr unsigned long secondIrParameter = 10;
    /** The names the unit keeps for the IRs of channel 0 and 1 when they are missing. */
    static constexpr unsigned long firstMissingNameParameter = 22;
    static constexpr unsigned long secondMissingNameParameter = 23;

    static constexpr int listCloseDelayMs = 500;
    static constexpr int animationMs = 400;
    static constexpr int closedPanelHeight = 246;
    static constexpr int openPanelHeight = 630;
    static constexpr int closedContainerY = 32;
    static constexpr int openContainerY = 415;

    static constexpr const char* chooseIrText = "Choose IR file";
    static constexpr const char* noIrsText = "No Impulse Responses available";
    static constexpr const char* missingIrText = "Missing IR file";
    static constexpr const char* blinkingAnimationName = "irLoaderBlinkingAnimation";
    static constexpr const char* invertAnimationName = "irLoaderInvertRotateAnimation";

    IrLoaderPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                 const juce::String& viewFile);
    IrLoaderPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                 const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~IrLoaderPanelViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;
    void viewDidLayout() override;
    void connectToModel() override;
    /** One for the single loaders of the second set (29005, 29006), two for the others. */
    unsigned long getNumberOfPages() override;

    //==============================================================================
    // The IR list's owner.
    /** The item's key is the IR being tried. */
    bool isItemAuditioned (std::shared_ptr<velmo::mvc::ModelNode> item) override;
    /** The item's key is the IR tried (or, without one, the IR loaded), or the IR to put back. */
    bool isItemSelected (std::shared_ptr<velmo::mvc::ModelNode> item) override;
    /** A pick: tried (confirmed false) or kept (a double click). See the class comment. */
    void irSelected (std::shared_ptr<velmo::mvc::ModelNode> item, bool confirmed) override;

    //==============================================================================
    /** The grid slot's "selectedIrLoaderChannel" on a dual loader (0 when missing); always 0
        on a single loader, whatever an earlier dual loader of the slot left there. */
    int getSelectedIrChannel() const;
    /** The IR parameter of a channel: 2 for channel 0, 10 for channel 1. */
    static unsigned long irParameterOf (int channel) noexcept { return channel == 1 ? secondIrParameter : firstIrParameter; }
    /** Opens or closes the IR list: the grid model's "irLoaderListVisible", reached through the
        main state controller, not through a panel; nothing without a connected unit. */
    static void setIrListVisible (bool visible);
    /** Asks the browser to mark its rows again; nothing without the browser child. */
    void refreshIrBrowser();
    /** The IRs the browser lists, in its order; none without the browser child. */
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> getIrBrowserItems() const;
    std::shared_ptr<CustomIrBrowserViewController> getIrBrowser() const;

    /** Places the panel, its host and the list for "irLoaderListVisible": the host's
        "gridModelParametersView" 785 x 630 at (271, 48) while the list is open, 785 x 246 at
        (271, 431) while it is closed. */
    void updateIrListLayout();
    /** Makes the parameter views of the shown page and channel anew. */
    void rebuildParameterViews();
    void updateDisabledMask();

    //==============================================================================
    // Load buttons and invert controls.
    /** The text, enabled state, missing-IR icon, font height and toggle of the load button
        for the IR key. */
    void updateIrPath (const juce::String& buttonName, const juce::String& irKey);
    /** The alternate font and blinking of the selected channel's load button. */
    void updateLoadButtonAudition (bool auditioning);
    void animateBlinking (std::shared_ptr<velmo::layout::TextButton> button, bool blinking);
    /** The LED, the button's toggle and its icon's turn (0 off, -pi on), over 400 ms when
        animated; nothing when the button already shows that state. */
    void updateInvertState (const juce::String& ledName, const juce::String& buttonName, bool inverted, bool animated);

    /** The parameter's "value" as an IR key: empty for no IR, for a value that is no text, or
        for a parameter the block lacks. */
    juce::String getIrKey (unsigned long index) const;
    bool isDualLoader() const;
    std::shared_ptr<velmo::layout::VariantAnimation<float>> getBlinkingAnimation() const noexcept { return blinkingAnimation; }
    std::shared_ptr<velmo::layout::VariantAnimation<float>> getInvertAnimation() const noexcept { return invertAnimation; }

protected:
    /** The parameter-update notification: the refresh hooks and the installed callback. */
    void notifyParameterUpdate (unsigned long index, bool animate);
    /** The IR, invert and bypass parameters the panel follows, in their order. */
    std::vector<unsigned long> getFollowedParameters() const;
    /** "loadPrevIr" (-1) and "loadNextIr" (+1): the IR before or after the selected channel's
        in the browser's list, wrapping; tried when an audition runs. */
    void stepIr (int direction);
    /** Ends the grid's own IR auditioning (the model browser's). */
    void disableGridIrAuditioning();
    /** The grid slot's "selectedIrLoaderChannel" set to the channel. */
    void selectIrChannel (int channel);
    /** The block has the program parameter at the index, and no pedal is on it. */
    bool hasParameterWithoutPedal (unsigned long index) const;
    /** ... and it follows the scenes. */
    bool isSceneModeParameter (unsigned long index) const;
    juce::String gridText (const char* property) const;
    void setGridText (const char* property, const juce::String& text);
    bool gridFlag (const char* property) const;
    /** Sets the named style colours of the component and repaints it. */
    void setStyleColours (const juce::String& componentId, std::initializer_list<std::pair<const char*, juce::Colour>> colours);
    /** A component of the panel's view; logged when the view has none. */
    std::shared_ptr<juce::Component> part (const juce::String& id) const;
    void showPart (const juce::String& id, bool visible) const;
    void setToggle (const juce::String& id, bool on) const;

    std::shared_ptr<velmo::layout::VariantAnimation<float>> blinkingAnimation;
    std::shared_ptr<velmo::layout::VariantAnimation<float>> invertAnimation;
    std::function<void()> channelChangedCallback;
    std::function<void()> pageChangedCallback;
    /** The invert state last shown on each invert button. */
    std::unordered_map<juce::String, bool> invertStates;

private:
    void connectToSelectedSlot();
    void cancelSelection();
    void saveSelection();
    /** Closes the list after the delay, unless the panel has left the screen by then. */
    void closeListLater();
    void endAnimations();
    /** The user IRs of the library's root folder. */
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> getLibraryIrs() const;
    juce::Component* hostComponent (const juce::String& id) const;

    bool rebuilding = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IrLoaderPanelViewController)
};
} // namespace velmo::malvor::common
