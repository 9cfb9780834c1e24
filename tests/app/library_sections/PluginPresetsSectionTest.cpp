// The plug-in presets section over a booted unit with the stock library, on the root view: the
// user and factory folders' views, desktop preset files through the file chooser and the drop
// zone (handed to the converter window as a list of paths), dragging user presets and dropping
// them within their user tree, the context menu, and "Save to Setlist".
#include "SectionFixture.h"

#include "app/ui/directory/DirectoryDragAndDropData.h"
#include "app/ui/directory/DirectoryPluginPresetsViewController.h"
#include "app/ui/directory/DirectoryPresetEditWindowViewController.h"
#include "app/ui/directory/PresetWindowViewController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DirectoryCell.h"
#include "support/ScriptedFileChooser.h"
#include "velmo_layout/DragAndDropFileTarget.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"

using namespace malvor::test;
namespace pb = malvor_protobuf_v2;
using Action = velmo::malvor::usb::MessageAction;
using Plugins = velmo::malvor::common::DirectoryPluginPresetsViewController;
using DragData = velmo::malvor::common::DirectoryDragAndDropData;

namespace
{
// Two ways to name a folder: these tree paths select an item in the sidebar and serve as drop
// targets, while the key below identifies the folder on the unit and in messages.
const juce::String userPath ("/treeRoot/PLUGIN PRESETS/Grit/User/Mine"), factoryPath ("/treeRoot/PLUGIN PRESETS/Grit/Factory");
const juce::String userKey ("/opt/brantel/Plugins/Grit/User/Mine");
const juce::ModifierKeys none, alt (juce::ModifierKeys::altModifier);

// Drives the section as the user would, through actions, cells and the drop zone, and observes it
// from outside: a notification observer records the lists handed to the converter, and marks on
// the sent messages show what reached the unit. The converter window is replaced by an empty one,
// so nothing is converted here.
class PluginPresetsSection : public SectionFixture
{
protected:
    void SetUp() override
    {
        SectionFixture::SetUp();
        // Registers a bare dialog under the converter's definition name. The section can then open
        // its window as usual, while the file list goes only to the observer below. The layout
        // added next is the one this dialog names.
        documents.add (Plugins::converterDefinition, R"(
            <malvorDialogViewController name="directoryPluginPresetConverterWindowViewController" layout="testConverterWindow.xml"/>)");
        documents.add ("testConverterWindow.xml", R"(
            <layout><view name="testConverterWindow" styleName="transparentView" bounds="rx:0px, ry:0px, w:10px, h:10px"/></layout>)");
        script = std::make_shared<FileChooserScript>();
        Plugins::setFileChooserFactory ([s = script] { return std::make_unique<ScriptedFileChooser> (s); });
        hostFolder.getFile().createDirectory();
        // Points the section at a temporary folder, so the chooser's start folder does not depend
        // on the plug-ins installed on the machine.
        Plugins::setHostPresetsFolder (hostFolder.getFile());
        fileListObserver.ownerIdentifier = "PluginPresetsSection";
        fileListObserver.notificationNames = { Plugins::fileListNotification };
        // Notes at the moment of the post whether the window is open. Asked later, the question
        // would be useless, as the window would be open by then in either order.
        fileListObserver.callback = [this] (const velmo::mvc::NotificationManager&, const juce::var& payload)
        {
            fileLists.push_back (payload);
            converterOpenAtPost.push_back (converterOpen());
        };
        manager.getNotificationManager()->addObserver (fileListObserver);
    }

    void TearDown() override
    {
        // The callback captures this fixture, so the observer goes first, before anything it uses
        // is torn down.
        manager.getNotificationManager()->removeObserver (fileListObserver);
        // The test's own reference to the section is dropped before the base class takes the app
        // down, so it does not keep the controller alive past that point.
        plugins.reset();
        Plugins::setFileChooserFactory ({});
        Plugins::setHostPresetsFolder ({});
        hostFolder.getFile().deleteRecursively();
        SectionFixture::TearDown();
    }

