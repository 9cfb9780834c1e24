// The synth family's big panels in the program's window over a booted simulated unit: the user
// clicks the mono synth, the drawbar organ and the multivoicer on the grid, and each panel lies
// wholly inside the window with its sections' controls on screen and its top bar naming the
// block, in the editor and in the gig view (turned on with the bottom bar's GIG VIEW); the
// multivoicer's voice pad shows its number editors side by side and its section titles whole.
// With MALVOR_SCREENSHOT_DIR set, the pictures are kept there (panelMonosynth.png,
// panelDrawbarOrgan.png, panelMultivoicer.png and each with "Gigview" before ".png").
#include "gui/root_view/GridSectionProgram.h"

#include "app/synth_panels/SynthCatalogue.h"
#include "app/ui/panels/CategoryAndModelNameViewController.h"
#include "app/ui/shell/BottomBarViewController.h"
#include "gui/shell/WindowPictures.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"

#include <vector>

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
struct SynthPanelsInProgram : GridSectionProgram
{
    static juce::String catalogue()
    {
        return juce::String (presetCatalogue)
            .replace ("</Models>", "<Category id=\"30\" name=\"Synth\">" + monosynthModel() + drawbarOrganModel()
                                       + "</Category>\n<Category id=\"18\" name=\"Pitch\">" + multivoicerModel() + "</Category>\n</Models>");
    }

    /** Chain 0 holds the mono synth, the organ and the multivoicer; the multivoicer's voices are
        all on and follow no MIDI channel, so that nothing of it is masked. */
    static ::BinaryPreset preset()
    {
        return gridPresetMessage ([] (int row, int column) {
            if (row != 0 || column > 2)
                return ::Model();
            if (column == 0)
                return modelMessage (30001, numMonosynthParameters + 2, 8);
            if (column == 1)
                return modelMessage (30002, numDrawbarOrganParameters + 2, 8);
            auto voicer = modelMessage (18012, numMultivoicerParameters + 2, 8);
            *voicer.mutable_params (50) = paramMessage (8, 0.0f);
            for (int v = 0; v < 4; ++v)
                *voicer.mutable_params (5 + 6 * v) = paramMessage (8, 1.0f);
            return voicer;
        });
    }

    /** A component of the view of the panel's descendant that the path of identifiers leads to,
        each below the one before ("voice1Controller/activeSwitchContainerViewController"). */
    static juce::Component* partOf (velmo::mvc::ViewController& panel, const juce::String& owner, const char* id)
    {
        velmo::mvc::ViewController* controller = &panel;
        std::shared_ptr<velmo::mvc::ViewController> held;
        for (const auto& step : juce::StringArray::fromTokens (owner, "/", {}))
        {
            held = controller->findDescendant (juce::Identifier (step));
            controller = held.get();
            if (controller == nullptr)
                return nullptr;
        }
        auto* tree = controller->isViewLoaded() ? controller->getView()->getTree() : nullptr;
        return tree != nullptr && tree->hasComponent (id) ? tree->findComponent (id).get() : nullptr;
    }

