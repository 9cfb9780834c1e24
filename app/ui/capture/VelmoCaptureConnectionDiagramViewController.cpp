/*
 * Fills and refreshes the five cabling pages, with the "uiState" property of the "velmoCapture"
 * model deciding what is seen. The title texts are set once when the view loads, while pictures
 * and positions are set again each time it appears, followed by a first pass of updateSections.
 * After that an observer on "uiState" repeats updateSections. A press on a page dot changes no
 * page here: it posts a notification with the dot's tag, and the page follows once "uiState"
 * changes. The "version" and "velmoCaptureDialog" models supply the device's picture names,
 * positions and wording.
 */
#include "app/ui/capture/VelmoCaptureConnectionDiagramViewController.h"

#include "app/state/MainStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/Style.h"

namespace velmo::malvor::common
{
namespace
{
// Palette indexes, turned into colours by layout::paletteColour in item().
constexpr int white = 14, green = 16, grey = 11;

/** Each indicator and the property of the dialog model that places it. */
constexpr std::pair<const char*, const char*> indicatorBounds[] {
    { "instrumentLabel", "instrumentLabelBounds" },       { "instrumentArrowUp", "instrumentArrowBounds" },
    { "headphonesLabel", "headphonesLabelBounds" },       { "headphonesArrowDown", "headPhonesArrowBounds" },
    { "captureDeviceLabel", "captureDeviceLabelBounds" }, { "captureDeviceArrowDown", "captureDeviceArrowBounds" },
    { "micAmpLabel", "micLabelBounds" },                  { "micAmpArrowDown", "micArrowBounds" },
};

// A missing model reads as empty text, so callers can pass the result of a failed lookup without
// checking it first.
juce::String textOf (const velmo::mvc::ModelNode* node, const char* property)
{
    return node != nullptr ? node->get (property).toString() : juce::String();
}

velmo::layout::MultiTextLabel::TextItem item (const juce::String& text, int colour)
{
    velmo::layout::MultiTextLabel::TextItem made;
    made.text = text;
    made.colour = layout::paletteColour (colour);
    return made;
}
} // namespace

// The capture model is looked up once, here, and may be null; connectToModel and updateSections
// both check for that.
VelmoCaptureConnectionDiagramViewController::VelmoCaptureConnectionDiagramViewController (velmo::mvc::Manager& manager,
                                                                                          velmo::mvc::ViewController* parent,
                                                                                          const juce::Identifier& identifier,
                                                                                          const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile),
      model (getCurrentMainModelNode ("velmoCapture"))
{
}

VelmoCaptureConnectionDiagramViewController::VelmoCaptureConnectionDiagramViewController (
    velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile,
    std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition)),
      model (getCurrentMainModelNode ("velmoCapture"))
{
}

VelmoCaptureConnectionDiagramViewController::~VelmoCaptureConnectionDiagramViewController() = default;

void VelmoCaptureConnectionDiagramViewController::registerActions()
{
    // The tag is read before anything else because it is the whole message: it travels as the
    // notification's data. The button is switched on without a notification, so lighting it does
    // not count as another click. The other dots stay as they are until updateSections runs and
    // lights just the dot of the current page.
    registerAction ("toggleSectionButton", [this] (const ActionArguments& arguments) {
        if (arguments.source == nullptr)
            return;
        const auto tag = static_cast<int> (getNodeTag (*arguments.source));
        if (auto* button = dynamic_cast<juce::Button*> (arguments.source))
            button->setToggleState (true, juce::dontSendNotification);
        velmo::mvc::Notification notification;
        notification.setName ("selectCaptureWizardSectionNotification").setData (tag);
        sendNotification (notification);
    });
}

void VelmoCaptureConnectionDiagramViewController::connectToModel()
{
    // This only reacts to later changes; the state already in the model is shown by the
    // updateSections call in viewDidAppear.
    if (model != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*model, { "uiState" }, [this] { updateSections(); }));
}

void VelmoCaptureConnectionDiagramViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    setupSectionTexts();
}

void VelmoCaptureConnectionDiagramViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    setupDiagram();
    updateSections();
}

