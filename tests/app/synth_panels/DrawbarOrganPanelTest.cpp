// The drawbar organ panel in the grid section, over the simulated unit: its pages and heights,
// the drawbars' labels, groups and gestures, the pedal assignment, the bottom sections' masks
// and speed row, the faults of a bad range and an index past the list, and the panel as drawn.
#include "app/synth_panels/SynthPanelFixture.h"
#include "support/MenuCounter.h"

#include "app/ui/layout/DrawbarSlider.h"
#include "app/ui/panels/parameters/TwoToneSliderViewController.h"
#include "app/ui/panels/synth/DrawbarOrganCabinetViewController.h"
#include "app/ui/panels/synth/DrawbarOrganDrawbarViewController.h"
#include "app/ui/panels/synth/DrawbarOrganGroups.h"
#include "app/ui/panels/synth/DrawbarOrganPanelViewController.h"
#include "app/ui/panels/synth/DrawbarOrganRotorViewController.h"
#include "velmo_layout/Style.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

namespace
{
using namespace malvor::test;
using namespace velmo::malvor::common;

const char* const drawbarsId = "drawbarOrganDrawbarViewController";
const char* const rotorId = "drawbarOrganRotorViewController";
const char* const cabinetId = "drawbarOrganCabinetViewController";
const char* const globalId = "drawbarOrganGlobalViewController";
// The order matters: sectionsOf() walks this list, so its result can be compared directly with
// arrays written in the same order.
const juce::StringArray allSections { drawbarsId, rotorId, cabinetId, globalId };

// Puts the organ into the slot that the base fixture uses for the synth, so the helpers for that
// slot, such as synthParameter() and report(), reach the organ's parameters. Tests call
// showOrgan() first and then look up sections and components by their identifiers.
struct DrawbarOrganPanel : SynthPanelFixture
{
    using Organ = DrawbarOrganPanelViewController;
    static constexpr int organParameters = numDrawbarOrganParameters;

    /** The range the unit gives drawbar 9: an empty one for a fixture that asks. */
    virtual std::pair<double, double> lastDrawbarRange() const { return { 0, 100 }; }

    // The organ goes in by text replacement before the closing tags of the last category. The
    // match includes the line break, so if the base catalogue were laid out differently, nothing
    // would be replaced and the organ would be missing from it.
    juce::String unitCatalogue() const override
    {
        // In the synth category, after the mono synth.
        return SynthPanelFixture::unitCatalogue().replace ("</Category>\n</Models>", drawbarOrganModel (lastDrawbarRange()) + "</Category>\n</Models>");
    }

    /** The grid section with the organ (in the synth's slot) selected; its panel. */
    std::shared_ptr<Organ> showOrgan()
    {
        // Only the first call opens the screen. A later call in the same test just selects the
        // slot again and returns the panel shown then.
        if (screen == nullptr)
        {
            auto made = screenPreset();
            *made.mutable_chains ((int) synthSlot.first)->mutable_models ((int) synthSlot.second) = modelMessage (30002, organParameters + 2, 8);
            // The editor is opened only if there is no grid controller yet, while the screen is
            // needed in both cases. If either fails, the caller gets null.
            if ((gridController == nullptr && openEditor (made) == nullptr) || openScreen() == nullptr)
                return nullptr;
        }
        // Emptied before selecting, so that the lines printed on a failure belong to this
        // selection.
        log.clear();
        select (synthSlot);
        auto panel = std::dynamic_pointer_cast<Organ> (host()->getPanel());
        if (panel == nullptr || ! panel->isViewLoaded())
            ADD_FAILURE() << "the slot shows " << shownPanel() << "\n" << log.lines().joinIntoString ("\n");
        // A panel without a loaded view counts as a failure too, since the tests go straight to
        // its components. Callers must check for null, because the failure added above does not
        // stop the test.
        return panel != nullptr && panel->isViewLoaded() ? panel : nullptr;
    }

    // Null means either that the panel holds no such section at the moment or that it is not of
    // type T. Sections come and go with the page in the gig view, so look one up again after
    // changing page.
    template <typename T = velmo::mvc::ViewController>
    std::shared_ptr<T> section (Organ& panel, const juce::String& identifier)
    {
        return std::dynamic_pointer_cast<T> (panel.findChild (juce::Identifier (identifier)));
    }

