/*
 * Reads local file paths out of drag-and-drop data. HasDroppedFiles tells whether a drop carries
 * any local file, and DroppedFileNames collects those paths and skips any that convert to an empty
 * string. Both treat a null pointer as an empty drop.
 */
#include "rendomat/ui/MainDrops.h"

#include <QMimeData>
#include <QUrl>

namespace rendomat {

bool HasDroppedFiles(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls())
        return false;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return true;
    return false;
}

std::vector<std::string> DroppedFileNames(const QMimeData* data) {
    std::vector<std::string> names;
    if (data == nullptr)
        return names;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            names.push_back(url.toLocalFile().toStdString());
    return names;
}

} // namespace rendomat
