#pragma once

#include "velmo_mvc_controllers/controls/ControlDefinition.h"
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

/** The definition copier of one definition class: a member-wise copy of a definition of that
    class or of a class derived from it (the type name, every text and flag, both shared
    references, which then share ownership, and both callbacks), in one shared allocation;
    empty for an empty pointer or a definition of another class. Every type name whose
    definitions are of one class shares this one function. */
template <typename Definition>
std::shared_ptr<ControlDefinition> copyControlDefinition (std::shared_ptr<const ControlDefinition> original)
{
    if (auto typed = std::dynamic_pointer_cast<const Definition> (original))
        return std::make_shared<Definition> (*typed);
    return {};
}

/** One row of a control table: the three functions of one type name, and their registration.
    A row is one explicit instantiation, e.g.

        constexpr char sliderControlName[] = "sliderControl";
        template struct ControlType<SliderControl, SliderControlDefinition, sliderControlName>;

    (outside velmo::mvc, name it velmo::mvc::ControlType). The registration object is built
    during static initialisation and queues the row for the factory's construction. */
template <typename ControlClass, typename Definition, const char* typeName>
struct ControlType
{
    /** The control made from a definition of the row's class (or one derived from it) and its
        view controller; empty for an empty definition or one of another class. */
    static std::shared_ptr<Control> create (std::shared_ptr<const ControlDefinition> definition, ViewController& owner)
    {
        if (auto typed = std::dynamic_pointer_cast<const Definition> (definition))
            return std::make_shared<ControlClass> (std::move (typed), owner);
        return {};
    }

    /** A new definition of the row's class with its defaults, tagged with the row's type name. */
    static std::shared_ptr<ControlDefinition> createDefinition()
    {
        auto made = std::make_shared<Definition>();
        made->typeName = typeName;
        return made;
    }

    static inline const ControlFactory::Initializer registration { typeName, &create, &createDefinition,
                                                                   &copyControlDefinition<Definition> };
};
} // namespace velmo::mvc
