/*
 * Shows two IR channels in one panel, each with its own IR, bypass and invert controls, of which
 * one channel is selected at a time. setupCallbacks installs three functions: one brings the
 * controls of a changed parameter up to date, one recolours the channels and one switches between
 * the pages. The bypass values, the selected channel and the selected page together decide which
 * masks show. The second channel depends on the first: it stays masked until the first IR is
 * loaded, and the first IR cannot be cleared while the second is present. A click on the load
 * controls of the unselected channel only selects that channel.
 */
#include "app/ui/panels/IrLoaderDualPanelViewController.h"

#include "app/program/ProgramNodes.h"
#include "app/ui/layout/ApplicationColours.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    // Palette colours of the channels' areas and selectors.
    constexpr int black = 0;
    constexpr int unselectedSelector = 2;
    // Used for the whole container on any page but the first, where no channel colour applies.
    constexpr int secondPageBackground = 4;
    constexpr int secondChannelBackground = 35;
    constexpr int firstChannelBackground = 38;

    /** The parameters whose scene modes the panel shows, in the order it follows them. */
    constexpr unsigned long sceneModeParameters[] = { 2, 0, 1, 10, 8, 9 };

    // Any channel but 1 gets the first channel's colour.
    juce::Colour channelBackground (int channel) { return layout::paletteColour (channel == 1 ? secondChannelBackground : firstChannelBackground); }
} // namespace

IrLoaderDualPanelViewController::IrLoaderDualPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                  const juce::Identifier& identifier, const juce::String& viewFile)
    : IrLoaderPanelViewController (manager, parent, identifier, viewFile)
{
    setupCallbacks();
}

IrLoaderDualPanelViewController::IrLoaderDualPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                  const juce::Identifier& identifier, const juce::String& viewFile,
                                                                  std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : IrLoaderPanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupCallbacks();
}

IrLoaderDualPanelViewController::~IrLoaderDualPanelViewController() = default;

void IrLoaderDualPanelViewController::setupCallbacks()
{
    // One function serves both a single changed parameter and a full refresh; animate is passed on
    // to the invert controls alone.
    parameterRefreshCallback = [this] (unsigned long index, bool animate) { updateParameter (index, animate); };
    channelChangedCallback = [this] { updateChannelColours(); };
    pageChangedCallback = [this] { updatePageLayout(); };
}

bool IrLoaderDualPanelViewController::parameterFlag (unsigned long index) const
{
    // An index past the end, a null entry and a void value all read as false, so a parameter that
    // is not there counts as not bypassed and not inverted.
    const auto value = index < parameterValues.size() && parameterValues[index] != nullptr ? parameterValues[index]->get ("value") : juce::var();
    return ! value.isVoid() && static_cast<bool> (value);
}

//==============================================================================
void IrLoaderDualPanelViewController::updateParameter (unsigned long index, bool animate)
{
    switch (index)
    {
        case firstBypassParameter:
        case secondBypassParameter:
            setToggle (index == firstBypassParameter ? "bypassButton0" : "bypassButton1", parameterFlag (index));
            // The masks depend on both channels' bypass values, not just the changed one, so they
            // are worked out afresh from the parameters.
            updateBypassMasks();
            break;
        case firstInvertParameter:
            updateInvertState ("invertLed0", "invertButton0", parameterFlag (index), animate);
            break;
        case secondInvertParameter:
            updateInvertState ("invertLed1", "invertButton1", parameterFlag (index), animate);
            break;
        case firstIrParameter:
        {
            // An empty key means that no IR is loaded. Then the clear button is hidden, bypass and
            // invert are disabled, and the second channel's mask is shown.
            const auto key = getIrKey (firstIrParameter);
            const bool has = key.isNotEmpty();
            updateIrPath ("loadButton0", key);
            showPart ("clearIRButton0", has);
            for (const char* id : { "bypassButton0", "invertButton0" })
                if (auto button = part (id))
                    button->setEnabled (has);
            // The second channel waits for the first IR.
            showPart ("maskListOpen1", ! has);
            // The second channel has just been masked, so the selection must not stay there; it
            // returns to channel 0 before the browser is refreshed.
            if (! has)
                selectIrChannel (0);
            refreshIrBrowser();
            break;
        }
        case secondIrParameter:
        {
            // Mirrors the first channel's case, except that it acts back on the first channel's
            // clear button. Together the two cases make the channels fill in the order 0, 1 and
            // empty in the order 1, 0.
            const auto key = getIrKey (secondIrParameter);
            const bool has = key.isNotEmpty();
            updateIrPath ("loadButton1", key);
            showPart ("clearIRButton1", has);
            for (const char* id : { "bypassButton1", "invertButton1" })
                if (auto button = part (id))
                    button->setEnabled (has);
            // The first IR cannot be cleared while the second is loaded.
            if (auto clear = part ("clearIRButton0"))
                clear->setEnabled (! has);
            refreshIrBrowser();
            break;
        }
        default: break;
    }
}