void VelmoCaptureConnectionDiagramViewController::updateSections()
{
    const auto value = model != nullptr ? model->get ("uiState") : juce::var();
    // "uiState" counts pages from 1 while view names count from 0, hence the page - 1 below. State
    // 3 shows section2View, lights section2Button and offers nextButton, skipButton and
    // prevButton. A missing value counts as 0, which matches no section. From 6 upwards the
    // diagram is closed: page is held at 6, so page - 1 is 5, past the last section, and every
    // section, dot and button is hidden.
    const auto state = value.isVoid() ? 0 : static_cast<int> (value);
    const auto page = juce::jmin (state, 6);
    const auto open = state < 6;

    for (int i = 0; i < numSections; ++i)
    {
        if (auto dot = findInView<juce::Button> (juce::String::formatted ("section%dButton", i)))
        {
            dot->setToggleState (i == page - 1, juce::dontSendNotification);
            dot->setVisible (open);
        }
        setComponentVisible (juce::String::formatted ("section%dView", i), i == page - 1);
    }
    setComponentVisible ("nextButton", open);
    setComponentVisible ("skipButton", open);
    setComponentVisible ("prevButton", page > 1 && open);

    // Each page adds the indicator of what it connects.
    constexpr std::pair<const char*, const char*> indicators[] { { "instrumentArrowUp", "instrumentLabel" },
                                                                 { "headphonesArrowDown", "headphonesLabel" },
                                                                 { "captureDeviceArrowDown", "captureDeviceLabel" },
                                                                 { "micAmpArrowDown", "micAmpLabel" } };
    // Indicators add up: at state 3 the instrument, headphones and capture device are marked and
    // the microphone is not. The first one depends on open alone, which differs from the general
    // rule just at state 0 or below, where page > 0 would hide it.
    for (int i = 0; i < 4; ++i)
    {
        const auto shown = open && page > i;
        setComponentVisible (indicators[i].first, i == 0 ? open : shown);
        setComponentVisible (indicators[i].second, i == 0 ? open : shown);
    }
}

void VelmoCaptureConnectionDiagramViewController::setupDiagram()
{
    // The view is dereferenced below, so nothing may run before it is loaded.
    if (! isViewLoaded())
        return;
    const auto version = getCurrentMainModelNode ("version");
    const auto dialog = getCurrentMainModelNode ("velmoCaptureDialog");
    const auto type = textOf (version.get(), "deviceType");
    auto* view = getView().get();

    // Swaps the picture of a named node through its style. The order matters: the property is
    // written first, reapplyStyle then takes it up, and the repaint draws the result. A name that
    // is not in the view, or is not a NodeComponent, is skipped.
    const auto showPicture = [this] (const juce::String& name, const juce::String& file) {
        auto* node = dynamic_cast<velmo::layout::NodeComponent*> (findInView (name).get());
        if (node == nullptr)
            return;
        if (auto* style = node->getComponentStyle())
            style->setProperty ("backgroundImage", file);
        node->reapplyStyle();
        if (auto* component = dynamic_cast<juce::Component*> (node))
            component->repaint();
    };

    // File names begin with the device type, so a new type needs its own "_tubes_warning.svg" and
    // its own "_capture_wizard_diagram0.svg" to "_capture_wizard_diagram4.svg".
    showPicture ("tubesWarning", type + "_tubes_warning.svg");
    view->setNodeBounds ("tubesWarning", textOf (dialog.get(), "tubeWarningBounds"));
    for (int i = 0; i < numSections; ++i)
    {
        const auto name = juce::String::formatted ("diagram%d", i);
        showPicture (name, type + "_capture_wizard_diagram" + juce::String (i) + ".svg");
        // The five diagrams share one "diagramBounds" property, so they lie in the same place and
        // changing page swaps the picture without moving it.
        view->setNodeBounds (name, textOf (dialog.get(), "diagramBounds"));
    }
    for (const auto& [name, property] : indicatorBounds)
        view->setNodeBounds (name, textOf (dialog.get(), property));
}

void VelmoCaptureConnectionDiagramViewController::setupSectionTexts()
{
    const auto dialog = getCurrentMainModelNode ("velmoCaptureDialog");
    using Items = std::vector<velmo::layout::MultiTextLabel::TextItem>;
    // Each title is a run of coloured pieces laid one after another, so the spaces and line breaks
    // at the ends of the pieces are what separates them. The names of the sends and returns come
    // from the dialog model, because they differ with the device; without that model these pieces
    // are empty.
    const std::pair<const char*, Items> titles[] {
        { "section0Title", { item ("Plug your instrument into ", white), item ("Input 1", green) } },
        { "section0Subtitle",
          { item ("For best results, please disconnect any devices from\n", grey), item (textOf (dialog.get(), "sendsText"), white),
            item ("and ", grey), item (textOf (dialog.get(), "returnsText"), white) } },
        { "section1Title",
          { item ("Connect your ", white), item ("headphones ", green), item ("and/or use Out 1 & 2 or Out 3 & 4 for monitoring.", white) } },
        { "section2Title", { item ("Connect ", white), item ("Capture Out ", green), item ("to the input of your target device", white) } },
        { "section3Title",
          { item ("Position your mic in front of the cabinet and connect it to ", white), item ("Input 2 ", green),
            item (".\nIf you have an amplifier that has a D.I. Out or a reactive load box\nyou can opt to use that instead of a microphone", white) } },
        { "section4Title", { item ("Once everything is connected correctly, you can proceed\nwith creating your Velmo Capture ", white) } },
    };
    for (const auto& [name, items] : titles)
        if (auto label = findInView<velmo::layout::MultiTextLabel> (name))
            label->setTextItems (items);
}
} // namespace velmo::malvor::common
