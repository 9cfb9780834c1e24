// The pitch delay's panel, as the grid's panel host shows it for the block's slot: the pad's
// drags and resets on the tap parameters SCALE and TEMPO SYNC choose, the taps' switches and the
// thumb brought to the front, the tap sub-panels, the feedback time that follows TEMPO SYNC, the
// big panel's heights in and out of the gig view, pad actions the panel cannot apply, and typed
// values outside a parameter's range.
#include "app/effect_panels/EffectPanelsFixture.h"

#include "app/ui/panels/PitchDelayPanelViewController.h"
#include "app/ui/panels/PitchDelayTapPanelViewController.h"
#include "app/state/ToastMessageData.h"
#include "app/ui/panels/parameters/ParameterViewController.h"
#include "velmo_layout/Sliders.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

using namespace malvor::test;
using DelayPanel = velmo::malvor::common::PitchDelayPanelViewController;
using TapPanel = velmo::malvor::common::PitchDelayTapPanelViewController;
using velmo::layout::VoiceSlider;

namespace
{
// Puts a pitch delay block at slot 3, 3, plays the user on its pad, switches and value fields, and
// compares the writes recorded since a mark with the block's values and the widgets. Parameters
// are flat: tap k, counted from 0, starts at 5 + 7 * k with its switch, then semitones, interval,
// delay time, sync note, level and pan. Scale, at 3, and tempo sync, at 1, decide which pitch and
// which time a gesture writes, so a test that depends on them reports them before it acts.
struct PitchDelayPanel : EffectPanelsFixture
{
    static constexpr velmo::IndexPath delaySlot { 3, 3 };

    // Virtual like the catalogue below: a fixture that shortens the block must shorten the
    // catalogue's model as well, so that the two agree.
    virtual ::Model delayBlock() const { return pitchDelayBlock(); }

    juce::String unitCatalogue() const override
    {
        return EffectPanelsFixture::unitCatalogue().replace ("</Models>", pitchDelayModel() + "</Models>");
    }

    std::shared_ptr<DelayPanel> openDelay() { return openBlock<DelayPanel> (delaySlot, delayBlock()); }

    double value (int index) { return valueOf (delaySlot, index); }
    bool reportValue (int index, double v) { return report (delaySlot, index, v); }

    // The sliders are numbered from 0 but the tap controllers from 1: tap 3 is tapSlider2 and
    // tap3Controller.
    static VoiceSlider* tap (DelayPanel& panel, int k) { return part<VoiceSlider> (panel, "tapSlider" + juce::String (k)); }

    void drag (VoiceSlider& slider)
    {
        const auto middle = middleOf (slider);
        slider.mouseDown (mouse (slider, middle));
        // One move along both axes, 40 to the right and 30 up, as y grows downwards. The
        // horizontal part changes the time and the vertical part the pitch, so one drag yields two
        // writes.
        slider.mouseDrag (mouse (slider, middle + juce::Point<float> (40.0f, -30.0f)));
        slider.mouseUp (mouse (slider, middle));
    }

