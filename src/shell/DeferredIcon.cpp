#include "shell/DeferredIcon.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <optional>

namespace {

// Forwards everything to the icon of the file, read on the first call that needs it. Copies of the icon share the
// engine, so the file is read once for all of them.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(std::function<QIcon()> make, std::optional<bool> presumedNull)
        : make(std::move(make)), presumedNull(presumedNull) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // At a ratio of 1 the icon asks its engine for exactly this size; the caller has already scaled the size.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
        icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& file, const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        icon().addFile(file, size, mode, state);
    }
    // Buttons ask this while they are laid out, long before they are drawn: it is answered without making the icon
    // where the answer is known beforehand.
    bool isNull() override { return read || !presumedNull ? icon().isNull() : *presumedNull; }
    QString key() const override { return QStringLiteral("deferred"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    QIcon& icon() {
        if (!read) {
            loaded = make();
            read = true;
        }
        return loaded;
    }

    std::function<QIcon()> make;
    std::optional<bool> presumedNull;
    QIcon loaded;
    bool read = false;
};

} // namespace

QIcon DeferredIcon::fromFile(const QString& fileName) {
    // Until the file is read, an icon is null only when its file is missing.
    return QIcon(new DeferredIconEngine([fileName] { return QIcon(fileName); }, !QFile::exists(fileName)));
}

QIcon DeferredIcon::fromFactory(std::function<QIcon()> make) {
    return QIcon(new DeferredIconEngine(std::move(make), false));
}

QIcon DeferredIcon::fromFactoryMaybeNull(std::function<QIcon()> make) {
    return QIcon(new DeferredIconEngine(std::move(make), std::nullopt));
}
