#include "EvalTestHelpers.h"

#include "support/LogCapture.h"
#include "velmo_mvc/mvc/textconversion/TextConversionFactory.h"
#include "velmo_mvc/mvc/textconversion/TextConversionKinds.h"
#include "velmo_mvc/mvc/vlang/MVCVarEnvironment.h"

namespace malvor::test
{
namespace
{
using velmo::mvc::vlang::MVCVarEnvironment;

// Model nodes are opaque here; only their addresses travel.
velmo::mvc::ModelNode* fakeNode (int& storage) { return reinterpret_cast<velmo::mvc::ModelNode*> (&storage); }

int installerCalls = 0;
void countingInstaller (MVCVarEnvironment&) { ++installerCalls; }
} // namespace

TEST (VLangModelEnvironment, DefaultEnvironmentHoldsTheBuiltinsAndTheConversions)
{
    auto& global = *MVCVarEnvironment::defaultEnvironment;
    ASSERT_EQ (global.scopes.size(), 1u);
    auto& scope = *global.scopes[0];
    EXPECT_TRUE (scope.sealed);
    EXPECT_TRUE (scope.declarations.empty());
    EXPECT_TRUE (global.postfixOperators.empty());
    EXPECT_EQ (global.attachedModel, nullptr);
    EXPECT_FALSE (static_cast<bool> (global.propertyLookup));

    const juce::StringArray names { "print", "assert", "testObj", "logTrace", "logDebug", "logInfo", "logWarn", "logError",
                                    "logFatal", "abs", "exp", "exp2", "log", "log2", "log10", "sqrt", "sin", "cos", "tan",
                                    "asin", "acos", "atan", "ceil", "floor", "round", "isfinite", "isinf", "isnan", "max",
                                    "min", "clamp", "valueToText", "textToValue" };
    EXPECT_EQ (scope.definitions.size(), (size_t) names.size());
    for (auto& name : names)
        EXPECT_EQ (scope.definitions.count (name), 1u) << name;

    EXPECT_FALSE (global.defineValue ("extra", std::make_shared<Value>()));
    // Independent of the plain default environment: its own function Values.
    EXPECT_NE (global.lookupValue ("abs"), VarEnvironment::defaultEnvironment->lookupValue ("abs"));
    EXPECT_EQ (VarEnvironment::defaultEnvironment->lookupValue ("valueToText"), nullptr);
}

TEST (VLangModelEnvironment, NodeEnvironmentsShareTheGlobalScopeButNotTheirOwn)
{
    int first = 0, second = 0;
    installerCalls = 0;
    MVCVarEnvironment::setLookupInstaller (countingInstaller);
    MVCVarEnvironment a (fakeNode (first));
    MVCVarEnvironment b (fakeNode (second));
    MVCVarEnvironment none (nullptr);
    MVCVarEnvironment::setLookupInstaller (nullptr);

    EXPECT_EQ (installerCalls, 2);
    EXPECT_EQ (a.attachedModel, fakeNode (first));
    EXPECT_EQ (none.attachedModel, nullptr);
    ASSERT_EQ (a.scopes.size(), 2u);
    EXPECT_EQ (a.scopes[0], b.scopes[0]);
    EXPECT_EQ (a.scopes[0], MVCVarEnvironment::defaultEnvironment->scopes[0]);

    Snippet inA ("var mine = clamp(7, 0, 5); var abs = 1; var valueToText = 2; abs = 3;", &a);
    EXPECT_EQ (inA.values ({ "mine", "abs", "valueToText" }), "mine=5 ; abs=<function> ; valueToText=<function>");
    EXPECT_EQ (inA.errors(), "Cannot assign to built-in identifier! ; Unknown binary operator '='!");

    Snippet inB ("var seen = mine; var r = abs(-2);", &b);
    EXPECT_EQ (inB.values ({ "seen", "r" }), "seen=void ; r=2");
    EXPECT_EQ (inB.errors(), "Cannot find identifier 'mine'!");
    EXPECT_EQ (MVCVarEnvironment::defaultEnvironment->lookupValue ("mine"), nullptr);

    // A child of a node environment holds that environment's own scope, not the built-ins.
    MVCVarEnvironment child (&a, true);
    ASSERT_EQ (child.scopes.size(), 2u);
    EXPECT_EQ (child.scopes[0], a.scopes[1]);
    EXPECT_EQ (child.lookupValue ("clamp"), nullptr);
    EXPECT_NE (child.lookupValue ("mine"), nullptr);
    EXPECT_EQ (child.attachedModel, nullptr);

    a.setAttachedModel (nullptr);
    EXPECT_EQ (a.attachedModel, nullptr);
    EXPECT_FALSE (static_cast<bool> (a.propertyLookup));
}

TEST (VLangModelEnvironment, TextConversionsByKey)
{
    auto* factory = velmo::mvc::TextConversionFactory::getInstance();
    ASSERT_NE (factory, nullptr);
    ASSERT_TRUE (factory->getDefaultInstance ("percentage") != nullptr);

    LogCapture log;
    MVCVarEnvironment environment (nullptr);
    Snippet run ("var t = valueToText(\"percentage\", 0.5); var back = textToValue(\"percentage\", t);"
                 "var unknownText = valueToText(\"noSuchConversion\", 1); var unknownValue = textToValue(\"noSuchConversion\", \"1\");"
                 "var wrong = valueToText(\"percentage\");",
                 &environment);

    EXPECT_EQ (run.value ("t"), "\"" + factory->convertToText ("percentage", 0.5) + "\"");
    EXPECT_EQ (run.value ("back"), describeVar (factory->convertFromText ("percentage", factory->convertToText ("percentage", 0.5))));
    EXPECT_EQ (run.values ({ "unknownText", "unknownValue", "wrong" }), "unknownText=\"\" ; unknownValue=void ; wrong=void");
    EXPECT_EQ (log.count ("Calling vlang function with wrong number of arguments!"), 1);
    EXPECT_EQ (run.errors(), "");
}
} // namespace malvor::test
