// What a connection loads: the definition of the unit's kind with its dynamic sub-models,
// the factory content only for a matching unit version with its capture references and
// folder names, the endpoint by name, and the builder thread's hand-over.
#include "app/model_repo/ModelRepoTestSupport.h"
#include "support/LogCapture.h"
#include "support/ModelDocuments.h"

#include "app/cloud/Environment.h"
#include "app/state/DeviceFactoryContentLoader.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/DeviceModelBuilderThread.h"
#include "app/state/DeviceModelDefinition.h"
#include "app/state/DeviceTokenRefresher.h"
#include "velmo_mvc/mvc/collections/DynamicModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "support/ScreenLogGuard.h"

#include <gtest/gtest.h>

using namespace malvor::test;
using namespace velmo::malvor;
using common::DeviceFactoryContentLoader;

namespace
{
// The fixture holds no state, and the model factory behind create() is a process-wide singleton,
// so each test builds its own models and shares nothing but what prepareModelKinds() has set up.
struct DeviceLoading : ::testing::Test
{
    void SetUp() override { prepareModelKinds(); }
};

// Takes the resource name of a definition document, or a name registered through ModelDocuments,
// and returns a new model on each call. Tests that go on to dereference a model that might be
// missing assert on it first.
std::shared_ptr<velmo::mvc::ModelNode> create (const juce::String& document)
{
    return velmo::mvc::ModelFactory::getInstance()->createModel (document);
}
} // namespace

