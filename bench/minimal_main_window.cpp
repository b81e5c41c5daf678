// The baseline of the start-up benchmark: the smallest Qt program that shows one empty main window. It writes "drawn"
// on its output when the window has first reached the screen with content, then closes it and ends.
#include "DrawnWindowReport.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    DrawnWindowReport report(&window);
    window.show();
    return QApplication::exec();
}
