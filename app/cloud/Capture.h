#pragma once

#include "app/cloud/ApiFactory.h"

namespace velmo::malvor::cloud
{
/** The cloud's capture training jobs: start, read, stop, usage; the two recordings posted
    to the upload address a job gives; the job's calibration and input audio downloaded.
    Upload and download addresses come from the cloud's replies: they go out only to a
    host of the deployment or one of its storage hosts (or below one); any other is
    refused unsent and reaches the failure member. A job answer whose upload form
    ("audioUploadMeta" "fields") has a name or value holding CR, LF or a quote, or a value
    that is not a plain one, is a malformed answer: it reaches the failure member, and no
    such field is ever written into an upload's part headers. */
class Capture : public Api, public std::enable_shared_from_this<Capture>
{
public:
    static constexpr ApiFactory::Place place = ApiFactory::Place::capture;

    using Api::Api;

    using Json = std::function<void (const juce::var&)>;
    using Answer = std::function<void (const rest::Response&)>;

    Json onStartCaptureJobSuccess;
    Answer onStartCaptureJobFailure;
    Json onGetCaptureJobDetailsSuccess;
    Answer onGetCaptureJobDetailsFailure;
    Json onStopCaptureJobSuccess;
    Answer onStopCaptureJobFailure;
    Json onGetCaptureUsageSuccess;
    Answer onGetCaptureUsageFailure;
    Json onStartCaptureCalibrationSuccess;
    Answer onStartCaptureCalibrationFailure;
    Json onStartCaptureTrainingSuccess;
    Answer onStartCaptureTrainingFailure;
    Answer onGetCaptureCalibrationFileSuccess;
    Answer onGetCaptureCalibrationFileFailure;
    Answer onGetCaptureInputFileSuccess;
    Answer onGetCaptureInputFileFailure;

    void startCaptureJob();
    void getCaptureJobDetails (const juce::String& jobId);
    void stopCaptureJob (const juce::String& jobId);
    void getCaptureUsage();
    void startCaptureCalibration (const juce::String& url, const juce::MemoryBlock& audio, const juce::StringPairArray& fields);
    void startCaptureTraining (const juce::String& url, const juce::MemoryBlock& audio, const juce::StringPairArray& fields);
    void getCaptureCalibrationFile (const juce::String& url);
    void getCaptureInputFile (const juce::String& url);

    /** Whether the job answer's upload form (if it has one) is well formed (see above). */
    static bool hasWellFormedUploadForm (const juce::var& job);
    /** Whether the fields may go into an upload: no name holds CR, LF or a quote, no value
        CR or LF. */
    static bool areUploadFieldsSafe (const juce::StringPairArray& fields);

    /** The message of a job answer refused as malformed. */
    static constexpr const char* malformedJobAnswer = "Malformed capture job answer: an upload form field holds CR, LF or a quote";

private:
    void job (const RequestInfo& entry, Json Capture::*onSuccess, Answer Capture::*onFailure, bool carriesUploadForm = false);
    void upload (const juce::String& url, const juce::MemoryBlock& audio, const juce::StringPairArray& fields, const juce::String& fileName,
                 Json Capture::*onSuccess, Answer Capture::*onFailure);
    void download (const juce::String& url, Answer Capture::*onSuccess, Answer Capture::*onFailure);
    /** A request to an address from a cloud reply: no authorisation, body not parsed. */
    rest::Request transfer (const juce::String& url, int method) const;
    /** Reports a request refused unsent to the member, on the message thread. */
    void refuse (Answer Capture::*onFailure, const rest::Response& refused);
    /** False, with the refusal reported to the member, when the address may not be used. */
    bool admits (const juce::String& url, Answer Capture::*onFailure);
};
} // namespace velmo::malvor::cloud
