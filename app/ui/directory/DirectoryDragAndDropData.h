#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
/** What travels with a drag of library cells: the item the drag started on, the folder the
    section showed (may be empty), the text the drag image shows (the item's name, or the
    count and kind of a multi-item drag) and whether the drag carries the whole selection.
    The dragged items themselves wait on the section's clipboard. Held in a juce::var;
    readers recognise it by casting the var's object (fromVar). Message thread. */
class DirectoryDragAndDropData : public juce::ReferenceCountedObject
{
public:
    DirectoryDragAndDropData (std::shared_ptr<velmo::mvc::ModelNode> item, const juce::String& text, bool multiDrag,
                              std::shared_ptr<velmo::mvc::ModelNode> sourceFolder);
    ~DirectoryDragAndDropData() override;

    /** A new payload wrapped in the var a cell's drag description answers. */
    static juce::var create (std::shared_ptr<velmo::mvc::ModelNode> item, const juce::String& text, bool multiDrag,
                             std::shared_ptr<velmo::mvc::ModelNode> sourceFolder);
    /** The payload a drag description holds; null for any other. */
    static DirectoryDragAndDropData* fromVar (const juce::var& description);

    std::shared_ptr<velmo::mvc::ModelNode> item;
    std::shared_ptr<velmo::mvc::ModelNode> sourceFolder;
    juce::String text;
    int multiDrag = 0;

private:
    JUCE_LEAK_DETECTOR (DirectoryDragAndDropData)
};

/** A library or grid drag started: with a unit's state present, the main model's
    "dragAndDropActive" becomes true; otherwise nothing changes. */
void setDragAndDropActive();
} // namespace velmo::malvor::common
