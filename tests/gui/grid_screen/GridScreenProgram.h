#pragma once
// The grid section in the program over a booted simulated unit: the unit recalls a preset with
// two Plexis on chain 0 and an amplifier of twelve parameters at (1, 2), under fit statistics
// in which every block fits, and the grid section shows it.

#include "gui/root_view/GridSectionProgram.h"

#include "app/fitcheck/FitCheckTestSupport.h"
#include "app/model_repo/ModelRepoTestSupport.h"
#include "app/presets/PresetTestSupport.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/PresetState.h"
#include "app/ui/grid/GridEditorViewController.h"
#include "app/ui/grid/GridModelPanelViewController.h"
#include "app/ui/grid/GridViewController.h"
#include "app/ui/layout/grid/Grid.h"
#include "app/ui/shell/MainViewController.h"
#include "app/ui/shell/SectionsViewController.h"
#include "gui/shell/WindowPictures.h"
#include "support/simulated_unit/SimulatedGridFamily.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

namespace malvor::test
{
using velmo::malvor::common::getMainStateController;
using velmo::malvor::common::GridModelPanelViewController;
using velmo::malvor::common::GridStateController;
using velmo::malvor::common::GridViewController;
using velmo::malvor::common::MainViewController;
using velmo::malvor::common::SectionsViewController;

inline constexpr velmo::IndexPath ampSlot { 1, 2 };

struct GridScreenProgram : GridSectionProgram
{
    /** The unit's answers use the library too: the program stops before it goes. */
    ~GridScreenProgram() override { program.shutdown(); }

    static ::BinaryPreset preset()
    {
        return gridPresetMessage ([] (int row, int column) {
            if (row == (int) ampSlot.first && column == (int) ampSlot.second)
                return modelMessage (1010, 12, 8);
            return row == 0 && column < 2 ? modelMessage (1001, 5, 8) : ::Model();
        });
    }

    /** Statistics under which every block of the catalogue is cheap on four roomy cores, so
        that the fit check lets every model into every slot. */
    static velmo::malvor::dsp::StatsConfiguration roomyStatistics()
    {
        velmo::malvor::dsp::StatsConfiguration statistics;
        for (const std::uint32_t id : { 1001u, 1002u, 1003u, 1010u, 1100u, 1101u, 1102u, 13000u, 13001u, 13003u, 13004u, 13008u })
            statistics.stats[id].cpuPercent = 2.0f;
        statistics.coreStats.assign (4, fitcheck::coreLimit());
        return statistics;
    }

    /** Boots the unit with the catalogue, shows the grid section and has the unit recall the preset. */
    bool bootToGrid()
    {
        return GridSectionProgram::bootToGrid (
            catalogueWithAmp(), preset(),
            [this] (SimulatedUnit& booted) {
                if (withLibrary)
                {
                    library.stock();
                    library.teach (booted);
                }
            },
            [this] {
                if (auto state = grid()->getPresetState())
                    state->setModuleStats (roomyStatistics());
            });
    }

    /** Steps the program until the condition holds, for at most that long from now. */
    bool waitFor (const std::function<bool()>& condition, double ms) { return stepUntil (condition, clock.now - start + ms) >= 0.0; }

    /** The section's child of that name as T. */
    template <typename T>
    std::shared_ptr<T> child (const char* name) const
    {
        auto shown = screen();
        return shown != nullptr ? std::dynamic_pointer_cast<T> (shown->findChild (name)) : nullptr;
    }

    /** The window area of the root view of a controller. */
    juce::Rectangle<int> viewInWindow (const std::shared_ptr<velmo::mvc::ViewController>& controller) const
    {
        return controller != nullptr && controller->isViewLoaded() ? inWindow (controller->getView()->getRootNode().get()) : juce::Rectangle<int>();
    }

    /** The window area of the grid section. */
    juce::Rectangle<int> sectionInWindow() const { return viewInWindow (screen()); }

    /** Whether the unit holds the stock library (captures among it). */
    bool withLibrary = false;
    SimulatedUnitLibrary library;
};
} // namespace malvor::test

