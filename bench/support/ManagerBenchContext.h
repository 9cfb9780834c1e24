#pragma once
// What the benches of a whole interface run in: the JUCE runtime, a folder of documents that
// the resources search (and nothing embedded), and a Manager with its application model read
// from one of them and its interface in a 785 x 513 content, under a one-skin set whose only
// style is the "plain" view.

#include "velmo_core/data/Resources.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc_controllers/manager/Manager.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"

#include <memory>

namespace malvor::bench
{
struct ManagerBenchContext
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::File folder;
    juce::Component content;
    std::unique_ptr<velmo::mvc::Manager> manager;

    /** The framework's types registered and an empty document folder named from the prefix. */
    explicit ManagerBenchContext (const juce::String& folderPrefix) : folder (juce::File::createTempFile (folderPrefix))
    {
        velmo::mvc::registerFrameworkTypes();
        folder.createDirectory();
    }

    ~ManagerBenchContext()
    {
        if (manager != nullptr)
            manager->unloadUserInterface();
        manager.reset();
        folder.deleteRecursively();
    }

    void add (const juce::String& name, const juce::String& text) const { folder.getChildFile (name).replaceWithText (text); }

    /** Once the documents are in the folder: the Manager with the application model of the
        named document and its interface loaded and skinned. */
    void start (const juce::String& applicationModel)
    {
        auto* resources = velmo::data::Resources::getInstance();
        resources->addNamedResourceFunction (&noEmbeddedResources);
        resources->getSearchFolders().add (folder.getFullPathName());
        velmo::mvc::ModelFactory::getInstance();
        velmo::mvc::Configuration::resetInstance (juce::ValueTree::fromXml (
            R"(<configuration><applicationModel filename=")" + applicationModel + R"(" name="appModel"/></configuration>)"));
        manager = std::make_unique<velmo::mvc::Manager>();
        manager->loadApplicationModel();
        content.setBounds (0, 0, 785, 513);
        manager->loadUserInterface (nullptr, nullptr, content);
        manager->getLayoutFactory()->getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(
            <skins name="Skins"><skin name="Default" defaultSkin="true">
              <colourPalette><colours/><defaultColours/></colourPalette>
              <styles><view name="plain"/></styles>
            </skin></skins>)"));
    }

private:
    static const char* noEmbeddedResources (const char*, int& size)
    {
        size = 0;
        return nullptr;
    }
};
} // namespace malvor::bench
