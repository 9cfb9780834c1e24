/*
 * Loads the texts of the current locale into the localisation node, and loads them again whenever
 * "localeId" changes. The constructor finds the node, prepares what code blocks need and runs the
 * first reload. A reload drops the old bindings and table, walks the locale file and its includes,
 * then performs the recorded changes together. A text with code blocks stays alive as a binding
 * that keeps writing to its property; a plain text is written once and entered in the translation
 * table. Bindings are given a raw pointer to the interpreter, and the interpreter one to the
 * environment, so teardown must follow that order.
 */
#include "velmo_mvc_controllers/localisation/LocalisationService.h"

#include "velmo_core/data/Resources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelKinds.h"
#include "velmo_mvc/mvc/vlang/DynamicBinding.h"

namespace velmo::mvc
{
// Does not call the base method, so neither side of the assignment is evaluated.
bool vlang::LocaleTextInterpreter::evaluateAssignment (velmo::vlang::ASTExprBinary& node, velmo::vlang::Value&)
{
    addError (node, "Translated texts may not assign values!");
    return false;
}

LocalisationService::LocalisationService (std::shared_ptr<ModelNode> rootModel, const juce::String& modelPath)
{
    translations.max_load_factor (1.0f);

    if (rootModel == nullptr)
        return;

    // A path that leads to a node of another type gives null from the cast, and the service then
    // stays idle as if nothing had been found.
    localisationModel = modelPath.isNotEmpty() ? std::dynamic_pointer_cast<LocalisationModelNode> (rootModel->findSubModel (modelPath))
                                               : findLocalisationModel (rootModel);
    if (localisationModel == nullptr)
        return;

    environment = std::make_unique<vlang::MVCVarEnvironment> (rootModel.get());
    interpreter = std::make_unique<vlang::LocaleTextInterpreter> (environment.get());
    // The callback holds a bare this, so the destructor has to remove the observer.
    observerId = localisationModel->addObserver (ModelObserverSpec ("localeId", ModelObserverSpec::didChange, [this] { reload(); }));
    reload();
}

LocalisationService::~LocalisationService()
{
    // Goes first, so that no locale change can start a reload on members that are being torn down.
    if (localisationModel != nullptr)
        localisationModel->removeObserver (observerId);

    translations.clear();
    destroyBindings();
    interpreter.reset();
    environment.reset();
    localisationModel.reset();
}

std::shared_ptr<LocalisationModelNode> LocalisationService::findLocalisationModel (const std::shared_ptr<ModelNode>& node)
{
    if (node == nullptr)
        return {};

    // The sub-model map is unordered: ask in name order so the same tree always gives the same node.
    std::vector<std::pair<juce::String, std::shared_ptr<ModelNode>>> named;
    for (const auto& [name, subModel] : node->subModels)
        named.emplace_back (name.toString(), subModel);
    std::sort (named.begin(), named.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });

    for (const auto& entry : named)
        if (entry.second != nullptr && entry.second->getTypeIdentifier() == ModelKindKeys::localisationModel)
            return std::dynamic_pointer_cast<LocalisationModelNode> (entry.second);
    return {};
}

void LocalisationService::destroyBindings()
{
    // Newest first; clear() would leave the order unspecified.
    while (! bindings.empty())
        bindings.pop_back();
}

void LocalisationService::reload()
{
    if (localisationModel == nullptr)
        return;

    const auto* definition = localisationModel->getLocalisationDefinition();
    if (definition == nullptr)
        return;

    // Bindings of the previous locale must go before loading, or they could still write over the
    // new texts.
    destroyBindings();
    translations.clear();

    ModelTransaction transaction;
    // The write callbacks of the bindings read this pointer. It is reset before perform() because
    // the bindings outlive the local transaction; a binding that fires during perform() then
    // writes directly.
    loadingTransaction = &transaction;
    loadLocaleFile (definition->localeFilePrefix, localisationModel, transaction);
    loadingTransaction = nullptr;
    transaction.perform();
}

