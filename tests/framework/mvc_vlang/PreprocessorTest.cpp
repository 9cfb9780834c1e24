// What the preprocessor collects from code without running it.
#include "MvcVlangTestSupport.h"

#include "velmo_mvc/mvc/vlang/MVCASTPreprocessor.h"
#include "velmo_mvc/mvc/vlang/Parser.h"
#include "velmo_mvc/mvc/vlang/Tokeniser.h"

#include <gtest/gtest.h>

#include <set>

namespace mv = velmo::mvc::vlang;
namespace vl = velmo::vlang;

namespace
{
// A multiset makes the comparison independent of the order of collection yet keeps duplicates, so
// a property read twice must be recorded twice: "${a:p}.changed || ${a:p}.aboutToChange" gives
// "a:p" two times.
std::multiset<juce::String> pathsOf (const mv::MVCASTPreprocessor& preprocessor)
{
    std::multiset<juce::String> paths;
    for (auto* reference : preprocessor.referencedProperties)
        paths.insert (reference->path);
    return paths;
}
} // namespace

TEST (MVCPreprocessor, CollectsWhatTheCodeReads)
{
    struct Case
    {
        const char* code;
        std::multiset<juce::String> paths;
    };

    // In the if/else row the two targets a:x and a:z are left out, while the condition and both
    // right-hand sides count, although a run would take just one branch. Function bodies,
    // declarations and loop bodies are entered in the same way.
    const Case cases[] {
        { "${/main/directoryBrowser:selectedSidebarItem} == 'presets';", { "/main/directoryBrowser:selectedSidebarItem" } },
        // The target of a plain assignment is written, not read.
        { "${[1]:level} = ${[19]:level};", { "[19]:level" } },
        { "${[1]:level}[${i:x}] = 2;", {} },
        // A compound assignment reads its target.
        { "${[1]:level} += ${[19]:level};", { "[1]:level", "[19]:level" } },
        { "${a:c} ? ${a:t} : ${a:f};", { "a:c", "a:t", "a:f" } },
        { "if (${a:c}) ${a:x} = ${a:y}; else ${a:z} = ${a:w};", { "a:c", "a:y", "a:w" } },
        { "max(${a:p}, -${a:q}) + [${a:r}][${a:s}];", { "a:p", "a:q", "a:r", "a:s" } },
        { "${a:p}.changed || ${a:p}.aboutToChange;", { "a:p", "a:p" } },
        { "var f() { return ${a:inFunction}; } var v = ${a:declared}; for (var i = 0; i < ${a:n}; i++) { x = ${a:body}; }",
          { "a:inFunction", "a:declared", "a:n", "a:body" } },
        { "", {} },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.code);
        auto statements = malvor::test::parseMvcCode (c.code);
        // The results are kept in the preprocessor itself, so each case gets a new one and starts
        // with empty sets.
        mv::MVCASTPreprocessor preprocessor;
        preprocessor.walk (*statements);
        EXPECT_EQ (pathsOf (preprocessor), c.paths);
        // Neither collect flag is set here, so both sets must stay empty even for code full of
        // plain names such as x, v and i.
        EXPECT_TRUE (preprocessor.memberAccesses.empty());
        EXPECT_TRUE (preprocessor.identifiers.empty());
    }
}

TEST (MVCPreprocessor, MemberAccessesAndIdentifiersOnRequest)
{
    auto expression = mv::parseExpressionFromText ("topbarView.bottom + 4");
    ASSERT_NE (expression, nullptr);

    mv::MVCASTPreprocessor preprocessor;
    preprocessor.collectMemberAccesses = true;
    preprocessor.collectIdentifiers = true;
    preprocessor.walk (expression.get());

    ASSERT_EQ (preprocessor.memberAccesses.size(), 1u);
    EXPECT_EQ ((*preprocessor.memberAccesses.begin())->member.toString(), "bottom");
    // The member name "bottom" is not an identifier of its own; just the object in front of the
    // dot is.
    ASSERT_EQ (preprocessor.identifiers.size(), 1u);
    EXPECT_EQ ((*preprocessor.identifiers.begin())->name.toString(), "topbarView");
}