// Runs in three steps: the choice of file from device type and ESS flag, the result of applying
// each of the three files to a fresh main model, and the failure path with a file that does not
// exist.
TEST_F (DeviceLoading, TheDefinitionFollowsTheDeviceTypeAndIsEss)
{
    ScreenLogGuard::expect ("noSuchDeviceModel.xml"); // named on purpose: the test is of what a missing one does
    struct Case
    {
        int deviceType;
        bool isEss;
        // No value means that the type has no definition at all, which differs from a file name
        // that fails to load.
        std::optional<juce::String> file;
    };
    // The ESS flag matters for type 0 alone: 0 with ESS gives pmESSDeviceModel.xml, 0 without
    // gives pmDeviceModel.xml, while type 1 gives the same file either way. The values on both
    // sides of the known types, 2 and -1, give nothing.
    for (const auto& c : std::vector<Case> { { 0, true, "pmESSDeviceModel.xml" },
                                             { 0, false, "pmDeviceModel.xml" },
                                             { 1, true, "udraDeviceModel.xml" },
                                             { 1, false, "udraDeviceModel.xml" },
                                             { 2, false, std::nullopt },
                                             { -1, true, std::nullopt } })
    {
        SCOPED_TRACE (juce::String (c.deviceType) + (c.isEss ? " ESS" : ""));
        EXPECT_EQ (common::deviceDefinitionFileFor (c.deviceType, c.isEss), c.file);
    }

    // Each shipped definition loads into a main model and brings its kind's version defaults.
    struct Loaded
    {
        const char* file;
        const char* typeName;
        const char* iconBounds;
        const char* clockOutNames; // the MIDI settings its definition adds to "deviceSettings"
        const char* reservedListHeight;
    };
    // The first two rows expect identical values, so the ESS and the plain definition must agree
    // on everything compared here. The third row differs in name, icon height, clock texts and
    // list height.
    for (const auto& l : { Loaded { "pmESSDeviceModel.xml", "Pentar Malvor", "rx:16px, my:50%, w:99px, h:63px", "OFF, DIN, USB, USB+DIN", "784px" },
                           Loaded { "pmDeviceModel.xml", "Pentar Malvor", "rx:16px, my:50%, w:99px, h:63px", "OFF, DIN, USB, USB+DIN", "784px" },
                           Loaded { "udraDeviceModel.xml", "Pentar Malvor mini", "rx:16px, my:50%, w:99px, h:45px",
                                    "OFF, TRS MIDI, USB, USB+TRS MIDI", "840px" } })
    {
        SCOPED_TRACE (l.file);
        // A new main model per row keeps values of the previous definition from satisfying the
        // checks of the next one.
        auto main = create ("mainModel.xml");
        ASSERT_NE (main, nullptr);
        LogCapture log;
        ASSERT_TRUE (common::applyDeviceModelDefinition (l.file, *main));
        const auto version = main->getSubModel ("version");
        EXPECT_EQ (version->get ("deviceTypeName").toString(), l.typeName);
        EXPECT_EQ (version->get ("deviceIconBounds").toString(), l.iconBounds);
        // Applying a definition leaves the custom name equal to the device name, as no user has
        // renamed the unit yet.
        EXPECT_EQ (version->get ("deviceCustomName").toString(), version->get ("deviceName").toString());
        // findSubModel follows a path with slashes through several levels, here to the node that
        // the definition puts below "deviceSettings".
        const auto midi = main->findSubModel ("deviceSettings/midiDynamicSettings");
        ASSERT_NE (midi, nullptr);
        juce::StringArray names;
        for (const auto& entry : velmo::mvc::getEnumValues (midi->getPropertyDefinition ("midiClockOut")))
            names.add (entry.displayText);
        // Comparing the joined text checks the number of entries, their wording and their order at
        // once.
        EXPECT_EQ (names.joinIntoString (", "), l.clockOutNames);
        EXPECT_EQ ((int) midi->get ("midiClockOut"), 1);
        // Just the tail of the bounds text is compared, because the height is the part that
        // differs between the kinds.
        EXPECT_TRUE (midi->get ("midiReservedListBounds").toString().endsWith (l.reservedListHeight));
        // " will respond" directly after the type name makes the match exact: a tooltip for
        // "Pentar Malvor mini" does not contain "Pentar Malvor will respond", so the longer name
        // cannot pass for the shorter one.
        EXPECT_TRUE (midi->get ("midiChannelTooltip").toString().contains (juce::String (l.typeName) + " will respond"));
        EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty()) << log.lines().joinIntoString ("\n");
    }

    LogCapture log;
    auto main = create ("mainModel.xml");
    // A missing definition is reported through the return value and a single log line naming the
    // file; it must not throw or crash.
    EXPECT_FALSE (common::applyDeviceModelDefinition ("noSuchDeviceModel.xml", *main));
    EXPECT_EQ (log.linesWith ("COULD NOT CREATE DEVICE DEFINITION noSuchDeviceModel.xml").size(), 1);
}

