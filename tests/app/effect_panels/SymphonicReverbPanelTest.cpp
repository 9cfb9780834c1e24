// The symphonic reverb's panel, as the grid's panel host shows it for the block's slot: the pad's
// drags, resets and switches in the order they write, the layers' sub-panels and their masks, the
// pitch mask, the two sections, the big panel's heights in and out of the gig view, and pad
// actions the panel cannot apply (another sender, a block of fewer parameters).
#include "app/effect_panels/EffectPanelsFixture.h"

#include "app/ui/panels/SymphonicReverbGlobalSettingsPanelViewController.h"
#include "app/ui/panels/SymphonicReverbLayerPanelViewController.h"
#include "app/ui/panels/SymphonicReverbPanelViewController.h"
#include "app/ui/panels/parameters/ParameterViewController.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

using namespace malvor::test;
using ReverbPanel = velmo::malvor::common::SymphonicReverbPanelViewController;
using LayerPanel = velmo::malvor::common::SymphonicReverbLayerPanelViewController;
using SettingsPanel = velmo::malvor::common::SymphonicReverbGlobalSettingsPanelViewController;
using velmo::layout::VoiceSlider;

namespace
{
// Puts the reverb in slot { 3, 2 } and reads its parameters by index. The parameter count is a
// virtual method, so a derived fixture can run the same panel over a shorter block.
struct SymphonicReverbPanel : EffectPanelsFixture
{
    static constexpr velmo::IndexPath reverbSlot { 3, 2 };

    // Both the catalogue's model and the block placed on the grid take their length from here, so
    // an override shortens the two together and they cannot disagree.
    virtual int reverbParameters() const { return numReverbParameters; }

    juce::String unitCatalogue() const override
    {
        // The model goes in just before the closing tag, which the replacement puts back. JUCE
        // replaces every occurrence, so the base catalogue must hold that tag once.
        return EffectPanelsFixture::unitCatalogue().replace ("</Models>", reverbModel (reverbParameters()) + "</Models>");
    }

    std::shared_ptr<ReverbPanel> openReverb() { return openBlock<ReverbPanel> (reverbSlot, reverbBlock (reverbParameters())); }

    // What the program holds for the reverb's parameter, whether it came from a gesture or from
    // the unit.
    double value (int index) { return valueOf (reverbSlot, index); }
    bool reportValue (int index, double v) { return report (reverbSlot, index, v); }

    // A thumb carries two values: horizontalValue is the one across the pad, and getValue() the
    // one up it.
    static VoiceSlider* thumb (ReverbPanel& panel, const char* name) { return part<VoiceSlider> (panel, name); }

};

// Eleven parameters are the indexes 0 to 10. Layer A's switch (9) and level (10) exist, while its
// pan (11) and layer B's 14 to 18 lie past the end.
struct ShortSymphonicReverbPanel : SymphonicReverbPanel
{
    /** Layer A's switch and level, but not its pan nor anything of layer B. */
    int reverbParameters() const override { return 11; }
};
} // namespace

