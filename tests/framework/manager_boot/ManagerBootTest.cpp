// The Manager boots the hand-written interface of fixtures/ inside a window's content:
// the root controller from "applicationViewController.xml", its view model as "root" under
// "viewModel", the shortcut group of its view, the focus manager and the shared tooltip
// window; reload and unload; roots that cannot be made; skins without a tooltip style.
#include "BootFixtures.h"
#include "DesktopFixture.h"

#include "support/HookManager.h"
#include "support/InPlaceRewrite.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include "velmo_layout/TooltipWindow.h"
#include "velmo_layout/ViewModel.h"
#include "velmo_mvc/mvc/collections/DynamicModelNode.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"
#include "velmo_mvc_controllers/focus/FocusManager.h"
#include "velmo_mvc_controllers/manager/Manager.h"
#include "velmo_mvc_controllers/shortcuts/KeyboardShortcutsManager.h"

using namespace malvor::test;

namespace
{
// Gives each test the fixture interface, a window to load it into and a log capture. Tests call
// boot() themselves, so they can change the configuration or the search folders first.
class ManagerBootTest : public DesktopFixture
{
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        if (IsSkipped())
            return;
        fixtures = std::make_unique<BootFixtures>();
        BootFixtures::configure();
    }

    void TearDown() override
    {
        // The manager has to go while the configuration and the fixture folder are still in place,
        // and before the window leaves the desktop.
        manager.reset();
        fixtures.reset();
        DesktopFixture::TearDown();
    }

    // Builds a manager and loads the model before the interface. The new manager is constructed
    // before the assignment destroys an old one, so a test that boots repeatedly unloads the
    // interface in between.
    HookManager& boot()
    {
        manager = std::make_unique<HookManager>();
        manager->loadApplicationModel();
        manager->loadUserInterface (nullptr, nullptr, content);
        return *manager;
    }

    /** What the application model's "viewModel" node holds under "root". */
    std::shared_ptr<velmo::mvc::ModelNode> publishedRoot() const
    {
        // A missing "viewModel" node and a node without "root" both come back as null, so callers
        // cannot tell them apart.
        auto node = manager->getApplicationModel()->getSubModel<velmo::mvc::DynamicModelNode> ("viewModel");
        return node != nullptr ? node->getSubModel ("root") : nullptr;
    }

    std::unique_ptr<BootFixtures> fixtures;
    std::unique_ptr<HookManager> manager;
    LogCapture log;
};
} // namespace

TEST_F (ManagerBootTest, TheRootDefinitionBootsAndReloadsIntoTheContent)
{
    auto& m = boot();
    auto root = m.getRootViewController();
    ASSERT_NE (root, nullptr) << log.linesWith ("[ERROR]").joinIntoString ("\n");
    EXPECT_EQ (root->getIdentifier(), juce::Identifier ("applicationViewController"));
    ASSERT_TRUE (root->isViewAttached());
    EXPECT_EQ (root->getView()->getRootNode()->getParentComponent(), &content);
    ASSERT_EQ (root->getChildren().size(), 1u);
    EXPECT_TRUE (root->getChildren()[0]->isViewAttached()) << "the panel sits in the content view";
    ASSERT_NE (m.getRootViewModel(), nullptr);
    EXPECT_EQ (m.getRootViewModel()->getName(), "root");
    EXPECT_EQ (publishedRoot(), m.getRootViewModel());
    EXPECT_NE (m.getFocusManager(), nullptr);
    EXPECT_TRUE (m.getKeyboardShortcutsManager()->isGroupApplied ("global")) << "the application view's group";
    EXPECT_EQ (m.getTooltipWindow()->getParentComponent(), &content);
    EXPECT_NE (m.getTooltipWindow()->getTooltipLookAndFeel(), nullptr) << "styled from bootStyles.xml";
    // A first load records just this pair; the resize and refresh hooks appear in the reload
    // below.
    EXPECT_EQ (m.hooks, juce::StringArray ({ "willLoad", "didLoad" }));

    // Holding the shared pointer keeps the old view model alive through the reload, so the new one
    // cannot reuse its address and pass for the same object.
    const auto firstViewModel = m.getRootViewModel();
    m.hooks.clear();
    m.reloadUserInterface();
    // A reload is a whole unload and load followed by a resize and a refresh, all between
    // willReload and didReload. The inner names carry a star here, unlike the plain pair of the
    // first boot.
    EXPECT_EQ (m.hooks, juce::StringArray ({ "willReload", "willUnload*", "didUnload*", "willLoad*", "didLoad*", "willResize*",
                                             "didResize*", "willRefresh*", "didRefresh*", "didReload" }));
    ASSERT_NE (m.getRootViewController(), nullptr);
    EXPECT_NE (m.getRootViewController(), root) << "built again";
    EXPECT_NE (m.getRootViewModel(), firstViewModel);
    EXPECT_EQ (publishedRoot(), m.getRootViewModel()) << "the new one in place of the old";
    EXPECT_TRUE (m.getKeyboardShortcutsManager()->isGroupApplied ("global"));

    // Unloading leaves the manager and its application model alive, which is why the published
    // root can still be asked for and must now be null.
    m.unloadUserInterface();
    EXPECT_EQ (publishedRoot(), nullptr);
    EXPECT_EQ (m.getRootViewController(), nullptr);
    EXPECT_EQ (m.getFocusManager(), nullptr);
    EXPECT_FALSE (m.getKeyboardShortcutsManager()->isGroupApplied ("global")) << "the view removed its group";
    // The tooltip window was a child of the content too, so an empty content shows that it was
    // detached along with the views.
    EXPECT_EQ (content.getNumChildComponents(), 0);
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty()) << log.linesWith ("[ERROR]").joinIntoString ("\n");
}

