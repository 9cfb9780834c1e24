// The gig view's widgets with the shipped styles, drawn by the software renderer: one
// rebuild of an 8-tile footswitch grid (two rows of four preset tiles with name, letter,
// bank number and colours, as the preset panel fills them) followed by a full repaint at
// 628 x 209, and one rebuild of the modes configuration's editor (a hybrid and a single
// mode, hovered) followed by a repaint at 612 x 133. The limit is one frame at 60 Hz:
// "ofFrame" is the time of one rebuild and repaint divided by 16.7 ms.

#include "Product/Resources/ApplicationResources.h"
#include "app/ui/layout/LayoutTypes.h"
#include "app/ui/layout/gigview/Editor.h"
#include "app/ui/layout/gigview/ModeEditor.h"
#include "app/ui/layout/gigview/PresetSlot.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Tree.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{
using namespace velmo::malvor::common::layout::gigview;
using Mode = velmo::malvor::common::IGigViewModeStateController::Mode;

// The sizes of the two canvases. The layout text in Context repeats them as literal bounds, so
// both places have to change together.
constexpr int gridWidth = 628, gridHeight = 209, editorWidth = 612, editorHeight = 133;
constexpr double frameMs = 1000.0 / 60.0;

/** The preset panel's side of the grid: two rows of four filled preset tiles. */
struct PresetGrid : Editor::State
{
    // Has to be set before the editor is given this state, because createSlot reads the animation
    // layer through it. Context does so just ahead of setState.
    Editor* editor = nullptr;

    size_t getNumberOfRows (const Editor&) const override { return 2; }
    size_t getNumberOfColumns (const Editor&) const override { return 4; }
    bool arePagesVisible (const Editor&) const override { return false; }
    int getSelectedPage (const Editor&) const override { return 0; }
    // Builds a complete tile on every call, including the font lookups, so this work belongs to
    // the cost of a rebuild. The texts follow from the index alone: index 0 gives letter A, bank
    // 01 and "Preset number 1", index 7 gives H, 08 and "Preset number 8".
    std::unique_ptr<Slot> createSlot (const Editor&, size_t index) override
    {
        auto slot = std::make_unique<PresetSlot> ((unsigned long) index, editor->getAnimationLayer());
        auto* fonts = velmo::font::FontResources::getInstance();
        slot->setLetterFont (fonts->getFont ("IBMPlexSans-Medium.ttf"));
        slot->setNameFont (fonts->getFont ("IBMPlexSans-Regular.ttf"));
        slot->setHintFont (fonts->getFont ("IBMPlexSans-Regular.ttf"));
        slot->setLetter (juce::String::charToString ((juce::juce_wchar) ('A' + (int) index)));
        slot->setBankText (juce::String (index + 1).paddedLeft ('0', 2));
        slot->setText ("Preset number " + juce::String (index + 1));
        // The colours are set per state index: 0 and 1 share the background and text colours,
        // while index 2 gets its own of each. Letter and bank colours are the same for all three.
        slot->setBackgroundColours (juce::Colour (0xff1e1e1e), { 0, 1 });
        slot->setBackgroundColour (juce::Colour (0xff17291a), 2);
        slot->setTextColours (juce::Colour (0xffcdcdcd), { 0, 1 });
        slot->setTextColour (juce::Colour (0xff45f862), 2);
        slot->setLetterColours (juce::Colour (0xff959595), { 0, 1, 2 });
        slot->setBankColours (juce::Colour (0xff616161), { 0, 1, 2 });
        slot->setSwapEnabled (true);
        slot->setDropTargetEnabled (true);
        slot->setEditOptions ({ true, true, false });
        return slot;
    }
    std::unique_ptr<PageSlot> createPageSlot (const Editor&, size_t) override { return std::make_unique<PageSlot>(); }
};

