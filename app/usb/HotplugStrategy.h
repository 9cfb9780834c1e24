#pragma once

#include "app/usb/Device.h"
#include "app/usb/HotplugScanner.h"

#include <map>
#include <memory>
#include <set>
#include <unordered_map>

namespace velmo::malvor::usb
{
/** Creates and deletes the Devices of the hot-plug thread as units come and go.
    Every call is made under the hot-plug thread's lock.

    Two mends of the plain rule: a path whose open failed is tried again at every
    scan while it is enumerated (one ERROR line until it opens), and a Device that
    failed on a lost or unreadable report (codes 2 and 4) is deleted and its path
    opened afresh a second later, at most three times in a row; so is a Device whose
    link ended while its path stays enumerated. The last status of a Device deleted for
    such a failure stays readable (failedStatuses) until the path leaves the bus or fails
    again, so the application sees the failure however late it looks. */
class HotplugStrategy
{
public:
    static constexpr int maximumReopenings = 3;
    static constexpr std::chrono::milliseconds reopenDelay { 1000 };

    HotplugStrategy (const DeviceDescription& description, HidBackend& backend, LinkClock& clock);
    virtual ~HotplugStrategy();

    virtual void updateDevices (const HotplugScanner::ConnectionState& state) = 0;

    /** The retries and reopenings due by now; true when the set of Devices changed. */
    bool maintainDevices();

    void removeAllDevices();

    std::set<juce::String> devicePaths;
    std::unordered_map<juce::String, std::unique_ptr<Device>> devices;
    /** Per path, the last status of the Device deleted after a failure to be opened afresh. */
    std::map<juce::String, DeviceStatus> failedStatuses;

protected:
    void openDevice (const juce::String& path);
    void removeDevice (const juce::String& path);
    void forgetPath (const juce::String& path);
    /** A failed open or a reopening is pending for the path; the scan retries it. */
    bool isAwaitingRetry (const juce::String& path) const;

private:
    bool retryOpen (const juce::String& path);

    DeviceDescription description;
    HidBackend& backend;
    LinkClock& clock;
    std::set<juce::String> failedOpens;
    std::map<juce::String, std::chrono::nanoseconds> reopenAt;
    std::map<juce::String, int> reopenings;
};

class SingleDeviceHotplugStrategy final : public HotplugStrategy
{
public:
    using HotplugStrategy::HotplugStrategy;
    void updateDevices (const HotplugScanner::ConnectionState& state) override;
};

class MultipleDevicesHotplugStrategy final : public HotplugStrategy
{
public:
    using HotplugStrategy::HotplugStrategy;
    void updateDevices (const HotplugScanner::ConnectionState& state) override;
};
} // namespace velmo::malvor::usb
