#include "app/ui/eq/EqResponseCalculator.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace velmo::malvor::common
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr double audibleLowest = 20.0;
constexpr double audibleHighest = 20000.0;

struct Coefficients
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;
};

/** The second-order sections of the usual audio-EQ forms; high and low pass have no gain
    and a Q of 1/sqrt(2). */
Coefficients coefficientsOf (const EqResponseCalculator::Band& band)
{
    const auto frequency = juce::jlimit (1.0, sampleRate * 0.49, band.frequency);
    const auto w0 = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    const auto cosW = std::cos (w0), sinW = std::sin (w0);
    const auto lowOrHighPass = band.type == 1 || band.type == 2;
    const auto q = lowOrHighPass ? 1.0 / std::sqrt (2.0) : std::max (0.01, band.q);
    const auto alpha = sinW / (2.0 * q);
    const auto a = std::sqrt (std::max (1.0e-6, band.gain)); // 10^(dB / 40)
    Coefficients c;
    switch (band.type)
    {
        case 1: // high pass
            c = { (1.0 + cosW) / 2.0, -(1.0 + cosW), (1.0 + cosW) / 2.0, 1.0 + alpha, -2.0 * cosW, 1.0 - alpha };
            break;
        case 2: // low pass
            c = { (1.0 - cosW) / 2.0, 1.0 - cosW, (1.0 - cosW) / 2.0, 1.0 + alpha, -2.0 * cosW, 1.0 - alpha };
            break;
        case 3: // high shelf
        {
            const auto root = 2.0 * std::sqrt (a) * alpha;
            c = { a * ((a + 1.0) + (a - 1.0) * cosW + root), -2.0 * a * ((a - 1.0) + (a + 1.0) * cosW), a * ((a + 1.0) + (a - 1.0) * cosW - root),
                  (a + 1.0) - (a - 1.0) * cosW + root,        2.0 * ((a - 1.0) - (a + 1.0) * cosW),      (a + 1.0) - (a - 1.0) * cosW - root };
            break;
        }
        case 4: // low shelf
        {
            const auto root = 2.0 * std::sqrt (a) * alpha;
            c = { a * ((a + 1.0) - (a - 1.0) * cosW + root), 2.0 * a * ((a - 1.0) - (a + 1.0) * cosW), a * ((a + 1.0) - (a - 1.0) * cosW - root),
                  (a + 1.0) + (a - 1.0) * cosW + root,        -2.0 * ((a - 1.0) + (a + 1.0) * cosW),    (a + 1.0) + (a - 1.0) * cosW - root };
            break;
        }
        default: // peak
            c = { 1.0 + alpha * a, -2.0 * cosW, 1.0 - alpha * a, 1.0 + alpha / a, -2.0 * cosW, 1.0 - alpha / a };
            break;
    }
    return c;
}

double decibelsAt (const Coefficients& c, double frequency)
{
    const auto w = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    const std::complex<double> z1 = std::polar (1.0, -w), z2 = std::polar (1.0, -2.0 * w);
    const auto magnitude = std::abs ((c.b0 + c.b1 * z1 + c.b2 * z2) / (c.a0 + c.a1 * z1 + c.a2 * z2));
    return 20.0 * std::log10 (std::max (1.0e-9, magnitude));
}
} // namespace

EqResponseCalculator::EqResponseCalculator (int modeValue, int numBands)
    : mode (modeValue), bands (static_cast<size_t> (std::max (0, numBands))), bandResponses (bands.size())
{
}

void EqResponseCalculator::setGraphArea (int width, int height, double lowestFrequency, double highestFrequency, double lowestGain,
                                         double highestGain)
{
    frequencies.clear();
    const auto columns = std::max (0, width);
    if (lowestFrequency > 0.0 && highestFrequency > 0.0)
    {
        const auto ratio = columns > 0 ? std::pow (highestFrequency / lowestFrequency, 1.0 / columns) : 1.0;
        auto frequency = lowestFrequency;
        for (int i = 0; i <= columns; ++i, frequency *= ratio)
            frequencies.push_back (frequency);
    }
    graphHeight = (double) height;
    const auto span = highestGain - lowestGain;
    pixelsPerDb = span > 0.0 ? -graphHeight / span : 0.0;
    for (size_t band = 0; band < bands.size(); ++band)
        computeBand (band);
    sumResponse();
}

void EqResponseCalculator::setBand (int band, bool on, int type, double gainDb, double frequency, double q)
{
    if (band < 0 || band >= getNumBands())
        return;
    auto& b = bands[(size_t) band];
    b.on = on;
    b.type = type;
    b.gain = std::pow (10.0, gainDb / 20.0);
    b.frequency = frequency;
    b.q = q;
    computeBand ((size_t) band);
    sumResponse();
}

void EqResponseCalculator::setBandEnabled (int band, bool on)
{
    if (band >= 0 && band < getNumBands())
    {
        const auto& b = bands[(size_t) band];
        setBand (band, on, b.type, 20.0 * std::log10 (b.gain), b.frequency, b.q);
    }
}

void EqResponseCalculator::setBandGain (int band, double gainDb)
{
    if (band >= 0 && band < getNumBands())
    {
        const auto& b = bands[(size_t) band];
        setBand (band, b.on, b.type, gainDb, b.frequency, b.q);
    }
}

void EqResponseCalculator::setBandFrequency (int band, double frequency)
{
    if (band >= 0 && band < getNumBands())
    {
        const auto& b = bands[(size_t) band];
        setBand (band, b.on, b.type, 20.0 * std::log10 (b.gain), frequency, b.q);
    }
}

juce::Point<float> EqResponseCalculator::getBandPoint (int band) const
{
    if (band < 0 || band >= getNumBands() || frequencies.empty())
        return {};
    const auto& b = bands[(size_t) band];
    const auto at = std::lower_bound (frequencies.begin(), frequencies.end(), b.frequency);
    const auto index = at == frequencies.end() ? frequencies.size() - 1 : (size_t) std::distance (frequencies.begin(), at);
    const auto& own = bandResponses[(size_t) band];
    return { (float) index, toPixelY (index < own.size() ? own[index] : 0.0) };
}

void EqResponseCalculator::computeBand (std::size_t band)
{
    auto& own = bandResponses[band];
    own.assign (frequencies.size(), 0.0);
    const auto& b = bands[band];
    if (! b.on)
        return;
    const auto c = coefficientsOf (b);
    for (size_t i = 0; i < frequencies.size(); ++i)
        if (frequencies[i] >= audibleLowest && frequencies[i] <= audibleHighest)
            own[i] = decibelsAt (c, frequencies[i]);
}

void EqResponseCalculator::sumResponse()
{
    response.resize (frequencies.size());
    for (size_t i = 0; i < frequencies.size(); ++i)
    {
        double sum = 0.0;
        for (const auto& own : bandResponses)
            sum += i < own.size() ? own[i] : 0.0;
        response[i] = { (float) i, toPixelY (sum) };
    }
}
} // namespace velmo::malvor::common
