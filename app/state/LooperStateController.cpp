#include "app/state/LooperStateController.h"

#include "app/core/constants/NotificationNames.h"
#include "app/modelRepo/Model.h"
#include "app/program/ProgramNodes.h"
#include "app/state/StateServices.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GridMessageSender.h"
#include "app/usb/senders/LooperMessageSender.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
    namespace names = notifications;

    mvc::ArrayModelNode* gridModel()
    {
        auto* models = services::models();
        return models != nullptr ? models->getGridModel() : nullptr;
    }

    struct ShortcutRow
    {
        const char* identifier;
        const char* displayName;
        int key;
        std::uint64_t button;
    };

    constexpr ShortcutRow shortcutTable[] {
        { "looperRecordOverdub", "Looper Record", '1', 0 }, { "looperPlayStop", "Looper Play/Stop", '2', 1 },
        { "looperReverse", "Looper Reverse", '3', 7 },      { "looperUndo", "Looper Undo/Redo", '4', 2 },
        { "looperDuplicate", "Looper Duplicate", '5', 3 },  { "looperOne Shot", "Looper One Shot", '6', 4 },
        { "looperHalf Speed", "Looper Half Speed", '7', 5 }, { "looperPunch", "Looper Punch", '8', 6 },
    };
} // namespace

const std::array<const char*, LooperStateController::numButtons>& LooperStateController::buttonModelNames()
{
    static const std::array<const char*, numButtons> ordered { "overdubState", "playStopState", "undoState", "duplicateState",
                                                               "oneShotState", "halfSpeedState", "punchState", "reverseState" };
    return ordered;
}

LooperStateController::LooperStateController (UsbController& sender) : dataSender (&sender)
{
    observeNotifications();
    resetButtonStates();
    registerShortcuts();
}

LooperStateController::~LooperStateController()
{
    if (auto* shortcuts = services::shortcuts())
        shortcuts->unregisterShortcuts (*this);
    looperBlock.reset();
}

void LooperStateController::observeNotifications()
{
    auto* notifications = NotificationService::getInstanceWithoutCreating();
    if (notifications == nullptr)
        return;
    const auto observe = [this, notifications] (juce::StringArray observed, const juce::String& posted)
    {
        auto observer = NotificationService::makeObserver (*this);
        observer.notificationNames = observed;
        observer.callback = [this, posted] (const mvc::NotificationManager&, const juce::var&)
        {
            updateButtonStates();
            services::post (posted);
        };
        notifications->addObserver (observer);
    };
    observe ({ names::didUpdateLooperStatusNotification, names::didUpdateLooperStateNotification }, names::stateChangedNotification);
    observe ({ names::didUpdateLooperMeterNotification }, names::meterUpdatedNotification);
    observe ({ names::didUpdateLooperButtonsNotification }, names::buttonsUpdatedNotification);
}

void LooperStateController::registerShortcuts()
{
    std::vector<mvc::KeyboardShortcut> list;
    for (const auto& row : shortcutTable)
        list.push_back (mvc::KeyboardShortcut (row.identifier)
                            .setDisplayName (row.displayName)
                            .setKeyCode (row.key)
                            .setModifiers (juce::ModifierKeys (juce::ModifierKeys::altModifier))
                            .setGroups ({ "looperPanel", "blockingModal" })
                            .setAction ([this, button = row.button]
                                        {
                                            pressButton (button);
                                            return true;
                                        }));
    if (auto* shortcuts = services::shortcuts())
        shortcuts->registerShortcuts (*this, list);
}

//==============================================================================
void LooperStateController::findLooperBlock()
{
    resetButtonStates();
    looperBlock.reset();
    looperChain = looperColumn = -1;

    auto* grid = gridModel();
    auto program = grid != nullptr ? grid->getSubModel<program::Program> ("program") : nullptr;
    if (grid == nullptr)
        return;

    for (int c = 0; program != nullptr && c < program->getNumChains(); ++c)
        if (auto chain = program->getChain (c))
            for (int column = 0; column < chain->getNumModels(); ++column)
                if (auto block = chain->getModel (column); block != nullptr && block->getRepositoryModel() != nullptr
                                                            && block->getRepositoryModel()->isLooper())
                {
                    looperBlock = block;
                    looperChain = c;
                    looperColumn = column;
                    break;
                }

    if (looperBlock == nullptr)
    {
        grid->set ("looperStompIndex", -1);
        return;
    }

    int stompIndex = -1;
    for (int i = 0; i < program->getNumStompModes(); ++i)
        if (auto mode = program->getStompMode (i); mode != nullptr && mode->getPosition() == getLooperSlot() && mode->getStompType() == 0)
        {
            stompIndex = mode->getStompIndex();
            break;
        }
    LooperMessageSender (dataSender).sendAction (usb::MessageAction::READ);
    grid->set ("looperStompIndex", stompIndex);
}

