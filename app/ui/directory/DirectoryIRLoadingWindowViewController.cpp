/*
 * Runs a batch of audio files through background jobs and shows how each one ends. A notification
 * leads to startBatch, which refreshes the shared snapshot, adds a row per path to entries and
 * queues a job for it. The queue answers through backgroundJobComplete, which stores the result,
 * and allJobsComplete; both post their changes to the window to the message thread, where the list
 * reads the rows through getNumRows and getCell. entriesLock guards entries and earlyResults and
 * must not be held while calling into jobQueue. When the view disappears, the jobs are cancelled
 * and the listener is taken off.
 */
#include "app/ui/directory/DirectoryIRLoadingWindowViewController.h"

#include "app/cloud/DeploymentSettings.h"
#include "app/directory/IFileTypeInfoProvider.h"
#include "app/state/CloudStateController.h"
#include "app/state/DirectoryLimitsState.h"
#include "app/state/DirectorySectionLimitsState.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DirectoryLoadingFilesBrowser.h"
#include "app/ui/layout/DirectoryLoadingFilesCell.h"
#include "app/ui/shell/CloseButtonAttention.h"
#include "app/ui/shell/UrlOpener.h"
#include "app/usb/DeviceVersion.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/FileMessageSender.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
using velmo::layout::NavigationList;
using velmo::mvc::ModelNode;

namespace
{
const juce::String irsTreeRoot { "/treeRoot/IMPULSE RESPONSES/" };

// One override shared by all windows of this class. While it is empty, makeJobContext leaves the
// timing values that a new Context starts with.
std::optional<DirectoryIRLoadingWindowViewController::JobTiming>& testTiming()
{
    static std::optional<DirectoryIRLoadingWindowViewController::JobTiming> timing;
    return timing;
}

DirectoryStateController* directoryState()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getDirectoryStateController() : nullptr;
}

// An empty result means that the directory state or its IR provider is absent. That differs from a
// limit of 0, which updateFreeSlotReport replaces with a default.
std::optional<int> irSectionLimit()
{
    auto* directory = directoryState();
    auto* queries = directory != nullptr ? directory->getIRsInfoProvider() : nullptr;
    if (queries == nullptr)
        return std::nullopt;
    return directory->getLimitsState().getSection (*queries).getMaxItems();
}

juce::String textOf (const ModelNode* node, const char* name)
{
    // A null node and a missing property both give an empty text, so callers can pass on a
    // submodel without checking it first.
    return node != nullptr && node->hasProperty (name) ? node->get (name).toString() : juce::String();
}

/** The paths of the hand-over: a list of texts, or one text of paths joined with ";". */
juce::StringArray pathsOf (const juce::var& first)
{
    juce::StringArray paths;
    // getArray answers null for a var that is no array, which leads to the text form. A var that
    // is neither gives an empty list.
    if (const auto* list = first.getArray())
    {
        for (const auto& path : *list)
            if (path.toString().isNotEmpty())
                paths.add (path.toString());
    }
    else if (first.isString())
    {
        // A ";" between double quotes does not split. The text "a.wav;;b.wav" first gives three
        // tokens, and removing the empty one leaves two paths.
        paths.addTokens (first.toString(), ";", "\"");
        paths.removeEmptyStrings();
    }
    return paths;
}
} // namespace

//==============================================================================
DirectoryIRLoadingWindowViewController::DirectoryIRLoadingWindowViewController (velmo::mvc::Manager& managerToUse,
                                                                                velmo::mvc::ViewController* parentController,
                                                                                const juce::Identifier& identifierToUse,
                                                                                const juce::String& viewFileToUse)
    : BaseMalvorViewController (managerToUse, parentController, identifierToUse, viewFileToUse)
{
}

DirectoryIRLoadingWindowViewController::DirectoryIRLoadingWindowViewController (
    velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController, const juce::Identifier& identifierToUse,
    const juce::String& viewFileToUse, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definitionToUse)
    : BaseMalvorViewController (managerToUse, parentController, identifierToUse, viewFileToUse, std::move (definitionToUse))
{
}

DirectoryIRLoadingWindowViewController::~DirectoryIRLoadingWindowViewController()
{
    // No report may reach the window while it goes.
    jobQueue.removeListener (this);
    // jobQueue is declared before the rows and their lock, so it is destroyed after them. A
    // listener still registered by then could be called on members that no longer exist.
    jobQueue.cancelAllJobs();
}

