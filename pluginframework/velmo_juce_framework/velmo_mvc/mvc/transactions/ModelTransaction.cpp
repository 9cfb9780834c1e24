#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::mvc
{
namespace
{
    /** Runs one step of one item. A step that throws is logged and the transaction goes on
        with the others, so every queued value is still committed and every flag cleared:
        the model never stays half changed. */
    template <typename Step>
    bool runGuarded (const char* phase, Step&& step) noexcept
    {
        try
        {
            step();
            return true;
        }
        catch (const std::exception& e)
        {
            VELMO_LOG_ERROR ("MODEL TRANSACTION STEP FAILED IN " << phase << ": " << e.what());
        }
        catch (...)
        {
            VELMO_LOG_ERROR ("MODEL TRANSACTION STEP FAILED IN " << phase);
        }
        return false;
    }

    /** Runs the items through the phases, each phase over every item before the next. Undo
        walks the items backwards, so that later changes are taken back before the earlier
        ones they were made over; perform (and redo) walks them in recording order. */
    template <typename At>
    void runItemPhases (ModelTransaction& transaction, At&& at, size_t n, bool undoing)
    {
        using Item = ModelTransaction::Item;
        auto& self = transaction;
        auto pass = [&] (const char* phase, auto&& step)
        {
            for (size_t k = 0; k < n; ++k)
            {
                auto& item = at (undoing ? n - 1 - k : k);
                runGuarded (phase, [&] { step (item); });
            }
        };

        pass ("apply", [&] (Item& item) { item.apply (self, undoing); });
        pass ("beginNotification", [&] (Item& item) { item.beginNotification (self); });
        pass ("deliverWillChange", [&] (Item& item) { item.deliverWillChange (self); });
        pass ("deliverWillChangeLate", [&] (Item& item) { item.deliverWillChangeLate (self); });
        if (undoing)
            pass ("undoChange", [&] (Item& item) { item.undoChange (self); });
        else
            pass ("performChange", [&] (Item& item) { item.performChange (self); });
        pass ("deliverDidChange", [&] (Item& item) { item.deliverDidChange (self); });
        pass ("deliverDidChangeLate", [&] (Item& item) { item.deliverDidChangeLate (self); });
        pass ("endNotification", [&] (Item& item) { item.endNotification (self); });
    }
} // namespace

ModelTransaction::~ModelTransaction()
{
    destroyItems();
}

void ModelTransaction::addItem (std::shared_ptr<ModelNode> node, ItemMaker makeItem)
{
    if (! makeItem)
        return;
    entries.push_back ({ std::move (node), std::move (makeItem) });
}

void ModelTransaction::destroyItems()
{
    while (! items.empty())
        items.pop_back();
}

void ModelTransaction::perform()
{
    if (running)
    {
        VELMO_LOG_ERROR ("MODEL TRANSACTION PERFORMED WHILE RUNNING");
        return;
    }
    const juce::ScopedValueSetter<bool> busy (running, true);
    destroyItems();

    // Every item is made before the first is applied: all read their old values now.
    items.reserve (entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        std::unique_ptr<Item> item;
        runGuarded ("makeItem", [&] { item = entries[i].makeItem (*this); });
        if (item != nullptr)
            items.push_back (std::move (item));
    }

    runPhases (false);
    performed = true;
}

void ModelTransaction::undo()
{
    if (! performed)
        return;
    if (running)
    {
        VELMO_LOG_ERROR ("MODEL TRANSACTION UNDONE WHILE RUNNING");
        return;
    }
    const juce::ScopedValueSetter<bool> busy (running, true);

    runPhases (true);
    performed = false;
    destroyItems();
}

bool ModelTransaction::runGuardedStep (const char* phase, const std::function<void()>& step) noexcept
{
    return runGuarded (phase, step);
}

void ModelTransaction::performItem (Item& item)
{
    if (running)
    {
        VELMO_LOG_ERROR ("MODEL TRANSACTION PERFORMED WHILE RUNNING");
        return;
    }
    const juce::ScopedValueSetter<bool> busy (running, true);
    destroyItems();
    Item* const one[] = { &item };
    runPhases (one, 1, false);
    performed = true;
}

void ModelTransaction::runPhases (bool undoing)
{
    runItemPhases (*this, [this] (size_t k) -> Item& { return *items[k]; }, items.size(), undoing);
}

void ModelTransaction::runPhases (Item* const* itemsToRun, size_t n, bool undoing)
{
    runItemPhases (*this, [itemsToRun] (size_t k) -> Item& { return *itemsToRun[k]; }, n, undoing);
}
} // namespace velmo::mvc
