// The effect panels and the graphic EQ as the user opens them: a click on the block's slot in
// the program's grid, over a booted simulated unit, shows its panel in the window. The pattern
// tremolo, the pitch delay and the symphonic reverb each lie wholly inside the window with
// their sections drawn; the taps' and layers' switches show their pictures beside their whole
// captions; the one-page top bars hold no empty cells of section buttons. The graphic EQ without
// a filter graph (4002) keeps band 9's fader clear of its MOD switch. With MALVOR_SCREENSHOT_DIR
// set, the pictures are kept there (windowPatternTremolo.png, windowPitchDelay.png,
// windowSymphonicReverb.png, windowGraphicEq.png).
#include "gui/root_view/GridSectionProgram.h"

#include "app/effect_panels/EffectCatalogue.h"
#include "app/eq_panels/EqCatalogue.h"
#include "app/ui/panels/GraphicEqPanelViewController.h"
#include "app/ui/panels/PatternTremoloPanelViewController.h"
#include "app/ui/panels/PitchDelayPanelViewController.h"
#include "app/ui/panels/SymphonicReverbPanelViewController.h"
#include "gui/shell/WindowPictures.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
struct PanelsInTheWindow : GridSectionProgram
{
    static constexpr velmo::IndexPath tremoloSlot { 0, 0 }, delaySlot { 0, 1 }, reverbSlot { 0, 2 }, graphicSlot { 0, 3 };

    static juce::String catalogue()
    {
        const juce::String graphic = "<Category id=\"4\" name=\"Equalizer\"><Model id=\"4002\" name=\"Graphic\" blob=\"e\">"
                                     + graphicEqParameters() + "</Model></Category>\n";
        return juce::String (presetCatalogue)
            .replace ("</Models>", "<Category id=\"9\" name=\"Modulation\">" + tremoloModel() + "</Category>\n" + pitchDelayModel()
                                       + reverbModel() + graphic + "</Models>");
    }

    /** Path 1 holds the tremolo, the pitch delay, the reverb and the graphic EQ, in that order. */
    static ::BinaryPreset preset()
    {
        return gridPresetMessage ([] (int row, int column) {
            if (row != 0)
                return ::Model();
            switch (column)
            {
                case 0: return tremoloBlock();
                case 1: return pitchDelayBlock();
                case 2: return reverbBlock();
                case 3: return modelMessage (4002, 15, 8);
                default: return ::Model();
            }
        });
    }

    /** The user clicks the slot on the grid; the panel of that class once it is on screen. */
    template <typename Panel>
    std::shared_ptr<Panel> clickBlock (velmo::IndexPath slot)
    {
        if (! clickSlot (slot))
            return nullptr;
        const auto shown = [&] {
            auto made = host();
            auto panel = made != nullptr ? std::dynamic_pointer_cast<Panel> (made->getPanel()) : nullptr;
            return panel != nullptr && panel->isViewAttached() ? panel : nullptr;
        };
        return comesTrue ([&] { return shown() != nullptr; }) ? shown() : nullptr;
    }

    /** Steps the clock on until the condition holds, for at most five seconds from now. */
    bool comesTrue (const std::function<bool()>& condition) { return stepUntil (condition, clock.now - start + 5000.0) >= 0.0; }

    juce::Rectangle<int> windowArea() const { return program.getWindow()->getLocalBounds(); }

    static juce::Component* part (velmo::mvc::ViewController& controller, const char* id)
    {
        auto* tree = controller.getView() != nullptr ? controller.getView()->getTree() : nullptr;
        return tree != nullptr && tree->hasComponent (id) ? tree->findComponent (id).get() : nullptr;
    }

