#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserversRegistry.h"
#include "velmo_mvc/mvc/vlang/ModelNodePropertyData.h"
#include "velmo_mvc/mvc/vlang/MVCVarASTInterpreter.h"

#include <unordered_map>

namespace velmo::mvc::vlang
{
/** VLang code of a model or controller definition that runs by itself, once per model
    transaction, whenever a property it reads changes: at the end of the transaction for
    plain references, early in it for references qualified with ".aboutToChange". Writes the
    code makes while it runs never trigger it again. */
class VLangBehaviour
{
public:
    /** Without reactive the behaviour collects no references and never runs by itself. */
    VLangBehaviour (MVCVarEnvironment* environmentToUse, bool isReactive);
    ~VLangBehaviour();

    /** Parses and installs new code (empty text: no code); false, keeping no code, when it
        does not tokenise or parse. Observers that were added are moved to the new code. */
    bool setCode (const juce::String& codeText);

    /** Collects and resolves the references the code reads and the model roots to watch. */
    void updateReferencedProperties();

    /** Registers the transaction and property observers; callers then set observersAdded. */
    void referencedAddObs();
    /** Removes every observer this behaviour put on a node that still exists. */
    void referencedRemoveObs();

    /** Runs the code once, in a scope of its own. */
    void execute();

    const bool reactive;
    MVCVarEnvironment* environment;
    std::unique_ptr<MVCVarASTInterpreter> interpreter;
    std::shared_ptr<velmo::vlang::ASTStatementList> code;
    /** A property the code reads. The node is not owned: a behaviour lives on the node whose
        properties it reads, and owning it would keep that node alive for ever. */
    struct ObservedProperty
    {
        std::weak_ptr<ModelNode> node;
        juce::String name;
    };

    std::vector<ObservedProperty> aboutToChangeReferences;
    std::vector<ObservedProperty> valueReferences;
    ModelObserversRegistry registry;

    struct WatchedNode
    {
        std::weak_ptr<ModelNode> node;
        std::shared_ptr<ModelNode::TransactionObserver> observer;
    };

    std::unordered_map<ModelNode*, WatchedNode> watchedNodes;

    bool observersAdded = false;
    bool pendingBefore = false;
    bool pendingAfter = false;
    bool running = false;

private:
    /** Expires with the behaviour: transaction observers left on nodes check it first. */
    std::shared_ptr<VLangBehaviour*> lifetime;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLangBehaviour)
};
} // namespace velmo::mvc::vlang
