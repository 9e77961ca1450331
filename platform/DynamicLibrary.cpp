/*
 * Wraps dlopen, dlsym and dlclose. Open loads with every function bound at once and with symbols
 * kept local, Symbol looks names up in the handle, and Close unloads once and clears the handle.
 */
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

namespace morvek::platform {

DynamicLibrary DynamicLibrary::Open(const std::string& pathOrName, std::string* error) {
    DynamicLibrary library;
    if (pathOrName.empty()) { // the loader would hand back the program itself
        if (error)
            *error = "no library named";
        return library;
    }
    // Clears any earlier message so the one read after a failed dlopen belongs to this call.
    dlerror();
    library.handle_ = dlopen(pathOrName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library.handle_ && error) {
        const char* message = dlerror();
        *error = message ? message : "the library could not be loaded";
    }
    return library;
}

void* DynamicLibrary::Symbol(const char* name) const {
    if (!handle_)
        return nullptr;
    return dlsym(handle_, name);
}

void DynamicLibrary::Close() {
    if (handle_)
        dlclose(handle_);
    // Cleared so that a second Close or a later Symbol call does nothing.
    handle_ = nullptr;
}

} // namespace morvek::platform
