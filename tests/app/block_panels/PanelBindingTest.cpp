// The panel base bound to the grid's selection over the simulated unit: what each kind of
// panel edits and sends, the display order of its parameters, the audition binding, meter
// ranges, blinking switches and the disabled overlay binding.
#include "BlockPanelFixture.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "app/ui/layout/ApplicationColours.h"
#include "velmo_mvc/mvc/vlang/MVCVarEnvironment.h"
#include "support/ScreenLogGuard.h"

using namespace malvor::test;

namespace
{
struct PanelBinding : BlockPanelFixture
{
    /** The block of the one chain the message addresses, by the list the kind fills. */
    static const ::Model* addressed (const pb::GridMessage& message, Panel::ModelType type)
    {
        // An edit must address a single chain; any other number gives null and fails the caller's
        // assertion. The same holds below for the block lists, where exactly one entry is
        // expected.
        if (message.preset().chains_size() != 1)
            return nullptr;
        const auto& chain = message.preset().chains (0);
        switch (type)
        {
            case Panel::SlotModel: return chain.models_size() == 1 ? &chain.models (0) : nullptr;
            case Panel::Splitter:
                // A chain's splitter may travel in either of two lists. The combined one is looked
                // at first, and the caller then checks which of them was filled.
                return chain.combined_splitter_size() == 1 ? &chain.combined_splitter (0) : chain.splitter_size() == 1 ? &chain.splitter (0) : nullptr;
            case Panel::Mixer: return chain.mixer_size() == 1 ? &chain.mixer (0) : nullptr;
            case Panel::InputPort: return chain.input_control_size() == 1 ? &chain.input_control (0) : nullptr;
            case Panel::OutputPort: return chain.output_control_size() == 1 ? &chain.output_control (0) : nullptr;
            case Panel::None: return nullptr;
        }
        return nullptr;
    }
};
} // namespace

