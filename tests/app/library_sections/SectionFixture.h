#pragma once
// A library section over a booted unit holding the stock library: a test section (one list of
// the items it is given, or banks of a fixed size) on the root view, in a fixture layout with
// the section's entry browser, like button, new-downloads LED, cloud overlay and one global
// checkbox, with the modifier keys the selection rules read set by the test.

#include "app/library_commands/LibraryCommandsFixture.h"
#include "app/shell/ShellTestSupport.h"
#include "support/FixtureDocumentFolder.h"
#include "support/LibraryApplied.h"

#include "Product/Resources/ApplicationResources.h"
#include "app/application/ApplicationTypes.h"
#include "app/services/StateProvider.h"
#include "app/state/DeviceStateController.h"
#include "app/ui/directory/CellController.h"
#include "app/ui/directory/DirectorySectionViewControllerBase.h"
#include "app/ui/directory/GlobalCheckboxViewController.h"
#include "app/ui/layout/DirectoryCell.h"
#include "app/ui/layout/DirectoryEntryBrowser.h"
#include "velmo_mvc/mvc/configuration/SizeSelector.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include <map>
#include <set>

namespace malvor::test
{
using SectionBase = velmo::malvor::common::DirectorySectionViewControllerBase;

/** Counts the fills of its row. */
struct CountingCellController : velmo::malvor::common::CellController
{
    CountingCellController (velmo::malvor::common::layout::DirectoryCell* cell, std::shared_ptr<velmo::mvc::ModelNode> item,
                            SectionBase* section, juce::uint64 index, std::map<juce::uint64, int>& fills)
        : CellController (cell, std::move (item), section, index), counts (fills)
    {
    }

    void initialize() override { ++counts[index]; }

    std::map<juce::uint64, int>& counts;
};

/** What the test section shows; set before the section is made. */
struct TestSectionSetup
{
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> items;
    /** 0: one section holding every item; else sections of that many rows. */
    size_t rowsPerSection = 0;
    std::shared_ptr<velmo::mvc::ModelNode> folder;
    std::shared_ptr<velmo::mvc::ListModelNode> observedList;
    velmo::malvor::common::IFileTypeInfoProvider* queries = nullptr;
    bool multipleSelection = true;
    bool downloadsFolder = false;
    bool cloudFolder = false;
    bool folderFull = false;
    juce::String sortModeProperty { "sortModePresetsNoBanks" };

    static TestSectionSetup& current()
    {
        static TestSectionSetup setup;
        return setup;
    }
};

class TestSection final : public SectionBase
{
public:
    using SectionBase::SectionBase;

    juce::StringArray getObservedItemProperties() override { return { "name", "isFavorite" }; }
    juce::String getSortModePropertyName() override { return setup().sortModeProperty; }
    Items getItemModels() override { return setup().items; }
    std::shared_ptr<velmo::mvc::ModelNode> getCurrentFolder() override { return setup().folder; }
    std::shared_ptr<velmo::mvc::ListModelNode> getObservedListModel() override { return setup().observedList; }
    velmo::malvor::common::IFileTypeInfoProvider* getDirectoryQueries() override { return setup().queries; }
    bool allowsMultipleSelection() override { return setup().multipleSelection; }
    bool isDownloadsFolder() override { return setup().downloadsFolder; }
    bool isCloudFolder() override { return setup().cloudFolder; }
    bool isFolderFull() override { return setup().folderFull; }

