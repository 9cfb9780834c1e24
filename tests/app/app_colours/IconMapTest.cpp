// The generic icons the build takes from the icon package by the table in
// Product/Resources/icons/iconMap.tsv: every row names an icon the package has, and each
// embedded file loads as a drawable with its colour written in.
#include "Product/Resources/ApplicationResources.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/LayoutImages.h"

#include <gtest/gtest.h>

namespace
{
struct IconRow
{
    juce::String name, icon, style, colour;
    int size = 0;
};

std::vector<IconRow> iconRows()
{
    juce::StringArray lines;
    lines.addLines (malvor::test::sourceRoot().getChildFile ("Product/Resources/icons/iconMap.tsv").loadFileAsString());
    std::vector<IconRow> rows;
    for (const auto& line : lines)
    {
        if (line.isEmpty() || line.startsWith ("#"))
            continue;
        const auto fields = juce::StringArray::fromTokens (line, "\t", {});
        if (fields.size() == 5)
            rows.push_back ({ fields[0], fields[1], fields[2], fields[3], fields[4].getIntValue() });
        else
            ADD_FAILURE() << "a row without five fields: " << line;
    }
    return rows;
}

TEST (IconMap, EveryRowNamesAnIconAndItsBuiltFileLoadsWithItsColour)
{
    auto* resources = velmo::data::Resources::getInstance();
    resources->addNamedResourceFunction (velmo::malvor::getApplicationResource);
    const auto rows = iconRows();
    ASSERT_GE (rows.size(), 3u);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        EXPECT_TRUE (row.style == "outline" || row.style == "filled");
        const auto svg = resources->getResource (row.name).toString();
        ASSERT_TRUE (svg.contains ("<svg")) << "not embedded";
        EXPECT_FALSE (svg.contains ("currentColor"));
        EXPECT_TRUE (svg.containsIgnoreCase ("#" + row.colour.substring (2))) << svg;
        EXPECT_TRUE (svg.contains ("width=\"" + juce::String (row.size) + "\""));

        auto drawable = velmo::layout::getDrawable (row.name);
        ASSERT_NE (drawable, nullptr);
        EXPECT_GT (drawable->getDrawableBounds().getWidth(), 0.0f);
    }

    // Three rows of the table as the toasts use them.
    std::map<juce::String, juce::String> colours;
    for (const auto& row : rows)
        colours[row.name] = row.icon + " " + row.colour;
    EXPECT_EQ (colours["toast_dismiss.svg"], "x FFFFFFFF");
    EXPECT_EQ (colours["toast_dismiss_warn.svg"], "x FF000000");
    EXPECT_EQ (colours["settingsCloseOff.svg"], "x FF000000");

    EXPECT_TRUE (resources->getResource ("tabler-icons-LICENSE.txt").toString().contains ("MIT License"));
}
} // namespace
