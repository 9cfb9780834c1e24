// The selection's panels in the program over a booted simulated unit: a block in slot (0, 0)
// shows its knobs in the panel host under the grid, path 1's output, which goes nowhere yet,
// shows the unit's rear panel to choose one, and an eight-band parametric EQ its graph and the
// strip of its selected band. With MALVOR_SCREENSHOT_DIR set, the pictures are kept there
// (panelSlotKnobs.png, panelFreeOutput.png, panelParametricEq.png). The first pair's split point,
// at column 0, shows its splitter panel (panelSplitter.png), and the pattern tremolo its steps
// over its parameters as a big panel (panelPatternTremolo.png), and the pitch delay its pad of
// taps over the tap sub-panels between its two columns (panelPitchDelay.png), and the symphonic
// reverb its pad of layers over the layer sub-panels (panelSymphonicReverb.png).
#include "gui/root_view/GridSectionProgram.h"

#include "app/effect_panels/EffectCatalogue.h"
#include "app/eq_panels/EqCatalogue.h"
#include "app/presets/PresetTestSupport.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/EqResponse.h"
#include "app/ui/panels/ParametricEqBandViewController.h"
#include "app/ui/layout/PatternTremoloSteps.h"
#include "app/ui/panels/ParametricEqPanelViewController.h"
#include "app/ui/panels/PatternTremoloPanelViewController.h"
#include "app/ui/panels/PitchDelayPanelViewController.h"
#include "app/ui/panels/PortsPanelViewController.h"
#include "app/ui/panels/SplitterMixerPanelViewController.h"
#include "app/ui/panels/SymphonicReverbPanelViewController.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "gui/shell/WindowPictures.h"
#include "velmo_layout/Sliders.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
// Each test boots the simulated unit with a catalogue and a preset, selects a slot, an output or a
// split point on the grid, and steps the clock until the panel it expects is on screen. Only then
// does it take one settled picture, so the layout checks and the pixel checks look at the same
// state. Places come from inWindow in window coordinates, and the same coordinates index the
// picture. The preset must be complete before the boot, since the selection afterwards only picks
// from what was loaded. A wait that is too weak would photograph a panel whose controls are not
// there yet.
struct PanelsInProgram : GridSectionProgram
{
    /** Path 1 has the amplifier at its start and no output yet. */
    static ::BinaryPreset preset()
    {
        // The callback is asked for a model by row and column, and an empty Model leaves a slot
        // free. Because slot (0, 0) is filled here, the tests for the equalizer and the effects
        // can overwrite models(0) of chain 0 in place and keep the port settings below.
        auto made = gridPresetMessage ([] (int row, int column) { return row == 0 && column == 0 ? modelMessage (1001, 5, 8) : ::Model(); });
        made.mutable_chains (0)->set_in_portid (1);
        // Port 0 stands for no output chosen. The free output test depends on it: with a real port
        // here, selecting path 1's output would not be the case that test describes.
        made.mutable_chains (0)->set_out_portid (0);
        return made;
    }

    /** The host's panel once it is on screen; null until then. */
    std::shared_ptr<velmo::mvc::ViewController> shownPanel() const
    {
        // The host, its panel and the attached view are checked in that order, so this can be
        // polled from the first clock step after a selection. Callers ask again on each poll
        // instead of keeping a pointer, since the host's panel follows the selection.
        auto made = host();
        auto panel = made != nullptr ? made->getPanel() : nullptr;
        return panel != nullptr && panel->isViewAttached() ? panel : nullptr;
    }

    /** The panel host's place in the window: 785 x 247 at (271, 431) of the grid section. */
    juce::Rectangle<int> expectedHost() const
    {
        // Adding a point to a rectangle moves it and leaves its size alone. With the grid
        // section's root at (0, 50) in the window, for example, the host would be expected at
        // (271, 481), still 785 x 247.
        return juce::Rectangle<int> (271, 431, 785, 247) + inWindow (screen()->getView()->getRootNode().get()).getPosition();
    }
};
} // namespace

