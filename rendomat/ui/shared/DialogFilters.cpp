/*
 * Builds the toolkit's ";;"-separated filter text from description and pattern pairs, and picks
 * out its first entry.
 */
#include "rendomat/ui/shared/DialogFilters.h"

#include <QStringList>

namespace rendomat {

QString QtFileFilter(const std::vector<FileDialogFilter>& filters) {
    QStringList entries;
    for (const FileDialogFilter& f : filters) {
        QString description = QString::fromStdString(f.Description).trimmed();
        // The toolkit separates the patterns of one entry by spaces, so "*.avi;*.mkv" becomes
        // "*.avi *.mkv".
        const QString patterns = QString::fromStdString(f.Pattern).replace(';', ' ');
        const QString own = QStringLiteral("(") + patterns + QStringLiteral(")");
        // For example, "File list (*.LST)" with pattern "*.lst" ends with "(*.lst)" when case is
        // ignored. It is chopped, giving "File list (*.lst)".
        if (description.endsWith(own, Qt::CaseInsensitive))
            description.chop(own.size());
        entries << description.trimmed() + QStringLiteral(" ") + own;
    }
    return entries.join(QStringLiteral(";;"));
}

QString FirstQtFilter(const QString& filter) {
    return filter.section(QStringLiteral(";;"), 0, 0);
}

} // namespace rendomat
