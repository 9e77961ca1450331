/*
 * Builds the bash completion script from the option table. Every visible option name goes into the
 * word list offered when the current word starts with a dash. Options that take a value are
 * grouped by the compgen command that completes that value, and each group becomes one arm of a
 * case on the previous word. Any other word falls back to plain file completion.
 */
#include "rendomat/cli/CliCompletion.h"

#include "rendomat/cli/CliOptions.h"

#include <utility>
#include <vector>

namespace rendomat::cli {
namespace {

// The separator goes only between words, so {"a","b"} with " | " gives "a | b", and an empty list
// gives an empty string.
std::string Joined(const std::vector<std::string>& words, const std::string& separator) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : separator) + word;
    return text;
}

// The words bash offers after an option taking a value of that kind; nothing for a word of the
// user's own.
std::string Offer(CliValue value, const std::vector<std::string>& choices) {
    switch (value) {
    case CliValue::Choice:
        return "compgen -W '" + Joined(choices, " ") + "' -- \"$cur\"";
    case CliValue::File:
        return "compgen -f -- \"$cur\"";
    case CliValue::Folder:
        return "compgen -d -- \"$cur\"";
    case CliValue::ListFile:
        // The -X pattern drops every file not ending in .lst, in any letter case. Folders are
        // listed too, so the user can walk into them.
        return "compgen -f -X '!*.[lL][sS][tT]' -- \"$cur\"; compgen -d -- \"$cur\"";
    case CliValue::IniFile:
        return "compgen -f -X '!*.[iI][nN][iI]' -- \"$cur\"; compgen -d -- \"$cur\"";
    case CliValue::None:
    // A free word gets an empty offer. Its arm then only returns, so after --jobs or --audio-track
    // bash offers nothing.
    case CliValue::Word:
        break;
    }
    return {};
}

// One arm of the case on the word before the cursor.
std::string CaseArm(const std::vector<std::string>& names, const std::string& offer) {
    // For example, "    --profile | --language | --settings)" followed by the mapfile line and the
    // return.
    std::string arm = "    " + Joined(names, " | ") + ")\n";
    if (!offer.empty())
        arm += "        mapfile -t COMPREPLY < <(" + offer + ")\n";
    return arm + "        return\n        ;;\n";
}

} // namespace

std::string BashCompletionScript() {
    // Options offering the same words share an arm, in the order of the table.
    std::vector<std::pair<std::string, std::vector<std::string>>> arms;
    std::vector<std::string> names;
    for (const CliOption& option : CliOptionTable()) {
        // Hidden options are left out of both the arms and the offered names.
        if (option.hidden)
            continue;
        names.push_back(option.name);
        if (option.value == CliValue::None)
            continue;
        const std::string offer = Offer(option.value, option.choices);
        // Arms are matched on the offer text itself. The three IniFile options therefore share one
        // arm, named in table order.
        auto arm = arms.begin();
        while (arm != arms.end() && arm->first != offer)
            ++arm;
        if (arm == arms.end())
            arms.push_back({offer, {option.name}});
        else
            arm->second.push_back(option.name);
    }
    std::string script =
        "# bash completion for rendomat-cli, written by the tool from its option table: its\n"
        "# options, the values of an option with choices, and files of the kind each option\n"
        "# takes.\n"
        "\n"
        "_rendomat_cli() {\n"
        "    local cur prev\n"
        "    cur=${COMP_WORDS[COMP_CWORD]}\n"
        "    prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
        "    case $prev in\n";
    for (const auto& [offer, optionNames] : arms)
        script += CaseArm(optionNames, offer);
    // This point is reached only when the previous word was not an option taking a value.
    script += "    esac\n"
              "    if [[ $cur == -* ]]; then\n"
              "        mapfile -t COMPREPLY < <(compgen -W '" +
              Joined(names, " ") +
              "' -- \"$cur\")\n"
              "        return\n"
              "    fi\n"
              "    mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
              "}\n"
              "complete -o filenames -F _rendomat_cli rendomat-cli\n";
    return script;
}

} // namespace rendomat::cli
