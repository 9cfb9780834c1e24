/*
 * Checks small helpers by feeding them tables of inputs with the results they must give. Most of
 * the cases sit at limits: a 16-byte name, tap gaps of 10 and 2000 ms, 64 levels of JSON nesting.
 * Helpers defined between the tests record tempo callbacks and build tokens, so that the tests can
 * state just the input and the outcome. The tests share no state, but within a tap or token test
 * the order of steps matters, because the estimator and the token carry values over from one call
 * to the next.
 */
#include "velmo_core/utils/JsonReader.h"
#include "velmo_core/utils/JsonWebToken.h"
#include "velmo_core/utils/LazyFunction.h"
#include "velmo_core/utils/TapTempoEstimator.h"
#include "app/core/UniqueName.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <optional>

using velmo::malvor::makeUniqueName;
using velmo::malvor::nextNumberedName;

TEST (LazyFunction, EmptyUntilATargetIsSetAndCopiesAreIndependent)
{
    velmo::LazyFunction<int (int)> f;
    EXPECT_FALSE (f);
    // Calling an empty LazyFunction throws the same exception as calling an empty std::function.
    EXPECT_THROW (f (1), std::bad_function_call);
    f = [] (int x) { return x + 1; };
    ASSERT_TRUE (f);
    EXPECT_EQ (f (1), 2);

    auto copy = f;
    f = [] (int x) { return x * 10; };
    EXPECT_EQ (copy (1), 2) << "a copy keeps the target it was made with";
    EXPECT_EQ (f (1), 10);

    // An empty target, of whatever kind, leaves it empty.
    f = std::function<int (int)>();
    EXPECT_FALSE (f);
    // A null function pointer is a target of a different type from the empty std::function above,
    // and has to be recognised as empty too.
    copy = static_cast<int (*) (int)> (nullptr);
    EXPECT_FALSE (copy);
    copy = f;
    EXPECT_FALSE (copy);
}

TEST (UniqueName, NextNumberedNameCases)
{
    // A number at the end goes up by one. Without one, a single word gets " 1" and is not
    // shortened, while several words get " 2". Otherwise the text is cut so that the result fits
    // 16 bytes: "Backing Tracks 10" would be 17, so the "s" goes. A last word that starts with
    // digits counts by those digits, as in "12abc".
    const std::pair<const char*, const char*> cases[] = {
        { "Folder", "Folder 1" },
        { "Folder 1", "Folder 2" },
        { "Folder 9", "Folder 10" },
        { "My Presets", "My Presets 2" },
        { "Backing Tracks 9", "Backing Track 10" },
        { "Abcdefghijklmn 9", "Abcdefghijklm 10" },
        { "Folder 12abc", "Folder 13" },
        { "Folder  3", "Folder  4" },          // the empty word in between stays
        { "Folder 99999999999999999999", "Folder 9999999 2" }, // out of range: not a number
        { "Averyveryverylongword", "Averyveryverylongword 1" },
        { "A quite long folder name", "A quite long f 2" },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ (nextNumberedName (input), expected) << input;
    // Only a non-empty result is required here, not a particular name.
    EXPECT_FALSE (nextNumberedName ("").empty());
}

TEST (UniqueName, ACutNameEndsOnACharacterBoundary)
{
    // A cut at byte 14 would split an "ö" at bytes 13 and 14, or a "€" at 12 to 14.
    const std::pair<const char*, const char*> cases[] = {
        { "Wonderful Setlist Name", "Wonderful Setl 2" },
        { "Wonderful Setl\xc3\xb6st Name", "Wonderful Setl 2" },
        { "Wonderful Set\xc3\xb6st Name", "Wonderful Set 2" },
        { "Wonderful Se\xe2\x82\xac\xe2\x82\xac Name", "Wonderful Se 2" },
    };
    for (const auto& [input, expected] : cases)
    {
        const auto next = nextNumberedName (input);
        EXPECT_EQ (next, expected) << input;
        // A character cut in half would make the string invalid UTF-8.
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (next.c_str(), (int) next.size())) << input;
        EXPECT_LE (next.size(), 16u);
    }
}