// One set of widgets shared by both benchmarks. Members are destroyed in reverse order, so the
// JUCE initialiser comes first to outlive every component and image, and the factory stands before
// the tree that was built with it.
struct Context
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::Component rootView, parent;
    std::unique_ptr<velmo::layout::Factory> factory;
    PresetGrid presets; // outlives the editor, which only borrows it
    std::unique_ptr<velmo::layout::Tree> tree;
    std::shared_ptr<Editor> grid;
    std::shared_ptr<ModeEditor> modes;
    // The software image type keeps the pixels in ordinary memory, so painting runs through the
    // software renderer and not through a native image of the platform.
    juce::Image gridCanvas { juce::Image::ARGB, gridWidth, gridHeight, true, juce::SoftwareImageType() };
    juce::Image editorCanvas { juce::Image::ARGB, editorWidth, editorHeight, true, juce::SoftwareImageType() };

    // The order is needed: the layout types are registered before the tree creates elements by tag
    // name, the resource function is added before styles.xml is requested, and the skins are
    // loaded before applySkin. If a step fails to produce a widget, its pointer stays null and the
    // benchmark that needs it reports an error.
    Context()
    {
        velmo::layout::registerFrameworkLayoutTypes();
        velmo::malvor::common::layout::registerApplicationLayoutTypes();
        auto* resources = velmo::data::Resources::getInstance();
        resources->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        rootView.setBounds (0, 0, 800, 400);
        parent.setBounds (0, 0, 800, 400);
        factory = std::make_unique<velmo::layout::Factory> (rootView);
        factory->getSkinManager().loadSkins (juce::ValueTree::fromXml (resources->getResource ("styles.xml").toString()));
        // The mode editor sits at y = 220, below the grid that ends at 209, so the two do not
        // overlap inside the 800 x 400 root.
        tree = std::make_unique<velmo::layout::Tree> ("gigviewBench.xml", *factory, juce::Identifier ("/"), nullptr, juce::ValueTree::fromXml (R"(
            <layout><view name="root" styleName="transparentView" bounds="rx:0px, ry:0px, w:800px, h:400px"><subviews>
              <gigviewEditor name="gigviewEditor" styleName="gigviewEditor" bounds="rx:0px, ry:0px, w:628px, h:209px"/>
              <gigviewModeEditor name="gigviewModeEditor" styleName="gigviewModeEditor" bounds="rx:0px, ry:220px, w:612px, h:133px"/>
            </subviews></view></layout>)"));
        tree->load();
        // Leaves grid and modes null, which both benchmarks test before they measure.
        if (! tree->isLoaded())
            return;
        parent.addAndMakeVisible (*tree->getRootComponent());
        tree->applySkin();
        tree->updateLayout();
        // Looked up by the name given in the layout text, so the names there and here have to
        // match.
        grid = tree->getComponent<Editor> ("gigviewEditor");
        modes = tree->getComponent<ModeEditor> ("gigviewModeEditor");
        if (grid != nullptr)
        {
            presets.editor = grid.get();
            grid->setState (&presets);
        }
    }

    // The shared pointers to the widgets are released before the tree that made them, and all this
    // happens while the presets and the factory still exist.
    ~Context()
    {
        grid.reset();
        modes.reset();
        tree.reset();
    }
};

// Built on the first call, by whichever benchmark runs first, and outside the timed loop. It then
// lives until the program exits.
Context& context()
{
    static Context c;
    return c;
}

// Adds up the whole of each call to work and divides the mean by a frame: a mean of 8.33 ms gives
// an "ofFrame" of about 0.5.
template <typename Work>
void measure (benchmark::State& state, Work work)
{
    double totalMs = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        totalMs += std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ofFrame"] = totalMs / (double) state.iterations() / frameMs;
}

void BM_GigviewGridRebuildAndRepaint (benchmark::State& state)
{
    auto& c = context();
    if (c.grid == nullptr)
    {
        state.SkipWithError ("the grid did not load");
        return;
    }
    measure (state, [&c] {
        c.grid->rebuildSlots();
        // The selection is made again after each rebuild, so every repaint shows the same grid
        // with the second tile selected.
        c.grid->selectSlot (1);
        juce::Graphics g (c.gridCanvas);
        g.fillAll (juce::Colours::transparentBlack);
        c.grid->paintEntireComponent (g, true);
        // Reading a pixel back makes the painted result count as used, so the compiler has no
        // ground to drop the drawing.
        benchmark::DoNotOptimize (c.gridCanvas.getPixelAt (60, 40));
    });
}
BENCHMARK (BM_GigviewGridRebuildAndRepaint)->Unit (benchmark::kMillisecond);

void BM_GigviewModeEditorRebuildAndRepaint (benchmark::State& state)
{
    auto& c = context();
    if (c.modes == nullptr)
    {
        state.SkipWithError ("the mode editor did not load");
        return;
    }
    // The position is relative to the tile, since the tile is passed below as the component of the
    // event.
    const auto hoverAt = juce::Point<float> (70.0f, 50.0f);
    measure (state, [&c, hoverAt] {
        // Setting the modes is the rebuild being timed. The entry is fetched afterwards in every
        // iteration and not kept from an earlier one, because its tile may have been replaced.
        c.modes->setAvailableModes ({ Mode::PresetScene, Mode::Stomp });
        auto& tile = *c.modes->getEntry (0)->slot;
        // The hover is produced by calling the handler directly, so it depends neither on the real
        // pointer nor on a window. The event has no modifiers, no clicks and no drag, and names
        // the tile as both its target and its originator.
        tile.mouseEnter (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), hoverAt, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &tile,
                                           &tile, juce::Time(), hoverAt, juce::Time(), 0, false));
        juce::Graphics g (c.editorCanvas);
        g.fillAll (juce::Colours::transparentBlack);
        c.modes->paintEntireComponent (g, true);
        benchmark::DoNotOptimize (c.editorCanvas.getPixelAt (200, 60));
    });
}
BENCHMARK (BM_GigviewModeEditorRebuildAndRepaint)->Unit (benchmark::kMillisecond);
} // namespace