    /** The panel lies inside the window and each section's part is shown inside the panel. */
    void expectInsideWithSections (velmo::mvc::ViewController& panel, std::initializer_list<const char*> sections)
    {
        const auto area = inWindow (panel.getView()->getRootNode().get());
        EXPECT_TRUE (windowArea().contains (area)) << area.toString();
        for (const char* id : sections)
        {
            auto* section = part (panel, id);
            ASSERT_NE (section, nullptr) << id;
            EXPECT_TRUE (section->isShowing()) << id;
            EXPECT_TRUE (area.contains (inWindow (section))) << id << " " << inWindow (section).toString();
        }
    }

    /** A one-page top bar: no divider of a section button is shown, and none is drawn where the
        layout keeps them (the bar's ground runs through). */
    void expectNoEmptySectionCells (const juce::Image& picture, velmo::mvc::ViewController& panel)
    {
        for (const char* id : { "section0ButtonVerticalLine", "section1ButtonVerticalLine" })
        {
            auto* divider = part (panel, id);
            ASSERT_NE (divider, nullptr) << id;
            EXPECT_FALSE (divider->isShowing()) << id;
            const auto line = inWindow (divider);
            const auto middle = line.getY() + line.getHeight() / 2;
            EXPECT_EQ (picture.getPixelAt (line.getX(), middle), picture.getPixelAt (line.getX() - 3, middle)) << id << " drawn";
        }
    }

    /** The on/off switch of a tap or a layer: its caption whole left of its switch picture, both
        inside the container it was made for. */
    void expectWholeSwitch (const juce::Image& picture, velmo::mvc::ViewController& subPanel, const juce::String& caption)
    {
        SCOPED_TRACE (caption);
        auto control = subPanel.findChild ("activeSwitchContainerViewController");
        ASSERT_NE (control, nullptr);
        auto* container = part (subPanel, "activeSwitchContainer");
        auto* button = dynamic_cast<juce::Button*> (part (*control, "textButton"));
        auto* toggle = part (*control, "switch");
        ASSERT_TRUE (container != nullptr && button != nullptr && toggle != nullptr);
        EXPECT_EQ (button->getButtonText(), caption);
        const auto box = inWindow (container);
        const auto knob = inWindow (toggle);
        EXPECT_TRUE (box.contains (inWindow (button))) << inWindow (button).toString() << " in " << box.toString();
        EXPECT_TRUE (box.contains (knob)) << knob.toString() << " in " << box.toString();

        // The switch picture: pixels of its own over the button's ground.
        const auto ground = picture.getPixelAt (box.getX() + 3, box.getCentreY());
        EXPECT_FALSE (areaIn (picture, knob.reduced (3), [ground] (juce::Colour c) { return c != ground; }).isEmpty()) << "the switch picture";
        // The caption: drawn between the box's left edge and the switch, wide enough for all of it.
        const auto text = areaIn (picture, box.withRight (knob.getX()).reduced (2), [ground] (juce::Colour c) {
            return std::abs (c.getBrightness() - ground.getBrightness()) > 0.35f;
        });
        ASSERT_FALSE (text.isEmpty()) << "the caption";
        EXPECT_LT (text.getRight(), knob.getX() - 2) << text.toString() << ": clear of the switch";
        EXPECT_GT (text.getX(), box.getX() + 2) << text.toString();
        const juce::Font font (11.0f);
        EXPECT_GE (text.getWidth(), (int) font.getStringWidthFloat (caption) - 8) << text.toString() << ": the whole caption";
    }
};
} // namespace

