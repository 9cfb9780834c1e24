/*
 * Sets up a working framework around each test and takes it down afterwards. The constructor puts
 * the documents and the configuration in place, then builds the manager, loads the model, the
 * interface and the skins, and makes a controller last; the destructor releases the controller
 * first. Tests get controls in two ways: definitionFor and connected build one in code around a
 * given widget, while addView and makeRoot load a whole controller from XML. The order in the
 * constructor matters, because each step uses what the earlier ones have set.
 */
#pragma once

// A manager with a loaded interface and an undo history over a model of one property per
// kind the controls bind, a slider layout type, and helpers that build controls in code over
// plain JUCE widgets. Document names start with "ctl": definitions are cached per run.
#include "framework/screens/ScreensFixture.h"

#include "velmo_layout/BaseSlider.h"
#include "velmo_layout/NumberEditor.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/WidgetFrame.h"
#include "velmo_mvc_controllers/controls/ButtonControls.h"
#include "velmo_mvc_controllers/controls/ControlFactory.h"
#include "velmo_mvc_controllers/controls/SliderControls.h"
#include "velmo_mvc_controllers/controls/SwitchControl.h"
#include "velmo_mvc/mvc/properties/PropertyTypeDouble.h"
#include "velmo_mvc/mvc/undo/UndoHistory.h"

namespace malvor::test
{
/** A slider of the layout that counts the value changes it is told of. */
class FixtureSlider : public velmo::mvc::TreeComponent<juce::Slider>
{
public:
    using TreeComponent::TreeComponent;
    // JUCE calls this hook for a value change unless it is made with dontSendNotification, so
    // silent updates by a control leave the count at 0.
    void valueChanged() override { ++valueChanges; }
    int valueChanges = 0;
};

// The comma expression runs the registration during static initialisation and gives the variable
// its value. Being inline, it runs once per program however many test files include this header.
inline const bool controlWidgetTypesRegistered = (velmo::layout::registerFrameworkLayoutTypes(), true);
// Follows the framework types, so it is initialised after them. The name is the XML element that
// test layouts use for this slider.
inline velmo::layout::LayoutComponentRegistration<FixtureSlider> fixtureSliderType { "fixtureSlider" };
// Makes the element name known as a style type too, which the fixtureSlider entry in the skin
// below uses.
inline velmo::layout::StyleFactory::Initializer fixtureSliderStyleType { "fixtureSlider" };

/** A plain slider with the framework's inverted flag. */
struct InvertibleTestSlider : juce::Slider, velmo::layout::InvertibleSlider
{
};

// Members are destroyed in reverse order of declaration, so the owner has to stay below the
// manager it refers to.
struct ControlsFixture : ::testing::Test
{
    FixtureDocumentFolder files;
    ModelDocuments documents;
    juce::Component content;
    LogCapture log;
    std::unique_ptr<velmo::mvc::Manager> manager;
    std::shared_ptr<velmo::mvc::UndoHistory> history;
    /** A controller for controls built in code; its view is never loaded. */
    std::shared_ptr<velmo::mvc::ViewController> owner;

    ControlsFixture()
    {
        ModelDocuments::factory();
        // The defaults and limits serve particular cases. plain and bare have no limits, quiet
        // keeps no undo entries, and low and high form a pair for two-value sliders. The values 1,
        // 2, 4 and 8 of wave differ from their positions, so 4 is the third entry at position 2.
        // The default 7 of odd is none of its listed values.
        documents.add ("ctlRoot.xml", R"(<modelDefinition class="model"><properties>
            <doubleProperty id="gain" default="0.5" min="0" max="1"/>
            <doubleProperty id="quiet" default="0" min="0" max="1" tags="undoRedoDisabled"/>
            <doubleProperty id="plain" default="0"/>
            <doubleProperty id="curve" default="0" min="-100000" max="100000"/>
            <doubleProperty id="freq" default="1000" min="20" max="20000" skew="0.3"/>
            <doubleProperty id="low" default="100" min="20" max="20000"/>
            <doubleProperty id="high" default="5000" min="20" max="20000"/>
            <intProperty id="steps" default="7" min="0" max="20"/>
            <intProperty id="bare" default="0"/>
            <intProperty id="lowInt" default="2" min="0" max="20"/>
            <intProperty id="highInt" default="8" min="0" max="20"/>
            <intProperty id="hold" default="0" min="0" max="5"/>
            <boolProperty id="power" default="false"/>
            <stringProperty id="search" default="amp"/>
            <enumProperty id="wave" type="intProperty" default="4"><enumValues>
              <enumValue value="1" name="A"/><enumValue value="2" name="B"/><enumValue value="4" name="C"/><enumValue value="8" name="D"/>
            </enumValues></enumProperty>
            <enumProperty id="waveHigh" type="intProperty" default="8"><enumValues>
              <enumValue value="1" name="A"/><enumValue value="2" name="B"/><enumValue value="4" name="C"/><enumValue value="8" name="D"/>
            </enumValues></enumProperty>
            <enumProperty id="odd" type="intProperty" default="7"><enumValues>
              <enumValue value="0" name="Zero"/><enumValue value="1" name="One"/>
            </enumValues></enumProperty>
            <enumProperty id="tri" type="intProperty" default="0"><enumValues>
              <enumValue value="0" name="Zero"/><enumValue value="1" name="One"/><enumValue value="2" name="Two"/>
            </enumValues></enumProperty>
          </properties></modelDefinition>)");
        // Names ctlRoot.xml as the application model, so it has to be in place before the manager
        // loads that model.
        velmo::mvc::Configuration::resetInstance (juce::ValueTree::fromXml (
            R"(<configuration rootViewController="fixtureRootViewController.xml" styles="fixtureStyles.xml"><applicationModel filename="ctlRoot.xml" name="appModel"/></configuration>)"));
        // Cleared before anything is loaded, so that entries left by an earlier test cannot stand
        // in for this test's documents.
        velmo::mvc::vml::VMLCache::getInstance()->clear();
        expectInterfaceOverFixtureDocuments();
        manager = std::make_unique<velmo::mvc::Manager>();
        manager->loadApplicationModel();
        history = std::make_shared<velmo::mvc::UndoHistory> (50, nullptr);
        // The fixture keeps its own pointer as well, so tests can look at the entries and undo
        // them directly.
        manager->setUndoHistory (history);
        // Sized before the interface is loaded into it, because layouts with relative bounds such
        // as w:100% would otherwise get no area.
        content.setBounds (0, 0, 800, 600);
        manager->loadUserInterface (nullptr, nullptr, content);
        // Has a style "plain" for each element type that the test layouts use. A layout with
        // another element type needs an entry here too.
        manager->getLayoutFactory()->getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(
            <skins name="Skins">
              <skin name="Default" defaultSkin="true">
                <colourPalette><colours/><defaultColours/></colourPalette>
                <styles><view name="plain"/><fixtureButton name="plain"/><fixtureSlider name="plain"/><switch name="plain"/><numberEditor name="plain"/></styles>
              </skin>
            </skins>)"));
        // Made last, as it takes a reference to the finished manager. The empty string gives it no
        // layout file.
        owner = std::make_shared<velmo::mvc::ViewController> (*manager, nullptr, juce::Identifier ("ctlOwner"), juce::String());
    }

