// Port ids and names, FX-loop conflicts with their texts, and the cloud folder lookups.
#include "PresetTestSupport.h"

#include "app/directory/DirectoryUtils.h"
#include "app/program/IOUtils.h"
#include "support/ModelDocuments.h"

using namespace velmo::malvor;
namespace io = velmo::malvor::common::IOUtils;
namespace directory = velmo::malvor::common::DirectoryUtils;

namespace
{
// Gives each test a program of four chains, indexed 0 to 3. The texts under test count paths from
// 1, so chain 1 shows up as "path 2".
class PortQueries : public testing::Test
{
protected:
    void SetUp() override
    {
        repository = malvor::test::buildRepository();
        program = malvor::test::makeProgram (repository.get());
        for (int i = 0; i < 4; ++i)
            program->addChain();
    }

    // Sets both ports at once, so a second call for the same chain replaces both. Tests pass 1 for
    // the direction they do not care about.
    void route (int chain, int input, int output)
    {
        program->getChain (chain)->set ("input", input);
        program->getChain (chain)->set ("output", output);
    }

    // Appends the model to the chain, leaving what the chain already holds in place.
    void place (int chain, int id)
    {
        auto model = program->getChain (chain)->addModel();
        model->assignModel (id);
        // Assigning an unknown id leaves the model with another one, so the id is then written
        // directly.
        if (model->getId() != id)
            model->set ("id", id); // an FX-loop model the repository does not describe
    }

    // Declared before the program, which is made with a plain pointer to it, so that it is
    // destroyed after the program.
    std::shared_ptr<modelRepo::Repository> repository;
    std::shared_ptr<program::Program> program;
    // Starts with a text no check produces, so an expected empty message shows that the call
    // cleared it.
    juce::String message { "untouched" };
};
} // namespace

// Covers the fixed port tables, which need neither a program nor an io model.
TEST (PortTables, IdsSettingsNamesAndMonoParts)
{
    EXPECT_EQ (io::getAllInputPortIds().size(), 14u);
    EXPECT_EQ (io::getAllInputPortIds().back(), 14);
    EXPECT_EQ (io::getAllOutputPortIds().size(), 22u);

    // Pairs 1 and 2 have settings of their own next to those of their single jacks, while the send
    // pair 3 and the output 19 have none.
    const std::pair<int, const char*> settings[] = { { 1, "output12Settings" }, { 2, "output34Settings" }, { 4, "output1Settings" },
                                                     { 5, "output2Settings" },  { 6, "output3Settings" },  { 7, "output4Settings" },
                                                     { 8, "send1Settings" },    { 9, "send2Settings" },    { 3, nullptr },
                                                     { 19, nullptr } };
    for (const auto& [id, name] : settings)
    {
        const auto found = io::getOutputSettingsName (id);
        // An id without settings gives no value, which is turned into "none" so that both kinds of
        // row share one comparison.
        EXPECT_EQ (found.value_or ("none"), name != nullptr ? name : "none") << id;
    }

    // Different ids can break down into the same parts, as 1 and 19 both do into 4 and 5, and a
    // mono port such as 8 is its own single part.
    const std::pair<int, std::vector<int>> components[] = { { 1, { 4, 5 } },   { 19, { 4, 5 } },   { 2, { 6, 7 } },
                                                            { 3, { 8, 9 } },   { 14, { 10, 11 } }, { 15, { 12, 13 } },
                                                            { 18, { 16, 17 } }, { 22, { 20, 21 } }, { 8, { 8 } } };
    for (const auto& [id, parts] : components)
        EXPECT_EQ (io::getOutputPortComponents (id), parts) << id;

    for (int id : { 1, 9, 19 })
        EXPECT_TRUE (io::isPhysicalOutput (id)) << id;
    for (int id : { 0, 10, 18, 20, 22 })
        EXPECT_FALSE (io::isPhysicalOutput (id)) << id;
}

