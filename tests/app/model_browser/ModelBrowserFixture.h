#pragma once
// The model browser on the root view over a booted simulated unit: the editor's catalogue with
// the FX-loop send and return in their own group, a library of 40 captures in three folders
// (and one in the captures root alone), and a preset that holds an amp, a legacy amp, a
// plug-in model and an FX-loop send, for which the fit check prepares its answers.

#include "app/grid_editor/GridEditorFixture.h"

#include "app/ui/modelBrowser/DeviceBrowserViewController.h"
#include "app/ui/layout/DeviceBrowser.h"
#include "app/ui/layout/ModelListCell.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace malvor::test
{
class ModelBrowserFixture : public GridEditorFixture
{
protected:
    using Browser = velmo::malvor::common::DeviceBrowserViewController;
    using ListModelNode = velmo::mvc::ListModelNode;
    using ModelNode = velmo::mvc::ModelNode;

    static constexpr int pluginsCategory = 0, ampCategory = 1, capturesCategory = 2;

    juce::String unitCatalogue() const override
    {
        return editorCatalogue().replace ("<Category id=\"5\" name=\"Delay\">", "<Category id=\"13\" name=\"FX Loop\">");
    }

    /** Plexi at (0, 0) and (0, 1), the legacy 1100 at (0, 2), the FX-loop send at (0, 3), the
        plug-in model at (2, 0), the rest empty. */
    static ::BinaryPreset browserPreset()
    {
        return gridPresetMessage ([] (int row, int column) {
            if (row == 0 && column < 2)
                return modelMessage (1001, 5);
            if (row == 0 && column == 2)
                return modelMessage (1100, 3);
            if (row == 0 && column == 3)
                return modelMessage (13000, 2);
            if (row == 2 && column == 0)
                return modelMessage (3100, 2);
            return ::Model();
        });
    }

    /** Boots the unit, builds the captures library and opens the browser. */
    bool openBrowser()
    {
        if (openEditor (browserPreset()) == nullptr)
            return false;
        buildLibrary();
        addPluginSubCategory();
        auto root = manager.getRootViewController();
        auto made = root != nullptr ? root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                                                  .withDefinition ("deviceBrowserViewController.xml")
                                                                  .attachedToRoot())
                                    : nullptr;
        browser = std::dynamic_pointer_cast<Browser> (made);
        flush();
        return browser != nullptr && browser->getListsState() != nullptr && browser->getListsState()->getNavigationList() != nullptr;
    }

    /** The grid fixture's cheap blocks, with the FX loops, the captures and the other blocks of
        this catalogue; the unit then recalls the preset with its layout codes. */
    bool letBlocksFit (::BinaryPreset recalled)
    {
        return GridEditorFixture::letBlocksFit (*gridController, std::move (recalled), { 13000u, 13001u, 13003u, 13004u, 13008u, 3008u, 3100u, 14000u, 14001u, 7040u });
    }

    //==============================================================================
    std::shared_ptr<ModelNode> vcs() { return mainModel().getSubModel ("directory")->getSubModel ("vcs"); }

    std::shared_ptr<ListModelNode> makeFolder (const std::shared_ptr<ModelNode>& parent, const juce::String& key, const juce::String& name,
                                               const juce::String& type = "localUser")
    {
        auto folder = std::dynamic_pointer_cast<ListModelNode> (documents.create ("folderModel.xml"));
        folder->set ("folderKey", key);
        folder->set ("folderType", type);
        folder->set ("folderClass", juce::String ("custom"));
        folder->set ("folderName", name);
        folder->set ("parentKey", parent->get ("folderKey").toString().isNotEmpty() ? parent->get ("folderKey").toString() : parent->getName());
        parent->getSubModel<ListModelNode> ("subfolders")->addListItem (folder, nullptr);
        return folder;
    }

    std::shared_ptr<ModelNode> makeCapture (const std::shared_ptr<ListModelNode>& into, const juce::String& key, const juce::String& name,
                                            const std::map<juce::String, juce::var>& properties)
    {
        auto item = documents.create ("captureModel.xml");
        item->set ("key", key);
        item->set ("name", name);
        item->set ("folderKey", into->get ("folderKey").toString());
        for (const auto& [property, value] : properties)
            item->set (property, value);
        into->addListItem (item, nullptr);
        return item;
    }

    /** 40 captures: 15 in "Rock", 15 in "Bass", 9 in "Fuzz", and "Lonely" in the root alone.
        Every fifth is version 2; the bass folder's are for bass; every third is a fuzz. */
    void buildLibrary()
    {
        auto section = vcs();
        localRoot = std::dynamic_pointer_cast<ListModelNode> (section->getSubModel<ListModelNode> ("subfolders")->findListItemByProperty ("folderKey", "local_vc_root"));
        if (localRoot == nullptr)
            localRoot = makeFolder (section, "local_vc_root", "LIBRARY", "library");
        const std::array<std::pair<const char*, int>, 3> shape { std::pair { "Rock", 15 }, { "Bass", 15 }, { "Fuzz", 9 } };
        int n = 0;
        for (const auto& [name, count] : shape)
        {
            auto folder = makeFolder (localRoot, juce::String (name).toLowerCase(), name);
            folders.push_back (folder);
            for (int i = 0; i < count; ++i, ++n)
            {
                const std::map<juce::String, juce::var> properties {
                    { "version", n % 5 == 0 ? 2 : 1 },
                    { "instrument", juce::String (name) == "Bass" ? "Bass" : "Guitar" },
                    { "type", n % 3 == 0 ? "Fuzz" : "Amp" },
                    { "gain", (n * 7) % 10 + 1 },
                    { "date", (juce::int64) 1781524800000 - (juce::int64) n * 3600000 }
                };
                const auto key = "vc-" + juce::String (n).paddedLeft ('0', 2);
                const auto captureName = juce::String (name) + " " + juce::String (i + 1).paddedLeft ('0', 2);
                makeCapture (localRoot, key, captureName, properties);
                makeCapture (folder, key, captureName, properties);
            }
        }
        makeCapture (localRoot, "vc-lonely", "Lonely", { { "version", 1 }, { "type", "Amp" }, { "date", (juce::int64) 1781524800000 - 200 * 3600000LL } });
        velmo::malvor::common::DirectoryRegistry::get().reset();
    }

    /** The plug-ins category's one subcategory, of plug-in 7 (the catalogue's model 3100). */
    void addPluginSubCategory()
    {
        auto plugins = repo().getCategory (pluginsCategory);
        auto sub = plugins != nullptr ? plugins->createSubCategory (0) : nullptr;
        if (sub == nullptr)
            return;
        sub->set ("name", juce::String ("Plugged In"));
        sub->set ("pluginId", 7);
        sub->addPluginModels (7);
    }

    //==============================================================================
    void TearDown() override
    {
        if (browser != nullptr)
            browser->closeSelfNow ({});
        browser.reset();
        flush();
        GridEditorFixture::TearDown();
    }

    velmo::malvor::modelRepo::Repository& repo() { return *models().getModelRepository(); }
    velmo::layout::NavigationList& column() { return *browser->getListsState()->getNavigationList(); }
    velmo::layout::MultiList* lists() { return browser->getListsState()->getMultiList(); }
    int rebuilds() const { return browser->getNumDeviceListRebuilds(); }

    void select (int chain, int column)
    {
        gridController->setSelectedSlot ({ chain, column });
        flush();
    }

    /** The names the shown capture sections list, "|" between sections. */
    juce::String shownCaptures()
    {
        auto& captures = browser->getDeviceBrowserState()->getCapturesList();
        juce::StringArray sections;
        for (int i = 0; i < captures.getNumSections(); ++i)
        {
            juce::StringArray names;
            for (const auto& item : captures.getSection (i)->items)
                names.add (item->get ("name").toString());
            sections.add (names.joinIntoString (","));
        }
        return sections.joinIntoString ("|");
    }

    /** The made model cells of a list: (name, fits, pinned). */
    std::vector<velmo::malvor::common::layout::ModelListCell*> modelCells (size_t list)
    {
        std::vector<velmo::malvor::common::layout::ModelListCell*> cells;
        if (auto* multi = lists())
            if (auto* collapsable = multi->getList (list))
                for (const auto& cell : collapsable->getCells())
                    if (auto* model = dynamic_cast<velmo::malvor::common::layout::ModelListCell*> (cell.get()))
                        cells.push_back (model);
        return cells;
    }

    std::shared_ptr<Browser> browser;
    std::shared_ptr<ListModelNode> localRoot;
    std::vector<std::shared_ptr<ListModelNode>> folders;
};
} // namespace malvor::test
