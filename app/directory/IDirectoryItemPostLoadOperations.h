#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::common
{
/** Keeps the unit's records that change items which must already be in the library
    (capture defaults, pins, recents and favourites) until the library is loaded, then
    applies them. */
class IDirectoryItemPostLoadOperations
{
public:
    virtual ~IDirectoryItemPostLoadOperations() = default;

    /** The notifications whose records the object takes. */
    virtual juce::StringArray getNotificationNames() const = 0;
    /** Keeps a copy of the payload when it is a record of that notification. */
    virtual void storeData (const juce::String& notificationName, const juce::var& payload) = 0;
    /** Applies what was kept. */
    virtual void applyStoredData() = 0;
};
} // namespace velmo::malvor::common
