// The Odrins, single IR loader and Sevrin panels over the connected unit's preset: what their
// constructors take from the grid and the selected block, and what their installed callbacks
// do before and after the panel's view exists.
#include "app/grid_screen/GridScreenFixture.h"

#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/usb/UsbController.h"
#include "app/ui/panels/IrLoaderSinglePanelViewController.h"
#include "app/ui/panels/OdrinsAmpPanelViewController.h"
#include "app/ui/panels/SevrinPanelViewController.h"
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
/** A Sevrin panel that keeps the items it was asked to refresh. */
struct RecordingSevrin : SevrinPanelViewController
{
    using SevrinPanelViewController::SevrinPanelViewController;
    void refreshItem (int item) override { refreshed.push_back (item); }
    void refreshPanel() override { ++panelRefreshes; }
    std::vector<int> refreshed;
    int panelRefreshes = 0;
};

struct RegisteredPanels : GridScreenFixture
{
    /** The screen's catalogue with a single IR loader that has no parameter of its own. */
    juce::String unitCatalogue() const override
    {
        return GridScreenFixture::unitCatalogue().replace ("<Model id=\"13000\"", "<Model id=\"29001\" name=\"IR\" blob=\"i\"/>\n<Model id=\"13000\"");
    }

    /** The screen's preset with that loader, mute and bypass only, in place of the cabinet. */
    static ::BinaryPreset panelsPreset()
    {
        auto made = screenPreset();
        *made.mutable_chains ((int) cabinetSlot.first)->mutable_models ((int) cabinetSlot.second) = modelMessage (29001, 2, 8);
        return made;
    }

    template <typename T>
    std::shared_ptr<T> make (const char* identifier)
    {
        return std::dynamic_pointer_cast<T> (
            velmo::mvc::ViewControllerFactory::getInstance()->create (manager, nullptr, identifier, "modelPanelView.xml", {}));
    }
};

TEST_F (RegisteredPanels, OdrinsPlacesItsFaderLabelsFromTheExpressionSelectionAtConstruction)
{
    ASSERT_NE (openEditor (panelsPreset()), nullptr);
    select (odrinsSlot);
    for (const bool selected : { true, false })
    {
        SCOPED_TRACE (selected);
        gridController->setExpAssignmentSelected (selected);
        auto panel = make<OdrinsAmpPanelViewController> ("odrinsAmpPanelViewController");
        ASSERT_NE (panel, nullptr);
        EXPECT_EQ (panel->getFaderLabelY(), selected ? 197 : 187);
        // Taken once: a later change leaves it.
        gridController->setExpAssignmentSelected (! selected);
        EXPECT_EQ (panel->getFaderLabelY(), selected ? 197 : 187);

        // The EQ refresh before the view exists changes nothing and does not fail.
        ASSERT_TRUE (panel->parameterValueChangedCallback);
        panel->parameterValueChangedCallback (10);
        EXPECT_FALSE (panel->isViewLoaded());
    }
}

TEST_F (RegisteredPanels, OdrinsRefreshInAViewWithoutItsGraphDoesNothing)
{
    ASSERT_NE (openScreen(), nullptr);
    select (odrinsSlot);
    auto panel = std::dynamic_pointer_cast<OdrinsAmpPanelViewController> (host()->getPanel());
    ASSERT_NE (panel, nullptr);
    ASSERT_TRUE (panel->isViewLoaded());
    const auto parameters = panel->getParameterValues().size();
    panel->parameterValueChangedCallback (0);
    panel->parameterValueChangedCallback (12);
    EXPECT_EQ (panel->getParameterValues().size(), parameters);
    // Its curve follows the faders it has: none of 10 to 14 on a three-parameter block.
    EXPECT_TRUE (panel->getResponseData (*panel->getView()->getTree()->getComponent<velmo::malvor::common::layout::EqGraph> ("eqGraph")).empty());
}

TEST_F (RegisteredPanels, TheSingleIrLoaderAddsAllButTheLastTwoParameters)
{
    ASSERT_NE (openEditor (panelsPreset()), nullptr);
    const struct
    {
        velmo::IndexPath slot;
        size_t added;
    } cases[] { { cabinetSlot, 0 }, { odrinsSlot, 1 }, { delaySlot, (size_t) numDelayParameters } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.slot.second));
        select (c.slot);
        auto panel = make<IrLoaderSinglePanelViewController> ("irLoaderSinglePanelViewController");
        ASSERT_NE (panel, nullptr);
        auto block = panel->getSourceModel();
        ASSERT_NE (block, nullptr);
        EXPECT_EQ (panel->getParameterValues().size(), c.added) << block->getNumParameters();
        EXPECT_EQ (panel->getModelType(), BasePanelViewController::SlotModel);
        // Its refresh reaches no widget before the view exists, for every index.
        ASSERT_TRUE (panel->parameterRefreshCallback);
        for (unsigned long index = 0; index < 4; ++index)
            panel->parameterRefreshCallback (index, false);
    }
}

