/*
 * Wraps what a cell drag carries in a reference-counted object inside a juce::var, gets it back
 * with a cast, and flags a started drag in the main model.
 */
#include "app/ui/directory/DirectoryDragAndDropData.h"

#include "app/state/MainStateController.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::malvor::common
{
DirectoryDragAndDropData::DirectoryDragAndDropData (std::shared_ptr<velmo::mvc::ModelNode> itemToDrag, const juce::String& textToShow,
                                                    bool isMultiDrag, std::shared_ptr<velmo::mvc::ModelNode> folder)
    : item (std::move (itemToDrag)), sourceFolder (std::move (folder)), text (textToShow), multiDrag (isMultiDrag ? 1 : 0)
{
}

DirectoryDragAndDropData::~DirectoryDragAndDropData()
{
    text = {};
    sourceFolder.reset();
    item.reset();
}

juce::var DirectoryDragAndDropData::create (std::shared_ptr<velmo::mvc::ModelNode> item, const juce::String& text, bool multiDrag,
                                            std::shared_ptr<velmo::mvc::ModelNode> sourceFolder)
{
    // The var takes a reference on the new object, so the payload is deleted once the last
    // reference to it goes.
    return juce::var (new DirectoryDragAndDropData (std::move (item), text, multiDrag, std::move (sourceFolder)));
}

DirectoryDragAndDropData* DirectoryDragAndDropData::fromVar (const juce::var& description)
{
    // A var without an object gives null, and the cast turns an object of another type into null
    // too.
    return dynamic_cast<DirectoryDragAndDropData*> (description.getObject());
}

void setDragAndDropActive()
{
    auto* main = getMainStateController();
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    // A model that lacks the property is left unchanged.
    if (model != nullptr && model->hasProperty ("dragAndDropActive"))
        model->set<bool> ("dragAndDropActive", true);
}
} // namespace velmo::malvor::common
