// The version 2 capture end to end, the test playing the wizard: the simulated unit, the
// local test server as the cloud and a fake audio device the test steps.

#include "app/capture2/Capture2Fixture.h"

#include "app/core/ApplicationEnums.h"

namespace malvor::test
{
namespace
{
    namespace pb = malvor_protobuf_v2;

    // Adds to the fixture a record of the values "uiState" goes through and a look at the last
    // payload of a notification. The tests use the record where the path matters and not just the
    // final state.
    struct Capture2 : Capture2Fixture
    {
        /** Every value "uiState" takes from now on, in order. */
        void followUiState()
        {
            // The list opens with the value at the time of the call, so an expected sequence has
            // to name that one first. Calling this after openWizard() keeps the opening of the
            // wizard out of the record.
            uiStates.clear();
            uiStates.push_back (uiState());
            // The callback holds a pointer to this fixture, so the observer has to be removed
            // before the fixture goes; TearDown() does that with the id kept here.
            observerId = velmoCapture()->addObserver (velmo::mvc::ModelObserverSpec ("uiState", velmo::mvc::ModelObserverSpec::didChangeLate,
                                                                                     [this] { uiStates.push_back (uiState()); }));
        }

        void TearDown() override
        {
            // An id of 0 means that followUiState() was not called. The removal comes before the
            // base class's TearDown(), while the model and the list the callback writes to are
            // both still there.
            if (observerId != 0)
                velmoCapture()->removeObserver (observerId);
            Capture2Fixture::TearDown();
        }

        juce::String lastPayloadOf (const juce::String& name) const
        {
            // Runs from the back, so with several notifications of one name the newest counts. The
            // index is used for both lists, which therefore have to stay in step: whoever clears
            // one must clear the other.
            for (int i = posted.size(); --i >= 0;)
                if (posted[i] == name)
                    return payloads[(size_t) i].toString();
            // A text of its own, so that a notification that did not come is not mistaken for one
            // with an empty payload.
            return "(not posted)";
        }

        std::vector<int> uiStates;
        unsigned long observerId = 0;
    };

