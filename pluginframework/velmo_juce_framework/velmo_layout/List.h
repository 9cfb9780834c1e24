#pragma once

#include "velmo_layout/Animation.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/ListCell.h"
#include "velmo_layout/RowOffsets.h"
#include "velmo_layout/Viewport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace velmo::layout
{
/** Common base of the framework lists: owns header, sub-header, sub-lists, cells and
    separators, keeps the collapsed, alternate and marking modes with their hooks, and
    runs one animation at a time. Built in code and fed by data and state sources.

    A list that makes its rows only near the view keeps some of the row cells it stops
    showing, hidden, for its data source to refill for the rows it comes to (about one view's
    worth; a clear or rebuild deletes them). A refilled cell starts as a new one would: the
    row's index path, the default state flags, unmarked, no separator, and the data source's
    own callbacks, to which the list then adds its own. A selected or marked cell, one that the
    mouse or keyboard holds and one with a click pending is deleted as before, and so is every
    cell once the data source has refused the first one offered since the clear. */
class List : public juce::Component
{
public:
    enum ColourIds
    {
        backgroundColourId = 0x1015800,
        lineColourId = 0x1015801
    };

    class ContentComponent : public juce::Component
    {
    public:
        std::function<void()> callback;
        void childBoundsChanged (juce::Component* child) override;
    };

    List (AnimationManager& animationManager, size_t listIndex);
    ~List() override;

    virtual void clear();
    virtual void rebuild() {}
    virtual void updateLayout() {}
    virtual void collapsedWillChange (bool) {}
    virtual void collapsedDidChange (bool) {}
    virtual void alternateModeWillChange() {}
    virtual void alternateModeDidChange() {}
    virtual void markingModeWillChange() {}
    virtual void markingModeDidChange() {}
    virtual void paintLines (juce::Graphics&) {}

    void paint (juce::Graphics&) override;

    void setCollapsed (bool shouldBeCollapsed, bool animated);
    bool isCollapsed() const noexcept { return collapsed; }
    void setAlternateMode (bool mode);
    bool isAlternateMode() const noexcept { return alternateMode; }
    void setMarkingMode (bool mode);
    bool isMarkingMode() const noexcept { return markingMode; }
    void setAnimationsEnabled (bool enabled) noexcept { animationsEnabled = enabled; }

    void setAnimationFactory (std::function<std::shared_ptr<Animation>()> factory);
    bool runAnimation();
    const std::shared_ptr<Animation>& getCurrentAnimation() const noexcept { return currentAnimation; }

    const std::vector<std::unique_ptr<ListCell>>& getCells() const noexcept { return cells; }
    size_t getNumCells() const noexcept { return cells.size(); }
    ListCell* getCell (size_t index) const;
    const std::vector<std::unique_ptr<juce::Component>>& getSublists() const noexcept { return sublists; }
    const std::vector<std::unique_ptr<ListCell>>& getSeparators() const noexcept { return separators; }
    juce::Component* getHeader() const noexcept { return header.get(); }
    juce::Component* getSubheader() const noexcept { return subheader.get(); }
    ContentComponent& getContent() noexcept { return content; }
    size_t getListIndex() const noexcept { return listIndex; }
    void setParentList (List* parent) noexcept { parentList = parent; }
    List* getParentList() const noexcept { return parentList; }
    void setLinePosition (int x, int inset);

protected:
    void finishAnimation();
    /** Keeps a row cell the list stops showing, hidden in the content, for a later row; false
        (the cell left with the caller) when it may not be kept or one view of viewHeight holds
        no more cells of rowHeight. The caller may tell that it found the mouse not pressing the
        cell and the keyboard focus outside it. */
    bool keepSpareCell (std::unique_ptr<ListCell>& cell, int viewHeight, int rowHeight, bool knownUnpressedAndUnfocused = false);
    /** Hides the content while a layout makes, drops and moves cells, so that these neither
        repaint through every parent nor ask the window system whether the window is minimised
        (moving a shown component does); not while the keyboard focus is in the content, which
        hiding it would take away. unquietContent shows it again, repainting it once. */
    void quietContent();
    void unquietContent();
    /** A kept cell set up for the path as a new cell starts and refilled by refresh (the data
        source's); nullptr when none is kept or refresh refuses it, which deletes it. */
    std::unique_ptr<ListCell> takeSpareCell (const IndexPath& path, const std::function<bool (ListCell&)>& refresh);

    List* parentList = nullptr;
    ContentComponent content;
    std::unique_ptr<juce::Component> header;
    std::unique_ptr<juce::Component> subheader;
    std::vector<std::unique_ptr<juce::Component>> sublists;
    std::vector<std::unique_ptr<ListCell>> cells;
    std::vector<std::unique_ptr<ListCell>> separators;
    /** Row cells no longer shown, hidden children of the content, for the data source to refill. */
    std::vector<std::unique_ptr<ListCell>> spareCells;
    /** The list's wrappers around the mouse down, click, double-click and mouse enter callbacks
        of the kept cell last taken, set aside while the data source refills it, for the list
        to put back around the callbacks the cell then has: where each wrapper holds the
        callback it wraps. */
    std::array<ListCell::MouseCallback*, 4> spareShells {};
    enum class Refill
    {
        /** No cell offered since the clear: one is kept. */
        unknown,
        accepted,
        /** The first cell offered was refused: none is kept until the clear. */
        refused
    };
    Refill refill = Refill::unknown;
    /** The content is hidden for a layout. */
    bool contentQuiet = false;
    juce::Point<int> linePosition;
    AnimationManager& animationManager;
    size_t listIndex;
    bool collapsed = false;
    bool alternateMode = false;
    bool markingMode = false;
    bool animationsEnabled = true;
    std::function<std::shared_ptr<Animation>()> animationFactory;
    std::shared_ptr<Animation> currentAnimation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (List)
};

//==============================================================================
/** A list section whose header cell folds its content (sub-header, sub-lists, cells and
    titled separators) away and back; sizes itself to what it shows.

    A row's cell is made while the row lies within one view height of what the enclosing
    multi list's viewport shows, and deleted once it leaves that range (a selected, marked,
    pressed or focused cell stays), or kept for the data source to refill as List tells; a list
    outside a multi list makes every cell when it is laid out. Before that, a rebuild makes the cells of the first 1,080 pixels. `getCells` and
    `getSeparators` know the cells made; `getCell`, `getCurrentCell` and `findOrMakeCell` make
    the row's cell when it is not there yet. A row never made is laid out at the height of the
    first row made, without a separator; a row whose cell was deleted at the height its cell
    and separator last had. */
class CollapsableList : public List
{
public:
    class DataSource
    {
    public:
        virtual ~DataSource() = default;
        virtual std::unique_ptr<ListCell> getHeaderCell (CollapsableList&) { return {}; }
        virtual std::unique_ptr<juce::Component> createSubheader (CollapsableList&) { return {}; }
        virtual size_t getNumSublists (CollapsableList&) { return 0; }
        virtual std::unique_ptr<CollapsableList> createSublist (CollapsableList&, size_t) { return {}; }
        virtual bool isSublistCollapsed (CollapsableList&, size_t) { return false; }
        virtual size_t getNumCells (CollapsableList&) { return 0; }
        virtual std::unique_ptr<ListCell> getCell (CollapsableList&, const IndexPath&) { return {}; }
        /** Refills a row cell this list made and no longer shows for another row: sets on it
            what getCell sets for the path. The list has already given it the path, the state a
            new cell starts with and the callbacks getCell gave it. False (the default) when
            the cell cannot be refilled: the list deletes it and asks getCell. */
        virtual bool refreshCell (CollapsableList&, ListCell&, const IndexPath&) { return false; }
        virtual void willCreateCells (CollapsableList&) {}
    };

    class StateSource
    {
    public:
        virtual ~StateSource() = default;
        virtual void expandRequested (CollapsableList&) {}
        virtual void collapseRequested (CollapsableList&) {}
        virtual void cellActivated (CollapsableList&, juce::int64 section, juce::int64 row, bool strong) { juce::ignoreUnused (section, row, strong); }
        virtual void cellMouseEntered (CollapsableList&, juce::int64, juce::int64) {}
    };

    CollapsableList (AnimationManager& animationManager, size_t listIndex);
    ~CollapsableList() override;

    void setDataSource (DataSource* source) noexcept { dataSource = source; }
    void setStateSource (StateSource* source) noexcept { stateSource = source; }
    void setCurrentIndex (size_t index);
    size_t getCurrentIndex() const noexcept { return currentIndex; }
    ListCell* getCurrentCell() const;
    /** The cell of the index-th row the data source has a cell for; made when not there yet. */
    ListCell* getCell (size_t index) const;
    /** The cell with this index path; a row of this list is made when not there yet. */
    ListCell* findOrMakeCell (const IndexPath& path);
    /** Makes the cells near what the enclosing multi list shows and deletes those far from it. */
    void updateVisibleRows();

    void clear() override;
    void rebuild() override;
    void updateLayout() override;
    void collapsedWillChange (bool animated) override;
    void collapsedDidChange (bool animated) override;
    void alternateModeDidChange() override;
    void markingModeDidChange() override;
    void paintLines (juce::Graphics&) override;
    void resized() override;
    void parentHierarchyChanged() override;

    /** Sets the height from the header and, when expanded, the content; tells the parent. */
    void updateHeight();

private:
    struct Row
    {
        ListCell* cell = nullptr;
        ListCell* separator = nullptr;
        /** The data source had no cell for the row. */
        bool absent = false;
        /** The height of the row's cell and separator when last laid out; -1 before that. */
        int height = -1;
    };

    void notifyParent();
    void applyShown (float shown);
    void updateCurrentCell();
    void unmarkAll();
    std::function<bool (const ListCell&, const juce::KeyPress&)> returnKeyHandler();
    ListCell* makeRowCell (size_t row);
    /** Deletes the row's cell and separator, or keeps the cell for another row of a view of
        viewHeight; during a layout, once it found the mouse not pressing the cell and the
        keyboard focus outside it. */
    void dropRowCell (size_t row, int viewHeight);
    /** Puts the cells a layout made among the others, in row order, and closes the places of
        those it dropped. */
    void mergeMadeCells();
    enum class Window
    {
        known,
        /** Not in a multi list: every row is made. */
        everything,
        /** In a multi list that does not show the list yet: nothing is made or deleted. */
        unknown
    };
    /** The rows to make, in content coordinates, when known. */
    Window findWindow (juce::Range<int>& window) const;
    /** A row's height: its cell's and separator's, the height they had when last laid out, or
        the first row's; -1 when none is known. */
    int rowHeight (const Row& row) const;
    /** Measures every row again into the offsets. */
    void measureRows();
    /** Places the rows from y (content coordinates), making and deleting cells as the window
        asks; returns the height of the rows. Looks at the rows near the window and those with
        cells only, unless some row's height is unknown. */
    int layoutRows (int y);
    size_t rowOfIndex (size_t index) const;

    DataSource* dataSource = nullptr;
    StateSource* stateSource = nullptr;
    size_t currentIndex = (size_t) -1;
    size_t savedIndex = (size_t) -1;
    int headerHeight = 0;
    int contentHeight = 0;
    /** Sub-header and sub-lists, as they were at the rebuild. */
    int fixedHeight = 0;
    int rowsHeight = 0;
    int typicalHeight = -1;
    std::vector<Row> rows;
    /** Each row's height as laid out. */
    RowOffsets offsets;
    /** Rows whose height no cell has told yet. */
    size_t unknownHeights = 0;
    /** The first row was made: the rows not made yet are measured again. */
    bool estimatesChanged = false;
    /** The row of each made cell and separator, in their order. */
    std::vector<size_t> cellRows, separatorRows;
    /** The cells a layout makes, and their rows, until it ends. */
    std::vector<std::unique_ptr<ListCell>> madeCells;
    std::vector<size_t> madeRows;
    size_t absentRows = 0;
    /** A row asked for by its index or path: kept through the layout that places it. */
    size_t pinnedRow = (size_t) -1;
    /** The alternate mode changed after the rebuild: cells made later take it. */
    bool alternateModeSinceRebuild = false;
    bool layingOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CollapsableList)
};

