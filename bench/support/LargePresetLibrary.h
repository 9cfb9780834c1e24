#pragma once
// The large presets library the library benchmarks load: setlists "Setlist 0" onwards under
// "/media/p4/Presets", each of presets "Preset <setlist>-<slot>" in slots 0 onwards.
#include "support/simulated_unit/SimulatedUnitLibrary.h"

#include <juce_core/juce_core.h>

namespace malvor::bench
{
inline juce::String largeLibrarySetlistKey (int n) { return "/media/p4/Presets/Setlist " + juce::String (n); }

inline void addLargePresetLibrary (malvor::test::SimulatedUnitLibrary& library, int setlists, int presetsPerSetlist)
{
    for (int s = 0; s < setlists; ++s)
    {
        malvor_protobuf_v2::FolderInfo folder;
        folder.set_key (largeLibrarySetlistKey (s).toStdString());
        folder.set_name (("Setlist " + juce::String (s)).toStdString());
        folder.set_parent_key ("presets");
        for (int i = 0; i < presetsPerSetlist; ++i)
        {
            const auto name = "Preset " + std::to_string (s) + "-" + std::to_string (i);
            *folder.add_files() = malvor::test::SimulatedUnitLibrary::product (largeLibrarySetlistKey (s).toStdString() + "/" + name + ".pb", name, i);
        }
        library.addFolder (malvor::test::SimulatedUnitLibrary::presets, folder);
    }
}
} // namespace malvor::bench
