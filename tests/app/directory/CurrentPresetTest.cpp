// The current preset as the unit reports it: where it is, which kind wins, and what observers
// of the change notifications read.
#include "DirectoryFixture.h"

#include "app/core/NotificationService.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"

using namespace malvor::test;

namespace
{
// Feeds position reports to the current-preset controller and checks which library item it
// resolves them to and what observers can read meanwhile. SetUp() builds one target for each kind
// of location: a setlist slot, a downloaded item, a plug-in preset and a plug-in preset whose key
// has no slash. report() plays the unit by packing a location into a protobuf message and handing
// it to setCurrentPreset(). The controller keeps its state between reports, so the steps within a
// test build on each other.
class CurrentPreset : public DirectoryFixture
{
protected:
    void SetUp() override
    {
        DirectoryFixture::SetUp();
        setlist = addSetlist (section ("presets"), "/media/p4/Presets/Gig");
        // Only slot 3 is a factory preset, so the factory flag can come only from the slot that
        // the report names.
        setlist->getItemUnchecked (3)->set ("isFactory", true);
        downloads = addFolder (section ("presets"), "cloud-0-1", "downloads");
        download = addItem (downloads, "presetModel.xml", "d");
        // The item's key is "d" while reports name "product-7", so a downloaded preset is found by
        // its product id and not by its key.
        download->set ("cloudProductId", "product-7");
        plugin = addFolder (section ("pluginPresets"), "/opt/brantel/Plugins/P/User/R");
        // The preset's key is its folder's key plus "/one", which lets the folder be found from
        // the preset key alone.
        pluginPreset = addItem (plugin, "presetModel.xml", "/opt/brantel/Plugins/P/User/R/one");
        flat = addFolder (section ("pluginPresets"), "flat");
        flatPreset = addItem (flat, "presetModel.xml", "flat");
        controller = makeController();
    }

    // A downloaded key or plug-in key is sent with its flag only when given. Both can be set in
    // one report, and that is how the tests check which of them wins.
    void report (const juce::String& folderKey, int position, const juce::String& downloaded = {}, const juce::String& pluginKey = {})
    {
        malvor_protobuf_v2::SetlistPositionMessage message;
        message.set_folder_key (folderKey.toStdString());
        message.set_position ((std::uint32_t) position);
        if (downloaded.isNotEmpty())
        {
            message.set_is_downloads (true);
            message.set_key_in_downloads (downloaded.toStdString());
        }
        if (pluginKey.isNotEmpty())
        {
            message.set_is_plugin (true);
            message.set_key_in_plugin_folder (pluginKey.toStdString());
        }
        controller->getCurrentPresetStateController().setCurrentPreset (velmo::malvor::usb::CurrentPresetData (message));
    }

    std::shared_ptr<ArrayModelNode> setlist;
    std::shared_ptr<ListModelNode> downloads, plugin, flat;
    std::shared_ptr<ModelNode> download, pluginPreset, flatPreset;
    std::shared_ptr<velmo::malvor::common::DirectoryStateController> controller;
};
} // namespace