TEST_F (SymphonicReverbPanel, PadDragsWriteAcrossBeforeUpAndDoubleClickResetsToTheDefaults)
{
    auto panel = openReverb();
    ASSERT_NE (panel, nullptr);
    const struct
    {
        const char* thumb;
        // The indexes in the order they must be written, across first. For a layer that is pan
        // before level: layer B starts at 14, so its pan is 16 and its level 15.
        std::vector<int> dragged;
    } drags[] { { "layerSlider1", { 16, 15 } }, { "mrSlider", { 4, 3 } }, { "layerSlider0", { 11, 10 } } };
    // Layer A's thumb is dragged last, and the checks after the loop read what that drag left
    // behind.
    for (const auto& d : drags)
    {
        SCOPED_TRACE (d.thumb);
        auto* slider = thumb (*panel, d.thumb);
        ASSERT_NE (slider, nullptr);
        const auto since = gridMark();
        const auto middle = middleOf (*slider);
        slider->mouseDown (mouse (*slider, middle));
        // Screen y grows downwards, so -30 moves the thumb up and raises its value, while +40
        // moves it right.
        slider->mouseDrag (mouse (*slider, middle + juce::Point<float> (40.0f, -30.0f)));
        // The button is released back at the starting point. The release must neither write nor
        // undo the drag: the two writes expected below are the drag's own.
        slider->mouseUp (mouse (*slider, middle));
        // Compares the whole sequence, so the right indexes in the wrong order fail as well.
        EXPECT_EQ (written (since, 2), d.dragged);
        // The unit's echo of the drag comes before the next gesture.
        for (int index : d.dragged)
            EXPECT_TRUE (settlesAt (reverbSlot, index, value (index))) << index;
    }
    // The last drag moved layer A's thumb right and up, and the program holds where it stands.
    auto* layerA = thumb (*panel, "layerSlider0");
    EXPECT_NEAR (value (11), (double) layerA->horizontalValue, 1.0e-3);
    EXPECT_NEAR (value (10), layerA->getValue(), 1.0e-3);
    // Above 0 the pan is clear of its default of -20, so the double click below has a real change
    // to make.
    EXPECT_GT (value (11), 0.0);

    const auto since = gridMark();
    layerA->mouseDoubleClick (mouse (*layerA, middleOf (*layerA), 2));
    // The reset keeps the order of a drag, pan before level.
    EXPECT_EQ (written (since, 2), (std::vector<int> { 11, 10 }));
    EXPECT_TRUE (settlesAt (reverbSlot, 11, -20.0));
    EXPECT_TRUE (settlesAt (reverbSlot, 10, 60.0));
    // The pad follows the reset through the model.
    EXPECT_NEAR ((double) layerA->horizontalValue, -20.0, 1.0e-3);
    EXPECT_NEAR (layerA->getValue(), 60.0, 1.0e-3);

    // A value the unit reports moves the thumb too.
    ASSERT_TRUE (reportValue (4, 50.0));
    flush();
    EXPECT_NEAR ((double) thumb (*panel, "mrSlider")->horizontalValue, 50.0, 0.5);
}

TEST_F (SymphonicReverbPanel, RightClickSwitchesALayerDimsItsThumbAndBothOffMaskThePitchColumn)
{
    auto panel = openReverb();
    ASSERT_NE (panel, nullptr);
    auto* layerA = thumb (*panel, "layerSlider0");
    auto* mr = thumb (*panel, "mrSlider");
    ASSERT_NE (layerA, nullptr);
    ASSERT_NE (mr, nullptr);
    // Layer A starts switched on, so the first right click turns it off.
    EXPECT_FLOAT_EQ (layerA->getAlpha(), 1.0f);
    EXPECT_FALSE (visible (*panel, "pitchDisabledMask"));

    // Only the press is sent, with no release: the switch has to act on mouse down.
    const auto rightClick = [&] (VoiceSlider& slider)
    { slider.mouseDown (mouse (slider, middleOf (slider), 1, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier))); };

    // Layer A off: its thumb dims, the pitch column stays while layer B plays.
    auto since = gridMark();
    rightClick (*layerA);
    // The switch is the one write. Dimming the thumb leaves the layer's level and pan as they are.
    EXPECT_EQ (written (since, 1), (std::vector<int> { 9 }));
    EXPECT_EQ (value (9), 0.0);
    EXPECT_NEAR (layerA->getAlpha(), 0.3f, 0.01f);
    EXPECT_FALSE (visible (*panel, "pitchDisabledMask"));
    // The sub-panels count from 1 and the thumbs from 0: layer1Controller and layerSlider0 both
    // belong to layer A, whose parameters start at 9.
    auto layer = childOf<LayerPanel> (*panel, "layer1Controller");
    ASSERT_NE (layer, nullptr);
    EXPECT_TRUE (visible (*layer, "disabledMask"));

    // The right click on MR's thumb changes nothing.
    since = gridMark();
    rightClick (*mr);
    // There is no write to wait for here, so pending work is run before the list is found empty.
    flush();
    EXPECT_TRUE (written (since, 0).empty());
    EXPECT_FLOAT_EQ (mr->getAlpha(), 1.0f);

    // Layer B off too (from the unit): the pitch column is masked; layer A on again lifts it.
    ASSERT_TRUE (reportValue (14, 0.0));
    flush();
    EXPECT_TRUE (visible (*panel, "pitchDisabledMask"));
    // No one clicked this thumb: it dims because of the parameter's value, not because of the
    // gesture.
    EXPECT_NEAR (thumb (*panel, "layerSlider1")->getAlpha(), 0.3f, 0.01f);
    since = gridMark();
    // The same gesture switches back on. One playing layer is enough to lift the pitch mask,
    // although layer B stays off.
    rightClick (*layerA);
    EXPECT_EQ (written (since, 1), (std::vector<int> { 9 }));
    EXPECT_FLOAT_EQ (layerA->getAlpha(), 1.0f);
    EXPECT_FALSE (visible (*panel, "pitchDisabledMask"));
    EXPECT_FALSE (visible (*layer, "disabledMask"));
}

