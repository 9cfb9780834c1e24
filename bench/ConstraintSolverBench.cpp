// Cost of placing siblings from anchor expressions: 300 and 3,000 views side by side under
// a 1064 x 758 parent, each with two to four anchors - its x after the previous sibling's
// right edge (a sibling member), a width in pixels, and for two in three a top and a height
// in percent. Measured: one full layout pass, and the layout that follows when the first
// sibling's x changes and the whole chain moves. Against the same arrangement of plain
// juce::Components placed by juce::RelativeRectangle::applyToComponent with the equivalent
// expressions ("s4.right + 1", "left + 2", "parent.height * 0.1").

#include "velmo_layout/BaseView.h"
#include "velmo_layout/ComponentAnchors.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/vlang/MVCVarASTInterpreter.h"

#include "support/LayoutBenchContext.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Registered at program start, so that the type and style named "view" are known before a
// benchmark loads its document.
velmo::layout::LayoutComponentRegistration<velmo::layout::View> viewType { "view" };
velmo::layout::StyleFactory::Initializer viewStyleType { "view" };

// The one source of sibling names: the document's views, the anchor expressions and the plain
// components' ids all use it, and the expressions find their sibling only if these agree.
juce::String nameOf (int i) { return "s" + juce::String (i); }

/** How many vertical anchors sibling i has: none, a top, or a top and a height. */
int verticalAnchors (int i) { return i % 3; }

// The tree is layout > root view > subviews > siblings. The root fills its parent, so the
// siblings' percentages are taken of 1064 x 758.
juce::ValueTree makeDocument (int count)
{
    juce::ValueTree root ("view");
    root.setProperty ("name", "root", nullptr);
    root.setProperty ("styleName", "plain", nullptr);
    root.setProperty ("bounds", "rx:0px, ry:0px, w:100%, h:100%", nullptr);
    juce::ValueTree children ("subviews");
    for (int i = 0; i < count; ++i)
    {
        juce::ValueTree v ("view");
        v.setProperty ("name", nameOf (i), nullptr);
        v.setProperty ("styleName", "plain", nullptr);
        // Each x hangs on the sibling before, so the views form one chain: with a width of 2 and a
        // gap of 1, s0 starts at 0, s1 at 3 and s2 at 6.
        v.setProperty ("x", i == 0 ? juce::String ("0px") : nameOf (i - 1) + ".right + 1px", nullptr);
        v.setProperty ("w", "2px", nullptr);
        if (verticalAnchors (i) >= 1)
            v.setProperty ("y", "10%", nullptr);
        if (verticalAnchors (i) >= 2)
            v.setProperty ("h", "5%", nullptr);
        children.appendChild (v, nullptr);
    }
    root.appendChild (children, nullptr);
    juce::ValueTree layout ("layout");
    layout.appendChild (root, nullptr);
    return layout;
}

/** left, top, right, bottom of sibling i, with the first sibling's x given. */
juce::String relativeRectangleOf (int i, int firstX)
{
    // Sibling 5 gives "s4.right + 1, parent.height * 0.1, left + 2, top + parent.height * 0.05".
    // Without a height anchor the bottom equals the top, which makes the height 0, as heightOfLast
    // expects.
    const auto left = i == 0 ? juce::String (firstX) : nameOf (i - 1) + ".right + 1";
    const auto top = verticalAnchors (i) >= 1 ? juce::String ("parent.height * 0.1") : juce::String ("0");
    const auto bottom = verticalAnchors (i) >= 2 ? juce::String ("top + parent.height * 0.05") : juce::String ("top");
    return left + ", " + top + ", left + 2, " + bottom;
}

// What the anchor benchmarks share: the layout context and the interpreter for the expressions.
// The environment is declared before the interpreter, which keeps to its address.
struct Context
{
    malvor::bench::LayoutBenchContext layout { R"(<view name="plain"/>)" };
    velmo::mvc::vlang::MVCVarEnvironment environment { nullptr };
    velmo::mvc::vlang::MVCVarASTInterpreter interpreter { &environment };

