/*
 * Starts a whole application around a recording manager and checks what its window, dock and focus
 * handling do. The configuration is one instance for the whole process, so each test installs its
 * own document before it makes the application, some after editing the tree first. The manager
 * notes the start-up steps in the order it is called, and the tests compare that list with the
 * order they expect. The tests need a display and are skipped without one.
 */
#include "Product/Resources/ApplicationResources.h"
#include "app/application/MalvorManager.h"
#include "support/NotificationCounter.h"
#include "support/TestSupport.h"
#include "velmo_application/Application.h"
#include "velmo_application/WindowComponent.h"
#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"

#include <gtest/gtest.h>

using velmo::mvc::Configuration;

namespace
{
/** The configuration read from the embedded catalogue, as the program reads it. */
juce::ValueTree embeddedConfigurationDocument()
{
    // Both lookups are registered before the load below, which asks for configuration.xml by name.
    velmo::application::setResourceLookupFunction (velmo::malvor::getApplicationResource);
    velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
    return velmo::data::Resources::getInstance()->loadValueTree ("configuration.xml", {});
}

// The edit runs on the loaded tree before it becomes the configuration, so the application never
// sees the unedited values. The default is an empty function, which would throw if called, hence
// the check.
void useEmbeddedConfiguration (const std::function<void (juce::ValueTree&)>& change = {})
{
    auto document = embeddedConfigurationDocument();
    if (change)
        change (document);
    Configuration::resetInstance (document);
}

/** Records the start-up steps it sees, and whether the main window was on the desktop then. */
class OrderManager : public velmo::malvor::MalvorManager
{
public:
    OrderManager() { steps.add ("manager"); }

    void willLoadUserInterface() override { steps.add ("loadUserInterface"); }
    WindowState getSavedWindowState() override
    {
        // The suffix is worked out at the moment of the call, so the entry tells whether the state
        // was asked for before or after the window appeared. The empty result stands for a first
        // start with no stored position.
        steps.add ("savedWindowState" + onDesktop());
        return {};
    }
    void saveWindowState (const WindowState& state) override { saved = state.first; }
    void windowAddedToDesktop() override
    {
        // Noted before the base class runs, so this step stands ahead of anything the base call
        // sets off.
        steps.add ("windowAddedToDesktop" + onDesktop());
        MalvorManager::windowAddedToDesktop();
    }
    bool canQuit() override
    {
        ++quitChecks;
        return allowQuit;
    }

    juce::String onDesktop() const
    {
        // There may be no content component yet in the early steps; that counts as not on the
        // desktop.
        auto* root = getContentComponent();
        return root != nullptr && root->getTopLevelComponent()->isOnDesktop() ? " (on desktop)" : "";
    }

    juce::StringArray steps;
    // As a member it counts from the manager's construction, before initialise makes the window,
    // so early notifications are not missed.
    malvor::test::NotificationCounter notifications { getNotificationManager(),
                                                      { didAddApplicationWindowToDesktop,
                                                        velmo::application::WindowDock::renderEnginesInitializedNotification } };
    int quitChecks = 0;
    bool allowQuit = false;
    juce::String saved;
};

using TestApplication = velmo::application::Application<OrderManager>;

bool haveScreen()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}
} // namespace

// A macro, because GTEST_SKIP returns from the function it stands in: inside a helper it would
// leave only the helper and the test would run on.
#define SKIP_WITHOUT_SCREEN()                  \
    if (! haveScreen())                        \
    GTEST_SKIP() << "no screen: run under xvfb-run"


