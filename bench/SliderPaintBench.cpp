// Cost of drawing the framework's knobs and linear sliders from their styles: one repaint
// into an image of 500 knobs and 500 linear sliders, against 500 rotary and 500 linear
// juce::Sliders drawn by juce::LookAndFeel_V4.

#include "velmo_layout/ActionManager.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/Knobs.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/WidgetFrame.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int numEach = 500;
// 20 rows of 25 cells, each 120 wide and 60 high, with a knob above a slider. numEach should stay
// a multiple of columns, as the canvas height comes from a whole-number division: 510 would put
// the last ten cells below the canvas.
constexpr int columns = 25, knobSide = 40, sliderWidth = 120, sliderHeight = 20;

// Both benchmarks draw into this one parent and image, so they cover the same area. The JUCE
// initialiser is the first member, so it is constructed before the components and destroyed after
// them.
struct Context
{
    juce::ScopedJuceInitialiser_GUI juce;
    velmo::layout::SkinManager skins;
    velmo::layout::AnimationManager animations;
    velmo::layout::ActionManager actions;
    // Holds the address of the animation manager above, which therefore has to outlive the widgets
    // built with these arguments.
    velmo::layout::Factory::BuilderCallbackArgs args { &animations, {} };
    juce::Component parent;
    juce::Image canvas;

