// Switching the panel of a block, in process over the simulated unit: a block of 30 parameters
// (24 knobs and 6 switches) at (0, 0) of a 4 x 8 preset, its model panel made from the
// program's definition on the root view. One iteration tears the panel down (its controls,
// observers and views) and builds it again (definition, view, header, the first page's ten
// parameter controls), then lays it out and paints it once. The cabinet panel's switch does the
// same for a cabinet of 31 parameters at (0, 0): its definition, view, header, two channel panels
// with their four knobs each, the three EQ knobs and the graph. "msPerSwitch" is the time of one
// switch, "ratioToLimit" that time over the 16.7 ms of one frame at 60 Hz.
#include "support/GridEditorBenchContext.h"

#include "app/ui/panels/CabsimPanelViewController.h"
#include "app/ui/panels/ModelPanelViewController.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace
{
using namespace malvor::bench;
using velmo::malvor::common::CabsimPanelViewController;
using velmo::malvor::common::ModelPanelViewController;

constexpr int bigBlock = 1100;
constexpr int cabinet = 12001;
constexpr int numCabinetParameters = 31;
constexpr int numBlockParameters = 30;
constexpr int viewsOnAPage = 10;
constexpr double limitSeconds = 0.0167;

juce::String catalogue()
{
    juce::String block ("<Model id=\"1100\" name=\"Thirty\" blob=\"t\">");
    for (int i = 0; i < numBlockParameters; ++i)
        block << "<Parameter name=\"T" << i << "\" "
              << (i % 5 == 4 ? "type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"" : "type=\"float\" min=\"0\" max=\"10\" defaultValue=\"5\"")
              << "/>";
    block << "</Model>";
    return gridEditorCatalogue().replace ("</Category>", block + "</Category>");
}

/** The catalogue with the big block and a guitar cabinet of 31 parameters (its channels'
    switches and IRs where the cabinet panel reads them). */
juce::String benchCatalogue()
{
    juce::String cab ("<Category id=\"12\" name=\"Cabsim Guitar (M)\"><Model id=\"12001\" name=\"Cab\" blob=\"c\">");
    for (int i = 0; i < numCabinetParameters; ++i)
        cab << "<Parameter name=\"C" << i << "\" "
            << (i == 0 || i == 6 || i == 8 || i == 14 ? "type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\""
                : i == 1 || i == 9                    ? "type=\"string\""
                                                      : "type=\"float\" min=\"0\" max=\"10\" defaultValue=\"5\"")
            << "/>";
    cab << "</Model></Category>";
    return catalogue().replace ("</Models>", cab + "</Models>");
}

/** The grid preset with the big block at (0, 0) and the cabinet at (0, 1), the repository's
    MUTE and BYPASS after their own parameters. */
::BinaryPreset preset()
{
    auto made = fullGridPreset();
    *made.mutable_chains (0)->mutable_models (0) = modelMessage (bigBlock, numBlockParameters + 2, 8);
    *made.mutable_chains (0)->mutable_models (1) = modelMessage (cabinet, numCabinetParameters + 2, 8);
    return made;
}

/** One panel switched: its slot, the definition it is made from and what says it is whole. */
struct PanelKind
{
    int column;
    const char* definition;
    size_t parameters;
    std::function<bool (velmo::malvor::common::BasePanelViewController&)> built;
};

PanelKind modelPanel()
{
    return { 0, "modelPanelViewController.xml", (size_t) numBlockParameters, [] (velmo::malvor::common::BasePanelViewController& made) {
                return dynamic_cast<ModelPanelViewController*> (&made) != nullptr
                       && made.findChild ("parameter" + juce::String (viewsOnAPage - 1) + "ViewController") != nullptr;
            } };
}

PanelKind cabinetPanel()
{
    return { 1, "cabsimPanelViewController.xml", (size_t) numCabinetParameters, [] (velmo::malvor::common::BasePanelViewController& made) {
                auto right = made.findChild ("cabsimRightChannelPanelViewController");
                return dynamic_cast<CabsimPanelViewController*> (&made) != nullptr && made.findChild ("lpfParameterViewController") != nullptr
                       && right != nullptr && right->findChild ("parameter13ViewController") != nullptr;
            } };
}

/** The program over the simulated unit, once for every benchmark. */
GridEditorBenchContext& sharedContext()
{
    static GridEditorBenchContext context (benchCatalogue(), preset());
    return context;
}

struct Bench
{
    explicit Bench (PanelKind panelKind) : kind (std::move (panelKind)), context (sharedContext())
    {
        failure = context.failure;
        if (failure.isNotEmpty())
            return;
        if (! build())
            failure = juce::String ("the panel of ") + kind.definition + " did not load whole";
        else if (panel->getParameterValues().size() != kind.parameters)
            failure = "the panel does not hold the block's parameters";
        canvas = juce::Image (juce::Image::ARGB, 785, 247, true);
    }

    ~Bench() { tearDown(); }

    bool build()
    {
        context.grid->setSelectedSlot ({ 0, kind.column });
        auto root = context.manager.getRootViewController();
        auto made = root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().withDefinition (kind.definition).attachedToRoot());
        panel = std::dynamic_pointer_cast<velmo::malvor::common::BasePanelViewController> (made);
        return panel != nullptr && panel->isViewLoaded() && kind.built (*panel);
    }

    void tearDown()
    {
        if (panel != nullptr)
            if (auto root = context.manager.getRootViewController())
                root->removeChild (panel);
        panel.reset();
    }

    void paint()
    {
        auto view = panel->getView()->getRootNode();
        view->setBounds (0, 0, 785, 247);
        juce::Graphics g (canvas);
        view->paintEntireComponent (g, false);
    }

    PanelKind kind;
    GridEditorBenchContext& context;
    std::shared_ptr<velmo::malvor::common::BasePanelViewController> panel;
    juce::Image canvas;
    juce::String failure;
};

void switchPanel (benchmark::State& state, Bench& bench)
{
    if (bench.failure.isNotEmpty())
    {
        state.SkipWithError (bench.failure.toRawUTF8());
        return;
    }
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        bench.tearDown();
        const bool built = bench.build();
        if (built)
            bench.paint();
        const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        if (! built)
        {
            state.SkipWithError ("the panel was not built again");
            return;
        }
        seconds += elapsed;
        state.SetIterationTime (elapsed);
        drainMessageQueue(); // what the switch posted runs outside the timed part
    }
    bench.tearDown(); // the next benchmark's panel switches alone
    const double perSwitch = seconds / (double) state.iterations();
    state.counters["msPerSwitch"] = perSwitch * 1000.0;
    state.counters["ratioToLimit"] = perSwitch / limitSeconds;
}

void BM_SwitchThirtyParameterPanel (benchmark::State& state)
{
    static Bench bench (modelPanel());
    switchPanel (state, bench);
}

void BM_SwitchCabinetPanel (benchmark::State& state)
{
    static Bench bench (cabinetPanel());
    switchPanel (state, bench);
}

BENCHMARK (BM_SwitchThirtyParameterPanel)->Unit (benchmark::kMillisecond)->UseManualTime();
BENCHMARK (BM_SwitchCabinetPanel)->Unit (benchmark::kMillisecond)->UseManualTime();
} // namespace
