#pragma once
// The document one plug-in preset is converted into before it is written as the unit's preset:
// the "preset" root ("name", "author_name"), the "tags" tree, four rows of models, the layout
// template the conversion chose, the footswitch assignments and the tempo model.

#include "app/conversion/ConvertedChain.h"

#include <map>
#include <optional>
#include <utility>

namespace velmo::malvor::common
{
class ConvertedPreset
{
public:
    static constexpr int rowCount = 4;

    /** A chosen layout: the mapping document's "template" and its "devices" child. */
    struct Layout
    {
        juce::ValueTree layoutTemplate;
        juce::ValueTree devices;
    };

    /** The stomp indexes (0 to 7 for A to H, -1 none) of one grid position. */
    struct StompAssignment
    {
        int primary = -1;
        int secondary = -1;

        bool operator== (const StompAssignment&) const = default;
    };

    /** By (row, column), ordered by row, then column. */
    using StompAssignments = std::map<std::pair<int, int>, StompAssignment>;

    ConvertedPreset();

    ConvertedChain& getChain (int row) { return *chains[(size_t) row]; }
    const ConvertedChain& getChain (int row) const { return *chains[(size_t) row]; }

    juce::ValueTree root;
    juce::ValueTree tags;
    juce::ValueTree chainsTree;
    std::optional<Layout> layout;
    StompAssignments stompAssignments;
    /** The preset's tempo model, the root's child after the "chains" tree. */
    ConvertedModel tempo;

private:
    std::array<std::unique_ptr<ConvertedChain>, rowCount> chains;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConvertedPreset)
};
} // namespace velmo::malvor::common
