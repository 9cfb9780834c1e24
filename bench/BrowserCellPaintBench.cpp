// Cost of one repaint of the model browser's two columns: a device column of 19 expanded
// category rows (fill, icon, name, right arrow on the selected row, one "New" badge) and 19
// model rows (icon, name, fade, a pin and a new dot on some), each painted into an image of
// the column. The peer is the frame of a 60 Hz display, 16.7 ms: the counter "ofFrame" is the
// time of one repaint divided by it.

#include "Product/Resources/ApplicationResources.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DevicesListCell.h"
#include "app/ui/layout/ModelListCell.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/LayoutImages.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using namespace velmo::malvor::common::layout;

constexpr int numRows = 19;
constexpr double frameSeconds = 1.0 / 60.0;

struct Columns
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::Component deviceColumn, modelColumn;
    std::vector<std::unique_ptr<DevicesListCell>> categories;
    std::vector<std::unique_ptr<ModelListCell>> models;

    Columns()
    {
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        deviceColumn.setBounds (0, 0, 256, numRows * 48);
        modelColumn.setBounds (0, 0, 218, numRows * 34);
        for (int i = 0; i < numRows; ++i)
        {
            auto category = std::make_unique<DevicesListCell> (velmo::IndexPath { 0, i }, juce::Range<int> { 40, 256 }, 48);
            category->setText ("Category " + juce::String (i));
            category->setTextColour (paletteColour (14));
            category->setContentOffset (8, 0);
            for (size_t state = 0; state < 3; ++state)
                category->setStateColour (state, paletteColour ((int) state + 2));
            category->setLeftIcon (getCategoryBaseIcon (i));
            category->setRightIcon (velmo::layout::getDrawable ("deviceRightArrow.svg"));
            category->setBadgeColours (paletteColour (28), paletteColour (3));
            category->setBadgeVisible (i == 3);
            category->setStateFlag (2, i == 5);
            category->setTopLeftPosition (0, i * 48);
            deviceColumn.addAndMakeVisible (*category);
            categories.push_back (std::move (category));

            auto model = std::make_unique<ModelListCell> (velmo::IndexPath { 0, i }, 218, 34, 1);
            model->setContentOffset (4, 8);
            model->setBackgroundInsets (8, 1);
            model->setStateColours (0, paletteColour (3), paletteColour (14));
            model->setStateColours (1, paletteColour (4), paletteColour (14));
            model->setStateColours (2, paletteColour (2), paletteColour (16));
            model->setIcon (getCategoryBaseIcon (i % numBlockCategories));
            model->setName ("Model number " + juce::String (i));
            model->setPinned (i % 4 == 0);
            model->setNewModel (i % 5 == 0);
            model->setTopLeftPosition (0, i * 34);
            modelColumn.addAndMakeVisible (*model);
            models.push_back (std::move (model));
        }
        // The column is wider than the collapse width: the names show.
        deviceColumn.setSize (296, deviceColumn.getHeight());
    }

    ~Columns()
    {
        deviceColumn.removeAllChildren();
        modelColumn.removeAllChildren();
    }
};

void paintColumn (benchmark::State& state, juce::Component& (*column) (Columns&))
{
    Columns columns;
    auto& c = column (columns);
    juce::Image canvas (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        c.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (canvas.getPixelAt (10, 10));
    }
    state.counters["ofFrame"] = benchmark::Counter ((double) state.iterations() * frameSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DeviceColumn19Rows (benchmark::State& state)
{
    paintColumn (state, [] (Columns& c) -> juce::Component& { return c.deviceColumn; });
}

void BM_ModelRows19 (benchmark::State& state)
{
    paintColumn (state, [] (Columns& c) -> juce::Component& { return c.modelColumn; });
}
} // namespace

BENCHMARK (BM_DeviceColumn19Rows)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ModelRows19)->Unit (benchmark::kMillisecond);