    static void rightClick (VoiceSlider& slider)
    {
        // A press alone is enough: the switch changes on mouseDown, with no release sent.
        slider.mouseDown (panelMouseEvent (slider, middleOf (slider), 1, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    }
};

/** A block of only the general settings and the first tap's switch, pitches and delay time. */
struct ShortPitchDelayPanel : PitchDelayPanel
{
    ::Model delayBlock() const override
    {
        auto delay = pitchDelayBlock();
        // Keeps 11 entries of the block, for which the panel lists 9 values. The last, index 8, is
        // tap 1's delay time, since that tap starts at 5 and the time is at offset 3.
        while (delay.params_size() > 9 + 2)
            delay.mutable_params()->RemoveLast();
        return delay;
    }

    juce::String unitCatalogue() const override
    {
        auto model = pitchDelayModel();
        // Cutting at P9 takes away the end of the text too, so the tags that close the model and
        // its category are put back by hand.
        const auto cut = model.indexOf ("<Parameter name=\"P9\"");
        return EffectPanelsFixture::unitCatalogue().replace ("</Models>", model.substring (0, cut) + "</Model></Category>\n</Models>");
    }
};
} // namespace

TEST_F (PitchDelayPanel, DragsWriteTheTimeThenThePitchThatScaleAndTempoSyncChoose)
{
    auto panel = openDelay();
    ASSERT_NE (panel, nullptr);
    // With scale 0 the pitch is in semitones, otherwise it is an interval. For k = 1 the tap
    // starts at 12, so its time is 15 and its pitch 13 or 14. For k = 2 it starts at 19: with sync
    // on it writes its sync note, 23, and with scale 0 its semitones, 20. For k = 0 it starts at 5
    // and writes 9 and 7.
    const struct
    {
        double scale, sync;
        int tap;
        std::vector<int> written;
    } cases[] { { 0, 0, 1, { 15, 13 } }, { 2, 0, 1, { 15, 14 } }, { 0, 1, 2, { 23, 20 } }, { 1, 1, 0, { 9, 7 } } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("scale " + juce::String (c.scale) + ", sync " + juce::String (c.sync) + ", tap " + juce::String (c.tap + 1));
        ASSERT_TRUE (reportValue (3, c.scale));
        ASSERT_TRUE (reportValue (1, c.sync));
        flush();
        auto* slider = tap (*panel, c.tap);
        ASSERT_NE (slider, nullptr);
        // SCALE and TEMPO SYNC give the thumb the ranges of the parameters in use.
        EXPECT_EQ (slider->getMaximum(), c.scale == 0 ? 12.0 : 7.0);
        // The slider's own value is the pitch and its horizontal value the time, which goes up to
        // 2000, or up to 7 as a sync note.
        EXPECT_EQ (slider->maxHorizontalValue, c.sync == 0 ? 2000.0f : 7.0f);
        auto since = gridMark();
        drag (*slider);
        EXPECT_EQ (written (since, 2), c.written);
        // Compared with whatever value the drag produced, so the test needs no figures that depend
        // on the pad's size.
        for (int index : c.written)
            EXPECT_TRUE (settlesAt (delaySlot, index, value (index))) << index;

        // A double click resets the same two, the time first.
        since = gridMark();
        slider->mouseDoubleClick (mouse (*slider, middleOf (*slider), 2));
        EXPECT_EQ (written (since, 2), c.written);
        EXPECT_TRUE (settlesAt (delaySlot, c.written[0], c.sync == 0 ? 500.0 : 3.0));
        EXPECT_TRUE (settlesAt (delaySlot, c.written[1], 0.0));
        EXPECT_NEAR ((double) slider->horizontalValue, c.sync == 0 ? 500.0 : 3.0, 1.0e-3);
    }

    // A tap's level or pan leaves the pad as it is.
    auto* second = tap (*panel, 1);
    // Parameters 17 and 18, reported next, are 12 + 5 and 12 + 6, the level and pan of this same
    // tap, and neither is an axis of the pad.
    const auto where = std::pair { second->getValue(), second->horizontalValue };
    ASSERT_TRUE (reportValue (17, 80.0));
    ASSERT_TRUE (reportValue (18, -50.0));
    flush();
    EXPECT_EQ (second->getValue(), where.first);
    EXPECT_EQ (second->horizontalValue, where.second);
}

TEST_F (PitchDelayPanel, ATapSwitchedOffDimsAndComesToTheFrontWithoutTheFocus)
{
    auto panel = openDelay();
    ASSERT_NE (panel, nullptr);
    auto* third = tap (*panel, 2);
    ASSERT_NE (third, nullptr);
    auto* pad = third->getParentComponent();
    auto tapPanel = childOf<TapPanel> (*panel, "tap3Controller");
    ASSERT_NE (tapPanel, nullptr);
    EXPECT_FALSE (visible (*tapPanel, "disabledMask"));

    auto since = gridMark();
    rightClick (*third);
    // Tap 3's switch is 5 + 7 * 2 = 19. One write turns it off, and both the thumb and the
    // sub-panel follow.
    EXPECT_EQ (written (since, 1), (std::vector<int> { 19 }));
    EXPECT_EQ (value (19), 0.0);
    EXPECT_NEAR (third->getAlpha(), 0.3f, 0.01f);
    EXPECT_TRUE (visible (*tapPanel, "disabledMask"));

    // Tap 1 in front, then a press on the inactive tap 3 brings it there, without the focus.
    tap (*panel, 0)->toFront (false);
    // JUCE draws the last child on top, so the last index is the front. Checking that tap 3 is not
    // there yet gives the press something to change.
    ASSERT_NE (pad->getChildComponent (pad->getNumChildComponents() - 1), third);
    third->mouseDown (mouse (*third, middleOf (*third)));
    flush();
    EXPECT_EQ (pad->getChildComponent (pad->getNumChildComponents() - 1), third);
    EXPECT_FALSE (third->hasKeyboardFocus (true));

    // The tap's own switch turns it on again; both views follow.
    auto toggle = tapPanel->findChild (juce::Identifier ("activeSwitchContainerViewController"));
    ASSERT_NE (toggle, nullptr);
    auto* button = part<juce::Button> (*toggle, "textButton");
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->getButtonText(), "TAP 3");
    since = gridMark();
    click (*button);
    EXPECT_EQ (written (since, 1), (std::vector<int> { 19 }));
    // The unit's answer to the right click may come after this write and show the tap off a
    // moment, until the answer to this one.
    EXPECT_TRUE (until ([&] { return third->getAlpha() == 1.0f && ! visible (*tapPanel, "disabledMask"); }));
}

TEST_F (PitchDelayPanel, EachTapEditsItsSevenAndShowsThePitchAndTimeInUse)
{
    auto panel = openDelay();
    ASSERT_NE (panel, nullptr);
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE (k);
        auto tapPanel = childOf<TapPanel> (*panel, ("tap" + juce::String (k + 1) + "Controller").toRawUTF8());
        ASSERT_NE (tapPanel, nullptr);
        EXPECT_EQ (tapPanel->getTapIndex(), k);
        const int b = 5 + 7 * k;
        // Offsets from the tap's first index: for k = 2 the level is 19 + 5 = 24. The first entry
        // spells out std::pair, and the others take their type from it.
        for (const auto& [id, offset] : { std::pair { "activeSwitchContainerViewController", 0 }, { "semitonesSliderContainerViewController", 1 },
                                          { "intervalSliderContainerViewController", 2 }, { "delayTimeSliderContainerViewController", 3 },
                                          { "syncNoteSliderContainerViewController", 4 }, { "levelSliderContainerViewController", 5 },
                                          { "panSliderContainerViewController", 6 } })
        {
            auto control = std::dynamic_pointer_cast<velmo::malvor::common::ParameterViewController> (tapPanel->findChild (juce::Identifier (id)));
            ASSERT_NE (control, nullptr) << id;
            EXPECT_EQ (control->getParameterIndex(), (unsigned long) (b + offset)) << id;
        }
    }