    // The operations the actions and shortcuts reach, recorded.
    void activateItem (const juce::var& payload) override { calls.add ("activate " + payload.toString()); }
    void copySelectedItems() override { calls.add ("copy"); }
    void cutSelectedItems() override { calls.add ("cut"); }
    void moveSelectedToFolder() override { calls.add ("move"); }
    void saveSelectedToFolder() override { calls.add ("save"); }
    void pasteItems() override { calls.add ("paste"); }
    void deleteSelectedItems() override { calls.add ("delete"); }
    void downloadSelectedItems() override { calls.add ("download"); }
    void uploadSelectedItems() override { calls.add ("upload"); }
    void editSelectedItems() override { calls.add ("edit"); }
    void browseToSelectedItem() override { calls.add ("browse"); }
    void showFilterWindow() override { calls.add ("filter"); }
    void performShowContextMenu (juce::Component*, int cellIndex) override { calls.add ("menu " + juce::String (cellIndex)); }
    void performDragAndDrop (const juce::String& target, const juce::var& description) override
    {
        calls.add ("drop " + target + " " + description.toString());
    }
    void willRebuildList() override { ++listRebuilds; }

    size_t getNumSections (velmo::layout::NavigationList&) override
    {
        const auto n = cellModels.size();
        if (n == 0)
            return 0;
        const auto rows = setup().rowsPerSection;
        return rows == 0 ? 1 : (n + rows - 1) / rows;
    }

    size_t getNumRows (velmo::layout::NavigationList&, size_t) override
    {
        const auto rows = setup().rowsPerSection;
        return rows == 0 ? cellModels.size() : rows;
    }

    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList& list, const velmo::IndexPath& path) override
    {
        const auto index = (size_t) (path.first * (juce::int64) getNumRows (list, 0) + path.second);
        auto* layer = getView()->getAnimationLayer().first;
        if (index >= cellModels.size() || layer == nullptr)
            return nullptr;
        auto cell = std::make_unique<velmo::malvor::common::layout::DirectoryCell> (path, 300, 40, *layer);
        place (index, cell.get());
        if (duringRebuild)
            duringRebuild (list);
        return cell;
    }

    void rebuildCellModels() override
    {
        ++rebuildCellModelsCalls;
        SectionBase::rebuildCellModels();
    }

    void visibleRangeChanged (velmo::layout::NavigationList& list, const velmo::IndexPath& first, const velmo::IndexPath& centre,
                              const velmo::IndexPath& last) override
    {
        if (isRebuilding())
            ++rangeChangesDuringRebuild;
        SectionBase::visibleRangeChanged (list, first, centre, last);
    }

    /** Our own cells go before the view's animation layer does. */
    void viewWillUnload() override
    {
        SectionBase::viewWillUnload();
        ownCells.clear();
    }

    /** Cells of our own for every item, as a list that made them all would hold them. */
    void makeOwnCells()
    {
        auto* layer = getView()->getAnimationLayer().first;
        ownCells.clear();
        for (size_t i = 0; i < cellModels.size(); ++i)
        {
            ownCells.push_back (std::make_unique<velmo::malvor::common::layout::DirectoryCell> (velmo::IndexPath { 0, (juce::int64) i }, 300, 40, *layer));
            place (i, ownCells.back().get());
        }
    }

    using SectionBase::cellControllers;
    using SectionBase::cells;
    using SectionBase::updateHeaderButtonsEnabledTrigger;
    using SectionBase::updateListTrigger;
    using SectionBase::updateSelectionTrigger;

    int rebuildCellModelsCalls = 0;
    int listRebuilds = 0;
    juce::StringArray calls;
    int rangeChangesDuringRebuild = 0;
    std::map<juce::uint64, int> fills;
    std::function<void (velmo::layout::NavigationList&)> duringRebuild;
    std::vector<std::unique_ptr<velmo::malvor::common::layout::DirectoryCell>> ownCells;

private:
    static TestSectionSetup& setup() { return TestSectionSetup::current(); }

    void place (size_t index, velmo::malvor::common::layout::DirectoryCell* cell)
    {
        if (cells.size() <= index)
            cells.resize (index + 1);
        if (cellControllers.size() <= index)
            cellControllers.resize (index + 1);
        cells[index] = cell;
        cellControllers[index] = std::make_shared<CountingCellController> (cell, cellModels[index].item, this, (juce::uint64) index, fills);
    }
};

