#pragma once
// Every program-wide constant group, in the order start-up creates them: a group
// built from others comes after them. The constants are inline variables, so
// each is ready before any later static of a file that includes it, and all are
// read-only after static initialisation.

#include "app/core/constants/CloudErrorMessages.h"
#include "app/core/constants/ConversionKeys.h"
#include "app/core/constants/CoreNames.h"
#include "app/core/constants/ModelCategoryTable.h"
#include "app/core/constants/NamedNumericLimits.h"
#include "app/core/constants/NotificationNames.h"
#include "app/core/constants/PropertyNames.h"
#include "app/core/constants/ShortcutDefinitions.h"
