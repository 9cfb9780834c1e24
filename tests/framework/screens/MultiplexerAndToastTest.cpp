/*
 * Covers a controller that shows one of several pages at a time, and the queue behind toast
 * messages. Pages are made when first selected and then reused; leaving one unloads its view,
 * either at once or when a fade has ended. The toast test sends messages through a controller,
 * listens to the notifications this causes and then takes the queue apart from its oldest entry.
 * Both parts check the order of events as much as the end state.
 */
#include "ScreensFixture.h"

#include "velmo_mvc/mvc/notifications/ToastMessageBuilder.h"
#include "velmo_mvc/mvc/notifications/ToastMessageManager.h"

namespace malvor::test
{
namespace
{
using velmo::mvc::MultiplexerViewController;
using velmo::mvc::ViewController;

struct MultiplexerAndToastTest : ScreensFixture
{
    // The settings text goes unchanged into the opening tag, so a test can switch animation on or
    // off without repeating the document. The result is null if the root is not a multiplexer.
    std::shared_ptr<MultiplexerViewController> makeMultiplexer (const juce::String& file, const juce::String& settings)
    {
        addView ("mxBody.xml", R"(<view name="pageHost" styleName="plain"/>)");
        addView ("mxPage.xml", R"(<view name="pageBody" styleName="plain"/>)");
        files.add ("mxPage.def.xml", R"(<viewController name="page" layout="mxPage.xml"/>)");
        // The build attribute names the build that is not running: in a standalone build it says
        // "plugin". The factory then skips this definition, which gives the tests a page that
        // exists in the document but can't be made.
        files.add ("mxOther.def.xml", "<viewController name=\"elsewhere\" layout=\"mxPage.xml\" build=\"" + otherBuild() + "\"/>");
        // The three places differ on purpose: index 0 is dropped on unload, index 1 is kept
        // through keepInMemory, and index 2 is the one the factory skips.
        files.add (file, R"(<multiplexerViewController name="pages" layout="mxBody.xml" )" + settings + R"(>
            <multiplexedChildren>
              <child definition="mxPage.def.xml" name="first"/>
              <child definition="mxPage.def.xml" name="second" keepInMemory="true"/>
              <child definition="mxOther.def.xml"/>
            </multiplexedChildren>
          </multiplexerViewController>)");
        return std::dynamic_pointer_cast<MultiplexerViewController> (makeRoot (file));
    }
};

TEST_F (MultiplexerAndToastTest, PagesAreMadeOnceCachedAndDroppedOnUnloadUnlessKept)
{
    auto pages = makeMultiplexer ("mxPlain.def.xml", R"(animated="false")");
    ASSERT_NE (pages, nullptr);
    // This counts the places in the definition, not the controllers made, so it is 3 before any
    // page has been selected.
    ASSERT_EQ (pages->getChildCount(), 3u);

    // Index 1 goes first so that the child list shows the order of creation, "second,first", and
    // not the order of the definition.
    pages->setSelectedIndex (1);
    auto second = pages->getCurrentChild();
    pages->setSelectedIndex (0);
    auto first = pages->getCurrentChild();
    pages->setSelectedIndex (1);
    EXPECT_EQ (pages->getCurrentChild(), second);
    EXPECT_EQ (identifiers (pages->getChildren()).joinIntoString (","), "second,first");
    EXPECT_TRUE (second->isViewAttached());
    // Without animation the page left behind loses its view during the switch itself, but its
    // controller stays cached.
    EXPECT_FALSE (first->isViewLoaded());

    // A page the factory does not make: nothing added, nothing cached, nothing selected.
    pages->setSelectedIndex (2);
    EXPECT_FALSE (pages->isCached (2));
    EXPECT_EQ (pages->getChildren().size(), 2u);
    EXPECT_EQ (pages->getSelectedIndex(), 1u);
    EXPECT_EQ (pages->getCurrentChild(), second);

    // Unloading the multiplexer drops "first" and keeps "second". The selection is cleared even
    // for the kept page, so it has to be selected again after the next load.
    pages->unloadView();
    EXPECT_EQ (identifiers (pages->getChildren()).joinIntoString (","), "second");
    EXPECT_TRUE (pages->isCached (1));
    EXPECT_EQ (pages->getSelectedIndex(), MultiplexerViewController::noSelection);

    pages->loadViewIfNeeded();
    pages->attachView (false);
    pages->setSelectedIndex (1);
    EXPECT_TRUE (second->isViewAttached());
}

TEST_F (MultiplexerAndToastTest, APageWhoseDefinitionIsMissingKeepsItsPlaceAndTheLaterPagesTheirs)
{
    addView ("mxBody.xml", R"(<view name="pageHost" styleName="plain"/>)");
    addView ("mxPage.xml", R"(<view name="pageBody" styleName="plain"/>)");
    files.add ("mxPage.def.xml", R"(<viewController name="page" layout="mxPage.xml"/>)");
    // Index 0 names a file that does not exist and index 1 names none. Both still take up a place;
    // if they were left out, "third" would slide from index 2 to index 0 and callers' indices
    // would point to the wrong pages.
    files.add ("mxGaps.def.xml", R"(<multiplexerViewController name="pages" layout="mxBody.xml" animated="false">
            <multiplexedChildren>
              <child definition="mxNowhere.def.xml"/>
              <child definition=""/>
              <child definition="mxPage.def.xml" name="third"/>
            </multiplexedChildren>
          </multiplexerViewController>)");
    auto pages = std::dynamic_pointer_cast<MultiplexerViewController> (makeRoot ("mxGaps.def.xml"));
    ASSERT_NE (pages, nullptr);
    EXPECT_EQ (pages->getChildCount(), 3u);
    pages->setSelectedIndex (0);
    EXPECT_EQ (pages->getCurrentChild(), nullptr) << "an empty place selects nothing";
    pages->setSelectedIndex (2);
    ASSERT_NE (pages->getCurrentChild(), nullptr);
    EXPECT_EQ (pages->getCurrentChild()->getIdentifier().toString(), "third");
}

TEST_F (MultiplexerAndToastTest, AnimatedSwitchFadesTheNewPageInAndUnloadsTheOldOneWhenItsFadeEnds)
{
    auto pages = makeMultiplexer ("mxFade.def.xml", R"(animated="true" animationDuration="200")");
    ASSERT_NE (pages, nullptr);
    pages->setSelectedIndex (0);
    auto first = pages->getCurrentChild();
    ASSERT_TRUE (first->isViewAttached());

    pages->setSelectedIndex (1);
    auto second = pages->getCurrentChild();
    ASSERT_TRUE (second->isViewAttached());
    // The new page starts fully transparent, and the old one must keep its view for as long as the
    // fade shows it.
    EXPECT_EQ (second->getView()->getRootNode()->getAlpha(), 0.0f);
    EXPECT_TRUE (first->isViewLoaded());

    // The test ends the fade itself; no wall clock takes part.
    auto* layer = pages->getAnimationLayer();
    ASSERT_NE (layer, nullptr);
    ASSERT_TRUE (layer->hasAnimation ("transitionBetweenChildren"));
    // Finishing the animation by name also runs what follows it, and that step is what unloads the
    // old page.
    layer->finishAnimation ("transitionBetweenChildren");
    EXPECT_FALSE (first->isViewLoaded());
    EXPECT_TRUE (second->isViewAttached());
}

TEST_F (MultiplexerAndToastTest, AToastReplacesQueuedOnesOfItsTitleAfterTheirClear)
{
    auto controller = makeController ("toaster", {});
    auto* toasts = manager->getToastMessageManager();
    ASSERT_NE (toasts, nullptr);

    // Both observers write into one list, so it records the order of the notifications. The clear
    // carries the title it applies to as its data.
    juce::StringArray heard;
    velmo::mvc::NotificationObserver cleared (controller.get());
    cleared.forNotification ("clearToastMessagesNotification")
        .setCallback ([&heard] (const velmo::mvc::NotificationManager&, const juce::var& data) { heard.add ("clear:" + data.toString()); });
    controller->addNotificationObserver (cleared);
    velmo::mvc::NotificationObserver added (controller.get());
    added.forNotification ("newToastMessageAvailableNotification")
        .setCallback ([&heard] (const velmo::mvc::NotificationManager&, const juce::var&) { heard.add ("new"); });
    controller->addNotificationObserver (added);

    velmo::mvc::ToastMessageBuilder older;
    older.withTitle ("x").withMessage ("older");
    controller->showToast (older);
    velmo::mvc::ToastMessageBuilder other;
    other.withTitle ("y").withMessage ("other").warning();
    controller->showToast (other);
    // Drops what the first two toasts reported, so that only the third one's notifications are
    // compared.
    heard.clear();
    velmo::mvc::ToastMessageBuilder newer;
    newer.withTitle ("x").withMessage ("newer").critical();
    // The queue holds x:older and y:other. The new x first clears its own title, leaving y:other,
    // and is then added at the end. That gives two entries with y in front, so a replacement does
    // not inherit the old place.
    controller->showToast (newer);
    EXPECT_EQ (heard.joinIntoString (","), "clear:x,new");
    ASSERT_EQ (toasts->getNumToastMessages(), 2u);
    auto next = toasts->takeNextToastMessage();
    EXPECT_EQ (next->getIdentifier(), "y");
    // A warning has level 1, and the critical toast taken next has level 2.
    EXPECT_EQ (next->getLevel(), 1);
    next = toasts->takeNextToastMessage();
    EXPECT_EQ (next->getMessage(), "newer");
    EXPECT_EQ (next->getLevel(), 2);
    EXPECT_EQ (toasts->takeNextToastMessage(), nullptr);

    // Nothing without a title or a message; the clear is told even with an empty queue.
    heard.clear();
    velmo::mvc::ToastMessageBuilder untitled, empty;
    untitled.withMessage ("text");
    empty.withTitle ("z");
    // Neither toast may cause a notification. The one entry heard comes from clearToasts, whose
    // data is empty because it is not limited to a title.
    controller->showToast (untitled);
    controller->showToast (empty);
    controller->clearToasts();
    EXPECT_EQ (heard.joinIntoString (","), "clear:");
    EXPECT_EQ (toasts->getNumToastMessages(), 0u);

    // Actions: the second only with a first.
    velmo::mvc::ToastMessageBuilder withAction;
    // A message without a title is enough for build() to succeed, although showToast announced
    // nothing for such a toast above.
    withAction.withMessage ("m").withAction ({ "Open", "settingsCloseOff.svg", [] {} });
    auto built = withAction.build();
    ASSERT_TRUE (built.has_value());
    EXPECT_TRUE (built->hasFirstAction());
    EXPECT_EQ (built->getFirstActionIcon(), "settingsCloseOff.svg");
    EXPECT_FALSE (built->hasSecondAction());
}
} // namespace
} // namespace malvor::test