    Context()
    {
        layout.rootView.setBounds (0, 0, 1064, 758);
        layout.parent.setBounds (0, 0, 1064, 758);
    }

    // Loads a document and places it once, so callers start from a finished layout. The root
    // component exists only after load, and it joins the sized parent before updateLayout, which
    // needs that size for the percentages. The caller owns the tree.
    std::unique_ptr<velmo::layout::Tree> load (int count)
    {
        auto tree = std::make_unique<velmo::layout::Tree> ("bench.xml", *layout.factory, juce::Identifier ("/"), &interpreter,
                                                            makeDocument (count));
        tree->load();
        layout.parent.addAndMakeVisible (*tree->getRootComponent());
        tree->applySkin();
        tree->updateLayout();
        return tree;
    }
};

// Made on the first call and kept until the program ends, so both anchor benchmarks at both sizes
// use the same one.
Context& context()
{
    static Context c;
    return c;
}

/** The last sibling's x when the first one starts at firstX: every sibling takes 3 pixels. */
int expectedLastX (int count, int firstX) { return firstX + 3 * (count - 1); }

bool lastIsAt (juce::Component& last, int count, int firstX, int lastHeight)
{
    // For 300 siblings the last x is 897, or 898 once the first has moved to 1. For 3,000 it is
    // 8,997, far beyond the parent's width of 1,064; the chain is not limited by it.
    return last.getX() == expectedLastX (count, firstX) && last.getWidth() == 2 && last.getHeight() == lastHeight;
}

// 5% of 758 is 37.9, which comes out as 38 whole pixels. Both counts in use end on a sibling with
// a height: 299 % 3 and 2999 % 3 are 2.
int heightOfLast (int count) { return verticalAnchors (count - 1) >= 2 ? 38 : 0; }

void BM_AnchorsFullPass (benchmark::State& state)
{
    auto& c = context();
    const int count = static_cast<int> (state.range (0));
    auto tree = c.load (count);
    auto last = tree->findComponent (nameOf (count - 1));
    // Checked before timing, so that a document that fails to load or place is reported as an
    // error and not as a fast layout.
    if (last == nullptr || ! lastIsAt (*last, count, 0, heightOfLast (count)))
    {
        state.SkipWithError ("the siblings are not placed");
        return;
    }
    for (auto _ : state)
    {
        tree->updateLayout();
        benchmark::DoNotOptimize (last->getX());
    }
    state.SetItemsProcessed (state.iterations() * count);
}

void BM_AnchorsRelayoutAfterMove (benchmark::State& state)
{
    auto& c = context();
    const int count = static_cast<int> (state.range (0));
    auto tree = c.load (count);
    auto first = tree->findComponent (nameOf (0));
    auto last = tree->findComponent (nameOf (count - 1));
    // The view model is reached through the node component, and setting its x is the change being
    // measured.
    auto* firstNode = dynamic_cast<velmo::layout::NodeComponent*> (first.get());
    int firstX = 0;
    for (auto _ : state)
    {
        // Switches between 1 and 0, so each iteration writes a new value and the whole chain has
        // to move.
        firstX = 1 - firstX;
        juce::var text (juce::String (firstX) + "px");
        firstNode->getViewModel()->set ("x", text);
        benchmark::DoNotOptimize (last->getX());
    }
    // No updateLayout is called in the loop, so this check shows that the change alone reached the
    // last sibling. After an odd number of iterations firstX is 1 and the last of 300 must be at
    // 898.
    if (! lastIsAt (*last, count, firstX, heightOfLast (count)))
        state.SkipWithError ("the chain did not follow");
    state.SetItemsProcessed (state.iterations() * count);
}

