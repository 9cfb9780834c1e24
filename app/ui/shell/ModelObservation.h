#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace velmo::malvor::common
{
/** What a view controller asks to hear of one model node: the properties and the event
    to hear them at (ModelObserverSpec::Event; the shell's screens use 5, after the change)
    with the callback, and the node-level callbacks of a collection node. */
struct ModelObservation
{
    std::shared_ptr<velmo::mvc::ModelNode> node;
    juce::StringArray propertyNames;
    std::optional<std::uint8_t> eventMask;
    std::function<void()> onPropertyChanged;

    std::function<void (int)> onItemAdded;
    std::function<void (int)> onItemRemoved;
    std::function<void()> onItemsChanged;

    bool hasNodeCallbacks() const { return onItemAdded || onItemRemoved || onItemsChanged; }
};
} // namespace velmo::malvor::common
