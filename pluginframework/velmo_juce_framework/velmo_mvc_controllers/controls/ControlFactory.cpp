/*
 * Makes controls and control definitions from a type name and registers the framework's own types.
 * Static objects queue their registrations before any factory exists; the first getInstance()
 * builds the factory, whose constructor replays the queue into three maps keyed by type name.
 * parseDefinition() turns an element into a definition, and createControl() uses that definition's
 * typeName to pick the creator that receives it. The rows lower down fill the maps: two types have
 * hand-written functions, the others get theirs from ControlType. An unknown name yields an empty
 * pointer, so callers must check the result.
 */
#include "velmo_mvc_controllers/controls/ControlFactory.h"

#include "velmo_mvc_controllers/controls/ButtonControls.h"
#include "velmo_mvc_controllers/controls/ComboBoxControl.h"
#include "velmo_mvc_controllers/controls/Control.h"
#include "velmo_mvc_controllers/controls/GraphSliderControl.h"
#include "velmo_mvc_controllers/controls/LabelControl.h"
#include "velmo_mvc_controllers/controls/MeterControls.h"
#include "velmo_mvc_controllers/controls/MultiSelectLabelControl.h"
#include "velmo_mvc_controllers/controls/MultiTextLabelControl.h"
#include "velmo_mvc_controllers/controls/SliderControls.h"
#include "velmo_mvc_controllers/controls/SwitchControl.h"
#include "velmo_mvc_controllers/controls/WidgetVisibilityControl.h"
#include "velmo_mvc_controllers/controls/TextEditorControl.h"
#include "velmo_core/utils/LazyInstance.h"
#include "velmo_mvc/mvc/properties/FactoryRegistrations.h"


