/*
 * Shows one character's stored picture in a scroll area and lets the user replace it from a file
 * or clear it. The constructor reads the bytes into stored through CharacterRows. LoadFromFile
 * checks that a file decodes as an image, and store writes the bytes, refreshes the pcinfo cursors
 * and only then updates stored and the display. Without a layout, resizeEvent places the scroll
 * area, the check box and the button by hand.
 */
#include "shell/TfrmPicture.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Choosers.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/ui/FormPlacement.h"
#include "model/CharacterRows.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>

namespace {

// The button keeps this distance from the window's right edge.
constexpr int closeButtonMargin = 4;
// Least height of the bottom bar; placeCloseButton raises it when the button needs more.
constexpr int bottomBarHeight = 36;

} // namespace

// Load1Click passes these with BMP as the default suffix; the last entry admits any file, which
// LoadFromFile then has to decode.
QStringList TfrmPicture::FileFilters() {
    return {QStringLiteral("Bitmaps (*.BMP *.bmp)"), QStringLiteral("Icons (*.ICO *.ico)"),
            QStringLiteral("PNG Images (*.PNG *.png)"), QStringLiteral("JPEG Images (*.JPG *.JPEG *.jpg *.jpeg)"),
            QStringLiteral("All Files (*)")};
}

TfrmPicture::TfrmPicture(Database& setting, int characterCode, QWidget* parent)
    : QDialog(parent), db(setting), code(characterCode) {
    setObjectName(QStringLiteral("frmPicture"));
    setWindowTitle(QStringLiteral("Picture"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setAlignment(Qt::AlignCenter);
    DBImage1 = new QLabel;
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setAlignment(Qt::AlignCenter);
    ScrollBox1->setWidget(DBImage1);
    // The context menu of the picture; its shortcuts work anywhere in the window.
    ScrollBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    ScrollBox1->setToolTip(QStringLiteral("Right-click to load or clear the picture"));

    cbStretch = new QCheckBox(QStringLiteral("Stretch"), this);
    cbStretch->setObjectName(QStringLiteral("cbStretch"));
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // The button accepts and Escape rejects, but both only close; a loaded or cleared picture is
    // already written by then.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cbStretch, &QCheckBox::toggled, this, [this] { showPicture(); });

    const auto action = [this](const char* name, const QString& caption, const QKeySequence& shortcut) {
        auto* item = new QAction(caption, this);
        item->setObjectName(QString::fromLatin1(name));
        item->setShortcut(shortcut);
        item->setShortcutContext(Qt::WindowShortcut);
        ScrollBox1->addAction(item);
        addAction(item);
        return item;
    };
    Load1 = action("Load1", QStringLiteral("&Load..."), QKeySequence(Qt::Key_Insert));
    Clear1 = action("Clear1", QStringLiteral("&Clear"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Close1 = action("Close1", QStringLiteral("Close"), QKeySequence(Qt::Key_Escape));
    connect(Load1, &QAction::triggered, this, &TfrmPicture::Load1Click);
    connect(Clear1, &QAction::triggered, this, &TfrmPicture::Clear1Click);
    connect(Close1, &QAction::triggered, this, &QDialog::reject);
    // A character without a row has no picture to change.
    Load1->setEnabled(code != -1);
    Clear1->setEnabled(code != -1);

    resize(420, 380);
    // Centres on the parent's screen, or the primary one: for 420x380, rect().center() is (209,
    // 189), so an area centred at (959, 519) puts the window at (750, 330).
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    RestoreFormPlacement(IniBasePath, this);

    // stored is assigned only if ReadPicture returns; otherwise it keeps its empty start value and
    // nothing is shown.
    Services::runShowingErrors([&] { stored = CharacterRows(db).ReadPicture(code); });
    showPicture();
}

TfrmPicture::~TfrmPicture() {
    SaveFormPlacement(IniBasePath, this);
}

void TfrmPicture::Load1Click() {
    Choosers::FileRequest request;
    request.title = QStringLiteral("Load Picture File");
    request.filters = FileFilters();
    request.defaultSuffix = QStringLiteral("BMP");
    const Choosers::FileChoice choice = Choosers::instance().openFile(request);
    if (!choice.cancelled())
        LoadFromFile(choice.path);
}

bool TfrmPicture::LoadFromFile(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        Services::error(QStringLiteral("The file \"%1\" could not be opened.").arg(shown));
        return false;
    }
    const QByteArray bytes = file.readAll();
    QBuffer buffer;
    // Decoding from the bytes in memory checks that they form an image, and those same bytes, not
    // a re-encoding, are stored.
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    if (reader.read().isNull()) {
        Services::error(QStringLiteral("The file \"%1\" is not a picture QIRO can read (%2).  Nothing was stored.")
                            .arg(shown, reader.errorString()));
        return false;
    }
    return store(bytes);
}

void TfrmPicture::Clear1Click() {
    store(QByteArray());
}

bool TfrmPicture::store(const QByteArray& picture) {
    if (code == -1)
        return false;
    try {
        CharacterRows(db).WritePicture(code, picture);
    } catch (const DatabaseError& e) {
        // Only DatabaseError is caught; on it, stored and the shown picture stay as they were.
        Services::error(QStringLiteral("The picture could not be stored.\r\n\n") + e.message());
        return false;
    }
    // The character table's cursors read the row again, so everything that shows it sees the new picture.
    db.refreshCursors({QStringLiteral("pcinfo")});
    // stored changes only after a successful write, so the display follows the database.
    stored = picture;
    showPicture();
    return true;
}

void TfrmPicture::showPicture() {
    QPixmap picture;
    if (!stored.isEmpty())
        picture.loadFromData(stored);
    // An empty or undecodable stored value clears the label and shrinks it.
    if (picture.isNull()) {
        DBImage1->clear();
        DBImage1->adjustSize();
        return;
    }
    // Stretched, the label follows the scroll area's size and the pixmap is scaled to fill it;
    // unstretched, the label takes the pixmap's size and the scroll bars cover any excess.
    ScrollBox1->setWidgetResizable(cbStretch->isChecked());
    DBImage1->setScaledContents(cbStretch->isChecked());
    DBImage1->setPixmap(picture);
    if (!cbStretch->isChecked())
        DBImage1->adjustSize();
}

void TfrmPicture::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // With no layout, the children are placed again on every resize.
    placeCloseButton();
}

// The picture fills the window above a bar with "Stretch" at the left and "&Close" at the right.
void TfrmPicture::placeCloseButton() {
    const int bar = std::max(bottomBarHeight, btnClose->sizeHint().height() + 8);
    ScrollBox1->setGeometry(0, 0, width(), std::max(0, height() - bar));
    const QSize button = btnClose->sizeHint().expandedTo(QSize(75, 0));
    // For a 420x380 window and a button hint 23 high and at most 75 wide, bar is max(36, 31) = 36,
    // the scroll area is 344 high, and the button lands at x 341, y 350.
    btnClose->setGeometry(width() - closeButtonMargin - button.width(), height() - bar + (bar - button.height()) / 2,
                          button.width(), button.height());
    const QSize box = cbStretch->sizeHint();
    cbStretch->setGeometry(8, height() - bar + (bar - box.height()) / 2, box.width(), box.height());
}
