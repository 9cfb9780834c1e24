/*
 * Pins model properties, whose values are holders around a model node, and enumerations whose
 * values are model definition names. FakeModelLayer replaces the services through which the
 * property type makes a node from a name and finds the name of a node. It has to be alive before a
 * definition is built and for as long as values are made or compared. The tests then check that
 * each call of the default function makes a new node, and that enumerations compare names instead
 * of nodes.
 */
#include "PropertyTestSupport.h"

#include "velmo_mvc/mvc/properties/PropertyTypeEnum.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

#include <map>

using namespace velmo::mvc;
using malvor::test::applyValue;
using malvor::test::build;
using malvor::test::element;

namespace
{
/** Stands in for the model layer: model nodes are opaque here, so each fake node is an
    address that is never dereferenced, mapped to the definition name it was "made" from. */
class FakeModelLayer
{
public:
    FakeModelLayer()
    {
        // The services are shared by the whole property type, and these lambdas capture this. The
        // destructor therefore has to take them out again, or later calls would reach a destroyed
        // object.
        PropertyTypeModel::setModelServices ({
            [this] (const juce::String& name) -> std::shared_ptr<ModelNode>
            {
                // Names with another ending make no node, which is how "nothing.xml" stands for an
                // unknown model.
                if (! name.endsWith ("Model.xml"))
                    return {};
                auto owner = std::make_shared<int> (++made);
                names[owner.get()] = name;
                // The aliasing constructor shares ownership of the int while pointing to it as a
                // ModelNode. The address stays unique while a node lives, and the int is what gets
                // deleted. If an address is used again later, the new name overwrites the old
                // entry.
                return std::shared_ptr<ModelNode> (owner, reinterpret_cast<ModelNode*> (owner.get()));
            },
            [this] (const std::shared_ptr<ModelNode>& node) { return names[node.get()]; } });
    }

    ~FakeModelLayer() { PropertyTypeModel::setModelServices ({}); }

    int made = 0;
    std::map<const void*, juce::String> names;
};
} // namespace

TEST (ModelProperties, DefaultIsTheDefinitionNameAndEveryResetMakesANewModel)
{
    FakeModelLayer models;
    auto definition = build (element ("modelProperty", { { "id", "selection" }, { "default", "indexPathSelectionModel.xml" } })).second;
    ASSERT_NE (definition, nullptr);
    // The plain default stays text, since a stored node would be shared by all users of the
    // definition. Nodes come from defaultValueFunction.
    EXPECT_TRUE (definition->getDefaultValue().isString());
    EXPECT_EQ (definition->getDefaultValue().toString(), "indexPathSelectionModel.xml");
    ASSERT_TRUE (definition->defaultValueFunction);

    const auto first = definition->defaultValueFunction();
    const auto second = definition->defaultValueFunction();
    ASSERT_NE (PropertyTypeModel::getNode (first), nullptr);
    ASSERT_NE (PropertyTypeModel::getNode (second), nullptr);
    EXPECT_NE (PropertyTypeModel::getNode (first), PropertyTypeModel::getNode (second));
    EXPECT_EQ (definition->type->valueToString (definition, first), "indexPathSelectionModel.xml");

    auto empty = build (element ("modelProperty", { { "id", "none" } })).second;
    // Without a default the function still returns a holder, so callers can tell an empty model
    // value from a value of another kind.
    EXPECT_EQ (PropertyTypeModel::getNode (empty->defaultValueFunction()), nullptr);
    EXPECT_NE (PropertyTypeModel::getHolder (empty->defaultValueFunction()), nullptr);

    // Text that names no model, and foreign values, give a holder without a node.
    EXPECT_EQ (PropertyTypeModel::getNode (definition->type->valueFromString (nullptr, "nothing.xml")), nullptr);
    auto coerced = applyValue (definition, 12);
    EXPECT_TRUE (coerced.accepted);
    EXPECT_NE (PropertyTypeModel::getHolder (coerced.value), nullptr);
    EXPECT_EQ (definition->type->valueToString (nullptr, coerced.value), "");
}

TEST (ModelProperties, ModelTypedEnumerationsCompareDefinitionNames)
{
    FakeModelLayer models;
    auto definition = build (element ("enumProperty", { { "id", "panel" }, { "type", "modelProperty" }, { "default", "bModel.xml" } },
                                      { element ("enumValues", {},
                                                 { element ("enumValue", { { "value", "aModel.xml" } }),
                                                   element ("enumValue", { { "value", "bModel.xml" } }) }) })).second;
    ASSERT_NE (definition, nullptr);
    const auto fresh = definition->defaultValueFunction();
    EXPECT_EQ (PropertyTypeModel::getDefinitionName (fresh), "bModel.xml");
    EXPECT_NE (PropertyTypeModel::getNode (fresh), PropertyTypeModel::getNode (definition->defaultValueFunction()));

    auto modelType = PropertyFactory::getInstance()->getPropertyType (PropertyTypeKeys::modelProperty);
    // The node made here is a new one, so acceptance shows that the validator compares definition
    // names.
    EXPECT_TRUE (applyValue (definition, modelType->valueFromString (nullptr, "aModel.xml")).accepted);
    // bModel.xml is the second of two entries: 1 / 1 = 1.0.
    EXPECT_DOUBLE_EQ (definition->toNormalised (fresh), 1.0);
    EXPECT_EQ (PropertyTypeModel::getDefinitionName (definition->fromNormalised (0.0)), "aModel.xml");

    malvor::test::LogCapture log;
    EXPECT_FALSE (applyValue (definition, modelType->valueFromString (nullptr, "cModel.xml")).accepted);
    EXPECT_EQ (log.count ("ENUM PROPERTY SET TO UNALLOWED VALUE cModel.xml"), 1);
}
