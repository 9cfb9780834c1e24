#include "app/ui/ApplicationControlTypes.h"

#include "velmo_mvc/mvc/controls/ControlFactory.h"

// The application's control table: a type name constant and one velmo::mvc::ControlType row
// per type, at file scope. Its one type, "greyComboBoxControl", joins when its control class
// lands; its definitions are combo-box definitions, so it shares the combo box's copier:
//
//     constexpr char greyComboBoxControlName[] = "greyComboBoxControl";
//     template struct velmo::mvc::ControlType<velmo::malvor::common::layout::GreyComboBoxControl,
//                                             velmo::mvc::ComboBoxControlDefinition, greyComboBoxControlName>;

namespace velmo::malvor::common
{
void registerApplicationControlTypes()
{
    velmo::mvc::ControlFactory::getInstance();
}
} // namespace velmo::malvor::common
