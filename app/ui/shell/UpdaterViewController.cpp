/*
 * Runs the firmware update window: it picks which panes are visible from the updater state
 * controller's answers and turns button actions into calls on that controller. State is not kept
 * here but fetched on demand from the main model's "updaterModel" node, and helpers return null or
 * empty values while the controllers do not exist. Model observers and viewDidAppear lead to
 * updateView, which sets the panes, then the progress widgets, then the release notes. The notes
 * are reduced to a few bare tags, put into an HTML template and loaded into an embedded browser
 * that accepts just the page built last.
 */
#include "app/ui/shell/UpdaterViewController.h"

#include "app/state/FirmwareUpdaterStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/ProgressBar.h"
#include "app/ui/shell/MainViewController.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GeneralSettingsMessageSender.h"
#include "velmo_core/data/NamedResourceFunction.h"
#include "velmo_core/data/Resources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/WebView.h"

#include "ProductionAutomation.pb.h"

namespace velmo::malvor::common
{
namespace
{
namespace pb = malvor_protobuf_v2;

// Where the page template takes the embedded fonts, as data URLs: the page fetches nothing.
constexpr const char* regularFontPlaceholder = "PLEX_SANS_FONT_URL";
// Neither placeholder is contained in the other, so replacing one cannot damage the other.
constexpr const char* boldFontPlaceholder = "PLEX_SANS_BOLD_FONT_URL";

velmo::mvc::ModelNode* mainModel()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getMainModel() : nullptr;
}

// A missing node reads as a void var, which readBool turns into false and readText into an empty
// string, so callers need no null checks of their own.
juce::var read (const velmo::mvc::ModelNode* node, const char* property)
{
    return node != nullptr ? node->get (property) : juce::var();
}

bool readBool (const velmo::mvc::ModelNode* node, const char* property)
{
    const auto value = read (node, property);
    return ! value.isVoid() && static_cast<bool> (value);
}

juce::String readText (const velmo::mvc::ModelNode* node, const char* property)
{
    const auto value = read (node, property);
    return value.isVoid() ? juce::String() : value.toString();
}

std::shared_ptr<velmo::mvc::ModelNode> versionModel()
{
    auto* model = mainModel();
    return model != nullptr ? model->getSubModel ("version") : nullptr;
}

// The comparison is case-sensitive, so the caller has to lower the name first.
bool isAllowedTag (const juce::String& name)
{
    static const juce::StringArray allowed { "h3", "h4", "p", "ul", "ol", "li", "b", "strong", "i", "em", "br" };
    return allowed.contains (name);
}

void appendEscaped (juce::String& out, juce::juce_wchar c)
{
    switch (c)
    {
        case '<': out << "&lt;"; break;
        case '>': out << "&gt;"; break;
        case '&': out << "&amp;"; break;
        case '"': out << "&quot;"; break;
        default: out << juce::String::charToString (c); break;
    }
}

/** The length of a character reference ("&amp;", "&#38;", "&#x26;") at the start, or 0. */
int referenceLength (juce::String::CharPointerType p)
{
    // The pointer came by value, so scanning here leaves the caller's position alone. For "&#x26;"
    // the count goes 1 for '&', 2 for '#', 3 for 'x', 5 after the two digits, and the semicolon
    // makes the result 6.
    if (*p != '&')
        return 0;
    int n = 1;
    ++p;
    const bool numeric = *p == '#';
    if (numeric)
    {
        ++p;
        ++n;
        if (*p == 'x' || *p == 'X')
        {
            ++p;
            ++n;
        }
    }
    // At least one and at most 32 letters or digits must precede the semicolon. "&;" and "&#x;"
    // therefore give 0 and their ampersand is escaped. The name itself is not looked up, only its
    // shape is tested.
    int body = 0;
    while (! p.isEmpty() && body < 32 && juce::CharacterFunctions::isLetterOrDigit (*p))
    {
        ++p;
        ++n;
        ++body;
    }
    return body > 0 && *p == ';' ? n + 1 : 0;
}

// On failure the empty result still replaces the placeholder, so the page loads without that font
// instead of not at all.
juce::String fontDataUrl (const char* key)
{
    int size = 0;
    const char* bytes = velmo::data::getFontResource (key, size);
    if (bytes == nullptr || size <= 0)
    {
        VELMO_LOG_WARN ("Updater: the release notes' font " << key << " is not embedded; the page uses a fallback");
        return {};
    }
    return "data:font/ttf;base64," + juce::Base64::toBase64 (bytes, (size_t) size);
}
} // namespace

