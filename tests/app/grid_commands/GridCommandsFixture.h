#pragma once
// The grid fixture with the unit's library answers, the grid commands' view of what the unit
// received, and a library of preset folders that the preset commands query.

#include "app/grid_state/GridStateFixture.h"
#include "support/ModelDocuments.h"
#include "support/simulated_unit/SimulatedLibraryFamily.h"

#include "app/fitchecker/StatsConfiguration.h"
#include "app/program/PresetState.h"
#include "app/state/AuditionStateController.h"
#include "app/state/ICurrentPresetState.h"
#include "app/state/IPresetsQueries.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc_controllers/shortcuts/KeyboardShortcutsManager.h"

namespace malvor::test
{
/** The library's queries over folders the test builds. */
struct FakeLibrary : velmo::malvor::ICurrentPresetState, velmo::malvor::IPresetsQueries
{
    std::shared_ptr<velmo::mvc::ModelNode> getCurrentPresetModel() const override { return current; }
    bool isCurrentPresetPluginPreset() const override { return plugin; }
    bool isCurrentPresetInCloudFolder() const override { return cloud; }
    std::optional<bool> isCurrentPresetFactory() const override
    {
        return current != nullptr ? std::optional<bool> (current->get<bool> ("isFactory")) : std::nullopt;
    }

    Folder getPresetsFolder (const juce::String& key) const override
    {
        for (const auto& folder : folders)
            if (folder->get ("folderKey").toString() == key)
                return folder;
        return {};
    }
    std::vector<Folder> getAllPresetsFolders() const override { return folders; }
    Folder getUserPresetsRootFolder() const override { return folders.empty() ? nullptr : folders.front(); }
    Folder getCloudPresetsRootFolder() const override { return downloads; }

    std::shared_ptr<velmo::mvc::ModelNode> current;
    bool plugin = false, cloud = false;
    std::vector<Folder> folders;
    Folder downloads;
};

class GridCommandsFixture : public GridStateFixture
{
protected:
    using Grid = velmo::malvor::common::GridStateController;

    void SetUp() override
    {
        GridStateFixture::SetUp();
        documents.add ("gridCommandsPresetItem.xml", R"xml(<modelDefinition class="model"><properties>
              <stringProperty id="name" default=""/><intProperty id="index" default="0"/>
              <stringProperty id="folderKey" default=""/><boolProperty id="isSaved" default="false"/>
              <boolProperty id="isFactory" default="false"/><stringProperty id="cloudProductId" default=""/>
              <enumProperty id="instrument" type="stringProperty" default="guitar"><enumValues>
                <enumValue value="guitar" name="Guitar"/><enumValue value="bass" name="Bass"/></enumValues></enumProperty>
            </properties></modelDefinition>)xml")
            .add ("gridCommandsFolder.xml", R"xml(<modelDefinition class="listModel"><properties>
              <stringProperty id="folderKey" default=""/></properties></modelDefinition>)xml");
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
            grid->setDirectoryQueriesSource ([this]
            {
                return withLibrary ? std::optional<Grid::DirectoryQueries> (Grid::DirectoryQueries { &fake, &fake }) : std::nullopt;
            });
        return grid;
    }

    /** Statistics under which the catalogue's blocks are cheap and the unit has four roomy
        cores, taken by the preset state as the unit's own; the unit then recalls the preset
        again, with its layout codes, so the fit check prepares its answers for every slot. */
    bool letBlocksFit (Grid& grid)
    {
        velmo::malvor::dsp::StatsConfiguration statistics;
        for (const std::uint32_t id : { 1001u, 1002u, 1003u, 1100u, 1101u, 1102u, 27000u, 29001u, 29003u })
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
        auto recalled = preset(); // as a unit sends it: with the layout codes of both cores
        recalled.add_layout_code_1 (0);
        recalled.add_layout_code_2 (0);
        return recall (family().reportRecall (std::nullopt, recalled));
    }

    std::shared_ptr<velmo::mvc::ModelNode> presetItem (const juce::String& folderKey, int index, bool saved, const juce::String& name = "A preset")
    {
        auto item = documents.create ("gridCommandsPresetItem.xml");
        item->set ("folderKey", folderKey);
        item->set ("index", index);
        item->set ("isSaved", saved);
        item->set ("name", name);
        return item;
    }

    /** A folder of n slots whose first `saved` slots hold presets. */
    std::shared_ptr<velmo::mvc::ModelNode> folder (const juce::String& key, int n, int saved)
    {
        auto made = documents.create ("gridCommandsFolder.xml");
        made->set ("folderKey", key);
        auto* list = dynamic_cast<velmo::mvc::ListModelNode*> (made.get());
        for (int i = 0; i < n; ++i)
            list->addListItem (presetItem (key, i, i < saved), nullptr);
        return made;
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
    FakeLibrary fake;
    bool withLibrary = true;
    std::map<juce::String, int> posted;
};
} // namespace malvor::test