TEST_F (SymphonicReverbPanel, EachLayerEditsItsFiveParametersAndShowsItsPitchAsTheScaleSays)
{
    auto panel = openReverb();
    ASSERT_NE (panel, nullptr);
    const struct
    {
        const char* child;
        int layer;
        // The index of the layer's switch. The four other parameters follow it, so layer A covers
        // 9 to 13 and layer B 14 to 18.
        int first;
        const char* title;
    } layers[] { { "layer1Controller", 0, 9, "LAYER A" }, { "layer2Controller", 1, 14, "LAYER B" } };
    for (const auto& l : layers)
    {
        SCOPED_TRACE (l.child);
        auto layer = childOf<LayerPanel> (*panel, l.child);
        ASSERT_NE (layer, nullptr);
        EXPECT_EQ (layer->getLayerIndex(), l.layer);
        const struct
        {
            const char* control;
            // Counted from the layer's first parameter: layer B's interval is 14 + 4 = 18.
            int index;
            const char* label;
        } controls[] { { "activeSwitchContainerViewController", l.first, "" },
                       { "levelSliderContainerViewController", l.first + 1, "LEVEL" },
                       { "panSliderContainerViewController", l.first + 2, "PAN" },
                       { "semitonesSliderContainerViewController", l.first + 3, "SEMITONES" },
                       { "intervalSliderContainerViewController", l.first + 4, "INTERVAL" } };
        for (const auto& c : controls)
        {
            auto control = std::dynamic_pointer_cast<velmo::malvor::common::ParameterViewController> (layer->findChild (juce::Identifier (c.control)));
            ASSERT_NE (control, nullptr) << c.control;
            // Ties the control to the block's own parameter index, so a sub-panel wired to the
            // other layer fails here even though its labels read the same.
            EXPECT_EQ (control->getParameterIndex(), (unsigned long) c.index) << c.control;
            if (*c.label != 0)
            {
                auto* name = part<juce::Label> (*control, "name");
                ASSERT_NE (name, nullptr);
                EXPECT_EQ (name->getText(), c.label);
            }
        }
        auto toggle = layer->findChild (juce::Identifier ("activeSwitchContainerViewController"));
        auto* button = part<juce::Button> (*toggle, "textButton");
        ASSERT_NE (button, nullptr);
        // The layer's title is the text of its switch button.
        EXPECT_EQ (button->getButtonText(), l.title);
    }

    // SCALE 0: semitones in both layers; any other scale: the interval, in both at once.
    for (const auto& [scale, semitones] : { std::pair { 0.0, true }, { 2.0, false }, { 0.0, true } })
    {
        SCOPED_TRACE (scale);
        // Parameter 6 is SCALE. The values run 0, 2, 0, so the swap is checked in both directions,
        // and a panel that changed over only once would fail on the last.
        ASSERT_TRUE (reportValue (6, scale));
        flush();
        for (const auto* child : { "layer1Controller", "layer2Controller" })
        {
            auto layer = childOf<LayerPanel> (*panel, child);
            // The two sliders are checked as opposites, so that one of them shows at any scale
            // tried here, never both or neither.
            EXPECT_EQ (visible (*layer, "semitonesSliderContainer"), semitones) << child;
            EXPECT_EQ (visible (*layer, "intervalSliderContainer"), ! semitones) << child;
        }
    }
}

