/*
 * Turns a VLang text into something a test can compare: parseProgram builds the tree, Snippet runs
 * it, and the describe functions render the resulting values as text that keeps their kinds apart.
 * checkSnippet joins these steps for table rows, taking the names to look up from the expected
 * text itself. Failures are recorded with EXPECT, so a broken text does not end the test and the
 * remaining rows still run.
 */
#pragma once

#include "velmo_vlang/eval/ErrorCheckerInterpreter.h"
#include "velmo_vlang/eval/VarASTInterpreter.h"
#include "velmo_vlang/parser/Parser.h"
#include "velmo_vlang/tokeniser/Tokeniser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace malvor::test
{
using namespace velmo::vlang;

// A failed parse fails the test but still returns a program, empty if need be, so callers can run
// the result without a null check. Ownership passes from the parser's result to the shared
// pointer.
inline std::shared_ptr<ASTStatementList> parseProgram (const juce::String& source)
{
    Tokeniser tokeniser (source, true);
    auto tokens = tokeniser.tokenise();
    EXPECT_TRUE (tokens.has_value()) << source;

    Parser parser (tokens.value_or (std::vector<Token> {}), true);
    auto statements = parser.parse();
    EXPECT_FALSE (parser.hasErrors()) << source << ": " << (parser.errors.empty() ? juce::String() : parser.errors.front().message);
    return statements != nullptr ? std::shared_ptr<ASTStatementList> (std::move (statements)) : std::make_shared<ASTStatementList>();
}

// Integers, doubles and strings get different marks because comparing the values directly would
// hide a change of kind: 5, 5i, 5d and "5" must all differ.
inline juce::String describeVar (const juce::var& v)
{
    if (v.isVoid()) return "void";
    if (v.isBool()) return static_cast<bool> (v) ? "true" : "false";
    if (v.isInt64()) return juce::String (static_cast<juce::int64> (v));
    if (v.isInt()) return juce::String (static_cast<int> (v)) + "i";
    if (v.isString()) return "\"" + v.toString() + "\"";

    if (v.isDouble())
    {
        const auto d = static_cast<double> (v);
        // NaN and the infinities are spelled out, so the expected texts do not depend on how a
        // number formatter writes them.
        if (std::isnan (d)) return "nan";
        if (std::isinf (d)) return d > 0 ? "inf" : "-inf";
        return juce::String (d) + "d";
    }

    return "other";
}

/** 5 (64-bit), 5i (32-bit), 2.5d, "text", true, void, [1, 2], <function>. */
inline juce::String describeValue (const Value& value)
{
    if (const auto* datum = value.getVar())
        return (value.isConst ? "const " : "") + describeVar (*datum);

    if (value.isFunction())
        return "<function>";

    // What remains must be a list, since std::get throws otherwise. Elements are described
    // recursively, so a list that contains itself must not be passed in.
    juce::StringArray elements;
    for (auto& element : *std::get<Value::List> (value.content))
        elements.add (element != nullptr ? describeValue (*element) : "<null>");
    return "[" + elements.joinIntoString (", ") + "]";
}

inline juce::String joinMessages (const std::vector<Diagnostic>& diagnostics)
{
    juce::StringArray parts;
    for (auto& d : diagnostics)
        parts.add (d.message);
    return parts.joinIntoString (" ; ");
}

/** One text parsed and run in its own environment that inherits the built-ins. */
struct Snippet
{
    // Without a shared environment the snippet makes its own and owns it. A shared one is only
    // pointed to, must outlive the snippet, and keeps the variables the text declares.
    explicit Snippet (const juce::String& source, VarEnvironment* sharedEnvironment = nullptr)
        : ownEnvironment (sharedEnvironment == nullptr ? std::make_unique<VarEnvironment> (true) : nullptr),
          environment (sharedEnvironment != nullptr ? sharedEnvironment : ownEnvironment.get()),
          interpreter (std::make_unique<VarASTInterpreter> (environment))
    {
        interpreter->execute (parseProgram (source));
    }

    juce::String value (const juce::String& name) const
    {
        // An unbound name gets its own text, so it cannot be mistaken for a variable that holds
        // void.
        auto found = environment->lookupValue (name);
        return found != nullptr ? describeValue (*found) : juce::String ("<unbound>");
    }

    /** "name=description" for each name, joined by " ; ". */
    juce::String values (const juce::StringArray& names) const
    {
        juce::StringArray parts;
        for (auto& name : names)
            parts.add (name + "=" + value (name));
        return parts.joinIntoString (" ; ");
    }

    juce::String errors() const { return joinMessages (interpreter->errors); }
    juce::String warnings() const { return joinMessages (interpreter->warnings); }

    // Null when the environment is shared. The member order matters: the pointer below is taken
    // from this one, and the interpreter, declared last, is destroyed first.
    std::unique_ptr<VarEnvironment> ownEnvironment;
    VarEnvironment* environment;
    std::unique_ptr<VarASTInterpreter> interpreter;
};

/** A row of a snippet table: the text, the declared names with the values expected of them
    ("x=5 ; y=\"a\""), and the error and warning messages in order. */
struct SnippetCase
{
    const char* source;
    const char* values;
    // Left empty, this demands that there are no errors; it does not skip the check.
    const char* errors = "";
    const char* warnings = "";
};

inline void checkSnippet (const SnippetCase& c)
{
    Snippet run (c.source);
    juce::StringArray names;

    // Passing the quote character keeps a semicolon inside a quoted text from splitting the entry.
    // The name is what stands before the first "=", so later equals signs belong to the value.
    for (auto& part : juce::StringArray::fromTokens (c.values, ";", "\""))
        if (part.trim().isNotEmpty())
            names.add (part.upToFirstOccurrenceOf ("=", false, false).trim());

    // Trimming and joining again puts the expected text into the exact form that values()
    // produces, so spacing around the semicolons in a table row does not matter.
    juce::StringArray expected;
    for (auto& part : juce::StringArray::fromTokens (c.values, ";", "\""))
        if (part.trim().isNotEmpty())
            expected.add (part.trim());

    EXPECT_EQ (run.values (names), expected.joinIntoString (" ; ")) << c.source;
    EXPECT_EQ (run.errors(), juce::String (c.errors)) << c.source;
    EXPECT_EQ (run.warnings(), juce::String (c.warnings)) << c.source;
}
} // namespace malvor::test
