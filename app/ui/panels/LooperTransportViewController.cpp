/*
 * Runs the looper's transport strip from a timer that polls the looper state controller. Each tick
 * notes whether a write region (state 6 or 10) begins or ends, then refreshes the progress bar,
 * the state texts and the buttons in that order, so the buttons see the redo flag the progress
 * step has just read. Model observers handle what the unit reports between ticks: count-in beats,
 * the preroll switch and the footswitch assignments. The swap menu exchanges two assignments and
 * sends the whole list over USB; the containers are then moved by the assignment observers, not by
 * the menu.
 */
#include "app/ui/panels/LooperTransportViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/state/LooperStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/LooperPrerollProgressBar.h"
#include "app/ui/layout/LooperProgressBar.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/dialogs/DialogModels.h"
#include "app/ui/panels/TempoParameterValues.h"
#include "app/usb/UsbController.h"
#include "app/usb/receivers/SettingsModels.h"
#include "app/usb/senders/GeneralSettingsMessageSender.h"
#include "velmo_layout/Animation.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;
    using ProgressBar = layout::LooperProgressBar;
    using PrerollBar = layout::LooperPrerollProgressBar;

    // Indexes for layout::paletteColour. The state text is white unless the looper is armed,
    // recording or overdubbing.
    constexpr int white = 14, red = 23;
    /** The order the buttons are refreshed in. */
    constexpr int refreshOrder[] = { 0, 2, 1, 3, 6, 7, 4, 5 };

    // The override table in createSwapMenuItem holds the addresses of these identifiers, so they
    // live at namespace scope and not as locals of that method.
    const juce::Identifier leftIconsKey ("leftIcons"), leftIconsWidthKey ("leftIconsWidth"), leftIconsHeightKey ("leftIconsHeight"),
        leftIconsPlacementKey ("leftIconsPlacement"), rightIconsKey ("rightIcons"), rightIconsPlacementKey ("rightIconsPlacement"),
        rightIconsWidthKey ("rightIconsWidth"), rightIconsHeightKey ("rightIconsHeight"), fontHeightKey ("fontHeight"),
        textIndentationKey ("textIndentation"), textJustificationKey ("textJustification");

    // The same four states that updateTransportState words as ARMED. It decides there between a
    // waiting text and a position, and whether the preroll container may show, so keep it in step
    // with that switch.
    bool isArmedState (int s) { return s == 3 || s == 5 || s == 8 || s == 11; }

    std::shared_ptr<velmo::mvc::ModelNode> itemAt (const std::shared_ptr<velmo::mvc::CollectionModelNode>& items, int index)
    {
        return usb::settings::itemAt (items.get(), index);
    }
} // namespace

//==============================================================================
const std::map<int, LooperTransportViewController::SwapMenuItem>& LooperTransportViewController::swapMenuItems()
{
    // Keyed by function number, the value the assignment model keeps in assignedParameterId, and
    // not by footswitch. The table is built on the first call and lives until the program ends, so
    // callers may hold references and iterators into it.
    static const std::map<int, SwapMenuItem> table {
        { 0, { "Record/Dub", "recordContainer", "swapMenuRecord.svg" } },
        { 1, { "Play/Stop", "playContainer", "swapMenuPlay.svg" } },
        { 2, { "Undo/Redo", "undoRedoContainer", "swapMenuUndo.svg" } },
        { 3, { "Duplicate", "duplicateContainer", "swapMenuDuplicate.svg" } },
        { 4, { "One Shot", "oneShotContainer", "swapMenuOneShot.svg" } },
        { 5, { "Half Speed", "halfSpeedContainer", "swapMenuHalfSpeed.svg" } },
        { 6, { "Punch In", "punchContainer", "swapMenuPunch.svg" } },
        { 7, { "Reverse", "reverseContainer", "swapMenuReverse.svg" } },
    };
    return table;
}

const std::map<int, juce::String>& LooperTransportViewController::footswitchSlotBounds()
{
    // Keyed by footswitch position, not by function. Each slot starts one pixel after the previous
    // one ends: 0 + 98 + 1 = 99, then 99 + 97 + 1 = 197. The two outer slots are 98 wide and the
    // six inner ones 97, so the row ends at 785.
    static const std::map<int, juce::String> table {
        { 0, "rx:0px, ry:41px, w:98px, h:65px" },   { 1, "rx:99px, ry:41px, w:97px, h:65px" },
        { 2, "rx:197px, ry:41px, w:97px, h:65px" }, { 3, "rx:295px, ry:41px, w:97px, h:65px" },
        { 4, "rx:393px, ry:41px, w:97px, h:65px" }, { 5, "rx:491px, ry:41px, w:97px, h:65px" },
        { 6, "rx:589px, ry:41px, w:97px, h:65px" }, { 7, "rx:687px, ry:41px, w:98px, h:65px" },
    };
    return table;
}

