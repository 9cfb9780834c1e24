// BinaryPreset into the program tree: the field mapping, the size rules with their chains of
// log lines, and what a failed read leaves behind.
#include "PresetTestSupport.h"

#include "app/modelRepo/Model.h"
#include "app/program/LegacySplitter.h"
#include "app/program/ProgramDeserializer.h"

using namespace velmo::malvor;
using malvor::test::LogCapture;
using Messages = std::vector<std::string>;

namespace
{
// Starts each test with a program that has the test repository and no preset read into it yet.
class PresetRead : public testing::Test
{
protected:
    void SetUp() override
    {
        repository = malvor::test::buildRepository();
        program = malvor::test::makeProgram (repository.get());
    }

    // Makes a new deserializer for each call but keeps the same program, so a test can read
    // several presets one after the other.
    bool read (const ::BinaryPreset& preset) { return program::ProgramDeserializer (program.get()).deserialize (preset); }

    // Declared before the program, which gets a plain pointer to it, and so destroyed after it.
    std::shared_ptr<modelRepo::Repository> repository;
    std::shared_ptr<program::Program> program;
};

// The scene picks one of a parameter's eight values; most checks are content with the first.
double valueOf (const program::Model& model, int parameter, int scene = 0)
{
    return model.getParameter (parameter)->getValue (scene)->get<double> ("value");
}
} // namespace

