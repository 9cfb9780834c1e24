/*
 * Keeps the map of Devices in step with the bus and repairs those that fail while still plugged
 * in. updateDevices, different in each subclass, applies a bus change; maintainDevices inspects
 * the Devices and carries out retries that are due. A path waiting for a retry sits in
 * failedOpens, tried on every pass, or in reopenAt, tried once its time comes. Both retries skip
 * paths absent from devicePaths.
 */
#include "app/usb/HotplugStrategy.h"

namespace velmo::malvor::usb
{
HotplugStrategy::HotplugStrategy (const DeviceDescription& deviceDescription, HidBackend& hid, LinkClock& linkClock)
    : description (deviceDescription), backend (hid), clock (linkClock)
{
}

HotplugStrategy::~HotplugStrategy()
{
    // Ends the Devices while all members still exist; description is declared after devices and
    // would otherwise be destroyed before them.
    removeAllDevices();
}

void HotplugStrategy::openDevice (const juce::String& path)
{
    auto device = std::make_unique<Device> (path, description, backend, clock);
    DeviceStatus status;
    // A Device that cannot give a status counts as not opened: it is destroyed on return and its
    // path is left for maintainDevices.
    if (device->getStatus (status))
    {
        failedOpens.erase (path);
        devices[path] = std::move (device);
    }
    else
    {
        failedOpens.insert (path);
    }
}

bool HotplugStrategy::retryOpen (const juce::String& path)
{
    // A quiet probe first, so a path that keeps failing logs its ERROR line only once.
    auto probe = backend.open (path);
    if (! probe.has_value() || probe->handle == HidHandle::none)
        return false;
    // The Device is given the path, not this handle, so the probe is closed before the Device is
    // created.
    backend.close (probe->handle);
    openDevice (path);
    return devices.count (path) != 0;
}

void HotplugStrategy::removeDevice (const juce::String& path)
{
    if (const auto found = devices.find (path); found != devices.end())
    {
        auto device = std::move (found->second);
        // The entry leaves the map before the Device is destroyed, so devices never lists one that
        // is shutting down.
        devices.erase (found);
        device.reset(); // waits for its threads
    }
}

void HotplugStrategy::forgetPath (const juce::String& path)
{
    // Dropping the count as well gives a unit that is plugged in again its full three reopenings.
    removeDevice (path);
    failedStatuses.erase (path);
    failedOpens.erase (path);
    reopenAt.erase (path);
    reopenings.erase (path);
}

bool HotplugStrategy::isAwaitingRetry (const juce::String& path) const
{
    return failedOpens.count (path) != 0 || reopenAt.count (path) != 0;
}

void HotplugStrategy::removeAllDevices()
{
    devicePaths.clear();
    for (auto& entry : devices)
        entry.second.reset();
    devices.clear();
    failedStatuses.clear();
    failedOpens.clear();
    reopenAt.clear();
    reopenings.clear();
}

bool HotplugStrategy::maintainDevices()
{
    bool changed = false;
    const auto now = clock.now();

    // Paths are collected first and handled after the loop, because removeDevice erases from the
    // map being walked.
    std::vector<std::pair<juce::String, DeviceStatus>> failed;
    std::vector<juce::String> ended;
    for (const auto& [path, device] : devices)
    {
        DeviceStatus status;
        if (! device->getStatus (status))
        {
            // The link ended while the bus still lists the path: nothing will come of this
            // Device any more, so it goes as after an unplug.
            ended.push_back (path);
            continue;
        }
        // Reaching Connected clears the count, so the limit applies to failures in a row. Three
        // failures each lead to a reopening; at the fourth the count is 3 and the failed Device
        // stays in the map with its status readable.
        if (status.stateId == DeviceStateId::Connected)
            reopenings[path] = 0;
        else if (status.stateId == DeviceStateId::Failed && (status.errorCode == 2 || status.errorCode == 4)
                 && reopenings[path] < maximumReopenings)
            failed.emplace_back (path, status);
    }
    for (auto& [path, status] : failed)
    {
        ++reopenings[path];
        removeDevice (path);
        status.modelRepoPayload.reset(); // the catalogue bytes are of no use to a failed unit
        failedStatuses[path] = std::move (status);
        reopenAt[path] = now + reopenDelay;
        changed = true;
    }
    for (const auto& path : ended)
    {
        // An ended Device is removed even when the limit is reached; only the timed reopening
        // depends on the count.
        removeDevice (path);
        if (reopenings[path] < maximumReopenings)
        {
            ++reopenings[path];
            reopenAt[path] = now + reopenDelay;
        }
        changed = true;
    }

    for (auto it = reopenAt.begin(); it != reopenAt.end();)
    {
        if (now < it->second)
        {
            ++it;
            continue;
        }
        // Copied before the erase, which destroys the key. Entries added earlier in this pass are
        // not due yet, as they lie a second after the same now.
        const auto path = it->first;
        it = reopenAt.erase (it);
        if (devicePaths.count (path) != 0 && devices.count (path) == 0)
        {
            openDevice (path);
            changed = true;
        }
    }

    // A copy is walked because openDevice changes failedOpens. retryOpen stands first in the
    // condition so that it runs even when changed is already true.
    const std::vector<juce::String> retries (failedOpens.begin(), failedOpens.end());
    for (const auto& path : retries)
        if (devicePaths.count (path) != 0 && devices.count (path) == 0 && reopenAt.count (path) == 0)
            changed = retryOpen (path) || changed;

    return changed;
}

void MultipleDevicesHotplugStrategy::updateDevices (const HotplugScanner::ConnectionState& state)
{
    devicePaths = state.connectedDevices;
    // Departed paths are forgotten first; a path awaiting a retry is left to maintainDevices,
    // which keeps its delay intact.
    for (const auto& path : state.disconnectedDevices)
        forgetPath (path);
    for (const auto& path : state.connectedDevices)
        if (devices.count (path) == 0 && ! isAwaitingRetry (path))
            openDevice (path);
}

void SingleDeviceHotplugStrategy::updateDevices (const HotplugScanner::ConnectionState& state)
{
    if (devicePaths.empty())
    {
        if (! state.connectedDevices.empty())
        {
            // With several units present, the first path in set order is taken, and others are
            // ignored while it stays.
            const auto path = *state.connectedDevices.begin();
            devicePaths = { path };
            openDevice (path);
        }
        return;
    }

    if (state.disconnectedDevices.count (*devicePaths.begin()) != 0)
        removeAllDevices();
}
} // namespace velmo::malvor::usb