    TEST_F (Capture2, AScriptedCaptureRunsFromCalibrationThroughTrainingToTheTrainedCapture)
    {
        // The unit's device definition names the Linux document; the test names its own.
        EXPECT_EQ (mainModel().get ("audioRecorderConfigLinux").toString(), "audio_setup_pm_linux.xml");
        EXPECT_EQ (mainModel().get ("audioRecorderConfigMac").toString(), "audio_setup_pm_mac.xml");

        // A failed ASSERT inside a helper only leaves that helper. The wrapper makes the test stop
        // here too, where it would otherwise go on with a wizard that did not open.
        ASSERT_NO_FATAL_FAILURE (openWizard());
        EXPECT_EQ (requestsTo ("/jobs").size(), 1u);
        followUiState();
        startCapture();
        // startCapture() only sends state 2; recording begins when the unit's echo comes back, so
        // the test has to wait for the recorder. The device is stepped by hand, which keeps the
        // progress at exactly 0 until playOut().
        ASSERT_TRUE (recorderWorks());
        EXPECT_EQ (uiState(), 8);
        EXPECT_EQ (capture2->getRecordingProgress(), 0.0f);
        // 5000 samples in blocks of 2048 take (5000 + 2047) / 2048 = 3 blocks, the last one partly
        // filled, and one more block passes before the recorder stops working: 4 in all.
        EXPECT_EQ (playOut(), (5000 + blockSize - 1) / blockSize + 1);
        EXPECT_EQ (capture2->getRecordingProgress(), 1.0f);
        // The poller is made after the upload, so both are waited for; the checks below use it
        // without a further null test.
        ASSERT_TRUE (until ([&] { return requestsTo ("/upload/calibration").size() == 1 && capture2->getStatusPoller() != nullptr; }));
        ASSERT_TRUE (settle());

        // The calibration upload: the job's fields, the capture's three, the recording.
        const auto upload = requestsTo ("/upload/calibration")[0];
        EXPECT_EQ (upload.method, "POST");
        EXPECT_EQ (formField (upload, "key"), juce::String ("uploads/cal-7"));
        EXPECT_EQ (formField (upload, "policy"), juce::String ("p-1"));
        // The name was set with a line break before "--boundary". formField() cuts a value at a
        // line break followed by "--", so had the break been kept, this would read "Plexi" and the
        // rest would have passed for a part separator.
        EXPECT_EQ (formField (upload, "x-amz-meta-name"), juce::String ("Plexi--boundary")) << "no line break leaves the name's field";
        // The capture type 3 and instrument 1 that openWizard() sets, as the texts listed in the
        // test at the end of the file.
        EXPECT_EQ (formField (upload, "x-amz-meta-device-type"), juce::String ("amp_and_cab"));
        EXPECT_EQ (formField (upload, "x-amz-meta-preferred-instrument"), juce::String ("guitar"));
        const auto uploaded = upload.body.toString();
        EXPECT_TRUE (uploaded.contains ("name=\"file\"; filename=\"calibration.wav\"\r\nContent-Type: audio/wav"));
        EXPECT_TRUE (uploaded.contains ("RIFF")) << "the recording goes with it";

        // Polling: every 2000 ms of the injected clock, never sooner.
        EXPECT_TRUE (capture2->getStatusPoller()->isPolling());
        answerDetails ("pending");
        // One millisecond short of the period must ask for nothing; the single millisecond that
        // follows makes the period full and brings exactly one request.
        clock.advance (Capture2::Controller::CaptureStatusPoller::periodMs - 1);
        ASSERT_TRUE (settle());
        EXPECT_TRUE (detailsAsked() == 0);
        clock.advance (1);
        ASSERT_TRUE (until ([&] { return detailsAsked() == 1; }));
        ASSERT_TRUE (until ([&] { return uiState() == 9; }));
        EXPECT_EQ (captureModel()->get ("progress").toString(), "40");
        EXPECT_EQ (captureModel()->get ("productId").toString(), "prod-1");
        EXPECT_EQ (captureModel()->get ("statusTitle").toString(), "t");

        // The cloud asks for the training recording, with its upload address.
        answerDetails ("pending_recording", trainingMeta());
        ASSERT_NO_FATAL_FAILURE (tick());
        ASSERT_TRUE (recorderWorks());
        ASSERT_TRUE (until ([&] { return uiState() == 10; }));
        EXPECT_TRUE ((bool) captureModel()->get ("receivedAudioUploadUrl"));
        // The training signal is exactly three blocks long, so no block is partly filled, and the
        // extra one still passes before the recorder stops.
        EXPECT_EQ (playOut(), 3 + 1);
        // The upload reaches the server and the job id reaches the unit by separate ways, in no
        // order the test can rely on, so both are waited for before either is checked.
        ASSERT_TRUE (until ([&] { return requestsTo ("/upload/training").size() == 1 && sessions.second().jobId == "job-7"; }));
        ASSERT_TRUE (settle());
        const auto training = requestsTo ("/upload/training")[0];
        EXPECT_EQ (formField (training, "key"), juce::String ("uploads/train-7"));
        // The capture's name and device type go with the calibration upload alone; this one
        // carries the fields of its own address and the file.
        EXPECT_EQ (formField (training, "x-amz-meta-name"), std::nullopt);
        EXPECT_EQ (formField (training, "x-amz-meta-device-type"), std::nullopt);
        EXPECT_TRUE (training.body.toString().contains ("name=\"file\"; filename=\"training.wav\"\r\nContent-Type: audio/wav"));

        // The unit got state 2, then 3 and the job id.
        const auto session = sessions.second();
        ASSERT_GE (session.states.size(), 2u);
        // State 2 may stand anywhere in the list, but 3 has to be the last, and the job id must
        // have come after it.
        EXPECT_NE (std::find (session.states.begin(), session.states.end(), 2), session.states.end());
        EXPECT_EQ (session.states.back(), 3);
        EXPECT_TRUE (session.jobIdAfterState3);
        EXPECT_EQ (session.savedName, "Plexi\r\n--boundary") << "the unit has the name as the user typed it";
        EXPECT_EQ (session.savedDevice, 3);

        // Training in the cloud: queued, running, done.
        ASSERT_TRUE (until ([&] { return capture2->getUsbState() == 3; }));
        // One status per poll, each moving the wizard by one step. The same "pending" that led to
        // 9 after the calibration leads to 11 here, because the training recording is done.
        for (const auto& [status, expected] : { std::pair { "pending", 11 }, std::pair { "running", 12 }, std::pair { "success", 13 } })
        {
            SCOPED_TRACE (status);
            answerDetails (status);
            ASSERT_NO_FATAL_FAILURE (tick());
            EXPECT_EQ (uiState(), expected);
        }
        EXPECT_EQ (capture2->getStatusPoller(), nullptr) << "success ends the polling";
        // Compares the complete path, so a step that is skipped, repeated or briefly taken back
        // fails here even if the final state is right.
        EXPECT_EQ (uiStates, (std::vector<int> { -1, 7, 8, 9, 10, 11, 12, 13 }));

        // The A/B comparison that follows leaves the capture where it is.
        main->getUsbController()->toggleCaptureABModels (false);
        // The two toggles give unit states 4 and 5. Both are past the point where a job status
        // moves the training steps, and the wizard stays at 13.
        ASSERT_TRUE (until ([&] { return capture2->getUsbState() == 4; }));
        EXPECT_TRUE (capture2->isUsbStateAboveReady());
        main->getUsbController()->toggleCaptureABModels (true);
        ASSERT_TRUE (until ([&] { return capture2->getUsbState() == 5; }));
        EXPECT_EQ (uiState(), 13);
        EXPECT_FALSE (posted.contains ("audioRecorderErrorOccurredNotification"));
        EXPECT_FALSE (posted.contains ("cloudErrorOccurredNotification"));
    }

