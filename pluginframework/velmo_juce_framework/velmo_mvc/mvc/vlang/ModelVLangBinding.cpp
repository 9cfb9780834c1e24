#include "velmo_mvc/mvc/vlang/ModelVLangBinding.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/behaviours/VLangBehaviour.h"
#include "velmo_mvc/mvc/vlang/ASTExprProperty.h"
#include "velmo_mvc/mvc/vlang/CompiledPropertyPath.h"
#include "velmo_mvc/mvc/vlang/ModelNodePropertyData.h"
#include "velmo_mvc/mvc/vlang/MVCVarEnvironment.h"

namespace velmo::mvc::vlang
{
namespace
{
void installLookup (MVCVarEnvironment& environment)
{
    // Resolves against whatever node is attached at the moment of the call.
    environment.propertyLookup = [env = &environment] (const juce::String& path) -> std::optional<ModelNodePropertyData>
    {
        auto resolved = ModelNode::resolvePropertyPath (env->attachedModel, path);
        if (! resolved.has_value())
            return std::nullopt;
        return ModelNodePropertyData (std::move (*resolved));
    };
    environment.referenceOrigin = &environment;
}

std::shared_ptr<MVCVarEnvironment> makeNodeEnvironment (ModelNode& node)
{
    return std::make_shared<MVCVarEnvironment> (&node);
}

std::shared_ptr<VLangBehaviour> startBehaviour (ModelNode& node, const BehaviourDefinition& definition)
{
    if (definition.code.trim().isEmpty() || node.getEnvironment() == nullptr)
    {
        VELMO_LOG_ERROR ("MISSING DEFINITION FOR MODEL BEHAVIOUR " << definition.id);
        return {};
    }

    auto behaviour = std::make_shared<VLangBehaviour> (node.getEnvironment(), true);

    if (! behaviour->setCode (definition.code))
        VELMO_LOG_ERROR ("INVALID CODE FOR MODEL BEHAVIOUR " << definition.id);

    behaviour->referencedAddObs();
    behaviour->observersAdded = true;
    return behaviour;
}
} // namespace

std::optional<ModelNodePropertyData> MVCVarEnvironment::lookUp (const MVCVarEnvironment* environment, const juce::String& path)
{
    if (environment == nullptr || ! environment->propertyLookup)
        return std::nullopt;
    return environment->propertyLookup (path);
}

std::optional<ModelNodePropertyData> MVCVarEnvironment::lookUp (const MVCVarEnvironment* environment, const ASTExprProperty& reference)
{
    if (environment == nullptr || ! environment->propertyLookup)
        return std::nullopt;

    const auto* origin = environment->referenceOrigin;
    if (origin == nullptr)
        return environment->propertyLookup (reference.path);
    if (origin->attachedModel == nullptr)
        return std::nullopt;

    auto& compiled = reference.compiledPath;
    if (compiled == nullptr || ! compiled->isCompiledFrom (reference.path))
        compiled = CompiledPropertyPath::compile (reference.path);
    return compiled->resolve (*origin->attachedModel);
}

MVCVarEnvironment::ReferenceRead MVCVarEnvironment::readReference (const MVCVarEnvironment* environment, const ASTExprProperty& reference)
{
    if (environment == nullptr || ! environment->propertyLookup)
        return {};

    const auto* origin = environment->referenceOrigin;
    if (origin == nullptr)
    {
        auto resolved = environment->propertyLookup (reference.path);
        if (! resolved.has_value())
            return {};
        return { true, resolved->readReference (reference.referenceType) };
    }
    if (origin->attachedModel == nullptr)
        return {};

    auto& compiled = reference.compiledPath;
    if (compiled == nullptr || ! compiled->isCompiledFrom (reference.path))
        compiled = CompiledPropertyPath::compile (reference.path);

    const auto location = compiled->locate (*origin->attachedModel);
    if (! location.has_value())
        return {};
    return { true, ModelNodePropertyData::readReference (location->info, reference.referenceType) };
}

void installModelVLangBinding()
{
    MVCVarEnvironment::setLookupInstaller (&installLookup);
    ModelNode::setEnvironmentMaker (&makeNodeEnvironment);
    ModelNode::setBehaviourStarter (&startBehaviour);
}
} // namespace velmo::mvc::vlang