TEST_F (SymphonicReverbPanel, SettingsSectionShowsTheGlobalSettingsAndItsSwitchActionsWriteOneAndZero)
{
    auto panel = openReverb();
    ASSERT_NE (panel, nullptr);
    // The panel opens on section 0, whose view is page1Container; section1Button leads to the
    // global settings.
    EXPECT_TRUE (visible (*panel, "page1Container"));
    EXPECT_FALSE (visible (*panel, "globalSettingsView"));
    auto* settingsButton = part<juce::Button> (*panel, "section1Button");
    ASSERT_NE (settingsButton, nullptr);
    EXPECT_EQ (settingsButton->getButtonText(), "Settings");
    click (*settingsButton);
    flush();
    // Asked of the host again after the change of section, so the checks that follow are made on
    // the panel now shown.
    panel = shown<ReverbPanel>();
    ASSERT_NE (panel, nullptr);
    EXPECT_FALSE (visible (*panel, "page1Container"));
    EXPECT_TRUE (visible (*panel, "globalSettingsView"));

    auto settings = childOf<SettingsPanel> (*panel, "globalSettingsController");
    ASSERT_NE (settings, nullptr);
    for (const auto& [id, index] : { std::pair { "sidechainViewController", 19 }, { "lowMultContainerViewController", 20 },
                                     { "highMultContainerViewController", 21 }, { "trailsContainerViewController", 25 } })
    {
        auto control = std::dynamic_pointer_cast<velmo::malvor::common::ParameterViewController> (settings->findChild (juce::Identifier (id)));
        ASSERT_NE (control, nullptr) << id;
        // These controls keep the block's own indexes, from 19 to 21 and then 25; they do not
        // count from the start of the section.
        EXPECT_EQ (control->getParameterIndex(), (unsigned long) index) << id;
    }
    auto trails = settings->findChild (juce::Identifier ("trailsContainerViewController"));
    EXPECT_EQ (part<juce::Label> (*trails, "name")->getText(), "TRAILS");

    // TRAILS' two buttons write 1 and 0 to parameter 25.
    for (const auto& [button, expected] : { std::pair { "button1", 1.0 }, { "button0", 0.0 } })
    {
        SCOPED_TRACE (button);
        // The digit in the button's id is the value it writes. Taking button1 first leaves the
        // parameter at 1, so button0 then has a change to make.
        auto* b = part<juce::Button> (*trails, button);
        ASSERT_NE (b, nullptr);
        const auto since = gridMark();
        click (*b);
        EXPECT_EQ (written (since, 1), (std::vector<int> { 25 }));
        EXPECT_EQ (value (25), expected);
    }

    click (*part<juce::Button> (*panel, "section0Button"));
    flush();
    panel = shown<ReverbPanel>();
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (visible (*panel, "page1Container"));
    EXPECT_FALSE (visible (*panel, "globalSettingsView"));
}

TEST_F (SymphonicReverbPanel, ABigPanelOf467AndInTheGigViewOf636WithoutThePad)
{
    auto panel = openReverb();
    ASSERT_NE (panel, nullptr);
    // The panel's size and visibility are read from the grid's model, where they have to be kept
    // in step with the selected block.
    auto grid = gridController->getGridModel();
    EXPECT_TRUE (grid->get<bool> ("bigPanelVisible"));
    EXPECT_EQ (grid->get<int> ("bigPanelHeight"), 467);
    EXPECT_EQ (grid->get<int> ("bigPanelCollapsedHeight"), 32);
    EXPECT_TRUE (visible (*panel, "layersContainer"));
    // The second layer's place beneath the pad. In the gig view, where the pad is hidden, it moves
    // up to 32, level with the first layer.
    EXPECT_EQ (part<juce::Component> (*panel, "layerContainer1")->getY(), 195);

    // Another block's panel: the big panel is off.
    select (delaySlot);
    EXPECT_FALSE (grid->get<bool> ("bigPanelVisible"));

    gridController->setGigviewSelected (true, true);
    flush();
    panel = selectSlot<ReverbPanel> (reverbSlot);
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (grid->get<bool> ("bigPanelVisible"));
    EXPECT_EQ (grid->get<int> ("bigPanelHeight"), 636);
    // The panel's own view is 419 high within a big panel of 636: these are two separate heights,
    // and a change to one does not stand for the other.
    EXPECT_EQ (panel->getView()->getRootNode()->getHeight(), 419);
    EXPECT_FALSE (visible (*panel, "layersContainer"));
    EXPECT_FALSE (visible (*panel, "horizontalLine0"));
    EXPECT_EQ (part<juce::Component> (*panel, "layerContainer0")->getY(), 32);
    EXPECT_EQ (part<juce::Component> (*panel, "layerContainer1")->getY(), 32);
    EXPECT_EQ (part<juce::Component> (*panel, "pitchSettingsView")->getHeight(), 308);
    EXPECT_EQ (part<juce::Component> (*panel, "reverbSettingsView")->getHeight(), 369);

    // With the gig view's parameter editor off neither section shows, whatever the section.
    for (bool editor : { false, true })
    {
        // Off comes first, then on, which also shows that the section returns. The settings stay
        // hidden both times because section 0 is the one selected.
        grid->set ("parameterEditorVisibleSetting", editor);
        flush();
        EXPECT_EQ (visible (*panel, "page1Container"), editor) << editor;
        EXPECT_FALSE (visible (*panel, "globalSettingsView")) << editor;
    }
}

