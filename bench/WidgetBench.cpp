// Cost of the slider template: 1,000 sliders built by the component factory from a layout
// document (each with its view model and range attributes), skinned and laid out, against
// 1,000 juce::Sliders built, ranged, added and placed by hand; and 100,000 value changes of
// one slider reaching an observer of its view model's "value", against the same changes
// reaching a juce::Slider::Listener of a plain juce::Slider (and, the other way, 100,000
// writes of "value" into the view model).

#include "velmo_layout/BaseSlider.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

#include "support/LayoutBenchContext.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Gives the slider template a concrete type with the same style and hidden text box as the plain
// sliders, so that the two sides differ in the template's work and not in the kind of slider.
class BenchSlider final : public velmo::layout::BaseSlider<juce::Slider>
{
public:
    explicit BenchSlider (const velmo::layout::Factory::BuilderCallbackArgs& args)
        : BaseSlider (args, juce::Slider::LinearVertical, juce::Slider::NoTextBox)
    {
    }
};

// The four objects tie the tags "view" and "slider" to component and style types during static
// initialisation; the documents and the style text below use both tags.
velmo::layout::LayoutComponentRegistration<velmo::layout::View> viewType { "view" };
velmo::layout::LayoutComponentRegistration<BenchSlider> sliderType { "slider" };
velmo::layout::StyleFactory::Initializer viewStyleType { "view" };
velmo::layout::StyleFactory::Initializer sliderStyleType { "slider" };

constexpr int numSliders = 1000;
constexpr int numChanges = 100000;

// Lays the sliders out in 40 columns and 25 rows with a gap of one pixel. Slider 999 is in column
// 39, row 24, so it starts at (741, 480) and ends at (759, 499), inside the 785 x 513 root. Both
// building benchmarks place their sliders with this.
juce::Rectangle<int> sliderBounds (int i) { return { (i % 40) * 19, (i / 40) * 20, 18, 19 }; }

// Nests layout, root view, subviews and sliders. Bounds are written as text, for example
// "rx:741px, ry:480px, w:18px, h:19px" for slider 999, so parsing them is part of the load being
// measured.
juce::ValueTree makeDocument()
{
    juce::ValueTree root ("view", { { "name", "root" }, { "styleName", "plain" }, { "bounds", "rx:0px, ry:0px, w:785px, h:513px" } });
    juce::ValueTree children ("subviews");
    for (int i = 0; i < numSliders; ++i)
    {
        const auto b = sliderBounds (i);
        children.appendChild (juce::ValueTree ("slider", { { "name", "s" + juce::String (i) },
                                                           { "styleName", "plain" },
                                                           { "min", 0 },
                                                           { "max", 127 },
                                                           { "value", 64 },
                                                           { "bounds", "rx:" + juce::String (b.getX()) + "px, ry:" + juce::String (b.getY())
                                                                           + "px, w:" + juce::String (b.getWidth()) + "px, h:"
                                                                           + juce::String (b.getHeight()) + "px" } }),
                              nullptr);
    }
    root.appendChild (children, nullptr);
    juce::ValueTree layout ("layout");
    layout.appendChild (root, nullptr);
    return layout;
}

// Built on first use and shared by the benchmarks. The two "plain" styles in the text are the ones
// that styleName="plain" refers to in the document.
malvor::bench::LayoutBenchContext& context()
{
    static malvor::bench::LayoutBenchContext c { R"(<view name="plain"/><slider name="plain"/>)" };
    return c;
}

