// The view model: what initialise takes from the component and pushes into it, writes
// reaching the component, refreshes that do not write back, and the description a class
// builds with addProperty.
#include "ProbeNode.h"
#include "support/LogCapture.h"
#include "velmo_mvc/mvc/properties/NumericRangeValidator.h"
#include "velmo_mvc/mvc/properties/PropertyTypeBool.h"
#include "velmo_mvc/mvc/properties/PropertyTypeDouble.h"
#include "velmo_mvc/mvc/properties/PropertyTypeInt64.h"
#include "velmo_mvc/mvc/properties/PropertyTypeString.h"

#include <gtest/gtest.h>

namespace
{
using malvor::test::makeViewModel;
using malvor::test::ProbeNode;
using velmo::layout::NodeComponent;
using velmo::mvc::ModelObserverSpec;
using velmo::mvc::NumericRangeValidator;
using velmo::mvc::PropertyTypeDouble;
using velmo::mvc::PropertyTypeInt64;
using velmo::mvc::PropertyTypeString;
using velmo::mvc::ViewModel;

/** A description with one property of each kind: read from the component ("width"),
    written to it only ("title"), both ("height"), and neither ("note"). */
class CountingData
{
public:
    CountingData()
    {
        data.addProperty ("width", PropertyTypeInt64::createDefinition (0, -100000, 100000), {},
                          [this] (juce::Component& c, NodeComponent&) -> juce::var { ++widthReads; return c.getWidth(); });
        data.addProperty ("title", PropertyTypeString::createDefinition ("untitled"),
                          [this] (juce::Component& c, NodeComponent&, const juce::var& v) { titles.add (v.toString()); c.setName (v.toString()); },
                          {});
        data.addProperty ("height", PropertyTypeInt64::createDefinition (0, -100000, 100000),
                          [this] (juce::Component& c, NodeComponent&, const juce::var& v) { ++heightWrites; c.setSize (c.getWidth(), (int) v); },
                          [] (juce::Component& c, NodeComponent&) -> juce::var { return c.getHeight(); });
        data.addProperty ("note", PropertyTypeString::createDefinition ("plain"), {}, {});
    }

