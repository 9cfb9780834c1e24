#pragma once

#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc_controllers/controllers/View.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <unordered_map>
#include <utility>

namespace velmo::mvc
{
/** Components that outlive the views they are shown in: made once under an id, kept, and put
    into each new layout of the screens that ask for them (a web view keeps its loaded page
    this way). One per Manager. The components hold the animation manager of the interface
    they were made in, so they go when that interface is torn down. Message thread. */
class PersistentComponentManager
{
public:
    PersistentComponentManager() = default;
    ~PersistentComponentManager() = default;

    /** The component kept under the id and false, once it has left the layout it was last
        in; an empty pointer and false when a component of another class is kept there. Else
        a new T (style, animation manager (none: nothing is made), a focus order over the requester's layout while it
        has one) named and styled after the id and style name, kept, and true. */
    template <typename T>
    std::pair<std::shared_ptr<T>, bool> getPersistentComponent (ViewController* requester, const juce::String& componentId,
                                                                const juce::String& styleName,
                                                                velmo::layout::AnimationManager* animationManager,
                                                                const velmo::layout::Style* style)
    {
        if (const auto found = components.find (componentId); found != components.end())
        {
            auto held = found->second.owner;
            if (held == nullptr || typeid (*held) != typeid (T))
                return { nullptr, false };
            if (auto* node = dynamic_cast<velmo::layout::NodeComponent*> (held.get()))
                node->setLayoutTree (nullptr);
            return { std::static_pointer_cast<T> (held), false };
        }

        // Layout components run their animations on the interface's manager.
        if (animationManager == nullptr)
        {
            logNoInterface (componentId);
            return { nullptr, false };
        }

        velmo::layout::Factory::BuilderCallbackArgs args;
        args.animationManager = animationManager;
        args.traverserFactory = traverserOver (requester);
        auto made = std::make_shared<T> (args);
        made->setComponentID (componentId);
        made->getProperties().set ("name", componentId);
        made->getProperties().set ("styleName", styleName);
        made->setName (componentId);
        if (style != nullptr)
            made->setStyle (*style);
        components[componentId] = { made.get(), made };
        return { made, true };
    }

    /** The component kept under the id, or null. */
    juce::Component* find (const juce::String& componentId) const;
    size_t size() const noexcept { return components.size(); }
    /** Lets every kept component go. */
    void clear();

private:
    struct Stored
    {
        juce::Component* component = nullptr;
        std::shared_ptr<juce::Component> owner;
    };

    static velmo::layout::Factory::TraverserFactory traverserOver (ViewController* requester);
    static void logNoInterface (const juce::String& componentId);

    std::unordered_map<juce::String, Stored> components;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PersistentComponentManager)
};
} // namespace velmo::mvc
