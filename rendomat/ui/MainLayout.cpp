// The widgets of the main window: toolbar, list, output options with the profile bar, and the
// three encoder panels. Captions are set by SetLang; here every widget gets its name, place,
// colours, fonts and sizes.

#include "rendomat/ui/InputListModel.h"
#include "rendomat/ui/MainLinks.h"
#include "rendomat/ui/MainListView.h"
#include "rendomat/ui/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rendomat {

namespace {

// Fixed pixel sizes of the window's parts. The list takes whatever height remains, down to
// kListLeastHeight.
constexpr int kToolBarHeight = 26;
constexpr int kMidPanelHeight = 103;
constexpr int kProfileBarHeight = 35;
constexpr int kBottomPanelHeight = 220;
constexpr int kListLeastHeight = 80;
constexpr int kLeftPanelWidth = 232;
constexpr int kAudioPanelWidth = 222;

// Asks for Tahoma and falls back to any sans-serif face where it is missing. Sizes are given in
// pixels rather than points.
QFont Tahoma(int pixelSize, bool bold = false) {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Asks for the named face and falls back to any monospaced face; used for the extra parameters
// box.
QFont FixedFont(const QString& family, int pixelSize) {
    QFont font(family);
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    return font;
}

// Sets equal margins on all four sides plus the spacing; both default to 2.
void Tight(QLayout* layout, int margin = 2, int spacing = 2) {
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
}

// A scroll area that asks for the height of its whole contents; where the window has less room,
// the layout gives it less and it scrolls.
class WholeContentsScrollArea : public QScrollArea {
public:
    // The width comes from QScrollArea. The height is the contents' preferred height plus the
    // frame on top and bottom; for example, contents wanting 300 px inside a 1 px frame give 302.
    // With no contents the base hint is used.
    QSize sizeHint() const override {
        const QSize own = QScrollArea::sizeHint();
        if (widget() == nullptr)
            return own;
        return {own.width(), widget()->sizeHint().height() + 2 * frameWidth()};
    }

protected:
    // The contents' new size (a language change) is this area's new size hint.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A LayoutRequest on the contents means their hint may have changed. updateGeometry makes
        // the parent layout ask this area's sizeHint again.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        // Passing the event on keeps QScrollArea's own handling of its contents.
        return QScrollArea::eventFilter(watched, event);
    }
};

} // namespace

// Builds the toolbar, list, mid panel and bottom panel from top to bottom. Only the list has
// stretch 1, so spare height goes to it. The named actions must already exist, because the buttons
// look them up with Action.
void TFormMain::BuildLayout() {
    setFont(Tahoma(11));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto* column = new QVBoxLayout(central);
    Tight(column, 0, 0);
    // BuildToolBar returns tbMain_, so the cast is to its real type.
    addToolBar(Qt::TopToolBarArea, static_cast<QToolBar*>(BuildToolBar()));
    column->addWidget(BuildListView(), 1);
    column->addWidget(BuildMidPanel());
    column->addWidget(BuildBottomPanel());
    setCentralWidget(central);
    // Runs last, when every named widget exists. A widget created after this is not found by
    // LayoutWidget until the index is rebuilt.
    IndexLayoutWidgets();
}

void TFormMain::IndexLayoutWidgets() {
    // A name two widgets share maps to null: those lookups keep findChild's order.
    layoutWidgets_.clear();
    // Each named descendant is indexed, those inside the toolbar and panels included; unnamed
    // widgets are skipped.
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty())
            continue;
        const auto [entry, added] = layoutWidgets_.emplace(widget->objectName(), widget);
        // A third widget of an already shared name finds the entry null and leaves it so.
        if (!added)
            entry->second = nullptr;
    }
}

// A name that was never indexed gives null without any search.
QWidget* TFormMain::LayoutWidget(const QString& name) const {
    const auto found = layoutWidgets_.find(name);
    if (found == layoutWidgets_.end())
        return nullptr;
    return found->second != nullptr ? found->second : findChild<QWidget*>(name);
}