    /** Whether the area is drawn: its pixels are not all of one shade. */
    static bool drawnIn (const juce::Image& picture, juce::Rectangle<int> area)
    {
        float low = 1.0f, high = 0.0f;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto brightness = picture.getPixelAt (x, y).getBrightness();
                low = juce::jmin (low, brightness);
                high = juce::jmax (high, brightness);
            }
        return high - low > 0.2f;
    }

    /** The user clicks GIG VIEW in the bottom bar; true once the grid says so. */
    bool clickGigview (bool on)
    {
        auto main = screenOf<MainViewController> ("mainViewController");
        auto bar = main != nullptr ? std::dynamic_pointer_cast<BottomBarViewController> (main->findChild ("bottomBarViewController")) : nullptr;
        auto* tree = bar != nullptr && bar->isViewLoaded() ? bar->getView()->getTree() : nullptr;
        auto button = tree != nullptr ? tree->findComponent ("gigviewButton") : nullptr;
        if (button == nullptr)
            return false;
        clickAt (centreOf (*button));
        return stepUntil ([&] { return grid()->isGigviewSelected() == on && (screen()->getGigviewPanel() != nullptr) == on; },
                          clock.now - start + 5000.0)
               >= 0.0;
    }

    /** The block's category and model name in the panel's top bar, each label on screen, as
        wide as its text and drawn in the picture. */
    void expectBlockNamed (const juce::Image& picture, velmo::mvc::ViewController& panel, juce::Rectangle<int> topBar, const juce::String& category,
                           const juce::String& model)
    {
        auto name = std::dynamic_pointer_cast<CategoryAndModelNameViewController> (panel.findDescendant (CategoryAndModelNameViewController::defaultChildType));
        ASSERT_NE (name, nullptr);
        ASSERT_TRUE (name->isViewAttached()) << "the name view is on the bar";
        EXPECT_EQ (name->getLabelText ("category"), category);
        EXPECT_EQ (name->getLabelText ("modelName"), model);
        const auto view = inWindow (name->getView()->getRootNode().get());
        for (const char* id : { "category", "modelName" })
        {
            SCOPED_TRACE (id);
            auto label = name->getView()->getTree()->getComponent<velmo::layout::MultiTextLabel> (id);
            ASSERT_NE (label, nullptr);
            EXPECT_TRUE (label->isShowing());
            const auto area = inWindow (label.get());
            EXPECT_GE (area.getWidth(), velmo::layout::NodeComponent::preferredWidth (label->getPreferredSize())) << "as wide as its text";
            EXPECT_TRUE (view.contains (area)) << area.toString() << " in " << view.toString();
            EXPECT_TRUE (topBar.contains (area)) << area.toString() << " in " << topBar.toString();
            EXPECT_FALSE (areaIn (picture, area, [] (juce::Colour c) { return c.getBrightness() > 0.35f; }).isEmpty()) << "its text is drawn";
        }
    }
};

/** A panel of the family: its block, size in the editor and in the gig view, the controls that
    show its sections (owner controller, component) and the block's names. */
struct SynthCase
{
    velmo::IndexPath slot;
    const char* panel;
    const char* picture;
    int height, gigviewHeight, gigviewBigHeight;
    std::vector<std::pair<const char*, const char*>> sectionControls;
    const char* category;
    const char* model;
};
} // namespace