juce::String LooperTransportViewController::buttonName (int function)
{
    // Indexed by function number in the order of swapMenuItems. Functions 0 and 4 each have a
    // second switch whose name is not here; updateTransportButtons picks between the two. A number
    // out of range gives an empty name.
    static const char* const names[numFunctions] { "recordAddButton", "playStopButton", "undoRedoButton", "duplicateButton",
                                                   "oneShotButton",   "halfSpeedButton", "punchButton",   "reverseButton" };
    return function >= 0 && function < numFunctions ? names[function] : "";
}

juce::String LooperTransportViewController::formatTime (std::pair<float, float> time)
{
    // The pair is minutes and seconds. Both are cut down to whole numbers, not rounded, so { 1,
    // 5.9 } reads "1:05".
    return juce::String ((int) time.first) + ":" + juce::String ((int) time.second).paddedLeft ('0', 2);
}

juce::String LooperTransportViewController::formatClock (const std::array<int, 3>& position)
{
    // The position counts from zero but is shown from one: { 11, 2, 0 } reads "012:03:01", and the
    // very start reads "001:01:01", the text shown in state 1.
    return juce::String (position[0] + 1).paddedLeft ('0', 3) + ":" + juce::String (position[1] + 1).paddedLeft ('0', 2) + ":"
           + juce::String (position[2] + 1).paddedLeft ('0', 2);
}

int LooperTransportViewController::countInBars (int setting)
{
    // The setting is an index into this table and not a number of bars: setting 3 means four bars.
    static const int bars[] { 0, 1, 2, 4 };
    // A setting the unit does not define counts in no bars.
    return setting >= 0 && setting < 4 ? bars[setting] : 0;
}

std::pair<juce::String, int> LooperTransportViewController::footswitchIcon (const juce::String& label)
{
    int marks = 0;
    for (auto c : label)
        marks += c == 'I' ? 1 : 0;
    return { "stomp" + label + ".svg", 29 + 5 * marks };
}

// Works on a copy of the list, in which entry i is the function on footswitch i; k and j are
// footswitches. With functions 0 to 7 in order, k = 1 and j = 3 give 0, 3, 2, 1, 4, 5, 6, 7. An
// empty result means there is nothing to send; that is also the answer to a list that does not
// have exactly numFunctions entries.
std::vector<int> LooperTransportViewController::swappedAssignments (std::vector<int> assignments, int k, int j)
{
    // A function that no footswitch holds has no partner to swap with: nothing is sent.
    if (assignments.size() != (size_t) numFunctions || k < 0 || k >= numFunctions || j < 0 || j >= numFunctions || j == k)
        return {};
    const int clicked = assignments[(size_t) k];
    assignments[(size_t) k] = assignments[(size_t) j];
    assignments[(size_t) j] = clicked;
    return assignments;
}

//==============================================================================
LooperTransportViewController::LooperTransportViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                              const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
    setupController();
}

LooperTransportViewController::LooperTransportViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                              const juce::Identifier& identifier, const juce::String& viewFile,
                                                              std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupController();
}

LooperTransportViewController::~LooperTransportViewController()
{
    // With the timer stopped no tick can reach a controller that is being torn down. Clearing the
    // shared flag then makes fade and menu callbacks that are still pending return without
    // touching it.
    stopTimer();
    *alive = false;
}

void LooperTransportViewController::setupController()
{
    blinkingAnimations.max_load_factor (1.0f);
    setPanelSource (SlotModel, false);
    // The range is added only for more than two parameters. Otherwise count - 2 would be zero or
    // negative, and a negative number turns into a huge one in the cast to unsigned long.
    const int count = repositoryModel != nullptr ? repositoryModel->getNumParameters() : 0;
    if (count > 2)
        addParameterRange ({ 0ul, (unsigned long) (count - 2) }, true);
}

LooperStateController* LooperTransportViewController::looper() const
{
    // Looked up anew on each call instead of being cached, so callers have to cope with null while
    // there is no grid state.
    auto* grid = gridState();
    return grid != nullptr ? grid->getLooperStateController() : nullptr;
}

