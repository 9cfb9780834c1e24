/*
 * Finds a tempo parameter by its id in three places: the global list under the main model, the
 * preset's tempo program and the repository's model. currentValue() picks between the first two by
 * the global tempo type. The lookups pass a null along at each step, so callers may hand in what
 * they have and need to check only the result.
 */
#include "app/ui/panels/TempoParameterValues.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/ui/dialogs/DialogModels.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::malvor::common::tempoValues
{
std::shared_ptr<velmo::mvc::ListModelNode> globalItems (const velmo::mvc::ModelNode* main)
{
    return main != nullptr ? main->getSubModel<velmo::mvc::ListModelNode> ("tempo") : nullptr;
}

int globalValue (const velmo::mvc::ListModelNode* items, unsigned long id)
{
    auto item = items != nullptr ? items->getListItem ((int) id) : nullptr;
    return readModelInt (item.get(), "value");
}

std::shared_ptr<program::Parameter> presetParameter (const program::Program* program, unsigned long id)
{
    auto tempoProgram = program != nullptr ? program->getTempoProgram (0) : nullptr;
    return tempoProgram != nullptr ? tempoProgram->getParameter ((int) id) : nullptr;
}

std::shared_ptr<modelRepo::Parameter> repositoryParameter (const velmo::mvc::ModelNode* main, unsigned long id)
{
    auto repository = main != nullptr ? main->getSubModel<modelRepo::Repository> ("modelRepoRepository") : nullptr;
    auto model = repository != nullptr ? repository->getModel (tempoRepositoryModelId) : nullptr;
    return model != nullptr ? model->getParameter ((int) id) : nullptr;
}

std::shared_ptr<program::ParameterValue> currentValue (const velmo::mvc::ListModelNode* items, const program::Program* program,
                                                       int scene, unsigned long id)
{
    // The type is read from the global list whatever its value, since it decides where the others
    // come from. With type 1 the global item is returned and the scene is ignored; with any other
    // type, scene 2 means the preset parameter's value at index 2. An item that is no
    // ParameterValue gives null.
    if (id == tempoType || globalValue (items, tempoType) == 1)
        return items != nullptr ? std::dynamic_pointer_cast<program::ParameterValue> (items->getListItem ((int) id)) : nullptr;
    auto parameter = presetParameter (program, id);
    // Valid scenes run from 0 to getNumValues() - 1, so with 8 values scene 8 gives null instead
    // of reaching getValue().
    if (parameter == nullptr || scene < 0 || scene >= parameter->getNumValues())
        return nullptr;
    return parameter->getValue (scene);
}

juce::String sceneModeMenuText (const program::Parameter* parameter, const program::Program* program)
{
    if (! readModelBool (parameter, "sceneMode"))
        return "Assign to Scenes";
    const int scene = readModelInt (program, "defaultScene");
    // Only 0 to 7 are accepted as scenes: a default scene of 2 gives that scene's letter, while -1
    // or 8 falls back to the letter of scene 0.
    return juce::String ("Unassign (restore Main Scene <scene_name>)")
        .replace ("<scene_name>", GridStateController::getSceneLetter (scene >= 0 && scene < 8 ? scene : 0));
}
} // namespace velmo::malvor::common::tempoValues
