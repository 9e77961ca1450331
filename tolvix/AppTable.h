#pragma once
// The suite's converters as the launcher shows them: one button each, in three groups and five
// loose buttons, with the colours of their group. Colours are 0x00BBGGRR values.

#include <array>
#include <cstdint>

namespace tolvix {

struct GroupSpec {
    const char* caption;
    int x, y, width, height; // on the converters page
};

struct ColourSet {
    std::uint32_t base;       // background, border
    std::uint32_t tint;       // hovered and pressed background, pressed border
    std::uint32_t borderOver; // border while hovered
    std::uint32_t fontDown;   // caption while pressed
};

struct AppSpec {
    const char* section; // section of tolvix.ini
    const char* button;  // object name of the button
    const char* caption;
    int group; // index into kGroups, -1 for a button on the page itself
    int x, y, width, height;
    ColourSet colours;
    // For a job the suite's converter does as well: the output page it opens with ("AVI",
    // "MPG"), used when the registry has no program of the button's own. Else null.
    const char* converterPage = nullptr;
};

inline constexpr std::array<GroupSpec, 3> kGroups{{
    {"Flash video", 548, 39, 198, 134},
    {"Audio", 244, 39, 259, 217},
    {"Pictures", 548, 187, 198, 134},
}};

inline constexpr ColourSet kPurple{9259888, 11364237, 9259888, 8454143};
inline constexpr ColourSet kGreen{5995822, 8036423, 5995822, 8454143};
inline constexpr ColourSet kOrange{2777280, 4751579, 3026478, 8454143};
inline constexpr ColourSet kBlue{11889709, 13667151, 11889709, 8454143};
inline constexpr ColourSet kRed{3814832, 6183628, 3814832, 8454143};
inline constexpr ColourSet kCyan{10127903, 12430911, 10127903, 8454143};
inline constexpr ColourSet kOlive{2260858, 4104860, 2260858, 8454143};
inline constexpr ColourSet kSlate{6509898, 9074536, 6509898, 8454143};

// Button order: the order of creation and of the tab chain.
inline constexpr std::array<AppSpec, 12> kApps{{
    {"Rendomat", "btnRendomat", "FLV -> AVI / MPG", 0, 24, 30, 150, 32, kPurple},
    {"Flashomat", "btnFlashomat", "FLV -> MP4 / MKV", 0, 24, 82, 150, 32, kPurple},
    {"Sonomat", "btnSonomat", "Video -> MP3 / WAV / OGG", 1, 24, 30, 210, 32, kGreen},
    {"Wavomat", "btnWavomat", "Audio -> MP3 / OGG / FLAC", 1, 24, 94, 210, 32, kGreen},
    {"Ripomat", "btnRipomat", "Audio CD -> MP3 / WAV", 1, 24, 158, 210, 32, kGreen},
    {"Pixomat", "btnPixomat", "Video -> JPG / PNG", 2, 24, 30, 150, 32, kOrange},
    {"Gifomat", "btnGifomat", "Video -> GIF", 2, 24, 82, 150, 32, kOrange},
    {"Aviomat", "btnAviomat", "MKV / MP4 -> AVI", -1, 45, 39, 150, 32, kBlue, "AVI"},
    {"Mobomat", "btnMobomat", "Video -> 3GP", -1, 45, 102, 150, 32, kRed},
    {"Webomat", "btnWebomat", "Video -> WebM", -1, 45, 162, 150, 32, kCyan},
    {"Dvdomat", "btnDvdomat", "Video -> DVD", -1, 45, 224, 150, 32, kOlive, "MPG"},
    {"Joinomat", "btnJoinomat", "Join, cut and split video files", -1, 45, 287, 458, 32, kSlate},
}};

// The about list, top to bottom.
inline constexpr std::array<const char*, 12> kAboutOrder{
    "Rendomat", "Flashomat", "Aviomat", "Mobomat", "Webomat", "Dvdomat",
    "Sonomat",  "Wavomat",   "Ripomat", "Pixomat", "Gifomat", "Joinomat",
};

} // namespace tolvix