// For each kind of panel the same steps run: select on the grid, bind, write 2.5, then compare the
// program's value and the one message the unit received.
TEST_F (PanelBinding, AnEditOfEachKindIsWrittenAndSentWithItsGridMessage)
{
    ASSERT_NE (openPanel(), nullptr);
    auto* grid = gridController;
    auto& preset = program();
    // The selection and the expected model are functions because they must run in the loop, one
    // row at a time: each selection replaces the one before, and the legacy row changes its model
    // first. The row number is that of the chain expected in the message.
    const struct
    {
        Panel::ModelType type;
        std::function<void()> select;
        std::function<std::shared_ptr<velmo::malvor::program::Model>()> edited;
        std::uint32_t row;
        bool legacy;
        unsigned long parameter = 0;
    } cases[] = {
        { Panel::SlotModel, [&] { grid->setSelectedSlot ({ 0, 2 }); }, [&] { return block (0, 2); }, 0, false },
        // A split point selected on a bottom chain edits the splitter of the top chain before it.
        { Panel::Splitter, [&] { grid->setSelectedPoint ({ 1, -3 }); }, [&] { return preset.getChain (0)->getSplitter (0); }, 0, false, 1 },
        { Panel::Splitter,
          [&]
          {
              // Assigned here and not in the preset, because reading a preset would turn a legacy
              // splitter into a combined one. It has to happen before the bind, which picks up the
              // model.
              preset.getChain (2)->getSplitter (0)->assignModel (10000);
              grid->setSelectedPoint ({ 2, 3 });
          },
          [&] { return preset.getChain (2)->getSplitter (0); }, 2, true },
        { Panel::Mixer, [&] { grid->setSelectedPoint ({ 3, -2 }); }, [&] { return preset.getChain (2)->getMixer (0); }, 2, false },
        { Panel::InputPort, [&] { grid->setSelectedInputPort (1); }, [&] { return preset.getChain (1)->getInputControl (0); }, 1, false },
        { Panel::OutputPort, [&] { grid->setSelectedOutputPort (3); }, [&] { return preset.getChain (3)->getOutputControl (0); }, 3, false },
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE ((int) row.type);
        row.select();
        // The end of the range is exclusive: parameter 1 of the splitter needs 0 to 2, and
        // parameter 0 needs 0 to 1.
        bind (row.type, 0, row.parameter + 1);
        ASSERT_EQ (panel->getModel(), row.edited());
        // Marked after selecting and binding, so that the message looked at is the one the edit
        // sent.
        const auto since = gridMark();
        ASSERT_TRUE (panel->setParameterValue (row.parameter, juce::var (2.5)));
        // The program keeps the value in the parameter's own units, 2.5, while the message further
        // down carries it scaled to its range: (2.5 - 0) / (10 - 0) = 0.25.
        EXPECT_EQ ((double) row.edited()->getParameter ((int) row.parameter)->getValue (grid->getSelectedScene())->get ("value"), 2.5);
        ASSERT_TRUE (gridArrived (since, 1));
        const auto message = gridSince (since).back();
        const auto* sent = addressed (message, row.type);
        ASSERT_NE (sent, nullptr) << message.ShortDebugString();
        // Index 0 is the only chain in the message, not the first of the grid; its row field says
        // which chain is meant. For the mixer selected on chain 3 that is row 2, the top chain of
        // the pair.
        EXPECT_EQ (message.preset().chains (0).row(), row.row);
        if (row.type == Panel::SlotModel)
        {
            EXPECT_EQ (sent->column(), 2u);
        }
        if (row.type == Panel::Splitter)
        {
            EXPECT_EQ (message.preset().chains (0).splitter_size() == 1, row.legacy) << "legacy splitters 10000 to 10002 keep their own list";
        }
        // Only the edited parameter is sent, so its index field has to tell which one it is.
        ASSERT_EQ (sent->params_size(), 1);
        EXPECT_EQ (sent->params (0).index(), (std::uint32_t) row.parameter);
        EXPECT_FLOAT_EQ (sent->params (0).param_values (0).float_value(), 0.25f) << "2.5 of 0 to 10";
    }

    // An unbound panel has nothing to write: the next message is the slot's that follows.
    panel->releaseModels();
    panel->clearParameters();
    panel->setPanelSource (Panel::None, true);
    panel->addParameterRange ({ 0, 1 }, true);
    // The mark stands before the refused write and is kept for the accepted one. A single message
    // after both proves that the refused one sent nothing, without waiting for something that must
    // not come.
    const auto since = gridMark();
    EXPECT_FALSE (panel->setParameterValue (0, juce::var (1.0)));
    grid->setSelectedSlot ({ 0, 0 });
    bind (Panel::SlotModel, 0, 1);
    ASSERT_TRUE (panel->setParameterValue (0, juce::var (1.0)));
    ASSERT_TRUE (gridArrived (since, 1));
    const auto messages = gridSince (since);
    ASSERT_EQ (messages.size(), 1u);
    EXPECT_NE (addressed (messages[0], Panel::SlotModel), nullptr);
}

