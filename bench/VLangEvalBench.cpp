// Evaluation of typical binding expressions by the VLang interpreter, against the same
// expressions in JUCE's JavascriptEngine. The JavaScript engine parses its text on every
// call, so VLang is measured both ways: evaluating a tree parsed once, and parsing each time.
// The binding case reads a model property through a ${path} reference in a model node's own
// environment, as the user interface's bindings do.

#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/model/ModelKinds.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"
#include "velmo_mvc/mvc/vlang/MVCVarASTInterpreter.h"
#include "velmo_mvc/mvc/vlang/Parser.h"
#include "velmo_vlang/eval/VarASTInterpreter.h"
#include "velmo_vlang/parser/Parser.h"
#include "velmo_vlang/tokeniser/Tokeniser.h"

#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>

namespace
{
using namespace velmo::vlang;

// One case of the comparison, with the same computation written for both languages. The registered
// benchmarks keep pointers to elements of the table below, so the table has to live as long as the
// program does.
struct Binding
{
    // Last part of the benchmark's name, so "arithmetic" appears as VLang/preParsed/arithmetic and
    // under the two other prefixes.
    const char* name;
    const char* vlang;
    const char* javascript;
    /** Statements go through JavascriptEngine::execute, expressions through evaluate. */
    bool statements = false;
};

// Statement texts are wrapped in a block in VLang, so each run declares afresh.
const Binding bindings[] = {
    { "propertyLookup", "model.gain * 2 + model.level;", "model.gain * 2 + model.level;" },
    { "arithmetic", "(x * 3 + y / 2 - 7) % 11 + (x > y ? x : y);", "(x * 3 + y / 2 - 7) % 11 + (x > y ? x : y);" },
    { "stringBuilding", "\"Gain: \" + model.gain + \" dB (\" + name + \")\";", "\"Gain: \" + model.gain + \" dB (\" + name + \")\";" },
    { "smallLoop", "{ var s = 0; for (var i = 0; i < 10; i++) { s += i * x; } }", "var s = 0; for (var i = 0; i < 10; i++) { s += i * x; }", true },
};

// Never returns null, so callers can pass the result straight to the interpreter: a failed
// tokenisation becomes an empty token list, and a null parse result becomes an empty statement
// list.
std::shared_ptr<ASTStatementList> parse (const juce::String& text)
{
    Tokeniser tokeniser (text, true);
    auto tokens = tokeniser.tokenise();
    Parser parser (tokens.value_or (std::vector<Token> {}), true);
    auto statements = parser.parse();
    return statements != nullptr ? std::shared_ptr<ASTStatementList> (std::move (statements)) : std::make_shared<ASTStatementList>();
}

/** The host values the bindings read: model.gain, model.level, x, y and name. */
struct VLangHost
{
    // The interpreter keeps working on the environment whose address it gets here, and members are
    // initialised in declaration order, so environment has to stay declared before interpreter.
    VLangHost() : environment (true), interpreter (&environment)
    {
        // A plain value with two members stands for the model, so model.gain is a member lookup
        // here and no model node takes part. With these numbers propertyLookup gives 3.5 * 2 - 12
        // = -5, and smallLoop sums 0 to 9 times 17, which is 765.
        auto model = std::make_shared<Value> (juce::var(), false);
        model->setMember ("gain", juce::var (3.5), false);
        model->setMember ("level", juce::var (-12), false);
        environment.defineValue ("model", model);
        environment.defineVariable ("x", juce::var (17), false);
        environment.defineVariable ("y", juce::var (4.25), false);
        environment.defineVariable ("name", juce::var ("Amp"), false);
    }

    VarEnvironment environment;
    VarASTInterpreter interpreter;
};

struct JavascriptHost
{
    // Has to hold the same names and numbers as VLangHost, or the two languages would no longer
    // compute the same thing.
    JavascriptHost()
    {
        // The engine holds the object by reference count once it is registered, so there is no
        // delete here.
        auto* model = new juce::DynamicObject();
        model->setProperty ("gain", 3.5);
        model->setProperty ("level", -12);
        engine.registerNativeObject ("model", model);
        // Variables declared through execute stay in the engine's root scope, which is how the
        // later evaluate and execute calls can see x, y and name.
        engine.execute ("var x = 17; var y = 4.25; var name = \"Amp\";");
    }

