// The application shortcuts of a unit's main state controller with their two conditions, its
// two user settings across a restart, and tap tempo.
#include "MainControllerFixture.h"

#include "app/core/ApplicationSettings.h"
#include "app/core/SettingsService.h"
#include "app/state/ITempoStateController.h"
#include "app/state/TempoStateController.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"
#include "velmo_mvc_controllers/shortcuts/KeyboardShortcutsManager.h"

using namespace malvor::test;
using namespace velmo::malvor;

namespace
{
// Runs a connected unit's main state controller through its shortcut table, key presses, stored
// settings and tap tempo. Each test calls connectUnit() first, since the controller registers its
// shortcuts and loads its settings on connection; disconnecting the device undoes the former and
// saves the latter. The tests act through key presses, model properties or direct calls, then read
// the result back from the controller, the model or the settings file. Time is supplied by the
// tests, as a fake clock for the throttle and explicit timestamps for the taps.
class ShortcutsSettingsTempoTest : public MainControllerFixture
{
protected:
    // Gives null when no entry has the identifier, which serves both the check that a shortcut
    // exists and the check that it is gone after the disconnect.
    const velmo::mvc::KeyboardShortcut* registered (const juce::String& identifier)
    {
        for (const auto& s : manager.getKeyboardShortcutsManager()->getShortcuts())
            if (s.identifier == identifier)
                return &s;
        return nullptr;
    }

    // Looked up afresh on each call, because the restart test shuts the services down and
    // initialises them again; a pointer kept across that would belong to the old service.
    juce::PropertiesFile* settingsFile()
    {
        return ServiceProvider::getInstance()->getSettingsService()->getApplicationSettings()->getUserSettingsFile();
    }

