// Run-time binding of the MediaInfo library: its C interface resolved by name.

#include "rendomat/media/MediaInfoDll.h"
#include "rendomat/media/WideText.h"

#include "common/RB_Strings.h"
#include "platform/DynamicLibrary.h"
#include "platform/PrivateFileLink.h"
#include "platform/TextLocale.h"

#include <array>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

namespace rendomat {
namespace {

// The library's C interface as it documents it: a handle, stream kinds and information kinds
// as C enumerations (int), counts and indexes as size_t, texts as wchar_t strings owned by
// the library and valid until the next call on the same handle.
using NewFn = void* (*)();
using DeleteFn = void (*)(void*);
using OpenFn = std::size_t (*)(void*, const wchar_t*);
using CloseFn = void (*)(void*);
using GetFn = const wchar_t* (*)(void*, int streamKind, std::size_t streamNumber,
                                 const wchar_t* parameter, int infoKind, int searchKind);
using CountGetFn = std::size_t (*)(void*, int streamKind, std::size_t streamNumber);
using OptionFn = const wchar_t* (*)(void*, const wchar_t* option, const wchar_t* value);

constexpr int kInfoText = 1;     // the value as text
constexpr int kSearchByName = 0; // the parameter is a name

// Every function the library is asked for; the completion calls only the first six.
constexpr std::array<const char*, 20> kFunctionNames{
    "MediaInfo_New",    "MediaInfo_Open",      "MediaInfo_Get",        "MediaInfo_Count_Get",
    "MediaInfo_Close",  "MediaInfo_Delete",    "MediaInfo_Inform",     "MediaInfo_GetI",
    "MediaInfo_Option", "MediaInfo_State_Get", "MediaInfoA_New",       "MediaInfoA_Delete",
    "MediaInfoA_Open",  "MediaInfoA_Close",    "MediaInfoA_Inform",    "MediaInfoA_GetI",
    "MediaInfoA_Get",   "MediaInfoA_Option",   "MediaInfoA_State_Get", "MediaInfoA_Count_Get",
};
constexpr std::size_t kNeededFunctions = 6;
constexpr std::size_t kOptionFunction = 8;

struct Binding {
    morvek::platform::DynamicLibrary library;
    std::array<void*, kFunctionNames.size()> functions{};

    bool Usable() const {
        for (std::size_t i = 0; i < kNeededFunctions; ++i) {
            if (!functions[i])
                return false;
        }
        return library.IsLoaded();
    }
    template <typename Fn> Fn Function(std::size_t index) const {
        return reinterpret_cast<Fn>(functions[index]);
    }
};

// Loaded once and never released: the library keeps global state that must outlive every
// handle, and unloading it at exit buys nothing.
Binding& TheBinding() {
    static Binding* binding = new Binding;
    return *binding;
}

class LibrarySource : public MediaInfoSource {
public:
    LibrarySource(const Binding& binding, void* handle) : binding_(binding), handle_(handle) {}

    std::size_t Count(MediaInfoStreamKind kind) override {
        const auto count = binding_.Function<CountGetFn>(3);
        return count(handle_, static_cast<int>(kind), static_cast<std::size_t>(-1));
    }