// Builds a small io model with three ports each way, enough to show that a port id is used
// directly as the index into the list.
TEST (PortTables, NamesAndJacksComeFromTheIoModel)
{
    malvor::test::prepareModelKinds();
    malvor::test::ModelDocuments docs;
    docs.add ("presetsTestIoPort.xml", R"(<modelDefinition class="model"><properties>
                 <stringProperty id="ports" default=""/><stringProperty id="shortName" default=""/>
                 <stringProperty id="longName" default=""/></properties></modelDefinition>)")
        .add ("presetsTestIoPorts.xml", R"(<modelDefinition class="arrayModel" elementDefinition="presetsTestIoPort.xml" numElements="3"/>)")
        .add ("presetsTestIo.xml", R"(<modelDefinition class="model"><submodels>
                 <submodel id="inputs" definition="presetsTestIoPorts.xml"/>
                 <submodel id="outputs" definition="presetsTestIoPorts.xml"/></submodels></modelDefinition>)");
    auto ioModel = docs.create ("presetsTestIo.xml");
    ASSERT_NE (ioModel, nullptr);
    // Element 1 is filled because the lookups below ask for port id 1.
    auto output = ioModel->getSubModel<velmo::mvc::ArrayModelNode> ("outputs")->getItemUnchecked (1);
    output->set ("ports", "output1,output2");
    output->set ("shortName", "OUT 1/2");
    output->set ("longName", "Outputs 1 and 2");
    ioModel->getSubModel<velmo::mvc::ArrayModelNode> ("inputs")->getItemUnchecked (2)->set ("ports", "send1");

    EXPECT_EQ (io::getOutputPorts (ioModel.get(), 1), juce::StringArray ("output1", "output2"));
    EXPECT_EQ (io::getInputPorts (ioModel.get(), 2), juce::StringArray ("send1"));
    EXPECT_EQ (io::getOutputShortName (ioModel.get(), 1), "OUT 1/2");
    EXPECT_EQ (io::getOutputLongName (ioModel.get(), 1), "Outputs 1 and 2");
    // Covers both ends of the list: -1 lies before it and 3 one past its last index. Id 0 is
    // within range, but its element still has the empty default texts.
    for (int id : { -1, 0, 3 })
    {
        EXPECT_TRUE (io::getInputPorts (ioModel.get(), id).isEmpty()) << id;
        EXPECT_EQ (io::getInputShortName (ioModel.get(), id), "") << id;
        EXPECT_EQ (io::getInputLongName (ioModel.get(), id), "") << id;
    }
    EXPECT_TRUE (io::getOutputPorts (nullptr, 1).isEmpty());
}

// Follows one program through a series of routings, each step building on the ports left by the
// one before.
TEST_F (PortQueries, RowsByPortSkipChainsFedByANextRowOutput)
{
    // Until a chain is routed to port 8, no row is found and the result is -1.
    EXPECT_EQ (io::findRowByOutputPort (8, *program), -1);
    route (1, 1, 8);
    route (2, 4, 1);
    EXPECT_EQ (io::findRowByOutputPort (8, *program), 1);
    EXPECT_EQ (io::findRowByInputPort (4, *program), 2);

    // Output 16 leads to the chain at index 2 and hides that chain alone.
    route (0, 1, 16); // chain 0 feeds chain 2, whose return input no longer counts
    EXPECT_EQ (io::findRowByInputPort (4, *program), -1);
    route (3, 4, 1);
    // Chain 3 has the same input but is not fed by another chain yet, so the search goes on past
    // chain 2 and finds it.
    EXPECT_EQ (io::findRowByInputPort (4, *program), 3);
    // Port 18 breaks down into 16 and 17, so chain 3 is skipped now too, even though the output
    // that feeds it is its own.
    route (3, 4, 18); // feeds chains 2 and 3
    EXPECT_EQ (io::findRowByInputPort (4, *program), -1);

    // With no chains there is nothing to match, so even port 0 gives -1.
    auto none = malvor::test::makeProgram (repository.get());
    EXPECT_EQ (io::findRowByInputPort (0, *none), -1);
    EXPECT_EQ (io::findRowByOutputPort (0, *none), -1);
}

// Sets FX-loop models against ports already taken by paths. checkFxLoopAgainstGridPorts returns
// true for a conflict, whereas canPlaceFxLoopModel returns false for one.
TEST_F (PortQueries, FxLoopModelsAgainstThePathsPorts)
{
    route (1, 1, 8); // path 2 sends to SEND_1
    EXPECT_TRUE (io::checkFxLoopAgainstGridPorts (13000, *program, message));
    EXPECT_EQ (message, "Send is used as an output on path 2, please change it first.");
    // The text of the conflict found above must not linger: a check that finds none empties the
    // message.
    EXPECT_FALSE (io::checkFxLoopAgainstGridPorts (13002, *program, message));
    EXPECT_EQ (message, "");

    route (1, 6, 1); // path 2 takes RETURN_1_2
    EXPECT_TRUE (io::checkFxLoopAgainstGridPorts (13003, *program, message));
    EXPECT_EQ (message, "Return is used as an input on path 2, please change it first.");
    // Port 6 is still taken at this point, so the result depends on the model's id alone.
    EXPECT_FALSE (io::checkFxLoopAgainstGridPorts (4242, *program, message)) << "not an FX-loop model";

    juce::String placeMessage;
    // The first argument is the model being replaced, with 0 for none. The text is the same as
    // from the direct check.
    EXPECT_FALSE (io::canPlaceFxLoopModel (0, 13003, *program, placeMessage));
    EXPECT_EQ (placeMessage, "Return is used as an input on path 2, please change it first.");
}

