#pragma once

#include "app/state/MalvorStateController.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor
{
namespace program
{
    class Model;
}
namespace usb
{
    class DataSender;
}
} // namespace velmo::malvor

namespace velmo::malvor::common
{
class UsbController;

/** The unit's looper for the looper panel and transport: the eight buttons' states in the
    grid's looper model, derived from what the unit reports; a press sends the looper block's
    parameter; the looper block of the loaded preset; the looper's keyboard shortcuts and
    read-only queries. Made and owned by the grid state controller; message thread only. */
class LooperStateController : public MalvorStateController
{
public:
    enum ButtonState
    {
        Active = 0,
        Locked = 1,
        Inactive = 2,
        Pressed = 3,
        Blinking = 4
    };

    static constexpr int numButtons = 8;
    /** The buttons' sub-models, by button index (the looper block's parameter they press). */
    static const std::array<const char*, numButtons>& buttonModelNames();

    explicit LooperStateController (UsbController& dataSender);
    ~LooperStateController() override;

    void observeNotifications();
    void registerShortcuts();
    /** Finds the loaded preset's looper block, asks the unit for the looper's status and
        points "looperStompIndex" at the looper's primary footswitch (-1 when none). */
    void findLooperBlock();
    void pressButton (std::uint64_t index);
    void updateButtonStates();
    void resetButtonStates();
    void setButtonState (std::uint64_t index, int state);
    std::shared_ptr<mvc::ModelNode> getButtonModel (std::uint64_t index) const;
    int getButtonState (std::uint64_t index) const;
    bool isButtonEnabled (std::uint64_t index) const;
    bool isButtonLit (std::uint64_t index) const;
    bool isButtonBlinking (std::uint64_t index) const;
    std::shared_ptr<mvc::ModelNode> getLooperModel() const;
    IndexPath getLooperSlot() const noexcept { return { looperChain, looperColumn }; }

    //==============================================================================
    int getState() const;
    int getCurrentState() const;
    int getLoopLength() const;
    int getNumDuplicateCycles() const;
    int getDuplicateCycle() const;
    int getEventsWaitingForQuantize() const;
    bool isHalfSpeed() const;
    bool isInReverse() const;
    bool isOneShotPlay() const;
    bool isArmed() const;
    bool isPlayArmed() const;
    bool isRedoAvailable() const;
    bool isSyncStartWaiting() const;
    bool hasFixedDuplicateCycles() const;
    bool isWaitingForCycle() const;
    float getProgress() const;
    bool isUndoInProgress() const;
    bool hasLoop() const;
    float getDuplicateProgress() const;
    std::pair<float, float> getWriteDisplacementRange() const;
    /** (minutes, seconds). */
    std::pair<float, float> getLoopTime() const;
    std::pair<float, float> getFreeTime() const;
    std::pair<float, float> getPlayPositionTime (bool whole) const;
    /** (bar, beat, sixteenth). */
    std::array<int, 3> getClockPosition() const;

private:
    int readInt (const char* property) const;
    bool readBool (const char* property) const;
    std::pair<float, float> samplesToTime (float samples) const;

    usb::DataSender* dataSender;
    std::shared_ptr<program::Model> looperBlock;
    std::int64_t looperChain = -1;
    std::int64_t looperColumn = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LooperStateController)
};
} // namespace velmo::malvor::common
