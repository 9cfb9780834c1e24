#pragma once
// The library's model as the application defines it, built by hand: a small main model with
// "directory", "directoryBrowser" and "directoryClipboards", folders, setlists, items and
// references added where a test wants them, and a directory state controller over it.

#include "support/ApplicationModels.h"
#include "support/LogCapture.h"
#include "support/ModelDocuments.h"

#include "app/state/DirectoryRegistry.h"
#include "app/state/DirectoryStateController.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

#include <gtest/gtest.h>

namespace malvor::test
{
class DirectoryFixture : public ::testing::Test
{
protected:
    using ModelNode = velmo::mvc::ModelNode;
    using ListModelNode = velmo::mvc::ListModelNode;
    using ArrayModelNode = velmo::mvc::ArrayModelNode;

    void SetUp() override
    {
        prepareModelKinds();
        velmo::malvor::common::DirectoryRegistry::get().reset();
        // Definitions are kept by name for the run: one name per set of sub-models.
        const auto extra = extraSubmodels();
        const auto mainName = extra.isEmpty() ? juce::String ("directoryTestMain.xml") : "directoryTestMain" + juce::String::toHexString (extra.hashCode()) + ".xml";
        documents.add (mainName, R"(<modelDefinition class="model"><submodels>
              <submodel id="directory" definition="directoryModel.xml"/>
              <submodel id="directoryBrowser" definition="directoryBrowserModel.xml"/>
              <submodel id="directoryClipboards" definition="directoryClipboardsModel.xml"/>)"
                                        + extra + "</submodels></modelDefinition>");
        main = documents.create (mainName);
        ASSERT_NE (main, nullptr);
        directory = main->getSubModel ("directory");
        browser = main->getSubModel ("directoryBrowser");
        ASSERT_NE (directory, nullptr);
    }

    void TearDown() override { velmo::malvor::common::DirectoryRegistry::get().reset(); }

    /** More sub-models of the test's main model, as definition text. */
    virtual juce::String extraSubmodels() const { return {}; }

    std::shared_ptr<velmo::malvor::common::DirectoryStateController> makeController()
    {
        return std::make_shared<velmo::malvor::common::DirectoryStateController> (nullptr, nullptr, main.get());
    }

    std::shared_ptr<ModelNode> section (const char* id) const { return directory->getSubModel (id); }

    static void addSubfolder (const std::shared_ptr<ModelNode>& parent, const std::shared_ptr<ModelNode>& folder)
    {
        parent->getSubModel<ListModelNode> ("subfolders")->addListItem (folder, nullptr);
    }

    /** A list folder below the parent (a section or a folder). */
    std::shared_ptr<ListModelNode> addFolder (const std::shared_ptr<ModelNode>& parent, const juce::String& key, const juce::String& type = "localUser",
                                              const juce::String& folderClass = "custom", const juce::String& name = {})
    {
        auto folder = std::dynamic_pointer_cast<ListModelNode> (documents.create ("folderModel.xml"));
        folder->set ("folderKey", key);
        folder->set ("folderType", type);
        folder->set ("folderClass", folderClass);
        folder->set ("folderName", name.isNotEmpty() ? name : key.fromLastOccurrenceOf ("/", false, false));
        // A folder at the top of a section names the section as its parent, as the unit's do.
        if (parent != nullptr)
            folder->set ("parentKey", parent->get ("folderKey").toString().isNotEmpty() ? parent->get ("folderKey").toString() : parent->getName());
        if (parent != nullptr)
            addSubfolder (parent, folder);
        return folder;
    }

    std::shared_ptr<ArrayModelNode> addSetlist (const std::shared_ptr<ModelNode>& parent, const juce::String& key, const juce::String& folderClass = "custom")
    {
        auto setlist = std::dynamic_pointer_cast<ArrayModelNode> (documents.create ("presetSetlistModel.xml"));
        setlist->set ("folderKey", key);
        setlist->set ("folderClass", folderClass);
        setlist->set ("folderType", "localUser");
        addSubfolder (parent, setlist);
        return setlist;
    }

    /** An item of the definition ("captureModel.xml", "irModel.xml", "presetModel.xml") appended to the folder. */
    std::shared_ptr<ModelNode> addItem (const std::shared_ptr<ListModelNode>& folder, const char* definition, const juce::String& key,
                                        const juce::String& name = {})
    {
        auto item = documents.create (definition);
        item->set ("key", key);
        item->set ("name", name.isNotEmpty() ? name : key);
        if (folder != nullptr)
        {
            item->set ("folderKey", folder->get ("folderKey").toString());
            folder->addListItem (item, nullptr);
        }
        return item;
    }

    /** A recents or favourites entry pointing at the target (or at nothing). */
    std::shared_ptr<ModelNode> addReference (const std::shared_ptr<ListModelNode>& folder, const juce::String& key, const std::shared_ptr<ModelNode>& target)
    {
        auto reference = documents.create ("directoryItemReferenceModel.xml");
        reference->set ("key", key);
        auto holder = velmo::mvc::PropertyTypeModel::makeValue (target);
        reference->set ("referencedModel", holder);
        folder->addListItem (reference, nullptr);
        return reference;
    }

    template <typename Folders>
    static juce::String keysOf (const Folders& folders)
    {
        juce::StringArray keys;
        for (const auto& folder : folders)
            keys.add (folder != nullptr ? folder->get ("folderKey").toString() : juce::String ("null"));
        return keys.joinIntoString (",");
    }

    ModelDocuments documents;
    std::shared_ptr<ModelNode> main, directory, browser;
};

/** The same with a directory state controller over the library from the start. */
class DirectoryControllerFixture : public DirectoryFixture
{
protected:
    void SetUp() override
    {
        DirectoryFixture::SetUp();
        controller = makeController();
    }

    std::shared_ptr<velmo::malvor::common::DirectoryStateController> controller;
};
} // namespace malvor::test
