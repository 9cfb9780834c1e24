// The catalogue payload to a repository: unpacking, categories, subcategories, models with
// their parameters, look-ups, clones, replacements, stop requests and refused payloads.
#include "ModelRepoTestSupport.h"

using namespace velmo::malvor;
using malvor::test::CountingStop;
using malvor::test::gzip;
using malvor::test::LogCapture;

namespace
{
// Text before the first "<" is dropped; a hidden group holds the fixed-role models.
const char* const catalogueText = R"xml(garbage before the document
<?xml version="1.0" encoding="UTF-8"?>
<Models version="7">
  <Category id="1" name="Guitar Amplifier">
    <Model id="1001" name="Plexi" blob="amp1" style="brit">
      <Parameter name="GAIN" type="float" min="0" max="10" defaultValue="5"/>
      <Parameter name="BRIGHT" type="switch" min="0" max="1" steps="2" stepNames="Off,On" defaultValue="0"/>
      <Parameter name="SECRET" type="float" hidden="true"/>
      <Comment text="not a parameter"/>
      <Parameter name="LEVEL" type="float" min="MIN_MIXER_DB" max="MAX_MIXER_DB" units="dB" defaultValue="0"/>
    </Model>
    <Model id="1002" name="Plexi Mk2" blob="amp2" replaces=" 1001 ,, 0"/>
    <Model id="1003" name="Clone" clones="1001" disabled="true">
      <Parameter name="TONE" type="float" replaces="1" min="0" max="5"/>
    </Model>
    <Model id="1004" name="Gone" blacklist="true" blob="x"/>
    <Model id="1005" name="Alpha" replaces="9999" sidechain="follow"/>
    <Model id="1006" name="Late Clone" clones="8001" blob="own"/>
  </Category>
  <Category id="5" name="Delay">
    <Model id="6001" name="Tape" blob="d"/>
  </Category>
  <Category id="8" name="Reverb">
    <Model id="8001" name="Hall" blob="r">
      <Parameter name="TYPE" type="comboBox" min="0" max="2" steps="3" stepNames="Hall,Hall 2,Room"/>
    </Model>
  </Category>
  <Category id="55" name="Delay">
    <Model id="6002" name="Digital" blob="d" hidden="true"/>
  </Category>
  <Category id="29" name="IRLoaders"><Model id="29001" name="IR" blob="ir"/></Category>
  <Category id="30" name="irloaders"><Model id="29002" name="Lost IR" blob="ir"/></Category>
  <Category id="33" name="Cabsim Bass (ST)"><Model id="33001" name="Bass 4x10" blob="c"/></Category>
  <Category id="34" name="Cabsim Bass"><Model id="34001" name="Nowhere" blob="c"/></Category>
  <Category id="2" name="Bass Amplifier"><Model id="1101" name="Plug-in Amp" blob="p" plugin_id="5"/></Category>
  <Category id="90" name="Delay" hidden="true">
    <Model id="10004" name="Splitter" blob="s"><Parameter name="BALANCE" type="float" min="0" max="1"/></Model>
    <Model id="11000" name="Mixer" blob="m"/>
    <Model id="23000" name="Output" blob="o"><Parameter name="LEVEL" type="float" min="-40" max="6"/></Model>
    <Model id="25000" name="Tempo" blob="t">
      <Parameter name="BPM" type="float" min="MIN_TEMPO" max="MAX_TEMPO" defaultValue="DEFAULT_TEMPO"/>
    </Model>
    <Model id="28000" name="Input" blob="i"/>
  </Category>
  <Unrelated/>
</Models>)xml";

// Lists the names in stored order, hidden parameters included, so that a single comparison covers
// content, order and count.
juce::StringArray parameterNames (const modelRepo::Model& model)
{
    juce::StringArray names;
    for (int i = 0; i < model.getNumParameters(); ++i)
        names.add (model.getParameter (i)->get ("name").toString());
    return names;
}

// Reads the stored "index" property rather than the loop position. Comparing it with 0, 1, 2 and
// so on reveals a parameter that was inserted or copied without being renumbered.
std::vector<int> parameterIndices (const modelRepo::Model& model)
{
    std::vector<int> indices;
    for (int i = 0; i < model.getNumParameters(); ++i)
        indices.push_back (model.getParameter (i)->get<int> ("index"));
    return indices;
}

