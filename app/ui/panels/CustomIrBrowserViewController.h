#pragma once

#include "app/ui/panels/IrUtils.h"
#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_layout/LambdaTreeView.h"
#include "velmo_layout/List.h"

#include <memory>
#include <vector>

namespace velmo::layout
{
class TreeView;
}

namespace velmo::malvor::common
{
namespace layout
{
class DirectoryEntryCell;
}

/** The browser of the user's impulse responses that the IR-loading panels and the capture's
    IR picker embed: a tree of places on the left ("Favorites", "Recent" and "IRs Library"
    with its folders), on the right the IRs of the selected place, searched by name and
    sorted by name or date. All browsers share the state "/main/grid/irBrowserModel" (the
    selected place, the search text, the sort order), so it is the same in every panel and
    survives the browser. A mouse-down, Return or a keyboard move on an IR reports it to the
    owner as tried, a double click as confirmed; the owner also says which IRs show as
    selected and as auditioned. Without an owner nothing is reported. Message thread. */
class CustomIrBrowserViewController : public BaseMalvorViewController<velmo::mvc::ViewController>,
                                      public velmo::layout::NavigationList::DataSource,
                                      public velmo::layout::NavigationList::StateSource
{
public:
    static constexpr const char* defaultChildType = "customIrBrowserViewController";
    static constexpr int cellWidth = 567;

    /** One row of the list: the item's place among all sorted items (before the search
        filter) and the item (for favourites and recents the reference node). */
    struct IrEntry
    {
        int position = 0;
        std::shared_ptr<velmo::mvc::ModelNode> item;
    };

    CustomIrBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                   const juce::String& viewFile);
    CustomIrBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                   const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~CustomIrBrowserViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void connectToModel() override;

    void selectionMovedByKeyboard (velmo::layout::NavigationList&, const velmo::IndexPath& newPath, const velmo::IndexPath& oldPath,
                                   bool shiftHeld) override;
    size_t getNumSections (velmo::layout::NavigationList&) override { return 1; }
    size_t getNumRows (velmo::layout::NavigationList&, size_t section) override;
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList&, const velmo::IndexPath& path) override;
    bool handlesKeyboardNavigation (velmo::layout::NavigationList&) override { return true; }

    /** The owner asked and told about the IRs; not owned, null for none. The owner sets it
        when its view shows and outlives this browser. */
    void setBrowserStateSource (IrUtils::BrowserStateSource* source) noexcept { browserStateSource = source; }
    IrUtils::BrowserStateSource* getBrowserStateSource() const noexcept { return browserStateSource; }

    /** Asks the owner again which rows are selected and which auditioned. */
    void updateCellStates();
    /** Fills the rows from the selected place, the search text and the sort order. */
    void sortAndFilterIrList();
    /** Builds the tree of places again from the library's IR folders. */
    void updateBrowserTreeView();
    /** Selects the place "selectedIRItem" names (with notification); none when no place has it. */
    void selectTreeItemFromModel();
    /** Empties the shared search text ("searchString"), so the list shows every IR of the place
        again; for owners that close or leave the browser. */
    void clearSearchString();

    /** What the list shows, in list order. */
    const std::vector<IrEntry>& getEntries() const noexcept { return entries; }
    velmo::layout::NavigationList* getIrList() const;
    velmo::layout::TreeView* getFolderTree() const;

    /** "--" for a time in 1970 (local time), else as "07 Mar 2024". */
    static juce::String formatDate (juce::int64 millisecondsSince1970);

private:
    /** A place of the tree before its tree item is made. */
    struct Item
    {
        juce::String key;
        juce::String text;
        std::unique_ptr<juce::Drawable> icon, selectedIcon;
        bool openable = false;
        std::vector<Item> children;
    };

    std::unique_ptr<layout::DirectoryEntryCell> createEntryCell (const velmo::IndexPath& path, int width,
                                                                 velmo::layout::AnimationLayer& animationLayer) const;
    void fillEntryCell (layout::DirectoryEntryCell& cell, const std::shared_ptr<velmo::mvc::ModelNode>& item) const;
    void setNameColours (layout::DirectoryEntryCell& cell) const;
    void reportPick (const std::shared_ptr<velmo::mvc::ModelNode>& item, bool confirmed);
    std::shared_ptr<velmo::mvc::ModelNode> resolve (const std::shared_ptr<velmo::mvc::ModelNode>& item) const;
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> itemsOfSelectedPlace() const;
    void addTreeItem (velmo::layout::TreeView& view, Item& item, juce::TreeViewItem& parent, int depth);
    void reloadList();

    IrUtils::BrowserStateSource* browserStateSource = nullptr;
    std::unique_ptr<velmo::layout::LambdaTreeViewItem> rootItem;
    std::shared_ptr<velmo::mvc::ModelNode> directoryModel;
    std::shared_ptr<velmo::mvc::ModelNode> browserModel;
    velmo::IndexPath lastKeyboardIndexPath { -1, -1 };
    std::vector<IrEntry> entries;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomIrBrowserViewController)
};
} // namespace velmo::malvor::common
