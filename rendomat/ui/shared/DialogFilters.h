#pragma once
// File dialog filters in the toolkit's form, shared by every window that opens a file dialog.

#include "rendomat/persistence/InputFileTypes.h"

#include <QString>

#include <vector>

namespace rendomat {

// "Description (*.a *.b);;..." from description and pattern pairs. A description that already
// ends with its own patterns in brackets ("File list (*.LST)") keeps them only once.
QString QtFileFilter(const std::vector<FileDialogFilter>& filters);
// The first entry of such a filter.
QString FirstQtFilter(const QString& filter);

} // namespace rendomat