    // SCALE and TEMPO SYNC choose the rows every tap shows; TEMPO SYNC also the feedback's time.
    for (const auto& [scale, sync] : { std::pair { 0.0, 0.0 }, { 2.0, 1.0 }, { 0.0, 0.0 } })
    {
        // The third round repeats the first, so the rows hidden by the second must come back.
        SCOPED_TRACE ("scale " + juce::String (scale) + ", sync " + juce::String (sync));
        ASSERT_TRUE (reportValue (3, scale));
        ASSERT_TRUE (reportValue (1, sync));
        flush();
        for (const char* child : { "tap1Controller", "tap2Controller", "tap3Controller" })
        {
            auto tapPanel = childOf<TapPanel> (*panel, child);
            // Any scale other than 0 swaps the semitones row for the interval row, and sync swaps
            // the two time rows independently, so a tap shows one row of each pair.
            EXPECT_EQ (visible (*tapPanel, "semitonesSliderContainer"), scale == 0) << child;
            EXPECT_EQ (visible (*tapPanel, "intervalSliderContainer"), scale != 0) << child;
            EXPECT_EQ (visible (*tapPanel, "syncNoteSliderContainer"), sync != 0) << child;
            EXPECT_EQ (visible (*tapPanel, "delayTimeSliderContainer"), sync == 0) << child;
        }
        EXPECT_EQ (visible (*panel, "feedbackSyncNoteContainer"), sync != 0);
        EXPECT_EQ (visible (*panel, "feedbackDelayTimeContainer"), sync == 0);
        // The output column closes up over the hidden one: the shown time stands under FEEDBACK.
        auto* feedback = part<juce::Component> (*panel, "feedbackContainer");
        auto* time = part<juce::Component> (*panel, sync != 0 ? "feedbackSyncNoteContainer" : "feedbackDelayTimeContainer");
        auto* hiPass = part<juce::Component> (*panel, "hiPassContainer");
        EXPECT_LT (feedback->getBottom(), time->getY());
        EXPECT_LT (time->getBottom(), hiPass->getY());
    }
}