// Two kinds of mask share the work: "bypassMask" covers the panel when the selected channel is
// bypassed, and a "maskBypassNonSelected" one dims the selector of a bypassed channel that is not
// selected. For example, with only channel 0 bypassed and channel 1 selected, the first page shows
// "maskBypassNonSelected0" alone, and the second page shows no mask.
void IrLoaderDualPanelViewController::updateBypassMasks()
{
    const bool first = parameterFlag (firstBypassParameter), second = parameterFlag (secondBypassParameter);
    const int selected = getSelectedIrChannel();
    // The other channel's mask dims its selector, which the second page does not show.
    const bool selectors = selectedSection == 0;
    // The focus flag goes to toFront, where true also asks for the keyboard focus.
    const auto front = [this] (const char* id, bool focus) {
        if (auto component = part (id))
            component->toFront (focus);
    };

    // With both channels bypassed the large mask is enough whichever is selected, so neither
    // selector is dimmed separately.
    if (first && second)
    {
        showPart ("bypassMask", true);
        front ("bypassMask", false);
        showPart ("maskBypassNonSelected0", false);
        showPart ("maskBypassNonSelected1", false);
    }
    else if (first)
    {
        showPart ("maskBypassNonSelected0", selected != 0 && selectors);
        showPart ("bypassMask", selected == 0);
        if (selected == 0)
        {
            front ("bypassMask", false);
            // The other channel is still active, so its selector is raised above the mask that was
            // just brought forward; otherwise it would lie under it. This must follow the line
            // that raises the mask.
            front ("selectorContainer1", true);
        }
        showPart ("maskBypassNonSelected1", false);
    }
    else if (second)
    {
        showPart ("maskBypassNonSelected1", selected != 1 && selectors);
        showPart ("bypassMask", selected == 1);
        if (selected == 1)
        {
            front ("bypassMask", false);
            front ("selectorContainer0", true);
        }
        showPart ("maskBypassNonSelected0", false);
    }
    else
    {
        for (const char* id : { "bypassMask", "maskBypassNonSelected0", "maskBypassNonSelected1" })
            showPart (id, false);
    }
    // The bypass buttons go above any mask raised before, so that a bypassed channel can be
    // switched on again. Each scene-mode icon is updated after its button because it sits on top
    // of it and would otherwise be covered.
    front ("bypassButton0", false);
    updateSceneModeIcon (firstBypassParameter);
    front ("bypassButton1", false);
    updateSceneModeIcon (secondBypassParameter);
}

void IrLoaderDualPanelViewController::updateChannelColours()
{
    const int selected = getSelectedIrChannel();
    const auto background = channelBackground (selected);
    const auto other = layout::paletteColour (unselectedSelector), border = layout::paletteColour (black);
    // The container and the selected selector share one colour, border included, so they look like
    // one area; the other selector gets the neutral colour and a black border.
    setStyleColours ("irLoaderPanelContainer", { { "normalBackgroundColour", background } });
    setStyleColours (selected == 0 ? "selectorContainer0" : "selectorContainer1",
                     { { "normalBackgroundColour", background }, { "normalBorderColour", background } });
    setStyleColours (selected == 0 ? "selectorContainer1" : "selectorContainer0",
                     { { "normalBackgroundColour", other }, { "normalBorderColour", border } });
    // Each channel's mask shows while the other channel is selected.
    showPart ("mask0", selected == 1);
    showPart ("mask1", selected == 0);
}

void IrLoaderDualPanelViewController::updatePageLayout()
{
    // The selectors and bypass buttons belong to the first page alone; the dividing line takes
    // their place on the others.
    const bool firstPage = selectedSection == 0;
    for (const char* id : { "selectorContainer0", "selectorContainer1", "bypassButton0", "bypassButton1" })
        showPart (id, firstPage);
    showPart ("horizontalLine1", ! firstPage);
    setStyleColours ("irLoaderPanelContainer", { { "normalBackgroundColour", firstPage ? channelBackground (getSelectedIrChannel())
                                                                                       : layout::paletteColour (secondPageBackground) } });
}

// Refreshes the icon of one parameter. The invert and IR icons follow the scene mode directly,
// while the bypass icons also need their button to be visible; an index without an icon is
// ignored.
void IrLoaderDualPanelViewController::updateSceneModeIcon (unsigned long index)
{
    const bool on = isSceneModeParameter (index);
    switch (index)
    {
        case firstBypassParameter:
        case secondBypassParameter:
        {
            const bool first = index == firstBypassParameter;
            auto button = part (first ? "bypassButton0" : "bypassButton1");
            auto icon = part (first ? "muteSceneModeIcon0" : "muteSceneModeIcon1");
            if (icon == nullptr)
                return;
            // Visibility here is the button's own flag, which updatePageLayout clears off the
            // first page, so the icon does not remain there without its button.
            const bool shown = on && button != nullptr && button->isVisible();
            icon->setVisible (shown);
            icon->toFront (shown);
            break;
        }
        case firstInvertParameter: showPart ("invertSceneModeIcon0", on); break;
        case secondInvertParameter: showPart ("invertSceneModeIcon1", on); break;
        case firstIrParameter: showPart ("irSceneModeIcon0", on); break;
        case secondIrParameter: showPart ("irSceneModeIcon1", on); break;
        default: break;
    }
}

