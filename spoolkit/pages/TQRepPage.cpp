/*
 * Lays out and prints the wizard's test page, a hidden widget whose five labels carry the values
 * the page shows. Print picks the destination: a named queue taken as one copy, or whatever the
 * device's dialog returns. A file destination gets the page rendered straight into it; a queue is
 * first checked through the spooler, then gets a PDF rendered into a temporary folder and handed
 * to the device. render sets up an A4 PDF writer and calls paint, which drives PageWriter, a
 * top-down cursor that every drawing call moves further down the page.
 */
#include "spoolkit/pages/TQRepPage.h"

#include "platform/spooler/Spooler.h"
#include "platform/spooler/SpoolerListing.h"
#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/pages/SystemTestPageDevice.h"
#include "spoolkit/pages/WizardPictures.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace kavex::spoolkit {
namespace {

// As a printer's high resolution: the page's pictures stay sharp.
constexpr int kDotsPerInch = 1200;

// The page's serif; fontconfig gives the closest installed one where it is missing.
QFont reportFont(int points, bool bold)
{
    // The point size becomes dots through the painter's device resolution; the serif hint steers
    // the font match toward a serif when the named family is absent.
    QFont font(QStringLiteral("Times New Roman"), points, bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::Serif);
    return font;
}

QLabel* makeField(QWidget& page, const char* name)
{
    // Parented to the page, so Qt deletes the label with it; the object name lets findChild reach
    // it, and plain text keeps a filled value from being read as markup.
    auto* field = new QLabel(&page);
    field->setObjectName(QLatin1String(name));
    field->setTextFormat(Qt::PlainText);
    return field;
}

// Lays out the page from the top, in the painter's device units.
class PageWriter
{
public:
    // On the 1200 dpi PDF writer, m_dotsPerPoint is 1200 / 72 ≈ 16.67, and m_width is the A4 width
    // inside the margins, in dots.
    explicit PageWriter(QPainter& painter)
        : m_painter(painter)
        , m_width(painter.device()->width())
        , m_dotsPerPoint(painter.device()->logicalDpiY() / 72.0)
    {
    }

    // For example, points(64) at 1200 dpi is about 1067 dots.
    double points(double value) const { return value * m_dotsPerPoint; }

    // Draws a band 64 pt high across the full width, with a 52 pt picture 8 pt from the left edge
    // and (64 - 52) / 2 = 6 pt below the band's top. A rule runs through the band's middle from 72
    // pt to 12 pt short of the right edge. The cursor then moves below the band plus a 24 pt gap.
    void banner()
    {
        const double height = points(64);
        const QRectF band(0, m_top, m_width, height);
        // save and restore keep the banner's pen and brush from carrying over into the text that
        // follows.
        m_painter.save();
        m_painter.setPen(QPen(QColor(0x1f, 0x4e, 0x8c), points(1.5)));
        m_painter.setBrush(QColor(0xe8, 0xf0, 0xfb));
        m_painter.drawRoundedRect(band, points(6), points(6));
        const double mark = points(52);
        // An empty source rectangle takes the whole pixmap, scaled into the square.
        m_painter.drawPixmap(QRectF(points(8), m_top + (height - mark) / 2, mark, mark),
                             wizardPicture(WizardPicture::Banner), QRectF());
        m_painter.setPen(QColor(0x1f, 0x4e, 0x8c));
        m_painter.drawLine(QPointF(points(72), m_top + height / 2), QPointF(m_width - points(12), m_top + height / 2));
        m_painter.restore();
        m_top += height + points(24);
    }

    void heading(const QString& text)
    {
        m_painter.setFont(reportFont(28, true));
        // The area's height is only a generous bound; write moves the cursor by what the text
        // actually used, and the heading then adds 18 pt more.
        write(QRectF(0, m_top, m_width, m_width), Qt::AlignHCenter, text);
        m_top += points(18);
    }

