/*
 * Fills a simulated library, boots a unit with it and records notifications, so that tests can
 * compare what a command sends and posts with what the models show. SetUp() stocks the library, a
 * test may then change it, and connect() hands it to the unit; directory() must not be used before
 * that, as main is still null. The folder lookups start at folder(), which the setlist and capture
 * helpers build on. An unknown key gives null, an empty result or "-", not a failure.
 */
#pragma once
// A booted unit holding the stock library (changed as a test needs before it boots), its
// main state controller, and the requests the library commands send it.

#include "app/main_controller/MainControllerFixture.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"

#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace malvor::test
{
class LibraryCommandsFixture : public MainControllerFixture
{
protected:
    using Library = SimulatedUnitLibrary;
    using Clipboards = velmo::malvor::common::DirectoryClipboardsState;
    using Directory = velmo::malvor::common::DirectoryStateController;
    using Items = std::vector<std::shared_ptr<velmo::mvc::ModelNode>>;

    void SetUp() override
    {
        MainControllerFixture::SetUp();
        library.stock();
        observe ({ "createNewCaptureNoSpaceNotification", "createNewPresetNoSpaceNotification", "showSpinnerNotification" });
    }

    // The callbacks capture this, so they are removed, under the owner name that observe() gave
    // them, before the base class takes the rest down.
    void TearDown() override
    {
        velmo::mvc::NotificationObserver observer;
        observer.ownerIdentifier = "LibraryCommandsFixture";
        manager.getNotificationManager()->removeObserver (observer);
        MainControllerFixture::TearDown();
    }

    void observe (const juce::StringArray& names)
    {
        // One observer per name, each with its own copy of the name, so the callback can record
        // which notification it was.
        for (const auto& name : names)
        {
            velmo::mvc::NotificationObserver one;
            one.ownerIdentifier = "LibraryCommandsFixture";
            one.notificationNames = { name };
            one.callback = [this, name] (const velmo::mvc::NotificationManager&, const juce::var& payload)
            {
                // Both lists grow together, so an index in one fits the other until a test clears
                // just one of them.
                posted.add (name);
                payloads.push_back (payload);
            };
            manager.getNotificationManager()->addObserver (one);
        }
    }

    /** Boots the unit with the library as it is by then. */
    Main* connect()
    {
        // Set before the boot below. The lambda reads library when it is called, so additions made
        // up to then are included.
        teachMore = [this] (SimulatedUnit& u) { library.teach (u); };
        // The boot counts as finished once the "Live" setlist is in the model, so a test's changes
        // to the library must keep that setlist.
        main = connectUnit (healthy(), [this] { return folder ("presets", "/media/p4/Presets/Live") != nullptr; });
        // Drops what the boot itself posted, so that tests count from zero.
        posted.clear();
        payloads.clear();
        return main;
    }

    Directory& directory() { return *main->getDirectoryStateController(); }

    std::shared_ptr<velmo::mvc::CollectionModelNode> folder (const char* section, const juce::String& key)
    {
        auto dir = mainModel().getSubModel ("directory");
        return dir != nullptr ? velmo::malvor::common::DirectoryTraverser::findFolder (key, dir->getSubModel (section)) : nullptr;
    }

    std::shared_ptr<velmo::mvc::ArrayModelNode> setlist (const juce::String& key)
    {
        return std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (folder ("presets", key));
    }

    /** The names in the slots, "-" for an empty one. */
    juce::String slots (const juce::String& key, std::initializer_list<int> indices)
    {
        juce::StringArray names;
        auto list = setlist (key);
        for (int i : indices)
        {
            auto slot = list != nullptr ? list->getItemUnchecked (i) : nullptr;
            // A missing setlist, a missing slot and an unsaved slot all give "-", so the result
            // has one name per index asked for.
            names.add (slot != nullptr && slot->get<bool> ("isSaved") ? slot->get ("name").toString() : "-");
        }
        return names.joinIntoString (",");
    }

    /** The keys of a capture folder's entries, in order. */
    juce::String captureKeys (const juce::String& key)
    {
        juce::StringArray keys;
        if (auto list = folder ("vcs", key))
            for (const auto& entry : list->getItems())
                keys.add (entry->get ("key").toString().substring (0, 8));
        return keys.joinIntoString (",");
    }

    /** A capture folder's entries, references resolved to the library's items. */
    Items captures (const juce::String& key)
    {
        Items items;
        if (auto list = folder ("vcs", key))
            for (const auto& entry : list->getItems())
                items.push_back (directory().resolveReference (entry));
        return items;
    }

    // Cut to eight characters like the entries of captureKeys(), so the two can be compared.
    static juce::String shortKey (int n) { return juce::String (Library::captureKey (n)).substring (0, 8); }

    template <typename Message>
    std::vector<Message> sent (int type, size_t since) const { return received<Message> (type, since); }

    SimulatedUnitLibrary library;
    Main* main = nullptr;
    juce::StringArray posted;
    std::vector<juce::var> payloads;
};
} // namespace malvor::test
