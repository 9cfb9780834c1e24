#include "app/cloud/Capture.h"

#include "app/cloud/AddressPolicy.h"
#include "app/core/constants/CloudEndpoints.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::cloud
{
namespace
{
    /** The capture table's entries: start, details, stop, usage. */
    constexpr int startKey = 0, detailsKey = 3, stopKey = 4, usageKey = 5;
} // namespace

void Capture::job (const RequestInfo& entry, Json Capture::*onSuccess, Answer Capture::*onFailure)
{
    RequestOptions options;
    options.expectsJson = true;
    options.authenticated = true;
    options.jsonContent = true;
    options.callbackMode = 1;
    auto made = createRequest (entry, options);
    const auto self = weak_from_this();
    made.onSuccess = forwardJson (self, onSuccess);
    made.onFailure = forward (self, onFailure);
    start (made);
}

void Capture::startCaptureJob()
{
    job (captureEndpoints.at (startKey), &Capture::onStartCaptureJobSuccess, &Capture::onStartCaptureJobFailure);
}

void Capture::getCaptureJobDetails (const juce::String& jobId)
{
    auto entry = captureEndpoints.at (detailsKey);
    entry.path = fillIdentifier (entry.path, jobId);
    job (entry, &Capture::onGetCaptureJobDetailsSuccess, &Capture::onGetCaptureJobDetailsFailure);
}

void Capture::stopCaptureJob (const juce::String& jobId)
{
    auto entry = captureEndpoints.at (stopKey);
    entry.path = fillIdentifier (entry.path, jobId);
    job (entry, &Capture::onStopCaptureJobSuccess, &Capture::onStopCaptureJobFailure);
}

void Capture::getCaptureUsage()
{
    job (captureEndpoints.at (usageKey), &Capture::onGetCaptureUsageSuccess, &Capture::onGetCaptureUsageFailure);
}

rest::Request Capture::transfer (const juce::String& url, int method) const
{
    RequestOptions options;
    options.callbackMode = 1;
    auto made = buildRequest (manager, juce::URL (url), method, options);
    made.expectsJson = false;
    return made;
}

bool Capture::admits (const juce::String& url, Answer Capture::*onFailure)
{
    if (isCloudOrStorageAddress (juce::URL (url), host))
        return true;
    VELMO_LOG_WARN ("Capture transfer refused unsent: host \"" << AddressPolicy::hostOf (url)
                                                               << "\" is not an https host of the cloud or its storage");
    rest::Response refused;
    refused.message = rest::Error (0, 3501, {}, {}).message;
    // Answered on the message thread, as a request's answer would be.
    juce::MessageManager::callAsync ([self = weak_from_this(), onFailure, refused]
    {
        if (const auto alive = self.lock())
            if (const auto callback = (*alive).*onFailure)
                callback (refused);
    });
    return false;
}

void Capture::upload (const juce::String& url, const juce::MemoryBlock& audio, const juce::StringPairArray& fields, const juce::String& fileName,
                      Json Capture::*onSuccess, Answer Capture::*onFailure)
{
    if (! admits (url, onFailure))
        return;
    auto made = transfer (url, rest::Request::post);
    made.parameters = fields;
    made.usePost = true;
    made.setFilePart (audio, "file", fileName, "audio/wav");
    made.onSuccess = forwardJson (weak_from_this(), onSuccess);
    made.onFailure = forward (weak_from_this(), onFailure);
    start (made);
}

void Capture::startCaptureCalibration (const juce::String& url, const juce::MemoryBlock& audio, const juce::StringPairArray& fields)
{
    upload (url, audio, fields, "calibration.wav", &Capture::onStartCaptureCalibrationSuccess, &Capture::onStartCaptureCalibrationFailure);
}

void Capture::startCaptureTraining (const juce::String& url, const juce::MemoryBlock& audio, const juce::StringPairArray& fields)
{
    upload (url, audio, fields, "training.wav", &Capture::onStartCaptureTrainingSuccess, &Capture::onStartCaptureTrainingFailure);
}

void Capture::download (const juce::String& url, Answer Capture::*onSuccess, Answer Capture::*onFailure)
{
    if (! admits (url, onFailure))
        return;
    auto made = transfer (url, rest::Request::get);
    made.binaryBody = true;
    made.onSuccess = forward (weak_from_this(), onSuccess);
    made.onFailure = forward (weak_from_this(), onFailure);
    start (made);
}

void Capture::getCaptureCalibrationFile (const juce::String& url)
{
    download (url, &Capture::onGetCaptureCalibrationFileSuccess, &Capture::onGetCaptureCalibrationFileFailure);
}

void Capture::getCaptureInputFile (const juce::String& url)
{
    download (url, &Capture::onGetCaptureInputFileSuccess, &Capture::onGetCaptureInputFileFailure);
}
} // namespace velmo::malvor::cloud
