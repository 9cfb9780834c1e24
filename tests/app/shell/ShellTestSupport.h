#pragma once

#include "support/NotificationCounter.h"
#include "support/TestSupport.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc_controllers/manager/Manager.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"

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
} // namespace malvor::test
