// The language-file loader: any file loads, every text stays within the reader's limit, and
// every text expands through FmtMsg the way the windows show it.

#include "FuzzSupport.h"
#include "common/RB_Strings.h"
#include "platform/IniText.h"
#include "rendomat/localization/AppStrings.h"

using morvek_fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rendomat::TAppStrings strings;
    strings.LoadFromLangText(morvek_fuzz::Bytes(data, size));

    Require(morvek_fuzz::CharacterCount(strings.LangName_InEnglish) <=
                morvek::platform::ini::MaxValueLength,
            "the language name is longer than the limit");
    for (const auto& def : rendomat::AppStringTable()) {
        const std::string& text = def.Member(strings);
        Require(morvek_fuzz::CharacterCount(text) <= morvek::platform::ini::MaxValueLength,
                "a text is longer than the limit");
        const std::string shown = morvek::FmtMsg(text, "%s first", "second");
        Require(shown.size() <= 2 * text.size() + 32, "an expanded text grew without bound");
    }
    return 0;
}