class SectionFixture : public LibraryCommandsFixture
{
protected:
    void SetUp() override
    {
        static const bool registered = [] {
            velmo::malvor::registerApplicationTypes();
            return true;
        }();
        (void) registered;
        LibraryCommandsFixture::SetUp();
        TestSectionSetup::current() = {};
        documents.add ("testSectionViewController.xml", R"(
            <testDirectorySectionViewController name="testSectionViewController" layout="testSectionView.xml" view="applicationView">
              <children><child definition="directoryGlobalCheckboxViewController.xml"/></children>
            </testDirectorySectionViewController>)");
        documents.add ("testSectionView.xml", R"(
            <layout><view name="testSectionView" styleName="transparentView" bounds="rx:0px, ry:0px, w:100%, h:100%"><subviews>
              <view name="checkboxView" styleName="transparentView" bounds="rx:0px, ry:0px, w:200px, h:40px"/>
              <drawableButton name="likeButton" styleName="undoButton" bounds="rx:220px, ry:4px, w:32px, h:32px" toggle="true"/>
              <drawableLed name="newDownloadsAvailable" styleName="directoryNewDownloadsLed" bounds="rx:260px, ry:4px, w:12px, h:12px"/>
              <view name="cloudRefreshingOverlay" styleName="transparentView" bounds="rx:300px, ry:0px, w:20px, h:20px" visible="false"/>
              <view name="cloudOperationView" styleName="transparentView" bounds="rx:330px, ry:0px, w:20px, h:20px" visible="false"/>
              <drawableButton name="downloadButtonCloud" styleName="undoButton" bounds="rx:360px, ry:4px, w:32px, h:32px"/>
              <directoryEntryBrowser name="directoryEntryBrowserNoBanks" styleName="directoryEntryBrowser" collapsable="false"
                                     bounds="rx:0px, ry:40px, w:400px, h:600px"/>
            </subviews></view></layout>)");
        SectionBase::setModifierSource ([this] { return modifiers; });
        ASSERT_NE (connectThroughProvider(), nullptr);
        content.setSize (1064, 758);
        manager.loadUserInterface (&sizes, nullptr, content);
    }

    void TearDown() override
    {
        section.reset();
        manager.unloadUserInterface();
        SectionBase::setModifierSource ({});
        TestSectionSetup::current() = {};
        if (auto* provider = velmo::malvor::StateProvider::getInstanceWithoutCreating())
            provider->stop();
        LibraryCommandsFixture::TearDown();
    }

    /** After the state provider started, before the unit connects (a test's cloud
        environment, say). */
    virtual void beforeConnect() {}
    /** What the unit answers at its boot (its catalogue, say). */
    virtual UnitConnection unitScript() const { return healthy(); }

    /** The unit booted with the library through the program's own state provider, so that
        the screens find its main state controller as they do in the program. */
    Main* connectThroughProvider()
    {
        velmo::malvor::common::unregisterUnitReceivers(); // the provider brings its own
        auto* provider = velmo::malvor::StateProvider::getInstance();
        provider->start (manager);
        beforeConnect();
        unit = std::make_shared<SimulatedUnit> (velmo::malvor::usb::LinkClock::system());
        unitScript().teach (*unit);
        grid.teach (*unit);
        settings.teach (*unit);
        library.teach (*unit);
        backend.plug (pathA, unit);
        auto& connection = provider->getConnectionStateController();
        if (! until ([&] { return connection.getNumDevices() == 1 && ! connection.getConnectionState(); }))
            return nullptr;
        auto current = std::dynamic_pointer_cast<velmo::malvor::common::DeviceStateController> (connection.getDevice (0));
        if (current == nullptr)
            return nullptr;
        connection.selectDevice (0);
        if (! until ([&] {
                return current->isConnected() && ! current->isBootPending() && folder ("presets", "/media/p4/Presets/Live") != nullptr
                       && libraryApplied (current->getMainStateController());
            }))
            return nullptr;
        main = current->getMainStateController();
        // The sections' tests address slots in banks of four footswitches (one row of the
        // standard unit's two): the fixture's unit keeps that layout.
        if (auto scenes = main->getMainModel()->getSubModel ("scenes"))
            scenes->set ("numFootswitches", 4);
        posted.clear();
        payloads.clear();
        return main == velmo::malvor::common::getMainStateController() ? main : nullptr;
    }