// Applies one definition twice to the same target. The first pass shows that the sub-model arrives
// in the dynamic node, the second that it is replaced and not reused.
TEST_F (DeviceLoading, DynamicDefinitionsPutFreshSubModelsIntoTheirDynamicNode)
{
    ModelDocuments documents;
    // connTarget.xml offers an empty dynamic node "slots", connExtra.xml is the sub-model to be
    // put there, and connDefinition.xml carries the list of entries that says what goes where.
    documents.add ("connTarget.xml", R"(<modelDefinition class="model"><submodels>
                     <submodel id="slots" definition="connSlots.xml"/></submodels></modelDefinition>)")
        .add ("connSlots.xml", R"(<modelDefinition class="dynamicModel"/>)")
        .add ("connExtra.xml", R"(<modelDefinition class="model"><properties>
                     <intProperty id="level" default="7"/></properties></modelDefinition>)")
        .add ("connDefinition.xml", R"(<modelDefinition class="model"><submodels>
                     <submodel id="dynamicModelDefinitions" definition="dynamicModelDefinitions.xml"/></submodels></modelDefinition>)");

    auto definition = create ("connDefinition.xml");
    auto list = definition->getSubModel<velmo::mvc::ListModelNode> ("dynamicModelDefinitions");
    ASSERT_NE (list, nullptr);
    // Appends one entry to the definition's list: the path of the dynamic node in the target, the
    // name the new sub-model gets there, and the document it is created from.
    auto entry = [&] (const char* path, const char* name, const char* file)
    {
        auto item = create ("dynamicModelDefinition.xml");
        item->set<juce::String> ("path", path);
        item->set<juce::String> ("name", name);
        item->set<juce::String> ("definition", file);
        list->addListItem (item, nullptr);
    };
    entry ("slots", "extra", "connExtra.xml");
    // This path does not exist in the target. The entry must be passed over without spoiling the
    // valid one beside it.
    entry ("nowhere", "lost", "connExtra.xml");

    auto target = create ("connTarget.xml");
    auto slots = target->getSubModel<velmo::mvc::DynamicModelNode> ("slots");
    ASSERT_NE (slots, nullptr);
    // This overload takes a definition model that is already built, so the test can fill the list
    // by hand where the other overload starts from a file name.
    common::applyDeviceModelDefinition (*definition, *target);
    auto first = slots->getSubModel ("extra");
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->getName(), "extra");
    EXPECT_EQ ((int) first->get ("level"), 7);

    // Moves the value away from its default of 7, so that the second pass can be told apart: a
    // reused sub-model would still read 3, a fresh one reads 7 again.
    first->set ("level", 3);
    common::applyDeviceModelDefinition (*definition, *target);
    auto second = slots->getSubModel ("extra");
    ASSERT_NE (second, nullptr);
    EXPECT_NE (second, first) << "an existing sub-model is replaced by a fresh one";
    EXPECT_EQ ((int) second->get ("level"), 7);
    EXPECT_EQ (target->findSubModel ("nowhere"), nullptr) << "an entry whose path leads nowhere is skipped";
}

