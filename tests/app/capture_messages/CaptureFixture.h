#pragma once

#include "Product/Resources/ApplicationResources.h"
#include "app/core/NotificationService.h"
#include "app/core/constants/NotificationNames.h"
#include "app/program/ProgramModelTypes.h"
#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

#include <functional>
#include <memory>
#include <vector>

namespace malvor::test
{
/** A main model as the application makes one, from the embedded documents. */
inline std::shared_ptr<velmo::mvc::ModelNode> makeMainModel ()
{
    static const bool registered = []
    {
        velmo::data::Resources::getInstance ()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        velmo::malvor::registerProgramModelTypes ();
        return true;
    }();
    juce::ignoreUnused (registered);
    return velmo::mvc::ModelFactory::getInstance ()->createModel (juce::String ("mainModel.xml"));
}

/** Every property of a node as "name=value" lines, in name order, for before-and-after checks. */
inline juce::String propertiesOf (const velmo::mvc::ModelNode& node)
{
    auto names = node.getPropertyNames ();
    names.sort (false);
    juce::StringArray lines;
    for (const auto& name : names)
        lines.add (name + "=" + node.get (name).toString ());
    return lines.joinIntoString ("\n");
}

/** The capture notifications posted through the notification service while it lives, each
    as "name", "name(payload)" and, with a snapshot function, " @ " and what it gave at that
    moment. A reaction may be attached, as the main state controller answers some of them. */
class PostedCaptureNotifications
{
public:
    explicit PostedCaptureNotifications (std::function<juce::String ()> snapshot = {})
        : takeSnapshot (std::move (snapshot))
    {
        namespace n = velmo::malvor::notifications;
        auto* service = velmo::malvor::NotificationService::getInstance ();
        previous = service->getNotificationManager ();
        service->setNotificationManager (manager.get ());

        velmo::mvc::NotificationObserver observer;
        observer.ownerIdentifier = "PostedCaptureNotifications";
        observer.notificationNames = {
            n::sendShowCaptureDialogMessageNotification, n::velmoCaptureCantOpenOnPmNotification,
            n::setVelmoCaptureWizardSelectedNotification, n::receivedStartFromScratchMessageNotification,
            n::receivedUsbStateChangeNotification};
        for (const auto& name : observer.notificationNames)
        {
            auto one = observer;
            one.notificationNames = {name};
            one.callback = [this, name] (const velmo::mvc::NotificationManager&, const juce::var& payload)
            {
                auto entry = name;
                if (payload.isBool ())
                    entry << "(" << (static_cast<bool> (payload) ? "true" : "false") << ")";
                else if (!payload.isVoid ())
                    entry << "(" << payload.toString () << ")";
                if (takeSnapshot)
                    entry << " @ " << takeSnapshot ();
                posted.add (entry);
                if (onPosted)
                    onPosted (name);
            };
            manager->addObserver (one);
        }
    }

    ~PostedCaptureNotifications ()
    {
        velmo::malvor::NotificationService::getInstance ()->setNotificationManager (previous);
    }

    juce::StringArray posted;
    std::function<void (const juce::String& name)> onPosted;

private:
    std::shared_ptr<velmo::mvc::NotificationManager> manager = std::make_shared<velmo::mvc::NotificationManager> ();
    velmo::mvc::NotificationManager* previous = nullptr;
    std::function<juce::String ()> takeSnapshot;
};
} // namespace malvor::test