    /** The section's definition document. A fixture that changes the section's documents
        gives them names of its own: the controller factory keeps a definition it has read for
        the rest of the process, and the layouts are kept too. */
    juce::String sectionDefinition = "testSectionViewController.xml";

    /** Opens the section over the setup's items. */
    std::shared_ptr<TestSection> open()
    {
        auto root = manager.getRootViewController();
        auto made = root != nullptr ? root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                                                  .withDefinition (sectionDefinition)
                                                                  .attachedToRoot()
                                                                  .asModal())
                                    : nullptr;
        section = std::dynamic_pointer_cast<TestSection> (made);
        flush();
        return section;
    }

    /** The message loop's turn: every queued refresh runs. */
    static void flush() { drainMessageQueue(); }

    velmo::layout::NavigationList& list() { return *section->getList(); }

    std::shared_ptr<velmo::mvc::ListModelNode> selection() const { return SectionBase::getDirectoryBrowserSelectedPaths(); }

    /** The selected rows of a one-section list, in order, as "4-7,12". */
    juce::String selectedRows() const
    {
        std::set<juce::int64> rows;
        for (const auto& entry : selection()->getItems())
            rows.insert (SectionBase::readIndexPath (*entry, "path").second);
        juce::StringArray parts;
        for (auto it = rows.begin(); it != rows.end();)
        {
            auto start = *it, end = *it;
            while (++it != rows.end() && *it == end + 1)
                end = *it;
            parts.add (start == end ? juce::String (start) : juce::String (start) + "-" + juce::String (end));
        }
        return parts.joinIntoString (",");
    }

    static std::vector<std::shared_ptr<velmo::mvc::ModelNode>> presets (int count, std::function<bool (int)> saved = {})
    {
        std::vector<std::shared_ptr<velmo::mvc::ModelNode>> made;
        for (int i = 0; i < count; ++i)
        {
            auto item = velmo::mvc::ModelFactory::getInstance()->createModel ("presetModel.xml");
            item->set ("name", "Preset " + juce::String (i));
            item->set ("key", "key-" + juce::String (i));
            item->set ("isSaved", saved == nullptr || saved (i));
            made.push_back (item);
        }
        return made;
    }

    std::shared_ptr<velmo::malvor::common::GlobalCheckboxViewController> checkbox() const
    {
        return section != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::GlobalCheckboxViewController> (
                                        section->findDescendant ("globalCheckboxViewController"))
                                  : nullptr;
    }

    bool visible (velmo::mvc::ViewController& controller, const char* name) const
    {
        auto component = controller.getComponent (name);
        return component != nullptr && component->isVisible();
    }

    ShippedConfiguration configuration;
    FixtureDocumentFolder documents;
    velmo::layout::SizeSelector sizes;
    juce::Component content;
    juce::ModifierKeys modifiers;
    std::shared_ptr<TestSection> section;
};

/** A menu's entries as "Text", or "(Text)" when greyed out, separators as "|"; an entry that
    draws its own text (the favourites one) as "Favorites". */
inline juce::String describeMenu (const juce::PopupMenu& menu)
{
    juce::StringArray shownItems;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        const auto label = item.text.isNotEmpty() ? item.text : juce::String ("Favorites");
        shownItems.add (item.isSeparator ? "|" : item.isEnabled ? label : "(" + label + ")");
    }
    return shownItems.joinIntoString (" ");
}
} // namespace malvor::test