    TEST_F (Capture2, CachedSignalsLoadWithoutARequestUnlessTheyCameFromElsewhere)
    {
        ASSERT_NO_FATAL_FAILURE (openWizard());
        const auto folder = velmo::malvor::Paths::getApplicationDataPath().getChildFile ("Capture");
        const auto cached = [&] (const char* name)
        {
            juce::MemoryBlock bytes; // loading appends
            folder.getChildFile (name).loadFileAsData (bytes);
            return bytes;
        };
        // The cached files are compared byte for byte with what the server sent, which makes sure
        // that the hits further down are hits on complete files.
        EXPECT_EQ (cached ("capture_calibration_audio.wav"), calibrationFile);
        EXPECT_EQ (cached ("capture_training_audio.wav"), trainingFile);
        EXPECT_EQ (requestsTo ("calibration.wav").size(), 1u);
        EXPECT_EQ (requestsTo ("training.wav").size(), 1u);

        // A restart: the unit starts from scratch, a new job names the same files under new
        // signatures, and both load from the cache.
        capture2->restartCapture();
        EXPECT_TRUE (posted.contains ("showSpinnerNotification"));
        // indexOf() gives the first notification of that name, and the payload at the same index
        // belongs to it. The pointer is checked before the next line reads through it.
        ASSERT_NE (Capture2::Controller::getSpinnerOptions (payloads[(size_t) posted.indexOf ("showSpinnerNotification")]), nullptr);
        EXPECT_EQ (Capture2::Controller::getSpinnerOptions (payloads[(size_t) posted.indexOf ("showSpinnerNotification")])->delayMs, 2500);
        // The second job's addresses end in "?sig=2" where the first had "?sig=1", so the cache
        // can only hit if the query is left out of the comparison. The count of two job requests
        // shows that the data flags belong to the new round.
        ASSERT_TRUE (until ([&] { return requestsTo ("/jobs").size() == 2 && (bool) captureModel()->get ("hasCalibrationData")
                                         && (bool) captureModel()->get ("hasTrainingData"); }));
        ASSERT_TRUE (settle());
        EXPECT_EQ (sessions.second().restarts, 1);
        EXPECT_EQ (requestsTo ("calibration.wav").size(), 1u) << "a hit asks for nothing";
        EXPECT_EQ (requestsTo ("training.wav").size(), 1u);
        EXPECT_GE (log.linesWith ("saved Calibrationsize == current fileSize, size is: " + juce::String ((int) calibrationFile.getSize())).size(), 1);

        // The cached signal plays: it is the recorder's data.
        startCapture();
        ASSERT_TRUE (recorderWorks());
        // The same four blocks as for a downloaded signal, so the length read from the cache is
        // right too.
        EXPECT_EQ (playOut(), (5000 + blockSize - 1) / blockSize + 1);

        // A file of the same size from another address is fetched again.
        {
            // The server's answers read this address under the same mutex, so the test changes it
            // under the lock.
            const std::lock_guard lock (mutex);
            calibrationUrl = server.baseUrl() + "/elsewhere/calibration.wav";
        }
        // Closing and loading the wizard again starts another job, which is what hands out the
        // changed address. The file name and size stay the same, so the address's path alone tells
        // the two signals apart.
        post ("wizardWillDisappearNotification");
        post ("wizardDidLoadNotification");
        ASSERT_TRUE (until ([&] { return requestsTo ("calibration.wav").size() == 2 && (bool) captureModel()->get ("hasCalibrationData"); }));
        ASSERT_TRUE (settle());
        EXPECT_TRUE (requestsTo ("calibration.wav").back().path().startsWith ("/elsewhere/"));
        // The training address did not change, so refetching one signal leaves the other's cached
        // copy in use.
        EXPECT_EQ (requestsTo ("training.wav").size(), 1u);
    }