    Context()
    {
        // The desktop (the first of JUCE's objects deleted at shutdown) is made while this
        // static is, so that JUCE's list of them is destroyed after this context's shutdown
        // walks it, not before.
        juce::Desktop::getInstance();
        velmo::layout::registerFrameworkLayoutTypes();
        // Style k is for the knobs and s for the sliders. make dereferences the style it looks up,
        // so the names passed to it must exist here.
        skins.loadSkins (juce::ValueTree::fromXml (R"(<skins name="Skins"><skin name="Default" defaultSkin="true">
            <colourPalette><colours/><defaultColours/></colourPalette><styles>
              <knob name="k" backgroundRadius="0.7" backgroundThickness="2.0" trackBackgroundRadius="0.51" trackBackgroundThickness="3.0"
                    trackRadius="0.51" trackThickness="3.0" thumbRadius="0.47" thumbThickness="2.0">
                <colours normalBackgroundColour="FF404040" innerBackgroundColour="FF202020" innerBackgroundOverColour="FF303030"
                         trackBackgroundColour="FF0000FF" trackColour="FF00FF00" thumbColour="FFFF0000"/></knob>
              <slider name="s" vertical="false" trackThickness="6" thumbSize="14" trackStart="0" thumbThickness="1">
                <colours normalBackgroundColour="FF101010" trackBackgroundColour="FF0000FF" trackColour="FF00FF00"
                         normalThumbColour="FFFF0000" overThumbColour="FFFF0000" thumbBorderColour="FFFFFFFF"/></slider>
            </styles></skin></skins>)"));
        parent.setBounds (0, 0, columns * sliderWidth, (numEach / columns) * (knobSide + sliderHeight));
        // 3000 by 1200 pixels, cleared once and not between repaints: the parent draws no
        // background, so each pass draws over the frame before it.
        canvas = juce::Image (juce::Image::ARGB, parent.getWidth(), parent.getHeight(), true);
    }

    ~Context() { parent.removeAllChildren(); }

    // For i = 27, column 2 of row 1, the knob is at (240, 60) and its slider at (240, 100).
    juce::Rectangle<int> knobCell (int i) const { return { (i % columns) * sliderWidth, (i / columns) * (knobSide + sliderHeight), knobSide, knobSide }; }
    juce::Rectangle<int> sliderCell (int i) const
    {
        return { (i % columns) * sliderWidth, (i / columns) * (knobSide + sliderHeight) + knobSide, sliderWidth, sliderHeight };
    }

    // The caller owns the widget; the parent only keeps a pointer to it. The range is set before
    // the value, which is meant for 0 to 1, and its interval of zero asks for no rounding to
    // steps. The widget must be made visible, since a hidden child is not painted.
    template <typename Widget>
    std::unique_ptr<Widget> make (const char* type, const char* styleName, juce::Rectangle<int> bounds, double value)
    {
        auto widget = std::make_unique<Widget> (args);
        widget->setupFromNode (juce::ValueTree (juce::Identifier (type), { { "name", styleName } }), actions, "/", {}, nullptr);
        widget->setStyle (*skins.getDefaultSkin()->getStyle (type, styleName));
        widget->setBounds (bounds);
        widget->setRange (0.0, 1.0, 0.0);
        widget->setValue (value, juce::dontSendNotification);
        parent.addAndMakeVisible (*widget);
        return widget;
    }

    // Draws the parent and its children into the image before returning. Unlike Component::repaint
    // it needs no window or message loop, so one call is one full frame.
    void repaint()
    {
        juce::Graphics g (canvas);
        parent.paintEntireComponent (g, true);
    }
};

Context& context()
{
    static Context c;
    return c;
}

void BM_FrameworkKnobsAndSliders (benchmark::State& state)
{
    auto& c = context();
    std::vector<std::unique_ptr<juce::Component>> widgets;
    for (int i = 0; i < numEach; ++i)
    {
        // Ten positions from 0 to 1 in ninths: i = 9 gives 1.0 and i = 10 starts again at 0. The
        // juce::Slider benchmark uses the same values, so both draw tracks of equal lengths.
        const double value = (i % 10) / 9.0;
        widgets.push_back (c.make<velmo::layout::Knob> ("knob", "k", c.knobCell (i), value));
        widgets.push_back (c.make<velmo::layout::Slider> ("slider", "s", c.sliderCell (i), value));
    }
    for (auto _ : state)
        c.repaint();
    // The parent is shared, so these widgets leave it before another benchmark adds its own.
    c.parent.removeAllChildren();
    // Two widgets per cell make 1,000 per repaint, so the reported rate is widgets drawn per
    // second.
    state.SetItemsProcessed (state.iterations() * 2 * numEach);
}
BENCHMARK (BM_FrameworkKnobsAndSliders)->Unit (benchmark::kMillisecond);

void BM_JuceRotaryAndLinearSliders (benchmark::State& state)
{
    auto& c = context();
    // Declared before the sliders and so destroyed after them; setLookAndFeel does not take
    // ownership.
    juce::LookAndFeel_V4 lookAndFeel;
    std::vector<std::unique_ptr<juce::Slider>> widgets;
    for (int i = 0; i < numEach; ++i)
    {
        const double value = (i % 10) / 9.0;
        for (const bool rotary : { true, false })
        {
            // NoTextBox leaves the whole cell to the slider, so no label is drawn within the time.
            auto s = std::make_unique<juce::Slider> (rotary ? juce::Slider::RotaryHorizontalVerticalDrag : juce::Slider::LinearHorizontal,
                                                     juce::Slider::NoTextBox);
            s->setLookAndFeel (&lookAndFeel);
            s->setBounds (rotary ? c.knobCell (i) : c.sliderCell (i));
            s->setRange (0.0, 1.0, 0.0);
            s->setValue (value, juce::dontSendNotification);
            c.parent.addAndMakeVisible (*s);
            widgets.push_back (std::move (s));
        }
    }
    for (auto _ : state)
        c.repaint();
    c.parent.removeAllChildren();
    // JUCE expects a look-and-feel to be out of use when it is deleted, so the sliders let go of
    // it first.
    for (auto& w : widgets)
        w->setLookAndFeel (nullptr);
    state.SetItemsProcessed (state.iterations() * 2 * numEach);
}
BENCHMARK (BM_JuceRotaryAndLinearSliders)->Unit (benchmark::kMillisecond);
} // namespace
