// Cost of reading a skins document of the application's size: parse the XML into a tree,
// resolve its base document and skin inheritance, read every style, then hand 2,000 styles
// to components (look up and clone) - against parsing the same XML into a juce::ValueTree
// alone. The generated document has 1,156 styles of 87 types, 160 of which extend an earlier
// style, a palette of 55 colours with default colour maps for 69 types (477 entries), and one
// base document of six image styles.

#include "velmo_core/data/Resources.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/StyleFactory.h"

#include <benchmark/benchmark.h>

#include <array>
#include <set>
#include <utility>
#include <vector>

namespace
{
// The six most frequent types with their counts, then 81 more types sharing the rest.
constexpr std::array<std::pair<const char*, int>, 6> frequentTypes { {
    { "drawableImage", 238 }, { "drawableButton", 204 }, { "textLabel", 122 },
    { "textButton", 107 }, { "view", 94 }, { "malvorMenuItem", 90 },
} };

// With the six frequent types these make 87 distinct names. setUp registers a style type for each,
// and "image" has to be among them because the base document's six styles are of that type. A
// repeated name would bring the type count in BM_ResolveSkinsAndClone below 87.
constexpr std::array<const char*, 81> otherTypes {
    "activityHighlightedSignal", "activityIndicator", "amplifierFilterNode", "amplifierVisualisation",
    "analyzerDisplay", "archSlider", "autoTextLabel", "autoView", "backupBrowser", "barMeter", "baseView",
    "comboBox", "deviceBrowser", "directoryBankBrowser", "directoryBrowser", "directoryEntryBrowser",
    "dragAndDropFileTarget", "dragAndDropTargetView", "dragAndDropView", "drawableGraphSlider", "drawableKnob",
    "drawableLed", "drawableSwitch", "drawbarSlider", "dualSignalWaveform", "ellipseMeter", "eqGraph",
    "eqResponse", "expAssignmentMarker", "expressionBrowser", "filterNode", "flexContainer", "graph",
    "graphBarSlider", "graphCurve", "graphGrid", "graphLabels", "graphRegion", "graphSlider", "grid",
    "gridPanel", "image", "imageButton", "imageSequence", "imageSlider", "ioBrowser", "knob", "listBox",
    "liveTuner", "looperProgressBar", "malvorMenuSectionText", "malvorNameTextEditor", "mask",
    "masterVolumeKnob", "menu", "meter", "metronomeStepView", "multiTextLabel", "multiTextLabelItem",
    "numberEditor", "octaveSlider", "patternTremoloSteps", "placeHolder", "progressBar", "quickScroll",
    "rotaryFilmStripKnob", "scrollView", "slider", "statedProgressBar", "statefulView", "subGraph", "switch",
    "textEditor", "textIconButton", "threeWaySwitch", "tickSlider", "tooltipWindow", "topBarButton",
    "treeView", "tuner", "webView",
};

// Each name becomes an attribute of the colours element, so it must be a legal XML name and occur
// once. The values follow from the position and not from the name: "transparent", at index 38,
// gets the opaque grey FF989898.
constexpr std::array<const char*, 55> paletteNames {
    "N0", "N10", "N20", "N25", "N30", "N30_semitransparent", "N34", "N40", "N45", "N50", "N60", "N70", "N80",
    "N90", "N94", "N96", "N100", "N100_semitransparent", "editHighlight", "comp", "success", "delay", "filter",
    "eq", "modulation", "cab", "synth", "monosynth", "amp", "errors", "dist", "doubler", "looper", "pitch",
    "actionRequired", "cta", "cta_hover", "cta_pressed", "transparent", "agreen", "bblue", "cyello", "dpink",
    "etron", "fpurple", "gorange", "hred", "modalOverlay", "eqAlpha10", "whiteAlpha10", "toastCritical",
    "toastCriticalHover", "hoverDarken", "spinnerModalOverlay", "fwUpdaterModalOverlay",
};

// Must equal the sum of the counts in generate: 855 from the six frequent types plus 301 from the
// others. With a smaller sum the loop that writes the styles would run out of types and never end;
// with a larger one it would stop early.
constexpr int styleCount = 1156;
constexpr int extendCount = 160;
constexpr int cloneCount = 2000;
// Names both the document in the extend attribute and the file setUp writes, so the two have to
// stay one constant.
const juce::String baseDocumentName ("benchApplicationStyles.xml");

// A position in types is also a position in generate's counts, so both lists take the frequent
// types first.
struct Generated
{
    juce::String xml;
    std::vector<std::pair<juce::Identifier, juce::String>> styles; // every (type, name) the skin should hold
    std::vector<juce::Identifier> types;
};

// Eight upper-case digits, alpha first: 0xff0c0c0c gives FF0C0C0C. The padding keeps the leading
// zeros of a value with a low alpha.
juce::String hex (juce::uint32 value) { return juce::String::toHexString ((int) value).paddedLeft ('0', 8).toUpperCase(); }

// Nothing here is random: each choice follows from an index or a running total, so each run
// measures the same text.
Generated generate()
{
    Generated g;
    for (const auto& [type, count] : frequentTypes)
        g.types.emplace_back (type);
    for (const auto* type : otherTypes)
        g.types.emplace_back (type);

    // Styles per type: the six counts above, then 301 spread over the other 81 types.
    std::vector<int> counts;
    for (const auto& entry : frequentTypes)
        counts.push_back (entry.second);
    // 58 types of four styles and 23 of three: 232 + 69 = 301.
    for (size_t i = 0; i < otherTypes.size(); ++i)
        counts.push_back (i < 58 ? 4 : 3);

    juce::MemoryOutputStream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skins name=\"Skins\" extend=\"" << baseDocumentName << "\">\n"
        << "  <skin name=\"Default\" defaultSkin=\"true\">\n    <colourPalette fallbackColour=\"FFFFFFFF\">\n      <colours";
    // Greys in steps of four per channel, from FF000000 to FFD8D8D8 at index 54. The channels do
    // not carry into each other as long as there are at most 64 names (63 * 4 = 252).
    for (size_t i = 0; i < paletteNames.size(); ++i)
        xml << " " << paletteNames[i] << "=\"" << hex (0xff000000u | (juce::uint32) (i * 0x040404u)) << "\"";
    xml << "/>\n      <defaultColours>\n";

    // 69 types with default colour maps: 63 of seven entries, six of six (477), five of them hex.
    int hexLeft = 5;
    for (size_t t = 0; t < 69; ++t)
    {
        xml << "        <" << g.types[t].toString();
        const int entries = t < 63 ? 7 : 6;
        // The names are taken in palette order, seven further on for each type, and wrap at the
        // end: type 7 starts at index 49 and its seventh entry is index 0 again.
        for (int e = 0; e < entries; ++e)
        {
            xml << " colour" << e << "=\"";
            // Only a seventh entry can be hex, at type indices 0, 12, 24, 36 and 48. Index 60 fits
            // the pattern too, but hexLeft is zero by then, which keeps the number at five.
            if (e == 6 && hexLeft > 0 && t % 12 == 0)
            {
                xml << "80000000";
                --hexLeft;
            }
            else
                xml << paletteNames[(t * 7 + (size_t) e) % paletteNames.size()];
            xml << "\"";
        }
        xml << "/>\n";
    }
    xml << "      </defaultColours>\n    </colourPalette>\n    <styles>\n";

    // Styles, type by type in rounds so that types interleave as in a hand-written document.
    std::vector<int> written (counts.size(), 0);
    int total = 0, extends = 0;
    while (total < styleCount)
    {
        // One round writes one style of each type that has some left. The first three rounds cover
        // all 87 types; after the fourth only frequent types remain, and at the end drawableImage
        // alone.
        for (size_t t = 0; t < counts.size() && total < styleCount; ++t)
        {
            if (written[t] >= counts[t])
                continue;
            const auto& type = g.types[t].toString();
            const auto name = type + "Style" + juce::String (written[t]);
            xml << "      <" << type << " name=\"" << name << "\"";

            // A style can extend one of its own type only once one has been written, which holds
            // from total 87, the start of the second round. From there to 1155 there are 179
            // totals with remainder 3; the cap ends the extending after total 1041, at exactly
            // 160.
            const bool extend = written[t] > 0 && extends < extendCount && total % 6 == 3;
            if (extend)
            {
                // Half a style's own number names an earlier style of the same type, so there are
                // no cycles and no forward references. At total 87 drawableImageStyle1 extends
                // drawableImageStyle0; at total 261 drawableImageStyle3 extends
                // drawableImageStyle1, so inheritance also runs in chains.
                xml << " extend=\"" << type << "Style" << juce::String (written[t] / 2) << "\" fontHeight=\""
                    << (10 + total % 8) << "\"/>\n";
                ++extends;
            }
            else
            {
                xml << " fontName=\"IBMPlexSans-Medium.ttf\" fontHeight=\"" << (10 + total % 8)
                    << "\" justification=\"centredLeft\" margin=\"4,8,4,8\" cornerSize=\"" << (total % 5)
                    << "\" mouseCursor=\"normal\"";
                // 226 styles get colours of their own: 386 totals are divisible by three, and 160
                // of those went to extending styles. The two names lie 11 places apart in a
                // palette of 55, so text and background never share one.
                if (total % 3 == 0)
                    xml << ">\n        <colours textColour=\"" << paletteNames[(size_t) total % paletteNames.size()]
                        << "\" backgroundColour=\"" << paletteNames[(size_t) (total + 11) % paletteNames.size()]
                        << "\"/>\n      </" << type << ">\n";
                else
                    xml << "/>\n";
            }
            g.styles.emplace_back (g.types[t], name);
            ++written[t];
            ++total;
        }
    }
    xml << "    </styles>\n  </skin>\n</skins>\n";
    g.xml = xml.toUTF8();
    return g;
}

// These styles are not in Generated::styles, so BM_ResolveSkinsAndClone looks one of them up
// separately to see that the base document was merged.
const char* const baseDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<skins name="VelmoApplicationSkins">
  <skin name="Default">
    <colourPalette><colours/><defaultColours/></colourPalette>
    <styles>
      <image name="velmoReleaseStageDevBadge" backgroundImage="velmo_releasestage_dev.png"/>
      <image name="velmoReleaseStageAlphaBadge" backgroundImage="velmo_releasestage_alpha.png"/>
      <image name="velmoReleaseStageBetaBadge" backgroundImage="velmo_releasestage_beta.png"/>
      <image name="velmoReleaseStageRcBadge" backgroundImage="velmo_releasestage_rc.png"/>
      <image name="velmoCloudEnvDevBadge" backgroundImage="velmo_cloudenv_dev.png"/>
      <image name="velmoCloudEnvStgBadge" backgroundImage="velmo_cloudenv_stg.png"/>
    </styles>
  </skin>
</skins>
)";