// Checks the version comparison by itself first, then load() with no folders, with one folder and
// with all four. The order matters, because the early checks need a process in which no factory
// folder can be found yet.
TEST_F (DeviceLoading, FactoryContentLoadsOnlyForAMatchingUnitVersion)
{
    struct Case
    {
        const char* unit;
        const char* factory;
        bool match;
    };
    // The matching rows show what may differ: a suffix after a dash on either side, white space
    // around the factory text, and the case of a letter. "4.2.0A-1" matches "4.2.0a" once "-1" and
    // the case are disregarded. An empty or "undefined" unit version matches nothing here.
    for (const auto& c : std::vector<Case> { { "4.2.0-b7c1", "4.2.0", true },
                                             { "4.2.0", " 4.2.0-rc2\n", true },
                                             { "4.2.0A-1", "4.2.0a", true },
                                             { "4.2.0-b7c1", "4.2.1", false },
                                             { "", "4.2.0", false },
                                             { "undefined", "4.2.0", false } })
    {
        SCOPED_TRACE (juce::String (c.unit) + " / " + c.factory);
        EXPECT_EQ (DeviceFactoryContentLoader::versionsMatch (c.unit, c.factory), c.match);
    }

    // The program ships no factory content: a matching unit reads nothing, and no boot lists
    // the missing folders as errors; it is said once in the process at most.
    {
        LogCapture log;
        EXPECT_FALSE (DeviceFactoryContentLoader::isAnyFolderEmbedded());
        // The empty argument stands for a load that nobody can interrupt; load() must accept it
        // without calling it.
        EXPECT_TRUE (DeviceFactoryContentLoader ("4.2.0-b7c1").load ({}).folders.empty());
        EXPECT_TRUE (DeviceFactoryContentLoader ("4.2.0-b7c1").load ({}).folders.empty());
        // Two loads ran above, so a message per load would count 2. Zero is allowed as well, since
        // an earlier test in the same process may already have used up the one message.
        EXPECT_LE (log.count ("This build carries no factory content: the library's factory folders stay empty"), 1);
        EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty()) << log.linesWith ("[ERROR]").joinIntoString ("\n");
    }

    // The folders' trees, as the embedded resources would hold them; one alone first, whose
    // missing siblings are errors.
    TemporaryFolder folder;
    auto* resources = velmo::data::Resources::getInstance();
    // Resources is a singleton, so this folder becomes visible to every later lookup in the
    // process until it is removed at the end of the test.
    resources->getSearchFolders().add (folder.get().getFullPathName());
    {
        juce::ValueTree tree ("folder");
        tree.setProperty ("origin", "presets", nullptr);
        // The stream is closed, and with that flushed, when the block ends. The loader below must
        // not read the file before then.
        juce::FileOutputStream out (folder.getChildFile ("presets.dat"));
        tree.writeToStream (out);
    }
    {
        LogCapture log;
        // The version matches and one of the four files exists: the folder that is found is still
        // returned, and its missing siblings do not turn the load into a failure.
        const auto partial = DeviceFactoryContentLoader ("4.2.0-b7c1").load ({});
        ASSERT_EQ (partial.folders.size(), 1u);
        EXPECT_EQ (partial.folders[0].first, "presets");
        for (const char* missing : { "NO FACTORY CONTENT irs.dat", "NO FACTORY CONTENT vcs.dat", "NO FACTORY CONTENT pluginPresets.dat" })
            EXPECT_EQ (log.count (missing), 1) << missing;
    }
    for (const auto* name : DeviceFactoryContentLoader::folderNames)
    {
        juce::ValueTree tree ("folder");
        // Each tree carries the name of its own file, which lets the checks below detect a tree
        // that was paired with the wrong folder.
        tree.setProperty ("origin", name, nullptr);
        juce::FileOutputStream out (folder.getChildFile (juce::String (name) + ".dat"));
        tree.writeToStream (out);
    }

    // The shipped factory_content_version.txt says 4.2.0.
    const auto matching = DeviceFactoryContentLoader ("4.2.0-b7c1").load ({});
    ASSERT_EQ (matching.folders.size(), 4u);
    // Folders come back in the order of folderNames, and the "origin" inside each tree proves that
    // name and content belong together.
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (matching.folders[i].first, DeviceFactoryContentLoader::folderNames[i]);
        EXPECT_EQ (matching.folders[i].second["origin"].toString(), DeviceFactoryContentLoader::folderNames[i]);
    }
    // All four files are present now, so the empty result can come from the version alone.
    EXPECT_TRUE (DeviceFactoryContentLoader ("4.1.9-b7c1").load ({}).folders.empty());
    int asked = 0;
    // The callback answers true from its third call on. Calls one and two let two folders load,
    // the third stops before the next one, and what was loaded up to then is kept. Asking after
    // each folder instead would give three.
    EXPECT_EQ (DeviceFactoryContentLoader ("4.2.0").load ([&] { return ++asked > 2; }).folders.size(), 2u)
        << "asked before each folder";

    // Without this, later tests in the process would find factory content and the name of a folder
    // that is gone.
    resources->getSearchFolders().removeString (folder.get().getFullPathName());
}