    /** A second user folder of the plug-in, and another plug-in's user folder. */
    void beforeConnect() override
    {
        // These give the drag test its targets: Live shares the Grit user tree with Mine, so drops
        // there count, while Fuzz has a folder of the same name in another plug-in's tree. They
        // enter the library before the connection, so the app learns of them with the rest.
        for (auto [key, parent] : { std::pair { "/opt/brantel/Plugins/Grit/User/Live", "/opt/brantel/Plugins/Grit/User" },
                                    std::pair { "/opt/brantel/Plugins/Fuzz/User/Mine", "/opt/brantel/Plugins/Fuzz/User" } })
        {
            pb::FolderInfo folder;
            folder.set_key (key);
            // The name is the key's last part: ".../Grit/User/Live" gives "Live".
            folder.set_name (juce::String (key).fromLastOccurrenceOf ("/", false, false).toStdString());
            folder.set_parent_key (parent);
            folder.set_is_plugin (true);
            library.addFolder (SimulatedUnitLibrary::presets, folder);
        }
    }

    // Sets the selection before the section is created, so it starts on the wanted folder. Later
    // calls reuse the same section and only change the selection; the flush lets it follow before
    // the test looks.
    std::shared_ptr<Plugins> openAt (const juce::String& treePath)
    {
        browser()->set ("selectedSidebarItem", "pluginPresets");
        browser()->set ("selectedPluginItem", treePath);
        if (plugins == nullptr)
            plugins = std::dynamic_pointer_cast<Plugins> (manager.getRootViewController()->getOrCreateChild (
                velmo::mvc::ModalWrapperControllerOptions().withDefinition ("directoryPluginPresetsViewController.xml").attachedToRoot().asModal()));
        flush();
        return plugins;
    }

    std::shared_ptr<velmo::mvc::ModelNode> browser() const { return main->getMainModel()->getSubModel ("directoryBrowser"); }
    std::shared_ptr<velmo::mvc::ModelNode> userFolder() { return directory().getPluginPresetsFolder (userKey); }

    // A component that does not exist counts as not shown. Visibility is the component's own flag,
    // so a hidden parent does not make this false.
    bool shown (const char* name) const
    {
        auto component = plugins->getComponent (name);
        return component != nullptr && component->isVisible();
    }

    // Puts the preset straight into the app's model without involving the unit, so no message is
    // sent for it. The key follows the folder's pattern, "Bite" becoming ".../Mine/Bite.pb", and
    // the flush lets the section's rows take up the new item.
    std::shared_ptr<velmo::mvc::ModelNode> addUserPreset (const juce::String& name, bool saved = true)
    {
        auto item = velmo::mvc::ModelFactory::getInstance()->createModel ("presetModel.xml");
        item->set ("name", name);
        item->set ("key", userKey + "/" + name + ".pb");
        item->set ("folderKey", userKey);
        item->set ("isSaved", saved);
        item->set ("isPlugin", true);
        std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (userFolder())->addListItem (item, nullptr);
        flush();
        return item;
    }

    // Replaces the whole selection instead of adding to it. Row numbers refer to the displayed
    // order, which is sorted by name, so they shift when presets are added.
    void select (std::initializer_list<int> rows)
    {
        auto selection = SectionBase::getDirectoryBrowserSelectedPaths();
        selection->clearListItems (nullptr);
        for (int row : rows)
            selection->addListItem (SectionBase::makeSelectionEntry ({ 0, row }, false), nullptr);
        flush();
    }

    // Fills a real menu and returns it as text. The section also keeps the targets for the menu's
    // actions, so a test can call this just to prepare one of them. A path other than userPath is
    // taken as the factory folder.
    juce::String menuFor (const SectionBase::Items& targets, const juce::String& treePath)
    {
        juce::PopupMenu menu;
        const juce::String folderKey = treePath == userPath ? userKey : juce::String ("/opt/brantel/Plugins/Grit/Factory");
        plugins->fillContextMenu (menu, targets, directory().getPluginPresetsFolder (folderKey), browser());
        return describeMenu (menu);
    }

    std::shared_ptr<FileChooserScript> script;
    juce::TemporaryFile hostFolder;
    std::shared_ptr<Plugins> plugins;
    std::vector<juce::var> fileLists;
    // Looks the window up by name at each call instead of keeping a pointer, so it can be asked
    // before the window exists.
    std::function<bool()> converterOpen = [this] { return manager.getRootViewController()->findChild (Plugins::converterWindowName) != nullptr; };
    // Runs parallel to fileLists: entry n tells whether the window was open when list n was
    // posted.
    std::vector<bool> converterOpenAtPost;
    velmo::mvc::NotificationObserver fileListObserver;
};
} // namespace