// Takes effect for contexts made afterwards, since makeJobContext reads the override each time it
// runs. Passing nullopt removes it.
void DirectoryIRLoadingWindowViewController::setJobTimingForTesting (std::optional<JobTiming> timing) { testTiming() = std::move (timing); }

//==============================================================================
void DirectoryIRLoadingWindowViewController::registerActions()
{
    registerAction ("performButtonAction", [this] (const ActionArguments&)
    {
        // One button has two roles. While the pool holds jobs, a press cancels them and leaves the
        // window open, so the outcomes can still be read; with no jobs it closes the window.
        if (jobQueue.getNumPoolJobs() > 0)
        {
            jobQueue.cancelAllJobs();
            setActionButtonText ("CLOSE");
        }
        else
        {
            closeSelfNow ({});
        }
    });
    // Unlike performButtonAction, this closes the window in the middle of a batch as well, with
    // the remaining jobs cancelled first.
    registerAction ("closeThisModal", [this] (const ActionArguments&)
    {
        jobQueue.cancelAllJobs();
        closeSelfNow ({});
    });
    // A click beside the window does not close it: the close button draws the eye instead.
    registerAction ("cantCloseThisModal", [this] (const ActionArguments&) { updateCloseButtonAnimation(); });
    registerAction ("openTermsOfService", [] (const ActionArguments&)
    {
        // An empty URL is the answer for both a missing and an unsuitable address, so this one
        // check covers both.
        const auto url = getTermsOfServiceUrl();
        if (url.isEmpty())
            VELMO_LOG_WARN ("Terms of service not opened: the configured web address is no https address");
        else
            UrlOpener::open (url);
    });
}

void DirectoryIRLoadingWindowViewController::updateCloseButtonAnimation() { drawAttentionToCloseButton (*this, attentionAnimation); }

void DirectoryIRLoadingWindowViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    jobQueue.addListener (this);

    using Observer = velmo::mvc::NotificationObserver;
    // Opening the window queues nothing. Work starts when the notification arrives, and its
    // payload goes to startBatch as it is.
    addNotificationObserver (Observer (this).forNotification ("irFileListReadyToWorkNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var& payload) { startBatch (payload); }));

    if (auto* list = getFilesList())
    {
        list->setDataSource (this);
        list->setStateSource (this);
        list->setScrollBarsShown (true, false);
        list->setScrollBarThickness (8);
        list->setScrollOnDragEnabled (false);
        list->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, layout::paletteColour (3));
        // Until a batch has filled entries, getNumRows answers 0 and the list stays empty.
        // startBatch rebuilds it once the rows exist.
        list->rebuild();
    }
}

void DirectoryIRLoadingWindowViewController::viewWillAppear()
{
    BaseMalvorViewController::viewWillAppear();
    // Counterpart of the removal in viewWillDisappear: without it, a window shown again would not
    // hear its queue.
    jobQueue.addListener (this);
}

void DirectoryIRLoadingWindowViewController::viewWillDisappear()
{
    // The order is the reverse of the destructor's. The window is still whole here, so a report
    // that comes during the cancelling can be handled.
    jobQueue.cancelAllJobs();
    jobQueue.removeListener (this);
    BaseMalvorViewController::viewWillDisappear();
}

void DirectoryIRLoadingWindowViewController::viewDidUnload()
{
    {
        // The inner scope releases the lock before the observers are removed and the notification
        // is sent, so no outside code runs while it is held.
        const std::scoped_lock held (entriesLock);
        entries.clear();
    }
    // Stops the slot report from being called by a folder that outlives this view.
    followFolder (nullptr);
    removeAllNotificationObservers();
    // The selection is read now, at unload, so this goes by the folder selected at this moment and
    // not by the one the batch was sent to.
    if (isCloudIRsFolderSelected())
    {
        velmo::mvc::Notification notification;
        notification.setName ("cloudFolderTriggerUpdateNotification").setData (1);
        sendNotification (notification);
    }
    BaseMalvorViewController::viewDidUnload();
}

