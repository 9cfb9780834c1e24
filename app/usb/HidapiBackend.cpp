/*
 * Adapts hidapi's C calls to the typed results of HidBackend. A handle is the hid_device pointer
 * itself in integer form, so it is valid from open until close and no table of devices is needed.
 * Read and write share one scheme: a positive count is bytes, zero is nothing, and a negative
 * value is sorted by deviceIsGone into disconnected or error.
 */
#include "app/usb/HidapiBackend.h"

#include <hidapi/hidapi.h>

#include <cerrno>

namespace velmo::malvor::usb
{
namespace
{
hid_device* toDevice (HidHandle handle) noexcept
{
    // HidHandle is based on uintptr_t, which is wide enough for the pointer to survive the round
    // trip unchanged.
    return reinterpret_cast<hid_device*> (static_cast<std::uintptr_t> (handle));
}

HidHandle toHandle (hid_device* device) noexcept
{
    return static_cast<HidHandle> (reinterpret_cast<std::uintptr_t> (device));
}

juce::String textOf (const wchar_t* text)
{
    // Guards against the null pointers hidapi gives for strings a device does not supply.
    return text != nullptr ? juce::String (text) : juce::String();
}

/** hidapi reports a vanished device through errno on hidraw and through its error
    text after a failed poll; both stay in here, callers get a typed result. */
bool deviceIsGone (hid_device* device, int errorNumber)
{
    // The errno codes are tested first; the library's text is only asked for when they do not
    // settle it.
    if (errorNumber == ENODEV || errorNumber == ENXIO || errorNumber == EPIPE)
        return true;
    return textOf (hid_error (device)).containsIgnoreCase ("disconnected");
}

HidDeviceInfo copyInfo (const hid_device_info* info)
{
    // The structure belongs to hidapi and goes away with the device, so its texts are copied into
    // juce strings. Ids become decimal text: 0x152A is stored as 5418.
    HidDeviceInfo copy;
    if (info == nullptr)
        return copy;
    copy.vendorId = juce::String (static_cast<unsigned int> (info->vendor_id));
    copy.productId = juce::String (static_cast<unsigned int> (info->product_id));
    copy.serialNumber = textOf (info->serial_number);
    copy.releaseNumber = info->release_number;
    copy.manufacturer = textOf (info->manufacturer_string);
    copy.product = textOf (info->product_string);
    copy.usagePage = info->usage_page;
    copy.usage = info->usage;
    copy.interfaceNumber = info->interface_number;
    copy.busType = static_cast<int> (info->bus_type);
    return copy;
}
} // namespace

bool HidapiBackend::init()
{
    return hid_init() == 0;
}

bool HidapiBackend::exit()
{
    return hid_exit() == 0;
}

std::vector<HidEnumeratedDevice> HidapiBackend::enumerate (std::uint16_t vendorId, std::uint16_t productId)
{
    std::vector<HidEnumeratedDevice> found;
    auto* first = hid_enumerate (vendorId, productId);
    for (auto* info = first; info != nullptr; info = info->next)
        found.push_back ({ juce::String (juce::CharPointer_UTF8 (info->path)), info->vendor_id, info->product_id });
    // Freed only after the loop, since the paths are read from this list; the found entries hold
    // their own copies.
    hid_free_enumeration (first);
    return found;
}

std::optional<HidBackend::OpenedDevice> HidapiBackend::open (const juce::String& path)
{
    auto* device = hid_open_path (path.toRawUTF8());
    if (device == nullptr)
        return std::nullopt;

    OpenedDevice opened { toHandle (device), copyInfo (hid_get_device_info (device)) };
    hid_set_nonblocking (device, 1);
    return opened;
}

HidResult HidapiBackend::write (HidHandle handle, const std::uint8_t* data, std::size_t size)
{
    auto* device = toDevice (handle);
    // A successful call need not clear errno, so an old ENODEV left by another call could make a
    // plain error look like a disconnection.
    errno = 0;
    const int written = hid_write (device, data, size);
    // Saved at once, because later calls, including hid_error, may change errno.
    const int errorNumber = errno;
    if (written > 0)
        return HidResult::bytes (written);
    if (written == 0)
        return HidResult::nothing();
    return deviceIsGone (device, errorNumber) ? HidResult::disconnected() : HidResult::error();
}

HidResult HidapiBackend::read (HidHandle handle, std::uint8_t* buffer, std::size_t size, int timeoutMilliseconds)
{
    auto* device = toDevice (handle);
    errno = 0;
    const int got = hid_read_timeout (device, buffer, size, timeoutMilliseconds);
    const int errorNumber = errno;
    if (got > 0)
        return HidResult::bytes (got);
    // Zero means the time-out passed without a report, which is normal when polling and not an
    // error.
    if (got == 0)
        return HidResult::nothing();
    return deviceIsGone (device, errorNumber) ? HidResult::disconnected() : HidResult::error();
}

void HidapiBackend::close (HidHandle handle)
{
    if (handle != HidHandle::none)
        hid_close (toDevice (handle));
}

} // namespace velmo::malvor::usb
