#pragma once

#include "app/core/NotificationService.h"
#include "app/ui/shell/ModelObservation.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/LayoutClock.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"
#include "velmo_mvc_controllers/manager/Manager.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace velmo::malvor::common
{
/** The base of the application's view controllers over a framework controller class T
    (ViewController, GenericDialogViewController, MultiplexerViewController): both of T's
    constructors, model observations, and calls made later that are skipped once the
    controller has gone. Delayed calls keep the time of the interface's animation manager,
    so a test that sets the interface clock steps them with the animations. Message thread. */
template <typename T>
class BaseMalvorViewController : public T
{
public:
    BaseMalvorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                              const juce::String& viewFile)
        : T (manager, parent, identifier, viewFile)
    {
    }

    BaseMalvorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                              const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
        : T (manager, parent, identifier, viewFile, std::move (definition))
    {
    }

    /** Registers the observation's property observer when it names a node, at least one
        property, an event and a callback; answers whether it did. */
    bool registerPropertyObserver (const ModelObservation& observation)
    {
        if (observation.node == nullptr || observation.propertyNames.isEmpty() || ! observation.eventMask.has_value()
            || ! observation.onPropertyChanged)
            return false;

        const velmo::mvc::ModelObserverSpec propertyObserver (observation.propertyNames, *observation.eventMask,
                                                              observation.onPropertyChanged);
        return this->observeModel (observation.node, propertyObserver, 0).second;
    }

    /** Registers the observation's node-level callbacks when it has any; otherwise answers
        the previous result unchanged. */
    bool registerNodeObserver (const ModelObservation& observation, bool previousResult)
    {
        if (observation.node == nullptr || ! observation.hasNodeCallbacks())
            return previousResult;

        const auto events = observation.eventMask.value_or (velmo::mvc::ModelObserverSpec::didChangeLate);
        const velmo::mvc::ModelObserverSpec nodeObserver (events, observation.onItemAdded, observation.onItemRemoved,
                                                          observation.onItemsChanged);
        return this->observeModel (observation.node, nodeObserver, 0).second;
    }

    /** Runs the callback once, the given time from now on the shell's clock; never when the
        controller has gone by then. */
    void safeCallAfterDelay (int delayMs, std::function<void()> callback)
    {
        if (! callback)
            return;

        auto call = std::make_shared<DelayedCall>();
        call->driver = getShellClock().createTickDriver ([this, weakCall = std::weak_ptr<DelayedCall> (call), callback]
        {
            // The driver goes with its entry: keep what runs, then let the entry go.
            const auto held = weakCall.lock();
            if (held == nullptr)
                return;
            held->driver->stopTicking();
            const auto run = callback;
            delayedCalls.erase (std::remove (delayedCalls.begin(), delayedCalls.end(), held), delayedCalls.end());
            run();
        });
        delayedCalls.push_back (call);
        call->driver->startTicking (juce::jmax (1, delayMs));
    }

    /** Posts the callback to the message loop; skipped when the controller has gone. */
    void safeCallAsync (std::function<void()> callback)
    {
        if (! callback)
            return;

        juce::MessageManager::callAsync ([alive = std::weak_ptr<bool> (this->aliveToken), callback]
        {
            if (alive.lock() != nullptr)
                callback();
        });
    }

    /** Posts a notification of that name through the application's notification service,
        or through the controller's own manager while the service has none. */
    void postNotification (const juce::String& name)
    {
        velmo::mvc::Notification notification;
        notification.setName (name);

        auto* service = NotificationService::getInstanceWithoutCreating();
        if (service != nullptr && service->getNotificationManager() != nullptr)
            service->sendNotification (notification);
        else
            this->sendNotification (notification);
    }

    /** How many delayed calls wait. */
    size_t getNumDelayedCalls() const noexcept { return delayedCalls.size(); }

protected:
    /** The component of that name in the loaded view, of that type; null when the view is not
        loaded or has no such component. */
    template <typename C = juce::Component>
    std::shared_ptr<C> findInView (const juce::String& name) const
    {
        return this->isViewLoaded() ? std::dynamic_pointer_cast<C> (this->getComponent (name)) : nullptr;
    }

    /** Shows or hides the component of that name in the loaded view; nothing when there is none. */
    void setComponentVisible (const juce::String& name, bool visible) const
    {
        if (auto component = findInView (name))
            component->setVisible (visible);
    }

    /** An animation from 0 to 1 over the duration with the easing, for animateView; the
        caller adds its value and completion callbacks. */
    static velmo::layout::VariantAnimationBuilder<float> unitAnimation (const juce::Identifier& name, double durationMs,
                                                                       velmo::layout::Animation::EaseType easeType)
    {
        velmo::layout::VariantAnimationBuilder<float> animation;
        animation.name = name;
        animation.start = 0.0f;
        animation.end = 1.0f;
        animation.durationMs = durationMs;
        animation.easeType = easeType;
        animation.hasEaseType = true;
        return animation;
    }

    /** The clock of the loaded interface's animation manager, else the interface clock. */
    velmo::layout::LayoutClock& getShellClock() const
    {
        if (auto* factory = this->getManager().getLayoutFactory())
            return factory->getAnimationManager().getClock();
        return velmo::layout::LayoutClock::getInterfaceClock();
    }

private:
    struct DelayedCall
    {
        std::unique_ptr<velmo::layout::TickDriver> driver;
    };

    std::vector<std::shared_ptr<DelayedCall>> delayedCalls;
};
} // namespace velmo::malvor::common
