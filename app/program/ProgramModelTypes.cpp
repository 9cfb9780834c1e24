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

    struct Registration
    {
        const juce::Identifier& key;
        ModelFactory::NodeCreatorFunction nodeCreator;
        ModelFactory::DefinitionCreatorFunction definitionCreator;
    };

    template <typename Node, typename Definition>
    Registration kind()
    {
        return { Node::classIdentifier, &ModelFactory::createNodeOfKind<Node, Definition>,
                 &ModelFactory::createDefinitionOfKind<Definition> };
    }

    const std::vector<Registration>& registrations()
    {
        static const std::vector<Registration> list {
            kind<program::Program, ModelDefinition>(),
            kind<program::Chain, ModelDefinition>(),
            kind<program::Model, ModelDefinition>(),
            kind<program::Parameter, ArrayModelDefinition>(),
            kind<program::ParameterValue, ModelDefinition>(),
            kind<program::DynamicStep, ModelDefinition>(),
            kind<program::LayoutCode, ModelDefinition>(),
            kind<program::Tag, ModelDefinition>(),
            kind<program::MidiMessage, ModelDefinition>(),
            kind<program::SceneColour, ModelDefinition>(),
            kind<program::SceneLabel, ModelDefinition>(),
            kind<program::SceneBypass, ModelDefinition>(),
            kind<program::ColBypass, ArrayModelDefinition>(),
            kind<program::Bypass, ArrayModelDefinition>(),
            kind<program::SplitControlPoint, ModelDefinition>(),
            kind<program::ExpressionBypassInfo, ModelDefinition>(),
            kind<program::StompMode, ModelDefinition>(),
            kind<program::StompLabel, ModelDefinition>(),
            kind<program::StompMomentaryEntry, ModelDefinition>(),
            kind<modelRepo::Parameter, ModelDefinition>(),
            kind<modelRepo::Model, ListModelDefinition>(),
            kind<modelRepo::SubCategory, ModelDefinition>(),
            kind<modelRepo::Category, ModelDefinition>(),
            kind<modelRepo::Repository, ModelDefinition>(),
        };
        return list;
    }

    /** One static registration object per class, queued before any factory exists. */
    struct StaticRegistrations
    {
        StaticRegistrations()
        {
            for (const auto& entry : registrations())
                initializers.emplace_back (entry.key, entry.nodeCreator, entry.definitionCreator);
        }
        std::vector<ModelFactory::Initializer> initializers;
    };

    const StaticRegistrations staticRegistrations;
} // namespace

void registerProgramModelTypes()
{
    // A factory made before this file's static objects ran has not seen them.
    if (auto* factory = ModelFactory::getInstanceWithoutCreating())
        for (const auto& entry : registrations())
            if (! factory->isRegistered (entry.key))
                factory->registerClass (entry.key, entry.nodeCreator, entry.definitionCreator);
}
} // namespace velmo::malvor
