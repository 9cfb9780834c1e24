// The selection's panels in the program over a booted simulated unit: a block in slot (0, 0)
// shows its knobs in the panel host under the grid, path 1's output, which goes nowhere yet,
// shows the unit's rear panel to choose one, and an eight-band parametric EQ its graph and the
// strip of its selected band. With MALVOR_SCREENSHOT_DIR set, the pictures are kept there
// (panelSlotKnobs.png, panelFreeOutput.png, panelParametricEq.png).
#include "gui/root_view/GridSectionProgram.h"

#include "app/eq_panels/EqCatalogue.h"
#include "app/presets/PresetTestSupport.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/EqResponse.h"
#include "app/ui/panels/ParametricEqBandViewController.h"
#include "app/ui/panels/ParametricEqPanelViewController.h"
#include "app/ui/panels/PortsPanelViewController.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "gui/shell/WindowPictures.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
struct PanelsInProgram : GridSectionProgram
{
    /** Path 1 has the amplifier at its start and no output yet. */
    static ::BinaryPreset preset()
    {
        auto made = gridPresetMessage ([] (int row, int column) { return row == 0 && column == 0 ? modelMessage (1001, 5, 8) : ::Model(); });
        made.mutable_chains (0)->set_in_portid (1);
        made.mutable_chains (0)->set_out_portid (0);
        return made;
    }

    /** The host's panel once it is on screen; null until then. */
    std::shared_ptr<velmo::mvc::ViewController> shownPanel() const
    {
        auto made = host();
        auto panel = made != nullptr ? made->getPanel() : nullptr;
        return panel != nullptr && panel->isViewAttached() ? panel : nullptr;
    }

    /** The panel host's place in the window: 785 x 247 at (271, 431) of the grid section. */
    juce::Rectangle<int> expectedHost() const
    {
        return juce::Rectangle<int> (271, 431, 785, 247) + inWindow (screen()->getView()->getRootNode().get()).getPosition();
    }

    juce::Image settledPicture (const char* name)
    {
        stepTo (clock.now - start + 300.0);
        auto picture = grab();
        if (picture.isValid())
            keepPicture (picture, name);
        return picture;
    }
};
} // namespace

TEST_F (PanelsInProgram, TheFirstSlotsBlockShowsItsKnobsInThePanelHost)
{
    ASSERT_TRUE (bootToGrid (presetCatalogue, preset()));
    grid()->setSelectedSlot ({ 0, 0 });
    ASSERT_GE (stepUntil ([&] { return shownPanel() != nullptr && shownPanel()->findChild ("parameter0ViewController") != nullptr; }, 5000), 0.0);
    const auto picture = settledPicture ("panelSlotKnobs.png");
    ASSERT_TRUE (picture.isValid());

    EXPECT_EQ (host()->getPanel()->getIdentifier().toString(), "modelPanelViewController");
    const auto hostArea = inWindow (host()->getView()->getRootNode().get());
    EXPECT_EQ (hostArea, expectedHost());

    // GAIN and VOICE are knobs, each inside the host, drawn in the amplifier's category colour.
    const auto accent = layout::getCategoryColours (1).first;
    for (const char* id : { "parameter0ViewController", "parameter1ViewController" })
    {
        SCOPED_TRACE (id);
        auto knob = std::dynamic_pointer_cast<KnobViewController> (shownPanel()->findChild (id));
        ASSERT_NE (knob, nullptr);
        auto* widget = knob->getView()->getTree()->findComponent ("knob").get();
        ASSERT_NE (widget, nullptr);
        const auto area = inWindow (widget);
        EXPECT_TRUE (hostArea.contains (area)) << area.toString();
        EXPECT_FALSE (areaIn (picture, area, [accent] (juce::Colour c) {
                          return std::abs (c.getHue() - accent.getHue()) < 0.04f && c.getSaturation() > 0.4f;
                      }).isEmpty())
            << "the knob's track in the block's colour";
    }
}

TEST_F (PanelsInProgram, AFreeOutputShowsTheRearPanelToChooseOne)
{
    ASSERT_TRUE (bootToGrid (presetCatalogue, preset()));
    grid()->setSelectedOutputPort (0);
    const auto rearPanel = [&] {
        auto panel = shownPanel();
        auto ports = panel != nullptr ? std::dynamic_pointer_cast<PortsPanelViewController> (panel->findChild ("portsPanelViewController")) : nullptr;
        return ports != nullptr && ports->isViewAttached() && ports->getView()->getRootNode()->isVisible() ? ports : nullptr;
    };
    ASSERT_GE (stepUntil ([&] { return rearPanel() != nullptr; }, 5000), 0.0);
    const auto picture = settledPicture ("panelFreeOutput.png");
    ASSERT_TRUE (picture.isValid());

    EXPECT_EQ (host()->getPanel()->getIdentifier().toString(), "outputPanelViewController");
    auto ports = rearPanel();
    EXPECT_FALSE (ports->getIsInputPanel());
    const auto hostArea = inWindow (host()->getView()->getRootNode().get());
    EXPECT_EQ (hostArea, expectedHost());
    // The output jacks are on the diagram inside the host, and drawn.
    for (const char* jack : { "output1Button", "output2Button", "usbButton" })
    {
        SCOPED_TRACE (jack);
        auto* button = ports->getView()->getTree()->findComponent (jack).get();
        ASSERT_NE (button, nullptr);
        EXPECT_TRUE (button->isShowing());
        const auto area = inWindow (button);
        EXPECT_TRUE (hostArea.contains (area)) << area.toString();
        const auto ground = picture.getPixelAt (hostArea.getX() + 2, hostArea.getBottom() - 2);
        EXPECT_FALSE (areaIn (picture, area, [ground] (juce::Colour c) { return c != ground; }).isEmpty());
    }
}

