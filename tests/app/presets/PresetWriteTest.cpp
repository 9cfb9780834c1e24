// The program tree into a BinaryPreset: the empty program, the rules per message kind, the
// legacy splitter form, and the round trip through reader and writer.
#include "PresetTestSupport.h"

#include "app/program/LegacySplitter.h"
#include "app/program/ProgramDeserializer.h"
#include "app/program/ProgramSerializer.h"

#include <google/protobuf/util/message_differencer.h>

#include <limits>

using namespace velmo::malvor;

namespace
{
// Gives each test a fresh repository and an empty program linked to it, so what one test sets
// cannot reach another.
class PresetWrite : public testing::Test
{
protected:
    void SetUp() override
    {
        repository = malvor::test::buildRepository();
        program = malvor::test::makeProgram (repository.get());
    }

    ::BinaryPreset write (const program::Program& source)
    {
        ::BinaryPreset message;
        // The serializer takes the tree by address and fills the message it is handed, so a test
        // sees just what this one call wrote.
        program::ProgramSerializer (&source).serialize (message);
        return message;
    }

    /** A preset with every kind of element the writer handles. */
    void fillProgram()
    {
        program->set ("name", "Lead");
        // -1 goes into an unsigned 32-bit field, so it comes out as 4294967295.
        program->set ("hash", -1);
        program->set ("volume", 0.25);
        program->addTag()->set ("text", "solo");
        program->addLayoutCode1()->set ("code", 5);
        program->addSceneLabel()->set ("text", "Chorus");
        program->addSceneColour()->set ("colour", 255);
        // One label for each stomp, 0 to 7. The lookup by index below needs them, since it finds a
        // label by its "index" property and gives null when none matches.
        for (int i = 0; i < 8; ++i)
            program->addStompLabel()->set ("index", i);
        program->getStompLabelForIndex (3)->set ("text", "Drive");
        // Momentary entries are there from the start and need no add call, unlike the labels.
        program->getStompMomentaryEntry (2)->setMomentary (true);
        auto mode = program->addStompMode();
        // The pair is row, then column, so column 2 is what the written assignment shows.
        mode->setPosition ({ 1, 2 });
        mode->set ("stompIndex", 4);
        mode->set ("stompType", 1);
        // Only param1 is set. The channel keeps its -1, which the field test relies on.
        program->addMidiMessage()->set ("param1", 64);

        auto chain = program->addChain();
        chain->set ("input", 1);
        chain->set ("output", 8);
        auto amp = chain->addModel();
        // The model has to be assigned first, because assigning is what creates the parameters
        // that the next lines reach into.
        amp->assignModel (1001);
        amp->set ("column", 0);
        // The three values cover the float, int and string members of the written value. The float
        // is scaled: 2.5 in the tree is 0.25 in the message.
        amp->getParameter (0)->getValue (1)->set ("value", 2.5);
        amp->getParameter (1)->getValue (0)->set ("value", 3);
        amp->getParameter (2)->getValue (0)->set ("value", "text");
        // Only parameter 0 gets a parameterIndex. The others stay negative, so their index is left
        // out of the message.
        amp->getParameter (0)->set ("parameterIndex", 0);
        // A slot with no model assigned, to show that an empty slot is written too and keeps its
        // column.
        chain->addModel()->set ("column", 1);
        auto point = chain->addSplitControlPoint();
        point->set ("split", 2);
        point->set ("mix", 5);
        auto splitter = chain->addSplitter();
        // Value 0 of parameter 0 holds the splitter's type, and the type decides which legacy
        // model is written.
        splitter->getParameter (0)->getValue (0)->set ("value", 1);
        chain->addMixer();
        chain->addInputControl();
        chain->addOutputControl();
        chain->addSplitBypass()->set ("bypass", true);
        chain->addMixBypass()->set ("bypass", true);
        auto bypass = program->addBypass();
        bypass->set ("row", 0);
        bypass->getColBypass (0)->getSceneBypass (2)->set ("bypass", true);
        // Only column entry 1 gets a column number. Entry 0 keeps -1 although one of its scenes is
        // bypassed.
        bypass->getColBypass (1)->set ("column", 1);
        program->addTempoProgram();
    }

    // Declared before the program so that it is destroyed after it: the program's nodes keep a
    // plain pointer to the repository.
    std::shared_ptr<modelRepo::Repository> repository;
    std::shared_ptr<program::Program> program;
};
} // namespace

