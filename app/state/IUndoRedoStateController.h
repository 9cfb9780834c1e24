#pragma once

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
/** Undo and redo on the unit, which keeps the history; the application knows only the depths. */
class IUndoRedoStateController
{
public:
    virtual ~IUndoRedoStateController() = default;

    virtual mvc::ModelNode* getUndoRedoModel() const = 0;
    virtual bool canUndo() const = 0;
    /** Sends one undo request when canUndo; answers whether it did. */
    virtual bool undo() = 0;
    virtual bool canRedo() const = 0;
    virtual bool redo() = 0;
};
} // namespace velmo::malvor::common
