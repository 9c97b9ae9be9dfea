// A core source including what the layers below it offer.
#include "core/main.h"
#include "platform/profile_reader.h"
#include "platform/shell_open.h"
