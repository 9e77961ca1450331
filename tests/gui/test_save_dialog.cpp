// The real save dialog behind the dialog seam: a name typed without an extension gets the one of
// the filter the user chose, not a fixed one, so the script type and the replace question agree
// with the chosen filter.

#include "rendomat/ui/shared/DialogService.h"

#include "support/TestSupport.h"
#include "support/gui/WhenDialogShows.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using morvek::test::WhenDialogShows;
using rendomat::DialogService;
using rendomat::FileDialogRequest;

TEST(SaveDialog, NameWithoutExtensionGetsTheChosenFiltersOne) {
    morvek::test::TempDir dir;
    const QString filter = QStringLiteral("Shell scripts (*.sh);;Batch files (*.bat)");
    const struct {
        int filterIndex;
        const char* typed;
        const char* expected;
    } cases[] = {{1, "batch", "batch.bat"}, {0, "script", "script.sh"}, {1, "kept.sh", "kept.sh"}};
    DialogService& dialogs = DialogService::instance();
    dialogs.reset();
    dialogs.setTestMode(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        WhenDialogShows([&](QFileDialog& dialog) {
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
            auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(types && name);
            // As a user's pick: the dialog follows the activation, not a programmatic change.
            types->setCurrentIndex(c.filterIndex);
            emit types->activated(c.filterIndex);
            emit types->textActivated(types->itemText(c.filterIndex));
            name->setText(QString::fromLatin1(c.typed));
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        FileDialogRequest request{QStringLiteral("Save"),
                                  QString::fromStdString(dir.str()),
                                  filter,
                                  QStringLiteral("Shell scripts (*.sh)"),
                                  QString(),
                                  true};
        QString chosen;
        const QString saved = dialogs.getSaveFileName(nullptr, request, &chosen);
        EXPECT_EQ(saved.toStdString(), (dir / c.expected).string());
        EXPECT_EQ(chosen, filter.split(QStringLiteral(";;")).at(c.filterIndex));
    }
}