// By display position the order is MINI 1, STEPS 2, LEVEL 3, DYN 4, ONE 5, DEP 6. HIDDEN would
// come first with 0 but is hidden everywhere, and MINI is hidden only on the device type its
// attribute names. The added mute and bypass are not displayed either.
TEST_F (PanelBinding, HiddenParametersAreLeftOutAndTheRestSortedByDisplayPosition)
{
    ASSERT_NE (openPanel(), nullptr);
    gridController->setSelectedSlot ({ 0, 0 });
    auto version = mainModel().getSubModel ("version");
    ASSERT_NE (version, nullptr);

    const auto namesShown = [&]
    {
        juce::StringArray names;
        for (const auto& value : panel->getDisplayParameters())
            names.add (value->getRepositoryParameter()->get ("name").toString());
        return names.joinIntoString (" ");
    };
    const struct
    {
        const char* deviceType;
        const char* shown;
    } units[] = { { "PM", "MINI STEPS LEVEL DYN ONE DEP" }, { "UDRA", "STEPS LEVEL DYN ONE DEP" } };
    for (const auto& unitType : units)
    {
        // The device type has to be set before the bind, because the display order is built when
        // the parameter range is added.
        version->set ("deviceType", juce::String (unitType.deviceType));
        bind (Panel::SlotModel, 0, numTestParameters);
        EXPECT_EQ (namesShown(), juce::String (unitType.shown)) << unitType.deviceType;
        EXPECT_EQ (panel->getParameterValues().size(), (size_t) numTestParameters) << "the list itself keeps every parameter";
        // Both the six and the five displayed parameters fit on one page.
        EXPECT_EQ (panel->getNumberOfPages(), 1ul);
    }

    // One parameter added on its own does not rebuild the display order.
    panel->clearParameters();
    // The pages follow the display order and not the list, so one value in the list still gives no
    // page.
    panel->addParameterValue (level, true);
    EXPECT_EQ (panel->getParameterValues().size(), 1u);
    EXPECT_EQ (panel->getNumberOfPages(), 0ul);
}

TEST_F (PanelBinding, AuditioningBindsTheRepositoryValuesAndNoProgramParameters)
{
    ASSERT_NE (openPanel(), nullptr);
    gridController->setSelectedDevice (0); // the model browser's category, which an audition takes
    gridController->setSelectedSlot ({ 0, 2 });
    const auto since = gridMark();
    gridController->auditionModel (repositoryModel (1002), {}, nullptr);
    // Waits until the audition has reached the unit before binding, since the bind reads whether
    // one is running.
    ASSERT_TRUE (gridArrived (since, 1));
    ASSERT_TRUE (gridController->isAuditioning());

    bind (Panel::SlotModel, 0, 1);
    // The slot still holds its own block, yet the panel must not offer it for editing while
    // another model is auditioned.
    EXPECT_EQ (panel->getModel(), nullptr);
    EXPECT_NE (panel->getAuditionedModel(), nullptr);
    ASSERT_EQ (panel->getParameterValues().size(), 1u);
    // This has to be the repository's own value object and not a copy of it. No program parameter
    // stands behind it, as the next line checks.
    EXPECT_EQ (panel->getParameterValues()[0], repositoryModel (1002)->getParameter (0)->getParameterValue());
    EXPECT_TRUE (panel->getProgramParameters().empty());
}

TEST_F (PanelBinding, TheDualDelayGetsItsCouplingAndAnotherBlockLosesIt)
{
    ASSERT_NE (openPanel(), nullptr);
    gridController->setSelectedSlot ({ 0, 1 });
    // All 15 parameters are bound: the fourteen delay ones and LINK.
    bind (Panel::SlotModel, 0, 15);
    EXPECT_TRUE (panel->hasParametersLogic());
    gridController->setSelectedSlot ({ 0, 0 });
    // The same panel is bound again, so the coupling left from the delay has to be dropped and
    // must not act on the test block.
    bind (Panel::SlotModel, 0, numTestParameters);
    EXPECT_FALSE (panel->hasParametersLogic());
}

TEST_F (PanelBinding, TheTitleNamesTheBlockInItsCategoryColourAndMarksLegacyModels)
{
    ASSERT_NE (openPanel(), nullptr);
    gridController->setSelectedSlot ({ 0, 2 });
    bind (Panel::SlotModel, 0, 1);
    auto* plexi = repositoryModel (1001);
    auto title = panel->getPanelTitle();
    EXPECT_EQ (title.category, plexi->getSubCategory()->get ("name").toString());
    EXPECT_EQ (title.name, "Plexi");
    // The colour is that of the main category, reached through the subcategory, although the title
    // shows the subcategory's name.
    EXPECT_EQ (title.colour, velmo::malvor::common::layout::getCategoryColour (plexi->getSubCategory()->getCategory()->getIndex()));
    EXPECT_TRUE (title.suffix.isEmpty());

    block (0, 2)->assignModel (1100); // replaced by the switcher model 1002
    // Only the block's model changed, not the selection, so the panel is bound again to take the
    // new one. The legacy mark is part of the name itself; the suffix is a separate field.
    bind (Panel::SlotModel, 0, 1);
    EXPECT_EQ (panel->getPanelTitle().name, "Replaced A (Legacy)");
}

