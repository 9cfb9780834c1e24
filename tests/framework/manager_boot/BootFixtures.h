#pragma once
// The hand-written interface of fixtures/ ("applicationViewController.xml" and what it names)
// made readable through the resources service, and a configuration that points at it.

#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc/mvc/vml/VMLCache.h"

namespace malvor::test
{
class BootFixtures
{
public:
    /** The fixture folder of the repository. */
    static juce::File fixtureFolder() { return malvor::test::sourceRoot().getChildFile ("tests/framework/manager_boot/fixtures"); }

    explicit BootFixtures (const juce::File& fixtures = fixtureFolder()) : folder (fixtures.getFullPathName())
    {
        auto* resources = velmo::data::Resources::getInstance();
        resources->addNamedResourceFunction (&noEmbeddedResources); // the service wants an index
        resources->getSearchFolders().add (folder);
        velmo::mvc::vml::VMLCache::getInstance()->clear();
    }

    ~BootFixtures()
    {
        velmo::data::Resources::getInstance()->getSearchFolders().removeString (folder);
        velmo::mvc::Configuration::resetInstance (juce::ValueTree ("configuration"));
    }

    /** The configuration of the fixture interface, with another root definition or skins document when given. */
    static void configure (const juce::String& rootDefinition = "applicationViewController.xml",
                           const juce::String& styles = "bootStyles.xml")
    {
        velmo::mvc::Configuration::resetInstance (juce::ValueTree::fromXml (
            "<configuration rootViewController=\"" + rootDefinition + "\" styles=\"" + styles + "\">"
            "<applicationModel filename=\"bootApplicationModel.xml\" name=\"appModel\"/>"
            "<window tipDelayMs=\"250\" showFocusOutline=\"true\"/></configuration>"));
    }

private:
    static const char* noEmbeddedResources (const char*, int& size)
    {
        size = 0;
        return nullptr;
    }

    juce::String folder;

    JUCE_DECLARE_NON_COPYABLE (BootFixtures)
};
} // namespace malvor::test
