// The impulse-response section over a booted unit with the stock library: the drop zone's file
// acceptance and hand-over to the loading window, the file chooser, the header, the rows and
// their drags and drops, the clipboard rules and auditions, moves over the unit.

#include "SectionFixture.h"

#include "app/state/AuditionIrOnGridTask.h"
#include "app/ui/directory/DirectoryDragAndDropData.h"
#include "app/ui/directory/DirectoryIRsViewController.h"
#include "support/ScriptedFileChooser.h"
#include "velmo_layout/DragAndDropFileTarget.h"
#include "velmo_layout/FlexContainer.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"

using namespace malvor::test;
namespace pb = malvor_protobuf_v2;
using Action = velmo::malvor::usb::MessageAction;
using IRs = velmo::malvor::common::DirectoryIRsViewController;
using DragData = velmo::malvor::common::DirectoryDragAndDropData;
using DirectoryCell = velmo::malvor::common::layout::DirectoryCell;

namespace
{
// The browser finds a folder by its key under LIBRARY, not by its shown name: the folder named
// Rooms is reached as 3_q. The others are built from tree, so tree has to stay first in the
// declaration, and its closing slash lets a name be appended directly.
const juce::String tree ("/treeRoot/IMPULSE RESPONSES/"), libraryPath = tree + "LIBRARY", userPath = tree + "LIBRARY/2_q",
    secondUserPath = tree + "LIBRARY/3_q", cloudPath = tree + "Cloud IRs";
const juce::ModifierKeys none, alt (juce::ModifierKeys::altModifier);

class IRsSection : public SectionFixture
{
protected:
    void SetUp() override
    {
        SectionFixture::SetUp();
        // The hand-over and no-space names are read back below through posted, and handedOver also
        // reads the matching payloads.
        observe ({ "irFileListReadyToWorkNotification", "downloadImportIRNoSpaceNotification", "showToastMessageNotification" });
    }

    void TearDown() override
    {
        // The factory is set on the class, not on one controller, so a scripted one left in place
        // would reach later tests.
        IRs::setFileChooserFactory ({});
        // The cells were made by the controller, so they go first, then the controller, then
        // whatever the base fixture takes down.
        cellsMade.clear();
        irs.reset();
        SectionFixture::TearDown();
    }

    void beforeConnect() override
    {
        // This is a copy under a new key, so 2_q itself stays as it was. The file list is emptied
        // so that 3_q starts with nothing, and a copy or move into it can be checked by comparing
        // its whole key list with one key.
        auto second = library.folders (Library::impulseResponses).at ("2_q");
        second.set_key ("3_q");
        second.set_name ("Rooms");
        second.clear_files();
        library.addFolder (Library::impulseResponses, second);
        // A factory folder the tree can name (the stock one's key is a path).
        auto factory = library.folders (Library::impulseResponses).at ("/opt/brantel/impulse_responses");
        // Only the key is replaced, so the copy keeps the stock folder's other fields; the cut
        // test relies on it still being listed as localFactory.
        factory.set_key ("1_f");
        library.addFolder (Library::impulseResponses, factory);
    }

    // Selects a path and returns the section's controller. The first call creates it; later calls
    // only change the selection and expect the same controller to follow, which is how the tests
    // switch folders. The result is null if the created child is not of the expected type, hence
    // the assertions around the calls.
    std::shared_ptr<IRs> openAt (const juce::String& treePath)
    {
        // The path is set before the controller exists, so a new one starts with its folder
        // already chosen.
        browser()->set ("selectedIRItem", treePath);
        if (irs == nullptr)
        {
            auto root = manager.getRootViewController();
            irs = std::dynamic_pointer_cast<IRs> (root->getOrCreateChild (
                velmo::mvc::ModalWrapperControllerOptions().withDefinition ("directoryIRsViewController.xml").attachedToRoot().asModal()));
        }
        flush();
        return irs;
    }

