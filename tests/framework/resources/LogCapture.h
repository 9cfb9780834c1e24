#pragma once

// The shared capture of log lines.
#include "support/LogCapture.h"
