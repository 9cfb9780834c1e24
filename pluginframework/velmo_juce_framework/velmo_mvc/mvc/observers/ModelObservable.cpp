/*
 * Registers model observers by event and by property, collection or dynamic kind, and runs the
 * callbacks for property changes and destruction. The lists own the observers, and one observer
 * watching several properties sits in several lists with a single id and pending flag. A change is
 * reported at once, or in two steps: observers are marked pending, then a later pass calls those
 * still marked and clears the mark. Unlinking leaves empty lists in the maps, so look-ups test for
 * both a missing and an empty list.
 */
#include "velmo_mvc/mvc/observers/ModelObservable.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/IdentifierCache.h"
#include "velmo_mvc/mvc/observers/ObserverCallbacks.h"

namespace velmo::mvc
{
void logObserverFailure (const char* what) noexcept
{
    // Logging may itself throw, for example while building the text; an exception leaving this
    // noexcept function would end the program, so it is dropped.
    try
    {
        VELMO_LOG_ERROR ("MODEL OBSERVER THREW AN EXCEPTION: " << what);
    }
    catch (...)
    {
    }
}

namespace
{
    /** Removes every observer of the list the predicate holds for. */
    template <typename Matches>
    void unlinkMatching (ModelObservable::ObserverList& list, const Matches& predicate)
    {
        for (auto it = list.begin(); it != list.end();)
        {
            if (predicate (*it))
                it = list.erase (it);
            else
                ++it;
        }
    }

    /** Observer snapshots stay on the stack for the usual handful of observers. */
    class Snapshot
    {
    public:
        explicit Snapshot (const ModelObservable::ObserverList& list)
        {
            // The total decides the storage once: four observers fit the inline slots, while five
            // all go to the vector and are never split between both.
            count = list.size();
            if (count > inlineCapacity)
                overflow.reserve (count);
            size_t i = 0;
            for (auto& observer : list)
            {
                if (count > inlineCapacity)
                    overflow.emplace_back (observer);
                else
                    inlineSlots[i++] = observer;
            }
        }

        size_t size() const noexcept { return count; }
        std::weak_ptr<ModelObserver>& operator[] (size_t i) { return count > inlineCapacity ? overflow[i] : inlineSlots[i]; }

