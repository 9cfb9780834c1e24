#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace velmo::mvc
{
class ListModelNode;
class ModelNode;
} // namespace velmo::mvc
namespace velmo::malvor::program
{
class Program;
class Parameter;
class ParameterValue;
} // namespace velmo::malvor::program
namespace velmo::malvor::modelRepo
{
class Parameter;
}

namespace velmo::malvor::common
{
/** Where the screens that show a tempo parameter (the tempo dialog, the looper panel and its
    transport) read its current value. The identifiers are the tempo block's: 1 is the tempo
    type (1 = the global items hold the values), 4 the metronome, 6 the time signature. */
namespace tempoValues
{
    constexpr unsigned long tempoType = 1;
    constexpr int tempoRepositoryModelId = 25000;

    /** The main model's global tempo items ("tempo"); null without them. */
    std::shared_ptr<velmo::mvc::ListModelNode> globalItems (const velmo::mvc::ModelNode* main);
    /** The global item's "value" as int; 0 when missing. */
    int globalValue (const velmo::mvc::ListModelNode* items, unsigned long id);
    /** The preset's tempo program 0's parameter; null without one. */
    std::shared_ptr<program::Parameter> presetParameter (const program::Program* program, unsigned long id);
    /** The tempo block's repository parameter (model 25000); null without it. */
    std::shared_ptr<modelRepo::Parameter> repositoryParameter (const velmo::mvc::ModelNode* main, unsigned long id);
    /** The node holding the parameter's current value: the global item for the tempo type or
        in global mode, else the scene's value of the preset's tempo program; null when there
        is none. */
    std::shared_ptr<program::ParameterValue> currentValue (const velmo::mvc::ListModelNode* items, const program::Program* program,
                                                           int scene, unsigned long id);
    /** The scene-mode menu's one item for the preset parameter: "Assign to Scenes", or
        "Unassign (restore Main Scene X)" with the program's main scene (A for one outside A-H). */
    juce::String sceneModeMenuText (const program::Parameter* parameter, const program::Program* program);
} // namespace tempoValues
} // namespace velmo::malvor::common