//==============================================================================
bool DirectoryIRLoadingWindowViewController::isCloudIRsFolderSelected() const
{
    auto* main = getMainStateController();
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    auto browser = model != nullptr ? model->getSubModel ("directoryBrowser") : nullptr;
    // The match is exact: "/treeRoot/IMPULSE RESPONSES/Cloud IRs" loses its prefix and gives true,
    // while a deeper path or another folder gives false. If a controller, model or property is
    // missing, the text is empty and the local folder counts as selected.
    return textOf (browser.get(), "selectedIRItem").replace (irsTreeRoot, "") == "Cloud IRs";
}

std::shared_ptr<ModelNode> DirectoryIRLoadingWindowViewController::getDestinationFolder() const
{
    auto* directory = directoryState();
    if (directory == nullptr)
        return nullptr;
    // The explicit conversions give both branches of the conditional the same type.
    return isCloudIRsFolderSelected() ? std::shared_ptr<ModelNode> (directory->getCloudIRsFolder())
                                      : std::shared_ptr<ModelNode> (directory->getLocalIRsRootFolder());
}

NavigationList* DirectoryIRLoadingWindowViewController::getFilesList() const
{
    // Null before the view is loaded or when the tree has no such browser, so callers check it on
    // every use. The list belongs to the browser; use the pointer at once and do not store it.
    if (! isViewLoaded())
        return nullptr;
    auto browser = getView()->getTree()->getComponent<layout::DirectoryLoadingFilesBrowser> ("directoryLoadingFilesBrowser");
    return browser != nullptr ? &browser->getList() : nullptr;
}

std::vector<DirectoryIRLoadingWindowViewController::IRLoadingEntry> DirectoryIRLoadingWindowViewController::getEntries() const
{
    // Returns a copy made under the lock, so the caller can walk through it while jobs go on
    // reporting.
    const std::scoped_lock held (entriesLock);
    return entries;
}

IRLoadingJob::Context DirectoryIRLoadingWindowViewController::makeJobContext (std::shared_ptr<IRModelInfoSnapshot> snapshot, bool toCloud)
{
    IRLoadingJob::Context context;
    context.snapshot = std::move (snapshot);
    // Read before the early return below, so the timing override applies even without a main state
    // controller.
    if (const auto& timing = testTiming())
    {
        context.cloudWaitMs = timing->cloudWaitMs;
        context.stepMs = timing->stepMs;
        context.pause = timing->pause;
    }

    auto* main = getMainStateController();
    if (main == nullptr)
        return context;

    // The job may call this long after it was queued. The weak pointer does not keep the USB
    // controller alive for that time, and lock() holds it just for the one call. If the controller
    // has gone, the function answers false, the same as for a failed send.
    if (auto* usb = main->getUsbController())
        context.sendToUnit = [unit = std::weak_ptr<UsbController> (usb->shared_from_this())] (const juce::String& folderKey,
                                                                                               const juce::String& path,
                                                                                               const juce::String& name)
        {
            const auto held = unit.lock();
            return held != nullptr && FileMessageSender (held.get()).addLocalImpulseResponse (folderKey, path, name, true);
        };

    // The account and device details are filled in for cloud jobs alone. They are read here, when
    // the job is queued, so its worker need not ask the state controllers for them.
    if (toCloud)
    {
        if (auto* cloud = main->getCloudStateController())
        {
            context.products = cloud->getProductsService();
            context.authorUsername = cloud->getCredentialsString();
            context.accessToken = cloud->getAccessToken();
        }
        auto* model = main->getMainModel();
        auto version = model != nullptr ? model->getSubModel ("version") : nullptr;
        context.creator = textOf (version.get(), "deviceIdentifier");
        context.creatorVersion = usb::stripVersionSuffix (textOf (version.get(), "kiposGitHash"));
    }
    return context;
}

