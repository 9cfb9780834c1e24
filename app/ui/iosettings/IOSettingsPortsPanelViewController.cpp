/*
 * Keeps the pictures of the unit's jacks, the USB page buttons and the EQ marks in step with the
 * models. connectToModel ties each group to the properties it depends on, and every observer ends
 * in one of the update methods, which read the models afresh rather than take the changed value.
 * viewDidLoad and viewDidAppear run the same updates once, so that the first picture is right
 * before anything changes.
 */
#include "app/ui/iosettings/IOSettingsPortsPanelViewController.h"

#include "app/ui/shell/ModelObservation.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::malvor::common
{
namespace
{
bool readBool (const velmo::mvc::ModelNode* node, const char* name) { return node != nullptr && (bool) node->get (name); }
} // namespace

// Gives an empty list without an I/O model or a "plugButton" list, so callers can loop without a
// check. Single elements can still be null and are tested by the callers.
std::vector<std::shared_ptr<velmo::mvc::ModelNode>> IOSettingsPortsPanelViewController::plugButtons() const
{
    const auto list = ioModel != nullptr ? ioModel->getSubModel<velmo::mvc::ListModelNode> ("plugButton") : nullptr;
    return list != nullptr ? list->getItems() : std::vector<std::shared_ptr<velmo::mvc::ModelNode>> {};
}

void IOSettingsPortsPanelViewController::connectToModel()
{
    BaseMalvorViewController::connectToModel();
    if (auto* main = getMainStateController() != nullptr ? getMainStateController()->getMainModel() : nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*main, { "globalEQDisabled" }, [this] { updateEqLabels(); }));
    if (globalEQModel != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*globalEQModel, { "out12assigned", "out34assigned", "bypass" }, [this] { updateEqLabels(); }));

    const auto settings = currentDeviceSettings();
    if (settings != nullptr)
    {
        // A change of linking moves the source of the mute for two jacks at once, so all jacks are
        // redrawn instead of a single one. The same goes for the mute of a linked pair below.
        registerPropertyObserver (ModelObservation::ofProperties (*settings, { "output12Linked", "output34Linked" }, [this] { updatePortButtons(); }));
        for (const auto* pair : { "output12Settings", "output34Settings" })
            if (auto node = settings->getSubModel (pair))
                registerPropertyObserver (ModelObservation::ofProperties (*node, { "mute" }, [this] { updatePortButtons(); }));
        for (const auto& element : plugButtons())
        {
            const auto port = element != nullptr ? settings->getSubModel (element->get ("portModel").toString()) : nullptr;
            if (port == nullptr)
                continue;
            // The observer holds the element weakly: it does not prolong the element's life, and
            // does nothing once the element is gone.
            const std::weak_ptr<velmo::mvc::ModelNode> weakElement = element;
            const auto update = [this, weakElement] {
                if (auto held = weakElement.lock())
                    updatePortButton (*held);
            };
            // Not each port model defines "mute", so it is observed only where it exists;
            // "plugged" is observed for each port found.
            if (port->getPropertyDefinition ("mute") != nullptr)
                registerPropertyObserver (ModelObservation::ofProperties (*port, { "mute" }, update));
            registerPropertyObserver (ModelObservation::ofProperties (*port, { "plugged" }, update));
        }
    }
    if (const auto browser = getAttachedModel())
        registerPropertyObserver (ModelObservation::ofProperties (*browser, { "selectedIO" }, [this] { updateUsbPanelButtons(); }));
}

void IOSettingsPortsPanelViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    updatePortButtons();
    updateUsbPanelButtons();
}

void IOSettingsPortsPanelViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    updateEqLabels();
}

void IOSettingsPortsPanelViewController::updatePortButtons()
{
    for (const auto& element : plugButtons())
        if (element != nullptr)
            updatePortButton (*element);
}

void IOSettingsPortsPanelViewController::updatePortButton (const velmo::mvc::ModelNode& element)
{
    const auto settings = currentDeviceSettings();
    const auto portName = element.get ("portModel").toString();
    // Models can change before the view is loaded; such a call ends here and viewDidLoad catches
    // up by updating all the jacks.
    const auto port = settings != nullptr && portName.isNotEmpty() ? settings->getSubModel (portName) : nullptr;
    if (port == nullptr || ! isViewLoaded())
        return;

    // Linked outputs show the pair's mute; only the four outputs ever show one.
    std::shared_ptr<velmo::mvc::ModelNode> muteSource;
    if (portName == "output1Settings" || portName == "output2Settings")
        muteSource = readBool (settings.get(), "output12Linked") ? settings->getSubModel ("output12Settings") : port;
    else if (portName == "output3Settings" || portName == "output4Settings")
        muteSource = readBool (settings.get(), "output34Linked") ? settings->getSubModel ("output34Settings") : port;

    // For a port other than the four outputs muteSource stays null, and readBool then gives false:
    // such a jack never shows as muted.
    const bool plugged = readBool (port.get(), "plugged");
    const bool muted = readBool (muteSource.get(), "mute");
    const auto button = element.get ("button").toString();
    const auto view = getView();
    const auto show = [&] (const juce::String& name, bool visible) {
        if (view != nullptr && view->hasComponent (name))
            if (auto picture = view->getComponent (name))
                picture->setVisible (visible);
    };
    // The four conditions exclude each other, so at most one picture is visible. With a cable in
    // and the output muted, for example, only the name ending in "PluggedMuted" is shown.
    show (button, ! plugged && ! muted);
    show (button + "Plugged", plugged && ! muted);
    show (button + "Muted", muted && ! plugged);
    show (button + "PluggedMuted", plugged && muted);
}

void IOSettingsPortsPanelViewController::updateUsbPanelButtons()
{
    const auto browser = getAttachedModel();
    const bool usb = browser != nullptr && browser->get ("selectedIO").toString() == "usb";
    setComponentVisible ("usbPanel1Button", usb);
    setComponentVisible ("usbPanel2Button", usb);
}

void IOSettingsPortsPanelViewController::updateEqLabels()
{
    // Bypass overrides both assignments: with "out12assigned" true and "bypass" true, labels 1 and
    // 2 are hidden. Without a global EQ model all the flags read false and the four labels are
    // hidden.
    const bool bypass = readBool (globalEQModel.get(), "bypass");
    const bool out12 = readBool (globalEQModel.get(), "out12assigned") && ! bypass;
    const bool out34 = readBool (globalEQModel.get(), "out34assigned") && ! bypass;
    setComponentVisible ("eqLabel1", out12);
    setComponentVisible ("eqLabel2", out12);
    setComponentVisible ("eqLabel3", out34);
    setComponentVisible ("eqLabel4", out34);
}
} // namespace velmo::malvor::common
