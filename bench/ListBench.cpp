// Cost of the framework lists: a rebuild and one repaint of a navigation list, a multi list
// holding one collapsable list, and a collapsable list as a section's sub-list in a multi
// list, each of 10,000 rows, against a
// juce::ListBox of 10,000 rows (which makes row components only for the rows shown);
// scrolling the navigation list and the multi list of 10,000 rows from top to bottom in
// view-height steps (their data sources refill the cells the lists stop showing) against the
// same on the juce::ListBox (which reuses its row components); and
// filling and drawing a tree view of 10,000 entries against a plain juce::TreeView of 10,000
// items.

#include "velmo_layout/ActionManager.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/List.h"
#include "velmo_layout/TreeView.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/WidgetFrame.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int numRows = 10000;
constexpr int width = 256, height = 600, rowHeight = 20;

struct TextCell : velmo::layout::ListCell
{
    using ListCell::ListCell;
    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colours::white);
        g.drawText ("Preset " + juce::String (getIndexPath().second), getLocalBounds(), juce::Justification::centredLeft);
    }
};

struct Rows : velmo::layout::NavigationList::DataSource
{
    size_t getNumSections (velmo::layout::NavigationList&) override { return 1; }
    size_t getNumRows (velmo::layout::NavigationList&, size_t) override { return numRows; }
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList&, const velmo::IndexPath& p) override
    {
        auto cell = std::make_unique<TextCell> (p);
        cell->setCellSize (width, rowHeight);
        return cell;
    }
    /** A text cell shows its index path, which the list has set: nothing else to refill. */
    bool refreshCell (velmo::layout::NavigationList&, velmo::layout::ListCell& cell, const velmo::IndexPath&) override
    {
        return dynamic_cast<TextCell*> (&cell) != nullptr;
    }
};

/** One collapsable list of 10,000 rows, as a multi list holds it. */
struct CollapsableRows : velmo::layout::CollapsableList::DataSource,
                         velmo::layout::CollapsableList::StateSource
{
    size_t getNumCells (velmo::layout::CollapsableList&) override { return numRows; }
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::CollapsableList&, const velmo::IndexPath& p) override
    {
        auto cell = std::make_unique<TextCell> (p);
        cell->setCellSize (width, rowHeight);
        return cell;
    }
    bool refreshCell (velmo::layout::CollapsableList&, velmo::layout::ListCell& cell, const velmo::IndexPath&) override
    {
        return dynamic_cast<TextCell*> (&cell) != nullptr;
    }
};

/** A multi list of one collapsable list: the rows themselves, or a section holding them as
    its sub-list. */
struct MultiRows : velmo::layout::MultiList::DataSource,
                   velmo::layout::CollapsableList::DataSource,
                   velmo::layout::CollapsableList::StateSource
{
    MultiRows (velmo::layout::AnimationManager& manager, bool asSublist) : animations (manager), nested (asSublist) {}
    size_t getNumLists (velmo::layout::MultiList&) override { return 1; }
    std::unique_ptr<velmo::layout::CollapsableList> createList (velmo::layout::MultiList&, long, size_t index) override
    {
        auto list = std::make_unique<velmo::layout::CollapsableList> (animations, index);
        if (nested)
        {
            list->setDataSource (this);
            list->setStateSource (this);
        }
        else
        {
            list->setDataSource (&rows);
            list->setStateSource (&rows);
        }
        list->rebuild();
        return list;
    }
    size_t getNumSublists (velmo::layout::CollapsableList&) override { return 1; }
    std::unique_ptr<velmo::layout::CollapsableList> createSublist (velmo::layout::CollapsableList&, size_t index) override
    {
        auto list = std::make_unique<velmo::layout::CollapsableList> (animations, index);
        list->setDataSource (&rows);
        list->setStateSource (&rows);
        list->rebuild();
        return list;
    }
    velmo::layout::AnimationManager& animations;
    bool nested;
    CollapsableRows rows;
};

struct PlainRows : juce::ListBoxModel
{
    int getNumRows() override { return numRows; }
    void paintListBoxItem (int row, juce::Graphics& g, int w, int h, bool) override
    {
        g.setColour (juce::Colours::white);
        g.drawText ("Preset " + juce::String (row), 0, 0, w, h, juce::Justification::centredLeft);
    }
};

struct PlainItem : juce::TreeViewItem
{
    explicit PlainItem (int i) : index (i) {}
    bool mightContainSubItems() override { return index < 0; }
    int getItemHeight() const override { return 34; }
    void paintItem (juce::Graphics& g, int w, int h) override
    {
        g.setColour (juce::Colours::white);
        g.drawText ("Entry " + juce::String (index), 0, 0, w, h, juce::Justification::centredLeft);
    }
    int index;
};

void deliverPosted()
{
    bool done = false;
    juce::MessageManager::callAsync ([&done] { done = true; });
    while (! done)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
}

struct Context
{
    juce::ScopedJuceInitialiser_GUI juce;
    velmo::layout::AnimationManager animations;
    velmo::layout::Factory::BuilderCallbackArgs args { &animations, {} };
    juce::Image canvas { juce::Image::ARGB, width, height, true };

    Context() { velmo::layout::registerFrameworkLayoutTypes(); }

    void draw (juce::Component& c)
    {
        juce::Graphics g (canvas);
        c.paintEntireComponent (g, true);
    }
};

/** Lives until the process ends: JUCE's shutdown at static destruction time would run
    after singletons it deletes are gone. */
Context& context()
{
    static auto* c = new Context();
    return *c;
}

