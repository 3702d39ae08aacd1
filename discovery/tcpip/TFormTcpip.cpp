/*
 * Builds and runs the modal TCP/IP properties dialog over a NetworkSettings backend. The
 * constructor lays out fixed-geometry controls and shows the NT or the 9x panel. The first showing
 * loads fonts and grows the dialog, and every showing that is not spontaneous reloads the adapter
 * list and the first adapter's settings. Keys in the dialog's controls go through eventFilter,
 * which gives Escape, Enter and Alt letters to FormKeyDown and the remaining keys of address
 * fields to MemoKeyPress. OK validates and applies the fields, restarts the adapter when an
 * address changed, and offers a computer restart if the backend allows one.
 */
#include "discovery/tcpip/TFormTcpip.h"

#include "discovery/resources/Pictures.h"
#include "discovery/tcpip/AddressFrame.h"
#include "discovery/tcpip/FieldRules.h"
#include "discovery/tcpip/NetworkSettings.h"
#include "discovery/tcpip/ValidateSettings.h"
#include "discovery/tcpip/WindowsRestart.h"
#include "platform/ui/FontWithSubstitutes.h"
#include "platform/ui/GrowWithFont.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/PlainCaption.h"
#include "platform/ui/ShownControlsAccessible.h"
#include "platform/ui/Ui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace kavex::discovery {

namespace {

constexpr int kClientWidth = 390;
constexpr int kClientHeight = 380;
// The window frame the designed heights include, below the client area.
constexpr int kBottomMargin = 9;
constexpr int kPictureSize = 32;

// Inside every group the captions start at one column and the values at
// another, wide enough for the longest caption in any of the fonts below.
constexpr int kCaptionColumn = 12;
constexpr int kCaptionWidth = 158;
constexpr int kValueColumn = 172;
constexpr int kValueRight = 362;

// Where each address's frame lies, in its parent, and which parent. The
// panels span their group, so every address starts at the value column.
struct AddressPlace
{
    int parent;  // 0 GroupBox1, 1 GroupBox3, 2 Panel1, 3 Panel2
    int top;
};
// Address n owns Memo fields 4n to 4n+3. The tops match the captions createControls places on the
// same lines.
constexpr AddressPlace kAddressPlaces[6] = {{0, 18}, {0, 42}, {1, 18}, {2, 26}, {3, 2}, {3, 26}};

QFont designFont(const QString& family, int pointSize, QFont::Weight weight = QFont::Normal)
{
    QFont font = ui::fontWithSubstitutes(family);
    font.setPointSize(pointSize);
    font.setWeight(weight);
    return font;
}

}  // namespace

TFormTcpip::TFormTcpip(const TcpipServices& services, QWidget* parent)
    : QDialog(parent), services_(services)
{
    setObjectName(QStringLiteral("FormTcpip"));
    setWindowTitle(tr("TCP/IP Properties"));
    setModal(true);
    // The controls must exist before FormCreate, which reads the platform and switches the panels.
    createControls();
    FormCreate();
}

QLineEdit* TFormTcpip::createEdit(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    // Every edit reports its keys and focus changes to eventFilter.
    edit->installEventFilter(this);
    return edit;
}

AddressFrame* TFormTcpip::createAddress(QWidget* parent, int address, int top)
{
    auto* frame = new AddressFrame(parent);
    frame->setObjectName(QStringLiteral("StaticText%1").arg(address + 1));
    // 141 pixels wide: the last field ends at 1 + 36*3 + 31 = 140, plus one pixel of border.
    frame->setGeometry(kValueColumn, top, 141, 19);
    StaticText[address] = frame;

    // The frame behind the fields shows the colour and the dots.
    QPalette transparent = frame->palette();
    transparent.setColor(QPalette::All, QPalette::Base, Qt::transparent);
    for (int i = 0; i < 4; ++i) {
        const int field = address * 4 + i;
        // Part i sits at x = 1 + 36i, which leaves 5 pixels between parts for the frame's dots.
        QLineEdit* memo = createEdit(frame, "", QRect(1 + 36 * i, 1, 31, 17));
        memo->setObjectName(QStringLiteral("Memo%1").arg(field + 1));
        memo->setFrame(false);
        // Three characters hold any part; the range of each field is checked in MemoChange.
        memo->setMaxLength(3);
        memo->setAlignment(Qt::AlignCenter);
        memo->setPalette(transparent);
        memo->setTextMargins(0, 0, 0, 0);
        memo->setContextMenuPolicy(Qt::NoContextMenu);
        // field is captured by value, so each lambda reports its own index.
        connect(memo, &QLineEdit::textChanged, this, [this, field] { MemoChange(field); });
        Memo[field] = memo;
    }
    return frame;
}

