#pragma once
// The library sidebar over a booted unit holding the stock library, shown on the root view as
// the directory screen will show it, with the interface clock in the test's hand and, for the
// cloud tests, the unit's cloud on the local test server.

#include "app/cloud/CloudService.h"
#include "app/cloud_rest/CloudRestFixture.h"
#include "app/library_sections/SectionFixture.h"
#include "app/state/CloudStateController.h"
#include "app/state/ToastMessageData.h"
#include "app/ui/directory/DirectoryBrowserViewController.h"
#include "support/LogCapture.h"
#include "velmo_layout/LambdaTreeView.h"
#include "velmo_layout/LayoutClock.h"
#include "velmo_layout/TreeView.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// The layout tests' hand-moved interface clock shares its name with the link's clock of the
// unit fixtures: it is taken in under a namespace of its own (its includes are in already).
namespace interfaceclock
{
#include "framework/layout_animation/ManualClock.h"
}

namespace malvor::test
{
using Browser = velmo::malvor::common::DirectoryBrowserViewController;
using TreeItems = std::vector<velmo::malvor::common::BrowserTreeItem>;

class SidebarFixture : public SectionFixture
{
protected:
    void SetUp() override
    {
        velmo::layout::LayoutClock::setInterfaceClock (&clock);
        SectionFixture::SetUp();
        observe ({ "showToastMessageNotification", "performDragAndDropNotification", "cloudFoldersUpdatedNotification" });
    }

    void TearDown() override
    {
        sidebar.reset();
        SectionFixture::TearDown();
        deployment.reset();
        velmo::layout::LayoutClock::setInterfaceClock (nullptr);
    }

    /** With a cloud: the unit's environment points at the local server. */
    void beforeConnect() override
    {
        if (! withCloud)
            return;
        deployment = std::make_unique<ScopedDeployment> (deploymentAt (server.baseUrl()));
        auto* service = velmo::malvor::ServiceProvider::getInstance()->getCloudService();
        service->removeEnvironment (pathA);
        service->addEnvironment (pathA, velmo::malvor::cloud::Endpoint (2));
    }

    /** The sidebar on the root view with the tab open. */
    std::shared_ptr<Browser> openOn (const juce::String& tab)
    {
        browser()->set ("selectedSidebarItem", tab);
        auto root = manager.getRootViewController();
        sidebar = std::dynamic_pointer_cast<Browser> (root->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition ("directoryBrowserViewController.xml").attachedToRoot().asModal()));
        flush();
        return sidebar;
    }

    std::shared_ptr<velmo::mvc::ModelNode> browser() const { return main->getMainModel()->getSubModel ("directoryBrowser"); }
    std::shared_ptr<velmo::mvc::ModelNode> directoryModel() const { return main->getMainModel()->getSubModel ("directory"); }
    std::shared_ptr<velmo::mvc::ModelNode> cloud() const { return main->getMainModel()->getSubModel ("cloud"); }

    /** Signed in or out, with the link's internet check answering the same. */
    bool setOnline (bool online)
    {
        check.online = online;
        cloud()->set<bool> ("loggedIn", online);
        const bool reached = until ([&] { return main->getMainModel()->get<bool> ("internetAvailable") == online; });
        cloud()->set<bool> ("loggedIn", online);
        flush();
        return reached && cloud()->get<bool> ("loggedIn") == online;
    }

    juce::TreeView& tree() { return sidebar->getTreeViewWidget()->getTreeView(); }

    /** The identifier paths of the tree's rows, depth first, as "path" or "(path)" when disabled. */
    juce::StringArray rows()
    {
        juce::StringArray paths;
        std::function<void (juce::TreeViewItem&)> walk = [&] (juce::TreeViewItem& item)
        {
            for (int i = 0; i < item.getNumSubItems(); ++i)
            {
                auto* sub = item.getSubItem (i);
                paths.add (sub->getItemIdentifierString());
                walk (*sub);
            }
        };
        if (auto* root = tree().getRootItem())
            walk (*root);
        return paths;
    }

    juce::TreeViewItem* row (const juce::String& path) { return tree().findItemFromIdentifierString (path); }

    /** The texts of the rows the sidebar would show now, depth first. */
    juce::StringArray treeTexts()
    {
        juce::StringArray all;
        std::function<void (const TreeItems&)> walk = [&] (const TreeItems& items)
        {
            for (const auto& item : items)
            {
                all.add (item.text);
                walk (item.children);
            }
        };
        walk (sidebar->makeTreeItems());
        return all;
    }

    /** The row descriptions' texts (keys for nested rows) with their icon names, as "text:icon". */
    static juce::StringArray describe (const TreeItems& items)
    {
        juce::StringArray texts;
        for (const auto& item : items)
        {
            auto text = item.isNewEntry ? juce::String ("+") : item.text;
            if (item.icon != nullptr)
                text << ":" << item.icon->getName() << numberOf (*item.icon);
            if (! item.enabled)
                text = "(" + text + ")";
            texts.add (text);
        }
        return texts;
    }

    /** The number a numbered icon draws, as "#n"; empty for any other. */
    static juce::String numberOf (juce::Drawable& icon)
    {
        for (auto* child : icon.getChildren())
            if (auto* text = dynamic_cast<juce::DrawableText*> (child))
                return "#" + text->getText();
        return {};
    }

    /** The library folders of a section ("vcs", "irs"): its factory and user folders. */
    std::shared_ptr<velmo::mvc::ListModelNode> sectionFolders (const char* section)
    {
        auto model = directoryModel()->getSubModel (section);
        return model != nullptr ? model->getSubModel<velmo::mvc::ListModelNode> ("subfolders") : nullptr;
    }

    /** Adds that many user folders to the section's library, so that its tree scrolls. */
    void addFolders (const char* section, int count)
    {
        auto subfolders = sectionFolders (section);
        ASSERT_NE (subfolders, nullptr);
        for (int i = 0; i < count; ++i)
        {
            auto made = velmo::mvc::ModelFactory::getInstance()->createModel ("folderModel.xml");
            made->set ("folderKey", juce::String (section) + "-extra-" + juce::String (i));
            made->set ("folderName", "Extra " + juce::String (i));
            made->set ("folderType", juce::String ("localUser"));
            subfolders->addListItem (made, nullptr);
        }
    }

    int scrollY() { return tree().getViewport()->getViewPosition().y; }

    /** The toasts posted, by message. */
    juce::StringArray toasts() const
    {
        juce::StringArray messages;
        for (size_t i = 0; i < payloads.size(); ++i)
            if (posted[(int) i] == "showToastMessageNotification")
                if (auto* data = dynamic_cast<velmo::malvor::common::ToastMessageData*> (payloads[i].getObject()))
                    messages.add (data->toast.getMessage());
        return messages;
    }

    interfaceclock::malvor::test::ManualClock clock;
    bool withCloud = false;
    LocalHttpServer server;
    std::unique_ptr<ScopedDeployment> deployment;
    std::shared_ptr<Browser> sidebar;
};
} // namespace malvor::test
