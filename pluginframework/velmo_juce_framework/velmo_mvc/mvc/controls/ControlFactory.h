#pragma once

#include "velmo_mvc/mvc/controls/ControlDefinition.h"
#include "velmo_vlang/core/IdentifierHash.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <unordered_map>

namespace velmo::mvc
{
class Control;
class ViewController;

/** The process-wide maker of controls and control definitions: three functions per control
    type name, filled from the registrations queued by static Initializer objects when the
    factory is first used. */
class ControlFactory : public juce::DeletedAtShutdown
{
public:
    using CreateFunction = std::shared_ptr<Control> (*) (std::shared_ptr<const ControlDefinition>, ViewController&);
    using CreateDefinitionFunction = std::shared_ptr<ControlDefinition> (*)();
    using CopyDefinitionFunction = std::shared_ptr<ControlDefinition> (*) (std::shared_ptr<const ControlDefinition>);

    /** Queues one type's registration for the factory's construction. */
    struct Initializer
    {
        Initializer (const juce::Identifier& typeName, CreateFunction create, CreateDefinitionFunction createDefinition,
                     CopyDefinitionFunction copyDefinition);
    };

    ~ControlFactory() override;

    static ControlFactory* getInstance();

    /** The first registration of a type name wins. */
    void registerClass (const juce::Identifier& typeName, CreateFunction create, CreateDefinitionFunction createDefinition,
                        CopyDefinitionFunction copyDefinition);

    /** The control the type's creator makes; empty when the type has none. */
    std::shared_ptr<Control> createControl (std::shared_ptr<const ControlDefinition> definition, ViewController& controller);
    /** A new definition of the type, or, with a base, the type's copy of it. */
    std::shared_ptr<ControlDefinition> createDefinition (const juce::Identifier& typeName, std::shared_ptr<const ControlDefinition> base);
    /** The definition of the element's type with the element read; empty for an unknown type. */
    std::shared_ptr<ControlDefinition> parseDefinition (const juce::ValueTree& element, const juce::ValueTree& enclosing);

private:
    ControlFactory();

    template <typename Function>
    using Map = std::unordered_map<juce::Identifier, std::function<Function>, velmo::vlang::IdentifierHash>;

    Map<std::shared_ptr<Control> (std::shared_ptr<const ControlDefinition>, ViewController&)> creators;
    Map<std::shared_ptr<ControlDefinition>()> definitionCreators;
    Map<std::shared_ptr<ControlDefinition> (std::shared_ptr<const ControlDefinition>)> definitionCopiers;

    JUCE_DECLARE_NON_COPYABLE (ControlFactory)
};
} // namespace velmo::mvc