UpdaterViewController::~UpdaterViewController() = default;

// Copies the notes in one pass, so that the markup in the result is limited to allowed tags
// without attributes. For example, <P class="x">Hi</P > becomes <p>Hi</p>, while <script> comes
// out as &lt;script&gt; and is shown as text.
juce::String UpdaterViewController::sanitiseReleaseNotes (const juce::String& notes)
{
    juce::String out;
    out.preallocateBytes (notes.getNumBytesAsUTF8() + 16);
    auto p = notes.getCharPointer();
    while (! p.isEmpty())
    {
        const auto c = *p;
        if (c == '&')
        {
            // An existing reference is copied whole, otherwise "&amp;" would turn into
            // "&amp;amp;". A lone ampersand falls through to the escaping below.
            if (const int length = referenceLength (p); length > 0)
            {
                for (int i = 0; i < length; ++i)
                    out << juce::String::charToString (p.getAndAdvance());
                continue;
            }
        }
        if (c != '<')
        {
            appendEscaped (out, p.getAndAdvance());
            continue;
        }

        // A tag runs to the next '>'; one that is not a plain allowed tag is shown as text.
        auto end = p;
        ++end;
        // Stopping at a second '<' keeps a stray one from swallowing a real tag: in "a < b <p>"
        // the first '<' is escaped alone and the scan then still finds <p>.
        while (! end.isEmpty() && *end != '>' && *end != '<')
            ++end;
        if (end.isEmpty() || *end != '>')
        {
            appendEscaped (out, p.getAndAdvance());
            continue;
        }
        ++end;
        // Holds both angle brackets, so the rejected case can show the tag exactly as written,
        // while inner is the part between them.
        const juce::String tag (p, end);
        auto inner = tag.substring (1, tag.length() - 1).trim();
        const bool closing = inner.startsWithChar ('/');
        if (closing)
            inner = inner.substring (1).trimStart();
        // Digits belong to the set because of h3 and h4. Lowering these ASCII letters keeps the
        // length, which the substring below relies on.
        const auto name = inner.initialSectionContainingOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").toLowerCase();
        const auto rest = inner.substring (name.length());
        // The name has to end at white space, a slash or the end of the tag. "<br/>" passes with
        // the rest "/", but "<p-x>" yields the name "p" with the rest "-x" and is shown as text.
        const bool nameEnds = rest.isEmpty() || juce::CharacterFunctions::isWhitespace (rest[0]) || rest.startsWithChar ('/');
        if (name.isNotEmpty() && nameEnds && isAllowedTag (name))
        {
            // br has no closing form, so "<br/>" and "</br>" both become "<br>". For the other
            // tags just the name is written, which drops every attribute, event handlers included.
            if (name == "br")
                out << "<br>";
            else
                out << (closing ? "</" : "<") << name << ">";
        }
        else
        {
            for (auto t = tag.getCharPointer(); ! t.isEmpty();)
                appendEscaped (out, t.getAndAdvance());
        }
        // Continues after the '>' whether the tag was accepted or escaped, so its characters are
        // not read twice.
        p = end;
    }
    return out;
}

// Returns an empty string when the template is empty, which loadChangeLog takes as a sign to load
// nothing. The notes are sanitised before insertion, and each "changeLog" in the template gives
// way to them.
juce::String UpdaterViewController::buildChangeLogPage (const juce::String& notes)
{
    const auto block = velmo::data::Resources::getInstance()->getResource ("changeLog.html");
    const auto page = block.toString();
    if (page.isEmpty())
        return {};
    // The font goes in first: release notes that name the placeholder stay text.
    return page.replace (boldFontPlaceholder, fontDataUrl ("IBMPlexSansBold_ttf"))
        .replace (regularFontPlaceholder, fontDataUrl ("IBMPlexSansRegular_ttf"))
        .replace ("changeLog", sanitiseReleaseNotes (notes));
}

// The pointer is borrowed: the shared pointer it comes from is gone on return, so it lasts only as
// long as something else holds the node. Callers fetch it anew for each use and should not store
// it.
velmo::mvc::ModelNode* UpdaterViewController::updaterModel() const
{
    auto* model = mainModel();
    return model != nullptr ? model->getSubModel ("updaterModel").get() : nullptr;
}

IFirmwareUpdaterStateController* UpdaterViewController::updater() const
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getFirmwareUpdaterStateController() : nullptr;
}

