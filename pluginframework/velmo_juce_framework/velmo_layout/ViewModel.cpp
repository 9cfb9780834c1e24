#include "velmo_layout/ViewModel.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_mvc/mvc/model/ModelKinds.h"

namespace velmo::mvc
{
// View-model definitions come from the model factory like every other kind's. A node made
// from such a definition alone, with no component to mirror, is a plain dynamic node.
static const ModelFactory::Initializer viewModelInitializer {
    ModelKindKeys::viewModel, &ModelFactory::createNodeOfKind<DynamicModelNode, ModelDefinition>,
    &ModelFactory::createDefinitionOfKind<ModelDefinition>
};

namespace
{
    std::shared_ptr<ModelDefinition> makeViewModelDefinition()
    {
        std::shared_ptr<ModelDefinition> definition;
        if (auto* factory = ModelFactory::getInstance())
            definition = factory->createDefinition (ModelKindKeys::viewModel);

        if (definition == nullptr)
        {
            VELMO_LOG_ERROR ("NO MODEL KIND REGISTERED FOR viewModel: THE VIEW MODEL USES A PLAIN DEFINITION");
            definition = std::make_shared<ModelDefinition>();
        }
        definition->classKey = ModelKindKeys::viewModel;
        return definition;
    }

    /** Restores a busy flag to the state it was found in, however the scope ends. */
    class ScopedBusyFlag
    {
    public:
        explicit ScopedBusyFlag (ViewModel::UpdateFlags& flagsToSet)
            : flags (flagsToSet), previous (flagsToSet.updatingFromComponent)
        {
            flags.updatingFromComponent = true;
        }

        ~ScopedBusyFlag() { flags.updatingFromComponent = previous; }

    private:
        ViewModel::UpdateFlags& flags;
        const bool previous;
        JUCE_DECLARE_NON_COPYABLE (ScopedBusyFlag)
    };
} // namespace

//==============================================================================
ViewModel::Data::Data() : definition (makeViewModelDefinition())
{
}

void ViewModel::Data::addProperty (const juce::Identifier& name, std::shared_ptr<const PropertyDefinition> propertyDefinition,
                                   Setter setter, Getter getter)
{
    // The definition table holds its entries as writable pointers; they are read only.
    definition->properties[name] = std::const_pointer_cast<PropertyDefinition> (std::move (propertyDefinition));
    setters[name] = std::move (setter);
    getters[name] = std::move (getter);
}

//==============================================================================
ViewModel::ViewModel (const Data& dataToUse, juce::Component* componentToMirror)
    : DynamicModelNode (dataToUse.definition),
      data (&dataToUse),
      component (componentToMirror),
      nodeComponent (dynamic_cast<velmo::layout::NodeComponent*> (componentToMirror))
{
}

ViewModel::~ViewModel()
{
    updateFlags.clear();
}

velmo::layout::NodeComponent* ViewModel::liveNode() const
{
    return component != nullptr ? nodeComponent : nullptr;
}

void ViewModel::initialise()
{
    for (const auto& propertyName : getPropertyNames())
    {
        const juce::Identifier name (propertyName);
        auto flags = std::make_shared<UpdateFlags>();
        updateFlags[name] = flags;

        auto* info = getPropertyInfo (propertyName);
        bool hadGetter = false;

        if (const auto getter = data->getters.find (name); getter != data->getters.end() && getter->second)
        {
            hadGetter = true;
            if (auto* node = liveNode(); node != nullptr && info != nullptr)
            {
                // The component's state is the first value: stored directly, no observers told.
                auto result = getter->second (*component, *node);
                info->previousValue = info->value;
                info->value = result;
                if (info->onCommit)
                    info->onCommit (result);
            }
        }

        const auto setter = data->setters.find (name);
        if (setter == data->setters.end() || ! setter->second || info == nullptr)
            continue;

        info->onCommit = [this, flags, apply = setter->second] (const juce::var& value)
        {
            if (flags->updatingFromComponent)
                return;
            if (auto* node = liveNode())
                apply (*component, *node, value);
        };

        if (hadGetter)
            continue;

        if (auto* node = liveNode())
            setter->second (*component, *node, get (propertyName));
    }

    ModelNode::initialise();
}

void ViewModel::refreshProperty (const juce::Identifier& name)
{
    const auto getter = data->getters.find (name);
    if (getter == data->getters.end() || ! getter->second)
        return;

    auto* node = liveNode();
    if (node == nullptr)
        return;

    const auto flags = updateFlags.find (name);
    if (flags == updateFlags.end() || flags->second == nullptr)
    {
        VELMO_LOG_ERROR ("VIEW MODEL PROPERTY " << name.toString() << " REFRESHED BEFORE THE VIEW MODEL WAS INITIALISED");
        return;
    }

    // Kept alive and restored even when a callback below throws or drops the flag map.
    const auto keepFlags = flags->second;
    const ScopedBusyFlag busy (*keepFlags);
    auto value = getter->second (*component, *node);
    set (name.toString(), value, nullptr);
}
} // namespace velmo::mvc
