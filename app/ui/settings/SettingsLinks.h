#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::common
{
/** Opens one of the maker's addresses from a settings page (the news page, the forums, a mail to
    support) through the program's URL opener. Only an https web address or a "mailto:" address
    of one mailbox leaves the program; anything else (the settings file may hold anything) is
    not opened and gives one WARN line naming what it was for. Answers whether it was opened. */
bool openMakerAddress (const juce::String& what, const juce::String& address);

/** The "mailto:" address of a new message to the mailbox with the subject "Help" (no body, no
    attachments). */
juce::String supportMailTo (const juce::String& mailbox);

/** An address as a link shows it: without its "https://" or "mailto:". */
juce::String shownAddress (const juce::String& address);
} // namespace velmo::malvor::common
