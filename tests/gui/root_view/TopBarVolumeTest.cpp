// The top bar's master volume in the program over a booted simulated unit: a drag of the knob
// writes the volume, sends it, shows the value and opens the assignment popup under the bar's
// right end; the popup's close times on the stepped clock; its toggles send the assignment to
// the unit, and a change the unit reports updates them without being sent back.
#include "TopBarProgram.h"

#include "app/ui/layout/MasterVolumeKnob.h"
#include "app/ui/shell/MasterVolumeAssignmentPopupViewController.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
// Follows the volume and its assignment between knob, model, popup and simulated unit by acting at
// one end and reading the other: mouse events, controller actions or model writes go in, and
// component states and the frames the unit received come out. The helpers look the popup up afresh
// on each call, because it comes and goes while a test runs, and give null, an empty rectangle or
// a default colour when it is not there. Waits have limits counted from the program's start,
// written as the current time plus an allowance. A test has to boot to the top bar before it uses
// them.
struct TopBarVolume : TopBarProgram
{
    // Null while the popup is closed, which the close-time checks rely on, and also before the
    // main view exists.
    std::shared_ptr<MasterVolumeAssignmentPopupViewController> popup() const
    {
        auto main = screenOf<MainViewController> ("mainViewController");
        return main != nullptr ? std::dynamic_pointer_cast<MasterVolumeAssignmentPopupViewController> (
                                     main->findChild ("masterVolumeAssignmentPopupViewController"))
                               : nullptr;
    }

    // A popup that has not loaded its view yet counts as having no components, so the caller gets
    // null.
    std::shared_ptr<juce::Component> popupComponent (const char* name) const
    {
        auto open = popup();
        return open != nullptr && open->isViewLoaded() ? open->getView()->getTree()->findComponent (name) : nullptr;
    }

    juce::Rectangle<int> popupBoundsOf (const char* name) const
    {
        auto component = popupComponent (name);
        return component != nullptr ? program.getWindow()->getLocalArea (component->getParentComponent(), component->getBounds())
                                    : juce::Rectangle<int>();
    }

    // Reads the general settings frames again on each call and keeps those that carry an
    // assignment, so the size of the result is the number of assignment messages.
    std::vector<pb::MasterVolumeAssignmentOptions> assignmentsAtUnit() const
    {
        std::vector<pb::MasterVolumeAssignmentOptions> result;
        for (const auto& frame : unit->framesOfType ((int) velmo::malvor::usb::MalvorMessageType::GeneralSettings))
        {
            const auto message = frame.frame.parsed<pb::GeneralSettingsMessage>();
            if (message.has_master_volume_assignment())
                result.push_back (message.master_volume_assignment());
        }
        return result;
    }

    /** Opens the popup as a knob drag does, and waits until it shows. */
    bool openPopup()
    {
        topBar()->performAction ("volumeDragStart", {});
        // A negative result means the limit passed before the popup had loaded.
        return stepUntil ([&] { return popup() != nullptr && popup()->isViewLoaded(); }, clock.now - start + 2000.0) >= 0.0;
    }

    /** A press, a drag upwards and a release of the left button on the knob, through the window. */
    void dragKnob (int pixelsUp)
    {
        auto* peer = program.getWindow()->getPeer();
        ASSERT_NE (peer, nullptr);
        auto knob = topBar()->getComponent ("masterVolumeKnob");
        ASSERT_NE (knob, nullptr);
        const auto at = centreOf (*knob).toFloat();
        // Each event is stamped one millisecond after the last, so their order is clear however
        // fast they are sent.
        auto time = juce::Time::currentTimeMillis();
        const auto send = [&] (juce::Point<float> p, juce::ModifierKeys buttons) {
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, buttons, juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, time++);
        };
        // A move with no button down comes first, so the press lands on a component the mouse is
        // already over.
        send (at, {});
        send (at, juce::ModifierKeys::leftButtonModifier);
        // Steps of 2 px: dragKnob (40) sends 20 drag events, at 2, 4 and so on up to 40 px above
        // the centre, and the release comes at 40 px too.
        for (int dy = 2; dy <= pixelsUp; dy += 2)
            send (at.translated (0.0f, (float) -dy), juce::ModifierKeys::leftButtonModifier);
        send (at.translated (0.0f, (float) -pixelsUp), {});
        // Delivers the messages the events posted before the caller looks at the outcome; these 20
        // ms are real time, not the stepped clock.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    // A missing label or style gives transparent black, which differs from the opaque 0xff000000
    // of a highlighted label, so it cannot pass for one.
    juce::Colour labelColour (const char* name) const
    {
        auto* node = dynamic_cast<velmo::layout::NodeComponent*> (popupComponent (name).get());
        auto* style = node != nullptr ? node->getComponentStyle() : nullptr;
        return style != nullptr ? style->getColour ("normalTextColour") : juce::Colour();
    }
};

