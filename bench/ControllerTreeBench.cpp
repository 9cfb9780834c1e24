// Cost of a screen built from definition documents: a root controller with 9 groups of
// 10 leaves (100 controllers), each with a one-view layout that its children attach into,
// created through the factory and attached. Cold: every definition document read and parsed again (the factory's uncached
// read) and the VML cache emptied; cached: the factory's cached definitions and parsed views.

#include "support/ManagerBenchContext.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"
#include "velmo_mvc_controllers/controllers/ViewControllerDefinition.h"
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"
#include "velmo_mvc/mvc/vml/VMLCache.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Builds a three-level controller tree from named documents, attaches its views and checks the
// result. The context writes the documents and starts the manager once; each iteration then
// creates a whole tree, attaches it from the root and drops it. Both benchmarks run the same
// function, and a flag picks the route through the factory. Clearing the cache, checking and
// teardown happen with the timer paused, leaving creation and attachment as the measured work.
velmo::layout::LayoutComponentRegistration<velmo::layout::View> viewType { "view" };
velmo::layout::StyleFactory::Initializer viewStyleType { "view" };

// One root plus nine groups that each count themselves and ten leaves: 1 + 9 * (1 + 10) = 100.
constexpr int groups = 9, leavesPerGroup = 10, controllers = 1 + groups * (1 + leavesPerGroup);

juce::String layout (const juce::String& name)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><layout><view name=\"" + name
           + "\" styleName=\"plain\" bounds=\"rx:0%, ry:0%, w:100%, h:100%\"/></layout>";
}

struct Context : malvor::bench::ManagerBenchContext
{
    Context() : ManagerBenchContext ("controllerTreeBench")
    {
        add ("benchTreeModel.xml", R"(<modelDefinition class="model"><properties><intProperty id="mode" default="0"/></properties></modelDefinition>)");
        add ("benchTreeRoot.xml", layout ("rootBody"));
        add ("benchTreeGroup.xml", layout ("groupBody"));
        add ("benchTreeLeaf.xml", layout ("leafBody"));
        // All 90 leaves come from this one definition and differ only in the name their parent
        // gives them. Names repeat between groups, so there are nine controllers called "leaf9".
        add ("benchLeaf.def.xml", R"(<viewController layout="benchTreeLeaf.xml"/>)");

        juce::String leaves;
        for (int i = 0; i < leavesPerGroup; ++i)
            leaves << "<child definition=\"benchLeaf.def.xml\" name=\"leaf" << i << "\"/>";
        add ("benchGroup.def.xml", "<viewController layout=\"benchTreeGroup.xml\"><children>" + leaves + "</children></viewController>");

        juce::String groupChildren;
        for (int i = 0; i < groups; ++i)
            groupChildren << "<child definition=\"benchGroup.def.xml\" name=\"group" << i << "\"/>";
        add ("benchRoot.def.xml", "<viewController name=\"benchRoot\" layout=\"benchTreeRoot.xml\"><children>" + groupChildren
                                      + "</children></viewController>");
        // Called last, when every document the tree refers to has been added.
        start ("benchTreeModel.xml");
    }
};

Context& context()
{
    static Context c;
    return c;
}

// Counts the controller itself and everything below it: a leaf gives 1, a group 1 + 10 = 11, the
// root 1 + 9 * 11 = 100. Children must not be null.
int countControllers (const velmo::mvc::ViewController& controller)
{
    int n = 1;
    for (const auto& child : controller.getChildren())
        n += countControllers (*child);
    return n;
}

void buildTree (benchmark::State& state, bool cold)
{
    auto& c = context();
    auto* factory = velmo::mvc::ViewControllerFactory::getInstance();

    for (auto _ : state)
    {
        std::shared_ptr<velmo::mvc::ViewController> root;

        if (cold)
        {
            state.PauseTiming();
            // Emptied in each cold iteration, since the previous tree has filled it; only the
            // parsing that follows is timed.
            velmo::mvc::vml::VMLCache::getInstance()->clear();
            state.ResumeTiming();
            root = factory->createWithDefinition (factory->loadDefinition ("benchRoot.def.xml", {}, {}), *c.manager, nullptr, {});
        }
        else
        {
            root = factory->createFromDefinitionFile ("benchRoot.def.xml", *c.manager, nullptr, {});
        }

        // A failed creation skips attaching and is reported by the check below.
        if (root != nullptr)
            root->attachView (false);

        state.PauseTiming();
        // The null test comes first because the others dereference root. The count catches missing
        // children, and a leaf with an attached view shows that attaching went down to the lowest
        // level.
        if (root == nullptr || countControllers (*root) != controllers || ! root->isViewAttached()
            || root->findDescendant ("leaf9") == nullptr || ! root->findDescendant ("leaf9")->isViewAttached())
            state.SkipWithError ("the tree is not built and attached");
        // Released while the timer is paused; left to the end of the loop body, the destruction of
        // the tree would fall into the timed part.
        root.reset();
        state.ResumeTiming();
    }
    // Makes the reported rate one of controllers per second, not trees.
    state.SetItemsProcessed (state.iterations() * controllers);
    state.counters["controllers"] = controllers;
}

void BM_ControllerTreeCold (benchmark::State& state) { buildTree (state, true); }
void BM_ControllerTreeCached (benchmark::State& state) { buildTree (state, false); }
} // namespace

BENCHMARK (BM_ControllerTreeCold)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ControllerTreeCached)->Unit (benchmark::kMillisecond);
