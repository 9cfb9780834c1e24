#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "velmo_mvc/mvc/collections/DynamicModelNode.h"
#include "velmo_vlang/core/IdentifierHash.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <memory>
#include <unordered_map>

namespace velmo::layout
{
class NodeComponent;
} // namespace velmo::layout

namespace velmo::mvc
{
/** The model node that mirrors one layout component's state ("visible", "bounds", a
    button's "toggleState" ...) as properties, so that bindings, controls, anchors and view
    controllers read and write the component as a model. The view models of a component's
    children are its sub-models under the children's names.

    What a view model of one component class holds is described once per class by a Data:
    the model definition and, per property, a setter (model to component) and a getter
    (component to model). initialise takes every property with a getter from the component
    and from then on writes every new value to the component through its setter;
    refreshProperty takes one property from the component again without writing it back.

    The view model may outlive its component (controllers and bindings share it): once the
    component is gone, setters and getters no longer run and the properties are plain
    values. A component that is not a node component gets plain values too. Message thread
    only. */
class ViewModel : public DynamicModelNode
{
public:
    using Setter = std::function<void (juce::Component&, velmo::layout::NodeComponent&, const juce::var&)>;
    using Getter = std::function<juce::var (juce::Component&, velmo::layout::NodeComponent&)>;

    static inline const juce::Identifier typeIdentifier { "viewModel" };

    /** The view-model description of one component class: built once, on first use, and
        shared by every view model of the class. */
    struct Data
    {
        /** Starts with a new, empty definition of class "viewModel" from the model factory. */
        Data();

        /** Declares a property: its definition, its setter and its getter, each replacing
            an earlier one of the same name. Either function may be empty: a property
            without setter is never written to the component, one without getter never
            read from it. */
        void addProperty (const juce::Identifier& name, std::shared_ptr<const PropertyDefinition> propertyDefinition,
                          Setter setter, Getter getter);

        /** The same for a property of one component class T: the setter runs only on a T,
            the getter gives a void value for any other component. */
        template <typename T>
        void addProperty (const juce::Identifier& name, std::shared_ptr<const PropertyDefinition> propertyDefinition,
                          std::function<void (T&, velmo::layout::NodeComponent&, const juce::var&)> setter,
                          std::function<juce::var (T&, velmo::layout::NodeComponent&)> getter);

        /** The setter of the property at a slot of the slot table; null when it has none. */
        const Setter* getSetter (const PropertySlots& slots, int slot) const
        {
            gatherBySlot (slots);
            return slot >= 0 && slot < (int) settersBySlot.size() ? settersBySlot[(size_t) slot] : nullptr;
        }

        /** The getter of the property at a slot of the slot table; null when it has none. */
        const Getter* getGetter (const PropertySlots& slots, int slot) const
        {
            gatherBySlot (slots);
            return slot >= 0 && slot < (int) gettersBySlot.size() ? gettersBySlot[(size_t) slot] : nullptr;
        }

        std::shared_ptr<ModelDefinition> definition;
        std::unordered_map<juce::Identifier, Setter, velmo::vlang::IdentifierHash> setters;
        std::unordered_map<juce::Identifier, Getter, velmo::vlang::IdentifierHash> getters;

    private:
        /** The setters and getters by slot, for the slot table they were gathered for. */
        void gatherBySlot (const PropertySlots& slots) const
        {
            if (setterSlots != &slots)
                gatherBySlotFor (slots);
        }
        void gatherBySlotFor (const PropertySlots& slots) const;
        mutable const PropertySlots* setterSlots = nullptr;
        mutable std::vector<const Setter*> settersBySlot;
        mutable std::vector<const Getter*> gettersBySlot;

        /** The component as a T, or null: dynamic_cast, remembered for the last component
            class seen (the answer depends on that class alone), since a view model asks
            for every value it reads or writes. */
        template <typename T>
        static T* asComponentOf (juce::Component& component)
        {
            struct Last
            {
                const std::type_info* type = nullptr;
                std::ptrdiff_t offset = 0;
                bool matches = false;
            };
            thread_local Last last;
            const auto& type = typeid (component);
            auto* base = reinterpret_cast<char*> (&component);
            if (&type != last.type)
            {
                auto* typed = dynamic_cast<T*> (&component);
                last = { &type, typed != nullptr ? reinterpret_cast<char*> (typed) - base : 0, typed != nullptr };
                return typed;
            }
            return last.matches ? reinterpret_cast<T*> (base + last.offset) : nullptr;
        }

        JUCE_DECLARE_NON_COPYABLE (Data)
    };

    /** The busy flag of one property, set while the component's own value is being stored
        (refreshProperty), so that the setter does not write it back. */
    struct UpdateFlags
    {
        bool updatingFromComponent = false;
    };

    /** The busy flags of every property, by name, once the view model is initialised; the
        flags themselves are made by the first refresh. */
    class UpdateFlagTable
    {
    public:
        /** One flag per property once initialised, none before. */
        size_t size() const noexcept { return (size_t) count; }
        /** The flag of a property; throws std::out_of_range for a name it has none of. */
        UpdateFlags* at (const juce::Identifier& name) const;
        /** The flag of the property at a slot, made when missing; null outside the table. */
        UpdateFlags* atSlot (int slot) const;
        void clear() noexcept;

    private:
        friend class ViewModel;
        const ModelNode* owner = nullptr;
        int count = 0;
        mutable std::unique_ptr<UpdateFlags[]> flags;
    };