TEST_F (PresetWrite, AnEmptyProgramWritesItsDefaults)
{
    const auto message = write (*program);
    // These are presence checks. The writer sets the fields even when the value is empty or zero,
    // so a reader can tell "written as empty" from "not written".
    for (bool present : { message.has_name(), message.has_hash(), message.has_date(), message.has_volume(), message.has_pan(),
                          message.has_default_scene(), message.has_author_name(), message.has_author_id() })
        EXPECT_TRUE (present);
    EXPECT_EQ (message.name(), "");
    EXPECT_EQ (message.hash(), 0u);
    for (const auto* versions : { &message.created_version(), &message.modified_version(), &message.oldest_compatible_version() })
    {
        // The size is asserted first because Get (0) on an empty list is not a valid read.
        ASSERT_EQ (versions->size(), 1);
        EXPECT_EQ (versions->Get (0), "1.0.3");
    }
    ASSERT_EQ (message.cloud_id_size(), 1);
    EXPECT_EQ (message.cloud_id (0), "");
    ASSERT_EQ (message.description_size(), 1);
    ASSERT_EQ (message.recompile_code_1_size(), 1);
    EXPECT_EQ (message.recompile_code_2 (0), 0u);
    // The momentary map holds all eight keys even when no stomp is momentary, so false is written
    // out and not implied by a missing key.
    ASSERT_EQ (message.stomp_is_momentary_size(), 8);
    for (std::uint32_t i = 0; i < 8; ++i)
        EXPECT_FALSE (message.stomp_is_momentary().at (i));
    // Lists that mirror nodes of the tree stay empty as long as no node was added, in contrast to
    // the one-element lists above.
    EXPECT_EQ (message.chains_size(), 0);
    EXPECT_EQ (message.stomp_labels_size(), 0);
    EXPECT_FALSE (message.has_tempo());
    EXPECT_FALSE (message.has_side_chain_follow_exists());
}

