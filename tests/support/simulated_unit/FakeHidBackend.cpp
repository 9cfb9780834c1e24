/*
 * Maps paths to simulated units and handles to open links, all under one mutex. A link made by
 * open keeps its own reference to the unit, so it outlasts the path's removal and ends only with
 * close. Reads and writes look the link up under the lock, then call the unit without it. The
 * per-path counts of opens and closes stay after a unit has gone, so a test can compare them at
 * the end.
 */
#include "support/simulated_unit/FakeHidBackend.h"

namespace malvor::test
{
using velmo::malvor::usb::HidHandle;
using velmo::malvor::usb::HidResult;

void FakeHidBackend::plug (const juce::String& path, std::shared_ptr<SimulatedUnit> unit)
{
    const std::lock_guard lock (mutex);
    units[path] = std::move (unit);
}

void FakeHidBackend::unplug (const juce::String& path)
{
    // The unit is taken out under the lock but told afterwards, so the bus is not locked while the
    // unit reacts. Links already open still hold the unit and learn from it that it has gone.
    std::shared_ptr<SimulatedUnit> unit;
    {
        const std::lock_guard lock (mutex);
        if (const auto found = units.find (path); found != units.end())
        {
            unit = found->second;
            units.erase (found);
        }
    }
    if (unit != nullptr)
        unit->unplug();
}

void FakeHidBackend::setInterfaceCount (const juce::String& path, int count)
{
    const std::lock_guard lock (mutex);
    interfaces[path] = count;
}

void FakeHidBackend::setOpenFails (const juce::String& path, bool fails)
{
    const std::lock_guard lock (mutex);
    if (fails)
        failingOpens.insert (path);
    else
        failingOpens.erase (path);
}

void FakeHidBackend::endLinks (const juce::String& path)
{
    const std::lock_guard lock (mutex);
    // Marks only the links that exist now; they stay in the map until closed, and a link opened
    // later starts with ended false.
    for (auto& [handle, connection] : connections)
        if (connection.path == path)
            connection.ended = true;
}

bool FakeHidBackend::hasEnded (HidHandle handle) const
{
    // An unknown handle counts as not ended, so read and write go on to report an error for it
    // instead of a disconnection.
    const std::lock_guard lock (mutex);
    const auto found = connections.find (static_cast<std::uintptr_t> (handle));
    return found != connections.end() && found->second.ended;
}

void FakeHidBackend::setInitFails (bool fails)
{
    const std::lock_guard lock (mutex);
    initFails = fails;
}

int FakeHidBackend::exitCount() const
{
    const std::lock_guard lock (mutex);
    return exits;
}

bool FakeHidBackend::init()
{
    const std::lock_guard lock (mutex);
    return ! initFails;
}

bool FakeHidBackend::exit()
{
    const std::lock_guard lock (mutex);
    ++exits;
    return true;
}

int FakeHidBackend::openCount (const juce::String& path) const
{
    const std::lock_guard lock (mutex);
    const auto found = opens.find (path);
    return found != opens.end() ? found->second : 0;
}

int FakeHidBackend::closeCount (const juce::String& path) const
{
    const std::lock_guard lock (mutex);
    const auto found = closes.find (path);
    return found != closes.end() ? found->second : 0;
}

std::vector<velmo::malvor::usb::HidEnumeratedDevice> FakeHidBackend::enumerate (std::uint16_t vendorId,
                                                                               std::uint16_t productId)
{
    const std::lock_guard lock (mutex);
    std::vector<velmo::malvor::usb::HidEnumeratedDevice> found;
    for (const auto& [path, unit] : units)
    {
        const auto vendor = static_cast<std::uint16_t> (unit->getInfo().vendorId.getIntValue());
        const auto product = static_cast<std::uint16_t> (unit->getInfo().productId.getIntValue());
        // Product id 0 matches every product of the vendor; another value must match exactly.
        if (vendor != vendorId || (productId != 0 && product != productId) || ! unit->isPlugged())
            continue;
        // A path without a set count is listed once; a count of 2 lists the same path twice, and 0
        // hides it.
        const auto count = interfaces.count (path) != 0 ? interfaces.at (path) : 1;
        for (int i = 0; i < count; ++i)
            found.push_back ({ path, vendor, product });
    }
    return found;
}

std::optional<FakeHidBackend::OpenedDevice> FakeHidBackend::open (const juce::String& path)
{
    const std::lock_guard lock (mutex);
    const auto found = units.find (path);
    if (found == units.end() || ! found->second->isPlugged() || failingOpens.count (path) != 0)
        return std::nullopt;

    // Only opens that succeed are counted.
    ++opens[path];
    // Handles count up from 1 and are not reused, so a late call with a closed handle finds
    // nothing instead of reaching a newer link.
    const auto handle = nextHandle++;
    connections[handle] = { path, found->second };
    return OpenedDevice { static_cast<HidHandle> (handle), found->second->getInfo() };
}

std::shared_ptr<SimulatedUnit> FakeHidBackend::unitOf (HidHandle handle) const
{
    // An ended link still gives its unit here, which is why read and write ask hasEnded first.
    const std::lock_guard lock (mutex);
    const auto found = connections.find (static_cast<std::uintptr_t> (handle));
    return found != connections.end() ? found->second.unit : nullptr;
}

HidResult FakeHidBackend::write (HidHandle handle, const std::uint8_t* data, std::size_t size)
{
    if (hasEnded (handle))
        return HidResult::disconnected();
    // The shared pointer keeps the unit alive during the call even if another thread closes the
    // handle or unplugs the path.
    const auto unit = unitOf (handle);
    return unit != nullptr ? unit->write (data, size) : HidResult::error();
}

// The timeout is not passed on: how long a read waits is up to the unit.
HidResult FakeHidBackend::read (HidHandle handle, std::uint8_t* buffer, std::size_t size, int)
{
    if (hasEnded (handle))
        return HidResult::disconnected();
    const auto unit = unitOf (handle);
    return unit != nullptr ? unit->read (buffer, size) : HidResult::error();
}

void FakeHidBackend::close (HidHandle handle)
{
    const std::lock_guard lock (mutex);
    const auto found = connections.find (static_cast<std::uintptr_t> (handle));
    // Closing an unknown handle, or the same one twice, does nothing and is not counted.
    if (found == connections.end())
        return;
    ++closes[found->second.path];
    connections.erase (found);
}
} // namespace malvor::test