TEST_F (SynthPanelsInProgram, EachPanelLiesWhollyInTheWindowWithItsSectionsAndItsBlocksName)
{
    ASSERT_TRUE (bootToGrid (catalogue(), preset()));
    const juce::Rectangle<int> window (0, 0, 1064, 758);
    ASSERT_EQ (program.getWindow()->getLocalBounds(), window);
    constexpr int topBarHeight = 32;
    const SynthCase cases[] {
        { { 0, 0 }, "monosynthPanelViewController", "panelMonosynth", 536, 415, 632,
          { { "monosynthArpeggiatorViewController", "tuningSliderContainer" }, { "monosynthOscillatorViewController", "osc2Param2" },
            { "monosynthFilterViewController", "sustainSliderContainer" } },
          "Synth", "Mono Synth" },
        { { 0, 1 }, "drawbarOrganPanelViewController", "panelDrawbarOrgan", 536, 290, 290,
          { { "drawbarOrganDrawbarViewController", "drawbar9Container" }, { "drawbarOrganRotorViewController", "accelSliderContainer" },
            { "drawbarOrganCabinetViewController", "sustainSliderContainer" }, { "drawbarOrganGlobalViewController", "outputSliderContainer" } },
          "Synth", "Drawbar Organ" },
        { { 0, 2 }, "multivoicerPanelViewController", "panelMultivoicer", 513, 304, 521,
          { { "voice1Controller", "delaySliderContainer" }, { "voice4Controller", "delaySliderContainer" }, { "voicesViewController", "diLevelView" },
            { "globalSettingsController", "outputContainer" }, { "globalSettingsController", "sidechainContainer" } },
          "Pitch", "Multivoicer" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.panel);
        auto shown = clickBlock (c.slot, c.panel);
        ASSERT_NE (shown, nullptr);
        const auto picture = settledPicture ((juce::String (c.picture) + ".png").toRawUTF8());
        ASSERT_TRUE (picture.isValid());

        const auto area = inWindow (shown->getView()->getRootNode().get());
        EXPECT_EQ (area.getWidth(), 785);
        EXPECT_EQ (area.getHeight(), c.height);
        EXPECT_EQ (grid()->getGridModel()->get<int> ("bigPanelHeight"), c.height);
        EXPECT_TRUE (window.contains (area)) << area.toString();
        for (const auto& [owner, id] : c.sectionControls)
        {
            SCOPED_TRACE (juce::String (owner) + " " + id);
            auto* control = partOf (*shown, owner, id);
            ASSERT_NE (control, nullptr);
            EXPECT_TRUE (control->isShowing());
            const auto at = inWindow (control);
            EXPECT_TRUE (area.contains (at)) << at.toString();
            EXPECT_TRUE (drawnIn (picture, at)) << "the control is drawn";
        }
        expectBlockNamed (picture, *shown, area.withHeight (topBarHeight), c.category, c.model);

        // In the gig view the panel takes its own height over the gig view's strip, still
        // wholly in the window, the strip under it still the user's to click, and its bar
        // still names the block.
        ASSERT_TRUE (clickGigview (true));
        stepUntil ([&] { return grid()->getGridModel()->get<int> ("bigPanelHeight") == c.gigviewBigHeight; }, clock.now - start + 2000.0);
        const auto gigview = settledPicture ((juce::String (c.picture) + "Gigview.png").toRawUTF8());
        ASSERT_TRUE (gigview.isValid());
        auto again = host()->getPanel();
        ASSERT_NE (again, nullptr);
        const auto gigviewArea = inWindow (again->getView()->getRootNode().get());
        EXPECT_EQ (gigviewArea.getHeight(), c.gigviewHeight);
        EXPECT_EQ (grid()->getGridModel()->get<int> ("bigPanelHeight"), c.gigviewBigHeight);
        EXPECT_TRUE (window.contains (gigviewArea)) << gigviewArea.toString();
        auto stripRoot = screen()->getGigviewPanel()->getView()->getRootNode();
        const auto strip = inWindow (stripRoot.get());
        EXPECT_FALSE (gigviewArea.intersects (strip)) << gigviewArea.toString() << " over the strip " << strip.toString();
        expectBlockNamed (gigview, *again, gigviewArea.withHeight (topBarHeight), c.category, c.model);
        auto* hit = program.getWindow()->getComponentAt (strip.getCentre());
        EXPECT_TRUE (hit == stripRoot.get() || stripRoot->isParentOf (hit)) << "the strip, not the panel's host, takes the clicks on it";
        ASSERT_TRUE (clickGigview (false));
    }
}

