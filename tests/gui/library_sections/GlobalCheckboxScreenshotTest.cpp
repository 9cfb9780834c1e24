// The select-all checkbox of a library section in the program over a simulated unit, on the
// desktop under the X display: a stand-in section with ten cells on the root, its checkbox
// in the header container; the partial box and "1 selected" for two entries of which one is an
// empty slot; the empty box and "Select All" under the pointer with nothing selected; and a
// click through the window's hit-testing that does nothing while the cloud folders refresh
// and selects every cell after. With MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectorySectionViewControllerBase.h"
#include "app/ui/directory/GlobalCheckboxViewController.h"
#include "SectionScreenshot.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "gui/root_view/ScreenPictures.h"
#include "gui/shell/XDisplay.h"
#include "support/FixtureDocumentFolder.h"
#include "support/program/InProcessProgram.h"
#include "support/TestSupport.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc_controllers/controllers/ViewControllerCreator.h"

#include <gtest/gtest.h>

namespace malvor::test
{
/** Ten saved presets, one list. */
class CheckboxHostSection final : public velmo::malvor::common::DirectorySectionViewControllerBase
{
public:
    using DirectorySectionViewControllerBase::DirectorySectionViewControllerBase;

    juce::StringArray getObservedItemProperties() override { return { "name" }; }
    juce::String getSortModePropertyName() override { return "sortModePresetsNoBanks"; }
    Items getItemModels() override
    {
        if (items.empty())
            for (int i = 0; i < 10; ++i)
            {
                auto item = velmo::mvc::ModelFactory::getInstance()->createModel ("presetModel.xml");
                item->set ("name", "Preset " + juce::String (i));
                item->set ("isSaved", true);
                items.push_back (item);
            }
        return items;
    }
    std::shared_ptr<velmo::mvc::ModelNode> getCurrentFolder() override { return nullptr; }
    velmo::malvor::common::IFileTypeInfoProvider* getDirectoryQueries() override { return nullptr; }
    size_t getNumSections (velmo::layout::NavigationList&) override { return cellModels.empty() ? 0 : 1; }
    size_t getNumRows (velmo::layout::NavigationList&, size_t) override { return cellModels.size(); }

    Items items;
};

constexpr char checkboxHostSectionType[] = "checkboxHostSectionViewController";
} // namespace malvor::test

template struct velmo::mvc::ViewControllerCreator<malvor::test::checkboxHostSectionType, malvor::test::CheckboxHostSection>;

namespace
{
using namespace malvor::test;
using velmo::malvor::common::GlobalCheckboxViewController;

bool isGreen (juce::Colour c) { return c.getGreen() > 180 && c.getRed() < 140 && c.getBlue() < 170; }
bool isGrey (juce::Colour c)
{
    return c.getRed() > 75 && std::abs ((int) c.getRed() - (int) c.getGreen()) < 12 && std::abs ((int) c.getRed() - (int) c.getBlue()) < 12;
}

struct GlobalCheckboxScreenshot : ::testing::Test
{
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        documents.add ("checkboxHostViewController.xml", R"(
            <checkboxHostSectionViewController name="checkboxHostViewController" layout="checkboxHostView.xml" view="applicationView">
              <children><child definition="directoryGlobalCheckboxViewController.xml"/></children>
            </checkboxHostSectionViewController>)");
        documents.add ("checkboxHostView.xml", R"(
            <layout><view name="checkboxHostView" styleName="N34View" bounds="rx:0px, ry:0px, w:100%, h:100%"><subviews>
              <view name="checkboxView" styleName="N34View" bounds="rx:100px, ry:100px, w:200px, h:40px"/>
              <directoryEntryBrowser name="directoryEntryBrowserNoBanks" styleName="directoryEntryBrowser" collapsable="false"
                                     bounds="rx:100px, ry:160px, w:400px, h:400px"/>
            </subviews></view></layout>)");

        program.plug ("/dev/hidraw-a");
        program.start();
        program.getWindow()->toFront (false);
        ASSERT_TRUE (InProcessProgram::until ([&] { return program.isShowingMainScreen(); }));
        ASSERT_TRUE (InProcessProgram::until ([&] { return (id = x.findWindow ("Pentar Malvor Control", (int) getpid())).has_value(); }));

