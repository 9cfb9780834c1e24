// The program nodes' typed operations: builders, slot assignment, derived tests and the
// range-checked array reads.
#include "PresetTestSupport.h"

#include "app/modelRepo/Model.h"
#include "support/ModelDocuments.h"
#include "velmo_mvc/mvc/observers/ModelObservable.h"

using namespace velmo::malvor;
using malvor::test::LogCapture;

namespace
{
// Offers a program linked to the test repository and a shortcut for filling slots, both built anew
// for each test.
class ProgramOperations : public testing::Test
{
protected:
    void SetUp() override
    {
        malvor::test::prepareModelKinds();
        repository = malvor::test::buildRepository();
        program = malvor::test::makeProgram (repository.get());
    }

    // Appends a new slot to chain 0 and assigns the model to it, adding the chain on first use.
    // Calling it twice gives two slots, so the latest one is always the chain's last.
    std::shared_ptr<program::Model> slot (int id)
    {
        if (program->getNumChains() == 0)
            program->addChain();
        auto model = program->getChain (0)->addModel();
        model->assignModel (id);
        return model;
    }

    // Has to outlive the program, whose nodes point to it without owning it, and therefore stands
    // first.
    std::shared_ptr<modelRepo::Repository> repository;
    std::shared_ptr<program::Program> program;
};
} // namespace

