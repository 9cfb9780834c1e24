/*
 * Checks how a localisation model takes its texts from locale files and how LocalisationService
 * swaps them when "localeId" changes. A test writes its XML through LocaleFixture, builds the
 * model tree from it and, in most cases, puts a service on the root; setting "localeId" then loads
 * the new locale, and the test reads texts, translation table, bindings and log. Locale files must
 * be written before the step that reads them: the reference files before createRoot(), the others
 * before the switch.
 */
#include "LocalisationFixture.h"

#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc_controllers/manager/Manager.h"
#include "velmo_mvc/mvc/model/ModelKinds.h"

using malvor::test::LocaleFixture;
using malvor::test::LogCapture;
using velmo::mvc::LocalisationService;
using velmo::mvc::ModelObserverSpec;

namespace
{
juce::String text (const std::shared_ptr<velmo::mvc::ModelNode>& node, const juce::String& reference)
{
    auto resolved = node->resolvePropertyPath (reference);
    return resolved.has_value() && resolved->node != nullptr ? resolved->node->get (resolved->name).toString() : juce::String ("<none>");
}
} // namespace

TEST (LocalisationModel, DefinitionDeclaresLocalesAndReferenceTexts)
{
    LocaleFixture fixture ("locDefinition");
    auto root = fixture.createRoot();
    auto localisation = LocaleFixture::localisationOf (root);
    ASSERT_NE (localisation, nullptr);
    EXPECT_EQ (localisation->getTypeIdentifier(), velmo::mvc::ModelKindKeys::localisationModel);

    const auto* definition = localisation->getLocalisationDefinition();
    ASSERT_NE (definition, nullptr);
    // The fixture's default list is " en , de ", so this also shows that the blanks around the
    // names are trimmed.
    EXPECT_EQ (definition->locales, (std::vector<juce::String> { "en", "de" }));
    EXPECT_EQ (definition->localeFilePrefix, "ui_");

    auto localeId = definition->getPropertyDefinition ("localeId");
    ASSERT_NE (localeId, nullptr);
    EXPECT_EQ (localeId->tags.count (juce::Identifier ("settings")), 1u);
    // Before any switch the locale is the reference locale.
    EXPECT_EQ (localisation->get ("localeId").toString(), "en");

    // Texts of the top file and of the unnamed include on the node, the named include's in a sub-model.
    EXPECT_EQ (localisation->definition->getPropertyDefinition ("title")->getDefaultValue().toString(), "Settings");
    EXPECT_EQ (localisation->definition->getPropertyDefinition ("ok")->getDefaultValue().toString(), "OK");
    ASSERT_NE (localisation->getSubModel ("menu"), nullptr);
    EXPECT_EQ (localisation->getSubModel ("menu")->get ("open").toString(), "Open");
    // "foo" stands only in ui_de.xml. The reference files alone decide which texts the model has.
    EXPECT_FALSE (localisation->hasProperty ("foo"));
}

TEST (LocalisationModel, LocalesListWithoutBlanksAndAbsentList)
{
    struct Case
    {
        juce::String attribute;
        std::vector<juce::String> expected;
    };
    // The second case passes an empty attribute, which must give an empty list and not a list with
    // one empty name.
    const Case cases[] { { " en ,de,  fr ", { "en", "de", "fr" } }, { "", {} } };

    int n = 0;
    for (const auto& c : cases)
    {
        LocaleFixture fixture ("locList" + juce::String (n++), c.attribute);
        auto localisation = LocaleFixture::localisationOf (fixture.createRoot());
        ASSERT_NE (localisation, nullptr);
        EXPECT_EQ (localisation->getLocalisationDefinition()->locales, c.expected) << c.attribute;
        // The start value comes from referenceLocale, so it is "en" even when the list is empty.
        EXPECT_EQ (localisation->get ("localeId").toString(), "en") << c.attribute;
    }
}

