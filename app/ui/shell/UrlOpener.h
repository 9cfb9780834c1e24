#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace velmo::malvor::common
{
/** Opens addresses in the system's default web browser. Tests put a recorder in its place. */
class UrlOpener
{
public:
    using Opener = std::function<bool (const juce::URL&)>;

    /** Opens the address; answers whether the opener accepted it. */
    static bool open (const juce::URL& url);
    /** Replaces the default browser; an empty opener puts it back. */
    static void setOpener (Opener opener);
    /** Whether the text is an https address with a host. */
    static bool isSecureWebAddress (const juce::String& address);
    /** Whether the text is a "mailto:" address of one mailbox (a local part and a domain of
        the plain characters of e-mail addresses), with at most a "?subject=" of letters,
        digits and spaces given as "%20". */
    static bool isMailToAddress (const juce::String& address);
};
} // namespace velmo::malvor::common
