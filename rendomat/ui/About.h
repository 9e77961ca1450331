#pragma once
// The About window: product name, version and date, the versions of the encoder and the
// MediaInfo library in use (asked when the window is first shown), and four links opened in the
// default browser.

#include "rendomat/core/ToolVersions.h"
#include "rendomat/localization/LanguageSwitch.h"
#include "rendomat/ui/shared/AppContext.h"
#include "rendomat/ui/shared/SideWindow.h"

#include <optional>

class QLabel;

namespace rendomat {

// The addresses behind the links.
inline constexpr const char* ProductPageAddress = "https://www.morvek.example/rendomat/";
inline constexpr const char* DonationPageAddress = "https://www.morvek.example/donate/";
inline constexpr const char* FFmpegSiteAddress = "https://ffmpeg.org/";
inline constexpr const char* MediaInfoSiteAddress = "https://mediaarea.net/MediaInfo";

// The product and donation links carry the interface language, unencoded.
std::string AddressWithLanguage(const std::string& address, const std::string& languageName);

class TFormAbout : public SideWindow, public TLangObserver {
    Q_OBJECT
public:
    TFormAbout(AppContext& context, QWidget* mainWindow);
    ~TFormAbout() override;

    void SetLang(const TAppStrings& strings) override;
    // Opens an address with the desktop's default program.
    void GO(const std::string& address);

    // What each link opens now.
    std::string ProductAddress() const;
    std::string DonationAddress() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* AddLabel(QWidget* panel, const char* name, int left, int top, int width, int height);
    QLabel* AddLink(QWidget* panel, const char* name, int left, int top, int width);
    void AddRule(QWidget* panel, int top);
    void LinkClicked(QLabel* label);
    void ShowVersions(const TAppStrings& strings);
    std::string LanguageName() const;

    AppContext& context_;
    QLabel* lblWWW_ = nullptr;
    QLabel* lblDonation_ = nullptr;
    QLabel* lblWwwFFmpeg_ = nullptr;
    QLabel* lblWwwMediaInfo_ = nullptr;
    std::optional<ToolVersions> versions_; // asked once, at the first showing
};

} // namespace rendomat
