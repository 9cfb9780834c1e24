// The generated indexes: keys, hashes, trailing zero byte, and the generator's
// refusal of colliding names.
#include "Product/Resources/ApplicationResources.h"
#include "support/TestSupport.h"
#include "velmo_core/data/NamedResourceFunction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
// Recomputes the hash that the tests below reason about. Each step multiplies by 31 and adds the
// character as a signed value, in unsigned arithmetic so that a long key wraps instead of
// overflowing a signed integer. "Aa" gives 65 * 31 + 97 = 2112 and "BB" gives 66 * 31 + 66 = 2112,
// the collision used further down.
std::int32_t keyHash (const char* key)
{
    std::uint32_t h = 0;
    for (auto* p = key; *p != 0; ++p)
        h = h * 31u + (std::uint32_t) (std::int32_t) (signed char) *p;
    return (std::int32_t) h;
}

TEST (ResourceIndex, NullAndEmptyKeysGiveNothing)
{
    for (auto index : { &velmo::malvor::getApplicationResource, &velmo::data::getFontResource })
    {
        // The size starts at a value no miss may leave behind, so the zero checked below can only
        // come from the index. It is set again before the empty key for the same reason.
        int size = 99;
        EXPECT_EQ (index (nullptr, size), nullptr);
        EXPECT_EQ (size, 0);
        size = 99;
        EXPECT_EQ (index ("", size), nullptr);
        EXPECT_EQ (size, 0);
    }
}

TEST (ResourceIndex, TextResourceHasItsBytesAndATrailingZero)
{
    int size = 0;
    const auto* data = velmo::malvor::getApplicationResource ("factory_content_version_txt", size);
    ASSERT_NE (data, nullptr);
    ASSERT_EQ (size, 5);
    EXPECT_EQ (std::string (data, (size_t) size), "4.2.0");
    // The size counts the five characters alone. The zero byte lies just past it, which is why
    // reading at data[size] is within the stored bytes.
    EXPECT_EQ (data[size], 0);

    data = velmo::malvor::getApplicationResource ("configuration_xml", size);
    ASSERT_NE (data, nullptr);
    EXPECT_EQ (std::string (data, 5), "<?xml");
    // The two lengths agree only if no zero byte occurs inside the document and one follows
    // directly after it.
    EXPECT_EQ (std::strlen (data), (size_t) size) << "readable in place as a null-terminated text";
}

TEST (ResourceIndex, OnlyExactKeysOfTheRightIndexAreFound)
{
    int size = 0;
    EXPECT_EQ (velmo::malvor::getApplicationResource ("factory_content_version.txt", size), nullptr) << "a file name is not a key";
    EXPECT_EQ (velmo::malvor::getApplicationResource ("Factory_content_version_txt", size), nullptr);
    EXPECT_EQ (size, 0);

    EXPECT_NE (velmo::data::getFontResource ("IBMPlexSansMedium_ttf", size), nullptr);
    EXPECT_GT (size, 100000);
    // The key exists, but in the other index: neither function answers for the other's entries.
    EXPECT_EQ (velmo::malvor::getApplicationResource ("IBMPlexSansMedium_ttf", size), nullptr);
    EXPECT_NE (velmo::malvor::getApplicationResource ("velmo_releasestage_rc_png", size), nullptr);
    EXPECT_EQ (velmo::data::getFontResource ("velmo_releasestage_rc_png", size), nullptr);
}

TEST (ResourceIndex, KeySharingAHashWithAnEntryIsNotThatEntry)
{
    // "fa" -> "gB" keeps the hash: ('f' + 1) * 31 + ('a' - 31) == 'f' * 31 + 'a'.
    const char* real = "factory_content_version_txt";
    const char* impostor = "gBctory_content_version_txt";
    // Without equal hashes the lookup below would miss for an ordinary reason and prove nothing.
    // Here 'f' * 31 + 'a' is 102 * 31 + 97 = 3259 and 'g' * 31 + 'B' is 103 * 31 + 66 = 3259, and
    // the rest of both keys is the same.
    ASSERT_EQ (keyHash (real), keyHash (impostor));

    int size = 42;
    EXPECT_EQ (velmo::malvor::getApplicationResource (impostor, size), nullptr);
    EXPECT_EQ (size, 0);
    EXPECT_NE (velmo::malvor::getApplicationResource (real, size), nullptr);
}