void LooperStateController::pressButton (std::uint64_t index)
{
    const int state = getButtonState (index);
    if (state == Locked || state == Inactive)
        return;
    if (looperBlock == nullptr || looperChain < 0 || looperColumn < 0)
        return;
    auto parameter = looperBlock->getParameter ((int) index);
    auto* grid = gridModel();
    auto value = parameter != nullptr ? parameter->getValue (grid != nullptr ? grid->get<int> ("selectedScene") : 0) : nullptr;
    if (value == nullptr)
        return;
    value->set ("value", 1);
    GridMessageSender (dataSender).updateParameter ((std::uint32_t) looperChain, (std::uint32_t) looperColumn, (std::uint32_t) index, *value,
                                                    juce::var (1));
}

std::shared_ptr<mvc::ModelNode> LooperStateController::getLooperModel() const
{
    auto* grid = gridModel();
    return grid != nullptr ? grid->getSubModel ("looper") : nullptr;
}

std::shared_ptr<mvc::ModelNode> LooperStateController::getButtonModel (std::uint64_t index) const
{
    auto looper = getLooperModel();
    return looper != nullptr && index < (std::uint64_t) numButtons ? looper->getSubModel (buttonModelNames()[(size_t) index]) : nullptr;
}

int LooperStateController::getButtonState (std::uint64_t index) const
{
    auto button = getButtonModel (index);
    return button != nullptr ? button->get<int> ("state") : Inactive;
}

void LooperStateController::setButtonState (std::uint64_t index, int state)
{
    if (auto button = getButtonModel (index))
        button->set ("state", state);
}

void LooperStateController::resetButtonStates()
{
    for (std::uint64_t i = 0; i < (std::uint64_t) numButtons; ++i)
        setButtonState (i, Inactive);
}

bool LooperStateController::isButtonEnabled (std::uint64_t index) const
{
    const int state = getButtonState (index);
    return state != Locked && state != Inactive;
}

bool LooperStateController::isButtonLit (std::uint64_t index) const
{
    if (index == 1 && isPlayArmed())
        return false;
    const int state = getButtonState (index);
    return state != Active && state != Inactive;
}

bool LooperStateController::isButtonBlinking (std::uint64_t index) const { return getButtonState (index) == Blinking; }

//==============================================================================
void LooperStateController::updateButtonStates()
{
    auto looper = getLooperModel();
    if (looper == nullptr)
        return;

    const int len = getLoopLength();
    const int q = getEventsWaitingForQuantize();
    const int os = isOneShotPlay() ? Pressed : Active;
    const int rv = isInReverse() ? Pressed : Active;
    const int hs = isHalfSpeed() ? Pressed : Active;
    const int pq = q != 0 ? Blinking : Pressed;
    const int aq = q != 0 ? Inactive : Active;
    const int hsq = (q & 0x400) != 0 ? Blinking : hs;
    const int rvq = (q & 0x800) != 0 ? Blinking : rv;
    const int state = getState();

    looper->set ("playArmed", false);
    resetButtonStates();
    const auto set = [this] (std::initializer_list<std::pair<int, int>> buttons)
    {
        for (const auto& [button, value] : buttons)
            setButtonState ((std::uint64_t) button, value);
    };

    if (isUndoInProgress())
    {
        setButtonState (2, Pressed);
        return;
    }
    if (len > 0 || isRedoAvailable())
        setButtonState (2, Active);

    const int cs = getCurrentState();
    switch (cs)
    {
        case 1:
            if (len < 1)
                set ({ { 0, Active }, { 5, hs } });
            else
                set ({ { 0, Active }, { 5, hs }, { 1, Active }, { 3, Active }, { 6, Active }, { 7, rv }, { 4, os } });
            break;
        case 2:
        case 3:
            if (state == 9)
            {
                if ((q & 0x100) != 0)
                    set ({ { 3, Locked }, { 4, Blinking } });
                else
                    set ({ { 3, Locked }, { 1, Blinking } });
            }
            else if ((q & 0x4) != 0)
            {
                if (state == 4)
                    set ({ { 1, Blinking }, { 0, Locked } });
                else
                {
                    set ({ { 1, Blinking }, { 7, rv }, { 5, hs }, { 4, os } });
                    looper->set ("playArmed", true);
                }
            }
            else
            {
                set ({ { 4, os }, { 0, aq }, { 1, Pressed }, { 3, aq }, { 6, aq }, { 5, q == 0 ? hs : hsq }, { 7, q == 0 ? rv : rvq } });
            }
            break;
        case 4:
        case 5:
            if (isArmed() || len < 1 || cs == 5)
                set ({ { 0, pq }, { 5, hs } });
            else
                set ({ { 5, hsq }, { 7, rvq }, { 0, Pressed }, { 1, Active }, { 3, Active }, { 6, Active } });
            break;
        case 6:
            if ((q & 0x10) != 0)
                set ({ { 0, pq } });
            else if (state == 9)
                set ({ { 3, Locked }, { 0, Blinking } });
            else if (q != 0)
                set ({ { 1, Active }, { 0, Pressed }, { 4, os }, { 5, hsq }, { 7, rvq } });
            else
                set ({ { 1, Active }, { 0, Pressed }, { 7, rv }, { 5, hs }, { 6, Active }, { 3, Active }, { 4, os } });
            break;
        case 7: break;
        case 8: set ({ { 3, pq }, { 5, hs } }); break;
        case 9:
            if (state == 4)
                set ({ { 0, Locked }, { 3, Blinking } });
            else if ((q & 0x40) != 0 || isSyncStartWaiting())
            {
                setButtonState (3, Blinking);
                if (state == 10)
                    setButtonState (6, Locked);
                else if (state == 6)
                    setButtonState (0, Locked);
                else if (state == 2)
                    setButtonState (1, Locked);
            }
            else
            {
                const int held = (q & 0x400) != 0 ? Inactive : Active;
                set ({ { 5, hsq }, { 0, held }, { 1, held }, { 4, held }, { 3, hasFixedDuplicateCycles() ? Blinking : Pressed } });
            }
            break;
        case 10:
            if (! isArmed())
            {
                if ((q & 0x80) != 0)
                    set ({ { 6, pq }, { 0, Locked } });
                else
                    set ({ { 0, aq }, { 1, aq }, { 3, aq }, { 6, Pressed }, { 4, os }, { 5, q == 0 ? hs : hsq }, { 7, q == 0 ? rv : rvq } });
                break;
            }
            [[fallthrough]];
        case 11: set ({ { 6, pq }, { 5, hs }, { 7, rv }, { 4, os } }); break;
        default: break;
    }
}