    ~ControlsFixture() override
    {
        // Released before the manager, which it refers to. The interface is unloaded while the
        // manager still exists.
        owner.reset();
        manager->unloadUserInterface();
        manager.reset();
        // An empty configuration replaces the test's own, so the next test does not start with
        // these file names.
        velmo::mvc::Configuration::resetInstance (juce::ValueTree ("configuration"));
    }

    std::shared_ptr<velmo::mvc::ModelNode> model() const { return manager->getApplicationModel(); }

    /** A definition of the class bound to the property and, when given, to the widget. */
    template <typename Definition>
    std::shared_ptr<Definition> definitionFor (const juce::String& property, std::shared_ptr<juce::Component> widget = {})
    {
        auto made = std::make_shared<Definition>();
        made->property = property;
        // Stays null when no widget is given.
        made->secondReference = std::move (widget);
        return made;
    }

    /** A connected control of the class over the definition. */
    template <typename ControlClass, typename Definition>
    std::shared_ptr<ControlClass> connected (std::shared_ptr<Definition> definition)
    {
        // The control is not added to the owner, so the returned pointer is what keeps it alive. A
        // caller that drops it ends the control.
        auto control = std::make_shared<ControlClass> (definition, *owner);
        control->connect();
        return control;
    }

    /** Runs the message loop until the condition holds or two seconds pass. */
    static bool waitFor (const std::function<bool()>& condition)
    {
        const auto end = juce::Time::getMillisecondCounter() + 2000;
        // The condition is tested before the time, so one that already holds costs no waiting.
        while (! condition() && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        // Asked once more, because the last slice of the message loop may have fulfilled it just
        // as the time ran out.
        return condition();
    }

    /** A view file whose root fills its parent and holds the subviews. */
    void addView (const juce::String& name, const juce::String& subviews) const
    {
        // The subviews are joined in as they are, so they must be well-formed XML elements.
        files.add (name, R"(<?xml version="1.0" encoding="utf-8"?>
<layout><view name="root" styleName="plain" bounds="rx:0%, ry:0%, w:100%, h:100%"><subviews>)"
                             + subviews + "</subviews></view></layout>");
    }

    std::shared_ptr<velmo::mvc::ViewController> makeRoot (const juce::String& file)
    {
        // Null when no controller can be made from the file, so callers should check before using
        // the result.
        auto root = velmo::mvc::ViewControllerFactory::getInstance()->createFromDefinitionFile (file, *manager, nullptr, {});
        if (root != nullptr)
        {
            // The view has to exist before it can be attached.
            root->loadViewIfNeeded();
            root->attachView (false);
        }
        return root;
    }

    template <typename ControlClass>
    static std::shared_ptr<ControlClass> findControl (velmo::mvc::ViewController& controller, int index)
    {
        // A position outside the list throws std::out_of_range. So does a negative one, which
        // becomes a huge unsigned number. A control of another class gives null.
        return std::dynamic_pointer_cast<ControlClass> (controller.getControls().at (static_cast<size_t> (index)));
    }
};

/** A mouse event on the component at x (in its own coordinates), at its vertical middle. */
inline juce::MouseEvent mouseAt (juce::Component& component, float x, juce::Point<float> downAt, bool dragged)
{
    // The height always comes from the component, so the y of downAt affects the press position
    // alone.
    const juce::Point<float> position { x, component.getHeight() / 2.0f };
    const auto now = juce::Time::getCurrentTime();
    // The component is both the target and the origin of the event, so the coordinates need no
    // conversion. The event and the press carry the same time, with a click count of 1.
    return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f,
             0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, downAt, now, 1, dragged };
}
} // namespace malvor::test
