// Speed of the framework's XML parser (tokeniser + parser, with positions and diagnostics)
// against juce::XmlDocument and, when found, pugixml, on generated layout-like documents.

#include "velmo_xml/XMLParser.h"
#include "velmo_xml/XMLTokeniser.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>
#include <map>
#include <string>

#if MALVOR_HAVE_PUGIXML
 #include <pugixml.hpp>
#endif

namespace
{
/** A view file of nested containers, widgets with many attributes, comments and bindings. */
juce::String makeLayoutDocument (size_t targetBytes)
{
    juce::MemoryOutputStream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layout id=\"root\" width=\"1064\" height=\"758\">\n";

    // Checks the size between sections only, so the text stays well formed and can overshoot the
    // target by up to one section and the closing tag.
    for (int section = 0; xml.getDataSize() < targetBytes; ++section)
    {
        xml << "  <!-- section " << section << " -->\n"
            << "  <view id=\"section" << section << "\" layout=\"flex\" flexDirection=\"column\" style=\"panel\" padding=\"8 8 8 8\">\n";

        for (int row = 0; row < 8; ++row)
        {
            // The escaped ampersand, quotes and greater-than sign make a parser decode values
            // rather than just slice them. Label, knob and button ids repeat from section to
            // section, while row ids carry both numbers, as in row3_5.
            xml << "    <view id=\"row" << section << "_" << row << "\" layout=\"flex\" flexDirection=\"row\" height=\"32\">\n"
                << "      <label id=\"label" << row << "\" text=\"Gain &amp; Level " << row << "\" style=\"caption\" width=\"30%\"/>\n"
                << "      <knob id=\"knob" << row << "\" value=\"{model.parameters[" << row << "].value}\" min=\"0\" max=\"10\" "
                   "skin=\"knobSmall\" tooltip=\"Turn to set &quot;gain&quot;\"/>\n"
                << "      <button id=\"button" << row << "\" onClick=\"{select(" << row << ")}\" visible=\"{count &gt; 0}\">Select</button>\n"
                << "    </view>\n";
        }

        xml << "  </view>\n";
    }

    xml << "</layout>\n";
    return xml.toUTF8();
}

// Builds both texts on the first call, whichever is asked for, so callers fetch theirs before the
// timing loop. 0 selects the 100 KB text and any other value the 1 MB one. The strings are static,
// so references and raw pointers into them stay valid between iterations.
const juce::String& document (int which)
{
    static const juce::String small = makeLayoutDocument (100 * 1024);
    static const juce::String large = makeLayoutDocument (1024 * 1024);
    return which == 0 ? small : large;
}

// Call it after the loop, when the iteration count is final. The label divides as integers:
// 102,900 bytes give 100 KB.
void setLabel (benchmark::State& state, const juce::String& text)
{
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) text.getNumBytesAsUTF8());
    state.SetLabel (juce::String (text.getNumBytesAsUTF8() / 1024).toStdString() + " KB");
}

// Times the full path from text to tree. Objects made in the loop body are also destroyed in it,
// so freeing the tokens, parser and tree counts too, just as the juce and pugixml loops include
// freeing their results.
void BM_VelmoXmlParser (benchmark::State& state)
{
    const auto& text = document ((int) state.range (0));

    for (auto _ : state)
    {
        velmo::xml::XMLTokeniser tokeniser (text, true);
        auto tokens = tokeniser.tokenise();
        velmo::xml::XMLParser parser (std::move (*tokens), true);
        auto tree = parser.parseDocument();
        if (tree == nullptr || parser.hasErrors())
            state.SkipWithError ("parse failed");
        benchmark::DoNotOptimize (tree);
    }

    setLabel (state, text);
}

void BM_JuceXmlDocument (benchmark::State& state)
{
    const auto& text = document ((int) state.range (0));

    for (auto _ : state)
    {
        auto element = juce::XmlDocument::parse (text);
        if (element == nullptr)
            state.SkipWithError ("parse failed");
        benchmark::DoNotOptimize (element);
    }

    setLabel (state, text);
}

