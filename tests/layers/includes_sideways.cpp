// A core source reaching into the Linux platform's own folder.
#include "platform/linux/menu_value.h"
