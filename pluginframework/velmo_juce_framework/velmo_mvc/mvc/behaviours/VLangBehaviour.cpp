#include "velmo_mvc/mvc/behaviours/VLangBehaviour.h"

#include "velmo_mvc/mvc/vlang/MVCASTPreprocessor.h"
#include "velmo_mvc/mvc/vlang/Parser.h"
#include "velmo_mvc/mvc/vlang/ReferenceGroups.h"
#include "velmo_mvc/mvc/vlang/Tokeniser.h"

namespace velmo::mvc::vlang
{
VLangBehaviour::VLangBehaviour (MVCVarEnvironment* environmentToUse, bool isReactive)
    : reactive (isReactive),
      environment (environmentToUse),
      interpreter (std::make_unique<MVCVarASTInterpreter> (environmentToUse)),
      lifetime (std::make_shared<VLangBehaviour*> (this))
{
}

VLangBehaviour::~VLangBehaviour()
{
    registry.removeAllObservers();
    referencedRemoveObs();
    lifetime.reset();
}

bool VLangBehaviour::setCode (const juce::String& codeText)
{
    const bool hadObservers = observersAdded;

    if (hadObservers)
        referencedRemoveObs();

    aboutToChangeReferences.clear();
    valueReferences.clear();
    code.reset();

    if (codeText.isEmpty())
        return true;

    Tokeniser tokeniser (codeText, true);
    auto tokens = tokeniser.tokenise();

    if (! tokens.has_value() || tokeniser.hasErrors())
        return false;

    Parser parser (*tokens, true);
    auto statements = std::make_shared<velmo::vlang::ASTStatementList> (parser.parseStatementList());

    if (parser.hasErrors())
        return false;

    code = std::move (statements);
    updateReferencedProperties();
    return true;
}

void VLangBehaviour::updateReferencedProperties()
{
    if (! reactive)
        return;

    const bool hadObservers = observersAdded;

    if (hadObservers)
        referencedRemoveObs();

    aboutToChangeReferences.clear();
    valueReferences.clear();
    watchedNodes.clear();

    if (code != nullptr)
    {
        MVCASTPreprocessor preprocessor;
        preprocessor.walk (*code);

        auto groups = ReferenceGroups::make (preprocessor.referencedProperties, environment);

        // A transaction marks every ancestor of a changed node busy, so watching the root of
        // each referenced tree hears of every transaction that changes a referenced property.
        auto keep = [this] (const std::vector<ModelNodePropertyData>& resolved, std::vector<ObservedProperty>& kept)
        {
            for (auto& reference : resolved)
            {
                kept.push_back ({ reference.node, reference.name });
                auto* root = reference.node->root != nullptr ? reference.node->root : reference.node.get();
                watchedNodes[root].node = root->weak_from_this();
            }
        };

        keep (groups.aboutToChange, aboutToChangeReferences);
        keep (groups.values, valueReferences);
    }

    if (hadObservers)
        referencedAddObs();
}

void VLangBehaviour::referencedAddObs()
{
    std::weak_ptr<VLangBehaviour*> alive = lifetime;

    auto phase = [alive] (bool before)
    {
        return [alive, before]
        {
            auto self = alive.lock();
            if (self == nullptr)
                return;

            auto& behaviour = **self;
            auto& pending = before ? behaviour.pendingBefore : behaviour.pendingAfter;

            if (pending && ! behaviour.running)
            {
                behaviour.execute();
                pending = false;
            }
        };
    };

    for (auto& [rawNode, watched] : watchedNodes)
    {
        auto node = watched.node.lock();
        if (node == nullptr)
            continue;

        auto observer = std::make_shared<ModelNode::TransactionObserver>();
        observer->onBegin = phase (true);
        observer->onEnd = phase (false);

        if (watched.observer != nullptr)
            node->removeTransactionObserver (watched.observer);

        node->addTransactionObserver (observer);
        watched.observer = std::move (observer);
    }

    auto observe = [this] (const std::vector<ObservedProperty>& list, std::uint8_t event, bool before)
    {
        for (auto& reference : list)
        {
            auto node = reference.node.lock();
            if (node == nullptr)
                continue;

            ModelObserverSpec observerRequest (reference.name, event, [this, before]
            {
                if (! running)
                    (before ? pendingBefore : pendingAfter) = true;
            });
            registry.addObserver (node.get(), observerRequest, static_cast<unsigned long> (reinterpret_cast<std::uintptr_t> (this)));
        }
    };

    observe (aboutToChangeReferences, ModelObserverSpec::willChangeImmediate, true);
    observe (valueReferences, ModelObserverSpec::didChangeImmediate, false);
}

void VLangBehaviour::referencedRemoveObs()
{
    for (auto& [rawNode, watched] : watchedNodes)
    {
        // Only a node that still exists is touched.
        if (auto node = watched.node.lock(); node != nullptr && watched.observer != nullptr)
            node->removeTransactionObserver (watched.observer);

        watched.observer.reset();
    }

    registry.removeAllObservers();
}

void VLangBehaviour::execute()
{
    if (code == nullptr || environment == nullptr)
        return;

    const bool wasRunning = running;
    running = true;
    environment->pushScope();

    interpreter->execute (code);
    interpreter->returnValue.reset();
    interpreter->breakRequested = false;

    // Already logged when recorded; the next run starts clean.
    if (interpreter->hasErrors())
        interpreter->clearDiagnostics();

    environment->popScope();
    running = wasRunning;
}
} // namespace velmo::mvc::vlang
