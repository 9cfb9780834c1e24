// A knob turned on a block panel, in process over the simulated unit: the dual delay at (0, 0) of
// a 4 x 8 preset, its link on, and the knob of its first time parameter loaded from the
// program's parameter view as a child of a panel that takes the value actions as a block panel
// does. One iteration is 100 knob values, each through the whole path: the knob widget's
// "valueChange", its action held back for its 30 ms (the layout clock is stepped by them), the
// panel's write of the value, its GridMessageSender::updateParameter, the linked-parameter logic
// writing and sending the second time, and the knob's redraw (its refresh from the written value,
// then the widget painted). "msPerValue" is the time of one value, "ratioToLimit" that time
// over the 3 ms a value may take.
#include "support/FixtureDocumentFolder.h"
#include "support/GridEditorBenchContext.h"
#include "support/LayoutStepClock.h"

#include "app/program/ProgramNodes.h"
#include "app/ui/panels/BasePanelViewController.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "velmo_layout/Knobs.h"
#include "velmo_layout/Tree.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using namespace malvor::bench;
using velmo::malvor::common::BasePanelViewController;
using velmo::malvor::common::KnobViewController;

constexpr int dualDelay = 6012;
constexpr int firstTime = 4, secondTime = 9, link = 14, numDelayParameters = 15;
constexpr int valuesPerIteration = 100;
constexpr double throttleMs = 30.0;
constexpr double limitSeconds = 0.003;

juce::String catalogue()
{
    juce::String delay ("<Model id=\"6012\" name=\"Dual Delay\" blob=\"d\">");
    for (int i = 0; i < numDelayParameters - 1; ++i)
        delay << "<Parameter name=\"D" << i << "\" type=\"float\" min=\"0\" max=\"2000\" units=\"ms\"/>";
    delay << "<Parameter name=\"LINK\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\"/></Model>";
    return gridEditorCatalogue().replace ("</Category>", delay + "</Category>");
}

::BinaryPreset preset()
{
    auto made = fullGridPreset();
    *made.mutable_chains (0)->mutable_models (0) = modelMessage (dualDelay, numDelayParameters, 8);
    return made;
}

/** Takes the value actions by the tag of the sending component, as a block panel does. */
struct HostPanel : BasePanelViewController
{
    using BasePanelViewController::BasePanelViewController;

    void registerActions() override
    {
        BasePanelViewController::registerActions();
        registerAction ("setParameterValue", [this] (const ActionArguments& arguments)
        {
            if (arguments.source != nullptr)
                setParameterValue ((unsigned long) getNodeTag (*arguments.source), arguments.value);
        });
    }
};

/** The context's layout (and so the knob's action) on a clock the bench steps; it is set
    before the context loads the interface. */
struct Bench
{
    Bench()
    {
        velmo::layout::LayoutClock::setInterfaceClock (&clock);
        context = std::make_unique<GridEditorBenchContext> (catalogue(), preset());
        if (context->failure.isEmpty())
            failure = open();
        else
            failure = context->failure;
    }

