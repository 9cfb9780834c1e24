#pragma once

#include "velmo_mvc/mvc/model/BehaviourDefinition.h"
#include "velmo_vlang/core/IdentifierHash.h"
#include "velmo_mvc/mvc/model/PropertySlots.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace velmo::mvc
{
/** The parsed form of one modelDefinition document: the node kind to build, the properties,
    the named sub-models, tags, lock and behaviours. Complete once the model factory returns
    it, then shared read-only by every node built from it. */
class ModelDefinition
{
public:
    ModelDefinition();
    virtual ~ModelDefinition();

    /** Called once at the end of reading with the whole document, for a kind's own
        attributes and children. */
    virtual void parseExtraData (juce::ValueTree document);

    /** Reads one property element. False (with an ERROR line) when the element gives no
        name or would replace a property marked final. */
    bool addPropertyDefinition (const juce::ValueTree& element);

    bool hasProperty (const juce::Identifier& propertyName) const;
    std::shared_ptr<PropertyDefinition> getPropertyDefinition (const juce::Identifier& propertyName) const;
    /** True for the empty tag, a model tag, or a tag of any property. */
    bool hasTag (const juce::Identifier& tag) const;

    /** Puts a property in the table, after the ones declared before it (a name declared again
        keeps its place). Writing the table directly works too; such names come after the
        declared ones, in the table's order. */
    void setPropertyDefinition (const juce::Identifier& propertyName, std::shared_ptr<PropertyDefinition> definition);

    /** The properties in slot order, made from the table when a node first asks and made again
        when the table has changed since: nodes already made keep the slots they were made with. */
    const PropertySlots& getPropertySlots() const;

    juce::Identifier classKey;
    juce::String name;
    std::unordered_map<juce::Identifier, std::shared_ptr<PropertyDefinition>, velmo::vlang::IdentifierHash> properties;
    std::unordered_map<juce::Identifier, std::shared_ptr<ModelDefinition>, velmo::vlang::IdentifierHash> submodels;
    std::unordered_map<juce::Identifier, std::shared_ptr<BehaviourDefinition>, velmo::vlang::IdentifierHash> behaviours;
    std::unordered_set<juce::Identifier, velmo::vlang::IdentifierHash> tags;
    juce::String lockedToProperty;

private:
    /** The names in the order they were declared. */
    std::vector<juce::Identifier> declarationOrder;
    mutable std::mutex slotsLock;
    mutable const PropertySlots* currentSlots = nullptr;
    /** Every slot table made, so that nodes made from an earlier one can keep using it. */
    mutable std::vector<std::unique_ptr<const PropertySlots>> madeSlots;
    mutable std::atomic<std::uint32_t> changeCount { 0 };
    mutable std::uint32_t slotsChangeCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelDefinition)
};
} // namespace velmo::mvc
