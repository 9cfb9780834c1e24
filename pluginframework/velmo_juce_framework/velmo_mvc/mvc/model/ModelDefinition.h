#pragma once

#include "velmo_mvc/mvc/model/BehaviourDefinition.h"
#include "velmo_vlang/core/IdentifierHash.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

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

    juce::Identifier classKey;
    juce::String name;
    std::unordered_map<juce::Identifier, std::shared_ptr<PropertyDefinition>, velmo::vlang::IdentifierHash> properties;
    std::unordered_map<juce::Identifier, std::shared_ptr<ModelDefinition>, velmo::vlang::IdentifierHash> submodels;
    std::unordered_map<juce::Identifier, std::shared_ptr<BehaviourDefinition>, velmo::vlang::IdentifierHash> behaviours;
    std::unordered_set<juce::Identifier, velmo::vlang::IdentifierHash> tags;
    juce::String lockedToProperty;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelDefinition)
};
} // namespace velmo::mvc
