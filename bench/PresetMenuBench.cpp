// Cost of opening the device browser's presets menu of 100 user presets: the menu is built with
// one model-preset item per preset, each loading, skinning and filling its own layout tree, and
// every item is laid out at its menu size. The limit is 16 ms, one frame at 60 Hz.
#include "app/ui/layout/DeviceBrowserVirtualDevicePresetsMenu.h"
#include "app/ui/layout/MalvorModelPresetMenuItem.h"
#include "support/ShippedInterfaceBenchContext.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double limitMs = 16.0;
constexpr int presetCount = 100;

// Holds the presets the menu is built from. A model that can't be made leaves its pointer null
// instead of failing here, so the benchmark checks before it runs.
struct Context : malvor::bench::ShippedInterfaceBenchContext
{
    std::shared_ptr<velmo::mvc::ListModelNode> presets;
    std::shared_ptr<velmo::mvc::ModelNode> special;

    Context()
    {
        auto* models = velmo::mvc::ModelFactory::getInstance();
        presets = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (models->createModel (juce::String ("folderModel.xml")));
        special = models->createModel (juce::String ("specialPresetsModel.xml"));
        // The cast gives null when the folder model is not a list, and the loop then adds nothing.
        for (int i = 0; i < presetCount && presets != nullptr; ++i)
        {
            auto preset = models->createModel (juce::String ("modelRepoModelPreset.xml"));
            preset->set ("name", "Preset " + juce::String (i + 1));
            preset->set ("value", "user" + juce::String (i + 1));
            // Only i = 7, named "Preset 8" with value "user8", is marked as the default.
            preset->set ("isDefault", i == 7);
            presets->addListItem (preset, nullptr);
        }
        // The count must be above 3 because the item at index 3 is fetched by the unchecked
        // getter.
        if (special != nullptr && presets != nullptr && presets->getNumItems() > 3)
            special->set ("activeVirtualDevicePreset", velmo::mvc::PropertyTypeModel::makeValue (presets->getItemUnchecked (3)));
    }
};

void BM_OpenAPresetsMenuOf100Items (benchmark::State& state)
{
    // Built before the timed loop, so loading the interface and making the 100 models stay out of
    // the measured time.
    Context c;
    auto root = c.manager != nullptr ? c.manager->getRootViewController() : nullptr;
    if (root == nullptr || c.presets == nullptr || c.presets->getNumItems() != presetCount)
    {
        state.SkipWithError ("no interface or presets");
        return;
    }
    int shown = 0;
    for (auto _ : state)
    {
        // The menu is local to the pass, so destroying it and its items is timed along with
        // building it. The callback is empty since no item is chosen here.
        auto menu = velmo::malvor::common::layout::DeviceBrowserVirtualDevicePresetsMenu::createMenu (*root, "USER PRESETS", *c.presets, c.special,
                                                                                                     [] (std::shared_ptr<velmo::mvc::ModelNode>) {});
        // Reset on each pass, so the check after the loop sees the last menu's count and not a
        // running total.
        shown = 0;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (auto* item = it.getItem().customComponent.get())
            {
                int w = 0, h = 0;
                item->getIdealSize (w, h);
                // Giving the component its ideal size makes JUCE call its resized(), which brings
                // the layout into the timing without showing the menu.
                item->setSize (w, h);
                ++shown;
            }
        benchmark::DoNotOptimize (shown);
    }
    // Only items with a custom component were counted: 1 title + 100 presets = 101.
    if (shown != presetCount + 1)
        state.SkipWithError ("the menu did not hold the title and 100 presets");
    // Reported beside the time for comparison; going over it does not fail the run.
    state.counters["limitMs"] = limitMs;
}
BENCHMARK (BM_OpenAPresetsMenuOf100Items)->Unit (benchmark::kMillisecond);
} // namespace
