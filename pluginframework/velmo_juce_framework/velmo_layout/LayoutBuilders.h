#pragma once

#include "velmo_layout/ActionManager.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/StyleFactory.h"

#include <memory>

namespace velmo::layout
{
/** The builder of every layout type: one object of the class, sharing its allocation with
    the reference count. Whatever the class needs at creation its constructor does. */
template <typename T>
std::shared_ptr<juce::Component> buildLayoutComponent (const Factory::BuilderCallbackArgs& args)
{
    return std::make_shared<T> (args);
}

/** The setup of every layout type: the class's setupFromNode when the component is of the
    class or of one derived from it; nothing otherwise. */
template <typename T>
void setupLayoutComponent (juce::Component& component, juce::ValueTree node, ActionManager& actionManager,
                           const juce::Identifier& ownerPath, juce::ValueTree actionsData,
                           velmo::mvc::vlang::MVCVarASTInterpreter* interpreter)
{
    if (auto* typed = dynamic_cast<T*> (&component))
        typed->setupFromNode (node, actionManager, ownerPath, actionsData, interpreter);
}

/** The registration of one layout type with its class: the builder and the setup above. */
template <typename T>
struct LayoutComponentRegistration : Factory::Initializer
{
    explicit LayoutComponentRegistration (const juce::Identifier& typeName)
        : Factory::Initializer (typeName, &buildLayoutComponent<T>, &setupLayoutComponent<T>)
    {
    }
};

/** One row of a layout type table: the name's style type first, then its builder and setup
    for the class. Every factory made afterwards knows the type. */
template <typename T>
void registerLayoutType (const juce::Identifier& typeName)
{
    const StyleFactory::Initializer styleType { typeName };
    const LayoutComponentRegistration<T> componentType { typeName };
}

/** Records, once per process, every layout type of the framework (its containers, views
    and widgets with their style types), the style types that only code looks up ("menu",
    "tooltipWindow", "multiTextLabelItem") and the "presetTagTextButtonPainter" of text
    buttons. Called at start-up, before the first layout factory is made; safe to call more
    than once. */
void registerFrameworkLayoutTypes();
} // namespace velmo::layout
