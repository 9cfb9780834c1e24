/*
 * Declares the conversion kinds, the keys they are known by, and the static objects that register
 * a creator for each key with TextConversionFactory. A creator only builds an empty conversion;
 * initialize must then run to give it its toText and fromText. The order within the header
 * matters: keys come first, then the classes, then the registrations that use both. Adding a kind
 * takes a key, a class and a registration here, plus its definitions in the source file.
 */
#pragma once

// Every text conversion kind with its registration, in registration order.
#include "velmo_mvc/mvc/textconversion/TextConversionBase.h"
#include "velmo_mvc/mvc/textconversion/TextConversionFactory.h"

namespace velmo::mvc
{
namespace TextConversionKeys
{
    // As inline variables the keys exist once in the program, however many files include this
    // header. They are defined above the registrations so that they are initialised before a
    // registration reads them.
    inline const juce::Identifier withSign { "withSign" };
    inline const juce::Identifier percentage { "percentage" };
    inline const juce::Identifier percentageDirect { "percentageDirect" };
    inline const juce::Identifier customDecimals { "customDecimals" };
    inline const juce::Identifier frequency { "frequency" };
    inline const juce::Identifier rate { "rate" };
    // The class for this key comes from TextConversionDecayAttack.h, included further down, while
    // its key and registration are kept here with the others.
    inline const juce::Identifier decayAttack { "decayAttack" };
    inline const juce::Identifier seconds { "seconds" };
    inline const juce::Identifier ms { "ms" };
    inline const juce::Identifier ms2seconds { "ms2seconds" };
    inline const juce::Identifier levelDecibels { "levelDecibels" };
    inline const juce::Identifier semitones { "semitones" };
    inline const juce::Identifier steps { "steps" };
    inline const juce::Identifier semitonesWithSigns { "semitonesWithSigns" };
    inline const juce::Identifier pan { "pan" };
    inline const juce::Identifier tempo { "tempo" };
    inline const juce::Identifier midiNote { "midiNote" };
    inline const juce::Identifier midiCC { "midiCC" };
    inline const juce::Identifier midiPC { "midiPC" };
    inline const juce::Identifier midiChannel { "midiChannel" };
    inline const juce::Identifier interval { "interval" };
    inline const juce::Identifier intervalWithSigns { "intervalWithSigns" };
    inline const juce::Identifier frequencyGraph { "frequencyGraph" };
    inline const juce::Identifier cents { "cents" };
} // namespace TextConversionKeys

/** "withSign": general form, with "+" before positive values. */
class TextConversionWithSign : public TextConversionBase
{
public:
    // Has to return the key under which the class is registered at the end of this header.
    juce::Identifier getTypeIdentifier() const override;
    // The definition is ignored, and so are settings and full precision: the general form is used
    // in every case.
    void initialize (const PropertyDefinition* definition) override;
};

/** "percentage": a fraction shown as a whole percentage (0.5 is 50 %). */
class TextConversionPercentage : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Stores the fraction, so typing 50 gives 0.5. No range is enforced here: 150 gives 1.5.
    void initialize (const PropertyDefinition* definition) override;
};

/** "percentageDirect": a value that already is a percentage. */
class TextConversionPercentageDirect : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Typing 50 stores 50, where "percentage" would store 0.5, so swapping the two keys changes
    // values by a factor of 100.
    void initialize (const PropertyDefinition* definition) override;
};

/** "customDecimals": a plain number with "numDecimals" decimals. */
class TextConversionCustomDecimals : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Shows one decimal unless "numDecimals" says otherwise, and adds no unit.
    void initialize (const PropertyDefinition* definition) override;
};

/** "frequency": Hz below 1000, kHz from there. */
class TextConversionFrequency : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Uses three settings: numDecimals (2 by default), unitsCapitalized (off) and
    // frequencyRetainNumDigits (on). They are read at each conversion, not in initialize.
    void initialize (const PropertyDefinition* definition) override;
};

/** "rate": a rate in Hz with decimals. */
class TextConversionRate : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Never switches to kHz: with the default of 2 decimals, 1500 shows as "1500.00 Hz".
    void initialize (const PropertyDefinition* definition) override;
};

/** "seconds": seconds with decimals. */
class TextConversionSeconds : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Stays in seconds for short times too: 0.25 shows as "0.25 s" with the default of 2 decimals.
    void initialize (const PropertyDefinition* definition) override;
};

