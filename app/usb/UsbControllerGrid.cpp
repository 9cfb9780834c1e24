/*
 * Sends grid moves and switches the meter streams on and off. A move leaves its request id in the
 * main model before it goes out, so that the echo can be matched. Block and chain meters share one
 * request builder and differ in row, column and action, with -1 standing for "all". The I/O meters
 * are counted instead, so several users can share one stream.
 */
#include "app/usb/UsbController.h"

#include "app/core/constants/PropertyNames.h"
#include "app/usb/IPluggedDevice.h"
#include "app/usb/records/GridDataRecords.h"
#include "app/usb/senders/GridModelMeterMessageSender.h"
#include "app/usb/senders/GridMoveMessageSender.h"
#include "app/usb/senders/IOMeterMessageSender.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::malvor::common
{
namespace
{
bool sendMeterRequest (UsbController& controller, int row, int column, usb::MessageAction::Enum action)
{
    const GridModelMeterMessageSender sender (&controller);
    // The builder fills in the position; the action is set afterwards and decides between starting
    // and stopping.
    auto options = sender.getMeterMessageBuilder (row, column);
    options.action = action;
    return sender.send (options);
}
} // namespace

bool UsbController::moveGridModels (const usb::GridMoveData& moves, const std::vector<std::vector<std::uint32_t>>& grid)
{
    auto* device = findDevice();
    if (device == nullptr)
        return false;
    // A unit that has no request id yet gets no move, since its echo could not be recognised.
    const auto current = device->getRequestId();
    if (! current.has_value())
        return false;

    // Kept as the unit's 32 bits; the receiver compares the same way.
    if (mainModel != nullptr)
        mainModel->set (properties::application::gridMoveRequestId, static_cast<int> (static_cast<std::uint32_t> (*current)));
    return GridMoveMessageSender (this).moveModels (moves, grid);
}

bool UsbController::startChainMeter (int row)
{
    return row != -1 && sendMeterRequest (*this, row, -1, usb::MessageAction::CREATE);
}

bool UsbController::startGridModelMeter (int row, int column)
{
    return row != -1 && column != -1 && sendMeterRequest (*this, row, column, usb::MessageAction::CREATE);
}

bool UsbController::stopGridModelMeter (int row, int column)
{
    return row != -1 && column != -1 && sendMeterRequest (*this, row, column, usb::MessageAction::DELETE);
}

bool UsbController::stopGridModelMeters()
{
    return sendMeterRequest (*this, -1, -1, usb::MessageAction::DELETE);
}

void UsbController::enableIOMeters()
{
    // Two enables followed by two disables send one start and one stop. The count goes up even if
    // the start was not queued, so each enable still needs its own disable.
    if (ioMeterEnableCount++ == 0)
        IOMeterMessageSender (this).startMeters();
}

void UsbController::disableIOMeters()
{
    if (ioMeterEnableCount == 0)
        return;
    if (ioMeterEnableCount == 1)
        IOMeterMessageSender (this).stopMeters();
    --ioMeterEnableCount;
}
} // namespace velmo::malvor::common
