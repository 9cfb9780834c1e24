// Cost of a VML view becoming a live, attached layout: a view file of 200 views with 400
// attribute bindings and 20 code blocks, loaded by a view controller with the file's parse
// (cold: the VML cache emptied first) and from the cache (warm) - against juce::XmlDocument
// plus ValueTree::fromXml of the same file. Then one model change feeding 1,000 dynamic
// bindings - against one ValueTree property change heard by 1,000 ValueTree::Listeners.

#include "support/ManagerBenchContext.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"
#include "velmo_mvc/mvc/vml/VMLCache.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// These two objects register the "view" tag as a component type and as a style type during static
// initialisation, before a benchmark loads a document that uses the tag.
velmo::layout::LayoutComponentRegistration<velmo::layout::View> viewType { "view" };
velmo::layout::StyleFactory::Initializer viewStyleType { "view" };

// The 200 views include the root, the groups and the views that the blocks produce; viewDocument
// works out the remaining leaves from that total.
constexpr int views = 200, blocks = 20, bindingsPerView = 2, fedBindings = 1000;
const juce::String viewFile ("benchView.xml");

// viewDocument edits this text: it replaces the closing "/>" to turn a leaf into a group, and
// escapes the single quotes to put the element inside a string. A second "/>" in the text would
// break the first of these.
juce::String viewElement (const juce::String& name)
{
    return "<view name=\"" + name + "\" styleName=\"plain\" bounds=\"rx:0px, ry:0px, w:10px, h:10px\""
           " hintText=\"{ ${in:mode} ? 'on' : 'off' }\" tooltip=\"{ 'level ' + ${in:level} }\"/>";
}

/** The root and ten groups of views; each group ends with two blocks that each produce one
    more view. */
juce::String viewDocument()
{
    constexpr int groups = 10;
    // 200 - 1 root - 10 groups - 20 block views = 169 leaves written out directly.
    const int staticLeaves = views - 1 - groups - blocks;
    juce::String subviews;
    int leaf = 0;
    for (int g = 0; g < groups; ++g)
    {
        subviews << "\n      " << viewElement ("g" + juce::String (g)).replace ("/>", "><subviews>");
        // Spreads the remainder over the first groups: 169 / 10 is 16 with 9 left over, so groups
        // 0 to 8 get 17 leaves and group 9 gets 16.
        for (int l = 0; l < staticLeaves / groups + (g < staticLeaves % groups ? 1 : 0); ++l)
            subviews << "\n        " << viewElement ("v" + juce::String (leaf++));
        // Group g gets blocks 2g and 2g + 1, ending with b18 and b19 in group 9. The 2 in the
        // start value has to equal blocks / groups, or names would repeat or be skipped. The level
        // stays at 12 or below, so the condition is false and the block yields its view, whose own
        // quotes are escaped because it sits in a quoted string.
        for (int b = 2 * g; b < 2 * g + blocks / groups; ++b)
            subviews << "\n        { ${in:level} > 100 ? '' : '" << viewElement ("b" + juce::String (b)).replace ("'", "\\'") << "' }";
        subviews << "\n      </subviews></view>";
    }
    return R"(<?xml version="1.0" encoding="utf-8"?>
<layout>
  <view name="root" styleName="plain" bounds="rx:0%, ry:0%, w:100%, h:100%" hintText="{ ${in:mode} ? 'on' : 'off' }" tooltip="{ 'level ' + ${in:level} }">
    <subviews>)" + subviews + R"(
    </subviews>
  </view>
</layout>
)";
}

struct Context : malvor::bench::ManagerBenchContext
{
    juce::String text = viewDocument();

    Context() : ManagerBenchContext ("viewLoadBench")
    {
        add (viewFile, text);
        add ("benchLeaf.xml", R"(<modelDefinition class="model"><properties>
            <doubleProperty id="level" default="0" min="-60" max="12"/><intProperty id="mode" default="0"/>
            </properties></modelDefinition>)");
        add ("benchRoot.xml", R"(<modelDefinition class="model"><properties/>
            <submodels><submodel id="in" definition="benchLeaf.xml"/></submodels></modelDefinition>)");
        // Comes last, once the view and both model files have been added. The root model's
        // submodel "in" is what the ${in:...} references and in() resolve to.
        start ("benchRoot.xml");
    }

    std::shared_ptr<velmo::mvc::ModelNode> in() const { return manager->getApplicationModel()->getSubModel ("in"); }
};

// Built on first use inside a benchmark rather than during static initialisation, then shared. The
// level that BM_ChangeFeedingBindings leaves behind therefore persists, but it stays between 0 and
// 11, which does not alter what the blocks produce.
Context& context()
{
    static Context c;
    return c;
}

// Counts the component itself as well as its descendants, so the root of a complete document gives
// 1 + 10 + 169 + 20 = 200.
int countViews (const juce::Component& component)
{
    int n = 1;
    for (auto* child : component.getChildren())
        n += countViews (*child);
    return n;
}

