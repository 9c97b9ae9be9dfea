#pragma once
// Functions taken from a shared library at run time instead of linked, each
// with the type its header declares. A list macro names them:
//   #define EXAMPLE_FUNCTIONS(F) F(g_, free) F(g_, strerror)
//   TESVANI_LOADED_FUNCTIONS(Example, EXAMPLE_FUNCTIONS)
// declares struct Example with members free and strerror, and
// Example::TakeFrom(library), which fills them from a handle of dlopen and
// tells whether every one was there.

#include <dlfcn.h>

namespace platform::loaded_functions {

template <class Function>
bool Take(void* library, const char* symbol, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, symbol));
  return function != nullptr;
}

}  // namespace platform::loaded_functions

#define TESVANI_LOADED_FUNCTION_MEMBER(prefix, name) decltype(&prefix##name) name = nullptr;
#define TESVANI_TAKE_LOADED_FUNCTION(prefix, name) \
  &&::platform::loaded_functions::Take(library, #prefix #name, name)

#define TESVANI_LOADED_FUNCTIONS(Name, LIST)                                         \
  struct Name {                                                                      \
    LIST(TESVANI_LOADED_FUNCTION_MEMBER)                                             \
    bool TakeFrom(void* library) { return true LIST(TESVANI_TAKE_LOADED_FUNCTION); } \
  }