TEST (ResourceIndex, BytesAboveSevenBitsHashAsNegativeValues)
{
    // 0xC3 is 195 unsigned and 195 - 256 = -61 as a signed char. Hashing it as 195 would give
    // another value for the same key.
    EXPECT_EQ (keyHash ("\xC3"), -61);
    int size = 0;
    EXPECT_EQ (velmo::malvor::getApplicationResource ("\xC3\xA9", size), nullptr);
}

// ---------------------------------------------------------------------------
struct GeneratorRun
{
    bool started = false;
    // Stays -1 when the tool could not be started, so read it only after checking started.
    int exitCode = -1;
    juce::String output;
};

// Writes one small file for each name, lists them in a manifest as name, tab and path, then runs
// the generator on it and collects its output and exit code.
GeneratorRun runGenerator (const juce::File& folder, const juce::StringArray& names)
{
    juce::String manifest;
    for (const auto& name : names)
    {
        // The manifest's length so far names the subfolder. It grows with each entry, so no two
        // files share a folder: the first goes to src/0.
        const auto file = folder.getChildFile ("src").getChildFile (juce::String (manifest.length())).getChildFile (name);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("content of " + name);
        manifest << name << "\t" << file.getFullPathName() << "\n";
    }
    // The last argument asks for plain line feeds, where JUCE would otherwise write a carriage
    // return before each.
    folder.getChildFile ("manifest.txt").replaceWithText (manifest, false, false, "\n");

    // The tool is looked up relative to the test program: a program in build/tests expects it in
    // build/tools.
    const auto tool = juce::File::getSpecialLocation (juce::File::hostApplicationPath)
                          .getParentDirectory().getSiblingFile ("tools").getChildFile ("malvor_resource_generator");
    juce::ChildProcess process;
    GeneratorRun run;
    run.started = process.start (juce::StringArray { tool.getFullPathName(), "--manifest", folder.getChildFile ("manifest.txt").getFullPathName(),
                                                     "--output", folder.getChildFile ("out").getFullPathName(),
                                                     "--namespace", "test", "--function", "lookup" });
    if (run.started)
    {
        // Reading comes before waiting: a child that fills the pipe while nobody reads would block
        // and never finish.
        run.output = process.readAllProcessOutput();
        process.waitForProcessToFinish (10000);
        run.exitCode = (int) process.getExitCode();
    }
    return run;
}

TEST (ResourceGenerator, RefusesNamesWithTheSameKeyOrHash)
{
    struct Case
    {
        juce::StringArray names;
        const char* message;
    };
    // The first pair differs as file names but both become the key a_b_txt. The second pair keeps
    // two distinct keys that share one hash.
    const Case cases[] = {
        { { "a b.txt", "a.b.txt" }, "duplicate resource key a_b_txt" },
        { { "Aa", "BB" }, "share the hash" }, // the classic collision of this hash
    };
    for (const auto& c : cases)
    {
        malvor::test::TemporaryFolder folder;
        const auto run = runGenerator (folder.get(), c.names);
        ASSERT_TRUE (run.started);
        EXPECT_NE (run.exitCode, 0) << c.message;
        EXPECT_TRUE (run.output.contains (c.message)) << run.output;
    }
}

TEST (ResourceGenerator, WritesOneSourcePerResourceAndTheIndex)
{
    malvor::test::TemporaryFolder folder;
    const auto run = runGenerator (folder.get(), { "1.svg", "main View.xml" });
    ASSERT_TRUE (run.started);
    EXPECT_EQ (run.exitCode, 0) << run.output;
    const auto index = folder.getChildFile ("out/index.cpp").loadFileAsString();
    // The escaped quotes are part of the search, so the whole key must stand in the index as a
    // string literal. The leading underscore comes from the digit that starts "1.svg".
    EXPECT_TRUE (index.contains ("\"_1_svg\""));
    EXPECT_TRUE (index.contains ("\"main_View_xml\""));
    EXPECT_TRUE (folder.getChildFile ("out/data_0.cpp").existsAsFile());
    EXPECT_TRUE (folder.getChildFile ("out/data_1.cpp").existsAsFile());
}
} // namespace