/** "ms": milliseconds with decimals, or rounded. */
class TextConversionMilliseconds : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Keeps to milliseconds at any length: by default 1500 shows as "1500.0 ms", where
    // "ms2seconds" gives "1.50 s".
    void initialize (const PropertyDefinition* definition) override;
};

/** "ms2seconds": milliseconds shown as ms below one second, as s from there. */
class TextConversionMilliseconds2Seconds : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // The stored value is in milliseconds on both sides of the limit; only the text changes unit.
    // fullPrecision must be set before this call, which picks the formatter by it.
    void initialize (const PropertyDefinition* definition) override;
};

/** "levelDecibels": a signed level in dB; -INF at or below -144. */
class TextConversionLevelDecibels : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Reads the property's minimum from the definition, which may be null, to decide what "-INF"
    // is stored as. That depends on whether a curve is present, so the curve has to be set before
    // this call.
    void initialize (const PropertyDefinition* definition) override;
};

/** "semitones": whole semitones. */
class TextConversionSemitones : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Works on whole numbers in both directions, so numDecimals and full precision have no effect.
    void initialize (const PropertyDefinition* definition) override;
};

/** "steps": whole steps. */
class TextConversionSteps : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Differs from "semitones" only in its unit.
    void initialize (const PropertyDefinition* definition) override;
};

/** "semitonesWithSigns": whole semitones with "+" before positive values, no unit. */
class TextConversionSemitonesWithSigns : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Typed text may carry either sign, and a number without one counts as positive.
    void initialize (const PropertyDefinition* definition) override;
};

/** "pan": C in the centre, then L or R with the distance from it. */
class TextConversionPan : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Negative values lie to the left. The "panScale" setting, 1 by default, multiplies the value
    // for display and divides what is typed; it is read in this call, so it must be set
    // beforehand.
    void initialize (const PropertyDefinition* definition) override;
};

/** "tempo": a tempo in BPM. */
class TextConversionTempo : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Shows one decimal by default. A typed minus sign is not accepted, so it cannot produce a
    // negative tempo.
    void initialize (const PropertyDefinition* definition) override;
};

/** "midiNote": a MIDI note name with its octave (60 is C5). */
class TextConversionMidiNote : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Names use sharps only, and a value outside 0 to 127 gives empty text.
    void initialize (const PropertyDefinition* definition) override;
};

/** "midiCC": a MIDI controller number. */
class TextConversionMidiCC : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Shows the stored number unchanged and does not check it against the MIDI range.
    void initialize (const PropertyDefinition* definition) override;
};

/** "midiPC": a MIDI program number. */
class TextConversionMidiPC : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Counts from the stored number itself, so 0 shows as "PC #0".
    void initialize (const PropertyDefinition* definition) override;
};

/** "midiChannel": a MIDI channel stored from 0 and shown from 1. */
class TextConversionMidiChannel : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Code that uses the value must expect 0 for the channel shown as 1; the shift exists in the
    // text alone.
    void initialize (const PropertyDefinition* definition) override;
};

/** "interval": an interval in semitones: ROOT, 2ND, -3RD, 11TH. */
class TextConversionInterval : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // The number is shown as it is, so 2 gives "2ND"; "intervalWithSigns" shows the same value as
    // "3RD".
    void initialize (const PropertyDefinition* definition) override;
};

/** "intervalWithSigns": an interval counted in scale degrees: ROOT, 2ND, -2ND. */
class TextConversionIntervalWithSigns : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Zero is the root and 1 the second degree, so the number shown is always one further from
    // zero than the one stored.
    void initialize (const PropertyDefinition* definition) override;
};

/** "frequencyGraph": whole Hz and kHz for graph axis labels, "k" from 10000. */
class TextConversionFrequencyGraph : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // unitsCapitalized and fullPrecision are evaluated in this call, so both must be set before
    // it. numDecimals is not used.
    void initialize (const PropertyDefinition* definition) override;
};

/** "cents": whole cents. */
class TextConversionCents : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    // Only the display is rounded: typed text is read as a general number, not as an integer as
    // with "semitones".
    void initialize (const PropertyDefinition* definition) override;
};

} // namespace velmo::mvc

#include "velmo_mvc/mvc/textconversion/TextConversionDecayAttack.h"

