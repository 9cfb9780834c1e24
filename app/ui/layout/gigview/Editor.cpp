/*
 * Builds a grid of slot widgets from a delegate, lays them out and keeps their selection and drag
 * mode in step. The order is setState, which reads only the grid's size, then rebuildSlots, which
 * makes the widgets. Page settings are read again at each layout, so a page change needs only
 * resized(). Slots and page slots are two parallel vectors sharing the row-major index k. Delegate
 * calls happen only while a delegate is set.
 */
#include "app/ui/layout/gigview/Editor.h"

#include "app/ui/layout/gigview/EmptySlot.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/WidgetFrame.h"

#include <stdexcept>

namespace velmo::malvor::common::layout::gigview
{
Editor::Editor (const velmo::layout::Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Component> (args) {}

Editor::~Editor()
{
    pageSlots.clear();
    slots.clear();
}

// Null sets both sizes to 0, so rebuildSlots then builds nothing and resized returns early.
// Widgets already built stay until rebuildSlots runs.
void Editor::setState (State* newState)
{
    state = newState;
    numberOfRows = state != nullptr ? state->getNumberOfRows (*this) : 0;
    numberOfColumns = state != nullptr ? state->getNumberOfColumns (*this) : 0;
}

void Editor::readPages()
{
    // Without a delegate the last values read stay in force.
    if (state == nullptr)
        return;
    pagesVisible = state->arePagesVisible (*this);
    selectedPage = state->getSelectedPage (*this);
}

std::unique_ptr<Slot> Editor::createSlot (size_t index)
{
    // The delegate is used unchecked here: rebuildSlots and recreateSlot both test it before they
    // call.
    auto slot = state->createSlot (*this, index);
    if (slot == nullptr)
    {
        // The delegate's fault: the position keeps an empty tile, so the indices hold.
        VELMO_LOG_ERROR ("GIGVIEW EDITOR: NO SLOT FOR POSITION " << (int) index);
        slot = std::make_unique<EmptySlot> ((unsigned long) index, getAnimationLayer());
    }
    // The handler holds the editor's address, which works because the editor owns the slots and
    // clears them in its destructor.
    slot->onDragModeChanged = [this] (const Slot&, bool enabled) { slotDragModeChanged (enabled); };
    return slot;
}

void Editor::rebuildSlots()
{
    readPages();
    pageSlots.clear();
    slots.clear();
    if (state != nullptr && numberOfRows > 0 && numberOfColumns > 0)
    {
        for (size_t k = 0; k < numberOfRows * numberOfColumns; ++k)
        {
            // Page slot k is added before slot k, which keeps the two vectors aligned and puts the
            // slot in front where they overlap.
            if (pagesVisible)
            {
                auto pageSlot = state->createPageSlot (*this, k);
                if (pageSlot == nullptr)
                {
                    VELMO_LOG_ERROR ("GIGVIEW EDITOR: NO PAGE SLOT FOR POSITION " << (int) k);
                    pageSlot = std::make_unique<PageSlot>(); // the strip keeps its place
                }
                addAndMakeVisible (*pageSlot);
                pageSlots.push_back (std::move (pageSlot));
            }
            auto slot = createSlot (k);
            addAndMakeVisible (*slot);
            slots.push_back (std::move (slot));
        }
    }
    // Adding children does not change the editor's bounds, so JUCE would not call this by itself
    // and the new widgets would keep empty bounds.
    resized();
}

void Editor::recreateSlot (size_t index)
{
    if (index >= slots.size())
        throw std::out_of_range ("gig view editor: no slot " + std::to_string (index));
    if (state == nullptr)
        return;
    // The new slot is made before the old one is taken out, so a throwing delegate leaves the grid
    // as it was. The editor carries neither selection nor drag mode over to the new slot.
    auto slot = createSlot (index);
    removeChildComponent (slots[index].get());
    slots[index] = std::move (slot);
    addAndMakeVisible (*slots[index]);
    resized();
}

void Editor::slotDragModeChanged (bool enabled)
{
    if (enabled == dragModeEnabled)
        return;
    // Stored before the loop: a slot that reports the same value back through onDragModeChanged
    // then meets the early return above instead of starting another round.
    dragModeEnabled = enabled;
    for (auto& slot : slots)
        if (slot->isSwapEnabled() || slot->isReplaceEnabled())
            slot->setDragModeEnabled (enabled);
}

//==============================================================================
void Editor::clearSelection()
{
    for (auto& slot : slots)
    {
        slot->setSelected (false);
        slot->refresh();
    }
    for (auto& pageSlot : pageSlots)
    {
        pageSlot->setSelected (false);
        pageSlot->repaint();
    }
}

void Editor::selectSlot (size_t index)
{
    if (index >= slots.size())
        return;
    // The index check comes first, so an ignored index leaves the current selection alone. With
    // slot 2 selected, selectSlot (5) clears everything and leaves only 5 on.
    if (! multipleSelectionEnabled)
        clearSelection();
    slots[index]->setSelected (true);
    slots[index]->refresh();
}

void Editor::deselectSlot (size_t index)
{
    if (index >= slots.size())
        return;
    slots[index]->setSelected (false);
    slots[index]->refresh();
}

void Editor::deselectAllSlots()
{
    // Page slots lose their selection here too.
    clearSelection();
}

void Editor::selectPageSlot (size_t index)
{
    if (index >= pageSlots.size())
        return;
    if (! multipleSelectionEnabled)
        clearSelection();
    pageSlots[index]->setSelected (true);
    pageSlots[index]->repaint();
}

void Editor::deselectPageSlot (size_t index)
{
    if (index >= pageSlots.size())
        return;
    pageSlots[index]->setSelected (false);
    pageSlots[index]->repaint();
}

Slot& Editor::getSlot (size_t index) const
{
    if (index >= slots.size())
        throw std::out_of_range ("gig view editor: no slot " + std::to_string (index));
    return *slots[index];
}

PageSlot* Editor::getPageSlot (size_t index) const noexcept
{
    return index < pageSlots.size() ? pageSlots[index].get() : nullptr;
}

//==============================================================================
void Editor::resized()
{
    // Guards the divisions below against a grid without rows or columns.
    if (numberOfRows == 0 || numberOfColumns == 0)
        return;
    readPages();
    const int columns = (int) numberOfColumns, rows = (int) numberOfRows;
    const int columnWidth = getWidth() / columns;
    // With 446 pixels, 2 rows and visible strips, a row takes 223 pixels, of which 200 are left
    // for the slots.
    int rowHeight = getHeight() / rows;
    if (pagesVisible)
        rowHeight -= pageStripHeight;
    int y = 0;
    size_t k = 0;
    for (int row = 0; row < rows; ++row)
    {
        // On page 1, y first moves past the strip, which is then placed back at y - 23. In the
        // 446-pixel example the strips lie at 0 and 223 and the slots at 23 and 246; on page 0 the
        // slots lie at 0 and 223 and the strips at 200 and 423.
        if (pagesVisible && selectedPage == 1)
            y += pageStripHeight;
        for (int c = 0; c < columns; ++c, ++k)
        {
            // The strips follow the delegate; those never built (no rebuild since) stay out.
            if (pagesVisible && k < pageSlots.size())
                pageSlots[k]->setBounds (c * columnWidth, selectedPage == 1 ? y - pageStripHeight : y + rowHeight, columnWidth, pageStripHeight);
            if (k < slots.size())
                slots[k]->setBounds (c * columnWidth, y, columnWidth, rowHeight);
        }
        if (pagesVisible && selectedPage == 0)
            y += pageStripHeight;
        y += rowHeight;
    }
}

std::shared_ptr<velmo::layout::StylePainter> Editor::createDefaultStylePainter()
{
    // Neither function captures anything: the editor comes in as the component argument, so the
    // painter holds no pointer to it.
    const auto paint = [] (juce::Graphics& g, juce::Component& component) {
        if (auto* editor = dynamic_cast<Editor*> (&component))
            g.fillAll (velmo::layout::styleColour (editor->getComponentStyle(), "backgroundColour"));
    };
    const auto paintOver = [] (juce::Graphics& g, juce::Component& component) {
        auto* editor = dynamic_cast<Editor*> (&component);
        if (editor == nullptr)
            return;
        const auto* style = editor->getComponentStyle();
        g.setColour (velmo::layout::styleColour (style, "lineColour"));
        const auto t = velmo::layout::styleNumber (style, "lineWidth", 1.0f);
        const auto width = (float) editor->getWidth(), height = (float) editor->getHeight();
        const auto rows = editor->numberOfRows, columns = editor->numberOfColumns;
        if (rows >= 2)
            for (size_t i = 1; i < rows; ++i)
            {
                // drawLine centres its thickness on y, so the line ends exactly on the row
                // boundary. For height 400, 2 rows and a width of 2, y is 199 and the line covers
                // 198 to 200.
                const auto y = (float) i * (height / (float) rows) - t / 2.0f;
                g.drawLine (0.0f, y, width, y, t);
            }
        if (columns >= 2)
            for (size_t i = 1; i < columns; ++i)
            {
                const auto x = (float) i * (width / (float) columns) - t / 2.0f;
                g.drawLine (x, 0.0f, x, height, t);
            }
    };
    return std::make_shared<velmo::layout::StylePainter> (paint, paintOver);
}

void Editor::styleApplied (bool)
{
    repaint();
}
} // namespace velmo::malvor::common::layout::gigview
