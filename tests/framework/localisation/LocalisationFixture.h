#pragma once

#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "support/LogCapture.h"
#include "velmo_mvc_controllers/localisation/LocalisationService.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include <gtest/gtest.h>

namespace malvor::test
{
/** An application model with a "user" sub-model and a localisation model over two locales
    ("en", the reference, and "de"): the top file "ui_", an unnamed include "common_", a named
    include "menu" (in a sub-folder) and a text with a code block that reads the user's name.
    Model documents are cached by name for the whole run, so each fixture names its own from the
    tag and a count of fixtures made. */
class LocaleFixture
{
public:
    explicit LocaleFixture (const juce::String& tagToUse, const juce::String& locales = " en , de ") : tag (tagToUse + juce::String (nextInstance()))
    {
        add (tag + "User.xml", R"(<modelDefinition class="model"><properties>
            <stringProperty id="name" default="Ada"/></properties></modelDefinition>)");
        add (tag + "Loc.xml", "<modelDefinition class=\"localisationModel\" locales=\"" + locales
                                  + "\" referenceLocale=\"en\" localeFilePrefix=\"ui_\"/>");
        add (tag + "App.xml", "<modelDefinition class=\"model\"><submodels>"
                              "<submodel id=\"user\" definition=\"" + tag + "User.xml\"/>"
                              "<submodel id=\"localisation\" definition=\"" + tag + "Loc.xml\"/>"
                              "</submodels></modelDefinition>");

        add ("ui_en.xml", R"(<locale>
            <translation id="title" text="Settings"/>
            <translation id="greeting" text="Hello {${user:name}}, {{ return 'welcome'; }}!"/>
            <include xmlPrefix="common_"/>
            <include id="menu" xmlPrefix="menu_"/>
          </locale>)");
        add ("common_en.xml", R"(<locale><translation id="ok" text="OK"/></locale>)");
        add ("texts/menu_en.xml", R"(<locale><translation id="open" text="Open"/></locale>)");

        add ("ui_de.xml", R"(<locale>
            <translation id="title" text="Einstellungen"/>
            <translation id="greeting" text="Hallo {${user:name}}, {{ return 'willkommen'; }}!"/>
            <translation id="foo" text="x"/>
            <include xmlPrefix="common_"/>
            <include id="menu" xmlPrefix="menu_"/>
          </locale>)");
        add ("common_de.xml", R"(<locale><translation id="ok" text="Gut"/></locale>)");
        add ("texts/menu_de.xml", R"(<locale><translation id="open" text="Laden"/></locale>)");
    }

    void add (const juce::String& name, const juce::String& xml) const
    {
        const auto file = folder().getChildFile (name);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (xml);
    }

    juce::File folder() const { return documents.get(); }

    std::shared_ptr<velmo::mvc::ModelNode> createRoot() const
    {
        return velmo::mvc::ModelFactory::getInstance()->createModel (tag + "App.xml");
    }

    static std::shared_ptr<velmo::mvc::LocalisationModelNode> localisationOf (const std::shared_ptr<velmo::mvc::ModelNode>& root)
    {
        return velmo::mvc::LocalisationService::findLocalisationModel (root);
    }

    const juce::String tag;

private:
    // A fixture made again (a repeated run) gets documents of its own, not the cached ones.
    static int nextInstance()
    {
        static int count = 0;
        return count++;
    }

public:

private:
    /** A temporary folder that the resources service searches first while it lives. */
    struct SearchedFolder : TemporaryFolder
    {
        SearchedFolder()
        {
            auto* resources = velmo::data::Resources::getInstance();
            resources->addNamedResourceFunction (&noEmbeddedResources); // the service wants an index
            resources->getSearchFolders().insert (0, get().getFullPathName());
        }
        ~SearchedFolder() { velmo::data::Resources::getInstance()->getSearchFolders().removeString (get().getFullPathName()); }

        static const char* noEmbeddedResources (const char*, int& size)
        {
            size = 0;
            return nullptr;
        }
    };
    SearchedFolder documents;
};
} // namespace malvor::test
