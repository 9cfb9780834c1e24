// Cost of the text widgets and the fuzzy search:
// - a multi-text label of 200 items laid out with shortening (the attributed text built from
//   the items, each too wide line cut to "...", then laid out), against juce::TextLayout over
//   the same juce::AttributedString;
// - opening a combo box of 1,000 items as far as it runs without a window: the list JUCE
//   shows (copied from the items, the selected one ticked) and every item's ideal size asked
//   of the box's look-and-feel, against the same for a plain juce::ComboBox with JUCE's look;
// - one keystroke of a search over 10,000 nodes with two searched properties, against a
//   plain containsIgnoreCase scan of the same texts.

#include "velmo_layout/BaseView.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/WidgetFrame.h"
#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/model/FuzzySearch.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include "support/LayoutBenchContext.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

// The counts a reader compares across runs; numNodes is also what the keystroke bench checks the
// built list against.
constexpr int numLabelItems = 200;
constexpr int numComboItems = 1000;
constexpr int numNodes = 10000;

// Made on the first call and shared by the benches. The three styles are all named "plain", the
// styleName that the layout built in Widgets refers to.
malvor::bench::LayoutBenchContext& context()
{
    static malvor::bench::LayoutBenchContext c { R"(<view name="plain"/><multiTextLabel name="plain" fontHeight="12" wordWrap="none"/>)"
                                                 R"(<comboBox name="plain" fontHeight="12" popupItemHeight="20"/>)" };
    return c;
}

// One loaded layout holding both the label and the combo box. The two raw pointers are borrowed
// from the tree, so they hold only while it lives; either stays null when its component is not
// found, which the benches test before use.
struct Widgets
{
    std::unique_ptr<velmo::layout::Tree> tree;
    velmo::layout::MultiTextLabel* label = nullptr;
    velmo::layout::ComboBox* box = nullptr;

    Widgets()
    {
        // The layout types are registered before the tree is loaded, since its nodes name their
        // types ("multiTextLabel", "comboBox") as text.
        velmo::layout::registerFrameworkLayoutTypes();
        juce::ValueTree root ("view", { { "name", "root" }, { "styleName", "plain" }, { "bounds", "rx:0px, ry:0px, w:785px, h:513px" } });
        juce::ValueTree children ("subviews");
        children.appendChild (juce::ValueTree ("multiTextLabel", { { "name", "m" }, { "styleName", "plain" }, { "bounds", "rx:0px, ry:0px, w:300px, h:400px" } }),
                              nullptr);
        children.appendChild (juce::ValueTree ("comboBox", { { "name", "c" }, { "styleName", "plain" }, { "bounds", "rx:400px, ry:0px, w:200px, h:24px" } }),
                              nullptr);
        root.appendChild (children, nullptr);
        juce::ValueTree layout ("layout");
        layout.appendChild (root, nullptr);
        tree = context().load (layout);
        label = tree->getComponent<velmo::layout::MultiTextLabel> ("m").get();
        box = tree->getComponent<velmo::layout::ComboBox> ("c").get();
        if (label != nullptr)
        {
            std::vector<velmo::layout::MultiTextLabel::TextItem> items;
            for (int i = 0; i < numLabelItems; ++i)
            {
                velmo::layout::MultiTextLabel::TextItem item;
                // Every fourth item is a line break, so items 0, 1, 2 share a row and item 3 ends
                // it: 200 items make 150 texts in 50 rows.
                item.text = i % 4 == 3 ? juce::String ("\n") : "item " + juce::String (i) + " with a text long enough to be cut somewhere ";
                // Gives 1 for even and 3 for odd items, so no two neighbours have the same style.
                item.fontStyle = static_cast<std::int16_t> (1 + 2 * (i % 2));
                item.colour = juce::Colours::white;
                items.push_back (item);
            }
            label->setTextItems (items);
        }
        // Ids run from 1 to 1000, because JUCE keeps id 0 for "nothing selected".
        if (box != nullptr)
            for (int i = 1; i <= numComboItems; ++i)
                box->addItem ("choice " + juce::String (i), i);
    }
};

