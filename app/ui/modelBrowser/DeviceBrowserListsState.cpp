/*
 * Supplies the device browser's nested lists with rows, cells and headings and carries their
 * clicks, drags and menus back to the models. The category column, the multi list beside it, its
 * collapsible lists and the plugin sublists use this one object as their source, and getKind()
 * picks the branch from the selected category. Opening or closing a list and changing a capture
 * folder are mostly written as properties of shared models, and the update methods bring the views
 * in line with them. The later part runs the capture bar with its search field animation, filter
 * dialog and sort menu. Work that may run later checks the shared alive flag first, because the
 * destructor sets it to false.
 */
#include "app/ui/modelBrowser/DeviceBrowserListsState.h"

#include "app/modelRepo/Model.h"
#include "app/program/ProgramNodes.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/GridStateController.h"
#include "app/ui/layout/CategoryListCell.h"
#include "app/ui/layout/CategoryListHeaderCell.h"
#include "app/ui/layout/ModelListCell.h"
#include "app/ui/layout/SkeletonListCell.h"
#include "app/state/MainStateController.h"
#include "app/state/SpecialPresetController.h"
#include "app/state/StateServices.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DeviceBrowserVirtualDevicePresetsMenu.h"
#include "app/ui/layout/DevicesListCell.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/layout/MalvorMenuSectionText.h"
#include "app/ui/layout/grid/State.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/PinnedModelsMessageSender.h"
#include "velmo_core/gui/VelmoDragAndDropContainer.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"
#include "velmo_mvc_controllers/manager/Manager.h"

namespace velmo::malvor::common
{
namespace
{
    using velmo::layout::CollapsableList;
    using velmo::layout::ListCell;
    using velmo::layout::MultiList;
    using velmo::layout::NavigationList;

    // A null node or an absent property reads as an empty text, so chained look-ups need no test
    // of their own.
    juce::String textOf (const mvc::ModelNode* node, const juce::String& property)
    {
        return node != nullptr && node->hasProperty (property) ? node->get (property).toString() : juce::String();
    }

    // False for a null node or an absent property.
    bool boolOf (const mvc::ModelNode* node, const juce::String& property)
    {
        return node != nullptr && node->hasProperty (property) && static_cast<bool> (node->get (property));
    }

    // 0 for a null node or an absent property.
    int intOf (const mvc::ModelNode* node, const juce::String& property)
    {
        return node != nullptr && node->hasProperty (property) ? static_cast<int> (node->get (property)) : 0;
    }

    // Writes to properties that already exist and never adds one. A null node is passed over, so a
    // missing model turns the write into nothing.
    void setIfPresent (mvc::ModelNode* node, const juce::String& property, const juce::var& value)
    {
        if (node != nullptr && node->hasProperty (property))
            node->set (property, value);
    }

    // Fits the drawing, centred and with its proportions kept, into a box of the given size at the
    // origin. A name without a drawing gives null.
    std::unique_ptr<juce::Drawable> sizedDrawable (const juce::String& name, int width, int height)
    {
        auto drawable = velmo::layout::getDrawable (name);
        if (drawable != nullptr)
            drawable->setTransformToFit (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), juce::RectanglePlacement::centred);
        return drawable;
    }

    /** A folder or group heading: its colours per state as (background, text). */
    std::unique_ptr<layout::CategoryListCell> makeHeading (const IndexPath& path, int height, const juce::String& text,
                                                           std::array<std::pair<juce::Colour, juce::Colour>, 3> colours)
    {
        auto cell = std::make_unique<layout::CategoryListCell> (path, 216, height, 14.3f);
        cell->setText (text);
        // The place in the array is the state number. State 2 is the one that getHeaderCell()
        // switches on for an open heading.
        for (size_t state = 0; state < colours.size(); ++state)
            cell->setStateColours (state, colours[state].first, colours[state].second);
        cell->setContentOffset (8, 8);
        // A click on a heading must not take the keyboard focus away from where it is.
        cell->setWantsKeyboardFocus (false);
        cell->setMouseClickGrabsKeyboardFocus (false);
        return cell;
    }
} // namespace

DeviceBrowserListsState::DeviceBrowserListsState (DeviceBrowserState& state, velmo::layout::AnimationManager& animationManager,
                                                  const velmo::layout::ColourPalette& skinPalette, NavigationList* list)
    : browserState (state), animations (animationManager), palette (skinPalette), navigationList (list)
{
    dragImageNames.max_load_factor (1.0f);
    for (const auto& [type, image] : { std::pair { "Amp", "ampDragged" }, { "ComboAmp", "comboAmpDragged" }, { "AmpCab", "ampCabDragged" },
                                       { "Cab", "cabDragged" }, { "Pedal", "pedalDragged" }, { "Fuzz", "fuzzDragged" },
                                       { "Compressor", "compressorDragged" }, { "Overdrive", "overdriveDragged" } })
        dragImageNames.emplace (type, image);

    // The column is optional. Its sources are set before the rebuild, so that the rebuild can ask
    // them for rows and cells.
    if (navigationList != nullptr)
    {
        navigationList->setDataSource (this);
        navigationList->setStateSource (this);
        navigationList->rebuild();
        navigationList->setScrollOnDragEnabled (true);
    }
    // Brings the capture bar and the buttons in line with the models from the start. While the
    // owner's view is not loaded the component look-up gives null and these calls change nothing
    // on screen.
    updateSearchFilterView();
    updateDeviceViewButtons();
    updateFilterButton();
}

DeviceBrowserListsState::~DeviceBrowserListsState()
{
    *alive = false;
    // The alive flag is already false here, so callbacks that run while the animation finishes
    // leave this object alone.
    if (searchFieldAnimation != nullptr)
        searchFieldAnimation->finish();
    searchFieldAnimation.reset();
    if (navigationList == nullptr)
        return;
    // The column and the multi list beside it may outlive this object.
    navigationList->setDataSource (nullptr);
    navigationList->setStateSource (nullptr);
    if (auto* multiList = dynamic_cast<MultiList*> (navigationList->getDetailComponent()))
    {
        multiList->setDataSource (nullptr);
        multiList->setStateSource (nullptr);
        // Goes down through the sublists as well, since the plugins nest one list per plugin
        // inside each group list and each of them holds this object as its source. The function
        // captures itself by reference in order to recurse.
        const std::function<void (CollapsableList&)> detach = [&detach] (CollapsableList& list)
        {
            list.setDataSource (nullptr);
            list.setStateSource (nullptr);
            for (const auto& sublist : list.getSublists())
                if (auto* nested = dynamic_cast<CollapsableList*> (sublist.get()))
                    detach (*nested);
        };
        for (size_t i = 0; i < multiList->getNumLists(); ++i)
            if (auto* list = multiList->getList (i))
                detach (*list);
    }
}

// Compares the category's name exactly. The answer is none only when no category is selected, so
// callers that have ruled out none go on to use getSelectedCategory() without a null test. A
// renamed category would fall through to ordinary.
DeviceBrowserListsState::Kind DeviceBrowserListsState::getKind() const
{
    const auto category = browserState.getSelectedCategory();
    if (category == nullptr)
        return Kind::none;
    const auto name = textOf (category.get(), "name");
    if (name == "VELMO CAPTURE")
        return Kind::capture;
    if (name == "PLUGINS")
        return Kind::plugins;
    if (name == "CAB")
        return Kind::cab;
    if (name == "MORPH")
        return Kind::morph;
    return Kind::ordinary;
}

// Tells the two levels of the plugins apart by the parent: createList() gives a group the multi
// list, and createSublist() gives a plugin its group list. Lists of the other kinds get no parent,
// so the answer has meaning for plugins only.
bool DeviceBrowserListsState::isPluginGroupList (const CollapsableList& list) const
{
    return dynamic_cast<const MultiList*> (list.getParentList()) != nullptr;
}

// Puts the hover back onto the selected device.
void DeviceBrowserListsState::resetHover()
{
    auto* grid = browserState.getGridModel();
    setIfPresent (grid, "hoverDevice", intOf (grid, "selectedDevice"));
}

//==============================================================================
size_t DeviceBrowserListsState::getNumRows (NavigationList&, size_t)
{
    // A missing repository or a negative count gives no rows.
    const auto repository = browserState.getRepository();
    return repository != nullptr ? (size_t) juce::jmax (0, repository->getNumCategories()) : 0;
}

// Gives the cell of a category from its record. A first request for row 3 makes the records 0 to
// 3, and later requests reuse them.
std::unique_ptr<ListCell> DeviceBrowserListsState::getCell (NavigationList& list, const IndexPath& path)
{
    const auto repository = browserState.getRepository();
    const auto row = path.second;
    if (repository == nullptr || row < 0 || row >= (juce::int64) getNumRows (list, 0))
        return nullptr;
    // Records are made in row order, so that each row keeps its own from its first request on.
    while ((juce::int64) categoryCellRecords.size() <= row)
        categoryCellRecords.push_back (
            std::make_unique<DeviceCellController> (repository->getCategory ((int) categoryCellRecords.size()), &palette));
    return categoryCellRecords[(size_t) row]->createCell (path);
}

std::unique_ptr<juce::Component> DeviceBrowserListsState::createDetailComponent (NavigationList& list, juce::int64, juce::int64)
{
    auto multiList = std::make_unique<MultiList> (animations, (size_t) -1);
    multiList->setParentList (&list);
    // A rebuilt list for captures has to open at the depth of the current folder. The other kinds
    // have no depth.
    if (getKind() == Kind::capture)
        multiList->setPage (getCaptureLevel(), false);
    multiList->setWantsKeyboardFocus (false);
    multiList->setMouseClickGrabsKeyboardFocus (false);
    multiList->setViewportWantsKeyboardFocus (false);
    multiList->setColour (velmo::layout::List::backgroundColourId, colour ("N30"));
    // Set before the rebuild, which needs the sources to learn the lists and their cells.
    multiList->setDataSource (this);
    multiList->setStateSource (this);
    multiList->rebuild();
    return multiList;
}

void DeviceBrowserListsState::cellMouseEntered (NavigationList&, juce::int64, juce::int64 row)
{
    // Only the hover property changes here; the selection waits for the click.
    setIfPresent (browserState.getGridModel(), "hoverDevice", (int) row);
}