TEST (LocalisationService, SwitchChangesEveryTextInOneBatchAndKeepsBlocksBound)
{
    LocaleFixture fixture ("locSwitch");
    auto root = fixture.createRoot();
    LogCapture log;
    LocalisationService service (root, {});
    auto localisation = service.getLocalisationModel();
    ASSERT_NE (localisation, nullptr);

    EXPECT_EQ (text (localisation, "greeting"), "Hello Ada, welcome!");
    // The table maps a reference text to its current translation, so under the reference locale a
    // text maps to itself.
    EXPECT_EQ (service.getTranslationTable().at ("Settings"), "Settings");
    // A text with code blocks has no fixed wording to look up and is left out of the table.
    EXPECT_EQ (service.getTranslationTable().count ("Hello {${user:name}}, {{ return 'welcome'; }}!"), 0u);

    // Every text observer, whichever fires first, must already see the whole new locale.
    const juce::StringArray references { "title", "greeting", "ok", "menu:open" };
    std::vector<juce::StringArray> seen;
    // Runs parallel to references: ids[i] belongs to the observer on references[i], which the
    // removal at the end relies on.
    std::vector<unsigned long> ids;
    for (const auto& reference : references)
    {
        auto resolved = localisation->resolvePropertyPath (reference);
        ASSERT_TRUE (resolved.has_value());
        // On each call the observer reads all four texts, not just its own. A switch that notified
        // after each single change would leave a mixture of English and German in seen.
        ids.push_back (resolved->node->addObserver (ModelObserverSpec (resolved->name, ModelObserverSpec::didChange, [&]
        {
            juce::StringArray now;
            for (const auto& r : references)
                now.add (text (localisation, r));
            seen.push_back (now);
        })));
    }

    ASSERT_TRUE (localisation->set ("localeId", juce::String ("de")));

    const juce::StringArray german { "Einstellungen", "Hallo Ada, willkommen!", "Gut", "Laden" };
    // Without this check the loop below would pass when no observer had fired at all.
    ASSERT_FALSE (seen.empty());
    for (const auto& now : seen)
        EXPECT_EQ (now, german);

    EXPECT_EQ (service.getTranslationTable().at ("Settings"), "Einstellungen");
    EXPECT_EQ (service.getTranslationTable().at ("OK"), "Gut");
    EXPECT_EQ (service.getTranslationTable().at ("Open"), "Laden");
    // The German file offers "foo", which the model does not declare; it is reported once and the
    // other texts still load.
    EXPECT_EQ (log.count ("PROPERTYfoo IN LOCALE XML ui_de.xmlIS MISSING FROM IN LOCALE MODEL!"), 1);

    // The block text follows the property it reads; a switch back replaces its binding.
    root->getSubModel ("user")->set ("name", juce::String ("Bo"));
    EXPECT_EQ (text (localisation, "greeting"), "Hallo Bo, willkommen!");
    // "greeting" is the only text with code blocks, and its two blocks share one binding.
    EXPECT_EQ (service.getNumBindings(), 1u);

    ASSERT_TRUE (localisation->set ("localeId", juce::String ("en")));
    EXPECT_EQ (text (localisation, "greeting"), "Hello Bo, welcome!");
    // Still 1: the German binding was replaced, not joined by an English one.
    EXPECT_EQ (service.getNumBindings(), 1u);
    root->getSubModel ("user")->set ("name", juce::String ("Cy"));
    EXPECT_EQ (text (localisation, "greeting"), "Hello Cy, welcome!");

    // The observers hold references to locals of this test, so they must be gone before it
    // returns.
    for (size_t i = 0; i < ids.size(); ++i)
        localisation->resolvePropertyPath (references[(int) i])->node->removeObserver (ids[i]);
}

TEST (LocalisationService, RefusesUnlistedLocalesAndSurvivesBrokenFiles)
{
    // "xx" is listed but has no file, while "fr" is not listed; the two are handled differently
    // below.
    LocaleFixture fixture ("locFaults", "en,de,xx");
    // A translation that tries to write the model, an unknown element, an include of itself.
    fixture.add ("ui_de.xml", R"(<locale>
        <translation id="title" text="{ ${user:name} = 'Mallory' }"/>
        <translation id="ok" text="{{ ${user:name} = 'Mallory'; return 'Gut'; }}"/>
        <bogus/>
        <include xmlPrefix="ui_"/>
      </locale>)");
    auto root = fixture.createRoot();
    LogCapture log;
    LocalisationService service (root, {});
    auto localisation = service.getLocalisationModel();
    ASSERT_NE (localisation, nullptr);

    // A locale outside the list is refused by set() itself: the old value stays, and the absent
    // ui_fr.xml is not even reported, as the log check shows.
    EXPECT_FALSE (localisation->set ("localeId", juce::String ("fr")));
    EXPECT_EQ (localisation->get ("localeId").toString(), "en");
    EXPECT_EQ (log.linesWith ("ui_fr.xml").size(), 0);

    ASSERT_TRUE (localisation->set ("localeId", juce::String ("de")));
    // Both translations contain an assignment to the user's name; neither may take effect.
    EXPECT_EQ (root->getSubModel ("user")->get ("name").toString(), "Ada");
    // The unknown element and the self-include are each reported once, and the switch still
    // succeeds.
    EXPECT_EQ (log.count ("INVALID TAG IN LOCALE XML ui_de.xml"), 1);
    EXPECT_EQ (log.count ("CYCLIC INCLUDE IN LOCALE XML ui_de.xml"), 1);

    // A locale without a file: logged once, texts kept, table empty.
    const auto titleBefore = text (localisation, "title");
    // Succeeds although no file exists, because "xx" is in the list; the fault shows only in the
    // log.
    ASSERT_TRUE (localisation->set ("localeId", juce::String ("xx")));
    EXPECT_EQ (log.count ("MISSING/CORRUPTED LOCALE XML ui_xx.xml"), 1);
    EXPECT_EQ (text (localisation, "title"), titleBefore);
    EXPECT_TRUE (service.getTranslationTable().empty());
    EXPECT_EQ (service.getNumBindings(), 0u);
}