std::shared_ptr<velmo::mvc::ListModelNode> LooperTransportViewController::tempoItems() const { return tempoValues::globalItems (mainModel()); }

velmo::mvc::ModelNode* LooperTransportViewController::tempoModel() const
{
    // The result does not own the node: it stays valid only while something else, such as the main
    // model, holds the tempo sub-model.
    auto* main = mainModel();
    auto tempo = main != nullptr ? main->getSubModel ("tempo") : nullptr;
    return tempo.get();
}

// A parameter that is absent or has no value reads as 0. For the callers here that means minutes
// and seconds instead of bars (18), "LISTENING..." instead of "WAITING..." (19) and no count-in
// bars (20).
float LooperTransportViewController::parameterFloat (unsigned long index) const
{
    if (index >= parameterValues.size() || parameterValues[index] == nullptr)
        return 0.0f;
    const auto value = parameterValues[index]->get ("value");
    return value.isVoid() ? 0.0f : (float) static_cast<double> (value);
}

void LooperTransportViewController::setLabel (const char* name, const juce::String& text)
{
    if (auto label = findComponent<velmo::layout::TextLabel> (name))
        label->setText (text, juce::dontSendNotification);
}

//==============================================================================
void LooperTransportViewController::registerActions()
{
    // One action serves all swap buttons. The name of the pressed component tells them apart, and
    // showLooperSwapMenu reads the function from that component's tag.
    registerAction ("showLooperSwapMenu", [this] (const ActionArguments& arguments) {
        if (arguments.source != nullptr)
            showLooperSwapMenu (arguments.source->getName());
    });
}

void LooperTransportViewController::connectToModel()
{
    BasePanelViewController::connectToModel();
    // Each footswitch element gets its own observer that remembers its index, so a change places
    // just that slot's container again. A swap changes two elements and so leads to two
    // placements.
    auto assignments = getStompAssignments();
    const int count = assignments != nullptr ? assignments->getNumItems() : 0;
    for (int i = 0; i < count; ++i)
        if (auto element = itemAt (assignments, i))
            observeModelNode (element.get(), Observation ("assignedParameterId", Observation::didChangeLate, [this, i] {
                // An open swap menu was built from the old assignments: its titles and the
                // footswitch it swaps with may no longer be right, so it is closed.
                if (swapMenuOpen)
                    dismissAllMenus();
                placeAssignedContainer (i);
            }), 0);
}

void LooperTransportViewController::viewDidLoad()
{
    BasePanelViewController::viewDidLoad();
    // These observers belong to the loaded view and are removed in viewDidUnload. The preroll
    // switch affects what is visible and so takes the full state refresh, while a new beat or bar
    // only needs the count-in bar redrawn.
    if (auto* tempo = tempoModel())
    {
        observeModelNode (tempo, Observation ("prerollEnabled", Observation::didChangeLate, [this] { updateTransportState(); }), 0);
        observeModelNode (tempo, Observation ({ "currentBeat", "currentBar" }, Observation::didChangeLate, [this] { updatePreroll(); }), 0);
    }
    // The observers report changes only, so the assignments that exist already are placed here by
    // hand.
    auto assignments = getStompAssignments();
    for (int i = 0; assignments != nullptr && i < assignments->getNumItems(); ++i)
        placeAssignedContainer (i);
    updateFootswitchLabels();
}

void LooperTransportViewController::viewDidUnload()
{
    // Loading the view adds these observers again, so any left behind would make each beat run its
    // callback more than once.
    if (auto* tempo = tempoModel())
        removeModelObservers (tempo);
    BasePanelViewController::viewDidUnload();
}

void LooperTransportViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    updateShortcutLabels();
    // The timer runs only between appearing and disappearing; while the panel is hidden the looper
    // is not polled.
    startTimer (timerIntervalMs);
}

void LooperTransportViewController::viewDidDisappear()
{
    stopTimer();
    for (auto& [function, animation] : blinkingAnimations)
        if (animation != nullptr)
            animation->stop();
    // updateBlink skips a function that already has an entry. Without this the stopped animations
    // would keep their entries, and the buttons would not blink again when the panel comes back.
    blinkingAnimations.clear();
    BasePanelViewController::viewDidDisappear();
}

