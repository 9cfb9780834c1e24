// Start-up of the user interface: the manager makes the component factory and reads the
// embedded skins document into it without an error line.
#include "Product/Resources/ApplicationResources.h"
#include "app/application/ApplicationTypes.h"
#include "support/LogCapture.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc_controllers/manager/Manager.h"

#include <gtest/gtest.h>

TEST (UserInterfaceStartUp, TheManagerMakesTheFactoryAndLoadsTheSkinsWithoutErrors)
{
    velmo::malvor::registerApplicationTypes(); // the shipped documents name the application's types
    velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
    velmo::mvc::Configuration::resetInstance();

    malvor::test::LogCapture log;
    velmo::mvc::Manager manager;
    juce::Component content;
    content.setSize (785, 513);
    manager.loadUserInterface (nullptr, nullptr, content);

    auto* factory = manager.getLayoutFactory();
    ASSERT_NE (factory, nullptr);
    EXPECT_EQ (&factory->getRootComponent(), &content);
    auto skin = factory->getSkinManager().getDefaultSkin();
    ASSERT_NE (skin, nullptr);
    EXPECT_EQ (skin->getName(), "Default");
    EXPECT_EQ (factory->getSkinManager().getSkin(), skin);
    // The application's root definition and its view load without an error.
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty()) << log.linesWith ("[ERROR]").joinIntoString ("\n");

    manager.unloadUserInterface();
    EXPECT_EQ (manager.getLayoutFactory(), nullptr);
}
