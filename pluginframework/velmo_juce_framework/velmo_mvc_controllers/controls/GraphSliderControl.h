#pragma once

#include "velmo_mvc_controllers/controls/WidgetControlBase.h"
#include "velmo_layout/GraphSlider.h"

namespace velmo::mvc
{
/** Binds the handle of a graph slider to a numeric property: the handle sits at the property's
    value and shows its text; the axes take their ranges from the "min" and "max" of the
    declaration's axis properties. A drag is one change gesture and one undo entry; a double
    click resets the property. */
class GraphSliderControl : public WidgetControlBase<velmo::layout::GraphSlider, GraphSliderControlDefinition>,
                           public velmo::layout::GraphSlider::Listener
{
public:
    GraphSliderControl (std::shared_ptr<const GraphSliderControlDefinition> definitionToUse, ViewController& controller);
    ~GraphSliderControl() override;

    void connect() override;
    void disconnect() override;

    void graphSliderValueChanged() override { applyWidgetValue(); }
    void graphSliderResetRequested() override;
    void graphSliderDragStarted() override { beginValueGesture(); }
    void graphSliderDragEnded() override { endValueGesture(); }

    const velmo::layout::Graph::AxisMapping& getAxisMapping() const noexcept { return axisMapping; }

private:
    void detachFromWidget();

    velmo::layout::Graph::AxisMapping axisMapping;
};
} // namespace velmo::mvc