// Answers each name with null and a size of zero, so the base document has to come from the search
// folder.
const char* noEmbeddedResources (const char*, int& size)
{
    size = 0;
    return nullptr;
}

/** The generated document, its base document in a temporary folder the resources service
    searches, and the 87 style types registered. */
const Generated& setUp()
{
    // Runs once, in the first benchmark to call setUp and before its timed loop. The later ones
    // share the text, the folder and the registrations, which are static so that they outlive this
    // lambda.
    static const Generated generated = []
    {
        static std::vector<velmo::layout::StyleFactory::Initializer> registrations;
        auto g = generate();
        for (const auto& type : g.types)
            registrations.emplace_back (type);

        // TemporaryFile only chooses a free name, so the directory is created here. The document
        // is in place before the folder is added to the search folders.
        static const juce::TemporaryFile folder;
        folder.getFile().createDirectory();
        folder.getFile().getChildFile (baseDocumentName).replaceWithText (baseDocument);
        auto* resources = velmo::data::Resources::getInstance();
        resources->addNamedResourceFunction (&noEmbeddedResources);
        resources->getSearchFolders().add (folder.getFile().getFullPathName());
        return g;
    }();
    return generated;
}

// Goes through an XmlElement that is freed on return, so its time covers both the XML parsing and
// the conversion to a tree. Text that is not well-formed gives an invalid tree.
juce::ValueTree parse (const juce::String& text)
{
    if (auto element = juce::parseXML (text))
        return juce::ValueTree::fromXml (*element);
    return {};
}

