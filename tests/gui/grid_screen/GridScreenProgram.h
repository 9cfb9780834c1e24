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
#include "app/ui/layout/grid/Port.h"
#include "app/ui/shell/MainViewController.h"
#include "app/ui/shell/SectionsViewController.h"
#include "gui/shell/WindowPictures.h"
#include "support/simulated_unit/SimulatedGridFamily.h"
#include "support/simulated_unit/SimulatedSettingsFamily.h"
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

/** Every port tile of the grid, in component order. */
inline void collectPorts (juce::Component& component, std::vector<velmo::layout::grid::Port*>& ports)
{
    for (auto* child : component.getChildren())
    {
        if (auto* port = dynamic_cast<velmo::layout::grid::Port*> (child))
            ports.push_back (port);
        collectPorts (*child, ports);
    }
}

/** The ports of chains that take no port, as an unassigned one is drawn: the tile in the on
    fill with a plus of one-pixel bars in white, 19 pixels across and centred on the tile, and
    no gate bar. Only the outer half of the cross bar is looked at: a bottom chain's split or
    mix point may lie over the tile's inner edge. */
inline void expectPlusOnEveryPort (const juce::Image& picture, juce::Component& window, velmo::layout::Grid& grid)
{
    std::vector<velmo::layout::grid::Port*> ports;
    collectPorts (grid, ports);
    ASSERT_EQ (ports.size(), 8u);
    const auto white = [] (juce::Colour c) { return isColourNear (c, 0xffffffff, 8); };
    for (auto* port : ports)
    {
        const auto tile = window.getLocalArea (port, port->getLocalBounds());
        SCOPED_TRACE ((port->isInputPort() ? "input " : "output ") + tile.toString());
        EXPECT_TRUE (port->getName().isEmpty());
        const int cx = tile.getX() + tile.getWidth() / 2, cy = tile.getY() + tile.getHeight() / 2;
        const auto fill = picture.getPixelAt (port->isInputPort() ? tile.getX() + 6 : tile.getRight() - 7, cy);
        EXPECT_TRUE (isColourNear (fill, grid.styleColour ("selectorOnColour").getARGB())) << "the on fill: " << fill.toDisplayString (true);
        const auto outerHalf = port->isInputPort() ? tile.withRight (cx + 1) : tile.withLeft (cx);
        int whitePixels = 0;
        for (int y = outerHalf.getY(); y < outerHalf.getBottom(); ++y)
            for (int x = outerHalf.getX(); x < outerHalf.getRight(); ++x)
                whitePixels += white (picture.getPixelAt (x, y)) ? 1 : 0;
        EXPECT_EQ (whitePixels, 19 + 9) << "the upright bar and the outer arm, one pixel thick and white throughout";
        const auto plus = areaIn (picture, outerHalf, white);
        expectNear (plus,
                    port->isInputPort() ? juce::Rectangle<int>::leftTopRightBottom (cx - 9, cy - 9, cx + 1, cy + 10)
                                        : juce::Rectangle<int>::leftTopRightBottom (cx, cy - 9, cx + 10, cy + 10),
                    1);
        EXPECT_TRUE (areaIn (picture, tile, [] (juce::Colour c) { return isColourNear (c, 0xffb36bff, 30); }).isEmpty()) << "a gate bar";
    }
}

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
                if (withSettings)
                    settings.teach (booted);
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

    /** Before the boot: the unit answers with its settings, as the smaller unit (two pages of
        four footswitches) when asked, else as the full-size one. */
    void answerSettings (bool asSmallerUnit)
    {
        auto state = SimulatedSettingsFamily::factoryState();
        if (asSmallerUnit)
            useSmallerUnit (state);
        settings.setState (state);
        withSettings = true;
    }

    /** Whether the unit holds the stock library (captures among it). */
    bool withLibrary = false;
    SimulatedUnitLibrary library;
    bool withSettings = false;
    SimulatedSettingsFamily settings;
};
} // namespace malvor::test

