/*
 * Gives components painting, layout and mouse behaviour through function objects, with the
 * concrete type passed to the base template so that callbacks receive it by reference and can use
 * its full interface. A callback takes the place of the Base handler, and one that still wants
 * that behaviour has to call it. Press, release, enter and exit also request a repaint. Children
 * placed in ownedComponents live as long as the component and are destroyed last to first.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace velmo::layout
{
/** A JUCE component whose painting, layout and mouse handling are function objects; each
    override runs its callback when set and the base class's behaviour otherwise. */
template <typename Derived, typename Base>
class LambdaComponentBase : public Base
{
public:
    using MouseCallback = std::function<void (Derived&, const juce::MouseEvent&)>;

    LambdaComponentBase() = default;

    ~LambdaComponentBase() override
    {
        // Each child leaves the vector before it is destroyed, so a child's destructor never finds
        // itself in the list. With A, B and C added in that order, C goes first and A last, which
        // lets later children refer to earlier ones.
        while (! ownedComponents.empty())
        {
            auto last = std::move (ownedComponents.back());
            ownedComponents.pop_back();
            last.reset();
        }
    }

    std::function<void (Derived&, juce::Graphics&)> onPaint;
    std::function<void (Derived&)> onResized;
    MouseCallback onMouseDown, onMouseUp, onMouseEnter, onMouseExit, onMouseMove, onMouseDoubleClick;
    std::vector<std::unique_ptr<juce::Component>> ownedComponents;

    void mouseMove (const juce::MouseEvent& e) override
    {
        if (onMouseMove)
            onMouseMove (self(), e);
        else
            Base::mouseMove (e);
    }

    void mouseEnter (const juce::MouseEvent& e) override
    {
        // Requested whether or not a callback is set, so hover looks stay current. JUCE paints
        // later, hence changes made by the callback still show in that paint.
        this->repaint();
        if (onMouseEnter)
            onMouseEnter (self(), e);
        else
            Base::mouseEnter (e);
    }

    void mouseExit (const juce::MouseEvent& e) override
    {
        this->repaint();
        if (onMouseExit)
            onMouseExit (self(), e);
        else
            Base::mouseExit (e);
    }

    void mouseDown (const juce::MouseEvent& e) override
    {
        this->repaint();
        // For LambdaButton a callback here bypasses the button's own press handling.
        if (onMouseDown)
            onMouseDown (self(), e);
        else
            Base::mouseDown (e);
    }

    void mouseUp (const juce::MouseEvent& e) override
    {
        this->repaint();
        if (onMouseUp)
            onMouseUp (self(), e);
        else
            Base::mouseUp (e);
    }

    void mouseDoubleClick (const juce::MouseEvent& e) override
    {
        if (onMouseDoubleClick)
            onMouseDoubleClick (self(), e);
        else
            Base::mouseDoubleClick (e);
    }

    void paint (juce::Graphics& g) override
    {
        if (onPaint)
            onPaint (self(), g);
        else
            Base::paint (g);
    }

    void resized() override
    {
        if (onResized)
            onResized (self());
        else
            Base::resized();
    }

private:
    // Valid only while Derived is the class that inherits from this base, as in LambdaButton.
    Derived& self() { return static_cast<Derived&> (*this); }
};

/** A plain component built from callbacks, with a tooltip of its own. */
class LambdaComponent : public LambdaComponentBase<LambdaComponent, juce::Component>,
                        public juce::SettableTooltipClient
{
public:
    LambdaComponent() = default;
    ~LambdaComponent() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LambdaComponent)
};

/** A text button built from callbacks; a button that sets only onPaint keeps JUCE's
    press, click and toggle handling. */
class LambdaButton : public LambdaComponentBase<LambdaButton, juce::TextButton>
{
public:
    LambdaButton() = default;
    ~LambdaButton() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LambdaButton)
};
} // namespace velmo::layout
