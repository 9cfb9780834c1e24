// The captures section over a booted unit with the stock library: folders and their empty
// states, the clipboard rules by folder kind, moves and their room, the drag image and the
// drag description, drops, the upload and audition tasks, and the capture filter with its
// factory-folder rules.

#include "SectionFixture.h"
#include "support/LogCapture.h"

#include "app/state/AuditionCaptureOnGridTask.h"
#include "app/state/ToastMessageData.h"
#include "app/state/UploadCapturesTask.h"
#include "app/ui/directory/DirectoryCaptureFilterViewController.h"
#include "app/ui/directory/DirectoryCapturesViewController.h"
#include "app/ui/directory/DirectoryDragAndDropData.h"
#include "app/ui/layout/DragAndDropTargetView.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

using namespace malvor::test;
namespace pb = malvor_protobuf_v2;
using Action = velmo::malvor::usb::MessageAction;
using Captures = velmo::malvor::common::DirectoryCapturesViewController;
using DragData = velmo::malvor::common::DirectoryDragAndDropData;
using DirectoryCell = velmo::malvor::common::layout::DirectoryCell;

namespace
{
// Every path hangs under the captures branch of the directory tree. LIBRARY is the root of the
// unit's own captures, and its subfolders append their key, so "LIBRARY/1_q" shows the folder that
// the unit knows as "1_q".
const juce::String tree ("/treeRoot/VELMO CAPTURES/"), libraryPath = tree + "LIBRARY", factoryPath = tree + "LIBRARY/1_f",
    userPath = tree + "LIBRARY/1_q", downloadsPath = tree + "capturesDownloads", cloudPath = tree + "Cloud Captures";
const juce::ModifierKeys none, alt (juce::ModifierKeys::altModifier);

// Holds one section controller for the whole test. openAt() makes it the first time and afterwards
// only changes the browser's path, so views and callbacks taken from it stay usable across folder
// changes. Selections, clipboards and rows are reached through the helpers below, and what the
// unit was sent is judged by taking a mark first and reading the messages after it.
class CapturesSection : public SectionFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to be up before observe() can name the notifications that the tests
        // look for in posted.
        SectionFixture::SetUp();
        observe ({ "showToastMessageNotification", "captureFilterUpdatedNotification", "didEnableCaptureAuditioning" });
    }

    void TearDown() override
    {
        // The section and the rows are released before the base teardown runs. Left to the
        // destructor they would outlive it, because gtest destroys the fixture object after
        // TearDown().
        vcs.reset();
        cellsMade.clear();
        SectionFixture::TearDown();
    }

    /** The section over the tree row, as the directory opens it. */
    std::shared_ptr<Captures> openAt (const juce::String& treePath)
    {
        // The path is written before the section exists, so a new section finds its folder on
        // creation and an existing one sees a property change. Writing the path already held is no
        // change, which the filter test has to work around.
        browser()->set ("selectedCaptureItem", treePath);
        if (vcs == nullptr)
        {
            // Runs on the first call only. The cast gives null if the definition yields another
            // controller type, which is why callers assert the result.
            auto root = manager.getRootViewController();
            vcs = std::dynamic_pointer_cast<Captures> (root->getOrCreateChild (
                velmo::mvc::ModalWrapperControllerOptions().withDefinition ("directoryCapturesViewController.xml").attachedToRoot().asModal()));
        }
        // Lets pending updates run, so that callers can read the rows and labels straight away.
        flush();
        return vcs;
    }

    std::shared_ptr<velmo::mvc::ModelNode> browser() const { return main->getMainModel()->getSubModel ("directoryBrowser"); }
    std::shared_ptr<velmo::mvc::ModelNode> directoryModel() const { return main->getMainModel()->getSubModel ("directory"); }
    // Role 0 is the clipboard that cut, copy and paste work on. Role 1 is the one a drag fills
    // when its description is made. Tests must read the right one, since the two hold their items
    // independently.
    Clipboards::Clipboard& clipboard (int role) { return directory().getClipboardsState().getClipboard (*directory().getVCsInfoProvider(), role); }

    // Replaces the whole selection instead of adding to it. Rows count from 0 within section 0, so
    // select ({ 0, 2 }) picks the first and third captures.
    void select (std::initializer_list<int> rows)
    {
        selection()->clearListItems (nullptr);
        for (int row : rows)
            selection()->addListItem (SectionBase::makeSelectionEntry ({ 0, row }, false), nullptr);
        flush();
    }

    // Names come in row order, joined by commas without spaces. A folder without rows gives an
    // empty string, which the folder test uses as its sign for the empty state.
    juce::String shownNames()
    {
        juce::StringArray names;
        for (const auto& info : vcs->getCellModels())
            names.add (info.item->get ("name").toString());
        return names.joinIntoString (",");
    }

    /** A row made as the list makes it; the test keeps it. */
    DirectoryCell& cellAt (int row)
    {
        // Ownership passes from the returned pointer to cellsMade. The vector holds pointers, so
        // growing it moves those and not the cells, and references handed out earlier stay good
        // until TearDown().
        auto made = vcs->getCell (*vcs->getList(), { 0, row });
        cellsMade.emplace_back (dynamic_cast<DirectoryCell*> (made.release()));
        return *cellsMade.back();
    }

    juce::String lastToast()
    {
        // Searches from the newest notification back, because several toasts may have been posted.
        // The entry at i in posted belongs to the entry at i in payloads, so the two must grow
        // together. With nothing posted, i starts at 0, drops to -1 and the loop never runs.
        for (int i = posted.size(); --i >= 0;)
            if (posted[i] == "showToastMessageNotification")
                if (auto* data = dynamic_cast<velmo::malvor::common::ToastMessageData*> (payloads[(size_t) i].getObject()))
                    return data->toast.getMessage();
        return "(none)";
    }

    // "(missing)" keeps an absent label apart from one whose text is empty, and makes a failed
    // comparison readable.
    juce::String label (const char* name)
    {
        auto found = vcs->getView()->getTree()->getComponent<velmo::layout::TextLabel> (name);
        return found != nullptr ? found->getText() : juce::String ("(missing)");
    }

    /** The unit's uploads since the mark, as "folder:key,key" by folder, sorted. */
    juce::String uploadsSince (size_t since)
    {
        // One group is built per message. Sorting the groups makes the result independent of the
        // order in which the folders were sent, while the keys inside a group keep their order in
        // the message.
        juce::StringArray groups;
        for (const auto& m : sent<pb::CloudProductMessage> (Type::CloudProduct, since))
        {
            // These expectations record a failure without ending the helper, so the caller still
            // gets the full text to compare.
            EXPECT_EQ (m.action(), Action::UPLOAD);
            EXPECT_EQ (m.type(), 2);
            juce::StringArray keys;
            for (const auto& key : m.product_keys())
                keys.add (juce::String (key).substring (0, 8));
            groups.add (juce::String (m.from_folder()) + ":" + keys.joinIntoString (","));
        }
        groups.sort (false);
        return groups.joinIntoString (" ");
    }

    // Tops up the library root, which already holds captures 1 to 4, so numbering goes on at 5.
    // For 2047 the loop adds 2043 entries and the folder ends with 2047. A count of 4 or less adds
    // nothing.
    void fillLibrary (int count)
    {
        // A copy of the folder, local to this function and hiding the member of the same name. The
        // additions reach the library only through addFolder() below.
        auto vcs = library.folders (Library::captures).at ("local_vc_root");
        for (int i = 5; i <= count; ++i)
            *vcs.add_files() = Library::product (Library::captureKey (i), ("Capture " + juce::String (i)).toStdString());
        library.addFolder (Library::captures, vcs);
    }

    // Null until the first openAt(), then the same controller until TearDown().
    std::shared_ptr<Captures> vcs;
    // Owns the rows made by cellAt(), since no list keeps them.
    std::vector<std::unique_ptr<DirectoryCell>> cellsMade;
};