TEST_F (RegisteredPanels, SevrinRefreshesItsFirstThreeItemsForThreeParametersOnly)
{
    ASSERT_NE (openEditor (panelsPreset()), nullptr);
    select (delaySlot);
    auto panel = std::make_shared<RecordingSevrin> (manager, nullptr, juce::Identifier ("sevrinPanelViewController"), "modelPanelView.xml");
    ASSERT_TRUE (panel->parameterValueChangedCallback);
    for (unsigned long index = 0; index < 45; ++index)
    {
        SCOPED_TRACE ((int) index);
        panel->refreshed.clear();
        panel->parameterValueChangedCallback (index);
        const bool shapes = index == 37 || index == 39 || index == 40;
        const std::vector<int> expected = shapes ? std::vector<int> { 0, 1, 2 } : std::vector<int>();
        EXPECT_EQ (panel->refreshed, expected);
    }
    ASSERT_TRUE (panel->gigviewSelectedCallback);
    panel->gigviewSelectedCallback();
    EXPECT_EQ (panel->panelRefreshes, 1);
}
} // namespace

namespace
{
/** The types of the frames the unit holds once all the program queued before now has reached
    it: a frame of no type goes out behind them, and the unit's holding it is the signal. The
    link's own keep-alives, sent once a second whatever the screens do, and the markers are
    left out. */
std::vector<int> typesSent (SimulatedUnit& unit)
{
    using Type = velmo::malvor::usb::MalvorMessageType;
    auto device = std::dynamic_pointer_cast<DeviceStateController> (
        velmo::malvor::StateProvider::getInstance()->getConnectionStateController().getDevice (0));
    auto* main = device != nullptr ? device->getMainStateController() : nullptr;
    auto* usb = main != nullptr ? main->getUsbController() : nullptr;
    const auto markers = unit.framesOfType (Type::Undefined).size();
    if (usb == nullptr || ! usb->sendMessage (usb->createMessage(), 0)
        || ! unit.waitUntil ([&] { return unit.framesOfType (Type::Undefined).size() > markers; }))
        ADD_FAILURE() << "the marker frame did not reach the unit";
    std::vector<int> types;
    for (const auto& f : unit.frames())
        if (f.frame.type != Type::KeepAlive && f.frame.type != Type::Undefined)
            types.push_back (f.frame.type);
    return types;
}

/** The grid's controllers, held weakly: a tear-down leaves none alive. */
struct Watched
{
    const char* name;
    std::weak_ptr<velmo::mvc::ViewController> controller;
};

TEST_F (RegisteredPanels, TheGridControllersGoWithTheirSectionAndSendNothing)
{
    ASSERT_NE (openScreen(), nullptr);
    select (delaySlot);
    std::vector<Watched> watched {
        { "gridViewController", screen },
        { "gridEditorViewController", screen->findChild ("gridEditorViewController") },
        { "gridModelPanelViewController", host() },
        { "falkoDelayPanelViewController", host()->getPanel() },
        { "deviceBrowserViewController", screen->findChild ("deviceBrowserViewController") },
    };
    // The bar above the grid and its scene buttons.
    if (auto topBar = screen->findChild ("gridTopBarViewController"))
    {
        watched.push_back ({ "gridTopBarViewController", topBar });
        watched.push_back ({ "sceneSelectorViewController", topBar->findChild ("sceneSelectorViewController") });
    }
    else
        ADD_FAILURE() << "the grid section has no top bar";
    // Made by type beside the section, as their windows make them.
    std::vector<std::shared_ptr<velmo::mvc::ViewController>> loose;
    for (const auto* identifier : { "deviceBrowserViewController", "saveSpecialPresetViewController" })
    {
        loose.push_back (make<velmo::mvc::ViewController> (identifier));
        watched.push_back ({ identifier, loose.back() });
    }
    for (const auto& w : watched)
        ASSERT_FALSE (w.controller.expired()) << w.name;

    // The section leaves the window first; then its last owners let go.
    manager.getRootViewController()->removeChild (screen);
    flush();
    const auto sentBefore = typesSent (*unit);
    screen.reset();
    loose.clear();
    flush();
    for (const auto& w : watched)
        EXPECT_TRUE (w.controller.expired()) << w.name;
    EXPECT_EQ (typesSent (*unit), sentBefore) << "a destructor sent a request";
}
} // namespace
