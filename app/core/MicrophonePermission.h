/*
 * Three states of microphone access, with Undefined for an undecided one.
 */
#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor
{
enum class MicrophonePermission
{
    Undefined = 0,
    Denied = 1,
    Granted = 2
};
} // namespace velmo::malvor