    static juce::StringArray sectionsOf (Organ& panel)
    {
        juce::StringArray held;
        for (const auto& id : allSections)
            if (panel.findChild (juce::Identifier (id)) != nullptr)
                held.add (id);
        return held;
    }

    int gridInt (const char* name) { return (int) gridController->getGridModel()->get (name); }

    // Changes the page through the grid's model, as the panel listens there. The assertion leaves
    // only this helper, so the calling test would carry on after it fails.
    void setPage (int page)
    {
        auto* chain = dynamic_cast<velmo::mvc::ArrayModelNode*> (gridController->getGridModel()->getItemUnchecked ((int) synthSlot.first).get());
        ASSERT_NE (chain, nullptr);
        chain->getItemUnchecked ((int) synthSlot.second)->set ("selectedPanelSection", page);
        flush();
    }

    // Gives an empty string when the component is absent, is no layout node or has no style name,
    // so a comparison with a real name then fails without a null access.
    static juce::String styleOf (velmo::mvc::ViewController& owner, const juce::String& id)
    {
        auto* node = dynamic_cast<velmo::layout::NodeComponent*> (part<juce::Component> (owner, id));
        const auto name = node != nullptr ? node->getViewModelProperty ("styleName") : std::nullopt;
        return name.has_value() ? name->toString() : juce::String();
    }
};

TEST_F (DrawbarOrganPanel, PagesKeepTheirSectionsAndHeightsAndRebuildWithCurrentValues)
{
    auto panel = showOrgan();
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE ((bool) gridController->getGridModel()->get ("bigPanelVisible"));
    EXPECT_EQ (gridInt ("bigPanelHeight"), 536);
    EXPECT_EQ (gridInt ("bigPanelCollapsedHeight"), 32);
    EXPECT_EQ (panel->getView()->getRootNode()->getHeight(), 536);
    EXPECT_EQ (panel->getParameterValues().size(), (size_t) organParameters);
    // Page 1 comes first so that going back to 0 is a real change as well.
    for (int page : { 1, 0 })
    {
        setPage (page);
        EXPECT_EQ (sectionsOf (*panel), allSections) << "outside the gig view every section stays, page " << page;
        EXPECT_TRUE (shown (*panel, "bottomSectionsView"));
    }

    // The gig view has room for one page at a time. The panel is fetched again after the switch,
    // and its height drops from 536 to 290.
    mainModel().set ("gigviewSelected", true);
    flush();
    panel = showOrgan();
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (gridInt ("bigPanelHeight"), 290);
    EXPECT_EQ (panel->getView()->getRootNode()->getHeight(), 290);
    // Page 2 holds the drawbars just as page 0 does, and the row of bottom sections is visible
    // only on page 1, where its three sections exist.
    const struct
    {
        int page;
        juce::StringArray held;
        bool bottomRow;
    } pages[] {
        { 0, { drawbarsId }, false },
        { 1, { rotorId, cabinetId, globalId }, true },
        { 2, { drawbarsId }, false },
    };
    for (const auto& p : pages)
    {
        SCOPED_TRACE (p.page);
        setPage (p.page);
        EXPECT_EQ (sectionsOf (*panel), p.held);
        EXPECT_EQ (shown (*panel, "bottomSectionsView"), p.bottomRow);
    }

    // A value that changes while its page is away shows on the new section.
    setPage (1);
    // Page 1 holds no drawbar section, so no label is there to receive the 30. It can show up
    // later only if the section made for page 0 starts from the panel's current values.
    ASSERT_TRUE (report (4, 30.0));
    setPage (0);
    auto drawbars = section (*panel, drawbarsId);
    ASSERT_NE (drawbars, nullptr);
    auto* label = part<juce::Label> (*drawbars, "drawbar4Label");
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getText(), "30 %");
    mainModel().set ("gigviewSelected", false);
    flush();
}

