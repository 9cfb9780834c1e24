#pragma once

#include "velmo_mvc_controllers/controls/Control.h"
#include "velmo_mvc_controllers/controllers/View.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"
#include "velmo_mvc_controllers/manager/Manager.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/textconversion/TextConversionBase.h"
#include "velmo_mvc/mvc/textconversion/TextConversionFactory.h"
#include "velmo_mvc/mvc/undo/UndoHistory.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/ActionManager.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/Tree.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/TypeName.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <unordered_map>

namespace velmo::mvc
{
namespace ControlTags
{
    inline const juce::Identifier undoRedoDisabled { "undoRedoDisabled" };
    inline const juce::Identifier wantsKeyboardFocus { "wantsKeyboardFocus" };
    inline const juce::Identifier focusControlStrategy { "focusControlStrategy" };
} // namespace ControlTags

/** The keyboard-focus rule of the controls: the widget's own "wantsKeyboardFocus" decides;
    without it a widget inside a parent with a "focusControlStrategy" takes no focus; else
    the widget keeps its setting. */
void applyControlFocusRule (juce::Component& widget);

/** Binds one widget of class W, configured by a definition of class D, to one model property:
    model changes reach the widget without notifying its listeners, and every user edit takes
    applyWidgetValue into the model; a continuous edit is one change gesture and one undo entry. */
template <typename W, typename D>
class WidgetControlBase : public Control
{
public:
    WidgetControlBase (std::shared_ptr<const D> definitionToUse, ViewController& controller)
        : Control (definitionToUse, controller), widgetDefinition (std::move (definitionToUse))
    {
        auto model = std::static_pointer_cast<ModelNode> (widgetDefinition->firstReference);
        if (model == nullptr)
            model = controller.getAttachedModel();
        if (model == nullptr)
            model = controller.getManager().getApplicationModel();

        if (model != nullptr)
        {
            if (auto resolved = model->resolvePropertyPath (widgetDefinition->property); resolved && resolved->definition != nullptr)
            {
                node = resolved->node;
                propertyName = resolved->name;
                propertyDefinition = resolved->definition;
                propertyPath = node->getPath() + ":" + propertyName;
            }

            if (widgetDefinition->referenceProperty.isNotEmpty())
                if (auto reference = model->resolvePropertyPath (widgetDefinition->referenceProperty); reference && reference->definition != nullptr)
                    propertyDefinition = reference->definition;
        }

        if (propertyDefinition != nullptr)
        {
            if (widgetDefinition->textConversion.isNotEmpty())
                if (auto* conversions = TextConversionFactory::getInstance())
                    textConversion = conversions->createConversion (juce::Identifier (widgetDefinition->textConversion), propertyDefinition.get(), false);
            if (textConversion == nullptr)
                textConversion = propertyDefinition->textConversion;
        }

        useTextConversion = widgetDefinition->useTextConversion;
    }

    /** A control dropped while still connected takes its observers along, so that no later
        change of the property calls into it. */
    ~WidgetControlBase() override
    {
        endOpenGestures (false);
        removeObservers();
    }

    void connect() override
    {
        connected = true;
        preAction = makeAction (widgetDefinition->preAction, widgetDefinition->preActionTarget);
        postAction = makeAction (widgetDefinition->postAction, widgetDefinition->postActionTarget);

        if (node != nullptr && propertyDefinition != nullptr)
            addObserver (node, ModelObserverSpec (propertyName, ModelObserverSpec::didChangeLate, [this] { updateWidget(); }));

        widget = nullptr;
        if (auto given = std::static_pointer_cast<juce::Component> (widgetDefinition->secondReference))
        {
            widget = accept (given);
            if (widget == nullptr)
                logWrongWidgetType (given->getName());
        }
        else if (auto view = getOwner().getView(); view != nullptr && view->isLoaded())
        {
            if (widgetDefinition->widget.isEmpty())
                VELMO_LOG_ERROR ("getComponent() cannot find component ");
            else
            {
                const juce::Identifier id (widgetDefinition->widget);
                widget = view->getTree()->template getComponent<W> (id);
                if (widget == nullptr && view->getTree()->hasComponent (id))
                    logWrongWidgetType (widgetDefinition->widget);
            }
        }
    }

