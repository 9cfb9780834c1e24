/*
 * Answers questions about port ids and decides whether an FX-loop model or a grid port may take an
 * effect-loop jack. Conflicts are looked for from both sides: one check compares a model's jacks
 * with the ports the chains use, the other scans the chains for a model that holds a wanted jack.
 * Constant tables tie model ids and port ids to jack numbers, and they must agree with each other.
 * The program is only read. Functions with a message argument set it on a conflict and clear it
 * otherwise.
 */
#include "app/program/IOUtils.h"

#include "app/modelRepo/Model.h"

#include <map>

namespace velmo::malvor::common::IOUtils
{
namespace
{
    // Input ports.
    constexpr int return1 = 4;
    constexpr int return2 = 5;
    constexpr int return12 = 6;
    // Upper bound, inclusive, of the ids getAllInputPortIds lists; lastOutput does the same for
    // outputs. A port with a higher id stays out of the lists until the bound is raised.
    constexpr int lastInput = 14;
    // Output ports.
    constexpr int xlr12 = 1;
    constexpr int output34 = 2;
    constexpr int send12 = 3;
    constexpr int xlr1 = 4;
    constexpr int xlr2 = 5;
    constexpr int output3 = 6;
    constexpr int output4 = 7;
    constexpr int send1 = 8;
    constexpr int send2 = 9;
    constexpr int nextRow3 = 16;
    constexpr int nextRow4 = 17;
    constexpr int nextRow34 = 18;
    constexpr int multipleOuts = 19;
    constexpr int usbOut34 = 22;
    constexpr int lastOutput = 22;

    using JackTable = std::map<int, JackSet>;

    // By model id, the jacks that must not be in use by a path. This is wider than what the model
    // itself holds: 13000 holds jack 0 but also conflicts with 4, because a path on the stereo
    // send port occupies send 1 as well.
    const JackTable fxLoopPathConflicts {
        { 13000, { 0, 4 } }, { 13001, { 2, 4 } }, { 13002, { 1, 5 } },
        { 13003, { 3, 5 } }, { 13004, { 0, 1, 4, 5 } }, { 13005, { 2, 3, 4, 5 } },
        { 13006, { 0, 2, 4 } }, { 13007, { 1, 3, 5 } }, { 13008, { 0, 1, 2, 3, 4, 5 } },
    };

    // By model id, the jacks the model holds, compared between FX-loop models and against selected
    // ports. Single-jack models leave out 4 and 5, so 13000 with { 0 } and 13001 with { 2 } can
    // stand side by side.
    const JackTable fxLoopJacks {
        { 13000, { 0 } }, { 13001, { 2 } }, { 13002, { 1 } },
        { 13003, { 3 } }, { 13004, { 0, 1 } }, { 13005, { 2, 3 } },
        { 13006, { 0, 2, 4 } }, { 13007, { 1, 3, 5 } }, { 13008, { 0, 1, 2, 3, 4, 5 } },
    };

    // The jacks a port would take, with the stereo jack included for a mono port: return1 is
    // refused when an FX loop holds 1 or 5. Inputs have odd jacks and outputs even ones. A port
    // without a row has no conflict.
    const JackTable inputPortJacks { { return1, { 1, 5 } }, { return2, { 3, 5 } }, { return12, { 1, 3, 5 } } };
    const JackTable outputPortJacks { { send1, { 0, 4 } }, { send2, { 2, 4 } }, { send12, { 0, 2, 4 } } };

    // An id without a row gives an empty set, so models that are not FX loops pass the checks. The
    // set is a copy, which lets canPlaceFxLoopModel erase from it.
    JackSet jacksOf (const JackTable& table, int key)
    {
        const auto found = table.find (key);
        return found != table.end() ? found->second : JackSet {};
    }

    int portOf (const program::Chain& chain, const char* name) { return chain.get<int> (name); }

    std::shared_ptr<mvc::ModelNode> portElement (const mvc::ModelNode* io, const char* arrayName, int id)
    {
        if (io == nullptr)
            return {};
        auto ports = io->getSubModel<mvc::ArrayModelNode> (arrayName);
        // The port id is used directly as the array index, without subtracting 1. The range test
        // also turns away -1.
        if (ports == nullptr || ! juce::isPositiveAndBelow (id, ports->getNumItems()))
            return {};
        return ports->getItemUnchecked (id);
    }

    juce::StringArray portJacks (const mvc::ModelNode* io, const char* arrayName, int id)
    {
        auto element = portElement (io, arrayName, id);
        const auto text = element != nullptr ? element->get<juce::String> ("ports") : juce::String();
        // Splits at commas only, so "1,2" gives "1" and "2". No quote characters apply and spaces
        // around a part are kept.
        return text.isEmpty() ? juce::StringArray() : juce::StringArray::fromTokens (text, ",", "");
    }

