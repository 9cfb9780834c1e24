#pragma once

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc_controllers/controllers/ViewControllerDefinition.h"
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"

#include <type_traits>

namespace velmo::mvc
{
/** The kind of build running: "standalone" when the program's own entry point started it,
    "plugin" otherwise. Definitions naming the other one are not instantiated. */
juce::String getBuildType();

/** The four functions every view-controller type registers: bare creation, creation from a
    definition (build-type gate, identifier and view file from the definition, then the
    definition applied, after the class's own setupFromDefinition when it has one for the
    definition class), and an empty definition and a copy of one of the type's class.
    TypeName is the type the functions are registered under; it names the type in the
    skip warning. A row of a view-controller table is one explicit instantiation, e.g.

        constexpr char directoryViewControllerType[] = "directoryViewController";
        template struct velmo::mvc::ViewControllerCreator<directoryViewControllerType, DirectoryViewController>;

    whose registration object is built during static initialisation and queues the row for
    the factory's construction. */
template <const char* TypeName, typename ControllerClass, typename DefinitionClass = ViewControllerDefinition>
struct ViewControllerCreator
{
    static std::shared_ptr<ViewController> create (Manager& manager, ViewController* parent, const juce::Identifier& identifier,
                                                   const juce::String& viewFile)
    {
        return std::make_shared<ControllerClass> (manager, parent, identifier, viewFile);
    }

    static std::shared_ptr<ViewController> createWithDefinition (std::shared_ptr<const ViewControllerDefinition> definition,
                                                                 Manager& manager, ViewController* parent)
    {
        if (definition == nullptr)
            return {};

        if (definition->build.isNotEmpty() && definition->build != getBuildType())
        {
            VELMO_LOG_WARN ("Skipping creation of " << TypeName);
            return {};
        }

        const juce::Identifier identifier = definition->name.isNotEmpty() ? juce::Identifier (definition->name) : definition->type;
        std::shared_ptr<ViewController> controller = std::make_shared<ControllerClass> (manager, parent, identifier, definition->layout, definition);

        if constexpr (std::is_same_v<DefinitionClass, ViewControllerDefinition>)
            definition->applyTo (manager, controller);
        else if (auto typed = std::dynamic_pointer_cast<const DefinitionClass> (definition))
        {
            // A class that takes settings of its own from its definition class gets them
            // before the bindings, controls and children are applied.
            if constexpr (requires (ControllerClass& made) { made.setupFromDefinition (*typed); })
                static_cast<ControllerClass&> (*controller).setupFromDefinition (*typed);
            typed->applyTo (manager, controller);
        }

        return controller;
    }

    static std::shared_ptr<ViewControllerDefinition> makeDefinition() { return std::make_shared<DefinitionClass>(); }

    static std::shared_ptr<ViewControllerDefinition> copyDefinition (std::shared_ptr<const ViewControllerDefinition> original)
    {
        if (auto typed = std::dynamic_pointer_cast<const DefinitionClass> (original))
            return std::make_shared<DefinitionClass> (*typed);

        return {};
    }

    static inline const ViewControllerFactory::Initializer registration { juce::Identifier (TypeName), &create, &createWithDefinition,
                                                                          &makeDefinition, &copyDefinition };
};
} // namespace velmo::mvc
