// Cost of one repaint of the synth and effect panels' drawn widgets with the shipped styles:
// the pattern tremolo's steps (761 x 163: sixteen columns of twenty bars, one group, one
// assigned step, the mask over the last six) with its preview (234 x 28), and the organ's ten
// drawbars (65 x 158 each, the three looks). Each is painted into an image of its own size.
// The limit is the frame of a 60 Hz display, 16.7 ms: the counter "ofFrame" is the time of one
// repaint divided by it (below 1: within the frame).

#include "Product/Resources/ApplicationResources.h"
#include "app/ui/layout/DrawbarSlider.h"
#include "app/ui/layout/LayoutTypes.h"
#include "app/ui/layout/PatternTremoloSteps.h"
#include "app/ui/layout/PatternTremoloVisualization.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/ActionManager.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace
{
using namespace velmo::malvor::common::layout;

constexpr double frameSeconds = 1.0 / 60.0;
constexpr int numDrawbars = 10;

/** A pattern of sixteen steps of varied levels, steps 3 and 4 grouped, ten active. */
struct Pattern : PatternTremoloSteps::DataSource, PatternTremoloVisualization::DataSource
{
    int getNumberOfActiveSteps() override { return 10; }
    void getLinkedSteps (bool* flags) override
    {
        for (int i = 0; i < 15; ++i)
            flags[i] = i == 3;
    }
    bool isStepInSceneMode (int step) override { return step == 7; }
    void getStepLevels (float* levels) override
    {
        for (int i = 0; i < 16; ++i)
            levels[i] = (float) ((i * 7) % 16) / 15.0f;
    }
    void getShapeValues (float* smoothing, float* swing, float* depth, juce::int64* active) override
    {
        *smoothing = 0.6f;
        *swing = 0.3f;
        *depth = 0.8f;
        *active = 10;
    }
};

struct Context
{
    juce::ScopedJuceInitialiser_GUI juce;
    velmo::layout::SkinManager skins;
    velmo::layout::AnimationManager animations;
    velmo::layout::ActionManager actions;
    velmo::layout::Factory::BuilderCallbackArgs args { &animations, {} };
    Pattern pattern;

    Context()
    {
        // The desktop (the first of JUCE's objects deleted at shutdown) is made while this
        // static is, so that JUCE's list of them is destroyed after this context's shutdown.
        juce::Desktop::getInstance();
        velmo::layout::registerFrameworkLayoutTypes();
        registerApplicationLayoutTypes();
        auto* resources = velmo::data::Resources::getInstance();
        resources->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        skins.loadSkins (juce::ValueTree::fromXml (resources->getResource ("styles.xml").toString()));
    }

    template <typename Widget>
    std::unique_ptr<Widget> make (const char* type, const char* styleName, juce::Rectangle<int> bounds)
    {
        auto widget = std::make_unique<Widget> (args);
        widget->setupFromNode (juce::ValueTree (juce::Identifier (type), { { "name", styleName } }), actions, "/", {}, nullptr);
        widget->setStyle (*skins.getDefaultSkin()->getStyle (type, styleName));
        widget->setBounds (bounds);
        return widget;
    }
};

Context& context()
{
    static Context c;
    return c;
}

void paint (benchmark::State& state, const std::vector<juce::Component*>& widgets)
{
    std::vector<juce::Image> canvases;
    for (auto* widget : widgets)
        canvases.emplace_back (juce::Image::ARGB, widget->getWidth(), widget->getHeight(), true);
    for (auto _ : state)
        for (size_t i = 0; i < widgets.size(); ++i)
        {
            juce::Graphics g (canvases[i]);
            widgets[i]->paintEntireComponent (g, true);
            benchmark::DoNotOptimize (canvases[i].getPixelAt (10, 10));
        }
    state.counters["ofFrame"] = benchmark::Counter ((double) state.iterations() * frameSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TremoloStepsAndPreview (benchmark::State& state)
{
    auto& c = context();
    auto steps = c.make<PatternTremoloSteps> ("patternTremoloSteps", "patternTremoloSteps", { 0, 0, 761, 163 });
    steps->setDataSource (&c.pattern);
    steps->updateSteps();
    for (int i = 0; i < 16; ++i)
        steps->setStepValue (i, (float) ((i * 7) % 21));
    steps->setStepExpressionAssignment (5, true, "X1");
    auto preview = c.make<PatternTremoloVisualization> ("patternTremoloVisualization", "stepsGraph", { 0, 0, 234, 28 });
    preview->setDataSource (&c.pattern);
    preview->refresh();
    paint (state, { steps.get(), preview.get() });
}

void BM_TenDrawbars (benchmark::State& state)
{
    auto& c = context();
    const char* looks[] { "drawbarVerticalSlider", "drawbarVerticalSliderGreen", "drawbarVerticalSliderWhite" };
    std::vector<std::unique_ptr<DrawbarSlider>> drawbars;
    std::vector<juce::Component*> widgets;
    for (int i = 0; i < numDrawbars; ++i)
    {
        auto drawbar = c.make<DrawbarSlider> ("drawbarSlider", looks[i % 3], { 0, 0, 65, 158 });
        drawbar->setRange (0.0, 8.0, 1.0);
        drawbar->setValue ((double) (i % 9), juce::dontSendNotification);
        widgets.push_back (drawbar.get());
        drawbars.push_back (std::move (drawbar));
    }
    paint (state, widgets);
}
} // namespace

BENCHMARK (BM_TremoloStepsAndPreview)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_TenDrawbars)->Unit (benchmark::kMillisecond);
