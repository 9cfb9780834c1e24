#pragma once

#include "support/CallLog.h"
#include "support/FixtureDocumentFolder.h"
#include "support/LogCapture.h"
#include "support/ModelDocuments.h"
#include "support/TestSupport.h"

#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObservable.h"

#include <gtest/gtest.h>