// Ends auditions that the chosen row does not keep, and then selects the device. Row 2 keeps a
// capture audition but ends one of an impulse response, and row 14 keeps an impulse response
// audition unless a capture is auditioned as well.
void DeviceBrowserListsState::cellClicked (NavigationList&, juce::int64, juce::int64 row)
{
    auto* grid = browserState.getGrid();
    if (grid == nullptr)
        return;
    if (grid->isAuditioningCapture())
    {
        if (row == 2)
        {
            if (grid->isAuditioningIr())
                grid->disableIrAuditioning();
        }
        else
        {
            grid->disableCaptureAuditioning();
        }
    }
    if (grid->isAuditioningIr() && row != 14)
        grid->disableIrAuditioning();
    grid->setSelectedDevice ((int) row);
}

// Handles a row that was chosen in a list: a folder row opens the folder, and other rows go to the
// selected slot.
void DeviceBrowserListsState::cellActivated (CollapsableList&, juce::int64 section, juce::int64 row, bool strong)
{
    // Folder rows come before the captures. With 3 subfolders the rows 0 to 2 open folders and row
    // 3 is the first capture.
    if (getKind() == Kind::capture && row < browserState.getCapturesList().getNumSubfolders ((int) section))
    {
        // The lists rebuild for the new folder: not from inside their own callback.
        std::weak_ptr<bool> living = alive;
        juce::MessageManager::callAsync ([this, living, section, row] {
            if (living.lock() != nullptr && *living.lock())
                openSubfolder ((int) section, (int) row);
        });
        return;
    }
    const auto slotModel = browserState.getSelectedSlotModel();
    if (slotModel == nullptr)
        return;
    // A strong activation or an empty slot forces a fresh audition, as nothing in an empty slot
    // could be returned to or confirmed.
    applyCellSelection ({ section, row }, strong || slotModel->isEmpty());
    juce::PopupMenu::dismissAllActiveMenus();
    // The keyboard focus goes to the root view, provided that it is loaded and showing.
    if (auto* owner = browserState.getOwner())
        if (auto* root = owner->getRoot(); root != nullptr && root->isViewLoaded())
            if (auto node = root->getView()->getRootNode(); node != nullptr && node->isShowing())
                node->grabKeyboardFocus();
}

// Decides between auditioning, confirming and cancelling. On a filled slot the first ordinary
// activation auditions the model, a second one on the same row keeps it, and one on the model that
// was there before returns to it. A forced call skips these cases and starts over.
void DeviceBrowserListsState::applyCellSelection (const IndexPath& indexPath, bool force)
{
    auto* grid = browserState.getGrid();
    if (grid == nullptr || indexPath == IndexPath { -1, -1 })
        return;
    const auto [model, key] = browserState.getModelAtIndexPath (indexPath);
    if (model == nullptr)
        return;

    if (! force && grid->isAuditioning())
    {
        // The row holds what the audition would replace, so choosing it means going back. A
        // capture is recognised by its key, because captures share a model, and other models by
        // themselves.
        if (key.isEmpty() ? grid->isModelToReplace (model.get()) : grid->isCaptureToReplace (key))
        {
            grid->cancelModelAuditioning();
            return;
        }
        // Not a new target means that this row is the one being auditioned, so it is set for good.
        if (! grid->isNewAuditionTarget (model.get(), key))
        {
            grid->setModelAtSelectedSlot (model.get(), key);
            saveScrollPosition();
            return;
        }
    }
    // A running audition is cancelled before the forced one begins, so that the two do not stack.
    if (force && grid->isAuditioning())
        grid->cancelModelAuditioning();
    // Reached without an audition, with a different target, or by force.
    grid->auditionModel (model.get(), key, nullptr);
    saveScrollPosition();
}

void DeviceBrowserListsState::saveScrollPosition()
{
    // The position is kept on the slot's own model, so each slot remembers where its model was
    // found. Without a selected slot or a multi list nothing is stored.
    auto* multiList = navigationList != nullptr ? dynamic_cast<MultiList*> (navigationList->getDetailComponent()) : nullptr;
    if (const auto slot = browserState.getSelectedGridSlot(); slot != nullptr && multiList != nullptr)
        setIfPresent (slot.get(), "scrollPosition", multiList->getViewPosition().y);
}

// Counts the steps from the current folder up to the root and turns them into a page. The root
// gives 0, a folder inside a top-level one has depth 2 and gives page 1, and one below that gives
// page 2. Depth 1 also gives 0, because top-level folders are sections of the root's page.
int DeviceBrowserListsState::getCaptureLevel() const
{
    int depth = 0;
    for (const auto* c = browserState.getCapturesList().getCurrent(); c != nullptr && c->parent != nullptr; c = c->parent)
        ++depth;
    return depth < 2 ? 0 : depth - 1;
}

//==============================================================================
std::unique_ptr<ListCell> DeviceBrowserListsState::createHeader (MultiList&)
{
    // Gives the title row above the lists, or null while no category is selected.
    const auto category = browserState.getSelectedCategory();
    if (category == nullptr)
        return nullptr;
    auto header = std::make_unique<layout::CategoryListHeaderCell> (IndexPath { -1, category->getIndex() }, 216, 34);
    header->setContentOffset (8, 8);
    header->setText (textOf (category.get(), "name"));
    header->setTextColour (colour ("N100"));
    return header;
}

size_t DeviceBrowserListsState::getNumLists (MultiList&)
{
    const auto category = browserState.getSelectedCategory();
    // The sections come from the captures, the groups from the plugins, and the subcategories from
    // the category itself. The default case may use the category because none has been handled.
    switch (getKind())
    {
        case Kind::none: return 0;
        case Kind::capture: return (size_t) juce::jmax (0, browserState.getCapturesList().getNumSections());
        case Kind::plugins: return browserState.getPluginsList().getGroups().size();
        default: return (size_t) juce::jmax (0, category->getNumSubCategories());
    }
}

// Leaves room for the button view in the cases where updateDeviceViewButtons() can show it:
// captures, and categories outside the plugins with more than one subcategory. The two conditions
// have to change together.
int DeviceBrowserListsState::getHeaderSpacing (MultiList&)
{
    switch (getKind())
    {
        case Kind::none:
        case Kind::plugins: return 0;
        case Kind::capture: return 60;
        default: return browserState.getSelectedCategory()->getNumSubCategories() > 1 ? 32 : 0;
    }
}

std::unique_ptr<ListCell> DeviceBrowserListsState::createPlaceholder (MultiList&, long, size_t index)
{
    auto cell = std::make_unique<layout::SkeletonListCell> (IndexPath { 0, (juce::int64) index }, 216, 34);
    cell->setContentOffset (4, 8);
    cell->setBackgroundInsets (8, 1);
    cell->setBackgroundColour (colour ("N30"));
    cell->setBarColour (colour ("N34"));
    // Every third bar is shorter, at index 2, 5, 8 and so on, so that the placeholder looks like
    // names of differing length.
    cell->setBarWidth ((index + 1) % 3 == 0 ? 122 : 172);
    return cell;
}

// Makes one list of the multi list and reads its collapsed state from the place its kind keeps it:
// the folder's node, the plugin group or the subcategory.
std::unique_ptr<CollapsableList> DeviceBrowserListsState::createList (MultiList& multiList, long level, size_t index)
{
    const auto kind = getKind();
    auto list = std::make_unique<CollapsableList> (animations, index);
    // isPluginGroupList() depends on this parent, and it must be set before the rebuild below,
    // which asks for cells and sublists.
    if (kind == Kind::plugins)
        list->setParentList (&multiList);
    list->setWantsKeyboardFocus (false);
    list->setDataSource (this);
    list->setStateSource (this);

    bool collapsed = false;
    if (kind == Kind::capture)
    {
        const auto& captures = browserState.getCapturesList();
        // The line is drawn only beside a section that has rows.
        if (const auto* section = captures.getSection ((int) index);
            section != nullptr && (captures.getNumSubfolders ((int) index) > 0 || ! section->items.empty()))
        {
            list->setColour (velmo::layout::List::lineColourId, colour ("N40"));
            list->setLinePosition (8, 4);
        }
        // Only the top-level sections of the folder mode can be collapsed. A deeper folder and the
        // library always open, since their index does not name a child of the root.
        collapsed = ! captures.isLibraryMode() && level == 0 && captures.isSectionCollapsed ((int) index);
    }
    else if (kind == Kind::plugins)
    {
        const auto& plugins = browserState.getPluginsList();
        // An index past the groups counts as collapsed.
        collapsed = index >= plugins.getGroups().size() || plugins.isGroupCollapsed ((int) index);
    }
    else if (const auto sub = browserState.getSelectedCategory()->getSubCategory ((int) index))
    {
        collapsed = boolOf (sub.get(), "collapsed");
    }
    list->rebuild();
    list->setCollapsed (collapsed, false);
    return list;
}