TEST_F (SymphonicReverbPanel, PadActionsFromAnotherSenderWriteNothingAndSayWhy)
{
    auto panel = openReverb();
    ASSERT_NE (panel, nullptr);
    expectPadActionsIgnore (*panel, "layersContainer");
}

TEST_F (ShortSymphonicReverbPanel, ABlockOfFewerParametersGetsNoWritePastItsListAndAWarning)
{
    auto panel = openReverb();
    ASSERT_NE (panel, nullptr);
    // The rest of the test depends on this length: with 11 values the last valid index is 10.
    ASSERT_EQ (panel->getParameterValues().size(), 11u);

    // Layer B has no parameters here: its drag, reset and switch write nothing.
    auto* layerB = thumb (*panel, "layerSlider1");
    ASSERT_NE (layerB, nullptr);
    // Cleared so that the counts below take in only what these gestures log.
    log.clear();
    auto since = gridMark();
    const auto middle = middleOf (*layerB);
    layerB->mouseDown (mouse (*layerB, middle));
    layerB->mouseDrag (mouse (*layerB, middle + juce::Point<float> (30.0f, -20.0f)));
    layerB->mouseUp (mouse (*layerB, middle));
    // The three gestures reach for different indexes, all past 10: the drag and this reset for 16
    // and 15, the right click for the switch at 14.
    layerB->mouseDoubleClick (mouse (*layerB, middle, 2));
    layerB->mouseDown (mouse (*layerB, middle, 1, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    flush();
    EXPECT_TRUE (written (since, 0).empty());
    // At least one warning each for the drag, the reset and the switch. More are allowed, but none
    // of them may be an ERROR line.
    EXPECT_GE (log.linesWith ("the block has 11; nothing written").size(), 3u);
    EXPECT_EQ (log.linesWith ("ERROR").size(), 0u);

    // Layer A's level is there, its pan is not: the drag writes neither (the pair goes together),
    // the reset writes the level only.
    auto* layerA = thumb (*panel, "layerSlider0");
    // A new mark, so layer A's writes are counted apart from layer B's gestures.
    since = gridMark();
    layerA->mouseDown (mouse (*layerA, middleOf (*layerA)));
    layerA->mouseDrag (mouse (*layerA, middleOf (*layerA) + juce::Point<float> (30.0f, -20.0f)));
    layerA->mouseUp (mouse (*layerA, middleOf (*layerA)));
    flush();
    EXPECT_TRUE (written (since, 0).empty());
    since = gridMark();
    layerA->mouseDoubleClick (mouse (*layerA, middleOf (*layerA), 2));
    // The reset treats each parameter by itself: 11 is past the end and skipped, 10 is written.
    // The drag above needs both and so wrote neither.
    EXPECT_EQ (written (since, 1), (std::vector<int> { 10 }));

    // The layer B sub-panel makes no control for parameters the block lacks.
    auto layer = childOf<LayerPanel> (*panel, "layer2Controller");
    // The sub-panel itself is still made for layer B; only its controls are missing, such as the
    // level at index 15.
    ASSERT_NE (layer, nullptr);
    EXPECT_EQ (layer->findChild (juce::Identifier ("levelSliderContainerViewController")), nullptr);
}
