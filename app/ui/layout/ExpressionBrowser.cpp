/*
 * Places a fixed picture behind the list once, at construction, and leaves the rest of the
 * browser's behaviour to the ListBrowser base.
 */
#include "app/ui/layout/ExpressionBrowser.h"

#include "velmo_layout/LayoutImages.h"

namespace velmo::malvor::common::layout
{
ExpressionBrowser::ExpressionBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args) : ListBrowser (args)
{
    getList().setBackgroundDrawable (velmo::layout::getDrawable ("expression_pedal.svg"), { pedalX, pedalY }, { pedalWidth, pedalHeight });
}

ExpressionBrowser::~ExpressionBrowser() = default;
} // namespace velmo::malvor::common::layout