TEST_F (DrawbarOrganPanel, DrawbarsShowTheUnitsValuesInPercentWithoutWritingBack)
{
    auto panel = showOrgan();
    ASSERT_NE (panel, nullptr);
    auto drawbars = section (*panel, drawbarsId);
    ASSERT_NE (drawbars, nullptr);
    auto* slider = part<juce::Slider> (*drawbars, "drawbar3Slider");
    auto* label = part<juce::Label> (*drawbars, "drawbar3Label");
    ASSERT_NE (slider, nullptr);
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (slider->getMaximum(), 100.0);

    // A value halfway between two whole numbers goes to the even one: 62.5 gives 62 and 63.5 gives
    // 64. The rounding touches only the text; the slider keeps 62.4 as it is.
    const struct
    {
        double value;
        const char* text;
    } cases[] { { 62.4, "62 %" }, { 62.5, "62 %" }, { 63.5, "64 %" }, { 0.0, "0 %" }, { 100.0, "100 %" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        // The mark is set before the report, so whatever is sent because of it is counted and
        // earlier traffic is not.
        const auto since = gridMark();
        ASSERT_TRUE (report (3, c.value));
        EXPECT_EQ (label->getText(), c.text);
        EXPECT_NEAR (slider->getValue(), c.value, 1.0e-3);
        EXPECT_TRUE (sentValues (since, 0).empty()) << "a value from the unit is not sent back";
    }
    EXPECT_EQ (DrawbarOrganDrawbarViewController::levelText (juce::var (2.5)), "2 %");

    // A double click writes the default, which the drawbar then follows.
    const auto since = gridMark();
    slider->mouseDoubleClick (mouse (*slider, slider->getLocalBounds().getCentre().toFloat(), 2));
    flush();
    // Exactly one write may result, although the gesture also moves the slider: parameter 3 with
    // its default of 50.
    EXPECT_EQ (sentValues (since), (std::vector<std::pair<int, double>> { { 3, 50.0 } }));
    EXPECT_TRUE (until ([&] { return label->getText() == "50 %"; }));
}

TEST_F (DrawbarOrganPanel, AGroupOffDimsAndDisablesOnlyItsDrawbars)
{
    auto panel = showOrgan();
    ASSERT_NE (panel, nullptr);
    auto drawbars = section (*panel, drawbarsId);
    ASSERT_NE (drawbars, nullptr);
    // The three groups are switched on first, so that what is dimmed afterwards comes from
    // parameter 26 alone.
    for (int group : { 25, 26, 27 })
        ASSERT_TRUE (report (group, 1.0));
    ASSERT_TRUE (report (26, 0.0));
    flush();
    auto* foundation = part<juce::Button> (*drawbars, "foundationButton");
    ASSERT_NE (foundation, nullptr);
    EXPECT_FALSE (foundation->getToggleState());
    EXPECT_TRUE (part<juce::Button> (*drawbars, "subButton")->getToggleState());
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE (i);
        // Parameter 26, the foundation group, covers drawbars 2 to 5. The others must stay at full
        // alpha and enabled, which catches a range that is off by one at either end.
        const bool off = i >= 2 && i <= 5;
        auto* column = part<juce::Component> (*drawbars, "drawbar" + juce::String (i) + "Container");
        auto* slider = part<juce::Component> (*drawbars, "drawbar" + juce::String (i) + "Slider");
        ASSERT_NE (column, nullptr);
        ASSERT_NE (slider, nullptr);
        EXPECT_NEAR (column->getAlpha(), off ? 0.3f : 1.0f, 0.01f);
        EXPECT_EQ (slider->isEnabled(), ! off);
    }

    // Clicking the switch writes the flip; the toggle follows the unit's value.
    const auto since = gridMark();
    click (*foundation);
    // The group is off at 0, so the flip is a write of 1.
    EXPECT_EQ (sentValues (since), (std::vector<std::pair<int, double>> { { 26, 1.0 } }));
}

