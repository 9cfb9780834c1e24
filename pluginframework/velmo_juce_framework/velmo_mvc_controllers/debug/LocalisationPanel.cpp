/*
 * Exports XLIFF files, has them translated one at a time and imports the results, with progress
 * written to the log field. Each job checks for a localisation model, asks for a directory and
 * looks the model up again once the answer arrives. Translation fills translationQueue, and
 * translateFromInProgress works on its front entry until the queue is empty, each finished or
 * failed file leading to the next. Import asks for a second directory, where the locale files go.
 * Dialog answers arrive later and are dropped if the panel has gone by then.
 */
#include "velmo_mvc_controllers/debug/LocalisationPanel.h"

#include "velmo_core/data/Resources.h"
#include "velmo_core/gui/NativeFileChooser.h"
#include "velmo_mvc_controllers/localisation/LocalisationModel.h"
#include "velmo_mvc_controllers/localisation/LocalisationService.h"
#include "velmo_mvc_controllers/localisation/XliffExchange.h"

namespace velmo::mvc
{
namespace
{
// Null for a missing node and also for a definition of another type, so callers need just one
// check.
const LocalisationModelDefinition* definitionOf (const std::shared_ptr<LocalisationModelNode>& node)
{
    return node != nullptr ? dynamic_cast<const LocalisationModelDefinition*> (node->definition.get()) : nullptr;
}
} // namespace

LocalisationPanel::LocalisationPanel (RootProvider provider)
    : velmo::QueuedAsyncUpdater (256), getRootModel (std::move (provider))
{
    keyLabel.setText ("DeepL API Key:", juce::dontSendNotification);
    freeApiToggle.setButtonText ("Use Free API");
    freeApiToggle.setToggleState (true, juce::dontSendNotification);
    keyEditor.setPasswordCharacter ((juce::juce_wchar) 0x2022);
    keyEditor.setTextToShowWhenEmpty ("Insert the DeepL API key here", juce::Colours::grey);
    exportButton.setButtonText ("Export XLIFF files");
    importButton.setButtonText ("Import translated XLIFF files");
    clearButton.setButtonText ("C");
    exportButton.onClick = [this] { exportXLIFFs(); };
    importButton.onClick = [this] { startImportXLIFFs(); };
    clearButton.onClick = [this] { log.setText ({}); };
    log.setReadOnly (true);
    log.setMultiLine (true, true);
    log.setScrollbarsShown (true);
    log.setFont (juce::Font (10.0f));

    for (auto* child : std::initializer_list<juce::Component*> { &keyLabel, &freeApiToggle, &keyEditor, &exportButton, &translateButton,
                                                                 &importButton, &log, &clearButton })
        addAndMakeVisible (child);
    // Gives the translate button its first text and click handler, which the setup above leaves
    // out.
    updateUI();

    lastDirectory = resourcesDirectory = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    // The first search folder that is an absolute path and exists becomes the starting point for
    // imports; otherwise the home directory stays. Relative entries are skipped before a
    // juce::File is made from them, as that class expects absolute paths.
    if (auto* resources = velmo::data::Resources::getInstanceWithoutCreating())
        for (const auto& folder : resources->getSearchFolders())
            if (juce::File::isAbsolutePath (folder) && juce::File (folder).isDirectory())
            {
                resourcesDirectory = juce::File (folder);
                break;
            }
}

// The flag is cleared first so that a late dialog answer does nothing; then the translator goes,
// since its callbacks capture this panel.
LocalisationPanel::~LocalisationPanel()
{
    *alive = false;
    translationThread.reset();
}

void LocalisationPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    keyLabel.setBounds (5, 5, w - 10, 20);
    freeApiToggle.setBounds (w - 155, 5, 150, 20);
    keyEditor.setBounds (5, keyLabel.getBottom() + 5, w - 10, 20);
    exportButton.setBounds (5, keyEditor.getBottom() + 10, w - 10, 40);
    translateButton.setBounds (5, exportButton.getBottom() + 10, w - 10, 40);
    importButton.setBounds (5, translateButton.getBottom() + 10, w - 10, 40);
    log.setBounds (5, importButton.getBottom() + 10, w - 10, h - importButton.getBottom() - 15);
    clearButton.setBounds (log.getRight() - 21, importButton.getBottom() + 15, 16, 16);
}