QWidget* TFormMain::BuildToolBar() {
    tbMain_ = new QToolBar(this);
    tbMain_->setObjectName(QStringLiteral("tbMain"));
    tbMain_->setMovable(false);
    tbMain_->setFloatable(false);
    tbMain_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbMain_->setFixedHeight(kToolBarHeight);
    tbMain_->setContextMenuPolicy(Qt::PreventContextMenu);
    tbMain_->setStyleSheet(QStringLiteral(
        "QToolBar#tbMain { border: none; border-top: 1px solid #3A1F4B; padding: 0px;"
        " spacing: 0px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 #512C69, stop:1 #7E14A7); }"
        "QToolBar#tbMain QToolButton { color: #FFFDE8; background: transparent; border: none;"
        " padding: 0px 6px; }"
        "QToolBar#tbMain QToolButton:hover { background: #876FB0; }"
        "QToolBar#tbMain QToolButton:disabled { color: #A890B8; }"
        "QToolBar#tbMain::separator { width: 8px; }"));
    // separatorBefore adds a separator ahead of the button, shown only when both separatorVisible
    // and visible are set. Hidden buttons still exist, so captions and name lookups still reach
    // them.
    struct Button {
        const char* name;
        const char* action;
        bool visible;
        bool separatorBefore;
        bool separatorVisible;
    };
    const Button buttons[] = {
        {"btnAdd", "actAddFiles", true, true, false},
        {"btnRemove", "actRemoveChecked", true, true, true},
        {"btnConvert", "actConvert", true, true, true},
        {"btnOptions", "actShowOptions", false, true, false},
        {"btnFileInfo", "actShowHideFileInfo", true, true, true},
        {"btnHomePage", "actGoToHomePage", true, true, true},
        {"btnAbout", "actAbout", false, true, true},
    };
    // For example, btnOptions has visible false, so its separator and its button are both hidden.
    // btnAdd shows its button but adds its separator hidden, because separatorVisible is false.
    for (const Button& b : buttons) {
        if (b.separatorBefore)
            tbMain_->addSeparator()->setVisible(b.separatorVisible && b.visible);
        auto* button = new QToolButton(tbMain_);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFont(Tahoma(13, true));
        button->setFocusPolicy(Qt::NoFocus);
        // At least the designed 79 px; longer captions of other languages widen the button.
        button->setMinimumWidth(79);
        button->setFixedHeight(24);
        // Action must return an existing action for each name, since both connects use the pointer
        // directly.
        QAction* action = Action(QString::fromLatin1(b.action));
        connect(button, &QToolButton::clicked, action, &QAction::trigger);
        // The button follows the action's enabled state on each change, and until then keeps its
        // own. Its text is set by TranslateToolBar instead.
        connect(action, &QAction::changed, button,
                [button, action] { button->setEnabled(action->isEnabled()); });
        // addWidget returns the toolbar's QAction for the button, and a toolbar widget is shown or
        // hidden through that action.
        tbMain_->addWidget(button)->setVisible(b.visible);
    }
    return tbMain_;
}

QWidget* TFormMain::BuildListView() {
    // The model reads from *ctx_.InputList, and the window owns both the model and the view.
    model_ = new InputListModel(*ctx_.InputList, this);
    lv_ = new TInputListView(*this, this);
    lv_->setObjectName(QStringLiteral("lv"));
    lv_->setModel(model_);
    // The list takes the height the other panels leave, and gives way first in a small window,
    // down to a few rows: the encoder settings below it keep theirs.
    lv_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    lv_->setMinimumHeight(kListLeastHeight);
    lv_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lv_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv_->setSortingEnabled(false);
    lv_->setShowGrid(true);
    lv_->setWordWrap(false);
    // With DragDrop mode and MoveAction as the default, the list can start drags of its own rows
    // and accept drops. Which drops it takes is decided by TInputListView and the model.
    lv_->setDragEnabled(true);
    lv_->setAcceptDrops(true);
    lv_->setDropIndicatorShown(true);
    lv_->setDragDropMode(QAbstractItemView::DragDrop);
    lv_->setDefaultDropAction(Qt::MoveAction);
    lv_->setContextMenuPolicy(Qt::CustomContextMenu);
    lv_->verticalHeader()->hide();
    lv_->verticalHeader()->setDefaultSectionSize(18);
    lv_->horizontalHeader()->setHighlightSections(false);
    // Headers do not react to clicks and sorting is off, so rows appear in the model's order.
    lv_->horizontalHeader()->setSectionsClickable(false);
    lv_->horizontalHeader()->setStretchLastSection(false);
    // The loop reads widths[column] for each of ColumnCount columns, so the array needs at least
    // ColumnCount entries; it has five.
    const int widths[] = {42, 260, 285, 65, 90};
    for (int column = 0; column < InputListModel::ColumnCount; ++column)
        lv_->setColumnWidth(column, widths[column]);
    return lv_;
}

