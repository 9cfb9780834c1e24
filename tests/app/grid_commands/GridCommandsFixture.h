#pragma once
// The grid fixture with the unit's library answers, the grid commands' view of what the unit
// received, and a library of preset setlists, built by hand in the directory model, that the
// preset commands query through the directory state controller.

#include "app/grid_state/GridStateFixture.h"
#include "support/ModelDocuments.h"
#include "support/simulated_unit/SimulatedLibraryFamily.h"

#include "app/fitchecker/StatsConfiguration.h"
#include "app/state/AuditionStateController.h"
#include "app/state/DirectoryRegistry.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/PresetState.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc_controllers/shortcuts/KeyboardShortcutsManager.h"

namespace malvor::test
{
class GridCommandsFixture : public GridStateFixture
{
protected:
    using Grid = velmo::malvor::common::GridStateController;

    void SetUp() override
    {
        GridStateFixture::SetUp();
        velmo::malvor::common::DirectoryRegistry::get().reset();
    }

    Grid* connectCommands()
    {
        auto* grid = connectGrid();
        if (grid != nullptr)
        {
            library.teach (*unit);
            grid->setSelectedDevice (0); // the model browser's category, which an audition takes
        }
        if (grid != nullptr)
        {
            presets()->getSubModel<velmo::mvc::ListModelNode> ("subfolders")->clearListItems (nullptr);
            auto* directory = device()->getMainStateController()->getDirectoryStateController();
            grid->setDirectoryQueriesSource ([this, directory]
            {
                return withLibrary ? std::optional<Grid::DirectoryQueries> (
                                         Grid::DirectoryQueries { directory->getCurrentPresetState(), directory->getPresetsQueries() })
                                   : std::nullopt;
            });
        }
        return grid;
    }

    /** Statistics under which the catalogue's blocks are cheap and the unit has four roomy
        cores, taken by the preset state as the unit's own; the unit then recalls the preset
        again, with its layout codes, so the fit check prepares its answers for every slot. */
    bool letBlocksFit (Grid& grid, ::BinaryPreset recalled = preset(), const std::vector<std::uint32_t>& moreBlocks = {})
    {
        velmo::malvor::dsp::StatsConfiguration statistics;
        for (const std::uint32_t id : { 1001u, 1002u, 1003u, 1100u, 1101u, 1102u, 27000u, 29001u, 29003u })
            statistics.stats[id].cpuPercent = 2.0f;
        for (const auto id : moreBlocks)
            statistics.stats[id].cpuPercent = 2.0f;
        velmo::malvor::dsp::StatsConfiguration::ModuleValues core;
        core.cpuPercent = 96.0f;
        core.dmHeapBytes = 153592;
        core.pmHeapBytes = 114680;
        core.sdHeapBytes = 16777216;
        core.dmdaBytes = 59392;
        core.pmdaBytes = 8192;
        core.pmcoBytes = 130672;
        core.edmaPercent = 85.0f;
        core.singletons = 1;
        core.reusePmco = true;
        statistics.coreStats.assign (4, core);
        grid.getPresetState()->setModuleStats (statistics);
        // as a unit sends it: with the layout codes of both cores
        recalled.add_layout_code_1 (0);
        recalled.add_layout_code_2 (0);
        return recall (family().reportRecall (std::nullopt, recalled));
    }

    std::shared_ptr<velmo::mvc::ModelNode> presets() { return mainModel().getSubModel ("directory")->getSubModel ("presets"); }

    /** The setlist of that key (made when missing, custom unless said) whose first `saved`
        slots hold presets (a negative count leaves the slots as they are). */
    std::shared_ptr<velmo::mvc::ArrayModelNode> setlist (const juce::String& key, int saved = 0, const juce::String& folderClass = "custom")
    {
        auto subfolders = presets()->getSubModel<velmo::mvc::ListModelNode> ("subfolders");
        auto made = std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (subfolders->findListItemByProperty ("folderKey", key));
        if (made == nullptr)
        {
            made = std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (documents.create ("presetSetlistModel.xml"));
            made->set ("folderKey", key);
            made->set ("folderClass", folderClass);
            subfolders->addListItem (made, nullptr);
        }
        for (int i = 0; saved >= 0 && i < made->getNumItems(); ++i)
            fillSlot (made, i, i < saved);
        return made;
    }