//==============================================================================
bool IrLoaderDualPanelViewController::selectsOrIsSelected (const ActionArguments& arguments)
{
    // Selects the clicked channel if needed and returns true only if it was selected already,
    // which tells the caller whether to go on. With channel 0 selected, a first click on a control
    // tagged 1 just selects channel 1, and a second click carries out the action. Any tag but 1
    // counts as channel 0.
    const int channel = getSourceTag (arguments) == 1 ? 1 : 0;
    if (channel == getSelectedIrChannel())
        return true;
    selectIrChannel (channel);
    return false;
}

void IrLoaderDualPanelViewController::registerActions()
{
    IrLoaderPanelViewController::registerActions();
    registerAction ("selectPanelSection", [this] (const ActionArguments& arguments) {
        const auto tag = getSourceTag (arguments);
        // The page is stored in the grid slot's model rather than in this object; a negative tag
        // stores nothing.
        if (gridSlotModel != nullptr && tag >= 0)
            gridSlotModel->set ("selectedPanelSection", tag);
        // The bypass icons depend on whether their buttons are visible, which changes with the
        // page, so they are worked out after the new section is stored.
        updateSceneModeIcon (firstBypassParameter);
        updateSceneModeIcon (secondBypassParameter);
    });
    registerAction ("setIrBypass", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments)); });
    registerAction ("selectIrChannel", [this] (const ActionArguments& arguments) {
        const auto tag = getSourceTag (arguments);
        // Tags other than 0 and 1 are ignored here, unlike in selectsOrIsSelected, where they
        // count as channel 0.
        if ((tag == 0 || tag == 1) && tag != getSelectedIrChannel())
            selectIrChannel (tag);
    });
    registerAction ("loadIr", [this] (const ActionArguments& arguments) {
        if (selectsOrIsSelected (arguments))
            setIrListVisible (true);
    });
    registerAction ("loadPrevIr", [this] (const ActionArguments& arguments) {
        if (selectsOrIsSelected (arguments))
            stepIr (-1);
    });
    registerAction ("loadNextIr", [this] (const ActionArguments& arguments) {
        if (selectsOrIsSelected (arguments))
            stepIr (1);
    });
    registerAction ("setParameterSceneMode", [this] (const ActionArguments& arguments) {
        if (getSourceModel() == nullptr || arguments.source == nullptr)
            return;
        // The load buttons and their arrows stand for their channel's IR parameter.
        const auto name = arguments.source->getName();
        // For most controls the tag is the parameter's index. The load controls are told apart by
        // name instead, because selectsOrIsSelected reads a tag as a channel number: a 1 there
        // means the second channel, not parameter 1.
        long index = getSourceTag (arguments);
        if (name == "loadButton0" || name == "loadPrevButton0" || name == "loadNextButton0")
            index = (long) firstIrParameter;
        else if (name == "loadButton1" || name == "loadPrevButton1" || name == "loadNextButton1")
            index = (long) secondIrParameter;
        // The negative check comes first, since the cast would turn -1 into a huge index. A
        // parameter under pedal control gets no scene-mode menu.
        if (index < 0 || ! hasParameterWithoutPedal ((unsigned long) index))
            return;
        notifyParameterUpdate ((unsigned long) index, false);
        handleParameterSceneModeMenu (*arguments.source, (unsigned long) index);
    });
}

void IrLoaderDualPanelViewController::connectToModel()
{
    IrLoaderPanelViewController::connectToModel();
    auto source = getSourceModel();
    if (source == nullptr)
        return;
    for (const auto index : sceneModeParameters)
        if ((int) index < source->getNumParameters())
            if (auto parameter = source->getParameter ((int) index))
                observeModelNode (parameter.get(), velmo::mvc::ModelObserverSpec ("sceneMode", velmo::mvc::ModelObserverSpec::didChangeLate,
                                                                                  [this, index] { updateSceneModeIcon (index); }),
                                  0);
}

void IrLoaderDualPanelViewController::viewDidAppear()
{
    IrLoaderPanelViewController::viewDidAppear();
    // The observers report later changes only, so the icons get their first state here.
    for (const auto index : sceneModeParameters)
        updateSceneModeIcon (index);
    // Starts the remembered invert states afresh from what the buttons show now, so nothing is
    // left from an earlier appearance. A part that is missing or is not a button gets no entry.
    invertStates.clear();
    for (const char* id : { "invertButton0", "invertButton1" })
        if (auto button = std::dynamic_pointer_cast<juce::Button> (part (id)))
            invertStates[id] = button->getToggleState();
}
} // namespace velmo::malvor::common
