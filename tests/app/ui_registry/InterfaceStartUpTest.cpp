// The interface set-up of the program over its shipped configuration and skins, after the
// program's layout start-up calls: the layout factory and the skins' style factories refuse
// no registration, and every style of the shipped skins has its style type.
#include "Product/Resources/ApplicationResources.h"
#include "app/shell/ShellTestSupport.h"
#include "app/ui/layout/LayoutTypes.h"
#include "support/HookManager.h"
#include "support/LogCapture.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_mvc/mvc/configuration/SizeSelector.h"

#include <gtest/gtest.h>

namespace
{
const bool layoutTypesRegistered = (velmo::layout::registerFrameworkLayoutTypes(),
                                    velmo::malvor::common::layout::registerApplicationLayoutTypes(), true);

TEST (InterfaceStartUp, TheShippedSkinsLoadWithoutARefusedRegistration)
{
    velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
    malvor::test::ShippedConfiguration configuration;
    malvor::test::HookManager manager;
    velmo::layout::SizeSelector sizes;
    juce::Component content;
    content.setSize (1064, 758);

    malvor::test::LogCapture log;
    manager.loadUserInterface (&sizes, nullptr, content);
    manager.unloadUserInterface();
    for (const auto* text : { "Builder already registered for ", "Component Style registration failed: ", "Registration failed: " })
        EXPECT_TRUE (log.linesWith (text).isEmpty()) << log.linesWith (text).joinIntoString ("\n");
    // The skins' styles of the code-only types find their style type too.
    EXPECT_TRUE (log.linesWith ("TOOLTIP WINDOW STYLE NOT DEFINED").isEmpty());
    EXPECT_TRUE (log.linesWith ("invalid component type").isEmpty()) << log.lines().joinIntoString ("\n");
}
} // namespace
