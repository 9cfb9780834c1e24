#pragma once
// The layout benches' document of views three deep: a root, 10 groups of 9 rows, and the
// rest leaves spread over the rows, each view with a name, the "plain" style and bounds.

#include <juce_gui_basics/juce_gui_basics.h>

namespace malvor::bench
{
constexpr int groups = 10, rowsPerGroup = 9;

/** How many leaves each of the 90 rows holds so that the document has `total` views: the
    root, 10 groups, 90 rows and the rest leaves. */
inline int leavesOfRow (int total, int row)
{
    const int leaves = total - 1 - groups - groups * rowsPerGroup;
    const int rows = groups * rowsPerGroup;
    return leaves / rows + (row < leaves % rows ? 1 : 0);
}

inline juce::Rectangle<int> groupBounds (int g) { return { 0, g * 50, 785, 50 }; }
inline juce::Rectangle<int> rowBounds (int r) { return { r * 80, 0, 80, 50 }; }
inline juce::Rectangle<int> leafBounds (int l) { return { (l % 8) * 10, (l / 8) * 5, 10, 5 }; }

inline juce::String boundsText (juce::Rectangle<int> r)
{
    return "rx:" + juce::String (r.getX()) + "px, ry:" + juce::String (r.getY()) + "px, w:" + juce::String (r.getWidth())
           + "px, h:" + juce::String (r.getHeight()) + "px";
}

inline juce::ValueTree view (const juce::String& name, juce::Rectangle<int> bounds)
{
    juce::ValueTree v ("view");
    v.setProperty ("name", name, nullptr);
    v.setProperty ("styleName", "plain", nullptr);
    v.setProperty ("bounds", boundsText (bounds), nullptr);
    return v;
}

inline juce::ValueTree makeDocument (int total)
{
    auto root = view ("root", { 0, 0, 785, 513 });
    juce::ValueTree rootChildren ("subviews");
    int row = 0;
    for (int g = 0; g < groups; ++g)
    {
        auto group = view ("g" + juce::String (g), groupBounds (g));
        juce::ValueTree groupChildren ("subviews");
        for (int r = 0; r < rowsPerGroup; ++r, ++row)
        {
            auto rowView = view ("r" + juce::String (row), rowBounds (r));
            juce::ValueTree rowChildren ("subviews");
            for (int l = 0; l < leavesOfRow (total, row); ++l)
                rowChildren.appendChild (view ("l" + juce::String (row) + "_" + juce::String (l), leafBounds (l)), nullptr);
            rowView.appendChild (rowChildren, nullptr);
            groupChildren.appendChild (rowView, nullptr);
        }
        group.appendChild (groupChildren, nullptr);
        rootChildren.appendChild (group, nullptr);
    }
    root.appendChild (rootChildren, nullptr);
    juce::ValueTree layout ("layout");
    layout.appendChild (root, nullptr);
    return layout;
}

inline int countViews (const juce::ValueTree& node)
{
    int n = node.getType() == juce::Identifier ("view") ? 1 : 0;
    for (const auto& child : node)
        n += countViews (child);
    return n;
}

} // namespace malvor::bench