TEST_F (PitchDelayPanel, ABigPanelOf547AndInTheGigViewOf636WithoutThePad)
{
    auto panel = openDelay();
    ASSERT_NE (panel, nullptr);
    auto grid = gridController->getGridModel();
    EXPECT_TRUE (grid->get<bool> ("bigPanelVisible"));
    EXPECT_EQ (grid->get<int> ("bigPanelHeight"), 547);
    EXPECT_EQ (grid->get<int> ("bigPanelCollapsedHeight"), 32);
    EXPECT_EQ (panel->getNumberOfPages(), 1ul);
    EXPECT_FALSE (visible (*panel, "section0Button"));
    // The tap column starts at 195 and reaches 195 + 352 = 547, the big panel's full height.
    EXPECT_EQ (part<juce::Component> (*panel, "tapContainer2")->getBounds(), juce::Rectangle<int> (457, 195, 128, 352));

    // The fixture's own delaySlot hides this one, hence the class name. Leaving the block also
    // means that its panel is opened anew once the gig view is on.
    select (GridScreenFixture::delaySlot);
    EXPECT_FALSE (grid->get<bool> ("bigPanelVisible"));

    gridController->setGigviewSelected (true, true);
    flush();
    panel = selectSlot<DelayPanel> (delaySlot);
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (grid->get<int> ("bigPanelHeight"), 636);
    EXPECT_EQ (panel->getView()->getRootNode()->getHeight(), 419);
    EXPECT_FALSE (visible (*panel, "tapsContainer"));
    for (const char* line : { "horizontalLine0", "verticalLine2", "verticalLine3" })
        EXPECT_FALSE (visible (*panel, line)) << line;
    // Without the pad above them the tap columns move up, the third from 195 to 32.
    for (const char* id : { "tapContainer0", "tapContainer1", "tapContainer2" })
        EXPECT_EQ (part<juce::Component> (*panel, id)->getY(), 32) << id;
    for (const char* id : { "outputSettingsView", "generalSettingsView" })
        EXPECT_EQ (part<juce::Component> (*panel, id)->getHeight(), 369) << id;
}

