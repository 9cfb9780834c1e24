// The directory tasks over the simulated unit: the requests they send, and what they do here.
#include "LibraryCommandsFixture.h"

#include "app/state/AddSetlistTask.h"
#include "app/state/DuplicateFolderTask.h"
#include "app/state/DuplicateSetlistTask.h"
#include "app/state/EditIRTask.h"
#include "app/state/EditPresetTask.h"
#include "app/state/GlobalSpinnerOptions.h"
#include "app/state/LoadPresetTask.h"
#include "app/state/UpdateModelsFavoriteStateTask.h"
#include "app/state/UploadPresetTask.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

using namespace malvor::test;
namespace pb = malvor_protobuf_v2;
namespace common = velmo::malvor::common;
using Action = velmo::malvor::usb::MessageAction;

namespace
{
// Each test takes a mark() of a message type, runs tasks, waits for unitReceived() and then
// compares only the messages sent since the mark. Models come either from item(), which builds
// them apart from the library, or from the booted directory.
class DirectoryTasks : public LibraryCommandsFixture
{
protected:
    // Builds a model that is in no folder. The entries of values are applied last, so a "name" or
    // "key" given there replaces the default; otherwise the key follows from the name, as
    // "key-Room" does from "Room".
    static std::shared_ptr<velmo::mvc::ModelNode> item (const char* definition, const juce::String& name, std::map<juce::String, juce::var> values = {})
    {
        auto model = velmo::mvc::ModelFactory::getInstance()->createModel (definition);
        model->set ("name", name, nullptr);
        model->set ("key", "key-" + name, nullptr);
        for (const auto& [property, value] : values)
            model->set (property, value, nullptr);
        return model;
    }

    // Changes the library, not a running unit, so it has to come before connect(), which boots
    // with the library as it then stands.
    void addSetlists (const std::vector<std::string>& names)
    {
        for (const auto& name : names)
        {
            pb::FolderInfo setlist;
            setlist.set_key ("/media/p4/Presets/" + name);
            setlist.set_name (name);
            setlist.set_parent_key ("presets");
            library.addFolder (Library::presets, setlist);
        }
    }
};
} // namespace

TEST_F (DirectoryTasks, AddSetlistMakesTheNameUniqueAndKeepsToTheLimits)
{
    // "Live" is in the stock library already. With "Live2" taken as well, the first free name for
    // "Live" is "Live3".
    addSetlists ({ "Live2" });
    ASSERT_NE (connect(), nullptr);
    // The mark is the number of messages so far. It has to be taken before execute(), or the
    // request would count as an earlier one.
    auto files = mark (Type::File);
    common::AddSetlistTask (*main, "Live").execute();
    ASSERT_TRUE (unitReceived (Type::File, files + 1));
    auto added = sent<pb::FileMessage> (Type::File, files);
    ASSERT_EQ (added.size(), 1u);
    EXPECT_EQ (added[0].action(), Action::CREATE);
    EXPECT_EQ (added[0].type(), 0);
    EXPECT_EQ (added[0].folder().key(), "/media/p4/Presets/Live3");
    EXPECT_EQ (added[0].folder().name(), "Live3");
    EXPECT_EQ (added[0].folder().parent_key(), "");
    EXPECT_FALSE (added[0].folder().is_plugin());
    // Sending the request does not add the folder here, so the model has to be polled until the
    // unit's answer arrives.
    ASSERT_TRUE (until ([&] { return setlist ("/media/p4/Presets/Live3") != nullptr; })) << "the setlist is there once the unit reports";

    // A name that would make another path on the unit: nothing is sent.
    files = mark (Type::File);
    // Joined to "/media/p4/Presets/", these would give the path of a sibling of the presets
    // directory, of a folder inside "Live", of the parent directory and of the presets directory
    // itself.
    for (const char* name : { "../Factory Library", "Live/Inner", "..", "" })
        common::AddSetlistTask (*main, name).execute();
    EXPECT_EQ (mark (Type::File), files);
}

TEST_F (DirectoryTasks, AddSetlistSendsNothingWithTwelveSetlists)
{
    // "My Presets" and eleven custom setlists ("Live" and ten more).
    addSetlists ({ "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S10" });
    ASSERT_NE (connect(), nullptr);
    // Proves that the limit is reached before the task runs. "New" is neither taken nor malformed,
    // so the number of setlists is the one reason left for sending nothing.
    ASSERT_EQ (directory().getAllPresetsFolders().size(), 12u);
    const auto files = mark (Type::File);
    common::AddSetlistTask (*main, "New").execute();
    EXPECT_EQ (mark (Type::File), files);
}