    ViewModel::Data data;
    int widthReads = 0;
    int heightWrites = 0;
    juce::StringArray titles;
};

int observe (ViewModel& viewModel, const juce::String& property, int& counter)
{
    return (int) viewModel.addObserver (ModelObserverSpec (property, ModelObserverSpec::didChangeLate, [&counter] { ++counter; }));
}

TEST (ViewModel, InitialiseTakesGettersFirstAndPushesPropertiesThatOnlyHaveASetter)
{
    CountingData described;
    ProbeNode component;
    component.setSize (40, 30);
    auto viewModel = makeViewModel (component, described.data);

    EXPECT_EQ (viewModel->getTypeIdentifier(), juce::Identifier ("viewModel"));
    EXPECT_EQ ((int) viewModel->get ("width"), 40);
    EXPECT_EQ ((int) viewModel->get ("height"), 30);
    EXPECT_EQ (described.heightWrites, 0);                      // a getter's value is not written back
    EXPECT_EQ (described.titles, juce::StringArray ("untitled")); // pushed once, with its default
    EXPECT_EQ (viewModel->get ("note").toString(), "plain");
    EXPECT_EQ (viewModel->updateFlags.size(), 4u);

    viewModel->set ("height", 12);
    EXPECT_EQ (component.getHeight(), 12);
    viewModel->set ("title", "Amp");
    EXPECT_EQ (component.getName(), "Amp");
    viewModel->set ("note", "still plain");
    EXPECT_EQ (component.getName(), "Amp");
}

TEST (ViewModel, RefreshStoresTheComponentsValueAndTellsObserversWithoutCallingTheSetter)
{
    CountingData described;
    ProbeNode component;
    component.setSize (40, 30);
    auto viewModel = makeViewModel (component, described.data);
    int heightChanges = 0, noteChanges = 0;
    observe (*viewModel, "height", heightChanges);
    observe (*viewModel, "note", noteChanges);

    component.setSize (40, 55); // the user changed it
    viewModel->refreshProperty ("height");
    EXPECT_EQ ((int) viewModel->get ("height"), 55);
    EXPECT_EQ (heightChanges, 1);
    EXPECT_EQ (described.heightWrites, 0);
    EXPECT_FALSE (viewModel->updateFlags.at ("height")->updatingFromComponent);

    // The flag is back: the next write from the model reaches the component again.
    viewModel->set ("height", 20);
    EXPECT_EQ (described.heightWrites, 1);
    EXPECT_EQ (component.getHeight(), 20);

    // Without a getter nothing is read: a setter-only and a plain property stay as they are.
    viewModel->set ("note", "mine");
    noteChanges = 0;
    viewModel->refreshProperty ("note");
    viewModel->refreshProperty ("title");
    EXPECT_EQ (viewModel->get ("note").toString(), "mine");
    EXPECT_EQ (noteChanges, 0);
    EXPECT_EQ (described.titles.size(), 1);
}

TEST (ViewModel, ARefreshOnlyHoldsBackTheSetterOfItsOwnProperty)
{
    ViewModel::Data data;
    std::shared_ptr<ViewModel> viewModel;
    int secondWrites = 0;
    data.addProperty ("first", PropertyTypeInt64::createDefinition (0, 0, 100), [] (juce::Component&, NodeComponent&, const juce::var&) {},
                      [&viewModel] (juce::Component&, NodeComponent&) -> juce::var
                      {
                          // Reading one property writes another, as a widget's getter may.
                          if (viewModel != nullptr)
                              viewModel->set ("second", 7);
                          return 1;
                      });
    data.addProperty ("second", PropertyTypeInt64::createDefinition (0, 0, 100),
                      [&secondWrites] (juce::Component&, NodeComponent&, const juce::var&) { ++secondWrites; }, {});

    ProbeNode component;
    viewModel = makeViewModel (component, data);
    secondWrites = 0;
    viewModel->refreshProperty ("first");
    EXPECT_EQ (secondWrites, 1);
    EXPECT_EQ ((int) viewModel->get ("second"), 7);
}

TEST (ViewModel, ANumberRefreshFindsTheNumberHeldOnlyWhileTheValidatorIsUnchanged)
{
    // A number refresh that found the number held remembers it; the validator of the
    // definition changed since (in place or replaced) must prepare the number again.
    ViewModel::Data data;
    auto level = PropertyTypeDouble::createDefinition (0.0, 0.0, 100.0);
    data.addProperty ("level", level, {}, [] (juce::Component&, NodeComponent&) -> juce::var { return 40.0; });
    ProbeNode component;
    auto viewModel = makeViewModel (component, data);
    int changes = 0;
    observe (*viewModel, "level", changes);

    viewModel->refreshNumber ("level", 40.0);
    viewModel->refreshNumber ("level", 40.0);
    EXPECT_EQ (changes, 0);

    level->validator.target<NumericRangeValidator>()->range.end = 30.0;
    viewModel->refreshNumber ("level", 40.0);
    EXPECT_EQ ((double) viewModel->get ("level"), 30.0);
    EXPECT_EQ (changes, 1);

    viewModel->refreshNumber ("level", 30.0);
    EXPECT_EQ (changes, 1);
    level->validator = NumericRangeValidator { { 0.0, 100.0, 25.0, 1.0 } };
    viewModel->refreshNumber ("level", 30.0);
    EXPECT_EQ ((double) viewModel->get ("level"), 25.0);
    EXPECT_EQ (changes, 2);

    level->validator = [] (juce::var& value) { value = (double) value + 1.0; return true; };
    viewModel->refreshNumber ("level", 25.0);
    EXPECT_EQ ((double) viewModel->get ("level"), 26.0);
    EXPECT_EQ (changes, 3);
}

TEST (ViewModel, ANumberWrittenToTheComponentIsFoundHeldOnlyWhereTheDefinitionKeepsIt)
{
    // The component hands back the number a write gave it. Over a stepped range whose end is
    // off the grid, the end is snapped again by the refresh; a number on the grid is held.
    ViewModel::Data data;
    auto level = PropertyTypeDouble::createDefinition (0.3, 0.3, 0.9);
    level->validator = NumericRangeValidator { { 0.3, 0.9, 0.25, 1.0 } };
    double shown = 0.3;
    data.addProperty ("level", level, [&shown] (juce::Component&, NodeComponent&, const juce::var& v) { shown = (double) v; },
                      [&shown] (juce::Component&, NodeComponent&) -> juce::var { return shown; });
    ProbeNode component;
    auto viewModel = makeViewModel (component, data);
    int changes = 0;
    observe (*viewModel, "level", changes);
    viewModel->refreshNumber ("level", shown);

    viewModel->set ("level", 0.6);
    EXPECT_DOUBLE_EQ (shown, 0.55);
    viewModel->refreshNumber ("level", shown);
    EXPECT_EQ (changes, 1);
    EXPECT_DOUBLE_EQ ((double) viewModel->get ("level"), 0.55);

    viewModel->set ("level", 2.0);
    EXPECT_DOUBLE_EQ (shown, 0.9);
    viewModel->refreshNumber ("level", shown);
    EXPECT_EQ (changes, 3);
    EXPECT_DOUBLE_EQ ((double) viewModel->get ("level"), 0.8);
    EXPECT_DOUBLE_EQ (shown, 0.9); // a refresh does not write back
}

TEST (ViewModel, ALaterAddPropertyOfTheSameNameReplacesDefinitionSetterAndGetter)
{
    ViewModel::Data data;
    int firstSetterCalls = 0, secondSetterCalls = 0;
    data.addProperty ("level", PropertyTypeInt64::createDefinition (1, 0, 10),
                      [&] (juce::Component&, NodeComponent&, const juce::var&) { ++firstSetterCalls; },
                      [] (juce::Component&, NodeComponent&) -> juce::var { return 2; });
    data.addProperty ("level", PropertyTypeString::createDefinition ("low"),
                      [&] (juce::Component&, NodeComponent&, const juce::var&) { ++secondSetterCalls; }, {});

    EXPECT_EQ (data.definition->properties.size(), 1u);
    EXPECT_EQ (data.definition->classKey, juce::Identifier ("viewModel"));
    ProbeNode component;
    auto viewModel = makeViewModel (component, data);
    EXPECT_EQ (viewModel->get ("level").toString(), "low"); // no getter any more: the new default, pushed
    EXPECT_EQ (secondSetterCalls, 1);
    viewModel->set ("level", "high");
    EXPECT_EQ (secondSetterCalls, 2);
    EXPECT_EQ (firstSetterCalls, 0);
}

TEST (ViewModel, ATypedPropertyOnlyReachesComponentsOfItsClass)
{
    ViewModel::Data data;
    data.addProperty<juce::Button> (
        "toggleState", velmo::mvc::PropertyTypeBool::createDefinition (false),
        [] (juce::Button& button, NodeComponent&, const juce::var& value) { button.setToggleState ((bool) value, juce::dontSendNotification); },
        [] (juce::Button& button, NodeComponent&) -> juce::var { return button.getToggleState(); });

    malvor::test::Probe<juce::ToggleButton> button;
    auto buttonModel = makeViewModel (button, data);
    buttonModel->set ("toggleState", true);
    EXPECT_TRUE (button.getToggleState());

    ProbeNode notAButton;
    auto otherModel = makeViewModel (notAButton, data);
    EXPECT_TRUE (otherModel->get ("toggleState").isVoid()); // the getter's void value is stored as it is
    EXPECT_TRUE (otherModel->set ("toggleState", true));
    EXPECT_TRUE ((bool) otherModel->get ("toggleState"));
}

TEST (ViewModel, AViewModelThatOutlivesItsComponentKeepsPlainValues)
{
    CountingData described;
    std::shared_ptr<ViewModel> viewModel;
    {
        ProbeNode component;
        component.setSize (40, 30);
        viewModel = makeViewModel (component, described.data);
        component.viewModel.reset(); // a controller still holds it
    }

    EXPECT_EQ (viewModel->component, nullptr);
    EXPECT_TRUE (viewModel->set ("height", 9));
    EXPECT_EQ ((int) viewModel->get ("height"), 9);
    EXPECT_EQ (described.heightWrites, 0);
    viewModel->refreshProperty ("width");
    EXPECT_EQ ((int) viewModel->get ("width"), 40);
    EXPECT_EQ (described.widthReads, 1);
}
} // namespace