TEST_F (ManagerBootTest, ARootThatCannotBeMadeLeavesAnEmptyInterfaceThatUnloadsAndReloads)
{
    // Three definitions that yield no root controller. Each pass boots, reloads and unloads, so a
    // failed root must not block any of these steps.
    for (const char* definition : { "noSuchViewController.xml", "bootUnregisteredViewController.xml", "bootStandaloneOnlyViewController.xml" })
    {
        SCOPED_TRACE (definition);
        BootFixtures::configure (definition);
        // Starts the count afresh for each definition, so the boot brings it to 1 and the reload
        // to 2.
        log.clear();
        auto& m = boot();
        EXPECT_EQ (log.count (juce::String ("ROOT VIEW CONTROLLER NOT CREATED FROM ") + definition), 1);
        // Loaded means that the load ran to its end, not that a root exists: the flag is true
        // while the controller and its view model are null.
        EXPECT_TRUE (m.isUserInterfaceLoaded());
        EXPECT_EQ (m.getRootViewController(), nullptr);
        EXPECT_EQ (m.getRootViewModel(), nullptr);
        EXPECT_EQ (publishedRoot(), nullptr);
        EXPECT_EQ (m.getTooltipWindow()->getParentComponent(), &content) << "the window keeps its tooltips and keys";
        EXPECT_TRUE (m.areKeyMappingsAttached());

        // The reload tries the same definition again and reports it again, so the first failure is
        // not remembered as final.
        m.reloadUserInterface();
        EXPECT_EQ (log.count (juce::String ("ROOT VIEW CONTROLLER NOT CREATED FROM ") + definition), 2);
        m.unloadUserInterface();
        EXPECT_FALSE (m.isUserInterfaceLoaded());
        EXPECT_EQ (content.getNumChildComponents(), 0);
    }
}

TEST_F (ManagerBootTest, ASkinWithoutTheTooltipStyleIsReportedAtSetupAndAtEverySkinChange)
{
    BootFixtures::configure ("applicationViewController.xml", "bootStylesWithoutTooltip.xml");
    auto& m = boot();
    EXPECT_EQ (log.count ("TOOLTIP WINDOW STYLE NOT DEFINED"), 1);
    m.refreshUserInterface (true);
    // The log is not cleared between the steps, so the counts add up: 1 from the setup, 2 after a
    // refresh with true, and still 2 after one with false.
    EXPECT_EQ (log.count ("TOOLTIP WINDOW STYLE NOT DEFINED"), 2);
    m.refreshUserInterface (false);
    EXPECT_EQ (log.count ("TOOLTIP WINDOW STYLE NOT DEFINED"), 2) << "a repaint changes no skin";
}

