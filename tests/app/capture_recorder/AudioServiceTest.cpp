// The audio service's unit entries and recorders, and the stock device documents.

#include "app/capture_recorder/RecorderFixture.h"

#include "Product/Resources/ApplicationResources.h"
#include "app/audio/AudioService.h"
#include "velmo_core/data/Resources.h"

namespace malvor::test
{
namespace
{
    using velmo::malvor::AudioService;

    // The type name passed to each add is what tells the entries apart. The second add for
    // "unit-a" names another type, so a service that replaced entries would show up in the type
    // name check below. "unit-b" gets an entry of its own to prove that removing one unit leaves
    // the others alone.
    TEST (AudioService, KeepsOneEntryPerUnitTheFirstOneAdded)
    {
        AudioService service;
        EXPECT_EQ (service.findDevice ("unit-a"), nullptr);
        service.removeDevice ("unit-a"); // nothing to remove
        service.addDevice ("unit-a", "Pentar Malvor");
        service.addDevice ("unit-a", "Pentar Malvor mini");
        service.addDevice ("unit-b", "Pentar Malvor mini");

        const auto* a = service.findDevice ("unit-a");
        ASSERT_NE (a, nullptr);
        EXPECT_EQ (a->getUnitKey(), "unit-a");
        EXPECT_EQ (a->getDeviceTypeName(), "Pentar Malvor");
        EXPECT_EQ (a->getSampleRate(), 48000.0);
        EXPECT_EQ (a->getBufferSize(), 2048);
        // The masks are printed in base two with the lowest channel on the right, so "110000" has
        // bits 4 and 5 set, counted from zero.
        EXPECT_EQ (a->getInputChannels().toString (2), "110000");
        EXPECT_EQ (a->getOutputChannels().toString (2), "110000");
        EXPECT_EQ (a->getSetupProblem(), "");

        service.removeDevice ("unit-a");
        // The entry is looked up again after the removal, because the pointer taken above must not
        // be used once its entry is gone.
        EXPECT_EQ (service.findDevice ("unit-a"), nullptr);
        ASSERT_NE (service.findDevice ("unit-b"), nullptr);
        EXPECT_EQ (service.findDevice ("unit-b")->getDeviceTypeName(), "Pentar Malvor mini");
    }

    TEST (AudioService, ARecorderWithoutItsDocumentNameFailsItsSetUp)
    {
        // Declared before the service, so the capture is in place before anything under test can
        // log.
        LogCapture log;
        AudioService service;
        FakeAudioDeviceType::install (service.getDeviceManager());
        // EXPECT_STREQ compares the characters, not the two pointers. The expected name ties this
        // test to a Linux build.
        EXPECT_STREQ (AudioService::getRecorderConfigProperty(), "audioRecorderConfigLinux");
        // No program running: no main model, so no document name.
        auto recorder = service.createRecorder();
        ASSERT_NE (recorder, nullptr);
        std::vector<std::pair<velmo::malvor::audio::Recorder::Status, velmo::malvor::audio::Recorder::Error>> events;
        // The callback is expected to run inside this call: the events are checked straight
        // afterwards, with no message loop in between.
        recorder->initialise ([&] (auto status, auto error) { events.emplace_back (status, error); });
        // An ASSERT, since the next lines index the first event and would read past an empty
        // vector.
        ASSERT_EQ (events.size(), 1u);
        EXPECT_EQ (events[0].first, velmo::malvor::audio::Recorder::Status::Error);
        EXPECT_EQ (events[0].second, velmo::malvor::audio::Recorder::Error::AudioDeviceSetupFailed);
        // A configuration that cannot be loaded gives no text for the user. The reason shows in
        // the log line alone.
        EXPECT_EQ (recorder->takeErrorText(), std::nullopt);
        EXPECT_EQ (log.count ("Cannot load audio device configuration file."), 1);
    }

    TEST (AudioService, TheStockDocumentsNameTheirPlatformsDeviceTypeAndTheUnitsChannelsFourAndFive)
    {
        // Must come before the loop, which looks the documents up by their resource names.
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        struct Case
        {
            const char* name;
            const char* type;
            const char* expression;
        };
        // The end anchor matters in the first Windows expression: "Brantel Pentar Malvor$" does
        // not match "Brantel Pentar Malvor mini", so that document leaves the mini to the other
        // one. The mac and Linux expressions end in ".*" and match both names.
        for (const auto& c : { Case { "audio_setup_pm_mac.xml", "CoreAudio", "Pentar Malvor.*" },
                               Case { "audio_setup_udra_mac.xml", "CoreAudio", "Pentar Malvor.*" },
                               Case { "audio_setup_pm_win.xml", "ASIO", "Brantel USB Audio Device$|Brantel Pentar Malvor$" },
                               Case { "audio_setup_udra_win.xml", "ASIO", "Brantel Pentar Malvor mini" },
                               Case { "audio_setup_pm_linux.xml", "ALSA", "Pentar Malvor.*" },
                               Case { "audio_setup_udra_linux.xml", "ALSA", "Pentar Malvor.*" } })
        {
            SCOPED_TRACE (c.name);
            const auto document = velmo::data::Resources::getInstance()->parseXml (c.name);
            // Ends the whole test, not just this round, because the checks below dereference the
            // document.
            ASSERT_NE (document, nullptr);
            EXPECT_TRUE (document->hasTagName ("DEVICESETUP"));
            EXPECT_EQ (document->getStringAttribute ("deviceType"), c.type);
            EXPECT_EQ (document->getStringAttribute ("deviceNameRegexp"), c.expression);
            // The attributes are compared as text, so a document that says "48000" fails here
            // although the number is the same.
            EXPECT_EQ (document->getStringAttribute ("audioDeviceRate"), "48000.0");
            EXPECT_EQ (document->getStringAttribute ("audioDeviceBufferSize"), "2048");
            EXPECT_EQ (document->getStringAttribute ("audioDeviceInChans"), "110000");
            EXPECT_EQ (document->getStringAttribute ("audioDeviceOutChans"), "110000");
        }
    }

    struct StockDocument : RecorderFixture
    {
    };

    TEST_F (StockDocument, TheLinuxDocumentOpensTheUnitsAlsaDeviceOnChannelsFourAndFive)
    {
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        // The document asks for the type "ALSA", while the fixture's own manager holds the fake
        // type under its default name, so a second manager is needed. It is declared before the
        // recorder and therefore outlives it.
        juce::AudioDeviceManager alsaManager;
        auto& alsa = FakeAudioDeviceType::install (alsaManager, "ALSA");
        // Just one name on each side matches "Pentar Malvor.*", where ".*" takes up ", USB Audio".
        // A second match would end in TooManyDevices instead of an open device.
        alsa.setDeviceNames ({ "HDA Intel PCH", "Pentar Malvor, USB Audio" }, { "HDA Intel PCH", "Pentar Malvor, USB Audio" });
        // Built directly, as the fixture's makeNamed would use the fixture's manager.
        Recorder stock (alsaManager, formats, "audio_setup_pm_linux.xml");
        std::vector<Event> seen;
        stock.initialise ([&] (Status status, Error error) { seen.emplace_back (status, error); });
        ASSERT_EQ (seen.size(), 1u);
        EXPECT_EQ (seen[0], Event (Status::Initialized, Error::NoError));
        ASSERT_NE (alsa.getOpenDevice(), nullptr);
        EXPECT_EQ (alsa.getOpenDevice()->getInputName(), "Pentar Malvor, USB Audio");
        EXPECT_EQ (alsa.getOpenDevice()->getActiveInputChannels().toString (2), "110000");
    }
} // namespace
} // namespace malvor::test