TEST (Application, InitialiseWithTheEmbeddedConfiguration)
{
    SKIP_WITHOUT_SCREEN();
    useEmbeddedConfiguration();
    TestApplication application;
    EXPECT_FALSE (application.moreThanOneInstanceAllowed());
    EXPECT_EQ (application.getApplicationName(), "Pentar Malvor Control");
    EXPECT_EQ (application.getApplicationVersion(), "4.2.0");

    application.initialise ({});
    auto* manager = application.getManager();
    auto* window = application.getWindow();
    ASSERT_NE (window, nullptr);
    // The saved state is asked for while the window is still off the desktop, and the manager
    // hears of the window only once it is there.
    EXPECT_EQ (manager->steps, juce::StringArray ({ "manager", "loadUserInterface", "savedWindowState",
                                                    "windowAddedToDesktop (on desktop)" }));

    // one window notification, and the engine list read from the real peer
    EXPECT_EQ (manager->notifications.count ("didAddApplicationWindowToDesktop"), 1);
    EXPECT_EQ (manager->notifications.count ("renderEnginesInitializedNotification"), 1);
    EXPECT_EQ (window->getDock().getRenderEngineSelector().getEngine(), "Software Renderer");

    EXPECT_EQ (window->getName(), "Pentar Malvor Control");
    // JUCE's button flags are minimise 1, maximise 2 and close 4, so 5 is minimise and close
    // without maximise. The peer's style flags below must show the same choice.
    EXPECT_EQ (window->getTitleBarButtons(), 5);
    EXPECT_FALSE (window->areTitleBarButtonsOnLeft());
    EXPECT_TRUE (window->isUsingNativeTitleBar());
    ASSERT_NE (window->getPeer(), nullptr);
    const auto style = window->getPeer()->getStyleFlags();
    EXPECT_NE (style & juce::ComponentPeer::windowHasMinimiseButton, 0);
    EXPECT_NE (style & juce::ComponentPeer::windowHasCloseButton, 0);
    EXPECT_EQ (style & juce::ComponentPeer::windowHasMaximiseButton, 0);

    // first start: centred at the design size, resizable within the scaled limits
    auto* content = window->getContentComponent();
    EXPECT_EQ (content->getWidth(), 1064);
    EXPECT_EQ (content->getHeight(), 758);
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    EXPECT_EQ (window->getBounds().getCentre(), screen.getCentre());
    auto* constrainer = window->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    // Both limits are about 0.715 of the design size (1064 to 761, 758 to 542), so the smallest
    // window keeps the fixed aspect ratio to within rounding.
    EXPECT_EQ (constrainer->getMinimumWidth(), 761);
    EXPECT_EQ (constrainer->getMinimumHeight(), 542);
    EXPECT_NEAR (constrainer->getFixedAspectRatio(), 1064.0 / 758.0, 1e-9);
    EXPECT_EQ (window->getDock().getSizeSelector().getCurrentSize().name, "Medium");
    EXPECT_EQ (juce::MouseEvent::getDoubleClickTimeout(), 200);

    // a named size is applied as it is, and the viewport scales with it
    window->getDock().getSizeSelector().setSize ({ "X Large", 1.5f }, true);
    // 1064 x 1.5 = 1596 and 758 x 1.5 = 1137.
    EXPECT_EQ (content->getWidth(), 1596);
    EXPECT_EQ (content->getHeight(), 1137);
    auto& viewport = static_cast<velmo::application::WindowDock::WindowComponent*> (content)->getViewport();
    EXPECT_NEAR (velmo::application::getScaleFactorOf (viewport.getTransform()), 1.5f, 0.001f);
    // The viewport keeps its design width and only its transform grows, so what lies inside it is
    // still laid out in design coordinates.
    EXPECT_EQ (viewport.getWidth(), 1064);

    // the close button asks the manager, which refuses here: nothing quits
    window->closeButtonPressed();
    EXPECT_EQ (manager->quitChecks, 1);
    EXPECT_FALSE (juce::MessageManager::getInstance()->hasStopMessageBeenSent());

    application.shutdown();
    // Shutdown lets go of both objects, so the local pointers must not be used from here on.
    EXPECT_EQ (application.getWindow(), nullptr);
    EXPECT_EQ (application.getManager(), nullptr);
}

TEST (Application, WindowThatAddsItselfToTheDesktopGetsNoNotificationFromInitialise)
{
    SKIP_WITHOUT_SCREEN();
    useEmbeddedConfiguration ([] (juce::ValueTree& document)
                              { document.getChildWithName ("window").setProperty ("addToDesktopOnCreation", true, nullptr); });
    TestApplication application;
    application.initialise ({});
    auto* manager = application.getManager();
    // The window is already up when the state is asked for, and the windowAddedToDesktop step is
    // absent. The render engines are still announced once, as that does not depend on this path.
    EXPECT_EQ (manager->steps, juce::StringArray ({ "manager", "loadUserInterface", "savedWindowState (on desktop)" }));
    EXPECT_TRUE (application.getWindow()->isOnDesktop());
    EXPECT_EQ (manager->notifications.count ("didAddApplicationWindowToDesktop"), 0);
    EXPECT_EQ (manager->notifications.count ("renderEnginesInitializedNotification"), 1);
    application.shutdown();
}