void loadView (benchmark::State& state, bool cold)
{
    auto& c = context();
    // Both variants start with an empty cache. In the warm one only the first pass of a run meets
    // it empty; the cold one empties it again before each pass, with the timing paused.
    velmo::mvc::vml::VMLCache::getInstance()->clear();

    for (auto _ : state)
    {
        if (cold)
        {
            state.PauseTiming();
            velmo::mvc::vml::VMLCache::getInstance()->clear();
            state.ResumeTiming();
        }

        auto controller = std::make_shared<velmo::mvc::ViewController> (*c.manager, nullptr, juce::Identifier ("bench"), viewFile);
        controller->loadViewIfNeeded();
        controller->attachView (false);

        state.PauseTiming();
        auto root = controller->getView()->getRootNode();
        auto last = controller->getComponent ("b19");
        // b19 comes from the last code block, so finding it shows that the blocks ran, and the
        // total confirms the rest. Its hintText has to be "off" because mode is 0, which shows
        // that the binding was evaluated and not left as text.
        if (root == nullptr || countViews (*root) != views || last == nullptr || last->getProperties()["hintText"] != juce::var ("off"))
            state.SkipWithError ("the view is not loaded with its bindings");
        controller.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed (state.iterations() * views);
    state.counters["bindings"] = views * bindingsPerView;
}

void BM_ViewLoadCold (benchmark::State& state) { loadView (state, true); }
void BM_ViewLoadWarm (benchmark::State& state) { loadView (state, false); }

void BM_XmlDocumentAndValueTree (benchmark::State& state)
{
    auto& c = context();
    for (auto _ : state)
    {
        // Parses the string in memory, and the expressions stay plain text, so this is the cost of
        // the structure without bindings or components.
        auto tree = juce::ValueTree::fromXml (*juce::XmlDocument::parse (c.text));
        benchmark::DoNotOptimize (tree.getNumChildren());
    }
    state.SetItemsProcessed (state.iterations() * views);
}

void BM_ChangeFeedingBindings (benchmark::State& state)
{
    auto& c = context();
    // The view is never loaded; the controller is here for its interpreter. It and the counter are
    // declared before the bindings, which use both, so the bindings are destroyed first.
    auto controller = std::make_shared<velmo::mvc::ViewController> (*c.manager, nullptr, juce::Identifier ("feeder"), "none.xml");
    int delivered = 0;
    std::vector<std::unique_ptr<velmo::mvc::vlang::DynamicBinding>> bindings;
    for (int i = 0; i < fedBindings; ++i)
        bindings.push_back (velmo::mvc::vlang::DynamicBinding::create (controller->getInterpreter(), "{ ${in:level} * 2 }", std::nullopt,
                                                                      [&delivered] (const juce::var&) { ++delivered; }));
    auto in = c.in();

    for (auto _ : state)
    {
        // Always a different value, so that every set is a change.
        const double level = static_cast<double> (in->get ("level")) > 10 ? 0.0 : static_cast<double> (in->get ("level")) + 1;
        // The level runs 1, 2, ... 11, 0, 1 and so on, inside the definition's range of -60 to 12,
        // so no limit can turn two different values into the same one.
        in->set ("level", level);
    }
    // Each binding delivers once when it is created and once per change: after 3 iterations 1,000
    // * (1 + 3) = 4,000 deliveries are expected. A missed or a doubled delivery both fail.
    if (delivered != fedBindings * (1 + static_cast<int> (state.iterations())))
        state.SkipWithError ("not every binding was updated once per change");
    state.SetItemsProcessed (state.iterations() * fedBindings);
}

struct CountingListener : juce::ValueTree::Listener
{
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override
    {
        // Reads the new value as a binding would have to, so that the listener does more than
        // count.
        value = tree[property];
        ++heard;
    }
    juce::var value;
    int heard = 0;
};

void BM_ValueTreeListeners (benchmark::State& state)
{
    juce::ValueTree tree ("in");
    std::vector<std::unique_ptr<CountingListener>> listeners;
    // The tree stores raw pointers. The listeners are allocated one by one, so their addresses
    // stay valid while the vector grows.
    for (int i = 0; i < fedBindings; ++i)
        tree.addListener (listeners.emplace_back (std::make_unique<CountingListener>()).get());
    double level = 0;

    for (auto _ : state)
    {
        // setProperty notifies only when the value differs, so the level has to change in each
        // pass.
        level = level > 10 ? 0 : level + 1;
        tree.setProperty ("level", level, nullptr);
    }
    state.SetItemsProcessed (state.iterations() * fedBindings);
    // The listeners are destroyed before the tree, which was declared earlier, so they are taken
    // off first.
    for (auto& listener : listeners)
        tree.removeListener (listener.get());
}
} // namespace

BENCHMARK (BM_ViewLoadCold)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ViewLoadWarm)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_XmlDocumentAndValueTree)->Unit (benchmark::kMillisecond);
// The time shown is for one change reaching 1,000 bindings, not for one binding; the items rate
// counts single deliveries.
BENCHMARK (BM_ChangeFeedingBindings)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ValueTreeListeners)->Unit (benchmark::kMicrosecond);
