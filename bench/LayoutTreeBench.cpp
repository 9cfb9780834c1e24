// Cost of a layout document becoming styled, laid-out components: 1,000 and 5,000 views
// three deep are built by the component factory from the parsed document (each with its
// view model and attributes), skinned and laid out from their bounds texts - against the
// same juce::Components built, named, added and placed by hand.

#include "velmo_layout/BaseView.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/Tree.h"

#include "support/LayoutBenchContext.h"
#include "support/ViewTreeDocument.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Both objects sit at namespace scope, so they are constructed before main and thus before a
// benchmark loads a document that uses "view".
velmo::layout::LayoutComponentRegistration<velmo::layout::View> viewType { "view" };
velmo::layout::StyleFactory::Initializer viewStyleType { "view" };

using namespace malvor::bench;

malvor::bench::LayoutBenchContext& context()
{
    // Built on the first call and then shared by both benchmarks; each calls it ahead of its loop,
    // so the setup is not timed.
    static malvor::bench::LayoutBenchContext c { R"(<view name="plain" borderCorner="4"/>)" };
    return c;
}

void BM_LayoutTree (benchmark::State& state)
{
    auto& c = context();
    const int total = static_cast<int> (state.range (0));
    const auto document = makeDocument (total);
    // The item rate below is computed from total, so a document of another size would falsify it.
    if (countViews (document) != total)
    {
        state.SkipWithError ("the document does not have the wanted size");
        return;
    }

    for (auto _ : state)
    {
        auto tree = c.load (document);
        benchmark::DoNotOptimize (tree->getRootComponent()->getNumChildComponents());

        // "l0_1" is the second leaf of row 0, hence leafBounds (1): the match shows that bounds
        // were applied, not only that components were made.
        state.PauseTiming();
        if (! tree->hasComponent ("l0_0") || tree->findComponent ("l0_1")->getBounds() != leafBounds (1))
            state.SkipWithError ("the tree is not laid out");
        // Released while the clock stands; left to the end of the scope, the destruction would be
        // timed.
        tree.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed (state.iterations() * total);
}

void BM_PlainComponents (benchmark::State& state)
{
    auto& c = context();
    const int total = static_cast<int> (state.range (0));

    for (auto _ : state)
    {
        std::vector<std::unique_ptr<juce::Component>> owned;
        owned.reserve (static_cast<size_t> (total));
        // The returned reference points at the heap component, not into the vector, so it stays
        // valid as owned gains elements.
        const auto make = [&owned] (juce::Component& into, const juce::String& name, juce::Rectangle<int> bounds) -> juce::Component& {
            auto& made = *owned.emplace_back (std::make_unique<juce::Component> (name));
            into.addAndMakeVisible (made);
            made.setBounds (bounds);
            return made;
        };
        auto& root = make (c.parent, "root", { 0, 0, 785, 513 });
        // Runs on across groups while r restarts: the second group's first row has r = 0 but row =
        // rowsPerGroup, which keeps names unique.
        int row = 0;
        for (int g = 0; g < groups; ++g)
        {
            auto& group = make (root, "g" + juce::String (g), groupBounds (g));
            for (int r = 0; r < rowsPerGroup; ++r, ++row)
            {
                auto& rowView = make (group, "r" + juce::String (row), rowBounds (r));
                for (int l = 0; l < leavesOfRow (total, row); ++l)
                    make (rowView, "l" + juce::String (row) + "_" + juce::String (l), leafBounds (l));
            }
        }
        benchmark::DoNotOptimize (root.getNumChildComponents());

        // Emptying the vector here leaves its destructor nothing to delete once timing resumes.
        // The root goes last and detaches itself from c.parent, ready for the next iteration.
        state.PauseTiming();
        // Children before parents, as the tree releases them.
        while (! owned.empty())
            owned.pop_back();
        state.ResumeTiming();
    }
    state.SetItemsProcessed (state.iterations() * total);
}
} // namespace

// Each Arg arrives as state.range (0); both benchmarks take the same sizes so their times compare
// directly.
BENCHMARK (BM_LayoutTree)->Arg (1000)->Arg (5000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PlainComponents)->Arg (1000)->Arg (5000)->Unit (benchmark::kMillisecond);
