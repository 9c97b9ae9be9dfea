#pragma once
// The functions of libxcb the layer uses, taken from the library Qt's X11
// platform has loaded rather than linked: the launcher needs them only where
// Qt runs on X11.

#include <xcb/xcb.h>

#include "platform/loaded_functions.h"

namespace ui::qt {

#define TESVANI_XCB_FUNCTIONS(F)     \
  F(xcb_, connection_has_error)      \
  F(xcb_, get_property)              \
  F(xcb_, get_property_reply)        \
  F(xcb_, get_property_value)        \
  F(xcb_, get_property_value_length) \
  F(xcb_, get_selection_owner)       \
  F(xcb_, get_selection_owner_reply) \
  F(xcb_, intern_atom)               \
  F(xcb_, intern_atom_reply)         \
  F(xcb_, parse_display)

TESVANI_LOADED_FUNCTIONS(Xcb, TESVANI_XCB_FUNCTIONS);

// The functions, or null where Qt has not loaded libxcb (not on X11).
const Xcb* LoadedXcb();

}  // namespace ui::qt
