#pragma once

#include "support/simulated_unit/SimulatedUnit.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace malvor::test
{
/** A HID bus of simulated units, each plugged in under a path. Opening a path
    connects to its unit; a path with no unit plugged does not open. */
class FakeHidBackend final : public velmo::malvor::usb::HidBackend
{
public:
    void plug (const juce::String& path, std::shared_ptr<SimulatedUnit> unit);
    /** The unit goes away: its reads and writes report the device gone. */
    void unplug (const juce::String& path);

    /** The path enumerates once per HID interface of its unit. */
    void setInterfaceCount (const juce::String& path, int count);
    /** Opens of the path fail while set, though the unit stays enumerated. */
    void setOpenFails (const juce::String& path, bool fails);
    /** Ends the links now open to the path, as a unit that stops answering on a port that
        stays listed: their reads and writes report disconnected; a new open works. */
    void endLinks (const juce::String& path);
    /** The library's initialisation fails while set. */
    void setInitFails (bool fails);
    int exitCount() const;

    int openCount (const juce::String& path) const;
    int closeCount (const juce::String& path) const;

    bool init() override;
    bool exit() override;
    std::vector<velmo::malvor::usb::HidEnumeratedDevice> enumerate (std::uint16_t vendorId, std::uint16_t productId) override;
    std::optional<OpenedDevice> open (const juce::String& path) override;
    velmo::malvor::usb::HidResult write (velmo::malvor::usb::HidHandle handle, const std::uint8_t* data, std::size_t size) override;
    velmo::malvor::usb::HidResult read (velmo::malvor::usb::HidHandle handle, std::uint8_t* buffer, std::size_t size,
                                        int timeoutMilliseconds) override;
    void close (velmo::malvor::usb::HidHandle handle) override;

private:
    struct Connection
    {
        juce::String path;
        std::shared_ptr<SimulatedUnit> unit;
        bool ended = false;
    };

    /** The unit of an open link; null when the handle is unknown or its link has ended. */
    std::shared_ptr<SimulatedUnit> unitOf (velmo::malvor::usb::HidHandle handle) const;
    bool hasEnded (velmo::malvor::usb::HidHandle handle) const;

    mutable std::mutex mutex;
    std::map<juce::String, std::shared_ptr<SimulatedUnit>> units;
    std::map<std::uintptr_t, Connection> connections;
    std::map<juce::String, int> opens, closes, interfaces;
    std::set<juce::String> failingOpens;
    bool initFails = false;
    int exits = 0;
    std::uintptr_t nextHandle = 1;
};
} // namespace malvor::test