    // One line of the page: where the installed serif runs wider than the
    // designed one, the line is set smaller rather than broken.
    void line(const QString& text)
    {
        QFont font = reportFont(12, true);
        // Measured on the painter's device, so the width is in the same units as m_width.
        const double width = QFontMetricsF(font, m_painter.device()).horizontalAdvance(text);
        if (width > m_width)
            font.setPointSizeF(font.pointSizeF() * m_width / width * 0.98);
        m_painter.setFont(font);
        write(QRectF(0, m_top, m_width, m_width), Qt::AlignLeft, text);
    }

    // The label fills a 130 pt column and the value fills the column to its right, both starting
    // at the same top. Each write moves the cursor, so the cursor is reset between them and ends
    // below the taller of the two: a label that wraps to two lines against a one-line value leaves
    // the cursor below the label.
    void pair(const QString& label, const QString& value)
    {
        m_painter.setFont(reportFont(12, true));
        const double valueLeft = points(130);
        const double top = m_top;
        write(QRectF(0, top, valueLeft, m_width), Qt::AlignLeft, label);
        const double labelBottom = m_top;
        // Without this reset, the value would start below the label instead of beside it.
        m_top = top;
        write(QRectF(valueLeft, top, m_width - valueLeft, m_width), Qt::AlignLeft, value);
        m_top = std::max(m_top, labelBottom);
    }

    void gap(double pointsHigh) { m_top += points(pointsHigh); }

    void picture(const QPixmap& picture, double side)
    {
        // Drawn as a square, centred across the width, then followed by a 12 pt gap.
        const double size = points(side);
        m_painter.drawPixmap(QRectF((m_width - size) / 2, m_top, size, size), picture, QRectF());
        m_top += size + points(12);
    }

private:
    // Word-wraps text into area from its top, then moves below it. Text is
    // drawn as it stands: no markup, no mnemonics.
    void write(const QRectF& area, Qt::Alignment alignment, const QString& text)
    {
        QRectF used;
        // AlignTop is forced so the text starts at the cursor whatever alignment the caller
        // passes; word wrap breaks long text inside the area's width, and used receives the box
        // actually drawn.
        m_painter.drawText(area, static_cast<int>(alignment | Qt::AlignTop) | Qt::TextWordWrap, text, &used);
        const double lineHeight = QFontMetricsF(m_painter.font(), m_painter.device()).lineSpacing();
        // Moving by at least one line spacing makes an empty text still take a line; with line
        // spacing L, a one-line text moves the cursor by 1.4 L.
        m_top += std::max(used.height(), lineHeight) + lineHeight * 0.4;
    }

    QPainter& m_painter;
    double m_width;
    double m_dotsPerPoint;
    // The cursor, in device units, from the top of the printable area.
    double m_top = 0;
};

}  // namespace

// With no test page device in the services, the page makes and owns a SystemTestPageDevice.
// m_device can bind to *m_systemDevice only because m_systemDevice is declared, and so
// initialised, before it.
TQRepPage::TQRepPage(const SpoolkitServices& services, WizardPages& /*pages*/, QWidget* parent)
    : QWidget(parent)
    , m_spooler(services.spooler)
    , m_systemDevice(services.testPageDevice != nullptr
                         ? nullptr
                         : std::make_unique<SystemTestPageDevice>(services.ui, services.spooler))
    , m_device(services.testPageDevice != nullptr ? *services.testPageDevice : *m_systemDevice)
{
    setObjectName(QStringLiteral("QRepPage"));
    // The title also becomes the PDF's title in render.
    setWindowTitle(QStringLiteral("Test Page"));
    // The labels start empty; the values they hold when Print runs are what paint writes.
    QRLblIP = makeField(*this, "QRLblIP");
    QRLblPrn = makeField(*this, "QRLblPrn");
    QRLblName = makeField(*this, "QRLblName");
    LblWizVer = makeField(*this, "LblWizVer");
    LblDrvVer = makeField(*this, "LblDrvVer");
    // A child of the main page that must not sit on it, nor be read out.
    hide();
}

TQRepPage::~TQRepPage() = default;