// The volume starts at 0.2, which leaves an upward drag room to raise it within the knob's range
// of 0 to 1.
TEST_F (TopBarVolume, AKnobDragWritesAndSendsTheVolumeShowsTheValueAndOpensThePopup)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    auto volume = subModel ("masterVolume");
    ASSERT_NE (volume, nullptr);
    auto knob = std::dynamic_pointer_cast<layout::MasterVolumeKnob> (bar->getComponent ("masterVolumeKnob"));
    ASSERT_NE (knob, nullptr);
    EXPECT_EQ (boundsOf ("masterVolumeKnob").getWidth(), 28);
    EXPECT_EQ (boundsOf ("masterVolumeKnob").getCentreY(), 24);
    EXPECT_EQ (knob->getMinimum(), 0.0);
    EXPECT_EQ (knob->getMaximum(), 1.0);
    volume->set ("masterVolume", 0.2);
    volume->set ("engaged", true);
    EXPECT_FALSE (knob->isActive());
    // Messages caused by the two writes above get 600 ms to reach the unit, so that the count
    // taken next includes them and a further one comes from the drag.
    stepTo (clock.now - start + 600.0);
    const auto before = volumeMessages().size();

    dragKnob (40);
    EXPECT_GT (static_cast<double> (volume->get ("masterVolume")), 0.2) << "the slider control writes the model";
    EXPECT_TRUE (knob->isActive()) << "a drag disengages the knob, which draws it active";
    EXPECT_TRUE (visible ("masterVolumeLabel"));
    EXPECT_EQ (volumeText(), TopBarViewController::masterVolumeText (static_cast<double> (volume->get ("masterVolume"))));
    ASSERT_TRUE (InProcessProgram::until ([&] {
        stepTo (clock.now - start + 10.0);
        return volumeMessages().size() > before;
    }));
    EXPECT_NEAR (volumeMessages().back().volume(), static_cast<double> (volume->get ("masterVolume")), 1e-6);

    // The popup opens under the bar's right end.
    ASSERT_GE (stepUntil ([&] { return popup() != nullptr && popup()->isViewLoaded(); }, clock.now - start + 1000.0), 0.0);
    // In window coordinates the right edge falls at 783 + 280 = 1063 and the lower one at 46 + 78
    // = 124.
    EXPECT_EQ (popupBoundsOf ("masterVolumeAssignmentPopupView"), juce::Rectangle<int> (783, 46, 280, 78));

    // 400 ms after the release the drag ends and the value goes (no later change holds it).
    EXPECT_GE (stepUntil ([&] { return ! visible ("masterVolumeLabel"); }, clock.now - start + 1000.0), 0.0);
}

// Each close time is bracketed: the popup must still be there shortly before it, and a wait ending
// shortly after it must see it gone.
TEST_F (TopBarVolume, ThePopupClosesAfterAppearingOrAfterTheMouseLeftButNotWhileItIsOver)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    ASSERT_TRUE (openPopup());
    const double opened = clock.now - start;
    stepTo (opened + 1450.0);
    EXPECT_NE (popup(), nullptr) << "still open just before 1.5 s";
    EXPECT_GE (stepUntil ([&] { return popup() == nullptr; }, opened + 1600.0), 0.0) << "closed 1.5 s after appearing";

    ASSERT_TRUE (openPopup());
    // Holding the controller keeps the object alive but not open: popup() asks the main view's
    // children, so it still turns null on closing.
    auto open = popup();
    EXPECT_TRUE (open->performAction ("stopCloseTimer", {})); // the mouse came in
    stepTo (clock.now - start + 3000.0);
    EXPECT_NE (popup(), nullptr) << "never while the mouse stays";
    EXPECT_TRUE (open->performAction ("startCloseTimer", {})); // and left
    const double left = clock.now - start;
    stepTo (left + 950.0);
    EXPECT_NE (popup(), nullptr);
    EXPECT_GE (stepUntil ([&] { return popup() == nullptr; }, left + 1100.0), 0.0) << "closed 1 s after the mouse left";
}