#if MALVOR_HAVE_PUGIXML
void BM_Pugixml (benchmark::State& state)
{
    const auto& text = document ((int) state.range (0));
    const auto* bytes = text.toRawUTF8();
    const auto size = text.getNumBytesAsUTF8();

    for (auto _ : state)
    {
        pugi::xml_document doc;
        // pugixml's defaults drop comments, the declaration and whitespace-only text; the extra
        // flags keep them, so its tree holds those nodes too. load_buffer() copies its input,
        // which leaves the shared text unchanged for the next iteration.
        if (! doc.load_buffer (bytes, size, pugi::parse_default | pugi::parse_comments | pugi::parse_declaration | pugi::parse_ws_pcdata))
            state.SkipWithError ("parse failed");
        benchmark::DoNotOptimize (doc);
    }

    setLabel (state, text);
}
BENCHMARK (BM_Pugixml)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
#endif

// The argument is the index passed to document(), and it becomes part of the benchmark's name, as
// in BM_VelmoXmlParser/1. RatioReporter looks results up by that name and divides the times as
// they are, so names and time units must stay in step with it.
BENCHMARK (BM_VelmoXmlParser)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_JuceXmlDocument)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
} // namespace

namespace
{
void BM_VelmoTokeniseOnly (benchmark::State& state)
{
    const auto& text = document ((int) state.range (0));
    for (auto _ : state)
    {
        velmo::xml::XMLTokeniser tokeniser (text, true);
        auto tokens = tokeniser.tokenise();
        state.counters["tokens"] = (double) tokens->size();
        benchmark::DoNotOptimize (tokens);
    }
    setLabel (state, text);
}
BENCHMARK (BM_VelmoTokeniseOnly)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
}
namespace
{
// The parser consumes its tokens, so an iteration needs a fresh copy, made while the clock is
// stopped. Freeing the tree is left out as well, but the parser is destroyed after timing resumes,
// so its own teardown is counted.
void BM_VelmoParseOnly (benchmark::State& state)
{
    const auto& text = document ((int) state.range (0));
    velmo::xml::XMLTokeniser tokeniser (text, true);
    const auto tokens = *tokeniser.tokenise();
    for (auto _ : state)
    {
        state.PauseTiming();
        auto copy = tokens;
        state.ResumeTiming();
        velmo::xml::XMLParser parser (std::move (copy), true);
        auto tree = parser.parseDocument();
        benchmark::DoNotOptimize (tree);
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    setLabel (state, text);
}
BENCHMARK (BM_VelmoParseOnly)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
}

namespace
{
using namespace velmo::xml;

// The least any parser must spend to hand back this tree: its nodes, child lists and strings
// made and freed again, without reading a byte of XML.
std::unique_ptr<ASTXMLNode> copyNode (const ASTXMLNode& node)
{
    // Descends recursively, so stack use follows the nesting depth, which is small in the
    // generated documents. The last branch casts whatever is left to CDATA, so a new node type
    // needs its own branch and a document node must not be passed in.
    std::unique_ptr<ASTXMLNode> copy;

    if (node.is<ASTXMLElement>())
    {
        auto& e = static_cast<const ASTXMLElement&> (node);
        std::vector<std::unique_ptr<ASTXMLAttribute>> attributes;
        attributes.reserve (e.attributes.size());
        for (auto& a : e.attributes)
            attributes.push_back (std::make_unique<ASTXMLAttribute> (a->name, a->value));
        std::vector<ASTXMLNodePtr> children;
        children.reserve (e.children.size());
        for (auto& c : e.children)
            children.push_back (copyNode (*c));
        copy = std::make_unique<ASTXMLElement> (e.name, std::move (attributes), std::move (children), e.selfClosing);
    }
    else if (node.is<ASTXMLText>())
        copy = std::make_unique<ASTXMLText> (static_cast<const ASTXMLText&> (node).text);
    else if (node.is<ASTXMLComment>())
        copy = std::make_unique<ASTXMLComment> (static_cast<const ASTXMLComment&> (node).text);
    else if (node.is<ASTXMLProcessingInstruction>())
        copy = std::make_unique<ASTXMLProcessingInstruction> (static_cast<const ASTXMLProcessingInstruction&> (node).text);
    else
        copy = std::make_unique<ASTXMLCDATA> (static_cast<const ASTXMLCDATA&> (node).text);

    // The constructors are not given the source positions, so they are copied here for all node
    // types.
    copy->start = node.start;
    copy->end = node.end;
    return copy;
}

// Parses once outside the loop, then measures building and freeing a copy of the tree. It starts
// from the document's children because copyNode() has no case for the document itself.
void BM_TreeCopyFloor (benchmark::State& state)
{
    const auto& text = document ((int) state.range (0));
    XMLTokeniser tokeniser (text, true);
    XMLParser parser (std::move (*tokeniser.tokenise()), true);
    const auto tree = parser.parseDocument();

    for (auto _ : state)
    {
        std::vector<ASTXMLNodePtr> children;
        for (auto& c : tree->children)
            children.push_back (copyNode (*c));
        auto copy = std::make_unique<ASTXMLDocument> (nullptr, std::move (children));
        benchmark::DoNotOptimize (copy);
    }

    setLabel (state, text);
}
BENCHMARK (BM_TreeCopyFloor)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
}

namespace
{
/** The console report, followed by each parser's speed relative to juce::XmlDocument and to
    pugixml per document (from the medians when repetitions are asked for). */
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, as the library's own reporter does.
    RatioReporter() : ConsoleReporter (isatty (fileno (stdout)) != 0 ? OO_Defaults : OO_Tabular) {}

