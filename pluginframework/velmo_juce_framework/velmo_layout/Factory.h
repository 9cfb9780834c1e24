#pragma once

#include "velmo_vlang/core/IdentifierHash.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <unordered_map>

namespace velmo::mvc::vlang
{
class MVCVarASTInterpreter;
}

namespace velmo::layout
{
class SkinManager;
class ActionManager;
class AnimationManager;

/** The managers every layout tree of one user interface shares. Their actions and
    animations keep the time of the interface clock (LayoutClock::getInterfaceClock) as it
    was when they were made. */
class Managers
{
public:
    Managers();
    ~Managers();

    SkinManager& getSkinManager() noexcept { return *skinManager; }
    ActionManager& getActionManager() noexcept { return *actionManager; }
    AnimationManager& getAnimationManager() noexcept { return *animationManager; }

private:
    std::unique_ptr<SkinManager> skinManager;
    std::unique_ptr<ActionManager> actionManager;
    std::unique_ptr<AnimationManager> animationManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Managers)
};

/** Turns layout elements into components: a registry from type name to a builder (makes
    the object) and a setup function (applies the element to it), filled from the queued
    registrations when the factory is made. One per loaded user interface. */
class Factory
{
public:
    using TraverserFactory = std::function<std::unique_ptr<juce::ComponentTraverser>()>;

    /** What every component constructor receives. */
    struct BuilderCallbackArgs
    {
        AnimationManager* animationManager = nullptr;
        TraverserFactory traverserFactory;
    };

    using Builder = std::shared_ptr<juce::Component> (*) (const BuilderCallbackArgs&);
    using SetupFunction = void (*) (juce::Component&, juce::ValueTree, ActionManager&, const juce::Identifier&,
                                    juce::ValueTree, velmo::mvc::vlang::MVCVarASTInterpreter*);
    using StoredBuilder = std::function<std::shared_ptr<juce::Component> (const juce::ValueTree& node,
                                                                          const juce::Identifier& ownerPath,
                                                                          const TraverserFactory& traverserFactory,
                                                                          velmo::mvc::vlang::MVCVarASTInterpreter* interpreter)>;

    /** The attributes every component understands, with their setters; the value pointer
        is null when the attribute has no value. */
    using GenericSetter = std::function<void (juce::Component&, const juce::var*)>;
    using GenericSetupPropertyMap = std::unordered_map<juce::Identifier, GenericSetter, velmo::vlang::IdentifierHash>;

    /** Queues one type registration during static initialisation; every factory made
        afterwards applies it, in queue order. */
    struct Initializer
    {
        Initializer (const juce::Identifier& typeName, Builder builder, SetupFunction setup);
    };

    explicit Factory (juce::Component& rootComponent);
    ~Factory();

    /** False for a null builder or setup; false, logged, for a type registered before
        (the first stays). */
    bool registerComponentBuilder (const juce::Identifier& typeName, Builder builder, SetupFunction setup);

    /** The component of the element, set up; empty, logged, when the element is invalid,
        its type unknown, it has no "styleName" or there is no default skin. */
    std::shared_ptr<juce::Component> create (const juce::ValueTree& node, const juce::Identifier& ownerPath,
                                             const TraverserFactory& traverserFactory,
                                             velmo::mvc::vlang::MVCVarASTInterpreter* interpreter);

    static const GenericSetupPropertyMap& getSetupPropertyMap();

    juce::Component& getRootComponent() noexcept { return rootComponent; }
    Managers& getManagers() noexcept { return *managers; }
    SkinManager& getSkinManager() noexcept { return managers->getSkinManager(); }
    ActionManager& getActionManager() noexcept { return managers->getActionManager(); }
    AnimationManager& getAnimationManager() noexcept { return managers->getAnimationManager(); }

    bool isRegistered (const juce::Identifier& typeName) const { return builders.count (typeName) != 0; }

private:
    struct TreePool;

    juce::Component& rootComponent;
    std::unique_ptr<Managers> managers;
    std::unordered_map<juce::Identifier, StoredBuilder, velmo::vlang::IdentifierHash> builders;
    std::unique_ptr<TreePool> treePool;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Factory)
};
} // namespace velmo::layout