TEST_F (PresetWrite, EachNodeWritesItsFields)
{
    // Starts from the full program and then changes the values whose written form differs from the
    // one in the tree.
    fillProgram();
    auto* chainNode = program->getChain (0).get();
    chainNode->set ("input", -1);
    // Together with the two points added below this gives mix 4, 0 and -1, the three cases of the
    // step between tree and message.
    chainNode->getSplitControlPoint (0)->set ("mix", 4);
    chainNode->addSplitControlPoint()->set ("mix", 0);
    chainNode->addSplitControlPoint()->set ("mix", -1);
    // This second splitter is left at its default type 0, so that two different legacy forms end
    // up in one chain.
    chainNode->addSplitter();

    const auto message = write (*program);
    EXPECT_EQ (message.hash(), 4294967295u);
    EXPECT_EQ (message.volume(), 0.25f);
    EXPECT_EQ (message.tags (0), "solo");
    EXPECT_EQ (message.layout_code_1 (0), 5u);
    EXPECT_EQ (message.scene_labels (0), "Chorus");
    EXPECT_EQ (message.scene_colors (0), 255u);
    // All eight labels are written to the list although just one has a text. That text is found
    // under its index, 3.
    EXPECT_EQ (message.stomp_labels_size(), 8);
    EXPECT_EQ (message.single_stomp_labels().at (3), "Drive");
    EXPECT_TRUE (message.stomp_is_momentary().at (2));
    ASSERT_EQ (message.stomp_mode_assignments_size(), 1);
    EXPECT_EQ (message.stomp_mode_assignments (0).column(), 2u);
    EXPECT_EQ (message.stomp_mode_assignments (0).stomp_index(), 4u);
    EXPECT_EQ (message.stomp_mode_assignments (0).type(), ::StompModeAssignment::SECONDARY);
    EXPECT_EQ (message.midi_messages (0).param1(), 64u);
    EXPECT_EQ (message.midi_messages (0).channel(), 4294967295u) << "-1 keeps its 32-bit pattern";
    ASSERT_EQ (message.tempoprogramdata_size(), 1);
    EXPECT_EQ (message.tempoprogramdata (0).hash(), 25000u);

    ASSERT_EQ (message.chains_size(), 1);
    const auto& chain = message.chains (0);
    EXPECT_EQ (chain.in_portid(), 4294967295u);
    EXPECT_EQ (chain.out_portid(), 8u);
    EXPECT_FALSE (chain.has_row());

    const auto& amp = chain.models (0);
    EXPECT_EQ (amp.hash(), 1001u);
    // The model has five parameters and the last is its bypass. That one goes to
    // bypass_expression, which leaves four here.
    ASSERT_EQ (amp.params_size(), 4) << "every parameter but the last";
    // One value for each of the eight scenes, although the program set only one of them.
    EXPECT_EQ (amp.params (0).param_values_size(), 8);
    EXPECT_FLOAT_EQ (amp.params (0).param_values (1).float_value(), 0.25f);
    EXPECT_EQ (amp.params (1).param_values (0).int_value(), 3);
    EXPECT_EQ (amp.params (2).param_values (0).string_value(), "text");
    EXPECT_EQ (amp.params (0).index(), 0u);
    EXPECT_FALSE (amp.params (1).has_index()) << "a negative parameterIndex is not written";
    ASSERT_EQ (amp.bypass_expression_size(), 1);
    ASSERT_EQ (amp.expression_bypass_info_size(), 2) << "no expression on the bypass: the info twice";
    EXPECT_TRUE (google::protobuf::util::MessageDifferencer::Equals (amp.expression_bypass_info (0), amp.expression_bypass_info (1)));
    // Nothing in the program set a delay, so 600 is a default that the writer supplies.
    EXPECT_EQ (amp.expression_bypass_info (0).delay_ms(), 600u);
    EXPECT_EQ (amp.column(), 0u);
    EXPECT_TRUE (amp.notify_flag());
    EXPECT_FALSE (amp.has_sidechain_sink_flag());

    // The empty slot is written with hash 0 and its column but without parameters or bypass info.
    const auto& empty = chain.models (1);
    EXPECT_EQ (empty.hash(), 0u);
    EXPECT_EQ (empty.column(), 1u);
    EXPECT_EQ (empty.params_size(), 0);
    EXPECT_EQ (empty.expression_bypass_info_size(), 0);

    // The written mix is one less than the mix in the tree: 4 gives 3 and 0 gives -1. -1 stays -1,
    // so two different points in the tree end as the same number.
    const std::pair<int, int> mixes[] = { { 0, 3 }, { 1, -1 }, { 2, -1 } };
    for (const auto& [index, mix] : mixes)
        EXPECT_EQ (chain.split_control_points (index).mix(), mix) << index;
    EXPECT_EQ (chain.split_control_points (0).split(), 2);

    // Each splitter is written twice, in the combined and in the legacy form, and entry i of both
    // lists comes from the same node.
    ASSERT_EQ (chain.combined_splitter_size(), 2);
    ASSERT_EQ (chain.splitter_size(), 2);
    EXPECT_EQ (chain.combined_splitter (0).hash(), 10004u);
    EXPECT_EQ (chain.splitter (0).hash(), 10000u) << "type 1 in the legacy form";
    EXPECT_EQ (chain.splitter (1).hash(), 10002u) << "type 0";
    EXPECT_EQ (chain.splitter (0).expression_bypass_info_size(), 0);

    ASSERT_EQ (chain.output_control_size(), 1);
    EXPECT_EQ (chain.output_control (0).bypass_expression_size(), 0);
    EXPECT_EQ (chain.output_control (0).expression_bypass_info_size(), 2);
    // The output control has two parameters. As with the amp the last is not in this list, so one
    // remains.
    EXPECT_EQ (chain.output_control (0).params_size(), 1);
    EXPECT_EQ (chain.input_control (0).bypass_expression_size(), 0);
    EXPECT_EQ (chain.input_control (0).expression_bypass_info_size(), 1);
    EXPECT_TRUE (chain.splitbypass (0).bypass());

    ASSERT_EQ (message.bypass_size(), 1);
    const auto& bypass = message.bypass (0);
    EXPECT_EQ (bypass.row(), 0u);
    // All eight column entries are written in order, touched or not, so an entry can be found by
    // its place even when it has no column number.
    ASSERT_EQ (bypass.colbypass_size(), 8);
    EXPECT_FALSE (bypass.colbypass (0).has_column()) << "column -1 is not written";
    EXPECT_EQ (bypass.colbypass (1).column(), 1u);
    ASSERT_EQ (bypass.colbypass (0).scenebypass_size(), 8);
    EXPECT_TRUE (bypass.colbypass (0).scenebypass (2).bypass());
}

