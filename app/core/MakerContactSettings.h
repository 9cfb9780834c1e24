#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor
{
/** The maker's addresses and details that the support, updates and report pages show and open:
    its news page, its user forums, the support e-mail address, the company's name and postal
    address. Each is a value of the user settings file; a value left out or empty keeps our
    neutral default (a placeholder address of the documentation domain). The values are kept
    as given: whoever opens one checks it first. */
struct MakerContactSettings
{
    static constexpr const char* newsAddressKey = "makerNewsAddress";
    static constexpr const char* forumsAddressKey = "makerForumsAddress";
    static constexpr const char* supportMailAddressKey = "makerSupportMailAddress";
    static constexpr const char* companyNameKey = "makerCompanyName";
    /** Its lines separated by line breaks. */
    static constexpr const char* postalAddressKey = "makerPostalAddress";

    juce::String newsAddress;
    juce::String forumsAddress;
    juce::String supportMailAddress;
    juce::String companyName;
    juce::String postalAddress;

    static MakerContactSettings defaults();
    static MakerContactSettings read (const juce::PropertySet& settings);

    /** The values the program uses from now on (read at start-up; tests set their own). */
    static MakerContactSettings current();
    static void setCurrent (const MakerContactSettings& settings);
};
} // namespace velmo::malvor
