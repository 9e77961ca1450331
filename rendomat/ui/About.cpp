/*
 * Builds the About window as labels at fixed positions on a white panel, registers it with the
 * window registry and the language observers for its lifetime, and fills its texts in SetLang.
 * Tool versions are read once, at the first showEvent, and cached in versions_; until then
 * ShowVersions does nothing, and later language switches rewrite the version lines from that
 * cache. Link labels get this window as event filter, and a left-button release on one of them
 * goes to LinkClicked. LinkClicked adds the language to the product and donation addresses and
 * passes the result to ShellOpen.
 */
#include "rendomat/ui/About.h"

#include "platform/Shell.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

namespace rendomat {

namespace {

constexpr int kPanelWidth = 371;
const QString kTahoma = QStringLiteral("Tahoma");
const QColor kBackground(102, 19, 119);

// Centred labels stand symmetrically in the panel.
int CentredWidth(int left) {
    // Example: left 119 gives a width of 371 - 238 = 133, so the label spans 119..252 and leaves
    // 119 pixels on the right as well.
    return kPanelWidth - 2 * left;
}

} // namespace

std::string AddressWithLanguage(const std::string& address, const std::string& languageName) {
    return address + "?Lang=" + languageName;
}

TFormAbout::TFormAbout(AppContext& context, QWidget* mainWindow)
    : SideWindow(mainWindow, Frame::Dialog), context_(context) {
    setObjectName(QStringLiteral("FormAbout"));
    setFixedSize(387, 339);
    setFont(PixelFont(kTahoma, 11));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    // An 8-pixel margin on each side of the 387-pixel window leaves exactly the 371-pixel panel
    // width that CentredWidth assumes.
    panel->setGeometry(8, 8, kPanelWidth, 321);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(white);

    QLabel* name = AddLabel(panel, "lblName", 16, 6, 331, 25);
    name->setFont(PixelFont(kTahoma, 21));
    AddLabel(panel, "lblVersion", 119, 37, CentredWidth(119), 19)->setFont(PixelFont(kTahoma, 15));
    AddLabel(panel, "lblFreeware", 160, 58, CentredWidth(160), 16)->setText("Freeware");
    AddLabel(panel, "lblDate", 119, 77, CentredWidth(119), 16);
    AddLabel(panel, "lblAuthor", 119, 96, CentredWidth(119), 16)->setText("by Morvek Software");
    lblWWW_ = AddLink(panel, "lblWWW", 19, 115, 324);
    AddRule(panel, 140);
    lblDonation_ = AddLink(panel, "lblDonation", 139, 148, CentredWidth(139));
    QFont donation = PixelFont(kTahoma, 12);
    donation.setBold(true);
    lblDonation_->setFont(donation);
    // This must follow AddLink, because AddLink sets a blue text colour; setting red afterwards
    // makes this the only red link.
    QPalette red = lblDonation_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblDonation_->setPalette(red);
    AddRule(panel, 168);
    QFont bold15 = PixelFont(kTahoma, 15);
    bold15.setBold(true);
    AddLabel(panel, "lblFFmpegVersionInfo1", 47, 183, CentredWidth(47), 19)->setFont(bold15);
    AddLabel(panel, "lblFFmpegVersionInfo2", 38, 207, CentredWidth(38), 16);
    lblWwwFFmpeg_ = AddLink(panel, "lblWwwFFmpeg", 38, 226, CentredWidth(38));
    AddRule(panel, 252);
    QLabel* mediaInfo = AddLabel(panel, "lblMediaInfoVersionInfo", 38, 267, CentredWidth(38), 19);
    mediaInfo->setFont(bold15);
    mediaInfo->setText(QStringLiteral("MediaInfo"));
    lblWwwMediaInfo_ = AddLink(panel, "lblWwwMediaInfo", 38, 290, CentredWidth(38));

    AddCloseKey(QStringLiteral("actClose"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
    AddCloseKey(QStringLiteral("actEsc"), QKeySequence(Qt::Key_Escape));

    // The destructor undoes both registrations, and it removes the observer under the same null
    // check used here.
    context_.Windows.Register(AppWindowId::About, this);
    if (context_.LangObservers != nullptr)
        context_.LangObservers->Add(*this, TLangOrder::About);
    // Without a strings table no SetLang happens here, and the fixed labels stay empty until
    // SetLang is called.
    if (context_.Strings != nullptr)
        SetLang(*context_.Strings);
}

TFormAbout::~TFormAbout() {
    if (context_.LangObservers != nullptr)
        context_.LangObservers->Remove(*this);
    context_.Windows.Unregister(AppWindowId::About);
}

QLabel* TFormAbout::AddLabel(QWidget* panel, const char* name, int left, int top, int width,
                             int height) {
    auto* label = new QLabel(panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(left, top, width, height);
    // Every label, links included, is centred horizontally within its own rectangle and aligned to
    // the top.
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

QLabel* TFormAbout::AddLink(QWidget* panel, const char* name, int left, int top, int width) {
    QLabel* label = AddLabel(panel, name, left, top, width, 17);
    QPalette blue = label->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(blue);
    MakeHoverLink(label);
    // Installing the filter lets eventFilter turn a release into a click; a label made by AddLabel
    // alone gets no click handling.
    label->installEventFilter(this);
    return label;
}

void TFormAbout::AddRule(QWidget* panel, int top) {
    auto* rule = new QFrame(panel);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(89, top, 184, 2);
}

void TFormAbout::SetLang(const TAppStrings& strings) {
    setWindowTitle(ToQt(strings.About.Caption));
    // These lookups depend on the object names given in the constructor; a renamed label is not
    // found.
    findChild<QLabel*>("lblName")->setText(QStringLiteral("Morvek Rendomat"));
    findChild<QLabel*>("lblVersion")->setText(QStringLiteral("Version 1.6"));
    findChild<QLabel*>("lblDate")->setText(QStringLiteral("Apr 3, 2013"));
    findChild<QLabel*>("lblFFmpegVersionInfo1")->setText(QStringLiteral("FFmpeg"));
    // Called again here so that the fallback text for an unknown version follows the new language.
    ShowVersions(strings);
    // ProductAddress reads this label's text, so the text must stay the bare address.
    lblWWW_->setText(QString::fromLatin1(ProductPageAddress));
    lblWWW_->setToolTip(lblWWW_->text());
    lblDonation_->setText(ToQt(strings.About.Donation));
    // The donation label shows translated text, so its address is kept in the tooltip, which
    // DonationAddress reads.
    lblDonation_->setToolTip(QString::fromLatin1(DonationPageAddress));
    lblWwwFFmpeg_->setText(QString::fromLatin1(FFmpegSiteAddress));
    lblWwwFFmpeg_->setToolTip(lblWwwFFmpeg_->text());
    lblWwwMediaInfo_->setText(QString::fromLatin1(MediaInfoSiteAddress));
    lblWwwMediaInfo_->setToolTip(lblWwwMediaInfo_->text());
}

void TFormAbout::ShowVersions(const TAppStrings& strings) {
    if (!versions_)
        return; // nothing asked before the first showing
    auto shown = [&](const std::string& version) {
        // An empty version string shows the current language's VersionUnknown text instead.
        return ToQt(version.empty() ? strings.About.VersionUnknown : version);
    };
    findChild<QLabel*>("lblFFmpegVersionInfo2")->setText(shown(versions_->Encoder));
    findChild<QLabel*>("lblMediaInfoVersionInfo")
        ->setText(QStringLiteral("MediaInfo ") + shown(versions_->MediaInfo));
}

void TFormAbout::showEvent(QShowEvent* event) {
    // Versions are read only once; later showings reuse the cache. Without params, a default
    // ToolVersions is stored instead, and no reading is attempted.
    if (!versions_) {
        versions_ =
            context_.Params != nullptr ? ReadToolVersions(*context_.Params) : ToolVersions{};
        // With no strings table, the texts come from a default-constructed TAppStrings.
        const TAppStrings defaults;
        ShowVersions(context_.Strings != nullptr ? *context_.Strings : defaults);
    }
    SideWindow::showEvent(event);
}

std::string TFormAbout::LanguageName() const {
    return context_.Strings != nullptr ? context_.Strings->LangName_InEnglish
                                       : std::string("English");
}

std::string TFormAbout::ProductAddress() const {
    // Example: the text "x/" with the language German gives "x/?Lang=German"; the name is not
    // encoded, so any spaces in it go into the address unchanged.
    return AddressWithLanguage(FromQt(lblWWW_->text()), LanguageName());
}

std::string TFormAbout::DonationAddress() const {
    return AddressWithLanguage(FromQt(lblDonation_->toolTip()), LanguageName());
}

void TFormAbout::GO(const std::string& address) {
    morvek::platform::ShellOpen(address);
}

void TFormAbout::LinkClicked(QLabel* label) {
    if (label == lblWWW_)
        GO(ProductAddress());
    else if (label == lblDonation_)
        GO(DonationAddress());
    else
        GO(FromQt(label->text()));
}

bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release counts as a click. Each event is also passed on to
    // SideWindow::eventFilter, so nothing is consumed here.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            if (auto* label = qobject_cast<QLabel*>(watched))
                LinkClicked(label);
        }
    }
    return SideWindow::eventFilter(watched, event);
}

} // namespace rendomat
