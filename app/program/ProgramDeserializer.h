#pragma once
// Reads one parsed BinaryPreset into the program tree, from the outer message down: program,
// chains, models, parameters, values. One small class per message kind, each constructed on
// the node it fills; deserialize answers false after a failure, which it logs, and leaves the
// node with what was read up to the failing element.

#include "app/program/ProgramNodes.h"

#include "Preset.pb.h"

namespace velmo::malvor::program
{
class ProgramDeserializer
{
public:
    explicit ProgramDeserializer (Program* programToFill) : program (programToFill) {}
    bool deserialize (const ::BinaryPreset& message);

private:
    void fixUpBypasses();

    Program* program;
    JUCE_LEAK_DETECTOR (ProgramDeserializer)
};

class ChainDeserializer
{
public:
    explicit ChainDeserializer (Chain* chainToFill) : chain (chainToFill) {}
    bool deserialize (const ::Chain& message);

private:
    bool read (const ::Chain& message);

    Chain* chain;
    JUCE_LEAK_DETECTOR (ChainDeserializer)
};

class ModelDeserializer
{
public:
    explicit ModelDeserializer (Model* modelToFill) : model (modelToFill) {}
    bool deserialize (const ::Model& message);

private:
    bool read (const ::Model& message);

    Model* model;
    JUCE_LEAK_DETECTOR (ModelDeserializer)
};

class ParameterDeserializer
{
public:
    explicit ParameterDeserializer (Parameter* parameterToFill) : parameter (parameterToFill) {}
    bool deserialize (const ::Param& message);

private:
    bool read (const ::Param& message);

    Parameter* parameter;
    JUCE_LEAK_DETECTOR (ParameterDeserializer)
};

class ParameterValueDeserializer
{
public:
    explicit ParameterValueDeserializer (ParameterValue* valueToFill) : value (valueToFill) {}
    bool deserialize (const ::ParamValue& message);

private:
    ParameterValue* value;
    JUCE_LEAK_DETECTOR (ParameterValueDeserializer)
};

class BypassDeserializer
{
public:
    explicit BypassDeserializer (Bypass* bypassToFill) : bypass (bypassToFill) {}
    bool deserialize (const ::Bypass& message);

private:
    Bypass* bypass;
    JUCE_LEAK_DETECTOR (BypassDeserializer)
};

class ColBypassDeserializer
{
public:
    explicit ColBypassDeserializer (ColBypass* colBypassToFill) : colBypass (colBypassToFill) {}
    bool deserialize (const ::ColBypass& message);

private:
    ColBypass* colBypass;
    JUCE_LEAK_DETECTOR (ColBypassDeserializer)
};

class SceneBypassDeserializer
{
public:
    explicit SceneBypassDeserializer (SceneBypass* sceneBypassToFill) : sceneBypass (sceneBypassToFill) {}
    bool deserialize (const ::SceneBypass& message);

private:
    SceneBypass* sceneBypass;
    JUCE_LEAK_DETECTOR (SceneBypassDeserializer)
};

class SplitControlPointDeserializer
{
public:
    explicit SplitControlPointDeserializer (SplitControlPoint* pointToFill) : point (pointToFill) {}
    bool deserialize (const ::SplitControlPoints& message);

private:
    SplitControlPoint* point;
    JUCE_LEAK_DETECTOR (SplitControlPointDeserializer)
};

class StompModeDeserializer
{
public:
    explicit StompModeDeserializer (StompMode* stompModeToFill) : stompMode (stompModeToFill) {}
    bool deserialize (const ::StompModeAssignment& message);
    /** The old form: the slot only; "stompIndex" is the entry's position when the slot lies
        in the grid (rows 0 to 3, columns 0 to 7). */
    bool deserialize (const ::LegacyStompModeStompData& message, int position);

private:
    StompMode* stompMode;
    JUCE_LEAK_DETECTOR (StompModeDeserializer)
};

class MidiMessageDeserializer
{
public:
    explicit MidiMessageDeserializer (MidiMessage* midiMessageToFill) : midiMessage (midiMessageToFill) {}
    bool deserialize (const ::MidiMessageInfo& message);

private:
    MidiMessage* midiMessage;
    JUCE_LEAK_DETECTOR (MidiMessageDeserializer)
};

class ExpressionBypassInfoDeserializer
{
public:
    explicit ExpressionBypassInfoDeserializer (ExpressionBypassInfo* infoToFill) : info (infoToFill) {}
    bool deserialize (const ::ExpressionBypassInfo& message);

private:
    ExpressionBypassInfo* info;
    JUCE_LEAK_DETECTOR (ExpressionBypassInfoDeserializer)
};
} // namespace velmo::malvor::program
