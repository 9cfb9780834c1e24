#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace velmo::malvor
{
/** A properties file that only its owner can read: its folder is kept at 0700 and the file
    at 0600 after every save (and when it is opened), because it may hold secrets such as
    the cloud log service's key. Saves come a while after a change, as with JUCE's own file,
    and when the file goes. */
class OwnerOnlyPropertiesFile : public juce::PropertiesFile
{
public:
    explicit OwnerOnlyPropertiesFile (const Options& options);
    ~OwnerOnlyPropertiesFile() override;

    /** Saves and restricts the file; false when it could not be written. */
    bool saveOwnerOnly();
    /** Saves when something changed since the last save. */
    bool saveOwnerOnlyIfNeeded();

protected:
    void propertyChanged() override;

private:
    static Options withoutOwnSaving (Options options);
    void restrict() const;

    struct SaveTimer : juce::Timer
    {
        explicit SaveTimer (OwnerOnlyPropertiesFile& ownerToUse) : owner (ownerToUse) {}
        void timerCallback() override;
        OwnerOnlyPropertiesFile& owner;
    };

    int millisecondsBeforeSaving;
    SaveTimer saveTimer { *this };

    JUCE_DECLARE_NON_COPYABLE (OwnerOnlyPropertiesFile)
};
} // namespace velmo::malvor
