#pragma once

#include "velmo_core/gui/IFileChooser.h"
#include "velmo_core/jobs/QueuedAsyncUpdater.h"
#include "velmo_mvc_controllers/localisation/DocumentTranslator.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace velmo::mvc
{
class ModelNode;
class LocalisationModelNode;

/** The "Locale" tab's content: exports every locale's strings as XLIFF files, has them
    machine-translated one after another, and imports translated files back as locale files,
    reporting each step in its log. The translation key is typed into the panel, masked, passed
    to the translator and never written anywhere (not to the log, not to a setting). */
class LocalisationPanel : public juce::Component, private velmo::QueuedAsyncUpdater
{
public:
    using RootProvider = std::function<std::shared_ptr<ModelNode>()>;
    using FileChooserFactory = std::function<std::unique_ptr<IFileChooser>()>;

    explicit LocalisationPanel (RootProvider getRootModel);
    ~LocalisationPanel() override;

    /** The directory dialogs (the native one by default) and the translator's addresses. */
    void setFileChooserFactory (FileChooserFactory factory) { fileChooserFactory = std::move (factory); }
    void setTranslatorSettings (DocumentTranslator::Settings settings) { translatorSettings = std::move (settings); }

    juce::TextEditor& getKeyEditor() noexcept { return keyEditor; }
    juce::ToggleButton& getFreeApiToggle() noexcept { return freeApiToggle; }
    juce::TextButton& getExportButton() noexcept { return exportButton; }
    juce::TextButton& getTranslateButton() noexcept { return translateButton; }
    juce::TextButton& getImportButton() noexcept { return importButton; }
    juce::TextButton& getClearButton() noexcept { return clearButton; }
    juce::String getLogText() const { return log.getText(); }
    bool isTranslating() const noexcept { return ! translationQueue.empty() || translationThread != nullptr; }

    void resized() override;

private:
    using Job = std::tuple<juce::File, juce::File, juce::String>;

    void exportXLIFFs();
    void translateFiles();
    void startImportXLIFFs();
    void performImportXLIFFs (const juce::File& translatedDirectory);
    void translateFromInProgress();
    void cancelTranslation();
    void updateUI();
    void appendLogLine (const juce::String& line);
    void replaceLastLogLine (const juce::String& text);
    /** The localisation model, or the error line of the action and none. */
    std::shared_ptr<LocalisationModelNode> findModel (const juce::String& errorLine);
    /** Opens the directory dialog; the callback gets an existing directory only. */
    void chooseDirectory (const juce::String& title, const juce::File& start, std::function<void (const juce::File&)> onChosen);

    RootProvider getRootModel;
    juce::Label keyLabel;
    juce::ToggleButton freeApiToggle;
    juce::TextEditor keyEditor;
    juce::TextButton exportButton;
    juce::TextButton translateButton;
    juce::TextButton importButton;
    juce::TextButton clearButton;
    juce::TextEditor log;
    std::unique_ptr<IFileChooser> fileChooser;
    juce::File lastDirectory;
    juce::File resourcesDirectory;
    std::vector<Job> translationQueue;
    std::unique_ptr<DocumentTranslator> translationThread;
    FileChooserFactory fileChooserFactory;
    DocumentTranslator::Settings translatorSettings;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LocalisationPanel)
};
} // namespace velmo::mvc
