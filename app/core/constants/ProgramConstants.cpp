// Creates every constant group in start-up order in at least one file.
#include "app/core/constants/ProgramConstants.h"