TEST (UniqueName, TheSetlistProposalNumbersTheLastFolderOn)
{
    struct Case
    {
        std::vector<std::string> folders;
        const char* expected;
    };
    // The last folder in the list supplies the base, not the one with the highest number. In the
    // second case "Setlist 3" leads to "Setlist 4", which is taken, so the count goes on to 5.
    const Case cases[] = {
        { { "My Presets", "Live", "Setlist 3" }, "Setlist 4" },
        { { "My Presets", "Setlist 4", "Setlist 3" }, "Setlist 5" },
        { { "My Presets", "Rock" }, "Rock 1" },
        { { "My Presets" }, "My Presets 2" },
        { { "My Presets", "Setlist 9" }, "Setlist 10" },
        { { "My Presets", "Wonderful Setlist Name" }, "Wonderful Setl 2" },
        { { "My Presets", "" }, "My Presets 2" }, // an empty last name numbers the default
        { {}, "My Presets 2" },
    };
    // The empty second argument means that no name is given, so the proposal comes from the
    // folders.
    for (const auto& c : cases)
        EXPECT_EQ (makeUniqueName (c.folders, {}, 0, false, "My Presets", false), c.expected) << c.expected;
}

TEST (UniqueName, SkipsTakenNamesAndPicksTheDefault)
{
    EXPECT_EQ (makeUniqueName ({ "Folder 1", "Folder 2" }, "", 0, false, "Parent", false), "Folder 3");
    // A given name is used instead of the last folder: "Folder" leads to "Folder 1", which is
    // taken, and so to "Folder 2".
    EXPECT_EQ (makeUniqueName ({ "Folder", "Folder 1" }, "Folder", 0, false, "Parent", false), "Folder 2");
    // The given name is numbered even though the folder list is empty, and it wins over the
    // default for the file type.
    EXPECT_EQ (makeUniqueName ({}, "Solo", 2, true, "Parent", false), "Solo 1");

    struct Case { int fileType; bool library, plugin; const char* expected; };
    // For types 1 and 2 the library flag decides between the "My ..." default and the parent's
    // name. For type 0 the parent's name is expected in the row with the plugin flag set. The
    // endings follow the word count: "Parent" gets 1, the two-word defaults get 2.
    const Case defaults[] = { { 0, false, false, "My Presets 2" }, { 0, true, true, "Parent 1" },
                              { 1, true, false, "My IRs 2" },      { 1, false, false, "Parent 1" },
                              { 2, true, false, "My Captures 2" }, { 2, false, false, "Parent 1" } };
    for (const auto& c : defaults)
        EXPECT_EQ (makeUniqueName ({}, "", c.fileType, c.library, "Parent", c.plugin), c.expected) << c.fileType;
}

//==============================================================================
namespace
{
struct TapRecorder
{
    // The callback captures this, so a recorder must stay where it was built and not be copied.
    TapRecorder() { estimator.onTempo = [this] (double bpm) { tempi.push_back (bpm); }; }
    std::optional<double> tapAt (juce::int64 ms)
    {
        const auto before = tempi.size();
        estimator.tap (ms);
        // Relies on onTempo being called from within tap(): a longer vector means that this tap
        // gave a tempo.
        return tempi.size() > before ? std::optional<double> (tempi.back()) : std::nullopt;
    }
    velmo::TapTempoEstimator estimator;
    std::vector<double> tempi;
};
} // namespace

TEST (TapTempo, SeriesStartsAndRestarts)
{
    TapRecorder r;
    EXPECT_FALSE (r.tapAt (0));
    // 60000 / 500 ms = 120 bpm. value_or (0) turns a missing tempo into a failed comparison
    // instead of an exception.
    EXPECT_DOUBLE_EQ (r.tapAt (500).value_or (0), 120.0);
    EXPECT_NEAR (r.tapAt (1000).value_or (0), 120.0, 1e-4);

    EXPECT_FALSE (r.tapAt (3500)); // 2500 ms pause: a new series
    // The tap that ends a series is also the first of the next one, hence 1 and not 0. A single
    // tap has no interval yet, so the mean is 0.
    EXPECT_EQ (r.estimator.getNumTaps(), 1u);
    EXPECT_EQ (r.estimator.getMeanInterval(), 0.0);
    EXPECT_TRUE (r.tapAt (4000));
    EXPECT_FALSE (r.tapAt (4005)); // within 10 ms: a new series too
    EXPECT_EQ (r.estimator.getNumTaps(), 1u);

    TapRecorder edges; // 10 and 2000 ms are still inside the range
    edges.tapAt (0);
    // 60000 / 2000 ms = 30 bpm; the next tap comes exactly 10 ms later and still counts.
    EXPECT_DOUBLE_EQ (edges.tapAt (2000).value_or (0), 30.0);
    EXPECT_TRUE (edges.tapAt (2010));
}