TEST_F (PanelBinding, MeterRangesBlinkingSwitchesAndTheDisabledOverlayBinding)
{
    ScreenLogGuard::expect ("noSuchSwitch"); // named on purpose: the test is of what a missing one does
    ASSERT_NE (openPanel(), nullptr);

    // A meter whose maximum lies below its minimum reads an empty range at the minimum.
    auto parameter = repositoryModel (1001)->getParameter (0);
    ASSERT_NE (parameter, nullptr);
    struct Case
    {
        double min, max;
        float start, end;
    };
    // The last case is the reversed one: from 5 to 2 gives 5 to 5, an empty range, instead of
    // swapping the ends.
    for (const auto& c : { Case { 0.0, 10.0, 0.0f, 10.0f }, Case { -40.0, 6.0, -40.0f, 6.0f }, Case { 5.0, 2.0, 5.0f, 5.0f } })
    {
        parameter->set ("min", c.min);
        parameter->set ("max", c.max);
        const auto range = Panel::getMeterRange (*parameter);
        EXPECT_EQ (range.getStart(), c.start) << c.min << " " << c.max;
        EXPECT_EQ (range.getEnd(), c.end) << c.min << " " << c.max;
    }

    // The blink sets the switch's opacity while the panel lives, and nothing after.
    auto blink = panel->makeBlinkCallback ("expressionBypassButton");
    // A plain pointer into the panel's view, valid only until the panel is released at the end of
    // the test.
    auto* button = component<juce::Component> ("expressionBypassButton");
    ASSERT_NE (button, nullptr);
    blink (0.25f);
    // A juce::Component keeps its opacity in 255 steps, so 0.25 reads back as 64 / 255, about
    // 0.251. The tolerance is one such step.
    EXPECT_NEAR (button->getAlpha(), 0.25f, 1.0f / 255.0f);
    blink (1.0f);
    EXPECT_NEAR (button->getAlpha(), 1.0f, 1.0f / 255.0f);
    // A callback for a switch that does not exist can still be made and called; it leaves a line
    // in the log, which the guard above expects.
    panel->makeBlinkCallback ("noSuchSwitch") (0.5f);

    // The overlay binding is given once, and one the controller has stays.
    const auto bindingOf = [] (velmo::mvc::ViewController& controller) {
        auto object = controller.getEnvironment()->lookupValue ("controller");
        auto member = object != nullptr ? object->getMember ("disabledOverlayBinding") : nullptr;
        return member != nullptr && member->getVar() != nullptr ? member->getVar()->toString() : juce::String ("<none>");
    };
    EXPECT_EQ (bindingOf (*panel), "<none>");
    velmo::malvor::common::ensureDisabledOverlayBinding (*panel);
    EXPECT_EQ (bindingOf (*panel), "false");
    // Stands for a binding the controller brings itself: the second call has to find it and leave
    // it as "true", not put the default back.
    panel->getEnvironment()->lookupValue ("controller")->setMember ("disabledOverlayBinding", juce::var ("true"), false);
    velmo::malvor::common::ensureDisabledOverlayBinding (*panel);
    EXPECT_EQ (bindingOf (*panel), "true");

    // The root view and the fixture both hold the panel, so both have to let go before the last
    // blink. The callback itself must not keep the panel alive.
    manager.getRootViewController()->removeChild (panel);
    panel.reset();
    blink (0.5f); // the panel is gone: nothing happens
}