TEST_F (TopBarVolume, AToggleChangedInThePopupIsSentAndOneTheUnitReportsIsNot)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    auto settings = subModel ("deviceSettings");
    ASSERT_NE (settings, nullptr);
    // Known values set before the popup opens, so that it comes up with OUT 1/2 on and the other
    // three off.
    settings->set ("masterVolumeKnobAssignOut12", true);
    settings->set ("masterVolumeKnobAssignOut34", false);
    settings->set ("masterVolumeKnobAssignSend12", false);
    settings->set ("masterVolumeKnobAssignHeadphones", false);
    ASSERT_TRUE (openPopup());
    // Without this the popup would close after 1.5 s of the stepped clock, in the middle of the
    // waits below, and the component lookups would give null.
    popup()->performAction ("stopCloseTimer", {});
    const juce::Colour black (0xff000000), grey (0xff616161);
    EXPECT_EQ (labelColour ("masterVolumeKnobAssignOut12Label"), black);
    EXPECT_EQ (labelColour ("masterVolumeKnobAssignOut34Label"), grey);
    auto out12 = std::dynamic_pointer_cast<juce::Button> (popupComponent ("masterVolumeKnobAssignOut12Button"));
    ASSERT_NE (out12, nullptr);
    EXPECT_TRUE (out12->getToggleState());

    // "OUT 3/4" clicked on: the four as they are, with out34 true, in one message.
    auto out34 = popupComponent ("masterVolumeKnobAssignOut34Button");
    ASSERT_NE (out34, nullptr);
    clickAt (centreOf (*out34));
    EXPECT_TRUE (static_cast<bool> (settings->get ("masterVolumeKnobAssignOut34")));
    EXPECT_EQ (labelColour ("masterVolumeKnobAssignOut34Label"), black);
    ASSERT_TRUE (InProcessProgram::until ([&] {
        stepTo (clock.now - start + 10.0);
        return assignmentsAtUnit().size() >= 1;
    }));
    // The first message already has to carry out34 as true, so an assignment sent by the four
    // writes before the popup opened would show up here.
    const auto sent = assignmentsAtUnit().front();
    EXPECT_TRUE (sent.out12());
    EXPECT_TRUE (sent.out34());
    EXPECT_FALSE (sent.send12());
    EXPECT_FALSE (sent.headphones());

    // The unit reports headphones on: the toggle and its icon follow, nothing goes back.
    settings->set ("masterVolumeKnobAssignHeadphones", true);
    // The report is written straight to the model, and the toggle has to follow without a step of
    // the clock.
    auto headphones = std::dynamic_pointer_cast<juce::Button> (popupComponent ("masterVolumeKnobAssignHeadphonesButton"));
    EXPECT_TRUE (headphones->getToggleState());
    auto* icon = dynamic_cast<velmo::layout::NodeComponent*> (popupComponent ("masterVolumeKnobAssignHeadphonesLabel").get());
    ASSERT_NE (icon, nullptr);
    ASSERT_NE (icon->getComponentStyle(), nullptr);
    EXPECT_EQ (icon->getComponentStyle()->getString ("backgroundImage"), "headphonesN0.svg") << "the style headphonesIconN0";

    // A later click is the next message the unit gets: the report was not echoed.
    clickAt (centreOf (*popupComponent ("masterVolumeKnobAssignSend12Button")));
    ASSERT_TRUE (InProcessProgram::until ([&] {
        stepTo (clock.now - start + 10.0);
        return assignmentsAtUnit().size() >= 2;
    }));
    // Another 200 ms give a surplus message time to arrive, so that two is the final count and not
    // just one passed on the way.
    stepTo (clock.now - start + 200.0);
    const auto all = assignmentsAtUnit();
    ASSERT_EQ (all.size(), 2u);
    EXPECT_TRUE (all[1].send12());
    EXPECT_TRUE (all[1].headphones()) << "the reported value is kept and sent with the user's next change";
}
} // namespace