void LocalisationPanel::appendLogLine (const juce::String& line)
{
    // The break goes in front, so the newest text remains the last line, the one
    // replaceLastLogLine rewrites.
    log.setText (log.getText() + "\n" + line);
    log.moveCaretToEnd();
}

void LocalisationPanel::replaceLastLogLine (const juce::String& text)
{
    const auto old = log.getText();
    // With "A\nB" only B is replaced; without a break the index is -1 and the whole text is.
    const auto lastBreak = old.lastIndexOfChar ('\n');
    log.setText ((lastBreak >= 0 ? old.substring (0, lastBreak + 1) : juce::String()) + text);
    log.moveCaretToEnd();
}

std::shared_ptr<LocalisationModelNode> LocalisationPanel::findModel (const juce::String& errorLine)
{
    auto model = LocalisationService::findLocalisationModel (getRootModel ? getRootModel() : nullptr);
    if (model == nullptr || definitionOf (model) == nullptr)
    {
        appendLogLine (errorLine);
        return nullptr;
    }
    return model;
}

void LocalisationPanel::chooseDirectory (const juce::String& title, const juce::File& start, std::function<void (const juce::File&)> onChosen)
{
    IFileChooser::Request request;
    request.mode = IFileChooser::Mode::directory;
    request.title = title;
    request.startFolder = start;
    // The member keeps the chooser alive while its dialog is open; assigning a new one destroys
    // the previous chooser.
    fileChooser = fileChooserFactory ? fileChooserFactory() : std::make_unique<NativeFileChooser>();
    fileChooser->launchAsync (request, [weak = std::weak_ptr<bool> (alive), onChosen] (const juce::Array<juce::File>& chosen)
    {
        // The panel may be destroyed while the dialog is open. Then the weak pointer is expired or
        // the flag false, and onChosen, which captures the panel, must not run. A cancelled dialog
        // gives an empty list and ends here too.
        const auto panel = weak.lock();
        if (panel == nullptr || ! *panel || chosen.isEmpty() || ! chosen.getFirst().isDirectory())
            return;
        onChosen (chosen.getFirst());
    });
}

void LocalisationPanel::exportXLIFFs()
{
    if (findModel ("ERROR: Can't export XLIFFs without a LocalisationModel present in the application model!") == nullptr)
        return;
    chooseDirectory ("Select the output directory where XLIFFs will be saved", lastDirectory, [this] (const juce::File& directory)
    {
        lastDirectory = directory;
        // Looked up again because the application model may have changed while the dialog was
        // open.
        auto model = LocalisationService::findLocalisationModel (getRootModel ? getRootModel() : nullptr);
        if (model == nullptr)
            return;
        exportXliffFiles (model, directory);
        appendLogLine ("Exported XLIFF files to '" + directory.getFullPathName() + "'");
    });
}

void LocalisationPanel::translateFiles()
{
    if (findModel ("ERROR: Can't translate XLIFFs without a LocalisationModel present in the application model!") == nullptr)
        return;
    chooseDirectory ("Select the directory containing the XLIFF files to translate", lastDirectory, [this] (const juce::File& directory)
    {
        lastDirectory = directory;
        const auto* definition = definitionOf (LocalisationService::findLocalisationModel (getRootModel ? getRootModel() : nullptr));
        if (definition == nullptr)
            return;
        // Results keep their file names but go to a subfolder, so the sources are not overwritten:
        // with the prefix "app_", "app_de.xliff" becomes "translated/app_de.xliff".
        const auto out = directory.getChildFile ("translated");
        for (const auto& locale : definition->locales)
        {
            if (locale == definition->referenceLocale)
                continue;
            const auto name = definition->localeFilePrefix + locale + ".xliff";
            // A missing file is logged and the other locales still go ahead. If none is queued,
            // translateFromInProgress just resets the state.
            if (directory.getChildFile (name).existsAsFile())
                translationQueue.emplace_back (directory.getChildFile (name), out.getChildFile (name), locale);
            else
                appendLogLine ("ERROR: Missing XLIFF file for locale '" + locale + "'!");
        }
        translateFromInProgress();
    });
}