TEST_F (DrawbarOrganPanel, InAssignmentModeTheCheckBoxAndIndicatorSendThePedals)
{
    auto panel = showOrgan();
    ASSERT_NE (panel, nullptr);
    // Entering assignment mode replaces what the grid shows, so the panel and its sections are
    // looked up only after this flush.
    gridController->getGridModel()->set ("expAssignmentSelected", true);
    flush();
    // The grid shows its panel again for the assignment.
    panel = std::dynamic_pointer_cast<Organ> (host()->getPanel());
    ASSERT_NE (panel, nullptr);
    auto drawbars = section (*panel, drawbarsId);
    ASSERT_TRUE (drawbars != nullptr && drawbars->isViewLoaded());
    // The expression property holds the pedal number, with 0 for none. Drawbar 6 gets pedal 1,
    // drawbar 7 gets pedal 2, and drawbar 5 stays free as the counterpart.
    synthParameter (6)->set ("expression", 1);
    synthParameter (7)->set ("expression", 2);
    flush();
    const auto visible = [&] (const char* id)
    {
        auto* component = part<juce::Component> (*drawbars, id);
        return component != nullptr && component->isVisible();
    };
    EXPECT_TRUE (visible ("drawbar6ExpIndicator"));
    EXPECT_FALSE (visible ("drawbar5ExpIndicator"));
    EXPECT_TRUE (visible ("drawbar5ExpCheckbox")) << "assignment mode shows the check boxes";
    auto* label = part<juce::Label> (*drawbars, "drawbar7ExpLabel");
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getText(), "X2");
    // The ROTOR switch takes in the shared pedal toggle, shown while pedals are assigned.
    auto rotor = section (*panel, rotorId);
    ASSERT_NE (rotor, nullptr);
    auto rotorSwitch = rotor->findChild (DrawbarOrganRotorViewController::switchControllerId);
    ASSERT_NE (rotorSwitch, nullptr);
    // The toggle belongs to the switch's own controller, one level below the rotor section, so it
    // is looked up there.
    auto* pedalToggle = part<juce::Button> (*rotorSwitch, ParameterViewController::expressionToggleId);
    ASSERT_NE (pedalToggle, nullptr);
    EXPECT_EQ (pedalToggle->getButtonText(), "1/2");
    EXPECT_TRUE (pedalToggle->isVisible());

    // The rows run in order on the same panel, and drawbar 6 is clicked in two of them, so
    // reordering them can change the starting state of a later row.
    const struct
    {
        const char* component;
        std::uint32_t index;
        int pedal;
    } cases[] {
        { "drawbar6ExpIndicator", 6, 2 }, // the indicator swaps 1 and 2
        { "drawbar7ExpIndicator", 7, 1 },
        { "drawbar5ExpCheckbox", 5, 1 },  // none: the check box assigns the first pedal
        { "drawbar6ExpCheckbox", 6, 0 },  // one: it removes it
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.component);
        auto* component = part<juce::Component> (*drawbars, c.component);
        ASSERT_NE (component, nullptr);
        // A fresh mark for each click, so a row sees only its own assignment.
        const auto since = gridMark();
        click (*component);
        EXPECT_EQ (pedalsSince (since), (std::vector<std::pair<std::uint32_t, int>> { { c.index, c.pedal } }));
    }
    gridController->getGridModel()->set ("expAssignmentSelected", false);
    flush();
}

TEST_F (DrawbarOrganPanel, BottomSectionsMaskWhileTheGroupsOrTheRotorAreOff)
{
    auto panel = showOrgan();
    ASSERT_NE (panel, nullptr);
    auto rotor = section<DrawbarOrganRotorViewController> (*panel, rotorId);
    auto cabinet = section<DrawbarOrganCabinetViewController> (*panel, cabinetId);
    auto global = section (*panel, globalId);
    ASSERT_TRUE (rotor != nullptr && cabinet != nullptr && global != nullptr);
    auto toggle = std::dynamic_pointer_cast<ParameterViewController> (rotor->findChild (DrawbarOrganRotorViewController::switchControllerId));
    ASSERT_NE (toggle, nullptr);

    // The rotor section is masked when the groups or the rotor are off, the other two sections
    // only when the groups are off. The switch follows the groups alone: masked along with its
    // section, it could not turn the rotor on again.
    const struct
    {
        bool groupOn, rotorOn;
        bool rotorMask, otherMasks, switchMask;
    } cases[] {
        { false, true, true, true, true },
        { true, true, false, false, false },
        { true, false, true, false, false },
        { false, false, true, true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.groupOn) + juce::String ((int) c.rotorOn));
        ASSERT_TRUE (report (10, c.rotorOn ? 1.0 : 0.0));
        // At most group 27 is on. One group is enough for the sections to stay usable; they are
        // masked only when 25, 26 and 27 are all at 0.
        for (int group : { 25, 26, 27 })
            ASSERT_TRUE (report (group, group == 27 && c.groupOn ? 1.0 : 0.0));
        flush();
        EXPECT_EQ (areAllDrawbarGroupsOff (panel->getParameterValues()), ! c.groupOn);
        EXPECT_EQ (shown (*rotor, "sectionDisabledMask"), c.rotorMask);
        EXPECT_EQ (shown (*cabinet, "sectionDisabledMask"), c.otherMasks);
        EXPECT_EQ (shown (*global, "sectionDisabledMask"), c.otherMasks);
        EXPECT_EQ (shown (*toggle, ParameterViewController::disabledMaskId), c.switchMask);
        // The treble works on the rotor: only its slider dims while the rotor is off.
        for (unsigned long index : { 15ul, 17ul })
        {
            // Index 17 is the treble and 15 a neighbour for comparison. The groups do not matter
            // for these masks: with groups off and rotor on, neither slider has its own, as the
            // mask over the whole section covers both.
            auto slider = cabinet->sliderFor (index);
            ASSERT_NE (slider, nullptr);
            EXPECT_EQ (shown (*slider, ParameterViewController::disabledMaskId), index == 17 && ! c.rotorOn) << index;
        }
    }
}