// Records a change of write region but leaves the drawing to updateTransportProgress. Going from
// state 2 to 6 sets writeRegionStarting; going back to 2, once the region is on screen, sets
// writeRegionEnding with pendingState 2. The marks stay set until the progress step sees getState
// reach the same state.
void LooperTransportViewController::timerCallback()
{
    auto* state = looper();
    const int a = state != nullptr ? state->getCurrentState() : 0;
    if (a != displayedState)
    {
        if (a != writeRegionState)
        {
            if (writeRegionShown)
            {
                writeRegionEnding = true;
                pendingState = a;
            }
            else if (a == 6 || a == 10)
            {
                writeRegionStarting = true;
                writeRegionState = a;
            }
        }
        displayedState = a;
    }
    updateTransportProgress();
    updateTransportState();
    updateTransportButtons();
}

//==============================================================================
void LooperTransportViewController::updateTransportState()
{
    if (! isViewLoaded())
        return;
    auto* state = looper();
    const int s = displayedState;
    juce::String word;
    int colour = white;
    // A state without a case leaves the word empty, which blanks the label.
    switch (s)
    {
        case 1: word = "READY"; break;
        case 2: case 9: word = "PLAYING"; break;
        case 3: case 5: case 8: case 11: word = "ARMED"; colour = red; break;
        case 4: word = "RECORDING"; colour = red; break;
        case 6: word = "OVERDUBBING"; colour = red; break;
        case 10: word = "PUNCHING IN"; break;
        default: break;
    }
    if (auto label = findComponent<velmo::layout::TextLabel> ("stateText"))
    {
        label->setText (word, juce::dontSendNotification);
        // This runs on every tick, so the colour is compared first and the label repainted only
        // when it really changes.
        if (auto* style = label->getComponentStyle(); style != nullptr && style->getColour ("normalTextColour") != layout::paletteColour (colour))
        {
            style->setColour ("normalTextColour", layout::paletteColour (colour));
            label->repaint();
        }
    }

    // In state 1 there is no loop to measure, so the pair of labels shows the free recording time;
    // in other states it shows the loop's length.
    setLabel ("availableText", s == 1 ? "AVAILABLE" : "LOOP");
    if (state != nullptr)
        setLabel ("availableTimeText", formatTime (s == 1 ? state->getFreeTime() : state->getLoopTime()));

    // Parameter 18 above zero shows positions as bars instead of minutes and seconds. The armed
    // states show no position at all but what the looper is waiting for, chosen by parameter 19.
    const bool bars = parameterFloat (18) > 0.0f;
    juce::String time;
    if (isArmedState (s))
        time = parameterFloat (19) >= 0.5f ? "WAITING..." : "LISTENING...";
    else if (s == 1)
        time = bars ? "001:01:01" : "0:00";
    else if (state != nullptr)
        time = bars ? formatClock (state->getClockPosition()) : formatTime (state->getPlayPositionTime (s == 4));
    setLabel ("stateTimeText", time);

    // A fixed number of cycles is shown as it is. A running cycle counts from zero and is shown
    // from one, so cycle 0 reads "1". While the looper waits for the cycle the label stays empty.
    juce::String duplicates;
    if (state != nullptr)
    {
        if (state->hasFixedDuplicateCycles())
            duplicates = juce::String (state->getNumDuplicateCycles());
        else if (! state->isWaitingForCycle())
            duplicates = juce::String (state->getDuplicateCycle() + 1);
    }
    setLabel ("duplicateLabel", duplicates);

    const bool preroll = readModelBool (tempoModel(), "prerollEnabled");
    const bool prerollShown = (s == 1 || s == 2 || isArmedState (s)) && preroll;
    if (auto container = getView() != nullptr && getView()->hasComponent ("prerollContainer") ? getView()->getComponent ("prerollContainer") : nullptr)
        container->setVisible (prerollShown);

    // Outside a count-in the bar goes back to its start: bar 0 and beat -1, meaning no beat yet.
    // Editing a copy of the bar's own state keeps its bar count and beats per bar as they were.
    if (s == 1 || s == 2)
    {
        if (auto bar = findComponent<PrerollBar> ("looperPrerollProgressBar"))
        {
            auto reset = bar->getState();
            reset.currentBar = 0;
            reset.currentBeat = -1;
            bar->setState (reset);
        }
    }
    else
    {
        updatePreroll();
    }
}