void UpdaterViewController::registerActions()
{
    registerAction ("cancelUpdate", [this] (const ActionArguments&) { closeSelf (AllowClosing::TopLevelOnly); });
    registerAction ("cancelDownloadTransfer", [this] (const ActionArguments&) {
        // The widgets are touched only when the view is loaded, but the cancel request below goes
        // out either way. Disabling the button prevents a second press while the spinner shows
        // that cancelling is under way.
        if (isViewLoaded())
        {
            auto* tree = getView()->getTree();
            if (auto spinner = tree->getComponent<velmo::layout::ActivityIndicator> ("cancelActionSpinner"))
                spinner->setVisible (true);
            if (auto button = tree->getComponent<juce::Component> ("cancelModalButton"))
                button->setEnabled (false);
        }
        if (auto* u = updater())
            u->cancelDownload();
    });
    registerAction ("installUpdate", [this] (const ActionArguments&) {
        auto* u = updater();
        if (u == nullptr)
            return;
        // The same action serves two stages: with the firmware already downloaded it installs,
        // otherwise it starts the check and download.
        if (u->isDownloaded())
        {
            u->install();
            return;
        }
        u->checkAndDownload();
        if (! isViewLoaded())
            return;
        auto* tree = getView()->getTree();
        if (auto spinner = tree->getComponent<velmo::layout::ActivityIndicator> ("updatedRequestedSpinner"))
            spinner->setVisible (true);
        // Both buttons are blocked so that the request cannot be repeated or dismissed from them
        // while it is pending.
        for (const char* name : { "cancelButton", "okButton" })
            if (auto button = tree->getComponent<juce::Component> (name))
                button->setEnabled (false);
    });
    registerAction ("retryUpdate", [this] (const ActionArguments&) {
        if (auto* u = updater())
            u->checkForUpdate();
    });
    registerAction ("setAutomaticReboot", [this] (const ActionArguments& arguments) { setAutomaticReboot (arguments.source); });
    registerAction ("restartPM", [this] (const ActionArguments&) { restartUnit(); });
}

// Stores the sender's toggle state in the model. The exact type test makes the static_cast valid
// and also turns away subclasses; the null test must come first, since typeid on a null
// dereference throws.
void UpdaterViewController::setAutomaticReboot (juce::Component* sender)
{
    // Only the check box itself carries a toggle state worth keeping.
    if (sender == nullptr || typeid (*sender) != typeid (velmo::layout::DrawableButton))
        return;
    if (auto* model = updaterModel())
        model->set ("automaticReboot", static_cast<velmo::layout::DrawableButton*> (sender)->getToggleState());
}

// Without a main controller or USB controller the request is logged and dropped, not kept for
// later.
void UpdaterViewController::restartUnit()
{
    auto* main = getMainStateController();
    auto* usb = main != nullptr ? main->getUsbController() : nullptr;
    if (usb == nullptr)
    {
        VELMO_LOG_WARN ("Updater: no unit to restart");
        return;
    }
    GeneralSettingsMessageSender (usb).sendPowerOptionMessage (pb::PowerOptions::REBOOT);
}

void UpdaterViewController::viewDidLoad()
{
    auto* tree = getView()->getTree();
    // Progress arrives as a percentage and updateProgress passes it on unscaled, so the bars need
    // this range.
    for (const char* name : { "downloadProgressBar", "installationProgressBar" })
        if (auto bar = tree->getComponent<layout::ProgressBar> (name))
            bar->setRange (0.0f, 100.0f);
    if (auto spinner = tree->getComponent<velmo::layout::ActivityIndicator> ("cancelActionSpinner"))
        spinner->setVisible (false);
    // A newly loaded view has an empty browser. Without the reset, unchanged notes would count as
    // already shown and the page would stay blank.
    loadedChangeLog.reset();
    if (auto webView = tree->getComponent<velmo::layout::WebView> ("changeLogWebView"))
    {
        juce::WebBrowserComponent::Options options;
        // The browser has to be created before getBrowser can be asked for it and the load filter
        // attached.
        webView->createBrowser (options);
        if (auto* browser = webView->getBrowser())
        {
            // The page is ours alone: it goes nowhere but to the HTML it was given.
            browser->onPageAboutToLoad = [this] (const juce::String& url) {
                // pageUrl is read at call time, so the filter follows each new page. The unescaped
                // comparison accepts the same address with different escaping, and the empty test
                // stops an empty address from matching before the first page is built.
                if (url.isNotEmpty() && (url == pageUrl || juce::URL::removeEscapeChars (url) == juce::URL::removeEscapeChars (pageUrl)))
                    return true;
                // Shortened because a data URL can carry a whole page with its fonts.
                VELMO_LOG_WARN ("Updater: the release notes page may not load " << url.substring (0, 120));
                return false;
            };
        }
    }
}