TEST_F (DrawbarOrganPanel, FastWritesOneAndTheUnderlineFollowsTheValue)
{
    auto panel = showOrgan();
    ASSERT_NE (panel, nullptr);
    auto rotor = section (*panel, rotorId);
    ASSERT_NE (rotor, nullptr);
    // Parameter 11 is the speed: 0 is slow and 1 is fast, and one of the two underlines is visible
    // at a time.
    ASSERT_TRUE (report (11, 0.0));
    EXPECT_TRUE (shown (*rotor, "speedSlowTextHighlight"));
    EXPECT_FALSE (shown (*rotor, "speedFastTextHighlight"));

    auto* fast = part<juce::Button> (*rotor, "speedFastButton");
    ASSERT_NE (fast, nullptr);
    const auto since = gridMark();
    click (*fast);
    EXPECT_EQ (sentValues (since), (std::vector<std::pair<int, double>> { { 11, 1.0 } }));
    // The underline is checked after the unit has reported the new value, since it follows the
    // value and not the click.
    ASSERT_TRUE (report (11, 1.0));
    EXPECT_TRUE (shown (*rotor, "speedFastTextHighlight"));
    EXPECT_FALSE (shown (*rotor, "speedSlowTextHighlight"));
    EXPECT_TRUE (fast->getToggleState());
    // The underline takes the pedal's look once a pedal is on the speed.
    synthParameter (11)->set ("expression", 1);
    flush();
    auto* underline = dynamic_cast<velmo::layout::NodeComponent*> (part<juce::Component> (*rotor, "speedFastTextHighlight"));
    ASSERT_TRUE (underline != nullptr && underline->getComponentStyle() != nullptr);
    EXPECT_EQ (underline->getComponentStyle()->getColour ("normalBackgroundColour"), juce::Colour (0xff2cc98f));
}

TEST_F (DrawbarOrganPanel, AnIndexPastTheListIsIgnored)
{
    auto panel = showOrgan();
    ASSERT_NE (panel, nullptr);
    auto drawbars = section<DrawbarOrganDrawbarViewController> (*panel, drawbarsId);
    ASSERT_NE (drawbars, nullptr);
    const auto since = gridMark();
    // 10 is the first index past the ten drawbars, although it is a real parameter, the rotor's
    // switch. 28 is the first past the group buttons. The largest unsigned long would wrap to 0 if
    // one were added to it, and drawbar 0 is checked below for that reason.
    for (unsigned long index : { 10ul, 28ul, 40ul, ~0ul })
    {
        drawbars->updateDrawbar (index);
        drawbars->updateGroupButton (index);
        // The callback may be unset, and calling an empty std::function would throw.
        if (drawbars->parameterRefreshCallback)
            drawbars->parameterRefreshCallback (index, false);
    }
    EXPECT_TRUE (sentValues (since, 0).empty());
    EXPECT_EQ (part<juce::Label> (*drawbars, "drawbar0Label")->getText(), "50 %");
}