void LooperTransportViewController::updatePreroll()
{
    auto bar = isViewLoaded() ? findComponent<PrerollBar> ("looperPrerollProgressBar") : nullptr;
    if (bar == nullptr)
        return;
    auto* tempo = tempoModel();
    PrerollBar::State count;
    count.currentBeat = readModelInt (tempo, "currentBeat");
    // Parameter 20 holds the count-in setting, which countInBars turns into a number of bars.
    count.barCount = countInBars ((int) static_cast<double> (parameterFloat (20)));

    auto items = tempoItems();
    auto* grid = gridState();
    // The beats per bar come from the text of tempo parameter 6 in the selected scene: "6/8" is
    // cut at the slash and gives 6. When the value or its repository entry is absent, the text is
    // empty and the result is 0.
    const auto signature = tempoValues::currentValue (items.get(), program.get(), grid != nullptr ? grid->getSelectedScene() : 0, 6);
    const auto repository = tempoValues::repositoryParameter (mainModel(), 6);
    const auto text = signature != nullptr && repository != nullptr ? repository->getText (signature->getValue(), false).first : juce::String();
    count.beatsPerBar = text.upToFirstOccurrenceOf ("/", false, false).getIntValue();
    // The unit reports the bars still to come, and the bar wants those already passed: of 4 bars
    // with 3 remaining, the current bar is 1.
    count.currentBar = count.barCount - readModelInt (tempo, "countInBarsRemaining");
    bar->setState (count);
}

// Draws from getState, while the texts and the timer use getCurrentState. The two can differ for a
// while, so the start and end of a write region wait here until getState has reached the state the
// timer noted.
void LooperTransportViewController::updateTransportProgress()
{
    auto* state = looper();
    auto bar = isViewLoaded() ? findComponent<ProgressBar> ("looperProgressBar") : nullptr;
    if (state == nullptr || bar == nullptr)
        return;
    const int b = state->getState();
    const int d = state->getNumDuplicateCycles();
    const float p = state->getProgress();
    redoAvailable = state->isRedoAvailable();

    if (writeRegionEnding && b == pendingState)
    {
        bar->setEditWindowVisible (false);
        writeRegionEnding = false;
        // Passing straight from 6 to 10, or back, starts the next region at once, and the switch
        // below can open it in the same call. Any other state resets writeRegionState to 0;
        // otherwise timerCallback would take the next overdub for the region it already knows and
        // not start it.
        if (pendingState == writeRegionState || (pendingState != 6 && pendingState != 10))
        {
            writeRegionState = 0;
        }
        else
        {
            writeRegionStarting = true;
            writeRegionState = pendingState;
        }
        pendingState = 0;
        writeRegionShown = false;
        bar->setStripesVisible (false);
        bar->beginFade();
        if (auto* factory = getManager().getLayoutFactory())
        {
            // The animation manager may call back after the controller or its view has gone. The
            // callbacks therefore test the flag and the view first, and find the bar by name again
            // instead of holding on to it.
            std::weak_ptr<bool> living = alive;
            auto fade = std::make_shared<velmo::layout::VariantAnimation<float>> (
                "looperProgressBarAnimation", juce::Range<float> (0.0f, 1.0f), 1000.0, velmo::layout::Animation::easeInSine,
                [this, living] (float v) {
                    // The animation's value rises while the alpha falls: at 0.25 the old region is
                    // still drawn with 0.75.
                    if (auto on = living.lock(); on != nullptr && *on && isViewAttached())
                        if (auto shown = findComponent<ProgressBar> ("looperProgressBar"))
                            shown->setFadeAlpha (1.0f - v);
                },
                [this, living] {
                    if (auto on = living.lock(); on != nullptr && *on && isViewAttached())
                        if (auto shown = findComponent<ProgressBar> ("looperProgressBar"))
                            shown->clearFade();
                });
            fadeAnimation = fade;
            factory->getAnimationManager().addAnimation (fade);
        }
    }

    const auto writeZero = [&] { bar->setWriteWindow (0.0f, 0.0f, 0.0f); };
    // Without duplicate cycles the bar keeps the tick count it has.
    const auto cycles = [&] {
        if (d > 0)
            bar->setTickCount (d);
    };
    // With duplicate cycles, row 1 shows the progress p and row 2 the progress within the
    // duplicate. Without them row 1 is hidden and row 2 shows p.
    const auto playing = [&] {
        bar->setTwoRowMode (d > 0);
        bar->setRow1Visible (d > 0);
        bar->setRow1Editing (false);
        if (d > 0)
            bar->setRow1Progress (p);
        bar->setRow2Visible (true);
        bar->setRow2Editing (false);
        bar->setRow2Progress (d > 0 ? state->getDuplicateProgress() : p);
    };
    switch (b)
    {
        // Row 2 alone carries the progress, drawn as being edited. States 4 and 5 stay in the
        // one-row layout even when duplicate cycles are set.
        case 1: case 3: case 4: case 5:
            bar->setTwoRowMode ((b == 1 || b == 3) && d > 0);
            bar->setRow1Visible (false);
            bar->setRow2Visible (true);
            bar->setRow2Editing (true);
            bar->setRow2Progress (p);
            if (b == 1 || b == 3)
                cycles();
            writeZero();
            break;
        case 8: case 9:
            // While the looper waits for its sync start, states 8 and 9 are drawn exactly like
            // state 2, through the fallthrough below.
            if (! state->isSyncStartWaiting())
            {
                bar->setTwoRowMode (d > 0);
                bar->setRow1Visible (d > 0);
                bar->setRow1Editing (d > 0);
                bar->setRow1Progress (p);
                bar->setRow2Visible (true);
                bar->setRow2Editing (false);
                // Without duplicate cycles row 2 stays at 0 here, unlike in playing(), which puts
                // p there.
                bar->setRow2Progress (d > 0 ? state->getDuplicateProgress() : 0.0f);
                cycles();
                writeZero();
                break;
            }
            [[fallthrough]];
        case 2:
            playing();
            cycles();
            writeZero();
            break;
        case 6: case 10: case 11:
        {
            playing();
            bar->setBackgroundFromWindowStart (b == 6);
            const auto [low, high] = state->getWriteDisplacementRange();
            bar->setWriteWindow (p, low, high);
            // Opens the window once per region, on the first pass where getState agrees with the
            // state the timer stored. Later passes only move it through setWriteWindow.
            if (writeRegionStarting && b == displayedState)
            {
                bar->setEditWindowVisible (true);
                bar->setStripesVisible (b == 10);
                // The window opens at the edge where writing begins. Forwards that is p - high,
                // not below 0: p = 0.5 and high = 0.1 give 0.4. In reverse it is p - low, not
                // above 1: p = 0.95 and low = -0.1 give 1.05, held at 1.
                const float start = state->isInReverse() ? juce::jmin (p - low, 1.0f) : juce::jmax (p - high, 0.0f);
                bar->resetWriteWindow (d > 0, start);
                writeRegionShown = true;
                writeRegionStarting = false;
            }
            cycles();
            break;
        }
        default: break;
    }
}