//==============================================================================
/** Collapsable lists stacked in a scrolling viewport under an optional header; slides
    between pages and can cover its content with placeholder cells. */
class MultiList : public List
{
public:
    class DataSource
    {
    public:
        virtual ~DataSource() = default;
        virtual std::unique_ptr<ListCell> createHeader (MultiList&) { return {}; }
        virtual std::unique_ptr<juce::Component> createSubheader (MultiList&) { return {}; }
        virtual size_t getNumLists (MultiList&) { return 0; }
        virtual std::unique_ptr<CollapsableList> createList (MultiList&, long, size_t) { return {}; }
        virtual int getHeaderSpacing (MultiList&) { return 0; }
        virtual int getListSpacing (MultiList&) { return 0; }
        virtual size_t getNumPlaceholders (MultiList&) { return 0; }
        virtual std::unique_ptr<ListCell> createPlaceholder (MultiList&, long, size_t) { return {}; }
    };

    class StateSource
    {
    public:
        virtual ~StateSource() = default;
        virtual void mouseEntered (MultiList&) {}
    };

    MultiList (AnimationManager& animationManager, size_t listIndex);
    ~MultiList() override;

    void setDataSource (DataSource* source) noexcept { dataSource = source; }
    void setStateSource (StateSource* source) noexcept { stateSource = source; }
    size_t getNumLists() const noexcept { return sublists.size(); }
    CollapsableList* getList (size_t index) const;
    size_t getSelectedListIndex() const noexcept { return selectedListIndex; }
    void setSelectedListIndex (size_t index);
    CollapsableList* getSelectedList() const;
    void setPage (int newPage, bool animated);
    int getPage() const noexcept { return page; }
    void setShowingPlaceholders (bool showing);
    bool isShowingPlaceholders() const noexcept { return showingPlaceholders; }
    const std::vector<std::unique_ptr<ListCell>>& getPlaceholders() const noexcept { return placeholders; }
    /** While busy the list is disabled under a translucent cover of its background colour;
        a change rebuilds the lists, the same state changes nothing. */
    void setBusy (bool busy);
    bool isBusy() const noexcept { return busy; }
    const juce::Component& getBusyOverlay() const noexcept { return busyOverlay; }
    void setBackgroundDrawable (std::unique_ptr<juce::Drawable> drawable, juce::Point<int> position, juce::Point<int> size);
    void setVerticalScrollBarShown (bool shown);
    void setScrollBarColour (juce::Colour colour);
    void setScrollOnDragEnabled (bool enabled);
    void setViewportWantsKeyboardFocus (bool wants);
    void setContentTopOffset (int offset);
    juce::Point<int> getViewPosition() const { return viewport.getViewPosition(); }
    void setViewPosition (juce::Point<int> position) { viewport.setViewPosition (position); }
    juce::Viewport& getViewport() noexcept { return viewport; }
    float getAnimationProgress() const noexcept { return progress; }