TEST_F (PresetWrite, SplittersWriteTheirLegacyFormByType)
{
    auto splitter = program->addChain()->addSplitter();
    // Each parameter gets its own number as its value. A written 0.5 therefore shows that it came
    // from parameter 5.
    for (int p = 1; p <= 6; ++p)
        splitter->getParameter (p)->getValue (0)->set ("value", (double) p);

    // A splitter type, the legacy model hash expected for it and the first value of each legacy
    // parameter, in order.
    struct Case
    {
        int type;
        std::uint32_t legacyId;
        std::vector<float> firstValues;
    };
    // Read the values times ten as parameter numbers: type 2 writes parameters 5, 6 and 1, type 1
    // writes 3, 4 and 1, type 0 writes 2 and 1. Type 7 has no legacy form and gives hash 0 without
    // parameters.
    const Case cases[] = { { 2, 10001, { 0.5f, 0.6f, 0.1f } }, { 1, 10000, { 0.3f, 0.4f, 0.1f } }, { 0, 10002, { 0.2f, 0.1f } },
                           { 7, 0, {} } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        // The same splitter serves all cases. Only its type changes, so the differences in the
        // message come from the type alone.
        splitter->getParameter (0)->getValue (0)->set ("value", c.type);
        ::Model message;
        program::LegacySplitterSerializer (splitter.get()).serialize (message);
        EXPECT_EQ (message.hash(), c.legacyId);
        // Asserted because the loop below indexes params with the expected count.
        ASSERT_EQ (message.params_size(), (int) c.firstValues.size());
        for (size_t i = 0; i < c.firstValues.size(); ++i)
            EXPECT_NEAR (message.params ((int) i).param_values (0).float_value(), c.firstValues[i], 1.0e-6);

        // Hash 0 names no legacy model, so there is nothing to read back.
        if (c.legacyId == 0)
            continue;
        // Back through the legacy path: the same type and the values of that type.
        auto readBack = program->addChain()->addSplitter();
        ASSERT_TRUE (program::LegacySplitterDeserializer (readBack.get()).deserialize (message));
        EXPECT_EQ (readBack->getParameter (0)->getValue (0)->get<int> ("value"), c.type);
        // p is the parameter in the tree and q its partner in the legacy model. Reading undoes the
        // scaling, so 0.5 must be 5 again in parameter 5. The tolerance is wider than above
        // because the float's rounding error is scaled up too.
        for (const auto& [p, q] : program::legacySplitter::getParameterPairs (c.type))
            EXPECT_NEAR (readBack->getParameter (p)->getValue (0)->get<double> ("value"), (double) p, 1.0e-5) << p << " from " << q;
    }
}

TEST_F (PresetWrite, WrittenPresetsReadBackToTheSameMessage)
{
    fillProgram();
    const auto written = write (*program);

    // The copy uses the same repository, since the model ids in the message have to be found there
    // before their parameters exist.
    auto copy = malvor::test::makeProgram (repository.get());
    ASSERT_TRUE (program::ProgramDeserializer (copy.get()).deserialize (written));
    // Messages are compared instead of trees: a value lost by the reader is missing from the
    // second message.
    const auto rewritten = write (*copy);

    google::protobuf::util::MessageDifferencer differencer;
    std::string differences;
    // Has to be set before Compare, which fills the string with the differing fields for the
    // failure text.
    differencer.ReportDifferencesToString (&differences);
    EXPECT_TRUE (differencer.Compare (written, rewritten)) << differences;
    // Checks one value in the tree itself, because an error shared by reader and writer would
    // cancel out in the message comparison.
    EXPECT_EQ (copy->getChain (0)->getModel (0)->getParameter (0)->getValue (1)->get<double> ("value"), 2.5);
}

// Found by the preset fuzzer: the largest mix point overflowed the reader's step of one column.
TEST_F (PresetWrite, ExtremeMixPointsReadAndWriteBackUnchanged)
{
    // The two ends of the int range, where adding or taking away one can overflow, and two
    // ordinary points for comparison.
    for (const int mix : { std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0, 6 })
    {
        SCOPED_TRACE (mix);
        ::BinaryPreset preset;
        auto& chain = *preset.add_chains();
        // The chain holds nothing but this control point, so neither models nor a splitter play a
        // part in the result.
        chain.add_split_control_points()->set_mix (mix);
        auto copy = malvor::test::makeProgram (repository.get());
        ASSERT_TRUE (program::ProgramDeserializer (copy.get()).deserialize (preset));
        EXPECT_EQ (write (*copy).chains (0).split_control_points (0).mix(), mix);
    }
}