TEST (Application, ConfigurationDecidesInstancesAndTitleBar)
{
    SKIP_WITHOUT_SCREEN();
    useEmbeddedConfiguration ([] (juce::ValueTree& document)
                              {
                                  document.setProperty ("multipleInstancesAllowed", true, nullptr);
                                  document.getChildWithName ("window").setProperty ("usesNativeTitleBar", false, nullptr);
                              });
    TestApplication application;
    EXPECT_TRUE (application.moreThanOneInstanceAllowed());
    application.initialise ({});
    auto* window = application.getWindow();
    EXPECT_FALSE (window->isUsingNativeTitleBar());
    // JUCE makes these button components only when it draws the title bar itself; with a native
    // bar they would be null.
    ASSERT_NE (window->getCloseButton(), nullptr);
    ASSERT_NE (window->getMinimiseButton(), nullptr);
    EXPECT_EQ (window->getMaximiseButton(), nullptr);
    // buttons on the right of the title bar
    EXPECT_GT (window->getCloseButton()->getX(), window->getWidth() / 2);
    EXPECT_GT (window->getMinimiseButton()->getX(), window->getWidth() / 2);
    application.shutdown();

    // without a window element: no buttons, on the left
    Configuration::resetInstance (juce::ValueTree ("configuration"));
    // The same application object answered true above, so the setting is read from the current
    // configuration at each call and not kept.
    EXPECT_FALSE (application.moreThanOneInstanceAllowed());
}

TEST (Application, QuitRequestsWithoutManagerAreIgnored)
{
    SKIP_WITHOUT_SCREEN();
    useEmbeddedConfiguration();
    TestApplication application;
    // Initialise is never called here, so these calls arrive with no manager to ask.
    application.systemRequestedQuit();
    application.suspended();
    application.resumed();
    EXPECT_FALSE (application.backButtonPressed());
    EXPECT_FALSE (juce::MessageManager::getInstance()->hasStopMessageBeenSent());
}

TEST (Application, TabWithNothingFocusedMovesOnFromTheDefaultComponent)
{
    SKIP_WITHOUT_SCREEN();
    useEmbeddedConfiguration();
    TestApplication application;
    application.initialise ({});
    auto* window = application.getWindow();
    auto* root = application.getManager()->getContentComponent();
    ASSERT_NE (root, nullptr);

    juce::Component first, second;
    for (auto* c : { &first, &second })
    {
        c->setWantsKeyboardFocus (true);
        root->addAndMakeVisible (*c);
    }
    // With no explicit focus order JUCE sorts by position, top to bottom, so first comes before
    // second.
    first.setBounds (10, 10, 50, 20);
    second.setBounds (10, 40, 50, 20);
    // The window system grants focus in its own time, so the request is repeated while messages
    // run. Without a focused peer the focus checks below would have nothing to go by.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil (
        [&]
        {
            window->toFront (true);
            return window->getPeer() != nullptr && window->getPeer()->isFocused();
        },
        3000));

    const juce::KeyPress tab (juce::KeyPress::tabKey);
    const juce::KeyPress shiftTab (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0);

    juce::Component::unfocusAllComponents();
    EXPECT_TRUE (window->keyPressed (tab)); // the viewport is the default; focus goes on to the next one
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), &first);
    EXPECT_FALSE (window->keyPressed (tab)); // something has focus: not the window's business

    // The last Tab left first focused, and the window acts on Tab only when nothing has focus.
    juce::Component::unfocusAllComponents();
    EXPECT_TRUE (window->keyPressed (shiftTab)); // back from the first one: round to the last
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), &second);

    juce::Component::unfocusAllComponents();
    second.getProperties().set ("ownsNativeFocus", true); // a native view keeps its own focus
    EXPECT_FALSE (window->keyPressed (tab));
    EXPECT_FALSE (window->keyPressed (juce::KeyPress ('a')));

    // Both components live on the stack and root does not own them, so they are detached before
    // shutdown takes the window down.
    root->removeAllChildren();
    application.shutdown();
}