void DirectoryIRLoadingWindowViewController::startBatch (const juce::var& payload)
{
    const auto* parts = payload.getArray();
    // The payload is an array with the paths first and the folder key last. With fewer than two
    // elements the key stays empty and a warning is logged, but the batch goes on with the paths
    // it has.
    auto paths = parts != nullptr && ! parts->isEmpty() ? pathsOf (parts->getFirst()) : juce::StringArray();
    const auto folderKey = parts != nullptr && parts->size() > 1 ? parts->getLast().toString() : juce::String();
    if (parts == nullptr || parts->size() < 2)
        VELMO_LOG_WARN ("IR loading window: the file list came without its folder key");

    // Read once for the whole batch: a change of selection while jobs run does not split the files
    // between cloud and unit.
    const bool toCloud = isCloudIRsFolderSelected();
    const auto destination = getDestinationFolder();
    // Must come before the first addJob, because the jobs receive this same snapshot object and
    // may start at once.
    snapshot->update (destination.get(), irSectionLimit());

    // Natural order puts "IR 2.wav" before "IR 10.wav". Whole paths are compared, so files from
    // different folders are ordered by folder first. The result is the order of both rows and
    // jobs.
    paths.sortNatural();
    {
        const std::scoped_lock held (entriesLock);
        entries.clear();
        earlyResults.clear();
    }

    if (isViewLoaded())
        if (auto label = getView()->getTree()->getComponent<velmo::layout::TextLabel> ("fileCountLabel"))
            label->setText ("ADDING " + juce::String (paths.size()) + " AUDIO FILE" + (paths.size() >= 2 ? "S" : ""),
                            juce::dontSendNotification);
    setActionButtonText ("CANCEL");
    updateFreeSlotReport (destination);
    followFolder (destination);

    for (const auto& path : paths)
    {
        const juce::File file (path);
        {
            const std::scoped_lock held (entriesLock);
            // The row goes in before its job is queued, with -1 as a placeholder id. A report that
            // arrives before addJob has returned can then take the last row as its own.
            entries.push_back ({ -1, file.getFileName(), IRLoadingJob::notFinished });
        }
        // Not under the rows' lock: the queue reports with its own lock held.
        IRLoadingJob::Request request { path, folderKey, toCloud };
        const auto id = jobQueue.addJob (std::make_unique<IRLoadingJob> (file.getFileName(), request, makeJobContext (snapshot, toCloud)));
        const std::scoped_lock held (entriesLock);
        // Still the row pushed above, since rows are added nowhere else. Suppose the job got id 7
        // and ended before this point: backgroundJobComplete found no row with 7 and stored
        // earlyResults[7], which the lookup below moves into the row. Without that step the row
        // would stay unfinished.
        auto& entry = entries.back();
        entry.jobId = id;
        // A report that came before the row had its id.
        if (const auto early = earlyResults.find (id); early != earlyResults.end())
        {
            entry.status = early->second;
            earlyResults.erase (early);
        }
    }

    if (auto* list = getFilesList())
        list->rebuild();
}

//==============================================================================
void DirectoryIRLoadingWindowViewController::backgroundJobComplete (int jobId, int result)
{
    // Stays -1 until a row is found, and a negative row later means that nothing is selected or
    // scrolled to.
    juce::int64 row = -1;
    {
        const std::scoped_lock held (entriesLock);
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].jobId == jobId)
            {
                entries[i].status = result;
                row = (juce::int64) i;
            }
        // No row has this id yet, so the result is parked for startBatch. The last row is the one
        // being queued: with 3 rows that is index 2, and with none it is -1.
        if (row < 0)
        {
            earlyResults[jobId] = result;
            row = (juce::int64) entries.size() - 1;
        }
    }

    // Only the row index travels with the call. The status itself is read again from entries when
    // the list asks getCell.
    safeCallAsync ([this, row]
    {
        auto* list = getFilesList();
        // The rebuild comes before the selection, so that the row selected is one of the new rows.
        if (list != nullptr)
            list->rebuild();
        // The progress is read when this call runs, not when the job ended, so calls that have
        // piled up show the latest value.
        setProgressMeter (jobQueue.getProgress());
        if (list != nullptr && row >= 0)
        {
            list->setSelectedIndexPath (0, row);
            list->scrollToIndexPath (0, row);
        }
        // The selection is looked up again here, and updateFreeSlotReport looks it up too, so the
        // folder and the way of counting agree.
        updateFreeSlotReport (getDestinationFolder());
    });
}

void DirectoryIRLoadingWindowViewController::allJobsComplete()
{
    // Called on the queue's thread, so the button, the meter and the notification wait for the
    // message thread, and observers of the notification run there as well.
    safeCallAsync ([this]
    {
        setActionButtonText ("CLOSE");
        setProgressMeter (jobQueue.getProgress());
        velmo::mvc::Notification notification;
        notification.setName ("irFilesUploadActionMadeNotification");
        sendNotification (notification);
    });
}