    /** Scrolls the sub-list's cell (section = list index) into view; a bad list index or
        row is logged and changes nothing. */
    void scrollToIndexPath (size_t listIndex, juce::int64 row);
    void scrollToNestedIndexPath (size_t listIndex, size_t sublistIndex, juce::int64 row);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void clear() override;
    void rebuild() override;
    void updateLayout() override;
    void alternateModeDidChange() override;

private:
    struct ContentWatcher : juce::ComponentListener
    {
        explicit ContentWatcher (MultiList& list) : owner (list) {}
        void componentMovedOrResized (juce::Component&, bool, bool) override { owner.showVisibleRows(); }
        MultiList& owner;
    };

    void scrollToCell (List& list, juce::int64 section, juce::int64 row);
    /** Tells the lists what the viewport shows, so that they make the cells near it. */
    void showVisibleRows();

    juce::Viewport viewport;
    ContentWatcher contentWatcher { *this };
    bool showingRows = false;
    juce::Component overlay;
    struct BusyOverlay : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (colour); }
        juce::Colour colour;
    };
    BusyOverlay busyOverlay;
    bool busy = false;
    DataSource* dataSource = nullptr;
    StateSource* stateSource = nullptr;
    bool showingPlaceholders = false;
    int contentTopOffset = 0;
    std::vector<std::unique_ptr<ListCell>> placeholders;
    std::unique_ptr<juce::Drawable> backgroundDrawable;
    juce::Point<int> backgroundPosition, backgroundSize;
    size_t selectedListIndex = (size_t) -1;
    int page = 0;
    int pageDirection = 0;
    juce::Image pageSnapshot;
    float progress = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiList)
};

