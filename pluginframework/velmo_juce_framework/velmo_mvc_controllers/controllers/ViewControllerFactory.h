#pragma once

#include "velmo_vlang/core/IdentifierHash.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <unordered_map>

namespace velmo::mvc
{
class Manager;
class ViewController;
class ViewControllerDefinition;

/** The process-wide maker of view controllers and of their definitions: four creator
    functions per controller type, filled from the registrations queued by static
    Initializer objects when the factory is first used, and a cache of the definition
    documents read by file name. */
class ViewControllerFactory : public juce::DeletedAtShutdown
{
public:
    using CreatorFunction = std::shared_ptr<ViewController> (*) (Manager&, ViewController*, const juce::Identifier&, const juce::String&);
    using CreatorWithDefinitionFunction = std::shared_ptr<ViewController> (*) (std::shared_ptr<const ViewControllerDefinition>, Manager&,
                                                                               ViewController*);
    using DefinitionMakerFunction = std::shared_ptr<ViewControllerDefinition> (*)();
    using DefinitionCopierFunction = std::shared_ptr<ViewControllerDefinition> (*) (std::shared_ptr<const ViewControllerDefinition>);

    /** Queues one type's registration for the factory's construction; holds nothing. */
    struct Initializer
    {
        Initializer (const juce::Identifier& type, CreatorFunction creator, CreatorWithDefinitionFunction creatorWithDefinition,
                     DefinitionMakerFunction definitionMaker, DefinitionCopierFunction definitionCopier);
    };

    ~ViewControllerFactory() override;

    /** The factory, made on first call; null while it is being made. */
    static ViewControllerFactory* getInstance();

    /** The first registration of a type wins. */
    void registerClass (const juce::Identifier& type, CreatorFunction creator, CreatorWithDefinitionFunction creatorWithDefinition,
                        DefinitionMakerFunction definitionMaker, DefinitionCopierFunction definitionCopier);

    /** Whether a type has its registration. */
    bool isRegistered (const juce::Identifier& type) const { return creators.count (type) != 0; }

    /** A controller of a type without a definition; its identifier is the name, or the type
        when the name is empty. Empty for an unregistered type. */
    std::shared_ptr<ViewController> create (Manager& manager, ViewController* parent, const juce::Identifier& type,
                                            const juce::String& viewFile, const juce::String& name);
    /** With a name, the controller gets a copy of the definition carrying that name. */
    std::shared_ptr<ViewController> createWithDefinition (std::shared_ptr<const ViewControllerDefinition> definition, Manager& manager,
                                                          ViewController* parent, const juce::String& name);
    std::shared_ptr<ViewController> createFromDefinitionFile (const juce::String& fileName, Manager& manager, ViewController* parent,
                                                              const juce::String& name);

    /** The cached definition of a document, read on first request; a document that cannot
        be read is not cached and is tried again next time. */
    std::shared_ptr<ViewControllerDefinition> getDefinition (const juce::String& fileName);
    /** The cache alone, never reading. */
    std::shared_ptr<ViewControllerDefinition> findDefinition (const juce::Identifier& fileName) const;
    /** A new definition of the type's class, or a copy of the given one. */
    std::shared_ptr<ViewControllerDefinition> makeDefinition (const juce::Identifier& type,
                                                              std::shared_ptr<const ViewControllerDefinition> original = {});
    /** Reads one document, bypassing the cache: the child element's attributes replace the
        document's own, and the parent tree is what "inheritedAttributes" reads from. */
    std::shared_ptr<ViewControllerDefinition> loadDefinition (const juce::String& fileName, const juce::ValueTree& parentTree,
                                                              const juce::ValueTree& childElement);

private:
    ViewControllerFactory();

    template <typename Function>
    using Map = std::unordered_map<juce::Identifier, std::function<Function>, velmo::vlang::IdentifierHash>;

    Map<std::shared_ptr<ViewController> (Manager&, ViewController*, const juce::Identifier&, const juce::String&)> creators;
    Map<std::shared_ptr<ViewController> (std::shared_ptr<const ViewControllerDefinition>, Manager&, ViewController*)> creatorsWithDefinition;
    Map<std::shared_ptr<ViewControllerDefinition>()> definitionMakers;
    Map<std::shared_ptr<ViewControllerDefinition> (std::shared_ptr<const ViewControllerDefinition>)> definitionCopiers;
    std::unordered_map<juce::Identifier, std::shared_ptr<ViewControllerDefinition>, velmo::vlang::IdentifierHash> definitionCache;

    JUCE_DECLARE_NON_COPYABLE (ViewControllerFactory)
};
} // namespace velmo::mvc
