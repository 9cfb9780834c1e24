/*
 * Drives the LocalisationPanel through its buttons, with scripted file dialogs and a local HTTP
 * server in place of the translation service. A translate click asks for a folder; files are then
 * uploaded, polled and fetched while the message loop runs, and the panel's log text records the
 * course. The tests compare that log, the requests the server received, and the files written.
 * Without a localisation model the actions end in an error before a dialog opens.
 */
#include "DebugPanelsFixture.h"

#include "framework/localisation/LocalisationFixture.h"
#include "support/LocalHttpServer.h"
#include "support/ScriptedFileChooser.h"

#include "velmo_mvc_controllers/debug/LocalisationPanel.h"

using namespace velmo::mvc;
using namespace malvor::test;

namespace
{
// Holds a panel with the root it shows and the script its dialogs answer from. The panel's
// functions read both through this struct, so a test can change the answer between clicks.
struct PanelFixture
{
    explicit PanelFixture (std::shared_ptr<ModelNode> rootToShow) : root (std::move (rootToShow))
    {
        // Each dialog gets a new chooser on the same script, so the requests of several dialogs
        // gather in one list.
        panel.setFileChooserFactory ([this] { return std::make_unique<ScriptedFileChooser> (script); });
    }

    std::shared_ptr<ModelNode> root;
    std::shared_ptr<FileChooserScript> script = std::make_shared<FileChooserScript>();
    // Declared last and so destroyed first, while the root and the script its functions read still
    // exist.
    LocalisationPanel panel { [this] { return root; } };
};

/** The stand-in service: uploads get an id, status polls report progress twice, then done. */
LocalHttpServer::Answer standIn (const LocalHttpServer::Request& request, std::atomic<int>& polls)
{
    // Requests are told apart by their target alone: an upload carries the target language, a
    // download has /result?, and everything else counts as a status poll.
    if (request.target.contains ("target_lang="))
        return LocalHttpServer::Answer::of (200, R"({"document_id":"d1","document_key":"k1"})");
    if (request.target.contains ("/result?"))
        return LocalHttpServer::Answer::of (200, "<xliff/>", "application/octet-stream");
    // The counter goes up before the comparison: polls 1 and 2 answer translating, poll 3 and
    // later ones answer done with 120 characters.
    return ++polls < 3 ? LocalHttpServer::Answer::of (200, R"({"document_id":"d1","status":"translating","seconds_remaining":5})")
                       : LocalHttpServer::Answer::of (200, R"({"document_id":"d1","status":"done","billed_characters":120})");
}
} // namespace

TEST (LocalisationPanel, WithoutALocalisationModelEachActionOnlyLogsItsError)
{
    PanelFixture fixture (nullptr);
    fixture.panel.getExportButton().onClick();
    fixture.panel.getTranslateButton().onClick();
    fixture.panel.getImportButton().onClick();
    EXPECT_EQ (fixture.panel.getLogText(),
               "\nERROR: Can't export XLIFFs without a LocalisationModel present in the application model!"
               "\nERROR: Can't translate XLIFFs without a LocalisationModel present in the application model!"
               "\nERROR: Can't import translated XLIFFs without a LocalisationModel present in the application model!");
    // No dialog was asked for, so the check for the model comes before the file chooser.
    EXPECT_TRUE (fixture.script->requests.empty());
    fixture.panel.getClearButton().onClick();
    EXPECT_EQ (fixture.panel.getLogText(), "");
}