    juce::JavascriptEngine engine;
};

// The text is parsed before the loop and the same tree runs in each pass, so the time is that of
// interpretation alone.
void vlangPreParsed (benchmark::State& state, const Binding* binding)
{
    VLangHost host;
    auto program = parse (binding->vlang);

    for (auto _ : state)
    {
        host.interpreter.execute (program);
        benchmark::DoNotOptimize (host.interpreter.errors.size());
    }

    // Checked after the loop, outside the timing. An expression that fails early could look fast,
    // so an error replaces the measurement.
    if (! host.interpreter.errors.empty())
        state.SkipWithError (host.interpreter.errors.front().message.toRawUTF8());
}

void vlangParsedEachTime (benchmark::State& state, const Binding* binding)
{
    VLangHost host;

    // A new tree is built from the text in each pass, which puts tokenising, parsing and the
    // tree's allocations inside the timing.
    for (auto _ : state)
        host.interpreter.execute (parse (binding->vlang));

    if (! host.interpreter.errors.empty())
        state.SkipWithError (host.interpreter.errors.front().message.toRawUTF8());
}

void javascript (benchmark::State& state, const Binding* binding)
{
    JavascriptHost host;
    juce::Result result = juce::Result::ok();

    for (auto _ : state)
    {
        // evaluate reads a single expression, so the loop case with its var and for statements has
        // to go through execute. Both calls parse the text again, and both overwrite result, so
        // the check below sees the last pass.
        if (binding->statements)
            result = host.engine.execute (binding->javascript);
        else
            benchmark::DoNotOptimize (host.engine.evaluate (binding->javascript, &result));
    }

    if (result.failed())
        state.SkipWithError (result.getErrorMessage().toRawUTF8());
}

// One property reference with arithmetic, the form of most bindings.
constexpr const char* bindingVLangText = "${gain} * 2 + 1";
constexpr const char* bindingJavascriptText = "model.gain * 2 + 1";

/** A model node with the property gain, and an interpreter in the node's environment. */
struct ModelHost
{
    ModelHost()
    {
        // Has to come before the node is created, because the interpreter below is built on the
        // node's environment.
        velmo::mvc::registerFrameworkTypes(); // as the program does at start-up: node environments
        auto& factory = *velmo::mvc::ModelFactory::getInstance();
        auto definition = factory.createDefinition (velmo::mvc::ModelKindKeys::model);
        definition->classKey = velmo::mvc::ModelKindKeys::model;
        definition->name = "vlangBenchModel.xml";
        // Added before createModel, which takes the definition as const. The default of 3.5 is the
        // value the binding reads, as nothing sets gain afterwards.
        definition->addPropertyDefinition (juce::ValueTree ("doubleProperty", { { "id", "gain" }, { "default", "3.5" } }));
        node = factory.createModel (std::shared_ptr<const velmo::mvc::ModelDefinition> (definition));
        interpreter = std::make_unique<velmo::mvc::vlang::MVCVarASTInterpreter> (node->getEnvironment());
    }

    // Declared before the interpreter so that it is destroyed after it: the interpreter works in
    // this node's environment.
    std::shared_ptr<velmo::mvc::ModelNode> node;
    std::unique_ptr<velmo::mvc::vlang::MVCVarASTInterpreter> interpreter;
};

// Reports the interpreter's own message first, as it says more than a wrong number. Otherwise the
// result has to be 3.5 * 2 + 1 = 8; these numbers are exact in binary, so comparing with != is
// sound. A reference read as 0 would give 1 and be caught.
void checkBinding (benchmark::State& state, const ModelHost& host, const std::shared_ptr<Value>& result)
{
    const auto* datum = result != nullptr ? result->getVar() : nullptr;

    if (! host.interpreter->errors.empty())
        state.SkipWithError (host.interpreter->errors.front().message.toRawUTF8());
    else if (datum == nullptr || static_cast<double> (*datum) != 8.0)
        state.SkipWithError ("the binding did not read the model");
}

void bindingPreParsed (benchmark::State& state)
{
    ModelHost host;
    // evaluate gets a raw pointer to the tree, so this owner has to outlive the loop.
    auto expression = velmo::mvc::vlang::parseExpressionFromText (bindingVLangText);
    std::shared_ptr<Value> result;

    for (auto _ : state)
    {
        result = host.interpreter->evaluate (expression.get());
        benchmark::DoNotOptimize (result.get());
    }

    checkBinding (state, host, result);
}

void bindingParsedEachTime (benchmark::State& state)
{
    ModelHost host;
    std::shared_ptr<Value> result;

    for (auto _ : state)
    {
        // The temporary tree lives until the end of the full statement, which is long enough for
        // evaluate to use the raw pointer.
        result = host.interpreter->evaluate (velmo::mvc::vlang::parseExpressionFromText (bindingVLangText).get());
        benchmark::DoNotOptimize (result.get());
    }

    checkBinding (state, host, result);
}

// The counterpart of the two binding cases reads gain from a plain DynamicObject, and evaluate
// parses the text in each pass.
void bindingJavascript (benchmark::State& state)
{
    JavascriptHost host;
    juce::Result result = juce::Result::ok();

    for (auto _ : state)
        benchmark::DoNotOptimize (host.engine.evaluate (bindingJavascriptText, &result));

    if (result.failed())
        state.SkipWithError (result.getErrorMessage().toRawUTF8());
}

// The initialiser runs during static initialisation, so the benchmarks are registered before main
// starts: three for each of the four table rows and three for the model binding, 15 in total.
const int registered = []
{
    // Has to be a reference: the address passed on below must be that of the table's element, not
    // of a loop copy that is gone when the benchmark runs.
    for (auto& binding : bindings)
    {
        benchmark::RegisterBenchmark ((juce::String ("VLang/preParsed/") + binding.name).toRawUTF8(), vlangPreParsed, &binding);
        benchmark::RegisterBenchmark ((juce::String ("VLang/parsedEachTime/") + binding.name).toRawUTF8(), vlangParsedEachTime, &binding);
        benchmark::RegisterBenchmark ((juce::String ("JavascriptEngine/") + binding.name).toRawUTF8(), javascript, &binding);
    }

    benchmark::RegisterBenchmark ("VLang/preParsed/binding", bindingPreParsed);
    benchmark::RegisterBenchmark ("VLang/parsedEachTime/binding", bindingParsedEachTime);
    benchmark::RegisterBenchmark ("JavascriptEngine/binding", bindingJavascript);
    return 0;
}();
} // namespace