TestPagePrinting TQRepPage::Print(const std::optional<QString>& queue, QWidget* dialogOwner)
{
    using Outcome = TestPagePrinting::Outcome;
    // A given queue name skips the dialog and prints one copy with no file.
    const ChosenPrinter chosen = queue ? ChosenPrinter{*queue, QString(), 1} : m_device.choosePrinter(dialogOwner);
    if (!chosen.file.isEmpty())
        return {render(chosen.file) ? Outcome::Printed : Outcome::PrinterNotOpened, chosen.file};
    // A stopped or refusing queue returns before anything is rendered.
    if (const std::optional<Outcome> refused = refusalOf(chosen.queue))
        return {*refused, chosen.queue};

    // The folder and its PDF are removed when Print returns, after m_device.print has returned.
    const QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("testpage.pdf"));
    if (!folder.isValid() || !render(pdf))
        return {Outcome::PrinterNotOpened, chosen.queue};
    const win32::LONG taken = m_device.print(chosen.queue, pdf.toStdString(), chosen.copies);
    // The device's return code is passed back as the error, whether or not it succeeded.
    return {taken == win32::ERROR_SUCCESS ? Outcome::Printed : Outcome::JobNotTaken, chosen.queue, taken};
}

std::optional<TestPagePrinting::Outcome> TQRepPage::refusalOf(const QString& queue) const
{
    using Outcome = TestPagePrinting::Outcome;
    spooler::PrinterHandle handle = 0;
    // An empty name counts as a printer that cannot be opened, without asking the spooler.
    if (queue.isEmpty() || m_spooler.openPrinter(queue.toStdString(), nullptr, handle) != win32::ERROR_SUCCESS)
        return Outcome::PrinterNotOpened;
    const auto record = spooler::readPrinter<spooler::PrinterInfo2>(m_spooler, handle);
    // The handle is closed before the status is looked at, so none of the returns below leaves it
    // open.
    m_spooler.closePrinter(handle);
    if (record.outcome != spooler::TwoCallOutcome::Done)
        return Outcome::PrinterNotOpened;
    // A queue that takes no job would refuse the page even once it runs again.
    if ((record.value.Status & spooler::PRINTER_STATUS_NOT_AVAILABLE) != 0)
        return Outcome::PrinterRejectsJobs;
    if ((record.value.Status & spooler::PRINTER_STATUS_PAUSED) != 0)
        return Outcome::PrinterStopped;
    return std::nullopt;
}

bool TQRepPage::render(const QString& pdf) const
{
    QPdfWriter writer(pdf);
    writer.setTitle(windowTitle());
    writer.setResolution(kDotsPerInch);
    // The 10 mm margins on every side are what make the painter's device the area inside them.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                     QPageLayout::Millimeter));
    QPainter painter;
    // begin fails when the writer cannot open the file; end reports whether the file was finished.
    if (!painter.begin(&writer))
        return false;
    paint(painter);
    return painter.end();
}

void TQRepPage::paint(QPainter& painter) const
{
    // The pictures are scaled from their fixed pixel sizes to the drawn sizes, so smooth scaling
    // is turned on.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::black);
    PageWriter page(painter);
    // The calls run in page order, top to bottom, because each one moves the shared cursor down.
    page.banner();
    page.heading(QStringLiteral("Printer Sharing Test Page"));
    page.line(QStringLiteral("Congratulations !"));
    page.line(QStringLiteral("If you can read this message, you have correctly installed the printer sharing driver"));
    page.line(QStringLiteral("and the configurations are appropriate. "));
    page.line(QStringLiteral("The information below describes your printer sharing server setting and printer "
                             "setting."));
    page.gap(12);
    // Values are read from the labels at paint time; an empty label still takes one line.
    page.pair(QStringLiteral("Server IP Adderss:"), QRLblIP->text());
    page.pair(QStringLiteral("Printer:"), QRLblPrn->text());
    page.pair(QStringLiteral("Computer Name:"), QRLblName->text());
    page.pair(QStringLiteral("Wizard Version:"), LblWizVer->text());
    page.pair(QStringLiteral("Driver Version:"), LblDrvVer->text());
    page.gap(18);
    page.picture(wizardPicture(WizardPicture::TestPrinter), 128);
    page.line(QStringLiteral("This is the end of the printer test page"));
}

}  // namespace kavex::spoolkit
