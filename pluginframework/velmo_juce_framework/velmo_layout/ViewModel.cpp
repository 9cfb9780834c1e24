#include "velmo_layout/ViewModel.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_mvc/mvc/model/ModelKinds.h"
#include "velmo_mvc/mvc/properties/NumericRangeValidator.h"

#include <cmath>
#include <cstring>
#include <limits>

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
    definition->setPropertyDefinition (name, std::const_pointer_cast<PropertyDefinition> (std::move (propertyDefinition)));
    setters[name] = std::move (setter);
    getters[name] = std::move (getter);
}

void ViewModel::Data::gatherBySlotFor (const PropertySlots& slots) const
{
    settersBySlot.assign ((size_t) slots.size(), nullptr);
    gettersBySlot.assign ((size_t) slots.size(), nullptr);
    for (int i = 0; i < slots.size(); ++i)
    {
        if (auto found = setters.find (slots[i].identifier); found != setters.end() && found->second)
            settersBySlot[(size_t) i] = &found->second;
        if (auto found = getters.find (slots[i].identifier); found != getters.end() && found->second)
            gettersBySlot[(size_t) i] = &found->second;
    }
    setterSlots = &slots;
}


//==============================================================================
ViewModel::UpdateFlags* ViewModel::UpdateFlagTable::at (const juce::Identifier& name) const
{
    const auto slot = owner != nullptr && count > 0 ? owner->getPropertySlot (name) : PropertySlots::notFound;
    if (slot == PropertySlots::notFound)
        throw std::out_of_range ("no update flag for " + name.toString().toStdString());
    return atSlot (slot);
}

ViewModel::UpdateFlags* ViewModel::UpdateFlagTable::atSlot (int slot) const
{
    if (slot < 0 || slot >= count)
        return nullptr;
    if (flags == nullptr)
        flags = std::make_unique<UpdateFlags[]> ((size_t) count);
    return &flags[(size_t) slot];
}

void ViewModel::UpdateFlagTable::clear() noexcept
{
    count = 0;
    flags.reset();
}

//==============================================================================
ViewModel::ViewModel (const Data& dataToUse, juce::Component* componentToMirror)
    : DynamicModelNode (dataToUse.definition),
      data (&dataToUse),
      component (componentToMirror),
      nodeComponent (dynamic_cast<velmo::layout::NodeComponent*> (componentToMirror))
{
    mirrorsCommits = true;
}

ViewModel::~ViewModel()
{
    updateFlags.clear();
}

void ViewModel::initialise()
{
    updateFlags.owner = this;
    updateFlags.count = propertyInfos.size();
    settersInstalled = 0;

    for (int slot = 0; slot < propertyInfos.size(); ++slot)
    {
        auto* info = getPropertyInfoAt (slot);
        bool hadGetter = false;

        if (const auto* getter = data->getGetter (propertyInfos.getSlots(), slot))
        {
            hadGetter = true;
            if (auto* node = liveNode(); node != nullptr && info != nullptr)
            {
                // The component's state is the first value: stored directly, no observers told.
                auto result = (*getter) (*component, *node);
                info->previousValue = info->value;
                info->value = result;
                if (info->onCommit)
                    info->onCommit (result);
            }
        }

        const auto* setter = data->getSetter (propertyInfos.getSlots(), slot);
        settersInstalled = slot + 1;
        if (setter == nullptr || info == nullptr || hadGetter || componentHasDefaults)
            continue;

        if (auto* node = liveNode())
            (*setter) (*component, *node, info->getValue());
    }

    ModelNode::initialise();
}

void ViewModel::initialiseAfterSetup (const std::vector<WrittenValue>& written)
{
    componentHasDefaults = true;
    initialise();
    for (const auto& [name, value] : written)
    {
        if (auto* info = getPropertyInfoAt (getPropertySlot (name)))
        {
            info->previousValue = info->value;
            info->value = value;
        }
    }
}

std::shared_ptr<ModelNode> ViewModel::makeSubModelOnDemand (const juce::String& subModelName) const
{
    auto* owner = component.getComponent();
    if (owner == nullptr || liveNode() == nullptr || owner->getNumChildComponents() == 0)
        return {};

    const auto& wanted = subModelName;
    // The last child of the name, as the last one linked holds the name.
    for (int i = owner->getNumChildComponents(); --i >= 0;)
    {
        auto* child = owner->getChildComponent (i);
        if (child->getName() != wanted)
            continue;
        auto* node = dynamic_cast<velmo::layout::NodeComponent*> (child);
        if (node == nullptr || node->getViewModelIfMade() != nullptr || ! node->hasViewModel())
            continue;
        node->getViewModel();
        break;
    }

    if (auto found = subModels.find (juce::Identifier (subModelName)); found != subModels.end())
        return found->second;
    return {};
}

