#pragma once

// What an observer asks for (ModelObserverSpec) and the registration a node stores from it
// (ModelObserver).
#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>

namespace velmo::mvc
{
/** What an observer wants to hear of a model node: which properties, at which of the six
    events around a change, and the callbacks to call. A plain value; registering it with a
    node stores a ModelObserver made from a copy. */
struct ModelObserverSpec
{
    /** The events around one change, in the order a transaction tells them. */
    enum Event : std::uint8_t
    {
        willChangeImmediate = 0, // at once, at the first change of the property in a transaction
        willChange = 1,          // deferred, before any value is committed
        willChangeLate = 2,
        didChangeImmediate = 3, // at once, right after the first commit of the property
        didChange = 4,          // deferred, after every value of the transaction is committed
        didChangeLate = 5       // what nearly every view observes
    };

    static constexpr int numEvents = 6;

    enum Kind : std::uint8_t
    {
        property = 0,   // stored under each of its property names
        collection = 1, // item notifications of a collection node
        dynamic = 2     // named sub-model notifications of a dynamic node
    };

    ModelObserverSpec() = default;

    ModelObserverSpec (const juce::String& propertyName, std::uint8_t eventToObserve, std::function<void()> callback)
        : propertyNames (propertyName), event (eventToObserve), onPropertyChanged (std::move (callback))
    {
    }

    ModelObserverSpec (const juce::StringArray& names, std::uint8_t eventToObserve, std::function<void()> callback)
        : propertyNames (names), event (eventToObserve), onPropertyChanged (std::move (callback))
    {
    }

    /** A collection observer. */
    ModelObserverSpec (std::uint8_t eventToObserve,
                       std::function<void (int)> itemAdded,
                       std::function<void (int)> itemRemoved,
                       std::function<void()> itemsChanged)
        : event (eventToObserve),
          onItemAdded (std::move (itemAdded)),
          onItemRemoved (std::move (itemRemoved)),
          onItemsChanged (std::move (itemsChanged)),
          kind (collection)
    {
    }

    /** A destroy observer: the callback runs when the node is destroyed. */
    explicit ModelObserverSpec (std::function<void()> onDestroy)
        : propertyNames ("_destroy"), event (didChangeLate), onPropertyChanged (std::move (onDestroy))
    {
    }

    /** A dynamic observer, told when named sub-models come and go. */
    static ModelObserverSpec forSubModels (std::uint8_t eventToObserve,
                                           std::function<void (const juce::String&)> added,
                                           std::function<void (const juce::String&)> removed)
    {
        ModelObserverSpec observerRequest;
        observerRequest.kind = dynamic;
        observerRequest.event = eventToObserve;
        observerRequest.onSubModelAdded = std::move (added);
        observerRequest.onSubModelRemoved = std::move (removed);
        return observerRequest;
    }

    juce::StringArray propertyNames;
    std::uint8_t event = didChangeLate;

    std::function<void()> onPropertyChanged;
    std::function<void (int)> onItemAdded;
    std::function<void (int)> onItemRemoved;
    std::function<void()> onItemsChanged;
    std::function<void (const juce::String&)> onSubModelAdded;
    std::function<void (const juce::String&)> onSubModelRemoved;

    std::uint8_t kind = property;
};

/** One registration as a node's observable stores it. Its id is its own address, so an id
    is unique among live observers (and may come back once the observer is gone). */
class ModelObserver
{
public:
    ModelObserver (const ModelObserverSpec& registered, unsigned long ownerTag)
        : request (registered), id (static_cast<unsigned long> (reinterpret_cast<std::uintptr_t> (this))), owner (ownerTag)
    {
    }

    ModelObserverSpec request;
    bool pending = false; // a deferred notification is due
    unsigned long id;
    unsigned long owner; // whoever registered it (a view controller's address, say); not used here

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelObserver)
};
} // namespace velmo::mvc
