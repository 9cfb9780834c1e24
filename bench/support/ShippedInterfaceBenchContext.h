#pragma once
// What the benches of the shipped interface run in: the JUCE runtime, the application's types
// and embedded documents, a Manager with the interface loaded in a 1064 x 758 content, and a
// fake connection with no units yet for the screens to read.

#include "Product/Resources/ApplicationResources.h"
#include "app/application/ApplicationTypes.h"
#include "app/root_view/FakeUnits.h"
#include "velmo_application/Application.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc/mvc/configuration/SizeSelector.h"
#include "velmo_mvc_controllers/manager/Manager.h"

#include <memory>

namespace malvor::bench
{
struct ShippedInterfaceBenchContext
{
    juce::ScopedJuceInitialiser_GUI juce;
    velmo::layout::SizeSelector sizes;
    std::unique_ptr<velmo::mvc::Manager> manager;
    juce::Component content;
    malvor::test::FakeConnection connection;

    ShippedInterfaceBenchContext()
    {
        velmo::malvor::registerApplicationTypes();
        velmo::application::setResourceLookupFunction (velmo::malvor::getApplicationResource);
        velmo::mvc::Configuration::resetInstance();
        manager = std::make_unique<velmo::mvc::Manager>();
        content.setSize (1064, 758);
        manager->loadUserInterface (&sizes, nullptr, content);
    }

    ~ShippedInterfaceBenchContext() { unload(); }

    /** Unloads the interface; a bench whose screens observe models of its own calls it before
        those models go. */
    void unload()
    {
        if (manager != nullptr)
            manager->unloadUserInterface();
        manager.reset();
    }
};
} // namespace malvor::bench
