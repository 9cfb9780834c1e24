#pragma once
// Questions about the unit's ports: the port ids, their settings names and mono parts, their
// names and jacks as the device's "io" model describes them, and whether an FX-loop model or
// a port would use an effect-loop jack that another path or FX-loop model already uses.

#include "app/program/ProgramNodes.h"

#include <optional>
#include <set>
#include <vector>

namespace velmo::malvor::common::IOUtils
{
/** Effect-loop jacks as bit numbers: 0 send 1, 1 return 1, 2 send 2, 3 return 2, 4 both sends
    as one stereo port, 5 both returns as one stereo port. */
using JackSet = std::set<int>;

/** The FX-loop model that holds a jack, and which jack. */
struct FxLoopUser
{
    int chainIndex = -1;
    int jack = -1;
    juce::String name;
};

std::vector<int> getAllInputPortIds();
std::vector<int> getAllOutputPortIds();
/** The I/O settings model's sub-model for an output port; none for ports without settings. */
std::optional<juce::String> getOutputSettingsName (int outputId);
/** The mono ports a stereo output is made of; the port itself for a mono one. */
std::vector<int> getOutputPortComponents (int outputId);
bool isPhysicalOutput (int outputId);

/** The jacks of a port as the "io" model lists them; empty for -1 or an id outside the model. */
juce::StringArray getInputPorts (const mvc::ModelNode* io, int inputId);
juce::StringArray getOutputPorts (const mvc::ModelNode* io, int outputId);
juce::String getInputShortName (const mvc::ModelNode* io, int inputId);
juce::String getOutputShortName (const mvc::ModelNode* io, int outputId);
juce::String getInputLongName (const mvc::ModelNode* io, int inputId);
juce::String getOutputLongName (const mvc::ModelNode* io, int outputId);

/** The first chain sending to the output; -1 when none. */
int findRowByOutputPort (int outputId, const program::Program& program);
/** The first chain taking the input that is not fed by another chain's next-row output; -1 when none. */
int findRowByInputPort (int inputId, const program::Program& program);

/** True (with the text for the user) when the FX-loop model would use a jack a path uses. */
bool checkFxLoopAgainstGridPorts (int modelId, const program::Program& program, juce::String& message);
/** The first FX-loop model of the preset that holds one of the jacks, with its name. */
FxLoopUser findFxLoopUser (const JackSet& jacks, const program::Program& program);
/** True (with the text for the user, naming the model) when an FX-loop model holds one of the jacks. */
bool describeFxLoopConflict (const JackSet& jacks, const program::Program& program, juce::String& message);
/** Whether the new model may replace the current one in a slot; when not, the message says why. */
bool canPlaceFxLoopModel (int currentId, int newId, const program::Program& program, juce::String& message);
bool canSelectOutputPort (int outputId, const program::Program& program, juce::String& message);
bool canSelectInputPort (int inputId, const program::Program& program, juce::String& message);
} // namespace velmo::malvor::common::IOUtils
