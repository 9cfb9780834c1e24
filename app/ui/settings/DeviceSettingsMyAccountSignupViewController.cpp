#include "app/ui/settings/DeviceSettingsMyAccountSignupViewController.h"

#include <optional>
#include <regex>

namespace velmo::malvor::common
{
namespace
{
std::optional<std::regex> compile (const juce::String& pattern, bool ignoreCase)
{
    try
    {
        auto flags = std::regex::ECMAScript;
        if (ignoreCase)
            flags |= std::regex::icase;
        return std::regex (pattern.toStdString(), flags);
    }
    catch (const std::regex_error&)
    {
        return std::nullopt;
    }
}
} // namespace

bool DeviceSettingsMyAccountSignupViewController::matchesWholeText (const juce::String& pattern, const juce::String& text, bool ignoreCase)
{
    const auto expression = compile (pattern, ignoreCase);
    if (! expression.has_value())
        return false;

    const auto subject = text.toStdString();
    std::smatch match;
    return std::regex_search (subject, match, *expression) && match.position (0) == 0
           && static_cast<size_t> (match.length (0)) == subject.size();
}

bool DeviceSettingsMyAccountSignupViewController::matchesSomewhere (const juce::String& pattern, const juce::String& text)
{
    const auto expression = compile (pattern, false);
    const auto subject = text.toStdString();
    return expression.has_value() && std::regex_search (subject, *expression);
}

// Addresses are written in any case; the pattern lists lower-case letters only.
bool DeviceSettingsMyAccountSignupViewController::isValidEmail (const juce::String& text) const
{
    return matchesWholeText (emailPattern, text, true);
}

bool DeviceSettingsMyAccountSignupViewController::isValidUsername (const juce::String& text) const
{
    return matchesWholeText (usernamePattern, text);
}

bool DeviceSettingsMyAccountSignupViewController::hasAllowedPasswordCharacters (const juce::String& text) const
{
    return matchesWholeText (passwordPattern, text);
}

bool DeviceSettingsMyAccountSignupViewController::hasUpperCaseLetter (const juce::String& text) const
{
    return matchesSomewhere (upperCasePattern, text);
}

bool DeviceSettingsMyAccountSignupViewController::hasDigit (const juce::String& text) const
{
    return matchesSomewhere (digitPattern, text);
}
} // namespace velmo::malvor::common
