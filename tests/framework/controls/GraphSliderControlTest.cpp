/*
 * Tests the control that ties the handle of a graph slider to a model property in both directions.
 * A model change moves the handle and sets its text without telling the handle's listeners. Drags
 * and resets travel back through the listener methods into the model, where the undo history shows
 * what was recorded: one entry for a drag that ends away from its start, none for a reset. The
 * moves of a drag belong between a start and an end call.
 */
#include "ControlsFixture.h"

#include "velmo_mvc_controllers/controls/GraphSliderControl.h"

#include <cmath>

namespace malvor::test
{
namespace
{
using namespace velmo::mvc;
using velmo::layout::GraphSlider;

/** Counts what the handle tells its listeners. */
struct HandleCalls final : GraphSlider::Listener
{
    // The other callbacks stay empty, as a silent move is judged by value changes alone.
    int changes = 0;
    void graphSliderDragStarted() override {}
    void graphSliderValueChanged() override { ++changes; }
    void graphSliderDragEnded() override {}
    void graphSliderResetRequested() override {}
};

struct GraphSliderControlTest : ControlsFixture
{
    // Runs while the fixture is constructed, before SetUp, so the base fixture must have its
    // manager ready by the end of its own constructor.
    std::shared_ptr<GraphSlider> handle = std::make_shared<GraphSlider> (
        velmo::layout::Factory::BuilderCallbackArgs { &manager->getLayoutFactory()->getAnimationManager(), {} });

    // Builds a control on the shared handle and connects it. The configure function runs before
    // the connect, so its settings already count when the property is first shown.
    std::shared_ptr<GraphSliderControl> control (const juce::String& property, std::function<void (GraphSliderControlDefinition&)> configure = {})
    {
        auto definition = definitionFor<GraphSliderControlDefinition> (property, handle);
        if (configure)
            configure (*definition);
        return connected<GraphSliderControl> (definition);
    }

