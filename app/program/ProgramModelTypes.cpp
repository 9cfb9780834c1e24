#include "app/program/ProgramModelTypes.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

namespace velmo::malvor
{
namespace
{
    using mvc::ArrayModelDefinition;
    using mvc::ListModelDefinition;
    using mvc::ModelDefinition;
    using mvc::ModelFactory;

    /** The registration of one node class under the identifier it reports: its creator (an
        array or list class takes only a definition of its kind, a plain one any) and the
        creator of the empty definition of its kind. */
    template <typename Node, typename Definition = ModelDefinition>
    ModelFactory::Initializer modelClass()
    {
        return { Node::classIdentifier, &ModelFactory::createNodeOfKind<Node, Definition>,
                 &ModelFactory::createDefinitionOfKind<Definition> };
    }

    // The table of the program's and the model repository's node classes, one row each. Its
    // objects are built after the classes' identifier constants, which their headers define
    // above, and before the model factory exists.
    const ModelFactory::Initializer modelClassTable[] = {
        modelClass<program::ParameterValue>(),
        modelClass<modelRepo::Parameter>(),
        modelClass<modelRepo::Model, ListModelDefinition>(),
        modelClass<modelRepo::SubCategory>(),
        modelClass<modelRepo::Category>(),
        modelClass<modelRepo::Repository>(),
        modelClass<program::DynamicStep>(),
        modelClass<program::Parameter, ArrayModelDefinition>(),
        modelClass<program::LayoutCode>(),
        modelClass<program::Tag>(),
        modelClass<program::MidiMessage>(),
        modelClass<program::SceneColour>(),
        modelClass<program::SceneLabel>(),
        modelClass<program::SceneBypass>(),
        modelClass<program::ColBypass, ArrayModelDefinition>(),
        modelClass<program::Bypass, ArrayModelDefinition>(),
        modelClass<program::SplitControlPoint>(),
        modelClass<program::ExpressionBypassInfo>(),
        modelClass<program::StompMode>(),
        modelClass<program::StompLabel>(),
        modelClass<program::StompMomentaryEntry>(),
        modelClass<program::Model>(),
        modelClass<program::Chain>(),
        modelClass<program::Program>(),
    };
} // namespace

void registerProgramModelTypes()
{
    // Referring to this file keeps its table in the program; making the factory here, on the
    // starting thread, means no builder thread is the first to ask for it.
    ModelFactory::getInstance();
}
} // namespace velmo::malvor
