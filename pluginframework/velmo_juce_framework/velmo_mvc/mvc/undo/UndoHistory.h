#pragma once

#include "velmo_mvc/mvc/undo/UndoableAction.h"

#include <deque>
#include <memory>

namespace velmo::mvc
{
class ListModelNode;

/** The performed actions, up to maxEntries, and the undone ones. With a history model its
    list mirrors the kept actions (undo records oldest first, then the redo records, the
    most recently undone first) and its "canUndo", "canRedo" and "lastPerformedUuid" follow
    the lists. Message thread only. */
class UndoHistory
{
public:
    /** maxEntries below 1 counts as 1; the history model may be empty. */
    UndoHistory (int maxEntries, std::shared_ptr<ListModelNode> historyModel);
    ~UndoHistory();

    /** Performs the action first when perform is set; false for an empty action or one that
        performed nothing. Empties the redo list and drops the oldest action beyond the
        limit. */
    bool addAction (std::shared_ptr<UndoableAction> action, bool perform);

    /** Reverts the newest performed action and keeps it for redo; false when there is none. */
    bool undo();
    /** Performs the most recently undone action again; false when there is none or it
        performed nothing. */
    bool redo();

    int getMaxEntries() const noexcept { return maxEntries; }
    const std::deque<std::shared_ptr<UndoableAction>>& getUndoActions() const noexcept { return undoActions; }
    /** Most recently undone first. */
    const std::deque<std::shared_ptr<UndoableAction>>& getRedoActions() const noexcept { return redoActions; }
    std::shared_ptr<ListModelNode> getHistoryModel() const { return historyModel; }

    /** The record documents embedded with the program. */
    static inline const juce::String historyModelFile { "undoHistoryModel.xml" };

private:
    void clearRedoActions();
    void addRecord (UndoableAction& action);
    void updateState();

    int maxEntries;
    std::shared_ptr<ListModelNode> historyModel;
    std::deque<std::shared_ptr<UndoableAction>> redoActions;
    std::deque<std::shared_ptr<UndoableAction>> undoActions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UndoHistory)
};
} // namespace velmo::mvc
