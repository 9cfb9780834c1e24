// The mapping documents the program ships for the supported plug-ins, and what the loader
// does with names and files that are no mapping document.
#include "ConversionFixtures.h"

#include "Product/Resources/ApplicationResources.h"
#include "app/conversion/MappingDocuments.h"
#include "app/directory/SupportedPluginsTable.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"

#include <set>

using namespace velmo::malvor::common;
using malvor::test::LogCapture;

namespace
{
// Puts a temporary folder in front of the embedded documents, so a test can add or replace mapping
// files. The Resources object is a singleton that outlives each test, so the search path and the
// document cache have to be put back afterwards.
class MappingDocumentsTest : public testing::Test
{
protected:
    MappingDocumentsTest()
    {
        resources->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        resources->getSearchFolders().add (folder.get().getFullPathName());
    }

    ~MappingDocumentsTest() override
    {
        // The folder member is still alive in the destructor body, so its path can be taken off
        // the list before the folder object is destroyed.
        resources->getSearchFolders().removeString (folder.get().getFullPathName());
        // Without this a document read by one test, such as a broken replacement, could be handed
        // to the next.
        resources->clearDocumentCache();
    }

    void write (const juce::String& fileName, const juce::String& text) const
    {
        // A failed assertion leaves just this helper; the calling test carries on.
        ASSERT_TRUE (folder.getChildFile (fileName).replaceWithText (text));
    }

    velmo::data::Resources* resources = velmo::data::Resources::getInstance();
    malvor::test::TemporaryFolder folder;
};

// Duplicates are kept, so comparing the list's length with that of a set reveals a repeated id. An
// invalid parent has no children and gives an empty list, which lets a document omit a section.
juce::StringArray idsOf (const juce::ValueTree& parent)
{
    juce::StringArray ids;
    for (const auto& device : parent)
        if (device.hasType ("device"))
            ids.add (device.getProperty ("id").toString());
    return ids;
}
} // namespace

TEST_F (MappingDocumentsTest, EveryPluginHasItsDocumentsNewestFirst)
{
    // Spans the whole test, so the lookups with an unknown name and id at the end must stay silent
    // too.
    LogCapture log;
    for (const auto& [id, plugin] : supportedPluginsTable())
    {
        EXPECT_EQ (findPluginIdByName (plugin.name), id);
        ASSERT_FALSE (plugin.mappingDocuments.isEmpty()) << plugin.name;
        const auto documents = loadMappingDocuments (id);
        // Fatal, because the loop uses one index for both lists. A document that failed to load
        // still counts here and is caught by the type check.
        ASSERT_EQ ((int) documents.size(), plugin.mappingDocuments.size()) << plugin.name;

        juce::String previousVersion;
        for (size_t i = 0; i < documents.size(); ++i)
        {
            const auto& document = documents[i];
            const auto what = plugin.name + " " + plugin.mappingDocuments[(int) i];
            ASSERT_TRUE (document.hasType ("mapping")) << what;
            EXPECT_EQ (document.getProperty ("plugin").toString(), documents.front().getProperty ("plugin").toString()) << what;
            const auto version = document.getProperty ("plugin_version").toString();
            // Strictly lower, so two documents of one version fail as well. The comparison is by
            // text, where "10.0.0" lies below "9.0.0".
            if (i > 0)
                EXPECT_LT (version.compare (previousVersion), 0) << what << ": newest plug-in version first";
            previousVersion = version;

            // Every template device on the grid under an id of its own; the dynamic modules and
            // the parameter mapping act on those ids only.
            std::set<juce::String> placed;
            for (const auto& layoutTemplate : document.getChildWithName ("layout_templates"))
            {
                // Fresh for each template, whereas the placed ids are gathered over the whole
                // document: a section may refer to a device that just one of the templates has.
                std::set<std::pair<int, int>> positions;
                const auto devices = layoutTemplate.getChildWithName ("devices");
                const auto ids = idsOf (devices);
                EXPECT_EQ (std::set<juce::String> (ids.begin(), ids.end()).size(), (size_t) ids.size()) << what;
                for (const auto& device : devices)
                {
                    // A missing row or col reads as 0, so two devices lacking both would show up
                    // as sharing one place.
                    const auto row = (int) device.getProperty ("row");
                    const auto column = (int) device.getProperty ("col");
                    EXPECT_TRUE (row >= 0 && row < 4 && column >= 0 && column < 8) << what << " " << device.getProperty ("id").toString();
                    EXPECT_TRUE (positions.insert ({ row, column }).second) << what << ": two devices at one place";
                    placed.insert (device.getProperty ("id").toString());
                }
                // Port 0 must go with an empty or absent out attribute and with nothing else, so a
                // destination name that falls back to port 0 fails here. Attribute names count
                // from one, rows from zero.
                for (int row = 0; row < 4; ++row)
                    EXPECT_EQ (outputPortForRow (layoutTemplate, row) == 0,
                               layoutTemplate.getProperty ("out" + juce::String (row + 1)).toString().isEmpty())
                        << what;
            }
            for (const auto* section : { "dynamic_modules", "parameter_mapping" })
                for (const auto& referred : idsOf (document.getChildWithName (section)))
                    EXPECT_EQ (placed.count (referred), 1u) << what << " " << section << " " << referred;
        }
    }
    EXPECT_EQ (findPluginIdByName ("No Such Plug-in"), -1);
    EXPECT_TRUE (loadMappingDocuments (-1).empty());
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty()) << log.linesWith ("[ERROR]").joinIntoString ("\n");
    EXPECT_TRUE (log.linesWith ("[WARN").isEmpty()) << log.linesWith ("[WARN").joinIntoString ("\n");
}