    TEST_F (Capture2, TrainingAskedForBeforeItsSignalArrivedStartsRecordingWhenItDoes)
    {
        // Has to come before the wizard opens: the server decides whether an answer is held at the
        // moment it makes that answer.
        hold (trainingSignal);
        // Waiting for the training signal would time out while its answer is held, hence false.
        // The helpers' quiet() allows for the held request, so the ticks below still work.
        ASSERT_NO_FATAL_FAILURE (recordCalibration (false));
        EXPECT_FALSE ((bool) captureModel()->get ("hasTrainingData"));
        answerDetails ("pending_recording", trainingMeta());
        ASSERT_NO_FATAL_FAILURE (tick());
        // The recorder is there and idle. The request to record has been taken in, but playback
        // needs the signal, so the controller has to remember it until the download ends.
        EXPECT_NE (capture2->getRecorder()->getStatus(), Recorder::Status::Working) << "nothing to play yet";
        EXPECT_NE (uiState(), 6) << "no recorder error for a signal on its way";
        const auto target = captureModel()->get ("targetAudioUploadUrl").toString();
        EXPECT_TRUE (target.endsWith ("/upload/training"));

        // The same status again, with another address: the first one stands.
        answerDetails ("pending_recording", ",\"audioUploadMeta\":{\"url\":\"" + server.baseUrl() + "/upload/other\",\"fields\":{}}");
        ASSERT_NO_FATAL_FAILURE (tick());
        EXPECT_EQ (captureModel()->get ("targetAudioUploadUrl").toString(), target);
        EXPECT_EQ (std::count (posted.begin(), posted.end(), juce::String ("receivedTrainingUploadMetaDataNotification")), 1) << "announced once";

        // No tick follows: the arrival of the signal alone has to start the recording that was
        // asked for earlier.
        release (trainingSignal);
        ASSERT_TRUE (recorderWorks());
        ASSERT_TRUE (until ([&] { return uiState() == 10; }));
        EXPECT_EQ (playOut(), 4);
        ASSERT_TRUE (until ([&] { return requestsTo ("/upload/training").size() == 1; }));
        EXPECT_EQ (formField (requestsTo ("/upload/training")[0], "key"), juce::String ("uploads/train-7"));
        EXPECT_FALSE (posted.contains ("audioRecorderErrorOccurredNotification"));
    }

    TEST_F (Capture2, ARestartDuringTheCloudJobStopsThatJobButNotTheNextOne)
    {
        ASSERT_NO_FATAL_FAILURE (recordCalibration());
        answerDetails ("pending");
        ASSERT_NO_FATAL_FAILURE (tick());
        ASSERT_EQ (uiState(), 9);

        // The stop's answer comes late, after the next capture's job has begun.
        hold (stopAnswer);
        {
            // Changed before the restart, so the next start gets job-8. The stop still goes to
            // job-7, the id the controller has at that moment, as the path awaited below shows.
            const std::lock_guard lock (mutex);
            jobId = "job-8";
        }
        capture2->restartCapture();
        ASSERT_TRUE (until ([&] { return ! requestsTo ("/jobs/job-7/stop").empty(); }));
        ASSERT_TRUE (until ([&] { return captureModel()->get ("jobId").toString() == "job-8" && (bool) captureModel()->get ("hasCalibrationData"); }));
        startCapture();
        ASSERT_TRUE (recorderWorks());
        playOut();
        // The count is 2 because recordCalibration() already made one upload for the first job.
        ASSERT_TRUE (until ([&] { return requestsTo ("/upload/calibration").size() == 2 && capture2->getStatusPoller() != nullptr; }));

        release (stopAnswer);
        // Once released, the answer is no longer counted as held, so quiet() waits until it has
        // been handled. Checking earlier could pass before the late answer had its chance to do
        // harm.
        ASSERT_TRUE (quiet());
        EXPECT_NE (captureModel()->get ("status").toString(), "stopped") << "the answer was about the job before";
        ASSERT_NE (capture2->getStatusPoller(), nullptr) << "the new job is still followed";
        answerDetails ("pending");
        // tick() counts requests for the current id, now job-8, so it also proves that the poller
        // asks about the new job and not the old one.
        ASSERT_NO_FATAL_FAILURE (tick());
        EXPECT_EQ (uiState(), 9);
    }