/** The library holding this many captures (2,048 at most) when the unit boots. */
template <int captureCount>
class CapturesLibraryOf : public CapturesSection
{
protected:
    // The folder is filled ahead of the connection, so the unit reports its captures as part of
    // the normal start and the section needs no later update.
    void beforeConnect() override { fillLibrary (captureCount); }
};
using CapturesRoomForOne = CapturesLibraryOf<2047>;
using CapturesLibraryFull = CapturesLibraryOf<2048>;
} // namespace

// Walks one section through six folders in turn, so each case also covers the change from the
// folder before it, and then empties the downloads folder to see its own wording.
TEST_F (CapturesSection, FoldersEmptyStatesAndTheClipboardRules)
{
    struct Case
    {
        juce::String path;
        const char* names;
        const char* sortProperty;
        const char* header;
        bool cuts;
    };
    // An empty names string also means that the empty state must show. A null header skips the
    // label checks, and cuts is true for the user folder alone. The last path lies outside the
    // captures branch and still has to give an empty list with the general heading.
    const std::vector<Case> cases {
        { libraryPath, "Capture 1,Capture 2,Capture 3,Capture 4", "sortModeCaptures", nullptr, false },
        { factoryPath, "Capture 1", "sortModeCaptures", nullptr, false },
        { userPath, "Capture 2", "sortModeCaptures", nullptr, true },
        { downloadsPath, "Borrowed", "sortModeCapturesDownloads", nullptr, false },
        { cloudPath, "", "sortModeCaptures", "No Cloud Captures", false },
        { "/treeRoot/PRESETS/My Presets", "", "sortModeCaptures", "No Velmo Captures", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        ASSERT_NE (openAt (c.path), nullptr);
        EXPECT_EQ (shownNames(), c.names);
        EXPECT_EQ (vcs->getSortModePropertyName(), c.sortProperty);
        EXPECT_EQ (visible (*vcs, "emptyDirectoryStateView"), juce::String (c.names).isEmpty());
        if (c.header != nullptr)
        {
            EXPECT_EQ (label ("directoryEmptyStateHeader"), c.header);
            // DEVICE_NAME is the placeholder in the text, so finding it here would mean that the
            // unit's name was not put in.
            EXPECT_FALSE (label ("directoryEmptyStateContent").contains ("DEVICE_NAME"));
            EXPECT_TRUE (label ("directoryEmptyStateContent").contains ("Velmo Captures"));
        }
        // The clipboard checks need a row to select, so the empty folders stop here.
        if (vcs->getCellModels().empty())
            continue;
        // Cleared before the cut and again before the copy. Otherwise an item left by an earlier
        // case could pass for a cut, or the cut's own item for the copy.
        clipboard (0).clear();
        select ({ 0 });
        vcs->cutSelectedItems();
        EXPECT_EQ (clipboard (0).getNumCopiedItems(), c.cuts ? 1 : 0) << "cut only in user folders";
        clipboard (0).clear();
        vcs->copySelectedItems();
        EXPECT_EQ (clipboard (0).getNumCopiedItems(), 1) << "copy everywhere";
        // The toast names the single copied capture, so the expected text is built from the first
        // row of whichever folder is open.
        EXPECT_EQ (lastToast(), vcs->getCellModels()[0].item->get ("name").toString() + " copied to clipboard");
    }

    // The downloads folder's own empty state, with the unit's name in place.
    directory().getVCsFolder ("cloud-2-1")->clearListItems (nullptr);
    // The loop left the browser on the presets path, so this is a real folder change and the
    // section reads the emptied list.
    ASSERT_NE (openAt (downloadsPath), nullptr);
    EXPECT_EQ (label ("directoryEmptyStateHeader"), "No Downloaded Velmo Captures");
    EXPECT_TRUE (label ("directoryEmptyStateContent").startsWith ("Your downloaded Velmo Captures will show up here. To use them on "));
    EXPECT_FALSE (label ("directoryEmptyStateContent").contains ("DEVICE_NAME"));
}

// Follows file operations all the way to the unit: a move between user folders, a copy out of the
// library, and a drop that must send nothing.
TEST_F (CapturesSection, MovesBetweenUserFoldersAndCopiesFromTheLibraryOverTheUnit)
{
    ASSERT_NE (openAt (userPath), nullptr);
    select ({ 0 });
    // moveSelectedToFolder() takes no argument and finds its target in this property, so it has to
    // be set before the call.
    directoryModel()->set ("vcSavingDestination", "Amps");
    // Remembers how many file messages have gone out, so that front() below picks the first one
    // sent by this move.
    auto files = mark (Type::File);
    vcs->moveSelectedToFolder();
    EXPECT_EQ (lastToast(), "1 Velmo Capture moved to Amps");
    // The toast can be read at once, but the folders are waited for. Amps held capture 3, and
    // capture 2 is placed after it, hence the order "3,2", while "1_q" loses its only entry.
    ASSERT_TRUE (until ([&] { return captureKeys ("Amps") == shortKey (3) + "," + shortKey (2) && captureKeys ("1_q").isEmpty(); }));
    EXPECT_EQ (sent<pb::FileMessage> (Type::File, files).front().action(), Action::MOVE);
    // Called directly to check the plural form, since the move above covers just one capture.
    vcs->showItemsMovedToast ("Amps", 2);
    EXPECT_EQ (lastToast(), "2 Velmo Captures moved to Amps");

    // A library capture dragged onto the user folder is copied there; the library keeps it.
    ASSERT_NE (openAt (libraryPath), nullptr);
    // Rows count from 0, so row 3 is Capture 4.
    auto& fourth = cellAt (3);
    // Making the description also fills the drag clipboard from this row, so it must come before
    // the drop that uses it.
    const auto description = fourth.dragDescriptionFunction (fourth);
    files = mark (Type::File);
    vcs->performDragAndDrop (userPath, description);
    // The move above emptied "1_q", so the copied capture is its sole entry.
    ASSERT_TRUE (until ([&] { return captureKeys ("1_q") == shortKey (4); }));
    EXPECT_EQ (sent<pb::FileMessage> (Type::File, files).front().action(), Action::COPY);
    // Four entries in the root show that the drop took nothing out of the library.
    EXPECT_EQ (folder ("vcs", "local_vc_root")->getNumItems(), 4);

    // A drop back into the folder the drag came from does nothing.
    files = mark (Type::File);
    vcs->performDragAndDrop (libraryPath, fourth.dragDescriptionFunction (fourth));
    // Any message still waiting to go out is given its chance here. Without this, an unchanged
    // count could just mean that the count was read too early.
    flush();
    EXPECT_EQ (mark (Type::File), files);
}

// Pins the limit at its edge: the check must add the number of moved captures to the count, not
// merely ask whether the library is already full.
TEST_F (CapturesRoomForOne, AMoveAsksRoomForEveryMovedCapture)
{
    ASSERT_EQ (folder ("vcs", "local_vc_root")->getNumItems(), 2047);
    ASSERT_NE (openAt (libraryPath), nullptr);
    EXPECT_FALSE (vcs->isFolderFull()) << "room for one more";

    const auto files = mark (Type::File);
    // 2047 and 2 would make 2049, one past the limit of 2048, so the whole move is refused and
    // neither capture goes.
    EXPECT_FALSE (vcs->moveItemsToFolder ({ vcs->getCellModels()[0].item, vcs->getCellModels()[1].item }, "Amps"));
    EXPECT_TRUE (posted.contains ("createNewCaptureNoSpaceNotification"));
    flush();
    EXPECT_EQ (mark (Type::File), files) << "two captures do not fit where one does";
    // Drops the first refusal's notification, which would otherwise be found by the check after
    // the second move.
    posted.clear();
    // 2047 and 1 make exactly 2048, which still fits.
    EXPECT_TRUE (vcs->moveItemsToFolder ({ vcs->getCellModels()[0].item }, "Amps"));
    EXPECT_FALSE (posted.contains ("createNewCaptureNoSpaceNotification"));
}

// With 2048 captures in the library root, checks that the section counts as full even in a small
// user folder, that a cloud drop is refused with a notification and no file message, and that two
// buttons change their style.
TEST_F (CapturesLibraryFull, AFullLibraryFillsTheSectionAndRefusesCloudDrops)
{
    ASSERT_NE (openAt (userPath), nullptr);
    EXPECT_TRUE (vcs->isFolderFull()) << "the library root takes no more, whichever folder is shown";
    vcs->updateFilterButtons();

    auto cloudCapture = velmo::mvc::ModelFactory::getInstance()->createModel ("captureModel.xml");
    cloudCapture->set ("name", "Shared");
    // The flag makes this a cloud capture for the drop, which would then need a new place in the
    // library.
    cloudCapture->set ("isCloud", true);
    const auto files = mark (Type::File);
    vcs->performDragAndDrop (userPath, DragData::create (cloudCapture, "Shared", false, directory().getCloudVCsFolder()));
    EXPECT_TRUE (posted.contains ("createNewCaptureNoSpaceNotification"));
    flush();
    EXPECT_EQ (mark (Type::File), files);

    // The downloads' move button and the cloud's download button take the warning look, a
    // style the shipped styles hold: nothing is logged.
    const auto styleOf = [this] (const char* button) -> juce::String
    {
        // A missing button or style property gives "?", so the comparison below fails with a
        // visible value instead of using a null node.
        auto [node, found] = vcs->getLayoutNode (button);
        if (! found || node == nullptr)
            return "?";
        if (auto value = node->getViewModelProperty ("styleName"))
            return value->toString();
        return "?";
    };
    for (const auto& [path, button] : { std::pair { downloadsPath, "moveToFolderButtonDownloads" }, std::pair { cloudPath, "downloadButtonCloud" } })
    {
        SCOPED_TRACE (button);
        // Made inside the loop and before the section opens, so each pass collects its own log
        // lines, those written while the folder opens included.
        LogCapture log;
        ASSERT_NE (openAt (path), nullptr);
        // Asks the section to look at the limits again for the folder now shown; the button style
        // is read after the flush.
        manager.getNotificationManager()->sendNotification (velmo::mvc::Notification().setName ("checkFileLimitsNotification"));
        flush();
        EXPECT_EQ (styleOf (button), "alertYellowButton");
        EXPECT_TRUE (log.linesWith ("Cannot find").isEmpty() && log.linesWith ("[ERROR]").isEmpty()) << log.lines().joinIntoString ("\n");
    }
}

// Covers a drag from its description to its start: the action word chosen for an item and its
// source, the image drawn from that, the choice between one row and the whole selection, and the
// state set when dragging begins.
TEST_F (CapturesSection, TheDragImageAndTheDragDescription)
{
    ASSERT_NE (openAt (libraryPath), nullptr);
    auto cloudCapture = velmo::mvc::ModelFactory::getInstance()->createModel ("captureModel.xml");
    cloudCapture->set ("isCloud", true);
    auto downloaded = vcs->getItemModels().size() > 0 ? directory().getVCsFolder ("cloud-2-1")->getItems().front() : nullptr;
    ASSERT_NE (downloaded, nullptr);
    // Set by hand, because the case below needs the item itself to say that it is a download.
    downloaded->set ("isDownloads", true);
    auto local = vcs->getCellModels()[1].item;
    auto from = [this] (const char* key) { return std::static_pointer_cast<velmo::mvc::ModelNode> (directory().getVCsFolder (key)); };

    struct Case
    {
        const char* what;
        std::shared_ptr<velmo::mvc::ModelNode> item;
        std::shared_ptr<velmo::mvc::ModelNode> source;
        juce::ModifierKeys keys;
        const char* word;
        int width;
        bool hint;
    };
    // The item's own kind goes before its source: a cloud capture from "1_q" says Download
    // although that is a user folder. Otherwise a user subfolder gives Move, or Copy with Option
    // held, and the library root and factory folders give Copy. The 864 width goes with the user
    // subfolder in both key states, while the hint shows only when Option is not yet held.
    const std::vector<Case> cases {
        { "user subfolder", local, from ("Amps"), none, "Move", 864, true },
        { "user subfolder, Option", local, from ("Amps"), alt, "Copy", 864, false },
        { "first factory folder", local, from ("1_f"), none, "Copy", 700, false },
        { "the library", local, from ("local_vc_root"), none, "Copy", 700, false },
        { "cloud capture", cloudCapture, from ("1_q"), none, "Download", 700, false },
        { "downloaded capture", downloaded, from ("cloud-2-1"), none, "Download", 700, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_NE (c.source, nullptr);
        // Set before asking for the action, because the held keys help to choose the word and the
        // hint.
        modifiers = c.keys;
        const auto description = DragData::create (c.item, "Capture", false, c.source);
        const auto action = vcs->getDragAction (*DragData::fromVar (description));
        EXPECT_EQ (action.word, c.word);
        EXPECT_EQ (action.width, c.width);
        EXPECT_EQ (action.optionHint, c.hint);
        // The image is made from the same description as the action, so its width has to agree
        // with action.width.
        const auto image = vcs->createDragImage (description);
        EXPECT_EQ (image.getWidth(), c.width);
        EXPECT_EQ (image.getHeight(), 64);
        // The point lies halfway across and two pixels from the top, clear of the texts, so it
        // reads the bare background: alpha 128 of 255.
        EXPECT_EQ (image.getPixelAt (c.width / 2, 2).getAlpha(), 128) << "half-opaque black behind the texts";
        EXPECT_EQ (image.getPixelAt (c.width / 2, 2).getRed(), 0);
    }
    // The loop leaves the last case's keys in place, so they are put back before the remaining
    // drags.
    modifiers = none;
    // A plain number carries no drag data. The call must still return an image, at the 700 width.
    EXPECT_EQ (vcs->createDragImage (juce::var (42)).getWidth(), 700);

    // Dragging one of three selected captures drags the three; one outside the selection drags itself.
    select ({ 0, 1, 2 });
    auto& second = cellAt (1);
    // Building the description has side effects: it refills the drag clipboard and sets the
    // browser's multiDrag flag. The variable also keeps the data alive while the plain pointer
    // from fromVar() is in use.
    const auto manyDescription = second.dragDescriptionFunction (second);
    auto* many = DragData::fromVar (manyDescription);
    ASSERT_NE (many, nullptr);
    EXPECT_EQ (many->text, "3 Velmo Captures");
    EXPECT_EQ (many->multiDrag, 1);
    EXPECT_TRUE (browser()->get<bool> ("multiDrag"));
    EXPECT_EQ (clipboard (1).getNumCopiedItems(), 3);
    auto& fourth = cellAt (3);
    // Row 3 is not among the selected rows 0 to 2, so this drag stands alone. It must replace the
    // state of the drag before: the clipboard goes from 3 items to 1 and multiDrag back to false,
    // although the selection is unchanged.
    const auto oneDescription = fourth.dragDescriptionFunction (fourth);
    auto* one = DragData::fromVar (oneDescription);
    ASSERT_NE (one, nullptr);
    EXPECT_EQ (one->text, "Capture 4");
    EXPECT_EQ (one->multiDrag, 0);
    EXPECT_FALSE (browser()->get<bool> ("multiDrag"));
    EXPECT_EQ (clipboard (1).getNumCopiedItems(), 1);
    EXPECT_EQ (one->sourceFolder, directory().getLocalVCsRootFolder());

    // The drag start marks the drag and its source kind; the drop target shows while it lasts.
    fourth.onDragStarted (fourth, { juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0, 0, 0, 0, 0, &fourth, &fourth, {}, {}, {}, 1, false });
    // The target's visibility follows the model, so it is read after pending updates have run.
    flush();
    EXPECT_TRUE (main->getMainModel()->get<bool> ("dragAndDropActive"));
    EXPECT_EQ (directoryModel()->get ("dragSourceFolderType").toString(), "localUser");
    EXPECT_TRUE (visible (*vcs, "capturesDragTarget"));
    // No real mouse drag is running that could end, so the test clears the flag itself.
    main->getMainModel()->set ("dragAndDropActive", false);
    flush();
    EXPECT_FALSE (visible (*vcs, "capturesDragTarget"));
}

// Drives the drop target's callbacks directly, without a mouse. Whether a drop is welcome and what
// it does depend on the folder shown at that moment, not on the one where the drag began.
TEST_F (CapturesSection, DropsOnTheSectionUploadDownloadOrAreRefused)
{
    ASSERT_NE (openAt (downloadsPath), nullptr);
    // Fetched once and used for each folder below, which works because openAt() keeps the same
    // view.
    auto target = vcs->getView()->getTree()->getComponent<velmo::malvor::common::layout::DragAndDropTargetView> ("capturesDragTarget");
    ASSERT_NE (target, nullptr);
    EXPECT_FALSE (target->isInterestedCallback (*target, {})) << "no drops into the downloads";
    ASSERT_NE (openAt (userPath), nullptr);
    EXPECT_TRUE (target->isInterestedCallback (*target, {}));

    // Local captures dropped while the cloud folder shows: uploaded, the consumed clipboard emptied.
    ASSERT_NE (openAt (libraryPath), nullptr);
    // Leaving out row 1 shows that the upload follows the selection and not a range: keys 1 and 3
    // are expected.
    select ({ 0, 2 });
    auto& first = cellAt (0);
    const auto description = first.dragDescriptionFunction (first);
    ASSERT_EQ (clipboard (1).getNumCopiedItems(), 2);
    // The folder changes between making the description and dropping it, so the drag clipboard has
    // to survive the change.
    ASSERT_NE (openAt (cloudPath), nullptr);
    // Stands in for a drag in progress, so that the drop has a flag to clear.
    main->getMainModel()->set ("dragAndDropActive", true);
    const auto uploads = mark (Type::CloudProduct);
    target->itemDroppedCallback (*target, description);
    // Waits until one more message than at the mark has reached the unit, before its contents are
    // read.
    ASSERT_TRUE (unitReceived (Type::CloudProduct, uploads + 1));
    EXPECT_EQ (uploadsSince (uploads), "local_vc_root:" + shortKey (1) + "," + shortKey (3));
    EXPECT_EQ (clipboard (1).getNumCopiedItems(), 0);
    EXPECT_FALSE (main->getMainModel()->get<bool> ("dragAndDropActive"));

    // A paste in the cloud folder uploads the copies that are neither factory nor cloud captures.
    auto copies = captures ("local_vc_root");
    // Marks the second capture as factory content in the model alone. Of the three items put on
    // the clipboard, keys 1 and 4 are then left to upload.
    copies[1]->set ("isFactory", true);
    ASSERT_TRUE (clipboard (0).copyItems ({ copies[0], copies[1], copies[3] }, "local_vc_root"));
    const auto pasted = mark (Type::CloudProduct);
    vcs->pasteItems();
    ASSERT_TRUE (unitReceived (Type::CloudProduct, pasted + 1));
    EXPECT_EQ (uploadsSince (pasted), "local_vc_root:" + shortKey (1) + "," + shortKey (4));
    // Unlike the drop above, which empties the drag clipboard, a paste leaves its items so that
    // they can be pasted again.
    EXPECT_EQ (clipboard (0).getNumCopiedItems(), 3) << "the clipboard keeps its items";
}

// Runs the upload task directly with captures from two folders, checking the messages and the
// transfer state it leaves for the rest of the program, and then goes through the section's own
// upload command.
TEST_F (CapturesSection, UploadsGoOnePerFolderAndClearTheSelection)
{
    ASSERT_NE (openAt (libraryPath), nullptr);
    select ({ 0, 1 });
    auto a = std::static_pointer_cast<velmo::mvc::ModelNode> (directory().getVCsFolder ("local_vc_root"));
    auto b = std::static_pointer_cast<velmo::mvc::ModelNode> (directory().getVCsFolder ("1_q"));
    const auto k = captures ("local_vc_root");
    auto state = directoryModel()->getSubModel ("cloudTransferState");
    auto transferred = state->getSubModel<velmo::mvc::ListModelNode> ("cloudItemsTransferred");
    // Leaves an entry as if from an earlier upload, to show that the task starts a new list: 4
    // entries are expected afterwards, not 5.
    transferred->addListItem (velmo::mvc::ModelFactory::getInstance()->createModel ("cloudTransferStateFileReferenceModel.xml"), nullptr);

    const auto before = mark (Type::CloudProduct);
    // Four captures in two folders must become two messages, three keys for the first folder and
    // one for the second. The selection is passed along so that the task can clear it.
    velmo::malvor::common::UploadCapturesTask (main, { { a, k[0] }, { a, k[1] }, { a, k[2] }, { b, k[3] } }, selection()).execute();
    ASSERT_TRUE (unitReceived (Type::CloudProduct, before + 2));
    // Pins the number behind the message type, so that a renumbered enum is noticed here.
    EXPECT_EQ (Type::CloudProduct, 46);
    // "1_q" stands first because uploadsSince() sorts its groups. This does not tell which message
    // was sent first.
    EXPECT_EQ (uploadsSince (before), "1_q:" + shortKey (4) + " local_vc_root:" + shortKey (1) + "," + shortKey (2) + "," + shortKey (3));
    EXPECT_TRUE (state->get<bool> ("isUploading"));
    EXPECT_EQ ((int) state->get ("transferredFileType"), 2);
    ASSERT_EQ (transferred->getNumItems(), 4) << "the earlier entry goes, one per capture";
    // The last of the four entries refers to k[3], the one capture from the second folder, so the
    // entry points at the capture's own model and not at a copy.
    EXPECT_EQ (velmo::mvc::PropertyTypeModel::getNode (transferred->getListItem (3)->get ("model")), k[3]);
    EXPECT_EQ (selection()->getNumItems(), 0);

    // The header's upload takes the selection from the folder shown.
    select ({ 3 });
    const auto again = mark (Type::CloudProduct);
    vcs->uploadSelectedItems();
    // Waits for one message beyond the new mark; the task cleared the selection, so row 3 is the
    // only capture it can carry.
    ASSERT_TRUE (unitReceived (Type::CloudProduct, again + 1));
    EXPECT_EQ (uploadsSince (again), "local_vc_root:" + shortKey (4));
}

// Reaches the audition task by three ways, Return, double click and a direct call, and reads the
// outcome from the grid model.
TEST_F (CapturesSection, AuditionsByReturnAndDoubleClick)
{
    ASSERT_NE (openAt (libraryPath), nullptr);
    auto grid = main->getMainModel()->getSubModel ("grid");
    ASSERT_NE (grid, nullptr);
    // Gives the key's first eight characters and the version, such as "no-versi v0", so that one
    // comparison covers both properties.
    const auto auditioned = [&] { return grid->get ("auditioningCaptureKey").toString().substring (0, 8) + " v" + grid->get ("auditioningCaptureVersion").toString(); };

    // Two selected: Return auditions nothing; one: it auditions and shows the grid.
    main->getMainModel()->set<int> ("selectedSection", 0);
    select ({ 0, 1 });
    vcs->activateItem ({});
    EXPECT_FALSE (posted.contains ("didEnableCaptureAuditioning"));
    // Version 2 differs from the version 1 of the third row below, which shows that the value is
    // taken from the item.
    vcs->getCellModels()[1].item->set ("version", 2);
    select ({ 1 });
    vcs->activateItem ({});
    EXPECT_EQ (auditioned(), shortKey (2) + " v2");
    EXPECT_TRUE (grid->get<bool> ("gridAuditioningMode"));
    EXPECT_EQ (main->getMainModel()->get<int> ("selectedSection"), 1);
    EXPECT_TRUE (posted.contains ("didEnableCaptureAuditioning"));

    // A double click auditions its row; an item without "version" passes 0.
    main->getMainModel()->set<int> ("selectedSection", 0);
    auto& third = cellAt (2);
    ASSERT_TRUE (third.onDoubleClick != nullptr);
    // A made-up mouse event on the row itself, with 2 as its click count.
    third.onDoubleClick (third, { juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0, 0, 0, 0, 0, &third, &third, {}, {}, {}, 2, false });
    EXPECT_EQ (auditioned(), shortKey (3) + " v1");
    EXPECT_EQ (main->getMainModel()->get<int> ("selectedSection"), 1);
    auto versionless = velmo::mvc::ModelFactory::getInstance()->createModel ("presetModel.xml");
    // Checks the premise of this case: if the preset model ever gained a version, the fallback to
    // 0 would no longer be tested.
    ASSERT_FALSE (versionless->hasProperty ("version"));
    versionless->set ("key", "no-version");
    velmo::malvor::common::AuditionCaptureOnGridTask (main, versionless.get()).execute();
    EXPECT_EQ (auditioned(), "no-versi v0");

    // Cloud captures have no double-click action.
    vcs->getCellModels()[0].item->set ("isCloud", true);
    auto& cloudRow = cellAt (0);
    EXPECT_TRUE (cloudRow.onDoubleClick == nullptr);
}

// First lets the whole filter act on the library, then opens factory folders that ignore parts of
// the same settings, and last checks that a reset reaches observers as one finished change.
TEST_F (CapturesSection, TheFilterFollowsTheFactoryFolderRules)
{
    ASSERT_NE (openAt (libraryPath), nullptr);
    auto b = browser();
    // Turns flags on and leaves the rest alone, so the flags of successive calls add up. Amp and
    // Cab from the first call are still on when the factory folders are checked.
    const auto set = [&] (std::initializer_list<const char*> flags, int version)
    {
        b->set<int> ("captureFilterVersion", version);
        for (const char* name : flags)
            b->set<bool> (name, true);
    };
    // Writes the nine type flags as digits in the order of this list. "100110000" therefore means
    // amp, cab and pedal.
    const auto typeFlags = [] (const velmo::malvor::common::SearchCaptureFilter& f)
    {
        juce::String s;
        for (bool on : { f.amp, f.combo, f.ampCab, f.cab, f.pedal, f.fuzz, f.compressor, f.overdrive, f.defaultType })
            s << (on ? "1" : "0");
        return s;
    };

    // In the library the whole filter holds: version, either of two types, own captures.
    auto models = vcs->getCellModels();
    models[0].item->set ("type", "Amp");
    models[1].item->set ("type", "Cab");
    models[2].item->set ("type", "Cab");
    models[2].item->set ("version", 2);
    // Version 0 sets no version limit, so Capture 3 stays although its version is 2. Capture 4
    // drops out because its type is neither Amp nor Cab.
    set ({ "captureFilterAmp", "captureFilterCab" }, 0);
    // Another spelling of the same folder. The openAt() that follows then changes the property
    // instead of writing the value it already has, and the rows are built anew.
    b->set ("selectedCaptureItem", libraryPath + "/");
    openAt (libraryPath);
    EXPECT_EQ (shownNames(), "Capture 1,Capture 2,Capture 3") << "Amp or Cab";
    b->set<int> ("captureFilterVersion", 2);
    // Going by way of another folder has the same purpose as the slash above: coming back to the
    // library is a real change.
    openAt (factoryPath);
    openAt (libraryPath);
    // Of the captures that pass by type, only the third has version 2.
    EXPECT_EQ (shownNames(), "Capture 3");
    EXPECT_TRUE (vcs->isFilterActive());

    velmo::malvor::common::SearchCaptureFilter own (nullptr);
    own.text = "Ann";
    models[0].item->set ("author", "Ann");
    // The filter's text is compared with the author here, without going through the rows.
    EXPECT_TRUE (Captures::passesFilter (own, *models[0].item));
    EXPECT_FALSE (Captures::passesFilter (own, *models[1].item)) << "another author, or none";

    // The factory folders narrow it.
    set ({ "captureFilterPedal", "captureFilterFuzz", "captureFilterCompressor", "captureFilterOverdrive", "captureFilterOwn" }, 2);
    struct Case
    {
        juce::String path;
        int mode;
        const char* types;
        bool active;
    };
    // All the flags set above are still on, so the digits show what each folder lets through. Mode
    // 1 keeps amp, cab and pedal; mode 2 keeps amp, cab, fuzz, compressor and overdrive; mode 3
    // keeps none, which leaves the filter inactive.
    for (const auto& c : { Case { factoryPath, 1, "100110000", true }, Case { tree + "LIBRARY/2_f", 2, "100101110", true },
                           Case { factoryPath + "/Amps", 3, "000000000", false } })
    {
        SCOPED_TRACE (c.path);
        openAt (c.path);
        EXPECT_EQ (vcs->getFactoryFolderMode(), c.mode);
        const auto filter = vcs->buildCaptureFilter();
        // The browser still says version 2 and own captures. Factory folders leave both out, so
        // the version falls back to 0 and the author text stays empty.
        EXPECT_EQ (filter.version, 0);
        EXPECT_TRUE (filter.text.isEmpty());
        EXPECT_EQ (typeFlags (filter), c.types);
        EXPECT_EQ (vcs->isFilterActive(), c.active);
        vcs->updateFilterButtons();
        if (auto* button = dynamic_cast<juce::Button*> (vcs->getComponent ("filterButton").get()))
        {
            EXPECT_EQ (button->getToggleState(), c.active);
        }
    }

    // The reset: every setting back to its default in one change, then one notification.
    openAt (libraryPath);
    int changes = 0;
    // Starts as true, so the check below also fails if the observer is never called.
    bool ownLeftWhenVersionChanged = true;
    // The observer watches the version but reads the own-captures flag, which shows whether the
    // other settings were already reset when the change was announced.
    const auto id = b->addObserver (velmo::mvc::ModelObserverSpec ("captureFilterVersion", velmo::mvc::ModelObserverSpec::didChange, [&]
    {
        ++changes;
        ownLeftWhenVersionChanged = b->get<bool> ("captureFilterOwn");
    }));
    // Emptied so that the joined text below holds just what the reset posts. A second notification
    // would show as the name twice with a comma between.
    posted.clear();
    vcs->clearFilter();
    flush();
    // The observer refers to local variables of this test, so it has to go before they do, and
    // after the flush that delivers pending changes.
    b->removeObserver (id);
    EXPECT_EQ (changes, 1);
    EXPECT_FALSE (ownLeftWhenVersionChanged) << "observers hear the reset once everything is reset";
    EXPECT_EQ (posted.joinIntoString (","), "captureFilterUpdatedNotification");
    EXPECT_EQ (b->get<int> ("captureFilterVersion"), 0);
    for (const char* name : { "captureFilterAmp", "captureFilterCab", "captureFilterPedal", "captureFilterOwn" })
        EXPECT_FALSE (b->get<bool> (name)) << name;
    EXPECT_FALSE (vcs->isFilterActive());
    // With the filter cleared the four captures are back, in their old order, without opening the
    // folder again.
    EXPECT_EQ (shownNames(), "Capture 1,Capture 2,Capture 3,Capture 4");
}

TEST_F (CapturesSection, TheFilterButtonOpensTheFilterWindow)
{
    ASSERT_NE (openAt (libraryPath), nullptr);
    // The window is opened by action name, the way a layout button asks for it, and is then looked
    // for under the root controller, where it must be attached.
    vcs->performAction ("showFilterWindow", {});
    flush();
    auto window = manager.getRootViewController()->findChild (juce::Identifier ("filterCapturesView"));
    ASSERT_NE (window, nullptr);
    EXPECT_NE (dynamic_cast<velmo::malvor::common::DirectoryCaptureFilterViewController*> (window.get()), nullptr);
}