TEST_F (CurrentPreset, EachKindOfLocation)
{
    auto& current = controller->getCurrentPresetStateController();
    EXPECT_EQ (current.getCurrentPresetModel(), nullptr) << "before the first report";
    // With no report yet there is no model to ask, and each of these queries has to answer false.
    EXPECT_FALSE (current.isCurrentPresetDirty() || current.isCurrentPresetFactory() || current.isCurrentPresetPluginPreset()
                  || current.isCurrentPresetInCloudFolder());

    report ("/media/p4/Presets/Gig", 3);
    EXPECT_EQ (current.getCurrentPresetModel(), setlist->getItemUnchecked (3));
    EXPECT_TRUE (current.isCurrentPresetFactory());
    // A setlist has slots 0 to 255, so 256 is the first position outside it. The folder exists,
    // yet the result is null and not the last slot.
    report ("/media/p4/Presets/Gig", 256);
    EXPECT_EQ (current.getCurrentPresetModel(), nullptr) << "beyond the setlist";

    report ("/media/p4/Presets/Gig", 0, "product-7");
    EXPECT_EQ (current.getCurrentPresetModel(), download);
    EXPECT_TRUE (current.isCurrentPresetInCloudFolder());
    EXPECT_EQ (current.getCurrentPresetFolder(), setlist) << "the folder key still names the setlist";

    // The report names a setlist slot, a download and a plug-in preset at once. The plug-in preset
    // is chosen, and the cloud-folder answer goes back to false although the downloaded key is
    // still sent.
    report ("/media/p4/Presets/Gig", 0, "product-7", "/opt/brantel/Plugins/P/User/R/one");
    EXPECT_EQ (current.getCurrentPresetModel(), pluginPreset) << "a plug-in key wins over a downloaded key";
    EXPECT_TRUE (current.isCurrentPresetPluginPreset());
    EXPECT_FALSE (current.isCurrentPresetInCloudFolder());

    // There is no setlist key to fall back on here: the folder "flat" and the preset in it are
    // both found by the plug-in key alone.
    report ("", 0, {}, "flat");
    EXPECT_EQ (current.getCurrentPresetModel(), flatPreset) << "a key without \"/\" names its folder whole";

    current.setCurrentPresetDirty (true);
    EXPECT_TRUE (current.isCurrentPresetDirty());
}

TEST_F (CurrentPreset, WillObserversSeeTheOldValuesAndDidObserversAllNewOnes)
{
    auto manager = std::make_shared<velmo::mvc::NotificationManager>();
    // The service is shared by the whole process and is given a plain pointer to a local manager,
    // so it is set back to null before the manager goes out of scope.
    velmo::malvor::NotificationService::getInstance()->setNotificationManager (manager.get());
    // Sent before observers are added, so it is not recorded and only provides the old values, Gig
    // and 1, that the "will" observer should read.
    report ("/media/p4/Presets/Gig", 1);

    auto model = directory->getSubModel ("currentPreset");
    juce::StringArray seen;
    for (const auto* name : { "currentPresetWillChangeNotification", "currentPresetDidChangeNotification", "currentPresetDirtyChangedNotification" })
    {
        velmo::mvc::NotificationObserver observer;
        observer.ownerIdentifier = "CurrentPresetTest";
        observer.notificationNames = { name };
        // The name is captured by value because the loop variable changes before the callback
        // runs. The model and the list are captured by reference and outlive the reports below.
        observer.callback = [&, name] (const velmo::mvc::NotificationManager&, const juce::var&)
        {
            // Reads the model at the moment of the call, so each line shows how far the change had
            // got when that notification was sent.
            seen.add (juce::String (name) + " " + model->get ("folderKey").toString() + " " + model->get ("index").toString() + " "
                      + model->get ("downloadedKey").toString() + " " + juce::String ((int) model->get<bool> ("dirty")));
        };
        manager->addObserver (observer);
    }
    // No folder "Other" is in the library. The reported values are stored as they come, whether or
    // not they lead to a preset.
    report ("/media/p4/Presets/Other", 9, "product-7");
    controller->getCurrentPresetStateController().setCurrentPresetDirty (true);
    velmo::malvor::NotificationService::getInstance()->setNotificationManager (nullptr);

    // The two spaces after "Gig 1" enclose the still empty downloaded key. The "did" line has
    // folder, index and key all new, so it must be sent after the last of them is written. Three
    // lines in all also show that a report sends no dirty notification here and that the dirty
    // change sends neither of the other two.
    EXPECT_EQ (seen.joinIntoString ("|"), "currentPresetWillChangeNotification /media/p4/Presets/Gig 1  0"
                                          "|currentPresetDidChangeNotification /media/p4/Presets/Other 9 product-7 0"
                                          "|currentPresetDirtyChangedNotification /media/p4/Presets/Other 9 product-7 1");
}