    std::string Get(MediaInfoStreamKind kind, std::size_t streamNumber,
                    std::string_view parameter) override {
        const auto get = binding_.Function<GetFn>(2);
        const std::wstring name = Utf8ToWide(parameter);
        const wchar_t* value = get(handle_, static_cast<int>(kind), streamNumber, name.c_str(),
                                   kInfoText, kSearchByName);
        return value ? WideToUtf8(value) : std::string();
    }

private:
    const Binding& binding_;
    void* handle_;
};

// Closes and deletes the handle however the completion ends.
class Handle {
public:
    explicit Handle(const Binding& binding)
        : binding_(binding), handle_(binding.Function<NewFn>(0)()) {}
    ~Handle() {
        if (!handle_)
            return;
        if (opened_)
            binding_.Function<CloseFn>(4)(handle_);
        binding_.Function<DeleteFn>(5)(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool Open(const std::string& path) {
        if (!handle_)
            return false;
        opened_ = true; // a failed open is closed as well
        return binding_.Function<OpenFn>(1)(handle_, Utf8ToWide(path).c_str()) != 0;
    }
    void* get() const { return handle_; }

private:
    const Binding& binding_;
    void* handle_;
    bool opened_ = false;
};

} // namespace

bool LoadMediaInfoLibrary(const std::string& path) {
    // Files probed at once on several threads may each be the first to need the library.
    static std::mutex loading;
    std::lock_guard lock(loading);
    Binding& binding = TheBinding();
    if (!binding.library.IsLoaded()) {
        Binding candidate;
        candidate.library = morvek::platform::DynamicLibrary::Open(path);
        if (!candidate.library.IsLoaded())
            return false;
        for (std::size_t i = 0; i < kFunctionNames.size(); ++i)
            candidate.functions[i] = candidate.library.Symbol(kFunctionNames[i]);
        // Some other library at that path is not kept: a later call may name the right one.
        if (!candidate.Usable()) {
            candidate.library.Close();
            return false;
        }
        binding = candidate;
    }
    return binding.Usable();
}

bool IsMediaInfoLibraryLoaded() {
    return TheBinding().library.IsLoaded();
}

std::string ResolveMediaInfoLibrary(const std::string& configuredPath) {
    if (configuredPath.empty())
        return {};
    if (configuredPath.find('/') == std::string::npos)
        return configuredPath;
    std::error_code error;
    if (std::filesystem::is_regular_file(configuredPath, error))
        return configuredPath;
    return std::string(kSystemMediaInfoLibrary);
}

namespace {

// The binding of the library that `libraryPath` stands for, loaded on first use; null when
// there is none.
const Binding* BindingFor(const std::string& libraryPath) {
    const std::string library = ResolveMediaInfoLibrary(libraryPath);
    if (library.empty() || !LoadMediaInfoLibrary(library))
        return nullptr;
    return &TheBinding();
}

} // namespace

namespace {

// The library takes a name as wide text, which holds only what UTF-8 spells.
bool SurvivesWideText(const std::string& text) {
    return WideToUtf8(Utf8ToWide(text)) == text;
}

// The name the library is given for a file whose own name it cannot spell (Latin-1 names from
// old disks and archives): the extension is kept, as the library's readers may look at it.
std::string SpellableName(const std::string& inputPath) {
    const std::string extension = std::filesystem::path(inputPath).extension().string();
    return SurvivesWideText(extension) ? "media" + extension : "media";
}

} // namespace

void FillFromMediaInfo(const std::string& inputPath, const std::string& libraryPath,
                       ProbeResult& probe) {
    const Binding* found = BindingFor(libraryPath);
    if (found == nullptr)
        return;
    const Binding& binding = *found;
    std::optional<morvek::platform::PrivateFileLink> link;
    if (!SurvivesWideText(inputPath))
        link.emplace(inputPath, SpellableName(inputPath));
    const std::string& openPath = link ? link->Path() : inputPath;
    // The library hands the file name to the system through the C library's wide-to-multibyte
    // conversion; under the "C" locale names beyond ASCII would not open.
    morvek::platform::ScopedUtf8Conversions utf8;
    Handle handle(binding);
    if (openPath.empty() || !handle.Open(openPath)) {
        probe.MediaInfoUnread = 1;
        return;
    }
    LibrarySource source(binding, handle.get());
    FillFromMediaInfoSource(source, probe);
}

std::string MediaInfoLibraryInfoVersion(const std::string& libraryPath) {
    const Binding* binding = BindingFor(libraryPath);
    if (binding == nullptr || !binding->functions[kOptionFunction])
        return {};
    Handle handle(*binding);
    if (!handle.get())
        return {};
    const wchar_t* version =
        binding->Function<OptionFn>(kOptionFunction)(handle.get(), L"Info_Version", L"");
    return version ? WideToUtf8(version) : std::string();
}

std::string MediaInfoVersionNumber(std::string_view infoVersion) {
    constexpr std::string_view kMarker = " - v";
    const std::string text = morvek::Trim(infoVersion);
    const auto marker = text.rfind(kMarker);
    return marker == std::string::npos ? text : morvek::Trim(text.substr(marker + kMarker.size()));
}

} // namespace rendomat