// Builds a small directory with a factory folder of four references and a library that holds two
// of the targets, resolves it, and checks what was kept, what was logged and what the kept items
// point to.
TEST_F (DeviceLoading, DanglingFactoryCaptureReferencesAreDroppedAndFoldersNamed)
{
    ModelDocuments documents;
    // A capture item pairs a "key" with a "referencedModel" property, whose default is a plain
    // connCapture.xml model. Resolving has to replace that default by the library's capture of the
    // same key.
    documents.add ("connCaptureItem.xml", R"(<modelDefinition class="model"><properties>
                     <stringProperty id="key" default=""/>
                     <modelProperty id="referencedModel" default="connCapture.xml"/></properties></modelDefinition>)")
        .add ("connCapture.xml", R"(<modelDefinition class="listModel"><properties>
                     <stringProperty id="key" default=""/></properties></modelDefinition>)")
        .add ("connFolder.xml", R"(<modelDefinition class="listModel"><properties>
                     <stringProperty id="folderName" default=""/><stringProperty id="folderKey" default=""/></properties><submodels>
                     <submodel id="subfolders" definition="genericListModel.xml"/></submodels></modelDefinition>)")
        .add ("connDirectory.xml", R"(<modelDefinition class="model"><submodels>
                     <submodel id="vcs" definition="connFolder.xml"/></submodels></modelDefinition>)")
        .add ("connMain.xml", R"(<modelDefinition class="model"><submodels>
                     <submodel id="directory" definition="connDirectory.xml"/></submodels></modelDefinition>)");

    auto main = create ("connMain.xml");
    auto directory = main->getSubModel ("directory");
    auto captures = directory->getSubModel<velmo::mvc::ListModelNode> ("vcs");
    ASSERT_NE (captures, nullptr);
    auto inner = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (create ("connFolder.xml"));
    // Sets the property but not the model name, so the name has to be derived from "FACTORY"
    // during resolving.
    inner->set<juce::String> ("folderName", "FACTORY");
    auto named = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (create ("connFolder.xml"));
    named->set<juce::String> ("folderName", "ignored");
    // This folder has both a name and a folderName, to show that an existing name wins.
    named->setName ("kept");
    auto library = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (create ("connFolder.xml"));
    // The library folder is marked by its folderKey and sits beside the factory folders under the
    // same "subfolders" list.
    library->set<juce::String> ("folderKey", "local_vc_root");
    captures->getSubModel<velmo::mvc::ListModelNode> ("subfolders")->addListItem (inner, nullptr);
    captures->getSubModel<velmo::mvc::ListModelNode> ("subfolders")->addListItem (named, nullptr);
    captures->getSubModel<velmo::mvc::ListModelNode> ("subfolders")->addListItem (library, nullptr);
    // The targets of "a" and "c" are absent, so items go both from the front and from between kept
    // ones. A loop that skipped the successor of a removed item, or ran past the shortened list,
    // would show up here.
    for (const auto* key : { "a", "b", "c", "d" })
    {
        auto item = create ("connCaptureItem.xml");
        item->set<juce::String> ("key", key);
        inner->addListItem (item, nullptr);
    }
    std::map<juce::String, std::shared_ptr<velmo::mvc::ModelNode>> local;
    // Kept by key as well as added to the library, so that the identity check further down can
    // compare against the very object.
    for (const auto* key : { "b", "d" })
    {
        local[key] = create ("connCapture.xml");
        local[key]->set<juce::String> ("key", key);
        library->addListItem (local[key], nullptr);
    }
    // Receives the main model as a raw pointer, so main must outlive it; declared earlier, main is
    // destroyed later. The tree is complete by now, library included.
    common::DirectoryStateController queries (nullptr, nullptr, main.get());

    LogCapture log;
    DeviceFactoryContentLoader::resolveReferences (*directory, &queries);

    juce::StringArray keys;
    for (const auto& item : inner->getItems())
        keys.add (item->get ("key").toString());
    EXPECT_EQ (keys.joinIntoString (","), "b,d") << "the others keep their order";
    EXPECT_EQ (log.count ("Dropped a factory content reference - target not in library - key: c"), 1);
    EXPECT_EQ (log.count ("Dropped a factory content reference - target not in library - key: a"), 1);
    // Together with the two counts above this rules out a message for the kept keys "b" and "d".
    EXPECT_EQ (log.linesWith ("Dropped a factory content reference").size(), 2);
    EXPECT_TRUE (log.linesWith ("Dropped a factory content reference")[0].contains ("[ERROR]"));

    // After dropping "a" and "c", index 1 is the item with key "d". The cast gives null if the
    // property holds something other than a model.
    const auto* holder = dynamic_cast<velmo::mvc::PropertyTypeModel::VarModelNodeHolder*> (
        inner->getItemUnchecked (1)->get ("referencedModel").getObject());
    ASSERT_NE (holder, nullptr);
    // Compares pointers: the reference must lead to the library's own capture and not to an equal
    // copy.
    EXPECT_EQ (holder->node, local["d"]);

    EXPECT_EQ (inner->getName(), "FACTORY") << "a folder without name takes its folderName";
    EXPECT_EQ (named->getName(), "kept") << "a named folder keeps its name";
}

