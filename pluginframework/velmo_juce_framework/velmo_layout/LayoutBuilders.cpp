/*
 * Tells whether a layout type name is in a fixed list, by exact and case-sensitive match.
 */
#include "velmo_layout/LayoutBuilders.h"

namespace velmo::layout
{
bool setupAcceptsDerivedClasses (const juce::String& typeName)
{
    // Built on the first call and kept, so later calls only search: "view" matches, "View" does
    // not.
    static const juce::StringArray names { "baseView", "view", "treeView", "autoView", "textLabel", "voiceSliderContainer",
                                           "textEditor", "imageButton", "graph", "graphSlider", "graphBarSlider",
                                           "drawableGraphSlider", "activityHighlightedSignal", "waveformSignal",
                                           "dualSignalWaveform", "amplifierVisualisation", "amplifierVisualisationHandle" };
    return names.contains (typeName);
}
} // namespace velmo::layout
