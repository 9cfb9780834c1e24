// The map of every catalogue model's parameters by name, built from the catalogue the landed
// repository keeps: unique names, the two pseudo-parameters, clones with their replacements
// and repeated model names.
#include "ModelRepoTestSupport.h"

#include "app/directory/ModelParameterMap.h"

using namespace velmo::malvor;
using common::ModelParameterMap;
using malvor::test::gzip;
using malvor::test::LogCapture;

namespace
{
// Each model stands for one rule. 1001 repeats a parameter name and has a child that is no
// parameter, 1002 brings its own BYPASS, 1003 clones 1001 and replaces one parameter, 1004 repeats
// a model name, 6001 has no parameters, and 6002 clones an id that does not exist.
const char* const catalogueText = R"xml(<Models version="7">
  <Category id="1" name="Guitar Amplifier">
    <Model id="1001" name="Plexi" blob="amp1">
      <Parameter name="GAIN" type="float" min="0" max="10" defaultValue="5"/>
      <Parameter name="GAIN" type="float" min="0" max="1" defaultValue="0.5"/>
      <Comment text="not a parameter"/>
      <Parameter name="LEVEL" type="float" min="-60" max="12" defaultValue="0"/>
    </Model>
    <Model id="1002" name="Gate" blob="g">
      <Parameter name="THRESHOLD" type="float" min="-90" max="0" defaultValue="-60"/>
      <Parameter name="BYPASS" type="switch" min="0" max="1" defaultValue="0"/>
    </Model>
    <Model id="1003" name="Plexi Hot" clones="1001">
      <Parameter name="DRIVE" type="knob" replaces="2" max="20"/>
      <Parameter name="PRESENCE" type="float" min="0" max="10" defaultValue="3"/>
    </Model>
    <Model id="1004" name="Plexi" blob="second">
      <Parameter name="OTHER" type="float"/>
    </Model>
  </Category>
  <Category id="5" name="Delay">
    <Model id="6001" name="Tape" blob="d"/>
    <Model id="6002" name="Orphan" clones="9999">
      <Parameter name="MIX" type="float" replaces="0"/>
      <Parameter name="TIME" type="float"/>
    </Model>
  </Category>
  <Unrelated/>
</Models>)xml";

// Builds the whole repository rather than just parsing the text, so that the map is made from the
// catalogue tree a landed repository really keeps.
class ModelParameterMapTest : public testing::Test
{
protected:
    void SetUp() override
    {
        malvor::test::prepareModelKinds();
        built = modelRepo::buildModelRepository (gzip (catalogueText), {});
        ASSERT_NE (built.repository, nullptr);
        ASSERT_TRUE (built.repository->isBuilt());
    }

    // Refers into the repository, so it is valid only as long as the fixture's repository is.
    const juce::ValueTree& catalogue() const { return built.repository->getCatalogue(); }

    /** "name:index" of every parameter of the model, in the order of its tree. */
    static juce::StringArray indexedNames (const common::ModelParameterInfo& info)
    {
        juce::StringArray names;
        for (const auto& child : info.modelTree)
        {
            // Skips children of other kinds, such as the Comment in the first model, so that only
            // parameters are listed.
            if (! child.hasType ("Parameter"))
                continue;
            const auto name = child.getProperty ("name").toString();
            // Looks each name from the tree up among the entries, which checks both at once: a
            // name changed in one but not in the other shows up as "missing".
            const auto* entry = info.findParameter (name);
            names.add (name + ":" + (entry != nullptr ? juce::String (entry->index) : juce::String ("missing")));
        }
        return names;
    }

    modelRepo::BuiltModelRepository built;
};
} // namespace

