/*
 * Builds the properties of a localisation model from the XML file of its reference locale.
 * parseExtraData takes the locale list and file prefix from the model's document and then reads
 * that file, where translations become string properties and includes lead to further files. An
 * include without an id adds to the definition being filled; one with an id becomes a submodel of
 * the owner. The owner is passed through the whole recursion because it holds the reference
 * locale, the submodels and the list of files being read.
 */
#include "velmo_mvc_controllers/localisation/LocalisationModel.h"

#include "velmo_core/data/Resources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelKinds.h"
#include "velmo_mvc/mvc/properties/PropertyTypeEnum.h"
#include "velmo_mvc/mvc/properties/PropertyTypeString.h"

namespace velmo::mvc
{
static const ModelFactory::Initializer localisationModelInitializer {
    ModelKindKeys::localisationModel, &ModelFactory::createNodeOfKind<LocalisationModelNode, LocalisationModelDefinition>,
    &ModelFactory::createDefinitionOfKind<LocalisationModelDefinition>
};

namespace
{
    juce::ValueTree loadLocaleTree (const juce::String& fileName)
    {
        // Without resources the tree is invalid, which readLocaleTree turns down by its type
        // check.
        if (auto* resources = data::Resources::getInstance())
            return resources->loadValueTree (fileName, {});
        return {};
    }
} // namespace

void LocalisationModelDefinition::parseExtraData (juce::ValueTree document)
{
    referenceLocale = document["referenceLocale"].toString();

    juce::StringArray pieces;
    pieces.addTokens (document["locales"].toString(), ",", {});
    locales.clear();
    // "en, de" gives "en" and "de"; an empty attribute leaves the list empty.
    if (document["locales"].toString().isNotEmpty())
        for (const auto& piece : pieces)
            locales.push_back (piece.trim());

    std::vector<juce::var> values (locales.begin(), locales.end());
    if (auto localeId = PropertyTypeEnum::createDefinition (juce::var (referenceLocale), PropertyTypeKeys::stringProperty.toString(), values))
    {
        localeId->tags.insert (juce::Identifier ("settings"));
        setPropertyDefinition (juce::Identifier ("localeId"), std::move (localeId));
    }

    localeFilePrefix = document["localeFilePrefix"].toString();

    // A missing or damaged reference file leaves only "localeId"; not reported here.
    readReferenceFile (*this, *this, localeFileName (localeFilePrefix, referenceLocale));
}

bool LocalisationModelDefinition::readReferenceFile (LocalisationModelDefinition& owner, ModelDefinition& target,
                                                     const juce::String& fileName)
{
    // The list holds the chain of open files. If A includes B and B includes A, the second A is
    // found in [A, B] and refused.
    if (owner.filesBeingRead.contains (fileName))
    {
        VELMO_LOG_ERROR ("CYCLIC INCLUDE IN LOCALE XML " << fileName);
        return false;
    }

    owner.filesBeingRead.add (fileName);
    const auto read = readLocaleTree (owner, target, loadLocaleTree (fileName));
    // Removed again after reading, so a file may be included several times as long as it is not
    // inside itself.
    owner.filesBeingRead.removeString (fileName);
    return read;
}

// Only a wrong root type, which an unloaded tree also has, gives false. Unknown children are
// skipped, and a failed include does not make the including file fail.
bool LocalisationModelDefinition::readLocaleTree (LocalisationModelDefinition& owner, ModelDefinition& target,
                                                  const juce::ValueTree& tree)
{
    if (! tree.hasType (LocaleFileTags::locale))
        return false;

    for (const auto& child : tree)
    {
        if (child.hasType (LocaleFileTags::translation))
            addTranslation (target, child);
        else if (child.hasType (LocaleFileTags::include))
            addInclude (owner, target, child);
    }
    return true;
}

void LocalisationModelDefinition::addTranslation (ModelDefinition& target, const juce::ValueTree& element)
{
    // An Identifier cannot be made from empty text, so an element without an id is skipped; an
    // empty text is still passed on.
    const auto id = element[LocaleFileTags::id].toString();
    if (id.isEmpty())
        return;

    if (auto property = PropertyTypeString::createDefinition (element[LocaleFileTags::text].toString()))
        target.setPropertyDefinition (juce::Identifier (id), std::move (property));
}

void LocalisationModelDefinition::addInclude (LocalisationModelDefinition& owner, ModelDefinition& target,
                                              const juce::ValueTree& element)
{
    const auto id = element[LocaleFileTags::id].toString();
    const auto xmlPrefix = element[LocaleFileTags::xmlPrefix].toString();

    if (xmlPrefix.isEmpty())
        return;

    if (id.isEmpty())
    {
        // Here the included translations land in the same target as those of the including file.
        readReferenceFile (owner, target, localeFileName (xmlPrefix, owner.referenceLocale));
        return;
    }

    // Submodels go to the owner, not the target, so nesting is flattened: an include "menu" inside
    // the file of submodel "page" ends up beside "page". A repeated id replaces the earlier
    // submodel.
    if (auto included = createIncludeDefinition (owner, xmlPrefix))
        owner.submodels[juce::Identifier (id)] = std::move (included);
}

std::shared_ptr<ModelDefinition> LocalisationModelDefinition::createIncludeDefinition (LocalisationModelDefinition& owner,
                                                                                        const juce::String& xmlPrefix)
{
    auto* factory = ModelFactory::getInstance();
    auto included = factory != nullptr ? factory->createDefinition (ModelKindKeys::model) : nullptr;
    if (included == nullptr)
        return {};

    included->classKey = ModelKindKeys::model;
    included->name = ModelKindKeys::model.toString();

    // An unreadable or cyclic file gives null, and addInclude then adds no submodel for it.
    if (! readReferenceFile (owner, *included, localeFileName (xmlPrefix, owner.referenceLocale)))
        return {};
    return included;
}

LocalisationModelNode::LocalisationModelNode (std::shared_ptr<const ModelDefinition> modelDefinition)
    : ModelNode (std::move (modelDefinition))
{
}

juce::Identifier LocalisationModelNode::getTypeIdentifier() const
{
    return ModelKindKeys::localisationModel;
}

const LocalisationModelDefinition* LocalisationModelNode::getLocalisationDefinition() const
{
    // Gives null when the node was built with a definition of another kind.
    return dynamic_cast<const LocalisationModelDefinition*> (definition.get());
}
} // namespace velmo::mvc
