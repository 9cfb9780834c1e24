/*
 * Holds the properties, tags and behaviours that a kind of model declares, and turns the
 * properties into ordered slots. addPropertyDefinition builds a definition from an element, checks
 * it against the one already held and stores it through setPropertyDefinition, which raises a
 * change count. getPropertySlots compares that count with the one of its last table and builds a
 * new table when they differ.
 */
#include "velmo_mvc/mvc/model/ModelDefinition.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/properties/PropertyFactory.h"

namespace velmo::mvc
{
std::shared_ptr<BehaviourDefinition> BehaviourDefinition::create (const juce::ValueTree& element, const juce::String& identifier)
{
    auto behaviour = std::make_shared<BehaviourDefinition>();
    behaviour->id = identifier;
    const auto text = element.getProperty ("__text").toString();
    behaviour->code = text.isNotEmpty() ? text : element.getProperty ("code").toString();
    return behaviour;
}

ModelDefinition::ModelDefinition()
{
    properties.max_load_factor (1.0f);
    submodels.max_load_factor (1.0f);
    behaviours.max_load_factor (1.0f);
    tags.max_load_factor (1.0f);
}

ModelDefinition::~ModelDefinition() = default;

void ModelDefinition::parseExtraData (juce::ValueTree) {}

bool ModelDefinition::addPropertyDefinition (const juce::ValueTree& element)
{
    // Without a factory the result keeps its default null name and is reported as a failure below.
    PropertyBuildResult built;
    if (auto* factory = PropertyFactory::getInstance())
        built = factory->createPropertyDefinition (element);

    auto& [propertyName, definition] = built;
    if (propertyName.isNull())
    {
        VELMO_LOG_ERROR ("COULD NOT BUILD PROPERTY DEF" << propertyName.toString() << " IN MODEL DEF " << name);
        return false;
    }

    // A final definition stays in place and the call returns false; a name held with a null
    // definition can still be replaced.
    if (auto held = properties.find (propertyName); held != properties.end() && held->second != nullptr)
    {
        if (static_cast<bool> (held->second->getAttribute (PropertyAttributes::final)))
        {
            VELMO_LOG_ERROR ("MODEL DEF " << name << " IS ATTEMPTING TO OVERRIDE " << propertyName.toString()
                                          << " WHICH WAS EXPLICITLY MARKED FINAL");
            return false;
        }
    }

    if (definition != nullptr)
    {
        // Copies the model's tags as they are now, so tags added to the model later do not reach
        // this property. A definition with its own tags gets none of them.
        if (! definition->hasOwnTags)
            for (auto& tag : tags)
                definition->tags.insert (tag);
        if (lockedToProperty.isNotEmpty())
            definition->attributes.set (PropertyAttributes::lockedToProperty, lockedToProperty);
    }

    setPropertyDefinition (propertyName, std::move (definition));
    return true;
}

void ModelDefinition::setPropertyDefinition (const juce::Identifier& propertyName, std::shared_ptr<PropertyDefinition> definition)
{
    // Only a new name is appended, so an override keeps its first position: declaring a, b, then a
    // again leaves the order a, b.
    if (properties.find (propertyName) == properties.end())
        declarationOrder.push_back (propertyName);
    properties[propertyName] = std::move (definition);
    changeCount.fetch_add (1, std::memory_order_release);
}

const PropertySlots& ModelDefinition::getPropertySlots() const
{
    // The size comparison also notices entries added to or removed from properties without passing
    // through setPropertyDefinition.
    const auto isCurrent = [this] (const PropertySlots* slots) {
        if (slots == nullptr || (size_t) slots->size() != properties.size())
            return false;
        return slotsChangeCount == changeCount.load (std::memory_order_acquire);
    };

    const std::lock_guard<std::mutex> lock (slotsLock);
    if (const auto* slots = currentSlots; isCurrent (slots))
        return *slots;

    std::vector<PropertySlots::Slot> ordered;
    ordered.reserve (properties.size());
    std::unordered_set<juce::Identifier, velmo::vlang::IdentifierHash> placed;
    for (const auto& name : declarationOrder)
        if (auto found = properties.find (name); found != properties.end() && placed.insert (name).second)
            ordered.push_back ({ name, {}, found->second });
    // Names missing from declarationOrder come last, in the map's own order, which is unspecified.
    for (const auto& [name, definition] : properties)
        if (placed.insert (name).second)
            ordered.push_back ({ name, {}, definition });

    // Earlier tables stay in madeSlots, so references already handed out remain valid after a
    // rebuild.
    madeSlots.push_back (std::make_unique<const PropertySlots> (std::move (ordered)));
    slotsChangeCount = changeCount.load (std::memory_order_acquire);
    currentSlots = madeSlots.back().get();
    return *madeSlots.back();
}

bool ModelDefinition::hasProperty (const juce::Identifier& propertyName) const
{
    return properties.find (propertyName) != properties.end();
}

// Null means either an undeclared name or one declared without a definition; hasProperty tells
// them apart.
std::shared_ptr<PropertyDefinition> ModelDefinition::getPropertyDefinition (const juce::Identifier& propertyName) const
{
    if (auto found = properties.find (propertyName); found != properties.end())
        return found->second;
    return {};
}

// A null tag matches every definition. Otherwise one tagged property is enough, even when the
// model itself lacks the tag.
bool ModelDefinition::hasTag (const juce::Identifier& tag) const
{
    if (tag.isNull() || tags.count (tag) > 0)
        return true;
    for (auto& [propertyName, definition] : properties)
        if (definition != nullptr && definition->hasTag (tag))
            return true;
    return false;
}
} // namespace velmo::mvc
