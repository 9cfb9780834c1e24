#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common::IrUtils
{
/** A user IR of the library is named by its key, which starts with "CIR_"; any other text
    names a factory IR, and an empty one none. */
inline bool isUserIrKey (const juce::String& text)
{
    return text.startsWith ("CIR_");
}

/** How an impulse-response list asks its owner which IR to show as selected and which as
    auditioned, and tells it of a pick. An item is an IR node of the library (or, in the
    favourites and recents, the reference node that points at one) with a "key" and a
    "name". The owner outlives the list that calls it. Message thread. */
class BrowserStateSource
{
public:
    virtual ~BrowserStateSource() = default;

    /** The item is the IR being tried. */
    virtual bool isItemAuditioned (std::shared_ptr<velmo::mvc::ModelNode> item)
    {
        (void) item;
        return false;
    }
    /** The item shows as selected. */
    virtual bool isItemSelected (std::shared_ptr<velmo::mvc::ModelNode> item)
    {
        (void) item;
        return false;
    }
    /** The user picked the item: confirmed on a double click, else tried. */
    virtual void irSelected (std::shared_ptr<velmo::mvc::ModelNode> item, bool confirmed)
    {
        (void) item;
        (void) confirmed;
    }
};
} // namespace velmo::malvor::common::IrUtils
