// Copy, cut, paste and swap in the library over the simulated unit: each paste is a request,
// and the library models change only when the unit reports.
#include "LibraryCommandsFixture.h"

#include "velmo_mvc/mvc/model/ModelFactory.h"

using namespace malvor::test;
namespace pb = malvor_protobuf_v2;
using Action = velmo::malvor::usb::MessageAction;

namespace
{
// Runs the library's clipboards against a simulated unit that answers over the connection, so
// results come later than the call. A test connects, fills a clipboard from a folder, notes with
// mark how many messages of a type were sent so far, pastes, and waits with until for the models
// to follow the unit's report. It then reads the requests sent since the mark and compares action,
// folders and slots. Presets and captures have clipboards of their own. Whatever a test adds to
// the simulated library by hand goes in before it connects.
class ClipboardPaste : public LibraryCommandsFixture
{
protected:
    // The role picks one of two clipboards: retained holds copies and keeps them after a paste,
    // consumed holds cut items and is emptied by one.
    Clipboards::Clipboard& presetsClipboard (int role) { return directory().getClipboardsState().getClipboard (*directory().getPresetsInfoProvider(), role); }
    Clipboards::Clipboard& capturesClipboard (int role) { return directory().getClipboardsState().getClipboard (*directory().getVCsInfoProvider(), role); }

    // Keeps the order of the indices, which later decides which item lands in which target slot.
    // An empty slot yields an item as well; copyItems is what leaves it out.
    Items slotsOf (const juce::String& key, std::initializer_list<int> indices)
    {
        Items items;
        for (int i : indices)
            items.push_back (setlist (key)->getItemUnchecked (i));
        return items;
    }

    // Writes a request as one line to compare, such as "A > B: A/x.pb@1,A/y.pb": source folder,
    // target folder, then the files with their target slots.
    static juce::String entriesOf (const pb::FileMessage& m)
    {
        juce::StringArray entries;
        for (int i = 0; i < m.folder().files_size(); ++i)
        {
            juce::String entry (m.folder().files (i).key());
            // The target slots are matched to the files by position. The target list may be
            // shorter or have no index, as when pasting into a folder without slots; then the
            // entry has no "@".
            if (i < m.to_folder().files_size() && m.to_folder().files (i).has_index())
                entry << "@" << (int) m.to_folder().files (i).index();
            entries.add (entry);
        }
        return juce::String (m.folder().key()) + " > " + juce::String (m.to_folder().key()) + ": " + entries.joinIntoString (",");
    }
};
} // namespace

