/*
 * Holds one process-wide set of the maker's contact details behind a mutex. read() only builds a
 * set from the settings, filling gaps from defaults(); it takes effect once passed to
 * setCurrent().
 */
#include "app/core/MakerContactSettings.h"

#include "app/core/ServiceEnvironment.h"

#include <mutex>

namespace velmo::malvor
{
namespace
{
std::mutex& currentLock()
{
    static std::mutex lock;
    return lock;
}

// Starts out with the defaults on first use. The reference may only be used while currentLock() is
// held.
MakerContactSettings& stored()
{
    static MakerContactSettings settings = MakerContactSettings::defaults();
    return settings;
}

juce::String valueOr (const juce::PropertySet& settings, const char* key, const juce::String& fallback)
{
    // Surrounding white space is dropped, so a value of three spaces counts as empty and yields
    // the fallback; line breaks inside a postal address stay.
    const auto text = settings.getValue (key).trim();
    return text.isNotEmpty() ? text : fallback;
}
} // namespace

MakerContactSettings MakerContactSettings::defaults()
{
    MakerContactSettings values;
    values.newsAddress = "https://www.example.com/news";
    values.forumsAddress = "https://forums.example.com";
    values.supportMailAddress = "support@example.com";
    values.companyName = serviceEnvironment::getApplicationIdentity().maker;
    values.postalAddress = "1 Example Street\n12345 Example City\nExample Country";
    return values;
}

MakerContactSettings MakerContactSettings::read (const juce::PropertySet& settings)
{
    const auto fallback = defaults();
    MakerContactSettings values;
    values.newsAddress = valueOr (settings, newsAddressKey, fallback.newsAddress);
    values.forumsAddress = valueOr (settings, forumsAddressKey, fallback.forumsAddress);
    values.supportMailAddress = valueOr (settings, supportMailAddressKey, fallback.supportMailAddress);
    values.companyName = valueOr (settings, companyNameKey, fallback.companyName);
    values.postalAddress = valueOr (settings, postalAddressKey, fallback.postalAddress);
    return values;
}

MakerContactSettings MakerContactSettings::current()
{
    const std::lock_guard lock (currentLock());
    // The copy is made before the lock is released, so a caller never sees a half-replaced set.
    return stored();
}

void MakerContactSettings::setCurrent (const MakerContactSettings& settings)
{
    const std::lock_guard lock (currentLock());
    stored() = settings;
}
} // namespace velmo::malvor