// Catches up with model changes that the observers skipped while no view was loaded. The check box
// is set without notification, so filling it from the model does not count as a user's click.
void UpdaterViewController::viewDidAppear()
{
    updateView();
    if (auto box = getView()->getTree()->getComponent<velmo::layout::DrawableButton> ("rebootSwitch"))
        box->setToggleState (readBool (updaterModel(), "automaticReboot"), juce::dontSendNotification);
}

// JUCE calls resized() by itself only when the size changes; the direct call makes the web view
// arrange its content after every layout pass.
void UpdaterViewController::viewDidLayout()
{
    if (auto webView = getView()->getTree()->getComponent<velmo::layout::WebView> ("changeLogWebView"))
        webView->resized();
}

void UpdaterViewController::connectToModel()
{
    auto* model = updaterModel();
    if (model == nullptr)
        return;
    // Wraps a member function so that a model change arriving without a loaded view does nothing.
    const auto whenLoaded = [this] (void (UpdaterViewController::*method)()) {
        return [this, method] {
            if (isViewLoaded())
                (this->*method)();
        };
    };
    // A state change refreshes the whole window, whereas the frequent progress changes below touch
    // just their own label and bar.
    registerPropertyObserver (ModelObservation::ofProperties (*model, { "updaterStateChangeMessageReceived" }, whenLoaded (&UpdaterViewController::updateView)));
    registerPropertyObserver (ModelObservation::ofProperties (*model, { "downloadProgress" }, whenLoaded (&UpdaterViewController::updateDownloadProgress)));
    registerPropertyObserver (ModelObservation::ofProperties (*model, { "installationProgress" }, whenLoaded (&UpdaterViewController::updateInstallationProgress)));
}

// Recomputes all panes from the current state, so it can be called repeatedly. Without an updater
// the window is left as it is.
void UpdaterViewController::updateView()
{
    auto* u = updater();
    if (u == nullptr || ! isViewLoaded())
        return;
    auto* model = updaterModel();
    auto* tree = getView()->getTree();
    const auto show = [tree] (const char* name, bool visible) {
        if (auto component = tree->getComponent<juce::Component> (name))
            component->setVisible (visible);
    };
    const auto setText = [tree] (const char* name, const juce::String& text) {
        if (auto label = tree->getComponent<velmo::layout::TextLabel> (name))
            label->setText (text, juce::dontSendNotification);
    };

    // Gates the offer and the downloaded pane, so a version found without the user asking does not
    // open them. The download, installation and failure panes appear regardless.
    const bool triggered = readBool (model, "firmwareUpdateActionTriggeredByUser");
    const bool offer = u->isNewVersionAvailable() && triggered;
    if (offer)
        showNewVersionInfo();
    // The second condition keeps the offer on screen while its download is being requested, even
    // if it no longer counts as an offer.
    show ("updateAvailableWindow", offer || u->isRequestingDownload());

    // Taken into a local before the branch below clears it in the model.
    const bool booted = readBool (model, "controlBootedWhilePMWasDownloadingUpdate");
    const bool downloading = u->isDownloading();
    if (downloading)
    {
        show ("cancelModalButton", true);
        if (booted)
        {
            show ("usbIcon", false);
            show ("wifiIcon", true);
            // The temporary shared pointer from versionModel() lives until the end of this full
            // statement, so the raw pointer stays valid during the call.
            setText ("progressHeaderLabel", replaceDeviceName ("DEVICE_NAME is downloading the Brisko update", versionModel().get()));
            setText ("downloadAndTransferLabel", "To download via the Pentar Malvor Control connection, cancel and\n"
                                                 "restart the update from Pentar Malvor Control.");
        }
        else
        {
            show ("usbIcon", true);
            show ("wifiIcon", false);
            setText ("progressHeaderLabel", "USB Data Transfer");
            setText ("downloadAndTransferLabel",
                     "Pentar Malvor Control is currently transferring the Brisko update to your device via USB.\n\n"
                     "For a faster installation, we recommend using WiFi. To switch methods, cancel the USB transfer, "
                     "disconnect your device from the computer, and restart the update directly on your device.");
            // This text is longer than the one in the other branch, so the label and its pane get
            // bounds of their own.
            getView()->setNodeBounds ("downloadAndTransferLabel", "rx:16px, cy:16px, w:402px, h:102px");
            getView()->setNodeBounds ("updateDownloadInProgressView", "mx:50%, my:50%, w:434px, h:282px");
        }
        if (model != nullptr)
            model->set ("controlBootedWhilePMWasDownloadingUpdate", false);
    }
    show ("updateDownloadInProgressView", downloading);
    show ("updateDownloadedView", u->isDownloaded() && triggered);
    // While the unit prepares the installation (downloaded, requesting data) the install pane
    // shows already: without it the window would hold only the mask, which blocks everything.
    show ("updateInstallInProgressView", u->isInstallInProgress());
    show ("updateFailedView", u->hasFailed());

    // The report that opens a pane often carries its progress already, or repeats the value
    // the model holds from before: the bars and percentages show it, not only its changes.
    updateDownloadProgress();
    updateInstallationProgress();

    // Does not depend on the user's trigger, so the notes can be ready before the offer appears.
    // Repeated calls cost little because loadChangeLog skips notes it has already loaded.
    if (u->isNewVersionAvailable())
        loadChangeLog();
}