//==============================================================================
void DirectoryIRLoadingWindowViewController::updateFreeSlotReport (const std::shared_ptr<ModelNode>& folder)
{
    // Without a limit the label keeps its last text. A limit of 0 passes this check and is
    // replaced further down.
    const auto limit = irSectionLimit();
    if (! limit.has_value() || ! isViewLoaded())
        return;
    auto label = getView()->getTree()->getComponent<velmo::layout::TextLabel> ("freeSlotReportLabel");
    if (label == nullptr)
        return;

    const bool cloud = isCloudIRsFolderSelected();
    const auto* collection = dynamic_cast<const velmo::mvc::CollectionModelNode*> (folder.get());
    // The cloud count comes from the snapshot, the local one from the collection's items. A null
    // folder, or one that is no collection, counts as 0 used.
    const int used = cloud ? snapshot->getCount() : (collection != nullptr ? (int) collection->getNumItems() : 0);
    // A limit the unit has not said (0) is the section's own count of slots.
    const int total = cloud ? cloudIRLimit : (*limit > 0 ? *limit : IRModelInfoSnapshot::defaultLimit);
    // A cloud count of 100 reads "100 used / 1948 available", from the fixed 2048. A local folder
    // with 3 items and a limit of 128 reads "3 used / 125 available".
    label->setText (juce::String (used) + " used / " + juce::String (total - used) + " available", juce::dontSendNotification);
}

void DirectoryIRLoadingWindowViewController::followFolder (const std::shared_ptr<ModelNode>& folder)
{
    // The old folder's observers go first, or it would still trigger the report after the change.
    // reportedFolder has kept that folder alive until now, so the pointer is valid.
    if (reportedFolder != nullptr)
        removeModelObservers (reportedFolder.get());
    reportedFolder = folder;
    if (folder == nullptr)
        return;
    // A job is done once its file is on its way; the unit adds the file to the folder later.
    const auto changed = [this] (int) { updateFreeSlotReport (reportedFolder); };
    // The same callback serves added and removed items. It reads reportedFolder through this
    // instead of capturing the folder, so the folder's observer does not own the folder it
    // watches.
    observeModel (folder, velmo::mvc::ModelObserverSpec (velmo::mvc::ModelObserverSpec::didChangeLate, changed, changed, {}), 0);
}

void DirectoryIRLoadingWindowViewController::setActionButtonText (const juce::String& text)
{
    // Before the view is loaded there is no button, and the text is dropped, not kept for later.
    if (isViewLoaded())
        if (auto button = getView()->getTree()->getComponent<velmo::layout::TextButton> ("actionButton"))
            button->setButtonText (text);
}

void DirectoryIRLoadingWindowViewController::setProgressMeter (float value)
{
    if (! isViewLoaded())
        return;
    // The meter is set only when the value differs, so repeated reports of the same progress do
    // not touch it.
    if (auto meter = getView()->getTree()->getComponent<velmo::layout::BarMeter> ("irLoadProgressMeter"))
        if (meter->getValue() != value)
            meter->setValue (value);
}

size_t DirectoryIRLoadingWindowViewController::getNumRows (NavigationList&, size_t)
{
    const std::scoped_lock held (entriesLock);
    return entries.size();
}

