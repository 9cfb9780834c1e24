/*
 * Converts a list of plug-in preset files in background jobs and shows a row for each file with
 * its result and its impulse response warnings. A notification hands over the list, and each file
 * then gets a job and an entry at the same index in jobEntries, warningPairs and convertedPresets.
 * Job reports are passed to the message thread, which alone changes the rows and rebuilds the
 * list. When the conversions are done, the impulse responses they gathered are queued for upload.
 * A row whose IR file isn't valid offers a replacement, which uploads the chosen file and converts
 * the preset again in the same row.
 */
#include "app/ui/directory/DirectoryPluginPresetConverterWindowViewController.h"

#include "app/conversion/IRLoadingJob.h"
#include "app/conversion/MappingDocuments.h"
#include "app/directory/DirectoryUtils.h"
#include "app/directory/IFileTypeInfoProvider.h"
#include "app/directory/SupportedPluginsTable.h"
#include "app/modelRepo/Repository.h"
#include "app/state/DirectoryLimitsState.h"
#include "app/state/DirectorySectionLimitsState.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryIRLoadingWindowViewController.h"
#include "app/ui/directory/DirectorySectionViewControllerBase.h"
#include "app/ui/layout/DirectoryLoadingFilesBrowser.h"
#include "app/ui/layout/DirectoryLoadingFilesCell.h"
#include "app/ui/shell/CloseButtonAttention.h"
#include "app/usb/UsbController.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"

#include <ctime>
#include <map>