TEST_F (ClipboardPaste, PresetsPastedIntoEmptySlotsThenAnAltSwap)
{
    ASSERT_NE (connect(), nullptr);
    const juce::String mine ("/media/p4/Presets/My Presets"), live ("/media/p4/Presets/Live");
    auto& retained = presetsClipboard (Clipboards::retained);

    // The factory setlist with an empty slot: only the three presets are taken.
    ASSERT_TRUE (retained.copyItems (slotsOf ("/opt/brantel/Factory Library", { 0, 1, 2, 3 }), "/opt/brantel/Factory Library"));
    EXPECT_EQ (retained.getNumCopiedItems(), 3);
    EXPECT_TRUE (retained.canPaste (setlist (mine)));

    const auto files = mark (Type::File);
    // The items are paired with the slots in order: Factory 0 goes to slot 1, Factory 1 to slot 2
    // and Factory 2 to slot 3.
    ASSERT_TRUE (retained.paste (setlist (mine), { 1, 2, 3 }));
    EXPECT_EQ (slots (mine, { 0, 1, 2, 3, 5 }), "Crunch,-,-,-,Clean") << "nothing changes before the unit reports";
    ASSERT_TRUE (until ([&] { return slots (mine, { 1, 2, 3 }) == "Factory 0,Factory 1,Factory 2"; }));
    const auto copies = sent<pb::FileMessage> (Type::File, files);
    ASSERT_EQ (copies.size(), 1u);
    EXPECT_EQ (copies[0].action(), Action::COPY);
    EXPECT_EQ (entriesOf (copies[0]), "/opt/brantel/Factory Library > " + mine
                                          + ": /opt/brantel/Factory Library/Factory 0.pb@1,/opt/brantel/Factory Library/Factory 1.pb@2,"
                                            "/opt/brantel/Factory Library/Factory 2.pb@3");
    // The request tells the unit that the source is a factory folder.
    EXPECT_TRUE (copies[0].folder().is_factory());
    EXPECT_EQ (slots (mine, { 0, 5 }), "Crunch,Clean");
    EXPECT_TRUE (retained.hasBeenPasted());
    EXPECT_EQ (retained.getNumCopiedItems(), 3) << "a copy stays for the next paste";

    // Alt: the copied preset swaps places with the slot.
    ASSERT_TRUE (retained.copyItems (slotsOf (live, { 0 }), live));
    // A new mark, so that the copy request from above is not counted among the swaps.
    const auto beforeSwap = mark (Type::File);
    ASSERT_TRUE (retained.swapFirstCopiedItem (live, 255));
    // Still the old order: a swap, too, shows only once the unit has reported it.
    EXPECT_EQ (slots (live, { 0, 255 }), "Opener,Closer");
    ASSERT_TRUE (until ([&] { return slots (live, { 0, 255 }) == "Closer,Opener"; }));
    const auto swaps = sent<pb::FileMessage> (Type::File, beforeSwap);
    ASSERT_EQ (swaps.size(), 1u);
    EXPECT_EQ (swaps[0].action(), Action::SWAP);
    // Only the copied preset and its target slot 255 are named. The preset that has to make way is
    // not in the request; the unit finds it by the slot.
    EXPECT_EQ (entriesOf (swaps[0]), live + " > " + live + ": " + live + "/Opener.pb@255");
}

TEST_F (ClipboardPaste, CapturesCutBetweenUserFoldersMoveAndFromTheLibraryCopy)
{
    ASSERT_NE (connect(), nullptr);
    auto& consumed = capturesClipboard (Clipboards::consumed);

    // Between two user folders a cut moves.
    ASSERT_TRUE (consumed.cutItems (captures ("1_q"), "1_q"));
    auto files = mark (Type::File);
    ASSERT_TRUE (consumed.paste (folder ("vcs", "Amps")));
    // The cut capture stays listed in its folder until the unit reports the move.
    EXPECT_EQ (captureKeys ("1_q"), shortKey (2));
    // Both folders are tested in one condition, as they need not change at the same moment. The
    // moved capture 2 comes after the 3 that was already there.
    ASSERT_TRUE (until ([&] { return captureKeys ("1_q").isEmpty() && captureKeys ("Amps") == shortKey (3) + "," + shortKey (2); }));
    auto requests = sent<pb::FileMessage> (Type::File, files);
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].action(), Action::MOVE);
    EXPECT_EQ (requests[0].folder().key() + " > " + requests[0].to_folder().key(), "1_q > Amps");
    EXPECT_EQ (consumed.getNumCopiedItems(), 0) << "a paste empties the cut clipboard";
    EXPECT_FALSE (consumed.hasBeenPasted());

    // Cut from the library: the library keeps its captures, the folder gets a copy.
    Items fourth { captures ("local_vc_root")[3] };
    // Index 3 is the fourth capture, which is why key 4 is expected in the folder below.
    ASSERT_TRUE (consumed.cutItems (fourth, "local_vc_root"));
    files = mark (Type::File);
    ASSERT_TRUE (consumed.paste (folder ("vcs", "1_q")));
    ASSERT_TRUE (until ([&] { return captureKeys ("1_q") == shortKey (4); }));
    requests = sent<pb::FileMessage> (Type::File, files);
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].action(), Action::COPY);
    EXPECT_EQ (requests[0].folder().key(), "local_vc_root");
    // All four captures are still in the library, so the cut was turned into a copy.
    EXPECT_EQ (folder ("vcs", "local_vc_root")->getNumItems(), 4);

    // Nowhere to paste: the library, a factory folder; the folder it came from takes a drop.
    ASSERT_TRUE (consumed.cutItems (captures ("1_q"), "1_q"));
    EXPECT_FALSE (consumed.canPaste (folder ("vcs", "1_f")));
    EXPECT_FALSE (consumed.paste (folder ("vcs", "1_f")));
    EXPECT_TRUE (consumed.canDrop (folder ("vcs", "1_q")));
    EXPECT_FALSE (consumed.canDrop (folder ("vcs", "1_f")));
    // A refused paste leaves the cut item on the clipboard, ready for another target.
    EXPECT_EQ (consumed.getNumCopiedItems(), 1);
}