TEST_F (PanelsInProgram, TheFirstSlotsBlockShowsItsKnobsInThePanelHost)
{
    ASSERT_TRUE (bootToGrid (presetCatalogue, preset()));
    grid()->setSelectedSlot ({ 0, 0 });
    // An attached panel is not enough to go on: the wait also asks for the first parameter's
    // controller, because the knobs are what the picture is searched for. A negative result from
    // stepUntil means the condition did not come true in time, hence the comparison with 0.0.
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
        // The cast yields null both when the child is absent and when it is another kind of
        // control, so the assertion below covers the two cases before the knob's view is used.
        auto knob = std::dynamic_pointer_cast<KnobViewController> (shownPanel()->findChild (id));
        ASSERT_NE (knob, nullptr);
        auto* widget = knob->getView()->getTree()->findComponent ("knob").get();
        ASSERT_NE (widget, nullptr);
        const auto area = inWindow (widget);
        EXPECT_TRUE (hostArea.contains (area)) << area.toString();
        // areaIn gives the area covered by the pixels that satisfy the predicate, and an empty one
        // means no pixel did. Hue runs from 0 to 1 in JUCE, so 0.04 allows about 14 degrees either
        // way, which leaves room for blended edges. The saturation limit rejects greys, whose hue
        // says nothing about the category colour.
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
    // The ports panel is a child of the output panel, not the host's own panel, so it is looked up
    // one level down. Being attached does not prove it can be seen, which is why its root node's
    // visibility is asked for as well.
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
    // The same controller class has an input and an output mode, so finding it is not proof that
    // the output side is offered.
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
        // The reference colour comes from the host's lower left corner, two pixels in, away from
        // the jacks. A single pixel of another colour inside the button's area is enough to count
        // the jack as drawn.
        const auto ground = picture.getPixelAt (hostArea.getX() + 2, hostArea.getBottom() - 2);
        EXPECT_FALSE (areaIn (picture, area, [ground] (juce::Colour c) { return c != ground; }).isEmpty());
    }
}