    std::shared_ptr<velmo::mvc::ModelNode> browser() const { return main->getMainModel()->getSubModel ("directoryBrowser"); }
    // The tests use role 0 for what cut and copy fill and role 1 for what a started drag fills.
    Clipboards::Clipboard& clipboard (int role) { return directory().getClipboardsState().getClipboard (*directory().getIRsInfoProvider(), role); }

    // Replaces the selection rather than adding to it, so an empty list leaves nothing selected.
    // The rows use the same section 0 index as cellAt, so select ({ 0 }) and cellAt (0) mean the
    // same IR.
    void select (std::initializer_list<int> rows)
    {
        selection()->clearListItems (nullptr);
        for (int row : rows)
            selection()->addListItem (SectionBase::makeSelectionEntry ({ 0, row }, false), nullptr);
        flush();
    }

    template <typename T>
    std::shared_ptr<T> component (const char* name) { return irs->getView()->getTree()->getComponent<T> (name); }
    // A label that is not found gives a text no expectation matches, so the check fails with a
    // readable message instead of dereferencing null.
    juce::String label (const char* name)
    {
        auto found = component<velmo::layout::TextLabel> (name);
        return found != nullptr ? found->getText() : juce::String ("(missing)");
    }

    /** The payloads of "irFileListReadyToWorkNotification" so far, as "[paths] key". */
    juce::StringArray handedOver()
    {
        juce::StringArray out;
        for (int i = 0; i < posted.size(); ++i)
            if (posted[i] == "irFileListReadyToWorkNotification")
            {
                // posted and payloads are parallel lists: the payload of a notification sits at
                // the same index as its name.
                const auto& payload = payloads[(size_t) i];
                juce::StringArray paths;
                if (payload.size() == 2 && payload[0].isArray())
                    for (const auto& path : *payload[0].getArray())
                        paths.add (path.toString());
                // The paths /x/a.wav and /x/b.aiff with the key 2_q read "[/x/a.wav|/x/b.aiff]
                // 2_q". A payload that does not have exactly two parts shows as "(bad payload)",
                // and one whose first part is not an array shows empty brackets.
                out.add ("[" + paths.joinIntoString ("|") + "] " + (payload.size() == 2 ? payload[1].toString() : "(bad payload)"));
            }
        return out;
    }

    // Makes a new cell on each call and keeps it in cellsMade until TearDown. The vector holds
    // pointers, so a reference returned earlier stays valid when more cells are added.
    DirectoryCell& cellAt (int row)
    {
        auto made = irs->getCell (*irs->getList(), { 0, row });
        cellsMade.emplace_back (dynamic_cast<DirectoryCell*> (made.release()));
        return *cellsMade.back();
    }

    // Folder items are references, so each is resolved before its key is read. An unknown folder
    // gives the same empty string as an empty one.
    juce::String irKeys (const char* folderKey)
    {
        juce::StringArray keys;
        if (auto found = directory().getIRsFolder (folderKey))
            for (const auto& item : found->getItems())
                keys.add (directory().resolveReference (item)->get ("key").toString());
        return keys.joinIntoString (",");
    }

    // Makes an IR that belongs to no folder until the caller adds it: "Hall" gets the key
    // "cloud-Hall". It sets no cloudProductId, so a test that needs one adds it. Other tests also
    // use it as plain filler or, with isCloud turned off, as a local IR.
    std::shared_ptr<velmo::mvc::ModelNode> cloudIr (const char* name)
    {
        auto ir = velmo::mvc::ModelFactory::getInstance()->createModel ("irModel.xml");
        ir->set ("name", name);
        ir->set ("key", juce::String ("cloud-") + name);
        ir->set ("isCloud", true);
        return ir;
    }

    std::shared_ptr<IRs> irs;
    std::vector<std::unique_ptr<DirectoryCell>> cellsMade;
};
} // namespace

