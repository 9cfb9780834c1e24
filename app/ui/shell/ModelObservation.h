#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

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

    /** The properties of the node heard after each change (event 5), with the callback. */
    static ModelObservation ofProperties (velmo::mvc::ModelNode& node, const juce::StringArray& names, std::function<void()> callback)
    {
        ModelObservation observation;
        observation.node = node.shared_from_this();
        observation.propertyNames = names;
        observation.eventMask = velmo::mvc::ModelObserverSpec::didChangeLate;
        observation.onPropertyChanged = std::move (callback);
        return observation;
    }
};
} // namespace velmo::malvor::common