void UpdaterViewController::showNewVersionInfo()
{
    if (! isViewLoaded())
        return;
    auto* tree = getView()->getTree();
    const auto item = [this] (const juce::String& text, const char* colour, std::int16_t style) {
        velmo::layout::MultiTextLabel::TextItem result;
        result.text = text;
        result.colour = getColour (colour);
        result.fontStyle = style;
        return result;
    };
    if (auto label = tree->getComponent<velmo::layout::MultiTextLabel> ("currentVersionLabel"))
        label->setTextItems ({ item ("Current Brisko Version: ", "N100", 3), item ("Brisko " + readText (versionModel().get(), "kiposGitHash"), "N94", 1) });
    if (auto label = tree->getComponent<velmo::layout::MultiTextLabel> ("briskoVersionLabel"))
        label->setTextItems ({ item ("Brisko: " + readText (updaterModel(), "newVersionNumber") + " is available. ", "success", 3),
                               item ("Would you like to download it now?", "N94", 1) });
}

void UpdaterViewController::loadChangeLog()
{
    if (! isViewLoaded())
        return;
    const auto notes = readText (updaterModel(), "changeLog");
    // The optional tells "nothing loaded yet" from "empty notes loaded", so empty notes still
    // produce a page once.
    if (loadedChangeLog.has_value() && *loadedChangeLog == notes)
        return;
    auto webView = getView()->getTree()->getComponent<velmo::layout::WebView> ("changeLogWebView");
    if (webView == nullptr)
        return;
    const auto page = buildChangeLogPage (notes);
    // Leaves before the notes are recorded, so the next refresh tries again.
    if (page.isEmpty())
        return;
    loadedChangeLog = notes;
    // Must be set before loadHtml, because the load filter compares the requested address with it
    // and would refuse the page otherwise. Prefix and escaping have to match the address the
    // browser reports, up to the differences unescaping removes.
    pageUrl = velmo::layout::IWebBrowser::htmlDataUrlPrefix() + juce::URL::addEscapeChars (page, false, true);
    webView->loadHtml (page);
}

void UpdaterViewController::updateDownloadProgress() { updateProgress ("downloadProgress", "downloadProgress", "downloadProgressBar"); }

void UpdaterViewController::updateInstallationProgress()
{
    updateProgress ("installationProgress", "installationProgress", "installationProgressBar");
}

void UpdaterViewController::updateProgress (const char* property, const char* labelName, const char* barName)
{
    if (! isViewLoaded())
        return;
    const auto value = read (updaterModel(), property);
    const float progress = value.isVoid() ? 0.0f : static_cast<float> (static_cast<double> (value));
    auto* tree = getView()->getTree();
    if (auto label = tree->getComponent<velmo::layout::TextLabel> (labelName))
    {
        label->setText (juce::String (static_cast<int> (progress)) + "%", juce::dontSendNotification);
        label->setVisible (progress > 0.0f);
    }
    if (auto bar = tree->getComponent<layout::ProgressBar> (barName))
        bar->setProgress (progress);
}
} // namespace velmo::malvor::common
