/*
 * Touches the factory singletons for the effect of creating them, so the returned pointers are
 * dropped and a later call finds them already made. The hook for model nodes is installed last,
 * after the factories exist.
 */
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"

#include "velmo_mvc/mvc/curves/CurveInterpolationFactory.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/EnumFactory.h"
#include "velmo_mvc/mvc/properties/PropertyFactory.h"
#include "velmo_mvc/mvc/textconversion/TextConversionFactory.h"
#include "velmo_mvc/mvc/vlang/ModelVLangBinding.h"

namespace velmo::mvc
{
void registerFrameworkTypes()
{
    // Each factory applies its pending registrations when it is first made.
    PropertyFactory::getInstance();
    EnumFactory::getInstance();
    TextConversionFactory::getInstance();
    CurveInterpolationFactory::getInstance();
    ModelFactory::getInstance();
    vlang::installModelVLangBinding();
}
} // namespace velmo::mvc