TEST (LocalisationPanel, TranslatesTheFilesFoundOverTheStandInAndNeverShowsTheKey)
{
    LocaleFixture locales ("debugLocale", "en, de, fr");
    PanelFixture fixture (locales.createRoot());
    TemporaryFolder folder;
    // Supplies the locale fr. Nothing is written for de, which leads to the error line expected in
    // the panel's log.
    folder.getChildFile ("ui_fr.xliff").replaceWithText ("<xliff/>");
    folder.getChildFile ("ui_en.xliff").replaceWithText ("<xliff/>"); // the reference locale is never sent

    // Declared before the server, whose answer function holds a reference to it, so the server is
    // destroyed first. It is atomic because that function need not run on the test's thread.
    std::atomic<int> polls { 0 };
    LocalHttpServer server ([&polls] (const LocalHttpServer::Request& r) { return standIn (r, polls); });
    DocumentTranslator::Settings settings;
    // Sends the panel's requests to the local server. The settings have to be in place before the
    // click that starts the translation.
    settings.freeBaseAddress = server.baseUrl() + "/v2/document/";
    fixture.panel.setTranslatorSettings (settings);
    fixture.panel.getKeyEditor().setText ("secret-key-123");

    LogCapture log;
    fixture.script->answer = { folder.get() };
    EXPECT_EQ (fixture.panel.getTranslateButton().getButtonText(), "Translate XLIFF files");
    fixture.panel.getTranslateButton().onClick();
    // The upload and three polls come before this line appears, so the wait gets a limit of its
    // own.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return fixture.panel.getLogText().contains ("Done!"); }, 10000));
    EXPECT_EQ (fixture.script->requests.back().mode, velmo::IFileChooser::Mode::directory);
    EXPECT_EQ (fixture.script->requests.back().title, "Select the directory containing the XLIFF files to translate");

    // The missing locale is reported; the result replaced the progress lines of its file.
    const auto expected = "\nERROR: Missing XLIFF file for locale 'de'!\nTranslating file '"
                          + folder.getChildFile ("ui_fr.xliff").getFullPathName() + "':\nDone! Billed 120 characters.\n";
    EXPECT_EQ (fixture.panel.getLogText(), expected);
    // The log can read Done! while the panel still counts as translating, so the button's text is
    // checked after a second wait.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! fixture.panel.isTranslating(); }));
    EXPECT_EQ (fixture.panel.getTranslateButton().getButtonText(), "Translate XLIFF files");
    EXPECT_TRUE (folder.getChildFile ("translated/ui_fr.xliff").existsAsFile());
    EXPECT_EQ (server.requests().front().target.contains ("target_lang=fr"), true);
    // The search covers the whole target, so the base address and the ids in the answers have to
    // stay free of the letters "de".
    for (const auto& request : server.requests())
        EXPECT_FALSE (request.target.contains ("de")) << request.target;
    // The captured log and the panel's text are separate outputs, so the key is looked for in
    // both.
    EXPECT_EQ (countContaining (log.lines(), "secret-key-123"), 0);
    EXPECT_FALSE (fixture.panel.getLogText().contains ("secret-key-123"));
}

TEST (LocalisationPanel, CancelStopsTheQueueAndTheImportAsksForTheResourcesOnlyAfterAFolder)
{
    LocaleFixture locales ("debugLocaleCancel", "en, de, fr");
    PanelFixture fixture (locales.createRoot());
    TemporaryFolder folder;
    for (auto name : { "ui_de.xliff", "ui_fr.xliff" })
        folder.getChildFile (name).replaceWithText ("<xliff/>");

    // The service never answers: the first file stays in progress until cancelled.
    LocalHttpServer server ([] (const LocalHttpServer::Request&) { return LocalHttpServer::Answer::silence(); });
    DocumentTranslator::Settings settings;
    settings.freeBaseAddress = server.baseUrl() + "/v2/document/";
    fixture.panel.setTranslatorSettings (settings);
    fixture.script->answer = { folder.get() };
    fixture.panel.getTranslateButton().onClick();
    // The folder arrives through the message loop, so the translation has not necessarily begun
    // when the click returns. The second click cancels just because it comes after this wait.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return fixture.panel.isTranslating(); }));
    EXPECT_EQ (fixture.panel.getTranslateButton().getButtonText(), "Cancel translation");
    fixture.panel.getTranslateButton().onClick();
    // Read without running the message loop: the cancel takes effect within the click.
    EXPECT_FALSE (fixture.panel.isTranslating());
    EXPECT_TRUE (fixture.panel.getLogText().endsWith ("Translation cancelled."));
    EXPECT_EQ (fixture.panel.getTranslateButton().getButtonText(), "Translate XLIFF files");
    // Two files were found but one was begun. A count of 2 would mean that the queue moved on
    // after the cancel.
    EXPECT_EQ (countContaining (juce::StringArray::fromLines (fixture.panel.getLogText()), "Translating file"), 1);

    // Import: a cancelled first dialog asks nothing more.
    fixture.script->requests.clear();
    // An empty answer acts as a dialog closed without a choice.
    fixture.script->answer = {};
    fixture.panel.getImportButton().onClick();
    // A second dialog would have been opened, and recorded, by the time the queue is empty.
    ASSERT_TRUE (drainMessageQueue());
    EXPECT_EQ (fixture.script->requests.size(), 1u);
}