//==============================================================================
int LooperStateController::readInt (const char* property) const
{
    auto looper = getLooperModel();
    return looper != nullptr ? looper->get<int> (property) : 0;
}

bool LooperStateController::readBool (const char* property) const
{
    auto looper = getLooperModel();
    return looper != nullptr && looper->get<bool> (property);
}

int LooperStateController::getState() const { return readInt ("state"); }
int LooperStateController::getCurrentState() const { return readInt ("currentState"); }
int LooperStateController::getLoopLength() const { return readInt ("loopLength"); }
int LooperStateController::getNumDuplicateCycles() const { return readInt ("numDuplicateCycles"); }
int LooperStateController::getDuplicateCycle() const { return readInt ("duplicateCycle"); }
int LooperStateController::getEventsWaitingForQuantize() const { return readInt ("eventsWaitingForQuantize"); }
bool LooperStateController::isHalfSpeed() const { return readBool ("halfSpeed"); }
bool LooperStateController::isInReverse() const { return readBool ("inReverse"); }
bool LooperStateController::isOneShotPlay() const { return readBool ("oneShotPlay"); }
bool LooperStateController::isArmed() const { return readBool ("armed"); }
bool LooperStateController::isPlayArmed() const { return readBool ("playArmed"); }
bool LooperStateController::isRedoAvailable() const { return readBool ("redoAvailable"); }
bool LooperStateController::isSyncStartWaiting() const { return readBool ("syncStartWaiting"); }
bool LooperStateController::hasFixedDuplicateCycles() const { return readBool ("fixedDuplicateCycles"); }
bool LooperStateController::isWaitingForCycle() const { return readBool ("waitingForCycle"); }

float LooperStateController::getProgress() const
{
    auto looper = getLooperModel();
    return looper != nullptr ? (float) looper->get<double> ("progress") : 0.0f;
}

bool LooperStateController::isUndoInProgress() const
{
    auto looper = getLooperModel();
    return looper != nullptr && looper->get<double> ("undoProgress") > 0.0;
}

bool LooperStateController::hasLoop() const { return getLoopLength() > 0; }

float LooperStateController::getDuplicateProgress() const
{
    const int cycles = getNumDuplicateCycles();
    return cycles == 0 ? 0.0f : (float) (getDuplicateCycle() + 1) / (float) cycles;
}

std::pair<float, float> LooperStateController::getWriteDisplacementRange() const
{
    auto looper = getLooperModel();
    const auto low = looper != nullptr ? (float) looper->get<double> ("minWriteDisplacement") : 0.0f;
    const auto high = looper != nullptr ? (float) looper->get<double> ("maxWriteDisplacement") : 0.0f;
    return { low, juce::jmax (high, low) };
}

std::pair<float, float> LooperStateController::samplesToTime (float samples) const
{
    const float rate = isHalfSpeed() ? 48000.0f : 96000.0f;
    // Rounded up to a whole second before the split, so that 119.5 s reads 2:00, not 1:60.
    const float total = std::ceil (samples / rate);
    const float minutes = std::floor (total / 60.0f);
    return { minutes, total - 60.0f * minutes };
}

std::pair<float, float> LooperStateController::getLoopTime() const { return samplesToTime ((float) getLoopLength()); }
std::pair<float, float> LooperStateController::getFreeTime() const { return samplesToTime ((float) readInt ("freeSamples")); }

std::pair<float, float> LooperStateController::getPlayPositionTime (bool whole) const
{
    const auto length = (float) getLoopLength();
    return samplesToTime (whole ? length : length * getProgress());
}

std::array<int, 3> LooperStateController::getClockPosition() const
{
    const int c = readInt ("currentClock");
    return { c / 96, (c / 24) % 4, (c / 6) % 4 };
}
} // namespace velmo::malvor::common
