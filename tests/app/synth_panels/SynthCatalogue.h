#pragma once
// The synth family of the unit's catalogue as the synth panels' tests give it: the mono synth
// (30001), the drawbar organ (30002) and the multivoicer (18012), each a <Model> element with the
// parameters its panel edits.

#include <juce_core/juce_core.h>

#include <utility>

namespace malvor::test
{
/** The parameters of the mono synth's map, 0 to 51. */
constexpr int numMonosynthParameters = 52;
/** The organ's parameters as the unit lists them; the repository adds two. */
constexpr int numDrawbarOrganParameters = 28;
/** The multivoicer's parameters as the unit lists them (the repository adds MUTE and BYPASS: 58). */
constexpr int numMultivoicerParameters = 56;

inline juce::String synthStepList (const juce::String& name, const juce::String& steps)
{
    const int count = juce::StringArray::fromTokens (steps.replace ("&amp;", "+"), ",", {}).size();
    return "<Parameter name=\"" + name + "\" type=\"comboBox\" min=\"0\" max=\"" + juce::String (count - 1) + "\" steps=\"" + juce::String (count)
           + "\" stepNames=\"" + steps + "\"/>";
}

inline juce::String synthOnOff (const juce::String& name)
{
    return "<Parameter name=\"" + name + "\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"/>";
}

inline juce::String synthNumber (const juce::String& name, double min, double max, double defaultValue = 0.0)
{
    return "<Parameter name=\"" + name + "\" type=\"float\" min=\"" + juce::String (min) + "\" max=\"" + juce::String (max) + "\" defaultValue=\""
           + juce::String (defaultValue) + "\"/>";
}

/** The mono synth with the first count parameters of its map and that arpeggiator pattern list. */
inline juce::String monosynthModel (int count = numMonosynthParameters, const juce::String& patternSteps = "Up,Down,Up &amp; Down,Down &amp; Up,Random")
{
    juce::String made = "<Model id=\"30001\" name=\"Mono Synth\" blob=\"s\">";
    for (int i = 0; i < juce::jmin (count, numMonosynthParameters); ++i)
    {
        const juce::String name ("S" + juce::String (i));
        if (i == 5)
            made << synthStepList (name, "Off,C,D,E,F,G,A,B");
        else if (i == 6)
            made << synthStepList (name, "Major,Minor,Dorian");
        else if (i == 10 || i == 15)
            made << synthStepList (name, "Sine,Triangle,Saw,Square,Pulse,White,Pink");
        else if (i == 19)
            made << synthStepList (name, "None,Osc1,Osc2,Both");
        else if (i == 24)
            made << synthStepList (name, "6,12,18,24");
        else if (i == 39)
            made << synthStepList (name, patternSteps);
        else if (i == 40)
            made << "<Parameter name=\"S40\" type=\"comboBox\" min=\"0\" max=\"4\" steps=\"5\" stepNames=\"1,2,3,4,5\" defaultValue=\"2\"/>";
        else if (i == 9 || i == 14 || i == 23 || i == 38 || (i >= 41 && i <= 47) || i == 49 || i == 51)
            made << synthOnOff (name);
        else if (i == 20)
            made << synthNumber (name, 1, 5, 1);
        else if (i == 25)
            made << synthNumber (name, 10, 30000, 1000); // wider than the control, as a unit may report
        else if (i == 30 || i == 32)
            made << synthNumber (name, -100, 100);
        else
            made << synthNumber (name, 0, 100);
    }
    return made + "</Model>";
}

/** The drawbar organ, its last drawbar of that range. */
inline juce::String drawbarOrganModel (std::pair<double, double> lastDrawbarRange = { 0, 100 })
{
    juce::String made = "<Model id=\"30002\" name=\"Drawbar Organ\" blob=\"o\">";
    for (int i = 0; i < numDrawbarOrganParameters; ++i)
    {
        const juce::String name ("D" + juce::String (i));
        if (i == 9)
            made << synthNumber (name, lastDrawbarRange.first, lastDrawbarRange.second, 50);
        else if (i < 9)
            made << synthNumber (name, 0, 100, 50);
        else if (i == 10 || i >= 25)
            made << synthOnOff (name);
        else if (i == 11)
            made << synthStepList (name, "Slow,Fast");
        else if (i == 20)
            made << synthStepList (name, "Bass,Guitar");
        else if (i == 21)
            made << synthStepList (name, "Input,Return");
        else
            made << synthNumber (name, 0, 100);
    }
    return made + "</Model>";
}

/** The multivoicer's voicing step names: six groups of 4, 3, 5, 3, 2 and 9, then one plain step
    (the first count of them). */
inline juce::String multivoicerVoicing (int count = 27)
{
    static const int sizes[] { 4, 3, 5, 3, 2, 9 };
    juce::StringArray names;
    for (int g = 0, n = 0; g < 6 && n < count; ++g)
        for (int k = 0; k < sizes[g] && n < count; ++k, ++n)
            names.add ("Group " + juce::String (g) + juce::String (juce::CharPointer_UTF8 ("\xc2\xa4")) + "item " + juce::String (k));
    if (count == 27)
        names.add ("Custom");
    return names.joinIntoString (",");
}

/** The multivoicer with its first listed parameters, that many voicing steps, and an empty range
    of the block-wide pan (45) when asked. */
inline juce::String multivoicerModel (int listed = numMultivoicerParameters, int voicingSteps = 27, bool emptyPanRange = false)
{
    juce::String made = "<Model id=\"18012\" name=\"Multivoicer\" blob=\"m\">";
    for (int i = 0; i < listed; ++i)
    {
        const juce::String name ("M" + juce::String (i));
        const int field = i >= 5 && i <= 28 ? (i - 5) % 6 : -1;
        if (i == 1)
            made << synthStepList (name, "C,C#,D,D#,E,F,F#,G,G#,A,A#,B");
        else if (i == 2)
            made << synthStepList (name, "Off,Major,Minor,Dorian");
        else if (i == 49)
            made << synthStepList (name, multivoicerVoicing (voicingSteps));
        else if (i == 50)
            made << synthStepList (name, "Off,1,2,3,4");
        else if (i == 51)
            made << synthStepList (name, "Off,Input 1,Input 2");
        else if (i == 4 || i == 48 || field == 0)
            made << synthOnOff (name);
        else if (field == 5)
            made << synthNumber (name, 0, 1, 0.5);
        else if (field == 3)
            made << synthNumber (name, -50, 50);
        else if (field == 4)
            made << synthNumber (name, 0, 400);
        else if (i >= 52)
            made << synthNumber (name, -1, 128);
        else if (i == 45)
            made << synthNumber (name, emptyPanRange ? 50 : 0, emptyPanRange ? 50 : 100);
        else
            made << synthNumber (name, 0, 100, 50);
    }
    return made + "</Model>";
}
} // namespace malvor::test
