// The capture filter on its own: when it restricts anything, what a factory folder's kind keeps
// of it, the summary lines it writes, and which captures pass it.
#include "CapturesFixture.h"

#include "app/ui/modelBrowser/SearchCaptureFilter.h"

using namespace malvor::test;

namespace
{
using Filter = velmo::malvor::common::SearchCaptureFilter;

class SearchCaptureFilters : public CapturesFixture
{
protected:
    Filter make() const { return Filter (main.get()); }

    /** The set flags by name, in declaration order. */
    static juce::String flags (const Filter& f)
    {
        juce::StringArray set;
        // The names are this test's own, not those of the summary lines. A flag missing from this
        // table is never reported, so a new one in the filter has to be added here too.
        const std::pair<bool, const char*> all[] { { f.amp, "amp" },         { f.combo, "combo" },   { f.ampCab, "ampCab" },
                                                   { f.cab, "cab" },         { f.pedal, "pedal" },   { f.fuzz, "fuzz" },
                                                   { f.compressor, "comp" }, { f.overdrive, "od" }, { f.defaultType, "default" },
                                                   { f.guitar, "guitar" },   { f.bass, "bass" },     { f.synth, "synth" },
                                                   { f.vocal, "vocal" },     { f.other, "other" } };
        for (const auto& [on, name] : all)
            if (on)
                set.add (name);
        return set.joinIntoString (",");
    }
};
} // namespace

TEST_F (SearchCaptureFilters, ANewFilterRestrictsNothingUntilTheTimeFilterIsSet)
{
    filter->set ("timeFilter", juce::String ("none"));
    auto fresh = make();
    EXPECT_FALSE (fresh.isActive());
    EXPECT_FALSE (fresh.hasVersionFilter());
    // Set after fresh was made: the time filter is read from the model when asked, not stored when
    // the filter is built.
    filter->set ("timeFilter", juce::String ("week"));
    EXPECT_TRUE (fresh.hasTimeFilter());
    EXPECT_TRUE (fresh.isActive());
    // Without this reset the time filter would make every filter below active, whatever its setter
    // does.
    filter->set ("timeFilter", juce::String ("none"));

    // Each criterion alone makes it active.
    const std::function<void (Filter&)> setters[] { [] (Filter& f) { f.version = 2; }, [] (Filter& f) { f.text = "me"; },
                                                    [] (Filter& f) { f.cab = true; }, [] (Filter& f) { f.vocal = true; } };
    for (const auto& set : setters)
    {
        // A new filter for each setter, since a criterion set earlier would keep it active.
        auto one = make();
        set (one);
        EXPECT_TRUE (one.isActive());
    }
    EXPECT_FALSE (Filter (nullptr).hasTimeFilter()) << "no main model, no time filter";
}

TEST_F (SearchCaptureFilters, AFactoryFolderKeepsOnlyTheTypesItCanHold)
{
    // Kind 0 leaves these criteria as they are. Kind 1 drops fuzz, compressor and overdrive, kind
    // 2 drops pedal, and both clear the version and the text.
    const struct
    {
        int kind;
        const char* kept;
        bool keepsVersionAndText;
    } cases[] {
        { 0, "amp,pedal,fuzz,comp,od,guitar", true },
        { 1, "amp,pedal,guitar", false },
        { 2, "amp,fuzz,comp,od,guitar", false },
        { 3, "", false },
    };
    for (const auto& c : cases)
    {
        auto f = make();
        f.version = 1;
        f.text = "me";
        // Only six flags are set, so the table says nothing about the others, such as cab or bass.
        f.amp = f.pedal = f.fuzz = f.compressor = f.overdrive = f.guitar = true;
        f.applyCategoryKind (c.kind);
        EXPECT_EQ (flags (f), c.kept) << c.kind;
        // Two checks, because version and text must stay or go together: if only the text were
        // cleared for kind 1, this one would still pass, but the next would fail.
        EXPECT_EQ (f.version == 1 && f.text == "me", c.keepsVersionAndText) << c.kind;
        EXPECT_EQ (f.version == 0 && f.text.isEmpty(), ! c.keepsVersionAndText) << c.kind;
    }
}

