// The multivoicer panel in the grid section, over the simulated unit: its bands in and out of the
// gig view, the MIDI channel box, the voice columns, the voice pad's drags and area, the global
// settings' voicing menu and masks, a block with fewer voicing steps, and the minivoicer's notes.
#include "app/synth_panels/SynthPanelFixture.h"

#include "app/ui/layout/ExpAssignmentMarker.h"
#include "app/ui/panels/MinivoicerPanelViewController.h"
#include "app/ui/panels/synth/MultivoicerGlobalSettingsViewController.h"
#include "app/ui/panels/synth/MultivoicerPanelViewController.h"
#include "app/ui/panels/synth/MultivoicerVoicePanelViewController.h"
#include "app/ui/panels/synth/MultivoicerVoicesViewController.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/Style.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

namespace
{
using namespace malvor::test;
using namespace velmo::malvor::common;

// Runs the panel against a unit whose catalogue is put together from the virtual functions below.
// A derived fixture overrides one of them to get a block with fewer parameters, fewer voicing
// steps or an empty pan range, and keeps the rest of the setup.
struct MultivoicerPanel : SynthPanelFixture
{
    using Panel = MultivoicerPanelViewController;
    /** The parameters the catalogue lists (the repository adds MUTE and BYPASS: 58). */
    static constexpr int listed = numMultivoicerParameters;
    /** How many the fixture's catalogue lists: fewer for a fixture that asks. */
    virtual int listedParameters() const { return listed; }

    /** The voicing's step names: six groups of 4, 3, 5, 3, 2 and 9, then one plain step. */
    virtual int voicingSteps() const { return 27; }

    // Adds the multivoicer model to the base fixture's catalogue, built from the three virtual
    // hooks.
    juce::String unitCatalogue() const override
    {
        // The closing tag is matched and then written back after the new category, so the category
        // lands inside the Models element. With no closing tag in the base text, replace would
        // change nothing and the block would be absent from the catalogue.
        return SynthPanelFixture::unitCatalogue().replace (
            "</Models>", "<Category id=\"18\" name=\"Pitch\">" + multivoicerModel (listedParameters(), voicingSteps(), emptyPanRange()) + "</Category>\n</Models>");
    }

    // Passed on to the model's catalogue entry; true gives the block-wide pan a range without
    // width, the case in which no area can be worked out from it.
    virtual bool emptyPanRange() const { return false; }

    // Selects the multivoicer's slot and returns its panel with the view loaded, or null on any
    // failure. Tests call it again after a mode change to get the panel that belongs to the new
    // mode, so pointers into an earlier panel should be fetched again too.
    std::shared_ptr<Panel> showVoicer()
    {
        // A null grid controller marks the first call of a test: the editor and its screen are
        // opened once, and later calls only select the slot again.
        if (gridController == nullptr)
        {
            // The model message carries two parameters more than the catalogue lists, for the MUTE
            // and BYPASS that the repository adds: 56 listed give 58, and a fixture listing 30
            // gives 32. The indexed protobuf accessors need the chain and the slot to exist in the
            // preset already.
            auto preset = screenPreset();
            *preset.mutable_chains ((int) synthSlot.first)->mutable_models ((int) synthSlot.second) = modelMessage (18012, listedParameters() + 2, 8);
            if (openEditor (preset) == nullptr || openScreen() == nullptr)
                return nullptr;
        }
        // Cleared before the slot is selected, so a test that searches the log sees what building
        // this panel wrote, and nothing from opening the editor.
        log.clear();
        select (synthSlot);
        auto panel = std::dynamic_pointer_cast<Panel> (host()->getPanel());
        // ADD_FAILURE records the failure but does not leave the function, so the null result
        // below is what makes a caller's ASSERT_NE stop the test.
        if (panel == nullptr || ! panel->isViewLoaded())
            ADD_FAILURE() << "the slot shows " << shownPanel();
        return panel != nullptr && panel->isViewLoaded() ? panel : nullptr;
    }

    // Looks through the whole tree under the panel, not just its direct children. The result is
    // null both when the identifier is unknown and when the controller found is not a T, so a test
    // has to assert on it before use.
    template <typename T = velmo::mvc::ViewController>
    static std::shared_ptr<T> child (Panel& panel, const char* identifier)
    {
        return std::dynamic_pointer_cast<T> (panel.findDescendant (juce::Identifier (identifier)));
    }

    int gridInt (const char* name) { return (int) gridController->getGridModel()->get (name); }

