#pragma once
// The preset being edited as a tree of model nodes. Every property and sub-model comes from
// the class's embedded definition document; the classes add their type identifier and the
// non-owning links into the model repository. The repository outlives the programs that
// point into it, so the links are plain pointers.

#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <utility>

namespace velmo::malvor::modelRepo
{
class Repository;
class Model;
class Parameter;
} // namespace velmo::malvor::modelRepo

namespace velmo::malvor::program
{
class Chain;
class Model;
class Parameter;
class ParameterValue;
class Bypass;
class ColBypass;
class SceneBypass;
class SplitControlPoint;
class ExpressionBypassInfo;
class StompMode;
class StompLabel;
class StompMomentaryEntry;
class MidiMessage;
class SceneLabel;
class SceneColour;
class Tag;
class LayoutCode;

// Conventions of the typed operations below: a read of a property the node lacks answers
// 0, false or empty text (not the definition's default); a list read out of range, or of an
// item of another class, answers an empty pointer; a builder makes the item from its
// document, prepares it and appends it at once (no transaction); writes go through set()
// at once, so observers hear of them on the spot. The fixed-size arrays (8 values, 8 column
// bypasses, 8 scene bypasses, 8 momentary entries) answer an empty pointer and log an
// ERROR line for an index outside them.

class Program : public mvc::ModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "program" };
    explicit Program (std::shared_ptr<const mvc::ModelDefinition> definition);
    ~Program() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    void setRepository (modelRepo::Repository* newRepository) noexcept { repository = newRepository; }

    int getNumChains() const;
    std::shared_ptr<Chain> getChain (int index) const;
    /** A new chain with the program's repository link and "index" = its position. */
    std::shared_ptr<Chain> addChain();

    int getNumBypasses() const;
    std::shared_ptr<Bypass> getBypass (int index) const;
    std::shared_ptr<Bypass> addBypass();

    std::shared_ptr<Model> getTempoProgram (int index) const;
    /** A new model holding the tempo program (25000). */
    std::shared_ptr<Model> addTempoProgram();

    int getNumMidiMessages() const;
    std::shared_ptr<MidiMessage> getMidiMessage (int index) const;
    std::shared_ptr<MidiMessage> addMidiMessage();
    void clearMidiMessages();

    int getNumSceneLabels() const;
    std::shared_ptr<SceneLabel> getSceneLabel (int index) const;
    std::shared_ptr<SceneLabel> addSceneLabel();

    int getNumSceneColours() const;
    std::shared_ptr<SceneColour> getSceneColour (int index) const;
    std::shared_ptr<SceneColour> addSceneColour();

    /** The first stomp label whose "index" (0 when missing) is the stomp index. */
    std::shared_ptr<StompLabel> getStompLabelForIndex (juce::int64 stompIndex) const;
    std::shared_ptr<StompLabel> addStompLabel();

    int getNumStompModes() const;
    std::shared_ptr<StompMode> getStompMode (int index) const;
    std::shared_ptr<StompMode> addStompMode();
    /** True when the entry was in "stompModes". */
    bool removeStompMode (const std::shared_ptr<StompMode>& stompMode);

    std::shared_ptr<StompMomentaryEntry> getStompMomentaryEntry (int index) const;

    std::shared_ptr<Tag> getTag (int index) const;
    std::shared_ptr<Tag> addTag();

    std::shared_ptr<LayoutCode> getLayoutCode1 (int index) const;
    std::shared_ptr<LayoutCode> addLayoutCode1();
    std::shared_ptr<LayoutCode> getLayoutCode2 (int index) const;
    std::shared_ptr<LayoutCode> addLayoutCode2();

    int getRecompileCode1() const;
    int getRecompileCode2() const;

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

    void setRepository (modelRepo::Repository* newRepository) noexcept { repository = newRepository; }

    int getNumModels() const;
    std::shared_ptr<Model> getModel (int index) const;
    /** A new, empty slot with the chain's repository link. */
    std::shared_ptr<Model> addModel();

    int getNumSplitControlPoints() const;
    std::shared_ptr<SplitControlPoint> getSplitControlPoint (int index) const;
    std::shared_ptr<SplitControlPoint> addSplitControlPoint();

    int getNumSplitters() const;
    std::shared_ptr<Model> getSplitter (int index) const;
    std::shared_ptr<Model> addSplitter();
    int getNumMixers() const;
    std::shared_ptr<Model> getMixer (int index) const;
    std::shared_ptr<Model> addMixer();
    int getNumInputControls() const;
    std::shared_ptr<Model> getInputControl (int index) const;
    std::shared_ptr<Model> addInputControl();
    int getNumOutputControls() const;
    std::shared_ptr<Model> getOutputControl (int index) const;
    std::shared_ptr<Model> addOutputControl();

    std::shared_ptr<SceneBypass> getSplitBypass (int index) const;
    std::shared_ptr<SceneBypass> addSplitBypass();
    std::shared_ptr<SceneBypass> getMixBypass (int index) const;
    std::shared_ptr<SceneBypass> addMixBypass();

    bool isEvenIndex() const;
    bool isOddIndex() const;
    bool isPairedWithNext (const Chain& other) const;
    bool isPairedWithPrevious (const Chain& other) const;

    int getInput() const;
    bool hasInput (int port) const;
    bool hasOutput (int port) const;
    bool hasNoInput() const;
    bool hasNoOutput() const;
    bool isOutput4() const;
    bool isOutput5() const;
    bool isOutput6() const;
    bool isOutput7() const;
    bool isOutput8() const;
    bool isOutput9() const;
    bool isOutput10() const;
    bool isOutput11() const;
    bool isOutput12() const;
    bool isOutput13() const;
    bool isOutput16() const;
    bool isOutput17() const;
    bool isOutput18() const;
    bool isOutput20() const;
    bool isOutput21() const;

    bool hasAnyModel() const;
    bool areAllSlotsFilled() const;

    modelRepo::Repository* repository = nullptr;