TEST_F (PanelsInProgram, TheParametricEqShowsItsGraphUnderTheTopBarAndItsBandStripOfFourColumns)
{
    const auto catalogue = juce::String (presetCatalogue)
                               .replace ("</Models>", "<Category id=\"4\" name=\"Equalizer\"><Model id=\"4000\" name=\"Parametric 8\" blob=\"e\">"
                                                          + parametricEqParameters (8) + "</Model></Category>\n</Models>");
    auto eqPreset = preset();
    *eqPreset.mutable_chains (0)->mutable_models (0) = parametricEqBlock (4000, 43, 8);
    ASSERT_TRUE (bootToGrid (catalogue, eqPreset));
    grid()->setSelectedSlot ({ 0, 0 });
    const auto panel = [&] { return std::dynamic_pointer_cast<ParametricEqPanelViewController> (shownPanel()); };
    ASSERT_GE (stepUntil ([&] {
                   auto shown = panel();
                   auto strip = shown != nullptr ? shown->getBandController() : nullptr;
                   return strip != nullptr && strip->isViewAttached() && strip->findChild ("typeViewController") != nullptr;
               },
                          5000),
               0.0);
    const auto picture = settledPicture ("panelParametricEq.png");
    ASSERT_TRUE (picture.isValid());

    // The panel fills the host's container: 785 x 246, its graph under the 32-pixel top bar.
    auto shown = panel();
    const auto area = inWindow (shown->getView()->getRootNode().get());
    EXPECT_EQ (area.getWidth(), 785);
    EXPECT_EQ (area.getHeight(), 246);
    EXPECT_TRUE (inWindow (host()->getView()->getRootNode().get()).contains (area));
    auto* graph = shown->getView()->getTree()->findComponent ("eqResponse").get();
    ASSERT_NE (graph, nullptr);
    EXPECT_EQ (inWindow (graph), juce::Rectangle<int> (area.getX(), area.getY() + 32, 785, 107));

    // The strip: four columns of 157 pixels under the graph, divided by lines of the panel's
    // line colour; its knobs and type button drawn in them.
    auto strip = shown->getBandController();
    const auto stripArea = inWindow (strip->getView()->getRootNode().get());
    EXPECT_EQ (stripArea, juce::Rectangle<int> (area.getX(), area.getY() + 139, 628, 107));
    const char* columns[] = { "typeContainer", "gainContainer", "frequencyContainer", "qContainer" };
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (columns[i]);
        auto* column = strip->getView()->getTree()->findComponent (columns[i]).get();
        ASSERT_NE (column, nullptr);
        EXPECT_EQ (inWindow (column), juce::Rectangle<int> (stripArea.getX() + 157 * i, stripArea.getY(), 157, 107));
        const auto ground = picture.getPixelAt (stripArea.getX() + 157 * i + 2, stripArea.getBottom() - 3);
        EXPECT_FALSE (areaIn (picture, inWindow (column).reduced (8, 30), [ground] (juce::Colour c) { return c != ground; }).isEmpty())
            << "its control is drawn";
        if (i > 0)
        {
            // The panels' line colour, N40 (within the display's rounding).
            const auto line = picture.getPixelAt (stripArea.getX() + 157 * i, stripArea.getY() + 50);
            EXPECT_NEAR ((int) line.getRed(), 0x2e, 2) << "the line";
            EXPECT_NE (line, picture.getPixelAt (stripArea.getX() + 157 * i + 3, stripArea.getY() + 50));
        }
    }

    // The flat response (every band at 0 dB) runs white along the graph's middle row, and
    // each band's handle is drawn at its own place.
    const auto graphArea = inWindow (graph);
    const auto middle = juce::Rectangle<int> (graphArea.getX() + 14, graphArea.getCentreY() - 2, 6, 4);
    EXPECT_FALSE (areaIn (picture, middle, [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty()) << "the curve";
    auto* response = dynamic_cast<layout::EqResponse*> (graph);
    ASSERT_NE (response, nullptr);
    ASSERT_EQ (response->getBandStates().size(), 8u);
    const auto background = picture.getPixelAt (graphArea.getX() + 3, graphArea.getY() + 3);
    for (const auto& band : response->getBandStates())
    {
        const auto centre = response->getHandleCentre (band).toInt() + graphArea.getPosition();
        EXPECT_NE (picture.getPixelAt (centre.x + 6, centre.y), background) << "handle " << band.label;
    }
}
