#pragma once
// The effect blocks of the unit's catalogue as the effect panels' tests give them, and their
// blocks in a preset.

#include "app/presets/PresetTestSupport.h"

namespace malvor::test
{
constexpr int numTremoloParameters = 42;

/** The pattern tremolo (7040): its switch (0), shape parameters (1 to 9), step count (10, stored
    0 to 20 as a unit may report it), 16 step levels of 20 intervals (11 to 26) and 15 group links
    (27 to 41). */
inline juce::String tremoloModel()
{
    juce::String made = "<Model id=\"7040\" name=\"Pattern\" blob=\"t\">";
    for (int i = 0; i < numTremoloParameters; ++i)
    {
        made << "<Parameter name=\"T" << i << "\" ";
        if (i == 0 || i >= 27)
            made << "type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"/>";
        else if (i == 10)
            made << "type=\"int\" min=\"0\" max=\"20\" defaultValue=\"8\"/>";
        else if (i >= 11)
            made << "type=\"float\" min=\"0\" max=\"20\"/>";
        else
            made << "type=\"float\" min=\"0\" max=\"10\"/>";
    }
    return made + "</Model>";
}

/** The tremolo's block: eight steps of silence, none grouped. */
inline ::Model tremoloBlock()
{
    auto tremolo = modelMessage (7040, numTremoloParameters + 2, 8);
    *tremolo.mutable_params (10) = paramMessage (8, 0.4f);
    for (int i = 11; i < numTremoloParameters; ++i)
        *tremolo.mutable_params (i) = paramMessage (8, 0.0f);
    return tremolo;
}
} // namespace malvor::test

namespace malvor::test
{
constexpr int numReverbParameters = 26;

/** The symphonic reverb (8043), of its first count parameters: mix, decay and pre-delay (0 to 2),
    MR level (3, 0 to 100, default 40) and pan (4, -100 to 100, default 10), KEY and SCALE lists (5,
    6), tuning (7), QUANTIZE (8), the layers A and B from 9 and 14 (switch, level 0 to 100 of
    default 60, pan -100 to 100 of default -20, semitones, interval), side-chain list (19), five
    settings (20 to 24) and TRAILS (25). */
inline juce::String reverbModel (int count = numReverbParameters)
{
    const auto onOff = [] (int i) { return "<Parameter name=\"R" + juce::String (i) + "\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"/>"; };
    const auto list = [] (int i, const char* names, int steps)
    {
        return "<Parameter name=\"R" + juce::String (i) + "\" type=\"comboBox\" min=\"0\" max=\"" + juce::String (steps - 1) + "\" steps=\""
               + juce::String (steps) + "\" stepNames=\"" + names + "\"/>";
    };
    const auto number = [] (int i, int min, int max, int defaultValue)
    {
        return "<Parameter name=\"R" + juce::String (i) + "\" type=\"float\" min=\"" + juce::String (min) + "\" max=\"" + juce::String (max)
               + "\" defaultValue=\"" + juce::String (defaultValue) + "\"/>";
    };
    juce::String made = "<Category id=\"6\" name=\"Reverb\"><Model id=\"8043\" name=\"Symphonic\" blob=\"r\">";
    for (int i = 0; i < count; ++i)
    {
        const int layerField = i >= 9 && i <= 18 ? (i - 9) % 5 : -1;
        if (i == 8 || i == 25 || layerField == 0)
            made << onOff (i);
        else if (i == 5)
            made << list (i, "C,D,E,F,G,A,B", 7);
        else if (i == 6)
            made << list (i, "Off,Major,Minor", 3);
        else if (i == 19)
            made << list (i, "Off,Input 1,Input 2", 3);
        else if (i == 3)
            made << number (i, 0, 100, 40);
        else if (i == 4)
            made << number (i, -100, 100, 10);
        else if (layerField == 1)
            made << number (i, 0, 100, 60);
        else if (layerField == 2)
            made << number (i, -100, 100, -20);
        else
            made << number (i, -12, 12, 0);
    }
    return made + "</Model></Category>\n";
}

/** The reverb's block of count parameters (and the two the repository adds): both layers on,
    SCALE 0, every other value at the middle of its range. */
inline ::Model reverbBlock (int count = numReverbParameters)
{
    auto reverb = modelMessage (8043, count + 2, 8);
    for (int i : { 9, 14 })
        if (i < count)
            *reverb.mutable_params (i) = paramMessage (8, 1.0f);
    if (6 < count)
        *reverb.mutable_params (6) = paramMessage (8, 0.0f);
    return reverb;
}
} // namespace malvor::test

namespace malvor::test
{
constexpr int numPitchDelayParameters = 32;

/** The pitch delay (6031): mix (0), TEMPO SYNC (1), KEY and SCALE lists (2, 3), glissando (4),
    three taps of seven from 5 (switch, semitones -12 to 12, interval -7 to 7, delay time 0 to
    2000 ms of default 500, sync note of 8 steps of default 3, level, pan -100 to 100), feedback
    (26), its time and sync note (27, 28), high and low pass (29, 30) and TRAILS (31). */
inline juce::String pitchDelayModel()
{
    const auto parameter = [] (int i, const juce::String& rest) { return "<Parameter name=\"P" + juce::String (i) + "\" " + rest + "/>"; };
    juce::String made = "<Category id=\"5\" name=\"Delay\"><Model id=\"6031\" name=\"Pitch Delay\" blob=\"d\">";
    for (int i = 0; i < numPitchDelayParameters; ++i)
    {
        const int field = i >= 5 && i <= 25 ? (i - 5) % 7 : -1;
        if (i == 1 || i == 31 || field == 0)
            made << parameter (i, "type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"");
        else if (i == 2)
            made << parameter (i, "type=\"comboBox\" min=\"0\" max=\"6\" steps=\"7\" stepNames=\"C,D,E,F,G,A,B\"");
        else if (i == 3)
            made << parameter (i, "type=\"comboBox\" min=\"0\" max=\"2\" steps=\"3\" stepNames=\"Off,Major,Minor\"");
        else if (field == 1)
            made << parameter (i, "type=\"float\" min=\"-12\" max=\"12\" defaultValue=\"0\"");
        else if (field == 2)
            made << parameter (i, "type=\"float\" min=\"-7\" max=\"7\" defaultValue=\"0\"");
        else if (field == 3 || i == 27)
            made << parameter (i, "type=\"float\" min=\"0\" max=\"2000\" defaultValue=\"500\"");
        else if (field == 4 || i == 28)
            made << parameter (i, "type=\"float\" min=\"0\" max=\"7\" steps=\"8\" defaultValue=\"3\"");
        else if (field == 6)
            made << parameter (i, "type=\"float\" min=\"-100\" max=\"100\" defaultValue=\"0\"");
        else
            made << parameter (i, "type=\"float\" min=\"0\" max=\"100\" defaultValue=\"50\"");
    }
    return made + "</Model></Category>\n";
}

/** The pitch delay's block: the three taps on, TEMPO SYNC off, SCALE 0, the rest at the middle. */
inline ::Model pitchDelayBlock()
{
    auto delay = modelMessage (6031, numPitchDelayParameters + 2, 8);
    for (int i : { 5, 12, 19 })
        *delay.mutable_params (i) = paramMessage (8, 1.0f);
    for (int i : { 1, 3 })
        *delay.mutable_params (i) = paramMessage (8, 0.0f);
    return delay;
}
} // namespace malvor::test