TEST_F (SearchCaptureFilters, TheSummaryLinesNameTheCriteriaInTheirOrder)
{
    // One criterion gives the singular heading, two or more the plural. The names follow a fixed
    // order of the summary's own: Compressor is written before Fuzz, although flags() lists fuzz
    // first.
    const struct
    {
        std::function<void (Filter&)> set;
        const char* version;
        const char* instruments;
        const char* types;
    } cases[] {
        { [] (Filter& f) { f.ampCab = true; f.version = 1; f.bass = true; }, "Version 1 Captures\n", "Preferred Instrument: Bass\n",
          "Type of Capture: Amp + Cab\n" },
        { [] (Filter& f) { f.ampCab = f.cab = true; f.version = 2; f.other = f.guitar = true; }, "Version 2 Captures\n",
          "Preferred Instruments: Guitar, Other\n", "Types of Captures: Amp + Cab, Cab\n" },
        { [] (Filter& f) {
              f.amp = f.combo = f.ampCab = f.cab = f.pedal = f.fuzz = f.compressor = f.overdrive = f.defaultType = true;
              f.guitar = f.bass = f.synth = f.vocal = f.other = true;
              f.version = 3;
          },
          "", "Preferred Instruments: Guitar, Bass, Synth, Vocal, Other\n",
          "Types of Captures: Amp, Combo Amp, Amp + Cab, Cab, Pedal, Compressor, Fuzz, Overdrive, Default\n" },
    };
    for (const auto& c : cases)
    {
        auto f = make();
        c.set (f);
        // The functions append to the text they are given, so each gets its own and can be
        // compared alone.
        juce::String version, instruments, types;
        f.appendVersionDescription (version);
        f.appendInstrumentDescription (instruments);
        f.appendTypeDescription (types);
        EXPECT_EQ (version, c.version);
        EXPECT_EQ (instruments, c.instruments);
        EXPECT_EQ (types, c.types);
    }

    // The time line comes last, with no line break.
    const struct
    {
        const char* value;
        const char* line;
    } times[] { { "today", "Time added: Today" }, { "week", "Time added: This past week" }, { "month", "Time added: This past month" },
                { "year", "Time added: This past year" } };
    for (const auto& t : times)
    {
        // The line is taken from the node passed in, which is why the function is called without a
        // Filter object.
        filter->set ("timeFilter", juce::String (t.value));
        juce::String line;
        Filter::appendTimeDescription (filter.get(), line);
        EXPECT_EQ (line, t.line);
    }
}

TEST_F (SearchCaptureFilters, ACaptureFailsAtTheFirstCriterionThatExcludesIt)
{
    auto f = make();
    // One type is enough to shut out the others. The stored value AmpCab is compared exactly, so
    // neither the summary's wording, Amp + Cab, nor a different case passes.
    f.ampCab = true;
    const struct
    {
        const char* type;
        bool passes;
    } types[] { { "AmpCab", true }, { "Amp + Cab", false }, { "ampcab", false }, { "Cab", false } };
    for (const auto& t : types)
        EXPECT_EQ (f.matches ({ 0, t.type, {}, {} }), t.passes) << t.type; // version, type, author, instrument

    // Every field of a capture is read, missing ones as 0 or empty: a capture without a type
    // or a version fails a filter on it.
    auto bare = capture (localRoot, "Bare");
    const auto info = Filter::makeCaptureInfo (bare.get());
    EXPECT_FALSE (f.matches (info));
    auto versioned = make();
    versioned.version = 2;
    EXPECT_FALSE (versioned.matches (info));
    // A criterion that is not set is skipped rather than compared, so the missing type and version
    // exclude nothing here.
    EXPECT_TRUE (make().matches (info));

    // Type and instrument stay unset, so Cab and Bass do not matter. All criteria that are set
    // must hold: the last capture has the right author, and its version 2 alone excludes it.
    auto own = make();
    own.text = "me";
    own.version = 1;
    EXPECT_TRUE (own.matches ({ 1, "Cab", "me", "Bass" }));
    EXPECT_FALSE (own.matches ({ 1, "Cab", "Me", "Bass" })) << "the author is compared exactly";
    EXPECT_FALSE (own.matches ({ 2, "Cab", "me", "Bass" }));
}