TEST_F (DrawbarOrganPanel, DrawsItsColumnsAndBottomSectionsWhereTheLayoutPutsThem)
{
    auto panel = showOrgan();
    ASSERT_NE (panel, nullptr);
    // Only BRILLIANCE is off, so drawbar 6 is dimmed while drawbar 0 stays lit for the pixel
    // comparison further down.
    ASSERT_TRUE (report (27, 0.0));
    ASSERT_TRUE (report (25, 1.0));
    ASSERT_TRUE (report (26, 1.0));
    synthParameter (2)->set ("sceneMode", true);
    flush();
    auto root = panel->getView()->getRootNode();
    ASSERT_NE (root, nullptr);
    // Sections nest their components at different depths. Subtracting the root's screen position
    // puts them all in the panel's coordinates, whatever their parents are.
    const auto in = [&] (juce::Component& component) { return component.getScreenBounds() - root->getScreenPosition(); };
    auto drawbars = section (*panel, drawbarsId);
    ASSERT_NE (drawbars, nullptr);
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE (i);
        auto* column = part<juce::Component> (*drawbars, "drawbar" + juce::String (i) + "Container");
        ASSERT_NE (column, nullptr);
        // Columns are 69 wide and 77 apart, leaving gaps of 8. The last one starts at 11 + 77 x 9
        // = 704, and all of them reach from y 76 down to 268.
        EXPECT_EQ (in (*column), juce::Rectangle<int> (11 + 77 * i, 32 + 44, 69, 192));
    }
    // The drawbar in scene mode turns white, its name too, and shows the scene icon.
    const auto colourOf = [&] (const char* id, const char* key)
    {
        auto* node = dynamic_cast<velmo::layout::NodeComponent*> (part<juce::Component> (*drawbars, id));
        return node != nullptr && node->getComponentStyle() != nullptr ? node->getComponentStyle()->getColour (key) : juce::Colour();
    };
    // A missing component or style gives a transparent black here, so these comparisons with white
    // fail instead of passing by accident.
    EXPECT_EQ (colourOf ("drawbar2Slider", "thumbColour"), juce::Colours::white);
    EXPECT_EQ (colourOf ("drawbar2Name", "normalTextColour"), juce::Colours::white);
    EXPECT_NE (colourOf ("drawbar3Slider", "thumbColour"), juce::Colours::white);
    EXPECT_TRUE (part<juce::Component> (*drawbars, "drawbar2SceneIcon")->isVisible());
    EXPECT_EQ (styleOf (*drawbars, "brillianceButtonBackground"), "drawbarGroupButtonOff");
    EXPECT_EQ (styleOf (*drawbars, "subButtonBackground"), "drawbarGroupButtonOn");

    // The sections are 261 wide and 262 apart, which leaves a line of one pixel at x 261 and at x
    // 523. From y 278 their height of 258 ends exactly at the panel's 536.
    const struct
    {
        const char* id;
        const char* view;
        int x;
    } sections[] { { rotorId, "drawbarOrganRotorView", 0 }, { cabinetId, "drawbarOrganCabinetView", 262 }, { globalId, "drawbarOrganGlobalView", 524 } };
    for (const auto& s : sections)
    {
        SCOPED_TRACE (s.id);
        auto owner = section (*panel, s.id);
        ASSERT_NE (owner, nullptr);
        auto* view = part<juce::Component> (*owner, s.view);
        ASSERT_NE (view, nullptr);
        EXPECT_EQ (in (*view), juce::Rectangle<int> (s.x, 278, 261, 258));
    }

    auto image = root->createComponentSnapshot (root->getLocalBounds());
    // The samples lie one pixel inside the left edge of columns 6 and 0, at x 474 and x 12, and at
    // y 176 and 256, both within the column's height.
    ASSERT_EQ (image.getHeight(), 536);
    // A dimmed column (BRILLIANCE off) does not look like a lit one at the same place.
    for (int y : { 76 + 100, 76 + 180 })
        EXPECT_NE (image.getPixelAt (11 + 77 * 6 + 1, y), image.getPixelAt (11 + 77 * 0 + 1, y)) << y;
    // x 261 is the free pixel between the rotor, which ends at 260, and the cabinet, which starts
    // at 262.
    EXPECT_EQ (image.getPixelAt (261, 400), juce::Colours::black) << "the separator between rotor and cabinet";
}

