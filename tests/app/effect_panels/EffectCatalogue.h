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