// Gives the label an object name so that SetCaption can find it later by name. The label has no
// parent until a layout takes it.
QLabel* TFormMain::Label(const char* name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Registers the box in combos_ under its object name, which is how the encoder tables, NamedCombo
// and ShownIndexes reach it. A second box with the same name would replace the first there. A
// width of 0 or less leaves the width free.
QComboBox* TFormMain::Combo(const char* name, bool editable, int width) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(editable);
    // NoInsert keeps typed text from being added as a new entry.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(20);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The box is sized to a three-character minimum rather than to its longest entry, so long
    // entries do not widen it.
    box->setMinimumContentsLength(3);
    if (width > 0)
        box->setFixedWidth(width);
    combos_[box->objectName()] = box;
    return box;
}

// Registered in checks_, where kBoolFields and its signal connection find it.
QCheckBox* TFormMain::Check(const char* name) {
    auto* box = new QCheckBox;
    box->setObjectName(QString::fromLatin1(name));
    checks_[box->objectName()] = box;
    return box;
}

// Registered in spins_. The range bounds what WriteEncoderControls can show, and the fixed width
// of 58 px keeps the crop and size grids aligned.
QSpinBox* TFormMain::Spin(const char* name, int minimum, int maximum, int step) {
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    box->setFixedWidth(58);
    spins_[box->objectName()] = box;
    return box;
}

QGroupBox* TFormMain::Group(const char* name) {
    auto* group = new QGroupBox;
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

// A centred bold band used as the title of each encoder panel. autoFillBackground makes the label
// paint its background.
QLabel* TFormMain::HeaderLabel(const char* name) {
    QLabel* label = Label(name);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Tahoma(11, true));
    label->setAutoFillBackground(true);
    label->setContentsMargins(2, 2, 2, 2);
    label->setStyleSheet(QStringLiteral("color: #FEF47A; background: #64156A;"));
    return label;
}