TEST_F (ClipboardPaste, APasteThatDoesNotFitItsPoolIsRefusedAndKeepsTheClipboard)
{
    // A full captures library (2,048 user captures) and a full setlist.
    auto vcs = library.folders (Library::captures).at ("local_vc_root");
    // The library starts with captures 1 to 4, so counting from 5 to 2048 fills it to exactly
    // 2,048.
    for (int i = 5; i <= 2048; ++i)
        *vcs.add_files() = Library::product (Library::captureKey (i), ("Capture " + juce::String (i)).toStdString());
    library.addFolder (Library::captures, vcs);
    // A copy of an existing setlist, to get its other fields as they are; key, name and files are
    // then replaced.
    auto full = library.folders (Library::presets).at ("/media/p4/Presets/Live");
    full.set_key ("/media/p4/Presets/Full");
    full.set_name ("Full");
    full.clear_files();
    // Slots 0 to 255 are all taken, so no target slot in this setlist is free.
    for (int i = 0; i < 256; ++i)
    {
        const auto name = "P" + juce::String (i);
        *full.add_files() = Library::product (("/media/p4/Presets/Full/" + name + ".pb").toStdString(), name.toStdString(), i);
    }
    // Has to happen before connecting, so that the app already meets the full library when it
    // first reads it.
    library.addFolder (Library::presets, full);
    ASSERT_NE (connect(), nullptr);
    ASSERT_EQ (folder ("vcs", "local_vc_root")->getNumItems(), 2048);
    const auto files = mark (Type::File);

    // One refused paste: fill loads a clipboard and hands it back through the pointer, and target
    // looks up the destination only when the case runs.
    struct Case
    {
        const char* what;
        std::function<bool (LibraryCommandsFixture::Items&, Clipboards::Clipboard*&)> fill;
        std::function<std::shared_ptr<velmo::mvc::ModelNode>()> target;
        const char* notification;
    };
    auto& vcsConsumed = capturesClipboard (Clipboards::consumed);
    auto& vcsRetained = capturesClipboard (Clipboards::retained);
    auto& presetsConsumed = presetsClipboard (Clipboards::consumed);
    // The first two would each add a capture to the full library, even the one between two user
    // folders, because a copy is a new capture. The third adds nothing to the library as a whole,
    // but its target setlist has no room.
    const std::vector<Case> refused {
        { "a capture copied from the library", [&] (Items&, Clipboards::Clipboard*& c) { c = &vcsConsumed; return c->cutItems ({ captures ("local_vc_root")[3] }, "local_vc_root"); },
          [&] { return folder ("vcs", "1_q"); }, "createNewCaptureNoSpaceNotification" },
        { "a capture copied between folders", [&] (Items&, Clipboards::Clipboard*& c) { c = &vcsRetained; return c->copyItems (captures ("Amps"), "Amps"); },
          [&] { return folder ("vcs", "1_q"); }, "createNewCaptureNoSpaceNotification" },
        { "a preset moved into a full setlist", [&] (Items&, Clipboards::Clipboard*& c) { c = &presetsConsumed; return c->cutItems ({ setlist ("/media/p4/Presets/Live")->getItemUnchecked (0) }, "/media/p4/Presets/Live"); },
          [&] { return std::static_pointer_cast<velmo::mvc::ModelNode> (setlist ("/media/p4/Presets/Full")); }, "createNewPresetNoSpaceNotification" },
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE (c.what);
        posted.clear();
        Items unused;
        Clipboards::Clipboard* clipboard = nullptr;
        ASSERT_TRUE (c.fill (unused, clipboard));
        // Noted before the paste, to show that a refusal does not turn a cut into a copy or the
        // other way round.
        const int method = clipboard->getPasteMethod();
        EXPECT_FALSE (clipboard->paste (c.target(), { 7 }));
        EXPECT_EQ (posted.joinIntoString (","), c.notification);
        EXPECT_EQ (clipboard->getNumCopiedItems(), 1) << "the clipboard is kept";
        EXPECT_EQ (clipboard->getPasteMethod(), method);
        EXPECT_FALSE (clipboard->hasBeenPasted());
    }
    // The count of file messages is the same as before the loop, so the refusals were decided
    // without asking the unit.
    EXPECT_EQ (mark (Type::File), files) << "nothing was sent";

    // A move between two user folders adds nothing to the library: it goes.
    posted.clear();
    // The same full library as above, but a cut between user folders only changes where the
    // capture is listed.
    ASSERT_TRUE (vcsConsumed.cutItems (captures ("Amps"), "Amps"));
    EXPECT_TRUE (vcsConsumed.paste (folder ("vcs", "1_q")));
    EXPECT_TRUE (posted.isEmpty());
    ASSERT_TRUE (until ([&] { return captureKeys ("1_q") == shortKey (2) + "," + shortKey (3); }));
}

