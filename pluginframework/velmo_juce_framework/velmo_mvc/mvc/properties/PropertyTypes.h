#pragma once

// Every property type, included in the order the types register.
#include "velmo_mvc/mvc/properties/PropertyTypeBool.h"
#include "velmo_mvc/mvc/properties/PropertyTypeInt64.h"
#include "velmo_mvc/mvc/properties/PropertyTypeDouble.h"
#include "velmo_mvc/mvc/properties/PropertyTypeString.h"
#include "velmo_mvc/mvc/properties/PropertyTypeEnum.h"
#include "velmo_mvc/mvc/properties/PropertyTypeTime.h"
#include "velmo_mvc/mvc/properties/PropertyTypeIndexPath.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_mvc/mvc/properties/PropertyTypeVar.h"
#include "velmo_mvc/mvc/properties/PropertyTypeMemoryBlock.h"