TEST (CloudEndpoint, OnlyProductionIsAccepted)
{
    const auto production = cloud::endpointFromName ("prod");
    ASSERT_TRUE (production.has_value());
    EXPECT_EQ (production->kind, 2);

    // The name is compared with its case, so "PROD" and "Prod" fail like an unknown name, and so
    // does an empty one.
    for (const auto* name : { "dev", "PROD", "Prod", "DEV", "" })
    {
        SCOPED_TRACE (name);
        LogCapture log;
        EXPECT_FALSE (cloud::endpointFromName (name).has_value());
        EXPECT_EQ (log.linesWith ("GA build: invalid cloud endpoint: " + juce::String (name)).size(), 1);
    }
}

// Runs a whole build on the builder's thread with a small catalogue and checks what takeResult()
// hands over, then repeats the build without a completion callback.
TEST_F (DeviceLoading, TheBuilderHandsOverADetachedRepositoryAndTempoValues)
{
    // The builder takes the catalogue in compressed form. One model with one parameter is enough,
    // and its id 25000 is what the checks below look up.
    const auto catalogue = gzip (R"xml(<Models><Category id="90" name="Delay" hidden="true">
        <Model id="25000" name="Tempo" blob="t">
          <Parameter name="BPM" type="float" min="40" max="240" defaultValue="120"/>
        </Model></Category></Models>)xml");

    // Atomic because the callback need not run on the test's thread, and declared before the
    // builder because the callback holds a reference to it.
    std::atomic<int> completions { 0 };
    std::unique_ptr<common::DeviceModelBuilderThread> builder = std::make_unique<common::DeviceModelBuilderThread> (
        catalogue, "4.1.0", [&] { ++completions; });
    // The test starts no thread itself; constructing the builder does. Both conditions are
    // awaited, so the result is taken after the callback has run once and the thread has ended.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return completions == 1 && ! builder->isThreadRunning(); }, 20000));
    EXPECT_EQ (builder->getThreadName(), "MLVMPTHREAD");
    auto result = builder->takeResult();
    ASSERT_NE (result.repository.repository, nullptr);
    EXPECT_TRUE (result.repository.repository->isBuilt());
    EXPECT_EQ (result.repository.repository->getParent(), nullptr) << "nothing of the model tree is touched";
    const auto tempo = result.repository.repository->getModel (25000);
    ASSERT_NE (tempo, nullptr);
    // One tempo value per parameter of the model, one in this catalogue. The assertion also guards
    // the access to index 0 below.
    ASSERT_EQ ((int) result.repository.tempoValues.size(), tempo->getNumParameters());
    // The tempo value refers to the repository's own parameter object, which is why both are
    // handed over in one result.
    EXPECT_EQ (result.repository.tempoValues[0]->getRepositoryParameter(), tempo->getParameter (0).get());
    // The plug-in preset conversion's map of the same catalogue, made on the builder's thread.
    ASSERT_NE (result.catalogueIndex, nullptr);
    // This index is searched by the names in the catalogue, not by model ids.
    EXPECT_NE (result.catalogueIndex->findParameter ("Tempo", "BPM"), nullptr);
    EXPECT_TRUE (result.factoryContent.folders.empty()) << "another unit version";

    // An empty completion: the thread just ends.
    common::DeviceModelBuilderThread quiet (catalogue, "4.1.0", {});
    EXPECT_TRUE (runMessageLoopUntil ([&] { return ! quiet.isThreadRunning(); }, 20000));
}

