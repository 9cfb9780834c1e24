#pragma once
// The preset being edited as a tree of model nodes. Every property and sub-model comes from
// the class's embedded definition document; the classes add their type identifier and the
// non-owning links into the model repository. The repository outlives the programs that
// point into it, so the links are plain pointers.

#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::malvor::modelRepo
{
class Repository;
class Model;
class Parameter;
} // namespace velmo::malvor::modelRepo

namespace velmo::malvor::program
{
class Program : public mvc::ModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "program" };
    explicit Program (std::shared_ptr<const mvc::ModelDefinition> definition);
    ~Program() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    modelRepo::Repository* repository = nullptr;

private:
    JUCE_LEAK_DETECTOR (Program)
};

class Chain : public mvc::ModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "programChain" };
    explicit Chain (std::shared_ptr<const mvc::ModelDefinition> definition);
    ~Chain() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    modelRepo::Repository* repository = nullptr;

private:
    JUCE_LEAK_DETECTOR (Chain)
};

class Model : public mvc::ModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "programModel" };
    explicit Model (std::shared_ptr<const mvc::ModelDefinition> definition);
    ~Model() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    modelRepo::Model* getRepositoryModel() const noexcept { return repositoryModel; }

    modelRepo::Repository* repository = nullptr;
    modelRepo::Model* repositoryModel = nullptr;
    bool changingModel = false;

private:
    JUCE_LEAK_DETECTOR (Model)
};

/** One value of a program parameter (one per scene), or a repository parameter's own value.
    Its "type" follows the kind of the repository parameter it is bound to: -1 none, 0 a number,
    1 an integer, 2 a text. */
class ParameterValue : public mvc::ModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "programParameterValue" };
    explicit ParameterValue (std::shared_ptr<const mvc::ModelDefinition> definition);
    ~ParameterValue() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    modelRepo::Parameter* getRepositoryParameter() const noexcept { return repositoryParameter; }
    /** Stores the link and derives "type" from it; unless that gives -1, "value" becomes the
        parameter's default. */
    void setRepositoryParameter (modelRepo::Parameter* parameter);

    juce::var getValue() const;
    /** "value" normalised to 0..1 by the repository parameter; void (and an ERROR line) without one. */
    juce::var getNormalisedValue() const;
    /** Sets "value" from a normalised value; without a repository parameter an ERROR line and no change. */
    void setNormalisedValue (const juce::var& normalised);

    /** A text value holds a key of up to 64 characters followed by a name. */
    juce::String getStringKey() const;
    juce::String getStringName() const;
    void setStringKey (const juce::String& key);

    modelRepo::Parameter* repositoryParameter = nullptr;

private:
    JUCE_LEAK_DETECTOR (ParameterValue)
};

/** A parameter of a program model: 8 values, one per scene. */
class Parameter : public mvc::ArrayModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "programParameter" };
    explicit Parameter (std::shared_ptr<const mvc::ArrayModelDefinition> definition);
    ~Parameter() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    modelRepo::Parameter* getRepositoryParameter() const noexcept { return repositoryParameter; }
    /** Stores the link and binds every value to it (which resets each to the default). */
    void setRepositoryParameter (modelRepo::Parameter* parameter);

    modelRepo::Parameter* repositoryParameter = nullptr;

private:
    JUCE_LEAK_DETECTOR (Parameter)
};

#define MALVOR_PROGRAM_LEAF_NODE(ClassName, Base, DefinitionType, identifierText)                  \
    class ClassName : public Base                                                                  \
    {                                                                                              \
    public:                                                                                        \
        static inline const juce::Identifier classIdentifier { identifierText };                   \
        explicit ClassName (std::shared_ptr<const DefinitionType> definition);                     \
        ~ClassName() override;                                                                     \
        juce::Identifier getTypeIdentifier() const override { return classIdentifier; }            \
                                                                                                   \
    private:                                                                                       \
        JUCE_LEAK_DETECTOR (ClassName)                                                             \
    };

MALVOR_PROGRAM_LEAF_NODE (DynamicStep, mvc::ModelNode, mvc::ModelDefinition, "programDynamicStep")
MALVOR_PROGRAM_LEAF_NODE (LayoutCode, mvc::ModelNode, mvc::ModelDefinition, "programLayoutCode")
MALVOR_PROGRAM_LEAF_NODE (Tag, mvc::ModelNode, mvc::ModelDefinition, "programTag")
MALVOR_PROGRAM_LEAF_NODE (MidiMessage, mvc::ModelNode, mvc::ModelDefinition, "programMidiMessage")
MALVOR_PROGRAM_LEAF_NODE (SceneColour, mvc::ModelNode, mvc::ModelDefinition, "programSceneColour")
MALVOR_PROGRAM_LEAF_NODE (SceneLabel, mvc::ModelNode, mvc::ModelDefinition, "programSceneLabel")
MALVOR_PROGRAM_LEAF_NODE (SceneBypass, mvc::ModelNode, mvc::ModelDefinition, "programSceneBypass")
MALVOR_PROGRAM_LEAF_NODE (ColBypass, mvc::ArrayModelNode, mvc::ArrayModelDefinition, "programColBypass")
MALVOR_PROGRAM_LEAF_NODE (Bypass, mvc::ArrayModelNode, mvc::ArrayModelDefinition, "programBypass")
MALVOR_PROGRAM_LEAF_NODE (SplitControlPoint, mvc::ModelNode, mvc::ModelDefinition, "programSplitControlPoint")
MALVOR_PROGRAM_LEAF_NODE (ExpressionBypassInfo, mvc::ModelNode, mvc::ModelDefinition, "programExpressionBypassInfo")
MALVOR_PROGRAM_LEAF_NODE (StompMode, mvc::ModelNode, mvc::ModelDefinition, "programStompMode")
MALVOR_PROGRAM_LEAF_NODE (StompLabel, mvc::ModelNode, mvc::ModelDefinition, "programStompLabel")
MALVOR_PROGRAM_LEAF_NODE (StompMomentaryEntry, mvc::ModelNode, mvc::ModelDefinition, "programStompMomentaryEntry")

#undef MALVOR_PROGRAM_LEAF_NODE
} // namespace velmo::malvor::program