    /** The data must outlive the view model (classes keep theirs until the program ends). */
    ViewModel (const Data& data, juce::Component* component);
    ~ViewModel() override;

    /** Takes each property with a getter from the component and installs the setters as
        the properties' value callbacks; a property with a setter and no getter is pushed to
        the component once. Then the model node's own initialisation. Runs once, right after
        the view model is made. */
    void initialise() override;
    juce::Identifier getTypeIdentifier() const override { return typeIdentifier; }

    /** A value written to a property without getter before its view model was made, by the
        property's name. */
    struct WrittenValue
    {
        juce::Identifier name;
        juce::var value;
    };

    /** Instead of initialise, for a view model made after its component was set up without
        one: the component already took every setter-only default then, so none is pushed
        again; the getters are read as initialise reads them, then the values written
        meanwhile are stored, neither written to the component again nor told to anyone. */
    void initialiseAfterSetup (const std::vector<WrittenValue>& written);

    /** A child view of the component by that name whose view model was not made yet: made
        now, it links itself under this one and is answered. */
    std::shared_ptr<ModelNode> makeSubModelOnDemand (const juce::String& subModelName) const override;

    /** Reads the property from the component through its getter and stores it with
        ModelNode::set, telling observers but not calling the setter. Nothing happens for a
        property without getter. */
    void refreshProperty (const juce::Identifier& name);

    /** refreshProperty for a number property, with the getter's answer given by the caller:
        current is the number the getter would answer at this moment, so it is not run. */
    void refreshNumber (const juce::Identifier& name, double current)
    {
        // A slider refreshes its value and range at every value change: the number found
        // held before ends here, in the caller.
        const auto slot = getPropertySlot (name);
        if (! isRecordedAsHeld (slot, current))
            refreshUnrecordedNumber (name, slot, current);
    }

    const Data* data = nullptr;
    /** Cleared by JUCE when the component is deleted. */
    juce::Component::SafePointer<juce::Component> component;
    velmo::layout::NodeComponent* nodeComponent = nullptr;
    UpdateFlagTable updateFlags;

protected:
    /** Writes a committed value to the component through the property's setter, unless the
        value came from the component itself. */
    void propertyCommitted (PropertyInfo& info) override;

private:
    /** A number refresh found held, per slot: the number given and the held value it was
        compared with, bit for bit, and the revision of the property's validator then. The
        same number over the same held value is found held again without preparing it, while
        the validator is unchanged. Made by the first such refresh. */
    struct HeldNumber
    {
        std::uint64_t current = 0;
        std::uint64_t held = 0;
        std::uint32_t validatorRevision = 0;
        bool known = false;
    };
    std::unique_ptr<HeldNumber[]> heldNumbers;

    static std::uint64_t bitsOf (double number) noexcept
    {
        std::uint64_t bits;
        std::memcpy (&bits, &number, sizeof (bits));
        return bits;
    }

    /** Whether the number was found held before over the value held now, with the validator
        unchanged since: only the conditions that may have changed are asked again. (A number
        is recorded only for a slot with a definition.) */
    bool isRecordedAsHeld (int slot, double current) const
    {
        if (heldNumbers == nullptr || slot < 0 || slot >= updateFlags.count)
            return false;
        const auto& known = heldNumbers[(size_t) slot];
        if (! known.known || known.current != bitsOf (current) || liveNode() == nullptr)
            return false;
        const auto& info = propertyInfos[slot];
        return info.extras == nullptr && known.validatorRevision == info.definition->validator.getRevision()
            && info.value.isDouble() && known.held == bitsOf (static_cast<double> (info.value));
    }

    /** refreshNumber for a number not found held by that record: the rest of its steps. */
    void refreshUnrecordedNumber (const juce::Identifier& name, int slot, double current);

    /** Setters run for the slots below this one: initialise installs them one by one. */
    int settersInstalled = 0;
    /** The component took the setter-only defaults before the view model was made. */
    bool componentHasDefaults = false;

    /** The component and its node side while both exist, else null. */
    velmo::layout::NodeComponent* liveNode() const noexcept { return component != nullptr ? nodeComponent : nullptr; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ViewModel)
};

//==============================================================================
template <typename T>
void ViewModel::Data::addProperty (const juce::Identifier& name, std::shared_ptr<const PropertyDefinition> propertyDefinition,
                                   std::function<void (T&, velmo::layout::NodeComponent&, const juce::var&)> setter,
                                   std::function<juce::var (T&, velmo::layout::NodeComponent&)> getter)
{
    static_assert (std::is_base_of_v<juce::Component, T>, "a view-model property belongs to a component class");

    Setter wrappedSetter;
    if (setter)
        wrappedSetter = [setter = std::move (setter)] (juce::Component& component, velmo::layout::NodeComponent& node, const juce::var& value)
        {
            if (auto* typed = asComponentOf<T> (component))
                setter (*typed, node, value);
        };

    Getter wrappedGetter;
    if (getter)
        wrappedGetter = [getter = std::move (getter)] (juce::Component& component, velmo::layout::NodeComponent& node) -> juce::var
        {
            if (auto* typed = asComponentOf<T> (component))
                return getter (*typed, node);
            return {};
        };

    addProperty (name, std::move (propertyDefinition), std::move (wrappedSetter), std::move (wrappedGetter));
}
} // namespace velmo::mvc
