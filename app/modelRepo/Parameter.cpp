/*
 * Reads one catalogue parameter from its XML element into properties, then converts its value to a
 * 0..1 position, a legal step or display text, and back. Reading has a fixed order: the curve
 * needs the copied point lists, the limits need the curve, and the default value needs the kind.
 * The conversions work from those properties and from the curve derived from them.
 * getPositionConverter gathers what a conversion needs, so it can be repeated without further
 * property reads. Markers, dummies and text kinds pass through the position conversions and the
 * snapping unchanged.
 */
#include "app/modelRepo/Parameter.h"

#include "app/modelRepo/Model.h"
#include "app/program/ProgramNodes.h"
#include "velmo_core/logmessage/Logger.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace velmo::malvor::modelRepo
{
namespace
{
    const juce::Identifier parameterElement { "Parameter" };

    // The catalogue's kind words; "type" holds a word's position, -1 for any other text.
    const char* const kindWords[] = { "float",   "int",    "switch",       "rotarySwitch", "fader",        "meter",
                                      "stereoMeter", "grMeter", "stereoGrMeter", "string", "toggleButton", "comboBox",
                                      "floatWithLed", "verticalSlider", "horizSwitch", "empty" };

    // A limit that the catalogue may write as a word, with the number used in its place.
    struct NamedConstant
    {
        const char* name;
        double value;
    };

    // An unlisted word is not reported: it goes on to numberIn as if it were a number. A new entry
    // must start with 'M', because readNamedOrNumber compares names only for texts that do.
    const NamedConstant minimumNames[] = { { "MIN_EQ_DB", -12.0 },       { "MIN_EQ_FREQ", 20.0 },
                                           { "MIN_CABSIM_DB", -40.0 },   { "MIN_TEMPO", 40.0 },
                                           { "MIN_FXLOOP_OUT_GAIN_DB", -40.0 }, { "MIN_FXLOOP_IN_GAIN_DB", -40.0 },
                                           { "MIN_INPUT_TRIM", -40.0 },  { "MIN_MIXER_DB", -40.0 } };
    const NamedConstant maximumNames[] = { { "MAX_EQ_DB", 12.0 },        { "MAX_EQ_FREQ", 20000.0 },
                                           { "MAX_CABSIM_DB", 6.0 },     { "MAX_TEMPO", 240.0 },
                                           { "MAX_FXLOOP_OUT_GAIN_DB", 0.0 }, { "MAX_FXLOOP_IN_GAIN_DB", 12.0 },
                                           { "MAX_INPUT_TRIM", 0.0 },    { "MAX_MIXER_DB", 12.0 } };

    /** The number juce::String::getDoubleValue reads from the text. A plain decimal (a sign, at
        most fifteen digits, a point, nothing else, not zero) is read here: both readings round
        it correctly, to the same double. Anything else is read by JUCE. */
    double numberIn (const juce::String& text)
    {
        // A leading '+' is not skipped, since std::from_chars does not accept one; such a text
        // stops the loop at once and goes to JUCE.
        const auto* start = text.toRawUTF8();
        const auto* p = start + (*start == '-' ? 1 : 0);
        int digits = 0;
        bool point = false, nonZero = false;
        for (;; ++p)
        {
            if (*p >= '0' && *p <= '9')
            {
                ++digits;
                nonZero = nonZero || *p != '0';
            }
            else if (*p == '.' && ! point)
                point = true;
            else
                break;
        }
        double value = 0.0;
        // The scan must have ended at the terminator, and from_chars must have consumed the same
        // characters. "-12.5" has three digits and is read here as -12.5; "1e3" stops at the 'e',
        // and "0.0" has no digit but zero, so both go to JUCE.
        if (*p != 0 || digits == 0 || digits > 15 || ! nonZero || std::from_chars (start, p, value).ptr != p)
            return text.getDoubleValue();
        return value;
    }

    template <size_t N>
    double readNamedOrNumber (const juce::String& text, const NamedConstant (&names)[N])
    {
        // Equal texts are equal UTF-8 bytes; every name starts with 'M'.
        const auto* bytes = text.toRawUTF8();
        if (bytes[0] == 'M')
            for (const auto& entry : names)
                if (std::strcmp (bytes, entry.name) == 0)
                    return entry.value;
        return numberIn (text);
    }

    // Matches the whole word, case included. The result is the position in kindWords, and the
    // tests further down compare "type" with such positions (9 for "string", 15 for "empty"), so a
    // new word belongs at the end of the list.
    int kindOf (const juce::String& word)
    {
        const auto* bytes = word.toRawUTF8();
        for (int i = 0; i < (int) std::size (kindWords); ++i)
            if (std::strcmp (bytes, kindWords[i]) == 0)
                return i;
        return -1;
    }

    /** The catalogue attributes a parameter reads, which are also the names of the properties
        it writes ("hiddenOnPmMini" is a property only). The first fifteen are copied as they are,
        in this order. */
    enum Name
    {
        // The order here must be the order of ElementNames::identifiers, because a value of this
        // enum is used directly as an index there. Change both lists together.
        nameName, replacesName, unitsName, stepNamesName, minStringName, midStringName, maxStringName, disabledName,
        showAsIntegerName, linkMasterName, linkSlaveName, linkControllerName, tooltipName, xValuesName, yValuesName,
        hiddenName, dynamicName, expAssignableName, typeName, toggleOnName, toggleOffName, toggleStepName, displayPosName,
        stepsName, minName, maxName, defaultValueName, skewName,
        numAttributeNames,
        // Shares its number with the attribute count, so it lies one past the end of
        // ElementAttributes::values and must not be used to look up an attribute.
        hiddenOnPmMiniName = numAttributeNames,
        numNames
    };

    // Counts from the start of the enum up to "yValues". A name inserted before that one would be
    // copied unconverted by readFromElement.
    constexpr int numCopiedNames = yValuesName + 1;

    /** The names as identifiers, made once: a name made from text on every read costs a
        look-up in the shared string pool. */
    struct ElementNames
    {
        const juce::Identifier identifiers[numNames] {
            "name", "replaces", "units", "stepNames", "min_string", "mid_string", "max_string", "disabled",
            "showAsInteger", "linkMaster", "linkSlave", "linkController", "tooltip", "xValues", "yValues",
            "hidden", "dynamic", "expAssignable", "type", "toggleOn", "toggleOff", "toggleStep", "displayPos",
            "steps", "min", "max", "defaultValue", "skew", "hiddenOnPmMini"
        };

        /** The attribute a name is, by the address of its pooled text; -1 for any other name. */
        int attributeOf (const juce::Identifier& name) const noexcept
        {
            // Identifiers with the same text share one pooled string, so comparing addresses is
            // enough and no characters are read. The probe walks on from the hashed bucket until
            // it meets the name or an empty bucket; it must end, since 28 names leave 36 of the 64
            // buckets empty.
            const auto* text = name.getCharPointer().getAddress();
            for (auto b = bucketOf (text);; b = (b + 1) % numBuckets)
            {
                const auto which = buckets[b];
                if (which < 0 || identifiers[which].getCharPointer().getAddress() == text)
                    return which;
            }
        }

        // Enters the attribute names into the hash table. "hiddenOnPmMini" is left out, so an
        // attribute of that name in the catalogue is ignored.
        ElementNames()
        {
            // The buckets must be marked empty before the first insertion: the probe below reads
            // them, and 0 is a real entry ("name").
            for (auto& bucket : buckets)
                bucket = -1;
            for (int i = 0; i < numAttributeNames; ++i)
            {
                auto b = bucketOf (identifiers[i].getCharPointer().getAddress());
                // On a collision the next bucket is tried, wrapping from 63 to 0. attributeOf
                // walks the same path, so the two must keep the same hash and the same step.
                while (buckets[b] >= 0)
                    b = (b + 1) % numBuckets;
                buckets[b] = (std::int8_t) i;
            }
        }

    private:
        static constexpr size_t numBuckets = 64;
        // Drops the low address bits, which alignment tends to make alike, then mixes the rest by
        // multiplying and takes bits from the upper half. The result is 0 to 63.
        static size_t bucketOf (const char* address) noexcept
        {
            return (size_t) ((reinterpret_cast<std::uintptr_t> (address) >> 3) * 0x9e3779b97f4a7c15ull >> 32) % numBuckets;
        }
        std::int8_t buckets[numBuckets];
    };

    const ElementNames& elementNames()
    {
        // Built on first use; the language guarantees one initialisation even when threads arrive
        // together, and the table is const afterwards.
        static const ElementNames names;
        return names;
    }

    /** The attributes of one "Parameter" element that a parameter reads, found in one pass:
        for a name given twice the first, as the tree's look-ups find it. */
    class ElementAttributes
    {
    public:
        // Keeps pointers to the element's own property values and copies nothing, so the element
        // must outlive this object and must not be changed while it is in use.
        explicit ElementAttributes (const juce::ValueTree& element)
        {
            const auto& names = elementNames();
            for (int i = 0; i < element.getNumProperties(); ++i)
            {
                const auto name = element.getPropertyName (i);
                const auto which = names.attributeOf (name);
                if (which >= 0 && values[which] == nullptr)
                    values[which] = element.getPropertyPointer (name);
            }
        }

        // Tells presence, not content: an attribute with empty text counts as present.
        bool has (Name name) const noexcept { return values[name] != nullptr; }
        /** The attribute's value; void when the element has none. */
        const juce::var& operator[] (Name name) const noexcept { return values[name] != nullptr ? *values[name] : none; }

    private:
        const juce::var* values[numAttributeNames] {};
        // Stands in for a missing attribute, so callers can convert without a test first: its text
        // is empty, which is how a missing "steps" ends up as -1.
        static inline const juce::var none;
    };

    /** Whether the text in capitals is the word (which is in ASCII capitals). */
    bool isInCapitals (const juce::String& text, const char* word)
    {
        const auto* bytes = text.toRawUTF8();
        for (auto* p = bytes; *p != 0; ++p)
            if ((unsigned char) *p >= 0x80)
                return text.toUpperCase() == word; // capitals beyond ASCII as toUpperCase makes them
        // Only the text is raised to capitals, so a word with small letters could never match.
        // "true" and "True" both match "TRUE".
        size_t i = 0;
        for (; bytes[i] != 0 && word[i] != 0; ++i)
            if ((bytes[i] >= 'a' && bytes[i] <= 'z' ? bytes[i] - 'a' + 'A' : bytes[i]) != word[i])
                return false;
        // Both must end together; otherwise "TRU" or "TRUEX" would pass as "TRUE".
        return bytes[i] == 0 && word[i] == 0;
    }

    // Halves round away from zero: 2.5 gives "3" and -2.5 gives "-3". Going through an integer
    // also means that -0.4 gives "0" without a sign.
    juce::String roundedText (float f) { return juce::String ((juce::int64) std::llround (f)); }

    /** Which of the pan ranges applies: 0 for 0..1, 1 for -1..1, 2 for 0..10, 3 for 0..100, -1 for others. */
    int panRange (double min, double max)
    {
        if (min == 0.0 && max == 1.0) return 0;
        if (min == -1.0 && max == 1.0) return 1;
        if (min == 0.0 && max == 10.0) return 2;
        if (min == 0.0 && max == 100.0) return 3;
        return -1;
    }
} // namespace

Parameter::Parameter (std::shared_ptr<const mvc::ModelDefinition> definition) : mvc::ModelNode (std::move (definition))
{
    initParameterValue();
}

Parameter::~Parameter() = default;

// Finds the child node that holds the current value and links it back to this parameter. The child
// may be missing, so the other methods test the pointer before they use it.
void Parameter::initParameterValue()
{
    static const juce::String parameterValueName ("parameterValue");
    parameterValue = getSubModel<program::ParameterValue> (parameterValueName);
    if (parameterValue != nullptr)
        parameterValue->setRepositoryParameter (this);
}

namespace
{
    /** Whether a comma-separated list holds at least one name that is not blank. */
    bool hasNonBlankItem (const juce::String& list)
    {
        // Gives the same answer as asking whether getStepNames is empty, but without building the
        // list: " , " has no name, "Off,On" has.
        for (auto p = list.getCharPointer(); ! p.isEmpty(); ++p)
            if (*p != ',' && ! juce::CharacterFunctions::isWhitespace (*p))
                return true;
        return false;
    }
} // namespace

juce::var Parameter::read (const char* name) const
{
    if (auto* info = getPropertyInfoAt (propertyInfos.findSlot (name)))
        return info->getValue();
    return {};
}

int Parameter::getInt (const char* name) const { return static_cast<int> (read (name)); }
double Parameter::getDouble (const char* name) const { return static_cast<double> (read (name)); }
juce::String Parameter::getString (const char* name) const { return read (name).toString(); }

//==============================================================================
namespace
{
    /** The slots of the names in a slot table, found again only for another table. */
    const int* slotsIn (const mvc::PropertySlots& table)
    {
        struct Found
        {
            const mvc::PropertySlots* table = nullptr;
            int slots[numNames];
        };
        // One remembered table per thread, so no lock is needed. Parameters that share a slot
        // table cost one look-up of the names between them; switching back and forth between two
        // tables repeats it each time.
        thread_local Found found;
        if (found.table != &table)
        {
            const auto& names = elementNames().identifiers;
            for (int i = 0; i < numNames; ++i)
                found.slots[i] = table.find (names[i]);
            found.table = &table;
        }
        return found.slots;
    }
} // namespace

// The name is an index from the enum above. Null slots send the write by name, and on that path
// the quietly flag has no effect.
void Parameter::writeNamed (int name, juce::var value, const int* slots, bool quietly)
{
    // The slot is used while it still holds the name: a table made later at the same address
    // may hold others. Otherwise the write goes by name, as a missing property does (logged).
    const auto& identifier = elementNames().identifiers[name];
    const auto slot = slots != nullptr ? slots[name] : mvc::PropertySlots::notFound;
    if (slot >= 0 && slot < propertyInfos.size() && propertyInfos.getSlots()[slot].identifier == identifier)
        quietly ? setQuietlyAtSlot (slot, value) : setAtSlot (slot, value, nullptr);
    else
        set (identifier.toString(), value);
}

// Fills the properties from one "Parameter" element. The copied attributes, the toggle texts and
// "expAssignable" keep their present value when the element lacks them; the other properties are
// written in any case, with a fallback.
void Parameter::readFromElement (const juce::ValueTree& element, int defaultDisplayPosition)
{
    // The value is unlinked while the properties change and linked again at the very end, when
    // kind, limits and skew are all in place.
    if (parameterValue != nullptr)
        parameterValue->setRepositoryParameter (nullptr);

    if (! element.hasType (parameterElement))
    {
        VELMO_LOG_ERROR ("INVALID MODEL REPO PARAMETER DATA");
        return;
    }

    const ElementAttributes attributes (element);
    // With no properties there is no slot table to ask, so the writes go by name.
    const auto* slots = propertyInfos.empty() ? nullptr : slotsIn (propertyInfos.getSlots());
    // A parameter being read from its element is one nobody hears yet: each write is then
    // committed without asking whom it tells.
    const bool quietly = writesAllQuietly();
    const auto write = [this, slots, quietly] (Name name, juce::var value) { writeNamed (name, std::move (value), slots, quietly); };

    for (int i = 0; i < numCopiedNames; ++i)
        if (attributes.has ((Name) i))
            write ((Name) i, attributes[(Name) i]);

    // Must follow the copying above, since it reads "xValues" and "yValues" back from the
    // properties, and must come before the limits, whose reading depends on whether a curve
    // exists.
    updateValueCurve();

    if (attributes.has (hiddenName))
    {
        // One attribute feeds two properties. "UDRA" hides the parameter on that device type
        // alone, "TRUE" hides it everywhere, and any other text hides it nowhere; isHidden puts
        // the two together again.
        const auto hidden = attributes[hiddenName].toString();
        const bool onMiniOnly = isInCapitals (hidden, "UDRA");
        write (hiddenOnPmMiniName, onMiniOnly);
        write (hiddenName, ! onMiniOnly && isInCapitals (hidden, "TRUE"));
    }
    else
    {
        write (hiddenOnPmMiniName, false);
        write (hiddenName, false);
    }

    write (dynamicName, attributes.has (dynamicName) && isInCapitals (attributes[dynamicName].toString(), "TRUE"));
    if (attributes.has (expAssignableName))
        write (expAssignableName, isInCapitals (attributes[expAssignableName].toString(), "TRUE"));

    // Must be written before the default value is read, because isString looks at this property.
    write (typeName, attributes.has (typeName) ? kindOf (attributes[typeName].toString()) : -1);

    for (auto name : { toggleOnName, toggleOffName, toggleStepName })
        if (attributes.has (name))
            write (name, attributes[name]);

    write (displayPosName, attributes.has (displayPosName) ? (int) attributes[displayPosName] : defaultDisplayPosition);

    // A missing or empty attribute gives -1, which hasSteps takes as no steps; text without a
    // leading number gives 0, with the same effect.
    const auto stepsText = attributes[stepsName].toString();
    write (stepsName, stepsText.isEmpty() ? -1 : stepsText.getIntValue());

    // With a curve the attribute is a number on the displayed scale and is converted to the stored
    // one, and the named constants are not consulted. A missing attribute gives the fallback as it
    // is, 0 for the minimum and 1 for the maximum, without going through the curve.
    const auto readLimit = [this, &attributes] (Name name, double fallback, const auto& names)
    {
        if (! attributes.has (name))
            return fallback;
        const auto text = attributes[name].toString();
        if (valueCurve != nullptr)
            return valueCurve->uiToValue (numberIn (text));
        return readNamedOrNumber (text, names);
    };
    write (minName, readLimit (minName, 0.0, minimumNames));
    write (maxName, readLimit (maxName, 1.0, maximumNames));

    // Text kinds keep their default as text; every other kind holds a number.
    juce::var defaultValue;
    // Without the attribute the default is written as a void var, not as 0. The tempo word is
    // tested before the kind, so it gives 120 even for a text parameter.
    if (attributes.has (defaultValueName))
    {
        const auto text = attributes[defaultValueName].toString();
        if (text == "DEFAULT_TEMPO")
            defaultValue = 120.0;
        else if (isString())
            defaultValue = text;
        else
            defaultValue = numberIn (text);
    }
    write (defaultValueName, defaultValue);

    // The skew is the exponent convertTo0to1 applies to the proportion. At 0.3 a value one tenth
    // into the range sits at 0.1^0.3, about 0.5, so low values get more of the travel; 1.0 is
    // linear.
    juce::var skew = 1.0;
    if (attributes.has (skewName))
    {
        const auto text = attributes[skewName].toString();
        skew = text == "LIN_SKEW" ? 1.0 : text == "LOG_SKEW" ? 0.3 : numberIn (text);
    }
    write (skewName, skew);

    if (parameterValue != nullptr)
        parameterValue->setRepositoryParameter (this);
}

// Pairs the two lists into curve points: "0,0.5,1" with "20,200,2000" gives (0, 20), (0.5, 200)
// and (1, 2000). The old curve is dropped first, so missing lists or lists of unequal length leave
// the parameter with no curve and its plain range applies.
void Parameter::updateValueCurve()
{
    valueCurve.reset();
    const auto xText = getString ("xValues");
    const auto yText = getString ("yValues");
    if (xText.isEmpty() || yText.isEmpty())
        return;

    juce::StringArray xs, ys;
    xs.addTokens (xText, ",", {});
    ys.addTokens (yText, ",", {});
    if (xs.size() != ys.size() || xs.isEmpty())
        return;

    std::vector<juce::Point<double>> points;
    points.reserve ((size_t) xs.size());
    for (int i = 0; i < xs.size(); ++i)
        points.push_back ({ xs[i].getDoubleValue(), ys[i].getDoubleValue() });
    valueCurve = std::make_unique<mvc::CurveInterpolationLinear>();
    valueCurve->initialize (points);
}

// Copies the properties both parameters have and skips those the target lacks. The current value
// is copied too when both sides have a value node.
void Parameter::copyTo (Parameter& target) const
{
    for (const auto& name : getPropertyNames())
        if (target.hasProperty (name))
            target.set (name, get (name));
    if (parameterValue != nullptr && target.parameterValue != nullptr)
        target.parameterValue->copyFrom (*parameterValue, true, nullptr);
}

//==============================================================================
bool Parameter::isString() const { return getInt ("type") == 9; }
// The numbers in these tests are positions in kindWords, as kindOf returned them: 1 is "int", 2
// "switch", 10 "toggleButton", 11 "comboBox" and 15 "empty".
bool Parameter::isInt() const { return getInt ("type") == 1; }
bool Parameter::isSwitch() const { return getInt ("type") == 2; }
bool Parameter::isMeter() const { return getInt ("type") == 7; }
bool Parameter::isToggleButton() const { return getInt ("type") == 10; }
bool Parameter::isComboBox() const { return getInt ("type") == 11; }
bool Parameter::isEmpty() const { return getInt ("type") == 15; }
// Both -1 and 0 mean no steps, so a test for a non-zero count would be wrong here.
bool Parameter::hasSteps() const { return getInt ("steps") >= 1; }
bool Parameter::isTwoStepSwitch() const { return getInt ("steps") == 2; }

bool Parameter::isNotificationMarker() const
{
    const auto name = getString ("name");
    return name == "NOTIFICATION_START" || name == "NOTIFICATION_END";
}

bool Parameter::isDummy() const { return getString ("name") == "DUMMY"; }
bool Parameter::isBypass() const { return getString ("name") == "BYPASS"; }

// The two indices have this meaning only inside a model for which isMerrowXCab holds; elsewhere
// they are ordinary parameters. A parameter not attached to a model answers false.
bool Parameter::isCabDistanceParameter() const
{
    const auto index = getInt ("index");
    return (index == 24 || index == 25) && repositoryModel != nullptr && repositoryModel->isMerrowXCab();
}

// With an empty device name only the general flag counts. The name is compared exactly, unlike the
// catalogue text, whose case was ignored when it was read.
bool Parameter::isHidden (const juce::String& deviceTypeName) const
{
    const bool hidden = static_cast<bool> (get ("hidden"));
    if (deviceTypeName.isEmpty())
        return hidden;
    return hidden || (static_cast<bool> (get ("hiddenOnPmMini")) && deviceTypeName == "UDRA");
}

// Both ends are included, and x is on the stored scale, not the displayed one. NaN fails both
// comparisons and is out of range.
bool Parameter::isValueInRange (double x) const
{
    return getDouble ("min") <= x && x <= getDouble ("max");
}

// For these kinds the stored value is not treated as a number in a range, so the conversions and
// the snapping hand it back untouched.
bool Parameter::isPassThrough() const
{
    return isNotificationMarker() || isDummy() || isString();
}

//==============================================================================
juce::StringArray Parameter::getStepNames() const
{
    // Blank names are removed, which moves up those behind them: "Off,,On" gives two names, with
    // "On" at index 1.
    juce::StringArray names;
    names.addTokens (getString ("stepNames"), ",", {});
    names.trim();
    names.removeEmptyStrings();
    return names;
}

float Parameter::getStepSize() const
{
    // The distance between steps on the 0..1 scale: 5 steps lie 0.25 apart. One step or none gives
    // 1, which avoids dividing by zero.
    const auto steps = getInt ("steps");
    return steps > 1 ? 1.0f / (float) (steps - 1) : 1.0f;
}

int Parameter::getStepIndex (const juce::var& normalised) const
{
    if (! hasProperty ("steps") || getInt ("steps") < 1)
        return 0;
    // With 5 steps, 0.5 / 0.25 gives step 2. The result is not limited to the last step (1.3 gives
    // 5), so a caller must check it before using it as an index, as getText does.
    return (int) std::lround (static_cast<float> (normalised) / std::max (getStepSize(), 1.0e-8f));
}

juce::var Parameter::getNormalisedValueForStep (int step) const
{
    // With 5 steps, step 2 gives 2 / 4 = 0.5. Without the property the divisor is -1, which turns
    // a positive step into a negative number and so into 0 below.
    const float d = hasProperty ("steps") ? (float) (getInt ("steps") - 1) : -1.0f;
    float r = (float) step / d;
    // Written as a negation so that NaN is caught too: a single step makes the divisor 0, and step
    // 0 would then give 0 / 0.
    if (! (r > 0.0f))
        r = 0.0f;
    return (double) std::min (r, 1.0f);
}

int Parameter::getStepForNormalisedValue (const juce::var& normalised) const
{
    const auto steps = getInt ("steps");
    if (steps < 1)
        return 0;
    // Unlike getStepIndex this limits the result to an existing step: with 5 steps, 0.6 gives 2.4
    // and so step 2, and 1.3 gives step 4.
    const auto x = (int) std::lround ((float) (steps - 1) * static_cast<float> (normalised));
    return juce::jlimit (0, steps - 1, x);
}

//==============================================================================
juce::Range<float> Parameter::getRange() const
{
    // A maximum below the minimum is raised to it, so the width is zero at worst and never
    // negative: 5 and 2 give 5..5.
    const auto start = (float) getDouble ("min");
    return { start, std::max (start, (float) getDouble ("max")) };
}

juce::NormalisableRange<float> Parameter::getNormalisableRange() const
{
    // Filled member by member: a range of zero width is legal here, and the constructor
    // would assert on it.
    const auto range = getRange();
    juce::NormalisableRange<float> result;
    result.start = range.getStart();
    result.end = range.getEnd();
    const auto steps = getInt ("steps");
    // Values snap only when there are at least two steps and one of them has a name: 0..10 with 5
    // steps gives an interval of 2.5. Numbered steps without names leave the range continuous.
    result.interval = steps >= 2 && hasNonBlankItem (getString ("stepNames")) ? std::abs (result.end - result.start) / (float) (steps - 1) : 0.0f;
    const auto skew = (float) getDouble ("skew");
    // Zero, negative and NaN skews become 1, because convertFrom0to1 and getMidValue divide by the
    // skew.
    result.skew = skew > 0.0f ? skew : 1.0f;
    result.symmetricSkew = false;
    return result;
}

// The same range for callers that need doubles. The numbers have already been rounded to float, so
// both versions describe the same limits.
juce::NormalisableRange<double> makeParameterRange (const Parameter& parameter)
{
    // Member by member, as above: a range of zero width is legal here.
    const auto range = parameter.getNormalisableRange();
    juce::NormalisableRange<double> result;
    result.start = range.start;
    result.end = range.end;
    result.interval = range.interval;
    result.skew = range.skew;
    result.symmetricSkew = false;
    return result;
}

juce::var Parameter::convertTo0to1 (const juce::var& value) const
{
    return getPositionConverter().convertTo0to1 (value);
}

juce::var Parameter::PositionConverter::convertTo0to1 (const juce::var& value) const
{
    if (passThrough)
        return value;
    // With a curve the stored value is already its own position, so it is only narrowed to float;
    // it is not limited to 0..1 here.
    if (curved)
        return (double) static_cast<float> (value);

    // A range without width would divide by zero below; each value is then at position 0.
    if (range.end <= range.start)
        return 0.0;
    // On 0..10 with skew 0.3 the value 1 has proportion 0.1 and position 0.1^0.3, about 0.5.
    // Values outside the range are pulled to its ends first, which also keeps a negative base away
    // from pow.
    const auto proportion = juce::jlimit (0.0f, 1.0f, (static_cast<float> (value) - range.start) / (range.end - range.start));
    return (double) (range.skew == 1.0f ? proportion : std::pow (proportion, range.skew));
}

// Remembers the converter of the last parameter asked about, known by its address, so a run of
// conversions for one parameter reads its properties once. A change to that parameter's limits or
// skew goes unnoticed until another one is asked for, and the returned reference is overwritten at
// that moment.
const Parameter::PositionConverter& Parameter::LastPositionConverter::of (const Parameter& parameter)
{
    if (&parameter != last)
    {
        converter = parameter.getPositionConverter();
        last = &parameter;
    }
    return converter;
}

juce::var Parameter::convertFrom0to1 (const juce::var& normalised) const
{
    return getPositionConverter().convertFrom0to1 (normalised);
}

// Takes a snapshot of what the two conversions need. The range is filled in only when there is
// neither a pass-through nor a curve, as the conversions do not look at it otherwise.
Parameter::PositionConverter Parameter::getPositionConverter() const
{
    PositionConverter converter;
    converter.passThrough = isPassThrough();
    if (converter.passThrough)
        return converter;
    converter.curved = valueCurve != nullptr;
    if (! converter.curved)
        converter.range = getNormalisableRange();
    return converter;
}

juce::var Parameter::PositionConverter::convertFrom0to1 (const juce::var& normalised) const
{
    if (passThrough)
        return normalised;
    if (curved)
        return (double) static_cast<float> (normalised);

    // Undoes the skew by raising the proportion to 1 / skew: on 0..10 with skew 0.3, position 0.5
    // becomes about 0.099 and so the value 0.99. Zero is left out because its logarithm is minus
    // infinity.
    auto proportion = juce::jlimit (0.0f, 1.0f, static_cast<float> (normalised));
    if (range.skew != 1.0f && proportion > 0.0f)
        proportion = std::exp (std::log (proportion) / range.skew);
    return (double) (range.start + (range.end - range.start) * proportion);
}

juce::var Parameter::snapToLegalValue (const juce::var& value) const
{
    if (isPassThrough())
        return value;
    const auto range = getNormalisableRange();
    auto f = static_cast<float> (value);
    // Steps are counted from the start of the range, not from zero, and halves go up: on 0..10
    // with interval 2.5, 6 gives 5 and 6.25 gives 7.5. Without an interval the value is only
    // limited to the range.
    if (range.interval > 0.0f)
        f = range.start + range.interval * std::floor ((f - range.start) / range.interval + 0.5f);
    return (double) juce::jlimit (range.start, range.end, f);
}

float Parameter::getMidValue() const
{
    const auto range = getNormalisableRange();
    // The proportion at position 0.5, which is 0.5^(1 / skew) as in convertFrom0to1; the constant
    // is the natural logarithm of 2.
    const auto half = range.skew == 1.0f ? 0.5f : std::exp (-0.6931472f / range.skew);
    return range.start + (range.end - range.start) * half;
}

//==============================================================================
std::pair<juce::String, juce::String> Parameter::getText (const juce::var& value, bool withUnits) const
{
    // The forms below are tried in order and the first that fits wins: step name,
    // left/centre/right, end or middle text, thousands with "k", plain number. Pan and end texts
    // come back without units.
    const auto units = withUnits ? getUnitsText() : juce::String();
    const auto steps = getInt ("steps");

    if (steps >= 1)
    {
        const auto names = getStepNames();
        if (! names.isEmpty())
        {
            // The name is found by position: with "Off,Low,High" on 0..2, value 1 is at 0.5 and
            // gives "Low". A step beyond the list of names falls through to the number forms.
            const auto i = getStepIndex (convertTo0to1 (value));
            if (i >= 0 && i < names.size())
                return { names[i], units };
        }
    }

    auto min = getDouble ("min");
    auto max = getDouble ("max");
    // The limits move to the displayed scale so that they can be compared with f, which is
    // converted in the same way.
    if (valueCurve != nullptr)
    {
        min = valueCurve->valueToUi (min);
        max = valueCurve->valueToUi (max);
    }
    const auto minString = getString ("min_string");
    const auto midString = getString ("mid_string");
    const auto maxString = getString ("max_string");

    if (minString == "L" && midString == "C" && maxString == "R")
    {
        // Each known range is mapped to -50..50: on 0..1, 0.25 becomes -25 and shows as "25 L".
        // Other ranges leave d at 0 and show "C".
        const auto x = static_cast<double> (value);
        double d = 0.0;
        switch (panRange (min, max))
        {
            case 0: d = 100.0 * x - 50.0; break;
            case 1: d = 50.0 * x; break;
            case 2: d = 10.0 * x - 50.0; break;
            case 3: d = x - 50.0; break;
            default: break;
        }
        // Anything that would round to 0 is the centre; without this, 0.4 would show as "0 R".
        if (std::abs (d) < 0.5)
            return { "C", {} };
        return { juce::String ((juce::int64) std::llround (std::abs (d))) + (d < 0.0 ? " L" : " R"), {} };
    }

    const auto f = valueCurve != nullptr ? (float) valueCurve->valueToUi (static_cast<double> (value)) : static_cast<float> (value);
    if (minString.isNotEmpty() && (double) f == min)
        return { minString, {} };
    if (maxString.isNotEmpty() && (double) f == max)
        return { maxString, {} };
    if (midString.isNotEmpty() && f == getMidValue())
        return { midString, {} };

    // Handled apart because the general form below would write "10k0", or miss a value just under
    // 10000.
    if (std::abs (f - 10000.0f) < 0.001f)
        return { "10k", units };
    if (f >= 10000.0f)
    {
        // The digit after the "k" is hundreds and is cut off, not rounded: both 12550 and 12590
        // show as "12k5".
        const auto whole = (juce::int64) f;
        return { juce::String (whole / 1000) + "k" + juce::String ((whole % 1000) / 100), units };
    }

    // The decimals follow the size of one step, or of a hundredth of the range: 0..1 gives 0.01
    // and two decimals, 0..50 gives 0.5 and one, 20..20000 gives 199.8 and none. A zero-width
    // range with one step gives NaN, which counts as two.
    const auto divisor = steps >= 1 ? (float) (steps - 1) : 100.0f;
    const auto r = ((float) max - (float) min) / divisor;
    int decimals = r >= 1.0f ? 0 : (r < 0.1f || std::isnan (r)) ? 2 : 1;
    if (getString ("units") == "ms" && f > 999.9f)
        decimals = 0;
    if (decimals == 0 || static_cast<bool> (get ("showAsInteger")))
        return { roundedText (f), units };

    // Keeps tiny negative values from showing as "-0.00"; values from -0.0001 down keep their
    // sign.
    auto shown = (double) f;
    if (shown > -0.0001)
        shown = std::abs (shown);
    return { juce::String (shown, decimals, false), units };
}

juce::String Parameter::getUnitsText() const
{
    // Shortens for display only. The property keeps the long form, and the "ms" test in getText
    // reads the property.
    const auto units = getString ("units");
    if (units == "Cents") return "Cent";
    if (units == "Semitones") return "Sem";
    if (units == "dB/oct") return "dB/o";
    return units;
}

juce::String Parameter::getMinText() const
{
    // Text and units are joined without a space. When the minimum has a text of its own, getText
    // returns empty units and the text stands alone.
    const auto [text, units] = getText (getDouble ("min"), true);
    return text + units;
}

juce::String Parameter::getMaxText() const
{
    const auto [text, units] = getText (getDouble ("max"), true);
    return text + units;
}

// Reads typed text in the order getText writes it: step name, pan, end or middle text, number.
// Case is ignored. Only numbers, pan positions included, are snapped; names and end texts give
// their value directly.
juce::var Parameter::parseText (const juce::String& text, bool snap) const
{
    const auto typed = text.toLowerCase();
    const auto min = getDouble ("min");
    const auto max = getDouble ("max");

    if (getInt ("steps") >= 1)
    {
        const auto names = getStepNames();
        // An exact name first, so that "hall 2" is "Hall 2" and not the "Hall" it contains.
        int found = -1;
        for (int i = 0; i < names.size() && found < 0; ++i)
            if (typed == names[i].toLowerCase())
                found = i;
        // The first name in list order that occurs in the text wins here, so a short name listed
        // early can hide a longer one.
        for (int i = 0; i < names.size() && found < 0; ++i)
            if (typed.contains (names[i].toLowerCase()))
                found = i;
        if (found >= 0)
        {
            // Takes steps to be one apart, starting at the minimum: the third name (index 2) with
            // a minimum of 1 gives 3. A negative result is not returned, and the text is tried in
            // the other ways instead.
            const auto k = (int) ((double) found + min);
            if (k >= 0)
                return k;
        }
    }

    const auto minString = getString ("min_string");
    const auto midString = getString ("mid_string");
    const auto maxString = getString ("max_string");

    if (minString == "L" && midString == "C" && maxString == "R")
    {
        // Reverses the pan form of getText: "25 L" becomes -25, and on 0..1 that gives (-25 + 50)
        // / 100 = 0.25. A "c" anywhere means the centre, and a number without a letter counts as
        // right. For an unknown range the midpoint is returned.
        const auto mid = (min + max) / 2.0;
        if (typed.contains ("c"))
            return mid;
        auto x = typed.getDoubleValue();
        if (typed.contains ("l"))
            x = -x;
        switch (panRange (min, max))
        {
            case 0: x = (x + 50.0) / 100.0; break;
            case 1: x = x / 50.0; break;
            case 2: x = (x + 50.0) / 10.0; break;
            case 3: x = x + 50.0; break;
            default: x = mid; break;
        }
        return snap ? snapToLegalValue (x) : juce::var (x);
    }

    if (minString.isNotEmpty() && typed.contains (minString.toLowerCase()))
        return min;
    if (maxString.isNotEmpty() && typed.contains (maxString.toLowerCase()))
        return max;
    if (midString.isNotEmpty() && typed.contains (midString.toLowerCase()))
        return (double) getMidValue();

    auto x = typed.getDoubleValue();
    // The "k" may stand anywhere, so "2.5k" and "2.5 kHz" both give 2500.
    if (typed.contains ("k"))
        x *= 1000.0;
    return snap ? snapToLegalValue (x) : juce::var (x);
}

// A single digit is enough. Otherwise the text must contain a step name or one of the end and
// middle texts, the same words parseText looks for.
bool Parameter::textNamesAValue (const juce::String& text) const
{
    const auto typed = text.toLowerCase();
    if (typed.containsAnyOf ("0123456789"))
        return true;
    if (getInt ("steps") >= 1)
        for (const auto& name : getStepNames())
            if (name.isNotEmpty() && typed.contains (name.toLowerCase()))
                return true;
    for (const auto* key : { "min_string", "mid_string", "max_string" })
    {
        const auto end = getString (key).toLowerCase();
        if (end.isNotEmpty() && typed.contains (end))
            return true;
    }
    return false;
}

juce::var Parameter::getValueForText (const juce::String& text) const
{
    // Text without a number or a name ("loud") would otherwise read as 0.
    if (! textNamesAValue (text))
        return {};
    // These kinds have no range to check, and the snapping asked for leaves their value unchanged.
    if (isPassThrough())
        return parseText (text, true);

    // Parsed without snapping so that a number outside the range can be refused: with a maximum of
    // 12, "20" would otherwise be pulled to 12 and accepted.
    const auto value = parseText (text, false);
    if (valueCurve != nullptr)
    {
        // Typed numbers are on the displayed scale when there is a curve, so the limits are
        // converted to that scale for the check and the accepted number is then converted back to
        // the stored one.
        const auto y = static_cast<double> (value);
        const auto lo = valueCurve->valueToUi (getDouble ("min"));
        const auto hi = valueCurve->valueToUi (getDouble ("max"));
        if (y < lo || y > hi)
            return {};
        return valueCurve->uiToValue (y);
    }
    // A void var tells the caller that the text was refused; 0 could not, being a possible value.
    return isValueInRange (static_cast<double> (value)) ? value : juce::var();
}
} // namespace velmo::malvor::modelRepo
