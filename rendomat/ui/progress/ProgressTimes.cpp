// The progress window's time rows.
#include "rendomat/ui/progress/ProgressTimes.h"

#include "rendomat/localization/AppStrings.h"
#include "rendomat/ui/shared/SideWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

namespace rendomat {

// The four widgets are children of `parent`, not of this object, so the parent widget owns and
// deletes them. The object names let tests and style sheets find each widget.
ProgressTimes::ProgressTimes(QWidget* parent) : QObject(parent) {
    lblFileTime_ = new QLabel(parent);
    lblFileTime_->setObjectName(QStringLiteral("lblFileTime"));
    lblBatchDesc_ = new QLabel(parent);
    lblBatchDesc_->setObjectName(QStringLiteral("lblBatchDesc"));
    pbBatch_ = new QProgressBar(parent);
    pbBatch_->setObjectName(QStringLiteral("pbBatch"));
    // The bar takes a whole percent; SetBatch passes its value through unchanged, so callers keep
    // it within 0 to 100.
    pbBatch_->setRange(0, 100);
    // The bar shows no text of its own; lblBatch_ below it carries the batch's words.
    pbBatch_->setTextVisible(false);
    lblBatch_ = new QLabel(parent);
    lblBatch_->setObjectName(QStringLiteral("lblBatch"));
}

void ProgressTimes::AddTo(QGridLayout& grid, int firstRow) {
    // Three grid rows: the file time spans columns 1 and 2; the caption and bar share the next
    // row; the batch text spans columns 1 and 2 below. For example, firstRow 4 uses rows 4, 5 and
    // 6.
    grid.addWidget(lblFileTime_, firstRow, 1, 1, 2);
    grid.addWidget(lblBatchDesc_, firstRow + 1, 0);
    grid.addWidget(pbBatch_, firstRow + 1, 1);
    grid.addWidget(lblBatch_, firstRow + 2, 1, 1, 2);
}

void ProgressTimes::SetLang(const TAppStrings& strings) {
    // Only the caption depends on the language; the other labels receive finished texts through
    // SetFileTime and SetBatch.
    lblBatchDesc_->setText(ToQt(strings.Progress.lblBatch));
}

void ProgressTimes::SetFileTime(const std::string& text) {
    lblFileTime_->setText(ToQt(text));
}

void ProgressTimes::SetBatch(int percent, const std::string& text) {
    pbBatch_->setValue(percent);
    lblBatch_->setText(ToQt(text));
}

// lblBatchDesc_ is left alone, since it holds the language caption rather than run data.
void ProgressTimes::Clear() {
    lblFileTime_->clear();
    lblBatch_->clear();
    pbBatch_->setValue(0);
}

} // namespace rendomat