// The error document is well-formed XML, yet it is expected to be reported as unreadable. The file
// "outside" does exist and loads by its plain name below, so the names with a path are refused for
// their form.
TEST_F (MappingDocumentsTest, ANameOrFileThatIsNoMappingIsDroppedWithOneErrorLine)
{
    write ("brokenMapping.xml", "<mapping plugin=\"PX\"><layout_templates>");
    write ("layoutMapping.xml", "<layout><view/></layout>");
    write ("errorMapping.xml", "<error/>");
    write ("outside.xml", "<mapping plugin=\"PX\"/>");
    write ("folderMapping.xml", "<mapping_folder><mapping plugin=\"PX\" plugin_version=\"0.0.0\"/></mapping_folder>");

    const std::pair<const char*, const char*> refused[] = {
        { "../outside", "its name leaves the resources" },
        { "sub/outside", "its name leaves the resources" },
        { "sub\\outside", "its name leaves the resources" },
        { "..", "its name leaves the resources" },
        { "", "its name leaves the resources" },
        { "noSuchMapping", "not found" },
        { "brokenMapping", "not readable XML" },
        { "errorMapping", "not readable XML" },
        { "layoutMapping", "it is no mapping" },
        { "configuration", "it is no mapping" },
    };
    for (const auto& [name, reason] : refused)
    {
        // One capture per name, so exactly one error line can be demanded for each.
        LogCapture log;
        EXPECT_FALSE (loadMappingDocument (name).isValid()) << name;
        const auto errors = log.linesWith ("[ERROR]");
        ASSERT_EQ (errors.size(), 1) << name << "\n" << errors.joinIntoString ("\n");
        EXPECT_TRUE (errors[0].contains (juce::String (name).quoted()) && errors[0].contains (reason)) << name << ": " << errors[0];
    }

    LogCapture log;
    EXPECT_TRUE (loadMappingDocument ("folderMapping").hasType ("mapping_folder"));
    auto first = loadMappingDocument ("outside");
    // Copies of a ValueTree share their data, so if the loader handed out its cached tree, this
    // change would appear in the next load.
    first.setProperty ("plugin", "changed", nullptr);
    EXPECT_EQ (loadMappingDocument ("outside").getProperty ("plugin").toString(), "PX") << "each caller gets a copy of its own";
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty());
}

TEST_F (MappingDocumentsTest, ABrokenDocumentKeepsItsPlaceSoItsPresetsFindNoMapping)
{
    // A file in a search folder wins over the embedded document of that name.
    write ("gritMapping.xml", "<mapping plugin=\"grit\" plugin_version=\"0.0.0\"><layout_templates>");
    LogCapture log;
    // Newest comes first, so the replaced 0.0.0 document is the second entry. It stays there as an
    // invalid tree; leaving it out would shorten the list to one.
    const auto documents = loadMappingDocuments (findPluginIdByName ("Grit"));
    ASSERT_EQ (documents.size(), 2u);
    EXPECT_TRUE (documents[0].hasType ("mapping"));
    EXPECT_FALSE (documents[1].isValid());
    EXPECT_EQ (log.count ("Mapping document dropped, it is not readable XML: \"gritMapping\""), 1);
    EXPECT_EQ (log.linesWith ("[ERROR]").size(), 1);
}