// Fixture that prepares the model kinds before each test and wraps the build call. Tests that need
// just the unpacking step call unpackModelCatalogue directly.
class RepositoryBuild : public testing::Test
{
protected:
    void SetUp() override { malvor::test::prepareModelKinds(); }

    // Leaving out stop passes an empty std::function on, so the build has to test it before
    // calling it: calling an empty one throws.
    modelRepo::BuiltModelRepository build (const juce::MemoryBlock& payload, std::function<bool()> stop = {})
    {
        return modelRepo::buildModelRepository (payload, stop);
    }
};
} // namespace

TEST_F (RepositoryBuild, BuildsCategoriesSubcategoriesModelsAndParameters)
{
    // Must exist before the build so that it catches the build's messages. Its counts add up over
    // the whole test, which the look-up checks near the end depend on.
    LogCapture log;
    auto built = build (gzip (catalogueText));
    auto& repository = *built.repository;
    ASSERT_TRUE (repository.isBuilt());
    EXPECT_EQ (repository.getParent(), nullptr) << "built outside the model tree";
    EXPECT_EQ (repository.getCatalogue().getType().toString(), "Models");

    // A category's position in this table is also its index, and the numbers used below rely on
    // that: 1 is AMP, 3 CAB, 5 DELAY, 6 REVERB, 14 IR LOADER and 17 LOOPER. The 19 categories are
    // created whether or not the catalogue has a group for them.
    const char* const names[] = { "PLUGINS", "AMP", "VELMO CAPTURE", "CAB", "OVERDRIVE", "DELAY", "REVERB",
                                  "COMPRESSOR", "PITCH", "MODULATION", "MORPH", "SYNTH", "FILTER", "EQ",
                                  "IR LOADER", "WAH", "FX LOOP", "LOOPER", "UTILITY" };
    ASSERT_EQ (repository.getNumCategories(), 19);
    for (int i = 0; i < 19; ++i)
    {
        auto category = repository.getCategory (i);
        ASSERT_NE (category, nullptr);
        EXPECT_EQ (category->getIndex(), i);
        EXPECT_EQ (category->get ("name").toString(), names[i]);
    }
    // One past the last category gives null, so callers have to check the result.
    EXPECT_EQ (repository.getCategory (19), nullptr);
    auto delay = repository.getCategory (5), reverb = repository.getCategory (6), looper = repository.getCategory (17);
    EXPECT_EQ (delay->get ("outlineColour").toString(), "delay");
    EXPECT_EQ (reverb->get ("backgroundColour").toString(), "etron");
    EXPECT_EQ (looper->get ("outlineColour").toString(), "amp");
    EXPECT_EQ (looper->get ("backgroundColour").toString(), "hred");
    EXPECT_EQ (repository.getCategory (3)->get ("iconName").toString(), "cab");
    EXPECT_EQ (repository.getCategory (0)->get ("pluginTextColour").toString(), "N0");

    // Subcategories follow the catalogue's order; the first of a category starts expanded.
    ASSERT_EQ (delay->getNumSubCategories(), 2);
    // Groups 5 and 55 are both named "Delay" and are separated by the reverb group in the text.
    // They stay two subcategories with their own ids, in text order, and are not merged by name.
    EXPECT_EQ (delay->getSubCategory (0)->getId(), 5);
    EXPECT_FALSE (static_cast<bool> (delay->getSubCategory (0)->get ("collapsed")));
    EXPECT_EQ (delay->getSubCategory (1)->getId(), 55);
    EXPECT_TRUE (static_cast<bool> (delay->getSubCategory (1)->get ("collapsed")));
    EXPECT_EQ (delay->getSubCategory (1)->get<int> ("index"), 1);
    EXPECT_EQ (delay->getSubCategory (0)->getCategory(), delay.get());
    EXPECT_EQ (reverb->getNumSubCategories(), 1);
    // The catalogue's "IRLoaders" is matched exactly but shown under another name, "IR Loader".
    // Code that looks for the catalogue's spelling in the built subcategory will not find it.
    auto irLoader = repository.getCategory (14);
    ASSERT_EQ (irLoader->getNumSubCategories(), 1);
    EXPECT_EQ (irLoader->getSubCategory (0)->get ("name").toString(), "IR Loader");
    EXPECT_FALSE (repository.hasModel (29002)) << "a name in another case matches no row";
    // "Cabsim Bass (ST)" matches a row and becomes a bass cab, while "Cabsim Bass" without the
    // suffix matches none. An unmatched group is dropped together with its models, which is why
    // 34001 cannot be found.
    ASSERT_EQ (repository.getCategory (3)->getNumSubCategories(), 1);
    EXPECT_TRUE (repository.getCategory (3)->getSubCategory (0)->isBassCab());
    EXPECT_EQ (repository.getModel (34001), nullptr);
    EXPECT_EQ (repository.getCategory (0)->getNumSubCategories(), 0);

    // A hidden group belongs to no category, whatever its name.
    auto hidden = repository.getHiddenCategories();
    // The hidden group is named "Delay" too, yet the DELAY category above has just two
    // subcategories. The group's null category is what callers meet when they walk up from a model
    // such as the mixer.
    ASSERT_EQ (hidden->getNumItems(), 1);
    auto utility = std::dynamic_pointer_cast<modelRepo::SubCategory> (hidden->getListItem (0));
    ASSERT_NE (utility, nullptr);
    EXPECT_EQ (utility->getCategory(), nullptr);
    EXPECT_TRUE (utility->isHidden());
    EXPECT_EQ (utility->getNumModels (false), 5);

    // Models end with MUTE and BYPASS; input and output controls with MUTE only.
    auto plexi = repository.getModel (1001);
    ASSERT_NE (plexi, nullptr);
    // Parameters keep the order of the text, the Comment element is passed over, and the two
    // controls are appended at the end, so catalogue parameters keep indices 0 to 3.
    EXPECT_EQ (parameterNames (*plexi), juce::StringArray ({ "GAIN", "BRIGHT", "SECRET", "LEVEL", "MUTE", "BYPASS" }));
    EXPECT_EQ (parameterIndices (*plexi), (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
    // The index counts hidden parameters and displayPos does not. GAIN and BRIGHT take positions 0
    // and 1, SECRET is skipped, and LEVEL has index 3 but position 2. MUTE and BYPASS follow at 3
    // and 4.
    EXPECT_EQ (plexi->getParameter (3)->get<int> ("displayPos"), 2) << "the hidden parameter does not count";
    EXPECT_EQ (plexi->getParameter (4)->get<int> ("displayPos"), 3);
    EXPECT_EQ (plexi->getParameter (5)->get<int> ("displayPos"), 4);
    EXPECT_TRUE (static_cast<bool> (plexi->getParameter (5)->get ("hidden")));
    EXPECT_EQ (plexi->getParameter (5)->get<int> ("steps"), 2);
    EXPECT_EQ (plexi->getParameter (0)->getRepositoryModel(), plexi.get());
    // The text is the first half of the returned pair. LEVEL gives a number with one decimal,
    // while BRIGHT uses its value as a position in stepNames "Off,On", so 1.0 reads "On".
    EXPECT_EQ (plexi->getParameter (3)->getText (-40.0, true).first, "-40.0");
    EXPECT_EQ (plexi->getParameter (1)->getText (1.0, true).first, "On");
    EXPECT_EQ (static_cast<double> (plexi->getParameterValue (0)->getValue()), 5.0);
    EXPECT_EQ (plexi->get ("style").toString(), "brit");
    // Walking up from a model must end at the same category object that the repository lists, not
    // at a copy.
    EXPECT_EQ (plexi->getSubCategory()->getCategory(), repository.getCategory (1).get());
    EXPECT_EQ (parameterNames (*repository.getModel (28000)), juce::StringArray ({ "MUTE" }));
    EXPECT_EQ (parameterNames (*repository.getModel (23000)), juce::StringArray ({ "LEVEL", "MUTE" }));
    // The mixer sits in the same hidden group as the input and output but still gets BYPASS, so it
    // is the model and not its group that decides which controls are added.
    EXPECT_EQ (parameterNames (*repository.getModel (11000)), juce::StringArray ({ "MUTE", "BYPASS" }));
    EXPECT_TRUE (repository.getModel (10004)->isSplitter());
    EXPECT_TRUE (repository.getModel (11000)->isMixer());

    // Replacements: the replaced model leaves the visible sequence only.
    auto amps = repository.getCategory (1)->getSubCategory (0);
    // getReplaced() gives the id of the model that takes this one's place, not the id of a model
    // this one replaces. It is set on 1001 although the attribute stands on 1002, so the build has
    // to write to both sides.
    EXPECT_EQ (plexi->getReplaced(), 1002);
    EXPECT_TRUE (plexi->isReplacedBy (1002));
    auto mk2 = repository.getModel (1002);
    // The list " 1001 ,, 0" is stored trimmed and without its empty entry. The 0 is kept in the
    // text but is not looked up, so it logs no missing model, while the unknown 9999 does.
    EXPECT_EQ (mk2->get ("replaces").toString(), "1001,0");
    EXPECT_TRUE (mk2->replacesModel (1001));
    // The group has six entries. The blacklisted 1004 is not created, which leaves five, and the
    // visible count also leaves out the replaced 1001, which gives four.
    EXPECT_EQ (amps->getNumModels (false), 5);
    EXPECT_EQ (amps->getNumModels (true), 4);
    EXPECT_EQ (log.count ("CANNOT FIND MODEL WITH UUID: 9999"), 1);
    EXPECT_EQ (log.count ("CANNOT FIND MODEL WITH UUID: 0"), 0);
    EXPECT_EQ (repository.getModel (1004), nullptr) << "blacklisted";
    // Indices are handed out to created models: 1001, 1002 and 1003 take 0 to 2, then 1005 takes 3
    // because 1004 used none up.
    EXPECT_EQ (repository.getModel (1005)->get<int> ("index"), 3) << "takes the blacklisted model's place";
    EXPECT_TRUE (repository.getModel (1005)->isDisabled()) << "no blob";
    EXPECT_EQ (repository.getModel (1005)->getSidechainMode(), 1);

    // A clone copies the earlier model's blob, style and parameters; its own child replaces one.
    auto clone = repository.getModel (1003);
    // The clone's own TONE has replaces="1", which is a parameter index, so it takes the place of
    // BRIGHT. MUTE and BYPASS appear once each, although the source model already ends with them.
    EXPECT_EQ (parameterNames (*clone), juce::StringArray ({ "GAIN", "TONE", "SECRET", "LEVEL", "MUTE", "BYPASS" }));
    EXPECT_EQ (parameterIndices (*clone), (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
    EXPECT_EQ (clone->get ("blob").toString(), "amp1");
    EXPECT_EQ (clone->get ("style").toString(), "brit");
    // The clone's entry says disabled="true", yet the model is enabled: it has taken over the blob
    // "amp1". Model 1005 above has no blob and no such attribute, and is disabled.
    EXPECT_FALSE (clone->isDisabled());
    // The parameters are copies that belong to the clone, so changing one leaves model 1001 as it
    // was. The default value of 5 is copied along.
    EXPECT_EQ (clone->getParameter (1)->getRepositoryModel(), clone.get());
    EXPECT_NE (clone->getParameter (0).get(), plexi->getParameter (0).get());
    EXPECT_EQ (static_cast<double> (clone->getParameterValue (0)->getValue()), 5.0);

    // A clone of a model the index does not hold yet is skipped with an ERROR line.
    EXPECT_EQ (log.count ("CANNOT FIND MODEL TO CLONE WITH UUID: 8001"), 1);
    // Model 8001 comes later in the text than 1006, so its TYPE parameter is not taken over. The
    // model is still created with its own blob and the two appended controls; a source has to
    // precede its clones in the catalogue.
    auto late = repository.getModel (1006);
    EXPECT_EQ (parameterNames (*late), juce::StringArray ({ "MUTE", "BYPASS" }));
    EXPECT_EQ (late->get ("blob").toString(), "own");

    // Hidden and plug-in models.
    auto digital = repository.getModel (6002);
    // Hidden models live in a list of their own. Passing false to getNumModels brings back
    // replaced models but not hidden ones, so this group counts 0.
    auto digitalGroup = delay->getSubCategory (1);
    EXPECT_EQ (digitalGroup->getNumModels (false), 0);
    EXPECT_EQ (digitalGroup->getHiddenModels()->getListItem (0), digital);
    // The plug-in model can be found by id, but its subcategory, the second one of AMP, counts no
    // models. Code that walks the subcategories therefore misses it.
    auto plugin = repository.getModel (1101);
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (repository.getCategory (1)->getSubCategory (1)->getNumModels (false), 0);
    EXPECT_EQ (plugin->get<int> ("index"), 0);
    const auto all = repository.getAllModels();
    // The 16 are five amplifiers, two delays, one reverb, one IR, one cab, the plug-in and the
    // five hidden-group models. The blacklisted model and those of the two unmatched groups are
    // left out.
    EXPECT_EQ ((int) all.size(), 16);
    EXPECT_NE (std::find (all.begin(), all.end(), plugin), all.end());

    // The tempo program's parameters, bound to their parameter, for the "tempo" list.
    ASSERT_EQ (built.tempoValues.size(), 3u);
    auto tempo = repository.getModel (25000);
    // The three values stand for BPM and the appended MUTE and BYPASS. They have no parent yet,
    // which leaves them free to be added to a list, but they already point to their repository
    // parameter.
    EXPECT_EQ (built.tempoValues[0]->getRepositoryParameter(), tempo->getParameter (0).get());
    EXPECT_EQ (static_cast<double> (built.tempoValues[0]->getValue()), 120.0);
    EXPECT_EQ (built.tempoValues[0]->getParent(), nullptr);
    EXPECT_NEAR (static_cast<double> (built.tempoValues[0]->getNormalisedValue()), 0.4, 1e-6);

    // Look-ups by visible position.
    EXPECT_EQ (amps->getModel (4, true), nullptr);
    EXPECT_EQ (log.count ("INVALID MODEL REPO SUB-CATEGORY MODEL"), 1);
    // Both look-ups go one past the end, at 4 of the four visible models and at 5 of the five
    // unfiltered ones. The visible look-up logs a message and this one does not, so the running
    // count stays at 1.
    EXPECT_EQ (amps->getModel (5, false), nullptr);
    EXPECT_EQ (log.count ("INVALID MODEL REPO SUB-CATEGORY MODEL"), 1);

    // Clearing the cache empties the id look-up and takes back the built state, but keeps the
    // category lists. A filled list is therefore no proof of a built repository; isBuilt() is.
    repository.clearCache();
    EXPECT_FALSE (repository.isBuilt());
    EXPECT_FALSE (repository.hasModel (1001));
    EXPECT_EQ (repository.getNumCategories(), 19) << "the lists stay";
}

// A refusal still returns a repository object, so callers need isBuilt() rather than a null check
// to notice it.
TEST_F (RepositoryBuild, RefusedPayloadsLeaveAnEmptyRepositoryNotBuilt)
{
    const auto valid = gzip ("<Models/>");
    // A gzip stream ends with an eight-byte trailer holding checksum and length. Cutting six bytes
    // leaves the compressed data whole and spoils just the trailer, so the text must be refused
    // even though it could be inflated completely.
    auto cut = valid;
    cut.setSize (valid.getSize() - 6);
    // The changed bytes lie beyond the ten-byte fixed gzip header, so the payload still looks like
    // gzip at its start. XOR with a non-zero value is certain to alter each of the twenty bytes.
    auto corrupt = gzip (catalogueText);
    for (size_t i = 20; i < 40; ++i)
        static_cast<char*> (corrupt.getData())[i] ^= 0x5a;

    // The length is given as 9, so the string's terminating zero is not part of the payload.
    juce::MemoryBlock plain;
    plain.append ("<Models/>", 9);

    // The payloads get further step by step: no data, no gzip format, an incomplete or damaged
    // stream, text without a document, text that does not parse, and a document with the wrong
    // root.
    const std::pair<const char*, juce::MemoryBlock> payloads[] = {
        { "empty", juce::MemoryBlock() },
        { "not gzip", plain },
        { "cut short", cut },
        { "corrupt", corrupt },
        { "no '<'", gzip ("just text") },
        { "not XML", gzip ("<Models><Category></Models>") },
        { "another root", gzip ("<Catalogue/>") },
    };
    for (const auto& [what, payload] : payloads)
    {
        SCOPED_TRACE (what);
        // Created anew for each payload, so the count of 1 means that this payload was reported
        // exactly once.
        LogCapture log;
        auto built = build (payload);
        ASSERT_NE (built.repository, nullptr);
        EXPECT_FALSE (built.repository->isBuilt());
        // A refused payload gives no categories, unlike the valid but empty catalogue below, which
        // gives 19.
        EXPECT_EQ (built.repository->getNumCategories(), 0);
        EXPECT_TRUE (built.tempoValues.empty());
        EXPECT_EQ (log.count ("INVALID MODEL REPO DATA"), 1);
    }

    // Without a single group the build still gives the 19 categories.
    auto bare = build (valid);
    EXPECT_TRUE (bare.repository->isBuilt());
    EXPECT_EQ (bare.repository->getNumCategories(), 19);
}

// Texts the fuzzer found: a stray byte, or a character reference cut off at the end, made JUCE's
// XML reader run past the end of the text, and a processing instruction that text follows inside
// an element made it loop for ever.
TEST_F (RepositoryBuild, HostileCatalogueTextsNeitherOverrunNorHangTheReader)
{
    struct Case
    {
        const char* what;
        std::string text;
        const char* categoryName; // of the first category; null: the text does not unpack
    };
    // Bytes that are not UTF-8 do not cause a refusal by themselves: inside a name they become
    // U+FFFD, written here as the bytes EF BF BD, and the text still loads. "Amp \xc3" ends with
    // the first byte of a two-byte sequence and gets the same treatment. Texts that break off
    // before the root is closed are expected to give no usable tree.
    const Case cases[] = {
        { "a stray byte after the root's start", "<M>\xff", nullptr },
        { "a stray byte in a name", "<Models><Category id=\"1\" name=\"Gu\xfftar\"/></Models>", "Gu\xef\xbf\xbdtar" },
        { "a cut sequence in a name", "<Models><Category id=\"1\" name=\"Amp \xc3\"/></Models>", "Amp \xef\xbf\xbd" },
        { "an instruction then text", "<Models><Category id=\"1\" name=\"A\"/><?x?>text</Models>", "A" },
        { "the found text", "<Models>\n<-Cat=\"6\"/>\n es=\"V\xff<?xml version=\"1.0\"?>\xff\" min=\"0\"", nullptr },
        { "an unclosed instruction", "<Models><Category id=\"1\" name=\"A\"/><?x", nullptr },
        { "the declaration", "<?xml version=\"1.0\"?><Models><Category id=\"1\" name=\"A\"/></Models>", "A" },
        { "the found reference cut off at the end", "<s>&#x", nullptr },
        { "a reference with digits cut off in text", "<Models><Category id=\"1\" name=\"A\"/>Amp &#x4F", nullptr },
        { "a whole reference in a name", "<Models><Category id=\"1\" name=\"&#x41;mp\"/></Models>", "Amp" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The text goes in as a std::string so that its invalid bytes reach the unpacker
        // unchanged.
        const auto tree = modelRepo::unpackModelCatalogue (malvor::test::gzipBytes (c.text));
        if (c.categoryName == nullptr)
        {
            // Either outcome will do here: no tree, or a root without children. What matters is
            // that no category comes out of a broken text, and that the call returns.
            EXPECT_FALSE (tree.isValid() && tree.getNumChildren() > 0);
            continue;
        }
        ASSERT_TRUE (tree.hasType ("Models"));
        // fromUTF8 is needed because the plain juce::String constructor expects ASCII, and some
        // expected names contain U+FFFD.
        EXPECT_EQ (tree.getChild (0).getProperty ("name").toString(), juce::String::fromUTF8 (c.categoryName));
    }
}

TEST_F (RepositoryBuild, InflationStopsAtTheTextLimit)
{
    // Padding before the document costs nothing to parse but counts towards the limit.
    const juce::String document ("<Models/>");
    // Fills up with spaces to an exact size. Spaces and the document are ASCII, so characters
    // equal bytes: for 100 bytes it puts 91 spaces before the nine of "<Models/>".
    const auto padded = [&] (size_t totalBytes)
    { return juce::String::repeatedString (" ", (int) (totalBytes - (size_t) document.length())) + document; };

    // The limit itself is still allowed; one byte more, below, is refused. The pair fixes the
    // comparison in the unpacker, where an off-by-one would break one of the two.
    EXPECT_TRUE (modelRepo::unpackModelCatalogue (gzip (padded (modelRepo::maxCatalogueTextBytes))).hasType ("Models"));

    LogCapture log;
    // The document is complete and valid, so its size is the sole ground for refusal, and it is
    // reported like other invalid data.
    auto built = build (gzip (padded (modelRepo::maxCatalogueTextBytes + 1)));
    EXPECT_FALSE (built.repository->isBuilt());
    EXPECT_EQ (built.repository->getNumCategories(), 0);
    EXPECT_EQ (log.count ("INVALID MODEL REPO DATA"), 1);
}

TEST_F (RepositoryBuild, AStopRequestLeavesThePartialRepositoryNotBuilt)
{
    const auto payload = gzip (catalogueText);
    CountingStop counter;
    // A first run that is not stopped counts how often the build asks. The stop points below are
    // derived from that number, so the same payload must lead to the same number of questions in
    // each run.
    ASSERT_TRUE (build (payload, counter.function()).repository->isBuilt());
    const auto calls = counter.calls;
    // Makes sure that the build asks often enough for a third and a half of the count to fall well
    // inside it.
    ASSERT_GT (calls, 60);

    // Covers the first questions, the middle and the last two. With n equal to calls the stop
    // arrives at the very last question, and even then the repository must not be marked as built.
    for (int n : { 1, 2, calls / 3, calls / 2, calls - 1, calls })
    {
        SCOPED_TRACE (n);
        CountingStop stop (n);
        auto built = build (payload, stop.function());
        EXPECT_FALSE (built.repository->isBuilt());
        EXPECT_TRUE (built.tempoValues.empty());
        // Fewer calls would mean that the stop was not reached; more would mean that some loop
        // went on asking after the answer was yes.
        EXPECT_EQ (stop.calls, n) << "nothing asks again once told to stop";
    }

    // A stop early in the build leaves what was made so far.
    CountingStop early (3);
    auto partial = build (payload, early.function());
    // By the third question two of the 19 categories exist. They are left in place, so a stopped
    // build differs from a refused one, which has none.
    EXPECT_EQ (partial.repository->getNumCategories(), 2);

    // One more than the build asks for, so the stop is not reached and the build completes.
    CountingStop late (calls + 1);
    EXPECT_TRUE (build (payload, late.function()).repository->isBuilt());
}

TEST_F (RepositoryBuild, ARebuildReplacesEverything)
{
    auto built = build (gzip (catalogueText));
    auto& repository = *built.repository;
    // Holding the old model keeps it alive, so its address cannot be reused and the comparison
    // below shows that a new node was made.
    auto oldPlexi = repository.getModel (1001);
    // Both properties are moved away from their defaults of 0 and -1 so that the rebuild can be
    // seen to reset them.
    repository.set ("pinnedModelsIndex", 4);
    repository.set ("unsortedCategory", 2);

    // Rebuilds the same object in place from an unpacked tree, with an empty stop function.
    repository.buildFromCatalogue (modelRepo::unpackModelCatalogue (gzip (catalogueText)), {});
    EXPECT_TRUE (repository.isBuilt());
    EXPECT_EQ (repository.getNumCategories(), 19);
    EXPECT_NE (repository.getModel (1001), oldPlexi);
    EXPECT_EQ (repository.get<int> ("pinnedModelsIndex"), 0);
    EXPECT_EQ (repository.get<int> ("unsortedCategory"), -1);
    // Still one hidden group: the list is emptied before it is filled, as otherwise the second
    // build would bring it to two.
    EXPECT_EQ (repository.getHiddenCategories()->getNumItems(), 1);

    LogCapture log;
    // An invalid tree does not leave the earlier content standing. It is logged, and the
    // categories go as well as the id look-up, whereas clearCache() keeps the categories.
    repository.buildFromCatalogue ({}, {});
    EXPECT_EQ (log.count ("INVALID MODEL REPO DATA"), 1);
    EXPECT_EQ (repository.getNumCategories(), 0);
    EXPECT_FALSE (repository.hasModel (1001));
}