namespace velmo::mvc
{
// The lambda captures nothing, so it converts to the plain function pointer Creator. The return
// type is spelled out because make_shared alone would yield a pointer to the derived class, which
// does not match that type. Being inline, each such object registers once per program even when
// several files include the header.
inline const TextConversionFactory::Initializer textConversionWithSignInitializer {
    TextConversionKeys::withSign, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionWithSign>(); }
};
inline const TextConversionFactory::Initializer textConversionPercentageInitializer {
    TextConversionKeys::percentage, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionPercentage>(); }
};
inline const TextConversionFactory::Initializer textConversionPercentageDirectInitializer {
    TextConversionKeys::percentageDirect, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionPercentageDirect>(); }
};
inline const TextConversionFactory::Initializer textConversionCustomDecimalsInitializer {
    TextConversionKeys::customDecimals, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionCustomDecimals>(); }
};
inline const TextConversionFactory::Initializer textConversionFrequencyInitializer {
    TextConversionKeys::frequency, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionFrequency>(); }
};
inline const TextConversionFactory::Initializer textConversionRateInitializer {
    TextConversionKeys::rate, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionRate>(); }
};
// Needs the complete class for make_shared, so the include of its header has to stay above this
// point.
inline const TextConversionFactory::Initializer textConversionDecayAttackInitializer {
    TextConversionKeys::decayAttack, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionDecayAttack>(); }
};
inline const TextConversionFactory::Initializer textConversionSecondsInitializer {
    TextConversionKeys::seconds, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionSeconds>(); }
};
inline const TextConversionFactory::Initializer textConversionMillisecondsInitializer {
    TextConversionKeys::ms, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionMilliseconds>(); }
};
inline const TextConversionFactory::Initializer textConversionMilliseconds2SecondsInitializer {
    TextConversionKeys::ms2seconds, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionMilliseconds2Seconds>(); }
};
inline const TextConversionFactory::Initializer textConversionLevelDecibelsInitializer {
    TextConversionKeys::levelDecibels, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionLevelDecibels>(); }
};
inline const TextConversionFactory::Initializer textConversionSemitonesInitializer {
    TextConversionKeys::semitones, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionSemitones>(); }
};
inline const TextConversionFactory::Initializer textConversionStepsInitializer {
    TextConversionKeys::steps, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionSteps>(); }
};
inline const TextConversionFactory::Initializer textConversionSemitonesWithSignsInitializer {
    TextConversionKeys::semitonesWithSigns, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionSemitonesWithSigns>(); }
};
inline const TextConversionFactory::Initializer textConversionPanInitializer {
    TextConversionKeys::pan, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionPan>(); }
};
inline const TextConversionFactory::Initializer textConversionTempoInitializer {
    TextConversionKeys::tempo, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionTempo>(); }
};
inline const TextConversionFactory::Initializer textConversionMidiNoteInitializer {
    TextConversionKeys::midiNote, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionMidiNote>(); }
};
inline const TextConversionFactory::Initializer textConversionMidiCCInitializer {
    TextConversionKeys::midiCC, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionMidiCC>(); }
};
inline const TextConversionFactory::Initializer textConversionMidiPCInitializer {
    TextConversionKeys::midiPC, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionMidiPC>(); }
};
inline const TextConversionFactory::Initializer textConversionMidiChannelInitializer {
    TextConversionKeys::midiChannel, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionMidiChannel>(); }
};
inline const TextConversionFactory::Initializer textConversionIntervalInitializer {
    TextConversionKeys::interval, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionInterval>(); }
};
inline const TextConversionFactory::Initializer textConversionIntervalWithSignsInitializer {
    TextConversionKeys::intervalWithSigns, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionIntervalWithSigns>(); }
};
inline const TextConversionFactory::Initializer textConversionFrequencyGraphInitializer {
    TextConversionKeys::frequencyGraph, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionFrequencyGraph>(); }
};
// A new registration can follow here; if it reuses a key that is already taken, the earlier
// creator stays in force.
inline const TextConversionFactory::Initializer textConversionCentsInitializer {
    TextConversionKeys::cents, [] () -> std::shared_ptr<TextConversionBase> { return std::make_shared<TextConversionCents>(); }
};
} // namespace velmo::mvc
