#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_layout/List.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::program
{
class Chain;
class Program;
} // namespace velmo::malvor::program

namespace velmo::malvor::common
{
namespace layout
{
    class PortListCell;
}
class GridStateController;

/** What the input and output browsers share: the side panel that lists the sources (or
    destinations) a chain of the grid can use, grouped into collapsable categories, with the
    chain's port selected, plugged jacks marked and ports an FX loop holds dimmed; a click
    sets the chain's port and sends it to the unit. The chain is the grid's selected input
    (output) port when the browser connects. Message thread. */
class PortBrowserViewController : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    /** A category: its name (empty for the header-less last list) and its port values. */
    struct Category
    {
        juce::String name;
        std::vector<std::int32_t> ports;
    };
    /** List index to category, in display order. */
    using CategoryTable = std::map<std::uint64_t, Category>;

    /** Which side of a chain the browser edits, and the names it uses for it. */
    struct Side
    {
        bool input;
        const char* portModel;      // the grid chain's sub-model of collapsed states
        const char* assignableList; // the io model's list of jacks
        const char* portArray;      // the io model's array of ports by value
        const char* chainProperty;  // the chain's port value
        const char* hoverProperty;  // the grid's hovered port value
        const char* title;
    };

    class CategoryListState;
    class CategoriesListState;

    /** The chain edited and the model observers registered for it; the observers go with it. */
    class BrowserState
    {
    public:
        BrowserState (PortBrowserViewController& owner, std::int64_t chainIndex);
        ~BrowserState();

        std::int64_t getChainIndex() const noexcept { return chainIndex; }
        /** The grid chain's sub-model of collapsed states; empty when missing. */
        std::shared_ptr<velmo::mvc::ModelNode> getPortModel() const;
        /** The device settings' sub-model of that name; empty when missing. */
        std::shared_ptr<velmo::mvc::ModelNode> getDeviceSettingsModel (const juce::String& name) const;
        /** Port model, the jacks' settings, the chain, its models, and for outputs the USB settings. */
        std::vector<std::shared_ptr<velmo::mvc::ModelNode>> getObservedNodes() const;
        using ObserverTable = std::map<velmo::mvc::ModelNode*, std::vector<velmo::mvc::ModelObserverSpec>>;
        void observeNodes (const ObserverTable& table);

        static int countLiveInstances() noexcept { return liveInstances; }

    private:
        PortBrowserViewController& owner;
        std::int64_t chainIndex;
        static inline int liveInstances = 0;

        JUCE_DECLARE_NON_COPYABLE (BrowserState)
    };

    /** Data and state source of every category list: headers, port cells, clicks and hovering. */
    class CategoryListState : public velmo::layout::CollapsableList::DataSource, public velmo::layout::CollapsableList::StateSource
    {
    public:
        CategoryListState (PortBrowserViewController& owner, BrowserState& state, const CategoryTable& table);

        std::unique_ptr<velmo::layout::ListCell> getHeaderCell (velmo::layout::CollapsableList& list) override;
        size_t getNumCells (velmo::layout::CollapsableList& list) override;
        std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::CollapsableList& list, const velmo::IndexPath& path) override;
        void expandRequested (velmo::layout::CollapsableList& list) override { storeCollapsedState (list, false); }
        void collapseRequested (velmo::layout::CollapsableList& list) override { storeCollapsedState (list, true); }
        void cellActivated (velmo::layout::CollapsableList& list, juce::int64 section, juce::int64 row, bool strong) override;
        void cellMouseEntered (velmo::layout::CollapsableList& list, juce::int64 section, juce::int64 row) override;
        void storeCollapsedState (velmo::layout::CollapsableList& list, bool collapsed);

        const Category* findCategory (size_t listIndex) const;
        /** The port value at the row of the list; -1 when it names none. */
        int findPort (size_t listIndex, juce::int64 row) const;

    private:
        PortBrowserViewController& owner;
        BrowserState& browserState;
        const CategoryTable& table;
    };

    /** Data source of the browser's multi list; refreshes collapsed states, selection, plugged marks and enabled states. */
    class CategoriesListState : public velmo::layout::MultiList::DataSource, public velmo::layout::MultiList::StateSource
    {
    public:
        CategoriesListState (PortBrowserViewController& owner, BrowserState& state, velmo::layout::MultiList& multiList, CategoryTable table);

        size_t getNumLists (velmo::layout::MultiList&) override { return table.size(); }
        std::unique_ptr<velmo::layout::CollapsableList> createList (velmo::layout::MultiList& list, long width, size_t index) override;
        int getListSpacing (velmo::layout::MultiList&) override { return 7; }

        void applyCollapsedState (size_t listIndex, bool animated);
        void updatePluggedStates();
        void updateSelection();
        void updateEnabledStates();
        /** Rebuilds the lists, then selection, plugged marks and enabled states. */
        void rebuild();
        std::vector<velmo::layout::CollapsableList*> getCollapsableLists() const;

        velmo::layout::MultiList& getMultiList() const noexcept { return multiList; }
        /** Calls back with every port cell that is made, and its port value. */
        void forEachPortCell (const std::function<void (layout::PortListCell&, int)>& call);
        const CategoryTable& getCategoryTable() const noexcept { return table; }
        CategoryListState& getCategoryListState() noexcept { return categoryListState; }

    private:
        PortBrowserViewController& owner;
        BrowserState& browserState;
        velmo::layout::MultiList& multiList;
        const CategoryTable table;
        CategoryListState categoryListState;
    };

    PortBrowserViewController (const Side& side, velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                               const juce::Identifier& identifier, const juce::String& viewFile);
    PortBrowserViewController (const Side& side, velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                               const juce::Identifier& identifier, const juce::String& viewFile,
                               std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~PortBrowserViewController() override;

    void connectToModel() override;
    void disconnectFromModel() override;
    void viewDidLoad() override;
    void viewDidUnload() override;

    const Side& getSide() const noexcept { return side; }
    BrowserState* getBrowserState() const noexcept { return browserState.get(); }
    CategoriesListState* getListState() const noexcept { return listState.get(); }
    const std::shared_ptr<velmo::mvc::ModelNode>& getIOModel() const noexcept { return ioModel; }

    /** The property of the port model that keeps the list's collapsed state; empty for none. */
    static juce::String collapsedPropertyName (const Category& category);
    /** The picture of an io model icon name ("<name>Port.svg"); none for a name that is not a plain resource name. */
    static std::unique_ptr<juce::Drawable> getPortIcon (const juce::String& iconName);

protected:
    /** The chain the browser edits, read when it connects. */
    virtual std::int64_t readChainIndex (GridStateController& grid) const = 0;
    virtual CategoryTable makeCategoryTable (std::int64_t chainIndex) const = 0;
    /** Whether the chain is fed by another chain, so that it has no input of its own to choose. */
    virtual bool isChainDisabled (std::int64_t chainIndex) const;

    GridStateController* gridState() const;
    std::shared_ptr<program::Program> getProgram() const;
    std::shared_ptr<program::Chain> getChain (std::int64_t chainIndex) const;
    velmo::mvc::ModelNode* mainModel() const;

private:
    const Side& side;
    std::unique_ptr<BrowserState> browserState;
    std::unique_ptr<CategoriesListState> listState;
    std::shared_ptr<velmo::mvc::ModelNode> ioModel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PortBrowserViewController)
};
} // namespace velmo::malvor::common
