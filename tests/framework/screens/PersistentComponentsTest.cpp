// Components kept across view loads: a web view made once and put into each new layout of its
// screen, the builder's refusals (no controller, another class under the id), and the
// components going with the interface they were made in.
#include "ScreensFixture.h"

#include "support/LogCapture.h"
#include "velmo_mvc_controllers/manager/PersistentComponentBuilder.h"
#include "velmo_mvc_controllers/manager/PersistentComponentManager.h"

namespace malvor::test
{
namespace
{
using velmo::layout::WebView;

struct PersistentComponentsTest : ScreensFixture
{
    PersistentComponentsTest()
    {
        addView ("pcBody.xml", R"(<view name="holder" styleName="plain" bounds="x:10px, y:20px, w:300px, h:200px"/>)");
        files.add ("pcScreen.def.xml", R"(<viewController name="pcScreen" layout="pcBody.xml"/>)");
        // Bounds are given as a property for the layout to resolve, not set on the component. With
        // 100% of a 300 by 200 holder the result is 0, 0, 300, 200; the holder's own offset of 10,
        // 20 plays no part.
        builder.configure = [this] (juce::Component& component) {
            ++configured;
            component.getProperties().set ("bounds", "rx:0px, ry:0px, w:100%, h:100%");
        };
        builder.onFirstCreation = [this] (WebView&) { ++created; };
        // This id is the key the component is kept under, and also becomes its name and component
        // ID. containerId names the view of the screen's layout that receives it.
        builder.componentId = "webView";
        builder.styleName = "plain";
        builder.containerId = "holder";
        builder.zOrder = 1;
    }

    velmo::mvc::PersistentComponentManager& kept() { return manager->getPersistentComponentManager(); }

    velmo::mvc::PersistentComponentBuilder builder;
    // Counted apart because the two callbacks run at different times: created once per component,
    // configured on each insertion.
    int configured = 0, created = 0;
};

TEST_F (PersistentComponentsTest, TheWebViewIsMadeOnceAndGoesIntoEachNewLayoutOfItsScreen)
{
    auto screen = makeRoot ("pcScreen.def.xml");
    ASSERT_NE (screen, nullptr);
    // The screen is already loaded and attached here, so the holder exists and the component can
    // go straight into it.
    auto first = builder.build (screen.get(), kept());
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (created, 1);
    EXPECT_EQ (first->getName(), "webView");
    EXPECT_EQ (first->getComponentID(), "webView");
    EXPECT_EQ (first->getProperties()["styleName"].toString(), "plain");
    EXPECT_EQ (first->getParentComponent()->getName(), "holder");
    EXPECT_EQ (first->getBounds(), juce::Rectangle<int> (0, 0, 300, 200));
    EXPECT_EQ (first->getTree(), screen->getView()->getTree());
    EXPECT_NE (first->createKeyboardFocusTraverser(), nullptr) << "focus walks the screen's layout";

    // Unloading takes the component out of the layout tree but leaves it with the manager. That is
    // why the build after the reload returns the same one.
    screen->unloadView();
    EXPECT_EQ (first->getTree(), nullptr);
    EXPECT_EQ (first->createKeyboardFocusTraverser(), nullptr) << "no layout, no focus order of its own";
    screen->loadViewIfNeeded();
    screen->attachView (false);
    // The reloaded layout has a new holder, and the component gets there only through another
    // build call.
    auto again = builder.build (screen.get(), kept());
    EXPECT_EQ (again, first);
    EXPECT_EQ (created, 1) << "set up once";
    EXPECT_EQ (configured, 2) << "configured on every insertion";
    EXPECT_EQ (again->getParentComponent()->getName(), "holder");
    EXPECT_EQ (again->getTree(), screen->getView()->getTree());
    EXPECT_EQ (kept().size(), 1u);

    // Torn down with the interface it was made in.
    manager->unloadUserInterface();
    EXPECT_EQ (kept().size(), 0u);
    EXPECT_EQ (kept().find ("webView"), nullptr);
}

TEST_F (PersistentComponentsTest, NoControllerOrAnotherClassUnderTheIdBuildsNothing)
{
    // A capture of its own, begun here, in which the refusal is looked for.
    LogCapture log;
    EXPECT_EQ (builder.build (nullptr, kept()), nullptr);
    EXPECT_EQ (log.linesWith ("PersistentComponentBuilder for component: webView: viewController is null. Cannot build this component.").size(), 1);
    // Both counters only go up, so a sum of 0 shows that neither callback ran.
    EXPECT_EQ (created + configured, 0);

    auto screen = makeRoot ("pcScreen.def.xml");
    ASSERT_NE (screen, nullptr);
    // The refused request must not occupy the id either; the next call still reports the button as
    // new.
    EXPECT_EQ (kept().getPersistentComponent<FixtureButton> (screen.get(), "webView", "plain", nullptr, nullptr).first, nullptr)
        << "nothing without the interface's animations";
    auto* animations = &manager->getLayoutFactory()->getAnimationManager();
    // This puts a button under the id that the builder wants for its web view.
    auto [button, isNew] = kept().getPersistentComponent<FixtureButton> (screen.get(), "webView", "plain", animations, nullptr);
    ASSERT_NE (button, nullptr);
    EXPECT_TRUE (isNew);
    // The kept component is of another class, so the builder gives up. It neither replaces the
    // button nor inserts it into the screen, and its callbacks stay unused.
    EXPECT_EQ (builder.build (screen.get(), kept()), nullptr);
    EXPECT_FALSE (screen->getView()->hasComponent ("webView"));
    EXPECT_EQ (created + configured, 0);
}
} // namespace
} // namespace malvor::test