void LooperTransportViewController::updateTransportButtons()
{
    auto* state = looper();
    if (! isViewLoaded())
        return;
    for (const int f : refreshOrder)
    {
        juce::String name = buttonName (f);
        // Function 0 has two switches, of which one is visible at a time: recordButton in state 1
        // and recordAddButton otherwise. The name is changed to match, so that the steps below act
        // on the visible one.
        if (f == 0)
        {
            const bool ready = displayedState == 1;
            if (auto record = findComponent<velmo::layout::DrawableSwitch> ("recordButton"))
                record->setVisible (ready);
            if (auto add = findComponent<velmo::layout::DrawableSwitch> ("recordAddButton"))
                add->setVisible (! ready);
            name = ready ? "recordButton" : "recordAddButton";
        }
        if (f == 4)
        {
            // Function 4 works the same way, but goes by getState: state 9 shows reLoopButton in
            // place of oneShotButton.
            const bool reLoop = state != nullptr && state->getState() == 9;
            if (auto oneShot = findComponent<velmo::layout::DrawableSwitch> ("oneShotButton"))
                oneShot->setVisible (! reLoop);
            if (auto again = findComponent<velmo::layout::DrawableSwitch> ("reLoopButton"))
                again->setVisible (reLoop);
            if (reLoop)
                name = "reLoopButton";
        }
        auto button = findComponent<velmo::layout::DrawableSwitch> (name);
        if (button == nullptr)
            continue;
        // Without a looper controller the buttons are disabled and do not blink.
        button->setEnabled (state != nullptr && state->isButtonEnabled ((std::uint64_t) f));
        bool on = state != nullptr && state->isButtonLit ((std::uint64_t) f);
        // The undo/redo switch does not follow the lit flag: it is on when a redo is available.
        if (f == 2)
            on = redoAvailable;
        button->setToggleState (on, juce::dontSendNotification);
        updateBlink (f, name, state != nullptr && state->isButtonBlinking ((std::uint64_t) f));
    }
}