private:
    std::shared_ptr<Model> addModelOfKind (const char* listName, int modelId);
    bool outputIs (int port) const;

    JUCE_LEAK_DETECTOR (Chain)
};

class Model : public mvc::ModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "programModel" };
    explicit Model (std::shared_ptr<const mvc::ModelDefinition> definition);
    ~Model() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    /** A new model from "programModel.xml"; empty when the factory makes none. */
    static std::shared_ptr<Model> create();

    int getId() const;
    bool hasValidId() const;
    bool isEmpty() const;
    /** Assigns the id when it differs from the current one, or always with force. */
    void setId (int id, bool force);
    /** Puts the repository model of that id into the slot and rebuilds its parameters; an id
        below 1, or one the repository lacks, leaves the slot empty. */
    void assignModel (int id);
    void bindRepositoryModel (int id);
    void createParameters();
    /** Empties a slot that holds a model. */
    void clear();
    bool isChangingModel() const noexcept { return changingModel; }

    modelRepo::Model* getRepositoryModel() const noexcept { return repositoryModel; }
    void setRepository (modelRepo::Repository* newRepository) noexcept { repository = newRepository; }

    int getNumParameters() const;
    std::shared_ptr<Parameter> getParameter (int index) const;
    /** The last parameter of the repository model's list (n - 1). */
    std::shared_ptr<Parameter> getBypassParameter() const;
    /** The one before it (n - 2). */
    std::shared_ptr<Parameter> getMuteParameter() const;

    std::shared_ptr<ExpressionBypassInfo> getExpressionBypassInfo() const;
    std::shared_ptr<ExpressionBypassInfo> getExpressionSwitchMuteInfo() const;
    std::shared_ptr<ExpressionBypassInfo> getExpressionSwitchSoloInfo() const;

    juce::String getCaptureType() const;
    void setCaptureType (const juce::String& type);
    /** Value 0 of parameter 5: a capture's key (64 characters) followed by its stored name. */
    std::shared_ptr<ParameterValue> getCaptureValue() const;
    juce::String getCaptureKey() const;
    juce::String getCaptureName() const;
    void setCaptureKey (const juce::String& key);

    /** Which of the models this one stands for the switch parameter selects in the scene. */
    int getReplacedModelIdForScene (int scene) const;
    /** Sets the switch parameter, in every scene, to the position of the replaced model id. */
    void selectReplacedModel (int id);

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
    friend class Parameter;
    static int valueTypeOf (const modelRepo::Parameter* parameter);
    void bind (modelRepo::Parameter* parameter, int type, const juce::var& defaultValue);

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

    int getNumValues() const { return getNumItems(); }
    /** The value of one scene; empty (and an ERROR line) for a scene outside the array. */
    std::shared_ptr<ParameterValue> getValue (int scene) const;

    int getExpression() const;
    bool hasNoExpression() const;
    bool isOnExpression1() const;
    bool isOnExpression2() const;
    void setSceneMode (bool sceneMode);

    modelRepo::Parameter* repositoryParameter = nullptr;

