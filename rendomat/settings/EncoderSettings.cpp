/*
 * Resets settings to their defaults with a given Auto word, swaps the Auto words of other
 * languages for the current one, maps the output format to and from its profile text, and splits
 * and joins the text of the additional-parameters memo.
 */
#include "rendomat/settings/EncoderSettings.h"

#include "common/RB_Strings.h"

namespace rendomat {

void SetDefaultParams(EncoderSettings& settings, std::string_view autoText) {
    // Assigning a fresh record first restores every field, including those with no Auto text, so a
    // reset keeps nothing from the old values; only then do the seven Auto-defaulting text fields
    // get the caller's word.
    settings = EncoderSettings{};
    const std::string autoValue(autoText);
    settings.AVI.VideoBitrate = autoValue;
    settings.AVI.VideoFPS = autoValue;
    settings.AVI.EncoderThreads = autoValue;
    settings.MPG.VideoBitrate = autoValue;
    settings.MPG.VideoFPS = autoValue;
    settings.AUDIO.AudioBitrate = autoValue;
    settings.AUDIO.AudioSampling = autoValue;
}

EncoderSettings DefaultEncoderSettings(std::string_view autoText) {
    EncoderSettings settings;
    SetDefaultParams(settings, autoText);
    return settings;
}

bool IsAutoText(std::string_view value, std::string_view autoText) {
    return morvek::SameText(morvek::Trim(value), morvek::Trim(autoText));
}

void AdoptAutoText(EncoderSettings& settings, const std::vector<std::string>& autoWords,
                   std::string_view autoText) {
    // These are the same seven fields that SetDefaultParams gives the Auto word; a text field
    // missing here would keep a foreign Auto word, which IsAutoText against the current word does
    // not match.
    std::string* const fields[] = {
        &settings.AVI.VideoBitrate,    &settings.AVI.VideoFPS, &settings.AVI.EncoderThreads,
        &settings.MPG.VideoBitrate,    &settings.MPG.VideoFPS, &settings.AUDIO.AudioBitrate,
        &settings.AUDIO.AudioSampling,
    };
    for (std::string* field : fields)
        for (const std::string& word : autoWords)
            if (!morvek::Trim(word).empty() && IsAutoText(*field, word)) {
                *field = std::string(autoText);
                // One match is enough: the field now holds autoText, and the remaining words need
                // not be tried.
                break;
            }
}

std::string OutputFormatText(OutputFormatKind format) {
    // Every value other than MPG is written as "AVI".
    return format == OutputFormatKind::MPG ? "MPG" : "AVI";
}

OutputFormatKind ParseOutputFormat(std::string_view text) {
    // The comparison ignores case but does not trim: "mpg" gives MPG, while " MPG", "" and any
    // other text give AVI.
    return morvek::SameText(text, "MPG") ? OutputFormatKind::MPG : OutputFormatKind::AVI;
}

std::vector<std::string> SplitMemoLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false; // a line has started and not been ended by a break
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Every break ends a line, even an empty one: "a\n\nb" gives {"a", "", "b"}.
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            // A CR directly followed by LF counts as one break, so "a\r\nb" gives {"a", "b"}
            // rather than an extra empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += c;
            open = true;
        }
    }
    // Only text after the last break adds a final line: "a\n" gives {"a"}, "" gives {}, and "\n"
    // gives {""}.
    if (open) {
        lines.push_back(line);
    }
    return lines;
}

std::string JoinMemoLines(const std::vector<std::string>& lines) {
    // Lines are joined with LF between them and none after the last, so {"a", "b"} becomes "a\nb";
    // a trailing empty line, as in {"a", ""} -> "a\n", is lost when the text is split again.
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += lines[i];
    }
    return text;
}

} // namespace rendomat
