// docs/SCREENS.md lists the style keys each framework widget reads, with their defaults. Each
// widget is built here with an empty style, skinned and painted while every key it reads is
// noted; the table must hold exactly those rows. MALVOR_PRINT_STYLE_KEYS=1 prints the rows.
// A program of its own: it registers every framework layout type, which other style tests
// must not see.
#include "support/LayoutTrees.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include "velmo_layout/Factory.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/Tree.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>

namespace malvor::test
{
namespace
{
// Every widget type of the framework that paints from its style. webView is left out: it is
// the system's web engine and reads no key.
const char* const widgetTypes[] = {
    "view", "baseView", "flexContainer", "scrollView", "statefulView", "dragAndDropView", "dragAndDropFileTarget",
    "gridPanel", "mask", "placeHolder", "activityIndicator", "drawableImage", "interchangeableDrawableImage", "image",
    "imageSequence", "opacityModulatedMeter", "multiTextLabel", "drawableLed", "meter", "barMeter", "ellipseMeter",
    "tuner", "liveTuner", "metronomeStepView", "analyzerDisplay", "autoView", "textLabel", "autoTextLabel",
    "threeWaySwitch", "listBox", "switch", "comboBox", "knob", "rotaryFilmStripKnob", "drawableKnob", "slider",
    "imageSlider", "threeWayImageSwitch", "tickSlider", "twoToneSlider", "archSlider", "voiceSlider", "textEditor",
    "numberEditor", "drawableButton", "drawableSwitch", "imageButton", "textButton", "textIconButton",
    "fourWayPushPullImageButton", "graph", "graphGrid", "GraphicalEQ", "graphLabels", "graphSlider", "graphBarSlider",
    "treeView",
};

using Rows = std::map<juce::String, std::map<juce::String, juce::String>>; // type -> key -> default

/** The rows of the "Style keys" table: | `type` | `key` | default |. */
Rows documentedRows()
{
    const auto text = sourceRoot().getChildFile ("docs/SCREENS.md").loadFileAsString();
    Rows rows;
    bool inTable = false;
    for (const auto& line : juce::StringArray::fromLines (text))
    {
        if (line.startsWith ("## "))
            inTable = line.contains ("Style keys");
        if (! inTable || ! line.startsWith ("| `"))
            continue;
        auto cells = juce::StringArray::fromTokens (line, "|", "");
        cells.trim();
        cells.removeEmptyStrings (false);
        if (cells.size() < 3)
            continue;
        const auto unquote = [] (const juce::String& cell) { return cell.trim().unquoted().removeCharacters ("`"); };
        rows[unquote (cells[0])][unquote (cells[1])] = cells[2] == "(none)" ? juce::String() : unquote (cells[2]);
    }
    return rows;
}

/** The keys the type reads while it is built, skinned and painted in its normal state. */
std::map<juce::String, juce::String> keysReadBy (const juce::String& type)
{
    juce::Component rootView, parent;
    rootView.setBounds (0, 0, 1000, 800);
    parent.setBounds (0, 0, 400, 300);
    velmo::layout::Factory factory { rootView };
    factory.getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(<skins name="Skins"><skin name="Default" defaultSkin="true">
        <colourPalette><colours/><defaultColours/></colourPalette><styles><)" + type + R"( name="plain"/></styles></skin></skins>)"));

    std::map<juce::String, juce::String> read;
    velmo::layout::ComponentStyle::setKeyReadRecorder ([&read] (const juce::String& key, const juce::String& defaultText)
    {
        if (auto found = read.find (key); found == read.end() || found->second.isEmpty())
            read[key] = defaultText;
    });

    {
        auto tree = loadTreeInto (parent, "styleKeys.xml", factory, nullptr, juce::ValueTree::fromXml (
            "<layout><" + type + R"( name="widget" styleName="plain" bounds="x:0px, y:0px, w:160px, h:60px"/></layout>)"));
        if (auto widget = tree != nullptr ? tree->findComponent ("widget") : nullptr)
        {
            juce::Image canvas (juce::Image::ARGB, 200, 100, true);
            juce::Graphics g (canvas);
            widget->paintEntireComponent (g, true);
        }
    }

    velmo::layout::ComponentStyle::setKeyReadRecorder ({});
    return read;
}
} // namespace

TEST (StyleKeysDocument, TheTableHoldsTheKeysEveryWidgetReads)
{
    velmo::layout::registerFrameworkLayoutTypes();
    LogCapture log; // widgets without pictures log their missing files
    const auto documented = documentedRows();
    const bool print = juce::SystemStats::getEnvironmentVariable ("MALVOR_PRINT_STYLE_KEYS", {}).isNotEmpty();

    for (const auto* type : widgetTypes)
    {
        SCOPED_TRACE (type);
        const auto read = keysReadBy (type);

        if (print)
            for (const auto& [key, defaultText] : read)
                std::cout << "| `" << type << "` | `" << key << "` | "
                          << (defaultText.isEmpty() ? juce::String ("(none)") : "`" + defaultText + "`") << " |\n";

        const auto found = documented.find (type);
        const std::map<juce::String, juce::String> none;
        const auto& rows = found != documented.end() ? found->second : none;

        for (const auto& [key, defaultText] : read)
        {
            const auto row = rows.find (key);
            if (row == rows.end())
                ADD_FAILURE() << "SCREENS.md lacks " << type << " " << key << " (default \"" << defaultText << "\")";
            else
                EXPECT_EQ (row->second, defaultText) << type << " " << key;
        }
        for (const auto& [key, defaultText] : rows)
            EXPECT_TRUE (read.count (key) != 0) << "SCREENS.md lists " << type << " " << key << ", which it does not read";
    }

    for (const auto& [type, rows] : documented)
        EXPECT_TRUE (std::find_if (std::begin (widgetTypes), std::end (widgetTypes), [&] (const char* t) { return type == t; })
                     != std::end (widgetTypes))
            << "SCREENS.md lists the keys of " << type << ", which this check does not build";
}
} // namespace malvor::test
