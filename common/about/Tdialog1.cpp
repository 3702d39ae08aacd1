#include "common/about/Tdialog1.h"

#include "common/about/AppVersion.h"
#include "common/about/IconLink.h"
#include "common/suite/SuiteKey.h"
#include "platform/registry/Store.h"
#include "platform/shell/Shell.h"
#include "platform/ui/ShownControlsAccessible.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextDocument>

#include <string>

namespace kavex::about {

namespace {

// Every control geometry below is laid out in this pixel space; the bevel's right edge ends up at
// x 270.
constexpr QSize kClientSize(282, 163);
constexpr int kIconSize = 32;

// A brand address the maker leaves empty or sets to "0" switches the link off.
bool isLinkAddress(const QString& address)
{
    // Trimming first means "   " and " 0 " also switch the link off.
    const QString trimmed = address.trimmed();
    return !trimmed.isEmpty() && trimmed != QLatin1String("0");
}

// The address is stored without its scheme. One that carries a web scheme
// already opens as it is; anything else is taken for a host name, so a stored
// "file:" or other scheme never reaches the desktop as such.
QString webAddressOf(const QString& address)
{
    static const QRegularExpression webScheme(QStringLiteral("^https?://"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = address.trimmed();
    if (webScheme.match(trimmed).hasMatch())
        return trimmed;
    return QStringLiteral("http://") + trimmed;
}

// Tool tips render text that looks like markup as rich text; the hint holds
// registry data, so such text is escaped to show as typed.
QString plainToolTip(const QString& text)
{
    // Plain hints pass unchanged. A hint such as "Click to go to <b>brand</b>.example" is escaped
    // and wrapped in <qt>, so the entities render back as the typed angle brackets.
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}

QLabel* plainLabel(QWidget* parent, const char* objectName, const QString& text, const QFont& font,
                   const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    // Plain text keeps markup in registry-supplied text from being rendered.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    label->setGeometry(geometry);
    return label;
}

}  // namespace

// CustomizeWindowHint switches off the default decorations, so only the title, system menu and
// close button are shown.
Tdialog1::Tdialog1(const AboutDesign& design, registry::Store& registry, shell::Shell& shell, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      shell_(shell),
      placement_(design.placement)
{
    setObjectName(QStringLiteral("dialog1"));
    setWindowTitle(design.caption);
    setFont(design.dialogFont);
    setFixedSize(kClientSize);
    // FormCreate writes into Label2 and Image1, so the controls must exist before it runs.
    createControls(design);
    FormCreate(registry);
}

void Tdialog1::createControls(const AboutDesign& design)
{
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(12, 12, 259, 109);
    ui::markDecorative(*Bevel1);

    Image1 = new IconLink(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(24, 21, kIconSize, kIconSize);
    // The pixmap is taken at the widget's device pixel ratio so it stays sharp on scaled screens.
    // An empty programIcon gives a null pixmap, and the icon area stays blank.
    Image1->setPixmap(design.programIcon.pixmap(QSize(kIconSize, kIconSize), devicePixelRatio()));
    connect(Image1, &IconLink::followed, this, &Tdialog1::Image1Click);

    // Label1 and LabAppVer reach to the bevel's edge, so that a longer
    // translated text stays whole.
    const int bevelRight = Bevel1->geometry().right();
    Label1 = plainLabel(this, "Label1", design.title, design.titleFont, QRect(74, 26, bevelRight - 74, 20));
    QPalette titlePalette = Label1->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::blue);
    Label1->setPalette(titlePalette);

    Label2 = plainLabel(this, "Label2", QString::fromLatin1(kMakerCopyright), design.copyrightFont,
                        design.copyrightGeometry);
    Label2->setWordWrap(true);

    const QPoint version = design.versionPosition;
    LabAppVer = plainLabel(this, "LabAppVer", formatAppVersion({1, 0, 0, 0}), design.versionFont,
                           QRect(version, QPoint(bevelRight - 1, version.y() + 15)));

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(103, 130, 75, 25);
    // As the default button, OK takes Enter anywhere in the box, and the initial focus puts the
    // keyboard on it.
    btnOK->setDefault(true);
    btnOK->setFocus();
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // Tab reaches the icon only when FormCreate gives it StrongFocus; otherwise focus stays on OK.
    setTabOrder(btnOK, Image1);
}

void Tdialog1::FormCreate(registry::Store& registry)
{
    // This address is kept when the key cannot be opened or when BrandUrl cannot be read as a
    // string, for example when it is stored as a DWORD.
    QString brandAddress = QString::fromLatin1(kMakerAddress);
    registry::Key key;
    if (registry.openKey(registry::RootKey::LocalMachine, suite::kSuiteKey, registry::Access::Read, key) ==
        win32::ERROR_SUCCESS) {
        std::string value;
        if (key.queryString(suite::kCopyright, value) == win32::ERROR_SUCCESS)
            Label2->setText(QString::fromStdString(value));
        if (key.queryString(suite::kBrandUrl, value) == win32::ERROR_SUCCESS)
            brandAddress = QString::fromStdString(value);
    }

    if (isLinkAddress(brandAddress)) {
        linkTarget_ = webAddressOf(brandAddress);
        // The hint shows the address as stored, without the scheme that webAddressOf may add.
        const QString hint = QStringLiteral("Click to go to ") + brandAddress;
        Image1->setToolTip(plainToolTip(hint));
        Image1->setCursor(Qt::PointingHandCursor);
        Image1->setFocusPolicy(Qt::StrongFocus);
        Image1->setAccessibleName(hint);
        Image1->setAccessibleDescription(QStringLiteral("Opens the web site in the browser"));
    } else {
        // An icon that leads nowhere only decorates.
        ui::markDecorative(*Image1);
    }
}

void Tdialog1::setAppVersion(const QString& text)
{
    LabAppVer->setText(text);
}

QString Tdialog1::linkTarget() const
{
    return linkTarget_;
}

void Tdialog1::Image1Click()
{
    // IconLink emits followed even when the icon is no link, so this check is what keeps a click
    // on a decorative icon from opening anything.
    if (!linkTarget_.isEmpty())
        shell_.open(linkTarget_);
}

bool Tdialog1::event(QEvent* event)
{
    // A click anywhere outside the box closes it.
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        close();
    return QDialog::event(event);
}

void Tdialog1::showEvent(QShowEvent* event)
{
    // The parent's top-level window, or none when the box has no parent.
    const QWidget* mainWindow = parentWidget() ? parentWidget()->window() : nullptr;
    QRect anchor;
    if (placement_ == AboutPlacement::MainWindowCentre && mainWindow)
        anchor = mainWindow->frameGeometry();
    else if (const QScreen* shown = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen())
        anchor = shown->availableGeometry();
    QRect frame = frameGeometry();
    // move() places a top-level window by its frame. Centring the frame therefore centres the
    // whole decorated box; for example, a 300x200 frame on an anchor centred at (640, 400) lands
    // at about (490, 300).
    frame.moveCenter(anchor.center());
    move(frame.topLeft());
    QDialog::showEvent(event);
}

}  // namespace kavex::about
