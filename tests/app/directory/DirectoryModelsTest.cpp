// The library's model documents load as the application embeds them.
#include "support/ApplicationModels.h"
#include "support/LogCapture.h"

#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <gtest/gtest.h>

using namespace malvor::test;

// Loads the library's model documents one by one, then through the main model, and checks the
// default values that other code starts from. Loading each definition alone names the broken one,
// while the main model shows that the parts are connected under the expected ids. The log is
// captured from the first load to the last, so an error that still yields a node fails the test as
// well.
TEST (DirectoryModels, EachDefinitionLoadsAndTheMainModelHoldsTheLibrary)
{
    LogCapture log;
    for (const auto* name : { "directoryModel.xml", "folderModel.xml", "presetSetlistModel.xml", "presetModel.xml", "captureModel.xml",
                              "irModel.xml", "currentPresetModel.xml", "directoryItemReferenceModel.xml", "directoryBrowserModel.xml",
                              "directoryClipboardsModel.xml", "directoryClipboardModel.xml", "copiedFileModel.xml",
                              "indexPathSelectionModel.xml", "editedFileModel.xml", "cloudTransferStateModel.xml" })
        EXPECT_NE (createNode<velmo::mvc::ModelNode> (name), nullptr) << name;

    auto main = createNode<velmo::mvc::ModelNode> ("mainModel.xml");
    ASSERT_NE (main, nullptr);
    EXPECT_NE (main->getSubModel ("directoryBrowser"), nullptr);
    EXPECT_NE (main->getSubModel ("directoryClipboards")->getSubModel ("irsConsumedClipboard"), nullptr);
    auto directory = main->getSubModel ("directory");
    ASSERT_NE (directory, nullptr);
    // The first entry spells out std::pair so that the plain braces after it take the same type.
    for (const auto& [id, name] : { std::pair { "presets", "Presets" }, { "pluginPresets", "Plugin Presets" }, { "vcs", "Velmo Captures" },
                                    { "irs", "Impulse Responses" } })
    {
        // Asks for the section as a list node, so a section defined as another kind of node fails
        // here as well as a missing one.
        auto section = directory->getSubModel<velmo::mvc::ListModelNode> (id);
        ASSERT_NE (section, nullptr) << id;
        EXPECT_EQ (section->get ("folderName").toString(), name);
        EXPECT_EQ (section->get ("folderType").toString(), "localFactory");
        EXPECT_EQ (section->get ("folderClass").toString(), "embedded");
        EXPECT_NE (section->getSubModel ("subfolders"), nullptr);
    }
    // Slot indices start at 0, so -1 is the value that cannot be mistaken for the first preset.
    EXPECT_EQ (directory->getSubModel ("currentPreset")->get<int> ("index"), -1);
    EXPECT_NE (directory->getSubModel ("cloudTransferState"), nullptr);
    EXPECT_EQ (directory->get<int> ("userContentSizeEstimate"), 10000);

    auto setlist = createNode<velmo::mvc::ArrayModelNode> ("presetSetlistModel.xml");
    ASSERT_NE (setlist, nullptr);
    // Stops the test on a wrong size, because the next line reads slot 255 through the unchecked
    // getter.
    ASSERT_EQ (setlist->getNumItems(), 256);
    EXPECT_EQ (setlist->getItemUnchecked (255)->get<int> ("index"), 255);
    EXPECT_EQ (setlist->get ("folderName").toString(), "My Presets");
    EXPECT_TRUE (log.linesWith ("ERROR").isEmpty()) << log.lines().joinIntoString ("\n");
}
