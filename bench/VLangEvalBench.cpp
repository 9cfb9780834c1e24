// Evaluation of typical binding expressions by the VLang interpreter, against the same
// expressions in JUCE's JavascriptEngine. The JavaScript engine parses its text on every
// call, so VLang is measured both ways: evaluating a tree parsed once, and parsing each time.

#include "velmo_vlang/eval/VarASTInterpreter.h"
#include "velmo_vlang/parser/Parser.h"
#include "velmo_vlang/tokeniser/Tokeniser.h"

#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>

namespace
{
using namespace velmo::vlang;

struct Binding
{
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
    VLangHost() : environment (true), interpreter (&environment)
    {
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
    JavascriptHost()
    {
        auto* model = new juce::DynamicObject();
        model->setProperty ("gain", 3.5);
        model->setProperty ("level", -12);
        engine.registerNativeObject ("model", model);
        engine.execute ("var x = 17; var y = 4.25; var name = \"Amp\";");
    }

    juce::JavascriptEngine engine;
};

void vlangPreParsed (benchmark::State& state, const Binding* binding)
{
    VLangHost host;
    auto program = parse (binding->vlang);

    for (auto _ : state)
    {
        host.interpreter.execute (program);
        benchmark::DoNotOptimize (host.interpreter.errors.size());
    }

    if (! host.interpreter.errors.empty())
        state.SkipWithError (host.interpreter.errors.front().message.toRawUTF8());
}

void vlangParsedEachTime (benchmark::State& state, const Binding* binding)
{
    VLangHost host;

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
        if (binding->statements)
            result = host.engine.execute (binding->javascript);
        else
            benchmark::DoNotOptimize (host.engine.evaluate (binding->javascript, &result));
    }

    if (result.failed())
        state.SkipWithError (result.getErrorMessage().toRawUTF8());
}

const int registered = []
{
    for (auto& binding : bindings)
    {
        benchmark::RegisterBenchmark ((juce::String ("VLang/preParsed/") + binding.name).toRawUTF8(), vlangPreParsed, &binding);
        benchmark::RegisterBenchmark ((juce::String ("VLang/parsedEachTime/") + binding.name).toRawUTF8(), vlangParsedEachTime, &binding);
        benchmark::RegisterBenchmark ((juce::String ("JavascriptEngine/") + binding.name).toRawUTF8(), javascript, &binding);
    }
    return 0;
}();
} // namespace
