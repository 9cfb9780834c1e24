// Which stock IRs a cabinet channel's menu lists, how it groups them and what its IR button puts
// in brackets, by the words in the name of the IR the channel plays.
#include "app/ui/panels/cabsim/BrennIrChannelDataFillStrategy.h"
#include "app/ui/panels/cabsim/DefaultIrChannelDataFillStrategy.h"
#include "app/ui/panels/cabsim/QuessaIrChannelDataFillStrategy.h"
#include "support/LogCapture.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyTypeString.h"

#include <gtest/gtest.h>

using namespace velmo::malvor::common;

namespace
{
using Items = IrChannelDataFillStrategy::Items;

// Makes an IR item with the same text as name and key. Both properties are put in the definition
// before the node is built on it, so that the two sets find them declared.
std::shared_ptr<velmo::mvc::ModelNode> ir (const juce::String& name)
{
    auto definition = std::make_shared<velmo::mvc::ModelDefinition>();
    definition->setPropertyDefinition ("name", velmo::mvc::PropertyTypeString::createDefinition (""));
    definition->setPropertyDefinition ("key", velmo::mvc::PropertyTypeString::createDefinition (""));
    auto node = std::make_shared<velmo::mvc::ModelNode> (definition);
    node->set ("name", name);
    node->set ("key", name);
    return node;
}

Items irs (const juce::StringArray& names)
{
    Items made;
    for (const auto& name : names)
        made.push_back (ir (name));
    return made;
}

/** The list as "key: name, name | key: ...". */
juce::String shown (const IrChannelDataFillStrategy::ChannelList& list)
{
    // Keeps the order in which the list yields its groups, so the expected strings check grouping
    // and order at once. A group with an empty key shows as a leading ": ", which is how one
    // unnamed group differs from an empty list, shown as "".
    juce::StringArray groups;
    for (const auto& [key, items] : list)
    {
        juce::StringArray names;
        for (const auto& item : items)
            names.add (IrChannelDataFillStrategy::nameOf (item));
        groups.add (key + ": " + names.joinIntoString (", "));
    }
    return groups.joinIntoString (" | ");
}
} // namespace

TEST (IrChannelDataFillStrategy, TheFamilyWordsOfTheIrChooseTheStrategy)
{
    struct Case
    {
        const char* ir;
        const std::type_info& strategy;
    };
    // The first and fourth names share the ending "Green 25" but get different strategies, because
    // the family word decides and not the speaker's name. In the third both words occur and the
    // Quessa one stands first in the text, yet Brenn is taken.
    const Case cases[] = {
        { "Brenn Cab2_GR25_Green 25", typeid (BrennIrChannelDataFillStrategy) },
        { "Quessa Cab1_C12_Dyn", typeid (QuessaIrChannelDataFillStrategy) },
        { "Quessa Cab1_Brenn Cab1_x", typeid (BrennIrChannelDataFillStrategy) }, // Brenn first
        { "A_B_Green 25", typeid (DefaultIrChannelDataFillStrategy) },
        { "", typeid (DefaultIrChannelDataFillStrategy) },
    };
    for (const auto& c : cases)
    {
        auto made = createIrChannelDataFillStrategy (c.ir);
        ASSERT_NE (made, nullptr);
        // typeid on the dereferenced pointer gives the object's own class and compares it exactly,
        // so a class derived from the expected one would fail. The null check above has to come
        // first, since typeid of a dereferenced null pointer throws.
        EXPECT_EQ (typeid (*made), c.strategy) << c.ir;
    }
}

TEST (IrChannelDataFillStrategy, TheDefaultListsTheIrsOfTheSameCabinetInOneGroupWithoutHeader)
{
    const malvor::test::LogCapture log;
    DefaultIrChannelDataFillStrategy strategy;
    // Starts with a group left from an earlier fill. The first case's expected text has no "old"
    // in it, which shows that a fill replaces what the list held; the later cases reuse the same
    // list for the same reason.
    IrChannelDataFillStrategy::ChannelList list { { "old", irs ({ "stale" }) } };
    struct Case
    {
        const char* current;
        juce::StringArray items;
        const char* expected;
    };
    // Names are split at "_" and the second token is compared: "A_CAB1_X" gives CAB1, which
    // "1_CAB1_Green" and "3_CAB1_Blue" share and "2_CAB2_Vint" does not. With no items at all the
    // unnamed group is still made, hence ": ".
    const Case cases[] = {
        { "A_CAB1_X", { "1_CAB1_Green", "2_CAB2_Vint", "3_CAB1_Blue" }, ": 1_CAB1_Green, 3_CAB1_Blue" },
        { "A_CAB1_X", {}, ": " },
        // No second token: the names without one (or with an empty one).
        { "Plain", { "Solo", "A__B", "A_CAB1_C" }, ": Solo, A__B" },
    };
    for (const auto& c : cases)
    {
        strategy.fillChannelList (list, irs (c.items), c.current);
        EXPECT_EQ (shown (list), c.expected) << c.current;
    }
    // Only the first case adds this IR, so the line is in the log once for the whole loop.
    EXPECT_EQ (log.count ("default strategy: adding cab IR to channel list: 3_CAB1_Blue - token[1] : CAB1"), 1);
    EXPECT_EQ (strategy.getGroupDisplayName ("any"), "any");
    EXPECT_EQ (strategy.getIrNamePrefix ("A_B_Green 25"), "");
}