    /** A gesture still open (the view went in the middle of a drag or a press) ends here, so
        that the property's gesture count goes back to 0. */
    void disconnect() override
    {
        endOpenGestures (true);
        connected = false;
        removeObservers();
        widget = nullptr;
    }

    /** Asked before every write of a model value into the widget. */
    virtual bool canConnect() { return true; }

    /** Shows the property's current value in the widget. */
    void updateWidget()
    {
        if (widgetValueWriter && widget != nullptr && node != nullptr && canConnect())
            widgetValueWriter (*widget, node->get (propertyName));
    }

    /** The one path from the widget into the model. */
    void applyWidgetValue()
    {
        if (widget != nullptr && ! widget->isEnabled())
            return;

        if (widgetValueReader && widget != nullptr && node != nullptr && propertyDefinition != nullptr)
        {
            if (widgetDefinition->beforeChange)
                widgetDefinition->beforeChange();
            if (preAction != nullptr)
                preAction->trigger (widget.get(), juce::var (propertyPath));

            readRejected = false;
            auto value = widgetValueReader (*widget);
            if (propertyDefinition->type != nullptr)
                propertyDefinition->type->sanitiseValue (value);

            if (! readRejected && (! propertyDefinition->validator || propertyDefinition->validator (value)))
                node->set (propertyName, value);
            else
                updateWidget();

            if (postAction != nullptr)
                postAction->trigger (widget.get(), juce::var (propertyPath));
            if (widgetDefinition->afterChange)
                widgetDefinition->afterChange();
            return;
        }

        if (widgetDefinition->beforeChange)
            widgetDefinition->beforeChange();
        if (preAction != nullptr)
            preAction->trigger (widget.get());
        if (postAction != nullptr)
            postAction->trigger (widget.get());
        if (widgetDefinition->afterChange)
            widgetDefinition->afterChange();
    }

    void beginValueGesture()
    {
        if (node == nullptr || propertyDefinition == nullptr)
            return;
        gestureStartValue = node->get (propertyName);
        ++openGestures;
        node->beginGesture (propertyName);
    }

    /** Ends the gesture and records one undo entry from its start value, unless nothing
        changed, the property is tagged "undoRedoDisabled" or the manager keeps no history. */
    void endValueGesture()
    {
        // An end without its begin (a widget connected in the middle of a drag) ends nothing.
        if (node == nullptr || propertyDefinition == nullptr || openGestures == 0)
            return;
        --openGestures;
        node->endGesture (propertyName);

        if (gestureStartValue.has_value() && ! propertyDefinition->hasTag (ControlTags::undoRedoDisabled))
        {
            if (auto history = getOwner().getManager().getUndoHistory())
            {
                const auto now = node->get (propertyName);
                if (now != *gestureStartValue)
                    history->addAction (std::make_shared<PropertyChangeAction> (node, propertyName, *gestureStartValue, now), false);
            }
        }
        gestureStartValue.reset();
    }

    /** The pre-action, then the definition's before-change callback (keys and resets). */
    void runPreAction()
    {
        runAction (preAction);
        if (widgetDefinition->beforeChange)
            widgetDefinition->beforeChange();
    }

    void runPostAction()
    {
        runAction (postAction);
        if (widgetDefinition->afterChange)
            widgetDefinition->afterChange();
    }

    void addObserver (const std::shared_ptr<ModelNode>& observed, const ModelObserverSpec& observer)
    {
        const auto id = observed->addObserver (observer, ownerTag());
        if (id != 0)
            observerIds.emplace (observed, id);
    }

    void removeObservers()
    {
        const auto copy = observerIds;
        for (const auto& [observed, id] : copy)
        {
            if (observed != nullptr)
                observed->removeObserver (id);
            observerIds.erase (observed);
        }
    }

    W* getWidget() const noexcept { return widget.get(); }
    /** The change gestures this control began and has not ended. */
    int getOpenGestureCount() const noexcept { return openGestures; }
    const std::shared_ptr<ModelNode>& getNode() const noexcept { return node; }
    const juce::String& getPropertyName() const noexcept { return propertyName; }
    const std::shared_ptr<const PropertyDefinition>& getPropertyDefinition() const noexcept { return propertyDefinition; }
    std::size_t getObserverCount() const noexcept { return observerIds.size(); }

protected:
    unsigned long ownerTag() const noexcept { return static_cast<unsigned long> (reinterpret_cast<std::uintptr_t> (this)); }

