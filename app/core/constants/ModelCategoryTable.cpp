/*
 * Owns the single category map, fills it on the first build call and hands it out read-only. The
 * builder and the getter reach the map through one accessor, so they share the same object. The
 * header's inline variable runs the builder during static initialisation; a getter call made
 * before that sees an empty map, since the getter does not build.
 */
#include "app/core/constants/ModelCategoryTable.h"

namespace velmo::malvor
{
namespace
{
std::map<int, CategoryInfo>& categories()
{
    // A function-local static is constructed on first use, so the builder can run during static
    // initialisation without depending on the order in which other globals are set up.
    static std::map<int, CategoryInfo> table;
    return table;
}
} // namespace

const std::map<int, CategoryInfo>& getModelCategories()
{
    return categories();
}

void buildModelCategoryTable()
{
    auto& table = categories();
    // A repeated call leaves the rows, and references to them, untouched.
    if (! table.empty())
        return;

    const auto names = [] (std::initializer_list<const char*> list)
    {
        juce::StringArray result;
        for (auto* name : list)
            result.add (name);
        return result;
    };

    // The empty list means that row 0 collects no catalogue group.
    table[0] = { "PLUGINS", "plugin", "comp", "agreen", "N0", {} };
    table[1] = { "AMP", "amp", "amp", "hred", "N100", names ({ "Guitar Amplifier", "Bass Amplifier" }) };
    table[2] = { "VELMO CAPTURE", "capture", "N100", "N30", "N0", names ({ "Velmo Capture" }) };
    table[3] = { "CAB", "cab", "cab", "fpurple", "N100",
                 names ({ "Cabsim Guitar (M)", "Cabsim Guitar (ST)", "Cabsim Bass (M)", "Cabsim Bass (ST)" }) };
    table[4] = { "OVERDRIVE", "overdrive", "dist", "gorange", "N0", names ({ "Guitar Overdrive", "Bass Overdrive" }) };
    table[5] = { "DELAY", "delay", "delay", "etron", "N0", names ({ "Delay" }) };
    table[6] = { "REVERB", "reverb", "delay", "etron", "N0", names ({ "Reverb" }) };
    table[7] = { "COMPRESSOR", "compressor", "comp", "agreen", "N0", names ({ "Compressor" }) };
    table[8] = { "PITCH", "pitch", "pitch", "cyello", "N0", names ({ "Pitch" }) };
    table[9] = { "MODULATION", "modulation", "modulation", "bblue", "N100", names ({ "Modulation" }) };
    table[10] = { "MORPH", "morph", "N80", "N30", "N0", names ({ "Morph" }) };
    table[11] = { "SYNTH", "synth", "N80", "N30", "N0", names ({ "Synth" }) };
    table[12] = { "FILTER", "filter", "filter", "bblue", "N0", names ({ "Filter" }) };
    table[13] = { "EQ", "eq", "eq", "bblue", "N0", names ({ "Equalizer" }) };
    // Group names are compared exactly, so "IRLoaders" has no space although the row's own name is
    // "IR LOADER".
    table[14] = { "IR LOADER", "ir", "cab", "fpurple", "N100", names ({ "IRLoaders" }) };
    table[15] = { "WAH", "wah", "N80", "N30", "N0", names ({ "Wah" }) };
    table[16] = { "FX LOOP", "fxLoop", "N80", "N30", "N0", names ({ "FX Loop" }) };
    table[17] = { "LOOPER", "looper", "amp", "hred", "N100", names ({ "Loopers" }) };
    table[18] = { "UTILITY", "utility", "N80", "N30", "N0", names ({ "Utility" }) };
}
} // namespace velmo::malvor