TEST (TapTempo, AtMostTenTapsCountAndOutliersWeighLess)
{
    TapRecorder r;
    for (int i = 0; i < 10; ++i)
        r.tapAt (i * 500);
    EXPECT_EQ (r.estimator.getNumTaps(), 10u);
    EXPECT_NEAR (r.tempi.back(), 120.0, 1e-4);
    // The eleventh tap, 500 ms after the one at 4500.
    r.tapAt (5000);
    EXPECT_EQ (r.estimator.getNumTaps(), 10u); // the oldest was dropped
    EXPECT_NEAR (r.tempi.back(), 120.0, 1e-4);

    // One late tap barely moves a steady estimate.
    const auto tempo = r.tapAt (5000 + 600);
    ASSERT_TRUE (tempo);
    // The ten taps kept give eight intervals of 500 ms and one of 600. Their plain mean of about
    // 511 ms would be 117.4 bpm, outside this tolerance, so the late interval has to weigh less.
    EXPECT_NEAR (*tempo, 120.0, 0.5);
    // The outlier still shows in the variance although the tempo hardly moves.
    EXPECT_GT (r.estimator.getVariance(), 1000.0);
}

TEST (TapTempo, MeanThatIsNotAboveZeroGivesNoTempo)
{
    // NaN compares false with everything, so a check for "mean <= 0" would let it through; the
    // mean has to be tested for being above zero.
    const std::pair<double, std::optional<double>> cases[] = {
        { 500.0, 120.0 }, { 1000.0, 60.0 }, { 0.0, std::nullopt }, { -20.0, std::nullopt },
        { std::nan (""), std::nullopt }, { -std::numeric_limits<double>::infinity(), std::nullopt },
    };
    for (const auto& [mean, expected] : cases)
        EXPECT_EQ (velmo::tempoFromMeanInterval (mean), expected) << mean;
}

//==============================================================================
namespace
{
std::string base64url (const std::string& json)
{
    auto text = juce::Base64::toBase64 (json.data(), json.size()).toStdString();
    // Base64url differs from the standard alphabet in two characters, "-" for "+" and "_" for "/",
    // and here it also drops the "=" padding.
    for (auto& c : text)
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    while (! text.empty() && text.back() == '=')
        text.pop_back();
    return text;
}

juce::String tokenWithPayload (const std::string& json)
{
    // The third part is the same for every payload, so these tests cover a token's form and
    // claims, not its signature.
    return juce::String (base64url (R"({"alg":"HS256","typ":"JWT"})") + "." + base64url (json) + ".c2ln");
}
} // namespace

