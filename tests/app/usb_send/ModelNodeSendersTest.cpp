// Senders that read model nodes: the downloads order and a stored global EQ preset.
#include "support/ModelDocuments.h"
#include "support/recording_sender/RecordingDataSender.h"

#include "app/usb/senders/GlobalEQMessageSender.h"
#include "app/usb/senders/SetlistPositionMessageSender.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace velmo::malvor::common;
namespace pb = malvor_protobuf_v2;

namespace
{
// Checks two senders that take their input from model nodes, using small model documents defined
// here. The constructor registers the documents first, because item and the preset test create
// their nodes from them by file name. The ordering test sorts nodes with the comparator itself,
// and the preset test sends through a recorder and reads the message back.
struct NodeDocuments : malvor::test::ModelDocuments
{
    NodeDocuments()
    {
        add ("usbSendDownloadItem.xml", R"(<modelDefinition class="model"><properties>
               <stringProperty id="name" default=""/></properties></modelDefinition>)");
        add ("usbSendEqPreset.xml", R"(<modelDefinition class="model"><properties>
               <stringProperty id="value" default=""/><boolProperty id="isFactory" default="false"/></properties></modelDefinition>)");
    }

    std::shared_ptr<velmo::mvc::ModelNode> item (const juce::String& name)
    {
        auto node = create ("usbSendDownloadItem.xml");
        node->set ("name", name);
        return node;
    }
};
} // namespace

TEST (DownloadsOrder, ComparesNaturallyIgnoringCaseEitherWay)
{
    NodeDocuments docs;
    // Plain text order would put "Preset 10" first, both for its capital P and because 1 sorts
    // before 9. Natural order compares 9 with 10 as numbers.
    const auto tenUpper = docs.item ("Preset 10"), nine = docs.item ("preset 9"), empty = docs.item ("");
    ASSERT_NE (tenUpper, nullptr);

    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> items { tenUpper, nine, empty };
    std::sort (items.begin(), items.end(), SetlistPositionMessageSender::DownloadsOrder { "name", false });
    EXPECT_EQ (items, (std::vector { empty, nine, tenUpper }));

    std::sort (items.begin(), items.end(), SetlistPositionMessageSender::DownloadsOrder { "name", true });
    EXPECT_EQ (items, (std::vector { tenUpper, nine, empty }));

    // A property the items lack reads as empty text: nothing goes before anything.
    const SetlistPositionMessageSender::DownloadsOrder byAuthor { "author", false };
    // False both ways makes the two items equivalent, which keeps the comparator a valid ordering
    // for std::sort.
    EXPECT_FALSE (byAuthor (tenUpper, nine));
    EXPECT_FALSE (byAuthor (nine, tenUpper));
}

TEST (GlobalEQPreset, TheNodesValueAndOriginGoWithTheStoredPresetHash)
{
    NodeDocuments docs;
    auto preset = docs.create ("usbSendEqPreset.xml");
    ASSERT_NE (preset, nullptr);
    preset->set ("value", juce::String ("user/warm"));
    // Differs from the document's default of false, so a flag that was not read would show.
    preset->set ("isFactory", true);

    malvor::test::RecordingDataSender recorder;
    ASSERT_TRUE (GlobalEQMessageSender (&recorder).loadGlobalEQPreset (preset));
    const auto& sent = recorder.last().as<pb::GlobalEQMessage>();
    EXPECT_FALSE (sent.has_request_id());
    EXPECT_EQ (sent.model_preset_to_load().value(), "user/warm");
    EXPECT_TRUE (sent.model_preset_to_load().is_factory());
    // The node has no hash property, so this number has to come from outside it.
    EXPECT_EQ (sent.model_preset_to_load().hash(), 4004u);
}
