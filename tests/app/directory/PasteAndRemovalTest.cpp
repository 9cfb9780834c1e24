// The copy, move and removal requests the sections make of pastes and deletions.
#include "DirectoryFixture.h"

#include "app/directory/IDirectoryPasteRequestStrategy.h"
#include "app/directory/RemovalRequest.h"

using namespace malvor::test;
using velmo::malvor::common::PasteContext;
using velmo::malvor::common::PasteRequest;
using velmo::malvor::common::RemovalRequest;

namespace
{
// Builds a small directory, asks a section's provider for its paste strategy and gives that a
// context of items, target folder, source key, method and positions. The describe helpers flatten
// the resulting request into one string, so a single comparison checks its fields together and a
// failure prints them all. Removals work the same way through createRemovalRequest, which takes
// the provider, a folder, the items and a flag. The tests look only at what would be requested;
// they carry no request out.
class PasteAndRemoval : public DirectoryControllerFixture
{
protected:
    // Enumerations and flags are cast to int so that they print as digits. "[k1] [9] factory 1
    // positions 01" means key k1, target position 9, the factory flag set, and of the two position
    // flags only the second set.
    static juce::String describe (const PasteRequest& r)
    {
        juce::StringArray positions;
        for (auto p : r.positions)
            positions.add (juce::String (p));
        return juce::String ((int) r.kind) + " " + juce::String (r.fileType) + " " + r.sourceFolderKey + ">" + r.targetFolderKey + " ["
               + r.keys.joinIntoString (",") + "] [" + positions.joinIntoString (",") + "] factory " + juce::String ((int) r.factory) + " positions "
               + juce::String ((int) r.positionFlags[0]) + juce::String ((int) r.positionFlags[1]) + " downloads " + juce::String ((int) r.downloads);
    }

    static juce::String describe (const RemovalRequest& r)
    {
        return juce::String (r.kind) + " " + juce::String (r.fileType) + " " + r.folderKey + " [" + r.keys.joinIntoString (",") + "]";
    }
};
} // namespace

TEST_F (PasteAndRemoval, CapturesCopyFromTheLibraryAndMoveBetweenUserFolders)
{
    const auto strategy = controller->getVCsInfoProvider()->createPasteRequestStrategy();
    auto target = addFolder (section ("vcs"), "mine");
    auto other = addFolder (section ("vcs"), "other");
    auto a = addItem (other, "captureModel.xml", "a");
    auto b = addItem (other, "captureModel.xml", "b");
    a->set ("isFactory", true);

    // Both items sit in other throughout, so it is the context's source key that decides. From
    // these three keys even a cut gives kind 1, a copy. The factory flags are set here but not in
    // the move below, which also holds a.
    for (const auto* source : { "local_vc_root", "1_f", "2_f" })
        EXPECT_EQ (describe (strategy->createPasteRequest ({ { a, b }, target, source, PasteContext::cut, {} })),
                   "1 2 " + juce::String (source) + ">mine [a,b] [] factory 1 positions 01 downloads 0")
            << source;
    // From a user folder the same cut gives kind 2, a move. The keys keep the order given, and
    // position 7 is not used: the request holds a 0 for each key.
    EXPECT_EQ (describe (strategy->createPasteRequest ({ { b, a }, target, "other", PasteContext::cut, { 7 } })),
               "2 2 other>mine [b,a] [0,0] factory 0 positions 00 downloads 0");
    EXPECT_EQ (strategy->createPasteRequest ({ { a }, target, "mine", PasteContext::cut, {} }).kind, PasteRequest::none) << "into its own folder";
    EXPECT_EQ (strategy->createPasteRequest ({ { a }, target, "other", PasteContext::drag, {} }).kind, PasteRequest::none) << "a drag";
    EXPECT_EQ (strategy->createPasteRequest ({ { a }, addFolder (section ("vcs"), "f", "localFactory"), "other", PasteContext::copy, {} }).kind,
               PasteRequest::none)
        << "a target that is no user folder";
    auto cloud = addItem (other, "captureModel.xml", "c");
    cloud->set ("isCloud", true);
    EXPECT_FALSE (strategy->canPaste ({ { cloud }, target, "other", PasteContext::copy, {} }));
    EXPECT_EQ (strategy->createPasteRequest ({}).fileType, -1);
}