    // Sets the unit's state and the wizard's step by hand and then the job status, which is the
    // change the controller reacts to. No recorder, upload or poll is involved, so combinations
    // that are hard to reach in a real run can be tried.
    TEST_F (Capture2, EachJobStatusMovesTheWizardByItsPhaseAndIsAnnounced)
    {
        struct Case
        {
            // The two states before the status arrives; "expected" is the wizard's step
            // afterwards.
            int usbState, uiState;
            const char* status;
            int expected;
            const char* announced;
        };
        const char* calibration = "calibrationCloudStatusChangedNotification";
        const char* training = "trainingCloudStatusChangedNotification";
        // The phase comes from both states. With the unit at 2, steps 8 and 9 count as calibration
        // but step 10 already as training, so "pending" gives 11 there. With the unit at 4, step
        // 11 stays and the calibration notification is sent. An "error" goes to 7 in either phase.
        for (const auto& c : { Case { 2, 8, "pending", 8, calibration }, // no poller: nothing polled for yet
                               Case { 2, 8, "error", 7, calibration },
                               Case { 2, 9, "running", 9, calibration },
                               Case { 2, 10, "pending", 11, training },
                               Case { 3, 10, "running", 12, training },
                               Case { 3, 11, "stopped", 11, training },
                               Case { 3, 12, "success", 13, training },
                               Case { 3, 12, "error", 7, training },
                               Case { 4, 11, "pending", 11, calibration } })
        {
            SCOPED_TRACE (juce::String (c.usbState) + " " + juce::String (c.uiState) + " " + c.status);
            // Emptying the status makes the set further down a change from a known value. settle()
            // then lets whatever this causes finish, so that the lists cleared next hold nothing
            // from it.
            captureModel()->set ("status", juce::String());
            ASSERT_TRUE (settle());
            posted.clear();
            payloads.clear();
            // The unit's state, the message and the step are in place before the status, because
            // the status change is what makes the controller read them. Setting the status first
            // would judge it by the previous row's values.
            captureModel()->set ("usbState", c.usbState);
            captureModel()->set ("cloudErrorMessage", juce::String ("went wrong"));
            velmoCapture()->set ("uiState", c.uiState);
            captureModel()->set ("status", juce::String (c.status));
            ASSERT_TRUE (until ([&] { return posted.contains (c.announced); }));
            EXPECT_EQ (uiState(), c.expected);
            // Compares two truth values, so it fails both when an error is not reported and when
            // another status reports one.
            EXPECT_EQ (posted.contains ("cloudErrorOccurredNotification"), juce::String (c.status) == "error");
            if (juce::String (c.status) == "error")
            {
                EXPECT_EQ (lastPayloadOf ("cloudErrorOccurredNotification"), "went wrong");
            }
        }

        // The unit ready to record while no capture is under way: not ready, nothing starts.
        const auto before = sessions.second().states.size();
        captureModel()->set ("usbState", 2);
        // Step -1 is the value before a capture is started. With the unit at 2 this would
        // otherwise be the signal to record; here the controller answers with state 1 and makes no
        // recorder.
        velmoCapture()->set ("uiState", -1);
        post ("receivedUsbStateChangeNotification");
        ASSERT_TRUE (until ([&] { return sessions.second().states.size() == before + 1; }));
        EXPECT_EQ (sessions.second().states.back(), 1);
        EXPECT_EQ (capture2->getRecorder(), nullptr);
        EXPECT_EQ (uiState(), -1);
    }

    TEST_F (Capture2, ClosingFromTheComputerStopsTheJobAndClosesTheUnitsDialog)
    {
        ASSERT_NO_FATAL_FAILURE (recordCalibration());
        answerDetails ("pending");
        ASSERT_NO_FATAL_FAILURE (tick());
        ASSERT_EQ (uiState(), 9);

        post ("controlInitiatedCaptureCloseNotification");
        // Checked straight after the post without waiting: responses are ignored and the poller is
        // gone by the time the notification has been delivered. The stop request and the unit's
        // state 6 travel and are waited for.
        EXPECT_TRUE ((bool) captureModel()->get ("ignoreHttpResponses"));
        EXPECT_EQ (capture2->getStatusPoller(), nullptr);
        ASSERT_TRUE (until ([&] { return requestsTo ("/jobs/job-7/stop").size() == 1; }));
        ASSERT_TRUE (until ([&] { return ! sessions.second().states.empty() && sessions.second().states.back() == 6; }));
        ASSERT_TRUE (quiet());
        // The stop's own answer still gets through, although responses are being ignored by then.
        EXPECT_EQ (captureModel()->get ("status").toString(), "stopped");

        // Saving asks the unit to store the capture: CREATE with a request id and nothing else.
        const auto since = mark (Type::VelmoCapture2);
        capture2->saveCapture();
        ASSERT_TRUE (unitReceived (Type::VelmoCapture2, since + 1));
        const auto saved = received<pb::VelmoCapture2Message> (Type::VelmoCapture2, since);
        ASSERT_EQ (saved.size(), 1u);
        EXPECT_EQ (saved[0].action(), velmo::malvor::usb::MessageAction::CREATE);
        EXPECT_TRUE (saved[0].has_request_id());
        // Asks whether the fields are present at all, not for their values; a state sent with its
        // default value would fail as well.
        EXPECT_FALSE (saved[0].has_state());
        EXPECT_FALSE (saved[0].has_save_info());
    }