TEST (Base64, BothAlphabetsAndStopAtForeignCharacters)
{
    // Missing padding is accepted: seven characters carry 42 bits, which is five whole bytes. In
    // "aGV!sbG8" the three characters before the "!" carry 18 bits, so two bytes come out and the
    // last two bits are dropped.
    const std::pair<const char*, std::string> cases[] = {
        { "aGVsbG8=", "hello" },
        { "aGVsbG8", "hello" },
        { "-_-_", "\xfb\xff\xbf" }, // url-safe alphabet
        { "+/+/", "\xfb\xff\xbf" },
        { "aGV!sbG8", "he" },       // stops at "!"
        { "", "" },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ (velmo::decodeBase64 (input), expected) << input;
}

TEST (JsonWebToken, ValidityAndExpiry)
{
    // A payload whose base64url form holds "-" and "_": "?>" and "??" encode to them.
    const std::string payload = R"({"exp":2000000000,"n":"?>??~~"})";
    // Guards the test data: without either character the payload would not exercise the url-safe
    // alphabet.
    ASSERT_NE (base64url (payload).find_first_of ("-_"), std::string::npos);
    velmo::JsonWebToken token (tokenWithPayload (payload));
    EXPECT_TRUE (token.isValid());
    EXPECT_FALSE (token.isEmpty());
    // The claim is in seconds and getExpiry() in milliseconds, a factor of 1000.
    EXPECT_EQ (token.getExpiry(), 2000000000000LL);
    EXPECT_EQ (token.payload["n"].toString(), "?>??~~");
    EXPECT_GT (token.getTimeUntilExpiry().inSeconds(), 0.0);

    velmo::JsonWebToken noExpiry (tokenWithPayload (R"({"sub":"x"})"));
    EXPECT_TRUE (noExpiry.isValid());
    // A token without the claim is still valid. Its expiry of 0 is the start of 1970, which makes
    // the remaining time negative.
    EXPECT_EQ (noExpiry.getExpiry(), 0);
    EXPECT_LT (noExpiry.getTimeUntilExpiry().inSeconds(), 0.0);

    // 1e300 does not fit a 64-bit integer; the expiry must still come out positive.
    velmo::JsonWebToken huge (tokenWithPayload (R"({"exp":1e300})"));
    EXPECT_TRUE (huge.isValid());
    EXPECT_GT (huge.getExpiry(), 0);

    // Malformed tokens leave the expiry of the last good parse.
    for (const auto* bad : { "a.b", "a.b.c.d", "x.bm90IGpzb24.y", "x.eyJhIjo.y" })
    {
        // The first two have two and four parts instead of three. The last two have three parts,
        // so they must fail on the payload.
        token.parse (bad);
        EXPECT_FALSE (token.isValid()) << bad;
        EXPECT_EQ (token.getExpiry(), 2000000000000LL) << bad;
    }

    token.parse ("");
    EXPECT_TRUE (token.isEmpty());
    token.clear();
    EXPECT_TRUE (token.isEmpty());
    EXPECT_EQ (token.getExpiry(), 0);
    EXPECT_TRUE (token.payload.isVoid());
}

TEST (JsonReader, NestingIsCountedOutsideStringsAndTooDeepADocumentIsRefusedUnparsed)
{
    // Opens and closes the given number of levels: two levels of brackets give "[[]]". With the
    // object opener the innermost value is missing, so the callers replace the one place where
    // "{"k":}" occurs with "{"k":1}" to get valid JSON.
    const auto nested = [] (int levels, const char* open, const char* close)
    { return juce::String::repeatedString (open, levels) + juce::String::repeatedString (close, levels); };
    struct Case
    {
        juce::String text;
        int depth;
    };
    // In the second case the object, the array, the inner object and the empty array make 4. Text
    // with 100000 levels gives 65, one past the limit, which is enough to refuse it.
    const Case cases[] = {
        { "1", 0 },
        { R"({"a":[1,{"b":[]}]})", 4 },
        { R"(["[[[[", "\"[[", "\\"])", 1 }, // brackets and escaped quotes inside strings
        { nested (64, "[", "]"), 64 },
        { nested (64, "{\"k\":", "}").replace ("{\"k\":}", "{\"k\":1}"), 64 },
        { nested (65, "[", "]"), 65 },
        { nested (100000, "[", "]"), 65 }, // counting stops past the limit
        { "]]]][", 1 },                     // malformed: never below zero
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text.substring (0, 40));
        EXPECT_EQ (velmo::JsonReader::depthOf (c.text), c.depth);
    }

    juce::var parsed;
    // 64 levels is the deepest document accepted.
    EXPECT_TRUE (velmo::JsonReader::parse (nested (64, "[", "]"), parsed).wasOk());
    EXPECT_TRUE (parsed.isArray());

    // 100,000 levels in 200 KB: JUCE's parser alone would overflow the stack.
    parsed = 5;
    const auto refused = velmo::JsonReader::parse (nested (100000, "[", "]"), parsed);
    EXPECT_TRUE (refused.failed());
    EXPECT_TRUE (refused.getErrorMessage().contains ("deeper than 64")) << refused.getErrorMessage();
    // The 5 stored beforehand is gone, so a caller cannot mistake an old value for the result.
    EXPECT_TRUE (parsed.isVoid());
    EXPECT_TRUE (velmo::JsonReader::parse (nested (65, "{\"k\":", "}").replace ("{\"k\":}", "{\"k\":1}")).isVoid());
    EXPECT_TRUE (velmo::JsonReader::parse (juce::String ("{\"a\":")).isVoid()) << "malformed";

    const auto file = juce::File::createTempFile (".json");
    ASSERT_TRUE (file.replaceWithText (nested (70000, "[", "]")));
    // This overload returns just a value: too deep, malformed and missing all come back as void
    // and cannot be told apart.
    EXPECT_TRUE (velmo::JsonReader::parse (file).isVoid());
    ASSERT_TRUE (file.replaceWithText (R"({"ok":true})"));
    EXPECT_TRUE ((bool) velmo::JsonReader::parse (file)["ok"]);
    file.deleteFile();
    EXPECT_TRUE (velmo::JsonReader::parse (file).isVoid()) << "missing";
}