void LocalisationService::loadLocaleFile (const juce::String& filePrefix, std::shared_ptr<ModelNode> node,
                                          ModelTransaction& transaction)
{
    juce::StringArray visited;
    loadLocaleFile (filePrefix, std::move (node), transaction, visited);
}

void LocalisationService::loadLocaleFile (const juce::String& filePrefix, std::shared_ptr<ModelNode> node,
                                          ModelTransaction& transaction, juce::StringArray& visited)
{
    if (node == nullptr || localisationModel == nullptr)
        return;

    // The locale comes from the localisation node even when node is a sub-model. Prefix "app_" and
    // locale "de" give "app_de.xml".
    const auto localeId = localisationModel->get ("localeId").toString();
    const auto file = localeFileName (filePrefix, localeId);

    if (visited.contains (file))
    {
        VELMO_LOG_ERROR ("CYCLIC INCLUDE IN LOCALE XML " << file);
        return;
    }
    // Names stay on the list for the whole load, so a second include of the same file is refused
    // even without a cycle.
    visited.add (file);

    juce::ValueTree tree;
    if (auto* resources = data::Resources::getInstance())
        tree = resources->loadValueTree (file, {});

    if (! tree.hasType (LocaleFileTags::locale))
    {
        VELMO_LOG_ERROR ("MISSING/CORRUPTED LOCALE XML " << file);
        return;
    }

    for (const auto& child : tree)
    {
        if (child.hasType (LocaleFileTags::translation))
        {
            const auto id = child[LocaleFileTags::id].toString();
            auto resolved = node->resolvePropertyPath (id);

            if (! resolved.has_value() || resolved->node == nullptr || resolved->definition == nullptr)
            {
                VELMO_LOG_ERROR ("PROPERTY" << id << " IN LOCALE XML " << file << "IS MISSING FROM IN LOCALE MODEL!");
                continue;
            }

            const auto text = child[LocaleFileTags::text].toString();

            // The binding's first value joins the load's transaction, so a switch reaches the
            // observers as one batch; later values (the referenced properties changed) go at once.
            auto write = [this, target = std::weak_ptr<ModelNode> (resolved->node), name = resolved->name] (const juce::var& value)
            {
                // The binding holds its node weakly: once the node is gone, the write does
                // nothing.
                if (auto owner = target.lock())
                {
                    juce::var copy (value);
                    owner->set (name, copy, loadingTransaction);
                }
            };

            if (auto binding = vlang::DynamicBinding::create (interpreter.get(), text, std::nullopt, std::move (write)))
            {
                bindings.push_back (std::move (binding));
                continue;
            }

            // Without a block the escaped braces of a text are plain braces, as in a bound text.
            const auto plain = text.replace ("\\{", "{").replace ("\\}", "}");
            juce::var value (plain);
            resolved->node->set (resolved->name, value, &transaction);
            // The key is the property's default, its reference text: default "Open" with text
            // "Abrir" is stored as "Open" to "Abrir". Properties with equal defaults share one
            // entry, and the one loaded last wins.
            translations[resolved->definition->getDefaultValue().toString()] = plain;
        }
        else if (child.hasType (LocaleFileTags::include))
        {
            // The included texts go into the named sub-model; with an empty or unknown id they
            // stay in the current node. The include's prefix replaces the current one, so "menu_"
            // loads "menu_de.xml" for "de".
            const auto id = child[LocaleFileTags::id].toString();
            auto target = node;
            if (id.isNotEmpty())
                if (auto subModel = node->getSubModel (id))
                    target = subModel;
            loadLocaleFile (child[LocaleFileTags::xmlPrefix].toString(), target, transaction, visited);
        }
        else
        {
            VELMO_LOG_ERROR ("INVALID TAG IN LOCALE XML " << file);
        }
    }
}
} // namespace velmo::mvc
