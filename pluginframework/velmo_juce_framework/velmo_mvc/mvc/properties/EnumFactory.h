#pragma once

#include "velmo_mvc/mvc/properties/EnumDefinition.h"
#include "velmo_mvc/mvc/properties/FactoryRegistrations.h"

namespace velmo::mvc
{
/** The process-wide registry of enumerations declared in code. An enumeration registered again
    replaces the earlier one; within one, the first constant of a name wins. */
class EnumFactory : public juce::DeletedAtShutdown
{
public:
    /** Declares an enumeration and the key of its value type. */
    class EnumInitializer
    {
    public:
        EnumInitializer (const juce::Identifier& enumName, const juce::Identifier& valueTypeKey);
    };

    /** Adds one constant to an enumeration declared before it. */
    class EnumValueInitializer
    {
    public:
        EnumValueInitializer (const juce::Identifier& enumName, const juce::Identifier& constantName, const EnumBase& constant);
    };

    ~EnumFactory() override;

    std::shared_ptr<EnumDefinition> getEnumDefinition (const juce::Identifier& enumName) const;

    /** The constant of a declared enumeration that a stored value stands for; the enumeration's
        empty constant (its name, void, -1) when the value is none of its constants. */
    static EnumBase constantForValue (const juce::Identifier& enumName, const juce::var& value);

    // getInstance: null while the factory is being built.
    JUCE_DECLARE_SINGLETON (EnumFactory, false)

private:
    EnumFactory();

    std::unordered_map<juce::Identifier, std::shared_ptr<EnumDefinition>, velmo::vlang::IdentifierHash> enums;

    JUCE_DECLARE_NON_COPYABLE (EnumFactory)
};
} // namespace velmo::mvc
