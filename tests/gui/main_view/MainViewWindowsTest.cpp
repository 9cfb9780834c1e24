// The main view's tool and screen windows in the program over a booted simulated unit: each
// selection property opens its window once, however often its update runs, and the windows
// that follow their property close with it.
#include "gui/root_view/ConnectionScreensSupport.h"

#include "app/state/MainStateController.h"
#include "app/ui/gigview/GigviewHybridModeViewController.h"
#include "app/ui/shell/MainViewController.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
constexpr char tempoType[] = "tempoViewController";
constexpr char captureType[] = "velmoCaptureViewController";

struct MainViewWindows : ConnectionScreensProgram
{
    std::shared_ptr<MainViewController> bootToMain()
    {
        startProgram();
        stepTo (4600);
        program.plug (pathA);
        if (stepUntil ([&] { return mainView() != nullptr; }, 30000) < 0.0)
            return nullptr;
        return mainView();
    }

    std::shared_ptr<MainViewController> mainView() const { return screenOf<MainViewController> ("mainViewController"); }

    static int count (const velmo::mvc::ViewController& parent, const juce::String& name)
    {
        int n = 0;
        for (const auto& child : parent.getChildControllers())
            n += child->getIdentifier().toString() == name ? 1 : 0;
        return n;
    }

};

TEST_F (MainViewWindows, EachSelectionPropertyOpensItsWindowOnce)
{
    auto view = bootToMain();
    ASSERT_NE (view, nullptr);
    auto* model = getMainStateController()->getMainModel();
    auto root = program.getRoot();

    struct Case
    {
        const char* property;
        std::function<void()> updateAgain;
        bool underRoot;
        const char* name;
    };
    const Case cases[] = {
        { "tunerSelected", [&] { view->showTunerWindow(); }, false, "modalView" },
        { "tempoSelected", [&] { view->showTempoWindow(); }, false, tempoType },
        { "velmoCaptureSelected", [&] { view->updateVelmoCaptureVisibility(); }, true, captureType },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.property);
        auto& parent = c.underRoot ? static_cast<velmo::mvc::ViewController&> (*root) : *view;
        model->set (c.property, true);
        EXPECT_EQ (count (parent, c.name), 1);
        c.updateAgain();
        EXPECT_EQ (count (parent, c.name), 1);
        model->set (c.property, false);
        if (auto window = parent.findChild (c.name))
            window->closeSelf (velmo::mvc::ViewController::AllowClosing::AnyLevel);
        ASSERT_TRUE (InProcessProgram::until ([&] { return count (parent, c.name) == 0; }));
    }

    // The capture screen follows its property; the tuner's tool window goes before it opens.
    model->set ("tunerSelected", true);
    ASSERT_EQ (count (*view, "modalView"), 1);
    model->set ("velmoCaptureSelected", true);
    EXPECT_EQ (count (*view, "modalView"), 0) << "the tool window closes at once before the capture screen";
    EXPECT_EQ (count (*root, captureType), 1);
    model->set ("velmoCaptureSelected", false);
    ASSERT_TRUE (InProcessProgram::until ([&] { return count (*root, captureType) == 0; }));

    // The modes configuration (the gig view's own window, over the root) follows its property too.
    const auto modesWindows = [&] {
        int n = 0;
        for (const auto& child : root->getChildControllers())
            n += std::dynamic_pointer_cast<GigviewHybridModeViewController> (child) != nullptr ? 1 : 0;
        return n;
    };
    model->set ("modesConfigurationSelected", true);
    EXPECT_EQ (modesWindows(), 1);
    view->updateModesConfigurationModalVisibility();
    EXPECT_EQ (modesWindows(), 1);
    model->set ("modesConfigurationSelected", false);
    ASSERT_TRUE (InProcessProgram::until ([&] { return modesWindows() == 0; }));

    // The settings window, by the about action and by the notification, is one window.
    view->showAboutPanel();
    EXPECT_EQ (model->getSubModel ("deviceSettingsBrowser")->get ("selectedSettingsSection").toString(), "about");
    program.getManager().getNotificationManager()->sendNotification (velmo::mvc::Notification().setName ("goToSettingsNotification"));
    EXPECT_EQ (count (*root, "modalSettingsViewController"), 1);
}
} // namespace