    std::shared_ptr<velmo::mvc::ModelNode> fillSlot (const std::shared_ptr<velmo::mvc::ArrayModelNode>& folder, int index, bool saved,
                                                    const juce::String& name = "A preset")
    {
        auto slot = folder->getItemUnchecked (index);
        slot->set ("folderKey", folder->get ("folderKey").toString());
        slot->set ("isSaved", saved);
        slot->set ("name", saved ? name : juce::String());
        return slot;
    }

    /** Reports the slot as the unit's current preset, in a setlist of that key (made when missing). */
    std::shared_ptr<velmo::mvc::ModelNode> loadPreset (const juce::String& folderKey, int index, bool saved, const juce::String& name = "A preset")
    {
        auto slot = fillSlot (setlist (folderKey, -1), index, saved, name);
        setCurrent (folderKey, index, {});
        return slot;
    }

    /** The downloaded presets (made when missing and emptied). */
    std::shared_ptr<velmo::mvc::ListModelNode> downloads()
    {
        auto subfolders = presets()->getSubModel<velmo::mvc::ListModelNode> ("subfolders");
        auto list = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (subfolders->findListItemByProperty ("folderKey", "cloud-0-1"));
        if (list == nullptr)
        {
            list = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (documents.create ("folderModel.xml"));
            list->set ("folderKey", "cloud-0-1");
            list->set ("folderType", "downloads");
            subfolders->addListItem (list, nullptr);
        }
        list->clearListItems (nullptr);
        return list;
    }

    std::shared_ptr<velmo::mvc::ModelNode> addDownload (velmo::mvc::ListModelNode& list, const juce::String& name, const juce::String& id)
    {
        auto item = documents.create ("presetModel.xml");
        item->set ("name", name);
        item->set ("folderKey", "cloud-0-1");
        item->set ("isSaved", true);
        item->set ("cloudProductId", id);
        list.addListItem (item, nullptr);
        return item;
    }

    /** Writes the unit's report of its current preset as the directory keeps it. */
    void setCurrent (const juce::String& folderKey, int index, const juce::String& downloadedKey)
    {
        auto current = mainModel().getSubModel ("directory")->getSubModel ("currentPreset");
        current->set ("folderKey", folderKey);
        current->set ("index", index);
        current->set ("downloadedKey", downloadedKey);
        current->set ("keyInPluginFolder", juce::String());
    }

    /** "action row column hash" for every grid message since the mark. */
    juce::StringArray gridRequestsSince (size_t since)
    {
        juce::StringArray lines;
        for (const auto& message : received<pb::GridMessage> (Type::Grid, since))
        {
            const auto& preset = message.preset();
            juce::String line (message.action() == 2 ? "DELETE" : "UPDATE");
            if (preset.chains_size() > 0 && preset.chains (0).models_size() > 0)
                line << " " << (int) preset.chains (0).row() << " " << (int) preset.chains (0).models (0).column() << " "
                     << (int) preset.chains (0).models (0).hash();
            lines.add (line);
        }
        return lines;
    }

    /** Runs the loop until the unit holds n grid messages more than at the mark. */
    bool gridArrived (size_t since, size_t n) { return unitReceived (Type::Grid, since + n); }

    velmo::malvor::modelRepo::Model* repositoryModel (int id) { return models().getModelRepository()->getModel (id).get(); }
    velmo::malvor::common::AuditionStateController& audition() { return *device()->getMainStateController()->getAuditionStateController(); }
    velmo::mvc::KeyboardShortcutsManager& shortcuts() { return *manager.getKeyboardShortcutsManager(); }

    /** Counts posts of a notification. */
    int countOf (const juce::String& name) { return posted.count (name) > 0 ? posted[name] : 0; }
    void count (const juce::String& name)
    {
        velmo::mvc::NotificationObserver observer;
        observer.ownerIdentifier = "GridCommandsFixture";
        observer.notificationNames = { name };
        observer.callback = [this, name] (const velmo::mvc::NotificationManager&, const juce::var&) { ++posted[name]; };
        manager.getNotificationManager()->addObserver (observer);
    }
    void TearDown() override
    {
        velmo::mvc::NotificationObserver observer;
        observer.ownerIdentifier = "GridCommandsFixture";
        manager.getNotificationManager()->removeObserver (observer);
        GridStateFixture::TearDown();
    }

    ModelDocuments documents;
    SimulatedLibraryFamily library;
    bool withLibrary = true;
    std::map<juce::String, int> posted;
};
} // namespace malvor::test