TEST (IrChannelDataFillStrategy, AFamilyGroupsTheNumberedCabinetsIrsBySpeakerSetAndNamesThemFromItsTable)
{
    const malvor::test::LogCapture log;
    BrennIrChannelDataFillStrategy brenn;
    IrChannelDataFillStrategy::ChannelList list;
    // The current IR gives just its numbered cabinet, "Brenn Cab2". Its speaker set, GR25, does
    // not narrow the list, so the VN30 item is listed too, in a group of its own.
    brenn.fillChannelList (list,
                           irs ({ "Brenn Cab2_VN30_Ribbon", "Brenn Cab2_GR25_Green 25", "Brenn Cab1_GR25_Other", "Brenn Cab2_Lone",
                                  "Brenn Cab2_GR25_Dyn" }),
                           "Brenn Cab2_GR25_SM");
    // Groups in key order, items in their order; cabinet 1 left out; no "_" after the key: no speaker set.
    EXPECT_EQ (shown (list), ": Brenn Cab2_Lone | GR25: Brenn Cab2_GR25_Green 25, Brenn Cab2_GR25_Dyn | VN30: Brenn Cab2_VN30_Ribbon");
    EXPECT_EQ (log.count ("Brenn strategy: adding cab IR to channel list: Brenn Cab2_VN30_Ribbon - brennCabKeyWithNumber : Brenn Cab2"
                          " - speaker set = VN30"),
               1);

    struct Case
    {
        // A reference to the base class lets one table drive both families through the same three
        // calls.
        FamilyIrChannelDataFillStrategy& strategy;
        const char* text;
        const char* numberedKey;
        const char* speakerSet;
        const char* prefix;
    };
    QuessaIrChannelDataFillStrategy quessa;
    // In the first row the key is the family word and its digit, ten characters. The "_" after it
    // is skipped and the text up to the next "_" is the set, GR25, which the table turns into
    // GL25. In the row without the word, nine characters make the key, "NoFamilyW"; the tenth,
    // "o", is skipped as the "_" would be, and "rdHere" remains.
    const Case cases[] = {
        { brenn, "Brenn Cab2_GR25_Green 25", "Brenn Cab2", "GR25", "GL25" },
        { brenn, "x_Brenn Cab1_y_Brenn Cab3_ZZ_Name", "Brenn Cab3", "ZZ", "ZZ" }, // the last family word counts; unknown sets name themselves
        // Without the word: its length of leading characters stands for the key.
        { brenn, "NoFamilyWordHere_x", "NoFamilyW", "rdHere", "rdHere" },
        { brenn, "Brenn Cab4_", "Brenn Cab4", "", "" },
        { quessa, "Quessa Cab1_J10_Dyn", "Quessa Cab1", "J10", "J10" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.strategy.numberedKeyOf (c.text), c.numberedKey) << c.text;
        EXPECT_EQ (c.strategy.speakerSetOf (c.text), c.speakerSet) << c.text;
        EXPECT_EQ (c.strategy.getIrNamePrefix (c.text), c.prefix) << c.text;
    }
    // The table holds two texts for a set: this long one for the group's header and the short
    // prefix, GL25, checked above. A set missing from the table is returned as it came in, as "XX"
    // shows.
    EXPECT_EQ (brenn.getGroupDisplayName ("GR25"), "Greenleaf 25");
    EXPECT_EQ (quessa.getGroupDisplayName ("Q15"), "Quarry Fifteen");
    EXPECT_EQ (brenn.getGroupDisplayName ("XX"), "XX");
    // The loop goes over addresses because a braced list cannot hold references, and copying the
    // tables would serve no purpose.
    for (const auto* table : { &BrennIrChannelDataFillStrategy::getTable(), &QuessaIrChannelDataFillStrategy::getTable() })
        EXPECT_EQ (table->size(), 4u);
}
