#pragma once

#include "ProductionAutomation.pb.h"

#include <juce_core/juce_core.h>

namespace velmo::mvc
{
class ModelNode;
class ModelTransaction;
} // namespace velmo::mvc

/** What both capture receivers write into the capture model, and its names. */
namespace velmo::malvor::usb::capture
{
inline const juce::String velmoCapture{"velmoCapture"};
inline const juce::String capture2Model{"capture2Model"};
inline const juce::String velmoCaptureSelected{"velmoCaptureSelected"};
inline const juce::String selectedCaptureVersion{"selectedCaptureVersion"};
inline const juce::String uiState{"uiState"};
inline const juce::String captureProgress{"captureProgress"};
inline const juce::String errorMessage{"errorMessage"};
inline const juce::String captureName{"captureName"};
inline const juce::String captureType{"captureType"};
inline const juce::String preferredInstrument{"preferredInstrument"};
inline const juce::String captureSavedFromPM{"captureSavedFromPM"};
inline const juce::String compareABDevices{"compareABDevices"};
inline const juce::String cabsimActive{"cabsimActive"};
inline const juce::String cabsimUUID{"cabsimUUID"};
inline const juce::String usbState{"usbState"};
inline const juce::String jobId{"jobId"};
inline const juce::String controlWasDisconnected{"controlWasDisconnected"};

/** The port parameters the unit and the wizard exchange, by index; any other index is none. */
inline constexpr int firstPortIndex = 0;
inline constexpr int lastPortIndex = 14;

/** The text shown for a failed capture, by the unit's error id; empty for an id it has none for. */
juce::String errorText (int errorId);

/** Writes one port parameter by the port table, into the transaction. An index outside
    0..14 is ignored; a value that is not a finite number is logged (WARN) and not written. */
void writePortParameter (mvc::ModelNode& captureModel, const malvor_protobuf_v2::VelmoCaptureParameter& parameter,
                         mvc::ModelTransaction& transaction);

/** A cabinet or IR model of the comparison: a hash other than 0 becomes "cabsimUUID" (into the
    transaction); each parameter with an index below the element count writes its first value
    to that element at once. A parameter without a value, or whose number is not finite
    (logged, WARN), writes nothing. */
void applyComparisonModel (mvc::ModelNode& captureModel, const Model& model, mvc::ModelTransaction& transaction);

/** "save_info" as the name, device kind and instrument of the saved capture. */
void writeSaveInfo (mvc::ModelNode& captureModel, const malvor_protobuf_v2::VelmoCaptureSaveInfo& info,
                    mvc::ModelTransaction& transaction);

/** Posts a notification at once, with the payload given. */
void post (const juce::String& name, const juce::var& payload = {});
} // namespace velmo::malvor::usb::capture
