// Port ids and names, FX-loop conflicts with their texts, and the cloud folder lookups.
#include "PresetTestSupport.h"

#include "app/program/DirectoryUtils.h"
#include "app/program/IOUtils.h"
#include "support/ModelDocuments.h"

using namespace velmo::malvor;
namespace io = velmo::malvor::common::IOUtils;
namespace directory = velmo::malvor::common::DirectoryUtils;

namespace
{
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

    void route (int chain, int input, int output)
    {
        program->getChain (chain)->set ("input", input);
        program->getChain (chain)->set ("output", output);
    }

    void place (int chain, int id)
    {
        auto model = program->getChain (chain)->addModel();
        model->assignModel (id);
        if (model->getId() != id)
            model->set ("id", id); // an FX-loop model the repository does not describe
    }

    std::shared_ptr<modelRepo::Repository> repository;
    std::shared_ptr<program::Program> program;
    juce::String message { "untouched" };
};
} // namespace

TEST (PortTables, IdsSettingsNamesAndMonoParts)
{
    EXPECT_EQ (io::getAllInputPortIds().size(), 14u);
    EXPECT_EQ (io::getAllInputPortIds().back(), 14);
    EXPECT_EQ (io::getAllOutputPortIds().size(), 22u);

    const std::pair<int, const char*> settings[] = { { 1, "output12Settings" }, { 2, "output34Settings" }, { 4, "output1Settings" },
                                                     { 5, "output2Settings" },  { 6, "output3Settings" },  { 7, "output4Settings" },
                                                     { 8, "send1Settings" },    { 9, "send2Settings" },    { 3, nullptr },
                                                     { 19, nullptr } };
    for (const auto& [id, name] : settings)
    {
        const auto found = io::getOutputSettingsName (id);
        EXPECT_EQ (found.value_or ("none"), name != nullptr ? name : "none") << id;
    }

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

TEST (PortTables, NamesAndJacksComeFromTheIoModel)
{
    malvor::test::prepareModelKinds();
    malvor::test::ModelDocuments docs;
    auto directoryModel = docs.create ("directoryModel.xml");
    ASSERT_NE (directoryModel, nullptr);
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
    const Case cases[] = { { 1, presetsFolder }, { 5, presetsFolder }, { 4, capturesFolder }, { 2, nullptr }, { 0, nullptr } };
    for (const auto& c : cases)
        EXPECT_EQ (directory::getCloudProductsFolder (directoryModel.get(), cloud::ProductType { c.flags }), c.expected) << (int) c.flags;
    EXPECT_EQ (directory::getCloudProductsFolder (nullptr, cloud::ProductType { 1 }), nullptr);
}
