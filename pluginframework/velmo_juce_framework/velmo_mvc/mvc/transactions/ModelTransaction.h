#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

namespace velmo::mvc
{
class ModelNode;

/** A batch of model changes applied, told to observers and undone as one. Setters given a
    transaction only record an entry; perform() makes the items and runs them through eight
    phases, each phase over every item before the next, so observers see all the
    before-notifications, then the commits, then the after-notifications.
    Message thread only. */
class ModelTransaction
{
public:
    /** One change of a performed transaction. */
    class Item
    {
    public:
        virtual ~Item() = default;
        /** Decides whether the change does anything and prepares it. */
        virtual void apply (ModelTransaction& transaction, bool undo) = 0;
        virtual void beginNotification (ModelTransaction& transaction) = 0;
        virtual void deliverWillChange (ModelTransaction& transaction) = 0;
        virtual void deliverWillChangeLate (ModelTransaction& transaction) = 0;
        virtual void performChange (ModelTransaction& transaction) = 0;
        virtual void undoChange (ModelTransaction& transaction) = 0;
        virtual void deliverDidChange (ModelTransaction& transaction) = 0;
        virtual void deliverDidChangeLate (ModelTransaction& transaction) = 0;
        virtual void endNotification (ModelTransaction& transaction) = 0;
    };

    using ItemMaker = std::function<std::unique_ptr<Item> (ModelTransaction&)>;

    struct Entry
    {
        std::shared_ptr<ModelNode> node; // keeps the changed node alive as long as the transaction
        ItemMaker makeItem;
    };

    ModelTransaction() = default;
    ~ModelTransaction();

    /** Appends an entry; an empty maker is ignored. */
    void addItem (std::shared_ptr<ModelNode> node, ItemMaker makeItem);

    /** Makes fresh items from the entries, in recording order, and runs the perform phases.
        Also the redo of an undone transaction. */
    void perform();

    /** Runs the undo phases over the items of the last perform, last recorded first, then
        destroys them. Nothing when the transaction is not performed. */
    void undo();

    /** Runs one item through the phases as perform() runs its items, for a change made at
        once: the caller made the item and keeps it. */
    void performItem (Item& item);

    /** Runs one step as perform() runs each: an exception is logged with the phase's name and
        goes no further. False when the step threw. */
    static bool runGuardedStep (const char* phase, const std::function<void()>& step) noexcept;

    bool isPerformed() const noexcept { return performed; }
    bool isEmpty() const noexcept { return entries.empty(); }

    std::vector<Entry> entries;
    std::vector<std::unique_ptr<Item>> items; // declared after entries: goes first
    bool performed = false;

private:
    bool running = false; // a perform or undo is under way
    void destroyItems();
    void runPhases (bool undoing);
    void runPhases (Item* const* itemsToRun, size_t count, bool undoing);

    JUCE_DECLARE_NON_COPYABLE (ModelTransaction)
};
} // namespace velmo::mvc