TEST_F (PitchDelayPanel, ATypedValueOutsideTheRangeIsRefusedWithAWarningToastThatNamesTheRange)
{
    auto panel = openDelay();
    ASSERT_NE (panel, nullptr);
    // The toasts as the panels post them, with their levels.
    std::vector<std::pair<int, juce::String>> posted;
    velmo::mvc::NotificationObserver observer;
    observer.ownerIdentifier = "ATypedValueOutsideTheRange";
    observer.notificationNames = { "showToastMessageNotification" };
    observer.callback = [&posted] (const velmo::mvc::NotificationManager&, const juce::var& payload) {
        // The cast gives null for an empty payload or one of another kind, so such notifications
        // are passed over.
        if (auto* toast = dynamic_cast<velmo::malvor::common::ToastMessageData*> (payload.getObject()))
            posted.emplace_back (toast->toast.getLevel(), toast->toast.getTitle() + ": " + toast->toast.getMessage());
    };
    manager.getNotificationManager()->addObserver (observer);

    // The Return key in the value field of a tap's slider and of the main panel's.
    const struct
    {
        const char* subPanel;
        const char* control;
        int index;
        const char* typed;
        const char* limits;
    } cases[] { { "tap2Controller", "delayTimeSliderContainerViewController", 15, "9000", "0 to 2000" },
                { nullptr, "mixContainerViewController", 0, "-5", "0 to 100" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.control);
        velmo::mvc::ViewController* owner = panel.get();
        if (c.subPanel != nullptr)
            owner = childOf<TapPanel> (*panel, c.subPanel).get();
        ASSERT_NE (owner, nullptr);
        auto control = owner->findChild (c.control);
        ASSERT_NE (control, nullptr);
        auto* field = part<juce::TextEditor> (*control, "sliderValue");
        ASSERT_NE (field, nullptr);
        const auto before = value (c.index);
        const auto since = gridMark();
        posted.clear();
        // False sends no change message for the text, so Return is what hands the value over.
        field->setText (c.typed, false);
        field->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        flush();
        // The value is refused, not brought to the nearest limit: 9000 does not become 2000.
        EXPECT_EQ (value (c.index), before);
        EXPECT_TRUE (written (since, 0).empty());
        ASSERT_EQ (posted.size(), 1u);
        EXPECT_EQ (posted[0].first, 1) << "a warning";
        EXPECT_EQ (posted[0].second, "Grid: Value out of range. Please enter values from " + juce::String (c.limits) + ".");
    }
    manager.getNotificationManager()->removeObserver (observer);
}

TEST_F (PitchDelayPanel, PadActionsFromAnotherSenderWriteNothingAndSayWhy)
{
    auto panel = openDelay();
    ASSERT_NE (panel, nullptr);
    // The container named here is the pad's, the one the gig view hides.
    expectPadActionsIgnore (*panel, "tapsContainer");
}

TEST_F (ShortPitchDelayPanel, ABlockOfFewerParametersGetsNoWritePastItsListAndAWarning)
{
    auto panel = openDelay();
    ASSERT_NE (panel, nullptr);
    // Indices 0 to 8 exist: the five general ones, then tap 1's switch, semitones, interval and
    // delay time.
    ASSERT_EQ (panel->getParameterValues().size(), 9u);

    // Tap 1 has its pitch and delay time: its drag writes them.
    auto since = gridMark();
    drag (*tap (*panel, 0));
    // The drag picks delay time 8 and semitones 6, both inside the list. With tempo sync on it
    // would need the sync note at 9, which is past the end.
    EXPECT_EQ (written (since, 2), (std::vector<int> { 8, 6 }));

    // Tap 2 has nothing here: no write, a warning for each gesture.
    log.clear();
    since = gridMark();
    auto* second = tap (*panel, 1);
    drag (*second);
    second->mouseDoubleClick (mouse (*second, middleOf (*second), 2));
    rightClick (*second);
    flush();
    EXPECT_TRUE (written (since, 0).empty());
    // One warning at least for the drag, the double click and the right click; a gesture that
    // warns more than once still passes.
    EXPECT_GE (log.linesWith ("the block has 9; nothing written").size(), 3u);
    EXPECT_EQ (log.linesWith ("ERROR").size(), 0u);
    auto tapPanel = childOf<TapPanel> (*panel, "tap2Controller");
    ASSERT_NE (tapPanel, nullptr);
    // Tap 2's level would be 12 + 5 = 17, past the last index 8, so its sub-panel has no such
    // control.
    EXPECT_EQ (tapPanel->findChild (juce::Identifier ("levelSliderContainerViewController")), nullptr);
}