TEST_F (IRsSection, TheDropZoneTakesOnlyWavAndAiffFilesAndHandsThemOver)
{
    ASSERT_NE (openAt (userPath), nullptr);
    struct Case
    {
        juce::StringArray paths;
        bool accepted;
    };
    // The ending is matched with its case, so .WAV and .Wav are refused, and .aif does not count
    // as .aiff. One unsuitable file refuses the whole drag, an empty list is refused too, and a
    // folder ending in .wav does not help a file without an ending.
    const std::vector<Case> cases {
        { { "/x/a.wav", "/x/b.aiff" }, true },  { { "/x/a.wav", "/x/notes.txt" }, false }, { { "/x/A.WAV" }, false },
        { { "/x/b.Wav" }, false },              { { "/x/c.aif" }, false },                  { { "/x/impulse" }, false },
        { {}, false },                          { { "/x.wav/impulse" }, false },
    };
    auto target = component<velmo::layout::DragAndDropFileTarget> ("dragAndDropIRAudioFiles");
    ASSERT_NE (target, nullptr);
    ASSERT_TRUE (target->onIsInterestedInFileDrag != nullptr);
    for (const auto& c : cases)
        EXPECT_EQ (target->onIsInterestedInFileDrag (c.paths), c.accepted) << c.paths.joinIntoString (" ");

    // The looks: hover, dragging (the band dark), back to normal after the drop.
    auto image = component<velmo::layout::DrawableImage> ("IRWizard");
    auto band = component<velmo::layout::FlexContainer> ("irWizardContainer");
    auto* bandNode = dynamic_cast<velmo::layout::NodeComponent*> (band.get());
    ASSERT_TRUE (image != nullptr && bandNode != nullptr && bandNode->getComponentStyle() != nullptr);
    // Both lambdas read the style anew on each call, so they give the look after the latest event.
    const auto look = [&] { return image->getComponentStyle() != nullptr ? image->getComponentStyle()->getString ("backgroundImage") : juce::String(); };
    const auto bandColour = [&] { return bandNode->getComponentStyle()->getColour ("backgroundColour").getARGB(); };
    EXPECT_EQ (look(), "IRWizard.svg");
    target->onMouseEnter ({ juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0, 0, 0, 0, 0, target.get(), target.get(), {}, {}, {}, 0, false });
    EXPECT_EQ (look(), "IRWizardHover.svg");
    // JUCE asks this question before it sends any enter or drop, so asking alone must not change
    // the picture. The hover look set just before makes an unwanted reset visible.
    target->isInterestedInFileDrag ({ "/x/notes.txt" });
    EXPECT_EQ (look(), "IRWizardHover.svg") << "a refused drag leaves the look";
    target->onFileDragEnter ({ "/x/a.wav" }, 10, 10);
    EXPECT_EQ (look(), "IRWizardDragging.svg");
    // The value is ARGB: alpha ff is opaque, with 16 in each colour. The 0 expected after the exit
    // is fully transparent.
    EXPECT_EQ (bandColour(), 0xff161616u);
    target->onFileDragExit ({ "/x/a.wav" });
    EXPECT_EQ (look(), "IRWizard.svg");
    EXPECT_EQ (bandColour(), 0u);

    // The zone enters the dragging look again and gets no exit this time, so the drop itself has
    // to restore the normal look. The drop carries one file more than the enter did, which shows
    // that the dropped list is what gets handed over.
    target->onFileDragEnter ({ "/x/a.wav" }, 10, 10);
    target->onFilesDropped ({ "/x/a.wav", "/x/b.aiff" }, 10, 10);
    EXPECT_EQ (look(), "IRWizard.svg");
    EXPECT_EQ (handedOver(), juce::StringArray ({ "[/x/a.wav|/x/b.aiff] 2_q" }));

    // A name holding ";" or a quote stays one path; without a folder the library root gets the files.
    posted.clear();
    // Both lists are cleared together because handedOver pairs them by index; clearing posted
    // alone would match the next name with an old payload.
    payloads.clear();
    // A presets path names no IR folder, which brings out the fallback key local_ir_root.
    browser()->set ("selectedIRItem", "/treeRoot/PRESETS/My Presets");
    flush();
    irs->handOverAudioFiles ({ "/x/one;two.wav", "/x/say \"hi\".aiff" });
    EXPECT_EQ (handedOver(), juce::StringArray ({ "[/x/one;two.wav|/x/say \"hi\".aiff] local_ir_root" }));
}

