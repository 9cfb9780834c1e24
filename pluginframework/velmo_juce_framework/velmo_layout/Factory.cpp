/*
 * Builds components from layout elements through a registry keyed by element type. Static
 * Initializer objects queue registrations, and each new factory replays the queue into its own
 * builders. create then looks up the element's type and runs the stored function, which checks the
 * element and the skin, makes the object, sets defaults and lets the setup function apply the
 * element. Failed checks are logged and give an empty pointer.
 */
#include "velmo_layout/Factory.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/ActionManager.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/properties/FactoryRegistrations.h"

namespace velmo::layout
{
namespace
{
const juce::Identifier styleNameName ("styleName");
const juce::Identifier actionsName ("actions");
const juce::Identifier visibleName ("visible");
} // namespace

Managers::Managers()
    : skinManager (std::make_unique<SkinManager>()),
      actionManager (std::make_unique<ActionManager> (LayoutClock::getInterfaceClock())),
      animationManager (std::make_unique<AnimationManager> (LayoutClock::getInterfaceClock()))
{
}

// Defined here because the header only declares the manager classes, and unique_ptr needs the full
// types to delete them. Members go in reverse order, the skin manager last.
Managers::~Managers() = default;

struct Factory::TreePool
{
    std::unordered_map<juce::String, std::vector<std::unique_ptr<Tree>>> trees;
};

Factory::Initializer::Initializer (const juce::Identifier& typeName, Builder builder, SetupFunction setup)
{
    // Captured by value, since the entry outlives this constructor and is replayed for each
    // factory. The result is dropped, so a duplicate type shows only in the log.
    velmo::mvc::FactoryRegistrations<Factory>::add ([typeName, builder, setup] (Factory& factory) {
        factory.registerComponentBuilder (typeName, builder, setup);
    });
}

Factory::Factory (juce::Component& root)
    : rootComponent (root), managers (std::make_unique<Managers>()), treePool (std::make_unique<TreePool>())
{
    builders.max_load_factor (1.0f);
    treePool->trees.max_load_factor (1.0f);
    velmo::mvc::FactoryRegistrations<Factory>::replay (*this);
}

Factory::~Factory()
{
    // Pooled trees hold components that use the managers: they go first.
    treePool.reset();
}

bool Factory::registerComponentBuilder (const juce::Identifier& typeName, Builder builder, SetupFunction setup)
{
    if (builder == nullptr || setup == nullptr)
        return false;
    if (builders.count (typeName) != 0)
    {
        VELMO_LOG_ERROR ("Builder already registered for " << typeName.toString());
        return false;
    }

    // The stored function keeps this, which holds because it lives in the factory's own map and
    // the factory cannot be copied.
    builders.emplace (typeName, [this, typeName, builder, setup] (const juce::ValueTree& node, const juce::Identifier& ownerPath,
                                                                  const TraverserFactory& traverserFactory,
                                                                  velmo::mvc::vlang::MVCVarASTInterpreter* interpreter)
                          -> std::shared_ptr<juce::Component> {
        if (node.getType() != typeName || ! node.hasProperty (styleNameName))
        {
            VELMO_LOG_ERROR ("Invalid component data.");
            return {};
        }
        // Tested at each creation, not at registration, so types can be registered before a skin
        // exists.
        if (getSkinManager().getDefaultSkin() == nullptr)
        {
            VELMO_LOG_ERROR ("Invalid skin.");
            return {};
        }

        auto component = builder (BuilderCallbackArgs { &getAnimationManager(), traverserFactory });
        if (component == nullptr)
            return {};

        // These defaults come before setup, so that what the element sets can override them.
        component->setComponentID (typeName.toString());
        component->setEnabled (true);
        component->setOpaque (false);
        component->setInterceptsMouseClicks (true, true);
        component->setWantsKeyboardFocus (false);

        setup (*component, node, getActionManager(), ownerPath, node.getChildWithName (actionsName), interpreter);

        // A juce::Component starts out hidden, so an element that says nothing about visibility is
        // shown here, once setup is done. With the property present, the decision is left to
        // setup.
        if (! node.hasProperty (visibleName))
            component->setVisible (true);
        return component;
    });
    return true;
}

std::shared_ptr<juce::Component> Factory::create (const juce::ValueTree& node, const juce::Identifier& ownerPath,
                                                  const TraverserFactory& traverserFactory,
                                                  velmo::mvc::vlang::MVCVarASTInterpreter* interpreter)
{
    if (! node.isValid())
    {
        VELMO_LOG_ERROR ("Invalid component data.");
        return {};
    }
    // The lookup is by exact type; the result can still be empty when the stored function refuses
    // the element.
    const auto found = builders.find (node.getType());
    if (found == builders.end())
    {
        VELMO_LOG_ERROR ("Invalid component type.");
        return {};
    }
    return found->second (node, ownerPath, traverserFactory, interpreter);
}
} // namespace velmo::layout

namespace velmo::layout
{
const Factory::GenericSetupPropertyMap& Factory::getSetupPropertyMap()
{
    return genericSetupPropertyMap();
}
} // namespace velmo::layout