    /** One pointer move of a drag: the handle takes the value and reports it. */
    void move (GraphSliderControl& c, float value)
    {
        // The report carries no value, so the handle must hold the new one before the control is
        // called.
        handle->setValue (value);
        c.graphSliderValueChanged();
    }
};

TEST_F (GraphSliderControlTest, ModelChangesMoveTheHandleSilentlyAndShowThePlainValue)
{
    HandleCalls calls;
    handle->addListener (&calls);
    // The declaration names a conversion, the property has none: the value passes through as it is.
    auto c = control ("freq", [] (auto& d) { d.textConversion = "frequency"; });
    EXPECT_EQ (handle->minimum, 20.0f);
    EXPECT_EQ (handle->maximum, 20000.0f);
    EXPECT_EQ (handle->getValue(), 1000.0f);
    // The expected text is made by juce::var too, so the test does not depend on how a double is
    // written out.
    EXPECT_EQ (handle->valueText, juce::var (1000.0).toString());

    struct Case
    {
        double model;
        float handle;
    };
    // Both values fit a float exactly, which allows the exact comparison with the handle.
    for (const auto& k : { Case { 440.0, 440.0f }, Case { 19999.5, 19999.5f } })
    {
        model()->set ("freq", k.model);
        EXPECT_EQ (handle->getValue(), k.handle) << k.model;
        EXPECT_EQ (handle->valueText, juce::var (k.model).toString()) << k.model;
    }
    // The value the handle already has: it stays, its text is set again.
    handle->valueText.clear();
    c->updateWidget();
    EXPECT_EQ (handle->getValue(), 19999.5f);
    EXPECT_EQ (handle->valueText, juce::var (19999.5).toString());
    // Covers the connect, both sets and the update by hand: showing a value is neither reported to
    // listeners nor entered in the undo history.
    EXPECT_EQ (calls.changes, 0);
    EXPECT_TRUE (history->getUndoActions().empty());
    // The handle is a fixture member and outlives the local listener, so the listener is taken off
    // before it goes out of scope.
    handle->removeListener (&calls);
}

TEST_F (GraphSliderControlTest, AxesTakeTheRangesOfResolvedAxisPropertiesOnly)
{
    auto c = control ("freq", [] (auto& d) {
        d.xAxisProperty = "freq";
        d.xAxisScale = 1;
        d.yAxisProperty = "missing";
        d.yAxisScale = 2;
    });
    // Holds a reference into the handle's mapping, so the checks read the axis as the control left
    // it.
    struct Case
    {
        const velmo::layout::Graph::Axis& axis;
        int scale;
        float min, max;
    };
    // The x axis takes scale 1 and 20..20000 from "freq". The y axis names a property the model
    // lacks, so its declared scale of 2 is dropped as well and it stays at scale 0 and 0..1. Lines
    // are drawn on both.
    for (const auto& k : { Case { handle->mapping.x, 1, 20.0f, 20000.0f }, Case { handle->mapping.y, 0, 0.0f, 1.0f } })
    {
        EXPECT_EQ (k.axis.scale, k.scale);
        EXPECT_EQ (k.axis.min, k.min);
        EXPECT_EQ (k.axis.max, k.max);
        EXPECT_TRUE (k.axis.drawLines);
    }
    EXPECT_EQ (c->getAxisMapping().x.max, 20000.0f);

    // The control table makes the same control from its type name.
    auto* factory = ControlFactory::getInstance();
    auto definition = std::dynamic_pointer_cast<GraphSliderControlDefinition> (factory->createDefinition ("graphSliderControl", {}));
    ASSERT_NE (definition, nullptr);
    definition->property = "freq";
    EXPECT_NE (std::dynamic_pointer_cast<GraphSliderControl> (factory->createControl (definition, *owner)), nullptr);
}

TEST_F (GraphSliderControlTest, ADragWritesEveryMoveAndLeavesOneUndoEntry)
{
    // A direct set leaves no undo entry, so the count after the drag is that of the drag alone.
    model()->set ("low", 100.0);
    auto c = control ("low");

    c->graphSliderDragStarted();
    for (const auto v : { 250.0f, 400.0f })
    {
        move (*c, v);
        EXPECT_EQ (static_cast<double> (model()->get ("low")), v);
    }
    c->graphSliderDragEnded();
    // Two writes make one entry: undo goes from 400 straight to 100, not to 250. The handle
    // follows because the control still observes the property.
    ASSERT_EQ (history->getUndoActions().size(), 1u);
    EXPECT_TRUE (history->undo());
    EXPECT_EQ (static_cast<double> (model()->get ("low")), 100.0);
    EXPECT_EQ (handle->getValue(), 100.0f);

    // A press and release without a move, and a drag back to its start, record nothing.
    const auto before = history->getUndoActions().size();
    c->graphSliderDragStarted();
    c->graphSliderDragEnded();
    c->graphSliderDragStarted();
    // The model is written on each move, yet the value at the end equals the 100 from the start,
    // so there is nothing to undo.
    move (*c, 300.0f);
    move (*c, 100.0f);
    c->graphSliderDragEnded();
    EXPECT_EQ (history->getUndoActions().size(), before);
}

TEST_F (GraphSliderControlTest, ADoubleClickResetsAndDisconnectLeavesTheHandle)
{
    model()->set ("freq", 500.0);
    auto c = control ("freq");
    EXPECT_EQ (handle->getValue(), 500.0f);
    // Goes through the handle rather than the control, so it also proves that the control is
    // registered as a listener. The property returns to 1000 without an undo entry.
    handle->resetRequested();
    EXPECT_EQ (static_cast<double> (model()->get ("freq")), 1000.0);
    EXPECT_EQ (handle->getValue(), 1000.0f);
    EXPECT_TRUE (history->getUndoActions().empty());

    // Cuts both directions: the 700 set below does not move the handle, and the handle's reset
    // does not turn 700 back into 1000.
    c->disconnect();
    EXPECT_EQ (c->getObserverCount(), 0u);
    model()->set ("freq", 700.0);
    EXPECT_EQ (handle->getValue(), 1000.0f);
    handle->resetRequested(); // no longer listened to
    EXPECT_EQ (static_cast<double> (model()->get ("freq")), 700.0);
}

TEST_F (GraphSliderControlTest, WithoutAPropertyOrAWidgetNothingIsWritten)
{
    // The model has no such property, so the calls below must pass without a target and leave the
    // handle's 0.25 alone.
    auto unbound = control ("nowhere");
    handle->setValue (0.25f);
    unbound->graphSliderResetRequested();
    unbound->graphSliderDragStarted();
    unbound->graphSliderDragEnded();
    EXPECT_EQ (handle->getValue(), 0.25f);
    EXPECT_EQ (handle->maximum, 0.0f); // limits stay unset

    auto definition = definitionFor<GraphSliderControlDefinition> ("freq");
    // Names a widget that cannot be found, so the control connects with a null widget. The model
    // change and the disconnect that follow must both cope with that.
    definition->widget = "absent";
    auto lost = connected<GraphSliderControl> (definition);
    EXPECT_EQ (lost->getWidget(), nullptr);
    model()->set ("freq", 2000.0);
    lost->disconnect();
}
} // namespace
} // namespace malvor::test