//==============================================================================
std::unique_ptr<ListCell> DeviceBrowserListsState::getHeaderCell (CollapsableList& list)
{
    // Headings exist for capture sections in folder mode, for plugin groups and for plugins.
    // Ordinary categories, the cabs and the library have none, and null says so.
    const auto kind = getKind();
    const IndexPath path { (juce::int64) list.getListIndex(), -1 };
    const auto transparent = colour ("transparent"), n40 = colour ("N40"), n70 = colour ("N70"), n80 = colour ("N80"),
               n100 = colour ("N100");
    if (kind == Kind::capture)
    {
        const auto& captures = browserState.getCapturesList();
        const auto* section = captures.getSection ((int) list.getListIndex());
        if (captures.isLibraryMode() || section == nullptr)
            return nullptr;
        // A deeper folder's heading is the way back: it shows an arrow to the left, and collapsing
        // it makes collapseRequested() go up. A top-level heading opens and closes its section.
        const bool deep = captures.getCurrent() != &captures.getRoot();
        // A folder the unit has not reported (and so not named) goes by its category's name.
        auto title = textOf (section->node.get(), "folderName");
        if (title.isEmpty())
            title = section->name;
        auto cell = makeHeading (path, 44, title.toUpperCase(),
                                 deep ? std::array { std::pair { n40, n80 }, std::pair { n40, n100 }, std::pair { n40, n80 } }
                                      : std::array { std::pair { transparent, n80 }, std::pair { transparent, n100 }, std::pair { n40, n80 } });
        cell->setBackgroundInsets (8, 4);
        cell->setOutline (n40, 1.0f);
        if (deep)
        {
            cell->setArrowOnLeft (true);
            cell->setArrow (sizedDrawable ("arrowLeft.svg", 5, 9), false);
        }
        else
        {
            // State 2 marks an open section, so it is the opposite of the stored collapsed
            // property.
            cell->setStateFlag (2, ! captures.isSectionCollapsed ((int) list.getListIndex()));
            cell->setArrow (sizedDrawable ("arrowDown.svg", 10, 6), false);
        }
        auto* main = browserState.getMainModel();
        const auto cloud = main != nullptr ? main->getSubModel ("cloud") : nullptr;
        // The downloads need both a connection and a login, so without either the heading is
        // dimmed in all three states. A missing main model reads as not connected and dims it too.
        if (textOf (section->node.get(), "folderType") == "downloads" && (! boolOf (main, "internetAvailable") || ! boolOf (cloud.get(), "loggedIn")))
            for (size_t state = 0; state < 3; ++state)
                cell->setStateColours (state, state == 2 ? n40 : transparent, n70);
        return cell;
    }
    if (kind != Kind::plugins)
        return nullptr;

    const auto& plugins = browserState.getPluginsList();
    if (isPluginGroupList (list))
    {
        const auto* group = plugins.getGroup ((int) list.getListIndex());
        // The index may lie outside the groups, and then the heading has an empty title.
        auto cell = makeHeading (path, 32, group != nullptr ? group->title : juce::String(),
                                 { std::pair { transparent, n80 }, std::pair { transparent, n80 }, std::pair { n40, n80 } });
        cell->setBackgroundInsets (0, 4);
        cell->setOutline (transparent, 0.0f);
        cell->setArrowAfterTitle (true);
        cell->setArrowRotates (true);
        cell->setArrow (sizedDrawable ("deviceRightArrow.svg", 6, 4), false);
        cell->setContentOffset (0, 8);
        return cell;
    }
    // From here on the list belongs to one plugin. Its parent's index names the group and its own
    // index names the plugin inside it.
    const auto* group = list.getParentList() != nullptr ? plugins.getGroup ((int) list.getParentList()->getListIndex()) : nullptr;
    const auto index = list.getListIndex();
    const auto plugin = group != nullptr && index < group->subCategories.size() ? group->subCategories[index] : nullptr;
    auto cell = makeHeading (path, 44, textOf (plugin.get(), "name").toUpperCase(),
                             { std::pair { transparent, n80 }, std::pair { transparent, n100 }, std::pair { n40, n80 } });
    cell->setBackgroundInsets (8, 4);
    cell->setOutline (n40, 1.0f);
    // A plugin that cannot be found reads as not collapsed, so its untitled heading is marked
    // open.
    cell->setStateFlag (2, ! boolOf (plugin.get(), "collapsed"));
    cell->setArrow (sizedDrawable ("arrowDown.svg", 10, 6), false);
    return cell;
}

// Only plugin groups have sublists, one per plugin of the group.
size_t DeviceBrowserListsState::getNumSublists (CollapsableList& list)
{
    if (getKind() != Kind::plugins || ! isPluginGroupList (list))
        return 0;
    const auto* group = browserState.getPluginsList().getGroup ((int) list.getListIndex());
    return group != nullptr ? group->subCategories.size() : 0;
}

std::unique_ptr<CollapsableList> DeviceBrowserListsState::createSublist (CollapsableList& list, size_t index)
{
    if (getKind() != Kind::plugins || ! isPluginGroupList (list))
        return nullptr;
    auto sublist = std::make_unique<CollapsableList> (animations, index);
    // Set before the rebuild, because getNumCells() and getCell() find the plugin's group through
    // the parent.
    sublist->setParentList (&list);
    sublist->setWantsKeyboardFocus (false);
    sublist->setDataSource (this);
    sublist->setStateSource (this);
    sublist->rebuild();
    return sublist;
}

// Reads the plugin's own "collapsed" property. An index past the plugins counts as open.
bool DeviceBrowserListsState::isSublistCollapsed (CollapsableList& list, size_t index)
{
    if (getKind() != Kind::plugins || ! isPluginGroupList (list))
        return false;
    const auto* group = browserState.getPluginsList().getGroup ((int) list.getListIndex());
    return group != nullptr && index < group->subCategories.size() && boolOf (group->subCategories[index].get(), "collapsed");
}

// Counts rows in the same order in which getCell() hands them out. A capture section with 3
// subfolders and 20 captures has 23 rows.
size_t DeviceBrowserListsState::getNumCells (CollapsableList& list)
{
    const auto kind = getKind();
    const int index = (int) list.getListIndex();
    if (kind == Kind::none)
        return 0;
    if (kind == Kind::capture)
    {
        const auto& captures = browserState.getCapturesList();
        const auto* section = captures.getSection (index);
        return section != nullptr ? (size_t) captures.getNumSubfolders (index) + section->items.size() : 0;
    }
    std::shared_ptr<modelRepo::SubCategory> sub;
    if (kind == Kind::plugins)
    {
        // A group shows its plugins as sublists and has no rows of its own.
        if (isPluginGroupList (list))
            return 0;
        const auto* group = list.getParentList() != nullptr ? browserState.getPluginsList().getGroup ((int) list.getParentList()->getListIndex()) : nullptr;
        if (group != nullptr && (size_t) index < group->subCategories.size())
            sub = group->subCategories[(size_t) index];
    }
    else
    {
        // The selected category is present here, as none returned above.
        sub = browserState.getSelectedCategory()->getSubCategory (index);
    }
    // A missing subcategory or a negative count gives an empty list.
    return sub != nullptr ? (size_t) juce::jmax (0, browserState.getNumSubCategoryRows (sub.get())) : 0;
}

std::unique_ptr<ListCell> DeviceBrowserListsState::getCell (CollapsableList& list, const IndexPath& path)
{
    const auto kind = getKind();
    if (kind == Kind::none || path.second < 0)
        return nullptr;
    auto cell = kind == Kind::capture ? makeCaptureCell ((int) list.getListIndex(), (int) path.second) : makeModelCell (list, path);
    // Folder rows are cells of another class, so they get neither menu nor drag callbacks.
    if (auto* modelCell = dynamic_cast<layout::ModelListCell*> (cell.get()))
    {
        installCallbacks (*modelCell);
        if (onCellMade)
            onCellMade (*modelCell);
    }
    return cell;
}

// Builds the row of a capture section: a folder cell for the first rows, a model cell for the
// captures after them.
std::unique_ptr<ListCell> DeviceBrowserListsState::makeCaptureCell (int listIndex, int cellIndex) const
{
    const auto& captures = browserState.getCapturesList();
    const auto* section = captures.getSection (listIndex);
    if (section == nullptr)
        return nullptr;
    const IndexPath path { listIndex, cellIndex };
    const int subfolders = captures.getNumSubfolders (listIndex);
    if (cellIndex < subfolders)
    {
        const auto folder = captures.getSubfolder (listIndex, cellIndex);
        auto cell = std::make_unique<layout::CategoryListCell> (path, 225, 44, 14.3f);
        cell->setWantsKeyboardFocus (false);
        cell->setMouseClickGrabsKeyboardFocus (false);
        cell->setStateColours (0, colour ("transparent"), colour ("N80"));
        cell->setStateColours (1, colour ("transparent"), colour ("N100"));
        cell->setStateColours (2, colour ("N40"), colour ("N80"));
        cell->setOutline (colour ("N40"), 1.0f);
        // A single click already opens the folder, so a double click has no meaning of its own
        // here.
        cell->setDoubleClickEnabled (false);
        cell->setContentOffset (8, 8);
        cell->setBackgroundInsets (17, 4);
        cell->setArrow (velmo::layout::getDrawable ("arrowRight.svg"), false);
        cell->setText (textOf (folder.get(), "folderName").toUpperCase());
        return cell;
    }
    // The items may have been emptied since the list counted them: a row gone gives no cell.
    const auto item = (size_t) (cellIndex - subfolders);
    if (item >= section->items.size())
        return nullptr;
    // An entry can be a reference, as in the recent or favourite captures, so name and pin mark
    // are read from the capture it leads to. When nothing is found the entry itself is used.
    auto resolved = section->items[item];
    if (auto* directory = browserState.getDirectory(); directory != nullptr)
        if (auto found = directory->resolveReference (resolved))
            resolved = std::move (found);

    const bool inDownloads = textOf (section->node.get(), "folderType") == "downloads";
    auto cell = std::make_unique<layout::ModelListCell> (path, 218, 34, inDownloads ? 0 : 1);
    cell->setWantsKeyboardFocus (false);
    cell->setMouseClickGrabsKeyboardFocus (false);
    cell->setContentOffset (4, 8);
    cell->setStateColours (0, colour ("N30"), colour ("N100"));
    cell->setStateColours (1, colour ("N40"), colour ("N100"));
    cell->setStateColours (2, colour ("N20"), colour ("success"));
    cell->setBackgroundInsets (10, 1);
    cell->setName (textOf (resolved.get(), "name"));
    cell->setPinned (boolOf (resolved.get(), "pinned"));
    // Looked up with the full row number, folders included, unlike the item index above.
    cell->setModel (browserState.getModelAtIndexPath (path).first);
    return cell;
}

// Builds the row of a model from the plugin's or the category's subcategory. Every missing step,
// from the group to the model, ends in null.
std::unique_ptr<ListCell> DeviceBrowserListsState::makeModelCell (const CollapsableList& list, const IndexPath& path) const
{
    const bool plugins = getKind() == Kind::plugins;
    std::shared_ptr<modelRepo::SubCategory> sub;
    if (plugins)
    {
        const auto* group = list.getParentList() != nullptr ? browserState.getPluginsList().getGroup ((int) list.getParentList()->getListIndex()) : nullptr;
        if (group == nullptr || list.getListIndex() >= group->subCategories.size())
            return nullptr;
        sub = group->subCategories[list.getListIndex()];
    }
    else
    {
        sub = browserState.getSelectedCategory()->getSubCategory ((int) list.getListIndex());
    }
    const auto model = sub != nullptr ? browserState.getSubCategoryModel (sub.get(), (int) path.second) : nullptr;
    if (model == nullptr)
        return nullptr;

    // Plugin rows are 56 high and the others 34.
    auto cell = std::make_unique<layout::ModelListCell> (path, 218, plugins ? 56 : 34, 1);
    cell->setWantsKeyboardFocus (false);
    cell->setMouseClickGrabsKeyboardFocus (false);
    cell->setContentOffset (4, 8);
    cell->setBackgroundInsets (8, 1);
    cell->setStateColours (0, colour ("N30"), colour ("N100"));
    cell->setStateColours (1, colour ("N40"), colour ("N100"));
    cell->setStateColours (2, colour ("N20"), colour ("success"));
    cell->setModel (model);
    cell->setNewModel (boolOf (model.get(), "newModel"));
    cell->setName (DeviceBrowserState::getModelDisplayName (model.get()));
    // A replaced model is shown unpinned whatever its property says, in line with fillCellMenu(),
    // which offers no pin item for it.
    cell->setPinned (! model->isReplaced() && intOf (model.get(), "pinned") != 0);
    return cell;
}

