#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"

#include <vector>

namespace velmo::mvc
{
/** The definition of the "localisationModel" kind: the offered locales, the reference locale
    and the prefix of the locale file names. Reading it declares "localeId" and one string
    property per text of the reference locale's files (a named include becomes a sub-model of
    its own), each defaulting to its reference text. */
class LocalisationModelDefinition : public ModelDefinition
{
public:
    LocalisationModelDefinition() = default;
    ~LocalisationModelDefinition() override = default;

    void parseExtraData (juce::ValueTree document) override;

    /** Reads one locale tree into target; owner is the top-level definition. False unless
        the tree is a "locale" document. */
    static bool readLocaleTree (LocalisationModelDefinition& owner, ModelDefinition& target, const juce::ValueTree& tree);
    static void addTranslation (ModelDefinition& target, const juce::ValueTree& element);
    static void addInclude (LocalisationModelDefinition& owner, ModelDefinition& target, const juce::ValueTree& element);
    static std::shared_ptr<ModelDefinition> createIncludeDefinition (LocalisationModelDefinition& owner, const juce::String& xmlPrefix);

    juce::String localeFilePrefix;
    std::vector<juce::String> locales;
    juce::String referenceLocale;

private:
    /** Reads the named reference file into target unless it is already being read (an
        include cycle, reported once per repeat). False when it is no locale file. */
    static bool readReferenceFile (LocalisationModelDefinition& owner, ModelDefinition& target, const juce::String& fileName);

    // The reference files open while the definition is read, innermost last.
    juce::StringArray filesBeingRead;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LocalisationModelDefinition)
};

/** The node that holds the interface texts; found among the root's sub-models by its type. */
class LocalisationModelNode : public ModelNode
{
public:
    explicit LocalisationModelNode (std::shared_ptr<const ModelDefinition> modelDefinition);
    ~LocalisationModelNode() override = default;

    juce::Identifier getTypeIdentifier() const override;

    /** The node's definition as the localisation kind's (never null for a node the factory made). */
    const LocalisationModelDefinition* getLocalisationDefinition() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LocalisationModelNode)
};

namespace LocaleFileTags
{
    inline const juce::Identifier locale { "locale" };
    inline const juce::Identifier translation { "translation" };
    inline const juce::Identifier include { "include" };
    inline const juce::Identifier id { "id" };
    inline const juce::Identifier text { "text" };
    inline const juce::Identifier xmlPrefix { "xmlPrefix" };
} // namespace LocaleFileTags

/** The file name of a locale's file: prefix + locale + ".xml". */
inline juce::String localeFileName (const juce::String& prefix, const juce::String& locale)
{
    return prefix + locale + ".xml";
}
} // namespace velmo::mvc