TEST_F (SynthPanelsInProgram, TheVoicePadsEditorsStandSideBySideAndTheTitlesReadWhole)
{
    ASSERT_TRUE (bootToGrid (catalogue(), preset()));
    auto shown = clickBlock ({ 0, 2 }, "multivoicerPanelViewController");
    ASSERT_NE (shown, nullptr);
    const auto picture = settledPicture ("panelMultivoicer.png");
    ASSERT_TRUE (picture.isValid());
    const auto text = [] (juce::Colour c) { return c.getBrightness() > 0.45f; };

    // Each pair of number editors under the pad: neither editor's box reaches into the other's,
    // and the shown pair's values are drawn each in its own box.
    for (const auto& [left, right] : { std::pair { "levelView", "panView" }, std::pair { "detuneView", "delayView" } })
    {
        SCOPED_TRACE (left);
        auto* leftView = partOf (*shown, "voicesViewController", left);
        auto* rightView = partOf (*shown, "voicesViewController", right);
        ASSERT_NE (leftView, nullptr);
        ASSERT_NE (rightView, nullptr);
        const auto pad = inWindow (partOf (*shown, "voicesViewController", "multivoicerVoicesPanel"));
        EXPECT_TRUE (pad.contains (inWindow (leftView)) && pad.contains (inWindow (rightView)));
        EXPECT_FALSE (inWindow (leftView).intersects (inWindow (rightView))) << inWindow (leftView).toString() << " " << inWindow (rightView).toString();
        if (! leftView->isShowing())
            continue;
        const auto boxOf = [&] (const char* view) {
            auto editor = shown->findDescendant (juce::Identifier (juce::String (view) + "ViewController"));
            auto* box = editor != nullptr ? editor->getView()->getTree()->findComponent ("knob").get() : nullptr;
            return box != nullptr ? inWindow (box) : juce::Rectangle<int>();
        };
        const auto leftBox = boxOf (left), rightBox = boxOf (right);
        ASSERT_FALSE (leftBox.isEmpty() || rightBox.isEmpty());
        EXPECT_LT (leftBox.getRight(), rightBox.getX()) << leftBox.toString() << " " << rightBox.toString();
        for (const auto& box : { leftBox, rightBox })
            EXPECT_FALSE (areaIn (picture, box.reduced (2), text).isEmpty()) << "a value in " << box.toString();
    }

    // The titles beside the key and scale and the voicing, and QUANTIZE, each in a box that holds
    // its text at its font, drawn whole: as wide as the text and inside the box.
    auto global = shown->findDescendant ("globalSettingsController");
    ASSERT_NE (global, nullptr);
    auto* tree = global->getView()->getTree();
    for (const char* id : { "keyScaleName", "voicingName" })
    {
        SCOPED_TRACE (id);
        auto label = tree->getComponent<velmo::layout::TextLabel> (id);
        ASSERT_NE (label, nullptr);
        EXPECT_LE (label->getTextWidth(), (float) label->getWidth());
        EXPECT_LE (label->getFont().getHeight(), (float) label->getHeight());
        const auto box = inWindow (label.get());
        const auto drawn = areaIn (picture, box, text);
        EXPECT_NEAR (drawn.getWidth(), label->getTextWidth(), 3.0f) << drawn.toString();
        EXPECT_TRUE (box.contains (drawn));
        EXPECT_LT (drawn.getBottom(), box.getBottom());
    }
    auto quantize = tree->getComponent<velmo::layout::TextButton> ("quantizeButton");
    ASSERT_NE (quantize, nullptr);
    const auto textArea = quantize->getTextArea();
    EXPECT_GE ((float) textArea.getHeight(), quantize->getFont().getHeight()) << textArea.toString();
    EXPECT_GE ((float) textArea.getWidth(), quantize->getFont().getStringWidthFloat (quantize->getButtonText()));
    const auto drawn = areaIn (picture, (textArea + inWindow (quantize.get()).getPosition()).expanded (0, 2), text);
    EXPECT_NEAR (drawn.getWidth(), quantize->getFont().getStringWidthFloat (quantize->getButtonText()), 3.0f) << drawn.toString();

    // Each voice's switch fills its strip: its title whole and its switch at the strip's end.
    for (int v = 1; v <= 4; ++v)
    {
        SCOPED_TRACE (v);
        const auto owner = "voice" + juce::String (v) + "Controller";
        auto* strip = partOf (*shown, owner, "activeSwitchContainer");
        auto* button = dynamic_cast<velmo::layout::TextButton*> (partOf (*shown, owner + "/activeSwitchContainerViewController", "textButton"));
        ASSERT_NE (strip, nullptr);
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (button->getButtonText(), "VOICE " + juce::String (v));
        EXPECT_EQ (inWindow (button), inWindow (strip));
        EXPECT_GE ((float) button->getTextArea().getWidth(), button->getFont().getStringWidthFloat (button->getButtonText()));
        auto* toggle = partOf (*shown, owner + "/activeSwitchContainerViewController", "switch");
        ASSERT_NE (toggle, nullptr);
        EXPECT_TRUE (inWindow (strip).contains (inWindow (toggle))) << inWindow (toggle).toString();
        EXPECT_TRUE (drawnIn (picture, inWindow (toggle)));
    }
}