TEST_F (PanelsInProgram, TheParametricEqShowsItsGraphUnderTheTopBarAndItsBandStripOfFourColumns)
{
    // The closing tag is replaced by the new category followed by the same tag, so the catalogue
    // remains well formed and keeps its existing models. The id 4000 and the count of 8 bands have
    // to agree with the block put into the preset below.
    const auto catalogue = juce::String (presetCatalogue)
                               .replace ("</Models>", "<Category id=\"4\" name=\"Equalizer\"><Model id=\"4000\" name=\"Parametric 8\" blob=\"e\">"
                                                          + parametricEqParameters (8) + "</Model></Category>\n</Models>");
    auto eqPreset = preset();
    *eqPreset.mutable_chains (0)->mutable_models (0) = parametricEqBlock (4000, 43, 8);
    ASSERT_TRUE (bootToGrid (catalogue, eqPreset));
    grid()->setSelectedSlot ({ 0, 0 });
    const auto panel = [&] { return std::dynamic_pointer_cast<ParametricEqPanelViewController> (shownPanel()); };
    // Three levels must be ready: the panel, its band strip with an attached view, and the strip's
    // type control. Each is tested for null before the next is reached, because the strip may
    // still be missing on early polls.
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
    // The heights add up: 32 for the top bar and 107 for the graph put the strip at 139, and its
    // own 107 end at 246, the panel's full height.
    EXPECT_EQ (inWindow (graph), juce::Rectangle<int> (area.getX(), area.getY() + 32, 785, 107));

    // The strip: four columns of 157 pixels under the graph, divided by lines of the panel's
    // line colour; its knobs and type button drawn in them.
    auto strip = shown->getBandController();
    const auto stripArea = inWindow (strip->getView()->getRootNode().get());
    // Four columns of 157 make 628, one column less than the panel's width of 785.
    EXPECT_EQ (stripArea, juce::Rectangle<int> (area.getX(), area.getY() + 139, 628, 107));
    const char* columns[] = { "typeContainer", "gainContainer", "frequencyContainer", "qContainer" };
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (columns[i]);
        auto* column = strip->getView()->getTree()->findComponent (columns[i]).get();
        ASSERT_NE (column, nullptr);
        EXPECT_EQ (inWindow (column), juce::Rectangle<int> (stripArea.getX() + 157 * i, stripArea.getY(), 157, 107));
        // The sample lies two pixels right of the column's left edge, past the divider, and close
        // to the bottom, below the control. Each column supplies its own ground colour.
        const auto ground = picture.getPixelAt (stripArea.getX() + 157 * i + 2, stripArea.getBottom() - 3);
        // Trimming 8 pixels from the sides and 30 from top and bottom leaves 141 x 47 of the 157 x
        // 107 column. The divider on the edge is thus left out and cannot pass for a drawn
        // control.
        EXPECT_FALSE (areaIn (picture, inWindow (column).reduced (8, 30), [ground] (juce::Colour c) { return c != ground; }).isEmpty())
            << "its control is drawn";
        // Dividers are looked for on the left edge of the second to fourth columns, at 157, 314
        // and 471 pixels into the strip. The first column has no neighbour on its left within the
        // strip.
        if (i > 0)
        {
            // The panels' line colour, N40 (within the display's rounding).
            const auto line = picture.getPixelAt (stripArea.getX() + 157 * i, stripArea.getY() + 50);
            EXPECT_NEAR ((int) line.getRed(), 0x2e, 2) << "the line";
            // A pixel three to the right must differ; otherwise a whole column filled with the
            // line's colour would pass as a line.
            EXPECT_NE (line, picture.getPixelAt (stripArea.getX() + 157 * i + 3, stripArea.getY() + 50));
        }
    }

    // The flat response (every band at 0 dB) runs white along the graph's middle row, and
    // each band's handle is drawn at its own place.
    const auto graphArea = inWindow (graph);
    // The area is four rows high, from two above the centre row to one below it, so the curve may
    // fall a pixel off the exact middle and still be found.
    const auto middle = juce::Rectangle<int> (graphArea.getX() + 14, graphArea.getCentreY() - 2, 6, 4);
    EXPECT_FALSE (areaIn (picture, middle, [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty()) << "the curve";
    auto* response = dynamic_cast<layout::EqResponse*> (graph);
    ASSERT_NE (response, nullptr);
    ASSERT_EQ (response->getBandStates().size(), 8u);
    const auto background = picture.getPixelAt (graphArea.getX() + 3, graphArea.getY() + 3);
    for (const auto& band : response->getBandStates())
    {
        // The handle's centre is relative to the graph, so the graph's place in the window is
        // added before the picture is read. The sample is taken six pixels right of the centre and
        // must differ from the colour in the graph's upper left corner.
        const auto centre = response->getHandleCentre (band).toInt() + graphArea.getPosition();
        EXPECT_NE (picture.getPixelAt (centre.x + 6, centre.y), background) << "handle " << band.label;
    }
}

TEST_F (PanelsInProgram, TheSplitPointShowsTheSplitterPanelWithItsTabsAndQuickTypes)
{
    auto pairs = preset();
    addSplittersAndMixers (pairs, 9, 3);
    // The split and mix columns are set before the boot, after the helper has added the splitters
    // and mixers that these calls index. The point selected below is the first one of the first
    // pair.
    pairs.mutable_chains (0)->mutable_split_control_points (0)->set_split (0);
    pairs.mutable_chains (0)->mutable_split_control_points (0)->set_mix (7);
    ASSERT_TRUE (bootToGrid (presetCatalogue, pairs));
    grid()->setSelectedPoint ({ 0, 0 });
    const auto panel = [&] { return std::dynamic_pointer_cast<SplitterMixerPanelViewController> (shownPanel()); };
    ASSERT_GE (stepUntil ([&] { return panel() != nullptr && panel()->findChild ("parameter0ViewController") != nullptr; }, 5000), 0.0);
    const auto picture = settledPicture ("panelSplitter.png");
    ASSERT_TRUE (picture.isValid());

    auto shown = panel();
    EXPECT_EQ (shown->getModelType(), SplitterMixerPanelViewController::Splitter);
    const auto area = inWindow (shown->getView()->getRootNode().get());
    EXPECT_EQ (area.getWidth(), 785);
    EXPECT_EQ (area.getHeight(), 246);
    EXPECT_TRUE (inWindow (host()->getView()->getRootNode().get()).contains (area));

    auto* tree = shown->getView()->getTree();
    // Places are taken relative to the panel's own corner, so the expected numbers hold wherever
    // the host lies in the window. The panels below are measured the same way.
    const auto at = [&] (const char* id) { return inWindow (tree->findComponent (id).get()) - area.getPosition(); };
    EXPECT_EQ (at ("splitterButton"), juce::Rectangle<int> (33, 0, 86, 32));
    EXPECT_EQ (at ("mixerButton"), juce::Rectangle<int> (120, 0, 75, 32));
    EXPECT_EQ (at ("splitMixButtons"), juce::Rectangle<int> (466, 0, 284, 32));
    EXPECT_EQ (at ("bypassButton"), juce::Rectangle<int> (752, 0, 32, 32));
    // 13 % of 246 is 31.98, which comes out as 31 here. The first row is 107 high, so the second
    // starts at 31 + 107 = 138, and with five columns of 157 across 785 pixels parameter5 is the
    // first view in it.
    EXPECT_EQ (at ("parameter0"), juce::Rectangle<int> (0, 31, 157, 107)) << "13 % of 246 down";
    EXPECT_EQ (at ("parameter5"), juce::Rectangle<int> (0, 138, 157, 107));

    // The selected tab is lit (N40) and its caption drawn; the other tab lies on the top bar's ground.
    const auto splitterTab = at ("splitterButton") + area.getPosition();
    // The panel's corner is added back because the picture is read in window coordinates, while
    // the helper gives places within the panel.
    const auto mixerTab = at ("mixerButton") + area.getPosition();
    const auto lit = picture.getPixelAt (splitterTab.getX() + 3, splitterTab.getY() + 3);
    const auto ground = picture.getPixelAt (mixerTab.getX() + 3, mixerTab.getY() + 3);
    EXPECT_NE (lit, ground);
    EXPECT_NEAR ((int) lit.getRed(), 0x2e, 2) << "N40 under the selected tab";
    // The 86-pixel tab shrinks to 70 x 12 around its caption. The lit ground, at 0x2e of 255, has
    // a brightness of about 0.18, far below the limit of 0.45, so only the caption can satisfy the
    // search.
    for (const auto& tab : { splitterTab, mixerTab })
        EXPECT_FALSE (areaIn (picture, tab.reduced (8, 10), [] (juce::Colour c) { return c.getBrightness() > 0.45f; }).isEmpty())
            << "the caption";
    // Each quick type's picture is drawn in its button; the parameter area is not masked.
    for (const char* id : { "removeButton", "type1Button", "type2Button", "type3Button", "type4Button" })
    {
        SCOPED_TRACE (id);
        const auto button = inWindow (tree->findComponent (id).get());
        EXPECT_EQ (button.getWidth(), 56);
        EXPECT_FALSE (areaIn (picture, button.reduced (8, 6), [] (juce::Colour c) { return c.getBrightness() > 0.6f; }).isEmpty());
    }
    EXPECT_FALSE (tree->findComponent ("disabledMask")->isVisible());
}

TEST_F (PanelsInProgram, ThePatternTremoloIsABigPanelOfItsStepsOverItsParameters)
{
    // The tremolo's model needs a category put round it here, whereas the pitch delay's and the
    // reverb's text goes straight in before the closing tag.
    const auto catalogue = juce::String (presetCatalogue)
                               .replace ("</Models>", "<Category id=\"9\" name=\"Modulation\">" + tremoloModel() + "</Category>\n</Models>");
    auto tremoloPreset = preset();
    *tremoloPreset.mutable_chains (0)->mutable_models (0) = tremoloBlock();
    ASSERT_TRUE (bootToGrid (catalogue, tremoloPreset));
    grid()->setSelectedSlot ({ 0, 0 });
    const auto panel = [&] { return std::dynamic_pointer_cast<PatternTremoloPanelViewController> (shownPanel()); };
    ASSERT_GE (stepUntil ([&] { return panel() != nullptr && panel()->findChild ("parameter0ViewController") != nullptr; }, 5000), 0.0);
    const auto picture = settledPicture ("panelPatternTremolo.png");
    ASSERT_TRUE (picture.isValid());

    auto shown = panel();
    const auto area = inWindow (shown->getView()->getRootNode().get());
    EXPECT_EQ (area.getWidth(), 785);
    EXPECT_EQ (area.getHeight(), 459);
    // The grid model carries the big panel's height separately from the view, so both are checked
    // and have to change together.
    EXPECT_EQ (grid()->getGridModel()->get<int> ("bigPanelHeight"), 459);
    auto* tree = shown->getView()->getTree();
    const auto at = [&] (const char* id) { return inWindow (tree->findComponent (id).get()) - area.getPosition(); };
    EXPECT_EQ (at ("patternTremoloSteps"), juce::Rectangle<int> (12, 74, 761, 163));
    EXPECT_EQ (at ("stepsGraph"), juce::Rectangle<int> (542, 38, 234, 28));
    // The container begins at 246 and holds two rows of 106, which gives its height of 212 and
    // puts its end at 458, one pixel short of the panel's 459.
    EXPECT_EQ (at ("modelPanelContainer"), juce::Rectangle<int> (0, 246, 785, 212));
    EXPECT_EQ (at ("parameter0"), juce::Rectangle<int> (0, 246, 157, 106));

    // Eight steps play, the other eight lie under the mask: an active step's column and a
    // masked one are drawn apart.
    auto* steps = dynamic_cast<layout::PatternTremoloSteps*> (tree->findComponent ("patternTremoloSteps").get());
    ASSERT_NE (steps, nullptr);
    EXPECT_EQ (steps->getNumberOfActiveSteps(), 8);
    const auto stepsArea = inWindow (steps);
    // This samples one pixel in the head of a step's column: 20 pixels in from the column's start
    // and 12 down from the top. With eight active steps, index 0 is active and index 12 is masked.
    const auto header = [&] (int step) { return picture.getPixelAt (stepsArea.getX() + steps->getStepPitch() * step + 20, stepsArea.getY() + 12); };
    EXPECT_NE (header (0), header (12));
    // Row 240 lies in the gap between the steps, which end at 74 + 163 = 237, and the parameters,
    // which start at 246, so it shows bare panel ground.
    EXPECT_NE (header (0), picture.getPixelAt (area.getX() + 4, area.getY() + 240)) << "the header stands out of the panel's ground";
    // The step count reads 8 and its knobs are drawn under the steps.
    EXPECT_EQ (dynamic_cast<juce::Label*> (tree->findComponent ("stepsCountLabel").get())->getText(), "8");
    const auto knobArea = inWindow (tree->findComponent ("parameter0").get());
    const auto ground = picture.getPixelAt (knobArea.getX() + 2, knobArea.getBottom() - 2);
    EXPECT_FALSE (areaIn (picture, knobArea.reduced (30, 30), [ground] (juce::Colour c) { return c != ground; }).isEmpty());
}

TEST_F (PanelsInProgram, ThePitchDelayIsABigPanelOfItsPadOverItsThreeTaps)
{
    const auto catalogue = juce::String (presetCatalogue).replace ("</Models>", pitchDelayModel() + "</Models>");
    auto delayPreset = preset();
    *delayPreset.mutable_chains (0)->mutable_models (0) = pitchDelayBlock();
    ASSERT_TRUE (bootToGrid (catalogue, delayPreset));
    grid()->setSelectedSlot ({ 0, 0 });
    const auto panel = [&] { return std::dynamic_pointer_cast<PitchDelayPanelViewController> (shownPanel()); };
    // The switch belongs to a tap's controller, not to the panel itself, so the search has to go
    // through all descendants. Once it is found, the tap sub-panels have begun to fill with their
    // controls.
    ASSERT_GE (stepUntil ([&] { return panel() != nullptr && panel()->findDescendant ("activeSwitchContainerViewController") != nullptr; }, 5000),
               0.0);
    const auto picture = settledPicture ("panelPitchDelay.png");
    ASSERT_TRUE (picture.isValid());

    auto shown = panel();
    const auto area = inWindow (shown->getView()->getRootNode().get());
    EXPECT_EQ (area.getWidth(), 785);
    EXPECT_EQ (area.getHeight(), 547);
    EXPECT_EQ (grid()->getGridModel()->get<int> ("bigPanelHeight"), 547);
    auto* tree = shown->getView()->getTree();
    const auto at = [&] (const char* id) { return inWindow (tree->findComponent (id).get()) - area.getPosition(); };
    EXPECT_EQ (at ("tapsContainer"), juce::Rectangle<int> (199, 33, 386, 161));
    EXPECT_EQ (at ("voiceSliders"), juce::Rectangle<int> (229, 43, 346, 121));
    EXPECT_EQ (at ("tapContainer0"), juce::Rectangle<int> (199, 195, 128, 352));
    // Each column is 128 wide with one pixel between neighbours, so they start 129 apart: 199, 328
    // and 457. The last ends at 585, level with the pad container's right edge (199 + 386), and
    // all reach 195 + 352 = 547, the panel's bottom.
    EXPECT_EQ (at ("tapContainer1"), juce::Rectangle<int> (328, 195, 128, 352));
    EXPECT_EQ (at ("tapContainer2"), juce::Rectangle<int> (457, 195, 128, 352));
    EXPECT_EQ (at ("generalSettingsView"), juce::Rectangle<int> (8, 40, 182, 401));
    EXPECT_EQ (at ("outputSettingsView"), juce::Rectangle<int> (594, 40, 182, 401));

    // The pad's ground is drawn with the taps' thumbs on it (white), away from its corners.
    const auto pad = inWindow (tree->findComponent ("voiceSliders").get());
    const auto padGround = picture.getPixelAt (pad.getX() + 2, pad.getY() + 2);
    EXPECT_NE (padGround, picture.getPixelAt (area.getX() + 100, area.getY() + 20)) << "the pad stands out of the top bar";
    for (const char* id : { "tapSlider0", "tapSlider1", "tapSlider2" })
    {
        auto* slider = dynamic_cast<velmo::layout::VoiceSlider*> (tree->findComponent (id).get());
        ASSERT_NE (slider, nullptr) << id;
        // The search is confined to the thumb's own mouse area, so white elsewhere on the pad
        // cannot satisfy it. The area is first checked for being empty, which would mean the thumb
        // had not been laid out.
        const auto thumb = inWindow (&slider->getThumbMouseArea());
        EXPECT_FALSE (thumb.isEmpty()) << id;
        EXPECT_FALSE (areaIn (picture, thumb, [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty()) << id << " thumb";
    }
    // Each tap's switch is drawn with its caption in its column, and its sliders under it.
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE (k);
        // Controllers are numbered from 1 but containers from 0: tap1Controller fills
        // tapContainer0.
        auto tap = shown->findChild (juce::Identifier ("tap" + juce::String (k + 1) + "Controller"));
        ASSERT_NE (tap, nullptr);
        auto* tapTree = tap->getView()->getTree();
        const auto toggle = inWindow (tapTree->findComponent ("activeSwitchContainer").get());
        // The switch sits 8 pixels inside its column, which gives 207, 336 and 465 for the three
        // taps. A tap placed in the wrong column would fail here.
        EXPECT_EQ (toggle.getX() - area.getX(), 199 + 129 * k + 8);
        EXPECT_FALSE (areaIn (picture, toggle.reduced (4, 4), [] (juce::Colour c) { return c.getBrightness() > 0.6f; }).isEmpty()) << "caption";
        EXPECT_FALSE (tapTree->findComponent ("disabledMask")->isVisible());
    }
    EXPECT_FALSE (tree->findComponent ("disabledMask")->isVisible());
}

TEST_F (PanelsInProgram, TheSymphonicReverbIsABigPanelOfItsPadOverItsTwoLayers)
{
    const auto catalogue = juce::String (presetCatalogue).replace ("</Models>", reverbModel() + "</Models>");
    auto reverbPreset = preset();
    *reverbPreset.mutable_chains (0)->mutable_models (0) = reverbBlock();
    ASSERT_TRUE (bootToGrid (catalogue, reverbPreset));
    grid()->setSelectedSlot ({ 0, 0 });
    const auto panel = [&] { return std::dynamic_pointer_cast<SymphonicReverbPanelViewController> (shownPanel()); };
    ASSERT_GE (stepUntil ([&] { return panel() != nullptr && panel()->findDescendant ("activeSwitchContainerViewController") != nullptr; }, 5000),
               0.0);
    const auto picture = settledPicture ("panelSymphonicReverb.png");
    ASSERT_TRUE (picture.isValid());

    auto shown = panel();
    const auto area = inWindow (shown->getView()->getRootNode().get());
    EXPECT_EQ (area.getWidth(), 785);
    // The panel's height is checked through the grid model's value. The layer columns end at 195 +
    // 258 = 453, which leaves 14 pixels below them.
    EXPECT_EQ (grid()->getGridModel()->get<int> ("bigPanelHeight"), 467);
    auto* tree = shown->getView()->getTree();
    const auto at = [&] (const char* id) { return inWindow (tree->findComponent (id).get()) - area.getPosition(); };
    EXPECT_EQ (at ("layersContainer"), juce::Rectangle<int> (196, 33, 391, 161));
    EXPECT_EQ (at ("voiceSliders"), juce::Rectangle<int> (209, 45, 367, 135));
    EXPECT_EQ (at ("layerContainer0"), juce::Rectangle<int> (204, 195, 178, 258));
    EXPECT_EQ (at ("layerContainer1"), juce::Rectangle<int> (400, 195, 178, 258));
    EXPECT_EQ (at ("reverbSettingsView"), juce::Rectangle<int> (8, 40, 179, 401));
    EXPECT_EQ (at ("pitchSettingsView"), juce::Rectangle<int> (596, 40, 180, 308));
    EXPECT_FALSE (tree->findComponent ("pitchDisabledMask")->isVisible());
    // Each thumb of the pad is drawn white; the section buttons read their names.
    for (const char* id : { "layerSlider0", "layerSlider1", "mrSlider" })
    {
        // A missing component and one of another class both give null here, so the assertion must
        // come before the thumb is asked for.
        auto* slider = dynamic_cast<velmo::layout::VoiceSlider*> (tree->findComponent (id).get());
        ASSERT_NE (slider, nullptr) << id;
        EXPECT_FALSE (areaIn (picture, inWindow (&slider->getThumbMouseArea()), [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty())
            << id;
    }
    EXPECT_EQ (dynamic_cast<juce::Button*> (tree->findComponent ("section0Button").get())->getButtonText(), "Params");
    EXPECT_EQ (dynamic_cast<juce::Button*> (tree->findComponent ("section1Button").get())->getButtonText(), "Settings");
}