// A fixed 103 px band with two rows: the output choices and the output folder group, then the 35
// px profile bar. The options row gets the remaining 68 px (103 − 35).
QWidget* TFormMain::BuildMidPanel() {
    pnMid_ = new QWidget;
    pnMid_->setObjectName(QStringLiteral("pnMid"));
    pnMid_->setFixedHeight(kMidPanelHeight);
    auto* column = new QVBoxLayout(pnMid_);
    Tight(column, 0, 0);

    auto* options = new QWidget;
    auto* row = new QHBoxLayout(options);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(8);
    auto* choices = new QGridLayout;
    choices->setVerticalSpacing(4);
    // Both choice boxes are 150 px wide and not editable, each set below its label in a two-column
    // grid.
    cbOutputExists_ = Combo("cbOutputExists", false, 150);
    cbAfterConversion_ = Combo("cbAfterConversion", false, 150);
    choices->addWidget(Label("lblIfOutputExists"), 0, 0);
    choices->addWidget(cbOutputExists_, 1, 0);
    choices->addWidget(Label("lblAfterConversion"), 0, 1);
    choices->addWidget(cbAfterConversion_, 1, 1);
    row->addLayout(choices);

    auto* gbOutputDir = Group("gbOutputDir");
    auto* grid = new QGridLayout(gbOutputDir);
    grid->setContentsMargins(6, 0, 6, 2);
    grid->setSpacing(2);
    rbOutDirIsInDir_ = new QRadioButton;
    rbOutDirIsInDir_->setObjectName(QStringLiteral("rbOutDirIsInDir"));
    // Output starts beside the input. ApplyActionStates reads rbOutDir_ to enable the folder edit
    // and its actions.
    rbOutDirIsInDir_->setChecked(true);
    rbOutDir_ = new QRadioButton;
    rbOutDir_->setObjectName(QStringLiteral("rbOutDir"));
    edOutDir_ = new QLineEdit;
    edOutDir_->setObjectName(QStringLiteral("edOutDir"));
    edOutDir_->setFixedHeight(22);
    auto* btnExplore = new QPushButton;
    btnExplore->setObjectName(QStringLiteral("btnExplore"));
    auto* btnBrowseOutDir = new QPushButton;
    btnBrowseOutDir->setObjectName(QStringLiteral("btnBrowseOutDir"));
    // Each button mirrors its action's enabled state and text on every change. SetActionText on
    // the action therefore relabels the button too.
    for (auto [button, actionName] : {std::pair{btnExplore, "actExploreOutDir"},
                                      std::pair{btnBrowseOutDir, "actBrowseOutDir"}}) {
        button->setFixedHeight(22);
        QAction* action = Action(QString::fromLatin1(actionName));
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        // Copied by name: clang before 16 cannot capture a structured binding.
        connect(action, &QAction::changed, button, [button = button, action] {
            button->setEnabled(action->isEnabled());
            button->setText(action->text());
        });
    }
    // The first radio button spans all four columns, and column 1, the folder edit, takes the
    // extra width.
    grid->addWidget(rbOutDirIsInDir_, 0, 0, 1, 4);
    grid->addWidget(rbOutDir_, 1, 0);
    grid->addWidget(edOutDir_, 1, 1);
    grid->addWidget(btnExplore, 1, 2);
    grid->addWidget(btnBrowseOutDir, 1, 3);
    grid->setColumnStretch(1, 1);
    row->addWidget(gbOutputDir, 1);
    column->addWidget(options, 1);

    auto* pnProfile = new QFrame;
    pnProfile->setObjectName(QStringLiteral("pnProfile"));
    pnProfile->setFixedHeight(kProfileBarHeight);
    pnProfile->setFrameShape(QFrame::StyledPanel);
    pnProfile->setStyleSheet(
        QStringLiteral("QFrame#pnProfile { background: #F1D3F1; border: 1px solid #D8B8D8; }"));
    auto* bar = new QHBoxLayout(pnProfile);
    Tight(bar, 6, 6);
    // cbProfile_ is created through Combo, so it is also in combos_ under cbProfile.
    cbProfile_ = Combo("cbProfile", false, 260);
    cbProfile_->setFont(Tahoma(12));
    cbProfile_->setStyleSheet(QStringLiteral(
        "QComboBox#cbProfile { background: #58385F; color: #E7E4DE; }"
        "QComboBox#cbProfile QAbstractItemView { background: #58385F; color: #E7E4DE; }"));
    bar->addWidget(Label("lblProfile"));
    bar->addWidget(cbProfile_);
    // Buttons that trigger their actions are added to the bar and hidden here.
    for (const char* name : {"actLoadSelectedProfile", "actSaveProfile"}) {
        auto* hidden = new QPushButton;
        // The name skips the action name's first three characters, so actSaveProfile gives
        // btnSaveProfile.
        hidden->setObjectName(QStringLiteral("btn") + QString::fromLatin1(name + 3));
        connect(hidden, &QPushButton::clicked, Action(QString::fromLatin1(name)),
                &QAction::trigger);
        hidden->hide();
        bar->addWidget(hidden);
    }
    // The stretch pushes the link label to the right end of the bar.
    bar->addStretch(1);
    lblUrl_ = Label("lblUrlMorvekSoftware", QString::fromLatin1(PublisherHomeShortText));
    lblUrl_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblUrl_->setCursor(Qt::PointingHandCursor);
    lblUrl_->setStyleSheet(QStringLiteral("color: #251C35;"));
    // WA_Hover gives the label hover events. installEventFilter routes all its events through this
    // window's eventFilter first.
    lblUrl_->setAttribute(Qt::WA_Hover);
    lblUrl_->installEventFilter(this);
    bar->addWidget(lblUrl_);
    column->addWidget(pnProfile);
    return pnMid_;
}

QWidget* TFormMain::BuildBottomPanel() {
    pnBottom_ = new QWidget;
    pnBottom_->setObjectName(QStringLiteral("pnBottom"));
    // As tall as the encoder settings need to show whole (the list takes what is left), down to
    // its least height in a small window, where the advanced settings scroll.
    pnBottom_->setMinimumHeight(kBottomPanelHeight);
    // A Maximum vertical policy keeps the panel from growing past its size hint, so spare height
    // goes to the list.
    pnBottom_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    pnBottom_->setAutoFillBackground(true);
    // Paints the panel in the palette's base colour behind the three encoder panels.
    pnBottom_->setBackgroundRole(QPalette::Base);
    auto* row = new QHBoxLayout(pnBottom_);
    Tight(row, 0, 1);
    // The video and audio panels have fixed widths of 232 and 222 px. The advanced panel has
    // stretch 1 and takes the rest of the width.
    row->addWidget(BuildVideoPanel());
    row->addWidget(BuildAudioPanel());
    row->addWidget(BuildAdvancedPanel(), 1);
    return pnBottom_;
}