TEST (LocalisationService, ReferenceIncludeCycleIsReadOnce)
{
    LocaleFixture fixture ("locCycle");
    // ui_ includes loop_, which includes ui_ again. Both texts must arrive, and the second visit
    // to ui_en.xml must end in one log line instead of endless reading.
    fixture.add ("ui_en.xml", R"(<locale><translation id="title" text="Settings"/><include xmlPrefix="loop_"/></locale>)");
    fixture.add ("loop_en.xml", R"(<locale><translation id="more" text="More"/><include xmlPrefix="ui_"/></locale>)");
    // Created before the root, because the reference files are read while the model is built.
    LogCapture log;
    auto localisation = LocaleFixture::localisationOf (fixture.createRoot());
    ASSERT_NE (localisation, nullptr);
    EXPECT_TRUE (localisation->hasProperty ("title"));
    EXPECT_TRUE (localisation->hasProperty ("more"));
    EXPECT_EQ (log.count ("CYCLIC INCLUDE IN LOCALE XML ui_en.xml"), 1);
}

TEST (LocalisationService, RootWithoutLocalisationModelStaysIdle)
{
    LocaleFixture fixture ("locNone");
    // This root has the "user" sub-model only, so the search for a localisation model finds
    // nothing.
    fixture.add (fixture.tag + "Bare.xml", "<modelDefinition class=\"model\"><submodels><submodel id=\"user\" definition=\""
                                               + fixture.tag + "User.xml\"/></submodels></modelDefinition>");
    auto root = velmo::mvc::ModelFactory::getInstance()->createModel (fixture.tag + "Bare.xml");
    ASSERT_NE (root, nullptr);
    LogCapture log;
    {
        // The block ends the service while the log still captures, so its destruction is covered
        // by the check for silence too.
        LocalisationService service (root, {});
        EXPECT_EQ (service.getLocalisationModel(), nullptr);
        EXPECT_TRUE (service.getTranslationTable().empty());
    }
    EXPECT_EQ (log.linesWith ("LOCALE").size(), 0);

    // A path to the node works as the search does.
    auto withModel = fixture.createRoot();
    // The tests above pass {} and let the service search; here the second argument names the node.
    LocalisationService byPath (withModel, "localisation");
    EXPECT_NE (byPath.getLocalisationModel(), nullptr);
}

TEST (LocalisationService, ManagerCreatesItWithTheApplicationModelAndTranslateReadsItsTable)
{
    LocaleFixture fixture ("locManager");
    // The configuration is global and names the model file to load, so it must be set before
    // loadApplicationModel().
    velmo::mvc::Configuration::resetInstance (juce::ValueTree::fromXml (
        "<configuration><applicationModel filename=\"" + fixture.tag + "App.xml\" name=\"appModel\"/></configuration>"));
    {
        velmo::mvc::Manager manager;
        manager.loadApplicationModel();
        auto* service = manager.getLocalisationService();
        ASSERT_NE (service, nullptr);
        ASSERT_NE (service->getLocalisationModel(), nullptr);
        EXPECT_EQ (manager.getTranslationMap().at ("Settings"), "Settings");

        ASSERT_TRUE (service->getLocalisationModel()->set ("localeId", juce::String ("de")));
        // The manager's map follows the service's table after a switch; it is not a snapshot from
        // loading.
        EXPECT_EQ (manager.getTranslationMap().at ("Settings"), "Einstellungen");
    }
    // Puts an empty configuration back once the manager is gone, so that later tests do not find
    // this fixture's model name.
    velmo::mvc::Configuration::resetInstance (juce::ValueTree::fromXml ("<configuration/>"));
}