TEST_F (PluginPresetsSection, UserAndFactoryFoldersShowTheirOwnViews)
{
    ASSERT_NE (openAt (userPath), nullptr);
    EXPECT_EQ (plugins->getItemModels().size(), 1u);
    EXPECT_TRUE (shown ("userPresetsWizardView"));
    EXPECT_TRUE (shown ("editButton"));
    EXPECT_TRUE (shown ("deleteButton"));
    EXPECT_FALSE (shown ("emptyDirectoryStateView"));
    auto title = plugins->getView()->getTree()->getComponent<velmo::layout::TextLabel> ("userPresetsWizardTitle");
    ASSERT_NE (title, nullptr);
    EXPECT_EQ (title->getText(), "Grit User Presets");
    auto slots = plugins->getView()->getTree()->getComponent<velmo::layout::TextLabel> ("slotsLabel");
    ASSERT_NE (slots, nullptr);
    // The label's first number is the count of presets in the folder, here the one from the stock
    // library.
    EXPECT_EQ (slots->getText(), "1/512 slots available");

    openAt (factoryPath);
    EXPECT_EQ (plugins->getItemModels().size(), 1u);
    EXPECT_FALSE (shown ("userPresetsWizardView"));
    EXPECT_FALSE (shown ("editButton"));
    EXPECT_FALSE (shown ("deleteButton"));

    // An emptied factory folder shows the empty state; an emptied user folder keeps its drop zone.
    std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (directory().getPluginPresetsFolder ("/opt/brantel/Plugins/Grit/Factory"))->clearListItems (nullptr);
    // The factory view is refreshed by a direct call, while the emptied user folder further down
    // needs only a flush to be followed.
    plugins->updateUserPresetsView();
    EXPECT_TRUE (shown ("emptyDirectoryStateView"));
    EXPECT_FALSE (shown ("directoryItemListHeader"));
    openAt (userPath);
    std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (userFolder())->clearListItems (nullptr);
    flush();
    // An empty user folder must not fall back to the empty state, because that would hide the
    // place where files are dropped to fill it.
    EXPECT_FALSE (shown ("emptyDirectoryStateView"));
    EXPECT_TRUE (shown ("userPresetsWizardView"));
    EXPECT_TRUE (shown ("sectionEmptyImage"));
    EXPECT_EQ (slots->getText(), "0/512 slots available") << "the count follows the folder";
}

