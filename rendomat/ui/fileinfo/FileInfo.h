#pragma once
// The File information window: general information, one chosen video stream, one chosen audio
// stream and the raw stream lines of a probed file, and the "_info.txt" report.

#include "rendomat/localization/LanguageSwitch.h"
#include "rendomat/media/FileInfoReport.h"
#include "rendomat/ui/shared/AppContext.h"
#include "rendomat/ui/shared/SideWindow.h"

#include <functional>
#include <map>
#include <optional>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace rendomat {

class TFormFileInfo : public SideWindow, public TLangObserver, public FileInfoWindowView {
    Q_OBJECT
public:
    // Probes a file (path, encoder path); the real probe unless a test sets another.
    using Prober = std::function<ProbeResult(const std::string& path)>;

    TFormFileInfo(AppContext& context, QWidget* mainWindow);
    ~TFormFileInfo() override;

    void SetLang(const TAppStrings& strings) override;
    // Shows a probe; 1-based stream choices, values below 1 count as 1.
    void UpdateList(const ProbeResult& probe, int audioNo, int videoNo) override;
    void ClearAll();

    // The path of the file shown: the directory label, a separator and the file name label.
    std::string ShownPath() const;
    // "Save...": the save dialog, a fresh probe and the report.
    void actSaveExecute();
    // The two links of the top panel.
    void lblFileNameClick();
    void lblDirectoryClick();

    void SetProber(Prober prober) { prober_ = std::move(prober); }
    QLabel* Value(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ValueLabel {
        QLabel* desc;
        QLabel* value;
        std::string TFileInfoModuleStrings::*key;
    };
    QGroupBox* AddGroup(const char* name, QGridLayout*& grid);
    QLabel* AddValue(QGridLayout* grid, int row, const char* name,
                     std::string TFileInfoModuleStrings::*key, int column = 0);
    void StyleValue(const char* name, bool bold, const QColor& colour);
    void StreamChoiceChanged();
    void FillChoice(QComboBox* box, int count, int number);
    void ShowGeneral(const ProbeResult& probe);
    void ShowVideo(const ProbeVideoStream& stream);
    void ShowAudio(const ProbeAudioStream& stream);
    void ShowGrid(const ProbeResult& probe);
    void ShowUnreadable(const TFileInfoModuleStrings& strings);
    void SetValue(const char* name, const std::string& text);
    FileInfoGeneralValues ShownGeneral() const;
    std::vector<FileInfoGridRow> GridRows() const;
    // A fresh probe; when the encoder cannot be started the error is shown and there is none.
    std::optional<ProbeResult> Probe(const std::string& path);
    DialogService& Dialogs() const;

    AppContext& context_;
    Prober prober_;
    std::map<QString, ValueLabel> values_;
    QGroupBox* gbGeneralInfo_ = nullptr;
    QGroupBox* gbVideoStream_ = nullptr;
    QGroupBox* gbAudioStream_ = nullptr;
    QComboBox* cbVideoStreamNo_ = nullptr;
    QComboBox* cbAudioStreamNo_ = nullptr;
    QLabel* lblDataStreams_ = nullptr;
    // Why the encoder could not read the shown file; hidden for a file it could read.
    QLabel* lblUnreadable_ = nullptr;
    std::string readError_;
    QTableWidget* val_ = nullptr;
    QPushButton* btnClose_ = nullptr;
    QPushButton* btnSave_ = nullptr;
    QString saveFilter_;
};

} // namespace rendomat