void TFormTcpip::createControls()
{
    // The height set here is replaced in FormActivate, which ends the dialog below whichever OK
    // button is shown.
    setFixedSize(kClientWidth, kClientHeight);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, kPictureSize, kPictureSize);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::markDecorative(*Image1);
    // Shown from the start: language files tell a picture from a caption by it.
    showPicture();

    auto label = [](QWidget* parent, const char* name, const char* text, const QRect& geometry) {
        auto* created = new QLabel(tr(text), parent);
        created->setObjectName(QString::fromLatin1(name));
        created->setGeometry(geometry);
        return created;
    };
    Label1 = label(this, "Label1",
                   "Your PC and the selected device are on different subnet. To configure to the selected device, you "
                   "need to change the IP address of your PC to be on the same subnet as the device. ",
                   QRect(48, 6, 334, 48));
    Label1->setWordWrap(true);
    Label8 = label(this, "Label8", "&Adapter:", QRect(8, 59, 60, 16));
    cbDevice = new QComboBox(this);
    cbDevice->setObjectName(QStringLiteral("cbDevice"));
    cbDevice->setGeometry(72, 56, 310, 22);
    cbDevice->installEventFilter(this);
    Label8->setBuddy(cbDevice);
    // activated fires only on the user's choice, not on setCurrentIndex, so FormActivate calls
    // cbDeviceChange itself.
    connect(cbDevice, &QComboBox::activated, this, [this] { cbDeviceChange(); });

    bbtnOK1 = new QPushButton(tr("&OK"), this);
    bbtnOK1->setObjectName(QStringLiteral("bbtnOK1"));
    // bbtnOK1 lies over the adapter row and is shown only when there is no adapter; it closes the
    // dialog like Cancel.
    bbtnOK1->setGeometry(158, 58, 75, 25);
    bbtnOK1->installEventFilter(this);
    connect(bbtnOK1, &QPushButton::clicked, this, &QDialog::reject);

    CheckBoxDhcp = new QCheckBox(tr("Use &DHCP"), this);
    CheckBoxDhcp->setObjectName(QStringLiteral("CheckBoxDhcp"));
    CheckBoxDhcp->setGeometry(8, 82, 200, 18);
    CheckBoxDhcp->installEventFilter(this);
    // toggled also fires when showFields sets the box from loaded settings, so the address fields
    // follow loaded values too.
    connect(CheckBoxDhcp, &QCheckBox::toggled, this, [this] { CheckBoxDhcpClick(); });

    GroupBox1 = new QGroupBox(tr(" IP Address "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 100, 374, 66);
    // A caption sits 2 pixels below the top of the value on its line.
    const auto caption = [](int valueTop) { return QRect(kCaptionColumn, valueTop + 2, kCaptionWidth, 16); };
    Label2 = label(GroupBox1, "Label2", "&IP Address:", caption(kAddressPlaces[0].top));
    Label5 = label(GroupBox1, "Label5", "S&ubnet Mask:", caption(kAddressPlaces[1].top));

    GroupBox3 = new QGroupBox(tr(" Gateway"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(8, 170, 374, 42);
    Label3 = label(GroupBox3, "Label3", "Default &Gateway:", caption(kAddressPlaces[2].top));

    CheckBoxDns = new QCheckBox(tr("&Enable DNS"), this);
    CheckBoxDns->setObjectName(QStringLiteral("CheckBoxDns"));
    CheckBoxDns->setGeometry(8, 214, 200, 18);
    // The box starts checked, so the DNS controls start in the state that matches it.
    CheckBoxDns->setChecked(true);
    CheckBoxDns->installEventFilter(this);
    connect(CheckBoxDns, &QCheckBox::toggled, this, [this] { CheckBoxDnsClick(); });

    GroupBox2 = new QGroupBox(tr(" DNS "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(8, 232, 374, 106);
    Panel1 = new QWidget(GroupBox2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 16, 374, 48);
    Panel2 = new QWidget(GroupBox2);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // Panel2 takes Panel1's place; FormCreate shows only one of them, chosen by platform.
    Panel2->setGeometry(Panel1->geometry());

    QLabel* Label4 = label(Panel1, "Label4", "Hos&t:", QRect(kCaptionColumn, 4, 34, 16));
    edtHost = createEdit(Panel1, "edtHost", QRect(48, 2, 116, 21));
    QLabel* Label6 = label(Panel1, "Label6", "Do&main:", QRect(kValueColumn, 4, 48, 16));
    edtDomain = createEdit(Panel1, "edtDomain", QRect(222, 2, kValueRight - 222, 21));
    Label16 = label(Panel1, "Label16", "DN&S Server Search Order:", caption(kAddressPlaces[3].top));
    Label11 = label(Panel2, "Label11", "&Preferred DNS Server:", caption(kAddressPlaces[4].top));
    Label9 = label(Panel2, "Label9", "A&lternate DNS Server:", caption(kAddressPlaces[5].top));
    // caption(66) lines the caption up with edtSL, which is placed at top 66 below.
    QLabel* Label7 = label(GroupBox2, "Label7", "Domain Su&ffix Search Order:", caption(66));
    Label4->setBuddy(edtHost);
    Label6->setBuddy(edtDomain);

    QWidget* const parents[4] = {GroupBox1, GroupBox3, Panel1, Panel2};
    for (int address = 0; address < 6; ++address)
        createAddress(parents[kAddressPlaces[address].parent], address, kAddressPlaces[address].top);
    Label2->setBuddy(Memo[kIpAddressField]);
    Label5->setBuddy(Memo[kSubnetMaskField]);
    Label3->setBuddy(Memo[kGatewayField]);
    Label16->setBuddy(Memo[kDnsServerField]);
    Label11->setBuddy(Memo[kPreferredDnsField]);
    Label9->setBuddy(Memo[kAlternateDnsField]);

    edtSL = createEdit(GroupBox2, "edtSL", QRect(kValueColumn, 66, kValueRight - kValueColumn, 21));
    Label55 = label(GroupBox2, "Label55", "Use comma(,) to separate entries.",
                    QRect(kValueColumn, 88, kValueRight - kValueColumn, 16));
    Label7->setBuddy(edtSL);

    bbtnOK = new QPushButton(tr("&OK"), this);
    bbtnOK->setObjectName(QStringLiteral("bbtnOK"));
    bbtnOK->setGeometry(222, 346, 75, 25);
    bbtnOK->setDefault(true);
    bbtnOK->installEventFilter(this);
    connect(bbtnOK, &QPushButton::clicked, this, [this] { bbtnOKClick(); });
    bbtnCancel = new QPushButton(tr("&Cancel"), this);
    bbtnCancel->setObjectName(QStringLiteral("bbtnCancel"));
    bbtnCancel->setGeometry(307, 346, 75, 25);
    bbtnCancel->installEventFilter(this);
    connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Top level: OK, Cancel, adapter, DHCP, the groups in order; bbtnOK1 last.
    QList<QWidget*> order{bbtnOK, bbtnCancel, cbDevice, CheckBoxDhcp};
    // Fields 0 to 11 are the IP address, mask and gateway. The DNS fields come after the host and
    // domain edits.
    for (int field = 0; field < 12; ++field)
        order << Memo[field];
    order << CheckBoxDns << edtHost << edtDomain;
    for (int field = 12; field < kFieldCount; ++field)
        order << Memo[field];
    order << edtSL << bbtnOK1;
    // Each call chains one widget after the one before it.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TFormTcpip::FormCreate()
{
    // The class is read once; the layout chosen from it stays for the dialog's life.
    PlatformClass_ = services_.settings.platformClass();
    // All addresses start enabled; the DHCP and DNS boxes later disable some of them.
    for (int address = 0; address < 6; ++address)
        switchAddress(address, true);
    // Every 9x-style class edits host, domain and one server, so that is what it shows.
    const bool ntStyle = isNtStyle(PlatformClass_);
    Panel1->setVisible(!ntStyle);
    CheckBoxDns->setVisible(!ntStyle);
    Panel2->setVisible(ntStyle);
}

// Loading a font costs about as much as making the whole dialog, and most runs
// never open it: the designed fonts, the growth a larger font asks for and
// the adapter list's popup (made when first asked for) wait for the first
// opening.
void TFormTcpip::prepareFirstOpening()
{
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    const QFont fieldFont = designFont(QStringLiteral("MS Sans Serif"), 10, QFont::Bold);
    for (QLineEdit* memo : Memo)
        memo->setFont(fieldFont);
    const QFont dotFont = designFont(QStringLiteral("Arial"), 8, QFont::Bold);
    for (QLabel* frame : StaticText)
        frame->setFont(dotFont);
    // growth_ is the factor the layout grew by; showPicture and the bottom margin in FormActivate
    // scale by it.
    growth_ = ui::growWithFont(*this);
    cbDevice->view()->setAccessibleName(QStringLiteral("Adapters"));
    preparedForOpening_ = true;
}

void TFormTcpip::showEvent(QShowEvent* event)
{
    // Before the base class centres the dialog, which needs its final size.
    if (!preparedForOpening_)
        prepareFirstOpening();
    QDialog::showEvent(event);
    // Restoring the minimised dialog shows it once more (a spontaneous show):
    // what the user typed stays. Each opening loads the settings anew.
    if (event->spontaneous())
        return;
    // Reset on each opening, so the flag reports only a restart made during this opening.
    adapterRestarted_ = false;
    FormShow();
    FormActivate();
}

void TFormTcpip::FormShow()
{
    // Scaling for the screen keeps the logical resolution at 96 and moves the
    // rest into the pixel ratio; the product is the resolution the user set.
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    // For example, 96 logical dpi at a pixel ratio of 1.25 gives 120, a large setting, and ten
    // blanks instead of eleven keep the dots in the gaps.
    const bool large = shown && shown->logicalDotsPerInch() * shown->devicePixelRatio() >= 120;
    const QString blanks(large ? 10 : 11, u' ');
    // Three dots, each after a run of blanks, fall into the gaps between a frame's four fields.
    const QString dots = blanks + u'.' + blanks + u'.' + blanks + u'.';
    for (QLabel* frame : StaticText)
        frame->setText(dots);
    showPicture();
    nameAddresses();
}

void TFormTcpip::showPicture()
{
    // Drawn for the screen the dialog opens on, and for a grown dialog.
    Image1->setPixmap(loadPicture(Picture::ComputerNetwork)
                          .pixmap(QSize(kPictureSize, kPictureSize) * growth_, devicePixelRatioF()));
}

void TFormTcpip::nameAddresses()
{
    // Named after their labels, which a language file may have translated.
    // The frame reads as its address rather than as its blanks and dots.
    const QLabel* const labels[6] = {Label2, Label5, Label3, Label16, Label11, Label9};
    for (int address = 0; address < 6; ++address) {
        // For example, "&IP Address:" becomes "IP Address", and its fields then read "IP Address,
        // part 1 of 4".
        QString name = ui::withoutMnemonics(labels[address]->text()).trimmed();
        if (name.endsWith(u':'))
            name.chop(1);
        StaticText[address]->setAccessibleName(name);
        for (int i = 0; i < 4; ++i) {
            const int field = address * 4 + i;
            // The description gives each field its own range from rangeOf, as the range check uses
            // it.
            const FieldRange range = rangeOf(field);
            Memo[field]->setAccessibleName(QStringLiteral("%1, part %2 of 4").arg(name).arg(i + 1));
            Memo[field]->setAccessibleDescription(
                QStringLiteral("A number from %1 to %2").arg(range.lowest).arg(range.highest));
        }
    }
    edtSL->setAccessibleDescription(Label55->text());
}

void TFormTcpip::FormActivate()
{
    const bool ntStyle = isNtStyle(PlatformClass_);
    AdapterTable_ = services_.settings.adapters();
    // clear and addItem do not emit activated, so nothing loads until cbDeviceChange is called
    // below.
    cbDevice->clear();
    for (const AdapterSlot& adapter : AdapterTable_)
        cbDevice->addItem(adapter.description);

    const bool none = AdapterTable_.empty();
    bbtnOK1->setVisible(none);
    for (QWidget* shown : {static_cast<QWidget*>(Label8), static_cast<QWidget*>(cbDevice),
                           static_cast<QWidget*>(CheckBoxDhcp), static_cast<QWidget*>(GroupBox1)})
        shown->setVisible(!none);
    // Without an adapter only the explanation and a closing OK remain.
    for (QWidget* rest : {static_cast<QWidget*>(GroupBox2), static_cast<QWidget*>(GroupBox3),
                          static_cast<QWidget*>(bbtnOK), static_cast<QWidget*>(bbtnCancel)})
        rest->setVisible(!none);
    CheckBoxDns->setVisible(!none && !ntStyle);
    const QPushButton* bottom = none ? bbtnOK1 : bbtnOK;
    // The height ends a scaled margin below the visible OK. For example, bbtnOK at 346 with height
    // 25 has bottom 370; 370 + 1 + 9 at growth 1 gives 380, the designed height.
    setFixedSize(width(), bottom->geometry().bottom() + 1 + static_cast<int>(std::lround(kBottomMargin * growth_)));
    if (none) {
        bbtnOK1->setFocus();
        return;
    }
    cbDevice->setCurrentIndex(0);
    cbDeviceChange();
    // On the 9x layout the DNS settings belong to the PC, so they are read once, over the first
    // adapter's fields.
    if (!ntStyle) {
        TcpipFields fields = fieldsFromControls();
        services_.settings.readPcDns(fields);
        showFields(fields);
    }
}

void TFormTcpip::cbDeviceChange()
{
    const int line = cbDevice->currentIndex();
    if (line < 0 || line >= static_cast<int>(AdapterTable_.size()))
        return;
    // Only the twelve address fields are cleared, since readAdapter leaves unreadable values as
    // they are; the DNS fields keep theirs.
    for (int field = 0; field < 12; ++field)
        setMemo(field, {});
    // Starting from what the controls show keeps on screen anything the backend cannot read.
    TcpipFields fields = fieldsFromControls();
    services_.settings.readAdapter(AdapterTable_[line], fields);
    showFields(fields);
}

TcpipFields TFormTcpip::fieldsFromControls() const
{
    TcpipFields fields;
    for (int field = 0; field < kFieldCount; ++field)
        fields.memo[field] = Memo[field]->text();
    fields.dhcp = CheckBoxDhcp->isChecked();
    fields.dns = CheckBoxDns->isChecked();
    fields.host = edtHost->text();
    fields.domain = edtDomain->text();
    fields.searchList = edtSL->text();
    return fields;
}

void TFormTcpip::showFields(const TcpipFields& fields)
{
    CheckBoxDhcp->setChecked(fields.dhcp);
    CheckBoxDns->setChecked(fields.dns);
    edtHost->setText(fields.host);
    edtDomain->setText(fields.domain);
    edtSL->setText(fields.searchList);
    for (int field = 0; field < kFieldCount; ++field)
        setMemo(field, fields.memo[field]);
}

void TFormTcpip::setMemo(int field, const QString& text)
{
    // An unchanged field is left alone, so it sends no textChanged to MemoChange.
    if (Memo[field]->text() != text)
        Memo[field]->setText(text);
}

void TFormTcpip::switchControl(QWidget* control, bool on)
{
    control->setEnabled(on);
    QPalette palette = control->palette();
    // An enabled control takes the application's Base colour and a disabled one its Button colour,
    // which greys the address frames.
    const QColor colour = QApplication::palette().color(on ? QPalette::Base : QPalette::Button);
    palette.setColor(QPalette::All, QPalette::Base, colour);
    control->setPalette(palette);
}

void TFormTcpip::switchAddress(int address, bool on)
{
    // The fields are transparent: their frame carries the colour.
    switchControl(StaticText[address], on);
    for (int i = 0; i < 4; ++i)
        Memo[address * 4 + i]->setEnabled(on);
}

void TFormTcpip::CheckBoxDhcpClick()
{
    // A checked DHCP box disables the IP address and mask, addresses 0 and 1.
    const bool on = !CheckBoxDhcp->isChecked();
    for (int address = 0; address < 2; ++address)
        switchAddress(address, on);
    Label2->setEnabled(on);
    Label5->setEnabled(on);
}

void TFormTcpip::CheckBoxDnsClick()
{
    const bool on = CheckBoxDns->isChecked();
    for (QLineEdit* edit : {edtHost, edtDomain, edtSL})
        switchControl(edit, on);
    // kDnsServerField / 4 is the address that the DNS server fields form.
    switchAddress(kDnsServerField / 4, on);
}

bool TFormTcpip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // The dialog's own Alt letters go to FormKeyDown, not to the label buddies.
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver the key as a KeyPress, which then reaches
        // FormKeyDown instead of firing a label buddy's shortcut.
        if (key->modifiers() & Qt::AltModifier && altTarget(key->key())) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Dialog-wide keys come first; only keys FormKeyDown leaves reach an address field's
        // filter.
        if (FormKeyDown(key))
            return true;
        for (int field = 0; field < kFieldCount; ++field)
            if (watched == Memo[field])
                return MemoKeyPress(field, key);
    }
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving the dialog for a message box or another window is no exit from the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            for (int field = 0; field < kFieldCount; ++field)
                if (watched == Memo[field])
                    MemoExit(field);
    }
    return QDialog::eventFilter(watched, event);
}

bool TFormTcpip::FormKeyDown(QKeyEvent* key)
{
    if (key->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Without an adapter, Enter closes the dialog as the lone OK does; otherwise it acts as
        // OK.
        if (bbtnOK1->isVisible())
            reject();
        else
            bbtnOKClick();
        return true;
    }
    if (!(key->modifiers() & Qt::AltModifier))
        return false;
    const std::optional<QWidget*> target = altTarget(key->key());
    // A letter not in the table goes on as an ordinary key.
    if (!target)
        return false;
    // A letter whose control is hidden (nullptr) or disabled is still consumed, so it types
    // nothing.
    if (*target && (*target)->isEnabled())
        focusAndSelect(*target);
    return true;
}

std::optional<QWidget*> TFormTcpip::altTarget(int key) const
{
    switch (key) {
    case Qt::Key_A: return cbDevice;
    case Qt::Key_I: return Memo[kIpAddressField];
    case Qt::Key_U: return Memo[kSubnetMaskField];
    case Qt::Key_G: return Memo[kGatewayField];
    // Letters of the hidden panel give nullptr: they are claimed but lead nowhere.
    case Qt::Key_T: return Panel1->isVisible() ? edtHost : nullptr;
    case Qt::Key_M: return Panel1->isVisible() ? edtDomain : nullptr;
    case Qt::Key_S: return Panel1->isVisible() ? Memo[kDnsServerField] : nullptr;
    case Qt::Key_F: return edtSL;
    case Qt::Key_P: return Panel2->isVisible() ? Memo[kPreferredDnsField] : nullptr;
    case Qt::Key_L: return Panel2->isVisible() ? Memo[kAlternateDnsField] : nullptr;
    default: return std::nullopt;
    }
}

bool TFormTcpip::MemoKeyPress(int field, QKeyEvent* key)
{
    // Keys, not characters: Tab and Shift+Tab move on and Delete deletes,
    // whatever the field holds.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete)
        return false;
    // A key typed with Alt held is a command that none of the dialog's
    // letters took: it types nothing.
    if (key->modifiers() & Qt::AltModifier)
        return true;
    QChar typed;
    if (key->key() == Qt::Key_Backspace)
        typed = kBackspace;
    else if (key->text().size() == 1)
        typed = key->text().front();
    else
        return false;  // cursor and editing keys keep their ordinary meaning

    QLineEdit* memo = Memo[field];
    const QString before = memo->text();
    const int selectionStart = memo->selectionStart();
    const int selectionLength = static_cast<int>(memo->selectedText().size());
    // filterKey decides from the field, the character, the current length and the selected length
    // whether the character is taken and whether the focus moves on.
    const KeyDecision decision = filterKey(field, typed, static_cast<int>(before.size()), selectionLength);
    if (decision.advance) {
        // Leaving the first part of the IP address while the mask is empty fills the mask from
        // defaultMask of that part's new value.
        if (field == kIpAddressField && fieldsFromControls().isEmpty(kSubnetMaskField))
            if (const auto mask = defaultMask(advancingValue(before, typed)))
                for (int i = 0; i < 4; ++i)
                    setMemo(kSubnetMaskField + i, (*mask)[i]);
        // field + 1 of an address's fourth part is the first part of the next address.
        advanceFrom(field);
    }
    // The character reaches the field being left after the focus moved on,
    // so its range check may still bring the focus back.
    if (decision.accept) {
        // Losing the focus cleared the field's selection: a digit typed over
        // a selected one still replaces it.
        if (selectionLength > 0)
            memo->setSelection(selectionStart, selectionLength);
        if (typed == kBackspace)
            memo->backspace();
        else
            memo->insert(QString(typed));
    }
    // Every character key is consumed here, taken or refused, so the line edit never inserts one
    // on its own.
    return true;
}

void TFormTcpip::advanceFrom(int field)
{
    focusAndSelect(Memo[field + 1]);
}

void TFormTcpip::focusAndSelect(QWidget* target)
{
    target->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->selectAll();
}

void TFormTcpip::MemoChange(int field)
{
    // checkRange gives a correction only for an out-of-range value; the field then gets the
    // corrected text and keeps the focus.
    const auto correction = checkRange(field, Memo[field]->text());
    if (!correction)
        return;
    warn(correction->message);
    // Setting the text fires textChanged, so MemoChange runs again on the corrected text.
    Memo[field]->setText(correction->text);
    focusAndSelect(Memo[field]);
}

void TFormTcpip::MemoExit(int field)
{
    if (holdsOnlyDigits(Memo[field]->text()))
        return;
    warn(tr(kInvalidCharactersMessage));
    // The focus returns to the field, which keeps its text until the user changes it.
    focusAndSelect(Memo[field]);
}

void TFormTcpip::warn(const QString& text)
{
    services_.ui.messageBox(this, text, QString(), ui::MB_OK | ui::MB_ICONWARNING);
}

void TFormTcpip::bbtnOKClick()
{
    TcpipFields fields = fieldsFromControls();
    const bool ntStyle = isNtStyle(PlatformClass_);
    const auto failure = ValidateSettings(fields, ntStyle);
    // Whatever ValidateSettings changed in the fields is shown before any message, so the user
    // sees what was checked.
    for (int field = 0; field < kFieldCount; ++field)
        setMemo(field, fields.memo[field]);
    if (failure) {
        warn(failure->message);
        if (failure->focus == ValidationFailure::Focus::Host) {
            edtHost->setFocus(Qt::OtherFocusReason);
        } else if (failure->focus == ValidationFailure::Focus::Field) {
            Memo[failure->field]->setFocus(Qt::OtherFocusReason);
            if (failure->selectText)
                Memo[failure->field]->selectAll();
        }
        return;
    }
    const int line = cbDevice->currentIndex();
    // With no adapter selected there is nothing to apply, and the dialog closes as if cancelled.
    if (line < 0 || line >= static_cast<int>(AdapterTable_.size())) {
        reject();
        return;
    }
    const ApplyResult result = services_.settings.apply(fields, AdapterTable_[line]);
    // Warnings come first; a failure after them keeps the dialog open for another try.
    for (const QString& warning : result.warnings)
        services_.ui.messageBox(this, warning, tr("Warning"), ui::MB_OK | ui::MB_ICONWARNING);
    if (result.failure) {
        services_.ui.messageBox(this, *result.failure, QString(), ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    bool settingsChanged = result.SettingsChanged;
    if (settingsChanged) {
        RestartResult restarted;
        {
            // The hourglass lasts only for the restart call and ends before any message box.
            const ui::HourglassCursor hourglass(services_.ui);
            restarted = services_.settings.restartAdapter(AdapterTable_[line], result);
        }
        if (restarted.inEffect) {
            // Settings already in effect need no computer restart.
            settingsChanged = false;
            adapterRestarted_ = true;
            emit AdapterRestarted();
        } else if (restarted.failure) {
            services_.ui.messageBox(this, *restarted.failure, QString(), ui::MB_OK | ui::MB_ICONERROR);
        }
    }
    // A change the adapter restart did not put in effect, whether it failed or not, leads to the
    // restart question when the backend offers one.
    if (settingsChanged && services_.settings.offersComputerRestart())
        RebootWindows();
    // The dialog closes as accepted even after a failed restart, since the settings were already
    // written.
    accept();
}

void TFormTcpip::RebootWindows()
{
    if (services_.ui.messageBox(this, tr(kRestartQuestion), tr("Information"), ui::MB_YESNO | ui::MB_ICONQUESTION)
        != ui::IDYES)
        return;
    // Each call that restartComputer reports as failed is shown in its own message box with only
    // OK.
    services_.settings.restartComputer([this](const QString& failedCall) {
        services_.ui.messageBox(this, failedCall, QString(), ui::MB_OK);
    });
}

}  // namespace kavex::discovery
