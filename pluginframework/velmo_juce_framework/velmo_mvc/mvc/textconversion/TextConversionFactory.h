#pragma once

#include "velmo_mvc/mvc/properties/FactoryRegistrations.h"
#include "velmo_vlang/core/IdentifierHash.h"
#include "velmo_mvc/mvc/textconversion/TextConversionBase.h"

#include <juce_data_structures/juce_data_structures.h>

#include <unordered_map>

namespace velmo::mvc
{
/** Makes text conversions by key, and keeps one shared initialised instance per key for
    conversions by key alone (VLang's valueToText and textToValue). Filled from registrations
    appended during static initialisation; the first creator of a key wins. */
class TextConversionFactory : public juce::DeletedAtShutdown
{
public:
    using Creator = std::shared_ptr<TextConversionBase> (*)();

    /** A static registration object: appends one registration step; touches no factory. */
    class Initializer
    {
    public:
        Initializer (const juce::Identifier& key, Creator creator);
    };

    ~TextConversionFactory() override;

    void registerType (const juce::Identifier& key, Creator creator);

    /** A new conversion for the definition (which may be null); empty for an unregistered key. */
    std::shared_ptr<TextConversionBase> createConversion (const juce::Identifier& key,
                                                          const PropertyDefinition* definition,
                                                          bool fullPrecision) const;
    /** The same from a "textConversion" element, with its settings and optional curve. */
    std::shared_ptr<TextConversionBase> createConversionFromTree (const juce::ValueTree& element,
                                                                  const PropertyDefinition* definition,
                                                                  bool fullPrecision) const;

    /** Through the key's shared instance, without a definition; empty text / void without one. */
    juce::String convertToText (const juce::Identifier& key, const juce::var& value) const;
    juce::var convertFromText (const juce::Identifier& key, const juce::String& text) const;

    std::shared_ptr<TextConversionBase> getDefaultInstance (const juce::Identifier& key) const;
    juce::Array<juce::Identifier> getRegisteredKeys() const;

    // getInstance: null while the factory is being built.
    JUCE_DECLARE_SINGLETON (TextConversionFactory, false)

private:
    TextConversionFactory();

    /** A fresh conversion from the creator registered under key; null for none. */
    std::shared_ptr<TextConversionBase> createRegistered (const juce::Identifier& key) const;

    std::unordered_map<juce::Identifier, std::function<std::shared_ptr<TextConversionBase>()>, velmo::vlang::IdentifierHash> creators;
    std::unordered_map<juce::Identifier, std::shared_ptr<TextConversionBase>, velmo::vlang::IdentifierHash> defaultInstances;

    JUCE_DECLARE_NON_COPYABLE (TextConversionFactory)
};
} // namespace velmo::mvc
