/*
 * Holds the chosen capture criteria, describes them as text and tests captures against them.
 * makeCaptureInfo reads a capture node into a plain record, and matches checks that record against
 * the version, type, instrument and author criteria. applyCategoryKind narrows the criteria in
 * place, so what it clears has to be set again by the caller. The time filter is the exception to
 * this state: it stays in the model tree and is looked up on each query.
 */
#include "app/ui/modelBrowser/SearchCaptureFilter.h"

#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

namespace velmo::malvor::common
{
namespace
{
    // Names come out in the order of the entries, and count lets the caller choose between a
    // singular and a plural label.
    juce::String joinSelected (std::initializer_list<std::pair<bool, const char*>> entries, int& count)
    {
        juce::StringArray names;
        for (const auto& [selected, name] : entries)
            if (selected)
                names.add (name);
        count = names.size();
        return names.joinIntoString (", ");
    }
} // namespace

SearchCaptureFilter::SearchCaptureFilter (mvc::ModelNode* mainModel) : model (mainModel) {}

mvc::ModelNode* SearchCaptureFilter::getFilterModel() const
{
    if (model == nullptr)
        return nullptr;
    auto grid = model->getSubModel ("grid");
    if (grid == nullptr)
        return nullptr;
    // The returned pointer does not own the node, so it is good only while the model tree keeps
    // filterCaptures.
    return grid->getSubModel ("filterCaptures").get();
}

void SearchCaptureFilter::appendVersionDescription (juce::String& description) const
{
    if (version == 1 || version == 2)
        description << "Version " << version << " Captures\n";
}

void SearchCaptureFilter::appendInstrumentDescription (juce::String& description) const
{
    int count = 0;
    const auto names = joinSelected ({ { guitar, "Guitar" }, { bass, "Bass" }, { synth, "Synth" }, { vocal, "Vocal" }, { other, "Other" } }, count);
    // With guitar and bass set the line reads "Preferred Instruments: Guitar, Bass"; a single
    // flag, or none, takes the singular label.
    description << (count > 1 ? "Preferred Instruments: " : "Preferred Instrument: ") << names << "\n";
}

void SearchCaptureFilter::appendTypeDescription (juce::String& description) const
{
    int count = 0;
    const auto names = joinSelected ({ { amp, "Amp" },
                                       { combo, "Combo Amp" },
                                       { ampCab, "Amp + Cab" },
                                       { cab, "Cab" },
                                       { pedal, "Pedal" },
                                       { compressor, "Compressor" },
                                       { fuzz, "Fuzz" },
                                       { overdrive, "Overdrive" },
                                       { defaultType, "Default" } },
                                     count);
    description << (count > 1 ? "Types of Captures: " : "Type of Capture: ") << names << "\n";
}

void SearchCaptureFilter::appendTimeDescription (const mvc::ModelNode* filterModel, juce::String& description)
{
    if (filterModel == nullptr)
        return;
    const auto value = filterModel->get ("timeFilter");
    auto shown = value.toString();
    // The enum entry's display text wins when there is one; otherwise the raw value is shown.
    if (auto entry = mvc::findEnumValue (filterModel->getPropertyDefinition ("timeFilter"), value); entry && entry->displayText.isNotEmpty())
        shown = entry->displayText;
    // The last line of the summary: no line break after it.
    description << "Time added: " << shown;
}

void SearchCaptureFilter::applyCategoryKind (int kind)
{
    if (kind == 0)
        return;
    version = 0;
    text.clear();
    // Flags are only narrowed, never switched on: with kind 1 a set pedal stays and a set fuzz
    // goes. Kind 3 fails all four comparisons, which is why the clearing below names just the
    // other flags.
    pedal = pedal && kind == 1;
    fuzz = fuzz && kind == 2;
    compressor = compressor && kind == 2;
    overdrive = overdrive && kind == 2;
    if (kind == 3)
        amp = combo = ampCab = cab = defaultType = guitar = bass = synth = vocal = other = false;
}

bool SearchCaptureFilter::hasInstrumentFilter() const { return guitar || bass || synth || vocal || other; }

bool SearchCaptureFilter::hasTypeFilter() const
{
    return amp || combo || ampCab || cab || pedal || fuzz || compressor || overdrive || defaultType;
}

bool SearchCaptureFilter::hasTimeFilter() const
{
    const auto* filter = getFilterModel();
    if (filter == nullptr || ! filter->hasProperty ("timeFilter"))
        return false;
    const auto value = filter->get ("timeFilter").toString();
    return value.isNotEmpty() && value != "none";
}

bool SearchCaptureFilter::isActive() const
{
    // The time filter counts here although matches does not test it, so an active filter can still
    // let every capture through matches.
    return hasTypeFilter() || hasInstrumentFilter() || text.isNotEmpty() || version != 0 || hasTimeFilter();
}

bool SearchCaptureFilter::matchesInstrument (const juce::String& instrument) const
{
    // An empty or unlisted instrument meets no flag, so matches turns such a capture away once an
    // instrument flag is set.
    return (instrument == "Guitar" && guitar) || (instrument == "Bass" && bass) || (instrument == "Synth" && synth)
           || (instrument == "Vocal" && vocal) || (instrument == "Other" && other);
}

bool SearchCaptureFilter::matchesType (const juce::String& type) const
{
    // These are the values stored in the capture, and some differ from the labels in the
    // description: "ComboAmp" here, "Combo Amp" there.
    return (type == "Amp" && amp) || (type == "ComboAmp" && combo) || (type == "AmpCab" && ampCab) || (type == "Cab" && cab)
           || (type == "Pedal" && pedal) || (type == "Fuzz" && fuzz) || (type == "Compressor" && compressor) || (type == "Overdrive" && overdrive)
           || (type == "Default" && defaultType);
}

CaptureFilterInfo SearchCaptureFilter::makeCaptureInfo (const mvc::ModelNode* capture)
{
    CaptureFilterInfo info;
    if (capture == nullptr)
        return info;
    const auto textOf = [capture] (const char* name) { return capture->hasProperty (name) ? capture->get (name).toString() : juce::String(); };
    // A capture without a version counts as 0 and so passes matchesVersion only while no version
    // is chosen.
    info.version = capture->hasProperty ("version") ? (int) capture->get ("version") : 0;
    info.type = textOf ("type");
    info.author = textOf ("author");
    info.instrument = textOf ("instrument");
    return info;
}

// Flags within a group are alternatives, while the groups must all agree. With amp, fuzz and
// guitar set, a "Fuzz" capture for "Guitar" passes and a "Fuzz" capture for "Bass" fails; a group
// with no flag set excludes nothing.
bool SearchCaptureFilter::matches (const CaptureFilterInfo& info) const
{
    if (! matchesVersion (info.version))
        return false;
    if (hasTypeFilter() && ! matchesType (info.type))
        return false;
    if (hasInstrumentFilter() && ! matchesInstrument (info.instrument))
        return false;
    // The text has to equal the whole author name, case included: "studio" does not find "Studio".
    return text.isEmpty() || text == info.author;
}
} // namespace velmo::malvor::common
