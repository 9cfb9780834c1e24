/*
 * Turns type names and definition documents into view controllers. Static registration objects
 * queue closures before the singleton exists, and its constructor replays them into four maps that
 * share the same keys. A file name leads through getDefinition or loadDefinition to a definition,
 * whose type then selects the creator in createWithDefinition. Reading and creating both come back
 * into the factory for children, so definitions and controllers are built recursively.
 */
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"

#include "velmo_core/data/Resources.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"
#include "velmo_mvc_controllers/controllers/MultiplexerViewController.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"
#include "velmo_mvc_controllers/controllers/ViewControllerCreator.h"
#include "velmo_core/utils/LazyInstance.h"
#include "velmo_mvc/mvc/properties/FactoryRegistrations.h"


namespace velmo::mvc
{
namespace
{
LazyInstance<ViewControllerFactory> instance;
} // namespace

// Compared as exact text with a definition's build attribute: "plugin" is skipped in a standalone
// run, and "Plugin" matches neither kind.
juce::String getBuildType()
{
    return juce::JUCEApplicationBase::isStandaloneApp() ? "standalone" : "plugin";
}

ViewControllerFactory::Initializer::Initializer (const juce::Identifier& type, CreatorFunction creator,
                                                 CreatorWithDefinitionFunction creatorWithDefinition,
                                                 DefinitionMakerFunction definitionMaker, DefinitionCopierFunction definitionCopier)
{
    // Captured by value because the type arrives as a reference to a temporary that is gone by the
    // time the queue is replayed.
    FactoryRegistrations<ViewControllerFactory>::add ([type, creator, creatorWithDefinition, definitionMaker, definitionCopier] (ViewControllerFactory& factory)
    {
        factory.registerClass (type, creator, creatorWithDefinition, definitionMaker, definitionCopier);
    });
}

ViewControllerFactory::ViewControllerFactory()
{
    creators.max_load_factor (1.0f);
    creatorsWithDefinition.max_load_factor (1.0f);
    definitionMakers.max_load_factor (1.0f);
    definitionCopiers.max_load_factor (1.0f);
    definitionCache.max_load_factor (1.0f);
    // The queued closures get this object by reference, since getInstance still gives null during
    // construction.
    FactoryRegistrations<ViewControllerFactory>::replay (*this);
}

ViewControllerFactory::~ViewControllerFactory()
{
    // The shared pointer is dropped first, so that nothing released with the cache reaches a
    // factory in the middle of its destruction.
    instance.clear();
    definitionCache.clear();
}

ViewControllerFactory* ViewControllerFactory::getInstance()
{
    // The constructor is private, so the allocation has to happen in a lambda inside a member
    // function.
    return instance.get ([] { return new ViewControllerFactory(); });
}

void ViewControllerFactory::registerClass (const juce::Identifier& type, CreatorFunction creator,
                                           CreatorWithDefinitionFunction creatorWithDefinition, DefinitionMakerFunction definitionMaker,
                                           DefinitionCopierFunction definitionCopier)
{
    // One map can answer for all four because they are filled together; returning here keeps a
    // repeated type from mixing functions of two registrations.
    if (creators.count (type) != 0)
        return;

    creators.emplace (type, creator);
    creatorsWithDefinition.emplace (type, creatorWithDefinition);
    definitionMakers.emplace (type, definitionMaker);
    definitionCopiers.emplace (type, definitionCopier);
}

std::shared_ptr<ViewController> ViewControllerFactory::create (Manager& manager, ViewController* parent, const juce::Identifier& type,
                                                               const juce::String& viewFile, const juce::String& name)
{
    const auto found = creators.find (type);

    // A null function pointer becomes an empty std::function, so a type can be registered and
    // still have no usable creator.
    if (found == creators.end() || ! found->second)
        return {};

    return found->second (manager, parent, name.isNotEmpty() ? juce::Identifier (name) : type, viewFile);
}

std::shared_ptr<ViewController> ViewControllerFactory::createWithDefinition (std::shared_ptr<const ViewControllerDefinition> definition,
                                                                             Manager& manager, ViewController* parent,
                                                                             const juce::String& name)
{
    if (definition == nullptr)
        return {};

    // For a definition read from a document, the type is the tag of its root element.
    const auto found = creatorsWithDefinition.find (definition->type);

    if (found == creatorsWithDefinition.end() || ! found->second)
        return {};

    if (name.isNotEmpty())
    {
        // The definition may be cached and shared, so it is copied before renaming. Creating
        // "left" and "right" from one file makes two copies, while the cached definition keeps its
        // own name. The copy is shallow: both still point to the same child, control and behaviour
        // definitions.
        auto copy = makeDefinition (definition->type, definition);

        if (copy == nullptr)
            return {};

        copy->name = name;
        definition = std::move (copy);
    }

    return found->second (std::move (definition), manager, parent);
}

std::shared_ptr<ViewController> ViewControllerFactory::createFromDefinitionFile (const juce::String& fileName, Manager& manager,
                                                                                 ViewController* parent, const juce::String& name)
{
    auto definition = getDefinition (fileName);

    if (definition == nullptr)
        return {};

    return createWithDefinition (std::move (definition), manager, parent, name);
}

std::shared_ptr<ViewControllerDefinition> ViewControllerFactory::getDefinition (const juce::String& fileName)
{
    // Checked before an Identifier is built from the name, as JUCE asserts on an empty one.
    if (fileName.isEmpty())
        return {};

    if (auto cached = findDefinition (juce::Identifier (fileName)))
        return cached;

    // Without a parent or child element the result depends on the file alone, which is why the
    // file name is enough as the cache key.
    auto loaded = loadDefinition (fileName, {}, {});

    if (loaded != nullptr)
        definitionCache[juce::Identifier (fileName)] = loaded;

    return loaded;
}

std::shared_ptr<ViewControllerDefinition> ViewControllerFactory::findDefinition (const juce::Identifier& fileName) const
{
    if (fileName.isNull())
        return {};

    const auto found = definitionCache.find (fileName);
    return found != definitionCache.end() ? found->second : nullptr;
}

std::shared_ptr<ViewControllerDefinition> ViewControllerFactory::makeDefinition (const juce::Identifier& type,
                                                                                 std::shared_ptr<const ViewControllerDefinition> original)
{
    // The copier, not a plain copy constructor call, keeps the members of a derived definition
    // class; it gives null when the original is not of the class registered for the type.
    if (original != nullptr)
    {
        const auto found = definitionCopiers.find (type);
        return found != definitionCopiers.end() && found->second ? found->second (std::move (original)) : nullptr;
    }

    const auto found = definitionMakers.find (type);
    return found != definitionMakers.end() && found->second ? found->second() : nullptr;
}

std::shared_ptr<ViewControllerDefinition> ViewControllerFactory::loadDefinition (const juce::String& fileName, const juce::ValueTree& parentTree,
                                                                                 const juce::ValueTree& childElement)
{
    if (fileName.isEmpty())
        return {};

    auto tree = data::Resources::getInstance()->loadValueTree (fileName, {});

    if (! tree.isValid())
        return {};

    // The root tag picks the definition class, so a document with an unregistered root is rejected
    // before it is copied.
    auto definition = makeDefinition (tree.getType());

    if (definition == nullptr)
        return {};

    // The document may be shared by the resources service: work on a copy of it.
    tree = tree.createCopy();

    // With name="left" on the child element, a document named "panel" is read as "left".
    // parseAttributes runs later, so a value inherited from the parent wins over the element's,
    // and the element's over the document's. An invalid element has no properties and changes
    // nothing.
    for (int i = 0; i < childElement.getNumProperties(); ++i)
    {
        const auto attribute = childElement.getPropertyName (i);
        tree.setProperty (attribute, childElement[attribute], nullptr);
    }

    // When reading stops at a failing entry, the definition is still returned with what it has;
    // null comes only from the checks above.
    definition->parseChildren (tree, parentTree);
    return definition;
}

//==============================================================================
// The framework's view-controller table: a type name constant and one row per type.
namespace
{
// Named arrays are needed because a string literal cannot be a template argument. The texts must
// equal the root tags that documents use.
constexpr char viewControllerType[] = "viewController";
constexpr char multiplexerViewControllerType[] = "multiplexerViewController";
constexpr char genericDialogViewControllerType[] = "genericDialogViewController";
} // namespace

// Explicit instantiation also defines the static registration member, which would otherwise not be
// created, as no code refers to it.
template struct ViewControllerCreator<viewControllerType, ViewController>;
// The third argument makes documents of this type parse into their own definition class, to which
// createWithDefinition casts back before applying it.
template struct ViewControllerCreator<multiplexerViewControllerType, MultiplexerViewController, MultiplexerViewControllerDefinition>;
template struct ViewControllerCreator<genericDialogViewControllerType, GenericDialogViewController>;
} // namespace velmo::mvc