TEST_F (DrawbarOrganPanel, ADraggedDrawbarsGroundTakesItsSceneModeOrPedalLook)
{
    auto panel = showOrgan();
    ASSERT_NE (panel, nullptr);
    // Drawbar 1 belongs to group 25. With the group off its slider would be disabled and the drag
    // could not be tested.
    ASSERT_TRUE (report (25, 1.0));
    auto drawbars = section (*panel, drawbarsId);
    ASSERT_NE (drawbars, nullptr);
    auto* slider = part<juce::Slider> (*drawbars, "drawbar1Slider");
    ASSERT_TRUE (slider != nullptr && slider->isEnabled());
    // White stands for scene mode and green for a pedal. The last row sets both, to fix which of
    // them wins.
    const struct
    {
        bool sceneMode;
        int pedal;
        const char* ground;
    } cases[] {
        { false, 0, "drawbarContainerFillViewDragging" },
        { true, 0, "drawbarContainerFillViewDraggingWhite" },
        { false, 1, "drawbarContainerFillViewDraggingGreen" },
        { true, 2, "drawbarContainerFillViewDraggingWhite" }, // scene mode before the pedal
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.ground + juce::String (c.pedal));
        synthParameter (1)->set ("sceneMode", c.sceneMode);
        synthParameter (1)->set ("expression", c.pedal);
        flush();
        EXPECT_EQ (styleOf (*drawbars, "drawbar1Container"), "drawbarContainerFillView");
        const auto at = slider->getLocalBounds().getCentre().toFloat();
        // The look lasts only from press to release, so it is checked between the two calls. A
        // press without movement is enough to bring it up.
        slider->mouseDown (mouse (*slider, at));
        EXPECT_EQ (styleOf (*drawbars, "drawbar1Container"), c.ground);
        EXPECT_EQ (styleOf (*drawbars, "drawbar0Container"), "drawbarContainerFillView") << "only the dragged column";
        slider->mouseUp (mouse (*slider, at));
        flush();
        EXPECT_EQ (styleOf (*drawbars, "drawbar1Container"), "drawbarContainerFillView");
    }
}

TEST_F (DrawbarOrganPanel, ARightClickOpensTheSceneModeMenuOnlyWithoutAPedal)
{
    auto panel = showOrgan();
    ASSERT_NE (panel, nullptr);
    // Groups 25 and 26 are on so that drawbar 4, which belongs to 26, is enabled and can take the
    // click.
    ASSERT_TRUE (report (25, 1.0));
    ASSERT_TRUE (report (26, 1.0));
    MenuCounter counter;
    // A reference, so setting it to 0 below resets the counter itself.
    int& menus = counter.shown;
    const struct
    {
        const char* section;
        const char* component;
        int index;
    } cases[] { { drawbarsId, "drawbar4Slider", 4 }, { drawbarsId, "foundationButton", 26 }, { rotorId, "speedFastButton", 11 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.component);
        auto owner = section (*panel, c.section);
        ASSERT_NE (owner, nullptr);
        auto* component = part<juce::Component> (*owner, c.component);
        ASSERT_NE (component, nullptr);
        // Sends both press and release, so the count does not depend on which of the two opens the
        // menu.
        const auto rightClick = [&]
        {
            const auto at = component->getLocalBounds().getCentre().toFloat();
            const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);
            component->mouseDown (mouse (*component, at, 1, right));
            component->mouseUp (mouse (*component, at, 1, right));
            flush();
        };
        // The pedal comes first and is then removed, which shows that the menu returns once the
        // assignment is gone, and leaves the parameter free for what follows.
        for (int pedal : { 1, 0 })
        {
            synthParameter (c.index)->set ("expression", pedal);
            flush();
            // Reset after the flush and right before the click, so only a menu opened by this
            // click is counted.
            menus = 0;
            rightClick();
            EXPECT_EQ (menus, pedal == 0 ? 1 : 0) << "pedal " << pedal;
        }
    }
}

//==============================================================================
struct EmptyRangeDrawbarOrganPanel : DrawbarOrganPanel
{
    // Minimum and maximum are equal, so the range has no length along which a thumb could be
    // placed.
    std::pair<double, double> lastDrawbarRange() const override { return { 40, 40 }; }
};

TEST_F (EmptyRangeDrawbarOrganPanel, AnEmptyRangeLeavesTheDrawbarsTravel)
{
    auto panel = showOrgan();
    ASSERT_NE (panel, nullptr);
    auto drawbars = section (*panel, drawbarsId);
    ASSERT_NE (drawbars, nullptr);
    auto* slider = part<juce::Slider> (*drawbars, "drawbar9Slider");
    ASSERT_NE (slider, nullptr);
    // The slider must keep a range with some length even though the unit gave it none. Which range
    // that is remains open here.
    EXPECT_GT (slider->getMaximum(), slider->getMinimum());
    // The neighbour still takes its range from the unit, so one empty range does not stop the
    // other drawbars from being set up.
    EXPECT_EQ (part<juce::Slider> (*drawbars, "drawbar8Slider")->getMaximum(), 100.0);
}
} // namespace