    // Gathers one time per benchmark name for Finalize(). Aggregates other than the median, such
    // as the mean, are skipped because they share the name of the runs they sum up and would
    // overwrite the entry.
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);

        for (auto& run : runs)
        {
            const auto isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";

            if (run.run_type == Run::RT_Aggregate && ! isMedian)
                continue;

            auto& entry = times[run.run_name.str()];

            // A median replaces what the repetitions stored, and no plain run replaces a median.
            // Repetitions of 10, 11 and 14 ms leave the entry at 14 until the median sets it to
            // 11; without a median the last run stands.
            if (isMedian || ! entry.fromMedian)
                entry = { run.GetAdjustedRealTime(), isMedian };
        }
    }

    // Runs after the last benchmark, when all times are in. With juce at 12 ms and ours at 4 ms
    // the line reads 3.00 x juce, so a figure above 1 means ours is faster.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf ("\nSpeed relative to juce::XmlDocument and to pugixml (their time divided by ours):\n");

        for (const char* size : { "0", "1" })
        {
            const auto reference = [&] (const char* family) { return time (std::string (family) + "/" + size); };
            const auto juce = reference ("BM_JuceXmlDocument");
            const auto pugi = reference ("BM_Pugixml");

            for (const char* family : { "BM_VelmoXmlParser", "BM_TreeCopyFloor" })
            {
                const auto ours = reference (family);

                // A time of 0 means that no result was recorded, for instance because a filter
                // left the benchmark out; skipping it also avoids dividing by zero.
                if (ours <= 0 || juce <= 0)
                    continue;

                std::printf ("  %-28s %s: %5.2f x juce", family, size[0] == '0' ? "100 KB" : "1 MB  ", juce / ours);

                if (pugi > 0)
                    std::printf (", %5.3f x pugixml", pugi / ours);

                std::printf ("\n");
            }
        }
    }

private:
    struct Entry
    {
        double time = 0;
        bool fromMedian = false;
    };

    std::map<std::string, Entry> times;

    double time (const std::string& name) const
    {
        const auto found = times.find (name);
        return found != times.end() ? found->second.time : 0.0;
    }
};
} // namespace

// Written out instead of using BENCHMARK_MAIN() so that RatioReporter can be passed in.
// Initialize() removes the flags it knows from argv, so whatever is left over is reported as an
// error.
int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