// Each row sets up credentials with one kind of token, lets the refresher make its first check,
// stops it by leaving the inner block, and then reads the log and the number of login requests.
TEST (DeviceTokenRefresher, AsksForTheLoginWhenTheTokenExpiresWithinTheThresholdAndStopsWithItsLines)
{
    struct Case
    {
        const char* name;
        juce::int64 expiresInMs; // 0: not signed in, -1: a token that does not decode
        bool asks;
        const char* line; // the check's own line
    };
    // A token whose payload carries the expiry; only the payload is read.
    const auto tokenExpiringIn = [] (juce::int64 ms)
    {
        // The expiry is written in whole seconds, hence the division by 1000: 60 * 1000 ms gives
        // an "exp" about 60 s from now.
        const auto payload = "{\"exp\":" + juce::String ((juce::Time::currentTimeMillis() + ms) / 1000) + "}";
        return "h." + juce::Base64::toBase64 (payload) + ".s";
    };
    // The threshold passed below is 30 minutes: one minute left lies inside it and asks, sixty
    // minutes left lies outside and does not. A missing or undecodable token does not ask either.
    for (const auto& c : { Case { "expires within the threshold", 60 * 1000, true, "token refresh guard - logged in - time to token expiration: " },
                           Case { "expires later", 60 * 60 * 1000, false, "token refresh guard - logged in - time to token expiration: " },
                           Case { "not signed in", 0, false, "token refresh guard - not logged in" },
                           Case { "not a web token", -1, false, "token refresh guard - the access token cannot be decoded" } })
    {
        SCOPED_TRACE (c.name);
        cloud::Environment environment (*cloud::endpointFromName ("prod"));
        // 0 gives an empty token, a negative value the text "a", which lacks the three parts
        // divided by dots, and anything else a token with a real expiry.
        const auto token = c.expiresInMs == 0 ? juce::String() : c.expiresInMs < 0 ? juce::String ("a") : tokenExpiringIn (c.expiresInMs);
        // The lifetime of 3600 is the same in each row, so the differing outcomes can come from
        // the token's own content alone.
        environment.getCredentials().setTokenData (token, "r", 3600);

        std::atomic<int> asked { 0 };
        juce::WaitableEvent checked;
        LogCapture log;
        {
            // The block's end destroys the refresher, which stops its thread before the log is
            // read. The credentials and the counter it refers to are declared outside and outlive
            // it. The interval of 300000 ms keeps a second check out of the test.
            common::DeviceTokenRefresher refresher (environment.getCredentials(), 300000, juce::RelativeTime::minutes (30), [&] { ++asked; });
            EXPECT_EQ (refresher.getThreadName(), "TKNRFSTHREAD");
            refresher.startThread();
            // The first check runs at once; its log line is the signal.
            ASSERT_TRUE (runMessageLoopUntil ([&] { return log.linesWith (c.line).size() >= 1 && asked == (c.asks ? 1 : 0); }, 20000));
        } // stopping wakes the thread out of its 300 s wait
        // Checked again now that the thread has ended, since a row that expects no request could
        // otherwise miss a late one.
        EXPECT_EQ (asked.load(), c.asks ? 1 : 0);
        EXPECT_EQ (log.linesWith ("token refresh guard - token expires in less than 20 mins - calling CloudLogin read").size(), c.asks ? 1 : 0);
        EXPECT_EQ (log.count ("signaling thread to exit"), 1);
        EXPECT_EQ (log.count ("thread exited"), 1);
        const auto lines = log.lines();
        int signalled = -1, exited = -1;
        // Keeps the last index of each line; as both were counted once above, that is the position
        // of the line itself.
        for (int i = 0; i < lines.size(); ++i)
        {
            if (lines[i].contains ("signaling thread to exit"))
                signalled = i;
            if (lines[i].contains ("thread exited"))
                exited = i;
        }
        // Signalling has to come before the exit. The comparison also fails when neither line was
        // found, because both are then -1.
        EXPECT_LT (signalled, exited);
        EXPECT_TRUE (signalled >= 0 && lines[signalled].contains ("[WARN"));
    }
}
