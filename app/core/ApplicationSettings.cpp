/*
 * Opens the per-user settings file on first use and lets state objects read and write it through
 * callbacks keyed by their object id. Loading hands the file to one owner's loader or to each
 * registered one; saving runs the savers first and then writes the file if something changed.
 * Separately, the window size methods pass a configured size to the layout's size selector, which
 * the provider supplies anew on each call.
 */
#include "app/core/ApplicationSettings.h"

#include "app/core/Paths.h"
#include "app/core/ServiceEnvironment.h"

namespace velmo::malvor
{
ApplicationSettings::ApplicationSettings (SizeSelectorProvider provider, std::vector<velmo::layout::SizeSelector::Size> sizes)
    : sizeSelectorProvider (std::move (provider)), windowSizes (std::move (sizes))
{
    loaders.max_load_factor (1.0f);
    savers.max_load_factor (1.0f);

    const auto identity = serviceEnvironment::getApplicationIdentity();
    juce::PropertiesFile::Options options;
    options.applicationName = identity.product;
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support/" + identity.maker + "/" + identity.product;
    // On Linux the folder name is the whole folder: an absolute path puts the
    // file in the config home rather than in a dot-folder of the home.
    options.folderName = Paths::getUserSettingsFile().getParentDirectory().getFullPathName();
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    // Only stores the options. The file is opened by getUserSettingsFile(), not by the base
    // class's getUserSettings(), which would open a plain file without the owner-only restriction.
    setStorageParameters (options);
}

ApplicationSettings::~ApplicationSettings() = default;

juce::PropertiesFile* ApplicationSettings::getUserSettingsFile()
{
    if (userSettings == nullptr && getStorageParameters().applicationName.isNotEmpty())
        userSettings = std::make_unique<OwnerOnlyPropertiesFile> (getStorageParameters());
    return userSettings.get();
}

void ApplicationSettings::saveIfNeeded()
{
    if (userSettings != nullptr)
        userSettings->saveOwnerOnlyIfNeeded();
}

void ApplicationSettings::addLoader (const Object& owner, Loader loader)
{
    // emplace keeps an existing entry, so replacing a loader takes removeLoader() first. Ids are
    // object addresses: an owner has to remove its entries before it goes, or a later object at
    // the same address would inherit them.
    loaders.emplace (owner.getObjectId(), std::move (loader));
}

void ApplicationSettings::removeLoader (const Object& owner)
{
    loaders.erase (owner.getObjectId());
}

void ApplicationSettings::addSaver (const Object& owner, Saver saver)
{
    savers.emplace (owner.getObjectId(), std::move (saver));
}

void ApplicationSettings::removeSaver (const Object& owner)
{
    savers.erase (owner.getObjectId());
}

void ApplicationSettings::loadUserSettings (const Object& owner)
{
    auto* file = getUserSettingsFile();
    if (file == nullptr)
        return;
    if (const auto found = loaders.find (owner.getObjectId()); found != loaders.end() && found->second)
        found->second (*file);
}

void ApplicationSettings::loadAllUserSettings()
{
    auto* file = getUserSettingsFile();
    if (file == nullptr)
        return;
    // Runs in no fixed order. A loader must not add or remove loaders, which could invalidate this
    // loop's iterators.
    for (const auto& [owner, loader] : loaders)
        if (loader)
            loader (*file);
}

void ApplicationSettings::saveUserSettings (const Object& owner)
{
    auto* file = getUserSettingsFile();
    if (file == nullptr)
        return;
    if (const auto found = savers.find (owner.getObjectId()); found != savers.end() && found->second)
        found->second (*file);
    saveIfNeeded();
}

void ApplicationSettings::saveAllUserSettings()
{
    auto* file = getUserSettingsFile();
    if (file == nullptr)
        return;
    for (const auto& [owner, saver] : savers)
        if (saver)
            saver (*file);
    saveIfNeeded();
}

bool ApplicationSettings::isWindowSizeSelected (size_t index) const
{
    auto* selector = sizeSelectorProvider ? sizeSelectorProvider() : nullptr;
    if (selector == nullptr || index >= windowSizes.size())
        return false;
    return selector->isCurrent (windowSizes[index]);
}

bool ApplicationSettings::selectWindowSize (size_t index)
{
    auto* selector = sizeSelectorProvider ? sizeSelectorProvider() : nullptr;
    // With three sizes the valid indices are 0 to 2; index 3 or a missing selector leaves the
    // layout alone.
    if (selector == nullptr || index >= windowSizes.size())
        return false;
    selector->setSize (windowSizes[index], true);
    return true;
}
} // namespace velmo::malvor