TEST_F (ClipboardPaste, ReferencesAreNotCopiedAndDeletesGoToTheUnit)
{
    ASSERT_NE (connect(), nullptr);
    auto& retained = presetsClipboard (Clipboards::retained);
    // A good copy first, so that the refused one below has something it could have destroyed.
    ASSERT_TRUE (retained.copyItems (slotsOf ("/media/p4/Presets/Live", { 0 }), "/media/p4/Presets/Live"));
    auto recents = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (folder ("presets", "recentPresets"));
    ASSERT_NE (recents, nullptr);
    // An entry of the recent presets only refers to a preset stored elsewhere, so it cannot be
    // copied.
    EXPECT_FALSE (retained.copyItems ({ recents->getListItem (0) }, "recentPresets"));
    EXPECT_EQ (retained.getSourceFolderKey(), "/media/p4/Presets/Live") << "the clipboard is as it was";
    EXPECT_EQ (retained.getFirstCopiedFileModel()->get ("name").toString(), "Opener");

    // Deleting asks the unit; the slot empties when it reports.
    const auto files = mark (Type::File);
    // Each item is passed together with the folder it is deleted from; slot 5 holds "Clean".
    directory().getItemStateController().requestItemsDeletion (*directory().getPresetsInfoProvider(),
                                                               { { setlist ("/media/p4/Presets/My Presets"), setlist ("/media/p4/Presets/My Presets")->getItemUnchecked (5) } },
                                                               false);
    ASSERT_TRUE (until ([&] { return slots ("/media/p4/Presets/My Presets", { 5 }) == "-"; }));
    const auto deletes = sent<pb::FileMessage> (Type::File, files);
    ASSERT_EQ (deletes.size(), 1u);
    EXPECT_EQ (deletes[0].action(), Action::DELETE);
    EXPECT_EQ (slots ("/media/p4/Presets/My Presets", { 0 }), "Crunch");
}

