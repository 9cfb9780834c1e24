#pragma once

#include "velmo_layout/ActionManager.h"
#include "velmo_layout/Factory.h"

#include <memory>
#include <typeinfo>

namespace velmo::layout
{
/** Whether the setup of a layout type accepts a component of a class derived from the
    type's class ("view", "textLabel" ...); every other type wants exactly its class. */
bool setupAcceptsDerivedClasses (const juce::String& typeName);

/** The builder of every layout type: one object of the class, sharing its allocation with
    the reference count. Whatever the class needs at creation its constructor does. */
template <typename T>
std::shared_ptr<juce::Component> buildLayoutComponent (const Factory::BuilderCallbackArgs& args)
{
    return std::make_shared<T> (args);
}

/** The setup of every layout type: the class's setupFromNode when the component is of the
    class (or, with acceptsDerived, of a class derived from it); nothing otherwise. */
template <typename T, bool acceptsDerived>
void setupLayoutComponent (juce::Component& component, juce::ValueTree node, ActionManager& actionManager,
                           const juce::Identifier& ownerPath, juce::ValueTree actionsData,
                           velmo::mvc::vlang::MVCVarASTInterpreter* interpreter)
{
    T* typed = nullptr;
    if constexpr (acceptsDerived)
        typed = dynamic_cast<T*> (&component);
    else if (typeid (component) == typeid (T))
        typed = static_cast<T*> (&component);

    if (typed != nullptr)
        typed->setupFromNode (node, actionManager, ownerPath, actionsData, interpreter);
}

/** The registration of one layout type with its class: the builder and the setup above. */
template <typename T>
struct LayoutComponentRegistration : Factory::Initializer
{
    explicit LayoutComponentRegistration (const juce::Identifier& typeName)
        : Factory::Initializer (typeName, &buildLayoutComponent<T>,
                                setupAcceptsDerivedClasses (typeName.toString()) ? &setupLayoutComponent<T, true>
                                                                                 : &setupLayoutComponent<T, false>)
    {
    }
};
} // namespace velmo::layout