TEST_F (PasteAndRemoval, ImpulseResponsesPresetsAndPluginPresets)
{
    const auto irs = controller->getIRsInfoProvider()->createPasteRequestStrategy();
    auto irTarget = addFolder (section ("irs"), "mine");
    auto ir = addItem (addFolder (section ("irs"), "src"), "irModel.xml", "i");
    EXPECT_FALSE (irs->canPaste ({ { ir }, irTarget, "/opt/brantel/impulse_responses", PasteContext::copy, {} }));
    EXPECT_EQ (describe (irs->createPasteRequest ({ { ir }, irTarget, "local_ir_root", PasteContext::cut, {} })),
               "1 1 local_ir_root>mine [i] [] factory 0 positions 00 downloads 0");

    const auto presets = controller->getPresetsInfoProvider()->createPasteRequestStrategy();
    auto setlist = addSetlist (section ("presets"), "/media/p4/Presets/Gig");
    auto downloads = addFolder (section ("presets"), "cloud-0-1", "downloads");
    auto download = addItem (downloads, "presetModel.xml", "d1");
    download->set ("isDownloads", true);
    download->set ("cloudProductId", "product-1");
    // Copy and cut give the same request for a download: the product id stands in place of the key
    // d1, and the source is the downloads folder, not the context's text. Position 4 is passed on
    // unchanged.
    for (const auto method : { PasteContext::copy, PasteContext::cut })
        EXPECT_EQ (describe (presets->createPasteRequest ({ { download }, setlist, "ignored", method, { 4 } })),
                   "2 0 cloud-0-1>/media/p4/Presets/Gig [product-1] [4] factory 0 positions 00 downloads 1");
    auto slot = setlist->getItemUnchecked (1);
    slot->set ("key", "k1");
    slot->set ("folderKey", "/media/p4/Presets/Gig");
    // Presets need a target position and give no request without one, whereas captures accept an
    // empty list.
    EXPECT_EQ (presets->createPasteRequest ({ { slot }, setlist, {}, PasteContext::cut, {} }).kind, PasteRequest::none) << "no positions";
    EXPECT_EQ (describe (presets->createPasteRequest ({ { slot }, setlist, {}, PasteContext::cut, { 9 } })),
               "2 0 /media/p4/Presets/Gig>/media/p4/Presets/Gig [k1] [9] factory 0 positions 00 downloads 0")
        << "moving within its own setlist";
    slot->set ("isFactory", true);
    EXPECT_EQ (describe (presets->createPasteRequest ({ { slot }, setlist, {}, PasteContext::cut, { 9 } })),
               "1 0 /media/p4/Presets/Gig>/media/p4/Presets/Gig [k1] [9] factory 1 positions 01 downloads 0");

    const auto plugins = controller->getPluginPresetsInfoProvider()->createPasteRequestStrategy();
    // Both keys must lie in the User tree of the same plugin. The refused pairs each break this
    // once: another plugin's tree, P's Factory folder as target, and P's Factory folder as source.
    EXPECT_TRUE (plugins->canPasteBetween ("/opt/brantel/Plugins/P/User/A", "/opt/brantel/Plugins/P/User"));
    EXPECT_FALSE (plugins->canPasteBetween ("/opt/brantel/Plugins/P/User/A", "/opt/brantel/Plugins/Q/User"));
    EXPECT_FALSE (plugins->canPasteBetween ("/opt/brantel/Plugins/P/User/A", "/opt/brantel/Plugins/P/Factory"));
    EXPECT_FALSE (plugins->canPasteBetween ("/opt/brantel/Plugins/P/Factory", "/opt/brantel/Plugins/P/User"));
}

TEST_F (PasteAndRemoval, RemovalRequestsPerFolderType)
{
    const auto& captures = *controller->getVCsInfoProvider();
    auto library = addFolder (section ("vcs"), "local_vc_root", "library");
    auto user = addFolder (section ("vcs"), "mine");
    auto factory = addFolder (section ("vcs"), "1_f", "localFactory");
    auto cloud = addFolder (section ("vcs"), "cloudVCs", "cloud");
    // The item stays in the library for all the requests below, so the differences come from the
    // folder, the provider and the flag.
    auto item = addItem (library, "captureModel.xml", "k");
    item->set ("cloudProductId", "product-9");
    const std::vector<std::shared_ptr<ModelNode>> items { item };

    using velmo::malvor::common::createRemovalRequest;
    EXPECT_EQ (describe (createRemovalRequest (captures, library, items, false)), "1 2 local_vc_root [k]");
    EXPECT_EQ (describe (createRemovalRequest (captures, user, items, false)), "1 2 mine [k]");
    EXPECT_EQ (describe (createRemovalRequest (captures, user, items, true)), "1 2 local_vc_root [k]") << "deleted from the library";
    EXPECT_EQ (describe (createRemovalRequest (captures, factory, items, false)), "0 -1  []");
    // A cloud folder gives kind 3 with no folder key and the product id as key. The downloads
    // folder below gives kind 2 with the item's own key k.
    EXPECT_EQ (describe (createRemovalRequest (captures, cloud, items, false)), "3 2  [product-9]");
    EXPECT_EQ (describe (createRemovalRequest (captures, addFolder (section ("vcs"), "cloud-2-1", "downloads"), items, false)), "2 2 cloud-2-1 [k]");
    EXPECT_EQ (describe (createRemovalRequest (*controller->getIRsInfoProvider(), addFolder (section ("irs"), "d", "downloads"), items, false)),
               "0 -1  []")
        << "impulse responses have no downloads folder";
    // Without items the request is the same empty one that a folder type without removal gives.
    EXPECT_EQ (describe (createRemovalRequest (captures, user, {}, false)), "0 -1  []");
}