// Fills one preset with a value for each mapping, reads it once and compares the program. Several
// entries are odd on purpose: extreme ids, keys out of range, lists of unequal length and models
// that are unknown or empty.
TEST_F (PresetRead, ReadsEveryFieldIntoItsProperty)
{
    ::BinaryPreset preset;
    preset.set_name ("Crunch é");
    // The largest unsigned value does not fit the signed property and comes out as -1. The chain's
    // input port below follows the same rule.
    preset.set_hash (4294967295u);
    preset.set_volume (0.5f);
    preset.set_default_scene (3);
    preset.set_author_name ("Ann");
    preset.add_created_version ("2.0.0");
    preset.add_cloud_id ("cloud-1");
    preset.add_recompile_code_1 (7);
    preset.add_tags ("loud");
    preset.add_layout_code_1 (11);
    preset.add_layout_code_2 (12);
    preset.add_scene_labels ("Verse");
    preset.add_scene_colors (0xff0000u);
    (*preset.mutable_stomp_labels())[2] = "Two";
    (*preset.mutable_single_stomp_labels())[2] = "2";
    (*preset.mutable_single_stomp_labels())[9] = "ignored";
    (*preset.mutable_stomp_is_momentary())[1] = true;
    (*preset.mutable_stomp_is_momentary())[4294967295u] = true;
    // Messages from the two lists end up in a single one, the plain list first and the general one
    // after it.
    preset.add_midi_messages()->set_type (1);
    preset.add_midi_messages_general_v2()->set_type (2);
    // A legacy entry has no stomp index, only a row and a column from which the read works it out:
    // row 0 and column 2 give index 2's neighbour in the expectation below, stomp 0.
    auto* legacyStomp = preset.add_legacy_stomp_mode_stomp_data();
    legacyStomp->set_row (0);
    legacyStomp->set_column (2);
    preset.add_legacy_stomp_mode_stomp_data()->set_row (5);
    auto* assignment = preset.add_stomp_mode_assignments();
    assignment->set_stomp_index (6);
    assignment->set_type (::StompModeAssignment::SECONDARY);

    auto& chain = *preset.add_chains();
    chain.set_in_portid (4294967295u);
    chain.set_out_portid (8);
    auto& amp = *chain.add_models() = malvor::test::modelMessage (1001);
    amp.set_column (2);
    *amp.add_params() = malvor::test::paramMessage (8, 0.25f);
    ::Param voice;
    // Gives each of the eight scenes its own number, so a value read into the wrong scene would
    // show.
    for (int s = 0; s < 8; ++s)
        voice.add_param_values()->set_int_value (s);
    voice.set_index (1);
    voice.add_dynamic_steps ("Low");
    // Two steps but a single icon: icons are paired with steps by position, and the second step is
    // left with an empty one.
    voice.add_dynamic_steps ("High");
    voice.add_dynamic_icons ("low.svg");
    *amp.add_params() = voice;
    ::Param note;
    // The first scene holds a text and the other seven hold nothing, which covers two more kinds
    // of value in one parameter.
    note.add_param_values()->set_string_value ("hello");
    for (int s = 1; s < 8; ++s)
        note.add_param_values(); // nothing set
    *amp.add_params() = note;
    auto* expression = amp.add_bypass_expression();
    expression->set_expression (1);
    expression->set_expression_max (0.75f);
    amp.add_expression_bypass_info()->set_delay_ms (100);
    *chain.add_models() = malvor::test::modelMessage (4242);
    *chain.add_models() = malvor::test::modelMessage (0);
    // The two points cover both sides of the mix rule: a real position and the -1 that means none.
    auto* point = chain.add_split_control_points();
    point->set_split (1);
    point->set_mix (3);
    chain.add_split_control_points()->set_mix (-1);
    *chain.add_combined_splitter() = malvor::test::modelMessage (10004);
    *chain.add_splitter() = malvor::test::modelMessage (10000);
    *chain.add_splitter() = malvor::test::modelMessage (10000);
    *chain.add_mixer() = malvor::test::modelMessage (0);
    auto& output = *chain.add_output_control() = malvor::test::modelMessage (23000);
    // These two entries have no label of their own. The first is read as the mute switch and the
    // second as the solo switch, so their order matters.
    output.add_expression_bypass_info()->set_delay_ms (1);
    output.add_expression_bypass_info()->set_delay_ms (2);
    // Leaves both split entries at false while the mix entries are false and true, so a true split
    // entry after the read can only come from the mix.
    for (bool bypassed : { false, true })
    {
        chain.add_splitbypass()->set_bypass (false);
        chain.add_mixbypass()->set_bypass (bypassed);
    }
    // The entry belongs to row 0, the first chain. Setting scene 3 makes the bypass of its first
    // model differ between scenes.
    auto& bypass = *preset.add_bypass() = malvor::test::bypassMessage (8);
    bypass.mutable_colbypass (0)->mutable_scenebypass (3)->set_bypass (true);
    bypass.set_row (0);

    // Begins before the read, so that its messages are caught.
    LogCapture log;
    ASSERT_TRUE (read (preset));
    // Id 4242 causes the one line. The messages with hash 0 stand for empty places and log
    // nothing.
    EXPECT_EQ (malvor::test::errorMessages (log), Messages { "INVALID PROGRAM MODEL REPO MODEL" }) << "only the unknown id";

    EXPECT_EQ (program->get<juce::String> ("name"), juce::String::fromUTF8 ("Crunch \xc3\xa9"));
    EXPECT_EQ (program->get<int> ("hash"), -1);
    EXPECT_EQ (program->get<double> ("volume"), 0.5);
    EXPECT_EQ (program->get<int> ("defaultScene"), 3);
    EXPECT_EQ (program->get<juce::String> ("authorName"), "Ann");
    EXPECT_EQ (program->get<juce::String> ("createdVersion"), "2.0.0");
    EXPECT_EQ (program->get<juce::String> ("modifiedVersion"), "1.0.3") << "an empty list keeps the default";
    EXPECT_EQ (program->get<juce::String> ("cloudId"), "cloud-1");
    EXPECT_EQ (program->getRecompileCode1(), 7);
    EXPECT_EQ (program->getTag (0)->get<juce::String> ("text"), "loud");
    EXPECT_EQ (program->getLayoutCode1 (0)->getCode(), 11);
    EXPECT_EQ (program->getLayoutCode2 (0)->get<int> ("type"), 1);
    EXPECT_EQ (program->getSceneLabel (0)->get<juce::String> ("text"), "Verse");
    EXPECT_EQ (program->getSceneColour (0)->get<int> ("colour"), 0xff0000);

    // The list has eight entries whatever keys the maps hold, so key 9 adds none and key 2 does
    // not move to the front.
    ASSERT_EQ (program->getSubModel<velmo::mvc::ListModelNode> ("stompLabels")->getNumItems(), 8);
    // The two maps fill different properties of the same entry: the plain labels go to
    // multipleText and the single ones to text.
    EXPECT_EQ (program->getStompLabelForIndex (2)->get<juce::String> ("multipleText"), "Two");
    EXPECT_EQ (program->getStompLabelForIndex (2)->get<juce::String> ("text"), "2");
    EXPECT_EQ (program->getStompLabelForIndex (7)->get<juce::String> ("text"), "");
    // The key 4294967295 does not make the read fail, whereas key 8 does in the size rules below.
    EXPECT_TRUE (program->getStompMomentaryEntry (1)->isMomentary());
    EXPECT_FALSE (program->getStompMomentaryEntry (0)->isMomentary());

    ASSERT_EQ (program->getNumMidiMessages(), 2);
    EXPECT_EQ (program->getMidiMessage (1)->get<int> ("type"), 2);
    EXPECT_EQ (program->getMidiMessage (1)->get<int> ("source"), -1) << "never read";
    // Two legacy entries and one assignment end up in the same list, the legacy ones first.
    ASSERT_EQ (program->getNumStompModes(), 3);
    EXPECT_EQ (program->getStompMode (0)->getStompIndex(), 0);
    EXPECT_EQ (program->getStompMode (0)->get<int> ("column"), 2);
    EXPECT_EQ (program->getStompMode (1)->getStompIndex(), -1) << "row 5 lies outside the grid";
    EXPECT_EQ (program->getStompMode (2)->getStompIndex(), 6);
    EXPECT_FALSE (program->getStompMode (2)->isPrimary());

    auto readChain = program->getChain (0);
    ASSERT_NE (readChain, nullptr);
    EXPECT_EQ (readChain->get<int> ("index"), 0);
    EXPECT_EQ (readChain->getInput(), -1);
    EXPECT_TRUE (readChain->isOutput8());
    ASSERT_EQ (readChain->getNumModels(), 3);

    auto readAmp = readChain->getModel (0);
    EXPECT_EQ (readAmp->getId(), 1001);
    EXPECT_EQ (readAmp->get<int> ("column"), 2);
    // The message held 0.25 and the model holds 2.5: a float is mapped onto the parameter's range
    // and not copied.
    EXPECT_EQ (valueOf (*readAmp, 0, 7), 2.5);
    EXPECT_EQ (readAmp->getParameter (0)->getValue (0)->get<int> ("type"), 0);
    auto readVoice = readAmp->getParameter (1);
    // The type tells which kind of value was sent: 0 for a float, 1 for an integer, 2 for a text
    // and -1 for none. Integers keep their value, so scene 5 reads 5.
    EXPECT_EQ (readVoice->getValue (5)->get<int> ("type"), 1);
    EXPECT_EQ (readVoice->getValue (5)->get<int> ("value"), 5);
    EXPECT_EQ (readVoice->get<int> ("parameterIndex"), 1);
    EXPECT_EQ (readVoice->get<int> ("index"), 1) << "the position survives the read";
    auto steps = readVoice->getSubModel<velmo::mvc::ListModelNode> ("dynamicSteps");
    ASSERT_EQ (steps->getNumItems(), 2);
    EXPECT_EQ (steps->getItemUnchecked (0)->get<juce::String> ("icon"), "low.svg");
    EXPECT_EQ (steps->getItemUnchecked (1)->get<juce::String> ("name"), "High");
    EXPECT_EQ (steps->getItemUnchecked (1)->get<juce::String> ("icon"), "");
    auto readNote = readAmp->getParameter (2);
    EXPECT_EQ (readNote->getValue (0)->get<int> ("type"), 2);
    EXPECT_EQ (readNote->getValue (0)->getValue().toString(), "hello");
    EXPECT_EQ (readNote->getValue (1)->get<int> ("type"), -1);
    EXPECT_EQ (valueOf (*readAmp, 3), 0.0) << "no message: the repository default stays";
    auto readBypass = readAmp->getBypassParameter();
    EXPECT_EQ (readBypass->getExpression(), 1);
    EXPECT_EQ (readBypass->get<double> ("expressionMax"), 0.75);
    EXPECT_TRUE (readBypass->get<bool> ("sceneMode")) << "its scene bypasses differ";
    EXPECT_EQ (readAmp->getExpressionBypassInfo()->get<int> ("delayMs"), 100);
    EXPECT_TRUE (readAmp->getExpressionBypassInfo()->get<bool> ("assigned"));
    EXPECT_TRUE (readChain->getModel (1)->isEmpty()) << "an id the repository lacks";
    EXPECT_TRUE (readChain->getModel (2)->isEmpty());

    // A mix position is stored one higher than it was sent, so 3 becomes 4, but -1 stays as it is
    // because it means no position.
    EXPECT_EQ (readChain->getSplitControlPoint (0)->getMix(), 4);
    EXPECT_EQ (readChain->getSplitControlPoint (1)->getMix(), -1);
    EXPECT_EQ (readChain->getNumSplitters(), 1) << "the combined splitters win over the legacy ones";
    EXPECT_EQ (readChain->getMixer (0)->getId(), 0) << "hash 0 clears the mixer";
    auto readOutput = readChain->getOutputControl (0);
    EXPECT_EQ (readOutput->getExpressionSwitchMuteInfo()->get<int> ("delayMs"), 1);
    EXPECT_EQ (readOutput->getExpressionSwitchSoloInfo()->get<int> ("delayMs"), 2);
    EXPECT_TRUE (readChain->getSplitBypass (1)->get<bool> ("bypass")) << "copied from the mix bypass";
    EXPECT_TRUE (readChain->getSplitter (0)->getBypassParameter()->get<bool> ("sceneMode"));
}