// Called on every tick, so it acts only on a change. An entry in blinkingAnimations means the
// function is blinking already, and a second call with the same answer does nothing.
void LooperTransportViewController::updateBlink (int function, const juce::String& name, bool blinking)
{
    const auto found = blinkingAnimations.find (function);
    if (! blinking)
    {
        if (found != blinkingAnimations.end())
        {
            if (found->second != nullptr)
                found->second->finish();
            blinkingAnimations.erase (found);
        }
        return;
    }
    if (found != blinkingAnimations.end())
        return;
    auto* factory = getManager().getLayoutFactory();
    const auto step = makeBlinkCallback (name);
    // Repeating and reversing make the value swing between 0.5 and 1.0 and back, without a jump at
    // the end of each run.
    auto blink = std::make_shared<velmo::layout::VariantAnimation<float>> ("looperBlinkingAnimation", juce::Range<float> (0.5f, 1.0f), 400.0,
                                                                           velmo::layout::Animation::easeInOutSine, step, nullptr);
    blink->setRepeat (true);
    blink->setReverse (true);
    blinkingAnimations[function] = blink;
    if (factory != nullptr)
        factory->getAnimationManager().addAnimation (blink);
}

void LooperTransportViewController::updateShortcutLabels()
{
    // This runs each time the panel appears. A second pass finds no "Alt" left to replace, so the
    // texts stay as they are.
    for (const char* word : { "record", "play", "reverse", "undoRedo", "duplicate", "oneShot", "halfSpeed", "punch" })
        if (auto label = findComponent<velmo::layout::TextLabel> (juce::String (word) + "ShortcutLabel"))
            label->setText (label->getText().replace ("Alt", "Option"), juce::dontSendNotification);
}

//==============================================================================
std::shared_ptr<velmo::mvc::CollectionModelNode> LooperTransportViewController::getStompAssignments() const
{
    // Element i of the collection is footswitch i, and its assignedParameterId is the function on
    // it. The result is null until the grid state, the looper controller and its model all exist.
    auto* state = looper();
    auto looperModel = state != nullptr ? state->getLooperModel() : nullptr;
    return looperModel != nullptr ? looperModel->getSubModel<velmo::mvc::CollectionModelNode> ("stompAssignment") : nullptr;
}

void LooperTransportViewController::placeAssignedContainer (int footswitch)
{
    auto assignments = getStompAssignments();
    auto element = itemAt (assignments, footswitch);
    // Footswitch 2 with function 5, for example, moves halfSpeedContainer to the slot at x = 197.
    // A function or footswitch without a table entry leaves the layout as it is.
    const int f = readModelInt (element.get(), "assignedParameterId");
    const auto item = swapMenuItems().find (f);
    const auto bounds = footswitchSlotBounds().find (footswitch);
    auto view = getView();
    if (item == swapMenuItems().end() || bounds == footswitchSlotBounds().end() || view == nullptr || ! isViewLoaded())
        return;
    view->setNodeBounds (item->second.container, bounds->second);
    if (view->hasComponent (item->second.container))
        if (auto container = view->getComponent (item->second.container))
            container->setVisible (true);
}

void LooperTransportViewController::updateFootswitchLabels()
{
    auto* main = mainModel();
    auto scenes = main != nullptr ? main->getSubModel<velmo::mvc::CollectionModelNode> ("scenes") : nullptr;
    // Scene i supplies the caption of footswitch i: its name in the larger font, followed by its
    // icon property, which is used as text here.
    for (int i = 0; scenes != nullptr && i < scenes->getNumItems(); ++i)
    {
        auto label = findComponent<velmo::layout::MultiTextLabel> ("stompLabel" + juce::String (i));
        if (label == nullptr)
            continue;
        auto scene = itemAt (scenes, i);
        const auto textItem = [] (const juce::String& text, float height) {
            velmo::layout::MultiTextLabel::TextItem item;
            item.text = text;
            item.colour = layout::paletteColour (7);
            item.fontHeight = height;
            return item;
        };
        label->setTextItems ({ textItem (readModelProperty (scene.get(), "name").toString(), 14.0f), textItem (readModelProperty (scene.get(), "icon").toString(), 11.0f) });
    }
}

// The reverse of the assignment list: finds the footswitch that holds a function. If two hold the
// same one, the first wins; -1 means none does.
int LooperTransportViewController::footswitchOf (int function) const
{
    if (function < 0 || function >= numFunctions)
        return -1;
    auto assignments = getStompAssignments();
    const int footswitches = assignments != nullptr ? std::min (assignments->getNumItems(), numFunctions) : 0;
    for (int i = 0; i < footswitches; ++i)
        if (readModelInt (itemAt (assignments, i).get(), "assignedParameterId") == function)
            return i;
    return -1;
}