// The baseline: the same parse call BM_ResolveSkinsAndClone makes in its loop, so the difference
// between the two is the cost of resolving and cloning.
void BM_ParseIntoValueTree (benchmark::State& state)
{
    const auto& g = setUp();
    for (auto _ : state)
    {
        auto tree = parse (g.xml);
        if (! tree.isValid())
            state.SkipWithError ("parse failed");
        benchmark::DoNotOptimize (tree);
    }
    state.SetLabel (juce::String (g.xml.getNumBytesAsUTF8() / 1024).toStdString() + " KB");
}

/** Parse, resolve and read every style, then 2,000 look-ups with clones, as components take them. */
void BM_ResolveSkinsAndClone (benchmark::State& state)
{
    const auto& g = setUp();

    // The document has the shape it claims.
    const auto tree = parse (g.xml);
    const auto skinElement = tree.getChild (0);
    const auto styleElements = skinElement.getChildWithName ("styles");
    std::set<juce::String> typesSeen;
    int extending = 0;
    for (const auto& style : styleElements)
    {
        typesSeen.insert (style.getType().toString());
        extending += style.hasProperty ("extend") ? 1 : 0;
    }
    const auto palette = skinElement.getChildWithName ("colourPalette");
    int defaultEntries = 0, hexEntries = 0;
    for (const auto& typeDefaults : palette.getChildWithName ("defaultColours"))
        for (int i = 0; i < typeDefaults.getNumProperties(); ++i)
        {
            ++defaultEntries;
            // A tree made from XML keeps its attribute values as text, so a string comparison
            // finds the hex entries.
            hexEntries += typeDefaults.getProperty (typeDefaults.getPropertyName (i)).toString() == "80000000" ? 1 : 0;
        }
    // Checked before the timed loop, so that a change in generate cannot quietly alter what is
    // measured. A change to the type, palette or default colour counts has to be made here too.
    if (styleElements.getNumChildren() != styleCount || (int) typesSeen.size() != 87 || extending != extendCount
        || palette.getChildWithName ("colours").getNumProperties() != 55
        || palette.getChildWithName ("defaultColours").getNumChildren() != 69 || defaultEntries != 477 || hexEntries != 5)
    {
        state.SkipWithError ("the generated document does not have the application's shape");
        return;
    }

    // A trial load outside the timing: each listed style must be found, because the timed loop
    // uses getStyle's result directly.
    velmo::layout::SkinManager check;
    check.loadSkins (parse (g.xml));
    size_t found = 0;
    for (const auto& [type, name] : g.styles)
        found += check.getSkin() != nullptr && check.getSkin()->getStyle (type, name) != nullptr ? 1 : 0;
    // A null skin leaves found at zero, which differs from 1,156, so the right-hand side is then
    // not evaluated and the null is not dereferenced.
    if (found != g.styles.size() || check.getSkin()->getStyle ("image", "velmoCloudEnvStgBadge") == nullptr)
    {
        state.SkipWithError ("the generated document did not resolve completely");
        return;
    }

    for (auto _ : state)
    {
        // New in each pass, so that no pass starts from skins another one loaded. Its destruction
        // and that of the clones count in the time as well.
        velmo::layout::SkinManager skins;
        skins.loadSkins (parse (g.xml));
        const auto skin = skins.getSkin();
        for (int i = 0; i < cloneCount; ++i)
        {
            // Steps of seven that wrap: i = 165 takes style 1155 and i = 166 takes style 6. Seven
            // shares no factor with 1,156, so the first 1,156 look-ups take each style once and
            // the remaining 844 take one a second time.
            const auto& [type, name] = g.styles[(size_t) (i * 7) % g.styles.size()];
            auto copy = skin->getStyle (type, name)->clone();
            benchmark::DoNotOptimize (copy);
        }
    }
    state.SetLabel (std::to_string (g.styles.size()) + " styles, " + std::to_string (g.types.size()) + " types");
}

