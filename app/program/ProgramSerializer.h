#pragma once
// Writes the program tree into a BinaryPreset. One small class per message kind, each
// constructed on the node it reads; serialize appends to and sets fields of the given message
// and never fails. What the reader derives (column mutes, bypass scene modes) is not written;
// every splitter goes out twice, as the combined splitter and in the legacy form.

#include "app/program/ProgramNodes.h"

#include "Preset.pb.h"

namespace velmo::malvor::program
{
class ProgramSerializer
{
public:
    explicit ProgramSerializer (const Program* programToRead) : program (programToRead) {}
    void serialize (::BinaryPreset& message);

private:
    const Program* program;
    JUCE_LEAK_DETECTOR (ProgramSerializer)
};

class ChainSerializer
{
public:
    explicit ChainSerializer (const Chain* chainToRead) : chain (chainToRead) {}
    void serialize (::Chain& message);

private:
    const Chain* chain;
    JUCE_LEAK_DETECTOR (ChainSerializer)
};

class ModelSerializer
{
public:
    explicit ModelSerializer (const Model* modelToRead) : model (modelToRead) {}
    /** In legacy form a splitter is written as its legacy model. */
    void serialize (::Model& message, bool legacyForm);

private:
    const Model* model;
    JUCE_LEAK_DETECTOR (ModelSerializer)
};

class ParameterSerializer
{
public:
    explicit ParameterSerializer (const Parameter* parameterToRead) : parameter (parameterToRead) {}
    /** Leaves an `index` the caller set when "parameterIndex" is negative. */
    void serialize (::Param& message);

private:
    const Parameter* parameter;
    JUCE_LEAK_DETECTOR (ParameterSerializer)
};

class ParameterValueSerializer
{
public:
    explicit ParameterValueSerializer (const ParameterValue* valueToRead) : value (valueToRead) {}
    void serialize (::ParamValue& message);

private:
    const ParameterValue* value;
    JUCE_LEAK_DETECTOR (ParameterValueSerializer)
};

class BypassSerializer
{
public:
    explicit BypassSerializer (const Bypass* bypassToRead) : bypass (bypassToRead) {}
    /** The column bypasses; the program writer sets `row`. */
    void serialize (::Bypass& message);

private:
    const Bypass* bypass;
    JUCE_LEAK_DETECTOR (BypassSerializer)
};

class ColBypassSerializer
{
public:
    explicit ColBypassSerializer (const ColBypass* colBypassToRead) : colBypass (colBypassToRead) {}
    void serialize (::ColBypass& message);

private:
    const ColBypass* colBypass;
    JUCE_LEAK_DETECTOR (ColBypassSerializer)
};

class SceneBypassSerializer
{
public:
    explicit SceneBypassSerializer (const SceneBypass* sceneBypassToRead) : sceneBypass (sceneBypassToRead) {}
    void serialize (::SceneBypass& message);

private:
    const SceneBypass* sceneBypass;
    JUCE_LEAK_DETECTOR (SceneBypassSerializer)
};

class SplitControlPointSerializer
{
public:
    explicit SplitControlPointSerializer (const SplitControlPoint* pointToRead) : point (pointToRead) {}
    void serialize (::SplitControlPoints& message);

private:
    const SplitControlPoint* point;
    JUCE_LEAK_DETECTOR (SplitControlPointSerializer)
};

class StompModeSerializer
{
public:
    explicit StompModeSerializer (const StompMode* stompModeToRead) : stompMode (stompModeToRead) {}
    void serialize (::StompModeAssignment& message);

private:
    const StompMode* stompMode;
    JUCE_LEAK_DETECTOR (StompModeSerializer)
};

class MidiMessageSerializer
{
public:
    explicit MidiMessageSerializer (const MidiMessage* midiMessageToRead) : midiMessage (midiMessageToRead) {}
    void serialize (::MidiMessageInfo& message);

private:
    const MidiMessage* midiMessage;
    JUCE_LEAK_DETECTOR (MidiMessageSerializer)
};

class ExpressionBypassInfoSerializer
{
public:
    explicit ExpressionBypassInfoSerializer (const ExpressionBypassInfo* infoToRead) : info (infoToRead) {}
    void serialize (::ExpressionBypassInfo& message);

private:
    const ExpressionBypassInfo* info;
    JUCE_LEAK_DETECTOR (ExpressionBypassInfoSerializer)
};
} // namespace velmo::malvor::program