void BM_SlidersFromLayout (benchmark::State& state)
{
    auto& c = context();
    // Built once outside the loop, so the time covers turning the document into components and not
    // writing it.
    const auto document = makeDocument();
    for (auto _ : state)
    {
        auto tree = c.load (document);
        benchmark::DoNotOptimize (tree->getRootComponent()->getNumChildComponents());

        state.PauseTiming();
        // Spot check on the last slider, with the timing stopped: its bounds show that the layout
        // ran, its maximum and value that the attributes arrived.
        auto last = tree->getComponent<BenchSlider> ("s999");
        if (last == nullptr || last->getBounds() != sliderBounds (999) || last->getMaximum() != 127.0 || last->getValue() != 64.0)
            state.SkipWithError ("the sliders are not built as the document says");
        // Both owners are released while the timing is still paused, so taking down 1,000 sliders
        // is not counted.
        last.reset();
        tree.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed (state.iterations() * numSliders);
}

void BM_PlainSliders (benchmark::State& state)
{
    auto& c = context();
    for (auto _ : state)
    {
        // A new root in each pass, like the one the layout document creates. Its destructor takes
        // it off the shared parent, so passes do not pile up there.
        juce::Component root ("root");
        c.parent.addAndMakeVisible (root);
        root.setBounds (0, 0, 785, 513);
        std::vector<std::unique_ptr<juce::Slider>> sliders;
        sliders.reserve (numSliders);
        for (int i = 0; i < numSliders; ++i)
        {
            auto& s = *sliders.emplace_back (std::make_unique<juce::Slider> (juce::Slider::LinearVertical, juce::Slider::NoTextBox));
            s.setName ("s" + juce::String (i));
            // The range has to come before the value: a new juce::Slider spans 0 to 10 and would
            // limit 64 to 10.
            s.setRange (0.0, 127.0);
            s.setValue (64.0, juce::dontSendNotification);
            root.addAndMakeVisible (s);
            s.setBounds (sliderBounds (i));
        }
        benchmark::DoNotOptimize (root.getNumChildComponents());

        state.PauseTiming();
        // Destroys the sliders while the timing is paused, to match the layout benchmark.
        sliders.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed (state.iterations() * numSliders);
}

struct CountingListener : juce::Slider::Listener
{
    void sliderValueChanged (juce::Slider*) override { ++count; }
    long count = 0;
};

// Uses a single slider set up directly from a node, without a layout tree, so that the time is
// that of the path from setValue through the view model to the observer.
void BM_ValueChangesThroughViewModel (benchmark::State& state)
{
    auto& c = context();
    BenchSlider slider ({ &c.factory->getAnimationManager(), {} });
    slider.setupFromNode (juce::ValueTree::fromXml (R"(<slider name="s" min="0" max="127"/>)"), c.factory->getActionManager(), "/", {}, nullptr);
    long observed = 0;
    slider.getViewModel()->addObserver (velmo::mvc::ModelObserverSpec ("value", velmo::mvc::ModelObserverSpec::didChangeLate, [&observed] { ++observed; }));
    for (auto _ : state)
    {
        // i % 128 runs through 0 to 127 and wraps to 0, so neighbouring values always differ and
        // stay inside the range. An unchanged value would send no notification.
        for (int i = 0; i < numChanges; ++i)
            slider.setValue (static_cast<double> (i % 128), juce::sendNotificationSync);
    }
    // The - 1 allows for the first write of a pass: the slider may already be at 0, in which case
    // writing 0 is no change. Later passes start from 99,999 % 128 = 31, so the bound is a minimum
    // and not an exact count.
    if (observed < state.iterations() * (numChanges - 1))
        state.SkipWithError ("changes did not reach the observer");
    state.SetItemsProcessed (state.iterations() * numChanges);
}

/** The other way: 100,000 writes of "value" into the view model, each moving the slider
    (JUCE's notification of them comes later, once). */
void BM_ValueWritesIntoViewModel (benchmark::State& state)
{
    auto& c = context();
    BenchSlider slider ({ &c.factory->getAnimationManager(), {} });
    slider.setupFromNode (juce::ValueTree::fromXml (R"(<slider name="s" min="0" max="127"/>)"), c.factory->getActionManager(), "/", {}, nullptr);
    auto model = slider.getViewModel();
    for (auto _ : state)
    {
        for (int i = 0; i < numChanges; ++i)
        {
            juce::var value (static_cast<double> (i % 128));
            model->set ("value", value);
        }
    }
    // Only the final position is checked. The last value written is 99,999 % 128 = 31, so a slider
    // that did not follow the model, or stopped early, would normally stand elsewhere.
    if (slider.getValue() != static_cast<double> ((numChanges - 1) % 128))
        state.SkipWithError ("the writes did not move the slider");
    state.SetItemsProcessed (state.iterations() * numChanges);
}

// The baseline for BM_ValueChangesThroughViewModel, with the same value sequence, the same
// synchronous notification and the same lower bound on the count.
void BM_ValueChangesThroughListener (benchmark::State& state)
{
    juce::Slider slider (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    slider.setRange (0.0, 127.0);
    CountingListener listener;
    slider.addListener (&listener);
    for (auto _ : state)
    {
        // With sendNotificationSync the listener is called before setValue returns, so the count
        // is complete after the loop without a message loop running.
        for (int i = 0; i < numChanges; ++i)
            slider.setValue (static_cast<double> (i % 128), juce::sendNotificationSync);
    }
    if (listener.count < state.iterations() * (numChanges - 1))
        state.SkipWithError ("changes did not reach the listener");
    // The listener is declared after the slider and so destroyed before it; the slider must not
    // keep its pointer.
    slider.removeListener (&listener);
    state.SetItemsProcessed (state.iterations() * numChanges);
}
} // namespace

BENCHMARK (BM_SlidersFromLayout)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PlainSliders)->Unit (benchmark::kMillisecond);
// One iteration of this and the two benchmarks below is 100,000 changes, so a time of 1 ms means
// 10 ns per change.
BENCHMARK (BM_ValueChangesThroughViewModel)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ValueWritesIntoViewModel)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ValueChangesThroughListener)->Unit (benchmark::kMillisecond);
