#pragma once

#include "velmo_mvc/mvc/observers/ModelObserver.h"

#include <array>
#include <list>
#include <memory>
#include "velmo_vlang/core/IdentifierHash.h"

#include <unordered_map>
#include <vector>

namespace velmo::mvc
{
/** The observers of one model node, by event. Deliveries work on a snapshot of weak
    references, so an observer removed during a delivery is skipped and one added during it
    is not told in it. Message thread only. */
class ModelObservable : public std::enable_shared_from_this<ModelObservable>
{
public:
    using ObserverList = std::list<std::shared_ptr<ModelObserver>>;
    using Predicate = std::function<bool (const std::shared_ptr<ModelObserver>&)>;

    ModelObservable();
    ~ModelObservable();

    /** Stores an observer made from the ModelObserverSpec and returns its id. An event above 5 throws
        std::out_of_range and stores nothing; a property observer without names is stored
        nowhere and gets the id 0. */
    unsigned long addObserver (const ModelObserverSpec& observerRequest, unsigned long owner);
    std::vector<unsigned long> addObservers (const std::vector<ModelObserverSpec>& requests, unsigned long owner);

    void removeObserver (unsigned long id);
    /** Removes every stored observer the predicate holds for, from every list of every event. */
    void removeObserversIf (const Predicate& predicate);

    unsigned long addDestroyObserver (const ModelObserverSpec& observerRequest, unsigned long owner);
    /** Unlinks the destroy observer of that id; nothing when there is none. */
    void removeDestroyObserver (unsigned long id);

    void notifyPropertyObservers (const juce::Identifier& property, std::uint8_t event);
    void markPropertyObserversPending (const juce::Identifier& property, std::uint8_t event);
    void notifyPendingPropertyObservers (const juce::Identifier& property, std::uint8_t event);
    void notifyDestroyObservers();

    /** Whether the property has an observer at any event from first to last. */
    bool hasPropertyObservers (const juce::Identifier& property, std::uint8_t firstEvent, std::uint8_t lastEvent) const noexcept;

    std::array<std::unordered_map<juce::Identifier, ObserverList, velmo::vlang::IdentifierHash>, ModelObserverSpec::numEvents> propertyObservers;
    std::array<ObserverList, ModelObserverSpec::numEvents> collectionObservers;
    std::array<ObserverList, ModelObserverSpec::numEvents> dynamicObservers;
    ObserverList destroyObservers;

private:
    void deliver (const juce::Identifier& property, std::uint8_t event, bool pendingOnly);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelObservable)
};
} // namespace velmo::mvc
