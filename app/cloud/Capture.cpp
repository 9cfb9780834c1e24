#include "app/cloud/Capture.h"

#include "app/cloud/AddressPolicy.h"
#include "app/cloud/CloudEndpoints.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::cloud
{
namespace
{
    /** The capture table's entries: start, details, stop, usage. */
    constexpr int startKey = 0, detailsKey = 3, stopKey = 4, usageKey = 5;

    bool isPlainFieldText (const juce::String& text, const char* refused)
    {
        return ! text.containsAnyOf (refused);
    }
} // namespace

bool Capture::hasWellFormedUploadForm (const juce::var& job)
{
    const auto fields = job.getProperty ("audioUploadMeta", {}).getProperty ("fields", {});
    if (fields.isVoid())
        return true;
    auto* object = fields.getDynamicObject();
    if (object == nullptr)
        return false;
    for (const auto& field : object->getProperties())
    {
        const auto& value = field.value;
        const bool plain = value.isString() || value.isInt() || value.isInt64() || value.isDouble() || value.isBool();
        if (! plain || ! isPlainFieldText (field.name.toString(), "\r\n\"") || ! isPlainFieldText (value.toString(), "\r\n\""))
            return false;
    }
    return true;
}

bool Capture::areUploadFieldsSafe (const juce::StringPairArray& fields)
{
    for (int i = 0; i < fields.size(); ++i)
        if (! isPlainFieldText (fields.getAllKeys()[i], "\r\n\"") || ! isPlainFieldText (fields.getAllValues()[i], "\r\n"))
            return false;
    return true;
}

void Capture::job (const RequestInfo& entry, Json Capture::*onSuccess, Answer Capture::*onFailure, bool carriesUploadForm)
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
    if (carriesUploadForm)
        made.onSuccess = [accepted = made.onSuccess, refused = made.onFailure] (const rest::Response& response)
        {
            if (hasWellFormedUploadForm (response.json))
            {
                accepted (response);
                return;
            }
            VELMO_LOG_ERROR ("Capture job answer refused: an upload form field holds CR, LF or a quote, or is not a plain value");
            auto malformed = response;
            malformed.message = malformedJobAnswer;
            refused (malformed);
        };
    start (made);
}

void Capture::startCaptureJob()
{
    job (captureEndpoints.at (startKey), &Capture::onStartCaptureJobSuccess, &Capture::onStartCaptureJobFailure, true);
}

void Capture::getCaptureJobDetails (const juce::String& jobId)
{
    auto entry = captureEndpoints.at (detailsKey);
    entry.path = fillIdentifier (entry.path, jobId);
    job (entry, &Capture::onGetCaptureJobDetailsSuccess, &Capture::onGetCaptureJobDetailsFailure, true);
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
    made.redirectsToStorage = true;
    return made;
}

void Capture::refuse (Answer Capture::*onFailure, const rest::Response& refused)
{
    // Answered on the message thread, as a request's answer would be.
    juce::MessageManager::callAsync ([self = weak_from_this(), onFailure, refused]
    {
        if (const auto alive = self.lock())
            if (const auto callback = (*alive).*onFailure)
                callback (refused);
    });
}

bool Capture::admits (const juce::String& url, Answer Capture::*onFailure)
{
    if (isCloudOrStorageAddress (juce::URL (url), host))
        return true;
    VELMO_LOG_WARN ("Capture transfer refused unsent: host \"" << AddressPolicy::hostOf (url)
                                                               << "\" is not an https host of the cloud or its storage");
    rest::Response refused;
    refused.message = rest::Error (0, 3501, {}, {}).message;
    refuse (onFailure, refused);
    return false;
}

void Capture::upload (const juce::String& url, const juce::MemoryBlock& audio, const juce::StringPairArray& fields, const juce::String& fileName,
                      Json Capture::*onSuccess, Answer Capture::*onFailure)
{
    if (! admits (url, onFailure))
        return;
    if (! areUploadFieldsSafe (fields))
    {
        // Field names become part headers, values part lines: a line break would end them.
        VELMO_LOG_ERROR ("Capture upload refused unsent: a form field holds CR, LF or, in its name, a quote");
        rest::Response refused;
        refused.message = malformedJobAnswer;
        refuse (onFailure, refused);
        return;
    }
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