void LocalisationPanel::translateFromInProgress()
{
    if (translationQueue.empty())
    {
        translationThread.reset();
        updateUI();
        return;
    }

    // These are copies, so they do not depend on the queue entry that moveOn erases.
    const auto [input, output, locale] = translationQueue.front();
    const auto moveOn = [this]
    {
        // Cancelling may have emptied the queue already.
        if (! translationQueue.empty())
            translationQueue.erase (translationQueue.begin());
        // Never from inside the translator's own callback: the next turn deletes it.
        enqueue ([this]
        {
            translationThread.reset();
            translateFromInProgress();
        });
    };
    translationThread.reset();
    output.getParentDirectory().createDirectory();
    translationThread = std::make_unique<DocumentTranslator> (
        keyEditor.getText(), input, output, locale,
        [this] (int seconds) { replaceLastLogLine ("   ... " + juce::String (seconds) + " sec to completion."); },
        [this, moveOn] (int billed)
        {
            replaceLastLogLine ("Done! Billed " + juce::String (billed) + " characters.\n");
            moveOn();
        },
        [this, moveOn] (const juce::String& message)
        {
            replaceLastLogLine ("ERROR:\n" + message + "\n");
            moveOn();
        },
        freeApiToggle.getToggleState(), translatorSettings);
    // The trailing break leaves an empty last line for the progress text to replace; without it
    // the first update would wipe out the file name. It is logged before the thread starts, so it
    // precedes any progress.
    appendLogLine ("Translating file '" + input.getFullPathName() + "':\n");
    translationThread->startThread();
    updateUI();
}

void LocalisationPanel::cancelTranslation()
{
    translationThread.reset();
    // Emptying the queue also ends a step that moveOn has already enqueued: it finds no entry and
    // only resets the state.
    translationQueue.clear();
    appendLogLine ("Translation cancelled.");
    updateUI();
}

// One button serves both purposes, so its text and handler are switched together. Call this after
// a translation starts or ends; the button keeps its old role until then.
void LocalisationPanel::updateUI()
{
    if (isTranslating())
    {
        translateButton.setButtonText ("Cancel translation");
        translateButton.onClick = [this] { cancelTranslation(); };
    }
    else
    {
        translateButton.setButtonText ("Translate XLIFF files");
        translateButton.onClick = [this] { translateFiles(); };
    }
}

void LocalisationPanel::startImportXLIFFs()
{
    if (findModel ("ERROR: Can't import translated XLIFFs without a LocalisationModel present in the application model!") == nullptr)
        return;
    chooseDirectory ("Select the directory containing the XLIFF files to import", lastDirectory, [this] (const juce::File& directory)
    {
        lastDirectory = directory;
        // The second dialog opens once the first has closed.
        enqueue ([this, directory] { performImportXLIFFs (directory); });
    });
}

void LocalisationPanel::performImportXLIFFs (const juce::File& translatedDirectory)
{
    // The chosen directory receives the locale files, while the translated XLIFF files come from
    // translatedDirectory. It is remembered apart from lastDirectory, so the next import starts
    // from there.
    chooseDirectory ("Select the resources directory where to save the locale files.", resourcesDirectory,
                     [this, translatedDirectory] (const juce::File& resources)
    {
        resourcesDirectory = resources;
        auto model = LocalisationService::findLocalisationModel (getRootModel ? getRootModel() : nullptr);
        const auto* definition = definitionOf (model);
        if (definition == nullptr)
            return;
        for (const auto& locale : definition->locales)
        {
            if (locale == definition->referenceLocale)
                continue;
            // The name is built as in translateFiles, so that job's "translated" folder can be
            // chosen here as it is.
            const auto file = translatedDirectory.getChildFile (definition->localeFilePrefix + locale + ".xliff");
            if (file.existsAsFile())
            {
                importXliffFile (model, file, locale, resources);
                appendLogLine ("Imported XLIFF file for locale '" + locale + "'!");
            }
            else
            {
                appendLogLine ("ERROR: Missing translated XLIFF file for locale '" + locale + "'!");
            }
        }
    });
}
} // namespace velmo::mvc