TEST_F (PluginPresetsSection, DesktopPresetFilesGoToTheConverterAsAListOfPaths)
{
    ASSERT_NE (openAt (userPath), nullptr);

    // The chooser: its request, and the files handed over after the converter window opened.
    script->answer = { juce::File ("/p/a.xml"), juce::File ("/p/b;c.xml") };
    plugins->performAction ("browseForUserPresets", {});
    // The chooser answers asynchronously, so the hand-over is waited for instead of being checked
    // right after the action.
    ASSERT_TRUE (until ([&] { return fileLists.size() == 1; }));
    ASSERT_EQ (script->requests.size(), 1u);
    const auto& request = script->requests.front();
    EXPECT_EQ (request.title, "Select preset files to load...");
    EXPECT_EQ (request.patterns, "*.xml");
    EXPECT_TRUE (request.multiple);
    EXPECT_EQ (request.startFolder, hostFolder.getFile()) << "no folder of the plug-in there: the common one";
    EXPECT_TRUE (converterOpenAtPost.front());
    const juce::var expected (juce::Array<juce::var> { juce::var (juce::Array<juce::var> { "/p/a.xml", "/p/b;c.xml" }), userKey });
    // Compared as JSON text, which covers the nested list and the folder key in one go and prints
    // both sides readably when they differ.
    EXPECT_EQ (juce::JSON::toString (fileLists.front(), true), juce::JSON::toString (expected, true));

    // With the plug-in's own folder it starts there; a cancelled dialog hands nothing over.
    hostFolder.getFile().getChildFile ("Grit").createDirectory();
    // An empty answer plays the cancelled dialog. The request is still recorded, so the start
    // folder can be checked although nothing is handed over.
    script->answer = {};
    plugins->performAction ("addFiles", {});
    ASSERT_TRUE (until ([&] { return script->requests.size() == 2; }));
    // Gives a wrongly posted list the chance to arrive before the count is compared; it has to
    // stay at the one from the first dialog.
    flush();
    EXPECT_EQ (script->requests.back().startFolder, hostFolder.getFile().getChildFile ("Grit"));
    EXPECT_EQ (fileLists.size(), 1u);

    // The drop zone: which drags it takes, its looks, and the drop.
    auto zone = plugins->getView()->getTree()->getComponent<velmo::layout::DragAndDropFileTarget> ("dragAndDropUserPresetsFiles");
    ASSERT_NE (zone, nullptr);
    struct Case
    {
        juce::StringArray paths;
        bool taken;
    };
    // The zone takes a drag only if it holds files and each one ends in a lower-case ".xml". One
    // wrong file refuses the whole drag, as do an upper-case ending, a missing extension and an
    // empty list.
    const Case cases[] = {
        { { "/p/a.xml", "/p/b.xml" }, true }, { { "/p/a.xml", "/p/b.txt" }, false }, { { "/p/A.XML" }, false }, { {}, false }, { { "/p/a" }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (zone->onIsInterestedInFileDrag (c.paths), c.taken) << c.paths.joinIntoString (",");
    zone->onFileDragEnter ({ "/p/a.xml" }, 0, 0);
    // State 2 is the zone with an acceptable drag over it and 0 its resting state; the container's
    // background follows, from a palette colour back to transparent.
    EXPECT_EQ (plugins->getDropZoneState(), 2);
    auto container = plugins->getView()->getTree()->getComponent<velmo::layout::NodeComponent> ("userPresetsWizardContainer");
    ASSERT_NE (container, nullptr);
    EXPECT_EQ (container->getComponentStyle()->getColour ("normalBackgroundColour"), velmo::malvor::common::layout::paletteColour (3));
    zone->onFileDragExit ({ "/p/a.xml" });
    EXPECT_EQ (plugins->getDropZoneState(), 0);
    EXPECT_EQ (container->getComponentStyle()->getColour ("normalBackgroundColour"), juce::Colour (0x00000000));
    zone->onFileDragEnter ({ "/p/a.xml" }, 0, 0);
    // The dropped path differs from the one that entered, which shows that the hand-over uses the
    // drop's own list. No exit is reported after a drop, so the drop itself must bring the zone
    // back to state 0.
    zone->onFilesDropped ({ "/p/x.xml" }, 0, 0);
    ASSERT_EQ (fileLists.size(), 2u);
    EXPECT_EQ (plugins->getDropZoneState(), 0);
    EXPECT_EQ (juce::JSON::toString (fileLists.back(), true),
               juce::JSON::toString (juce::var (juce::Array<juce::var> { juce::var (juce::Array<juce::var> { "/p/x.xml" }), userKey }), true));
}

TEST_F (PluginPresetsSection, DragsWithinTheUserTreeMoveOrCopyWithOption)
{
    ASSERT_NE (openAt (userPath), nullptr);
    // With the library's own Hot this makes three rows, sorted as Bite, Crisp, Hot. Row 0, whose
    // cell is dragged below, is therefore Bite.
    addUserPreset ("Bite");
    addUserPreset ("Crisp");
    ASSERT_EQ (plugins->getItemModels().size(), 3u);
    auto* list = plugins->getList();
    ASSERT_NE (list, nullptr);
    // The test owns the cell, and the typed pointer taken from it on the next line is valid only
    // while this one lives.
    std::unique_ptr<velmo::layout::ListCell> first (plugins->getCell (*list, { 0, 0 }));
    auto* cell = dynamic_cast<velmo::malvor::common::layout::DirectoryCell*> (first.get());
    ASSERT_NE (cell, nullptr);
    // The function may be unset, so it is tested before it is called. The factory check at the end
    // uses the same form, where either an empty function or a refusal will do.
    ASSERT_TRUE (cell->canDrag && cell->canDrag (*cell));

    // Three selected, the drag starting on one of them: the count and "Move", or "Copy" with Option.
    select ({ 0, 1, 2 });
    // Kept in a local variable because the typed data read from it is only a pointer; it is also
    // what the drag image is drawn from later.
    auto description = cell->dragDescriptionFunction (*cell);
    auto* data = DragData::fromVar (description);
    ASSERT_NE (data, nullptr);
    EXPECT_EQ (data->text, "3 Plugin Presets");
    EXPECT_EQ (data->multiDrag, 1);
    EXPECT_TRUE (browser()->get<bool> ("multiDrag"));
    // Starting the drag already puts the items on this clipboard, and the drop takes them from
    // there. The reference is kept so that the drop cases can refill it.
    auto& consumed = directory().getClipboardsState().getClipboard (*directory().getPluginPresetsInfoProvider(), 1);
    EXPECT_EQ (consumed.getNumCopiedItems(), 3);

    // The image: its size, and the option hint as pixels left of the action word.
    const auto hintColour = velmo::malvor::common::layout::paletteColour (9);
    // Looks through all rows of the image for one pixel of the colour, with x0 included and x1
    // not. Alpha is left out of the comparison, but a pixel must be nearly opaque to count, so
    // faint text edges cannot give a match.
    const auto hasColourIn = [] (const juce::Image& image, juce::Colour colour, int x0, int x1)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = x0; x < x1; ++x)
                if (image.getPixelAt (x, y).withAlpha (1.0f) == colour.withAlpha (1.0f) && image.getPixelAt (x, y).getAlpha() > 200)
                    return true;
        return false;
    };
    // The image is drawn for the keys held at that moment, so the same description gives the hint
    // without Option and none with it.
    modifiers = none;
    auto image = plugins->createDragImage (description);
    EXPECT_EQ (image.getWidth(), 864);
    EXPECT_EQ (image.getHeight(), 64);
    EXPECT_TRUE (hasColourIn (image, hintColour, 560, 769)) << "Hold Option to Copy";
    modifiers = alt;
    EXPECT_FALSE (hasColourIn (plugins->createDragImage (description), hintColour, 560, 769));
    // A description from some other drag still yields an image, only narrower and without text, so
    // the caller need not handle a missing one.
    const auto blank = plugins->createDragImage (juce::var ("not a drag"));
    EXPECT_EQ (blank.getWidth(), 700);
    EXPECT_EQ (blank.getHeight(), 64);
    EXPECT_FALSE (hasColourIn (blank, velmo::malvor::common::layout::paletteColour (0), 0, 700));

    // An unselected item dragged while others are selected goes alone.
    select ({ 1, 2 });
    const auto aloneDescription = cell->dragDescriptionFunction (*cell);
    auto* alone = DragData::fromVar (aloneDescription);
    ASSERT_NE (alone, nullptr);
    EXPECT_EQ (alone->text, "Bite") << "the first row, sorted by name";
    EXPECT_FALSE (browser()->get<bool> ("multiDrag"));

    // Drops: within the user tree the paste method follows Option; another tree takes none.
    struct DropCase
    {
        juce::ModifierKeys keys;
        juce::String target;
        int expectedAction; // -1: nothing sent
    };
    // Option chooses between copying and moving within Grit's user tree. The factory folder is
    // refused although it belongs to the same plug-in, and Fuzz's folder although it is a user
    // folder; a key held down makes no difference there.
    const DropCase drops[] = {
        { alt, "/treeRoot/PLUGIN PRESETS/Grit/User/Live", Action::COPY },
        { none, "/treeRoot/PLUGIN PRESETS/Grit/User/Live", Action::MOVE },
        { none, factoryPath, -1 },
        { alt, "/treeRoot/PLUGIN PRESETS/Fuzz/User/Mine", -1 },
    };
    for (const auto& d : drops)
    {
        // The clipboard is filled anew for each case, so a drop does not depend on what the one
        // before left behind.
        consumed.dragItems ({ plugins->getItemModels()[1] }, userKey);
        modifiers = d.keys;
        const auto files = mark (Type::File);
        plugins->performDragAndDrop (d.target, DragData::create (plugins->getItemModels()[1], "x", false, userFolder()));
        if (d.expectedAction < 0)
        {
            // To show that nothing was sent, the outgoing messages must be through first. The mark
            // is a count of messages, so an unchanged mark means that no file request was added.
            ASSERT_TRUE (unit->waitUntilSent());
            EXPECT_EQ (mark (Type::File), files) << d.target;
            continue;
        }
        ASSERT_TRUE (unitReceived (Type::File, files + 1)) << d.target;
        EXPECT_EQ (received<pb::FileMessage> (Type::File, files).front().action(), d.expectedAction);
    }
    plugins->performDragAndDrop (userPath, juce::var ("not a drag")); // ignored

    // Factory presets do not drag.
    openAt (factoryPath);
    std::unique_ptr<velmo::layout::ListCell> factoryCell (plugins->getCell (*plugins->getList(), { 0, 0 }));
    auto* factoryRow = dynamic_cast<velmo::malvor::common::layout::DirectoryCell*> (factoryCell.get());
    ASSERT_NE (factoryRow, nullptr);
    // Factory presets are not the user's to move, so their rows must offer no drag at all, not
    // merely have the drop refused.
    EXPECT_FALSE (factoryRow->canDrag && factoryRow->canDrag (*factoryRow));
}

