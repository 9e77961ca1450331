#pragma once
// Libraries loaded at run time and their functions looked up by name.

#include <string>

namespace morvek::platform {

// A handle to a loaded library. Copies share the handle; nothing is unloaded unless Close()
// is called, so a library may stay loaded for the whole run of the program.
class DynamicLibrary {
public:
    DynamicLibrary() = default;

    // Loads a library from a path (with a "/") or, for a bare name such as
    // "libexample.so.1", through the system's dynamic loader and its search path. Functions
    // are bound at load time. On failure the result is not loaded and `error` (when given)
    // holds the loader's message.
    static DynamicLibrary Open(const std::string& pathOrName, std::string* error = nullptr);

    bool IsLoaded() const { return handle_ != nullptr; }

    // The address of an exported function or object, or null when the library has none of
    // that name.
    void* Symbol(const char* name) const;

    void Close();

private:
    void* handle_ = nullptr;
};

} // namespace morvek::platform