    // Moves to another slot before switching the mode, so the multivoicer is not the selected
    // block while the layout changes. It stays deselected afterwards: call showVoicer() again
    // before looking at the panel.
    void setGigview (bool on)
    {
        select (odrinsSlot);
        mainModel().set ("gigviewSelected", on);
        flush();
    }
};

TEST_F (MultivoicerPanel, StacksItsBandsOutsideTheGigViewAndPagesThemInIt)
{
    auto panel = showVoicer();
    ASSERT_NE (panel, nullptr);
    auto root = panel->getView()->getRootNode();
    EXPECT_EQ (root->getHeight(), 513);
    EXPECT_EQ (gridInt ("bigPanelHeight"), 513);
    EXPECT_EQ (gridInt ("bigPanelCollapsedHeight"), 32);
    EXPECT_TRUE ((bool) gridController->getGridModel()->get ("bigPanelVisible"));
    // Sections sit in nested containers, so positions are compared through screen coordinates
    // relative to the root instead of each view's own x and y.
    const auto in = [&] (juce::Component& c) { return c.getScreenPosition() - root->getScreenPosition(); };

    // The band: four columns round the pad; the global settings under it; one page, no buttons.
    auto image = root->createComponentSnapshot (root->getLocalBounds());
    // All bands start at y 32, right under the collapsed header height checked above, except the
    // globals at 308. From left to right the order is column 1 at 0, column 2 at 128, the pad at
    // 258, column 3 at 527 and column 4 at 656.
    const struct
    {
        const char* controller;
        const char* view;
        juce::Point<int> at;
    } places[] {
        { "voice1Controller", "multivoicerVoicePanel", { 0, 32 } },   { "voice2Controller", "multivoicerVoicePanel", { 128, 32 } },
        { "voice3Controller", "multivoicerVoicePanel", { 527, 32 } }, { "voice4Controller", "multivoicerVoicePanel", { 656, 32 } },
        { "voicesViewController", "multivoicerVoicesPanel", { 258, 32 } },
        { "globalSettingsController", "multivoicerPanelView", { 0, 308 } },
    };
    for (const auto& p : places)
    {
        SCOPED_TRACE (p.controller);
        auto section = child (*panel, p.controller);
        ASSERT_NE (section, nullptr);
        auto* view = part<juce::Component> (*section, p.view);
        ASSERT_NE (view, nullptr);
        EXPECT_EQ (in (*view), p.at);
        EXPECT_TRUE (view->isVisible());
    }
    // x 128 is the left edge of the second column, so this pixel shows whether the dividing line
    // is really painted and not just left room for.
    EXPECT_EQ (image.getPixelAt (128, 150), juce::Colours::black) << "the line between the first two columns";
    EXPECT_EQ (image.getPixelAt (4, 142), juce::Colour (0xff1e1e1e)) << "a column's N30 ground";
    EXPECT_FALSE (shown (*panel, "section0Button"));

    // The gig view: two pages of 304, the voices under the header, then the globals at y 24.
    setGigview (true);
    // Fetched again because setGigview() left a different slot selected.
    panel = showVoicer();
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (gridInt ("bigPanelHeight"), 521);
    const struct
    {
        int section;
        bool voices, globals;
    } pages[] { { 0, true, false }, { 1, false, true } };
    // The page is chosen through the slot's own model, not by clicking a button, so this checks
    // that the visible section, the masks and the button states all follow selectedPanelSection.
    for (const auto& p : pages)
    {
        SCOPED_TRACE (p.section);
        auto* chain = dynamic_cast<velmo::mvc::ArrayModelNode*> (gridController->getGridModel()->getItemUnchecked ((int) synthSlot.first).get());
        ASSERT_NE (chain, nullptr);
        chain->getItemUnchecked ((int) synthSlot.second)->set ("selectedPanelSection", p.section);
        flush();
        EXPECT_EQ (shown (*panel, "voicesContainer"), p.voices);
        EXPECT_EQ (shown (*panel, "globalSettingsView"), p.globals);
        // The position is checked on both pages, so the globals must be laid out at 24 even while
        // they are hidden.
        EXPECT_EQ (part<juce::Component> (*panel, "globalSettingsView")->getY(), 24);
        EXPECT_EQ (panel->getView()->getRootNode()->getHeight(), 304);
        EXPECT_EQ (part<juce::Component> (*panel, "parametersMask")->getHeight(), 304);
        const struct
        {
            const char* id;
            const char* text;
            int width;
        } buttons[] { { "section0Button", "Voices", 62 }, { "section1Button", "Global Settings", 113 } };
        for (const auto& b : buttons)
        {
            auto* button = part<juce::TextButton> (*panel, b.id);
            ASSERT_NE (button, nullptr);
            EXPECT_TRUE (button->isVisible());
            EXPECT_EQ (button->getButtonText(), b.text);
            EXPECT_EQ (button->getWidth(), b.width);
            // The identifier is rebuilt from the page number: on page 1 it is "section1Button", so
            // that button must be on and "section0Button" off.
            EXPECT_EQ (button->getToggleState(), juce::String (b.id) == "section" + juce::String (p.section) + "Button");
        }
    }
    setGigview (false);
}

TEST_F (MultivoicerPanel, TheMidiChannelBoxFollowsTheLayoutModeAndTheUnitWithoutWriting)
{
    auto panel = showVoicer();
    ASSERT_NE (panel, nullptr);
    auto* box = part<velmo::layout::ComboBox> (*panel, "midiChannelComboBox");
    ASSERT_NE (box, nullptr);
    // Each layout mode step moves the box by 33: 656 in mode 0, 623 in mode 1, 590 in mode 2.
    for (auto [mode, x] : { std::pair { 2, 590 }, { 1, 623 }, { 0, 656 } })
    {
        panel->applyLayoutMode (mode);
        EXPECT_EQ (box->getX(), x) << "mode " << mode;
    }
    // Item ids are the channel plus one, because a ComboBox keeps id 0 for no selection. Channel 2
    // is therefore id 3 below, and the item at index 1 reads "1".
    EXPECT_EQ (box->getNumItems(), 5);
    EXPECT_EQ (box->getItemText (1), "1") << "the step texts as they are";

    // Channel 2 from the unit: the box selects it; nothing goes back. The sections go MIDI.
    ASSERT_TRUE (report (11, 0));
    // Taken after voice index 1 was switched off through parameter 11, so what is counted from
    // here on can only come from the channel report.
    const auto since = gridMark();
    ASSERT_TRUE (report (50, 2));
    EXPECT_EQ (box->getSelectedId(), 3);
    EXPECT_TRUE (sentValues (since, 0).empty());
    auto column = child (*panel, "voice2Controller");
    auto globals = child (*panel, "globalSettingsController");
    ASSERT_NE (column, nullptr);
    ASSERT_NE (globals, nullptr);
    // Column controllers count from 1 and pad sliders from 0: voice2Controller and voice1Slider
    // are the same voice, whose parameters start at 11. It is switched off here, yet in MIDI mode
    // it must show neither the mask nor a dimmed thumb.
    EXPECT_FALSE (shown (*column, "activeSwitchContainer"));
    EXPECT_FALSE (shown (*column, "semitoneSliderContainer"));
    EXPECT_FALSE (shown (*column, "intervalSliderContainer"));
    EXPECT_TRUE (shown (*column, "voiceLabel"));
    EXPECT_FALSE (shown (*column, "disabledMask")) << "an inactive voice is not masked in MIDI mode";
    EXPECT_TRUE (shown (*globals, "keyScaleDisabledMask"));
    EXPECT_TRUE (shown (*globals, "voicingDisabledMask"));
    auto pad = child (*panel, "voicesViewController");
    EXPECT_FLOAT_EQ (part<juce::Component> (*pad, "voice1SliderLevelPanMode")->getAlpha(), 1.0f);

    // Only a change of the channel itself brings the box back to it.
    box->setSelectedId (1, juce::dontSendNotification);
    ASSERT_TRUE (report (12, 30));
    EXPECT_EQ (box->getSelectedId(), 1) << "another parameter leaves the box";
    ASSERT_TRUE (report (50, 3));
    EXPECT_EQ (box->getSelectedId(), 4);

    // Channel 0 leaves MIDI mode. The voice is still off from the first report, so its mask and
    // the dimmed thumb now appear with no new report of parameter 11.
    ASSERT_TRUE (report (50, 0));
    EXPECT_TRUE (shown (*column, "activeSwitchContainer"));
    EXPECT_TRUE (shown (*column, "disabledMask"));
    EXPECT_FALSE (shown (*globals, "keyScaleDisabledMask"));
    // The tolerance is needed because a JUCE component keeps its alpha in eight bits, so 0.3 comes
    // back as a neighbouring multiple of 1/255.
    EXPECT_NEAR (part<juce::Component> (*pad, "voice1SliderLevelPanMode")->getAlpha(), 0.3f, 0.01f);
}

TEST_F (MultivoicerPanel, AColumnEditsItsVoiceAndShowsItsNoteAndPitch)
{
    auto panel = showVoicer();
    ASSERT_NE (panel, nullptr);
    auto column = child<MultivoicerVoicePanelViewController> (*panel, "voice4Controller");
    ASSERT_NE (column, nullptr);
    EXPECT_EQ (column->getVoiceIndex(), 3);
    // Each voice owns six parameters in a row, starting at 5 + 6 * index: index 3 starts at 23 and
    // ends with its pan at 28. The semitone lies outside that run, at 43, so it can't be found
    // with the same formula.
    const struct
    {
        const char* control;
        int parameter;
    } controls[] { { "activeSwitchContainerViewController", 23 }, { "levelSliderContainerViewController", 24 },
                   { "intervalSliderContainerViewController", 25 }, { "detuneSliderContainerViewController", 26 },
                   { "delaySliderContainerViewController", 27 }, { "panSliderContainerViewController", 28 },
                   { "semitoneSliderContainerViewController", 43 } };
    for (const auto& c : controls)
    {
        auto control = std::dynamic_pointer_cast<ParameterViewController> (column->findChild (juce::Identifier (c.control)));
        ASSERT_NE (control, nullptr) << c.control;
        EXPECT_EQ ((int) control->getParameterIndex(), c.parameter) << c.control;
    }
    EXPECT_EQ (part<juce::Label> (*column, "voiceLabel")->getText(), "VOICE 4");
    // Channel 0 first, because in MIDI mode both the interval and the semitone slider are hidden
    // and the scale cases below would fail.
    ASSERT_TRUE (report (50, 0));

    // 61 is 5 * 12 + 1, hence C# in octave 5. 128 lies past the last MIDI note and gives an empty
    // label; 60 follows it to show that the label fills again afterwards.
    for (auto [note, text] : { std::pair { -1, "-" }, { 61, "C#5" }, { 128, "" }, { 60, "C5" } })
    {
        ASSERT_TRUE (report (55, note));
        EXPECT_EQ (part<juce::Label> (*column, "noteLabel")->getText(), juce::String (text)) << note;
    }
    // The two sliders exclude each other: scale 0 shows the semitones, another scale shows the
    // interval.
    for (auto [scale, interval] : { std::pair { 0, false }, { 2, true } })
    {
        ASSERT_TRUE (report (2, scale));
        EXPECT_EQ (shown (*column, "intervalSliderContainer"), interval);
        EXPECT_EQ (shown (*column, "semitoneSliderContainer"), ! interval);
    }
    // The column follows the same view parameter as the pad: 1 shows level and hides detune, 0
    // does the reverse.
    for (auto [view, levelPan] : { std::pair { 0, false }, { 1, true } })
    {
        ASSERT_TRUE (report (48, view));
        EXPECT_EQ (shown (*column, "levelSliderContainer"), levelPan);
        EXPECT_EQ (shown (*column, "detuneSliderContainer"), ! levelPan);
    }
}

TEST_F (MultivoicerPanel, PadDragsWriteTheirPairInOrderAndRightClickTogglesOneVoice)
{
    auto panel = showVoicer();
    ASSERT_NE (panel, nullptr);
    auto pad = child<MultivoicerVoicesViewController> (*panel, "voicesViewController");
    ASSERT_NE (pad, nullptr);

    // The expected indices are in sending order, not sorted. For voice index 2 the level/pan drag
    // writes pan (22) before level (18), and the other view writes detune (20) before delay (21).
    const struct
    {
        int view;
        const char* thumb;
        std::vector<int> written;
    } drags[] { { 1, "voice2SliderLevelPanMode", { 22, 18 } },
                { 0, "voice2SliderDetuneDelayMode", { 20, 21 } },
                { 1, "voice3SliderLevelPanMode", { 28, 24 } },
                { 0, "voice3SliderDetuneDelayMode", { 26, 27 } } };
    for (const auto& d : drags)
    {
        SCOPED_TRACE (d.thumb);
        // Each view has its own set of thumbs, so the view has to be reported before its thumb is
        // visible and can be dragged.
        ASSERT_TRUE (report (48, d.view));
        auto* thumb = part<velmo::layout::VoiceSlider> (*pad, d.thumb);
        ASSERT_NE (thumb, nullptr);
        ASSERT_TRUE (thumb->isVisible());
        const auto since = gridMark();
        const auto middle = thumb->getLocalBounds().getCentre().toFloat();
        thumb->mouseDown (mouse (*thumb, middle));
        // The diagonal move changes both axes at once, so both parameters of the pair have to be
        // written. The comparison below also counts the writes, so neither the press nor the
        // release may add one.
        thumb->mouseDrag (mouse (*thumb, middle + juce::Point<float> (20.0f, -20.0f)));
        thumb->mouseUp (mouse (*thumb, middle));
        flush();
        std::vector<int> written;
        for (const auto& [index, value] : sentValues (since))
            written.push_back (index);
        EXPECT_EQ (written, d.written);
    }

    // The view buttons write the view parameter: 1 level/pan, 0 detune/delay.
    for (auto [button, view] : { std::pair { "levelPanButton", 1.0 }, { "detuneDelayButton", 0.0 } })
    {
        SCOPED_TRACE (button);
        // Starts from the opposite view, so that the click is a real change with something to
        // send.
        ASSERT_TRUE (report (48, 1.0 - view));
        const auto since = gridMark();
        click (*part<juce::Button> (*pad, button));
        EXPECT_EQ (sentValues (since), (std::vector<std::pair<int, double>> { { 48, view } }));
        ASSERT_TRUE (report (48, view));
    }

    // Right click on voice 2's thumb switches voice 2 only.
    auto* thumb = part<velmo::layout::VoiceSlider> (*pad, "voice2SliderDetuneDelayMode");
    // A fresh mark keeps the button clicks out of the count. The one write must be parameter 17,
    // the switch of voice index 2 (5 + 6 * 2), with no detune or delay sent along by the press.
    const auto since = gridMark();
    thumb->mouseDown (mouse (*thumb, thumb->getLocalBounds().getCentre().toFloat(), 1,
                             juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    flush();
    const auto sent = sentValues (since);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].first, 17);

    // Double click resets detune then delay, and nothing of level or pan.
    {
        const auto mark = gridMark();
        thumb->mouseDoubleClick (mouse (*thumb, thumb->getLocalBounds().getCentre().toFloat(), 2));
        flush();
        std::vector<int> reset;
        for (const auto& [index, value] : sentValues (mark))
            reset.push_back (index);
        EXPECT_EQ (reset, (std::vector<int> { 20, 21 }));
    }

    // Detune colours: above 0 the distortion colour, at 0 and below the pitch colour.
    for (auto [detune, palette, outer] : { std::tuple { 10.0, "dist", 0x88ff7000u }, { 0.0, "pitch", 0x88ffd236u } })
    {
        ASSERT_TRUE (report (20, detune));
        auto* style = thumb->getComponentStyle();
        ASSERT_NE (style, nullptr);
        EXPECT_EQ (style->getColour ("filledBackgroundColour"), pad->getColour (palette)) << detune;
        EXPECT_EQ (style->getColour ("thumbOuterColour"), juce::Colour (outer)) << detune;
    }
}

TEST_F (MultivoicerPanel, TheLevelPanAreaFollowsTheBlockWideLevelAndPan)
{
    auto panel = showVoicer();
    ASSERT_NE (panel, nullptr);
    auto pad = child (*panel, "voicesViewController");
    ASSERT_TRUE (report (48, 1));
    auto* container = part<juce::Component> (*pad, "voiceSliders");
    auto* thumb = part<juce::Component> (*pad, "voice0SliderLevelPanMode");
    ASSERT_NE (container, nullptr);
    ASSERT_NE (thumb, nullptr);
    // m is the least extent of the area: at the bottom of a range the area shrinks to 28, not to
    // nothing, so a thumb still fits.
    const int W = container->getWidth(), H = container->getHeight(), m = 28;
    // Pan sets the width, centred, and level the height, measured from the bottom. At pan 50 a
    // container 244 wide gives (244 - 28) * 0.5 + 28 = 136, placed at x 54; at level 0 the area is
    // 28 high and starts at H - 28.
    const struct
    {
        double level, pan;
        juce::Rectangle<int> area;
    } cases[] {
        { 100, 100, { 0, 0, W, H } },
        { 0, 50, { (W - (int) ((W - m) * 0.5f + m + 0.5f)) / 2, H - m, (int) ((W - m) * 0.5f + m + 0.5f), m } },
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (report (44, c.level));
        ASSERT_TRUE (report (45, c.pan));
        EXPECT_EQ (thumb->getBounds(), c.area) << c.level << " " << c.pan;
    }
}

TEST_F (MultivoicerPanel, GlobalSettingsGroupTheVoicingAndFollowTheScale)
{
    auto panel = showVoicer();
    ASSERT_NE (panel, nullptr);
    auto globals = child<MultivoicerGlobalSettingsViewController> (*panel, "globalSettingsController");
    ASSERT_NE (globals, nullptr);
    auto* box = part<velmo::layout::ComboBox> (*globals, "voicingComboBox");
    ASSERT_NE (box, nullptr);

    std::vector<int> sizes;
    juce::StringArray titles;
    std::vector<int> ids;
    // Walks the top level only: an entry with a submenu is a voicing group, whose size and ids are
    // collected, and one without is a plain step. Ids are gathered in menu order, so the
    // comparison below also proves that no step is skipped or moved.
    for (juce::PopupMenu::MenuItemIterator items (*box->getRootMenu()); items.next();)
    {
        const auto& item = items.getItem();
        titles.add (item.text);
        if (item.subMenu != nullptr)
        {
            int n = 0;
            for (juce::PopupMenu::MenuItemIterator sub (*item.subMenu); sub.next(); ++n)
                ids.push_back (sub.getItem().itemID);
            sizes.push_back (n);
        }
        else
            ids.push_back (item.itemID);
    }
    EXPECT_EQ (sizes, (std::vector<int> { 4, 3, 5, 3, 2, 9 }));
    // The groups hold 26 steps and the plain one makes 27. Ids run from 1 to 27 across the group
    // borders, each being the step's index plus one.
    std::vector<int> expected (27);
    std::iota (expected.begin(), expected.end(), 1);
    EXPECT_EQ (ids, expected);
    EXPECT_EQ (titles[0], "GROUP 0");
    // A new iterator has no current item until next() has succeeded, so each next() is asserted
    // before getItem() is used.
    juce::PopupMenu::MenuItemIterator groups (*box->getRootMenu());
    ASSERT_TRUE (groups.next());
    ASSERT_NE (groups.getItem().subMenu, nullptr);
    juce::PopupMenu::MenuItemIterator firstGroup (*groups.getItem().subMenu);
    ASSERT_TRUE (firstGroup.next());
    EXPECT_EQ (firstGroup.getItem().text, "ITEM 0") << "the part after the separator, upper-cased";
    // Entries 0 to 5 are the six groups, which puts the plain step at 6.
    EXPECT_EQ (titles[6], "CUSTOM");

    // Shown again, the section's controls and menu are not doubled.
    globals->viewDidAppear();
    int entries = 0;
    for (juce::PopupMenu::MenuItemIterator items (*box->getRootMenu()); items.next();)
        ++entries;
    EXPECT_EQ (entries, 7);
    int sliders = 0;
    for (const auto& c : globals->getChildControllers())
        sliders += c != nullptr && c->getIdentifier().toString() == "toneContainerViewController" ? 1 : 0;
    EXPECT_EQ (sliders, 1);

    ASSERT_TRUE (report (50, 0));
    // Without a scale the key and voicing boxes are disabled, but the mask stays hidden in both
    // cases, since it belongs to MIDI mode and the channel is 0 here.
    for (auto [scale, enabled] : { std::pair { 0, false }, { 3, true } })
    {
        ASSERT_TRUE (report (2, scale));
        EXPECT_EQ (part<juce::Component> (*globals, "keyComboBox")->isEnabled(), enabled);
        EXPECT_EQ (box->isEnabled(), enabled);
        EXPECT_FALSE (shown (*globals, "keyScaleDisabledMask"));
    }
}

TEST_F (MultivoicerPanel, TheQuantizePedalMarkerMovesForAssignmentMode)
{
    // This first call opens the editor; gridController is null before it and can't be
    // dereferenced.
    ASSERT_NE (showVoicer(), nullptr);
    auto* grid = &*gridController;
    // Another slot is selected while assignment mode is switched on, and the multivoicer is then
    // shown again, so its panel appears with the mode already set.
    select (odrinsSlot);
    grid->setExpAssignmentSelected (true);
    flush();
    auto panel = showVoicer();
    ASSERT_NE (panel, nullptr);
    auto globals = child<MultivoicerGlobalSettingsViewController> (*panel, "globalSettingsController");
    ASSERT_NE (globals, nullptr);
    auto* marker = part<layout::ExpAssignmentMarker> (*globals, "quantizeExpAssignmentMarker");
    ASSERT_NE (marker, nullptr);
    // No pedal is assigned yet, so the marker is hidden while the check box is already there.
    EXPECT_FALSE (marker->isVisible());
    EXPECT_TRUE (shown (*globals, "quantizeExpressionButton"));
    EXPECT_EQ (part<juce::Component> (*globals, "quantizeButton")->getX(), 86) << "room for the check box";

    // The unit puts pedal 2 on QUANTIZE: the marker shows it, left of the check box.
    synthParameter (4)->set ("expression", 2);
    flush();
    EXPECT_TRUE (marker->isVisible());
    EXPECT_EQ (marker->getExpression(), 2);
    EXPECT_EQ (marker->getX(), 115);

    // The pedal swap while assigning: pedal 1 goes to 2, 2 back to 1, none stays none.
    auto toggle = globals->getComponent ("quantizeExpressionToggle");
    ASSERT_NE (toggle, nullptr);
    // A sent value of -1 means that no message is expected. The action still returns true for
    // pedal 0, because it was handled even though there was nothing to swap.
    for (auto [pedal, sent] : { std::pair { 1, 2 }, { 2, 1 }, { 0, -1 } })
    {
        SCOPED_TRACE (pedal);
        synthParameter (4)->set ("expression", pedal);
        flush();
        // Marked after the model change has been flushed, so only messages caused by the action
        // are counted.
        const auto since = gridMark();
        EXPECT_TRUE (globals->performAction ("toggleQuantizeExpressionType", { toggle.get(), {} }));
        if (sent < 0)
        {
            EXPECT_TRUE (pedalsSince (since).empty());
            continue;
        }
        ASSERT_TRUE (gridArrived (since, 1));
        EXPECT_EQ (pedalsSince (since), (std::vector<std::pair<std::uint32_t, int>> { { 4u, sent } }));
        // The unit answers with the pedal; the next case starts once it is held.
        EXPECT_TRUE (until ([&, sent = sent] { return synthParameter (4)->getExpression() == sent; }));
    }
    // The last case left no pedal assigned, which hides the marker; pedal 2 is put back so that
    // its place outside assignment mode can be checked.
    synthParameter (4)->set ("expression", 2);
    flush();

    grid->setExpAssignmentSelected (false);
    flush();
    globals = child<MultivoicerGlobalSettingsViewController> (*showVoicer(), "globalSettingsController");
    ASSERT_NE (globals, nullptr);
    // Looked up again from the controller just fetched, since the earlier pointer belongs to the
    // view shown in assignment mode.
    marker = part<layout::ExpAssignmentMarker> (*globals, "quantizeExpAssignmentMarker");
    ASSERT_NE (marker, nullptr);
    EXPECT_TRUE (marker->isVisible());
    // Without the check box the marker moves 21 to the right, from 115 to 136.
    EXPECT_EQ (marker->getX(), 136);
}

// A column learns its voice from its container's name. A name without a number must leave it at
// index -1 with a line in the log, instead of falling back to some voice and editing that one.
TEST_F (MultivoicerPanel, AColumnInAContainerWithoutANumberBuildsNothingAndSaysSo)
{
    auto panel = showVoicer();
    ASSERT_NE (panel, nullptr);
    auto column = std::make_shared<MultivoicerVoicePanelViewController> (panel->getManager(), panel.get(), juce::Identifier ("strayColumn"),
                                                                         "multivoicerVoicePanelView.xml");
    // The container has to be set before connectToModel(), which is where the name has been read
    // and the index settled by the time the checks below run.
    column->setContainer ("voicesView");
    column->connectToModel();
    EXPECT_EQ (column->getVoiceIndex(), -1);
    EXPECT_FALSE (log.linesWith ("names no voice").isEmpty());
    // Appearing is the step that would build the controls; with index -1 there are no parameters
    // to bind them to, so none may exist afterwards.
    column->viewDidAppear();
    EXPECT_EQ (column->findChild (juce::Identifier ("activeSwitchContainerViewController")), nullptr);
}

TEST (MultivoicerVoiceNames, NotesAndAreas)
{
    // Octaves count from 0 at note 0, so 127 is 10 * 12 + 7, a G in octave 10. -1 means no note
    // and gives a dash, while 128 is out of range and gives an empty text.
    for (auto [note, text] : { std::pair { -1, "-" }, { 0, "C0" }, { 61, "C#5" }, { 127, "G10" }, { 128, "" } })
        EXPECT_EQ (MultivoicerVoicePanelViewController::getNoteText (note), juce::String (text)) << note;
    EXPECT_EQ (MinivoicerPanelViewController::getNoteName (60), "C5");
    // Lower and upper limit are equal here, so the value's share of the range would be a division
    // by zero; the function returns no extent instead.
    EXPECT_FALSE (MultivoicerVoicesViewController::areaExtent (200, 20, 5.0f, 5.0f, 5.0f, true).has_value()) << "an empty range";
    // Halfway through the range: (244 - 28) * 0.5 + 28 = 136.
    EXPECT_EQ (MultivoicerVoicesViewController::areaExtent (244, 28, 50.0f, 0.0f, 100.0f, true), 136);
}

// A block whose voicing has fewer steps than the six groups would take, so the grouping has to
// stop partway through.
struct ShortVoicingPanel : MultivoicerPanel
{
    int voicingSteps() const override { return 10; }
};

TEST_F (ShortVoicingPanel, TheVoicingMenuHoldsTheStepsThereAre)
{
    auto panel = showVoicer();
    ASSERT_NE (panel, nullptr);
    auto globals = child (*panel, "globalSettingsController");
    auto* box = part<velmo::layout::ComboBox> (*globals, "voicingComboBox");
    ASSERT_NE (box, nullptr);
    std::vector<int> ids;
    // The recursive iterator also returns the group headings themselves, which carry id 0, so they
    // are filtered out to leave the selectable steps.
    for (juce::PopupMenu::MenuItemIterator items (*box->getRootMenu(), true); items.next();)
        if (items.getItem().itemID > 0)
            ids.push_back (items.getItem().itemID);
    // Three groups (4, 3 and the 3 left), then the last step as the plain item.
    EXPECT_EQ (ids, (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));
}

// A block whose pan limits coincide, to take the pad through the case where no extent can be
// calculated.
struct EmptyPanRangePanel : MultivoicerPanel
{
    bool emptyPanRange() const override { return true; }
};

TEST_F (EmptyPanRangePanel, KeepsThePadAreaAsItWas)
{
    auto panel = showVoicer();
    ASSERT_NE (panel, nullptr);
    auto pad = child (*panel, "voicesViewController");
    auto* thumb = part<juce::Component> (*pad, "voice0SliderLevelPanMode");
    ASSERT_NE (thumb, nullptr);
    const auto before = thumb->getBounds();
    // A level report makes the pad work out its area again. As pan gives no width, the whole
    // rectangle has to stay, including the height that the new level alone would have changed.
    ASSERT_TRUE (report (44, 20));
    EXPECT_EQ (thumb->getBounds(), before);
}
// A block cut off after parameter 29 of the listed ones. The voices' own runs are complete, but
// everything the panel looks up at higher indices has to be treated as absent.
struct ShortMultivoicerPanel : MultivoicerPanel
{
    /** Voices 0 to 3 reach parameter 28; the semitones, the view and the MIDI channel are missing. */
    int listedParameters() const override { return 30; }
};

TEST_F (ShortMultivoicerPanel, ReadsAndWritesNothingPastTheParametersTheBlockHas)
{
    auto panel = showVoicer();
    ASSERT_NE (panel, nullptr);
    auto pad = child<MultivoicerVoicesViewController> (*panel, "voicesViewController");
    auto column = child<MultivoicerVoicePanelViewController> (*panel, "voice4Controller");
    auto globals = child (*panel, "globalSettingsController");
    ASSERT_TRUE (pad != nullptr && column != nullptr && globals != nullptr);
    // The column is built as far as its parameters go: pan at 28 exists and gets its control, the
    // semitone at 43 does not and is left out.
    EXPECT_NE (column->findChild (juce::Identifier ("panSliderContainerViewController")), nullptr);
    EXPECT_EQ (column->findChild (juce::Identifier ("semitoneSliderContainerViewController")), nullptr);
    auto* channels = part<velmo::layout::ComboBox> (*panel, "midiChannelComboBox");
    ASSERT_NE (channels, nullptr);
    EXPECT_EQ (channels->getNumItems(), 0) << "no channel to choose";

    // Each case acts on a control or a report that touches a missing parameter, and lists the
    // indices that may still be written. Voice index 3's pan and level (28 and 24) exist, so that
    // drag must work as usual even though the view parameter is missing.
    const struct
    {
        const char* what;
        std::function<void()> act;
        std::vector<int> written;
    } cases[] {
        { "the view buttons (48 missing)", [&] { click (*part<juce::Button> (*pad, "levelPanButton")); }, {} },
        { "voice 3's level/pan drag", [&] {
              auto* thumb = part<velmo::layout::VoiceSlider> (*pad, "voice3SliderLevelPanMode");
              ASSERT_NE (thumb, nullptr);
              const auto middle = thumb->getLocalBounds().getCentre().toFloat();
              thumb->mouseDown (mouse (*thumb, middle));
              thumb->mouseDrag (mouse (*thumb, middle + juce::Point<float> (10.0f, -10.0f)));
              thumb->mouseUp (mouse (*thumb, middle));
          },
          { 28, 24 } },
        { "the unit's report of voice 3's note (55 missing)", [&] { report (28, 0.25); }, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto since = gridMark();
        c.act();
        flush();
        std::vector<int> written;
        // The second argument is 0 for the cases that must stay silent and 1 for the one where a
        // write is due.
        for (const auto& [index, value] : sentValues (since, c.written.empty() ? 0 : 1))
            written.push_back (index);
        EXPECT_EQ (written, c.written);
    }
    // showVoicer() cleared the log before selecting the slot, so this covers the building of the
    // panel as well as the three cases.
    EXPECT_TRUE (log.linesWith ("OUT OF RANGE").isEmpty()) << log.linesWith ("OUT OF RANGE").joinIntoString ("\n");
}
} // namespace
