// The linked delay times of the dual delays: what the logic writes after each parameter the
// panel reports, and what it never writes.
#include "app/state/DualDelayParametersLogic.h"
#include "support/ApplicationModels.h"

#include "app/program/ProgramNodes.h"

#include <gtest/gtest.h>

using namespace velmo::malvor;
using common::GridStateController;

namespace
{
using Logic = GridStateController::ModelParametersLogic;
using Written = std::vector<std::pair<std::uint64_t, double>>;

/** A panel's list of value nodes, and what the logic asked it to write. */
struct Panel
{
    explicit Panel (int modelId, size_t size = 25)
    {
        for (size_t i = 0; i < size; ++i)
            values.push_back (malvor::test::createNode<program::ParameterValue> ("programParameterValue.xml"));
        logic = GridStateController::createModelParametersLogic (modelId, &values);
        setter = [this] (std::uint64_t index, juce::var value)
        {
            written.emplace_back (index, (double) value);
            values[(size_t) index]->set ("value", value);
        };
    }

    /** The user sets a parameter; the panel writes it and tells the logic. */
    void change (std::uint64_t index, const juce::var& value)
    {
        values[(size_t) index]->set ("value", value);
        logic->onParameterChanged (index, setter);
    }

    Logic::Parameters values;
    std::unique_ptr<Logic> logic;
    Logic::Setter setter;
    Written written;
};

struct Step
{
    std::uint64_t index;
    double value;
};

struct Case
{
    const char* name;
    int modelId;
    std::vector<Step> steps;
    Written expected;
};

const Case cases[] {
    { "link off: a time change writes nothing more", 6012, { { 4, 500 } }, {} },
    { "link on: each time follows the other", 6012, { { 14, 1 }, { 4, 500 }, { 9, 250 } }, { { 9, 500 }, { 4, 250 } } },
    { "linking after both times were reported", 6012, { { 4, 300 }, { 9, 400 }, { 14, 1 } }, { { 9, 300 } } },
    { "unlinking resends both times", 6012, { { 4, 300 }, { 9, 400 }, { 14, 1 }, { 14, 0 } }, { { 9, 300 }, { 4, 300 }, { 9, 400 } } },
    { "no time known yet: a link change writes nothing", 6012, { { 14, 1 }, { 14, 0 } }, {} },
    { "only the first time known: unlinking writes only it", 6012, { { 4, 120 }, { 14, 0 } }, { { 4, 120 } } },
    { "equal times are not written again", 6012, { { 4, 200 }, { 9, 200 }, { 14, 1 }, { 9, 200 } }, { { 9, 200 } } },
    { "the reverse delay links with parameter 24", 6014, { { 24, 1 }, { 4, 700 } }, { { 9, 700 } } },
    { "the reverse delay ignores parameter 14", 6014, { { 14, 1 }, { 4, 700 } }, {} },
};
} // namespace

TEST (DualDelayLogic, WritesTheLinkedTimesAsTheTableSays)
{
    for (const auto& c : cases)
    {
        Panel panel (c.modelId);
        ASSERT_NE (panel.logic, nullptr) << c.name;
        for (const auto& step : c.steps)
            panel.change (step.index, step.value);
        EXPECT_EQ (panel.written, c.expected) << c.name;
    }
}

TEST (DualDelayLogic, OtherModelsGetNoLogic)
{
    for (int id : { 0, 6011, 6013, 6015, 1001 })
        EXPECT_EQ (GridStateController::createModelParametersLogic (id, nullptr), nullptr) << id;
}

TEST (DualDelayLogic, AShortListOrAnEmptySetterWritesNothing)
{
    // Ten entries: the link entry (14) is missing, so the link reads as off; changing
    // entry 9 never reaches past the list.
    Panel shortPanel (6012, 10);
    shortPanel.change (4, 500);
    shortPanel.change (9, 250);
    EXPECT_TRUE (shortPanel.written.empty());
    shortPanel.logic->onParameterChanged (14, shortPanel.setter);
    shortPanel.logic->onParameterChanged (99, shortPanel.setter);
    EXPECT_TRUE (shortPanel.written.empty());

    // Six entries of the reverse delay with the link on at no index it has: nothing.
    Panel tiny (6014, 6);
    tiny.change (4, 100);
    EXPECT_TRUE (tiny.written.empty());

    Panel noSetter (6012);
    noSetter.change (14, 1);
    Logic::Setter empty;
    noSetter.values[4]->set ("value", 900);
    noSetter.logic->onParameterChanged (4, empty);
    EXPECT_TRUE (noSetter.written.empty());
}