    // JUCE maps this to Command on macOS and to Ctrl on other platforms, so the expected masks
    // hold on both.
    static constexpr int command = juce::ModifierKeys::commandModifier;
    static constexpr int alt = juce::ModifierKeys::altModifier;
};

TEST_F (ShortcutsSettingsTempoTest, TheFourShortcutsRegisterWithTheirGroupsAndThrottleGroup)
{
    auto* main = connectUnit();
    ASSERT_NE (main, nullptr);
    using Groups = std::vector<juce::String>;
    // The tuner list lacks "allowShortcutInTextEditor"; the tuner and tap tempo shortcuts are both
    // checked against it.
    const Groups sections { "global", "blockingModal", "allowShortcutInTextEditor" }, tuner { "global", "blockingModal" };
    struct Case
    {
        const char* id;
        const char* name;
        int key, modifiers;
        Groups groups;
        const char* throttle;
    };
    for (const auto& c : { Case { "showGrid", "Show Grid", '1', command, sections, "section" },
                           Case { "showDirectory", "Show Directory", '2', command, sections, "section" },
                           Case { "showTuner", "Show Tuner", 't', command, tuner, "section" },
                           Case { "tapTempo", "Tap Tempo", 't', alt, tuner, "" } })
    {
        SCOPED_TRACE (c.id);
        const auto* s = registered (c.id);
        // Stops the whole test at a missing shortcut, as the lines below dereference the pointer.
        ASSERT_NE (s, nullptr);
        EXPECT_EQ (s->displayName, c.name);
        EXPECT_EQ (s->keyCode, c.key);
        EXPECT_EQ (s->modifiers, c.modifiers);
        EXPECT_EQ (s->groups, c.groups);
        EXPECT_EQ (s->throttleKey, c.throttle);
        EXPECT_EQ (s->ownerId, main->getObjectId());
    }

    device()->disconnect();
    EXPECT_EQ (registered ("showGrid"), nullptr) << "the controller's shortcuts go with it";
}

TEST_F (ShortcutsSettingsTempoTest, ShortcutsActUnlessADragOrTheCaptureWizardHoldsThem)
{
    auto* main = connectUnit();
    ASSERT_NE (main, nullptr);
    // The main view applies "global"; presses are a second apart, past the section throttle.
    sendShortcutGroup ("shortcutGroupApply", "global");
    // The clock advances per reading, not per press: the first reading gives 1000, the second
    // 2000. The lambda is mutable so that it can keep its own count.
    manager.getKeyboardShortcutsManager()->setClock ([now = 0.0]() mutable { return now += 1000.0; });

    // Starts from section 0 so that the press of '1' has to change something to reach section 1.
    main->selectSection (0);
    EXPECT_TRUE (press ('1', command));
    EXPECT_EQ (main->getSelectedSection(), 1);
    const auto tuners = mark (Type::ShowTuner);
    EXPECT_TRUE (press ('t', command));
    EXPECT_TRUE (main->isTunerSelected());
    EXPECT_EQ (mark (Type::ShowTuner), tuners) << "the shortcut writes the property only";

    mainModel().set ("dragAndDropActive", true);
    // The press still counts as handled during a drag; only its effect is withheld, so the section
    // stays at 1.
    EXPECT_TRUE (press ('2', command)) << "consumed";
    EXPECT_EQ (main->getSelectedSection(), 1);
    mainModel().set ("dragAndDropActive", false);

    main->setVelmoCaptureSelected (true, false);
    press ('2', command);
    EXPECT_EQ (main->getSelectedSection(), 1) << "the capture wizard holds every shortcut";
    main->setVelmoCaptureSelected (false, false);
    // The same key now moves to section 0, which shows that the hold, not the key, kept the
    // section at 1 before.
    EXPECT_TRUE (press ('2', command));
    EXPECT_EQ (main->getSelectedSection(), 0);
}

TEST_F (ShortcutsSettingsTempoTest, TheTwoSettingsSurviveARestartAndAFirstRunReadsFalse)
{
    ASSERT_NE (connectUnit(), nullptr);
    EXPECT_FALSE (mainModel().get<bool> ("gigviewLinkedOnDevice")) << "first run: the file lacks the setting";

    mainModel().set ("gigviewLinkedOnDevice", true);
    mainModel().getSubModel ("tuner")->set ("liveTunerVisible", true);
    device()->disconnect(); // the controller saves its settings as it goes
    // The fallback is false, so true can only come from a value stored in the file.
    ASSERT_TRUE (settingsFile()->getBoolValue (common::MainStateController::liveTunerSettingKey, false));
    // Copies the file's path before the shutdown, to compare it with the one the new service
    // opens.
    const auto file = settingsFile()->getFile();

    // A restart: the services and the application state come up afresh over the same file.
    application.reset();
    ServiceProvider::getInstance()->shutdown();
    backend.unplug (pathA);
    ServiceProvider::getInstance()->initialize (manager);
    // The fresh model starts at false, so the true read after reconnecting must have been loaded
    // from the settings.
    EXPECT_FALSE (models().getMainModel()->getSubModel ("tuner")->get<bool> ("liveTunerVisible"));

    ASSERT_NE (connectUnit(), nullptr);
    EXPECT_EQ (settingsFile()->getFile(), file);
    EXPECT_TRUE (mainModel().get<bool> ("gigviewLinkedOnDevice"));
    EXPECT_TRUE (mainModel().getSubModel ("tuner")->get<bool> ("liveTunerVisible"));
}

TEST_F (ShortcutsSettingsTempoTest, TapsHalfASecondApartGive120WithinTheTempoRange)
{
    auto* main = connectUnit();
    ASSERT_NE (main, nullptr);
    auto* tempo = dynamic_cast<common::TempoStateController*> (main->getTempoStateController());
    ASSERT_NE (tempo, nullptr);
    auto* model = tempo->getTempoModel();

    EXPECT_EQ (tempo->getTapTempoRange(), juce::Range<float> (40.0f, 240.0f));
    model->set ("tapTempo", 119.7);
    // The fraction is cut off, not rounded: 119.7 reads as 119, while the model keeps 119.7.
    EXPECT_EQ (tempo->getTapTempo(), 119);

    // Times are in milliseconds and passed in, so intervals are exact without waiting: 60,000 /
    // 500 = 120 bpm.
    const juce::int64 t0 = 1'000'000;
    tempo->registerTapAt (t0);
    EXPECT_DOUBLE_EQ (model->get<double> ("tapTempo"), 119.7) << "a single tap changes nothing";
    tempo->registerTapAt (t0 + 500);
    EXPECT_DOUBLE_EQ (model->get<double> ("tapTempo"), 120.0);
    for (int i = 2; i < 8; ++i)
        tempo->registerTapAt (t0 + 500 * i);
    EXPECT_NEAR (model->get<double> ("tapTempo"), 120.0, 1e-5) << "the weights are floats";

    // A marker value that none of the following intervals would yield, so an unwanted write shows
    // up.
    model->set ("tapTempo", 100.0);
    // The last tap was at t0 + 3500 and this one is at t0 + 6500; a gap of 3000 ms would be 20
    // bpm, below the range's 40.
    tempo->registerTapAt (t0 + 500 * 8 + 2500); // after a pause: a new series
    tempo->registerTapAt (t0 + 500 * 8 + 2505); // 5 ms later: a new series again, not 12,000 bpm
    EXPECT_DOUBLE_EQ (model->get<double> ("tapTempo"), 100.0);
    // Measured from the tap at 2505, the gap is 250 ms, and 60,000 / 250 = 240. Had the tap at
    // 2500 stayed in the series, the result would be lower.
    tempo->registerTapAt (t0 + 500 * 8 + 2505 + 250); // 240 bpm, the top of the range
    EXPECT_DOUBLE_EQ (model->get<double> ("tapTempo"), 240.0);

    sendShortcutGroup ("shortcutGroupApply", "global"); // the main view shows
    EXPECT_TRUE (press ('t', alt)) << "option-T taps";
}
} // namespace