// The constructor of Widgets calls context(), so the context is complete before this static is and
// is destroyed after it; the tree never outlives it.
Widgets& widgets()
{
    static Widgets w;
    return w;
}

// getAttributedText is called inside the loop, so the time covers building and shortening the text
// as well as laying it out.
void BM_MultiTextLabelLayout (benchmark::State& state)
{
    auto* label = widgets().label;
    if (label == nullptr)
    {
        state.SkipWithError ("the label is not built");
        return;
    }
    const auto width = static_cast<float> (label->getContentArea().getWidth());
    for (auto _ : state)
    {
        juce::TextLayout layout;
        layout.createLayout (label->getAttributedText (true, width), width);
        benchmark::DoNotOptimize (layout.getHeight());
    }
}

void BM_PlainTextLayout (benchmark::State& state)
{
    auto* label = widgets().label;
    if (label == nullptr)
    {
        state.SkipWithError ("the label is not built");
        return;
    }
    const auto width = static_cast<float> (label->getContentArea().getWidth());
    // Built once, before the loop, from the same label at the same width: the text is already cut,
    // and only createLayout is timed. The gap to BM_MultiTextLabelLayout is thus the cost of
    // building the text.
    const auto attributed = label->getAttributedText (true, width);
    for (auto _ : state)
    {
        juce::TextLayout layout;
        layout.createLayout (attributed, width);
        benchmark::DoNotOptimize (layout.getHeight());
    }
}

/** The list an opening box shows, with every item measured by the look-and-feel. */
int openList (juce::ComboBox& box, juce::LookAndFeel& lookAndFeel)
{
    // A copy, so the ticks set below stay out of the box's own menu, and the copying counts
    // towards the time of opening.
    juce::PopupMenu menu (*box.getRootMenu());
    int total = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        auto& item = it.getItem();
        item.isTicked = item.itemID == box.getSelectedId();
        int w = 0, h = 0;
        lookAndFeel.getIdealPopupMenuItemSize (item.text, item.isSeparator, 24, w, h);
        // Only the heights are summed; the total gives the caller a result that depends on every
        // measurement.
        total += h;
    }
    return total;
}

void BM_ComboBoxOpen (benchmark::State& state)
{
    auto* box = widgets().box;
    if (box == nullptr || box->getComboBoxLookAndFeel() == nullptr)
    {
        state.SkipWithError ("the combo box is not built");
        return;
    }
    // An id in the middle of the list, set before timing and without telling listeners; one of the
    // 1000 items is then ticked on each pass.
    box->setSelectedId (500, juce::dontSendNotification);
    for (auto _ : state)
        benchmark::DoNotOptimize (openList (*box, box->getLookAndFeel()));
}

void BM_PlainComboBoxOpen (benchmark::State& state)
{
    // Called only for what its construction sets up: when this bench is run alone, no other has
    // made the context yet.
    context();
    juce::ComboBox plain;
    plain.setBounds (0, 0, 200, 24);
    for (int i = 1; i <= numComboItems; ++i)
        plain.addItem ("choice " + juce::String (i), i);
    plain.setSelectedId (500, juce::dontSendNotification);
    // The same texts, ids and selection go through the same openList as in BM_ComboBoxOpen.
    for (auto _ : state)
        benchmark::DoNotOptimize (openList (plain, plain.getLookAndFeel()));
}

// Three parallel lists: index i is the same node in each. The copied strings let the two baselines
// read the texts without going through the models.
struct Nodes
{
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> models;
    std::vector<juce::String> names, authors;
};