TEST_F (PluginPresetsSection, MenuSaveToSetlistEditAndNextSavedItem)
{
    ASSERT_NE (openAt (userPath), nullptr);
    // Fetched while Hot is the only row. The pointer goes on naming the same item after Draft and
    // Later are added, although its row changes from 0 to 1.
    auto hot = plugins->getItemModels().front();
    hot->set ("isSaved", true);
    auto draft = addUserPreset ("Draft", false);
    auto later = addUserPreset ("Later");

    struct MenuCase
    {
        const char* what;
        SectionBase::Items targets;
        juce::String path;
        const char* expected;
    };
    // An unsaved preset gets "Create New Preset" in place of "Open on Grid". With two targets the
    // single-preset entries are bracketed, while one saved target among them is enough for
    // favourites and deleting. The factory menu leaves out editing and deleting altogether.
    // Without targets, each entry is bracketed.
    const MenuCase menus[] = {
        { "one unsaved", { draft }, userPath, "Create New Preset | Save to Setlist | (Favorites) (Edit details) (Delete)" },
        { "two, one saved", { draft, hot }, userPath, "(Open on Grid) | (Save to Setlist) | Favorites (Edit details) Delete" },
        { "factory", { hot }, factoryPath, "Open on Grid | Save to Setlist | Favorites" },
        { "no targets", {}, userPath, "(Open on Grid) | (Save to Setlist) | (Favorites) (Edit details) (Delete)" },
    };
    for (const auto& m : menus)
        EXPECT_EQ (menuFor (m.targets, m.path), m.expected) << m.what;

    // The favourites row acts on the saved targets: the unit is asked to add the plug-in preset
    // to the presets' favourites, which then hold it.
    menuFor ({ draft, hot }, userPath);
    const auto requests = mark (Type::RecentsFavorites);
    plugins->performAction ("switchAddRemoveToFavorites", {});
    ASSERT_TRUE (unitReceived (Type::RecentsFavorites, requests + 1));
    const auto request = sent<pb::RecentsFavoritesMessage> (Type::RecentsFavorites, requests).front();
    EXPECT_EQ (request.action(), Action::CREATE);
    // Two targets but one item: the unsaved draft is left out of the request, and the next checks
    // show that hot is the one asked for.
    ASSERT_EQ (request.items_size(), 1);
    EXPECT_EQ (request.items (0).product_key(), hot->get ("key").toString().toStdString());
    EXPECT_TRUE (request.items (0).is_plugin());
    EXPECT_TRUE (until ([&]
    {
        // The favourites hold references, not the presets themselves, so each entry is resolved
        // before it is compared with the model.
        for (const auto& entry : directory().getFavoritePresetsFolder()->getItems())
            if (directory().resolveReference (entry) == hot)
                return true;
        return false;
    }));

    // The next saved item in the rows (sorted by name: Draft, Hot, Later); none after the last.
    const std::pair<std::shared_ptr<velmo::mvc::ModelNode>, std::shared_ptr<velmo::mvc::ModelNode>> nexts[] = {
        { draft, hot }, { hot, later }, { later, nullptr } };
    for (const auto& [item, next] : nexts)
        EXPECT_EQ (plugins->findNextSavedItem (item), next) << item->get ("name").toString();

    // Save to a setlist: copies on the presets' consumed clipboard, the slot window asked for.
    plugins->showSaveToSetlistWindow ({ hot });
    // This is the clipboard of the ordinary presets, not of the plug-in presets, because the slot
    // window pastes into setlists. It must hold the very same model, with the paste method for
    // copying, so that the plug-in preset stays where it is.
    auto& presetsClipboard = directory().getClipboardsState().getClipboard (*directory().getPresetsInfoProvider(), 1);
    EXPECT_EQ (presetsClipboard.getNumCopiedItems(), 1);
    EXPECT_EQ (presetsClipboard.getPasteMethod(), 1);
    EXPECT_EQ (presetsClipboard.getFirstCopiedFileModel(), hot);
    // The slot window is only asked for, so it exists after the pending messages have run.
    flush();
    auto saving = velmo::malvor::common::PresetWindowViewController::fromChild (
        manager.getRootViewController()->findChild (juce::Identifier ("presetSlotSelectionWindow")));
    ASSERT_NE (saving, nullptr);
    EXPECT_EQ (saving->purpose, 1);
    EXPECT_EQ (saving->maxSelections, 1);
    auto info = saving->getView()->getTree()->getComponent<velmo::layout::TextLabel> ("pasteInfoLabel");
    ASSERT_NE (info, nullptr);
    EXPECT_EQ (info->getText(), "Save the Presets one by one above, or choose one of these quick options:") << "the verb of a save";

    // Edit details: the plug-in flag and the edit window, whose next item comes from this section.
    select ({ 1 });
    plugins->editSelectedItems();
    flush();
    EXPECT_TRUE (browser()->get<bool> ("metadataEditorChangingPluginPreset"));
    auto edit = std::dynamic_pointer_cast<velmo::malvor::common::DirectoryPresetEditWindowViewController> (
        manager.getRootViewController()->findChild (velmo::malvor::common::DirectoryPresetEditWindowViewController::windowName));
    ASSERT_NE (edit, nullptr);
    // Both sides must name the same item, Later. This ties the window's way to the next preset to
    // the order of the rows in this section.
    EXPECT_EQ (edit->findNextItem (hot), plugins->findNextSavedItem (hot));
}

