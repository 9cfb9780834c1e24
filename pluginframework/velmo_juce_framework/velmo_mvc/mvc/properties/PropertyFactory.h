#pragma once

#include "velmo_mvc/mvc/properties/FactoryRegistrations.h"
#include "velmo_vlang/core/IdentifierHash.h"
#include "velmo_mvc/mvc/properties/PropertyTypeBase.h"

#include <unordered_map>
#include <vector>

namespace velmo::mvc
{
/** The process-wide registry of property types by key (the tag of their property elements).
    Filled from registrations appended during static initialisation; the first one of a key wins. */
class PropertyFactory : public juce::DeletedAtShutdown
{
public:
    using Creator = std::shared_ptr<const PropertyTypeBase> (*)();

    /** A static registration object: appends one registration step; touches no factory. */
    class Initializer
    {
    public:
        Initializer (const juce::Identifier& key, Creator creator);
    };

    ~PropertyFactory() override;

    std::shared_ptr<const PropertyTypeBase> getPropertyType (const juce::Identifier& key) const;

    /** Reads one property element; an empty name means the caller skips the element. */
    PropertyBuildResult createPropertyDefinition (const juce::ValueTree& element);

    /** The registered keys, in no particular order. */
    juce::Array<juce::Identifier> getRegisteredKeys() const;

    // getInstance: null while the factory is being built.
    JUCE_DECLARE_SINGLETON (PropertyFactory, false)

private:
    PropertyFactory();

    std::unordered_map<juce::Identifier, std::shared_ptr<const PropertyTypeBase>, velmo::vlang::IdentifierHash> types;

    JUCE_DECLARE_NON_COPYABLE (PropertyFactory)
};

namespace PropertyTypeKeys
{
    inline const juce::Identifier boolProperty { "boolProperty" };
    inline const juce::Identifier intProperty { "intProperty" };
    inline const juce::Identifier doubleProperty { "doubleProperty" };
    inline const juce::Identifier stringProperty { "stringProperty" };
    inline const juce::Identifier enumProperty { "enumProperty" };
    inline const juce::Identifier timeProperty { "timeProperty" };
    inline const juce::Identifier indexPathProperty { "indexPathProperty" };
    inline const juce::Identifier modelProperty { "modelProperty" };
    inline const juce::Identifier varProperty { "varProperty" };
    inline const juce::Identifier memoryBlockProperty { "memoryBlockProperty" };
    /** Declares a property name without a definition. */
    inline const juce::Identifier virtualProperty { "virtualProperty" };
} // namespace PropertyTypeKeys
} // namespace velmo::mvc