// Sets FX-loop models against each other and against port choices. The messages add "FX Loop" in
// front of the model's name, which is why "Loop 1" reads "FX Loop Loop 1".
TEST_F (PortQueries, FxLoopConflictsBetweenModelsNameTheModel)
{
    place (0, 13004);
    place (2, 13001);
    EXPECT_TRUE (io::canPlaceFxLoopModel (13004, 13004, *program, message)) << "a model does not count against itself";
    EXPECT_EQ (message, "");
    // Swapping 13004 for 13008 sets its own hold aside but not that of 13001, which sits in chain
    // 2 and is reported as path 3.
    EXPECT_FALSE (io::canPlaceFxLoopModel (13004, 13008, *program, message)) << "the send of loop 2 is held on path 3";
    EXPECT_EQ (message, "Send is used as an output by FX Loop Loop 2 Send on path 3, please change it first.");

    // Looks a jack up among the placed models and gives the chain, the jack and the model's name.
    // A jack nobody holds gives chain -1, as jack 5 does below.
    const auto user = io::findFxLoopUser ({ 1 }, *program);
    EXPECT_EQ (user.chainIndex, 0);
    EXPECT_EQ (user.jack, 1);
    EXPECT_EQ (user.name, "Loop 1");
    EXPECT_EQ (io::findFxLoopUser ({ 5 }, *program).chainIndex, -1);

    EXPECT_FALSE (io::canSelectInputPort (4, *program, message));
    EXPECT_EQ (message, "Return is used as an input by FX Loop Loop 1 on path 1, please change it first.");
    // Output 3 covers both sends, 8 and 9. Models on path 1 and path 3 each hold a send, and the
    // message names the one on path 1.
    EXPECT_FALSE (io::canSelectOutputPort (3, *program, message));
    EXPECT_EQ (message, "Send is used as an output by FX Loop Loop 1 on path 1, please change it first.");
    EXPECT_TRUE (io::canSelectInputPort (1, *program, message));
    EXPECT_EQ (message, "");
    // 13001 takes the send of loop 2 and leaves its return free, so input 5 can still be chosen.
    EXPECT_TRUE (io::canSelectInputPort (5, *program, message)) << "no model holds a return of loop 2";

    // A model the repository does not describe is named by its id.
    place (3, 13007);
    EXPECT_FALSE (io::canSelectInputPort (5, *program, message));
    EXPECT_EQ (message, "Return is used as an input by FX Loop 13007 on path 4, please change it first.");
}

// Checks the path lookups first, then the choice of a cloud folder from a product's type flags.
TEST (CloudFolders, PathsFallbacksAndTheFolderOfAProductType)
{
    const auto typeOf = [] (std::uint32_t flags)
    {
        cloud::ProductType::Builder builder (false);
        builder.flags = flags;
        return cloud::ProductType (builder);
    };
    // The match is exact: a trailing slash or a different case makes the path unknown. An empty
    // fallback marks such a row, and isCloudFolderPath has to agree with it.
    const std::pair<const char*, const char*> paths[] = {
        { "/treeRoot/PRESETS/Cloud Presets", "/treeRoot/PRESETS/Factory Presets" },
        { "/treeRoot/VELMO CAPTURES/Cloud Captures", "/treeRoot/VELMO CAPTURES/LIBRARY/1_f" },
        { "/treeRoot/IMPULSE RESPONSES/Cloud IRs", "/treeRoot/IMPULSE RESPONSES/LIBRARY" },
        { "/treeRoot/PRESETS/Cloud Presets/", "" },
        { "/treeRoot/presets/Cloud Presets", "" },
        { "", "" },
    };
    for (const auto& [path, fallback] : paths)
    {
        EXPECT_EQ (directory::isCloudFolderPath (path), juce::String (fallback).isNotEmpty()) << path;
        EXPECT_EQ (directory::getCloudFolderFallback (path), fallback) << path;
    }

    // Comes before the first document is created, as in the other test here that builds models
    // from definitions.
    malvor::test::prepareModelKinds();
    malvor::test::ModelDocuments docs;
    auto directoryModel = docs.create ("directoryModel.xml");
    ASSERT_NE (directoryModel, nullptr);
    // Adds a folder with the given key to a section's subfolders and returns it, so that the
    // expectations can compare the very same object.
    const auto addFolder = [&] (const char* section, const char* key, const char* definition)
    {
        auto folder = docs.create (definition);
        folder->set ("folderKey", juce::String (key));
        directoryModel->getSubModel (section)->getSubModel<velmo::mvc::ListModelNode> ("subfolders")->addListItem (folder, nullptr);
        return folder;
    };
    auto presetsFolder = addFolder ("presets", "cloudPresets", "folderModel.xml");
    auto capturesFolder = addFolder ("vcs", "cloudVCs", "folderModel.xml");
    addFolder ("irs", "cloudIRs", "presetSetlistModel.xml"); // a folder that is not a list

    struct Case
    {
        std::uint8_t flags;
        std::shared_ptr<velmo::mvc::ModelNode> expected;
    };
    // Flag 1 leads to the presets and wins when 4 is set too, as in 5 = 4 + 1. Flag 2 finds the IR
    // folder, which is not a list, and so gives null, as does having no flag.
    const Case cases[] = { { 1, presetsFolder }, { 5, presetsFolder }, { 4, capturesFolder }, { 2, nullptr }, { 0, nullptr } };
    for (const auto& c : cases)
        EXPECT_EQ (directory::getCloudProductsFolder (directoryModel.get(), typeOf (c.flags)), c.expected) << (int) c.flags;
    // A missing directory model gives null, even for a flag that would have found a folder.
    EXPECT_EQ (directory::getCloudProductsFolder (nullptr, typeOf (1)), nullptr);
}