void ViewModel::propertyCommitted (PropertyInfo& info)
{
    if (info.slot >= settersInstalled || propertyInfos.empty())
        return;
    const auto* setter = data->getSetter (propertyInfos.getSlots(), info.slot);
    if (setter == nullptr)
        return;
    if (const auto* flags = updateFlags.flags != nullptr ? updateFlags.atSlot (info.slot) : nullptr; flags != nullptr && flags->updatingFromComponent)
        return;
    if (auto* node = liveNode())
        (*setter) (*component, *node, info.value);
}

namespace
{
    /** What a refresh does with the value read from the component, while the property's busy
        flag is set: stored unless the definition refuses it or it is the value held. */
    void storeRefreshed (ViewModel& model, const juce::Identifier& name, int slot, juce::var value)
    {
        // Most refreshes hand back the value just written to the component: the check set
        // makes is made here, so such a refresh ends before a transaction is begun.
        auto* info = model.getPropertyInfoAt (slot);
        if (info != nullptr && (! ModelNode::prepareValue (*info->definition, value) || isSameValue (info->getValue(), value)))
            return;

        // The view model and its flags stay while the value is stored.
        const auto keepAlive = model.shared_from_this();
        if (info == nullptr)
            model.set (name.toString(), value, nullptr);
        else
            model.internalSet (info->getName(), info, value, nullptr, false);
    }
} // namespace

void ViewModel::refreshProperty (const juce::Identifier& name)
{
    const auto slot = getPropertySlot (name);
    const Getter* getter = nullptr;
    if (slot != PropertySlots::notFound)
    {
        getter = data->getGetter (propertyInfos.getSlots(), slot);
    }
    else if (const auto found = data->getters.find (name); found != data->getters.end() && found->second)
    {
        getter = &found->second;
    }
    if (getter == nullptr)
        return;

    auto* node = liveNode();
    if (node == nullptr)
        return;

    auto* flags = updateFlags.atSlot (slot);
    if (flags == nullptr)
    {
        VELMO_LOG_ERROR ("VIEW MODEL PROPERTY " << name.toString() << " REFRESHED BEFORE THE VIEW MODEL WAS INITIALISED");
        return;
    }

    // The flag is restored even when a callback below throws.
    const ScopedBusyFlag busy (*flags);
    storeRefreshed (*this, name, slot, (*getter) (*component, *node));
}

void ViewModel::refreshUnrecordedNumber (const juce::Identifier& name, int slot, double current)
{
    // The steps of refreshProperty with the getter's answer given. Any case off that path
    // takes the whole one.
    if (slot == PropertySlots::notFound || data->getGetter (propertyInfos.getSlots(), slot) == nullptr)
    {
        refreshProperty (name);
        return;
    }

    if (liveNode() == nullptr)
        return;

    // Most refreshes hand back the number held: when the definition lets the number be
    // prepared in plain doubles, that is told as storeRefreshed tells it (the same type and
    // within the var's own tolerance), and the refresh ends there. Nothing runs meanwhile,
    // so the busy flag is neither needed nor made for it.
    if (slot < updateFlags.count)
    {
        if (auto* info = getPropertyInfoAt (slot); info != nullptr && info->extras == nullptr && info->value.isDouble())
        {
            auto number = current;
            const auto held = static_cast<double> (info->value);
            if (NumericRangeValidator::prepare (*info->definition, number)
                && std::abs (number - held) < std::numeric_limits<double>::epsilon())
            {
                if (heldNumbers == nullptr)
                    heldNumbers = std::make_unique<HeldNumber[]> ((size_t) updateFlags.count);
                heldNumbers[(size_t) slot] = { bitsOf (current), bitsOf (held), info->definition->validator.getRevision(), true };
                return;
            }
        }
    }

    auto* flags = updateFlags.atSlot (slot);
    if (flags == nullptr)
    {
        refreshProperty (name);
        return;
    }

    const ScopedBusyFlag busy (*flags);
    storeRefreshed (*this, name, slot, juce::var (current));
}
} // namespace velmo::mvc
