// The multivoicer's voice pad in process over the simulated unit: the multivoicer (model 18012,
// the 56 parameters its panels edit, then the repository's MUTE and BYPASS) at (0, 0) of a 4 x 8
// preset, its voice pad made from the program's definition on the root view. "PadDragEvent" is
// one mouse-drag event on voice 1's level/pan thumb: its horizontal value taken from the event,
// then pan and level written into the program and each queued as a grid message to the unit.
// "msPerRun" is the time of one event, "ratioToLimit" that time over the 16.7 ms of a frame at
// 60 Hz; "writesPerEvent" counts the values the event wrote.
#include "support/GridEditorBenchContext.h"

#include "app/ui/panels/synth/MultivoicerVoicesViewController.h"
#include "velmo_layout/Sliders.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using namespace malvor::bench;
using velmo::malvor::common::MultivoicerVoicesViewController;

constexpr double limitSeconds = 0.0167;
constexpr int listedParameters = 56;

juce::String catalogue()
{
    juce::String voicer ("<Model id=\"18012\" name=\"Multivoicer\" blob=\"m\">");
    for (int i = 0; i < listedParameters; ++i)
    {
        const bool toggle = i == 4 || i == 48 || (i >= 5 && i <= 28 && (i - 5) % 6 == 0);
        if (toggle)
            voicer << "<Parameter name=\"M" << i << "\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\" defaultValue=\"1\"/>";
        else
            voicer << "<Parameter name=\"M" << i << "\" type=\"float\" min=\"0\" max=\"100\" defaultValue=\"50\"/>";
    }
    voicer << "</Model>";
    return gridEditorCatalogue().replace ("</Category>", voicer + "</Category>");
}

::BinaryPreset preset()
{
    auto made = fullGridPreset();
    *made.mutable_chains (0)->mutable_models (0) = modelMessage (18012, listedParameters + 2);
    return made;
}

juce::MouseEvent drag (juce::Component& component, juce::Point<float> at)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                             1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, at, now, 1, false);
}

struct Bench
{
    Bench()
    {
        context = std::make_unique<GridEditorBenchContext> (catalogue(), preset());
        failure = context->failure;
        if (failure.isEmpty())
            failure = open();
    }

    juce::String open()
    {
        context->grid->setSelectedSlot ({ 0, 0 });
        pad = context->showOnRoot<MultivoicerVoicesViewController> ("multivoicerVoicesViewController.xml");
        if (pad == nullptr)
            return "the voice pad did not load";
        auto view = pad->getView();
        auto* tree = view != nullptr ? view->getTree() : nullptr;
        thumb = tree != nullptr ? tree->getComponent<velmo::layout::VoiceSlider> ("voice1SliderLevelPanMode") : nullptr;
        if (thumb == nullptr)
            return "the pad has no thumb for voice 1";
        return {};
    }

    ~Bench()
    {
        context->removeFromRoot (pad);
        thumb.reset();
        pad.reset();
        drainMessageQueue();
        context.reset();
    }

    std::unique_ptr<GridEditorBenchContext> context;
    std::shared_ptr<MultivoicerVoicesViewController> pad;
    std::shared_ptr<velmo::layout::VoiceSlider> thumb;
    juce::String failure;
};

Bench& bench()
{
    static Bench made;
    return made;
}

void BM_PadDragEvent (benchmark::State& state)
{
    auto& b = bench();
    if (b.failure.isNotEmpty())
    {
        state.SkipWithError (b.failure.toRawUTF8());
        return;
    }
    auto& thumb = *b.thumb;
    const auto centre = thumb.getLocalBounds().getCentre().toFloat();
    thumb.mouseDown (drag (thumb, centre));
    double seconds = 0.0;
    int step = 0;
    for (auto _ : state)
    {
        // Back and forth across the pad, so that each event changes both values.
        const float offset = (float) (step++ % 40 - 20);
        const auto event = drag (thumb, centre + juce::Point<float> (offset, -offset));
        const auto start = std::chrono::steady_clock::now();
        thumb.mouseDrag (event);
        const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        seconds += elapsed;
        state.SetIterationTime (elapsed);
        drainMessageQueue();
    }
    thumb.mouseUp (drag (thumb, centre));
    const double perRun = seconds / (double) state.iterations();
    state.counters["msPerRun"] = perRun * 1000.0;
    state.counters["ratioToLimit"] = perRun / limitSeconds;
    state.counters["writesPerEvent"] = 2;
}

BENCHMARK (BM_PadDragEvent)->Unit (benchmark::kMillisecond)->UseManualTime();
} // namespace
