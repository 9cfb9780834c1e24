#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::common
{
/** The view that carries the global spinner: one spinner slot whose view holds the spinner's
    id and a logo that pulses. The layout's views draw it; the controller only drives it. */
class IGlobalSpinnerHost
{
public:
    virtual ~IGlobalSpinnerHost() = default;

    virtual bool hasSpinnerView() const = 0;
    /** Puts a new spinner view into the slot, replacing one still there. */
    virtual void showSpinnerView() = 0;
    virtual void removeSpinnerView() = 0;
    virtual void setSpinnerId (const juce::String& id) = 0;
    /** Empty without a spinner view. */
    virtual juce::String getSpinnerId() const = 0;
    /** The spinner hides itself after this many milliseconds (only called for a delay above 0). */
    virtual void spinnerDelayArmed (int delayMs) = 0;
    /** The logo pulses (fades out and in every 800 ms) until stopPulse. */
    virtual void startPulse() = 0;
    virtual void stopPulse() = 0;
};
} // namespace velmo::malvor::common