QWidget* TFormMain::BuildVideoPanel() {
    pnLeft_ = new QWidget;
    pnLeft_->setObjectName(QStringLiteral("pnLeft"));
    pnLeft_->setFixedWidth(kLeftPanelWidth);
    auto* column = new QVBoxLayout(pnLeft_);
    Tight(column, 0, 0);
    column->addWidget(HeaderLabel("lblOutputFormatVideoSettings"));
    pcVideoFormat_ = new QTabWidget;
    pcVideoFormat_->setObjectName(QStringLiteral("pcVideoFormat"));
    pcVideoFormat_->setDocumentMode(true);
    // The tab order matters: WriteEncoderControls and ReadEncoderControls treat index 1 as MPG.
    pcVideoFormat_->addTab(BuildAviPage(), QStringLiteral("    AVI    "));
    pcVideoFormat_->addTab(BuildMpgPage(), QStringLiteral("    MPG    "));
    column->addWidget(pcVideoFormat_, 1);
    return pnLeft_;
}

namespace {

// A label, a box and an optional unit in one grid row.
void AddRow(QGridLayout* grid, int row, QWidget* label, QWidget* field, QWidget* unit = nullptr) {
    // With no unit, the field spans columns 1 and 2. For example, the codec box takes both
    // columns, while the bitrate box takes column 1 and its kbit/s label column 2.
    grid->addWidget(label, row, 0);
    if (unit == nullptr) {
        grid->addWidget(field, row, 1, 1, 2);
        return;
    }
    grid->addWidget(field, row, 1);
    grid->addWidget(unit, row, 2);
}

// Wraps a group box in a named page widget with 2 px margins, ready to be a tab.
QWidget* Page(const char* name, QGroupBox* group) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    Tight(layout, 2, 0);
    layout->addWidget(group, 1);
    return page;
}

} // namespace

// Rows 0 to 5 hold the controls, and the stretch on row 6 keeps them at the top. Column 1 takes
// the extra width.
QWidget* TFormMain::BuildAviPage() {
    auto* group = Group("gbAviVideoOptions");
    auto* grid = new QGridLayout(group);
    Tight(grid, 4, 2);
    // The codec box is not editable; its selected index is the setting.
    QComboBox* codec = Combo("cbAviVideoCodec", false);
    codec->setStyleSheet(QStringLiteral("QComboBox#cbAviVideoCodec { background: #FCF9D1; }"));
    AddRow(grid, 0, Label("lblAviVideoCodec"), codec);
    AddRow(grid, 1, Label("lblAviVideoThreads"), Combo("cbAviVideoThreads", true));
    AddRow(grid, 2, Label("lblAviVideoBitrate"), Combo("cbAviVideoBitrate", true),
           Label("lblAviVideoKbps", QStringLiteral("kbit/s")));
    AddRow(grid, 3, Label("lblAviVideoFPS"), Combo("cbAviVideoFPS", true));
    grid->addWidget(Check("chAviVideo2Pass"), 4, 0, 1, 3);
    grid->addWidget(Check("chAviVideoDontCopy"), 5, 0, 1, 3);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(1, 1);
    return Page("tsAvi", group);
}

QWidget* TFormMain::BuildMpgPage() {
    auto* group = Group("gbMPEGSettings");
    auto* grid = new QGridLayout(group);
    Tight(grid, 4, 2);
    AddRow(grid, 0, Label("lblMpgVideo"), Combo("cbMpgVideo", false));
    // lblMpgInfo_ gets its own row spanning every column. SetDefaultParams clears it.
    lblMpgInfo_ = Label("lblMpgInfo");
    lblMpgInfo_->setStyleSheet(QStringLiteral("color: #404040;"));
    grid->addWidget(lblMpgInfo_, 1, 0, 1, 3);
    AddRow(grid, 2, Label("lblMpegVersion"), Combo("cbMpegVersion", false));
    AddRow(grid, 3, Label("lblMpgVideoBitrate"), Combo("cbMpgVideoBitrate", true),
           Label("lblMpgVideoKbps", QStringLiteral("kbit/s")));
    AddRow(grid, 4, Label("lblMpgVideoFPS"), Combo("cbMpgVideoFPS", true));
    grid->addWidget(Check("chMpgVideo2Pass"), 5, 0, 1, 3);
    grid->addWidget(Check("chMpgVideoDontCopy"), 6, 0, 1, 3);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(1, 1);
    return Page("tsMpg", group);
}