    TEST_F (Capture2, ARecordingErrorReturnsToTheDetailsStepWithItsCodeAndDetails)
    {
        // No WAV writer: the format manager reads AIFF only, and the cloud's signal is AIFF.
        audioService().getFormatManager().clearFormats();
        // The format manager takes ownership of the object, so nothing deletes it here; true makes
        // it the default format.
        audioService().getFormatManager().registerFormat (new juce::AiffAudioFormat(), true);
        // The signal itself must stay readable with AIFF alone. Otherwise loading it would fail
        // first and the test would not get as far as making a writer.
        calibrationFile = audio::fileOf (audio::signal (5000, 1), juce::AiffAudioFormat());
        ASSERT_NO_FATAL_FAILURE (openWizard());
        startCapture();
        ASSERT_TRUE (until ([&] { return uiState() == 6; }));
        ASSERT_TRUE (until ([&] { return posted.contains ("audioRecorderErrorOccurredNotification"); }));
        EXPECT_EQ (lastPayloadOf ("audioRecorderErrorOccurredNotification"),
                   "An error occurred while recording signals. Error code: (4)\n\nError Details: No WAV writer could be made for the recording.");
        // State 1 tells the unit that the computer is not ready. Unlike the set-up failure in the
        // next test, the dialog is not closed afterwards.
        ASSERT_TRUE (until ([&] { return ! sessions.second().states.empty() && sessions.second().states.back() == 1; }));
        EXPECT_TRUE (requestsTo ("/upload/").empty());
    }

    TEST_F (Capture2, AnAudioSetUpFailureSaysSoWithItsDetailsAndClosesTheUnitsDialog)
    {
        // The document asks for a device name that none of the fake devices has, so the set-up
        // finds neither an input nor an output.
        documents.add ("capture2_no_device_setup.xml", audio::deviceSetup (FakeAudioDeviceType::defaultName, "Nothing Like It"));
        mainModel().set (velmo::malvor::AudioService::getRecorderConfigProperty(), juce::String ("capture2_no_device_setup.xml"));
        // openWizard() is of no use here: it names the working document and insists on a recorder
        // and on loaded signals.
        main->getUsbController()->openCaptureDialog (2);
        ASSERT_TRUE (until ([&] { return (int) velmoCapture()->get ("selectedCaptureVersion") == 1; }));
        // Starts from step 5, so that the 6 checked below is a change made by the failure.
        velmoCapture()->set ("uiState", 5);
        post ("wizardDidLoadNotification");
        ASSERT_TRUE (until ([&] { return posted.contains ("audioRecorderErrorOccurredNotification"); }));
        EXPECT_EQ (lastPayloadOf ("audioRecorderErrorOccurredNotification"),
                   "Audio device setup failed. Please check that you have the required drivers installed.\n\nError Details: No available devices for input or output");
        EXPECT_EQ (uiState(), 6);
        ASSERT_TRUE (until ([&] { return sessions.second().states.size() >= 2; }));
        // Taken once, so that both iterators in the next line belong to the same vector; the wait
        // above made sure that there are two elements to step back over.
        const auto states = sessions.second().states;
        EXPECT_EQ (std::vector<int> (states.end() - 2, states.end()), (std::vector<int> { 1, 6 })) << "not ready, then the dialog closes";
    }

    TEST_F (Capture2, ACloudJobErrorGoesBackToTheStartStepAndSaysWhat)
    {
        ASSERT_NO_FATAL_FAILURE (recordCalibration());
        // The extra text becomes part of the details' JSON. The controller keeps it as
        // "cloudErrorMessage" and sends the same text with the notification.
        answerDetails ("error", ",\"error\":\"the signal clipped\"");
        ASSERT_NO_FATAL_FAILURE (tick());
        EXPECT_EQ (uiState(), 7);
        EXPECT_EQ (lastPayloadOf ("cloudErrorOccurredNotification"), "the signal clipped");
        EXPECT_EQ (captureModel()->get ("cloudErrorMessage").toString(), "the signal clipped");
        EXPECT_EQ (capture2->getStatusPoller(), nullptr);
        const auto asked = detailsAsked();
        // Three whole periods pass, enough for three requests if a timer were still running.
        clock.advance (3 * Capture2::Controller::CaptureStatusPoller::periodMs);
        ASSERT_TRUE (settle());
        EXPECT_EQ (detailsAsked(), asked) << "polling has ended";
    }