//==============================================================================
void DeviceBrowserListsState::setCollapsedOfTopLevelFolders (int openIndex)
{
    // Opens one top-level section and collapses the others, the fixed ones included. With
    // openIndex 1 of five children, child 1 is open and 0, 2, 3 and 4 are collapsed; an index
    // outside them collapses all.
    const auto& captures = browserState.getCapturesList();
    const auto& children = captures.getRoot().children;
    for (size_t j = 0; j < children.size(); ++j)
        setIfPresent (children[j]->node.get(), "collapsed", (int) j != openIndex);
}

// Writes the open state into the models. Top-level capture sections and the plugins of one group
// open one at a time, while plugin groups open independently of each other.
void DeviceBrowserListsState::expandRequested (CollapsableList& list)
{
    const auto kind = getKind();
    const int index = (int) list.getListIndex();
    if (kind == Kind::capture)
    {
        // In a deeper folder or the library the list index does not name a top-level folder, so
        // nothing is collapsed there.
        if (getCaptureLevel() == 0 && ! browserState.getCapturesList().isLibraryMode())
            setCollapsedOfTopLevelFolders (index);
        // Opening the downloads asks the unit for the pending ones, as the library's
        // downloads folder does, and puts the new-downloads light out.
        const auto* section = browserState.getCapturesList().getSection (index);
        auto* directory = browserState.getDirectory();
        if (section != nullptr && directory != nullptr && directory->getVCsInfoProvider() != nullptr
            && textOf (section->node.get(), "folderType") == "downloads")
            directory->getDownloadsState().getSectionState (*directory->getVCsInfoProvider()).refreshDownloads();
    }
    else if (kind == Kind::plugins)
    {
        auto& plugins = browserState.getPluginsList();
        if (isPluginGroupList (list))
            plugins.setGroupCollapsed (index, false);
        else if (const auto* group = list.getParentList() != nullptr ? plugins.getGroup ((int) list.getParentList()->getListIndex()) : nullptr)
            for (size_t p = 0; p < group->subCategories.size(); ++p)
                setIfPresent (group->subCategories[p].get(), "collapsed", (int) p != index);
    }
}

// The counterpart of expandRequested(). It closes just the one list and leaves its neighbours
// alone.
void DeviceBrowserListsState::collapseRequested (CollapsableList& list)
{
    const auto kind = getKind();
    const int index = (int) list.getListIndex();
    if (kind == Kind::capture)
    {
        const auto& captures = browserState.getCapturesList();
        const auto& children = captures.getRoot().children;
        if (captures.getCurrent() != nullptr && captures.getCurrent() != &captures.getRoot())
        {
            // Collapsing the one list of a deep folder goes up, once the lists are done.
            std::weak_ptr<bool> living = alive;
            juce::MessageManager::callAsync ([this, living] {
                if (living.lock() != nullptr && *living.lock())
                    goUp();
            });
        }
        else if ((size_t) index < children.size())
        {
            // The node keeps the state, so the section is still collapsed when its list is built
            // again.
            setIfPresent (children[(size_t) index]->node.get(), "collapsed", true);
        }
    }
    else if (kind == Kind::plugins)
    {
        auto& plugins = browserState.getPluginsList();
        if (isPluginGroupList (list))
            plugins.setGroupCollapsed (index, true);
        else if (const auto* group = list.getParentList() != nullptr ? plugins.getGroup ((int) list.getParentList()->getListIndex()) : nullptr;
                 group != nullptr && (size_t) index < group->subCategories.size())
            setIfPresent (group->subCategories[(size_t) index].get(), "collapsed", true);
    }
}
} // namespace velmo::malvor::common

//==============================================================================
// Look-ups
namespace velmo::malvor::common
{
namespace
{
    using velmo::layout::CollapsableList;
    using velmo::layout::ListCell;
    using velmo::layout::MultiList;

    // Looks a style up in the current skin. A missing owner, layout factory or skin gives null
    // instead of a style.
    std::shared_ptr<const velmo::layout::Style> skinStyle (mvc::ViewController* owner, const juce::Identifier& type, const juce::String& name)
    {
        auto* factory = owner != nullptr ? owner->getManager().getLayoutFactory() : nullptr;
        auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
        return skin != nullptr ? skin->getStyle (type, name) : nullptr;
    }

    // Sets a button or a switch, whichever the component is. The button is told not to notify, so
    // that showing a state does not act like a click. Null and other components are left alone.
    void setToggle (juce::Component* component, bool on)
    {
        if (auto* button = dynamic_cast<juce::Button*> (component))
            button->setToggleState (on, juce::dontSendNotification);
        else if (auto* toggle = dynamic_cast<velmo::layout::Switch*> (component))
            toggle->setState (on);
    }

    // Accepts null, so a view that the layout does not have needs no test at the call.
    void setVisible (juce::Component* component, bool visible)
    {
        if (component != nullptr)
            component->setVisible (visible);
    }

    // Moves a component vertically and keeps its x. Null is ignored.
    void setY (juce::Component* component, int y)
    {
        if (component != nullptr)
            component->setTopLeftPosition (component->getX(), y);
    }

    // Gives the node that a property holds as its value, or null when the node or the property is
    // missing.
    std::shared_ptr<mvc::ModelNode> nodeOf (const mvc::ModelNode* node, const juce::String& property)
    {
        return node != nullptr && node->hasProperty (property) ? mvc::PropertyTypeModel::getNode (node->get (property)) : nullptr;
    }