// The peer's arrangement: plain components under a parent of the same size as in Context.
struct PlainSiblings
{
    juce::Component parent;
    std::vector<std::unique_ptr<juce::Component>> children;

    explicit PlainSiblings (int count)
    {
        parent.setBounds (0, 0, 1064, 758);
        for (int i = 0; i < count; ++i)
        {
            auto& child = *children.emplace_back (std::make_unique<juce::Component> (nameOf (i)));
            // A relative expression such as "s4.right" looks its sibling up by component id, not
            // by name.
            child.setComponentID (nameOf (i));
            parent.addAndMakeVisible (child);
        }
    }

    ~PlainSiblings()
    {
        // A positioner made from a relative rectangle listens to the components it refers to.
        // Dropping all of them while each child is still alive keeps the deletion of one child
        // from disturbing the placement of another.
        for (auto& child : children)
            child->setPositioner (nullptr);
    }

    void placeAll (const std::vector<juce::RelativeRectangle>& rectangles)
    {
        // In chain order, so the sibling that an expression refers to has been placed before it.
        for (size_t i = 0; i < children.size(); ++i)
            rectangles[i].applyToComponent (*children[i]);
    }
};

std::vector<juce::RelativeRectangle> rectanglesOf (int count)
{
    std::vector<juce::RelativeRectangle> rectangles;
    for (int i = 0; i < count; ++i)
        rectangles.emplace_back (relativeRectangleOf (i, 0));
    return rectangles;
}

void BM_RelativeRectangleFullPass (benchmark::State& state)
{
    // Declared first and so destroyed last: the components below need JUCE running for their whole
    // life.
    juce::ScopedJuceInitialiser_GUI juce;
    const int count = static_cast<int> (state.range (0));
    PlainSiblings siblings (count);
    // Parsed once outside the loop; the expressions' text is not part of the measured time.
    const auto rectangles = rectanglesOf (count);
    siblings.placeAll (rectangles);
    if (! lastIsAt (*siblings.children.back(), count, 0, heightOfLast (count)))
    {
        state.SkipWithError ("the siblings are not placed");
        return;
    }
    for (auto _ : state)
    {
        siblings.placeAll (rectangles);
        benchmark::DoNotOptimize (siblings.children.back()->getX());
    }
    state.SetItemsProcessed (state.iterations() * count);
}

void BM_RelativeRectangleRelayoutAfterMove (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int count = static_cast<int> (state.range (0));
    PlainSiblings siblings (count);
    siblings.placeAll (rectanglesOf (count));
    // Indexed by firstX: entry 0 puts the first sibling at x 0, entry 1 at x 1. Both are parsed
    // before timing starts.
    const juce::RelativeRectangle firstAt[2] { juce::RelativeRectangle (relativeRectangleOf (0, 0)),
                                               juce::RelativeRectangle (relativeRectangleOf (0, 1)) };
    int firstX = 0;
    for (auto _ : state)
    {
        firstX = 1 - firstX;
        // Only the first sibling gets a new rectangle; the others follow through the positioners
        // that placeAll gave them.
        firstAt[firstX].applyToComponent (*siblings.children.front());
        benchmark::DoNotOptimize (siblings.children.back()->getX());
    }
    if (! lastIsAt (*siblings.children.back(), count, firstX, heightOfLast (count)))
        state.SkipWithError ("the chain did not follow");
    state.SetItemsProcessed (state.iterations() * count);
}
} // namespace

// Arg becomes state.range (0), the number of siblings. Each anchor benchmark is followed by its
// peer, so their results appear next to each other.
BENCHMARK (BM_AnchorsFullPass)->Arg (300)->Arg (3000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RelativeRectangleFullPass)->Arg (300)->Arg (3000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_AnchorsRelayoutAfterMove)->Arg (300)->Arg (3000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RelativeRectangleRelayoutAfterMove)->Arg (300)->Arg (3000)->Unit (benchmark::kMillisecond);