    TEST_F (Capture2, AFailedTrainingDownloadShowsTheFetchError)
    {
        // Set before the wizard opens, since the download starts with the job. The wizard is then
        // opened without waiting for a training signal that will not come.
        trainingStatus = 500;
        ASSERT_NO_FATAL_FAILURE (openWizard (false));
        ASSERT_TRUE (until ([&] { return uiState() == 16; }));
        EXPECT_EQ (velmoCapture()->get ("errorMessage").toString(), "Error fetching Training data");
        EXPECT_FALSE ((bool) captureModel()->get ("hasTrainingData"));
        // A failed download leaves no file behind, so a later start does not find the error answer
        // in the cache and take it for the signal.
        EXPECT_FALSE (velmo::malvor::Paths::getApplicationDataPath().getChildFile ("Capture/capture_training_audio.wav").exists());
    }

    TEST_F (Capture2, AddressesOutsideTheCloudsHostsAreNeverAskedAndTakeTheFailurePath)
    {
        // Both addresses reach the controller through the job's answer, one to fetch from and one
        // to upload to. The calibration signal keeps its valid address, so the recording can still
        // take place and get as far as the upload.
        trainingUrl = "https://signals.elsewhere.example/training.wav";
        calibrationUploadUrl = "http://127.0.0.1:1/upload/calibration"; // a loopback origin of no environment
        ASSERT_NO_FATAL_FAILURE (openWizard (false));
        ASSERT_TRUE (until ([&] { return uiState() == 16; }));
        EXPECT_EQ (velmoCapture()->get ("errorMessage").toString(), "Error fetching Training data");

        // The refused training signal does not stop the calibration from being recorded, so the
        // second bad address gets its turn in the same test.
        startCapture();
        ASSERT_TRUE (recorderWorks());
        playOut();
        // A refused upload is treated like a failed one: a restart is announced, and the unit then
        // counts one.
        ASSERT_TRUE (until ([&] { return posted.contains ("restartCaptureNotification"); }));
        ASSERT_TRUE (until ([&] { return sessions.second().restarts == 1; })) << "the capture restarts";
        EXPECT_TRUE (requestsTo ("/upload/").empty());
        EXPECT_TRUE (requestsTo ("training.wav").empty());
    }

    // Several rows have more than one thing wrong, and the expected number shows which check comes
    // first. With two units, no internet and no login the answer is 2, for the units; signed in
    // with an unknown count and the limit reached it is 1, for the count.
    TEST_F (Capture2, AvailabilityFollowsUnitsInternetAccountCloudAndAudioInThatOrder)
    {
        namespace can = velmo::mvc::CaptureJobCanUse;
        struct Case
        {
            const char* what;
            int units;
            bool internet, loggedIn;
            int products;
            juce::var canUse;
            int expected;
        };
        const auto yes = can::Yes.value, no = can::No.value, loading = can::Loading.value, bad = can::BadResponse.value,
                   unset = can::Uninitialized.value;
        // A count of -1 stands for "not known yet" and gives 1, like usage that is still loading.
        // The limit on stored captures lies between the last numbers: 2047 gives 10, the answer
        // when nothing is in the way, and 2048 gives 8. Usage that was not asked for yet does not
        // block.
        for (const auto& c : { Case { "no unit", 0, true, true, 5, yes, 0 }, Case { "two units, offline", 2, false, false, -1, no, 2 },
                               Case { "offline", 1, false, true, 5, yes, 3 }, Case { "signed out", 1, true, false, 5, yes, 4 },
                               Case { "count unknown, limit reached", 1, true, true, -1, no, 1 }, Case { "usage loading", 1, true, true, 5, loading, 1 },
                               Case { "limit reached", 1, true, true, 5, no, 5 }, Case { "usage refused", 1, true, true, 5, bad, 6 },
                               Case { "2048 captures", 1, true, true, 2048, yes, 8 }, Case { "2047 captures", 1, true, true, 2047, yes, 10 },
                               Case { "usage not asked yet", 1, true, true, 0, unset, 10 } })
        {
            SCOPED_TRACE (c.what);
            mainModel().set ("internetAvailable", c.internet);
            model ("cloud")->set ("loggedIn", c.loggedIn);
            model ("cloud")->set ("numCloudCaptureProducts", c.products);
            captureModel()->set ("captureJobCanUse", c.canUse);
            EXPECT_EQ (capture2->getCapture2Availability (c.units), c.expected);
        }
        EXPECT_EQ (capture2->getAudioDriverError(), std::nullopt);

        // The model still holds the last row's values, which gave 10, so the missing audio device
        // is the only difference and accounts for the 7. It also shows that audio is looked at
        // after everything else has passed.
        audioService().removeDevice (pathA);
        EXPECT_EQ (capture2->getCapture2Availability (1), 7);
        EXPECT_EQ (capture2->getAudioDriverError(), juce::String ("Audio device setup failed. Please check that you have the required drivers installed."));
    }

