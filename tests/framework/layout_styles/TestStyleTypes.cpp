/*
 * Queues five component types and one painter creator through constructors that run during static
 * initialisation, so the factories that the tests build later start with them, and each created
 * painter is a new object.
 */
#include "TestStyleTypes.h"

#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/StylePainterFactory.h"

namespace
{
using velmo::layout::StyleFactory;
using velmo::layout::StylePainterFactory;

const StyleFactory::Initializer textButtonStyles ("textButton");
const StyleFactory::Initializer textLabelStyles ("textLabel");
const StyleFactory::Initializer imageStyles ("image");
const StyleFactory::Initializer menuItemStyles ("malvorMenuItem");
const StyleFactory::Initializer tooltipStyles ("tooltipWindow");

const StylePainterFactory::Initializer tagPainter ("textButton", "tagPainter",
                                                   [] { return std::make_shared<malvor::test::TagPainter>(); });
} // namespace