/** Rebuilds and draws a framework list of the bench's size over the data source. */
template <typename ListType, typename Source>
void rebuildAndRepaint (benchmark::State& state, Source& source)
{
    auto& c = context();
    ListType list (c.animations, 0);
    list.setDataSource (&source);
    list.setBounds (0, 0, width, height);
    for (auto _ : state)
    {
        list.rebuild();
        c.draw (list);
    }
}

void BM_NavigationListRebuildAndRepaint (benchmark::State& state)
{
    Rows rows;
    rebuildAndRepaint<velmo::layout::NavigationList> (state, rows);
}
BENCHMARK (BM_NavigationListRebuildAndRepaint)->Unit (benchmark::kMillisecond);

void BM_JuceListBoxUpdateAndRepaint (benchmark::State& state)
{
    auto& c = context();
    PlainRows model;
    juce::ListBox list ({}, &model);
    list.setRowHeight (rowHeight);
    list.setBounds (0, 0, width, height);
    for (auto _ : state)
    {
        list.updateContent();
        list.repaint();
        c.draw (list);
    }
}
BENCHMARK (BM_JuceListBoxUpdateAndRepaint)->Unit (benchmark::kMillisecond);

void rebuildAndRepaintMultiList (benchmark::State& state, bool asSublist)
{
    MultiRows rows (context().animations, asSublist);
    rebuildAndRepaint<velmo::layout::MultiList> (state, rows);
}

void BM_MultiListRebuildAndRepaint (benchmark::State& state) { rebuildAndRepaintMultiList (state, false); }
BENCHMARK (BM_MultiListRebuildAndRepaint)->Unit (benchmark::kMillisecond);

/** The collapsable list of 10,000 rows as the sub-list of a section in a multi list (outside a
    multi list, a collapsable list shows, and makes, all its rows). */
void BM_CollapsableSublistRebuildAndRepaint (benchmark::State& state) { rebuildAndRepaintMultiList (state, true); }
BENCHMARK (BM_CollapsableSublistRebuildAndRepaint)->Unit (benchmark::kMillisecond);

/** Scrolls from the top to the bottom of the viewport's content in steps of one view height,
    then delivers what the scroll posted, as the message loop does between frames. A scroll
    bar posts a fresh update at every step (it cancels the one before, which stays queued), so
    a bench that never delivers them leaves hundreds of thousands of dead messages behind, and
    the next one to run the loop drains them one by one from the front of JUCE's queue: a
    cost that grows with the square of the backlog. */
void scrollThrough (juce::Viewport& viewport)
{
    const int bottom = viewport.getViewedComponent()->getHeight() - viewport.getMaximumVisibleHeight();
    for (int y = 0;; y += height)
    {
        viewport.setViewPosition (0, juce::jmin (y, bottom));
        if (y >= bottom)
            break;
    }
    deliverPosted();
}

void BM_NavigationListScroll (benchmark::State& state)
{
    auto& c = context();
    Rows rows;
    velmo::layout::NavigationList list (c.animations, 0);
    list.setDataSource (&rows);
    list.setBounds (0, 0, width, height);
    list.rebuild();
    for (auto _ : state)
        scrollThrough (list.getViewport());
}
BENCHMARK (BM_NavigationListScroll)->Unit (benchmark::kMillisecond);

void BM_MultiListScroll (benchmark::State& state)
{
    auto& c = context();
    MultiRows rows (c.animations, false);
    velmo::layout::MultiList list (c.animations, 0);
    list.setDataSource (&rows);
    list.setBounds (0, 0, width, height);
    list.rebuild();
    for (auto _ : state)
        scrollThrough (list.getViewport());
}
BENCHMARK (BM_MultiListScroll)->Unit (benchmark::kMillisecond);

void BM_JuceListBoxScroll (benchmark::State& state)
{
    context();
    PlainRows model;
    juce::ListBox list ({}, &model);
    list.setRowHeight (rowHeight);
    list.setBounds (0, 0, width, height);
    list.updateContent();
    for (auto _ : state)
        scrollThrough (*list.getViewport());
}
BENCHMARK (BM_JuceListBoxScroll)->Unit (benchmark::kMillisecond);

void BM_TreeViewFill (benchmark::State& state)
{
    auto& c = context();
    velmo::layout::TreeView view (c.args);
    view.setBounds (0, 0, width, height);
    for (auto _ : state)
    {
        auto* root = new velmo::layout::LambdaTreeViewItem();
        for (int i = 0; i < numRows; ++i)
        {
            velmo::layout::TreeView::ItemMetadata m;
            m.name = "entry" + juce::String (i);
            m.text = "Entry " + juce::String (i);
            root->addSubItem (view.createItem (m, {}).release());
        }
        view.getTreeView().setRootItem (root);
        root->setOpen (true);
        deliverPosted();
        c.draw (view);
        view.getTreeView().setRootItem (nullptr);
        delete root;
    }
}
BENCHMARK (BM_TreeViewFill)->Unit (benchmark::kMillisecond);

void BM_JuceTreeViewFill (benchmark::State& state)
{
    auto& c = context();
    juce::TreeView view;
    view.setBounds (0, 0, width, height);
    for (auto _ : state)
    {
        auto* root = new PlainItem (-1);
        for (int i = 0; i < numRows; ++i)
            root->addSubItem (new PlainItem (i));
        view.setRootItem (root);
        root->setOpen (true);
        deliverPosted();
        c.draw (view);
        view.setRootItem (nullptr);
        delete root;
    }
}
BENCHMARK (BM_JuceTreeViewFill)->Unit (benchmark::kMillisecond);
} // namespace