TEST_F (IRsSection, TheFileChooserAsksForAudioFilesAndSendsOneHandOver)
{
    ASSERT_NE (openAt (secondUserPath), nullptr);
    auto script = std::make_shared<FileChooserScript>();
    // The factory and the test share one script, so the requests of every chooser made from it are
    // collected there, and an answer set later is used by the next chooser.
    IRs::setFileChooserFactory ([script] { return std::make_unique<ScriptedFileChooser> (script); });

    // Cancelled: nothing.
    irs->browseForIRs();
    flush();
    ASSERT_EQ (script->requests.size(), 1u);
    // This refers to an entry inside the script's list, so it is read before the second browse
    // adds another request.
    const auto& asked = script->requests.front();
    EXPECT_EQ (asked.title, "Select IR files to load...");
    EXPECT_EQ (asked.patterns, "*.wav;*.aiff");
    EXPECT_TRUE (asked.multiple);
    EXPECT_EQ (asked.startFolder, juce::File::getSpecialLocation (juce::File::userHomeDirectory));
    EXPECT_TRUE (handedOver().isEmpty());

    // Three files: one hand-over with the three paths and the folder's key.
    script->answer = { juce::File ("/x/a.wav"), juce::File ("/x/b.aiff"), juce::File ("/x/c.wav") };
    irs->browseForIRs();
    flush();
    // The list holds a single entry, which shows both that the cancelled browse added none and
    // that three files do not become three hand-overs.
    EXPECT_EQ (handedOver(), juce::StringArray ({ "[/x/a.wav|/x/b.aiff|/x/c.wav] 3_q" }));
}

TEST_F (IRsSection, TheHeaderShowsTheFolderKindAndItsSlots)
{
    auto cloud = directory().getCloudIRsFolder();
    ASSERT_NE (cloud, nullptr);
    for (int i = 0; i < 12; ++i)
        cloud->addListItem (cloudIr (("c" + juce::String (i)).toRawUTF8()), nullptr);

    ASSERT_NE (openAt (cloudPath), nullptr);
    EXPECT_TRUE (irs->isCloudFolder());
    EXPECT_EQ (label ("irWizardTitle"), "Cloud Impulse Responses");
    EXPECT_EQ (label ("slotsLabel"), "12/2048 cloud IRs");
    auto target = component<velmo::layout::DragAndDropFileTarget> ("dragAndDropIRAudioFiles");
    EXPECT_TRUE (target->getTooltip().startsWith ("Upload Impulse Responses directly to the Cloud"));

    ASSERT_NE (openAt (userPath), nullptr);
    EXPECT_EQ (label ("irWizardTitle"), "Impulse Responses Library");
    // The label compares the section's limit with the items in the local root, not with those in
    // the opened folder, so it reads the same total whichever user folder is chosen.
    const auto limit = directory().getLimitsState().getSection (*directory().getIRsInfoProvider()).getMaxItems();
    ASSERT_TRUE (limit.has_value());
    EXPECT_EQ (label ("slotsLabel"), juce::String (directory().getLocalIRsRootFolder()->getNumItems()) + "/" + juce::String (*limit) + " slots available");
    // The target was looked up while the cloud folder was open. The view is kept across openAt, so
    // the same component must now show the local text, with the device name filled in.
    EXPECT_FALSE (target->getTooltip().contains ("DEVICE_NAME"));
    EXPECT_TRUE (target->getTooltip().startsWith ("Impulse Responses you add here will be available on your "));

    // Outside the IR tree: no folder, nothing listed, the slot label left as it was.
    component<velmo::layout::TextLabel> ("slotsLabel")->setText ("kept", juce::dontSendNotification);
    // The label was set to "kept" by hand, so any rewrite would show, even one that happened to
    // produce the former numbers.
    ASSERT_NE (openAt ("/treeRoot/VELMO CAPTURES/LIBRARY"), nullptr);
    EXPECT_EQ (irs->getSelectedIRFolder(), nullptr);
    EXPECT_TRUE (irs->getCellModels().empty());
    EXPECT_FALSE (irs->isCloudFolder());
    EXPECT_EQ (label ("slotsLabel"), "kept");
}

