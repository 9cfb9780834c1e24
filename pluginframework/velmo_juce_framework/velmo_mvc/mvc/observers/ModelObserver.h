#pragma once

#include "velmo_mvc/mvc/observers/ModelObserverSpec.h"

namespace velmo::mvc
{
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