void LooperTransportViewController::showLooperSwapMenu (const juce::String& name)
{
    auto button = findComponent<velmo::layout::DrawableButton> (name);
    if (button == nullptr)
        return;
    // The button's tag is a function number, while the menu works with footswitches. If no
    // footswitch holds the function, k is -1 and all entries of the menu are disabled.
    const int k = footswitchOf ((int) getComponentTag (name));
    // The menu's result arrives later, possibly after this controller has gone, so the callback
    // tests this flag before it writes to swapMenuOpen.
    std::weak_ptr<bool> living = alive;
    // A button that is not on closes the open menus instead of showing one: no result
    // would come to clear the flag.
    swapMenuOpen = button->getToggleState();
    showToggleButtonMenu (
        *button, getDefaultMenuOptions().withTargetComponent (button.get()), "malvorMenu",
        [this, k] (juce::PopupMenu& menu) { buildSwapMenu (menu, k); },
        [this, living] (int) {
            if (auto on = living.lock(); on != nullptr && *on)
                swapMenuOpen = false;
        });
}

void LooperTransportViewController::buildSwapMenu (juce::PopupMenu& menu, int k)
{
    // The unit has eight footswitches: entries past them are not offered.
    auto assignments = getStompAssignments();
    const int footswitches = assignments != nullptr ? std::min (assignments->getNumItems(), numFunctions) : 0;
    for (int j = 0; j < footswitches; ++j)
        createSwapMenuItem (menu, k, j, readModelInt (itemAt (assignments, j).get(), "assignedParameterId"));
}

// Adds the entry for footswitch j, titled with the function f it holds now. Choosing it exchanges
// that function with the one on footswitch k.
void LooperTransportViewController::createSwapMenuItem (juce::PopupMenu& menu, int k, int j, int f)
{
    auto* main = mainModel();
    auto scenes = main != nullptr ? main->getSubModel<velmo::mvc::CollectionModelNode> ("scenes") : nullptr;
    auto scene = itemAt (scenes, j);
    const auto label = readModelProperty (scene.get(), "name").toString() + readModelProperty (scene.get(), "icon").toString();
    // The scene's name and icon text joined together pick the footswitch image: "I" and "A" give
    // "stompIA.svg" with a width of 34.
    const auto [rightIcon, rightWidth] = footswitchIcon (label);
    // A footswitch without a function (before the unit's settings arrive) has nothing to swap.
    const auto item = swapMenuItems().find (f);
    if (item == swapMenuItems().end())
        return;
    const auto title = item->second.title;
    const auto icon = item->second.icon;

    const auto style = getMenuItemStyle ("looperSwapButtonMenuItem" + juce::String (j));
    const layout::MalvorMenuItem::Overrides overrides {
        { &leftIconsKey, icon },           { &leftIconsWidthKey, "16.0" },   { &leftIconsHeightKey, "16.0" },
        { &leftIconsPlacementKey, "left" }, { &rightIconsKey, rightIcon },    { &rightIconsPlacementKey, "left" },
        { &rightIconsWidthKey, juce::String ((double) rightWidth, 1) },        { &rightIconsHeightKey, "17.0" },
        { &fontHeightKey, "17.0" },          { &textIndentationKey, "20.0" }, { &textJustificationKey, "left" },
    };
    std::weak_ptr<bool> living = alive;
    auto assignments = getStompAssignments();
    // The footswitch the menu was opened for stays in the list, so the order matches the unit, but
    // it cannot be chosen.
    const bool enabled = j != k && k >= 0;
    // The closure does not capture this. It reads the assignments again when the entry is chosen,
    // so the list it sends starts from the current values and not from those the menu was built
    // with.
    layout::addMalvorMenuItem (menu, style, title, false, enabled, [living, assignments, k, j] {
        if (auto on = living.lock(); on == nullptr || ! *on || assignments == nullptr)
            return;
        std::vector<int> list;
        for (int i = 0; i < assignments->getNumItems(); ++i)
            list.push_back (readModelInt (itemAt (assignments, i).get(), "assignedParameterId"));
        const auto swapped = swappedAssignments (list, k, j);
        if (swapped.empty())
            return;
        auto* mainState = getMainStateController();
        if (auto* usb = mainState != nullptr ? mainState->getUsbController() : nullptr)
            GeneralSettingsMessageSender (usb).updateLooperStompAssignments (swapped);
    }, overrides);
}
} // namespace velmo::malvor::common