QWidget* TFormMain::BuildAudioPanel() {
    pnAudio_ = new QWidget;
    pnAudio_->setObjectName(QStringLiteral("pnAudio"));
    pnAudio_->setFixedWidth(kAudioPanelWidth);
    auto* column = new QVBoxLayout(pnAudio_);
    Tight(column, 0, 0);
    column->addWidget(HeaderLabel("lblAudioSettings"));
    auto* group = Group("gbAudioOptions");
    auto* grid = new QGridLayout(group);
    Tight(grid, 4, 2);
    QComboBox* codec = Combo("cbAudioCodec", false);
    codec->setStyleSheet(QStringLiteral("QComboBox#cbAudioCodec { background: #FCF9D1; }"));
    grid->addWidget(Label("lblAudioCodec"), 0, 0);
    grid->addWidget(codec, 0, 1, 1, 3);
    grid->addWidget(Label("lblAudioBitrate"), 1, 0);
    // Editable boxes 58 px wide whose typed text is the setting.
    grid->addWidget(Combo("cbAudioBitrate", true, 58), 1, 1);
    grid->addWidget(Label("lblAudioKbps", QStringLiteral("kbit/s")), 1, 2);
    auto* info = new QPushButton(QStringLiteral("Info"));
    info->setObjectName(QStringLiteral("btnInfoAudioBitrates"));
    info->setFixedWidth(28);
    // Rewrites and opens the bitrates file through btnInfoAudioBitratesClick.
    connect(info, &QPushButton::clicked, this, [this] { btnInfoAudioBitratesClick(); });
    grid->addWidget(info, 1, 3);
    grid->addWidget(Label("lblAudioSampling"), 2, 0);
    grid->addWidget(Combo("cbAudioSampling", true, 58), 2, 1);
    grid->addWidget(Label("lblAudioHz", QStringLiteral("Hz")), 2, 2);
    grid->addWidget(Label("lblAudioChannels"), 3, 0);
    grid->addWidget(Combo("cbAudioChannels", false), 3, 1, 1, 3);
    grid->addWidget(Label("lblAudioVolumeInfo"), 4, 0);
    // The slider runs from 0 to 300 in page steps of 10 and starts at 100. The label's "100 %"
    // matches that start until tbAudioVolumeChange replaces it via AudioVolumeLabel.
    tbAudioVolume_ = new QSlider(Qt::Horizontal);
    tbAudioVolume_->setObjectName(QStringLiteral("tbAudioVolume"));
    tbAudioVolume_->setRange(0, 300);
    tbAudioVolume_->setPageStep(10);
    tbAudioVolume_->setValue(100);
    grid->addWidget(tbAudioVolume_, 4, 1);
    lblAudioVolume_ = Label("lblAudioVolume", QStringLiteral("100 %"));
    grid->addWidget(lblAudioVolume_, 4, 2, 1, 2);
    grid->addWidget(Check("chAudioDontCopy"), 5, 0, 1, 4);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(1, 1);
    column->addWidget(group, 1);
    return pnAudio_;
}