Nodes& nodes()
{
    // The lambda runs once, on the first call, which each bench makes before its timed loop.
    static Nodes n = [] {
        widgets(); // the factory and the runtime the layout benches use
        // A name not yet taken, so the recursive delete at the end removes only what this run
        // created.
        const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("textwidgetsbench", {});
        folder.createDirectory();
        folder.getChildFile ("benchPreset.xml")
            .replaceWithText (R"(<modelDefinition class="model"><properties><stringProperty id="name" default=""/>)"
                              R"(<stringProperty id="author" default=""/></properties></modelDefinition>)");
        // createModel is given a bare file name, so the definition must be written and its folder
        // searchable before the first node is made.
        velmo::data::Resources::getInstance()->getSearchFolders().add (folder.getFullPathName());
        auto& factory = *velmo::mvc::ModelFactory::getInstance();
        Nodes made;
        static const char* const words[] = { "Clean", "Crunch", "Lead", "Blues", "Rock", "Metal", "Ambient", "Jazz", "Funk", "Drive" };
        for (int i = 0; i < numNodes; ++i)
        {
            auto node = factory.createModel ("benchPreset.xml");
            // Stops early but still reaches the clean-up below; the short list then fails the size
            // check in BM_FuzzySearchKeystroke.
            if (node == nullptr)
                break;
            // For i = 1234 the name is "Rock Blues 1234" and the author "Author Lead". The number
            // makes every name unique, while runs of 100 nodes share an author.
            const juce::String name = juce::String (words[i % 10]) + " " + words[(i / 10) % 10] + " " + juce::String (i);
            const juce::String author = juce::String ("Author ") + words[(i / 100) % 10];
            node->set ("name", name);
            node->set ("author", author);
            made.models.push_back (node);
            made.names.push_back (name);
            made.authors.push_back (author);
        }
        velmo::data::Resources::getInstance()->getSearchFolders().removeString (folder.getFullPathName());
        folder.deleteRecursively();
        return made;
    }();
    return n;
}

void BM_FuzzySearchKeystroke (benchmark::State& state)
{
    auto& n = nodes();
    if (n.models.size() != static_cast<size_t> (numNodes))
    {
        state.SkipWithError ("the nodes are not built");
        return;
    }
    const velmo::FuzzyMatchOptions options;
    // "blus" is "Blues" without its e: its letters occur there in order but not side by side.
    for (auto _ : state)
        benchmark::DoNotOptimize (velmo::mvc::FuzzySearch::scoreModels ("blus", n.models, { "name", "author" }, options));
}

/** The shared matcher alone over the same texts: the floor of any keystroke. */
void BM_MatcherOnly (benchmark::State& state)
{
    auto& n = nodes();
    const velmo::FuzzyMatchOptions options;
    for (auto _ : state)
    {
        float best = 0.0f;
        // Names and authors are pushed together, so one index is valid for both.
        for (size_t i = 0; i < n.names.size(); ++i)
            best = juce::jmax (best, velmo::fuzzyMatchScore ("blus", n.names[i], options), velmo::fuzzyMatchScore ("blus", n.authors[i], options));
        benchmark::DoNotOptimize (best);
    }
}

void BM_PlainContainsScan (benchmark::State& state)
{
    auto& n = nodes();
    for (auto _ : state)
    {
        int found = 0;
        // No text contains "blus" as it stands, so found stays 0 and the || never skips an author:
        // each pass scans all the texts.
        for (size_t i = 0; i < n.names.size(); ++i)
            found += (n.names[i].containsIgnoreCase ("blus") || n.authors[i].containsIgnoreCase ("blus")) ? 1 : 0;
        benchmark::DoNotOptimize (found);
    }
}
} // namespace

BENCHMARK (BM_MultiTextLabelLayout)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PlainTextLayout)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ComboBoxOpen)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PlainComboBoxOpen)->Unit (benchmark::kMicrosecond);
// Milliseconds from here on, as one iteration goes over 10,000 nodes with two texts each.
BENCHMARK (BM_FuzzySearchKeystroke)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MatcherOnly)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PlainContainsScan)->Unit (benchmark::kMillisecond);