namespace velmo::malvor::common
{
using velmo::layout::NavigationList;
using velmo::mvc::ModelNode;
using Cell = layout::DirectoryLoadingFilesCell;
using Window = DirectoryPluginPresetConverterWindowViewController;

namespace
{
// A static inside the function is built on first use and shared by all windows. It stays empty
// until setJobPauseForTesting fills it.
std::function<void (int)>& testPause()
{
    static std::function<void (int)> pause;
    return pause;
}

// Null when there is no main state controller, so each user tests it before reading limits,
// folders or providers.
DirectoryStateController* directoryState()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getDirectoryStateController() : nullptr;
}

// No value means the limit isn't known, which differs from a limit of zero. refreshIRSnapshot
// passes it on in that form.
std::optional<int> irSectionLimit()
{
    auto* directory = directoryState();
    auto* queries = directory != nullptr ? directory->getIRsInfoProvider() : nullptr;
    if (queries == nullptr)
        return std::nullopt;
    return directory->getLimitsState().getSection (*queries).getMaxItems();
}

/** The words of the rows: titles A to I, descriptions, lines and the parts they are made of. */
struct WarningTexts
{
    static constexpr const char* replacedTitle = "IR Replaced";                     // A
    static constexpr const char* uploadedTitle = "IR In Library";                   // B
    static constexpr const char* attentionTitle = "IR Attention Required";          // C
    static constexpr const char* inLibrary = "The impulse response is in the unit's library.";            // D
    static constexpr const char* notInLibrary = "The impulse response is not in the unit's library yet."; // E
    static constexpr const char* uploadedLine = "IR in library";                    // F
    static constexpr const char* toUploadLine = "IR to upload";                     // G
    static constexpr const char* mismatchTitle = "IR Name Taken";                   // H
    static constexpr const char* alreadyOnUnitTitle = "IR Already On Unit";         // I
    static constexpr const char* libraryFull = "The unit's impulse response library is full: the IR was not queued for upload.";
    static constexpr const char* mismatchLine = "An IR of that name on the unit holds other audio";
    static constexpr const char* alreadyOnUnitLine = "The unit holds this IR under another name";
    static constexpr const char* unknown = "Unknown impulse response warning";
};

// The keys are the channel numbers a warning carries. A number not listed here ends up as empty
// text in getChannelName.
const std::map<int, juce::String>& channelNames()
{
    static const std::map<int, juce::String> names { { 0, "L" }, { 1, "R" } };
    return names;
}

/** The UTC time of the file's last change as "2026-03-04T05:06:07Z". */
juce::String utcModificationTime (const juce::File& file)
{
    // The division drops the milliseconds: 1772600767890 becomes 1772600767, which is written as
    // "2026-03-04T05:06:07Z".
    const auto seconds = static_cast<std::time_t> (file.getLastModificationTime().toMilliseconds() / 1000);
    std::tm utc {};
    // gmtime_r fills the caller's own structure, where gmtime would use one shared by the whole
    // process and its threads.
    gmtime_r (&seconds, &utc);
    char text[32] {};
    std::strftime (text, sizeof (text), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

/** The files of the section's hand-over: a list of texts. */
std::optional<juce::StringArray> filesOf (const juce::var& list)
{
    // No value means the payload is malformed, while an empty array gives an empty list. One item
    // that isn't text refuses the whole list, so no file is dropped unnoticed.
    const auto* items = list.getArray();
    if (items == nullptr)
        return std::nullopt;
    juce::StringArray paths;
    for (const auto& item : *items)
    {
        if (! item.isString())
            return std::nullopt;
        paths.add (item.toString());
    }
    return paths;
}

/** The catalogue map the jobs map plug-in blocks onto: the one the unit's connection made with
    its repository, off the message thread. Only without one (no unit, or a repository installed
    without a map) is it made here, from the repository's catalogue, and then kept by the unit's
    state for the later file lists while that catalogue tree is the repository's. */
std::shared_ptr<const ModelParameterMap> findOrMakeCatalogueIndex()
{
    auto* main = getMainStateController();
    if (main != nullptr)
        if (auto handed = main->getCatalogueIndex())
            return handed;

    // Each step may be missing. Without a repository the map is made from an empty tree, so the
    // result is a map and not null.
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    auto repository = model != nullptr ? std::dynamic_pointer_cast<modelRepo::Repository> (model->getSubModel ("modelRepoRepository")) : nullptr;
    const auto catalogue = repository != nullptr ? repository->getCatalogue() : juce::ValueTree();
    VELMO_LOG_INFO ("Plug-in preset converter: no catalogue map came with the model repository; made on the message thread");
    auto made = std::make_shared<const ModelParameterMap> (catalogue);
    // The map is kept only when the repository is built. One made from an unfinished catalogue
    // would otherwise be handed out again by the early return above.
    if (main != nullptr && repository != nullptr && repository->isBuilt())
        main->setCatalogueIndex (made, catalogue);
    return made;
}

const juce::String pluginsRoot { "/opt/brantel/Plugins/" };
} // namespace

//==============================================================================
void Window::TempIRJobListner::backgroundJobComplete (int, int)
{
    // The rebuild asks again whether the unit knows each impulse response, so a finished upload
    // can turn "IR Attention Required" into "IR In Library". The call goes to the message thread,
    // where the list lives.
    window.safeCallAsync ([w = &window] { w->rebuildList(); });
}

Window::DirectoryPluginPresetConverterWindowViewController (velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController,
                                                            const juce::Identifier& identifierToUse, const juce::String& viewFileToUse)
    : MalvorDialogViewController (managerToUse, parentController, identifierToUse, viewFileToUse)
{
}

Window::DirectoryPluginPresetConverterWindowViewController (velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController,
                                                            const juce::Identifier& identifierToUse, const juce::String& viewFileToUse,
                                                            std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definitionToUse)
    : MalvorDialogViewController (managerToUse, parentController, identifierToUse, viewFileToUse, std::move (definitionToUse))
{
}

Window::~DirectoryPluginPresetConverterWindowViewController()
{
    // No report may reach the window while it goes.
    conversionQueue.removeListener (this);
    conversionQueue.cancelAllJobs();
    // Removed whether or not startPendingIRUploads has added it.
    irUploadQueue.removeListener (&tempIRJobListener);
}

// addConversionJob passes the function to each job it makes, so a test must set it before the file
// list arrives.
void Window::setJobPauseForTesting (std::function<void (int)> pause) { testPause() = std::move (pause); }

//==============================================================================
void Window::registerActions()
{
    registerAction ("performButtonAction", [this] (const ActionArguments&)
    {
        // The button has two uses. While jobs are in the pool a press cancels them and leaves the
        // window open, so the rows can still be read; the next press, with the pool empty, closes
        // it.
        if (conversionQueue.getNumPoolJobs() > 0)
        {
            conversionQueue.cancelAllJobs();
            setActionButtonText ("CLOSE");
        }
        else
        {
            closeSelfNow ({});
        }
    });
    // Unlike the action button, this cancels and closes in one step.
    registerAction ("closeThisModal", [this] (const ActionArguments&)
    {
        conversionQueue.cancelAllJobs();
        closeSelfNow ({});
    });
    registerAction ("cantCloseThisModal", [this] (const ActionArguments&) { updateCloseButtonAnimation(); });
}

void Window::updateCloseButtonAnimation() { drawAttentionToCloseButton (*this, attentionAnimation); }

// The base class goes first, so that the view's components can be found. viewDidUnload takes back
// the queue listener and the observers added here.
void Window::viewDidLoad()
{
    MalvorDialogViewController::viewDidLoad();
    conversionQueue.addListener (this);

    using Observer = velmo::mvc::NotificationObserver;
    // The callback holds the bare window pointer, so the observer must not outlive the window;
    // viewDidUnload removes it.
    addNotificationObserver (Observer (this).forNotification ("presetFileListReadyToWorkNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var& payload) { loadFileList (payload); }));
    addNotificationObserver (Observer (this).forNotification ("irFilesUploadActionMadeNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var&) { safeCallAsync ([this] { rebuildList(); }); }));

    if (auto* list = getPresetLoadingList())
    {
        // Both sources must be set before the rebuild below, which asks this window for its cells.
        list->setDataSource (this);
        list->setStateSource (this);
        list->setScrollBarsShown (true, false);
        list->setScrollBarThickness (8);
        list->setScrollOnDragEnabled (false);
        list->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, getColour ("N25"));
        list->rebuild();
    }
}

// The listener goes before the jobs are cancelled, so their ending isn't reported to a window that
// is being taken down. The base class comes last, the reverse of viewDidLoad.
void Window::viewDidUnload()
{
    conversionQueue.removeListener (this);
    conversionQueue.cancelAllJobs();
    resetJobs();
    removeAllNotificationObservers();
    MalvorDialogViewController::viewDidUnload();
}

// Null until the view is loaded. The pointer belongs to the browser component, so callers fetch it
// anew each time and don't keep it.
NavigationList* Window::getPresetLoadingList() const
{
    if (! isViewLoaded())
        return nullptr;
    auto browser = getView()->getTree()->getComponent<layout::DirectoryLoadingFilesBrowser> ("presetLoadingBrowser");
    return browser != nullptr ? &browser->getList() : nullptr;
}

void Window::rebuildList()
{
    if (auto* list = getPresetLoadingList())
        list->rebuild();
}

//==============================================================================
void Window::loadFileList (const juce::var& payload)
{
    // Three payloads are taken: an empty array, an array holding the list of paths, and one
    // holding the list followed by the folder key. With two parts the last must be text, as in
    // [["/a/One.x", "/a/Two.x"], "folder key"].
    const auto* parts = payload.getArray();
    std::optional<juce::StringArray> paths;
    juce::String folderKey;
    if (parts != nullptr && parts->isEmpty())
        paths = juce::StringArray();
    else if (parts != nullptr && (parts->size() == 1 || parts->getLast().isString()))
    {
        paths = filesOf (parts->getFirst());
        if (parts->size() > 1)
            folderKey = parts->getLast().toString();
    }
    // A malformed payload stops here, before anything is reset, so the rows of an earlier list
    // stay on show.
    if (! paths.has_value())
    {
        VELMO_LOG_WARN ("Plug-in preset converter: the file list is no list of file paths and the folder key; ignored: "
                        << juce::JSON::toString (payload, true));
        return;
    }

    resetJobs();
    // Natural order puts "Lead 2" before "Lead 10". Sorting comes before the jobs are added,
    // because the order of adding sets the row numbers.
    paths->sortNatural();
    updateFileCountLabel (*paths);
    // Must run before the first job is added: it records what the folder held until now and fills
    // the slot counts and the snapshot that the jobs share.
    setDestinationFolder (folderKey);
    updateFreeSlotReport();
    // One catalogue and one set of mapping documents for the whole list: its jobs only read them.
    catalogueIndex = findOrMakeCatalogueIndex();
    // Dropped so that the first job of the new list loads the documents afresh; the later jobs for
    // the same plug-in reuse them.
    mappingDocuments.reset();
    for (const auto& path : *paths)
        addConversionJob (path.fromLastOccurrenceOf ("/", false, false), path, folderKey, std::nullopt, std::nullopt);
    rebuildList();
}

// The three lists share their index and are cleared together. The upload list is emptied in place,
// since jobs hold the same object.
void Window::resetJobs()
{
    jobEntries.clear();
    warningPairs.clear();
    pendingIRUploads->clear();
    convertedPresets.clear();
    folderItemsAtStart.clear();
}

// Remembers the folder and the items in it before any conversion. findConvertedPreset later tells
// the new presets from the old ones by this list.
void Window::setDestinationFolder (const juce::String& folderKey)
{
    auto* directory = directoryState();
    destinationFolderNode = directory != nullptr ? std::shared_ptr<ModelNode> (directory->getPluginPresetsFolder (folderKey)) : nullptr;
    folderItemsAtStart.clear();
    if (const auto* collection = dynamic_cast<const velmo::mvc::CollectionModelNode*> (destinationFolderNode.get()))
        folderItemsAtStart = collection->getItems();
    // Reads the destination folder node, so it must follow the assignment above.
    computeSlotCounts();
    refreshIRSnapshot (*irSnapshot);
}

void Window::computeSlotCounts()
{
    auto* directory = directoryState();
    auto* provider = directory != nullptr ? directory->getPluginPresetsInfoProvider() : nullptr;
    if (provider == nullptr)
        return;
    const auto& section = directory->getLimitsState().getSection (*provider);
    const auto maximum = section.getMaxItems();
    const auto free = section.getRemainingCapacity (destinationFolderNode);
    // When either number isn't known, the counts keep their earlier values and nothing is guessed.
    if (! maximum.has_value() || ! free.has_value())
        return;
    // With a maximum of 500 and 120 places free, used becomes 380 and available 500. So available
    // holds the whole limit and not the free places, and the label reads "380 used / 500
    // available".
    slotCounts->used = *maximum - *free;
    slotCounts->available = *maximum;
    VELMO_LOG_INFO ("Plug-in preset converter: " << slotCounts->used.load() << " plug-in preset slots in use");
}

// The local shared pointer keeps the root folder alive during the update. It may be null, and the
// limit may have no value.
void Window::refreshIRSnapshot (IRModelInfoSnapshotWrapper& snapshot) const
{
    auto* directory = directoryState();
    const auto root = directory != nullptr ? directory->getLocalIRsRootFolder() : nullptr;
    snapshot.update (root.get(), irSectionLimit());
}

// Queues a conversion and gives it a row. With a replacement and a valid row index it takes over
// that row; otherwise it adds a new row at the end.
void Window::addConversionJob (const juce::String& name, const juce::String& sourcePath, const juce::String& folderKey,
                               std::optional<Job::IRReplacement> replacement, std::optional<size_t> rowIndex)
{
    const auto pluginId = findPluginIdByName (DirectoryUtils::getPluginFolderName (folderKey));
    // One set of mapping documents is held at a time, together with its plug-in id. Jobs for the
    // same plug-in share it, and another id loads a new set in its place.
    if (! mappingDocuments.has_value() || mappingDocuments->first != pluginId)
        mappingDocuments.emplace (pluginId, loadMappingDocuments (pluginId));
    const juce::File source (sourcePath);
    // The modification time is given only for an absolute path to a file that exists. Otherwise
    // the request carries empty text.
    Job::ConversionRequest request { sourcePath, "User", folderKey,
                                     juce::File::isAbsolutePath (sourcePath) && source.existsAsFile() ? utcModificationTime (source) : juce::String(),
                                     false, mappingDocuments->second };

    if (catalogueIndex == nullptr)
        catalogueIndex = findOrMakeCatalogueIndex();
    auto* main = getMainStateController();
    Job::ConversionServices services { catalogueIndex, main != nullptr ? main->getUsbController() : nullptr, irSnapshot, testPause() };
    // Each run gets its own pair: the job reports the left and right warnings in it and the row
    // reads them. The upload list and the slot counts, in contrast, are shared by all jobs of the
    // window.
    auto pair = std::make_shared<PresetOutcomeWarningLatchPair>();
    Job::ConversionSharedState shared { pair, pendingIRUploads, slotCounts };

    // The row index is checked against the current rows. If it no longer fits, the job is added as
    // a new row and the replacement isn't passed on.
    const bool rerun = replacement.has_value() && rowIndex.has_value() && *rowIndex < jobEntries.size();
    auto job = rerun ? std::make_unique<Job> (name, std::move (request), std::move (services), std::move (shared), std::move (replacement))
                     : std::make_unique<Job> (name, std::move (request), std::move (services), std::move (shared));
    // A quick job may finish before its row is stored below. Its report waits for the message
    // thread, which is still busy here, so it finds the row.
    const auto id = conversionQueue.addJob (std::move (job));

    if (rerun)
    {
        // The result -1 means that no report has come yet, and getCell then draws just the name.
        // The record in convertedPresets is left alone, because it holds the files chosen for
        // earlier replacements.
        jobEntries[*rowIndex] = { id, name, -1, {} };
        warningPairs[*rowIndex] = pair;
        return;
    }
    // The three entries are added together, which keeps one index valid for the row, its warnings
    // and its record.
    jobEntries.push_back ({ id, name, -1, {} });
    warningPairs.push_back (pair);
    convertedPresets.push_back ({ sourcePath, {}, std::nullopt, std::nullopt });
}

//==============================================================================
void Window::backgroundJobComplete (int jobId, int result)
{
    // The rows belong to the message thread: the report is stored there.
    safeCallAsync ([this, jobId, result] { storeJobReport (jobId, result, std::nullopt); });
}

// The comment arrives apart from the result, so each call stores just its own part and leaves the
// other untouched.
void Window::backgroundJobHasComment (int jobId, const juce::String& comment)
{
    safeCallAsync ([this, jobId, comment] { storeJobReport (jobId, std::nullopt, comment); });
}

void Window::allJobsComplete()
{
    // Uploads start only when the queue reports that all jobs are done, so the upload list is
    // complete by then. This happens after a replacement run as well.
    safeCallAsync ([this]
    {
        setActionButtonText ("CLOSE");
        updateProgressMeter();
        startPendingIRUploads();
    });
}

// Finds the row by job id, not by position. A report from before a reset, or from a run that a
// replacement has superseded, matches no row and only refreshes the display.
void Window::storeJobReport (int jobId, std::optional<int> result, std::optional<juce::String> comment)
{
    std::optional<size_t> row;
    for (size_t i = 0; i < jobEntries.size() && ! row.has_value(); ++i)
        if (jobEntries[i].jobId == jobId)
        {
            if (result.has_value())
                jobEntries[i].result = *result;
            if (comment.has_value())
                jobEntries[i].comment = *comment;
            row = i;
        }
    updateOnJobResults (row);
}

void Window::updateOnJobResults (std::optional<size_t> row)
{
    if (auto* list = getPresetLoadingList())
    {
        list->rebuild();
        if (row.has_value())
        {
            // Selecting and scrolling follow the rebuild, so they act on the new cells. The list
            // thereby moves along with the latest report.
            list->setSelectedIndexPath (0, (juce::int64) *row);
            list->scrollToIndexPath (0, (juce::int64) *row);
        }
    }
    updateProgressMeter();
    updateFreeSlotReport();
}

void Window::updateFileCountLabel (const juce::StringArray& paths)
{
    if (auto label = findInView<velmo::layout::TextLabel> ("fileCountLabel"))
        label->setText ("ADDING " + juce::String (paths.size()) + " FILE" + (paths.size() >= 2 ? "S" : ""), juce::dontSendNotification);
}

void Window::updateFreeSlotReport()
{
    if (auto label = findInView<velmo::layout::TextLabel> ("freeSlotReportLabel"))
        label->setText (juce::String (slotCounts->used.load()) + " used / " + juce::String (slotCounts->available.load()) + " available",
                        juce::dontSendNotification);
}

void Window::updateProgressMeter()
{
    const auto progress = conversionQueue.getProgress();
    if (auto meter = findInView<velmo::layout::BarMeter> ("presetLoadProgressMeter"))
        if (meter->getValue() != progress)
        {
            meter->setValue (progress);
            meter->repaint();
        }
}

void Window::setActionButtonText (const juce::String& text)
{
    if (auto button = findInView<velmo::layout::TextButton> ("actionButton"))
        button->setButtonText (text);
}

//==============================================================================
// Rows.
std::unique_ptr<velmo::layout::ListCell> Window::getCell (NavigationList&, const velmo::IndexPath& path)
{
    // The list can ask for a row that a reset has already taken away, and gets no cell for it.
    if (path.second < 0 || (size_t) path.second >= jobEntries.size())
        return nullptr;
    const auto entry = jobEntries[(size_t) path.second];

    auto cell = std::make_unique<Cell> (path, 490, 40);
    JobUINotification name;
    name.key = "basename";
    name.justification = juce::Justification::left;
    name.width = 280;
    name.height = 32;
    name.colour = getColour ("N100");
    name.text = entry.name;
    setupLabel (*cell, name);

    // There are three states: above 0 is an error code, 0 is a finished conversion that may have
    // warnings, and the starting -1 adds nothing beside the name.
    if (entry.result > 0)
        setupErrorCell (*cell, entry.result, entry.comment);
    else if (entry.result == 0)
        setupOutcomeRow (*cell, path);
    return cell;
}

void Window::setupLabel (Cell& cell, const JobUINotification& line)
{
    // The element must exist before its colours, font and label can be set through its key.
    cell.addElement (Cell::Text, line.key, line.text, { line.x, line.y, line.width, line.height });
    cell.setTextColours (line.key, line.colour, juce::Colour (0x00000000));
    cell.setTextFont (line.key, velmo::font::FontResources::getInstance()->getWithStyle (1, "IBMPlexSans").withHeight (16.9f));
    if (auto* label = cell.getLabel (line.key))
        label->setJustificationType (juce::Justification (line.justification | juce::Justification::verticallyCentred));
}

void Window::setupMessage (Cell& cell, const JobUINotification& line)
{
    setupLabel (cell, line);
    // The icon ends at the row's right edge: 458 + 32 = 490, the width given to the cell.
    cell.addElement (Cell::Image, "icon", line.icon, { 458, 0, 32, 32 });
    cell.setTextTooltip (line.key, line.tooltip + (line.tooltipDetail.isNotEmpty() ? " - " + line.tooltipDetail : juce::String()));
}

Window::JobUINotification Window::messageLine()
{
    // The row's right half, beside the file name.
    JobUINotification line;
    line.key = "message";
    line.justification = juce::Justification::right;
    // The file name takes the first 280 pixels and this line the other 210, which makes up the
    // cell's width of 490.
    line.x = 280;
    line.width = 210;
    line.height = 32;
    return line;
}

void Window::setupErrorCell (Cell& cell, int result, const juce::String& comment)
{
    auto line = messageLine();
    line.colour = getColour ("toastCritical");
    line.text = "Loading Error";
    line.icon = "irLoadingJob-error-icon.svg";
    // The code gives the general message, and the job's own comment follows it after a dash if one
    // has come.
    line.tooltip = Job::getOutcomeMessage (result);
    line.tooltipDetail = comment;
    setupMessage (cell, line);
}

void Window::setupOutcomeRow (Cell& cell, const velmo::IndexPath& path)
{
    const auto& pair = warningPairs[(size_t) path.second];
    if (pair == nullptr)
        return;
    std::vector<WarningReference> references;
    // Whether the unit knows the impulse response is asked anew on each rebuild and isn't stored
    // with the warning. The left side is added first, so it is references[0] when both sides have
    // a warning.
    for (const auto* side : { &pair->left, &pair->right })
        if (side->has_value())
            references.push_back ({ pair->presetPath, **side, isIRKnownToUnit (**side) });
    // findMostSevereWarning needs at least one reference. A conversion without warnings keeps the
    // plain row with the file name.
    if (! references.empty())
        setupOutcomeCell (cell, references, path);
}

void Window::setupOutcomeCell (Cell& cell, const std::vector<WarningReference>& references, const velmo::IndexPath& path)
{
    const auto& most = findMostSevereWarning (references);
    auto line = messageLine();
    line.colour = getColour ("N70");
    // Two warnings of the same kind give a title such as "IR Attention Required (L, R)".
    line.text = getWarningTitle (most.warning, most.known) + " (" + makeChannelsText (references) + ")";
    line.icon = "irSearch.svg";
    line.tooltip = makeTooltipText (references);
    setupMessage (cell, line);

    // Each warning adds a line of 32 pixels: one makes the cell 72 high, two make it 104. The
    // lines start at 36 and 68, so the second ends at 100, inside the cell.
    cell.setCellSize (490, 40 + 32 * (int) references.size());
    for (size_t i = 0; i < references.size(); ++i)
    {
        const auto sub = makeJobUINotification (references[i], path);
        setupSubCellIcon (cell, sub, (int) i);
        if (sub.needsIRReplacement)
            setupSubCellButton (cell, sub, (int) i);
        setupSubCellMessage (cell, sub, (int) i);
    }
}

Window::JobUINotification Window::makeJobUINotification (const WarningReference& reference, const velmo::IndexPath& path) const
{
    // Relies on the order of the kinds: irFileNotValid and those after it are shown as critical. A
    // new kind must be placed in the enumeration with that in mind.
    const bool critical = reference.warning.kind >= PresetOutcomeWarning::irFileNotValid;
    JobUINotification line;
    line.subText = getWarningLine (reference.warning, reference.known);
    line.colour = getColour (critical ? "toastCritical" : "N70");
    line.subIcon = critical ? "alertDot.svg" : "grayDot.svg";
    // Choosing another file helps for this one kind only, so the other critical warnings get no
    // button.
    line.needsIRReplacement = reference.warning.kind == PresetOutcomeWarning::irFileNotValid;
    line.presetPath = reference.presetPath;
    line.indexPath = path;
    line.channel = reference.warning.channel == PresetOutcomeWarning::left ? JobUINotification::left : JobUINotification::right;
    return line;
}

void Window::setupSubCellIcon (Cell& cell, const JobUINotification& line, int index)
{
    // The index in the key keeps the two lines of one cell apart, and likewise for the buttons and
    // the messages.
    cell.addElement (Cell::Image, "submessage-icon" + juce::String (index), line.subIcon, { 4, 36 + 32 * index, 8, 32 });
}

void Window::setupSubCellButton (Cell& cell, const JobUINotification& line, int index)
{
    const juce::Identifier key ("locateMissingIRsButton" + juce::String (index));
    cell.addElement (Cell::Button, key, "Replace IR", { 390, 36 + 32 * index, 100, 32 });
    cell.setButtonImages (key, "replaceIRButton.svg", "replaceIRButtonHovered.svg", "replaceIRButtonHovered.svg", "replaceIRButtonDisabled.svg");
    // The line is copied because the cell and its data go with the next rebuild. The weak token
    // tells whether the window still exists when the click comes.
    cell.setButtonOnClick (key, [this, alive = std::weak_ptr<bool> (aliveToken), line]
    {
        if (alive.lock() != nullptr && line.channel != JobUINotification::none)
            setupIRReplaceButtonCallback (line.presetPath, line.channel, line.indexPath);
    });
}

void Window::setupSubCellMessage (Cell& cell, const JobUINotification& line, int index)
{
    const juce::Identifier key ("submessage" + juce::String (index));
    // The text is 100 pixels narrower beside the replace button, which is itself 100 wide.
    const int width = line.needsIRReplacement ? 374 : 474;
    cell.addElement (Cell::Text, key, line.subText, { 20, 36 + 32 * index, width, 32 });
    cell.setTextColours (key, line.colour, juce::Colour (0x00000000));
    // Lines of 67 characters or more get the smaller font so that long impulse response names have
    // more room.
    const float points = line.subText.length() >= 67 ? 11.83f : 16.9f;
    cell.setTextFont (key, velmo::font::FontResources::getInstance()->getWithStyle (1, "IBMPlexSans").withHeight (points));
    if (auto* label = cell.getLabel (key))
        label->setJustificationType (juce::Justification::centredLeft);
}

// An empty key counts as not known and spares the search. Without a directory the answer is no as
// well.
bool Window::isIRKnownToUnit (const PresetOutcomeWarning& warning) const
{
    auto* directory = directoryState();
    return directory != nullptr && warning.irKey.isNotEmpty() && directory->findLocalIR (warning.irKey) != nullptr;
}

// The list must not be empty. The kind's number is the severity, and on a tie the first reference
// wins. The result points into the caller's list, so it lives no longer than that list.
const Window::WarningReference& Window::findMostSevereWarning (const std::vector<WarningReference>& references)
{
    if (references.size() < 2)
        return references.front();
    const auto larger = juce::jmax (references[0].warning.kind, references[1].warning.kind);
    return references[0].warning.kind == larger ? references[0] : references[1];
}

// Names the channels that the row's title speaks for. Equal kinds give "L, R"; with different
// kinds only the channel of the more severe one is named, as the title describes that one.
juce::String Window::makeChannelsText (const std::vector<WarningReference>& references)
{
    if (references.size() == 1)
        return getChannelName (references[0].warning.channel);
    if (references[0].warning.kind == references[1].warning.kind)
        return getChannelName (references[0].warning.channel) + ", " + getChannelName (references[1].warning.channel);
    return getChannelName (findMostSevereWarning (references).warning.channel);
}

// Follows the same rule as makeChannelsText, so the tooltip and the title describe the same
// warnings. Two of the same kind are both described, with an empty line between them.
juce::String Window::makeTooltipText (const std::vector<WarningReference>& references)
{
    if (references.size() == 1)
        return getWarningDescription (references[0].warning, references[0].known);
    if (references[0].warning.kind == references[1].warning.kind)
        return getWarningDescription (references[0].warning, references[0].known) + "\n\n"
               + getWarningDescription (references[1].warning, references[1].known);
    const auto& most = findMostSevereWarning (references);
    return getWarningDescription (most.warning, most.known);
}

juce::String Window::getChannelName (int channel)
{
    const auto found = channelNames().find (channel);
    return found != channelNames().end() ? found->second : juce::String();
}

// The titles follow the warning kind, and for irToUpload also the state of the unit: the title
// changes once the library holds the impulse response.
juce::String Window::getWarningTitle (const PresetOutcomeWarning& warning, bool known)
{
    using T = WarningTexts;
    switch (warning.kind)
    {
        case PresetOutcomeWarning::irReplaced: return T::replacedTitle;
        case PresetOutcomeWarning::irToUpload: return known ? T::uploadedTitle : T::attentionTitle;
        case PresetOutcomeWarning::irFileNotValid:
        case PresetOutcomeWarning::irLibraryFull: return T::attentionTitle;
        case PresetOutcomeWarning::irKeyMismatch: return T::mismatchTitle;
        case PresetOutcomeWarning::irAlreadyOnUnit: return T::alreadyOnUnitTitle;
        default: return T::unknown;
    }
}

juce::String Window::getWarningDescription (const PresetOutcomeWarning& warning, bool known)
{
    using T = WarningTexts;
    const auto ch = getChannelName (warning.channel);
    switch (warning.kind)
    {
        case PresetOutcomeWarning::irReplaced:
            return "The " + ch + " channel now uses \"" + warning.irName + "\" in place of \"" + warning.unitIRName + "\".";
        case PresetOutcomeWarning::irToUpload:
        // Both kinds are described by whether the library holds the impulse response, not by what
        // happened to the file; the line below the title tells that.
        case PresetOutcomeWarning::irFileNotValid: return known ? T::inLibrary : T::notInLibrary;
        case PresetOutcomeWarning::irLibraryFull: return T::libraryFull;
        case PresetOutcomeWarning::irKeyMismatch:
            return "The unit's IR \"" + warning.unitIRName + "\" has the name of the " + ch + " channel's IR \"" + warning.irName
                   + "\" but other audio.";
        case PresetOutcomeWarning::irAlreadyOnUnit:
            return "The " + ch + " channel's IR \"" + warning.irName + "\" is on the unit as \"" + warning.unitIRName + "\".";
        default: return T::unknown;
    }
}

juce::String Window::getWarningLine (const PresetOutcomeWarning& warning, bool known)
{
    using T = WarningTexts;
    const auto ch = getChannelName (warning.channel);
    switch (warning.kind)
    {
        case PresetOutcomeWarning::irReplaced: return "Channel " + ch + ": IR replaced with your file";
        case PresetOutcomeWarning::irToUpload:
            // For a channel R file named "Room" this gives "IR to upload - channel R: Room", and
            // after the upload "IR in library - channel R: Room".
            return juce::String (known ? T::uploadedLine : T::toUploadLine) + " - channel " + ch + ": " + warning.irName;
        case PresetOutcomeWarning::irFileNotValid: return "IR file missing - channel " + ch + ": " + warning.irName;
        case PresetOutcomeWarning::irLibraryFull: return "IR library full - channel " + ch + " IR not uploaded";
        case PresetOutcomeWarning::irKeyMismatch: return T::mismatchLine;
        case PresetOutcomeWarning::irAlreadyOnUnit: return T::alreadyOnUnitLine;
        default: return T::unknown;
    }
}

// Cuts at the first dot: "/a/Lead.v2.x" gives "Lead". findConvertedPreset cuts the unit's name at
// the last dot instead, which keeps "Lead.v2".
juce::String Window::baseNameOf (const juce::String& path)
{
    return path.fromLastOccurrenceOf ("/", false, false).upToFirstOccurrenceOf (".", false, false);
}

//==============================================================================
// Impulse-response replacement and uploads.
void Window::setupIRReplaceButtonCallback (const juce::String& presetPath, JobUINotification::Channel channel, const velmo::IndexPath& indexPath)
{
    IFileChooser::Request request;
    request.title = "Select IR file to replace missing IR for " + baseNameOf (presetPath) + " channel: "
                    + (channel == JobUINotification::left ? "(L)" : "(R)");
    request.startFolder = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    request.patterns = "*.wav;*.aiff";
    request.multiple = false;
    // The chooser is a member because launchAsync returns before the user has answered, and it
    // must live until then.
    irFileChooser = DirectorySectionViewControllerBase::makeFileChooser();
    if (irFileChooser == nullptr)
        return;
    irFileChooser->launchAsync (request, [this, alive = std::weak_ptr<bool> (aliveToken), presetPath, channel, indexPath] (const juce::Array<juce::File>& files)
    {
        // The window may have closed while the chooser was open. The token is tested before any
        // member is touched.
        if (alive.lock() == nullptr)
            return;
        if (! files.isEmpty())
        {
            juce::StringArray paths;
            for (const auto& file : files)
                paths.add (file.getFullPathName());
            replaceMissingIR (presetPath, channel, (int) indexPath.second, paths);
        }
        // The chooser goes once its answer is in; it may be the one answering, so later.
        juce::MessageManager::callAsync ([alive, this]
        {
            if (alive.lock() != nullptr)
                irFileChooser.reset();
        });
    });
}

void Window::replaceMissingIR (const juce::String& presetPath, JobUINotification::Channel channel, int row, const juce::StringArray& files)
{
    // The list may have been reset while the chooser was open, so the row is checked again. The
    // files must not be empty, because makeIRReplacement reads the first one.
    if (row < 0 || (size_t) row >= convertedPresets.size() || files.isEmpty())
        return;
    // Jobs started earlier keep the snapshot they were given.
    irSnapshot = std::make_shared<IRModelInfoSnapshotWrapper>();
    refreshIRSnapshot (*irSnapshot);
    // The chosen file is uploaded on its own queue while the preset is converted again with it.
    // The uploads get the new snapshot made just above.
    startIRLoadingJobs (files);

    // Comes before makeIRReplacement, which needs the key that the unit gave the preset in the
    // earlier run.
    const auto [sourcePath, unitPresetKey] = findConvertedPreset (row);
    const auto folder = presetPath.upToLastOccurrenceOf ("/", false, false);
    auto jobName = presetPath.fromLastOccurrenceOf ("/", false, false);
    // The part after the last underscore is dropped: "Lead_Clean_3" becomes "Lead_Clean".
    if (jobName.containsChar ('_'))
        jobName = jobName.upToLastOccurrenceOf ("_", false, false);
    auto replacement = makeIRReplacement (unitPresetKey, channel, files, row);
    addConversionJob (jobName, sourcePath, folder, std::move (replacement), (size_t) row);
    rebuildList();
}

// Serves both the files a user picks as a replacement and those gathered by the conversions. All
// files of one call go to the same destination.
void Window::startIRLoadingJobs (const juce::StringArray& files)
{
    auto* main = getMainStateController();
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    auto directory = model != nullptr ? model->getSubModel ("directory") : nullptr;
    auto destination = directory != nullptr && directory->hasProperty ("irSavingDestination")
                           ? directory->get ("irSavingDestination").toString()
                           : juce::String();
    // Without a chosen folder the IR goes to the library itself.
    if (destination.isEmpty())
        if (auto* state = directoryState())
            if (auto root = state->getLocalIRsRootFolder(); root != nullptr && root->hasProperty ("folderKey"))
                destination = root->get ("folderKey").toString();
    for (const auto& path : files)
    {
        IRLoadingJob::Request request { path, destination, false };
        // The jobs share the current snapshot, so callers refresh or replace it before they come
        // here.
        irUploadQueue.addJob (std::make_unique<IRLoadingJob> (juce::File (path).getFileNameWithoutExtension(), request,
                                                              DirectoryIRLoadingWindowViewController::makeJobContext (irSnapshot, false)));
    }
}

// Looks for the preset that the row's earlier run left on the unit and stores its key in the row's
// record. The row must be valid; replaceMissingIR checks it.
std::pair<juce::String, juce::String> Window::findConvertedPreset (int row)
{
    // An item is new when its node wasn't in the folder at the start. Nodes are compared by
    // pointer, so a preset of the same name that was there before isn't taken for the result.
    std::vector<std::shared_ptr<ModelNode>> newItems;
    if (const auto* collection = dynamic_cast<const velmo::mvc::CollectionModelNode*> (destinationFolderNode.get()))
        for (const auto& item : collection->getItems())
            if (std::find (folderItemsAtStart.begin(), folderItemsAtStart.end(), item) == folderItemsAtStart.end())
                newItems.push_back (item);

    auto& record = convertedPresets[(size_t) row];
    // Back slashes are turned first, because the cuts below look for "/" alone. The record keeps
    // the changed path.
    record.sourcePath = record.sourcePath.replaceCharacter ('\\', '/');
    const auto base = baseNameOf (record.sourcePath);
    // The name the unit was given: the file name without its extension, cut to the unit's length.
    const auto unitName = record.sourcePath.fromLastOccurrenceOf ("/", false, false)
                              .upToLastOccurrenceOf (".", false, false)
                              .substring (0, Job::maxUnitNameLength);

    std::optional<juce::String> exact, contained;
    for (const auto& item : newItems)
    {
        const auto key = item->hasProperty ("key") ? item->get ("key").toString() : juce::String();
        const auto keyName = key.fromLastOccurrenceOf ("/", false, false).upToLastOccurrenceOf (".", false, false);
        // Of several exact matches the first is kept, while a containing match is overwritten by
        // each later one.
        if (keyName == unitName && ! exact.has_value())
            exact = key;
        auto stem = baseNameOf (key);
        if (stem.containsChar ('_'))
            stem = stem.upToLastOccurrenceOf ("_", false, false);
        // Both directions are tried: the key may hold more than the file's name, and a name
        // shortened by the unit may be just a part of it.
        if (key.contains (base) || base.contains (stem))
            contained = key;
    }
    // "Crunch" is in "Crunch Lead" too: the item named as the unit named the preset wins.
    if (exact.has_value())
        record.unitPresetKey = *exact;
    else if (contained.has_value())
        record.unitPresetKey = *contained;
    return { record.sourcePath, record.unitPresetKey };
}

Window::Job::IRReplacement Window::makeIRReplacement (const juce::String& unitPresetKey, JobUINotification::Channel channel, const juce::StringArray& files,
                                              int row)
{
    Job::IRReplacement replacement;
    // The name is set only for a key under the plug-ins folder:
    // "/opt/brantel/Plugins/Amp/Crunch.x" gives "Crunch". For other keys it keeps its default.
    if (unitPresetKey.contains (pluginsRoot))
        replacement.unitPresetName = baseNameOf (unitPresetKey.fromFirstOccurrenceOf (pluginsRoot, false, false));
    const auto path = files[0];
    auto& record = convertedPresets[(size_t) row];
    // The other channel takes the file recorded by an earlier replacement. Replacing left and then
    // right thus converts with both files, where the second run would otherwise lose the first
    // choice.
    if (channel == JobUINotification::left)
    {
        replacement.leftIRPath = path;
        record.leftReplacementFile = path;
        replacement.rightIRPath = record.rightReplacementFile;
    }
    else
    {
        replacement.rightIRPath = path;
        record.rightReplacementFile = path;
        replacement.leftIRPath = record.leftReplacementFile;
    }
    return replacement;
}

// Called when the conversion queue is done. Without gathered files it changes nothing, and the
// listener isn't added either.
void Window::startPendingIRUploads()
{
    const auto paths = pendingIRUploads->getFiles();
    if (paths.isEmpty())
        return;
    // The flag keeps the listener from being added again when a replacement run ends and this is
    // called once more.
    if (! listeningToUploads)
    {
        irUploadQueue.addListener (&tempIRJobListener);
        listeningToUploads = true;
    }
    // The library may have changed since the file list came in, so the snapshot is brought up to
    // date before the upload jobs receive it.
    refreshIRSnapshot (*irSnapshot);
    startIRLoadingJobs (paths);
    rebuildList();
}
} // namespace velmo::malvor::common