    juce::String portText (const mvc::ModelNode* io, const char* arrayName, int id, const char* property)
    {
        auto element = portElement (io, arrayName, id);
        return element != nullptr ? element->get<juce::String> (property) : juce::String();
    }

    /** The name under which the user knows the model: its repository name, else its id. */
    juce::String nameOf (const program::Model& model)
    {
        if (auto* repositoryModel = model.getRepositoryModel())
            if (auto name = repositoryModel->get<juce::String> ("name"); name.isNotEmpty())
                return name;
        return juce::String (model.getId());
    }

    juce::String describe (const FxLoopUser& user)
    {
        // Chain indexes count from 0 and the paths shown to the user from 1. The caller must have
        // ruled out the "no user" result, whose index of -1 would read as path 0.
        const auto path = juce::String (user.chainIndex + 1);
        // Odd jack numbers are returns and even ones are sends, the stereo jacks 5 and 4 included.
        if (user.jack % 2 != 0)
            return "Return is used as an input by FX Loop " + user.name + " on path " + path + ", please change it first.";
        return "Send is used as an output by FX Loop " + user.name + " on path " + path + ", please change it first.";
    }

    // Returns true when the port is free, the opposite sense of describeFxLoopConflict, which
    // writes the message on a conflict.
    bool checkPortAgainstFxLoops (const JackTable& table, int port, const program::Program& program, juce::String& message)
    {
        if (const auto found = table.find (port); found != table.end())
            if (describeFxLoopConflict (found->second, program, message))
                return false;
        message.clear();
        return true;
    }
} // namespace

std::vector<int> getAllInputPortIds()
{
    std::vector<int> ids;
    for (int id = 1; id <= lastInput; ++id)
        ids.push_back (id);
    return ids;
}

std::vector<int> getAllOutputPortIds()
{
    std::vector<int> ids;
    for (int id = 1; id <= lastOutput; ++id)
        ids.push_back (id);
    return ids;
}

std::optional<juce::String> getOutputSettingsName (int outputId)
{
    // The stereo ports xlr12 and output34 have settings of their own, but send12 has no row and
    // gives nullopt although send1 and send2 each have one.
    static const std::map<int, juce::String> names {
        { xlr12, "output12Settings" }, { output34, "output34Settings" }, { xlr1, "output1Settings" },
        { xlr2, "output2Settings" },   { output3, "output3Settings" },   { output4, "output4Settings" },
        { send1, "send1Settings" },    { send2, "send2Settings" },
    };
    const auto found = names.find (outputId);
    return found != names.end() ? std::optional<juce::String> (found->second) : std::nullopt;
}

std::vector<int> getOutputPortComponents (int outputId)
{
    switch (outputId)
    {
        case xlr12:
        // multipleOuts shares the parts of xlr12, so 19 and 1 both give { 4, 5 }.
        case multipleOuts: return { xlr1, xlr2 };
        case output34: return { output3, output4 };
        case send12: return { send1, send2 };
        case 14: return { 10, 11 };
        case 15: return { 12, 13 };
        case nextRow34: return { nextRow3, nextRow4 };
        case usbOut34: return { 20, 21 };
        // Unknown ids come back unchanged too, so the result is not empty for any input.
        default: return { outputId };
    }
}

bool isPhysicalOutput (int outputId)
{
    // Relies on the ids from xlr12 (1) to send2 (9) staying contiguous.
    return (outputId >= 1 && outputId <= 9) || outputId == multipleOuts;
}

juce::StringArray getInputPorts (const mvc::ModelNode* io, int inputId) { return portJacks (io, "inputs", inputId); }
juce::StringArray getOutputPorts (const mvc::ModelNode* io, int outputId) { return portJacks (io, "outputs", outputId); }
juce::String getInputShortName (const mvc::ModelNode* io, int inputId) { return portText (io, "inputs", inputId, "shortName"); }
juce::String getOutputShortName (const mvc::ModelNode* io, int outputId) { return portText (io, "outputs", outputId, "shortName"); }
juce::String getInputLongName (const mvc::ModelNode* io, int inputId) { return portText (io, "inputs", inputId, "longName"); }
juce::String getOutputLongName (const mvc::ModelNode* io, int outputId) { return portText (io, "outputs", outputId, "longName"); }

int findRowByOutputPort (int outputId, const program::Program& program)
{
    // Compares the exact id: a chain on send12 is not found when asking for send1. Callers that
    // care about both must ask for each.
    for (int i = 0; i < program.getNumChains(); ++i)
        if (auto chain = program.getChain (i); chain != nullptr && portOf (*chain, "output") == outputId)
            return i;
    return -1;
}

int findRowByInputPort (int inputId, const program::Program& program)
{
    const int numChains = program.getNumChains();
    if (numChains == 0)
        return -1;

    // A chain fed by another chain's next-row output does not take its own input.
    std::vector<bool> fed ((size_t) numChains, false);
    auto mark = [&fed] (int index)
    {
        // A next-row output may name a row the program does not have; with two chains, index 2 is
        // ignored here.
        if (juce::isPositiveAndBelow (index, (int) fed.size()))
            fed[(size_t) index] = true;
    };
    for (int i = 0; i < numChains; ++i)
    {
        auto chain = program.getChain (i);
        if (chain == nullptr)
            continue;
        const int output = portOf (*chain, "output");
        // nextRow34 marks both rows: a chain with output 18 sets indexes 2 and 3, so their own
        // inputs are passed over in the search below.
        if (output == nextRow3 || output == nextRow34)
            mark (2);
        if (output == nextRow4 || output == nextRow34)
            mark (3);
    }

    for (int i = 0; i < numChains; ++i)
        if (auto chain = program.getChain (i); chain != nullptr && portOf (*chain, "input") == inputId && ! fed[(size_t) i])
            return i;
    return -1;
}

bool checkFxLoopAgainstGridPorts (int modelId, const program::Program& program, juce::String& message)
{
    // The position in this array is the jack number, so the order must follow the JackSet
    // numbering: index 0 is send 1, index 5 the stereo return. Each value is a chain index, or -1
    // when no path uses the port.
    const int paths[] = { findRowByOutputPort (send1, program),  findRowByInputPort (return1, program),
                          findRowByOutputPort (send2, program),  findRowByInputPort (return2, program),
                          findRowByOutputPort (send12, program), findRowByInputPort (return12, program) };

    // The set runs in rising order, so the lowest jack in conflict is reported. For 13004 with
    // only chain 1 on send12, jacks 0 and 1 are free, jack 4 holds index 1, and the text names
    // path 2.
    for (int jack : jacksOf (fxLoopPathConflicts, modelId))
    {
        if (! juce::isPositiveAndBelow (jack, (int) std::size (paths)) || paths[jack] == -1)
            continue;
        const auto path = juce::String (paths[jack] + 1);
        message = jack % 2 != 0 ? "Return is used as an input on path " + path + ", please change it first."
                                : "Send is used as an output on path " + path + ", please change it first.";
        return true;
    }
    message.clear();
    return false;
}

FxLoopUser findFxLoopUser (const JackSet& jacks, const program::Program& program)
{
    // Goes chain by chain and slot by slot, so the first holder in that order is reported even if
    // later models hold wanted jacks too. An empty jack set matches nothing.
    for (int i = 0; i < program.getNumChains(); ++i)
    {
        auto chain = program.getChain (i);
        if (chain == nullptr)
            continue;
        for (int j = 0; j < chain->getNumModels(); ++j)
        {
            auto model = chain->getModel (j);
            if (model == nullptr)
                continue;
            const auto held = fxLoopJacks.find (model->getId());
            if (held == fxLoopJacks.end())
                continue;
            for (int jack : held->second)
                if (jacks.count (jack) > 0)
                    return { i, jack, nameOf (*model) };
        }
    }
    // The default chainIndex of -1 is what the callers test for "no user".
    return {};
}

bool describeFxLoopConflict (const JackSet& jacks, const program::Program& program, juce::String& message)
{
    const auto user = findFxLoopUser (jacks, program);
    if (user.chainIndex == -1)
    {
        message.clear();
        return false;
    }
    message = describe (user);
    return true;
}

bool canPlaceFxLoopModel (int currentId, int newId, const program::Program& program, juce::String& message)
{
    // Paths are checked first, and on failure the message is already the one for the path.
    if (checkFxLoopAgainstGridPorts (newId, program, message))
        return false;

    // The model being replaced does not count against itself.
    auto needed = jacksOf (fxLoopJacks, newId);
    // The current model is still in the program during the scan, so it would be found otherwise.
    // Replacing 13000 by 13004 reduces { 0, 1 } to { 1 }, and only another holder of jack 1 blocks
    // it.
    for (int jack : jacksOf (fxLoopJacks, currentId))
        needed.erase (jack);

    const auto user = findFxLoopUser (needed, program);
    if (user.chainIndex == -1)
    {
        message.clear();
        return true;
    }
    message = describe (user);
    return false;
}

bool canSelectOutputPort (int outputId, const program::Program& program, juce::String& message)
{
    return checkPortAgainstFxLoops (outputPortJacks, outputId, program, message);
}

bool canSelectInputPort (int inputId, const program::Program& program, juce::String& message)
{
    return checkPortAgainstFxLoops (inputPortJacks, inputId, program, message);
}
} // namespace velmo::malvor::common::IOUtils