private:
    JUCE_LEAK_DETECTOR (Parameter)
};

class SceneBypass : public mvc::ModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "programSceneBypass" };
    explicit SceneBypass (std::shared_ptr<const mvc::ModelDefinition> definition);
    ~SceneBypass() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    static std::shared_ptr<SceneBypass> create();

private:
    JUCE_LEAK_DETECTOR (SceneBypass)
};

/** One column of a row's bypass matrix: 8 scene bypasses. */
class ColBypass : public mvc::ArrayModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "programColBypass" };
    explicit ColBypass (std::shared_ptr<const mvc::ArrayModelDefinition> definition);
    ~ColBypass() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    /** Empty (and an ERROR line) for a scene outside the array. */
    std::shared_ptr<SceneBypass> getSceneBypass (int scene) const;
    void setMute (bool mute);
    void setSceneMode (bool sceneMode);

private:
    JUCE_LEAK_DETECTOR (ColBypass)
};

/** One grid row's bypass matrix: 8 column bypasses. */
class Bypass : public mvc::ArrayModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "programBypass" };
    explicit Bypass (std::shared_ptr<const mvc::ArrayModelDefinition> definition);
    ~Bypass() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    /** Empty (and an ERROR line) for a column outside the array. */
    std::shared_ptr<ColBypass> getColBypass (int column) const;

private:
    JUCE_LEAK_DETECTOR (Bypass)
};

class LayoutCode : public mvc::ModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "programLayoutCode" };
    explicit LayoutCode (std::shared_ptr<const mvc::ModelDefinition> definition);
    ~LayoutCode() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    static std::shared_ptr<LayoutCode> create();
    int getCode() const;
    bool isDirty() const;

private:
    JUCE_LEAK_DETECTOR (LayoutCode)
};

class SplitControlPoint : public mvc::ModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "programSplitControlPoint" };
    explicit SplitControlPoint (std::shared_ptr<const mvc::ModelDefinition> definition);
    ~SplitControlPoint() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    int getSplit() const;
    int getMix() const;
    /** The (split, mix) columns of a quick split/mix button's type (0 to 4); (-1, -1) for any other type. */
    static std::pair<int, int> getQuickSplitMixPoints (int type);
    /** Writes "split", then "mix"; nothing for a type outside 0 to 4. */
    void setQuickSplitMixType (int type);

private:
    JUCE_LEAK_DETECTOR (SplitControlPoint)
};

class StompMode : public mvc::ModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "programStompMode" };
    explicit StompMode (std::shared_ptr<const mvc::ModelDefinition> definition);
    ~StompMode() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    /** The slot (row, column); a negative part reads as -1, a missing one as 0. */
    IndexPath getPosition() const;
    void setPosition (const IndexPath& position);
    int getStompIndex() const;
    int getStompType() const;
    bool isPrimary() const;

private:
    JUCE_LEAK_DETECTOR (StompMode)
};

class StompMomentaryEntry : public mvc::ModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "programStompMomentaryEntry" };
    explicit StompMomentaryEntry (std::shared_ptr<const mvc::ModelDefinition> definition);
    ~StompMomentaryEntry() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    bool isMomentary() const;
    void setMomentary (bool momentary);

private:
    JUCE_LEAK_DETECTOR (StompMomentaryEntry)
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
MALVOR_PROGRAM_LEAF_NODE (Tag, mvc::ModelNode, mvc::ModelDefinition, "programTag")
MALVOR_PROGRAM_LEAF_NODE (MidiMessage, mvc::ModelNode, mvc::ModelDefinition, "programMidiMessage")
MALVOR_PROGRAM_LEAF_NODE (SceneColour, mvc::ModelNode, mvc::ModelDefinition, "programSceneColour")
MALVOR_PROGRAM_LEAF_NODE (SceneLabel, mvc::ModelNode, mvc::ModelDefinition, "programSceneLabel")
MALVOR_PROGRAM_LEAF_NODE (ExpressionBypassInfo, mvc::ModelNode, mvc::ModelDefinition, "programExpressionBypassInfo")
MALVOR_PROGRAM_LEAF_NODE (StompLabel, mvc::ModelNode, mvc::ModelDefinition, "programStompLabel")

#undef MALVOR_PROGRAM_LEAF_NODE
} // namespace velmo::malvor::program
