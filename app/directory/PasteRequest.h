#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace velmo::malvor::common
{
/** The file request a paste becomes; kind 0 sends nothing. */
struct PasteRequest
{
    enum Kind : std::uint8_t
    {
        none = 0,
        copy = 1,
        move = 2,
        swap = 3
    };

    std::uint8_t kind = none;
    int fileType = -1;
    juce::String sourceFolderKey;
    juce::String targetFolderKey;
    juce::StringArray keys;
    std::vector<int> positions;
    bool factory = false;
    /** With both set, a copy sends its entries without positions. */
    bool positionFlags[2] = { false, false };
    /** The items move out of the section's downloads folder. */
    bool downloads = false;
    bool pluginFlags[2] = { false, false };
};
} // namespace velmo::malvor::common
