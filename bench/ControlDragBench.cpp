// One drag of 10,000 moves through a slider control: each move reads the slider, writes the
// model node (ten observers hear it) and the control's own observer shows the stored value in
// the slider again; the drag is one change gesture with one undo entry. Peer: a juce::Slider
// whose value refers to a juce::Value with ten listeners, told synchronously.
#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"
#include "velmo_mvc_controllers/controls/SliderControls.h"
#include "velmo_mvc_controllers/manager/Manager.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/model/ModelKinds.h"
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"
#include "velmo_mvc/mvc/undo/UndoHistory.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Compares a drag through the framework's control with one through a JUCE slider and its shared
// value. Both feed the same positions and deliver changes inside the loop, and one benchmark
// iteration is one whole drag. The framework side calls the control's slider callbacks directly,
// and the control carries the value to the model node and its observers. The peer writes through
// the slider into the value and then has the source tell its listeners. Both use the same context,
// the peer only to have JUCE running.
constexpr int moves = 10000;
constexpr int observers = 10;

struct Context
{
    // First member, so JUCE is up before the constructor body runs and is shut down after the
    // owner and manager are gone.
    juce::ScopedJuceInitialiser_GUI juce;
    std::unique_ptr<velmo::mvc::Manager> manager;
    std::shared_ptr<velmo::mvc::ViewController> owner;

    Context()
    {
        velmo::mvc::registerFrameworkTypes();
        velmo::mvc::Configuration::resetInstance (juce::ValueTree ("configuration"));
        manager = std::make_unique<velmo::mvc::Manager>();
        manager->setUndoHistory (std::make_shared<velmo::mvc::UndoHistory> (100, nullptr));
        owner = std::make_shared<velmo::mvc::ViewController> (*manager, nullptr, juce::Identifier ("benchOwner"), juce::String());
    }

    ~Context()
    {
        // The owner was built on the manager, so it is released first.
        owner.reset();
        manager.reset();
    }
};

Context& context()
{
    static Context c;
    return c;
}

std::shared_ptr<velmo::mvc::ModelNode> makeNode()
{
    auto& factory = *velmo::mvc::ModelFactory::getInstance();
    auto definition = factory.createDefinition (velmo::mvc::ModelKindKeys::model);
    definition->classKey = velmo::mvc::ModelKindKeys::model;
    definition->name = "controlDragBenchModel.xml";
    definition->addPropertyDefinition (juce::ValueTree ("doubleProperty", { { "id", "gain" }, { "default", "0" }, { "min", "0" }, { "max", "1" } }));
    return factory.createModel (std::shared_ptr<const velmo::mvc::ModelDefinition> (definition));
}

// Stays strictly inside 0 to 1 and repeats every 1,000 moves: move 0 gives 1/1001, move 999 gives
// 1000/1001, move 1000 gives 1/1001 again. Neighbouring moves differ, also from one drag to the
// next, and the first differs from the default of 0, so each move is a real change.
double positionOf (int move) { return (move % 1000 + 1) / 1001.0; }

void BM_SliderControlDrag (benchmark::State& state)
{
    auto& c = context();
    auto node = makeNode();
    juce::int64 told = 0;
    for (int i = 0; i < observers; ++i)
        node->addObserver ({ "gain", velmo::mvc::ModelObserverSpec::didChangeLate, [&told] { ++told; } });

    auto slider = std::make_shared<juce::Slider>();
    auto definition = std::make_shared<velmo::mvc::SliderControlDefinition>();
    definition->property = "gain";
    definition->firstReference = node;
    definition->secondReference = slider;
    velmo::mvc::SliderControl control (definition, *c.owner);
    control.connect();

    for (auto _ : state)
    {
        control.sliderDragStarted (slider.get());
        for (int i = 0; i < moves; ++i)
        {
            // Set silently, so the move reaches the control through the explicit call that follows
            // and not through the slider's own listeners.
            slider->setValue (positionOf (i), juce::dontSendNotification);
            control.sliderValueChanged (slider.get());
        }
        control.sliderDragEnded (slider.get());
    }

    control.disconnect();
    state.SetItemsProcessed (state.iterations() * moves);
    // A sum over all the observers, whereas the peer reports the count of a single listener;
    // divide by ten before comparing them.
    state.counters["told"] = (double) told;
}
BENCHMARK (BM_SliderControlDrag)->Unit (benchmark::kMillisecond);

struct CountingListener : juce::Value::Listener
{
    void valueChanged (juce::Value&) override { ++told; }
    juce::int64 told = 0;
};

void BM_JuceSliderValueDrag (benchmark::State& state)
{
    context();
    juce::Value value (0.0);
    CountingListener listeners[observers];
    for (auto& listener : listeners)
        value.addListener (&listener);
    juce::Slider slider;
    slider.setRange (0.0, 1.0);
    // Makes the slider use the source behind value, so a slider write is seen by the listeners
    // registered on value.
    slider.getValueObject().referTo (value);

    for (auto _ : state)
    {
        for (int i = 0; i < moves; ++i)
        {
            slider.setValue (positionOf (i), juce::dontSendNotification);
            // Setting the slider only queues an asynchronous change message. Passing true cancels
            // that one and calls the listeners now, so every move is heard instead of several
            // merging into one.
            value.getValueSource().sendChangeMessage (true);
        }
    }

    // The listener array is destroyed before value, being declared after it, so its pointers are
    // taken out first.
    for (auto& listener : listeners)
        value.removeListener (&listener);
    state.SetItemsProcessed (state.iterations() * moves);
    state.counters["told"] = (double) listeners[0].told;
}
BENCHMARK (BM_JuceSliderValueDrag)->Unit (benchmark::kMillisecond);
} // namespace
