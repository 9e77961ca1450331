/*
 * A fixed table pairs each command with a name from the icon theme and a fallback image from the
 * window style. CommandsWithImages lists the table's command names, gathered at compile time, and
 * CommandImage looks up an image by name.
 */
#include "rendomat/ui/CommandImages.h"

#include <QStyle>

#include <array>
#include <cstring>

namespace rendomat {
namespace {

struct CommandImageDef {
    const char* action;
    const char* themeName; // the desktop icon naming's name
    QStyle::StandardPixmap fallback;
};

// The order of this table sets the order of CommandsWithImages; several commands share one image.
constexpr std::array<CommandImageDef, 10> kImages{{
    {"actMinimizeToTray", "go-down", QStyle::SP_TitleBarMinButton},
    {"actLoadFileList", "document-open", QStyle::SP_DialogOpenButton},
    {"actSaveFileList", "document-save", QStyle::SP_DialogSaveButton},
    {"actLoadProfile", "document-open", QStyle::SP_DialogOpenButton},
    {"actSaveProfile", "document-save", QStyle::SP_DialogSaveButton},
    {"actAbout", "help-about", QStyle::SP_MessageBoxInformation},
    {"actRemoveChecked", "list-remove", QStyle::SP_DialogDiscardButton},
    {"actAddFiles", "list-add", QStyle::SP_FileDialogNewFolder},
    {"actGoToHomePage", "go-home", QStyle::SP_DirHomeIcon},
    {"actSaveBAT", "document-save-as", QStyle::SP_DialogSaveButton},
}};

// The list of names is derived from kImages at compile time, so it cannot drift from the table.
constexpr auto kNames = [] {
    std::array<const char*, kImages.size()> names{};
    for (std::size_t i = 0; i < kImages.size(); ++i)
        names[i] = kImages[i].action;
    return names;
}();

} // namespace

std::span<const char* const> CommandsWithImages() {
    return kNames;
}

QIcon CommandImage(const char* actionName, const QStyle& style) {
    for (const CommandImageDef& def : kImages) {
        // The names must match exactly, including case, and the first match wins. The style
        // fallback is built on every lookup, even when the theme has the image.
        if (std::strcmp(def.action, actionName) == 0)
            return QIcon::fromTheme(QString::fromLatin1(def.themeName),
                                    style.standardIcon(def.fallback));
    }
    // An unknown name gives a null icon; actionName must point to a string, since strcmp reads it.
    return {};
}

} // namespace rendomat
