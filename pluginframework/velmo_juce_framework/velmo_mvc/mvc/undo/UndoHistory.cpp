/*
 * Keeps performed and undone actions in two deques and moves an action between their adjoining
 * ends on undo and redo. An optional list model holds one record per action in the same order, so
 * moving an action across the boundary needs no change to the records. Additions and removals must
 * therefore touch deque and model in matching steps, and each public change ends by refreshing the
 * model's state properties.
 */
#include "velmo_mvc/mvc/undo/UndoHistory.h"

#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

#include <algorithm>

namespace velmo::mvc
{
UndoHistory::UndoHistory (int maximum, std::shared_ptr<ListModelNode> model)
    : maxEntries (std::max (1, maximum)), historyModel (std::move (model))
{
    updateState();
}

UndoHistory::~UndoHistory()
{
    undoActions.clear();
    redoActions.clear();
    historyModel.reset();
}

bool UndoHistory::addAction (std::shared_ptr<UndoableAction> action, bool perform)
{
    if (action == nullptr)
        return false;
    // Performed before either list is touched, so an action that fails leaves the history and its
    // redo actions as they were.
    if (perform && ! action->redo())
        return false;

    // Must come before the push: the redo records are located by the current number of undo
    // actions.
    clearRedoActions();

    undoActions.push_back (action);
    // The limit is at least 1, so the action dropped is never the one just added. Its record is
    // the first in the list.
    if (static_cast<int> (undoActions.size()) > maxEntries)
    {
        undoActions.pop_front();
        if (historyModel != nullptr)
            historyModel->removeListItem (0, nullptr);
    }

    if (historyModel != nullptr)
        addRecord (*action);
    updateState();
    return true;
}

bool UndoHistory::undo()
{
    if (undoActions.empty())
        return false;
    auto action = undoActions.back();
    undoActions.pop_back();
    action->undo();
    // Its record, the last undo record, is now the first redo record: it stays in place.
    redoActions.push_front (std::move (action));
    updateState();
    return true;
}

bool UndoHistory::redo()
{
    if (redoActions.empty())
        return false;
    auto action = redoActions.front();
    // The action leaves the redo list after it succeeds; on failure it stays next in line.
    if (! action->redo())
        return false;
    redoActions.pop_front();
    undoActions.push_back (std::move (action));
    updateState();
    return true;
}

void UndoHistory::clearRedoActions()
{
    const auto count = static_cast<int> (redoActions.size());
    if (count == 0)
        return;
    redoActions.clear();
    if (historyModel == nullptr)
        return;
    // The redo records follow the undo records; taken from the last one back, so that no
    // removal moves a record another one names.
    ModelTransaction transaction;
    const auto first = static_cast<int> (undoActions.size());
    // With 3 undo and 2 redo actions this removes record 4, then record 3.
    for (int index = first + count - 1; index >= first; --index)
        historyModel->removeListItem (index, &transaction);
    transaction.perform();
}

void UndoHistory::addRecord (UndoableAction& action)
{
    auto* factory = ModelFactory::getInstance();
    auto record = factory != nullptr ? factory->createModel (action.modelDefinitionFile) : nullptr;
    if (record == nullptr)
        return; // the action stays; only the mirror lacks its record
    action.writeToModel (record);
    // The action is already in the deque, so its index is the size less one: the third action gets
    // record 2.
    historyModel->addListItem (static_cast<int> (undoActions.size()) - 1, record, nullptr);
}

void UndoHistory::updateState()
{
    if (historyModel == nullptr)
        return;
    ModelTransaction transaction;
    // The three values are recorded first and committed together, so observers of the model are
    // not told between them.
    historyModel->set ("canUndo", ! undoActions.empty(), &transaction);
    historyModel->set ("canRedo", ! redoActions.empty(), &transaction);
    historyModel->set ("lastPerformedUuid", undoActions.empty() ? juce::String() : undoActions.back()->getUuidText(), &transaction);
    transaction.perform();
}
} // namespace velmo::mvc