TEST_F (PanelsInTheWindow, EachEffectPanelLiesInTheWindowWithItsSectionsWholeSwitchesAndNoEmptyTopBarCells)
{
    ASSERT_TRUE (bootToGrid (catalogue(), preset()));

    auto tremolo = clickBlock<PatternTremoloPanelViewController> (tremoloSlot);
    ASSERT_NE (tremolo, nullptr);
    auto picture = settledPicture ("windowPatternTremolo.png");
    ASSERT_TRUE (picture.isValid());
    expectInsideWithSections (*tremolo, { "patternTremoloTopbar", "stepsGraph", "patternTremoloSteps", "modelPanelContainer", "parameter0" });
    expectNoEmptySectionCells (picture, *tremolo);

    auto delay = clickBlock<PitchDelayPanelViewController> (delaySlot);
    ASSERT_NE (delay, nullptr);
    ASSERT_TRUE (comesTrue ([&] { return delay->findDescendant ("activeSwitchContainerViewController") != nullptr; }));
    picture = settledPicture ("windowPitchDelay.png");
    ASSERT_TRUE (picture.isValid());
    expectInsideWithSections (*delay, { "generalSettingsView", "tapsContainer", "tapContainer0", "tapContainer1", "tapContainer2", "outputSettingsView" });
    expectNoEmptySectionCells (picture, *delay);
    for (int k = 0; k < 3; ++k)
    {
        auto tap = delay->findChild (juce::Identifier ("tap" + juce::String (k + 1) + "Controller"));
        ASSERT_NE (tap, nullptr);
        expectWholeSwitch (picture, *tap, "TAP " + juce::String (k + 1));
    }

    auto reverb = clickBlock<SymphonicReverbPanelViewController> (reverbSlot);
    ASSERT_NE (reverb, nullptr);
    ASSERT_TRUE (comesTrue ([&] { return reverb->findDescendant ("activeSwitchContainerViewController") != nullptr; }));
    picture = settledPicture ("windowSymphonicReverb.png");
    ASSERT_TRUE (picture.isValid());
    expectInsideWithSections (*reverb, { "section0Button", "section1Button", "reverbSettingsView", "layersContainer", "layerContainer0",
                                         "layerContainer1", "pitchSettingsView" });
    for (const auto& [child, caption] : { std::pair { "layer1Controller", "LAYER A" }, std::pair { "layer2Controller", "LAYER B" } })
    {
        auto layer = reverb->findChild (child);
        ASSERT_NE (layer, nullptr) << child;
        expectWholeSwitch (picture, *layer, caption);
    }
}

TEST_F (PanelsInTheWindow, TheGraphicEqWithoutItsFilterGraphKeepsBandNinesFaderClearOfItsModSwitch)
{
    ASSERT_TRUE (bootToGrid (catalogue(), preset()));
    auto eq = clickBlock<GraphicEqPanelViewController> (graphicSlot);
    ASSERT_NE (eq, nullptr);
    ASSERT_TRUE (comesTrue ([&] { return eq->findChild ("parameter11ViewController") != nullptr; }));
    const auto picture = settledPicture ("windowGraphicEq.png");
    ASSERT_TRUE (picture.isValid());
    expectInsideWithSections (*eq, { "graphContainer", "eqGraph", "parameter0", "parameter9", "parameter10", "parameter11" });

    auto fader = eq->findChild ("parameter9ViewController");
    auto mod = eq->findChild ("parameter11ViewController");
    ASSERT_TRUE (fader != nullptr && mod != nullptr);
    auto* slider = dynamic_cast<juce::Slider*> (part (*fader, "slider"));
    auto* modSwitch = part (*mod, "switchContainer");
    ASSERT_TRUE (slider != nullptr && modSwitch != nullptr);
    const auto faderArea = inWindow (part (*eq, "parameter9"));
    const auto switchArea = inWindow (part (*eq, "parameter11"));
    EXPECT_FALSE (faderArea.intersects (switchArea)) << faderArea.toString() << " and " << switchArea.toString();
    EXPECT_TRUE (modSwitch->isShowing());

    // The handle, in the middle of its travel at 0 dB: drawn whole, its two sides alike.
    const auto track = inWindow (slider);
    const auto handle = areaIn (picture, track, [] (juce::Colour c) { return c.getBrightness() > 0.8f; });
    ASSERT_FALSE (handle.isEmpty()) << "the handle";
    EXPECT_TRUE (track.contains (handle));
    EXPECT_FALSE (handle.intersects (switchArea)) << handle.toString();
    EXPECT_NEAR (handle.getCentreX(), track.getCentreX(), 2) << handle.toString() << " in " << track.toString();
}
