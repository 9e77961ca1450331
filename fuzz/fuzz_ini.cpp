// The settings-file reader: any file reads, every value stays within its limit, and a file
// saved and read again tells the same sections, keys and values (in memory: saving flushes to
// the disk, which would cost a hundred times the reading).

#include "FuzzSupport.h"
#include "platform/Ini.h"
#include "platform/IniText.h"

using morvek::platform::IniFile;
using morvek_fuzz::Require;

namespace {

struct Snapshot {
    std::vector<std::string> sections;
    std::vector<std::vector<std::string>> keys;
    std::vector<std::vector<std::string>> values;

    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const IniFile& ini) {
    Snapshot snapshot;
    snapshot.sections = ini.ReadSections();
    for (const std::string& section : snapshot.sections) {
        Require(ini.SectionExists(section), "a listed section does not exist");
        std::vector<std::string> keys = ini.ReadSectionKeys(section);
        std::vector<std::string> values;
        for (const std::string& key : keys) {
            Require(ini.ValueExists(section, key), "a listed key has no value");
            std::string value = ini.ReadString(section, key, "");
            Require(morvek_fuzz::CharacterCount(value) <= morvek::platform::ini::MaxValueLength,
                    "a value is longer than the limit");
            (void)ini.ReadInteger(section, key, 0);
            values.push_back(std::move(value));
        }
        snapshot.keys.push_back(std::move(keys));
        snapshot.values.push_back(std::move(values));
    }
    return snapshot;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    IniFile ini("settings.ini", morvek_fuzz::Bytes(data, size));
    const Snapshot before = Take(ini);

    // The bytes Save() would write, read again; the file itself is never written.
    const IniFile reread("settings.ini", ini.Render());
    Require(before == Take(reread), "a saved file reads differently");

    ini.WriteString("Fuzz", "Key", "value");
    Require(ini.ReadString("fuzz", "KEY", "") == "value", "a written value does not read back");
    return 0;
}
