#pragma once

#include "velmo_mvc_controllers/controls/WidgetControlBase.h"

namespace velmo::mvc
{
/** What the on/off, momentary and radio controls share: a press opens the change gesture, the
    release closes it, a click is applyWidgetValue; Delete resets the property and Return runs
    the control's key value. */
template <typename D>
class ButtonControlBase : public WidgetControlBase<juce::Button, D>,
                          public juce::Button::Listener,
                          public juce::KeyListener
{
public:
    using Base = WidgetControlBase<juce::Button, D>;
    using Base::Base;

    ~ButtonControlBase() override { detachFromButton(); }

    void connect() override
    {
        Base::connect();
        if (this->widget == nullptr)
            return;
        applyControlFocusRule (*this->widget);
        this->widget->addListener (this);
        this->widget->addKeyListener (this);
        this->updateWidget();
    }

    void disconnect() override
    {
        detachFromButton();
        Base::disconnect();
        pressed = false;
    }

    void buttonClicked (juce::Button*) override { this->applyWidgetValue(); }

    void buttonStateChanged (juce::Button* button) override
    {
        const auto down = button != nullptr && button->isDown();
        if (pressed && ! down)
        {
            pressed = false;
            this->endValueGesture();
        }
        else if (! pressed && down)
        {
            pressed = true;
            pressStarted();
            this->beginValueGesture();
        }
    }

    using juce::KeyListener::keyPressed;
    bool keyPressed (const juce::KeyPress& key, juce::Component*) override
    {
        if (this->node == nullptr || this->propertyDefinition == nullptr)
            return false;
        if (key.getKeyCode() == juce::KeyPress::deleteKey)
        {
            this->runPreAction();
            this->node->resetProperty (this->propertyName);
            this->runPostAction();
            return true;
        }
        if (key.getKeyCode() == juce::KeyPress::returnKey)
        {
            auto value = returnKeyValue();
            this->runPreAction();
            this->node->set (this->propertyName, value);
            this->runPostAction();
            return true;
        }
        return false;
    }

    bool pressed = false;

protected:
    virtual void pressStarted() {}
    /** What Return writes. */
    virtual juce::var returnKeyValue() { return ! static_cast<bool> (this->node->get (this->propertyName)); }

    void detachFromButton()
    {
        if (this->widget != nullptr)
        {
            this->widget->removeKeyListener (this);
            this->widget->removeListener (this);
        }
    }
};

/** A toggle: the button's toggle state shows the bool value, a click writes its opposite. */
class ButtonOnOffControl : public ButtonControlBase<WidgetControlDefinition>
{
public:
    ButtonOnOffControl (std::shared_ptr<const WidgetControlDefinition> definitionToUse, ViewController& controller);
};

/** Edits like the toggle, but lights only while a change gesture on the property runs, and
    flashes for flashDurationMs after every other change of the property. */
class MomentaryButtonOnOffControl : public ButtonControlBase<WidgetControlDefinition>,
                                    private juce::Timer
{
public:
    MomentaryButtonOnOffControl (std::shared_ptr<const WidgetControlDefinition> definitionToUse, ViewController& controller);
    ~MomentaryButtonOnOffControl() override;

    void connect() override;
    void disconnect() override;

    ModelNode::GestureObserverData* gestureListener = nullptr;
    bool held = false;
    bool suppressNextFlash = true;
    int flashDurationMs = 100;

private:
    void pressStarted() override { held = true; }
    void timerCallback() override;
};

/** One choice of a radio group: lit while the property holds its value; a click writes it (or
    the reclick value when already lit). */
class ButtonRadioControl : public ButtonControlBase<ButtonRadioControlDefinition>
{
public:
    ButtonRadioControl (std::shared_ptr<const ButtonRadioControlDefinition> definitionToUse, ViewController& controller);

private:
    juce::var returnKeyValue() override;
    juce::var clickValue (const juce::Button& button) const;
};

/** Shows the property as the button's text: the value's text, or with a button-text
    definition its on and off texts. Never writes the property. */
class ButtonTextControl : public WidgetControlBase<juce::Button, WidgetControlDefinition>
{
public:
    ButtonTextControl (std::shared_ptr<const WidgetControlDefinition> definitionToUse, ViewController& controller);
    void connect() override;
};
} // namespace velmo::mvc