TEST_F (ManagerBootTest, AReloadReadsAgainADocumentChangedWithoutATrace)
{
    // The skins document names the tooltip style wrongly, then is mended in place with the same
    // length and modification time.
    TemporaryFolder folder;
    auto& folders = velmo::data::Resources::getInstance()->getSearchFolders();
    folders.insert (0, folder.get().getFullPathName());
    const auto styles = folder.getChildFile ("reloadedStyles.xml");
    const auto mended = BootFixtures::fixtureFolder().getChildFile ("bootStyles.xml").loadFileAsString();
    // Swapping one letter for another keeps the length of the document the same, as the rewrite in
    // place below needs.
    const auto broken = mended.replace ("name=\"tooltipWindow\"", "name=\"tooltipWindoX\"");
    // If the skins document ever writes the name differently, the replacement finds nothing; this
    // stops the test before it runs with an unbroken skin.
    ASSERT_NE (broken, mended);
    // The null line ending writes the text's own line breaks unchanged, so the file does not
    // change length through conversion.
    styles.replaceWithText (broken, false, false, nullptr);
    BootFixtures::configure ("applicationViewController.xml", "reloadedStyles.xml");

    auto& m = boot();
    EXPECT_EQ (log.count ("TOOLTIP WINDOW STYLE NOT DEFINED"), 1);
    m.refreshUserInterface (true);
    EXPECT_EQ (log.count ("TOOLTIP WINDOW STYLE NOT DEFINED"), 2);

    // With the same length and time, a cache that compares those two would keep serving the broken
    // text. The reload has to read the contents again.
    ASSERT_TRUE (rewriteInPlace (styles, mended));
    m.reloadUserInterface();
    EXPECT_EQ (log.count ("TOOLTIP WINDOW STYLE NOT DEFINED"), 2) << "the mended document is the one the reload styles from";
    EXPECT_NE (m.getTooltipWindow()->getTooltipLookAndFeel(), nullptr);
    // The search folders belong to a shared service that outlives this test, so the temporary
    // folder is taken out before it disappears.
    folders.removeString (folder.get().getFullPathName());
}

TEST_F (ManagerBootTest, AModalAsksTheFocusManagerToReturnFocusWhereItWas)
{
    auto& folders = velmo::data::Resources::getInstance()->getSearchFolders();
    const auto wrapperViews = malvor::test::sourceRoot().getChildFile ("Product/Resources/mvc/views").getFullPathName();
    folders.add (wrapperViews); // "modalWrapperView.xml"
    auto& m = boot();
    auto contentView = m.getRootViewController()->getComponent ("contentView");
    ASSERT_NE (contentView, nullptr);

    auto options = velmo::mvc::ModalWrapperControllerOptions().withName ("bootModal").withType ("viewController")
                       .withView ("bootPanelView.xml").asModal();
    // Names the component that should get focus back. It is a raw pointer, and the local
    // contentView keeps the component alive while the test uses it.
    options.focusReturnComponent = contentView.get();
    auto modal = m.getRootViewController()->getOrCreateChild (options);
    ASSERT_NE (modal, nullptr);
    // The request is already pending while the modal is open, so it is made when the modal is
    // created and not when it closes.
    EXPECT_EQ (m.getFocusManager()->getPendingComponent(), contentView.get());
    EXPECT_EQ (m.getFocusManager()->getPendingGroup(), juce::Identifier ("applicationView")) << "the application view's group";

    m.unloadUserInterface();
    folders.removeString (wrapperViews);
}

TEST_F (ManagerBootTest, ManagersShareOneTooltipWindowWhileOneLives)
{
    // A weak pointer watches the window without keeping it alive. The test never calls boot(),
    // since the fixture's manager would be one more owner.
    std::weak_ptr<velmo::layout::TooltipWindow> shared;
    {
        velmo::mvc::Manager first;
        // Held by pointer so that it can be destroyed before the first manager, which shows that
        // losing one owner does not take the window away.
        auto second = std::make_unique<velmo::mvc::Manager>();
        EXPECT_EQ (first.getTooltipWindow(), second->getTooltipWindow());
        shared = velmo::mvc::Manager::getSharedTooltipWindow();
        EXPECT_EQ (shared.lock().get(), first.getTooltipWindow());
        EXPECT_FALSE (shared.lock()->isOpaque());
        second.reset();
        EXPECT_FALSE (shared.expired()) << "the first manager still holds it";
    }
    EXPECT_TRUE (shared.expired()) << "the next manager makes a new one";
}
