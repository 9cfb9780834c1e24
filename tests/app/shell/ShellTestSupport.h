#pragma once

#include "support/TestSupport.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc/mvc/manager/Manager.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"

#include <map>

namespace malvor::test
{
/** The shipped configuration.xml (and the documents it names), read from the source tree. */
inline juce::ValueTree loadShippedConfigurationDocument (const juce::String& name)
{
    const auto file = sourceRoot().getChildFile ("Product/Resources/configuration").getChildFile (name);
    if (auto element = juce::parseXML (file))
        return juce::ValueTree::fromXml (*element);
    return juce::ValueTree ("error");
}

/** Makes the process-wide configuration the shipped one. */
inline velmo::mvc::Configuration* useConfiguration()
{
    return velmo::mvc::Configuration::resetInstance (loadShippedConfigurationDocument ("configuration.xml"),
                                                     loadShippedConfigurationDocument);
}

/** Holds the shipped configuration for a fixture's life; declare it before what reads it. */
struct ShippedConfiguration
{
    ShippedConfiguration() { useConfiguration(); }
};

/** Counts the notifications of the given names posted through a manager. */
class NotificationCounter
{
public:
    NotificationCounter (velmo::mvc::Manager& manager, const juce::StringArray& names)
        : notifications (manager.getNotificationManager())
    {
        observer.ownerIdentifier = "NotificationCounter";
        for (const auto& name : names)
        {
            velmo::mvc::NotificationObserver one;
            one.ownerIdentifier = "NotificationCounter";
            one.notificationNames = { name };
            one.callback = [this, name] (const velmo::mvc::NotificationManager&, const juce::var&)
            {
                ++counts[name];
                order.add (name);
            };
            notifications->addObserver (one);
        }
    }

    ~NotificationCounter() { notifications->removeObserver (observer); }

    int count (const juce::String& name) const
    {
        const auto found = counts.find (name);
        return found != counts.end() ? found->second : 0;
    }

    juce::StringArray order;

private:
    std::shared_ptr<velmo::mvc::NotificationManager> notifications;
    velmo::mvc::NotificationObserver observer;
    std::map<juce::String, int> counts;
};
} // namespace malvor::test
