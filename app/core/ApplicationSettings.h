#pragma once

#include "app/core/Object.h"
#include "app/core/OwnerOnlyPropertiesFile.h"
#include "velmo_mvc/mvc/configuration/SizeSelector.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace velmo::malvor
{
/** The per-user settings file and the loaders and savers that state objects
    register under their identity; also the configured window sizes. The file is
    readable by its owner only (it may hold the cloud log service's key). */
class ApplicationSettings : public juce::ApplicationProperties
{
public:
    using SizeSelectorProvider = std::function<velmo::layout::SizeSelector*()>;
    using Loader = std::function<void (const juce::PropertySet&)>;
    using Saver = std::function<void (juce::PropertySet&)>;

    ApplicationSettings (SizeSelectorProvider sizeSelectorProvider, std::vector<velmo::layout::SizeSelector::Size> windowSizes);
    ~ApplicationSettings();

    /** Opened on first use; null only without an application name. */
    juce::PropertiesFile* getUserSettingsFile();
    /** Saves the settings file when it has changes. */
    void saveIfNeeded();

    /** A second loader or saver for the same owner is ignored. */
    void addLoader (const Object& owner, Loader loader);
    void removeLoader (const Object& owner);
    void addSaver (const Object& owner, Saver saver);
    void removeSaver (const Object& owner);

    void loadUserSettings (const Object& owner);
    void loadAllUserSettings();
    /** Runs the owner's saver (if any), then saves the file if it has changes. */
    void saveUserSettings (const Object& owner);
    void saveAllUserSettings();

    const std::vector<velmo::layout::SizeSelector::Size>& getWindowSizes() const noexcept { return windowSizes; }
    bool isWindowSizeSelected (size_t index) const;
    bool selectWindowSize (size_t index);

private:
    SizeSelectorProvider sizeSelectorProvider;
    std::vector<velmo::layout::SizeSelector::Size> windowSizes;
    std::unordered_map<juce::uint64, Loader> loaders;
    std::unordered_map<juce::uint64, Saver> savers;
    std::unique_ptr<OwnerOnlyPropertiesFile> userSettings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ApplicationSettings)
};
} // namespace velmo::malvor
