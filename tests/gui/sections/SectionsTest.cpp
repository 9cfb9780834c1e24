// The sections in the program over a booted simulated unit, with stand-ins for the three
// section screens and for the main view around them: the section shown follows the main
// model's "selectedSection" (an index outside the three changes nothing), a change made while
// the sections are not on screen shows on their next appearance, and the shown section fills
// the main view's drag-and-drop area.
#include "SectionsHost.h"

#include "app/state/MainStateController.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "support/program/InProcessProgram.h"

#include <gtest/gtest.h>

namespace
{
using namespace malvor::test;
using velmo::malvor::common::getMainStateController;

struct Sections : ::testing::Test
{
    Sections()
    {
        SectionsHost::addHostDocuments (documents);
        SectionsHost::addSectionDocuments (documents);
    }

    void SetUp() override
    {
        program.plug ("/dev/hidraw-a");
        program.start();
        ASSERT_TRUE (InProcessProgram::until ([&] { return program.isShowingMainScreen(); }));
        ASSERT_NE (getMainStateController(), nullptr);
        main = getMainStateController()->getMainModel();
        ASSERT_NE (main, nullptr);
    }

    FixtureDocumentFolder documents;
    InProcessProgram program;
    velmo::mvc::ModelNode* main = nullptr;
};

TEST_F (Sections, TheSectionShownFollowsSelectedSectionAndOtherIndicesChangeNothing)
{
    LogCapture log;
    auto sections = SectionsHost::open (*program.getRoot());
    ASSERT_NE (sections, nullptr);
    EXPECT_EQ (sections->getChildCount(), 3u);
    const int initial = (int) main->get ("selectedSection");
    ASSERT_GE (initial, 0);
    ASSERT_LT (initial, 3);
    EXPECT_EQ (SectionsHost::shown (*sections), SectionsHost::sectionNames[initial]) << "shown on its first appearance";

    struct Step
    {
        int section;
        const char* shown;
    };
    const Step steps[] = { { 0, "directoryViewController" }, { 1, "gridViewController" }, { 1, "gridViewController" },
                           { 3, "gridViewController" },      { -1, "gridViewController" }, { 2, "cloudViewController" },
                           { 1, "gridViewController" } };
    for (const auto& step : steps)
    {
        const auto before = sections->getCurrentChild();
        main->set ("selectedSection", step.section);
        EXPECT_EQ (SectionsHost::shown (*sections), step.shown) << step.section;
        if (before != nullptr && before != sections->getCurrentChild())
        {
            EXPECT_FALSE (before->isViewLoaded()) << "the section left is unloaded";
        }
        if (before != nullptr && juce::String (step.shown) == before->getIdentifier().toString())
        {
            EXPECT_EQ (sections->getCurrentChild(), before) << step.section << " keeps the same section";
        }
    }

    // The library's own entry point shows the library.
    getMainStateController()->showDirectory();
    EXPECT_EQ (SectionsHost::shown (*sections), "directoryViewController");
    // The main model itself refuses the two outside the three, and says so; nothing else errs.
    juce::StringArray errors;
    for (const auto& line : log.linesWith ("[ERROR]"))
        if (! line.contains ("ENUM PROPERTY SET TO UNALLOWED VALUE"))
            errors.add (line);
    EXPECT_EQ (log.linesWith ("ENUM PROPERTY SET TO UNALLOWED VALUE").size(), 2);
    EXPECT_TRUE (errors.isEmpty()) << errors.joinIntoString ("\n");
}

TEST_F (Sections, TheShownSectionFillsTheMainViewsDragAndDropArea)
{
    auto sections = SectionsHost::open (*program.getRoot());
    ASSERT_NE (sections, nullptr);
    auto section = sections->getCurrentChild();
    ASSERT_NE (section, nullptr);
    ASSERT_TRUE (section->isViewAttached());
    auto root = section->getView()->getRootNode();
    ASSERT_NE (root, nullptr);

    auto* area = root->getParentComponent() != nullptr ? root->getParentComponent()->getParentComponent() : nullptr;
    ASSERT_NE (area, nullptr);
    EXPECT_EQ (area->getName(), "sectionsDragAndDropView") << "the section lies in the sections' view, inside the drag-and-drop area";
    const auto inWindow = program.getWindow()->getLocalArea (root.get(), root->getLocalBounds());
    EXPECT_EQ (inWindow, juce::Rectangle<int> (0, 48, 1064, 710));
}

TEST_F (Sections, AChangeWhileTheSectionsAreOffScreenShowsOnTheirNextAppearance)
{
    auto sections = SectionsHost::open (*program.getRoot());
    ASSERT_NE (sections, nullptr);
    main->set ("selectedSection", 1);
    ASSERT_EQ (SectionsHost::shown (*sections), "gridViewController");

    sections->unloadView();
    main->set ("selectedSection", 2);
    EXPECT_EQ (SectionsHost::shown (*sections), "(none)");

    sections->loadViewIfNeeded();
    sections->attachView (false);
    EXPECT_EQ (SectionsHost::shown (*sections), "cloudViewController");
    EXPECT_TRUE (sections->getCurrentChild()->isViewAttached());
}
} // namespace
