#include "platform/ui/ResourceIcon.h"

#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

namespace kavex::ui {

namespace {

// Told that it reads PNG, the reader uses Qt's own PNG reader. Left to find
// out, it loads every image format plugin of the system (and the libraries
// behind them) to ask each whether it knows the file.
void readOnlyPng(QImageReader& reader)
{
    reader.setFormat("png");
    reader.setAutoDetectImageFormat(false);
}

QSize pngSize(const QString& file)
{
    QImageReader reader(file);
    readOnlyPng(reader);
    return reader.size();
}

struct Drawing {
    QString file;
    QSize size;       // from the file's header
    QIcon decoded{};  // null until first asked for
};

// Knows a folder's drawings by their headers and decodes one only when a size
// it fits is first asked for: most are made for screens the program never
// meets, and a window icon or a hidden dialog's picture may never be drawn.
class FolderIconEngine final : public QIconEngine {
public:
    using Drawings = std::map<int, Drawing>;  // by the longer edge

    explicit FolderIconEngine(Drawings drawings) : drawings_(std::move(drawings)) {}

    QIconEngine* clone() const override { return new FolderIconEngine(*this); }
    bool isNull() override { return drawings_.empty(); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off) {
            for (const auto& entry : drawings_)
                sizes << entry.second.size;
        }
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawings_.empty() ? QSize() : drawingFor(size).actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawings_.empty() ? QPixmap() : drawingFor(size).pixmap(size, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatioF();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

private:
    // The smallest drawing that covers the size, else the largest, as an icon
    // of its own: that scales it down and draws its disabled look.
    const QIcon& drawingFor(const QSize& size)
    {
        auto fitting = drawings_.lower_bound(std::max(size.width(), size.height()));
        if (fitting == drawings_.end())
            fitting = std::prev(drawings_.end());
        Drawing& drawing = fitting->second;
        if (drawing.decoded.isNull())
            drawing.decoded = QIcon(pictureFromFile(drawing.file));
        return drawing.decoded;
    }

    Drawings drawings_;
};

}  // namespace

QPixmap pictureFromFile(const QString& resourceFile)
{
    QImageReader reader(resourceFile);
    readOnlyPng(reader);
    return QPixmap::fromImage(reader.read());
}

QIcon iconFromFolder(const QString& resourceFolder)
{
    const QDir folder(resourceFolder);
    FolderIconEngine::Drawings drawings;
    for (const QString& name : folder.entryList(QDir::Files)) {
        const QString file = folder.filePath(name);
        const QSize size = pngSize(file);
        if (size.isValid())
            drawings.emplace(std::max(size.width(), size.height()), Drawing{file, size});
    }
    return QIcon(new FolderIconEngine(std::move(drawings)));
}

}  // namespace kavex::ui
