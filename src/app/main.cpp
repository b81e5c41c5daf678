#include "datastore/AppPaths.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QIRO"));
    AppPaths::initialise();

    QMainWindow window;
    window.setObjectName(QStringLiteral("frmMain"));
    window.setWindowTitle(QStringLiteral("QIRO"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