namespace velmo::mvc
{
namespace
{
LazyInstance<ControlFactory> instance;
} // namespace

ControlFactory::Initializer::Initializer (const juce::Identifier& typeName, CreateFunction create, CreateDefinitionFunction createDefinition,
                                          CopyDefinitionFunction copyDefinition)
{
    // The lambda copies typeName because the Identifier made from a literal such as "control" is a
    // temporary that is gone once this constructor returns, while the queued entry runs later.
    FactoryRegistrations<ControlFactory>::add ([typeName, create, createDefinition, copyDefinition] (ControlFactory& factory)
    {
        factory.registerClass (typeName, create, createDefinition, copyDefinition);
    });
}

ControlFactory::ControlFactory()
{
    // Set before the replay, so the limit of one entry per bucket on average already holds while
    // the maps fill.
    creators.max_load_factor (1.0f);
    definitionCreators.max_load_factor (1.0f);
    definitionCopiers.max_load_factor (1.0f);
    // The replay works on *this: getInstance() can't be used here, since the holder receives the
    // pointer only after this constructor has returned.
    FactoryRegistrations<ControlFactory>::replay (*this);
}

ControlFactory::~ControlFactory()
{
    // JUCE deletes the factory at shutdown through DeletedAtShutdown, so the holder must let go of
    // the pointer here or it would keep one to a destroyed object.
    instance.clear();
}

ControlFactory* ControlFactory::getInstance()
{
    // The constructor is private, so the new expression has to sit in a lambda inside this member,
    // which has access to it. Ownership stays with JUCE's shutdown list.
    return instance.get ([] { return new ControlFactory(); });
}

void ControlFactory::registerClass (const juce::Identifier& typeName, CreateFunction create, CreateDefinitionFunction createDefinition,
                                    CopyDefinitionFunction copyDefinition)
{
    // emplace leaves an existing entry alone. As the three maps are filled together under the same
    // key, a later duplicate loses in all of them, and one type's creator is never paired with
    // another registration's copier.
    creators.emplace (typeName, create);
    definitionCreators.emplace (typeName, createDefinition);
    definitionCopiers.emplace (typeName, copyDefinition);
}

std::shared_ptr<Control> ControlFactory::createControl (std::shared_ptr<const ControlDefinition> definition, ViewController& controller)
{
    // The empty name is turned away first because juce::Identifier asserts on an empty string.
    if (definition == nullptr || definition->typeName.isEmpty())
        return {};

    const auto found = creators.find (juce::Identifier (definition->typeName));
    // A null function pointer is stored as an empty std::function, so a type registered without a
    // creator is caught by the second test instead of throwing when called. The lookup by typeName
    // is finished before the definition is moved away.
    return found != creators.end() && found->second ? found->second (std::move (definition), controller) : nullptr;
}

std::shared_ptr<ControlDefinition> ControlFactory::createDefinition (const juce::Identifier& typeName, std::shared_ptr<const ControlDefinition> base)
{
    if (base != nullptr)
    {
        // The copier is chosen by the typeName argument, not by the base's own name. Asking for
        // "labelControl" with a slider definition as base reaches the label copier, whose cast
        // fails, and the result is empty.
        const auto found = definitionCopiers.find (typeName);
        return found != definitionCopiers.end() && found->second ? found->second (std::move (base)) : nullptr;
    }

    const auto found = definitionCreators.find (typeName);
    return found != definitionCreators.end() && found->second ? found->second() : nullptr;
}

std::shared_ptr<ControlDefinition> ControlFactory::parseDefinition (const juce::ValueTree& element, const juce::ValueTree& enclosing)
{
    // The empty base selects the creator branch, so parsing starts from the defaults of the type.
    auto definition = createDefinition (element.getType(), {});

    if (definition == nullptr)
        return {};

    // A ValueTree copy refers to the same underlying node, so attributes inherited from the
    // enclosing element also appear in the caller's tree.
    definition->parseAttributes (element, enclosing);
    return definition;
}

//==============================================================================
// The plain control: any definition, connected only by its view.
namespace
{
std::shared_ptr<Control> createPlainControl (std::shared_ptr<const ControlDefinition> definition, ViewController& owner)
{
    if (definition == nullptr)
        return {};

    // No cast to a particular definition class is made, so a definition of any class is accepted
    // here, unlike in ControlType::create().
    return std::make_shared<Control> (std::move (definition), owner);
}

std::shared_ptr<ControlDefinition> createPlainDefinition()
{
    auto made = std::make_shared<ControlDefinition>();
    made->typeName = "control";
    return made;
}

std::shared_ptr<ControlDefinition> copyPlainDefinition (std::shared_ptr<const ControlDefinition> base)
{
    if (base == nullptr)
        return {};

    // Only the base part survives: given a SliderControlDefinition, the result is a plain
    // ControlDefinition that still carries the name "sliderControl" but no range or widget.
    auto made = std::make_shared<ControlDefinition>();
    made->typeName = base->typeName;
    return made;
}

const ControlFactory::Initializer plainControlRegistration { "control", &createPlainControl, &createPlainDefinition, &copyPlainDefinition };

//==============================================================================
// The property control: any definition, bound to its property without a widget.
std::shared_ptr<Control> createPropertyControl (std::shared_ptr<const ControlDefinition> definition, ViewController& owner)
{
    if (definition == nullptr)
        return {};

    return std::make_shared<PropertyControl> (std::move (definition), owner);
}

std::shared_ptr<ControlDefinition> createPropertyControlDefinition()
{
    auto made = std::make_shared<ControlDefinition>();
    made->typeName = "propertyControl";
    return made;
}

// The plain copier serves this type as well because it takes the name from the base instead of
// writing a fixed one.
const ControlFactory::Initializer propertyControlRegistration { "propertyControl", &createPropertyControl, &createPropertyControlDefinition,
                                                                &copyPlainDefinition };

//==============================================================================
// The framework's control table: a type name constant and one ControlType row per type.
constexpr char sliderControlName[] = "sliderControl";
constexpr char sliderCurveMapControlName[] = "sliderCurveMapControl";
constexpr char twoValueSliderControlName[] = "twoValueSliderControl";
constexpr char buttonOnOffControlName[] = "buttonOnOffControl";
constexpr char momentaryButtonOnOffControlName[] = "momentaryButtonOnOffControl";
constexpr char buttonRadioControlName[] = "buttonRadioControl";
constexpr char buttonTextControlName[] = "buttonTextControl";
constexpr char switchControlName[] = "switchControl";
constexpr char graphSliderControlName[] = "graphSliderControl";
constexpr char labelControlName[] = "labelControl";
constexpr char multiTextLabelControlName[] = "multiTextLabelControl";
constexpr char multiSelectLabelControlName[] = "multiSelectLabelControl";
constexpr char meterControlName[] = "meterControl";
constexpr char dualPropertyMeterControlName[] = "dualPropertyMeterControl";
constexpr char widgetVisibilityControlName[] = "widgetVisibilityControl";
constexpr char comboBoxControlName[] = "comboBoxControl";
constexpr char textEditorControlName[] = "textEditorControl";
} // namespace

// Explicit instantiation is what brings the static registration member into being; merely naming
// the type would not build it. The order in which these rows register is unspecified, which does
// no harm while their names differ. The names are arrays because a string literal can't be a
// template argument.
template struct ControlType<SliderControl, SliderControlDefinition, sliderControlName>;
template struct ControlType<SliderCurveMapControl, SliderCurveMapControlDefinition, sliderCurveMapControlName>;
template struct ControlType<TwoValueSliderControl, TwoValueSliderControlDefinition, twoValueSliderControlName>;
// Copying under this name accepts any definition derived from WidgetControlDefinition, but keeps
// just the WidgetControlDefinition fields and the source's typeName.
template struct ControlType<ButtonOnOffControl, WidgetControlDefinition, buttonOnOffControlName>;
template struct ControlType<MomentaryButtonOnOffControl, WidgetControlDefinition, momentaryButtonOnOffControlName>;
template struct ControlType<ButtonRadioControl, ButtonRadioControlDefinition, buttonRadioControlName>;
template struct ControlType<ButtonTextControl, WidgetControlDefinition, buttonTextControlName>;
template struct ControlType<SwitchControl, SwitchControlDefinition, switchControlName>;
template struct ControlType<GraphSliderControl, GraphSliderControlDefinition, graphSliderControlName>;
template struct ControlType<LabelControl, LabelControlDefinition, labelControlName>;
template struct ControlType<MultiTextLabelControl, MultiTextLabelControlDefinition, multiTextLabelControlName>;
template struct ControlType<MultiSelectLabelControl, MultiSelectLabelControlDefinition, multiSelectLabelControlName>;
template struct ControlType<MeterControl, MeterControlDefinition, meterControlName>;
template struct ControlType<DualPropertyMeterControl, DualPropertyMeterControlDefinition, dualPropertyMeterControlName>;
template struct ControlType<WidgetVisibilityControl, WidgetVisibilityControlDefinition, widgetVisibilityControlName>;
// ComboBoxControlDefinition has no parseAttributes() of its own, so an element fills just the
// common widget fields; items starts empty, and a copy carries whatever it holds by then.
template struct ControlType<ComboBoxControl, ComboBoxControlDefinition, comboBoxControlName>;
template struct ControlType<TextEditorControl, TextEditorControlDefinition, textEditorControlName>;
} // namespace velmo::mvc