    juce::String open()
    {
        documents.add ("parameterEditBenchView.xml", R"xml(<?xml version="1.0" encoding="utf-8"?>
<layout>
  <view name="parameterEditBenchView" styleName="transparentView" bounds="rx:0px, ry:0px, w:200px, h:144px">
    <subviews><view styleName="transparentView" name="slot0" bounds="rx:8px, ry:8px, w:96px, h:128px"/></subviews>
  </view>
</layout>)xml");
        auto& grid = *context->grid;
        grid.setSelectedSlot ({ 0, 0 });
        auto root = context->manager.getRootViewController();
        panel = std::make_shared<HostPanel> (context->manager, root.get(), juce::Identifier ("parameterEditBench"), "parameterEditBenchView.xml");
        root->addAndShowChild (panel, {});
        drainMessageQueue();
        if (! panel->isViewLoaded())
            return "the panel's view did not load";
        panel->setPanelSource (BasePanelViewController::SlotModel, true);
        panel->addParameterRange ({ 0, (unsigned long) numDelayParameters }, true);
        panel->connectToBypassParameter();
        if (! panel->hasParametersLogic())
            return "the panel has no linked-parameter logic for the dual delay";

        knob = std::make_shared<KnobViewController> (BasePanelViewController::SlotModel, (unsigned long) firstTime, context->manager, panel.get(),
                                                     juce::Identifier ("parameter4ViewController"), "parameterView.xml");
        knob->setContainer ("slot0");
        panel->addAndShowChild (knob, {});
        drainMessageQueue();
        auto* tree = knob->getView() != nullptr ? knob->getView()->getTree() : nullptr;
        widget = tree != nullptr && tree->hasComponent ("knob") ? dynamic_cast<velmo::layout::Knob*> (tree->findComponent ("knob").get()) : nullptr;
        if (! knob->isViewLoaded() || widget == nullptr)
            return "the knob's view did not load";

        auto delay = context->editor->getProgram()->getChain (0)->getModel (0);
        if (delay == nullptr || delay->getNumParameters() < numDelayParameters)
            return "the dual delay is not at (0, 0)";
        const int scene = grid.getSelectedScene();
        first = delay->getParameter (firstTime)->getValue (scene);
        second = delay->getParameter (secondTime)->getValue (scene);
        panel->setParameterValue ((unsigned long) link, juce::var (true));
        return {};
    }

    ~Bench()
    {
        if (panel != nullptr)
        {
            panel->removeChild (knob);
            if (auto root = context->manager.getRootViewController())
                root->removeChild (panel);
        }
        widget = nullptr;
        knob.reset();
        panel.reset();
        context.reset();
        velmo::layout::LayoutClock::setInterfaceClock (nullptr);
    }

    size_t gridFrames() const { return context->unit->framesOfType (Type::Grid).size(); }

    LayoutStepClock clock;
    FixtureDocumentFolder documents;
    std::unique_ptr<GridEditorBenchContext> context;
    std::shared_ptr<HostPanel> panel;
    std::shared_ptr<KnobViewController> knob;
    velmo::layout::Knob* widget = nullptr;
    std::shared_ptr<velmo::malvor::program::ParameterValue> first, second;
    juce::String failure;
};

void BM_HundredKnobValues (benchmark::State& state)
{
    static Bench bench;
    if (bench.failure.isNotEmpty())
    {
        state.SkipWithError (bench.failure.toRawUTF8());
        return;
    }
    auto& widget = *bench.widget;
    juce::Image canvas (juce::Image::ARGB, juce::jmax (1, widget.getWidth()), juce::jmax (1, widget.getHeight()), true);
    double seconds = 0.0;
    double value = 100.0;
    for (auto _ : state)
    {
        const auto sentBefore = bench.gridFrames();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < valuesPerIteration; ++i)
        {
            value = value >= 1900.0 ? 100.0 : value + 7.0;
            widget.setValue (value, juce::sendNotificationSync);
            bench.clock.step (throttleMs);
            juce::Graphics g (canvas);
            widget.paintEntireComponent (g, false);
        }
        const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        seconds += elapsed;
        state.SetIterationTime (elapsed);

        // Each value is sent twice (the time and its linked copy); the unit's replies are
        // taken outside the timed part.
        if ((double) bench.first->get ("value") != value || (double) bench.second->get ("value") != value
            || ! benchUntil ([&] { return bench.gridFrames() >= sentBefore + 2 * valuesPerIteration; }))
        {
            state.SkipWithError ("a value did not reach both times and the unit");
            return;
        }
        drainMessageQueue();
    }
    const double perValue = seconds / ((double) state.iterations() * valuesPerIteration);
    state.counters["msPerValue"] = perValue * 1000.0;
    state.counters["ratioToLimit"] = perValue / limitSeconds;
}

BENCHMARK (BM_HundredKnobValues)->Unit (benchmark::kMillisecond)->UseManualTime();
} // namespace
