#pragma once

#include "app/ui/panels/cabsim/IrChannelDataFillStrategy.h"

#include <utility>

namespace velmo::malvor::common
{
/** The strategies of the cabinet families whose IR names carry the family word and a cabinet
    number ("Brenn Cab2_...") followed by a speaker set: the IRs of the numbered cabinet, grouped
    by speaker set, the groups and prefixes named by the family's table of speaker sets. */
class FamilyIrChannelDataFillStrategy : public IrChannelDataFillStrategy
{
public:
    struct Entry
    {
        const char* speakerSet;
        const char* groupName;
        const char* prefix;
    };

    void fillChannelList (ChannelList& list, const Items& items, const juce::String& currentIr) override;
    juce::String getGroupDisplayName (const juce::String& key) override;
    juce::String getIrNamePrefix (const juce::String& ir) override;

    /** From the last family word of the text, the word and one more character (the cabinet's
        number); the text's first characters, as many as the word has, without the word. */
    juce::String numberedKeyOf (const juce::String& text) const;
    /** The part after the numbered key and its separator, up to the last "_"; empty when that
        range is empty or the text has no "_". */
    juce::String speakerSetOf (const juce::String& text) const;

protected:
    /** The family word, the log's lead and key names, and the table. */
    virtual const char* word() const = 0;
    virtual const char* logLead() const = 0;
    virtual const char* logKeyName() const = 0;
    virtual const std::vector<Entry>& table() const = 0;

private:
    const Entry* entryOf (const juce::String& speakerSet) const;
};
} // namespace velmo::malvor::common