// Breaks one size rule at a time and checks the log lines and how far the read went. The same
// program serves all cases, so what one leaves behind must not disturb the next.
TEST_F (PresetRead, EachSizeRuleFailsTheReadWithOneLinePerLevel)
{
    struct Case
    {
        const char* what;
        std::function<void (::BinaryPreset&)> build;
        Messages lines;
        int midiMessagesRead = 0; // the steps after the failing one do not run
    };
    // Adds a chain with one model and returns that model, so a case only has to add the faulty
    // parameter. The reference points into the case's preset.
    auto chainModel = [] (::BinaryPreset& p) -> ::Model& { return *p.add_chains()->add_models() = malvor::test::modelMessage (1001); };
    // The failure is logged from the innermost level outwards, one line each: parameter, model,
    // chain, program.
    const Messages parameterChain { "PROGRAM PARAMETER DESERIALIZATION FAILED", "PROGRAM MODEL DESERIALIZATION FAILED",
                                    "PROGRAM CHAIN DESERIALIZATION FAILED", "PROGRAM DESERIALIZATION FAILED" };
    // The lines show where an element sits. The tempo program belongs to the preset directly, so
    // its parameter failure has no chain line, while a wrong count of scene bypasses passes
    // through the column and the bypass.
    const Case cases[] = {
        { "7 values", [&] (auto& p) { *chainModel (p).add_params() = malvor::test::paramMessage (7); }, parameterChain },
        { "9 values", [&] (auto& p) { *chainModel (p).add_params() = malvor::test::paramMessage (9); }, parameterChain },
        { "7 column bypasses", [] (auto& p) { *p.add_bypass() = malvor::test::bypassMessage (7); },
          { "PROGRAM BYPASS DESERIALIZATION FAILED", "PROGRAM DESERIALIZATION FAILED" } },
        { "9 scene bypasses", [] (auto& p) { *p.add_bypass() = malvor::test::bypassMessage (8, 9); },
          { "PROGRAM COLBYPASS DESERIALIZATION FAILED", "PROGRAM BYPASS DESERIALIZATION FAILED", "PROGRAM DESERIALIZATION FAILED" } },
        { "tempo program values", [] (auto& p) { *p.add_tempoprogramdata() = malvor::test::modelMessage (25000, 1, 3); },
          { "PROGRAM PARAMETER DESERIALIZATION FAILED", "PROGRAM MODEL DESERIALIZATION FAILED", "PROGRAM DESERIALIZATION FAILED" } },
        { "momentary key 8", [] (auto& p) { (*p.mutable_stomp_is_momentary())[8] = true; }, { "PROGRAM DESERIALIZATION FAILED" }, 1 },
        { "short legacy splitter", [] (auto& p) { *p.add_chains()->add_splitter() = malvor::test::modelMessage (10001, 2); },
          { "PROGRAM LEGACY SPLITTER DESERIALIZATION FAILED", "PROGRAM MODEL DESERIALIZATION FAILED",
            "PROGRAM CHAIN DESERIALIZATION FAILED", "PROGRAM DESERIALIZATION FAILED" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ::BinaryPreset preset;
        c.build (preset);
        // Shows how far the read got: the message is read after the chains and bypasses but before
        // the momentary map, so the momentary case alone still finds it.
        preset.add_midi_messages();
        LogCapture log;
        EXPECT_FALSE (read (preset));
        EXPECT_EQ (malvor::test::errorMessages (log), c.lines);
        // The last case expects 0 right after the momentary case left 1, so a read also has to
        // clear the messages of the one before it.
        EXPECT_EQ (program->getNumMidiMessages(), c.midiMessagesRead);
    }
}

// Puts the fault in the middle, in the second of three models in the second of three chains, so
// that what comes before it and what comes after it can be told apart.
TEST_F (PresetRead, AFailedReadKeepsWhatWasReadUpToTheFailingElement)
{
    ::BinaryPreset preset;
    preset.set_name ("Half");
    *preset.add_chains()->add_models() = malvor::test::modelMessage (1001, 1);
    auto& second = *preset.add_chains();
    *second.add_models() = malvor::test::modelMessage (1001, 1);
    *second.add_models() = malvor::test::modelMessage (1001, 1, 7);
    *second.add_models() = malvor::test::modelMessage (1001, 1);
    *preset.add_chains() = ::Chain();

    EXPECT_FALSE (read (preset));
    EXPECT_EQ (program->get<juce::String> ("name"), "Half");
    ASSERT_EQ (program->getNumChains(), 2) << "the failing chain stays, the next is never added";
    EXPECT_EQ (program->getChain (1)->getNumModels(), 2) << "the failing model stays, partly filled";
    // The id is in place although the parameters failed, so it is set before they are read.
    EXPECT_EQ (program->getChain (1)->getModel (1)->getId(), 1001);
}

// Covers two sparse situations that are not errors: a preset with nothing in it, and a program
// that cannot look its models up.
TEST_F (PresetRead, AnEmptyPresetOrAProgramWithoutRepositoryStillReads)
{
    ASSERT_TRUE (read (::BinaryPreset()));
    EXPECT_EQ (program->getNumChains(), 0);
    EXPECT_EQ (program->get<juce::String> ("oldestCompatibleVersion"), "1.0.3");
    // The eight stomp labels exist even without any sent, each with its own index.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (program->getStompLabelForIndex (i)->get<int> ("index"), i);

    // From here on no id can be resolved, so the models come out empty and the parameters sent for
    // them are dropped, but the read still succeeds.
    program->setRepository (nullptr);
    ::BinaryPreset preset;
    *preset.add_chains()->add_models() = malvor::test::modelMessage (1001, 2);
    *preset.add_tempoprogramdata() = malvor::test::modelMessage (25000, 1);
    LogCapture log;
    ASSERT_TRUE (read (preset));
    EXPECT_TRUE (program->getChain (0)->getModel (0)->isEmpty());
    EXPECT_EQ (program->getChain (0)->getModel (0)->getNumParameters(), 0);
    EXPECT_EQ (log.count ("INVALID PROGRAM MODEL REPO MODEL"), 3) << "the chain model and the tempo program twice (made, then read)";
}

// Runs the splitter's own deserializer on a single model, without a whole preset, and checks where
// the legacy values end up.
TEST_F (PresetRead, LegacySplittersBecomeTheCombinedSplitter)
{
    // Builds a legacy message with one parameter per value, the same in all eight scenes, and
    // reads it into a new splitter on a new chain.
    auto splitterWith = [this] (std::uint32_t legacyId, std::initializer_list<float> values)
    {
        ::Model message;
        message.set_hash (legacyId);
        for (float v : values)
            *message.add_params() = malvor::test::paramMessage (8, v);
        auto model = program->addChain()->addSplitter();
        EXPECT_TRUE (program::LegacySplitterDeserializer (model.get()).deserialize (message));
        return model;
    };

    auto type1 = splitterWith (10000, { 0.1f, 0.2f, 0.3f });
    EXPECT_EQ (type1->getId(), 10004);
    // The legacy id decides parameter 0 in each scene: 1 when it was 10000 and 0 when it was
    // 10002.
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ (type1->getParameter (0)->getValue (s)->get<int> ("value"), 1);
    // The values move to other positions and are scaled: 0.1 arrives as 1.0 in parameter 3, 0.2 as
    // 2.0 in 4 and 0.3 as 3.0 in 1. The 5.0 and 6.0 match none of the values sent.
    const std::pair<int, double> type1Values[] = { { 3, 1.0 }, { 4, 2.0 }, { 1, 3.0 }, { 2, 2.0 }, { 5, 5.0 }, { 6, 6.0 } };
    // Compared with a tolerance because 0.1f and its like are not exact as floats.
    for (const auto& [parameter, expected] : type1Values)
        EXPECT_NEAR (valueOf (*type1, parameter), expected, 1.0e-5) << parameter;

    // Two values are enough for this id, while 10001 with two fails in the size rules. Here the
    // first goes to parameter 2 and the second to parameter 1, which took the third value above.
    auto type0 = splitterWith (10002, { 0.4f, 0.5f });
    EXPECT_EQ (type0->getParameter (0)->getValue (0)->get<int> ("value"), 0);
    EXPECT_NEAR (valueOf (*type0, 2), 4.0, 1.0e-5);
    EXPECT_NEAR (valueOf (*type0, 1), 5.0, 1.0e-5);

    // Without the combined splitter in the repository there is no parameter 0 to set.
    program->setRepository (nullptr);
    auto unlinked = program->addChain()->addModel();
    LogCapture log;
    // The message has three parameters, as many as the 10000 read above, so the failure comes from
    // the model and not from the message's size.
    EXPECT_FALSE (program::LegacySplitterDeserializer (unlinked.get()).deserialize (malvor::test::modelMessage (10000, 3)));
    // The first line reports the id that could not be resolved, and the second the failure that
    // follows from it.
    EXPECT_EQ (malvor::test::errorMessages (log),
               (Messages { "INVALID PROGRAM MODEL REPO MODEL", "PROGRAM LEGACY SPLITTER DESERIALIZATION FAILED" }));
}