// All parameters that share a name get a number, the first one included. The index counts
// parameters only: LEVEL is the fourth child of its element but has index 2, because the Comment
// does not count. The pseudo-parameters take the next two numbers.
TEST_F (ModelParameterMapTest, NamesAreMadeUniqueAndThePseudoParametersFollowTheRealOnes)
{
    const ModelParameterMap map (catalogue());
    struct Case
    {
        const char* model;
        const char* expected;
    };
    // In "Gate" it is the real BYPASS that gets a suffix, while the pseudo-parameter keeps the
    // plain name. Code looking for "BYPASS" therefore finds the pseudo-parameter in every model of
    // this table.
    const Case cases[] = {
        { "Plexi", "GAIN_1:0,GAIN_2:1,LEVEL:2,BYPASS:3,MUTEBYPASS:4" },
        { "Gate", "THRESHOLD:0,BYPASS_1:1,BYPASS:2,MUTEBYPASS:3" },
        { "Tape", "BYPASS:0,MUTEBYPASS:1" },
    };
    for (const auto& c : cases)
    {
        const auto* info = map.findModel (c.model);
        ASSERT_NE (info, nullptr) << c.model;
        EXPECT_EQ (indexedNames (*info).joinIntoString (","), c.expected) << c.model;
        // The names above come from the tree, so an entry without a parameter in the tree would go
        // unnoticed there; the count catches it.
        EXPECT_EQ (info->parameters.size(), static_cast<size_t> (indexedNames (*info).size())) << c.model;
    }

    // The pseudo-parameters' own texts, in the tree and in the entry.
    for (const auto* name : { "BYPASS", "MUTEBYPASS" })
    {
        const auto* entry = map.findParameter ("Plexi", name);
        ASSERT_NE (entry, nullptr);
        const auto& tree = entry->parameterTree;
        EXPECT_EQ (tree.getType().toString(), "Parameter");
        EXPECT_EQ (tree.getProperty ("type").toString(), "float");
        // The limits and the default are texts with an "f" at the end, not numbers, and are
        // compared as such.
        EXPECT_EQ (tree.getProperty ("defaultValue").toString(), "0.f");
        EXPECT_EQ (tree.getProperty ("min").toString(), "0.f");
        EXPECT_EQ (tree.getProperty ("max").toString(), "1.f");
    }

    // A real BYPASS keeps its texts under its new name; the entries are copies, not the catalogue.
    const auto* realBypass = map.findParameter ("Gate", "BYPASS_1");
    ASSERT_NE (realBypass, nullptr);
    EXPECT_EQ (realBypass->parameterTree.getProperty ("type").toString(), "switch");
    // Category 1, its second model, that model's second parameter: the catalogue still has the old
    // name after the map gave its own copy a new one.
    EXPECT_EQ (catalogue().getChild (0).getChild (1).getChild (1).getProperty ("name").toString(), "BYPASS");
    // The plain name finds nothing once both parameters carry a number, and an unknown model gives
    // null rather than an error.
    EXPECT_EQ (map.findParameter ("Plexi", "GAIN"), nullptr);
    EXPECT_EQ (map.findParameter ("Nowhere", "GAIN_1"), nullptr);
}

// The clone starts from GAIN, GAIN and LEVEL. DRIVE says it replaces 2, the index of LEVEL in the
// original, and takes that place; PRESENCE replaces nothing and is added as 3. The
// pseudo-parameters come after both, at 4 and 5, not where the original had them.
TEST_F (ModelParameterMapTest, CloneTakesItsOriginalsParametersWithReplacementsApplied)
{
    const ModelParameterMap map (catalogue());
    const auto* clone = map.findModel ("Plexi Hot");
    ASSERT_NE (clone, nullptr);
    EXPECT_EQ (indexedNames (*clone).joinIntoString (","), "GAIN_1:0,GAIN_2:1,DRIVE:2,PRESENCE:3,BYPASS:4,MUTEBYPASS:5");
    // The entry's tree is the clone's own element, with its own id, although most of its
    // parameters come from the original.
    EXPECT_EQ (clone->modelTree.getType().toString(), "Model");
    EXPECT_EQ (static_cast<int> (clone->modelTree.getProperty ("id")), 1003);

    // The replacing parameter's texts over the original's (LEVEL: min -60, default 0), without "replaces".
    const auto& drive = map.findParameter ("Plexi Hot", "DRIVE")->parameterTree;
    EXPECT_EQ (drive.getProperty ("type").toString(), "knob");
    EXPECT_EQ (drive.getProperty ("max").toString(), "20");
    EXPECT_EQ (drive.getProperty ("min").toString(), "-60");
    EXPECT_EQ (drive.getProperty ("defaultValue").toString(), "0");
    EXPECT_FALSE (drive.hasProperty ("replaces"));
    // The position is also stored as a property of the parameter's tree, and must agree with the
    // entry's index.
    EXPECT_EQ (static_cast<int> (drive.getProperty ("index")), 2);
    EXPECT_EQ (map.findParameter ("Plexi Hot", "LEVEL"), nullptr);

    // A clone of a model the catalogue does not list earlier keeps only its own plain parameters.
    LogCapture log;
    // The map is built a second time because the first one was made before the log capture
    // started, so its message was not recorded.
    const ModelParameterMap again (catalogue());
    const auto* orphan = again.findModel ("Orphan");
    ASSERT_NE (orphan, nullptr);
    // MIX is dropped since it replaces a parameter of an original that was not found, and TIME
    // moves up to index 0.
    EXPECT_EQ (indexedNames (*orphan).joinIntoString (","), "TIME:0,BYPASS:1,MUTEBYPASS:2");
    EXPECT_EQ (log.linesWith ("\"Orphan\" clones 9999").size(), 1) << log.lines().joinIntoString ("\n");
}

TEST_F (ModelParameterMapTest, RepeatedModelNameKeepsItsFirstEntryAndAnEmptyCatalogueGivesAnEmptyMap)
{
    const ModelParameterMap map (catalogue());
    // The catalogue has six models, two of them called "Plexi", which leaves five names.
    EXPECT_EQ (map.size(), 5u);
    const auto* plexi = map.findModel ("Plexi");
    ASSERT_NE (plexi, nullptr);
    // The blob tells the two models of that name apart. The second is left out entirely: its
    // parameter OTHER is not merged into the first one's entry either.
    EXPECT_EQ (plexi->modelTree.getProperty ("blob").toString(), "amp1");
    EXPECT_EQ (map.findParameter ("Plexi", "OTHER"), nullptr);

    // Covers both an invalid tree and a valid one without children.
    for (const auto& tree : { juce::ValueTree(), juce::ValueTree ("Models") })
        EXPECT_TRUE (ModelParameterMap (tree).isEmpty());
}