std::unique_ptr<velmo::layout::ListCell> DirectoryIRLoadingWindowViewController::getCell (NavigationList&, const velmo::IndexPath& path)
{
    IRLoadingEntry entry;
    {
        const std::scoped_lock held (entriesLock);
        // The list may ask for an index from before entries was cleared, so the range is checked
        // here again and not left to getNumRows.
        if (path.second < 0 || (size_t) path.second >= entries.size())
            return nullptr;
        // The row is copied, so the lock is free while the cell is built and a reporting job does
        // not wait for fonts and colours.
        entry = entries[(size_t) path.second];
    }

    using Cell = layout::DirectoryLoadingFilesCell;
    auto* factory = getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    // Without a skin every name gives a fully transparent colour, so the cell is still built but
    // its text cannot be seen.
    const auto colour = [&skin] (const char* name) { return skin != nullptr ? skin->getColourPalette().getColour (name) : juce::Colour (0x00000000); };
    const auto font = velmo::font::FontResources::getInstance()->getWithStyle (1, "IBMPlexSans").withHeight (16.9f);
    const auto transparent = juce::Colour (0x00000000);

    // The name's 330 and the message's 160 fill the width of 490. Elements are 32 high in a row of
    // 40, which leaves 8 below them.
    auto cell = std::make_unique<Cell> (path, 490, 40);
    cell->addElement (Cell::Text, "basename", entry.fileName, { 0, 0, 330, 32 });
    // This tests the numbers 0 to 2, not names, so renumbering the statuses in IRLoadingJob would
    // change the colour of the file name.
    const bool succeeded = entry.status >= 0 && entry.status <= 2;
    cell->setTextColours ("basename", colour (succeeded ? "N94" : "N70"), transparent);
    cell->setTextFont ("basename", font);
    if (auto* label = cell->getLabel ("basename"))
        label->setJustificationType (juce::Justification::centredLeft);

    // A waiting or fully successful file shows its name alone. Every status past this point gets a
    // message and an icon, as a warning or as an error.
    if (entry.status == IRLoadingJob::notFinished || entry.status == IRLoadingJob::added)
        return cell;

    const bool warning = entry.status == IRLoadingJob::addedFirstChannelOnly;
    cell->addElement (Cell::Text, "message", warning ? "Attention Required" : "Loading Error", { 330, 0, 160, 32 });
    cell->setTextColours ("message", colour ("N80"), transparent);
    cell->setTextFont ("message", font);
    if (auto* label = cell->getLabel ("message"))
        label->setJustificationType (juce::Justification::centredRight);
    cell->addElement (Cell::Image, "icon", warning ? "irLoadingJob-warning-icon.svg" : "irLoadingJob-error-icon.svg", { 458, 0, 32, 32 });
    // The short message is the same for all errors; the exact reason is found in this tooltip.
    cell->setTextTooltip ("message", getStatusMessage (entry.status));
    return cell;
}

juce::String DirectoryIRLoadingWindowViewController::getStatusMessage (int status)
{
    // Takes a plain int, so a number without a case of its own is possible and gets the general
    // failure text.
    switch (status)
    {
        case IRLoadingJob::added: return "The impulse response was added.";
        case IRLoadingJob::addedFirstChannelOnly:
            return "The file has more than one channel: only its first channel was used.";
        case IRLoadingJob::failedWithException: return "The impulse response could not be sent. Please try again.";
        case IRLoadingJob::missingFile: return "The file could not be found.";
        case IRLoadingJob::badAudio:
            return "The file could not be read as audio, holds no samples or is longer than 60 seconds.";
        case IRLoadingJob::nameTooShort: return "The file name needs at least 4 valid characters.";
        case IRLoadingJob::folderFull: return "There are no free impulse response slots left.";
        case IRLoadingJob::nameTaken: return "An impulse response with this name already exists.";
        case IRLoadingJob::cloudRefused: return "The cloud already holds this impulse response.";
        case IRLoadingJob::cloudNoAnswer: return "The cloud did not answer in time. Please try again.";
        case IRLoadingJob::cloudFailed: return "The cloud could not store the impulse response. Please try again.";
        case IRLoadingJob::cloudUnauthorized: return "Please sign in to your cloud account again.";
        default: return "The impulse response could not be loaded.";
    }
}

juce::URL DirectoryIRLoadingWindowViewController::getTermsOfServiceUrl()
{
    auto address = cloud::DeploymentSettings::current().webAddress.trim();
    if (address.isEmpty())
        return {};
    if (! address.contains ("://"))
        address = "https://" + address;
    // Only the host is taken: the page's path is fixed.
    const auto schemeEnd = address.indexOf ("://") + 3;
    // The search starts behind "://", whose own slashes would otherwise be taken for the path. For
    // the setting "host/shop" the scheme is added, schemeEnd is 8 and the slash is found at 12, so
    // the first 12 characters stay and "/shop" is dropped. Without a slash the result is -1 and
    // the whole address is used.
    const auto pathStart = address.indexOfChar (schemeEnd, '/');
    const auto origin = pathStart < 0 ? address : address.substring (0, pathStart);
    const auto page = origin + termsOfServicePath;
    // The check comes last, on the finished address, so a setting that brought its own scheme is
    // tested as well.
    return UrlOpener::isSecureWebAddress (page) ? juce::URL (page) : juce::URL();
}
} // namespace velmo::malvor::common
