// Cost of the device list's rebuild for four plugged units after a change of one unit's device
// model: the observer marks the list stale and the tick rebuilds the list, the four cells with
// their own layout trees, fills them and sizes the window. The limit is 5 ms, one 30 ms tick's
// sixth.
#include "app/ui/shell/ApplicationViewController.h"
#include "app/ui/shell/ConnectionStateListViewController.h"
#include "support/ShippedInterfaceBenchContext.h"
#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double limitMs = 5.0;
using List = velmo::malvor::common::ConnectionStateListViewController;

struct Context : malvor::bench::ShippedInterfaceBenchContext
{
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> models;
    std::shared_ptr<List> list;

    Context()
    {
        for (int i = 0; i < 4; ++i)
        {
            auto unit = std::make_shared<malvor::test::FakeUnit> (malvor::test::disconnectedState, 3);
            unit->path = "/dev/bench" + juce::String (i);
            unit->serial = "PM-00" + juce::String (i);
            models.push_back (velmo::mvc::ModelFactory::getInstance()->createModel ("pmVersionModel.xml"));
            unit->model = models.back().get();
            connection.units.push_back (unit);
        }

        if (auto root = manager->getRootViewController())
            list = root->getOrCreateChild<List> (velmo::mvc::ModalWrapperControllerOptions().attachedToRoot());
        if (list != nullptr)
        {
            list->useConnectionStateController (&connection);
            list->timerCallback();
        }
    }

    ~Context()
    {
        if (list != nullptr)
            list->useConnectionStateController (nullptr);
        list = nullptr;
        unload();
        for (auto& unit : connection.units)
            unit->model = nullptr;
    }
};

void BM_UnitListRebuildAfterAModelChange (benchmark::State& state)
{
    Context c;
    if (c.list == nullptr || c.list->getDeviceCell (3) == nullptr)
    {
        state.SkipWithError ("the list did not open with four cells");
        return;
    }

    int round = 0;
    for (auto _ : state)
    {
        c.models[0]->set<juce::String> ("deviceCustomName", "Stage " + juce::String (++round));
        c.list->timerCallback();
        benchmark::DoNotOptimize (c.list->getDeviceCell (3));
    }
    if (c.list->needsRefreshing() || c.list->getDeviceCell (3) == nullptr)
        state.SkipWithError ("the rebuild did not finish");

    state.counters["limitMs"] = limitMs;
}
BENCHMARK (BM_UnitListRebuildAfterAModelChange)->Unit (benchmark::kMillisecond);
} // namespace
