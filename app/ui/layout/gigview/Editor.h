#pragma once

#include "app/ui/layout/gigview/PageSlot.h"
#include "app/ui/layout/gigview/Slot.h"
#include "velmo_layout/TreeComponent.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace velmo::malvor::common::layout::gigview
{
/** The "gigviewEditor" layout widget: one page of the gig view's footswitch grid. Its
    delegate (Editor::State, a base of the panel view controllers) gives the grid's size,
    whether every row has a 23-pixel strip of page slots and which page is shown, and makes
    every slot widget; the editor owns the widgets, lays them out in row-major order (slot k
    in row k / columns, column k mod columns), draws the grid lines, keeps the selection
    flags and spreads a slot's drag mode to every draggable slot.

    Layout: columns of width / columns, rows of height / rows (integer divisions; what is
    left stays empty at the right and the bottom), a strip taking 23 pixels of each row:
    below the row's slots on page 0, above them on page 1.

    Style "gigviewEditor": colours "backgroundColour" (the fill) and "lineColour", number
    "lineWidth" (1.0 when missing): lines between the rows and the columns, drawn over the
    slots. Message thread only. */
class Editor final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    /** What the editor asks its owner; every operation gets the editor. createSlot must
        always give a widget, createPageSlot whenever arePagesVisible is true (a missing one
        is logged and its place kept by an empty tile or strip). */
    class State
    {
    public:
        virtual ~State() = default;
        virtual size_t getNumberOfRows (const Editor& editor) const = 0;
        virtual size_t getNumberOfColumns (const Editor& editor) const = 0;
        virtual bool arePagesVisible (const Editor& editor) const = 0;
        /** 0 or 1. */
        virtual int getSelectedPage (const Editor& editor) const = 0;
        virtual std::unique_ptr<Slot> createSlot (const Editor& editor, size_t index) = 0;
        virtual std::unique_ptr<PageSlot> createPageSlot (const Editor& editor, size_t index) = 0;
    };

    /** The height of a page strip. */
    static constexpr int pageStripHeight = 23;

    explicit Editor (const velmo::layout::Factory::BuilderCallbackArgs& args);
    /** Destroys the page slots, then the slots. */
    ~Editor() override;

    /** Stores the delegate (not owned) and reads the grid's size from it; a new size takes
        another setState. */
    void setState (State* newState);
    State* getState() const noexcept { return state; }

    /** Throws every slot and page slot away and builds them anew from the delegate (nothing
        without one), then lays them out. */
    void rebuildSlots();
    /** Replaces the slot at the index by a new one from the delegate and lays out again;
        std::out_of_range for an index outside the slots. */
    void recreateSlot (size_t index);

    void setMultipleSelectionEnabled (bool enabled) noexcept { multipleSelectionEnabled = enabled; }
    bool isMultipleSelectionEnabled() const noexcept { return multipleSelectionEnabled; }
    /** Selects the slot (refreshed); unless multiple selection is on, first clears every slot
        and page slot. An index outside the slots is ignored, as by the others below. */
    void selectSlot (size_t index);
    void deselectSlot (size_t index);
    void deselectAllSlots();
    void selectPageSlot (size_t index);
    void deselectPageSlot (size_t index);

    /** std::out_of_range for an index outside the slots. */
    Slot& getSlot (size_t index) const;
    size_t getNumberOfSlots() const noexcept { return slots.size(); }
    /** Null for an index outside the page slots (none while the strips are hidden). */
    PageSlot* getPageSlot (size_t index) const noexcept;
    size_t getNumberOfPageSlots() const noexcept { return pageSlots.size(); }
    size_t getNumberOfRows() const noexcept { return numberOfRows; }
    size_t getNumberOfColumns() const noexcept { return numberOfColumns; }
    bool arePagesVisible() const noexcept { return pagesVisible; }
    std::int64_t getSelectedPage() const noexcept { return selectedPage; }
    /** The drag mode the slots last reported (it survives a rebuild). */
    bool isDragModeEnabled() const noexcept { return dragModeEnabled; }

    void resized() override;
    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

private:
    /** A slot from the delegate with the editor's drag-mode handler installed. */
    std::unique_ptr<Slot> createSlot (size_t index);
    void slotDragModeChanged (bool enabled);
    void readPages();
    void clearSelection();

    State* state = nullptr;
    size_t numberOfRows = 0;
    size_t numberOfColumns = 0;
    bool pagesVisible = false;
    std::int64_t selectedPage = 0;
    std::vector<std::unique_ptr<Slot>> slots;
    std::vector<std::unique_ptr<PageSlot>> pageSlots;
    bool multipleSelectionEnabled = false;
    bool dragModeEnabled = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};
} // namespace velmo::malvor::common::layout::gigview
