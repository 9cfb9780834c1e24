#include "app/ui/ApplicationControlTypes.h"

#include "app/ui/layout/GreyComboBoxControl.h"
#include "velmo_mvc_controllers/controls/ControlFactory.h"

// The application's control table: a type name constant and one velmo::mvc::ControlType row
// per type, at file scope. The grey combo box's definitions are combo-box definitions, so it
// shares the combo box's copier.
namespace
{
constexpr char greyComboBoxControlName[] = "greyComboBoxControl";
} // namespace

template struct velmo::mvc::ControlType<velmo::malvor::common::layout::GreyComboBoxControl, velmo::mvc::ComboBoxControlDefinition,
                                        greyComboBoxControlName>;

namespace velmo::malvor::common
{
void registerApplicationControlTypes()
{
    velmo::mvc::ControlFactory::getInstance();
}
} // namespace velmo::malvor::common