TEST_F (PluginPresetsSection, DoubleClickLoadsAndShowsTheGridOnlyForAnUnsavedPreset)
{
    ASSERT_NE (openAt (factoryPath), nullptr);
    auto warm = plugins->getItemModels().front();
    // The same item is tried in both states, so the saved flag is the only thing that can account
    // for the different outcome.
    for (const bool saved : { true, false })
    {
        warm->set ("isSaved", saved);
        // Set back to 0 each time, so that a change to another section is visible and cannot be
        // left over from the round before.
        main->getMainModel()->set<int> ("selectedSection", 0);
        // The cell is made after the flag was changed, so it is built from the state under test.
        std::unique_ptr<velmo::layout::ListCell> made (plugins->getCell (*plugins->getList(), { 0, 0 }));
        auto* cell = dynamic_cast<velmo::malvor::common::layout::DirectoryCell*> (made.get());
        ASSERT_NE (cell, nullptr);
        const auto loads = mark (Type::SetlistPosition);
        // A mouse event made by hand: the 2 near its end is the number of clicks and the last
        // value says that the mouse was not dragged. The cell stands in both component places, as
        // if it had been clicked itself.
        cell->onDoubleClick (*cell, { juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0, 0, 0, 0, 0, cell, cell, {}, {}, {}, 2, false });
        // Both states must load the preset on the unit; only the change of section differs between
        // them. Waiting for the message also makes sure that the handler has run before the
        // section is checked.
        ASSERT_TRUE (unitReceived (Type::SetlistPosition, loads + 1));
        const auto load = received<pb::SetlistPositionMessage> (Type::SetlistPosition, loads).front();
        EXPECT_TRUE (load.is_plugin());
        EXPECT_EQ (load.key_in_plugin_folder(), warm->get ("key").toString().toStdString());
        EXPECT_EQ (main->getMainModel()->get<int> ("selectedSection") != 0, ! saved) << (saved ? "saved: stays" : "unsaved: the grid");
    }
}