QWidget* TFormMain::BuildAdvancedPanel() {
    pnRight_ = new QWidget;
    pnRight_->setObjectName(QStringLiteral("pnRight"));
    auto* column = new QVBoxLayout(pnRight_);
    Tight(column, 0, 0);
    column->addWidget(HeaderLabel("lblAdvancedSettings"));
    // Every advanced group sits in this scroll area. Its size hint is the contents' whole height,
    // so the bottom panel asks for enough room to show them without scrolling.
    sboxAdvanced_ = new WholeContentsScrollArea;
    sboxAdvanced_->setObjectName(QStringLiteral("sboxAdvanced"));
    sboxAdvanced_->setFrameShape(QFrame::NoFrame);
    // widgetResizable makes the contents follow the area's width. The stretch after the last group
    // keeps the groups at the top when there is spare height.
    sboxAdvanced_->setWidgetResizable(true);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("sboxAdvancedContent"));
    auto* groups = new QVBoxLayout(content);
    Tight(groups, 2, 3);

    auto* gbAudioTrackNo = Group("gbAudioTrackNo");
    auto* track = new QHBoxLayout(gbAudioTrackNo);
    Tight(track, 4, 2);
    track->addWidget(Combo("cbAudioTrackNo", false));
    groups->addWidget(gbAudioTrackNo);

    auto* gbResolution = Group("gbResolution");
    auto* res = new QGridLayout(gbResolution);
    Tight(res, 4, 2);
    res->addWidget(Combo("cbResolution", false), 0, 0, 1, 5);
    res->addWidget(Label("lblEdResWidth"), 1, 0);
    // Resolution spin boxes step by 2 from 2 to 5000, while the cropping ones below step by 8 from
    // 0 to 5000.
    res->addWidget(Spin("edResWidth", 2, 5000, 2), 1, 1);
    res->addWidget(Label("lblResX", QStringLiteral("x")), 1, 2);
    res->addWidget(Label("lblEdResHeight"), 1, 3);
    res->addWidget(Spin("edResHeight", 2, 5000, 2), 1, 4);
    res->setColumnStretch(5, 1);
    groups->addWidget(gbResolution);

    auto* gbCropping = Group("gbCropping");
    auto* crop = new QGridLayout(gbCropping);
    Tight(crop, 4, 2);
    crop->addWidget(Label("lblEdCropTop"), 0, 0);
    crop->addWidget(Spin("edCropTop", 0, 5000, 8), 0, 1);
    crop->addWidget(Label("lblEdCropBottom"), 0, 2);
    crop->addWidget(Spin("edCropBottom", 0, 5000, 8), 0, 3);
    crop->addWidget(Label("lblEdCropLeft"), 1, 0);
    crop->addWidget(Spin("edCropLeft", 0, 5000, 8), 1, 1);
    crop->addWidget(Label("lblEdCropRight"), 1, 2);
    crop->addWidget(Spin("edCropRight", 0, 5000, 8), 1, 3);
    crop->setColumnStretch(4, 1);
    groups->addWidget(gbCropping);

    auto* gbVideoTag = Group("gbVideoTag");
    auto* tag = new QHBoxLayout(gbVideoTag);
    Tight(tag, 4, 4);
    tag->addWidget(Check("chVideoFourcc"));
    tag->addWidget(Label("lblVideoFourcc", QStringLiteral("(fourcc):")));
    QComboBox* videoTag = Combo("cbVideoTag", true, 64);
    // The tag's edit accepts at most four characters.
    videoTag->lineEdit()->setMaxLength(4);
    tag->addWidget(videoTag);
    auto* fourccInfo = new QPushButton(QStringLiteral("Info"));
    fourccInfo->setObjectName(QStringLiteral("btnInfoFourcc"));
    fourccInfo->setFixedWidth(34);
    // Opens FourccReferenceUrl through OpenLink.
    connect(fourccInfo, &QPushButton::clicked, this, [this] { OpenLink(FourccReferenceUrl); });
    tag->addWidget(fourccInfo);
    tag->addStretch(1);
    groups->addWidget(gbVideoTag);

    auto* gbInterlacing = Group("gbInterlacing");
    auto* inter = new QHBoxLayout(gbInterlacing);
    Tight(inter, 4, 2);
    inter->addWidget(Combo("cbInterlacing", false));
    groups->addWidget(gbInterlacing);

    auto* gbFFmpegParams = Group("gbFFmpegParams");
    auto* params = new QGridLayout(gbFFmpegParams);
    Tight(params, 4, 2);
    auto* help = new QPushButton(QStringLiteral("INFO"));
    // The object name matches the handler that its click calls.
    help->setObjectName(QStringLiteral("SpeedButton1"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(9);
    help->setFont(arial);
    help->setFixedSize(32, 16);
    help->setFlat(true);
    connect(help, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    params->addWidget(help, 0, 1, Qt::AlignRight);
    meParams_ = new QPlainTextEdit;
    meParams_->setObjectName(QStringLiteral("meParams"));
    meParams_->setFont(FixedFont(QStringLiteral("Courier New"), 12));
    // The always-on scroll bar and the fixed 60 px height keep the group's size constant as the
    // text grows.
    meParams_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    meParams_->setFixedHeight(60);
    params->addWidget(meParams_, 1, 0, 1, 2);
    groups->addWidget(gbFFmpegParams);
    groups->addStretch(1);

    sboxAdvanced_->setWidget(content);
    column->addWidget(sboxAdvanced_, 1);
    return pnRight_;
}

} // namespace rendomat