// Runs the same checks over a table: one request per task, one entry in it per model that changes,
// and the text shown afterwards. Several items report through the postBulkOpToastMessage property,
// a single item through a toast.
TEST_F (DirectoryTasks, Favourites)
{
    ASSERT_NE (connect(), nullptr);
    struct Case
    {
        const char* what;
        std::vector<std::shared_ptr<velmo::mvc::ModelNode>> items;
        bool favourite;
        int type;
        size_t entries;
        const char* bulkText;
        const char* toast;
    };
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> seventy, captures, one, already;
    // Seventy is more than the 64 named in the expected text, so the case tells the two numbers
    // apart: the request still carries 70 entries.
    for (int i = 0; i < 70; ++i)
        seventy.push_back (item ("presetModel.xml", "P" + juce::String (i), { { "isSaved", true } }));
    // The 71st item is an unsaved slot. It must not be counted among the entries, and it has to
    // stay last because the final check reads it with back().
    seventy.push_back (item ("presetModel.xml", "Empty", { { "isSaved", false } }));
    // These start as favourites, so that removing them changes each one and gives three entries.
    for (int i = 0; i < 3; ++i)
        captures.push_back (item ("captureModel.xml", "C" + juce::String (i), { { "isFavorite", true } }));
    one.push_back (item ("irModel.xml", "Room"));
    // Nothing changes for this item, yet a request is still expected: it has no entries, and
    // neither text appears.
    already.push_back (item ("presetModel.xml", "Known", { { "isSaved", true }, { "isFavorite", true } }));
    const std::vector<Case> cases {
        { "70 presets", seventy, true, 0, 70, "64 Presets added to favorites.", "" },
        { "3 captures removed", captures, false, 2, 3, "3 Velmo Captures removed from favorites.", "" },
        { "one item", one, true, 1, 1, "", "Directory: Room added to favorites." },
        { "one already favourite", already, true, 0, 0, "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Both texts are cleared for each case. Otherwise the bulk text of the captures case would
        // still be there when the single item expects an empty one.
        mainModel().set ("postBulkOpToastMessage", juce::String(), nullptr);
        toasts.clear();
        const auto requests = mark (Type::RecentsFavorites);
        common::UpdateModelsFavoriteStateTask (*main, c.items, c.favourite, c.type).execute();
        ASSERT_TRUE (unitReceived (Type::RecentsFavorites, requests + 1));
        const auto sentNow = sent<pb::RecentsFavoritesMessage> (Type::RecentsFavorites, requests);
        ASSERT_EQ (sentNow.size(), 1u);
        EXPECT_EQ (sentNow[0].action(), c.favourite ? Action::CREATE : Action::DELETE);
        EXPECT_TRUE (sentNow[0].is_favorites());
        EXPECT_EQ ((int) sentNow[0].type(), c.type);
        EXPECT_EQ ((size_t) sentNow[0].items_size(), c.entries);
        EXPECT_EQ (mainModel().get ("postBulkOpToastMessage").toString(), c.bulkText);
        // Joining the toasts makes a second, unexpected one show up as a difference too.
        EXPECT_EQ (toasts.joinIntoString ("|"), c.toast);
        for (const auto& model : c.items)
        {
            // Models without an isSaved property, such as an impulse response, count as saved
            // here. What is skipped is a model that has the property and holds false.
            if (model->get<bool> ("isSaved") || ! model->hasProperty ("isSaved"))
            {
                EXPECT_EQ (model->get<bool> ("isFavorite"), c.favourite) << model->get ("name").toString();
            }
        }
    }
    EXPECT_FALSE (seventy.back()->get<bool> ("isFavorite")) << "an empty slot is left alone";
}

TEST_F (DirectoryTasks, LoadingAPreset)
{
    ASSERT_NE (connect(), nullptr);
    // The index of -1 would rule out loading by slot, so this preset can load only by its cloud
    // product id.
    auto download = item ("presetModel.xml", "Shared", { { "isDownloads", true }, { "index", -1 }, { "cloudProductId", "product-11" } });
    auto plugin = item ("presetModel.xml", "Hot", { { "isPlugin", true } });
    // Replaces the "key-Hot" that item() gave, because the request for a plug-in preset carries
    // this path.
    plugin->set ("key", "/opt/brantel/Plugins/Grit/User/Mine/Hot.pb", nullptr);
    auto stored = item ("presetModel.xml", "Clean", { { "index", 5 }, { "folderKey", "/media/p4/Presets/My Presets" } });
    auto noSlot = item ("presetModel.xml", "Lost", { { "index", -1 }, { "folderKey", "/media/p4/Presets/My Presets" } });
    // Has a usable index, so that isCloud alone is the reason for refusing it, while noSlot is
    // refused for its index.
    auto cloud = item ("presetModel.xml", "Remote", { { "isCloud", true }, { "index", 3 } });

    const auto before = mark (Type::SetlistPosition);
    for (const auto& preset : { download, plugin, stored })
        common::LoadPresetTask (*main, preset).execute();
    ASSERT_TRUE (unitReceived (Type::SetlistPosition, before + 3));
    // The requests come in the order of the loop above: download, plug-in, stored slot. The checks
    // by index below rely on that.
    const auto loads = sent<pb::SetlistPositionMessage> (Type::SetlistPosition, before);
    ASSERT_EQ (loads.size(), 3u);
    EXPECT_TRUE (loads[0].is_downloads());
    EXPECT_EQ (loads[0].key_in_downloads(), "product-11") << "by its cloud product id, whatever its index";
    EXPECT_EQ (mainModel().get ("downloadedPresetName").toString(), "Shared");
    EXPECT_TRUE (loads[1].is_plugin());
    EXPECT_EQ (loads[1].key_in_plugin_folder(), "/opt/brantel/Plugins/Grit/User/Mine/Hot.pb");
    EXPECT_EQ (loads[2].folder_key(), "/media/p4/Presets/My Presets");
    EXPECT_EQ (loads[2].position(), 5u);

    // One spinner per load. connect() emptied the list after the boot, so nothing from the
    // start-up is counted, and payloads[i] belongs to posted[i].
    ASSERT_EQ (posted.size(), 3);
    for (int i = 0; i < 3; ++i)
    {
        auto* spinner = dynamic_cast<common::GlobalSpinnerOptions*> (payloads[(size_t) i].getObject());
        ASSERT_NE (spinner, nullptr);
        EXPECT_EQ (posted[i], "showSpinnerNotification");
        EXPECT_EQ (spinner->spinnerId, "");
        EXPECT_EQ (spinner->delayMs, 1000);
    }

    // No slot, or not on the unit: no request and no spinner.
    posted.clear();
    common::LoadPresetTask (*main, noSlot).execute();
    common::LoadPresetTask (*main, cloud).execute();
    EXPECT_TRUE (posted.isEmpty());
    // The count still includes the three loads from above, so an unchanged total means that the
    // two refused presets added nothing.
    EXPECT_EQ (mark (Type::SetlistPosition), before + 3);
}

TEST_F (DirectoryTasks, UploadsGoOnePerFolderWithoutTheUnsavedSlots)
{
    ASSERT_NE (connect(), nullptr);
    auto mine = setlist ("/media/p4/Presets/My Presets");
    auto live = setlist ("/media/p4/Presets/Live");
    // The second item is an unsaved slot. The last one returns to the first folder after an item
    // from "Live", so grouping by folder has to work for items that are not next to each other.
    const std::vector<std::shared_ptr<velmo::mvc::ModelNode>> items { mine->getItemUnchecked (0), mine->getItemUnchecked (1), live->getItemUnchecked (255),
                                                                      mine->getItemUnchecked (5) };
    auto transferState = mainModel().getSubModel ("directory")->getSubModel ("cloudTransferState");
    auto transferred = transferState->getSubModel<velmo::mvc::ListModelNode> ("cloudItemsTransferred");
    // Stands for an entry of an earlier transfer. It must be gone afterwards, or the list would
    // hold four entries instead of three.
    transferred->addListItem (velmo::mvc::ModelFactory::getInstance()->createModel ("cloudTransferStateFileReferenceModel.xml"), nullptr);

    const auto before = mark (Type::CloudProduct);
    common::UploadPresetTask (*main, items).execute();
    ASSERT_TRUE (unitReceived (Type::CloudProduct, before + 2));
    EXPECT_EQ (Type::CloudProduct, 46);
    // Keyed by folder so that the order of the two requests does not matter. The order of the keys
    // within a folder still does, as they are joined in sequence.
    std::map<std::string, juce::StringArray> byFolder;
    for (const auto& m : sent<pb::CloudProductMessage> (Type::CloudProduct, before))
    {
        EXPECT_EQ (m.action(), Action::UPLOAD);
        EXPECT_EQ (m.type(), 0);
        for (const auto& key : m.product_keys())
            byFolder[m.from_folder()].add (key);
    }
    ASSERT_EQ (byFolder.size(), 2u);
    EXPECT_EQ (byFolder["/media/p4/Presets/My Presets"].joinIntoString (","), "/media/p4/Presets/My Presets/Crunch.pb,/media/p4/Presets/My Presets/Clean.pb");
    EXPECT_EQ (byFolder["/media/p4/Presets/Live"].joinIntoString (","), "/media/p4/Presets/Live/Closer.pb");

    EXPECT_TRUE (transferState->get<bool> ("isUploading"));
    ASSERT_EQ (transferred->getNumItems(), 3) << "the earlier entry goes, the unsaved slot is not listed";
    // The third entry is the last item passed in, "Clean" from slot 5, although its folder already
    // came up with the first item.
    EXPECT_EQ (velmo::mvc::PropertyTypeModel::getNode (transferred->getListItem (2)->get ("model")), mine->getItemUnchecked (5));
}

TEST_F (DirectoryTasks, EditsAndDuplicates)
{
    ASSERT_NE (connect(), nullptr);
    auto clean = setlist ("/media/p4/Presets/My Presets")->getItemUnchecked (5);
    const auto instruments = velmo::mvc::getEnumValues (clean->getPropertyDefinition ("instrument"));
    ASSERT_GE (instruments.size(), 2u);
    // The folder's list holds references, so the entry is resolved to the library's own item
    // before it is edited.
    auto room = directory().resolveReference (std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (folder ("irs", "2_q"))->getListItem (0));
    ASSERT_NE (room, nullptr);

    const auto files = mark (Type::File);
    common::EditPresetTask (*main, clean, juce::String ("Cleaner"), instruments[1].value.toString()).execute();
    // Without a name the request must leave the name field unset, and an instrument that is not in
    // the list is sent as -1.
    common::EditPresetTask (*main, clean, std::nullopt, juce::String ("no such instrument")).execute();
    common::EditIRTask (*main, room, "Big Room").execute();
    common::DuplicateSetlistTask (*main, 1).execute();
    // The setlists are "My Presets" at 0 and "Live" at 1, so 2 is past the end. That is why six
    // tasks give five requests.
    common::DuplicateSetlistTask (*main, 2).execute();
    common::DuplicateFolderTask (*main, "Amps", 2).execute();
    ASSERT_TRUE (unitReceived (Type::File, files + 5));
    const auto requests = sent<pb::FileMessage> (Type::File, files);
    ASSERT_EQ (requests.size(), 5u) << "the setlist index past the last sends nothing";

    juce::StringArray seen;
    for (const auto& m : requests)
    {
        // Writes a request as one line: action, type, folder key, then each file in brackets.
        // Optional fields appear only when they are set, so the comparison also catches a field
        // that should have been left out.
        juce::String line;
        line << (int) m.action() << " " << m.type() << " " << m.folder().key();
        for (const auto& file : m.folder().files())
            line << " [" << file.key() << (file.has_name() ? " name " + juce::String (file.name()) : juce::String())
                 << (file.has_instrument() ? " instrument " + juce::String (file.instrument()) : juce::String()) << "]";
        seen.add (line);
    }
    // The action numbers are taken from the enum, so the expected text does not depend on their
    // values.
    const juce::String update (juce::String ((int) Action::UPDATE)), copy (juce::String ((int) Action::COPY));
    EXPECT_EQ (seen.joinIntoString ("\n"), update + " 0 /media/p4/Presets/My Presets [/media/p4/Presets/My Presets/Clean.pb name Cleaner instrument 1]\n"
                                           + update + " 0 /media/p4/Presets/My Presets [/media/p4/Presets/My Presets/Clean.pb instrument -1]\n"
                                           + update + " 1 local_ir_root [ir-room name Big Room]\n"
                                           + copy + " 0 /media/p4/Presets/Live\n"
                                           + copy + " 2 Amps");
}
