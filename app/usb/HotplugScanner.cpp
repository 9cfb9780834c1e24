/*
 * Finds changes on the bus by comparing each enumeration with the set of paths remembered from the
 * last reported one.
 */
#include "app/usb/HotplugScanner.h"

#include <algorithm>

namespace velmo::malvor::usb
{
HotplugScanner::HotplugScanner (HidBackend& hid, Callback onChange) : backend (hid), callback (std::move (onChange))
{
}

void HotplugScanner::scan()
{
    std::set<juce::String> connected;
    // Product id 0 asks for all the vendor's products in one pass; the list then filters them.
    for (const auto& device : backend.enumerate (vendorId, 0))
        if (std::find (std::begin (productIds), std::end (productIds), device.productId) != std::end (productIds))
            connected.insert (device.path);

    if (connected.empty() && lastConnected.empty())
        return;

    ConnectionState state;
    // With A and B before and B and C now, disconnectedDevices is A alone, while connectedDevices
    // is the full set B and C.
    std::set_difference (lastConnected.begin(), lastConnected.end(), connected.begin(), connected.end(),
                         std::inserter (state.disconnectedDevices, state.disconnectedDevices.end()));
    const bool added = std::any_of (connected.begin(), connected.end(),
                                    [this] (const juce::String& path) { return lastConnected.count (path) == 0; });
    if (state.disconnectedDevices.empty() && ! added)
        return;

    lastConnected = connected;
    state.connectedDevices = std::move (connected);
    if (callback)
        callback (state);
}
} // namespace velmo::malvor::usb
