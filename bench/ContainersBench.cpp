// Cost of the container views: 500 flex items laid out by a flex container in a layout
// tree (the tree's flex pass, and the container's own layout alone) against juce::FlexBox
// over 500 plain components; and a scroll view whose 1,000 children each move once (every
// move resizes the content to enclose its children again).

#include "velmo_layout/BaseView.h"
#include "velmo_layout/FlexContainer.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/ScrollView.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/Tree.h"

#include "support/LayoutBenchContext.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Prepares its input before each loop, so the timed part is mainly layout work. The two flex
// benchmarks load the same generated document and differ in where they start: one calls
// updateLayout on the tree, the other on the box inside it. The JUCE peer gives plain components
// the same sizes and margins by hand. The scroll benchmark loads a document of its own and shifts
// its children back and forth. Those that load a document share one context, made on first use and
// so after the registrations here.
velmo::layout::LayoutComponentRegistration<velmo::layout::View> viewType { "view" };
velmo::layout::LayoutComponentRegistration<velmo::layout::FlexContainer> flexType { "flexContainer" };
velmo::layout::LayoutComponentRegistration<velmo::layout::ScrollView> scrollType { "scrollView" };
velmo::layout::StyleFactory::Initializer viewStyles { "view" }, flexStyles { "flexContainer" }, scrollStyles { "scrollView" };

// The benchmarks below read the last item by its literal name, "i499", which is flexItems - 1; a
// change of this count has to change those names too.
constexpr int flexItems = 500;
constexpr int scrollChildren = 1000;

malvor::bench::LayoutBenchContext& context()
{
    // The name "plain" is entered once for view and once for scrollView, because the documents
    // below ask for it on both elements; "wrap" serves the flex container.
    static malvor::bench::LayoutBenchContext c { R"(<view name="plain"/><flexContainer name="wrap" flexWrap="wrap" alignItems="flexStart"/><scrollView name="plain"/>)" };
    return c;
}

juce::String flexDocument()
{
    juce::String items;
    // Equal min and max widths pin an item to 30px, so with its margins it takes 32px of a row and
    // 22px of height.
    for (int i = 0; i < flexItems; ++i)
        items << "<view name=\"i" << i << "\" styleName=\"plain\" dimensions=\"min:30px, max:30px\" height=\"20px\" margin=\"1px, 1px, 1px, 1px\"/>";
    return R"(<layout><flexContainer name="box" styleName="wrap" bounds="rx:0px, ry:0px, w:100%, h:100%"><flexItems>)" + items
           + "</flexItems></flexContainer></layout>";
}

/** The whole layout pass of the tree: every item rebuilt from its words, then laid out. */
void BM_FlexTreeLayoutPass (benchmark::State& state)
{
    auto tree = context().load (juce::ValueTree::fromXml (flexDocument()));
    for (auto _ : state)
    {
        tree->updateLayout();
        benchmark::DoNotOptimize (tree->findComponent ("i499")->getX());
    }
    // The second item shows that width, margin and row order were all applied: the first takes 1 +
    // 30 + 1 = 32px, then the second's own left margin puts it at x = 33, with its top margin at y
    // = 1.
    if (tree->findComponent ("i1")->getBounds() != juce::Rectangle<int> (33, 1, 30, 20))
        state.SkipWithError ("the items are not laid out");
    state.SetItemsProcessed (state.iterations() * flexItems);
}

/** The container's own layout of the items the tree handed it. */
void BM_FlexContainerLayout (benchmark::State& state)
{
    auto tree = context().load (juce::ValueTree::fromXml (flexDocument()));
    auto box = tree->getComponent<velmo::layout::FlexContainer> ("box");
    for (auto _ : state)
    {
        // Starts at the box, so the loop does not repeat the tree's pass; the items are the ones
        // present after loading.
        box->updateLayout();
        benchmark::DoNotOptimize (tree->findComponent ("i499")->getX());
    }
    state.SetItemsProcessed (state.iterations() * flexItems);
}

/** juce::FlexBox over 500 plain components with the same items. */
void BM_JuceFlexBox (benchmark::State& state)
{
    juce::Component holder;
    holder.setBounds (0, 0, 785, 513);
    // The flex items refer to these components by address. Holding them through pointers keeps the
    // addresses fixed while the vector grows, and the holder does not own them.
    std::vector<std::unique_ptr<juce::Component>> components;
    juce::FlexBox box (juce::FlexBox::Direction::row, juce::FlexBox::Wrap::wrap, juce::FlexBox::AlignContent::stretch,
                       juce::FlexBox::AlignItems::flexStart, juce::FlexBox::JustifyContent::flexStart);
    for (int i = 0; i < flexItems; ++i)
    {
        components.push_back (std::make_unique<juce::Component>());
        holder.addAndMakeVisible (*components.back());
        juce::FlexItem item (*components.back());
        item.minWidth = item.maxWidth = 30.0f;
        item.height = 20.0f;
        item.margin = juce::FlexItem::Margin (1.0f);
        box.items.add (item);
    }
    for (auto _ : state)
    {
        // At 785px wide a row takes 24 items of 32px, so 500 items wrap into 21 rows. The call
        // also sets the components' bounds, which is why reading the last one's x gives the
        // result.
        box.performLayout (holder.getLocalBounds().toFloat());
        benchmark::DoNotOptimize (components.back()->getX());
    }
    state.SetItemsProcessed (state.iterations() * flexItems);
}

/** Each of 1,000 scroll-view children moves once per iteration. */
void BM_ScrollViewMoveEachChild (benchmark::State& state)
{
    juce::String children;
    // Children are stacked without gaps: child 999 starts at 19,980px and ends at 20,000px.
    for (int i = 0; i < scrollChildren; ++i)
        children << "<view name=\"c" << i << "\" styleName=\"plain\" bounds=\"rx:0px, ry:" << (i * 20) << "px, w:100px, h:20px\"/>";
    auto tree = context().load (juce::ValueTree::fromXml (R"(<layout><scrollView name="scroll" styleName="plain" bounds="rx:0px, ry:0px, w:100%, h:100%"><subviews>)"
                                                         + children + "</subviews></scrollView></layout>"));
    auto scroll = tree->getComponent<velmo::layout::ScrollView> ("scroll");
    std::vector<juce::Component*> moved;
    // Takes the pointers once, so the timed loop walks a plain vector. They stay owned elsewhere
    // and are valid only while the tree lives.
    for (auto* child : scroll->getContent().getChildren())
        moved.push_back (child);
    if (moved.size() != static_cast<size_t> (scrollChildren))
        state.SkipWithError ("the children are not in the content");
    int step = 0;
    for (auto _ : state)
    {
        // Alternates 1, 0, 1, 0. JUCE ignores a position equal to the current one, so with a fixed
        // x only the first iteration would move anything.
        step ^= 1;
        for (auto* child : moved)
            child->setTopLeftPosition (step, child->getY());
        benchmark::DoNotOptimize (scroll->getContent().getWidth());
    }
    state.SetItemsProcessed (state.iterations() * scrollChildren);
}
} // namespace

BENCHMARK (BM_FlexTreeLayoutPass)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_FlexContainerLayout)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_JuceFlexBox)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ScrollViewMoveEachChild)->Unit (benchmark::kMicrosecond);
