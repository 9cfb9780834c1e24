#pragma once
// The EQ models of the unit's catalogue as the EQ panels' tests give them, and a parametric EQ
// block whose handles stand apart.

#include "app/presets/PresetTestSupport.h"

namespace malvor::test
{
/** Band b's parameters: gain (dB, -12 to 12), frequency (20 Hz to 20 kHz), Q (0.1 to 10 in
    100 steps), type (five steps) and on; then the output. */
inline juce::String parametricEqParameters (int bands)
{
    juce::String xml;
    for (int b = 1; b <= bands; ++b)
        xml << "<Parameter name=\"GAIN " << b << "\" type=\"float\" min=\"-12\" max=\"12\" defaultValue=\"3\" units=\"dB\"/>"
            << "<Parameter name=\"FREQ " << b << "\" type=\"float\" min=\"20\" max=\"20000\" defaultValue=\"1000\" units=\"Hz\"/>"
            << "<Parameter name=\"Q " << b << "\" type=\"float\" min=\"0.1\" max=\"10\" steps=\"100\" defaultValue=\"0.7\"/>"
            << "<Parameter name=\"TYPE " << b << "\" type=\"int\" min=\"0\" max=\"4\" steps=\"5\" defaultValue=\"0\"/>"
            << "<Parameter name=\"ON " << b << "\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\""
               " defaultValue=\"1\" expAssignable=\"true\"/>";
    return xml + "<Parameter name=\"OUTPUT\" type=\"float\" min=\"-12\" max=\"12\" defaultValue=\"0\" units=\"dB\"/>";
}

/** The high pass (0, "OFF" at its minimum), nine band gains, the low pass (10, "OFF" at its
    maximum), the switch (11) and a level (12). */
inline juce::String graphicEqParameters()
{
    juce::String xml = "<Parameter name=\"HPF\" type=\"float\" min=\"20\" max=\"2000\" min_string=\"OFF\" units=\"Hz\"/>";
    for (int b = 1; b <= 9; ++b)
        xml << "<Parameter name=\"BAND " << b << "\" type=\"float\" min=\"-12\" max=\"12\" units=\"dB\"/>";
    return xml + "<Parameter name=\"LPF\" type=\"float\" min=\"1000\" max=\"20000\" max_string=\"OFF\" units=\"Hz\"/>"
                 "<Parameter name=\"MOD\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"/>"
                 "<Parameter name=\"LEVEL\" type=\"float\" min=\"-12\" max=\"12\"/>";
}

/** A parametric EQ block of that many parameters: every band a peak at 0 dB, Q 0.7, on, band b
    at the normalised frequency (b + 1) / (bands + 1), so that no two handles meet. */
inline ::Model parametricEqBlock (std::uint32_t id, int numParams, int bands)
{
    auto made = modelMessage (id, numParams, 8);
    for (int i = 0; i < numParams; ++i)
    {
        const int band = i / 5;
        float normalised = 0.5f;
        switch (band < bands ? i % 5 : -1)
        {
            case 1: normalised = (float) (band + 1) / (float) (bands + 1); break;
            case 2: normalised = 0.6f / 9.9f; break;
            case 3: normalised = 0.0f; break;
            case 4: normalised = 1.0f; break;
            default: break;
        }
        *made.mutable_params (i) = paramMessage (8, normalised);
    }
    return made;
}
} // namespace malvor::test