TEST_F (ClipboardPaste, CloudItemsPasteAsADownloadIntoAUserFolderOnly)
{
    ASSERT_NE (connect(), nullptr);
    // Made by hand, since a cloud preset is in none of the unit's folders. The product id is what
    // the download request will carry.
    auto cloudItem = velmo::mvc::ModelFactory::getInstance()->createModel ("presetModel.xml");
    cloudItem->set ("isCloud", true, nullptr);
    cloudItem->set ("isSaved", true, nullptr);
    cloudItem->set ("cloudProductId", "product-77", nullptr);
    auto& retained = presetsClipboard (Clipboards::retained);
    ASSERT_TRUE (retained.copyItems ({ cloudItem }, "cloudPresets"));

    // Cloud downloads have a message type of their own, so the mark is set on that and not on the
    // file messages.
    const auto before = mark (Type::CloudProduct);
    EXPECT_FALSE (retained.canPaste (folder ("presets", "recentPresets")));
    EXPECT_FALSE (retained.paste (folder ("presets", "recentPresets"), { 3 }));
    EXPECT_TRUE (retained.canPaste (setlist ("/media/p4/Presets/My Presets")));
    ASSERT_TRUE (retained.paste (setlist ("/media/p4/Presets/My Presets"), { 3 }));
    // Waits for the request to arrive and not for a change of the models, as this test does not
    // have the unit deliver the product.
    ASSERT_TRUE (unitReceived (Type::CloudProduct, before + 1));
    const auto downloads = sent<pb::CloudProductMessage> (Type::CloudProduct, before);
    ASSERT_EQ (downloads.size(), 1u);
    EXPECT_EQ (downloads[0].action(), Action::DOWNLOAD);
    EXPECT_EQ (downloads[0].to_folder(), "/media/p4/Presets/My Presets");
    ASSERT_EQ (downloads[0].product_keys_size(), 1);
    EXPECT_EQ (downloads[0].product_keys (0), "product-77");
    // The product and its target slot are in two lists matched by position, here one entry each.
    ASSERT_EQ (downloads[0].to_indices_size(), 1);
    EXPECT_EQ (downloads[0].to_indices (0), 3);
}

TEST_F (ClipboardPaste, TheClipboardsFollowTheUnitsRenamesAndDeletes)
{
    ASSERT_NE (connect(), nullptr);
    const juce::String live ("/media/p4/Presets/Live");
    auto& retained = presetsClipboard (Clipboards::retained);
    auto& consumed = capturesClipboard (Clipboards::consumed);
    ASSERT_TRUE (retained.copyItems (slotsOf (live, { 0, 255 }), live));
    ASSERT_TRUE (consumed.cutItems (captures ("Amps"), "Amps"));

    // A renamed source folder: the clipboard names the new key.
    unit->send (library.renameFolder (Library::presets, live.toStdString(), "/media/p4/Presets/Tour", "Tour"));
    ASSERT_TRUE (until ([&] { return retained.getSourceFolderKey() == "/media/p4/Presets/Tour"; }));
    EXPECT_EQ (retained.getNumCopiedItems(), 2);

    // A deleted item leaves the clipboard.
    unit->send (library.deleteFiles (Library::presets, "/media/p4/Presets/Tour", { "/media/p4/Presets/Tour/Opener.pb" }));
    ASSERT_TRUE (until ([&] { return retained.getNumCopiedItems() == 1; }));
    // "Opener" was the first of the two copied presets; with it gone, "Closer" moves up.
    EXPECT_EQ (retained.getFirstCopiedFileModel()->get ("name").toString(), "Closer");

    // The parent of the source folder goes: the clipboard empties.
    unit->send (library.deleteFolder (Library::captures, "1_q"));
    ASSERT_TRUE (until ([&] { return consumed.getNumCopiedItems() == 0; }));
    EXPECT_EQ (consumed.getSourceFolderKey(), "");
    // The presets clipboard is not affected by a folder deleted among the captures.
    EXPECT_EQ (retained.getNumCopiedItems(), 1);
}
