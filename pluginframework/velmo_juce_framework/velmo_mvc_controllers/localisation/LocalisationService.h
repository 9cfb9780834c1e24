#pragma once

#include "velmo_mvc_controllers/localisation/LocalisationModel.h"
#include "velmo_mvc/mvc/vlang/MVCVarASTInterpreter.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace velmo::mvc
{
namespace vlang
{
    class DynamicBinding;

    /** Evaluates the code blocks of translated texts. A translation is data: it may read the
        model but never write it, so every assignment is refused with a diagnostic. */
    class LocaleTextInterpreter : public MVCVarASTInterpreter
    {
    public:
        using MVCVarASTInterpreter::MVCVarASTInterpreter;
        bool evaluateAssignment (velmo::vlang::ASTExprBinary& node, velmo::vlang::Value& result) override;
    };
} // namespace vlang

/** Keeps the localisation node filled with the texts of its current locale: loads them once
    at construction and again, in one transaction, on every change of its "localeId". Texts
    with code blocks become dynamic bindings evaluated with the service's own interpreter;
    the others fill the translation table that "translate" reads. Message thread only. */
class LocalisationService
{
public:
    using TranslationTable = std::unordered_map<juce::String, juce::String>;

    /** With an empty path the localisation node is looked for among the root's direct
        sub-models; without one the service stays idle. */
    LocalisationService (std::shared_ptr<ModelNode> rootModel, const juce::String& modelPath);
    ~LocalisationService();

    /** The first direct sub-model whose type identifier is "localisationModel". */
    static std::shared_ptr<LocalisationModelNode> findLocalisationModel (const std::shared_ptr<ModelNode>& node);

    void reload();

    /** Loads the current locale's file with that prefix (and its includes, each once) into
        node, recording the changes in the transaction. */
    void loadLocaleFile (const juce::String& filePrefix, std::shared_ptr<ModelNode> node, ModelTransaction& transaction);

    std::shared_ptr<LocalisationModelNode> getLocalisationModel() const { return localisationModel; }
    const TranslationTable& getTranslationTable() const noexcept { return translations; }
    TranslationTable& getTranslationTable() noexcept { return translations; }
    size_t getNumBindings() const noexcept { return bindings.size(); }

private:
    void loadLocaleFile (const juce::String& filePrefix, std::shared_ptr<ModelNode> node, ModelTransaction& transaction,
                         juce::StringArray& visited);
    void destroyBindings();

    std::shared_ptr<LocalisationModelNode> localisationModel;
    unsigned long observerId = 0;
    std::unique_ptr<vlang::MVCVarEnvironment> environment;
    std::unique_ptr<vlang::MVCVarASTInterpreter> interpreter;
    std::vector<std::unique_ptr<vlang::DynamicBinding>> bindings;
    TranslationTable translations;
    ModelTransaction* loadingTransaction = nullptr; // set while a reload records its changes

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LocalisationService)
};
} // namespace velmo::mvc