TEST_F (ProgramOperations, BuildersLinkTheRepositoryAndAssignFixedRoleModels)
{
    // Three chains go in first so that the next one shows that "index" is the position in the list
    // and not just a default of 0.
    for (int i = 0; i < 3; ++i)
        program->addChain();
    auto chain = program->addChain();
    EXPECT_EQ (chain->get<int> ("index"), 3);
    // The addresses are compared: the builder passes on the program's repository and does not make
    // its own.
    EXPECT_EQ (chain->repository, repository.get());
    EXPECT_EQ (program->getChain (3), chain);
    EXPECT_EQ (program->getChain (4), nullptr);

    // A model returned by a builder, with the id and the number of parameters it must already have
    // without a call to assignModel.
    struct Case
    {
        std::shared_ptr<program::Model> model;
        int id;
        int numParameters;
    };
    const Case cases[] = { { chain->addSplitter(), 10004, 9 }, { chain->addMixer(), 11000, 3 },
                           { chain->addInputControl(), 28000, 2 }, { chain->addOutputControl(), 23000, 2 },
                           { program->addTempoProgram(), 25000, 3 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        ASSERT_NE (c.model, nullptr);
        EXPECT_EQ (c.model->getId(), c.id);
        EXPECT_EQ (c.model->repository, repository.get());
        ASSERT_EQ (c.model->getNumParameters(), c.numParameters);
        for (int i = 0; i < c.numParameters; ++i)
        {
            EXPECT_EQ (c.model->getParameter (i)->get<int> ("index"), i);
            // Each parameter points to the very object in the repository model at the same
            // position, so both lists must keep the same order.
            EXPECT_EQ (c.model->getParameter (i)->getRepositoryParameter(), c.model->getRepositoryModel()->getParameter (i).get());
        }
    }
    // The two kinds of layout code differ in the "type" that the builder sets, 0 or 1.
    EXPECT_EQ (program->addLayoutCode1()->get<int> ("type"), 0);
    EXPECT_EQ (program->addLayoutCode2()->get<int> ("type"), 1);

    // Without a repository a splitter stays empty and says why.
    LogCapture log;
    // The repository is removed before the chain is added, because a new node takes over its link
    // when it is built.
    program->setRepository (nullptr);
    auto unlinked = program->addChain()->addSplitter();
    // The builder still returns a node here, so callers see the failure through id 0 and not
    // through a null pointer.
    EXPECT_EQ (unlinked->getId(), 0);
    EXPECT_EQ (unlinked->getNumParameters(), 0);
    EXPECT_EQ (log.count ("INVALID PROGRAM MODEL REPO MODEL"), 1);
}

TEST_F (ProgramOperations, AssigningAModelRebuildsTheSlotAndKeepsTheBypassSceneMode)
{
    auto model = slot (1001);
    ASSERT_EQ (model->getNumParameters(), 5);
    // In this model the bypass is the last parameter and the mute the one before it.
    EXPECT_EQ (model->getBypassParameter(), model->getParameter (4));
    EXPECT_EQ (model->getMuteParameter(), model->getParameter (3));
    EXPECT_EQ (model->getParameter (0)->getValue (0)->get<double> ("value"), 5.0);

    // The scene mode lives on a parameter that the next assignment replaces, so it survives only
    // if it is carried over to the new bypass parameter.
    model->getBypassParameter()->setSceneMode (true);
    // Starts as true, so the false expected below also proves that the observer was called.
    bool changingWhenIdChanged = true;
    model->addObserver (velmo::mvc::ModelObserverSpec ("id", velmo::mvc::ModelObserverSpec::didChange, [&] { changingWhenIdChanged = model->isChangingModel(); }));
    model->assignModel (1002);
    EXPECT_EQ (model->getId(), 1002);
    EXPECT_EQ (model->getNumParameters(), 3);
    EXPECT_TRUE (model->getBypassParameter()->get<bool> ("sceneMode"));
    // By the time observers hear of the new id the model no longer counts as changing, so they may
    // treat the slot as finished.
    EXPECT_FALSE (changingWhenIdChanged);
    EXPECT_FALSE (model->isChangingModel());

    // setId rebuilds only when the id differs, or when forced.
    auto before = model->getParameter (0);
    // The same id without force leaves the parameters alone. The check compares the parameter
    // objects, not their values.
    model->setId (1002, false);
    EXPECT_EQ (model->getParameter (0), before);
    model->setId (1002, true);
    EXPECT_NE (model->getParameter (0), before);

    // Ids below 1 empty the slot without a word; an unknown id empties it with one.
    LogCapture log;
    for (int id : { 0, -5 })
    {
        slot (1001)->assignModel (id);
        // The slot added by the line above is the last one in the chain, which is why it is
        // fetched by the count minus one.
        EXPECT_EQ (program->getChain (0)->getModel (program->getChain (0)->getNumModels() - 1)->getNumParameters(), 0);
    }
    EXPECT_TRUE (malvor::test::errorMessages (log).empty());
    // The slot itself exists and is returned. It just holds no model, unlike a failed lookup that
    // gives null.
    auto unknown = slot (4242);
    EXPECT_TRUE (unknown->isEmpty());
    EXPECT_EQ (unknown->getRepositoryModel(), nullptr);
    // The whole list is compared, so a second message for the same failure would also fail the
    // test.
    EXPECT_EQ (malvor::test::errorMessages (log), std::vector<std::string> { "INVALID PROGRAM MODEL REPO MODEL" });
}

TEST_F (ProgramOperations, ArrayReadsOutsideTheFixedSizeLogAndGiveNothing)
{
    auto parameter = slot (1001)->getParameter (0);
    auto bypass = program->addBypass();
    auto column = bypass->getColBypass (0);
    ASSERT_NE (column, nullptr);

    // One getter with the message it logs. The wrapper reduces the getters' different return types
    // to "gave an element or not".
    struct Case
    {
        const char* what;
        std::function<bool (int)> read; // whether the read gave an element
        const char* message;
    };
    // The functions refer to the test's local nodes, so the table must not outlive them.
    const Case cases[] = {
        { "value", [&] (int i) { return parameter->getValue (i) != nullptr; }, "INVALID PROGRAM PARAMETER VALUE INDEX " },
        { "scene bypass", [&] (int i) { return column->getSceneBypass (i) != nullptr; }, "INVALID PROGRAM SCENE BYPASS INDEX " },
        { "column bypass", [&] (int i) { return bypass->getColBypass (i) != nullptr; }, "INVALID PROGRAM COLUMN BYPASS INDEX " },
        { "momentary entry", [&] (int i) { return program->getStompMomentaryEntry (i) != nullptr; }, "INVALID PROGRAM STOMP MOMENTARY ENTRY INDEX " },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new capture for each case keeps the messages of one getter out of the next one's list.
        LogCapture log;
        // The arrays have eight elements: 0 and 7 are the first and last valid index, -1 and 8 the
        // nearest invalid ones. Only the invalid reads may log, in the order they were made.
        EXPECT_TRUE (c.read (0));
        EXPECT_TRUE (c.read (7));
        EXPECT_FALSE (c.read (-1));
        EXPECT_FALSE (c.read (8));
        EXPECT_EQ (malvor::test::errorMessages (log), (std::vector<std::string> { std::string (c.message) + "-1", std::string (c.message) + "8" }));
    }
}

TEST_F (ProgramOperations, ChainTestsReadMissingPropertiesAsTheirFallbacks)
{
    // These documents declare a class and no properties, which gives nodes where every property is
    // missing. The builders cannot be used for that, since they set properties such as "index".
    malvor::test::ModelDocuments docs;
    docs.add ("presetsTestBareChain.xml", R"(<modelDefinition class="programChain"/>)")
        .add ("presetsTestBareLabel.xml", R"(<modelDefinition class="programStompLabel"/>)")
        .add ("presetsTestBareStompMode.xml", R"(<modelDefinition class="programStompMode"/>)");
    auto bare = std::dynamic_pointer_cast<program::Chain> (docs.create ("presetsTestBareChain.xml"));
    ASSERT_NE (bare, nullptr);
    // A missing index reads as 0, which is even.
    EXPECT_TRUE (bare->isEvenIndex());
    EXPECT_FALSE (bare->isOddIndex());
    // Without an input property the chain counts as having no input and as having input 0 at the
    // same time.
    EXPECT_TRUE (bare->hasNoInput());
    EXPECT_TRUE (bare->hasInput (0));
    EXPECT_FALSE (bare->hasOutput (4));
    EXPECT_FALSE (bare->isOutput4());
    // With no slots at all there is none left unfilled, so this is true although the chain has no
    // model. Ask hasAnyModel as well where that matters.
    EXPECT_TRUE (bare->areAllSlotsFilled());
    EXPECT_FALSE (bare->hasAnyModel());

    // The indices are 0, 1 and 2. A pair is an even chain and the odd one after it, so 0 and 1
    // belong together while 1 and 2 are mere neighbours.
    auto c0 = program->addChain(), c1 = program->addChain(), c2 = program->addChain();
    EXPECT_TRUE (c0->isPairedWithNext (*c1));
    EXPECT_FALSE (c1->isPairedWithNext (*c2));
    EXPECT_TRUE (c1->isPairedWithPrevious (*c0));
    EXPECT_FALSE (c2->isPairedWithPrevious (*c1));
    c0->set ("output", 16);
    EXPECT_TRUE (c0->isOutput16());
    EXPECT_FALSE (c0->isOutput17());

    // An added slot without a model is enough to make the chain not filled.
    c0->addModel();
    EXPECT_FALSE (c0->areAllSlotsFilled());
    EXPECT_FALSE (c0->hasAnyModel());
    c0->getModel (0)->assignModel (1001);
    EXPECT_TRUE (c0->areAllSlotsFilled());
    EXPECT_TRUE (c0->hasAnyModel());

    // A label without "index" counts as stomp 0; an empty list finds nothing.
    EXPECT_EQ (program->getStompLabelForIndex (0), nullptr);
    auto label = std::dynamic_pointer_cast<program::StompLabel> (docs.create ("presetsTestBareLabel.xml"));
    // The label goes straight into the list, because it has to arrive there without an index.
    program->getSubModel<velmo::mvc::ListModelNode> ("stompLabels")->addListItem (label, nullptr);
    EXPECT_EQ (program->getStompLabelForIndex (0), label);
    EXPECT_EQ (program->getStompLabelForIndex (1), nullptr);

    auto mode = program->addStompMode();
    mode->set ("row", -7);
    mode->set ("column", 3);
    // A row below -1 is read as -1, here -7. The column is passed through unchanged.
    EXPECT_EQ (mode->getPosition(), (velmo::IndexPath { -1, 3 }));
    auto bareMode = std::dynamic_pointer_cast<program::StompMode> (docs.create ("presetsTestBareStompMode.xml"));
    // A missing row or column reads as 0, not as -1, and a missing type counts as primary.
    EXPECT_EQ (bareMode->getPosition(), (velmo::IndexPath { 0, 0 }));
    EXPECT_TRUE (bareMode->isPrimary());
    EXPECT_TRUE (program->removeStompMode (mode));
    // The result tells whether something was removed, so a second call for the same node gives
    // false.
    EXPECT_FALSE (program->removeStompMode (mode));
}

TEST_F (ProgramOperations, CaptureKeysReplacedModelsAndQuickSplits)
{
    auto capture = slot (1003);
    // A capture value is a key of 64 characters followed directly by the name, with no separator.
    // The key here has exactly that length.
    const auto key = juce::String::repeatedString ("k", 64);
    capture->getCaptureValue()->set ("value", key + "Stored");
    EXPECT_EQ (capture->getCaptureKey(), key);
    EXPECT_EQ (capture->getCaptureName(), "Stored");
    // A value shorter than a key is all key and leaves the name empty.
    capture->getCaptureValue()->set ("value", "short");
    EXPECT_EQ (capture->getCaptureKey(), "short");
    EXPECT_EQ (capture->getCaptureName(), "");
    // The text has 67 characters, and setting the key cuts it after 64, so "cut" must not turn up
    // as a name.
    capture->setCaptureKey (key + "cut");
    EXPECT_EQ (capture->getCaptureValue()->getValue().toString(), key);
    EXPECT_EQ (slot (1001)->getCaptureValue(), nullptr);

    auto switcher = slot (1002);
    auto select = switcher->getParameter (0);
    // The value picks an entry of 1100, 1101 and 1102 after rounding: 1.6 becomes 2 and gives
    // 1102. 7 lies past the end and falls back to the first.
    const std::pair<double, int> switchCases[] = { { 1.6, 1102 }, { 7.0, 1100 }, { 0.0, 1100 }, { 1.0, 1101 } };
    for (const auto& [value, expected] : switchCases)
    {
        select->getValue (3)->set ("value", value);
        EXPECT_EQ (switcher->getReplacedModelIdForScene (3), expected) << value;
    }
    // Takes the model id and stores its position in the list, 1, in all eight scenes, so the value
    // 7 and the others left in scene 3 are overwritten.
    switcher->selectReplacedModel (1101);
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ (select->getValue (s)->get<int> ("value"), 1);
    EXPECT_EQ (slot (1001)->getReplacedModelIdForScene (0), 0) << "no replaced models";
    EXPECT_EQ (program->getChain (0)->addModel()->getReplacedModelIdForScene (0), 0) << "no repository model";

    // A type number with its split and mix point. Type 3, for example, stands for split 3 and mix
    // 5.
    const std::pair<int, std::pair<int, int>> quickSplits[] = { { 0, { -1, -1 } }, { 1, { 0, -1 } }, { 2, { 0, 8 } },
                                                                { 3, { 3, 5 } },   { 4, { -1, 8 } } };
    // One point goes through all types in turn, so each type must replace both numbers: going from
    // 3 to 4, the split has to return to -1.
    auto point = program->getChain (0)->addSplitControlPoint();
    for (const auto& [type, points] : quickSplits)
    {
        EXPECT_EQ (program::SplitControlPoint::getQuickSplitMixPoints (type), points) << type;
        point->setQuickSplitMixType (type);
        EXPECT_EQ (std::make_pair (point->getSplit(), point->getMix()), points) << type;
    }
}