    // Pairs each setting of the filter dialog, pending name first, with the setting in force.
    // copyFilters() copies exactly these, so a new filter needs a line here as well as in
    // CapturesList::fillSearchCaptureFilter(), or Apply would leave it unchanged.
    const std::vector<std::pair<const char*, const char*>> filterPairs {
        { "nextCaptureFilterVersion", "captureFilterVersion" }, { "nextGuitar", "guitar" }, { "nextBass", "bass" },
        { "nextSynth", "synth" }, { "nextVocal", "vocal" }, { "nextOther", "other" }, { "nextAmp", "amp" },
        { "nextAmpCab", "ampCab" }, { "nextCombo", "combo" }, { "nextCab", "cab" }, { "nextPedal", "pedal" },
        { "nextCompressor", "compressor" }, { "nextFuzz", "fuzz" }, { "nextOverdrive", "overdrive" },
        { "nextTimeFilter", "timeFilter" }, { "nextDefault", "default" }
    };
} // namespace

// Finds a view by name, through the finder if one is set and otherwise through the owner once its
// view is loaded. The result can be null and is meant for use at once, which is why callbacks that
// run later wrap it in a SafePointer.
juce::Component* DeviceBrowserListsState::component (const juce::String& name) const
{
    if (componentFinder)
        return componentFinder (name);
    auto* owner = browserState.getOwner();
    return owner != nullptr && owner->isViewLoaded() ? owner->getComponent (name).get() : nullptr;
}

// Null without a column or while the column's detail is not a multi list.
MultiList* DeviceBrowserListsState::getMultiList() const
{
    return navigationList != nullptr ? dynamic_cast<MultiList*> (navigationList->getDetailComponent()) : nullptr;
}

mvc::ModelNode* DeviceBrowserListsState::getFilterModel() const { return browserState.getCapturesList().getFilterModel(); }

// Translates a list row into its resolved capture. With 3 subfolders row 5 is item 2, while a
// folder row turns negative and gives null.
std::shared_ptr<mvc::ModelNode> DeviceBrowserListsState::getCaptureAt (int listIndex, int cellIndex) const
{
    const auto& captures = browserState.getCapturesList();
    const auto* section = captures.getSection (listIndex);
    const auto item = cellIndex - captures.getNumSubfolders (listIndex);
    if (section == nullptr || item < 0 || (size_t) item >= section->items.size())
        return nullptr;
    auto resolved = section->items[(size_t) item];
    if (auto* directory = browserState.getDirectory(); directory != nullptr)
        if (auto found = directory->resolveReference (resolved))
            resolved = std::move (found);
    return resolved;
}

//==============================================================================
// The column's own state
void DeviceBrowserListsState::expandRequested (NavigationList&)
{
    // Changes the model only. applySidebarCollapsedState() reads the same property to move the
    // column itself.
    if (auto repository = browserState.getMainModel() != nullptr ? browserState.getMainModel()->getSubModel ("modelRepoRepository") : nullptr)
        setIfPresent (repository.get(), "collapsed", false);
}

void DeviceBrowserListsState::collapseRequested (NavigationList&)
{
    if (auto repository = browserState.getMainModel() != nullptr ? browserState.getMainModel()->getSubModel ("modelRepoRepository") : nullptr)
        setIfPresent (repository.get(), "collapsed", true);
}

// Gives up the search field before the category changes. The animation that this starts is
// finished at once, since it works on the multi list of the category being left.
void DeviceBrowserListsState::cellWillBeSelected (NavigationList&, juce::int64, juce::int64)
{
    startTextFieldAnimation (false);
    if (searchFieldAnimation != nullptr)
        searchFieldAnimation->finish();
    searchFieldAnimation.reset();
}

//==============================================================================
// Cell menu
void DeviceBrowserListsState::installCallbacks (layout::ModelListCell& cell)
{
    // The callbacks work from the cell or its index path, so model and capture are looked up when
    // the user acts and not when the cell is made.
    cell.onMoreButton = [this] (layout::ModelListCell& pressed, const juce::MouseEvent&) { showCellMenu (pressed); };
    cell.onDragStarted = [this] (const ListCell& dragged, const juce::MouseEvent&) { dragStarted (const_cast<ListCell&> (dragged)); };
    cell.onDragEnded = [this] (const ListCell&, const juce::MouseEvent&) { dragEnded(); };
    cell.dragDescriptionFunction = [this] (const ListCell& dragged) { return getDragDescription (dragged.getIndexPath()); };
    cell.dragImageFunction = [this] (const ListCell& dragged, juce::var) { return createDragImage (dragged.getIndexPath()); };
}

void DeviceBrowserListsState::showCellMenu (layout::ModelListCell& cell)
{
    auto* owner = browserState.getOwner();
    auto* button = cell.getMenuButton();
    if (owner == nullptr || button == nullptr)
        return;
    // Copied now, because the lists may rebuild while the menu is open and take the cell with
    // them.
    const auto path = cell.getIndexPath();
    const bool pinned = cell.isPinned();
    juce::Component::SafePointer<layout::ModelListCell> safeCell (&cell);
    std::weak_ptr<bool> living = alive;
    button->setToggleState (true, juce::dontSendNotification);
    owner->showToggleButtonMenu (
        *button, velmo::mvc::ViewController::getDefaultMenuOptions().withTargetComponent (button), "malvorMenu",
        [this, path, pinned] (juce::PopupMenu& menu) { fillCellMenu (menu, path, pinned); },
        [this, living, safeCell] (int) {
            // The cell and this object can each be gone when the menu closes, so each is tested on
            // its own.
            if (auto* stillThere = safeCell.getComponent())
                stillThere->setMenuOpen (false);
            if (living.lock() != nullptr && *living.lock())
                cellMenuOpen = false;
        });
}

// Fills the menu of one row: a pin item first, then the preset submenus. An unknown row leaves the
// menu empty and does not count as open.
void DeviceBrowserListsState::fillCellMenu (juce::PopupMenu& menu, const IndexPath& indexPath, bool pinned)
{
    const auto kind = getKind();
    const auto [model, key] = browserState.getModelAtIndexPath (indexPath);
    if (model == nullptr)
        return;
    cellMenuOpen = true;
    auto* owner = browserState.getOwner();
    auto* gridModel = browserState.getGridModel();
    const auto slot = gridModel != nullptr && gridModel->hasProperty ("selectedSlot") ? IndexPath::fromVar (gridModel->get ("selectedSlot")) : IndexPath { -1, -1 };
    const bool slotSelected = slot.first >= 0 && slot.second >= 0;
    const bool capture = kind == Kind::capture;

    bool pinItem = false;
    // Captures can always be pinned, other models only when they are not replaced.
    if (capture || ! model->isReplaced())
    {
        pinItem = true;
        const auto text = capture ? (pinned ? "Unpin Velmo Capture" : "Pin Velmo Capture to top")
                                  : (pinned ? "Unpin Virtual Device" : "Pin Virtual Device to top");
        std::weak_ptr<bool> living = alive;
        layout::addMalvorMenuItem (menu, skinStyle (owner, "malvorMenuItem", pinned ? "unpinModelMenuItem" : "pinModelMenuItem"), text, false, true,
                                   [this, living, indexPath, pinned] {
                                       if (living.lock() != nullptr && *living.lock())
                                           sendPin (indexPath, ! pinned);
                                   });
    }
    // Presets need a selected slot to go to, and captures have no preset submenus.
    if (! slotSelected || capture)
        return;
    // A replaced model has no pin item, and a separator would then stand at the top of the menu.
    if (pinItem)
        menu.addSeparator();
    layout::addMalvorMenuSectionText (menu, skinStyle (owner, "malvorMenuSectionText", "modelPresetsMenuSectionText"), "VIRTUAL DEVICE PRESETS");
    auto* main = browserState.getMainModel();
    const auto specialPresets = main != nullptr ? main->getSubModel ("specialPresets") : nullptr;
    std::weak_ptr<bool> living = alive;
    const auto onSelect = [this, living] (std::shared_ptr<mvc::ModelNode> preset) {
        if (living.lock() != nullptr && *living.lock())
            choosePreset (preset);
    };
    for (const auto& [title, list, header] : { std::tuple { "Factory Presets", "factoryPresets", "FACTORY PRESETS" },
                                               std::tuple { "User Presets", "userPresets", "USER PRESETS" } })
    {
        // Stays empty when the model has no such list. The item is added and enabled all the same,
        // so both titles appear in each preset menu.
        juce::PopupMenu submenu;
        if (auto presets = std::dynamic_pointer_cast<mvc::ListModelNode> (model->getSubModel (list)); presets != nullptr && owner != nullptr)
            submenu = layout::DeviceBrowserVirtualDevicePresetsMenu::createMenu (*owner, header, *presets, specialPresets, onSelect);
        juce::PopupMenu::Item item (title);
        // JUCE keeps the id 0 for a menu closed without a choice, so the count is raised by one.
        item.itemID = menu.getNumItems() + 1;
        item.subMenu = std::make_unique<juce::PopupMenu> (std::move (submenu));
        item.isEnabled = true;
        menu.addItem (std::move (item));
    }
}

// Asks the unit to pin or unpin the row. Nothing is changed locally, so the pin mark does not
// follow from this call itself. False means that no sender, capture or model was found, or that
// the sender reported failure.
bool DeviceBrowserListsState::sendPin (const IndexPath& indexPath, bool pin)
{
    auto* main = getMainStateController();
    // A sender set on this object goes before the USB controller.
    auto* sender = dataSender != nullptr ? dataSender : (main != nullptr ? main->getUsbController() : nullptr);
    if (sender == nullptr)
        return false;
    // Captures are named to the unit by their key, other models by their repository id.
    if (getKind() == Kind::capture)
    {
        const auto capture = getCaptureAt ((int) indexPath.first, (int) indexPath.second);
        return capture != nullptr && PinnedModelsMessageSender::sendPinCapture (sender, textOf (capture.get(), "key"), pin);
    }
    const auto model = browserState.getModelAtIndexPath (indexPath).first;
    return model != nullptr && PinnedModelsMessageSender::sendPinModel (sender, intOf (model.get(), "id"), pin);
}

// Puts a preset chosen in the menu into the selected slot, together with the model it belongs to.
void DeviceBrowserListsState::choosePreset (const std::shared_ptr<mvc::ModelNode>& preset)
{
    auto* main = getMainStateController();
    auto* special = main != nullptr ? main->getSpecialPresetController() : nullptr;
    auto* grid = browserState.getGrid();
    if (preset == nullptr || special == nullptr || grid == nullptr)
        return;
    // The preset names its model by "hash", and the entry to apply is then found by its value and
    // by whether it is a factory preset. Both are looked up before the slot is touched, so a
    // preset that cannot be found changes nothing.
    const auto model = special->getRepositoryModel (intOf (preset.get(), "hash"));
    const auto entry = model != nullptr ? special->getModelPreset (model.get(), textOf (preset.get(), "value"), boolOf (preset.get(), "isFactory")) : nullptr;
    if (entry == nullptr)
        return;
    // The block first, then its preset, whether the slot held a block or not.
    grid->setModelAtSelectedSlot (model.get(), {});
    special->applyModelPreset (entry, std::nullopt, grid->getSelectedSlot());
    if (auto* owner = browserState.getOwner())
        if (auto* root = owner->getRoot(); root != nullptr && root->isViewLoaded())
            if (auto node = root->getView()->getRootNode(); node != nullptr && node->isShowing())
                node->grabKeyboardFocus();
}

//==============================================================================
// Drag
juce::var DeviceBrowserListsState::getDragDescription (const IndexPath& indexPath) const
{
    // Describes the dragged row by model id and key, which is what the grid's drop side receives.
    // Without a model the description is void.
    const auto [model, key] = browserState.getModelAtIndexPath (indexPath);
    if (model == nullptr)
        return {};
    return velmo::layout::grid::State::DeviceDragAndDropData::build ((std::uint32_t) intOf (model.get(), "id"), key);
}

// Picks the picture that follows the pointer. The tests run from special to general and the first
// match wins, so their order matters. An empty name means that there is nothing to draw.
juce::String DeviceBrowserListsState::getDragImageName (const IndexPath& indexPath) const
{
    const auto kind = getKind();
    if (kind == Kind::none)
        return {};
    if (kind == Kind::capture)
    {
        const auto capture = getCaptureAt ((int) indexPath.first, (int) indexPath.second);
        if (capture == nullptr)
            return {};
        const auto found = dragImageNames.find (textOf (capture.get(), "type"));
        // A capture of type "Amp" and version 2 gives "ampDraggedV2.svg", and an unlisted type of
        // another version gives "captureDragged.svg".
        auto name = found != dragImageNames.end() ? found->second : juce::String ("captureDragged");
        if (intOf (capture.get(), "version") == 2)
            name << "V2";
        return name + ".svg";
    }
    const auto model = browserState.getModelAtIndexPath (indexPath).first;
    if (model == nullptr)
        return {};
    if (model->isThreeInOneAmp())
        return "threeInOneAmpDragged.svg";
    if (kind == Kind::plugins)
    {
        if (model->isSevrin())
            return "overdriveDragged.svg";
        // A plugin row takes the icon of the model's own category, since the selected category is
        // the plugins one.
        const auto* sub = model->getSubCategory();
        const auto* category = sub != nullptr ? sub->getCategory() : nullptr;
        return layout::getCategoryIconName (category != nullptr ? category->getIndex() : -1, 4, model->hasPluginId());
    }
    // A model can match several of these, and the entry listed first decides.
    for (const auto& [matches, name] : { std::pair { model->isFxLoopSend(), "fxLoopSendDragged.svg" },
                                         { model->isFxLoopReturn(), "fxLoopReturnDragged.svg" }, { model->isDoubler(), "doublerDragged.svg" },
                                         { model->isBlend(), "blendDragged.svg" }, { model->isFreeze(), "freezeDragged.svg" },
                                         { model->isBitcrusher(), "bitcrusherDragged.svg" }, { model->isMultivoicer(), "multivoicerDragged.svg" },
                                         { kind == Kind::morph, "morphDragged.svg" }, { model->isComboAmp(), "comboAmpDragged.svg" } })
        if (matches)
            return name;
    // The remaining models share the icon of the selected category.
    const auto category = browserState.getSelectedCategory();
    return layout::getCategoryIconName (category != nullptr ? category->getIndex() : -1, 4, false);
}

juce::Image DeviceBrowserListsState::createDragImage (const IndexPath& indexPath) const
{
    const auto name = getDragImageName (indexPath);
    if (name.isEmpty())
        return {};
    auto drawable = velmo::layout::getDrawable (name);
    // Only plugin rows get the neutral colours; the same picture dragged from another category
    // keeps its own. The drawing belongs to this call, so changing its colours affects no other
    // use.
    if (drawable != nullptr && getKind() == Kind::plugins && name == "overdriveDragged.svg")
    {
        drawable->replaceColour (juce::Colour (0xffff7000), juce::Colours::white);
        drawable->replaceColour (juce::Colour (0xff2a1b10), juce::Colour (0xff2e2e2e));
    }
    return layout::drawableToImage (drawable.get(), { 140, 140 });
}

// Announces the drag with its description before marking it active. The cell and container are
// kept as plain pointers until dragEnded() clears them.
void DeviceBrowserListsState::dragStarted (ListCell& cell)
{
    services::post ("didStartDeviceDragAndDropNotification", getDragDescription (cell.getIndexPath()));
    draggedCell = &cell;
    dragContainer = velmo::VelmoDragAndDropContainer::findParentDragContainerFor (&cell);
    setDragAndDropActive (true);
}

// The grid controller keeps the flag when there is one. Otherwise it goes directly into the main
// model.
void DeviceBrowserListsState::setDragAndDropActive (bool active)
{
    if (auto* grid = browserState.getGrid())
        grid->setDragAndDropActive (active);
    else
        setIfPresent (browserState.getMainModel(), "dragAndDropActive", active);
}

// Undoes dragStarted() in the same order. The note that is posted carries no description.
void DeviceBrowserListsState::dragEnded()
{
    services::post ("didEndDeviceDragAndDropNotification");
    draggedCell = nullptr;
    dragContainer = nullptr;
    setDragAndDropActive (false);
}

//==============================================================================
// Capture folders
void DeviceBrowserListsState::openSubfolder (int listIndex, int cellIndex)
{
    // Finds the category behind a folder row and makes its node the browser folder. The lists
    // change when that property is acted upon, not here.
    auto& captures = browserState.getCapturesList();
    auto* grid = browserState.getGridModel();
    const auto* current = captures.getCurrent();
    if (grid == nullptr || current == nullptr)
        return;
    // At the root the list index picks the top-level folder that holds the row. In a deeper folder
    // there is a single list, so the index is not used.
    const auto* from = current != &captures.getRoot() ? current
                       : (listIndex >= 0 && (size_t) listIndex < captures.getRoot().children.size() ? captures.getRoot().children[(size_t) listIndex].get() : nullptr);
    if (from == nullptr || cellIndex < 0 || (size_t) cellIndex >= from->children.size())
        return;
    // Set before the folder, so that code reacting to the folder change already finds the request
    // to scroll to the selected capture.
    setIfPresent (grid, "needsCaptureScroll", true);
    setIfPresent (grid, "captureBrowserFolder", mvc::PropertyTypeModel::makeValue (from->children[(size_t) cellIndex]->node));
}

// Leaves the current folder for the one above it. From a folder inside "1_f" this leads to the
// root with the "1_f" section open, and from one level further down to the folder in between.
void DeviceBrowserListsState::goUp()
{
    auto& captures = browserState.getCapturesList();
    auto* grid = browserState.getGridModel();
    const auto* current = captures.getCurrent();
    if (grid == nullptr || current == nullptr)
        return;
    const auto& root = captures.getRoot();
    const auto* parent = current->parent;
    // At the root there is no parent, so the target stays the root itself.
    const CapturesList::CaptureCategory* target = current;
    int openIndex = -1;
    // The parent is a top-level folder, which has no page of its own. The root is shown instead,
    // and the section to open is remembered.
    if (parent != nullptr && parent->parent == &root)
    {
        target = &root;
        for (size_t j = 0; j < root.children.size(); ++j)
            if (root.children[j].get() == parent)
                openIndex = (int) j;
    }
    else if (parent != nullptr)
    {
        target = parent;
    }
    // Going up should bring the folder just left into view and not the selected capture, so the
    // two requests are set that way round before the folder changes.
    setIfPresent (grid, "needsCaptureScroll", false);
    setIfPresent (grid, "needsFolderScroll", true);
    setIfPresent (grid, "captureBrowserFolder", mvc::PropertyTypeModel::makeValue (target->node));
    // Without this the section that held the folder could be collapsed, and the folder would be
    // out of sight.
    if (openIndex >= 0)
        setCollapsedOfTopLevelFolders (openIndex);
}

//==============================================================================
// Updates asked by the browser
void DeviceBrowserListsState::updateDeviceViewButtons()
{
    // Shows the two-button view and the mono and stereo switch as far as the category needs them,
    // and then sets buttons and lists from the collapsed states in the models.
    auto* deviceView = component ("deviceBrowserDeviceView");
    auto* monoStereo = component ("deviceBrowserMonoStereoToggleView");
    auto repository = browserState.getMainModel() != nullptr ? browserState.getMainModel()->getSubModel ("modelRepoRepository") : nullptr;
    const auto category = browserState.getSelectedCategory();
    const auto kind = getKind();
    // Both views belong to the narrow column, so they are hidden while it is expanded or no
    // category is selected.
    if (! boolOf (repository.get(), "collapsed") || category == nullptr)
    {
        setVisible (monoStereo, false);
        setVisible (deviceView, false);
        return;
    }
    const bool capture = kind == Kind::capture;
    // Two buttons make sense for captures, and for other categories outside the plugins when there
    // is more than one subcategory to choose from. getHeaderSpacing() reserves the room by the
    // same rule.
    const bool shown = capture || (kind != Kind::plugins && category->getNumSubCategories() > 1);
    setVisible (deviceView, shown);
    layoutDeviceView();
    if (auto* left = find<juce::Button> ("leftButton"))
        left->setButtonText (capture ? "FOLDER" : "GUITAR");
    if (auto* right = find<juce::Button> ("rightButton"))
        right->setButtonText (capture ? "LIBRARY" : "BASS");
    setVisible (monoStereo, kind == Kind::cab);
    if (! shown)
        return;

    // May be null while no detail is shown. The buttons are still set then, and the lists are
    // skipped.
    auto* multiList = getMultiList();
    const auto collapseList = [multiList] (int index, bool collapsed) {
        if (auto* list = multiList != nullptr && index >= 0 ? multiList->getList ((size_t) index) : nullptr)
            list->setCollapsed (collapsed, false);
    };
    if (capture)
    {
        // The buttons stand for folder and library here. The second argument means collapsed, so
        // in library mode the left button goes off and the right one on.
        const bool library = browserState.isLibraryMode();
        setInstrumentButtonToggle (0, library);
        setInstrumentButtonToggle (1, ! library);
        return;
    }
    const int count = category->getNumSubCategories();
    if (kind == Kind::cab)
    {
        // Mono and stereo of one instrument come in pairs; a last one without a partner is
        // shown as an ordinary subcategory.
        int k = 0;
        // With four subcategories, pair 0 is the lists 0 and 1 and pair 1 the lists 2 and 3, and
        // the pair number is the button's tag. With three, the loop ends after pair 0 and list 2
        // is handled below.
        for (; 2 * k + 1 < count; ++k)
        {
            const bool c0 = boolOf (category->getSubCategory (2 * k).get(), "collapsed");
            const bool c1 = boolOf (category->getSubCategory (2 * k + 1).get(), "collapsed");
            // The button is off only when both halves of its pair are collapsed.
            setInstrumentButtonToggle (k, c0 && c1);
            collapseList (2 * k, c0);
            collapseList (2 * k + 1, c1);
            // The open pair decides the switch. A collapsed second list means that the mono one is
            // showing.
            if (! (c0 && c1))
            {
                setToggle (component ("monoStereoSwitch"), c1);
                if (auto* label = find<juce::Label> ("monoStereoLabel"))
                    label->setText (c1 ? "MONO" : "STEREO", juce::dontSendNotification);
            }
        }
        // True only for an odd count, when one subcategory has no partner.
        if (2 * k < count)
            if (const auto last = category->getSubCategory (2 * k))
            {
                setInstrumentButtonToggle (intOf (last.get(), "index"), boolOf (last.get(), "collapsed"));
                collapseList (2 * k, boolOf (last.get(), "collapsed"));
            }
        return;
    }
    for (int i = 0; i < count; ++i)
        if (const auto sub = category->getSubCategory (i))
        {
            // Buttons and lists go by the subcategory's own "index" property and not by the loop
            // counter.
            const int index = intOf (sub.get(), "index");
            setInstrumentButtonToggle (index, boolOf (sub.get(), "collapsed"));
            collapseList (index, boolOf (sub.get(), "collapsed"));
        }
}

void DeviceBrowserListsState::setInstrumentButtonToggle (int tag, bool collapsed)
{
    // The view tags them 0 and 1; a button outside a layout goes by its place.
    for (const auto& [name, place] : { std::pair { "leftButton", 0 }, std::pair { "rightButton", 1 } })
        if (auto* button = find<juce::Button> (name))
        {
            // A negative tag means that the layout gave none. The button's place, 0 for the left
            // and 1 for the right, then stands in for it.
            const auto nodeTag = velmo::mvc::ViewController::getNodeTag (*button);
            if ((nodeTag >= 0 ? nodeTag : place) == tag)
                button->setToggleState (! collapsed, juce::dontSendNotification);
        }
}

// Covers the browser while a split or mix point is selected on the grid, as there is no slot then
// to put a model into. The pair -1, -1 means that no point is selected.
void DeviceBrowserListsState::updateDisabledMask()
{
    auto* grid = browserState.getGridModel();
    const auto point = grid != nullptr && grid->hasProperty ("selectedPoint") ? IndexPath::fromVar (grid->get ("selectedPoint")) : IndexPath { -1, -1 };
    setVisible (component ("deviceBrowserDisabledMask"), point != IndexPath { -1, -1 });
}

// Makes the column's selected row follow the model. Without a category the selection is removed.
void DeviceBrowserListsState::selectCurrentCategoryRow()
{
    if (navigationList == nullptr)
        return;
    const auto category = browserState.getSelectedCategory();
    if (category != nullptr)
        navigationList->setSelectedIndexPath (0, category->getIndex());
    else
        navigationList->setSelectedIndexPath (-1, -1);
}

// Carries the stored collapsed flag over to the column, the counterpart of the two requests that
// write it.
void DeviceBrowserListsState::applySidebarCollapsedState (bool animated)
{
    auto repository = browserState.getMainModel() != nullptr ? browserState.getMainModel()->getSubModel ("modelRepoRepository") : nullptr;
    if (navigationList != nullptr)
        navigationList->setCollapsed (boolOf (repository.get(), "collapsed"), animated);
}

// Updates the badge of one category row. The index is also held against the records, since these
// exist only for rows that were requested before.
void DeviceBrowserListsState::refreshCategoryNewMark (int index)
{
    if (navigationList == nullptr || index < 0 || (size_t) index >= navigationList->getNumCells() || (size_t) index >= categoryCellRecords.size())
        return;
    if (auto* cell = dynamic_cast<layout::DevicesListCell*> (navigationList->findCell ({ 0, index })))
        cell->setBadgeVisible (categoryCellRecords[(size_t) index]->hasNewModels());
}

// Passes the blink level to the current cell, where there is one.
void DeviceBrowserListsState::setBlinkLevel (float level)
{
    auto* multiList = getMultiList();
    if (multiList == nullptr)
        return;
    if (getKind() == Kind::plugins)
    {
        // The plugins nest one level deeper, so the search goes through the sublists of the first
        // group and stops at the first one with a current model cell.
        if (auto* first = multiList->getList (0))
            for (const auto& sublist : first->getSublists())
                if (auto* nested = dynamic_cast<CollapsableList*> (sublist.get()))
                    if (auto* cell = dynamic_cast<layout::ModelListCell*> (nested->getCurrentCell()))
                    {
                        cell->setBlinkLevel (level);
                        return;
                    }
        return;
    }
    if (auto* list = multiList->getSelectedList())
        if (auto* cell = dynamic_cast<layout::ModelListCell*> (list->getCurrentCell()))
            cell->setBlinkLevel (level);
}

// Marks the capture with this key in each list and removes the mark from lists that do not have
// it. An empty key clears them all.
void DeviceBrowserListsState::selectCapture (const juce::String& key, bool auditioning)
{
    auto* multiList = getMultiList();
    if (multiList == nullptr)
        return;
    const auto& captures = browserState.getCapturesList();
    auto* grid = browserState.getGridModel();
    for (size_t i = 0; i < getNumLists (*multiList); ++i)
    {
        auto* list = multiList->getList (i);
        const auto* section = captures.getSection ((int) i);
        if (list == nullptr || section == nullptr)
            continue;
        // This value stands for no row. It stays when the key is not in the section, and setting
        // it clears the list's old mark.
        size_t found = (size_t) -1;
        if (key.isNotEmpty())
            for (size_t item = 0; item < section->items.size(); ++item)
            {
                auto resolved = section->items[item];
                if (auto* directory = browserState.getDirectory())
                    if (auto r = directory->resolveReference (resolved))
                        resolved = std::move (r);
                if (textOf (resolved.get(), "key") == key)
                {
                    // List rows count the subfolders first: item 2 behind 3 subfolders is row 5.
                    found = (size_t) captures.getNumSubfolders ((int) i) + item;
                    multiList->setSelectedListIndex (i);
                    break;
                }
            }
        list->setMarkingMode (auditioning);
        // Compared before the new index is set, as afterwards the two would be equal.
        const bool changed = list->getCurrentIndex() != found;
        list->setCurrentIndex (found);
        // An unchanged list does not scroll, so a plain refresh leaves the user's position alone,
        // unless a folder change asked for scrolling.
        if (! changed && ! boolOf (grid, "needsCaptureScroll") && ! boolOf (grid, "needsFolderScroll"))
            continue;
        scrollToSelection (key);
    }
}

// Chooses where the lists scroll to after a selection or a folder change, by comparing the current
// folder with the one shown before.
void DeviceBrowserListsState::scrollToSelection (const juce::String& key)
{
    auto* grid = browserState.getGridModel();
    const bool captureScroll = boolOf (grid, "needsCaptureScroll");
    // Both requests are used up here, even when no list is there to scroll. Otherwise a later
    // refresh would scroll again.
    setIfPresent (grid, "needsCaptureScroll", false);
    setIfPresent (grid, "needsFolderScroll", false);
    if (getMultiList() == nullptr)
        return;
    // Without a pending capture request the key is dropped, and only the folder rules below apply.
    const auto captureKey = captureScroll ? key : juce::String();
    const auto current = nodeOf (grid, "captureBrowserFolder");
    const auto previous = nodeOf (grid, "lastCaptureBrowserFolder");
    const bool library = browserState.isLibraryMode();
    // The current folder's parent is the previous folder, so the user went one level down.
    if (current != nullptr && previous != nullptr && ! library && textOf (current.get(), "parentKey") == textOf (previous.get(), "folderKey"))
    {
        scrollToCaptureInFolder (captureKey);
        return;
    }
    if (captureKey.isNotEmpty())
        scrollToCapture (captureKey);
    else if (current != nullptr && previous != nullptr && ! library && textOf (previous.get(), "parentKey") == textOf (current.get(), "folderKey"))
        scrollToPreviousFolder();
}

// Used after opening a folder. It expects a multi list, which scrollToSelection() has checked.
void DeviceBrowserListsState::scrollToCaptureInFolder (const juce::String& key)
{
    auto* multiList = getMultiList();
    // Nothing to look for, so the opened folder starts at its top.
    if (key.isEmpty())
    {
        multiList->setViewPosition ({ 0, 0 });
        return;
    }
    const auto& captures = browserState.getCapturesList();
    for (int i = 0; i < captures.getNumSections(); ++i)
        if (const auto* section = captures.getSection (i))
            for (size_t item = 0; item < section->items.size(); ++item)
                if (textOf (section->items[item].get(), "key") == key)
                {
                    // The row to scroll to counts the subfolders before the captures.
                    multiList->scrollToIndexPath ((size_t) i, captures.getNumSubfolders (i) + (juce::int64) item);
                    return;
                }
}

void DeviceBrowserListsState::scrollToCapture (const juce::String& key)
{
    auto* multiList = getMultiList();
    const auto& captures = browserState.getCapturesList();
    const auto folder = nodeOf (browserState.getGridModel(), "captureBrowserFolder");
    const bool library = browserState.isLibraryMode();
    for (int i = 0; i < captures.getNumSections(); ++i)
        if (const auto* section = captures.getSection (i))
            for (size_t item = 0; item < section->items.size(); ++item)
            {
                const auto capture = getCaptureAt (i, captures.getNumSubfolders (i) + (int) item);
                if (textOf (capture.get(), "key") != key)
                    continue;
                // One capture can stand in several sections, for instance in its folder and among
                // the recent ones. The row counts when the capture belongs to the shown folder, or
                // anywhere while the captures root is shown. The library has just section 0.
                const bool accepted = (library && i == 0)
                                      || (folder != nullptr
                                          && (textOf (capture.get(), "folderKey") == textOf (folder.get(), "folderKey")
                                              || textOf (folder.get(), "folderKey") == "local_vc_root"));
                if (accepted)
                {
                    multiList->scrollToIndexPath ((size_t) i, captures.getNumSubfolders (i) + (juce::int64) item);
                    return;
                }
            }
}

// Searches the subfolder rows for the folder shown before. Folders are matched by their key, and
// rows come before captures, so the row number needs no offset.
void DeviceBrowserListsState::scrollToPreviousFolder()
{
    auto* multiList = getMultiList();
    const auto previous = nodeOf (browserState.getGridModel(), "lastCaptureBrowserFolder");
    const auto& captures = browserState.getCapturesList();
    for (int i = 0; i < captures.getNumSections(); ++i)
        for (int row = 0; row < captures.getNumSubfolders (i); ++row)
            if (textOf (captures.getSubfolder (i, row).get(), "folderKey") == textOf (previous.get(), "folderKey"))
            {
                multiList->scrollToIndexPath ((size_t) i, row);
                return;
            }
}

//==============================================================================
// The capture bar
bool DeviceBrowserListsState::searchFieldHasFocus() const
{
    // True also when a child of the field has the focus.
    auto* field = component ("deviceBrowserSearchField");
    return field != nullptr && field->hasKeyboardFocus (true);
}

// Filters do not apply in folders of kind 3, except in the library, which shows captures from all
// folders. Without a current category they count as applying.
bool DeviceBrowserListsState::filterApplies() const
{
    const auto* current = browserState.getCapturesList().getCurrent();
    return browserState.isLibraryMode() || current == nullptr || current->kind != 3;
}

// Shows the bar for captures while the column is collapsed.
void DeviceBrowserListsState::updateSearchFilterView()
{
    auto* view = component ("deviceBrowserSearchFilterView");
    auto repository = browserState.getMainModel() != nullptr ? browserState.getMainModel()->getSubModel ("modelRepoRepository") : nullptr;
    const bool shown = boolOf (repository.get(), "collapsed") && getKind() == Kind::capture;
    setVisible (view, shown);
    if (shown)
        if (auto* field = find<juce::TextEditor> ("deviceBrowserSearchField"))
            field->setText (textOf (getFilterModel(), "searchString"), false);
}

// Places the views without animation. The values for a focused field equal the end of the
// animation in startTextFieldAnimation(): 142 + 10 = 152, 24 + 8 = 32, 5 + 4 = 9 and 67 + 10 = 77.
// They have to change together.
void DeviceBrowserListsState::layoutDeviceView()
{
    const bool focused = searchFieldHasFocus();
    if (focused)
    {
        if (auto* field = component ("deviceBrowserSearchField"))
            field->setSize (152, 32);
        setY (component ("searchIcon"), 9);
    }
    setY (component ("deviceBrowserDeviceView"), getKind() == Kind::capture ? (focused ? 77 : 67) : 35);
}

void DeviceBrowserListsState::clearSearch (bool giveAwayFocus)
{
    // The model is emptied even when the field cannot be found. The lists follow at their next
    // refresh.
    browserState.getCapturesList().setSearchString ({});
    auto* field = find<juce::TextEditor> ("deviceBrowserSearchField");
    if (field != nullptr && giveAwayFocus)
        field->giveAwayKeyboardFocus();
    // Set without a change message, since the model has its empty text already.
    if (field != nullptr)
        field->setText ({}, false);
}

// The button needs both a text to erase and the focus in the field.
void DeviceBrowserListsState::updateEraseButton()
{
    setVisible (component ("eraseTextFieldButton"), textOf (getFilterModel(), "searchString").isNotEmpty() && searchFieldHasFocus());
}

// Moves the search field and the views around it between their resting and focused sizes in 300
// ms. It needs a multi list, whose content shifts along.
void DeviceBrowserListsState::startTextFieldAnimation (bool focused)
{
    auto* multi = getMultiList();
    if (multi == nullptr)
        return;
    // The animation can outlast these views, so each is held by a SafePointer and tested at each
    // step.
    juce::Component::SafePointer<MultiList> multiList (multi);
    juce::Component::SafePointer<juce::Component> field (component ("deviceBrowserSearchField"));
    juce::Component::SafePointer<juce::Component> icon (component ("searchIcon"));
    juce::Component::SafePointer<juce::Component> deviceView (component ("deviceBrowserDeviceView"));
    juce::Component::SafePointer<juce::Component> bar (component ("deviceBrowserSearchFilterView"));
    // Only the size changes, so the position read once serves for the whole run.
    const auto position = field != nullptr ? field->getPosition() : juce::Point<int>();
    setVisible (component ("deviceBrowserSearchCancelButton"), focused);
    // A running animation is brought to its end first, so that the new one starts from known sizes
    // and two of them never move the same views.
    if (searchFieldAnimation != nullptr)
        searchFieldAnimation->finish();
    searchFieldAnimation.reset();

    using Animation = velmo::layout::VariantAnimation<float>;
    std::weak_ptr<bool> living = alive;
    if (focused)
    {
        searchFieldAnimation = std::make_shared<Animation> (
            "focusSearchFieldAnimation", juce::Range<float> (0.0f, 1.0f), 300.0, velmo::layout::Animation::easeInOutSine,
            [=] (float x) {
                // Halfway, at 0.5, the content is 5 lower, the field is 147 by 28, the icon is at
                // 7 and the device view at 72.
                if (multiList != nullptr)
                    multiList->setContentTopOffset ((int) (10.0f * x));
                if (field != nullptr)
                    field->setBounds (position.x, position.y, 142 + (int) (10.0f * x), 24 + (int) (8.0f * x));
                setY (icon.getComponent(), 5 + (int) (4.0f * x));
                setY (deviceView.getComponent(), 67 + (int) (10.0f * x));
            },
            [this, living] {
                // Both buttons depend on the focus, so they are brought up to date once the field
                // has reached its full size.
                if (living.lock() != nullptr && *living.lock())
                {
                    updateEraseButton();
                    updateFilterButtonEnablement();
                }
            });
    }
    else
    {
        // The focus goes first, because the filter button below is enabled only while the field
        // does not have it.
        if (field != nullptr)
            field->giveAwayKeyboardFocus();
        updateFilterButtonEnablement();
        setVisible (component ("eraseTextFieldButton"), false);
        searchFieldAnimation = std::make_shared<Animation> (
            "defocusSearchFieldAnimation", juce::Range<float> (0.0f, 1.0f), 300.0, velmo::layout::Animation::easeInOutSine,
            [=, this] (float x) {
                // Placeholders keep the offset they have.
                if (multiList != nullptr && ! multiList->isShowingPlaceholders())
                    multiList->setContentTopOffset (10 - (int) (10.0f * x));
                if (field != nullptr)
                    field->setBounds (position.x, position.y, 152 - (int) (10.0f * x), 32 - (int) (8.0f * x));
                setY (icon.getComponent(), 9 - (int) (4.0f * x));
                // With the bar still visible the device view slides from 77 back to 67. Once the
                // bar is hidden, as after leaving the captures, it belongs at 35 immediately.
                if (bar != nullptr && bar->isVisible())
                {
                    setY (deviceView.getComponent(), 77 - (int) (10.0f * x));
                }
                else
                {
                    setY (deviceView.getComponent(), 35);
                    // The rest of the run has no use once the bar is hidden, so the animation is
                    // ended. This happens through a later message and not inside its own step, and
                    // not on the last step, where it ends by itself.
                    if (living.lock() != nullptr && *living.lock() && searchFieldAnimation != nullptr && x < 1.0f)
                        juce::MessageManager::callAsync ([this, living] {
                            // By the time the message arrives a new focus animation may have taken
                            // its place, and that one must go on. The id tells them apart.
                            if (living.lock() != nullptr && *living.lock() && searchFieldAnimation != nullptr
                                && searchFieldAnimation->getId() == juce::Identifier ("defocusSearchFieldAnimation"))
                            {
                                searchFieldAnimation->finish();
                                searchFieldAnimation.reset();
                            }
                        });
                }
            },
            std::function<void()>());
    }
    animations.addAnimation (searchFieldAnimation);
}

// Shows the icon and the tooltip only where the filters have an effect. An active filter in a
// folder of kind 3 is therefore not announced.
void DeviceBrowserListsState::updateFilterButton()
{
    const bool applies = filterApplies();
    const auto description = browserState.getCapturesList().getFilterDescription();
    setVisible (component ("filterEnabledIcon"), applies && description.has_value());
    if (auto* button = find<juce::Button> ("deviceBrowserFilterButton"))
        button->setTooltip (applies && description.has_value() ? *description : juce::String());
    updateFilterButtonEnablement();
}

void DeviceBrowserListsState::updateFilterButtonEnablement()
{
    auto* button = component ("deviceBrowserFilterButton");
    if (button == nullptr)
        return;
    // The button is off while the user types a search and where filters do not apply.
    const bool enabled = ! searchFieldHasFocus() && filterApplies();
    // A disabled button must not keep the keyboard focus, so it is given away before the button is
    // disabled.
    if (! enabled && button->hasKeyboardFocus (true))
        button->giveAwayKeyboardFocus();
    button->setEnabled (enabled);
}

// Copies the settings in force to the pending ones when the dialog appears, and back when the user
// applies them. Properties missing on the receiving side are skipped.
void DeviceBrowserListsState::copyFilters (bool toPending)
{
    auto* filter = getFilterModel();
    if (filter == nullptr)
        return;
    for (const auto& [pending, inForce] : filterPairs)
        if (toPending)
            setIfPresent (filter, pending, filter->get (inForce));
        else
            setIfPresent (filter, inForce, filter->get (pending));
}

// Opens the filter dialog, whose controls work on the pending settings. The result is null without
// a root controller or when the child is not a dialog of the expected class.
std::shared_ptr<mvc::ViewController> DeviceBrowserListsState::showFilterDevicesModal()
{
    auto* owner = browserState.getOwner();
    auto* root = owner != nullptr ? owner->getRoot() : nullptr;
    if (root == nullptr)
        return nullptr;
    auto dialog = std::dynamic_pointer_cast<velmo::mvc::GenericDialogViewController> (root->getOrCreateChild (
        velmo::mvc::ModalWrapperControllerOptions().withName ("filterDevicesViewController").withDefinition ("deviceBrowserFilterWindowViewController.xml").asModal()));
    if (dialog == nullptr)
        return nullptr;
    std::weak_ptr<bool> living = alive;
    // Starting from the settings in force each time also discards what a dialog closed without
    // Apply left behind.
    dialog->setAppearCallback ([this, living] (velmo::mvc::ViewController&) {
        if (living.lock() != nullptr && *living.lock())
            copyFilters (true);
    });
    // Closes without copying, so the settings in force stay as they were.
    dialog->addKeyPressAction (juce::KeyPress (juce::KeyPress::escapeKey), [] (velmo::mvc::ViewController& shown) {
        shown.closeSelf (velmo::mvc::ViewController::AllowClosing::AnyLevel);
    });
    dialog->setButtonAction ("deviceBrowserFilterApplyButton", [this, living] (velmo::mvc::ViewController& shown) {
        // The dialog closes even when this object is gone; only the copying needs it.
        if (living.lock() != nullptr && *living.lock())
            copyFilters (false);
        shown.closeSelf (velmo::mvc::ViewController::AllowClosing::AnyLevel);
    });
    // The filter button stays on while the dialog is open and is switched off here, whichever way
    // the dialog was closed.
    dialog->setUnloadCallback ([this, living] (velmo::mvc::ViewController&) {
        if (living.lock() != nullptr && *living.lock())
            setToggle (component ("deviceBrowserFilterButton"), false);
    });
    return dialog;
}

// Fills the menu with the current mode on top, which turns the direction round, and below it one
// item per mode the property allows.
void DeviceBrowserListsState::fillSortModeMenu (juce::PopupMenu& menu)
{
    auto* filter = getFilterModel();
    if (filter == nullptr)
        return;
    auto* owner = browserState.getOwner();
    const auto current = textOf (filter, "sortMode");
    std::vector<std::pair<juce::var, juce::String>> entries;
    for (const auto& entry : mvc::getEnumValues (filter->getPropertyDefinition ("sortMode")))
        entries.emplace_back (entry.value, entry.displayText);
    // The raw value serves as the name when the property's list does not contain it.
    juce::String currentName = current;
    for (const auto& [value, name] : entries)
        if (value.toString() == current)
            currentName = name;
    const bool ascending = boolOf (filter, "sortAscending");
    std::weak_ptr<bool> living = alive;
    // Wraps a menu action so that it runs only while this object lives. The filter model is looked
    // up again when the item is chosen, so no pointer is kept while the menu is open.
    const auto whileAlive = [this, living] (std::function<void (mvc::ModelNode&)> action) {
        return [this, living, action] {
            if (living.lock() != nullptr && *living.lock())
                if (auto* f = getFilterModel())
                    action (*f);
        };
    };
    layout::addMalvorMenuItem (menu, skinStyle (owner, "malvorMenuItem", ascending ? "deviceSortUpFirstMenuItem" : "deviceSortDownFirstMenuItem"),
                               currentName, false, true, whileAlive ([] (mvc::ModelNode& f) {
                                   // A direction that was never set becomes ascending; otherwise
                                   // it is reversed.
                                   const auto value = f.get ("sortAscending");
                                   f.set ("sortAscending", value.isVoid() ? true : ! static_cast<bool> (value));
                               }));
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto value = entries[i].first;
        // The last item has a style of its own, and the mode in force is ticked.
        layout::addMalvorMenuItem (menu, skinStyle (owner, "malvorMenuItem", i + 1 == entries.size() ? "deviceLastMenuItem" : "deviceMenuItem"),
                                   entries[i].second, value.toString() == current, true,
                                   whileAlive ([value] (mvc::ModelNode& f) { f.set ("sortMode", value); }));
    }
}

void DeviceBrowserListsState::showSortModeMenu()
{
    auto* owner = browserState.getOwner();
    auto* button = find<juce::Button> ("deviceBrowserSortModeButton");
    if (owner == nullptr || button == nullptr)
        return;
    // The view with the button may be gone when the menu closes, so the callback tests it before
    // switching the button off.
    juce::Component::SafePointer<juce::Button> safeButton (button);
    owner->showMenu (
        velmo::mvc::ViewController::getDefaultMenuOptions().withTargetScreenArea (button->getScreenBounds()), "malvorMenu",
        [this, owner] (juce::PopupMenu& menu) {
            // This menu has a look of its own, applied in place of the general one named above
            // before the items go in.
            owner->applyMenuLookAndFeel ("malvorCaptureDeviceMenu", menu);
            fillSortModeMenu (menu);
        },
        [safeButton] (int) {
            if (auto* stillThere = safeButton.getComponent())
                stillThere->setToggleState (false, juce::dontSendNotification);
        });
}
} // namespace velmo::malvor::common