/** The two halves of the above on their own. */
void BM_ResolveSkinsFromTree (benchmark::State& state)
{
    const auto& g = setUp();
    // Parsed once, outside the loop, so the passes leave out the cost of parsing this text. A
    // ValueTree is a handle to shared nodes, so each pass is given the same ones.
    const auto tree = parse (g.xml);
    for (auto _ : state)
    {
        velmo::layout::SkinManager skins;
        skins.loadSkins (tree);
        benchmark::DoNotOptimize (skins.getSkin());
    }
}

void BM_Clone2000Styles (benchmark::State& state)
{
    const auto& g = setUp();
    velmo::layout::SkinManager skins;
    // Loaded once, before the timing. The loop picks styles by the same stride as
    // BM_ResolveSkinsAndClone, so both clone the same 2,000.
    skins.loadSkins (parse (g.xml));
    const auto skin = skins.getSkin();
    for (auto _ : state)
    {
        for (int i = 0; i < cloneCount; ++i)
        {
            const auto& [type, name] = g.styles[(size_t) (i * 7) % g.styles.size()];
            auto copy = skin->getStyle (type, name)->clone();
            benchmark::DoNotOptimize (copy);
        }
    }
}

BENCHMARK (BM_ParseIntoValueTree)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ResolveSkinsAndClone)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ResolveSkinsFromTree)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Clone2000Styles)->Unit (benchmark::kMillisecond);
} // namespace