        program.hideScreensUnderModals();
        auto made = program.getRoot()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition ("checkboxHostViewController.xml").attachedToRoot().asModal());
        section = std::dynamic_pointer_cast<CheckboxHostSection> (made);
        ASSERT_NE (section, nullptr);
        box = std::dynamic_pointer_cast<GlobalCheckboxViewController> (section->findDescendant ("globalCheckboxViewController"));
        ASSERT_NE (box, nullptr);
        ASSERT_TRUE (InProcessProgram::until ([&] { return box->isViewAttached(); }));
        selection = velmo::malvor::common::DirectorySectionViewControllerBase::getDirectoryBrowserSelectedPaths();
        ASSERT_NE (selection, nullptr);
        selection->clearListItems (nullptr);
    }

    /** The window as the display shows it, once the paint has reached the screen. */
    juce::Image grab()
    {
        return id.has_value() ? x.grabSettled (*id) : juce::Image();
    }

    /** A component's area in the window's picture. */
    juce::Rectangle<int> inWindow (const char* name) const
    {
        auto component = box->getComponent (name);
        return component != nullptr ? program.getWindow()->getLocalArea (component.get(), component->getLocalBounds()) : juce::Rectangle<int>();
    }

    bool shown (const char* name) const
    {
        auto component = box->getComponent (name);
        return component != nullptr && component->isVisible();
    }

    juce::String labelText() const
    {
        auto label = std::dynamic_pointer_cast<velmo::layout::TextLabel> (box->getComponent ("numSelectedLabel"));
        return label != nullptr ? label->getText() : juce::String ("?");
    }

    /** A press on the trigger zone where the window's own hit-testing puts it. */
    void pressOnTriggerZone() { ASSERT_TRUE (pressWhereTheWindowHits (*program.getWindow(), inWindow ("mouseTriggerZone").getCentre())); }

    XDisplay x;
    std::optional<XDisplay::WindowId> id;
    FixtureDocumentFolder documents;
    InProcessProgram program;
    std::shared_ptr<CheckboxHostSection> section;
    std::shared_ptr<GlobalCheckboxViewController> box;
    std::shared_ptr<velmo::mvc::ListModelNode> selection;
};

TEST_F (GlobalCheckboxScreenshot, IconsLabelsHoverAndClicksAsTheWindowShowsThem)
{
    EXPECT_EQ (box->totalItemCount, 10);
    const auto boxArea = inWindow ("someItemsSelectedIcon");
    EXPECT_EQ (boxArea, juce::Rectangle<int> (108, 112, 16, 16)) << "16 x 16 at x 8 of the header, centred";
    EXPECT_EQ (inWindow ("numSelectedLabel").getX(), 134);
    EXPECT_EQ (inWindow ("mouseTriggerZone"), juce::Rectangle<int> (100, 100, 150, 40));

    // Two entries, one an empty slot: the partial box and "1 selected".
    using Base = velmo::malvor::common::DirectorySectionViewControllerBase;
    selection->addListItem (Base::makeSelectionEntry ({ 0, 1 }, false), nullptr);
    selection->addListItem (Base::makeSelectionEntry ({ 0, 2 }, true), nullptr);
    ASSERT_TRUE (InProcessProgram::until ([&] { return shown ("someItemsSelectedIcon"); }));
    EXPECT_FALSE (shown ("allItemsSelectedIcon"));
    EXPECT_FALSE (shown ("noItemsSelectedIcon"));
    EXPECT_EQ (labelText(), "1 selected");
    auto picture = grab();
    keepPicture (picture, "globalCheckboxPartial.png");
    EXPECT_GT (areaIn (picture, boxArea, isGreen).getWidth(), 10) << "the partial box is green";
    EXPECT_FALSE (areaIn (picture, inWindow ("numSelectedLabel"), isGrey).isEmpty()) << "the count is written";

    // Nothing selected, the pointer over the box: the empty box and "Select All".
    selection->clearListItems (nullptr);
    juce::Desktop::setMousePosition (program.getWindow()->localPointToGlobal (inWindow ("mouseTriggerZone").getCentre()));
    const bool hovered = InProcessProgram::until ([&] { return shown ("noItemsSelectedIcon"); }, 3000);
    if (hovered)
    {
        EXPECT_TRUE (shown ("selectAllLabel"));
        EXPECT_FALSE (shown ("numSelectedLabel"));
        picture = grab();
        keepPicture (picture, "globalCheckboxHover.png");
        EXPECT_GT (areaIn (picture, boxArea, isGrey).getWidth(), 10) << "the empty box is grey";
        EXPECT_TRUE (areaIn (picture, boxArea, isGreen).isEmpty());
    }
    else
    {
        ADD_FAILURE() << "the pointer moved over the box did not reach it";
    }

    // While the cloud folders refresh a click there reaches something else and selects nothing.
    const auto post = [this] (const char* name)
    {
        program.getManager().getNotificationManager()->sendNotification (velmo::mvc::Notification().setName (name));
        drainMessageQueue();
    };
    post ("willUpdateCloudFoldersNotification");
    pressOnTriggerZone();
    EXPECT_EQ (selection->getNumItems(), 0);
    post ("cloudFoldersUpdatedNotification");
    pressOnTriggerZone();
    EXPECT_EQ (selection->getNumItems(), 10) << "the section selects every cell";
    ASSERT_TRUE (InProcessProgram::until ([&] { return shown ("allItemsSelectedIcon"); }));
    EXPECT_EQ (labelText(), "10 selected");
    picture = grab();
    keepPicture (picture, "globalCheckboxAll.png");
    EXPECT_GT (areaIn (picture, boxArea, isGreen).getWidth(), 10);
}
} // namespace
