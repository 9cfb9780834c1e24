#include "app/program/ProgramNodes.h"

#include "app/modelRepo/Parameter.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::program
{
namespace
{
    constexpr int stringKeyLength = 64;
}

Program::Program (std::shared_ptr<const mvc::ModelDefinition> definition) : mvc::ModelNode (std::move (definition)) {}
Program::~Program() = default;

Chain::Chain (std::shared_ptr<const mvc::ModelDefinition> definition) : mvc::ModelNode (std::move (definition)) {}
Chain::~Chain() = default;

Model::Model (std::shared_ptr<const mvc::ModelDefinition> definition) : mvc::ModelNode (std::move (definition)) {}
Model::~Model() = default;

//==============================================================================
ParameterValue::ParameterValue (std::shared_ptr<const mvc::ModelDefinition> definition) : mvc::ModelNode (std::move (definition)) {}
ParameterValue::~ParameterValue() = default;

void ParameterValue::setRepositoryParameter (modelRepo::Parameter* parameter)
{
    repositoryParameter = parameter;
    const int type = parameter == nullptr ? -1 : parameter->isString() ? 2 : parameter->isInt() ? 1 : 0;
    set ("type", type);
    if (type != -1)
        set ("value", parameter->get ("defaultValue"));
}

juce::var ParameterValue::getValue() const
{
    return get ("value");
}

juce::var ParameterValue::getNormalisedValue() const
{
    if (repositoryParameter == nullptr)
    {
        VELMO_LOG_ERROR ("INVALID MODEL REPO PARAMETER");
        return {};
    }
    return repositoryParameter->convertTo0to1 (getValue());
}

void ParameterValue::setNormalisedValue (const juce::var& normalised)
{
    if (repositoryParameter == nullptr)
    {
        VELMO_LOG_ERROR ("INVALID MODEL REPO PARAMETER");
        return;
    }
    set ("value", repositoryParameter->convertFrom0to1 (normalised));
}

juce::String ParameterValue::getStringKey() const
{
    return getValue().toString().substring (0, stringKeyLength);
}

juce::String ParameterValue::getStringName() const
{
    return getValue().toString().substring (stringKeyLength);
}

void ParameterValue::setStringKey (const juce::String& key)
{
    set ("value", key.substring (0, stringKeyLength));
}

//==============================================================================
Parameter::Parameter (std::shared_ptr<const mvc::ArrayModelDefinition> definition) : mvc::ArrayModelNode (std::move (definition)) {}
Parameter::~Parameter() = default;

void Parameter::setRepositoryParameter (modelRepo::Parameter* parameter)
{
    repositoryParameter = parameter;
    for (auto& item : items)
        if (auto* value = dynamic_cast<ParameterValue*> (item.get()))
            value->setRepositoryParameter (parameter);
}

//==============================================================================
#define MALVOR_PROGRAM_LEAF_NODE_BODY(ClassName, Base, DefinitionType)                              \
    ClassName::ClassName (std::shared_ptr<const DefinitionType> definition) : Base (std::move (definition)) {} \
    ClassName::~ClassName() = default;

MALVOR_PROGRAM_LEAF_NODE_BODY (DynamicStep, mvc::ModelNode, mvc::ModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (LayoutCode, mvc::ModelNode, mvc::ModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (Tag, mvc::ModelNode, mvc::ModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (MidiMessage, mvc::ModelNode, mvc::ModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (SceneColour, mvc::ModelNode, mvc::ModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (SceneLabel, mvc::ModelNode, mvc::ModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (SceneBypass, mvc::ModelNode, mvc::ModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (ColBypass, mvc::ArrayModelNode, mvc::ArrayModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (Bypass, mvc::ArrayModelNode, mvc::ArrayModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (SplitControlPoint, mvc::ModelNode, mvc::ModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (ExpressionBypassInfo, mvc::ModelNode, mvc::ModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (StompMode, mvc::ModelNode, mvc::ModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (StompLabel, mvc::ModelNode, mvc::ModelDefinition)
MALVOR_PROGRAM_LEAF_NODE_BODY (StompMomentaryEntry, mvc::ModelNode, mvc::ModelDefinition)

#undef MALVOR_PROGRAM_LEAF_NODE_BODY
} // namespace velmo::malvor::program