    private:
        static constexpr size_t inlineCapacity = 4;
        size_t count = 0;
        std::array<std::weak_ptr<ModelObserver>, inlineCapacity> inlineSlots;
        std::vector<std::weak_ptr<ModelObserver>> overflow;
    };
} // namespace

ModelObservable::ModelObservable()
{
    for (auto& map : propertyObservers)
        map.max_load_factor (1.0f);
}

ModelObservable::~ModelObservable() = default;

unsigned long ModelObservable::addObserver (const ModelObserverSpec& observerRequest, unsigned long owner)
{
    // Checked before anything is made, so a bad event stores nothing.
    auto& propertyMap = propertyObservers.at (observerRequest.event);

    // Watching no property is watching nothing: 0 tells the caller nothing was registered.
    if (observerRequest.kind == ModelObserverSpec::property && observerRequest.propertyNames.isEmpty())
        return 0;

    // One object is shared by every list it joins, so one id removes it everywhere and marking it
    // pending through one property marks it for all.
    auto observer = std::make_shared<ModelObserver> (observerRequest, owner);

    if (observerRequest.kind == ModelObserverSpec::collection)
        collectionObservers.at (observerRequest.event).push_back (observer);
    else if (observerRequest.kind == ModelObserverSpec::dynamic)
        dynamicObservers.at (observerRequest.event).push_back (observer);
    else
        for (auto& name : observerRequest.propertyNames)
            propertyMap[IdentifierCache::get (name)].push_back (observer);

    return observer->id;
}

std::vector<unsigned long> ModelObservable::addObservers (const std::vector<ModelObserverSpec>& requests, unsigned long owner)
{
    std::vector<unsigned long> ids;
    ids.reserve (requests.size());
    for (auto& observerRequest : requests)
        ids.push_back (addObserver (observerRequest, owner));
    return ids;
}

namespace
{
    template <typename Matches>
    void unlinkMatchingEverywhere (ModelObservable& observable, const Matches& predicate)
    {
        for (int event = 0; event < ModelObserverSpec::numEvents; ++event)
        {
            // Lists may end up empty but their names stay, so the map itself is not changed while
            // it is walked.
            for (auto& [name, list] : observable.propertyObservers[(size_t) event])
                unlinkMatching (list, predicate);
            unlinkMatching (observable.collectionObservers[(size_t) event], predicate);
            unlinkMatching (observable.dynamicObservers[(size_t) event], predicate);
        }
    }
} // namespace

void ModelObservable::removeObserver (unsigned long id)
{
    // 0 is what addObserver returns when nothing was registered, so there is nothing to search
    // for.
    if (id == 0)
        return;
    // Compared in place: a node with many observers is asked this once per observer.
    unlinkMatchingEverywhere (*this, [id] (const std::shared_ptr<ModelObserver>& observer) { return observer->id == id; });
}

void ModelObservable::removeObserversIf (const Predicate& predicate)
{
    unlinkMatchingEverywhere (*this, predicate);
}

unsigned long ModelObservable::addDestroyObserver (const ModelObserverSpec& observerRequest, unsigned long owner)
{
    // The event and kind of the request are not looked at: destroy observers have their own list,
    // which removeObserver does not search.
    auto observer = std::make_shared<ModelObserver> (observerRequest, owner);
    destroyObservers.push_back (observer);
    return observer->id;
}

void ModelObservable::removeDestroyObserver (unsigned long id)
{
    for (auto it = destroyObservers.begin(); it != destroyObservers.end(); ++it)
    {
        if ((*it)->id == id)
        {
            destroyObservers.erase (it);
            return;
        }
    }
}

void ModelObservable::deliver (const juce::Identifier& property, std::uint8_t event, bool pendingOnly)
{
    auto& map = propertyObservers.at (event);
    auto found = map.find (property);
    if (found == map.end() || found->second.empty())
        return;

    // Callbacks may change the lists or the map, so neither is touched after this copy. It holds
    // weak references, so an observer unlinked before its turn can expire and be passed over.
    Snapshot snapshot (found->second);

    // Last registered is told first.
    for (size_t i = snapshot.size(); i-- > 0;)
    {
        auto observer = snapshot[i].lock();
        if (observer == nullptr || (pendingOnly && ! observer->pending))
            continue;

        // Cleared before the callback, so a mark set during the call survives for a later pass.
        // With properties A and B both marked for one observer, the pass for A calls it and the
        // pass for B skips it.
        observer->pending = false;
        if (auto callback = observer->request.onPropertyChanged)
            callObserver (callback);
    }
}

void ModelObservable::notifyPropertyObservers (const juce::Identifier& property, std::uint8_t event)
{
    // An observer is called whether marked or not, and its mark is cleared, so a later pending
    // pass does not repeat the call.
    deliver (property, event, false);
}

void ModelObservable::notifyPendingPropertyObservers (const juce::Identifier& property, std::uint8_t event)
{
    deliver (property, event, true);
}

void ModelObservable::markPropertyObserversPending (const juce::Identifier& property, std::uint8_t event)
{
    auto& map = propertyObservers.at (event);
    if (auto found = map.find (property); found != map.end())
        for (auto& observer : found->second)
            observer->pending = true;
}

bool ModelObservable::hasPropertyObservers (const juce::Identifier& property, std::uint8_t firstEvent, std::uint8_t lastEvent) const noexcept
{
    // Both ends are included: 1 to 2 checks events 1 and 2. The numEvents test keeps the index in
    // range, and a first event above the last gives false.
    for (auto event = firstEvent; event <= lastEvent && event < ModelObserverSpec::numEvents; ++event)
    {
        const auto& byProperty = propertyObservers[event];
        if (! byProperty.empty())
            if (auto found = byProperty.find (property); found != byProperty.end() && ! found->second.empty())
                return true;
    }
    return false;
}

void ModelObservable::notifyDestroyObservers()
{
    for (auto& observer : destroyObservers)
        if (auto callback = observer->request.onPropertyChanged)
            callObserver (callback);
}
} // namespace velmo::mvc