    bool hasProperty() const noexcept { return node != nullptr && propertyDefinition != nullptr; }

    juce::Identifier propertyType() const
    {
        return propertyDefinition != nullptr && propertyDefinition->type != nullptr ? propertyDefinition->type->getTypeIdentifier()
                                                                                    : juce::Identifier();
    }

    std::unordered_map<std::shared_ptr<ModelNode>, unsigned long> observerIds;
    std::shared_ptr<const D> widgetDefinition;
    std::function<juce::var (W&)> widgetValueReader;
    std::function<void (W&, juce::var)> widgetValueWriter;
    std::shared_ptr<W> widget;
    std::shared_ptr<ModelNode> node;
    juce::String propertyName;
    std::shared_ptr<const PropertyDefinition> propertyDefinition;
    juce::String propertyPath;
    std::shared_ptr<velmo::layout::Action> preAction;
    std::shared_ptr<velmo::layout::Action> postAction;
    std::shared_ptr<TextConversionBase> textConversion;
    bool useTextConversion = true;
    std::optional<juce::var> gestureStartValue;
    /** Set by a reader that refused what the widget shows: the model is then not written. */
    bool readRejected = false;
    int openGestures = 0;

private:
    /** A control whose widget is of another class would otherwise stay silently unbound. */
    void logWrongWidgetType (const juce::String& widgetName) const
    {
        VELMO_LOG_ERROR ("CONTROL WIDGET " << widgetName << " OF " << getOwner().getPath() << " IS NOT A "
                         << velmo::utils::demangledTypeName<W>());
    }

    /** Ends every gesture this control began, recording the undo entry of the last one when
        asked (not while the controller is going). */
    void endOpenGestures (bool recordUndo)
    {
        while (openGestures > 0)
        {
            if (recordUndo)
            {
                endValueGesture();
                continue;
            }
            --openGestures;
            if (node != nullptr)
                node->endGesture (propertyName);
        }
        gestureStartValue.reset();
    }

    static std::shared_ptr<W> accept (const std::shared_ptr<juce::Component>& component)
    {
        if constexpr (std::is_same_v<W, juce::Component>)
            return component;
        else if constexpr (std::is_final_v<W>)
            return typeid (*component) == typeid (W) ? std::static_pointer_cast<W> (component) : nullptr;
        else
            return std::dynamic_pointer_cast<W> (component);
    }

    std::shared_ptr<velmo::layout::Action> makeAction (const juce::String& name, const juce::String& target) const
    {
        if (name.isEmpty())
            return {};
        auto* factory = getOwner().getManager().getLayoutFactory();
        if (factory == nullptr)
            return {};
        const auto path = getOwner().getPath();
        const auto targetPath = target.isEmpty() ? path : target;
        return factory->getActionManager().createAction (juce::Identifier (name), targetPath, -1,
                                                         targetPath.startsWith ("..") ? path : juce::String ("/"));
    }

    void runAction (const std::shared_ptr<velmo::layout::Action>& action) const
    {
        if (action == nullptr)
            return;
        if (hasProperty())
            action->trigger (widget.get(), juce::var (propertyPath));
        else
            action->trigger (widget.get());
    }
};

/** A control without a widget: runs callbacks when properties of model nodes change. */
class PropertyControl : public Control
{
public:
    struct Observation
    {
        std::shared_ptr<ModelNode> node;
        juce::StringArray propertyNames;
        std::uint8_t phase = ModelObserverSpec::didChangeLate;
        std::function<void()> callback;
        unsigned long observerId = 0;
    };

    PropertyControl (std::shared_ptr<const ControlDefinition> definitionToUse, ViewController& controller);
    PropertyControl (ViewController& controller, std::shared_ptr<ModelNode> node, const juce::String& propertyName,
                     std::function<void()> callback, int phase);

    ~PropertyControl() override;

    void connect() override;
    void disconnect() override;

    const std::vector<Observation>& getObservations() const noexcept { return observations; }

private:
    std::vector<Observation> observations;
};
} // namespace velmo::mvc
