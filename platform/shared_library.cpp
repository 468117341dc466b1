#include "platform/shared_library.h"

#include <dlfcn.h>

namespace {

std::string LoaderError(const char* fallback) {
    const char* error = dlerror();
    return error != nullptr ? error : fallback;
}

}  // namespace

void* LibraryFunction(const char* library, const char* name, std::string& why) {
    // Kept in memory after the close, so that the address stays good; the
    // next open finds the same copy.
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        why = LoaderError(library);
        return nullptr;
    }
    dlerror();
    void* function = dlsym(handle, name);
    if (function == nullptr) why = LoaderError(name);
    dlclose(handle);
    return function;
}
