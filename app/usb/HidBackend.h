#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace velmo::malvor::usb
{
/** What the HID library tells of an open device, copied once when it is opened.
    All empty or 0 when the library gives nothing. */
struct HidDeviceInfo
{
    juce::String vendorId;  // unsigned decimal
    juce::String productId; // unsigned decimal
    juce::String serialNumber;
    std::uint16_t releaseNumber = 0;
    juce::String manufacturer;
    juce::String product;
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
    int interfaceNumber = 0;
    int busType = 0; // 0 unknown, 1 USB, 2 Bluetooth, 3 I2C, 4 SPI
};

/** One device found by enumeration. */
struct HidEnumeratedDevice
{
    juce::String path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
};

/** The outcome of a write or a read, decided by the backend: bytes moved, nothing
    moved, a failure, or the device gone. */
struct HidResult
{
    enum class Kind
    {
        bytes,
        nothing,
        error,
        disconnected
    };

    Kind kind = Kind::nothing;
    int count = 0; // bytes moved, for Kind::bytes

    static HidResult bytes (int n) noexcept { return { Kind::bytes, n }; }
    static HidResult nothing() noexcept { return { Kind::nothing, 0 }; }
    static HidResult error() noexcept { return { Kind::error, 0 }; }
    static HidResult disconnected() noexcept { return { Kind::disconnected, 0 }; }

    bool movedBytes() const noexcept { return kind == Kind::bytes && count > 0; }
    bool isDisconnected() const noexcept { return kind == Kind::disconnected; }
};

/** An open device of a backend; none is 0. */
enum class HidHandle : std::uintptr_t
{
    none = 0
};

/** The narrow face of the HID library the link uses. Implementations turn the
    library's outcomes into typed results; no caller sees the library's texts. */
class HidBackend
{
public:
    struct OpenedDevice
    {
        HidHandle handle = HidHandle::none;
        HidDeviceInfo info;
    };

    virtual ~HidBackend() = default;

    virtual bool init() = 0;
    virtual bool exit() = 0;

    /** The devices of the vendor; a product id of 0 takes every product. */
    virtual std::vector<HidEnumeratedDevice> enumerate (std::uint16_t vendorId, std::uint16_t productId) = 0;

    /** Opens the device for non-blocking use; empty when it cannot be opened. */
    virtual std::optional<OpenedDevice> open (const juce::String& path) = 0;

    virtual HidResult write (HidHandle handle, const std::uint8_t* data, std::size_t size) = 0;

    /** Reads one report; Kind::nothing when none arrived within the time-out. */
    virtual HidResult read (HidHandle handle, std::uint8_t* buffer, std::size_t size, int timeoutMilliseconds) = 0;

    virtual void close (HidHandle handle) = 0;
};

/** Time and sleep for the link's threads, on a steady clock. */
class LinkClock
{
public:
    virtual ~LinkClock() = default;

    virtual std::chrono::nanoseconds now() = 0;
    virtual void sleep (int milliseconds) = 0;

    /** The process's steady clock and real sleeps. */
    static LinkClock& system();
};
} // namespace velmo::malvor::usb