//==============================================================================
/** The sectioned browser list: arrow-key navigation, selection handed back by the state
    source, and a width that collapses to a strip beside a detail component. Section headers
    are made at every rebuild; a row's cell is made while the row lies within one view height
    of the visible area and deleted (or kept for the data source to refill, as List tells) when
    it leaves that range, so `getCells` and `findCell` know the headers and the rows near the
    view. A row never made is laid out at the height of
    its section's first made row. Scrolling to a row, asking for its position and the arrow
    keys make the row's cell when it is not there yet. A list of many sections can make its
    headers only near the view as well (setMakesHeadersOnlyNearView): a header never made is
    laid out at the height of the first header made, and once made it stays until the next
    rebuild. */
class NavigationList : public List,
                       public Viewport::Listener,
                       public juce::KeyListener
{
public:
    class DataSource
    {
    public:
        virtual ~DataSource() = default;
        virtual size_t getNumSections (NavigationList&) { return 0; }
        virtual std::unique_ptr<ListCell> getSectionHeader (NavigationList&, size_t) { return {}; }
        virtual size_t getNumRows (NavigationList&, size_t) { return 0; }
        virtual std::unique_ptr<ListCell> getCell (NavigationList&, const IndexPath&) { return {}; }
        /** Refills a row cell this list made and no longer shows for another row: sets on it
            what getCell sets for the path. The list has already given it the path, the state a
            new cell starts with and the callbacks getCell gave it. False (the default) when
            the cell cannot be refilled: the list deletes it and asks getCell. */
        virtual bool refreshCell (NavigationList&, ListCell&, const IndexPath&) { return false; }
        virtual std::unique_ptr<juce::Component> createDetailComponent (NavigationList&, juce::int64, juce::int64) { return {}; }
        virtual bool handlesKeyboardNavigation (NavigationList&) { return false; }
    };

    class StateSource
    {
    public:
        virtual ~StateSource() = default;
        virtual void expandRequested (NavigationList&) {}
        virtual void collapseRequested (NavigationList&) {}
        virtual void cellWillBeSelected (NavigationList&, juce::int64, juce::int64) {}
        virtual void cellClicked (NavigationList&, juce::int64, juce::int64) {}
        virtual void cellMouseEntered (NavigationList&, juce::int64, juce::int64) {}
        virtual void selectionMovedByKeyboard (NavigationList&, const IndexPath&, const IndexPath&, bool) {}
        virtual void visibleRangeChanged (NavigationList&, const IndexPath&, const IndexPath&, const IndexPath&) {}
    };

    NavigationList (AnimationManager& animationManager, size_t listIndex);
    ~NavigationList() override;

    /** The width animation's easing: a cubic Bezier curve through (0.01, 0.5), (0.43, 1). */
    static double easing (double progress);

    void setDataSource (DataSource* source) noexcept { dataSource = source; }
    void setStateSource (StateSource* source) noexcept { stateSource = source; }
    void setSelectedIndexPath (juce::int64 section, juce::int64 row);
    void setSelectedIndexPaths (const std::vector<IndexPath>& paths);
    const std::vector<IndexPath>& getSelectedIndexPaths() const noexcept { return selection; }
    /** Scrolls the cell into view; a path no cell has is logged and changes nothing. */
    void scrollToIndexPath (juce::int64 section, juce::int64 row);
    juce::Point<int> getCellPosition (juce::int64 section, juce::int64 row) const;
    void setMinimumWidth (int width);
    void setMaximumWidth (int width);
    void setWidthRange (int minimum, int maximum);
    int getCurrentWidth() const noexcept { return currentWidth.load(); }
    void setTopPadding (int padding);
    void setSectionSpacing (int spacing);
    void setMultipleSelectionEnabled (bool enabled) noexcept { multipleSelection = enabled; }
    void setCollapsable (bool shouldBeCollapsable);
    void setSelectOnMouseDown (bool shouldSelect) noexcept { selectOnMouseDown = shouldSelect; }
    void setKeptCellPath (const IndexPath& path) noexcept { keptCellPath = path; }
    /** With this set, a list that has no height yet makes no rows (only its headers): the rows
        are made once it is laid out, for what it then shows. Off by default: an unsized list
        makes every row. */
    void setMakesRowsOnlyOnceSized (bool onlyOnceSized) noexcept { rowsOnlyOnceSized = onlyOnceSized; }
    /** With this set, a rebuild asks the data source for a section's header only once the
        header lies within one view height of the visible area (or is scrolled to), as for the
        rows. Off by default: every header is made at each rebuild. */
    void setMakesHeadersOnlyNearView (bool onlyNearView) noexcept { headersOnlyNearView = onlyNearView; }
    void releaseKeptCell();
    ListCell* getKeptCell() const noexcept { return keptCell.get(); }
    juce::Component* getDetailComponent() const noexcept { return detailComponent.get(); }
    bool wasPopupMenuClick() const noexcept { return lastClickWasPopupMenu; }
    const IndexPath& getKeyboardCursor() const noexcept { return cursor; }
    void setIgnoreNextClick (bool ignore) noexcept { ignoreNextClick = ignore; }
    void setScrollBarsShown (bool vertical, bool horizontal);
    /** Keeps each allowed scroll bar visible while the pointer is away from the list (it still
        hides itself while the whole content is in view). */
    void setScrollBarsKeptVisible (bool vertical, bool horizontal);
    void setScrollBarThickness (int thickness);
    void setScrollOnDragEnabled (bool enabled);
    juce::ScrollBar& getVerticalScrollBar() { return viewport.getVerticalScrollBar(); }
    juce::ScrollBar& getHorizontalScrollBar() { return viewport.getHorizontalScrollBar(); }
    juce::Point<int> getViewPosition() const { return viewport.getViewPosition(); }
    void setViewPosition (juce::Point<int> position) { viewport.setViewPosition (position); }
    Viewport& getViewport() noexcept { return viewport; }
    ListCell* findCell (const IndexPath& path) const;

    void clear() override;
    void rebuild() override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void collapsedDidChange (bool animated) override;
    void visibleAreaChanged (Viewport&, const juce::Rectangle<int>& area) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    using juce::Component::keyPressed;

private:
    struct Entry
    {
        IndexPath path;
        int height = -1;
        bool header = false;
        /** The data source had no cell for the row. */
        bool absent = false;
        ListCell* cell = nullptr;
    };

    ListCell* makeRowCell (Entry& entry);
    ListCell* makeHeaderCell (Entry& entry);
    /** The height an entry is laid out at without its spacing: its cell's once made, else its
        section's first row's, the first row's or the first header's; -1 when none is known. */
    int estimateHeight (const Entry& entry) const;
    int spacingBefore (const Entry& entry) const;
    /** Measures every entry again into the offsets. */
    void measureEntries();
    /** Places headers and rows, makes the rows near the view (and the pinned one), deletes the
        others; returns the content height. Looks at the entries near the view and those with
        cells only, unless some entry's height is unknown. */
    int layoutEntries (const Entry* pinned);
    Entry* findEntry (const IndexPath& path);
    ListCell* findOrMakeCell (const IndexPath& path);
    void handleClick (const ListCell& cell);
    void activate (const IndexPath& path, bool selected);
    bool isSelectedPath (const IndexPath& path) const;
    bool step (IndexPath& path, bool down) const;
    void widthChanged();
    /** Each allowed scroll bar is visible while the pointer is over the list or it is kept. */
    void updateScrollBarVisibility();

    Viewport viewport;
    bool keepVerticalVisible = false, keepHorizontalVisible = false;
    bool horizontalAllowed = false;
    DataSource* dataSource = nullptr;
    StateSource* stateSource = nullptr;
    bool multipleSelection = false;
    bool collapsable = true;
    bool selectOnMouseDown = false;
    bool rowsOnlyOnceSized = false;
    bool headersOnlyNearView = false;
    std::vector<IndexPath> selection;
    int minimumWidth = 40, maximumWidth = 256, widthSpan = 216;
    std::atomic<int> currentWidth { 0 };
    int topSpace = 0;
    int sectionSpacing = 0;
    IndexPath cursor;
    bool extendDown = false, extendUp = false;
    bool ignoreNextClick = false;
    std::unique_ptr<juce::Component> detailComponent;
    bool lastClickWasPopupMenu = false;
    IndexPath keptCellPath;
    std::unique_ptr<ListCell> keptCell;
    std::vector<Entry> entries;
    /** The first entry of each section. */
    std::vector<size_t> sectionStarts;
    /** Each entry's height as laid out, with the spacing before it. */
    RowOffsets offsets;
    /** Entries whose height no cell has told yet. */
    size_t unknownHeights = 0;
    int measuredSpacing = 0;
    /** A layout made the first row of a section, or the first header: what an entry not made
        yet is laid out at may have changed. */
    bool estimatesChanged = false;
    std::vector<int> sectionHeights;
    int typicalHeight = -1;
    /** The height of the first header made: what a header not made yet is laid out at. */
    int headerHeight = -1;
    /** The entry of each of the cells, in their order. */
    std::vector<size_t> cellEntries;
    std::vector<std::unique_ptr<ListCell>> madeCells;
    std::vector<size_t> madeEntries;
    /** Where a layout puts the cells in order: kept for the next layout's use. */
    std::vector<std::unique_ptr<ListCell>> scratchCells;
    std::vector<size_t> scratchEntries;
    std::vector<int> scratchHeights;
    bool layingOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NavigationList)
};
} // namespace velmo::layout