    // The wizard is loaded step by step here because openWizard() waits for the signals of a new
    // job, and a resumed capture must not start one.
    TEST_F (Capture2, AResumedCaptureKeepsItsJobAndPollsOnceSignedInAgain)
    {
        mainModel().set (velmo::malvor::AudioService::getRecorderConfigProperty(), setupDocument);
        main->getUsbController()->openCaptureDialog (2);
        ASSERT_TRUE (until ([&] { return (int) velmoCapture()->get ("selectedCaptureVersion") == 1; }));
        sessions.reportRunningJob (*unit); // as to a control that lost the job
        ASSERT_TRUE (until ([&] { return (bool) captureModel()->get ("controlWasDisconnected"); }));
        // Put in by hand, as the id the wizard should carry on with. Loading the wizard would
        // overwrite it if it started a job.
        captureModel()->set ("jobId", juce::String ("job-7"));
        post ("wizardDidLoadNotification");
        ASSERT_TRUE (settle());
        EXPECT_TRUE (requestsTo ("/jobs").empty()) << "no new job";
        EXPECT_EQ (captureModel()->get ("jobId").toString(), "job-7");
        // Knowing the job is not enough: polling waits for the login, which the next line
        // supplies.
        EXPECT_EQ (capture2->getStatusPoller(), nullptr);

        model ("cloud")->set ("loggedIn", true);
        // The poller is there as soon as the property is set, without a wait, and the flag is
        // cleared in the same step, so a later login does not resume the capture a second time.
        ASSERT_NE (capture2->getStatusPoller(), nullptr);
        EXPECT_FALSE ((bool) captureModel()->get ("controlWasDisconnected"));
        answerDetails ("running");
        ASSERT_NO_FATAL_FAILURE (tick());
        EXPECT_EQ (captureModel()->get ("status").toString(), "running");
    }

    TEST_F (Capture2, TheWizardGoingAwayEndsPollingAndTheRecorderAndDropsLateSignals)
    {
        ASSERT_NO_FATAL_FAILURE (recordCalibration());
        post ("wizardWillDisappearNotification");
        // The poller, the recorder and the flag are checked without waiting, because the
        // notification has done its work when post() returns.
        EXPECT_EQ (capture2->getStatusPoller(), nullptr);
        EXPECT_EQ (capture2->getRecorder(), nullptr);
        EXPECT_TRUE ((bool) captureModel()->get ("ignoreHttpResponses"));
        const auto asked = detailsAsked();
        clock.advance (2 * Capture2::Controller::CaptureStatusPoller::periodMs);
        ASSERT_TRUE (settle());
        EXPECT_EQ (detailsAsked(), asked);
        // Without a recorder the progress reads as complete, not as 0, so code that shows it must
        // not take 1.0 as proof that a recording took place.
        EXPECT_EQ (capture2->getRecordingProgress(), 1.0f) << "no recorder";
    }

    // A plain TEST, since both functions are static and need neither a unit nor a server. The
    // tables go one past each end of the known numbers to pin down what an unexpected value gives.
    TEST (Capture2Texts, EveryCaptureTypeAndInstrumentHasItsUploadText)
    {
        using Controller = velmo::malvor::common::capture2::Capture2StateController;
        // 5 lies in the middle of the range and still has no text of its own, so it falls back to
        // "default" like the numbers outside.
        const std::pair<int, const char*> types[] = { { -1, "default" }, { 0, "default" }, { 1, "amp_head" }, { 2, "amp_combo" },
                                                      { 3, "amp_and_cab" }, { 4, "cab" }, { 5, "default" }, { 6, "fuzz" },
                                                      { 7, "compressor" }, { 8, "overdrive" }, { 9, "default" } };
        for (const auto& [type, text] : types)
            EXPECT_EQ (Controller::getDeviceTypeText (type), text) << type;
        // Here the numbers outside give an empty text, while 0 has one of its own, so "not set"
        // and "unknown" stay apart in the upload.
        const std::pair<int, const char*> instruments[] = { { -1, "" }, { 0, "instrument_not_set" }, { 1, "guitar" }, { 2, "bass" },
                                                            { 3, "synth" }, { 4, "vocal" }, { 5, "other" }, { 6, "" } };
        for (const auto& [instrument, text] : instruments)
            EXPECT_EQ (Controller::getInstrumentText (instrument), text) << instrument;
    }
} // namespace
} // namespace malvor::test
