/*
 * Sorts the stock IRs of a cabinet channel into menu groups by taking their "_"-separated names
 * apart. The factory picks a strategy from the IR the channel plays; that strategy then keeps the
 * items of the same cabinet and supplies group titles and button prefixes. The family strategies
 * share one algorithm and differ only in their word, log texts and speaker set table, so the
 * parsing of names rests on the word and the table keys matching the IR names exactly.
 */
#include "app/ui/panels/cabsim/BrennIrChannelDataFillStrategy.h"
#include "app/ui/panels/cabsim/DefaultIrChannelDataFillStrategy.h"
#include "app/ui/panels/cabsim/QuessaIrChannelDataFillStrategy.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::malvor::common
{
// For "A_B_C", index 1 gives "B". No quote characters are passed, so a quote in a name does not
// hide a separator.
juce::String IrChannelDataFillStrategy::tokenOf (const juce::String& name, int index)
{
    // Empty tokens count: "A__C" has "A", "" and "C".
    juce::StringArray tokens;
    tokens.addTokens (name, "_", {});
    return index >= 0 && index < tokens.size() ? tokens[index] : juce::String();
}

// Accepts a null item, which lets the fill loops read the name before they test the item.
juce::String IrChannelDataFillStrategy::nameOf (const std::shared_ptr<velmo::mvc::ModelNode>& item)
{
    return item != nullptr && item->hasProperty ("name") ? item->get ("name").toString() : juce::String();
}

// An empty or unknown name ends up with the default strategy, so the result is never null.
std::unique_ptr<IrChannelDataFillStrategy> createIrChannelDataFillStrategy (const juce::String& currentIr)
{
    if (currentIr.contains ("Brenn Cab"))
        return std::make_unique<BrennIrChannelDataFillStrategy>();
    if (currentIr.contains ("Quessa Cab"))
        return std::make_unique<QuessaIrChannelDataFillStrategy>();
    return std::make_unique<DefaultIrChannelDataFillStrategy>();
}

//==============================================================================
void DefaultIrChannelDataFillStrategy::fillChannelList (ChannelList& list, const Items& items, const juce::String& currentIr)
{
    list.clear();
    // A current IR without a token 1 gives an empty cabinet, which then matches the items that
    // have no token 1 either.
    const auto cabinet = tokenOf (currentIr, 1);
    Items group;
    for (const auto& item : items)
    {
        const auto name = nameOf (item);
        if (item == nullptr || tokenOf (name, 1) != cabinet)
            continue;
        VELMO_LOG_INFO ("default strategy: adding cab IR to channel list: " << name << " - token[1] : " << cabinet);
        group.push_back (item);
    }
    // The group is stored even when no item matched, so the list has exactly one entry after this
    // call.
    list[juce::String()] = std::move (group);
}

juce::String DefaultIrChannelDataFillStrategy::getGroupDisplayName (const juce::String& key) { return key; }
juce::String DefaultIrChannelDataFillStrategy::getIrNamePrefix (const juce::String&) { return {}; }

//==============================================================================
juce::String FamilyIrChannelDataFillStrategy::numberedKeyOf (const juce::String& text) const
{
    // For "Brenn Cab2_GR25_X" the word has 9 characters and starts at 0, so the key is characters
    // 0 to 9, "Brenn Cab2".
    const juce::String family (word());
    const auto at = text.lastIndexOf (family);
    if (at < 0)
        return text.substring (0, family.length());
    return text.substring (at, at + family.length() + 1);
}

// In "Brenn Cab2_GR25_X" the key ends before index 10, so the set starts at 0 + 10 + 1 = 11 and
// runs up to the last "_" at 15, giving "GR25". In "Brenn Cab2_X" the last "_" is at 10, before
// the start at 11, and the result is empty.
juce::String FamilyIrChannelDataFillStrategy::speakerSetOf (const juce::String& text) const
{
    const auto key = numberedKeyOf (text);
    // The last occurrence is used here as in numberedKeyOf, so both work on the same place in the
    // text.
    const auto at = key.isEmpty() ? -1 : text.lastIndexOf (key);
    const auto last = text.lastIndexOfChar ('_');
    if (at < 0 || last < 0)
        return {};
    const auto from = at + key.length() + 1;
    return from < last ? text.substring (from, last) : juce::String();
}

void FamilyIrChannelDataFillStrategy::fillChannelList (ChannelList& list, const Items& items, const juce::String& currentIr)
{
    list.clear();
    // An empty current IR gives an empty key. The test in the loop then rejects each item and the
    // list stays empty.
    const auto key = numberedKeyOf (currentIr);
    for (const auto& item : items)
    {
        const auto name = nameOf (item);
        if (item == nullptr || key.isEmpty() || ! name.contains (key))
            continue;
        const auto speakerSet = speakerSetOf (name);
        VELMO_LOG_INFO (logLead() << name << logKeyName() << key << " - speaker set = " << speakerSet);
        // A group comes into being with its first item, so there are no empty groups. A name
        // without a speaker set goes under the empty key, the group without a header.
        list[speakerSet].push_back (item);
    }
}

// Compares the whole text, case included. The pointer leads into the family's table, which must
// therefore outlive the call; both tables here are static.
const FamilyIrChannelDataFillStrategy::Entry* FamilyIrChannelDataFillStrategy::entryOf (const juce::String& speakerSet) const
{
    for (const auto& entry : table())
        if (speakerSet == entry.speakerSet)
            return &entry;
    return nullptr;
}

// A speaker set missing from the table is shown under its raw key, so new IRs still get a header.
juce::String FamilyIrChannelDataFillStrategy::getGroupDisplayName (const juce::String& key)
{
    const auto* entry = entryOf (key);
    return entry != nullptr ? juce::String (entry->groupName) : key;
}

// "Brenn Cab2_AL90_X" has the set "AL90" and gets "A90". An unlisted set is its own prefix, and a
// name without a set gets none.
juce::String FamilyIrChannelDataFillStrategy::getIrNamePrefix (const juce::String& ir)
{
    const auto speakerSet = speakerSetOf (ir);
    const auto* entry = entryOf (speakerSet);
    return entry != nullptr ? juce::String (entry->prefix) : speakerSet;
}

//==============================================================================
const std::vector<FamilyIrChannelDataFillStrategy::Entry>& BrennIrChannelDataFillStrategy::getTable()
{
    // Built on the first call and kept until the program ends, which keeps entry pointers valid.
    // The first field must equal the text cut from the IR name; the other two are only shown.
    static const std::vector<Entry> entries { { "GR25", "Greenleaf 25", "GL25" },
                                              { "VN30", "Vintner 30", "VN30" },
                                              { "AL90", "Alnico Ninety", "A90" },
                                              { "MIX", "Greenleaf and Vintner", "MIX" } };
    return entries;
}
// Must stay the text that createIrChannelDataFillStrategy looks for: without the word in a name,
// numberedKeyOf falls back to the name's first characters.
const char* BrennIrChannelDataFillStrategy::word() const { return "Brenn Cab"; }
const char* BrennIrChannelDataFillStrategy::logLead() const { return "Brenn strategy: adding cab IR to channel list: "; }
const char* BrennIrChannelDataFillStrategy::logKeyName() const { return " - brennCabKeyWithNumber : "; }

const std::vector<FamilyIrChannelDataFillStrategy::Entry>& QuessaIrChannelDataFillStrategy::getTable()
{
    static const std::vector<Entry> entries { { "C12", "Cobalt Twelve", "C12" },
                                              { "J10", "Jade Ten", "J10" },
                                              { "P12", "Pearl Twelve", "P12" },
                                              { "Q15", "Quarry Fifteen", "Q15" } };
    return entries;
}
const char* QuessaIrChannelDataFillStrategy::word() const { return "Quessa Cab"; }
const char* QuessaIrChannelDataFillStrategy::logLead() const { return "Quessa strategy: adding cab IR to channel list: "; }
const char* QuessaIrChannelDataFillStrategy::logKeyName() const { return " - quessaCabKeyWithNumber : "; }
} // namespace velmo::malvor::common
