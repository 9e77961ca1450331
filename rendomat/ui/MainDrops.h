#pragma once
// Files dropped from a file manager: the local paths carried by a drop.

#include <string>
#include <vector>

class QMimeData;

namespace rendomat {

// True when the drop carries at least one local file or folder.
bool HasDroppedFiles(const QMimeData* data);
// The local paths of the drop, in the order given; other addresses are left out.
std::vector<std::string> DroppedFileNames(const QMimeData* data);

} // namespace rendomat