TEST_F (IRsSection, RowsDragAndDrop)
{
    ASSERT_NE (openAt (userPath), nullptr);
    auto& row = cellAt (0);
    EXPECT_EQ (row.getWidth(), 780);
    EXPECT_EQ (row.getHeight(), 32);
    EXPECT_TRUE (row.onDoubleClick != nullptr) << "a local IR auditions";
    auto grid = main->getMainModel()->getSubModel ("grid");
    row.onDoubleClick (row, { juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0, 0, 0, 0, 0, &row, &row, {}, {}, {}, 2, false });
    EXPECT_EQ (grid->get ("auditioningIrKey").toString(), "ir-room");

    // The drag picture by source folder and keys.
    auto local = irs->getCellModels()[0].item;
    struct Case
    {
        const char* what;
        juce::String selected;
        std::shared_ptr<velmo::mvc::ModelNode> item;
        juce::ModifierKeys keys;
        const char* word;
        int width;
    };
    // The word follows the source folder first and the key second: the library gives Copy without
    // any key, while a user folder gives Move unless Option is held. The width follows the folder
    // alone, since Option changes the word to Copy but the picture stays 864 wide.
    const std::vector<Case> cases {
        { "the library", libraryPath, local, none, "Copy", 700 },
        { "a user folder", userPath, local, none, "Move", 864 },
        { "a user folder, Option", userPath, local, alt, "Copy", 864 },
        { "a cloud IR", cloudPath, cloudIr ("Hall"), none, "Download", 700 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        openAt (c.selected);
        modifiers = c.keys;
        // The description is built by hand because the cloud IR is in no folder and so has no row
        // to drag.
        const auto description = DragData::create (c.item, "IR", false, irs->getSelectedIRFolder());
        const auto action = irs->getDragAction (*DragData::fromVar (description));
        EXPECT_EQ (action.word, c.word);
        // Only Move carries the hint about Option; once the word is Copy there is nothing left to
        // hint at.
        EXPECT_EQ (action.optionHint, juce::String (c.word) == "Move");
        const auto image = irs->createDragImage (description);
        EXPECT_EQ (image.getWidth(), c.width);
        EXPECT_EQ (image.getHeight(), 64);
        // Alpha 128 of 255 means the picture is drawn about half transparent. The sample is taken
        // at mid-width, two pixels below the top edge.
        EXPECT_EQ (image.getPixelAt (c.width / 2, 2).getAlpha(), 128);
    }
    // Reset so that the drags below are made without Option.
    modifiers = none;

    // Two selected in the library: one drag of both; an unselected row drags alone.
    ASSERT_NE (openAt (libraryPath), nullptr);
    ASSERT_GE (irs->getCellModels().size(), 2u);
    select ({ 0, 1 });
    auto& first = cellAt (0);
    auto drag = first.dragDescriptionFunction (first);
    auto* data = DragData::fromVar (drag);
    ASSERT_NE (data, nullptr);
    EXPECT_EQ (data->text, "2 Impulse Responses");
    EXPECT_TRUE (browser()->get<bool> ("multiDrag"));
    // Row 1 is selected but row 0 is dragged, so the drag must carry row 0's name and turn
    // multiDrag off again.
    select ({ 1 });
    drag = first.dragDescriptionFunction (first);
    // fromVar gives a raw pointer into the description, so it is fetched again once drag has been
    // assigned anew.
    data = DragData::fromVar (drag);
    EXPECT_EQ (data->text, irs->getCellModels()[0].item->get ("name").toString());
    EXPECT_FALSE (browser()->get<bool> ("multiDrag"));

    // A drop back on the source folder sends nothing.
    const auto description = first.dragDescriptionFunction (first);
    // mark gives the current position in the messages of one type. An equal value after the flush
    // means that no file message was sent in between.
    auto files = mark (Type::File);
    irs->performDragAndDrop (libraryPath, description);
    flush();
    EXPECT_EQ (mark (Type::File), files);

    // Library IR dropped on a user folder: copied there over the unit.
    irs->performDragAndDrop (secondUserPath, description);
    // The copy goes through the unit, so the test waits for the folder to change. 3_q started
    // empty, so a match with one key also shows that the selected but undragged row 1 was not
    // copied.
    ASSERT_TRUE (until ([&] { return irKeys ("3_q") == irs->getCellModels()[0].item->get ("key").toString(); }));
    EXPECT_EQ (sent<pb::FileMessage> (Type::File, files).front().action(), Action::COPY);
}

TEST_F (IRsSection, MovesBetweenUserFoldersOverTheUnit)
{
    ASSERT_NE (openAt (userPath), nullptr);
    ASSERT_EQ (irKeys ("2_q"), "ir-room");
    auto& row = cellAt (0);
    const auto files = mark (Type::File);
    irs->performDragAndDrop (secondUserPath, row.dragDescriptionFunction (row));
    // Both halves are needed: a copy would also put ir-room into 3_q, but only a move empties 2_q.
    ASSERT_TRUE (until ([&] { return irKeys ("3_q") == "ir-room" && irKeys ("2_q").isEmpty(); }));
    EXPECT_EQ (sent<pb::FileMessage> (Type::File, files).front().action(), Action::MOVE);
}

TEST_F (IRsSection, CloudItemsClipboardAndReturn)
{
    auto cloud = directory().getCloudIRsFolder();
    cloud->addListItem (cloudIr ("Shared"), nullptr);
    cloud->addListItem (cloudIr ("Other"), nullptr);
    ASSERT_NE (openAt (cloudPath), nullptr);
    EXPECT_TRUE (cellAt (0).onDoubleClick == nullptr) << "cloud rows ignore double clicks";

    // Return with two selected does nothing; with one it downloads.
    select ({ 0, 1 });
    auto products = mark (Type::CloudProduct);
    irs->activateItem ({});
    flush();
    // Neither outcome of Return may happen with two rows selected: no cloud message is sent, and
    // no audition key is set.
    EXPECT_EQ (mark (Type::CloudProduct), products);
    EXPECT_EQ (main->getMainModel()->getSubModel ("grid")->get ("auditioningIrKey").toString(), "");

    // A cloud IR dropped on a full folder: the no-space notification, the drag clipboard kept.
    select ({});
    auto& row = cellAt (0);
    const auto description = row.dragDescriptionFunction (row);
    // Making the drag description already fills the drag clipboard, before any drop. This is the
    // starting count that the refused drops must leave alone.
    ASSERT_EQ (clipboard (1).getNumCopiedItems(), 1);
    auto root = directory().getLocalIRsRootFolder();
    const auto limit = *directory().getLimitsState().getSection (*directory().getIRsInfoProvider()).getMaxItems();
    // The filler goes into the local root, starting at its present count, until the limit is
    // reached. 3_q itself receives none, so the refusal below comes from the section's total and
    // not from the target folder.
    for (int i = (int) root->getNumItems(); i < limit; ++i)
        root->addListItem (cloudIr (("f" + juce::String (i)).toRawUTF8()), nullptr);
    irs->performDragAndDrop (secondUserPath, description);
    EXPECT_TRUE (posted.contains ("downloadImportIRNoSpaceNotification"));
    EXPECT_EQ (clipboard (1).getNumCopiedItems(), 1);
    // On a factory folder or the cloud: nothing.
    posted.clear();
    // The library is still full here, so the missing notification shows that a drop on the cloud
    // is turned away without reporting a lack of space.
    irs->performDragAndDrop (cloudPath, description);
    EXPECT_FALSE (posted.contains ("downloadImportIRNoSpaceNotification"));
    EXPECT_EQ (clipboard (1).getNumCopiedItems(), 1);
}

TEST_F (IRsSection, CutOnlyInUserFoldersCopyEverywhere)
{
    struct Case
    {
        juce::String path;
        bool cuts;
    };
    const auto factoryPath = tree + "LIBRARY/1_f";
    auto factory = directory().getIRsFolder ("1_f");
    ASSERT_NE (factory, nullptr);
    ASSERT_EQ (factory->get ("folderType").toString(), "localFactory");
    // The added IR makes sure the factory folder lists at least one row; isCloud is turned off so
    // that it counts as local.
    auto plate = cloudIr ("Plate");
    plate->set ("isCloud", false);
    factory->addListItem (plate, nullptr);
    for (const auto& c : std::vector<Case> { { libraryPath, false }, { userPath, true }, { factoryPath, false } })
    {
        SCOPED_TRACE (c.path);
        ASSERT_NE (openAt (c.path), nullptr);
        if (irs->getCellModels().empty())
        {
            // A plain failure with continue lets the remaining folders run, where an assertion
            // would end the test.
            ADD_FAILURE() << "no IRs listed";
            continue;
        }
        // The clipboard outlives a change of folder, so it is emptied before each count; otherwise
        // an earlier copy would hide a refused cut.
        clipboard (0).clear();
        select ({ 0 });
        irs->cutSelectedItems();
        EXPECT_EQ (clipboard (0).getNumCopiedItems(), c.cuts ? 1 : 0);
        clipboard (0).clear();
        // The row is not selected again, so this also needs the cut to have left the selection in
        // place.
        irs->copySelectedItems();
        EXPECT_EQ (clipboard (0).getNumCopiedItems(), 1);
    }
}

TEST_F (IRsSection, ReturnAuditionsOneLocalIr)
{
    ASSERT_NE (openAt (libraryPath), nullptr);
    auto grid = main->getMainModel()->getSubModel ("grid");
    select ({ 0, 1 });
    irs->activateItem ({});
    EXPECT_EQ (grid->get ("auditioningIrKey").toString(), "");
    // The library screen shown first: its own section's load starts with an empty selection.
    main->getMainModel()->set<int> ("selectedSection", 0);
    flush();
    // Row 1 is used rather than row 0, so the key shows that the selection decides and not the
    // first row.
    select ({ 1 });
    irs->activateItem ({});
    EXPECT_EQ (grid->get ("auditioningIrKey").toString(), irs->getCellModels()[1].item->get ("key").toString());
    // The section was set to 0 above, so the 1 can only come from the audition.
    EXPECT_EQ (main->getMainModel()->get<int> ("selectedSection"), 1) << "the grid comes to the front";
}

TEST_F (IRsSection, CloudIrsDownloadIntoAUserFolder)
{
    auto cloud = directory().getCloudIRsFolder();
    auto shared = cloudIr ("Shared");
    // The helper leaves this id unset; the IR gets it here before it is listed and dragged.
    shared->set ("cloudProductId", "c-1");
    cloud->addListItem (shared, nullptr);
    ASSERT_NE (openAt (cloudPath), nullptr);
    // Selecting the row gives the last check something to see cleared.
    select ({ 0 });
    auto& row = cellAt (0);
    const auto description = row.dragDescriptionFunction (row);
    const auto products = mark (Type::CloudProduct);
    irs->performDragAndDrop (secondUserPath, description);
    // One message more than at the mark is awaited, since the request reaches the unit some time
    // after the drop.
    ASSERT_TRUE (unitReceived (Type::CloudProduct, products + 1));
    const auto asked = sent<pb::CloudProductMessage> (Type::CloudProduct, products);
    ASSERT_FALSE (asked.empty());
    EXPECT_EQ (asked.front().action(), Action::DOWNLOAD);
    // A drop that goes ahead empties the drag clipboard, unlike the one refused for lack of space,
    // which leaves its one item there.
    EXPECT_EQ (clipboard (1).getNumCopiedItems(), 0) << "the drag clipboard is taken";
    EXPECT_EQ (selection()->getNumItems(), 0) << "the selection is cleared";
}
